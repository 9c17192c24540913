/*
 * Routes every message box through show. show either hands the box to the innermost live
 * MessageBoxRecorder, or logs it and runs a modal QMessageBox. The helper switches translate
 * between the program's Icon, Buttons and Result enums and Qt's. firstButton picks both the
 * default button on screen and the recorder's fallback answer. Recorders link into a stack through
 * previous_, so they must end in the reverse order they were made.
 */
#include "platform/dialogs/MessageBox.h"

#include <QLoggingCategory>
#include <QMessageBox>

namespace platform::dialogs {

Q_LOGGING_CATEGORY(lcMessageBox, "orvik.messagebox")

namespace {
// A QPointer, so the stored window reads as null once it is deleted instead of dangling.
QPointer<QWidget>& appWindow() {
    static QPointer<QWidget> w;
    return w;
}
MessageBoxRecorder*& activeRecorder() {
    static MessageBoxRecorder* r = nullptr;
    return r;
}

Result firstButton(Buttons b) {
    switch (b) {
        case Buttons::Ok:
        case Buttons::OkCancel:
            return Result::Ok;
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            return Result::Yes;
        case Buttons::RetryCancel:
            return Result::Retry;
        case Buttons::AbortRetryIgnore:
            return Result::Abort;
    }
    return Result::Ok;
}

QMessageBox::StandardButtons qtButtons(Buttons b) {
    switch (b) {
        case Buttons::Ok:
            return QMessageBox::Ok;
        case Buttons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Buttons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
        case Buttons::AbortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon qtIcon(Icon i) {
    switch (i) {
        case Icon::None:
            return QMessageBox::NoIcon;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Error:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton qtButton(Result r) {
    switch (r) {
        case Result::Ok:
            return QMessageBox::Ok;
        case Result::Cancel:
            return QMessageBox::Cancel;
        case Result::Yes:
            return QMessageBox::Yes;
        case Result::No:
            return QMessageBox::No;
        case Result::Retry:
            return QMessageBox::Retry;
        case Result::Abort:
            return QMessageBox::Abort;
        case Result::Ignore:
            return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// A button code outside the listed ones is mapped by the buttons shown: Ok for an Ok box, No for
// Yes/No, and Cancel for every other set.
Result fromQt(int button, Buttons shown) {
    switch (button) {
        case QMessageBox::Ok:
            return Result::Ok;
        case QMessageBox::Cancel:
            return Result::Cancel;
        case QMessageBox::Yes:
            return Result::Yes;
        case QMessageBox::No:
            return Result::No;
        case QMessageBox::Retry:
            return Result::Retry;
        case QMessageBox::Abort:
            return Result::Abort;
        case QMessageBox::Ignore:
            return Result::Ignore;
        default:
            // Closed with Escape or the window's close button.
            return shown == Buttons::Ok      ? Result::Ok
                   : shown == Buttons::YesNo ? Result::No
                                             : Result::Cancel;
    }
}
}  // namespace

// The application window is looked up only now, so a box owned by it that is shown before
// setApplicationWindow runs gets no parent.
QWidget* Owner::resolve() const {
    switch (kind_) {
        case Kind::Application:
            return applicationWindow();
        case Kind::None:
            return nullptr;
        case Kind::Window:
            return window_;
    }
    return nullptr;
}

void setApplicationWindow(QWidget* window) { appWindow() = window; }
QWidget* applicationWindow() { return appWindow(); }

Result show(const QString& caption, const QString& text, Icon icon, Buttons buttons, Owner owner) {
    // With a recorder active, nothing is logged or shown, and the recorder's answer is returned as
    // if it had been clicked.
    if (MessageBoxRecorder* r = activeRecorder())
        return r->record(ShownBox{caption, text, icon, buttons, owner.kind(),
                                  owner.kind() == Owner::Kind::Window ? owner.window() : nullptr});
    qCInfo(lcMessageBox).noquote() << caption << "|" << text;
    QString shown = text;
    // Replaces "\r\n" first so each pair gives one line break, then turns any lone "\r" into "\n";
    // in the other order, "\r\n" would become two breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
    QMessageBox box(qtIcon(icon), caption, shown, qtButtons(buttons), owner.resolve());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(qtButton(firstButton(buttons)));
    return fromQt(box.exec(), buttons);
}

bool confirm(const QString& caption, const QString& text, Owner owner) {
    return show(caption, text, Icon::Question, Buttons::YesNo, owner) == Result::Yes;
}

// Pushes this recorder on top of any outer one, which becomes active again when this one is
// destroyed.
MessageBoxRecorder::MessageBoxRecorder() : previous_(activeRecorder()) { activeRecorder() = this; }
MessageBoxRecorder::~MessageBoxRecorder() { activeRecorder() = previous_; }

// The box is kept even when its answer comes from the script. Scripted answers are not checked
// against the buttons, so a Yes queued for an Ok box is returned as Yes.
Result MessageBoxRecorder::record(ShownBox box) {
    const Buttons b = box.buttons;
    boxes_.push_back(std::move(box));
    if (answers_.empty()) return firstButton(b);
    const Result r = answers_.front();
    answers_.pop_front();
    return r;
}

}  // namespace platform::dialogs
