#pragma once

#include <QObject>
#include <QRect>
#include <functional>

class QScrollArea;
class QWidget;

namespace platform::ui {

// Moves a widget's layout, with every widget it manages, into a frameless scroll area that
// becomes the widget's only content. The content fills the widget whenever there is room and
// scrolls when the widget is given less than the layout's minimum size, so the widget no
// longer demands that minimum. The widgets keep their window, tab order, visibility and
// appearance. Calling it again returns the same scroll area; a widget without a layout is left
// as it is (nullptr).
QScrollArea* scrollContent(QWidget& widget);

// Keeps a top-level window, its frame included, within `area` (a screen's available
// geometry): when the window's minimum size does not fit, its content scrolls (scrollContent);
// then the window is made no larger than the area and, when it has been placed explicitly,
// moved into it. A message box (QMessageBox) taller than the area scrolls its text only, its
// buttons in view below it. A window that fits is left as it is.
void fitWindowInto(QWidget& window, const QRect& area);

// The available geometry (the desktop less its panels) of the screen a window shows on.
QRect availableAreaOf(const QWidget& window);

// Fits every framed dialog into the available area of its screen as it is shown
// (fitWindowInto), so no dialog is larger than the screen and every control stays within reach.
// Frameless windows (backdrops, wait windows) place themselves and are left alone. Lives on the
// stack of the function that runs the application:
//     platform::ui::DialogFit ajuste(app);
class DialogFit : public QObject {
public:
    using Area = std::function<QRect(const QWidget&)>;
    explicit DialogFit(QObject& application, Area area = availableAreaOf);
    ~DialogFit() override;
    DialogFit(const DialogFit&) = delete;
    DialogFit& operator=(const DialogFit&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject& application_;
    Area area_;
};

}  // namespace platform::ui
