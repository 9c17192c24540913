/*
 * Draws TEvGauge and keeps its geometry consistent. Inset and InnerRect fix the area inside the
 * border, bevel and margin, and the box width, filled-box count, bar width and percentage are all
 * derived from that area and Fraction. Each setter ignores unchanged or out-of-range values. When
 * AutoSize is on, a setter re-runs applyAutoSize, which fits the widget to whole boxes or to the
 * picture. Every setter then repaints synchronously, and a Progress change repaints only the inner
 * area. paintEvent draws the background, border and bevel, then paintInner composes the inner area
 * off screen.
 */
#include "components/EGauge.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest integer, halves to the even neighbour.
int roundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

// Color is taken from the palette's Button role once, at construction; a later palette change does
// not alter it.
TEvGauge::TEvGauge(QWidget* parent) : QWidget(parent) {
    color_ = palette().color(QPalette::Button);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);  // colour of the percentage text
    setPalette(pal);
    // With the defaults (inset 2, 20 boxes, space 1), width 200 gives 9-pixel boxes, so
    // applyAutoSize widens the gauge to 9 * 20 + 4 + 19 = 203.
    resize(200, 18);
    // A hidden widget gets its resize event only when shown; size it now.
    applyAutoSize();
}

// One pixel for any bevel, one for a single border, plus Margin: the defaults give 1 + 0 + 1 = 2,
// and the largest possible is 1 + 1 + 9 = 11.
int TEvGauge::Inset() const {
    return (bevelStyle_ != bvNone ? 1 : 0) + (borderStyle_ == bsSingle ? 1 : 0) + margin_;
}

QRect TEvGauge::InnerRect() const {
    const int inset = Inset();
    return rect().adjusted(inset, inset, -inset, -inset);
}

// Computed in plain integers: a wide gauge must not wrap around, and a gauge
// too narrow for its boxes and spaces gets boxes of width 0, never negative.
int TEvGauge::boxWidthFor(int boxNumber) const {
    // Rounded up. Width 200, inset 2, 20 boxes and space 1 leave 200 - 4 - 19 = 177, and 177 / 20
    // is 8 remainder 17, so 9. boxNumber is at least 2 here, because setBoxNumber keeps it in
    // 2..100.
    const int w = std::max(0, width() - 2 * Inset() - boxSpace_ * (boxNumber - 1));
    return w / boxNumber + (w % boxNumber > 0 ? 1 : 0);
}

int TEvGauge::BoxWidth() const { return boxWidthFor(boxNumber_); }

// The divisor is never zero, because setMinValue and setMaxValue keep MinValue below MaxValue.
// Progress 20 of 0..100 gives 0.2f: FilledBoxes rounds about 4.0000001 to 4, and Percent gives 20.
double TEvGauge::Fraction() const {
    const float fraction = static_cast<float>(static_cast<double>(progress_) - minValue_) /
                           static_cast<float>(static_cast<double>(maxValue_) - minValue_);
    return fraction;
}

int TEvGauge::FilledBoxes() const { return roundHalfEven(Fraction() * boxNumber_); }

int TEvGauge::BarWidth() const { return roundHalfEven(Fraction() * InnerRect().width()); }

int TEvGauge::Percent() const { return roundHalfEven(Fraction() * 100); }

// In the boxes style the width becomes whole boxes plus spaces and insets, and the height is kept.
// Recomputing the box width from that width gives the same box width, so the size is stable. The
// picture style takes the image plus insets; the bar style keeps the size.
void TEvGauge::applyAutoSize() {
    if (gaugeStyle_ == gsBoxes) {
        const int inset = Inset();
        resize(BoxWidth() * boxNumber_ + 2 * inset + boxSpace_ * (boxNumber_ - 1), height());
    } else if (gaugeStyle_ == gsImage && !image_.isNull()) {
        const int inset = Inset();
        resize(image_.width() + 2 * inset, image_.height() + 2 * inset);
    }
}

void TEvGauge::setAutoSize(bool value) {
    if (value == autoSize_) return;
    autoSize_ = value;
    if (autoSize_) applyAutoSize();
    repaint();
}

void TEvGauge::setBevelStyle(TEvGaugeBevel value) {
    if (value == bevelStyle_) return;
    bevelStyle_ = value;
    if (autoSize_) applyAutoSize();
    repaint();
}

void TEvGauge::setBorderStyle(TBorderStyle value) {
    if (value == borderStyle_) return;
    borderStyle_ = value;
    if (autoSize_) applyAutoSize();
    repaint();
}

void TEvGauge::setBoxColor(const QColor& value) {
    if (value == boxColor_) return;
    boxColor_ = value;
    repaint();
}

void TEvGauge::setBoxNumber(int value) {
    if (value == boxNumber_ || value < 2 || value > 100) return;
    boxNumber_ = value;
    if (autoSize_) {
        applyAutoSize();
    } else {
        // As many boxes of the new width as the current width holds, the last
        // one possibly cut; never fewer than two (a narrow gauge would get none).
        const int available = width() - 2 * Inset();
        // At width 203 (inset 2), asking for 10 boxes gives box width (203 - 4 - 9) / 10 = 19 and
        // step 20; 199 / 20 is 9 remainder 19, so 10 boxes. Asking for 50 gives width 3 and step
        // 4; 199 / 4 is 49 remainder 3, so 50. The step is never zero, since BoxSpace is at least
        // 1.
        const int step = BoxWidth() + boxSpace_;
        const int fitting = available / step + (available % step > 0 ? 1 : 0);
        boxNumber_ = std::clamp(fitting, 2, 100);
    }
    repaint();
}

void TEvGauge::setBoxSpace(int value) {
    if (value == boxSpace_ || value < 1 || value > 10) return;
    boxSpace_ = value;
    if (autoSize_) applyAutoSize();
    repaint();
}

void TEvGauge::setColor(const QColor& value) {
    if (value == color_) return;
    color_ = value;
    repaint();
}

void TEvGauge::setGaugeStyle(TEvGaugeStyle value) {
    if (value == gaugeStyle_) return;
    gaugeStyle_ = value;
    if (autoSize_) applyAutoSize();
    repaint();
}

void TEvGauge::setImage(const QImage& value) {
    if (value == image_) return;
    image_ = value;
    if (autoSize_) applyAutoSize();
    repaint();
}

void TEvGauge::setMargin(int value) {
    if (value == margin_ || value < 0 || value > 9) return;
    margin_ = value;
    if (autoSize_) applyAutoSize();
    repaint();
}

void TEvGauge::setMinValue(int value) {
    // A minimum at or above MaxValue is dropped silently; Progress keeps its value either way.
    if (value == minValue_ || value >= maxValue_) return;
    minValue_ = value;
    repaint();
}

void TEvGauge::setMaxValue(int value) {
    if (value == maxValue_ || value <= minValue_) return;
    maxValue_ = value;
    repaint();
}

void TEvGauge::setProgress(int value) {
    // The value is clamped before the equality test, so setting 150 on 0..100 when Progress is
    // already 100 does nothing.
    value = std::clamp(value, minValue_, maxValue_);
    if (value == progress_) return;
    progress_ = value;
    // The border and bevel do not depend on Progress, so only the inner area is redrawn, at once.
    repaint(InnerRect());
}

void TEvGauge::setShowPercent(bool value) {
    if (value == showPercent_) return;
    showPercent_ = value;
    repaint();
}

void TEvGauge::Add(int value) {
    // Widened so that a large step cannot overflow before the clamp.
    const long long sum = static_cast<long long>(progress_) + value;
    // Clamped here in 64 bits and again inside setProgress: Progress 90 of 0..100 plus 30 becomes
    // 100.
    setProgress(static_cast<int>(std::clamp<long long>(sum, minValue_, maxValue_)));
    repaint();
}

// Each bound is checked against the other's current value. Initialize(200, 300) on a 0..100 gauge
// drops the minimum (200 is not below 100), accepts 300 and ends at 0..300; a second identical
// call then gives 200..300. Progress 0 is clamped to the new minimum.
void TEvGauge::Initialize(int min, int max) {
    setMinValue(min);
    setMaxValue(max);
    setProgress(0);
    repaint();
}

// applyAutoSize may resize from inside this handler; the following resize computes the same size,
// so it settles.
void TEvGauge::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (autoSize_) applyAutoSize();
}

void TEvGauge::paintInner(QPainter& painter) const {
    const QRect inner = InnerRect();
    // A gauge no larger than twice its inset has no inner area, and nothing is drawn inside it.
    if (inner.width() <= 0 || inner.height() <= 0) return;

    // The inner area is drawn off screen first and copied in one go, so the
    // gauge does not flicker when it is repainted once per record.
    QPixmap buffer(inner.size());
    // Unfilled boxes and the gaps between boxes show Color.
    buffer.fill(color_);
    {
        QPainter p(&buffer);
        const double fraction = Fraction();
        switch (gaugeStyle_) {
            case gsBoxes: {
                const int boxWidth = BoxWidth();
                const int filled = FilledBoxes();
                for (int i = 0; i < filled; ++i) {
                    // Boxes start at multiples of box width plus space: 0, 10, 20… for width 9 and
                    // space 1. With AutoSize off, the buffer's edge may cut the last box.
                    p.fillRect(i * (boxWidth + boxSpace_), 0, boxWidth, inner.height(), boxColor_);
                }
                break;
            }
            case gsBar:
                p.fillRect(0, 0, BarWidth(), inner.height(), boxColor_);
                break;
            case gsImage:
                if (!image_.isNull()) {
                    // The left part of the picture, in proportion to Fraction, is stretched into
                    // BarWidth; with AutoSize on, the inner width equals the picture width, so the
                    // scale is close to 1:1.
                    const int sourceWidth = roundHalfEven(image_.width() * fraction);
                    p.drawImage(QRect(0, 0, BarWidth(), inner.height()), image_,
                                QRect(0, 0, sourceWidth, image_.height()));
                }
                break;
        }
        if (showPercent_) {
            const QString text = QString::number(Percent()) + QLatin1Char('%');
            p.setFont(font());
            p.setPen(palette().color(QPalette::WindowText));
            const QFontMetrics metrics(font());
            // Centred with the text's advance and the line height; the pen is the WindowText
            // colour, which the constructor sets to white.
            const int left = (inner.width() - metrics.horizontalAdvance(text)) / 2;
            const int top = (inner.height() - metrics.height()) / 2;
            p.drawText(QRect(left, top, metrics.horizontalAdvance(text), metrics.height()),
                       Qt::TextSingleLine, text);
        }
    }
    painter.drawPixmap(inner.topLeft(), buffer);
}

void TEvGauge::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), color_);

    // QPainter's drawRect with a one-pixel pen covers one pixel past the rectangle's right and
    // bottom edges, so the frame is shrunk by one to stay inside the widget.
    QRect frame = rect().adjusted(0, 0, -1, -1);
    if (borderStyle_ == bsSingle) {
        painter.setPen(Qt::black);
        painter.drawRect(frame);
        frame.adjust(1, 1, -1, -1);
    }
    if (bevelStyle_ != bvNone) {
        const QColor shadow = palette().color(QPalette::Dark);
        const QColor highlight = palette().color(QPalette::Light);
        // Lowered puts the dark colour on top and left and the light one on bottom and right;
        // raised swaps them. Each uses the pixel that Inset counts for the bevel.
        const QColor topLeft = bevelStyle_ == bvLowered ? shadow : highlight;
        const QColor bottomRight = bevelStyle_ == bvLowered ? highlight : shadow;
        painter.setPen(topLeft);
        painter.drawLine(frame.topLeft(), frame.topRight());
        painter.drawLine(frame.topLeft(), frame.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(frame.bottomLeft(), frame.bottomRight());
        painter.drawLine(frame.topRight(), frame.bottomRight());
    }
    paintInner(painter);
}
