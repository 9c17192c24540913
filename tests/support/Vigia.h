// A watcher for GUI tests: acts on a window (a modal dialog, a preview) as soon as it shows.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace testsupport {

// Acts on the first visible window of class T once it appears (polling the event loop), then
// stops, unless told to go on repeating.
template <class T>
class Vigia {
public:
    explicit Vigia(std::function<void(T&)> acao) : acao_(std::move(acao)) {
        timer_.setInterval(15);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* t = qobject_cast<T*>(w);
                if (!t || !t->isVisible()) continue;
                timer_.stop();
                ++vezes_;
                acao_(*t);
                if (repete_) timer_.start();
                return;
            }
        });
        timer_.start();
    }
    Vigia& repetindo() {
        repete_ = true;
        return *this;
    }
    int vezes() const { return vezes_; }

private:
    std::function<void(T&)> acao_;
    QTimer timer_;
    int vezes_ = 0;
    bool repete_ = false;
};

}  // namespace testsupport
