// Renders a 10,000-record report with two group levels and sums to PDF and
// prints the time taken. Usage: bench_report [records] [output.pdf]

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/sql/Dataset.h"

namespace {

using platform::sql::FieldDef;
using platform::sql::FieldType;
using platform::sql::Money;
using platform::sql::Value;

// Rows generated in memory, walked forward like a query.
class Rows : public platform::sql::Dataset {
public:
    // Builds all n rows up front, in the order the report's groups need: ORGAO changes every 2000
    // rows and UNIDADE every 100, so each group's rows are contiguous. With the default 10000 rows
    // there are 5 órgãos of 20 units each, and each unit holds 100 records.
    explicit Rows(int n) {
        auto def = [](const char* name, FieldType t) {
            FieldDef d;
            d.name = name;
            d.type = t;
            return d;
        };
        // The column order here is the order of each row's values below, and fieldValue(i) relies
        // on that match.
        defs_ = {def("ORGAO", FieldType::String),   def("UNIDADE", FieldType::String),
                 def("CODIGO", FieldType::Integer), def("NOME", FieldType::String),
                 def("DATA", FieldType::Date),      def("VALOR", FieldType::Money)};
        for (int i = 0; i < n; ++i) {
            // Example: i = 2150 gives orgao 1 and unidade 21, so the row shows "02 - Secretaria
            // 02" and "Unidade orçamentária 022".
            int orgao = i / 2000, unidade = i / 100;
            rows_.push_back(
                {QString("%1 - Secretaria %1").arg(orgao + 1, 2, 10, QChar('0')),
                 QString("Unidade orçamentária %1").arg(unidade + 1, 3, 10, QChar('0')),
                 qlonglong(100000 + i), QString("Credor número %1 de Exemplo Ltda.").arg(i + 1),
                 QDate(2018, 1, 1).addDays(i % 365),
                 QVariant::fromValue(Money::fromUnits((i * 7919LL % 10000000) * 100 - 250000000))});
        }
    }
    bool active() const override { return true; }
    // A forward walk: first() rewinds, next() advances, and eof() turns true once pos_ reaches the
    // row count. fieldValue reads the current row, so it is meant for use only before eof.
    void first() override { pos_ = 0; }
    void next() override { ++pos_; }
    bool eof() const override { return pos_ >= rows_.size(); }
    bool isEmpty() const override { return rows_.empty(); }
    int fieldCount() const override { return int(defs_.size()); }
    const FieldDef& fieldDef(int i) const override { return defs_[i]; }
    Value fieldValue(int i) const override { return rows_[pos_][i]; }
    // Writes are dropped, so every pass over the pipeline sees the rows exactly as they were
    // generated.
    void setFieldValue(int, const Value&) override {}

private:
    std::vector<FieldDef> defs_;
    std::vector<std::vector<Value>> rows_;
    size_t pos_ = 0;
};

// The layout's "pipeline" name "dados" is the name bound by setPipeline below. gOrgao is the outer
// group and gUnidade the inner one. Each sum's resetGroup makes it a per-group total, while the
// summary sum has no reset and totals every row. vQtd gets its value only from the onCalc handler.
const char* kLayout = R"({"name": "bench", "pipeline": "dados",
  "page": {"paper": "A4", "orientation": "portrait"},
  "pageHeader": {"height": 14, "elements": [
    {"type": "label", "name": "Titulo", "caption": "RELAÇÃO DE PAGAMENTOS", "width": 120, "height": 6, "font": {"bold": true, "size": 12}},
    {"type": "systemVariable", "kind": "pageNofM", "left": 130, "width": 60, "height": 4, "align": "right"},
    {"type": "systemVariable", "kind": "printDate", "left": 130, "top": 5, "width": 60, "height": 4, "align": "right"},
    {"type": "line", "top": 12, "width": 190, "height": 1}]},
  "groups": [
    {"name": "gOrgao", "field": "ORGAO",
     "header": {"height": 7, "elements": [{"type": "dbText", "field": "ORGAO", "width": 150, "height": 5, "font": {"bold": true, "size": 10}}]},
     "footer": {"height": 7, "elements": [
       {"type": "label", "caption": "Total do órgão", "left": 100, "width": 40, "height": 4, "font": {"bold": true}},
       {"type": "sum", "field": "VALOR", "resetGroup": "gOrgao", "format": "#,0.00;-#,0.00", "left": 150, "width": 40, "height": 4, "align": "right", "font": {"bold": true}}]}},
    {"name": "gUnidade", "field": "UNIDADE", "keepTogether": false,
     "header": {"height": 6, "elements": [{"type": "dbText", "field": "UNIDADE", "left": 5, "width": 150, "height": 4, "font": {"italic": true}}]},
     "footer": {"height": 6, "elements": [
       {"type": "label", "caption": "Subtotal", "left": 110, "width": 30, "height": 4},
       {"type": "variable", "name": "vQtd", "valueType": "integer", "resetGroup": "gUnidade", "format": "0' registros'", "left": 60, "width": 40, "height": 4},
       {"type": "sum", "field": "VALOR", "resetGroup": "gUnidade", "format": "#,0.00;-#,0.00", "left": 150, "width": 40, "height": 4, "align": "right"}]}}],
  "detail": {"height": 4.5, "elements": [
    {"type": "dbText", "field": "CODIGO", "format": "000000", "left": 5, "width": 20, "height": 4},
    {"type": "dbText", "field": "NOME", "left": 27, "width": 90, "height": 4},
    {"type": "dbText", "field": "DATA", "format": "dd/mm/yyyy", "left": 120, "width": 25, "height": 4},
    {"type": "dbText", "field": "VALOR", "format": "#,0.00;-#,0.00", "blankWhenZero": true, "left": 150, "width": 40, "height": 4, "align": "right"}]},
  "summary": {"height": 8, "elements": [
    {"type": "label", "caption": "TOTAL GERAL", "left": 100, "width": 40, "height": 4, "font": {"bold": true}},
    {"type": "sum", "field": "VALOR", "format": "#,0.00;-#,0.00", "left": 150, "width": 40, "height": 4, "align": "right", "font": {"bold": true}}]},
  "pageFooter": {"height": 5, "elements": [
    {"type": "label", "caption": "Relatório de desempenho", "width": 100, "height": 4, "font": {"italic": true, "size": 7}}]}})";

}  // namespace

int main(int argc, char** argv) {
    // An explicitly chosen platform is kept; only when none is set does the run go offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A non-numeric count makes atoi return 0, which gives an empty dataset.
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    // The temporary directory is removed when main returns, so the default PDF does not outlive
    // the run; a second argument keeps the file.
    QTemporaryDir tmp;
    const QString out =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.filePath("bench_report.pdf");

    Rows rows(n);
    platform::report::Report report;
    report.loadLayoutFromJson(kLayout);
    report.setPipeline("dados", rows);
    // Adds one each time vQtd is calculated. Because the layout resets it at gUnidade, the unit
    // footer shows that unit's count, e.g. "100 registros" with the default size.
    report.onCalc("vQtd", [](platform::report::Variable& v, const platform::report::Row&) {
        v.setValue(v.value().toLongLong() + 1);
    });

    QElapsedTimer timer;
    timer.start();
    // Only layout and pagination fall inside layoutMs; writing the PDF is timed as the difference
    // between totalMs and layoutMs.
    platform::report::Document doc = report.render();
    const qint64 layoutMs = timer.elapsed();
    doc.writePdf(out);
    const qint64 totalMs = timer.elapsed();
    // The records-per-second figure uses the total time. It is guarded against a zero-millisecond
    // total, which would otherwise divide by zero.
    std::printf(
        "bench_report: %d records, %d pages, layout %lld ms, PDF %lld ms, total %lld ms, %.0f "
        "records/s\n",
        n, doc.pageCount(), layoutMs, totalMs - layoutMs, totalMs,
        totalMs > 0 ? n * 1000.0 / totalMs : 0.0);
    return 0;
}
