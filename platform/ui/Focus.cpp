#include "platform/ui/Focus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace platform::ui {

namespace {

// The control is hidden because its window closes: the widget hidden is a window, an MDI
// window, or the content of one. (A panel hidden inside the window moves the focus on to
// another control: that is leaving.)
bool hiddenWithItsWindow(const QWidget& control) {
    for (const QWidget* w = &control; w; w = w->parentWidget()) {
        if (!w->isHidden()) continue;
        const QWidget* parent = w->parentWidget();
        return w->isWindow() || w->windowType() == Qt::SubWindow ||
               (parent && parent->windowType() == Qt::SubWindow);
    }
    return false;
}

}  // namespace

bool leavesControl(const QWidget& control, const QFocusEvent& event) {
    const Qt::FocusReason reason = event.reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    if (!control.isVisible() && hiddenWithItsWindow(control)) return false;
    // Qt names the new focus widget before the old one hears of it.
    const QWidget* next = QApplication::focusWidget();
    return !(next && next != &control && next->isAncestorOf(&control));
}

}  // namespace platform::ui
