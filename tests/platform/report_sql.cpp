// Reports over the data-access layer's datasets: an in-memory client dataset
// filled in code, and queries on the demo database.

#include "platform/sql/ClientDataset.h"
#include "platform/sql/Query.h"
#include "report_support.h"
#include "support/DbFixture.h"

using namespace report_test;
using platform::report::Report;
using platform::sql::ClientDataset;
using platform::sql::Query;

namespace {

// Adds a temporary folder for the PDFs to the database fixture; QTemporaryDir deletes it when the
// fixture is destroyed after each test.
class ReportSql : public testsupport::DbTest {
protected:
    QTemporaryDir dir;
};

TEST_F(ReportSql, InMemoryTableAndQueriesWalkedAgainInTheSummary) {
    // The three fields are declared before createDataSet, and rows are appended only after it.
    ClientDataset rows;
    rows.addField(field("GRUPO", FieldType::String));
    rows.addField(field("NOME", FieldType::String));
    rows.addField(field("VALOR", FieldType::Money));
    rows.createDataSet();
    // Each call appends one row, sets its three fields and posts it. money() scales the amount by
    // Money::kScale and rounds it, so 1500.25 stays exact.
    auto add = [&](const char* g, const char* n, double v) {
        rows.append();
        rows.fieldByName("GRUPO").setValue(QString::fromUtf8(g));
        rows.fieldByName("NOME").setValue(QString::fromUtf8(n));
        rows.fieldByName("VALOR").setValue(money(v));
        rows.post();
    };
    add("SAÚDE", "SUS - Atenção Básica", 1500.25);
    // A zero amount still prints its own line as 0,00 and leaves the SAÚDE subtotal at 1.500,25.
    add("SAÚDE", "SUS - Vigilância em saúde", 0);
    add("EDUCAÇÃO", "FNDE - PNAE", 320.5);
    rows.first();

    Query entities(&db());
    // Ordered by EMPRESA, so the first subreport prints the entities as 01, 02, 03 and the second
    // sums them to 1 + 2 + 3 = 6.
    entities.setSql("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");
    entities.open();

    Report r;
    // Lines are grouped by GRUPO, with a footer sum that resets at each group. The summary holds
    // the grand total and two subreports over the same entidades pipeline, so that query is read a
    // second time after the first subreport has walked it to its end.
    r.loadLayoutFromJson(R"({"pipeline": "linhas",
      "groups": [{"name": "g", "field": "GRUPO",
        "header": {"height": 5, "elements": [{"type": "dbText", "field": "GRUPO", "width": 50, "height": 4}]},
        "footer": {"height": 5, "elements": [
          {"type": "label", "caption": "Subtotal", "left": 60, "width": 30, "height": 4},
          {"type": "sum", "field": "VALOR", "resetGroup": "g", "format": "#,0.00;-#,0.00", "left": 100, "width": 40, "height": 4, "align": "right"}]}}],
      "detail": {"height": 5, "elements": [
        {"type": "dbText", "field": "NOME", "left": 5, "width": 80, "height": 4},
        {"type": "dbText", "field": "VALOR", "format": "#,0.00;-#,0.00", "left": 100, "width": 40, "height": 4, "align": "right"}]},
      "summary": {"height": 10, "elements": [
        {"type": "sum", "field": "VALOR", "format": "'Total: '#,0.00", "left": 100, "width": 40, "height": 4, "align": "right"},
        {"type": "subReport", "name": "ent1", "top": 5, "width": 190, "height": 4, "report": {"pipeline": "entidades",
          "detail": {"height": 5, "elements": [
            {"type": "dbText", "field": "EMPRESA", "format": "'entidade '00", "width": 30, "height": 4},
            {"type": "dbText", "field": "NOME", "left": 30, "width": 150, "height": 4}]}}},
        {"type": "subReport", "name": "ent2", "top": 10, "width": 190, "height": 4, "report": {"pipeline": "entidades",
          "summary": {"height": 5, "elements": [
            {"type": "sum", "field": "EMPRESA", "format": "'soma das entidades '0", "width": 80, "height": 4}]}}}]}})");
    // The pipelines are bound by the names that the layout's pipeline keys use.
    r.setPipeline("linhas", rows);
    r.setPipeline("entidades", entities);
    QString pdf = dir.filePath("r.pdf");
    r.exportPdf(pdf);
    QStringList lines;
    // Blank lines are dropped and runs of blanks are squeezed, so the check holds whatever columns
    // pdftotext lays the text in.
    for (const QString& l : pdfText(pdf).split('\n'))
        if (!l.trimmed().isEmpty()) lines << squeeze(l).trimmed();
    // Traced totals: 1500.25 + 0 gives the 1.500,25 subtotal, 320.50 gives the second, and 1500.25
    // + 320.50 gives the 1.820,75 grand total. The #,0.00 format prints a dot for thousands and a
    // comma for decimals.
    const QStringList expected = {
        "SAÚDE",
        "SUS - Atenção Básica 1.500,25",
        "SUS - Vigilância em saúde 0,00",
        "Subtotal 1.500,25",
        "EDUCAÇÃO",
        "FNDE - PNAE 320,50",
        "Subtotal 320,50",
        "Total: 1.820,75",
        "entidade 01 PREFEITURA MUNICIPAL DE SÃO BENTO DO AGRESTE",
        "entidade 02 CÂMARA MUNICIPAL DE SÃO BENTO DO AGRESTE",
        "entidade 03 FUNDO MUNICIPAL DE PREVIDÊNCIA SOCIAL DE SÃO BENTO DO AGRESTE",
        "soma das entidades 6",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(ReportSql, QueryWithoutRowsPrintsAnEmptyReport) {
    Query q(&db());
    // No EMPRESA is below zero, so the query opens with no rows.
    q.setSql("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA < 0");
    q.open();
    Report r;
    r.loadLayoutFromJson(R"({"pipeline": "p",
      "title": {"height": 5, "elements": [{"type": "label", "caption": "Entidades", "width": 50, "height": 4}]},
      "detail": {"height": 5, "elements": [{"type": "dbText", "field": "NOME", "width": 80, "height": 4}]},
      "summary": {"height": 5, "elements": [{"type": "sum", "field": "EMPRESA", "format": "'total '0", "width": 50, "height": 4}]}})");
    r.setPipeline("p", q);
    QString pdf = dir.filePath("vazio.pdf");
    r.exportPdf(pdf);
    // With no rows, the title and summary still print on a single page, and the sum over nothing
    // formats as total 0.
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_EQ(squeeze(pdfText(pdf)).simplified(), "Entidades total 0");
}

}  // namespace
