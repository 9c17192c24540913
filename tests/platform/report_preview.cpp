// The preview window, driven headless as a user would.

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <optional>

#include "platform/report/Preview.h"
#include "report_support.h"
#include "support/Vigia.h"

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

// "Salvar PDF" first proposes the report's own name: its title as its first page shows it (the
// caption of its title element, also one set by the report's code), else its layout file's,
// else the name the layout gives it, made fit for a file name.
TEST_F(ReportPreview, ProposesTheReportsOwnNameForThePdf) {
    const QString arquivo = dir.filePath(QStringLiteral("Balancete_da_Receita.json"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"name": "relatorio", "detail": {"height": 5}})");
    }
    const char* const comTitulo = R"({"name": "relatorio", "pageHeader": {"height": 10,
      "elements": [{"type": "label", "caption": "RECEITA", "width": 40, "height": 5},
                   {"type": "label", "name": "Anexo", "caption": "ANEXO TC-04", "width": 40,
                    "height": 5, "reportTitle": true}]}, "detail": {"height": 5}})";
    struct Caso {
        const char* modelo;   // a layout as text, or "" for the file above
        const char* legenda;  // the caption the code gives the element "Anexo", "" for none
        const char* proposto;
    };
    const Caso casos[] = {
        {"", "", "Balancete_da_Receita.pdf"},
        {R"({"name": "tres", "detail": {"height": 5}})", "", "tres.pdf"},
        {R"({"name": "RCL: 01/2018", "detail": {"height": 5}})", "", "RCL_ 01_2018.pdf"},
        {R"({"detail": {"height": 5}})", "", "Relatorio.pdf"},
        {comTitulo, "", "ANEXO TC-04.pdf"},
        {comTitulo, "ANEXO TC-05/A", "ANEXO TC-05_A.pdf"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.proposto);
        Report r;
        if (*c.modelo)
            r.loadLayoutFromJson(c.modelo);
        else
            r.loadLayout(arquivo);
        if (*c.legenda) r.label("Anexo").setCaption(QString::fromUtf8(c.legenda));
        PreviewDialog dlg(r.render());
        EXPECT_EQ(QFileInfo(dlg.proposedPdfPath()).fileName(), QString::fromUtf8(c.proposto));
    }
}

// "Salvar PDF..." clicked in the preview: its file dialog proposes the report's title in the
// user's documents folder (the home folder while there is none); once the user saves a PDF in
// another folder, the next one is proposed there, as long as that folder exists. The user's
// folders are those of a home of the test's own.
TEST_F(ReportPreview, SavePdfProposesTheFolderLastUsed) {
    QTemporaryDir casa;
    ASSERT_TRUE(casa.isValid());
    const QByteArray homeAntes = qgetenv("HOME");
    const std::optional<QByteArray> configAntes = qEnvironmentVariableIsSet("XDG_CONFIG_HOME")
                                                      ? std::optional(qgetenv("XDG_CONFIG_HOME"))
                                                      : std::nullopt;
    qputenv("HOME", casa.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(casa.path()).filePath(".config").toLocal8Bit());
    const auto volta = qScopeGuard([&] {
        qputenv("HOME", homeAntes);
        if (configAntes)
            qputenv("XDG_CONFIG_HOME", *configAntes);
        else
            qunsetenv("XDG_CONFIG_HOME");
    });
    Report r;
    r.loadLayoutFromJson(R"({"name": "relatorio", "title": {"height": 10, "elements": [
      {"type": "label", "caption": "ANEXO TC-04", "width": 40, "height": 5,
       "reportTitle": true}]}})");
    // Clicks "Salvar PDF..." in a preview of the report and answers its file dialog: saves with
    // the name proposed in the folder `destino`, or cancels for "". Returns the folder and the
    // name the dialog proposed.
    const auto salvar = [&r](const QString& destino) {
        PreviewDialog dlg(r.render());
        dlg.show();
        QApplication::processEvents();
        QToolButton* botao = nullptr;
        for (QToolButton* b : dlg.findChildren<QToolButton*>())
            if (b->text() == QStringLiteral("Salvar PDF...")) botao = b;
        std::pair<QString, QString> proposto;
        if (!botao) {
            ADD_FAILURE() << "no button";
            return proposto;
        }
        testsupport::Vigia<QFileDialog> vigia([&](QFileDialog& d) {
            QFileDialog* arquivo = &d;
            const QFileInfo f(arquivo->selectedFiles().value(0));
            proposto = {f.dir().canonicalPath(), f.fileName()};
            if (destino.isEmpty()) {
                arquivo->reject();
            } else {
                arquivo->setDirectory(destino);
                auto* botoes = arquivo->findChild<QDialogButtonBox*>();
                if (QPushButton* salva = botoes ? botoes->button(QDialogButtonBox::Save) : nullptr)
                    salva->click();
                else
                    arquivo->reject();
            }
        });
        botao->click();
        return proposto;
    };
    const QDir inicio(casa.path());
    const QString titulo = QStringLiteral("ANEXO TC-04.pdf");
    EXPECT_EQ(salvar({}), std::pair(inicio.canonicalPath(), titulo));
    ASSERT_TRUE(inicio.mkpath(QStringLiteral("Documents")));
    ASSERT_TRUE(inicio.mkpath(QStringLiteral("pdfs")));
    const QString documentos = QDir(inicio.filePath(QStringLiteral("Documents"))).canonicalPath();
    const QString outra = QDir(inicio.filePath(QStringLiteral("pdfs"))).canonicalPath();
    EXPECT_EQ(salvar(outra), std::pair(documentos, titulo));
    EXPECT_EQ(pdfPages(outra + u'/' + titulo), 1);
    EXPECT_EQ(salvar({}), std::pair(outra, titulo));
    ASSERT_TRUE(QDir(outra).removeRecursively());
    EXPECT_EQ(salvar({}), std::pair(documentos, titulo));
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
