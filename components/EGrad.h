#pragma once

#include <QColor>
#include <QWidget>

// Paints a two-colour gradient over its whole area in one of four directions
// and can hold other controls (a caption strip, for instance). The colours
// form a ramp of 256 steps from BeginColor to EndColor; the lines take steps 1
// to 254 from the first line to the last.
class TEvGradient : public QWidget {
    Q_OBJECT
public:
    enum TEvFillDirection { fdTopToBottom, fdBottomToTop, fdLeftToRight, fdRightToLeft };
    Q_ENUM(TEvFillDirection)

    explicit TEvGradient(QWidget* parent = nullptr);

    QColor BeginColor() const { return begin_; }
    QColor EndColor() const { return end_; }
    TEvFillDirection Direction() const { return direction_; }
    void setBeginColor(const QColor& cor);
    void setEndColor(const QColor& cor);
    void setDirection(TEvFillDirection direcao);

    // Step i (0 to 255) of the ramp: each channel begin + i * (end - begin) / 255,
    // rounded half to even.
    QColor Entry(int i) const;
    // Step of the ramp drawn by line `passo` (0 at the first line) of a
    // gradient `extensao` pixels long: 253 / extensao * passo + 1, rounded half to even.
    static int EntryOfLine(int passo, int extensao);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor begin_{0, 0, 255};
    QColor end_{0, 0, 0};
    TEvFillDirection direction_ = fdTopToBottom;
};
