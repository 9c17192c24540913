#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <deque>
#include <vector>

namespace platform::dialogs {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Result { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// Who owns a box: the application window (the main window once it exists),
// no window at all, or a given window.
class Owner {
public:
    enum class Kind { Application, None, Window };
    static Owner application() { return Owner(Kind::Application, nullptr); }
    static Owner none() { return Owner(Kind::None, nullptr); }
    // A null window means no owner.
    Owner(QWidget* window) : Owner(window ? Kind::Window : Kind::None, window) {}  // NOLINT

    Kind kind() const { return kind_; }
    QWidget* window() const { return window_; }
    // The parent widget the box gets.
    QWidget* resolve() const;

private:
    Owner(Kind k, QWidget* w) : kind_(k), window_(w) {}
    Kind kind_;
    QPointer<QWidget> window_;
};

// The window that boxes "owned by the application window" get as parent.
void setApplicationWindow(QWidget* window);
QWidget* applicationWindow();

// Every message box of the program goes through here. Texts are shown as
// plain text; a carriage return ("\r", as the messages are written) breaks
// the line like "\n".
Result show(const QString& caption, const QString& text, Icon icon = Icon::Information,
            Buttons buttons = Buttons::Ok, Owner owner = Owner::application());

// Yes/No question with the question icon; true when the answer is Yes.
bool confirm(const QString& caption, const QString& text, Owner owner = Owner::application());

// What one box showed.
struct ShownBox {
    QString caption;
    QString text;
    Icon icon;
    Buttons buttons;
    Owner::Kind owner;
    QWidget* ownerWindow;  // the window for Owner::Kind::Window, else null
};

// Test seam: while an instance lives, boxes are not shown but recorded and
// answered with the scripted answers in order; when none is left, a box is
// answered with its first button (Ok or Yes, Retry, Abort).
class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void answer(Result r) { answers_.push_back(r); }
    const std::vector<ShownBox>& boxes() const { return boxes_; }
    void clear() { boxes_.clear(); }

    Result record(ShownBox box);

private:
    std::vector<ShownBox> boxes_;
    std::deque<Result> answers_;
    MessageBoxRecorder* previous_;
};

}  // namespace platform::dialogs
