#pragma once

class QFocusEvent;
class QWidget;

namespace platform::ui {

// Whether losing the focus (`event`, delivered to `control`) leaves the control for another
// control of its window: the one moment an entry is checked on the way out. Switching windows
// or opening a pop-up is not leaving; nor is the window closing (the control hidden with the
// window, or with the content of an MDI window), nor the focus taken by a container of the
// control (a click on the frame of the window that holds it, which gives the focus back to the
// control): closing a window never asks a field to check what was typed. A panel hidden inside
// the window moves the focus on to another control: that is leaving.
bool leavesControl(const QWidget& control, const QFocusEvent& event);

}  // namespace platform::ui
