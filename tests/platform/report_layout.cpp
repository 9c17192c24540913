// Built-in layouts compiled into the program and user layout files that
// replace them, with code still reaching elements by name.

#include <QFile>

#include "report_support.h"

using namespace report_test;
using platform::report::Report;
using platform::report::ReportError;

namespace {

// A Qt resource path (":/" prefix) to the layout built into the program. Each test here loads it
// before anything else.
const char* kBuiltIn = ":/forms/platform/report_sample.json";

// Three rows in two GRUPO groups. The first group's VALOR sums to 15234.7 + 0 = 15234.7, which
// prints as "15.234,70". All rows sum to 15234.7 + 0 - 120.5 = 15114.2, which prints as
// "15.114,20" in TOTAIS.
VectorDataset lines() {
    VectorDataset ds({field("GRUPO", FieldType::String), field("CODIGO", FieldType::String),
                      field("NOME", FieldType::String), field("DATA", FieldType::Date),
                      field("VALOR", FieldType::Money)});
    ds.append({"Receitas Correntes", "1100.00.00", "Receita Tributária", QDate(2018, 1, 31),
               money(15234.7)});
    ds.append({"Receitas Correntes", "1700.00.00", "Transferências Correntes", QDate(2018, 1, 31),
               money(0)});
    ds.append({"Receitas de Capital", "2400.00.00", "Transferências de Capital", QDate(2018, 2, 28),
               money(-120.5)});
    return ds;
}

class ReportLayout : public ReportTest {
protected:
    // Writes to the same file name in the fixture's folder on every call, so each call replaces
    // the previous contents. A failed open is only reported, and the path is returned anyway.
    QString writeUserFile(const QByteArray& json) {
        QString path = dir.filePath("ORVIK_Amostra.RTM");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
        return path;
    }
};

TEST_F(ReportLayout, BuiltInLayoutFromTheProgramResources) {
    VectorDataset ds = lines();
    Report r;
    r.loadLayout(kBuiltIn);
    r.setPipeline("dados", ds);
    r.label("Nome").setCaption("PREFEITURA MUNICIPAL DE EXEMPLO");
    r.label("MesRef").setCaption("02/01/2018 até 31/01/2018");
    r.label("nome1").setCaption("Fulano de Tal");
    QString pdf = render(r);
    EXPECT_EQ(pdfPages(pdf), 1);
    QString text = squeeze(pdfText(pdf));
    EXPECT_TRUE(text.contains("PREFEITURA MUNICIPAL DE EXEMPLO"));
    EXPECT_TRUE(text.contains("02/01/2018 até 31/01/2018"));
    EXPECT_TRUE(text.contains("1100.00.00 Receita Tributária 31/01/2018 15.234,70"));
    // The line is expected to end right after the date, because the zero VALOR prints as nothing.
    EXPECT_TRUE(
        text.contains("1700.00.00 Transferências Correntes 31/01/2018\n"));  // zero printed blank
    EXPECT_TRUE(text.contains("Subtotal 15.234,70"));
    EXPECT_TRUE(text.contains("TOTAIS 15.114,20"));
    EXPECT_TRUE(text.contains("Fulano de Tal"));
    EXPECT_TRUE(text.contains("Página 1 de 1"));
    EXPECT_FALSE(text.contains("NOME DA ENTIDADE"));
    QString info = run("pdfinfo", {pdf});
    // pdfinfo gives the page size in points. A width of 842 and a height of 595 means A4 turned to
    // landscape.
    EXPECT_TRUE(info.contains("842 x 595 pts (A4)")) << info.toStdString();  // A4 landscape
}

TEST_F(ReportLayout, UserFileReplacesTheBuiltInLayoutAndCodeStillSetsCaptions) {
    VectorDataset ds = lines();
    Report r;
    r.loadLayout(kBuiltIn);
    r.setPipeline("dados", ds);
    // Set before the user file is read, as a print entry does.
    r.label("Nome").setCaption("CÂMARA MUNICIPAL");
    // Set before the user file is read. The hidden value expected later shows that this setting
    // reaches the user layout's own txtValor.
    r.dataField("txtValor").setVisible(false);
    QString user = writeUserFile(R"({"name": "usuario", "pipeline": "dados",
      "page": {"paper": "Letter"},
      "pageHeader": {"height": 12, "elements": [
        {"type": "label", "name": "Nome", "caption": "NOME PADRÃO", "width": 100, "height": 5},
        {"type": "label", "name": "Titulo", "top": 6, "caption": "MODELO DO USUÁRIO", "width": 100, "height": 5}]},
      "detail": {"height": 5, "elements": [
        {"type": "dbText", "name": "txtNome", "field": "NOME", "width": 80, "height": 4},
        {"type": "dbText", "name": "txtValor", "field": "VALOR", "format": "#,0.00", "left": 100, "width": 30, "height": 4}]}})");
    // After this load, the caption given earlier to Nome is expected in the output, along with the
    // user file's elements.
    r.loadLayout(user);
    r.label("Titulo").setCaption("MODELO DO USUÁRIO - JANEIRO");
    QString pdf = render(r);
    QString text = squeeze(pdfText(pdf));
    EXPECT_TRUE(text.contains("CÂMARA MUNICIPAL"));
    EXPECT_TRUE(text.contains("MODELO DO USUÁRIO - JANEIRO"));
    EXPECT_TRUE(text.contains("Receita Tributária"));
    EXPECT_FALSE(text.contains("15.234,70"));  // hidden by code before the load
    EXPECT_FALSE(text.contains("ÓRGÃO EMISSOR"));
    EXPECT_FALSE(text.contains("Subtotal"));
    // Asking for a name that the layout in use lacks throws ReportError.
    EXPECT_THROW(r.label("lblTotal"), ReportError);  // only in the built-in layout
    // 612 x 792 points is Letter in portrait, taken from the user file's "paper".
    EXPECT_TRUE(run("pdfinfo", {pdf}).contains("612 x 792 pts"));

    // Reading the built-in layout again brings it back, with the captions.
    r.loadLayout(kBuiltIn);
    // Rendered under a second output name, so the first PDF is not written over.
    text = squeeze(pdfText(render(r, "again.pdf")));
    EXPECT_TRUE(text.contains("ÓRGÃO EMISSOR"));
    EXPECT_TRUE(text.contains("CÂMARA MUNICIPAL"));
    EXPECT_TRUE(text.contains("TOTAIS"));
}

// A refused layout, and a piece of text that its error message must contain.
struct BadLayout {
    const char* json;
    const char* mentions;
};

TEST_F(ReportLayout, BadFilesAreRefusedNamingFileAndFault) {
    // Each row fails in a different way: truncated JSON, an unknown element type, a misspelled
    // key, a dbText without a field, an unsupported paper, a height given as a string, and two
    // names that differ only in case (the message quotes the second). The last two are a
    // resetGroup naming no group and a group without a field.
    const BadLayout cases[] = {
        {"{ \"name\": ", "posição"},
        {R"({"detail": {"elements": [{"type": "botao"}]}})", "botao"},
        {R"({"detail": {"elements": [{"type": "label", "capton": "x"}]}})", "capton"},
        {R"({"detail": {"elements": [{"type": "dbText"}]}})", "field"},
        {R"({"page": {"paper": "A3"}})", "A3"},
        {R"({"detail": {"height": "10"}})", "height"},
        {R"({"detail": {"elements": [{"type": "label", "name": "a"}, {"type": "label", "name": "A"}]}})",
         "\"A\""},
        {R"({"detail": {"elements": [{"type": "sum", "field": "V", "resetGroup": "g9"}]}})", "g9"},
        {R"({"groups": [{"name": "g"}]})", "field"},
    };
    for (const auto& c : cases) {
        QString path = writeUserFile(c.json);
        Report r;
        // A valid layout is loaded first, so the test can check that a refused file leaves it in
        // place.
        r.loadLayoutFromJson(
            R"({"detail": {"elements": [{"type": "label", "name": "ok", "caption": "antes"}]}})");
        try {
            r.loadLayout(path);
            // This line runs only when loadLayout returns instead of throwing.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mentions)))
                << e.message().toStdString();
        }
        // The layout in use is left as it was.
        EXPECT_EQ(r.label("ok").caption(), "antes");
    }
    Report r;
    // A file that does not exist is refused in the same way.
    EXPECT_THROW(r.loadLayout(dir.filePath("nao_existe.RTM")), ReportError);
}

}  // namespace
