#pragma once

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPen>
#include <QRectF>
#include <QString>
#include <vector>

#include "platform/report/Report.h"

class QPainter;
class QPrinter;

namespace platform::report {

// What to draw at one place of a page. Coordinates are dots of 1/1200 inch
// from the paper's top left corner.
struct DrawItem {
    enum class Kind : unsigned char {
        Text,
        PageNumber,  // text is resolved when the page is painted
        PageCount,
        PageNofM,  // text holds the format with %1 and %2
        Line,
        Rect,
        RoundRect,
        Ellipse,
        Image
    };
    Kind kind = Kind::Text;
    int font = -1;   // index into the document's fonts
    int style = -1;  // index into the document's styles (pen and brush)
    int image = -1;  // index into the document's images
    int flags = 0;   // Qt alignment flags of text
    QRectF rect;
    QString text;
};

struct DrawStyle {
    QPen pen;
    QBrush brush;
    bool operator==(const DrawStyle& o) const { return pen == o.pen && brush == o.brush; }
};

struct DrawPage {
    std::vector<DrawItem> items;
};

// A generated report: every page laid out, ready to be painted on the screen,
// a printer or a PDF file any number of times.
class Document {
public:
    static constexpr double kDpi = 1200.0;
    static constexpr double dotsPerMm() { return kDpi / 25.4; }

    const PageSetup& pageSetup() const { return setup_; }
    QPageLayout pageLayout() const;  // paper and orientation, no printer margins
    QSizeF pageSizeDots() const;
    int pageCount() const { return int(pages_.size()); }
    // The report's title as its page shows it (the text of its title element, Element::
    // reportTitle), else the report's name.
    const QString& title() const { return title_; }
    // The report's own name for the files it is saved to: its title as its page shows it, else
    // the base name of its layout file, else the report's name.
    const QString& name() const { return name_; }

    // Paints page `index` (0-based) with `painter` already scaled so that one
    // unit is one dot.
    void paintPage(QPainter& painter, int index) const;
    // The page as a picture at `dpi` dots per inch, white background.
    QImage pageImage(int index, double dpi) const;
    // Writes every page to a PDF file; the file appears only when complete.
    void writePdf(const QString& path) const;
    // Prints on a printer already set up (its page range is honoured).
    void print(QPrinter& printer) const;

private:
    friend class Renderer;
    PageSetup setup_;
    QString title_;
    QString name_;
    std::vector<DrawPage> pages_;
    std::vector<QFont> fonts_;
    std::vector<DrawStyle> styles_;
    std::vector<QImage> images_;
};

}  // namespace platform::report
