#pragma once

#include <QProxyStyle>

class QWidget;
class QTableView;
class THookWindowProc;
class TEvXPStyle;

// The style every hooked control and menu gets: the XP look's painters, picked by the
// control's class in a fixed order (edits and lists, grids, buttons, check and radio buttons,
// group boxes, up-downs, progress bars, combo boxes, tabs, status bars, menus). Whatever it
// does not draw is left to the base style.
class TEvXPProxy : public QProxyStyle {
public:
    TEvXPProxy(TEvXPStyle& engine, QStyle* base);

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                       const QWidget* w = nullptr) const override;
    void drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p,
                     const QWidget* w = nullptr) const override;
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w = nullptr) const override;
    QSize sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& tamanho,
                           const QWidget* w = nullptr) const override;
    int pixelMetric(PixelMetric pm, const QStyleOption* opt = nullptr,
                    const QWidget* w = nullptr) const override;
    QRect subElementRect(SubElement se, const QStyleOption* opt,
                         const QWidget* w = nullptr) const override;

private:
    const THookWindowProc* Hook(const QWidget* w) const;
    TEvXPStyle& engine_;
};

namespace xp {

// Controls that paint themselves without the style: the engine draws over their own painting.
bool PintaPorCima(const QWidget* c);
// The engine's drawing over such a control (status bar frames and grooves, the gauge's frame).
void PaintHookedControl(QWidget& c, const THookWindowProc& hook);

// The sort state of a grid column from its client dataset: 1 ascending (index field names or
// an ascending index on that field alone), 2 descending, 0 none.
int EstadoOrdenacao(const QTableView& grade, int coluna);

}  // namespace xp
