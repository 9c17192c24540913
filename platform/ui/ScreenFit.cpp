#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace platform::ui {

namespace {

const char* const kContentAreaName = "orvikConteudoRolavel";

// A scroll area that asks for the room its content would like, not a share of the screen:
// a widget that gets its content scrolled keeps the size it had asked for before.
class ContentArea : public QScrollArea {
public:
    explicit ContentArea(QWidget* parent) : QScrollArea(parent) {
        setObjectName(kContentAreaName);
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        // No tab stop of its own: Tab goes from control to control as before, and the area
        // scrolls to each one that takes the focus.
        setFocusPolicy(Qt::NoFocus);
        // Transparent: the widget's own background shows behind its content as before.
        viewport()->setAutoFillBackground(false);
    }
    QSize sizeHint() const override {
        return widget() ? widget()->sizeHint() : QScrollArea::sizeHint();
    }
};

// What the window's frame (title bar, borders) adds to its size. Before a window is first
// mapped the platform may not know its frame yet: then the frame of the window it belongs to,
// or of the active one, stands for it.
QSize frameExtra(const QWidget& window) {
    const auto extra = [](const QWidget& w) { return w.frameGeometry().size() - w.size(); };
    const QSize own = extra(window);
    if (!own.isNull()) return own;
    const QWidget* dono = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    for (const QWidget* outra : {dono, static_cast<const QWidget*>(QApplication::activeWindow())}) {
        if (!outra || outra == &window || !outra->isVisible() ||
            outra->windowFlags().testFlag(Qt::FramelessWindowHint))
            continue;
        const QSize e = extra(*outra);
        if (!e.isNull()) return e;
    }
    return own;
}

QSize minimumOf(const QWidget& window) {
    QSize minimo = window.minimumSize();
    if (const QLayout* layout = window.layout())
        minimo = minimo.expandedTo(layout->totalMinimumSize());
    return minimo;
}

// A message box sizes itself to its text whenever it is laid out, and its layout cannot be
// moved into a scroll area as a dialog's is (it would size itself to the area's small minimum,
// its buttons out of sight). When its text makes it taller than `altura`, only the text
// scrolls: it moves into an area of the text's width, as high as the box can be, and the
// buttons stay below it.
void fitMessageBox(QMessageBox& caixa, int altura) {
    QEvent pedido(QEvent::LayoutRequest);
    // The box lays itself out for its text now, as its own show would.
    QCoreApplication::sendEvent(&caixa, &pedido);
    if (caixa.height() <= altura) return;
    auto* texto = caixa.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!texto || texto->parentWidget() != &caixa || !caixa.layout()) return;
    auto* area = new QScrollArea(&caixa);
    area->setObjectName(QStringLiteral("orvikTextoRolavel"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->viewport()->setAutoFillBackground(false);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QSize tamanho = texto->size();
    std::unique_ptr<QLayoutItem>(caixa.layout()->replaceWidget(texto, area));
    area->setWidget(texto);
    area->setMinimumSize(tamanho.width() + area->verticalScrollBar()->sizeHint().width(),
                         std::max(1, tamanho.height() - (caixa.height() - altura)));
    area->show();
    // Laid out again around the area; what the other rows take beyond their share before is
    // taken from the text too.
    for (int vez = 0; vez < 3; ++vez) {
        QCoreApplication::sendEvent(&caixa, &pedido);
        const int sobra = caixa.height() - altura;
        if (sobra <= 0 || area->minimumHeight() <= 1) break;
        area->setMinimumHeight(std::max(1, area->minimumHeight() - sobra));
    }
}

}  // namespace

QScrollArea* scrollContent(QWidget& widget) {
    if (auto* existente =
            widget.findChild<ContentArea*>(kContentAreaName, Qt::FindDirectChildrenOnly))
        return existente;
    QLayout* layout = widget.layout();
    if (!layout) return nullptr;

    // The content panel is created inside the widget so the moved widgets never leave their
    // window (their tab order stays as it was); those shown now show again with the panel, those
    // hidden on purpose stay hidden.
    const bool mostrando = widget.isVisible();

    // A minimum set on the widget beyond its layout's goes with the content.
    const QSize minimoProprio = widget.minimumSize();
    const QSize minimoLayout = layout->totalMinimumSize();

    auto* conteudo = new QWidget(&widget);
    conteudo->setObjectName(widget.objectName() + QStringLiteral("_conteudo"));
    if (minimoProprio.width() > minimoLayout.width() ||
        minimoProprio.height() > minimoLayout.height())
        conteudo->setMinimumSize(minimoProprio);
    conteudo->setLayout(layout);  // takes the layout and its widgets from `widget`
    auto* area = new ContentArea(&widget);
    area->setWidget(conteudo);
    auto* externo = new QVBoxLayout(&widget);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->setSpacing(0);
    externo->addWidget(area);
    // Widgets the layout never managed (floating panels) stay above the content.
    area->lower();
    // The layout no longer sets the widget's minimum: the scroll area's small one does.
    widget.setMinimumSize(0, 0);
    if (mostrando) {
        conteudo->show();
        area->show();
    }
    return area;
}

void fitWindowInto(QWidget& window, const QRect& area) {
    if (area.isEmpty()) return;
    const QSize moldura = frameExtra(window);
    const QSize espaco = (area.size() - moldura).expandedTo(QSize(1, 1));
    if (auto* caixa = qobject_cast<QMessageBox*>(&window)) {
        fitMessageBox(*caixa, espaco.height());
    } else {
        const QSize minimo = minimumOf(window);
        if (minimo.width() > espaco.width() || minimo.height() > espaco.height())
            scrollContent(window);
        if (window.width() > espaco.width() || window.height() > espaco.height())
            window.resize(window.size().boundedTo(espaco));
    }
    // A window not placed yet is centred by its own show (a dialog keeps itself inside its
    // screen); one placed by hand is kept inside the area.
    if (!window.testAttribute(Qt::WA_Moved)) return;
    const QSize total = window.size() + moldura;
    QPoint p = window.pos();
    p.setX(std::clamp(p.x(), area.left(), std::max(area.left(), area.right() + 1 - total.width())));
    p.setY(std::clamp(p.y(), area.top(), std::max(area.top(), area.bottom() + 1 - total.height())));
    if (p != window.pos()) window.move(p);
}

QRect availableAreaOf(const QWidget& window) {
    const QScreen* tela = window.screen();
    if (!tela) tela = QGuiApplication::primaryScreen();
    return tela ? tela->availableGeometry() : QRect();
}

DialogFit::DialogFit(QObject& application, Area area)
    : application_(application), area_(std::move(area)) {
    application_.installEventFilter(this);
}

DialogFit::~DialogFit() { application_.removeEventFilter(this); }

bool DialogFit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || event->spontaneous()) return false;
    auto* dialogo = qobject_cast<QDialog*>(watched);
    // Maximised and full-screen windows take the screen's size from the window system.
    if (!dialogo || !dialogo->isWindow() ||
        dialogo->windowFlags().testFlag(Qt::FramelessWindowHint) ||
        (dialogo->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return false;
    fitWindowInto(*dialogo, area_(*dialogo));
    return false;
}

}  // namespace platform::ui
