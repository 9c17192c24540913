#pragma once

#include <QProxyStyle>

namespace shell {

// The look of the main window's pop-up menus: white menus with 32 x 32
// icons on a bar graded from teal to white, the chosen entry framed in teal.
class EstiloMenus : public QProxyStyle {
public:
    EstiloMenus();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

    static constexpr int LarguraBarra = 44;
    static constexpr int TamanhoIcone = 32;
};

}  // namespace shell
