// Small reports written to PDF and read back with poppler: what a user sees
// on paper.

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <limits>

#include "platform/report/Document.h"
#include "report_support.h"

using namespace report_test;
using platform::report::Band;
using platform::report::Report;
using platform::report::ReportError;
using platform::report::Row;
using platform::report::Variable;

namespace {

// ---- groups, sums, variables ------------------------------------------------

const char* kGroups = R"({
  "name": "grupos", "pipeline": "dados",
  "pageHeader": {"height": 8, "elements": [
    {"type": "label", "name": "Titulo", "left": 0, "top": 0, "width": 190, "height": 5, "caption": "RELATÓRIO"}]},
  "groups": [
    {"name": "gUF", "field": "UF",
     "header": {"height": 5, "elements": [
       {"type": "label", "left": 0, "width": 20, "height": 4, "caption": "UF:"},
       {"type": "dbText", "name": "hUF", "field": "UF", "left": 20, "width": 20, "height": 4},
       {"type": "label", "left": 40, "width": 30, "height": 4, "caption": "primeiro:"},
       {"type": "dbText", "name": "hPrimeiroUF", "field": "NOME", "left": 70, "width": 40, "height": 4}]},
     "footer": {"height": 5, "elements": [
       {"type": "label", "left": 0, "width": 20, "height": 4, "caption": "Total UF"},
       {"type": "dbText", "name": "fUF", "field": "UF", "left": 20, "width": 20, "height": 4},
       {"type": "label", "left": 40, "width": 30, "height": 4, "caption": "último:"},
       {"type": "dbText", "name": "fUltimoUF", "field": "NOME", "left": 70, "width": 40, "height": 4},
       {"type": "variable", "name": "vContaUF", "valueType": "integer", "resetGroup": "gUF",
        "format": "'registros: '0", "left": 110, "width": 30, "height": 4},
       {"type": "sum", "name": "somaUF", "field": "VALOR", "resetGroup": "gUF", "format": "#,0.00;-#,0.00",
        "left": 150, "width": 40, "height": 4, "align": "right"}]}},
    {"name": "gCidade", "field": "CIDADE",
     "header": {"height": 5, "elements": [
       {"type": "label", "left": 5, "width": 20, "height": 4, "caption": "Cidade:"},
       {"type": "dbText", "name": "hCidade", "field": "CIDADE", "left": 25, "width": 40, "height": 4},
       {"type": "label", "left": 65, "width": 25, "height": 4, "caption": "primeira:"},
       {"type": "dbText", "name": "hDataCidade", "field": "DATA", "format": "dd/mm/yyyy", "left": 90, "width": 30, "height": 4}]},
     "footer": {"height": 5, "elements": [
       {"type": "label", "left": 5, "width": 25, "height": 4, "caption": "Total cidade"},
       {"type": "dbText", "name": "fCidade", "field": "CIDADE", "left": 30, "width": 40, "height": 4},
       {"type": "label", "left": 70, "width": 20, "height": 4, "caption": "última:"},
       {"type": "dbText", "name": "fDataCidade", "field": "DATA", "format": "dd/mm/yyyy", "left": 90, "width": 30, "height": 4},
       {"type": "sum", "name": "somaCidade", "field": "VALOR", "resetGroup": "gCidade", "format": "#,0.00;-#,0.00",
        "left": 150, "width": 40, "height": 4, "align": "right"}]}}
  ],
  "detail": {"name": "detalhe", "height": 5, "elements": [
    {"type": "dbText", "name": "dNome", "field": "NOME", "left": 10, "width": 50, "height": 4},
    {"type": "dbText", "name": "dData", "field": "DATA", "format": "dd/mm/yyyy", "left": 90, "width": 30, "height": 4},
    {"type": "dbText", "name": "dValor", "field": "VALOR", "format": "#,0.00;-#,0.00", "left": 150, "width": 40,
     "height": 4, "align": "right"}]},
  "summary": {"height": 12, "elements": [
    {"type": "label", "left": 0, "width": 30, "height": 4, "caption": "Total geral"},
    {"type": "variable", "name": "vCidades", "valueType": "integer", "calcOn": "groupEnd", "calcGroup": "gCidade",
     "format": "'cidades: '0", "left": 40, "width": 30, "height": 4},
    {"type": "variable", "name": "vFim", "valueType": "string", "calcOn": "summary", "left": 80, "width": 40, "height": 4},
    {"type": "sum", "name": "somaTotal", "field": "VALOR", "format": "#,0.00;-#,0.00", "left": 150, "width": 40,
     "height": 4, "align": "right"}]}
})";

// Five records in record order, with equal UF and CIDADE values next to each other. PE comes
// before PB and the expected pages keep that order, so groups break where a value changes from one
// record to the next; nothing is sorted.
VectorDataset cities() {
    VectorDataset ds({field("UF", FieldType::String), field("CIDADE", FieldType::String),
                      field("NOME", FieldType::String), field("DATA", FieldType::Date),
                      field("VALOR", FieldType::Money)});
    ds.append({"PE", "Recife", "Ana", QDate(2018, 1, 2), money(10)});
    ds.append({"PE", "Recife", "Bruno", QDate(2018, 1, 15), money(20.5)});
    ds.append({"PE", "Olinda", "Carla", QDate(2018, 2, 1), money(5.25)});
    ds.append({"PB", "João Pessoa", "Davi", QDate(2018, 3, 3), money(1000)});
    // Élida's negative amount is hidden on her detail line by the before-print handler, yet it
    // still counts in every sum: 1.000,00 - 0,75 gives the 999,25 printed for João Pessoa and for
    // PB.
    ds.append({"PB", "João Pessoa", "Élida", QDate(2018, 3, 31), money(-0.75)});
    return ds;
}

class ReportGroups : public ReportTest {};

// The expected totals follow from cities(): Recife 10,00 + 20,50 = 30,50, Olinda 5,25, PE 35,75,
// PB 999,25, and the grand total 35,75 + 999,25 = 1.035,00. Group headers print their group's
// first record (Ana, 02/01/2018) and footers its last (Carla, 15/01/2018). So the report must
// still hold the closing group's last row when that footer prints.
TEST_F(ReportGroups, SumsAndFirstAndLastRecordValuesPerGroup) {
    VectorDataset ds = cities();
    Report r;
    r.loadLayoutFromJson(kGroups);
    r.setPipeline("dados", ds);
    // Counts records by adding one to the previous value. The expected "registros: 3" for PE and
    // then "registros: 2" for PB holds only because resetGroup gUF starts the variable again at
    // each UF break.
    r.onCalc("vContaUF", [](Variable& v, const Row&) { v.setValue(v.value().toLongLong() + 1); });
    // With calcOn groupEnd on gCidade this runs once per city footer, not per record: Recife,
    // Olinda and João Pessoa give "cidades: 3".
    r.onCalc("vCidades", [](Variable& v, const Row&) { v.setValue(v.value().toLongLong() + 1); });
    // Runs at the summary with the last record as its row, hence "fim: Élida".
    r.onCalc("vFim", [](Variable& v, const Row& row) {
        v.setValue("fim: " + row.value("NOME").toString());
    });
    // A negative amount prints blank, decided per record.
    r.onBeforePrint("detalhe", [&](Band&, const Row& row) {
        // Set on every record in both directions, so a field hidden for one record shows again for
        // the next. Only the printed text changes; the sums still include the amount.
        r.dataField("dValor").setVisible(row.value("VALOR").value<Money>() >= Money());
    });
    // Changes only dNome's text. hPrimeiroUF and fUltimoUF print the same NOME field unchanged, as
    // "primeiro: Ana" and "último: Carla" show.
    r.onGetText("dNome", [](QString& text, const Row&) { text = text.toUpper(); });

    QString text = pdfText(render(r));
    // Blank lines are dropped and each kept line is squeezed and trimmed. The comparison then
    // rests on the order and words of each line.
    QStringList lines;
    for (const QString& l : text.split('\n'))
        if (!l.trimmed().isEmpty()) lines << squeeze(l).trimmed();
    const QStringList expected = {
        "RELATÓRIO",
        "UF: PE primeiro: Ana",
        "Cidade: Recife primeira: 02/01/2018",
        "ANA 02/01/2018 10,00",
        "BRUNO 15/01/2018 20,50",
        "Total cidade Recife última: 15/01/2018 30,50",
        "Cidade: Olinda primeira: 01/02/2018",
        "CARLA 01/02/2018 5,25",
        "Total cidade Olinda última: 01/02/2018 5,25",
        "Total UF PE último: Carla registros: 3 35,75",
        "UF: PB primeiro: Davi",
        "Cidade: João Pessoa primeira: 03/03/2018",
        "DAVI 03/03/2018 1.000,00",
        "ÉLIDA 31/03/2018",
        "Total cidade João Pessoa última: 31/03/2018 999,25",
        "Total UF PB último: Élida registros: 2 999,25",
        "Total geral cidades: 3 fim: Élida 1.035,00",
    };
    EXPECT_EQ(lines, expected);
}

// The same Report renders twice. Sums and counters must start from zero on each render, or the
// second text's grand total would read 2.070,00 and the equality would fail.
TEST_F(ReportGroups, RenderedTwiceGivesTheSameFigures) {
    VectorDataset ds = cities();
    Report r;
    r.loadLayoutFromJson(kGroups);
    r.setPipeline("dados", ds);
    r.onCalc("vContaUF", [](Variable& v, const Row&) { v.setValue(v.value().toLongLong() + 1); });
    QString first = pdfText(render(r, "a.pdf"));
    QString second = pdfText(render(r, "b.pdf"));
    EXPECT_EQ(first, second);
    // Equality alone would also pass if both renders went the same way; this ties the first one to
    // the known grand total.
    EXPECT_TRUE(first.contains("1.035,00"));
}

// Nested groups keep their order and breaks with four levels, also on integer
// and date fields.
TEST_F(ReportGroups, FourLevelsOnTextIntegerAndDate) {
    // The values of V are distinct powers of two, so each printed sum shows exactly which records
    // it covered: 3 = 1 + 2, 7 = 1 + 2 + 4, 15 = 1 + 2 + 4 + 8.
    VectorDataset ds({field("A", FieldType::String), field("B", FieldType::Integer),
                      field("C", FieldType::Date), field("D", FieldType::String),
                      field("V", FieldType::Integer)});
    ds.append({"x", qlonglong(1), QDate(2018, 1, 1), "p", qlonglong(1)});
    ds.append({"x", qlonglong(1), QDate(2018, 1, 1), "p", qlonglong(2)});
    ds.append({"x", qlonglong(1), QDate(2018, 1, 1), "q", qlonglong(4)});
    ds.append({"x", qlonglong(1), QDate(2018, 1, 2), "q", qlonglong(8)});
    ds.append({"x", qlonglong(2), QDate(2018, 1, 2), "q", qlonglong(16)});
    ds.append({"y", qlonglong(2), QDate(2018, 1, 2), "q", qlonglong(32)});
    QString groups;
    // Builds one footer-only group per field, with A outermost. Only C gets the "dd/mm" format;
    // the other fields get an empty one.
    for (QString g : {"A", "B", "C", "D"}) {
        if (!groups.isEmpty()) groups += ',';
        groups += QString(R"({"name": "g%1", "field": "%1",
          "footer": {"height": 5, "elements": [
            {"type": "label", "left": 0, "width": 20, "height": 4, "caption": "fim %1"},
            {"type": "dbText", "field": "%1", "format": "%2", "left": 20, "width": 20, "height": 4},
            {"type": "sum", "name": "s%1", "field": "V", "resetGroup": "g%1", "left": 50, "width": 20, "height": 4}]}})")
                      .arg(g, g == "C" ? "dd/mm" : "");
    }
    Report r;
    // The detail is hidden, so only footers print, in the order their groups close.
    r.loadLayoutFromJson(QString(R"({"pipeline": "p", "groups": [%1],
        "detail": {"visible": false}})")
                             .arg(groups)
                             .toUtf8());
    r.setPipeline("p", ds);
    QStringList lines;
    for (const QString& l : pdfText(render(r)).split('\n'))
        if (!l.trimmed().isEmpty()) lines << squeeze(l).trimmed();
    // A break at an outer level closes every inner group, even when the inner values stay equal.
    // From the fifth to the sixth record only A changes (x to y), yet D q, C 02/01 and B 2 each
    // print a footer of 16 before "fim A x 31". Likewise B going from 1 to 2 closes D and C,
    // though they keep q and 02/01.
    const QStringList expected = {
        "fim D p 3",  "fim D q 4",      "fim C 01/01 7",  "fim D q 8",  "fim C 02/01 8",
        "fim B 1 15", "fim D q 16",     "fim C 02/01 16", "fim B 2 16", "fim A x 31",
        "fim D q 32", "fim C 02/01 32", "fim B 2 32",     "fim A y 32",
    };
    EXPECT_EQ(lines, expected);
}

// ---- pages ------------------------------------------------------------------

TEST_F(ReportGroups, PageNofMOnThreePagesWithNewPagePerGroupSetAtRunTime) {
    VectorDataset ds = cities();
    // Adds a third UF, RN, so one page per state gives three pages.
    ds.append({"RN", "Natal", "Fábio", QDate(2018, 4, 1), money(1)});
    Report r;
    r.loadLayoutFromJson(R"({"pipeline": "dados",
      "pageHeader": {"height": 6, "elements": [
        {"type": "systemVariable", "name": "pg", "kind": "pageNofM", "left": 120, "width": 70, "height": 4, "align": "right"}]},
      "groups": [{"name": "gUF", "field": "UF", "header": {"height": 5, "elements": [
        {"type": "dbText", "field": "UF", "left": 0, "width": 30, "height": 4}]}}],
      "detail": {"height": 5, "elements": [{"type": "dbText", "field": "NOME", "left": 10, "width": 50, "height": 4}]},
      "pageFooter": {"height": 5, "elements": [
        {"type": "systemVariable", "kind": "pageNumber", "left": 0, "width": 20, "height": 4},
        {"type": "systemVariable", "kind": "pageCount", "left": 30, "width": 20, "height": 4}]}})");
    r.setPipeline("dados", ds);
    // New page per group is switched on after the layout is loaded, not in the JSON; each gUF
    // group then begins a page.
    r.group("gUF").setNewPage(true);
    QString pdf = render(r);
    // pageNofM and pageCount print the total on every page, the first included. So the page count
    // must be known before any page's text is final: "Página 1 de 3" on page one.
    EXPECT_EQ(pdfPages(pdf), 3);
    QStringList pages = pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 3);
    const char* ufs[] = {"PE", "PB", "RN"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(pages[i].contains(QString("Página %1 de 3").arg(i + 1)))
            << pages[i].toStdString();
        EXPECT_TRUE(pages[i].contains(ufs[i]));
        QStringList lines = pages[i].trimmed().split('\n');
        // Page number and page count are separate footer fields; after squeeze and trim the last
        // line reads just "N 3".
        EXPECT_EQ(squeeze(lines.last()).trimmed(), QString("%1 3").arg(i + 1));  // page footer
    }
    // PB's records all sit on page two and none of PE's spill onto it.
    EXPECT_TRUE(pages[1].contains("Élida"));
    EXPECT_FALSE(pages[1].contains("Ana"));
}

TEST_F(ReportGroups, KeepTogetherMovesAGroupThatWouldBreak) {
    // 40 records in "primeiro", then 10 in "segundo". Only the group header and the detail print,
    // each band 6 mm tall.
    VectorDataset ds({field("G", FieldType::String), field("N", FieldType::Integer)});
    for (int i = 0; i < 40; ++i) ds.append({"primeiro", qlonglong(i)});
    for (int i = 0; i < 10; ++i) ds.append({"segundo", qlonglong(i)});
    QString layout = R"({"pipeline": "d", "page": {"margins": {"top": 10, "bottom": 10}},
      "groups": [{"name": "g", "field": "G", "keepTogether": %1,
        "header": {"height": 6, "elements": [{"type": "dbText", "field": "G", "width": 50, "height": 5}]}}],
      "detail": {"height": 6, "elements": [
        {"type": "dbText", "field": "G", "left": 10, "width": 30, "height": 5},
        {"type": "dbText", "field": "N", "format": "'linha '00", "left": 50, "width": 30, "height": 5}]}})";
    // The same layout is rendered with keepTogether off, then on; both runs must give two pages.
    for (bool keep : {false, true}) {
        Report r;
        r.loadLayoutFromJson(layout.arg(keep ? "true" : "false").toUtf8());
        r.setPipeline("d", ds);
        QStringList pages = pdfPageTexts(render(r));
        ASSERT_EQ(pages.size(), 2);
        // 277 mm of body hold 46 bands of 6 mm: 1 + 40 of the first group,
        // then the second group's header and 4 of its lines would follow.
        EXPECT_EQ(pages[0].contains("segundo"), !keep);
        // With keepTogether off, page one holds header + 40 + header + 4 = 46 bands (276 mm), and
        // page two holds the remaining 6 "segundo" details with no repeated header. With it on,
        // the whole second group moves to page two: header plus 10 details gives 11.
        int onSecond = pages[1].count("segundo");
        EXPECT_EQ(onSecond, keep ? 11 : 6);
    }
}

TEST_F(ReportGroups, MemoStretchesItsBandAcrossPages) {
    // The memo value holds 70 numbered lines, a blank line after the tenth, and one long
    // paragraph.
    VectorDataset ds({field("ID", FieldType::Integer), field("TEXTO", FieldType::Memo)});
    QStringList paragraphs;
    for (int i = 1; i <= 70; ++i) {
        // Padding to three digits, together with the trailing space in the search string below,
        // makes each "Linha NNN " match exactly one line.
        paragraphs << QString("Linha %1 do texto longo").arg(i, 3, 10, QChar('0'));
        if (i == 10) paragraphs << QString();  // a blank line is kept
    }
    // A paragraph longer than the memo's width wraps.
    paragraphs << QString("palavra ").repeated(40).trimmed();
    // Record 1 carries the whole memo; record 2 carries a short one that must print after it.
    ds.append({qlonglong(1), paragraphs.join('\n')});
    ds.append({qlonglong(2), "depois"});
    Report r;
    // At font size 14 the memo is too tall for one page, as the two-page assert needs. Its band
    // stretches from its 4 mm design height onto a second page, which gets the page header again.
    r.loadLayoutFromJson(R"({"pipeline": "d",
      "pageHeader": {"height": 6, "elements": [{"type": "label", "caption": "CABEÇALHO", "width": 50, "height": 4}]},
      "detail": {"height": 10, "elements": [
        {"type": "dbText", "field": "ID", "format": "'registro '0", "width": 30, "height": 4},
        {"type": "memo", "name": "m", "field": "TEXTO", "stretch": true, "left": 40, "top": 0, "width": 100, "height": 4,
         "font": {"size": 14}}]}})");
    r.setPipeline("d", ds);
    QString pdf = render(r);
    QStringList pages = pdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Linha 001"));
    EXPECT_TRUE(pages[1].contains("Linha 070"));
    EXPECT_TRUE(pages[1].contains("CABEÇALHO"));
    // Every line printed once, in order, the page break between two of them.
    QString all = pages.join("\n");
    // Each line must appear exactly once and after the line before it, so the page break neither
    // drops nor repeats a line.
    int last = -1;
    for (int i = 1; i <= 70; ++i) {
        QString l = QString("Linha %1 ").arg(i, 3, 10, QChar('0'));
        EXPECT_EQ(all.count(l), 1) << l.toStdString();
        int at = all.indexOf(l);
        EXPECT_GT(at, last);
        last = at;
    }
    // Finds "Linha 010" on page one. The next text line must be empty (the kept blank paragraph)
    // and the one after it must be "Linha 011".
    QStringList lines = pages[0].split('\n');
    int ten = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains("Linha 010")) ten = i;
    ASSERT_GE(ten, 0);
    EXPECT_TRUE(lines[ten + 1].trimmed().isEmpty());
    EXPECT_TRUE(lines[ten + 2].contains("Linha 011"));
    // All 40 words of the long paragraph print once, though they wrap over several lines.
    EXPECT_EQ(all.count("palavra"), 40);
    // The next record follows the stretched text on the second page.
    EXPECT_GT(pages[1].indexOf("registro 2"), pages[1].indexOf("palavra"));
}

// A memo's lines may end with a line feed, a carriage return or both: each starts a line.
TEST_F(ReportGroups, MemoBreaksLinesOnLineFeedAndCarriageReturn) {
    VectorDataset ds({field("TEXTO", FieldType::Memo)});
    // One value uses \r, \r\n and \n as separators. Only lines containing "cr-" are kept below, so
    // the check covers the four pieces and their order.
    ds.append({QString("cr-um\rcr-dois\r\ncr-tres\ncr-quatro")});
    Report r;
    r.loadLayoutFromJson(R"({"pipeline": "d", "detail": {"height": 5, "elements": [
        {"type": "memo", "field": "TEXTO", "stretch": true, "width": 100, "height": 4}]}})");
    r.setPipeline("d", ds);
    QStringList linhas;
    for (const QString& l : pdfText(render(r)).split('\n'))
        if (l.contains("cr-")) linhas << l.trimmed();
    EXPECT_EQ(linhas, (QStringList{"cr-um", "cr-dois", "cr-tres", "cr-quatro"}));
}

TEST_F(ReportGroups, PageBandsShowTheRecordsOfTheirPageAndSummaryOnANewPage) {
    // 60 records, with 1 to 30 in group a and 31 to 60 in b. The child pipeline has 40 records for
    // the summary's sub-report.
    VectorDataset ds({field("G", FieldType::String), field("N", FieldType::Integer)});
    for (int i = 1; i <= 60; ++i) ds.append({i <= 30 ? "a" : "b", qlonglong(i)});
    VectorDataset child({field("C", FieldType::Integer)});
    for (int i = 1; i <= 40; ++i) child.append({qlonglong(i)});
    // An 8 x 8 red PNG, base64-encoded into the picture's data, so that its colour can be found on
    // the rendered page image.
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    red.save(&buf, "PNG");
    Report r;
    // The page header shows the N of the first record on its page and the page footer the N of the
    // last; the loop below checks both against the detail lines between them.
    r.loadLayoutFromJson(QString(R"({"pipeline": "d",
      "pageHeader": {"height": 10, "elements": [
        {"type": "picture", "name": "logo", "data": "%1", "width": 10, "height": 8},
        {"type": "dbText", "field": "N", "format": "'primeiro '0", "left": 20, "width": 40, "height": 4},
        {"type": "systemVariable", "kind": "printDate", "left": 100, "width": 40, "height": 4}]},
      "groups": [{"name": "g", "field": "G",
        "footer": {"height": 10, "elements": [{"type": "label", "caption": "fim grupo", "width": 40, "height": 4}]}}],
      "detail": {"height": 10, "elements": [
        {"type": "dbText", "field": "N", "format": "'linha '0", "width": 40, "height": 4}]},
      "summary": {"newPage": true, "height": 5, "elements": [
        {"type": "label", "caption": "RESUMO", "width": 40, "height": 4},
        {"type": "subReport", "top": 5, "width": 100, "height": 5, "report": {"pipeline": "c",
          "detail": {"height": 10, "elements": [{"type": "dbText", "field": "C", "format": "'filho '0", "width": 40, "height": 4}]}}}]},
      "pageFooter": {"height": 10, "elements": [
        {"type": "dbText", "field": "N", "format": "'último '0", "width": 40, "height": 4}]}})")
                             .arg(QString::fromLatin1(png.toBase64()))
                             .toUtf8());
    r.setPipeline("d", ds);
    r.setPipeline("c", child);
    // The group footer is hidden at run time, so "fim grupo" never prints, though the group still
    // breaks.
    r.group("g").footer().setVisible(false);
    // A fixed print date makes the printed date known in advance: "05/03/2018" must appear on
    // every page, the summary's pages included.
    r.setPrintDateTime(QDateTime(QDate(2018, 3, 5), QTime(14, 30)));
    QString pdf = render(r);
    QStringList pages = pdfPageTexts(pdf);
    ASSERT_GE(pages.size(), 4);
    QRegularExpression lineRe("linha (\\d+)"), firstRe("primeiro (\\d+)"), lastRe("último (\\d+)");
    // Each page's detail numbers must continue right after the previous page's last one; after all
    // 60 records this reaches 61.
    int expectedFirst = 1;
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains("05/03/2018"));
        EXPECT_FALSE(page.contains("fim grupo"));
        QList<int> numbers;
        for (auto it = lineRe.globalMatch(page); it.hasNext();)
            numbers << it.next().captured(1).toInt();
        if (numbers.isEmpty()) continue;  // the summary's pages
        EXPECT_EQ(numbers.first(), expectedFirst);
        EXPECT_EQ(firstRe.match(page).captured(1).toInt(), numbers.first());
        EXPECT_EQ(lastRe.match(page).captured(1).toInt(), numbers.last());
        expectedFirst = numbers.last() + 1;
    }
    EXPECT_EQ(expectedFirst, 61);
    // The summary starts a page of its own and its sub-report goes on to the
    // next one under the page header of the main report's last record.
    int summaryPage = -1;
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i].contains("RESUMO")) summaryPage = i;
    // Greater than zero: the summary cannot share the first page.
    ASSERT_GT(summaryPage, 0);
    EXPECT_FALSE(pages[summaryPage].contains("linha"));
    // The sub-report's 40 records end on the last page. That page's header still shows "primeiro
    // 60", the main pipeline's last record.
    EXPECT_TRUE(pages.last().contains("filho 40"));
    EXPECT_TRUE(pages.last().contains("primeiro 60"));
    // Each child record prints once across all pages.
    EXPECT_EQ(pdfText(pdf).count("filho "), 40);

    // Renders again to an image at 72 dpi, where one pixel is one point. Pixel (40, 40) therefore
    // lies 40/72 inch, about 14 mm, from the page's top left corner.
    QImage page = r.render().pageImage(0, 72);
    EXPECT_EQ(page.pixelColor(40, 40), QColor(Qt::red));  // the picture, 10 mm in
}

// ---- sub-reports --------------------------------------------------------------

TEST_F(ReportGroups, SubReportsInSummaryChainedAndOverTheParentPipelineAgain) {
    // The main pipeline is read twice: once by the report and again by the second sub-report in
    // its summary.
    VectorDataset main = cities();
    VectorDataset resumo({field("PERIODO", FieldType::String), field("META", FieldType::Money)});
    resumo.append({"1º Bimestre", money(100)});
    resumo.append({"2º Bimestre", money(250.1)});
    Report r;
    r.loadLayoutFromJson(R"({"pipeline": "principal",
      "detail": {"height": 5, "elements": [{"type": "dbText", "field": "NOME", "width": 50, "height": 4}]},
      "summary": {"height": 20, "elements": [
        {"type": "label", "caption": "Total ....", "width": 50, "height": 4},
        {"type": "subReport", "name": "subResumo", "top": 6, "width": 190, "height": 5, "report": {
          "pipeline": "resumo",
          "title": {"name": "tituloResumo", "height": 5, "elements": [{"type": "label", "caption": "Resumo", "width": 50, "height": 4}]},
          "detail": {"height": 5, "elements": [
            {"type": "dbText", "field": "PERIODO", "width": 50, "height": 4},
            {"type": "dbText", "field": "META", "format": "#,0.00", "left": 60, "width": 30, "height": 4, "align": "right"},
            {"type": "variable", "name": "vAcumulado", "format": "#,0.00", "left": 100, "width": 30, "height": 4, "align": "right"}]},
          "summary": {"height": 5, "elements": [
            {"type": "label", "name": "lblTotalResumo", "caption": "Total resumo", "width": 50, "height": 4},
            {"type": "sum", "field": "META", "format": "#,0.00", "left": 60, "width": 30, "height": 4, "align": "right"}]}}},
        {"type": "subReport", "name": "subDeNovo", "top": 12, "width": 190, "height": 5, "report": {
          "pipeline": "principal",
          "detail": {"height": 5, "elements": [
            {"type": "label", "caption": "de novo:", "width": 20, "height": 4},
            {"type": "dbText", "field": "NOME", "left": 25, "width": 50, "height": 4}]}}}]}})");
    r.setPipeline("principal", main);
    r.setPipeline("resumo", resumo);
    // The running total is the report's own: reset by the sub-report's title.
    platform::sql::Money acumulado;
    // The total is captured by reference, so it must outlive render(); zeroing it as the title
    // prints keeps each pass over "resumo" from starting on an old sum.
    r.onBeforePrint("tituloResumo", [&](Band&, const Row&) { acumulado = {}; });
    // Worked: 100,00, then 100,00 + 250,10 = 350,10, which matches the sub-report's own sum.
    r.onCalc("vAcumulado", [&](Variable& v, const Row& row) {
        acumulado += row.value("META").value<Money>();
        v.setValue(QVariant::fromValue(acumulado));
    });
    // Replaces the caption loaded from JSON. A label inside a sub-report is looked up by name from
    // the parent Report.
    r.label("lblTotalResumo").setCaption("Total do resumo");
    QStringList lines;
    for (const QString& l : pdfText(render(r)).split('\n'))
        if (!l.trimmed().isEmpty()) lines << squeeze(l).trimmed();
    // After the main detail and the summary label, the sub-reports print in layout order. "de
    // novo" lists all five names again, so the summary's second pass over "principal" starts from
    // its first record.
    const QStringList expected = {"Ana",
                                  "Bruno",
                                  "Carla",
                                  "Davi",
                                  "Élida",
                                  "Total ....",
                                  "Resumo",
                                  "1º Bimestre 100,00 100,00",
                                  "2º Bimestre 250,10 350,10",
                                  "Total do resumo 350,10",
                                  "de novo: Ana",
                                  "de novo: Bruno",
                                  "de novo: Carla",
                                  "de novo: Davi",
                                  "de novo: Élida"};
    EXPECT_EQ(lines, expected);
}

TEST_F(ReportGroups, SubReportInDetailPrintsPerRecordAndRefusesTheParentPipeline) {
    // Two parent records and two child records, with the rows passed to the constructor.
    VectorDataset main({field("N", FieldType::Integer)}, {{qlonglong(1)}, {qlonglong(2)}});
    VectorDataset child({field("C", FieldType::String)}, {{"a"}, {"b"}});
    const char* layout = R"({"pipeline": "m",
      "detail": {"height": 5, "elements": [
        {"type": "dbText", "field": "N", "format": "'registro '0", "width": 30, "height": 4},
        {"type": "subReport", "name": "sub", "top": 5, "width": 100, "height": 4, "report": {"pipeline": "%1",
          "detail": {"height": 5, "elements": [{"type": "label", "name": "lbl", "caption": "filho", "left": 10, "width": 20, "height": 4}]}}}]}})";
    Report r;
    r.loadLayoutFromJson(QString(layout).arg("c").toUtf8());
    r.setPipeline("m", main);
    r.setPipeline("c", child);
    QString text = squeeze(pdfText(render(r)));
    // Each parent record runs the sub-report over both child records: 2 x 2 = 4 "filho".
    EXPECT_EQ(text.count("filho"), 4);
    EXPECT_LT(text.indexOf("registro 1"), text.indexOf("filho"));
    // firstCalls is expected to be 2, one per parent record.
    EXPECT_EQ(child.firstCalls, 2);

    // Same layout, but the detail's sub-report reads "m", the pipeline that detail is walking.
    // Rendering throws ReportError, unlike the summary case above, where the parent's pipeline is
    // read again.
    Report bad;
    bad.loadLayoutFromJson(QString(layout).arg("m").toUtf8());
    bad.setPipeline("m", main);
    EXPECT_THROW(bad.render(), ReportError);
}

// ---- empty data ---------------------------------------------------------------

TEST_F(ReportGroups, EmptyPipelinePrintsAnEmptyReport) {
    // Same fields as cities(), but no records.
    VectorDataset empty({field("UF", FieldType::String), field("CIDADE", FieldType::String),
                         field("NOME", FieldType::String), field("DATA", FieldType::Date),
                         field("VALOR", FieldType::Money)});
    Report r;
    r.loadLayoutFromJson(kGroups);
    r.setPipeline("dados", empty);
    QString pdf = render(r);
    // With no records the report still prints one page. It holds the page header and the summary,
    // with vCidades at 0 and the sum at 0,00, but no group header or footer.
    EXPECT_EQ(pdfPages(pdf), 1);
    QString text = squeeze(pdfText(pdf));
    EXPECT_TRUE(text.contains("RELATÓRIO"));
    EXPECT_TRUE(text.contains("Total geral cidades: 0"));
    EXPECT_TRUE(text.contains("0,00"));
    EXPECT_FALSE(text.contains("UF:"));
    EXPECT_FALSE(text.contains("Total UF"));
}

TEST_F(ReportGroups, ReportWithoutPipelinePrintsOnePageOfStaticText) {
    Report r;
    // No pipeline and no setPipeline: the detail band prints once, as the single "Encaminhamos"
    // shows.
    r.loadLayoutFromJson(R"({"name": "carta",
      "page": {"paper": "Letter", "orientation": "landscape"},
      "detail": {"height": 40, "elements": [
        {"type": "label", "name": "destinatario", "caption": "Senhor Presidente,", "width": 100, "height": 5},
        {"type": "memo", "name": "corpo", "top": 8, "width": 200, "height": 30,
         "text": "Encaminhamos os anexos.\n\nAtenciosamente,"}]}})");
    // The caption is changed after loading, and the printed text must be the new one.
    r.label("destinatario").setCaption("Excelentíssimo Senhor Presidente,");
    QString pdf = render(r);
    EXPECT_EQ(pdfPages(pdf), 1);
    QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Excelentíssimo Senhor Presidente,"));
    EXPECT_TRUE(text.contains("Atenciosamente,"));
    EXPECT_EQ(text.count("Encaminhamos"), 1);
    QString info = run("pdfinfo", {pdf});
    // Letter paper is 8.5 x 11 inches, or 612 x 792 points; landscape swaps them to 792 x 612.
    EXPECT_TRUE(info.contains("792 x 612 pts")) << info.toStdString();  // Letter landscape
}

// ---- text that does not fit its box -------------------------------------------------

// A text value longer than its box runs on into blank space, but is cut, by whole
// characters, before the next text of its line; numbers are never cut.
TEST_F(ReportGroups, LongTextStopsBeforeTheNextColumn) {
    // One unbroken word, far longer than its 20 mm box can hold.
    const QString nome = "FORNECEDORCOMUMNOMEMUITOMAISLONGODOQUESUACOLUNA";
    VectorDataset ds({field("NOME", FieldType::String), field("CODIGO", FieldType::String),
                      field("VALOR", FieldType::Money)},
                     {{nome, QString("0200201"), money(1234567.89)}});
    Report r;
    // NOME's box ends at 20 mm and "SEGUINTE" starts at 30, so the name may run only into that 10
    // mm gap. CODIGO's 3 mm box has blank space up to VALOR at 150 mm, and the right-aligned
    // number prints whole.
    r.loadLayoutFromJson(R"({"name": "colunas", "pipeline": "dados",
      "detail": {"height": 6, "elements": [
        {"type": "dbText", "name": "nome", "field": "NOME", "left": 0, "width": 20, "height": 5},
        {"type": "label", "caption": "SEGUINTE", "left": 30, "width": 30, "height": 5},
        {"type": "dbText", "name": "codigo", "field": "CODIGO", "left": 100, "width": 3,
         "height": 5},
        {"type": "dbText", "name": "valor", "field": "VALOR", "left": 150, "width": 3,
         "height": 5, "align": "right", "format": "#,0.00"}]}})");
    r.setPipeline("dados", ds);
    // simplified() collapses all whitespace, so the single line splits into the four printed
    // words.
    const QStringList palavras = pdfText(render(r)).simplified().split(u' ');
    ASSERT_EQ(palavras.size(), 4) << palavras.join('|').toStdString();
    // The printed name is a prefix of the value, longer than five characters yet shorter than the
    // whole: it is cut by whole characters before "SEGUINTE".
    EXPECT_TRUE(nome.startsWith(palavras[0])) << palavras[0].toStdString();
    EXPECT_GT(palavras[0].size(), 5);
    EXPECT_LT(palavras[0].size(), nome.size());
    EXPECT_EQ(palavras.mid(1), (QStringList{"SEGUINTE", "0200201", "1.234.567,89"}));
}

// ---- errors ---------------------------------------------------------------------

TEST_F(ReportGroups, ClearErrorsForUnboundPipelinesAndUnknownFields) {
    VectorDataset ds = cities();
    Report r;
    r.loadLayoutFromJson(kGroups);
    // Without setPipeline the render fails and names the unbound pipeline, in quotes.
    try {
        r.render();
        FAIL() << "rendered without data";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains("\"dados\"")) << e.message().toStdString();
    }
    r.setPipeline("dados", ds);
    // Points the detail field at a name the dataset lacks; the error must name that field.
    r.dataField("dNome").setDataField("INEXISTENTE");
    try {
        r.render();
        FAIL() << "rendered an unknown field";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains("INEXISTENTE")) << e.message().toStdString();
    }
    // After a failed render, the same Report renders again once its field is valid.
    r.dataField("dNome").setDataField("CIDADE");
    EXPECT_TRUE(pdfText(render(r)).contains("Recife"));
    // A lookup by an unknown name, or by the name of another element type, throws; so does an
    // export into a folder that does not exist.
    EXPECT_THROW(r.label("naoExiste"), ReportError);
    EXPECT_THROW(r.label("dNome"), ReportError);  // a data field, not a label
    EXPECT_THROW(r.exportPdf(dir.filePath("sem/pasta/arquivo.pdf")), ReportError);
}

// A sum exactly at either end of the money range prints; one beyond it stops the report with
// the report's title, the field and the total it would reach, and no PDF is written. A NUMERIC
// value beyond the range, read as its exact text, is an amount of the sum too, not a float.
TEST_F(ReportGroups, TotalBeyondTheMoneyRangeIsRefusedNeverWrapped) {
    // "reportTitle": true marks the label whose caption the refusal message quotes.
    const char* layout = R"({
      "name": "totais", "pipeline": "dados",
      "pageHeader": {"height": 6, "elements": [
        {"type": "label", "caption": "RELAÇÃO DE VALORES", "reportTitle": true, "width": 100, "height": 5}]},
      "detail": {"height": 5, "elements": [
        {"type": "dbText", "field": "VALOR", "format": "#,0.00;-#,0.00", "width": 80, "height": 4}]},
      "summary": {"height": 5, "elements": [
        {"type": "label", "caption": "Total:", "width": 20, "height": 4},
        {"type": "sum", "name": "soma", "field": "VALOR", "format": "#,0.00;-#,0.00", "left": 100,
         "width": 80, "height": 4}]}})";
    // Money::fromUnits takes raw units. The printed figures imply four decimals, so int64 max,
    // 9223372036854775807 units, is 922.337.203.685.477,5807 and prints rounded as ,58.
    constexpr int64_t maximo = std::numeric_limits<int64_t>::max();
    constexpr int64_t minimo = std::numeric_limits<int64_t>::min();
    const auto u = [](int64_t units) { return QVariant::fromValue(Money::fromUnits(units)); };
    const Value meioQuatrilhao = money(500000000000000.0);
    struct Caso {
        const char* nome;
        std::vector<Value> valores;
        const char* total;  // as printed, or as the refusal names it
        bool recusado;
    };
    // Max - 10000 units + 10000 lands exactly on max and is accepted. Max + 1 unit overflows and
    // is refused, with ,5808 shown rounded as ,58. In "além e de volta" the sum passes max by 0,01
    // (,5907, shown as ,59) before -0,01 would bring it back. So the check applies at each step,
    // not only to the final total. Two amounts of 500 trillion give 1.000.000.000.000.000,00.
    const Caso casos[] = {
        {"exato no máximo", {u(maximo - 10000), u(10000)}, "922.337.203.685.477,58", false},
        {"exato no mínimo", {u(minimo + 10000), u(-10000)}, "-922.337.203.685.477,58", false},
        {"um décimo de milésimo além do máximo", {u(maximo), u(1)}, "922.337.203.685.477,58", true},
        {"um décimo de milésimo aquém do mínimo",
         {u(minimo), u(-1)},
         "-922.337.203.685.477,58",
         true},
        {"dois empenhos de meio quatrilhão",
         {meioQuatrilhao, meioQuatrilhao},
         "1.000.000.000.000.000,00",
         true},
        {"além e de volta", {u(maximo), money(0.01), money(-0.01)}, "922.337.203.685.477,59", true},
        {"valor lido como texto",
         {money(1), QStringLiteral("1000000000000000.00")},
         "1.000.000.000.000.001,00",
         true},
    };
    // Each case gets a fresh dataset and a fresh Report.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        VectorDataset ds({field("VALOR", FieldType::Money)});
        for (const Value& v : c.valores) ds.append({v});
        Report r;
        r.loadLayoutFromJson(layout);
        r.setPipeline("dados", ds);
        // Each case writes to its own path, named after the case, so a file left by one case
        // cannot satisfy another's check.
        const QString pdf = pdfPath(QString::fromUtf8(c.nome) + ".pdf");
        if (!c.recusado) {
            r.exportPdf(pdf);
            // An accepted total prints after "Total:", at either end of the range.
            EXPECT_TRUE(squeeze(pdfText(pdf)).contains("Total: " + QString::fromUtf8(c.total)));
            continue;
        }
        try {
            r.exportPdf(pdf);
            // Reaching this line means the export succeeded; the failure message shows the text
            // that was printed.
            ADD_FAILURE() << "printed " << pdfText(pdf).toStdString();
        } catch (const ReportError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Relatório \"RELAÇÃO DE VALORES\": o total do "
                                                     "campo VALOR chega a ") +
                                       QString::fromUtf8(c.total) +
                                       QString::fromUtf8(", que está fora da faixa permitida para "
                                                         "valores. O relatório não foi gerado."));
        }
        // Reached only for refused cases: no file exists at that path, not even a partial one.
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

}  // namespace
