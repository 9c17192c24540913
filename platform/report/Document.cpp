/*
 * Turns a laid-out Document into output. paintPage draws one page's items in dot units. pageImage,
 * writePdf and print each scale a QPainter to their device's resolution before calling it page by
 * page. The page layout comes from the setup's paper and orientation with no margins, so dot
 * coordinates measure from the paper's corner. Failures to write or to start printing are thrown
 * as ReportError.
 */
#include "platform/report/Document.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace platform::report {

QPageLayout Document::pageLayout() const {
    QPageSize size(setup_.paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter);
    return QPageLayout(size,
                       setup_.orientation == Orientation::Portrait ? QPageLayout::Portrait
                                                                   : QPageLayout::Landscape,
                       QMarginsF(0, 0, 0, 0));
}

// Millimetres times 1200/25.4, about 47.24 dots per mm, so a 210 mm side becomes about 9921 dots.
QSizeF Document::pageSizeDots() const { return setup_.paperSizeMm() * dotsPerMm(); }

void Document::paintPage(QPainter& p, int index) const {
    if (index < 0 || index >= pageCount()) return;
    // Font and style are set only when they differ from the previous item's; an item whose index
    // is -1 keeps whatever the painter last had.
    int curFont = -1, curStyle = -1;
    const QString number = QString::number(index + 1);
    const QString count = QString::number(pageCount());
    for (const DrawItem& it : pages_[index].items) {
        if (it.style >= 0 && it.style != curStyle) {
            p.setPen(styles_[it.style].pen);
            p.setBrush(styles_[it.style].brush);
            curStyle = it.style;
        }
        switch (it.kind) {
            case DrawItem::Kind::Text:
            case DrawItem::Kind::PageNumber:
            case DrawItem::Kind::PageCount:
            case DrawItem::Kind::PageNofM: {
                if (it.font >= 0 && it.font != curFont) {
                    p.setFont(fonts_[it.font]);
                    curFont = it.font;
                }
                const QString& text = it.kind == DrawItem::Kind::Text         ? it.text
                                      : it.kind == DrawItem::Kind::PageNumber ? number
                                      : it.kind == DrawItem::Kind::PageCount  ? count
                                                                              : it.text;
                // The stored format gets the page number as %1 and the count as %2: "%1 / %2" on
                // page 2 of 5 paints "2 / 5".
                if (it.kind == DrawItem::Kind::PageNofM)
                    p.drawText(it.rect, it.flags, QString(it.text).arg(number, count));
                else
                    p.drawText(it.rect, it.flags, text);
                break;
            }
            case DrawItem::Kind::Line:
                p.drawLine(it.rect.topLeft(), it.rect.bottomRight());
                break;
            case DrawItem::Kind::Rect:
                p.drawRect(it.rect);
                break;
            case DrawItem::Kind::RoundRect: {
                // The corner radius is 15% of the shorter side: a 1000 by 400 dot box gets a
                // radius of 60 dots.
                double r = std::min(it.rect.width(), it.rect.height()) * 0.15;
                p.drawRoundedRect(it.rect, r, r);
                break;
            }
            case DrawItem::Kind::Ellipse:
                p.drawEllipse(it.rect);
                break;
            case DrawItem::Kind::Image:
                p.drawImage(it.rect, images_[it.image]);
                break;
        }
    }
}

QImage Document::pageImage(int index, double dpi) const {
    // At 96 dpi the factor is 0.08, so a page 9921 dots wide yields an image about 794 pixels
    // wide.
    QSizeF s = pageSizeDots() * (dpi / kDpi);
    QImage img(s.toSize(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);
    p.scale(dpi / kDpi, dpi / kDpi);
    paintPage(p, index);
    return img;
}

void Document::writePdf(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                              .arg(path, file.errorString()));
    {
        // The writer lives in its own block so it is gone before commit makes the file appear. A
        // throw before commit leaves the target untouched, because QSaveFile discards data that
        // was never committed.
        QPdfWriter writer(&file);
        writer.setResolution(int(kDpi));
        writer.setPageLayout(pageLayout());
        writer.setTitle(title_);
        QPainter p;
        if (!p.begin(&writer))
            throw ReportError(
                QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
        for (int i = 0; i < pageCount(); ++i) {
            if (i > 0) writer.newPage();
            paintPage(p, i);
        }
        p.end();
    }
    if (!file.commit())
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                              .arg(path, file.errorString()));
}

void Document::print(QPrinter& printer) const {
    // Full-page mode puts the painter's origin at the paper's corner, which matches the dot
    // coordinates.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout());
    int from = 1, to = pageCount();
    // Printer pages are 1-based. The requested range is clamped to the document, so 3 to 9 on a
    // 5-page report prints 3 to 5, and a missing end page means the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(pageCount(), printer.toPage() > 0 ? printer.toPage() : pageCount());
    }
    QPainter p;
    if (!p.begin(&printer))
        throw ReportError(QStringLiteral("Não foi possível iniciar a impressão."));
    // At 600 dpi the factor is 0.5, so one dot becomes half a device pixel.
    const double s = printer.resolution() / kDpi;
    p.scale(s, s);
    for (int i = from; i <= to; ++i) {
        if (i > from) printer.newPage();
        paintPage(p, i - 1);
    }
    p.end();
}

}  // namespace platform::report
