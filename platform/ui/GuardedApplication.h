#pragma once

#include <QApplication>

namespace platform {

// QApplication that stops every error an event handler lets escape and hands
// it to handleException (Qt's event loop must not be unwound by an exception).
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace platform
