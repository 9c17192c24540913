#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

// Progress gauge: shows how far a task has gone as a row of boxes, a solid bar
// or the left part of a picture, optionally with the percentage over it.
// Callers set MaxValue to the number of steps and raise Progress (directly or
// with Add). Long tasks run on the GUI thread, so a change of Progress paints
// the gauge at once instead of waiting for the event loop.
class TEvGauge : public QWidget {
    Q_OBJECT
public:
    enum TEvGaugeBevel { bvLowered, bvNone, bvRaised };
    Q_ENUM(TEvGaugeBevel)
    enum TEvGaugeStyle { gsBoxes, gsBar, gsImage };
    Q_ENUM(TEvGaugeStyle)
    enum TBorderStyle { bsNone, bsSingle };
    Q_ENUM(TBorderStyle)

private:
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(TEvGaugeBevel BevelStyle READ BevelStyle WRITE setBevelStyle)
    Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(QColor BoxColor READ BoxColor WRITE setBoxColor)
    Q_PROPERTY(int BoxNumber READ BoxNumber WRITE setBoxNumber)
    Q_PROPERTY(int BoxSpace READ BoxSpace WRITE setBoxSpace)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(TEvGaugeStyle GaugeStyle READ GaugeStyle WRITE setGaugeStyle)
    Q_PROPERTY(QImage Image READ Image WRITE setImage)
    Q_PROPERTY(int Margin READ Margin WRITE setMargin)
    Q_PROPERTY(int MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(int Progress READ Progress WRITE setProgress)
    Q_PROPERTY(bool ShowPercent READ ShowPercent WRITE setShowPercent)

public:
    explicit TEvGauge(QWidget* parent = nullptr);

    bool AutoSize() const { return autoSize_; }
    TEvGaugeBevel BevelStyle() const { return bevelStyle_; }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    QColor BoxColor() const { return boxColor_; }
    int BoxNumber() const { return boxNumber_; }
    int BoxSpace() const { return boxSpace_; }
    QColor Color() const { return color_; }
    TEvGaugeStyle GaugeStyle() const { return gaugeStyle_; }
    QImage Image() const { return image_; }
    int Margin() const { return margin_; }
    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    int Progress() const { return progress_; }
    bool ShowPercent() const { return showPercent_; }

    void setAutoSize(bool value);
    void setBevelStyle(TEvGaugeBevel value);
    void setBorderStyle(TBorderStyle value);
    void setBoxColor(const QColor& value);
    void setBoxNumber(int value);  // 2 to 100; other values are ignored
    void setBoxSpace(int value);   // 1 to 10; other values are ignored
    void setColor(const QColor& value);
    void setGaugeStyle(TEvGaugeStyle value);
    void setImage(const QImage& value);
    void setMargin(int value);    // 0 to 9; other values are ignored
    void setMinValue(int value);  // only below MaxValue; Progress is not re-clamped
    void setMaxValue(int value);  // only above MinValue; Progress is not re-clamped
    void setProgress(int value);  // clamped to MinValue..MaxValue
    void setShowPercent(bool value);

    // Progress := Progress + value (clamped), painted at once.
    void Add(int value);
    // MinValue := min, then MaxValue := max (each with its own rule, so the
    // order matters), then Progress := 0 (clamped), painted at once.
    void Initialize(int min, int max);

    // Geometry the painting uses.
    int Inset() const;
    QRect InnerRect() const;
    int BoxWidth() const;     // width of one box at the current width
    double Fraction() const;  // (Progress - MinValue) / (MaxValue - MinValue), single precision
    int FilledBoxes() const;  // boxes painted in the boxes style
    int BarWidth() const;     // painted width in the bar and picture styles
    int Percent() const;      // number written with ShowPercent

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int boxWidthFor(int boxNumber) const;
    void applyAutoSize();
    void paintInner(QPainter& painter) const;

    bool autoSize_ = true;
    TEvGaugeBevel bevelStyle_ = bvLowered;
    TBorderStyle borderStyle_ = bsNone;
    QColor boxColor_{0, 0, 128};
    int boxNumber_ = 20;
    int boxSpace_ = 1;
    QColor color_;
    TEvGaugeStyle gaugeStyle_ = gsBoxes;
    QImage image_;
    int margin_ = 1;
    int minValue_ = 0;
    int maxValue_ = 100;
    int progress_ = 20;
    bool showPercent_ = false;
};
