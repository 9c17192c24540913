// The preview window, driven headless as a user would.

#include <QApplication>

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
