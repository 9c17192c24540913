#include "platform/ui/Focus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace platform::ui {

bool leavesControl(const QWidget& control, const QFocusEvent& event) {
    const Qt::FocusReason reason = event.reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    if (!control.isVisible()) return false;
    // Qt names the new focus widget before the old one hears of it.
    const QWidget* next = QApplication::focusWidget();
    return !(next && next != &control && next->isAncestorOf(&control));
}

}  // namespace platform::ui
