// The preview window, driven headless as a user would.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QScrollBar>

#include "platform/report/Preview.h"
#include "report_support.h"

using namespace report_test;
using platform::report::PreviewDialog;
using platform::report::Report;

namespace {

class ReportPreview : public ReportTest {};

TEST_F(ReportPreview, NavigatesZoomsAndSavesPdf) {
    VectorDataset ds({field("G", FieldType::String)}, {{"a"}, {"b"}, {"c"}});
    Report r;
    r.loadLayoutFromJson(R"({"name": "tres", "pipeline": "d",
      "groups": [{"name": "g", "field": "G", "newPage": true}],
      "detail": {"height": 5, "elements": [{"type": "dbText", "field": "G", "width": 20, "height": 4}]}})");
    r.setPipeline("d", ds);
    PreviewDialog dlg(r.render());
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.pageCount(), 3);
    EXPECT_EQ(dlg.pageText(), "Página 1 de 3");
    dlg.setCurrentPage(3);
    EXPECT_EQ(dlg.pageText(), "Página 3 de 3");
    dlg.setCurrentPage(9);
    EXPECT_EQ(dlg.currentPage(), 3);
    EXPECT_DOUBLE_EQ(dlg.zoomFactor(), 1.0);
    dlg.setZoomFactor(2.0);
    EXPECT_DOUBLE_EQ(dlg.zoomFactor(), 2.0);
    QString path = pdfPath("salvo.pdf");
    EXPECT_TRUE(dlg.savePdfTo(path));
    EXPECT_EQ(pdfPages(path), 3);
    EXPECT_TRUE(pdfText(path).contains("b"));
}

// A page taller (and, lying, wider) than the window: the preview opens at the top left of the
// first page, where the report's title and period are, at every screen size users have.
TEST_F(ReportPreview, OpensAtTheTopOfTheFirstPage) {
    for (const char* orientacao : {"portrait", "landscape"}) {
        for (QSize tela : {QSize(1024, 768), QSize(1366, 768)}) {
            SCOPED_TRACE(std::string(orientacao) + " " + std::to_string(tela.width()));
            Report r;
            r.loadLayoutFromJson(QStringLiteral(R"({"name": "pagina",
              "page": {"paper": "A4", "orientation": "%1"},
              "title": {"height": 10, "elements": [{"type": "label", "caption": "TITULO",
                "width": 40, "height": 5}]}})")
                                     .arg(QLatin1String(orientacao))
                                     .toUtf8());
            PreviewDialog dlg(r.render());
            dlg.resize(tela);
            dlg.show();
            QApplication::processEvents();
            auto* pagina = dlg.findChild<QGraphicsView*>();
            ASSERT_NE(pagina, nullptr);
            QScrollBar* v = pagina->verticalScrollBar();
            ASSERT_GT(v->maximum(), v->minimum());  // the page does not fit: where it opens matters
            EXPECT_EQ(v->value(), v->minimum());
            QScrollBar* h = pagina->horizontalScrollBar();
            EXPECT_EQ(h->value(), h->minimum());
        }
    }
}

// "Salvar PDF" first proposes the report's own name: its layout file's, else the name the
// layout gives it, made fit for a file name.
TEST_F(ReportPreview, ProposesTheReportsOwnNameForThePdf) {
    const QString arquivo = dir.filePath(QStringLiteral("Balancete_da_Receita.json"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"name": "relatorio", "detail": {"height": 5}})");
    }
    struct Caso {
        const char* modelo;  // a layout as text, or "" for the file above
        const char* proposto;
    };
    const Caso casos[] = {
        {"", "Balancete_da_Receita.pdf"},
        {R"({"name": "tres", "detail": {"height": 5}})", "tres.pdf"},
        {R"({"name": "RCL: 01/2018", "detail": {"height": 5}})", "RCL_ 01_2018.pdf"},
        {R"({"detail": {"height": 5}})", "Relatorio.pdf"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.proposto);
        Report r;
        if (*c.modelo)
            r.loadLayoutFromJson(c.modelo);
        else
            r.loadLayout(arquivo);
        PreviewDialog dlg(r.render());
        EXPECT_EQ(QFileInfo(dlg.proposedPdfPath()).fileName(), QString::fromUtf8(c.proposto));
    }
}

TEST_F(ReportPreview, PageImageShowsThePrintedPage) {
    Report r;
    r.loadLayoutFromJson(R"({"detail": {"height": 20, "elements": [
        {"type": "shape", "left": 0, "top": 0, "width": 50, "height": 20, "fill": "#000000"}]}})");
    QImage img = r.render().pageImage(0, 72);
    EXPECT_EQ(img.size(), QSize(595, 842));
    // Margins are 10 mm: the black box starts about 28 points in.
    EXPECT_EQ(img.pixelColor(50, 50), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(200, 50), QColor(Qt::white));
}

}  // namespace
