/*
 * Draws the main window's pop-up menus on top of the Fusion style, which handles every other
 * element. pixelMetric sets the icon size and removes the menu margins. sizeFromContents makes
 * each item tall enough for a 32-pixel icon and wide enough for its text after the bar.
 * drawPrimitive paints the menu's white panel and thin frame, and drawControl paints each item:
 * the gradient bar, the selection frame, the icon and the label.
 */
#include "shell/EstiloMenus.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace shell {

namespace {
// Teal of the icon bar's gradient and of the selection frame; drawPrimitive uses a darker shade of
// it for the menu frame.
const QColor Verde(0, 128, 128);
}

// QProxyStyle takes ownership of the Fusion style created here and passes it everything the
// overrides below do not handle.
EstiloMenus::EstiloMenus() : QProxyStyle(QStyleFactory::create("Fusion")) {}

int EstiloMenus::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
    // The small icon size of 32 gives menu icons their full size. The panel width of 1 matches the
    // one-pixel frame drawn in drawPrimitive, and the zero margins let the bar reach the panel's
    // edges.
    switch (metric) {
        case PM_SmallIconSize:
            return TamanhoIcone;
        case PM_MenuPanelWidth:
            return 1;
        case PM_MenuHMargin:
        case PM_MenuVMargin:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize EstiloMenus::sizeFromContents(ContentsType type, const QStyleOption* option,
                                    const QSize& size, const QWidget* widget) const {
    if (type != CT_MenuItem) return QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (item && item->menuItemType == QStyleOptionMenuItem::Separator)
        return QSize(size.width(), 7);
    // The text starts 10 pixels past the bar and ends 8 pixels from the right, and the constants
    // leave slack on top of that; a 100-pixel label gives 44 + 12 + 100 + 24 = 180 pixels, unless
    // the base size is wider. A missing option yields empty text.
    const int largura = LarguraBarra + 12 +
                        option->fontMetrics.horizontalAdvance(item ? item->text : QString()) + 24;
    return QSize(qMax(largura, size.width()), TamanhoIcone + 8);
}

void EstiloMenus::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    // The panel gets a white fill and a frame, while the frame element gets only the frame;
    // shrinking the rectangle by one keeps the right and bottom lines inside it.
    if (element == PE_PanelMenu || element == PE_FrameMenu) {
        painter->save();
        if (element == PE_PanelMenu) painter->fillRect(option->rect, Qt::white);
        painter->setPen(Verde.darker(120));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void EstiloMenus::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    painter->save();
    const QRect r = item->rect;
    painter->fillRect(r, Qt::white);
    // The gradient runs horizontally over the bar's 44 pixels; it is painted on separators too, so
    // the bar looks unbroken down the menu.
    QLinearGradient barra(r.left(), 0, r.left() + LarguraBarra, 0);
    barra.setColorAt(0, Verde);
    barra.setColorAt(1, Qt::white);
    painter->fillRect(QRect(r.left(), r.top(), LarguraBarra, r.height()), barra);

    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        painter->setPen(QColor(190, 200, 200));
        const int y = r.center().y();
        painter->drawLine(r.left() + LarguraBarra + 4, y, r.right() - 4, y);
        painter->restore();
        return;
    }

    const bool habilitado = item->state & State_Enabled;
    // A disabled item never shows the selection frame, even when the keyboard rests on it.
    const bool selecionado = habilitado && (item->state & State_Selected);
    if (selecionado) {
        painter->setPen(Verde);
        painter->setBrush(QColor(204, 236, 236));
        painter->drawRect(r.adjusted(1, 1, -2, -2));
    }
    if (!item->icon.isNull()) {
        // Centres the icon in the bar: (44 - 32) / 2 = 6 pixels from the left, and in a 40-pixel
        // row (40 - 32) / 2 = 4 pixels from the top.
        const QRect caixa(r.left() + (LarguraBarra - TamanhoIcone) / 2,
                          r.top() + (r.height() - TamanhoIcone) / 2, TamanhoIcone, TamanhoIcone);
        item->icon.paint(painter, caixa, Qt::AlignCenter,
                         habilitado ? QIcon::Normal : QIcon::Disabled);
    }
    painter->setPen(habilitado ? Qt::black : QColor(150, 150, 150));
    painter->setFont(item->font);
    const QRect texto = r.adjusted(LarguraBarra + 10, 0, -8, 0);
    QString rotulo = item->text;
    // The label is cut at its first tab, so a shortcut after the tab is not drawn;
    // TextShowMnemonic underlines the letter marked with "&".
    rotulo = rotulo.left(rotulo.indexOf('\t') < 0 ? rotulo.size() : rotulo.indexOf('\t'));
    painter->drawText(texto, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, rotulo);
    painter->restore();
}

}  // namespace shell
