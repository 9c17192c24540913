#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/ui/ExceptionHook.h"
#include "shell/BaseDados.h"
#include "support/DbFixture.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace pickers {

inline QString U8(const char* s) { return QString::fromUtf8(s); }

// How long a window a test waits for may take to come, or a modal window may stay open, before
// the test is taken to be stuck: far beyond what any window takes on a loaded machine, so only
// a fault reaches it.
constexpr int kEsperaTravada = 60000;

// Runs `passo` once on the next modal window of type T, as a user acting on it
// would, once its own modal loop is running. Gives up when none came within kEsperaTravada.
template <class T>
void quandoAbrir(std::function<void(T&)> passo) {
    auto* timer = new QTimer(qApp);
    timer->setObjectName("quandoAbrir");
    timer->setInterval(5);
    auto relogio = std::make_shared<QElapsedTimer>();
    relogio->start();
    QObject::connect(timer, &QTimer::timeout, [timer, passo, relogio] {
        if (relogio->elapsed() > kEsperaTravada) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        auto* janela = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!janela || !janela->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        passo(*janela);
    });
    timer->start();
}

// Drops the steps whose window never came, so they cannot act in a later test.
inline void esqueceEsperas() {
    for (QTimer* t : qApp->findChildren<QTimer*>("quandoAbrir", Qt::FindDirectChildrenOnly)) {
        t->stop();
        t->deleteLater();
    }
}

// Input as the windowing system would deliver it.
inline void mouse(QWidget* w, QEvent::Type tipo, QPoint p) {
    const Qt::MouseButtons botoes =
        tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(tipo, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, botoes,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
inline void clique(QWidget* w, QPoint p) {
    mouse(w, QEvent::MouseButtonPress, p);
    mouse(w, QEvent::MouseButtonRelease, p);
}
inline void cliqueDuplo(QWidget* w, QPoint p) {
    clique(w, p);
    mouse(w, QEvent::MouseButtonDblClick, p);
    mouse(w, QEvent::MouseButtonRelease, p);
}
inline void tecla(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}
// A click on row `linha` of a grid.
inline void clicaLinha(QTableView& grade, int linha) {
    clique(grade.viewport(), grade.visualRect(grade.model()->index(linha, 0)).center());
}
inline void clicaDuploLinha(QTableView& grade, int linha) {
    cliqueDuplo(grade.viewport(), grade.visualRect(grade.model()->index(linha, 0)).center());
}
// Lets the event loop run for a while.
inline void espera(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}
// Shows a window and waits until it is the active one.
inline bool mostraAtiva(QWidget& w) {
    w.show();
    w.activateWindow();
    QElapsedTimer t;
    t.start();
    while (QApplication::activeWindow() != &w && t.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return QApplication::activeWindow() == &w;
}

// Each test runs in a fresh demo installation with the central data module
// open; message boxes are recorded, errors that reach the global handler are
// kept, and a modal window that has stayed open for kEsperaTravada is closed so
// that a fault fails its test instead of hanging it. The time counts from when
// that window opened: a watch on a clock of its own would close whatever window
// happened to be open when it struck, the slower the machine the likelier.
class PickerTest : public ::testing::Test {
protected:
    testsupport::TempInstallation inst;
    platform::ProgramFolderOverride folder{inst.programDir()};
    platform::dialogs::MessageBoxRecorder boxes;
    std::unique_ptr<shell::Tdm> modulo;
    std::vector<std::string> erros;
    QTimer vigia;
    QPointer<QWidget> modalVisto;  // the modal window open at the last look, and since when
    QElapsedTimer modalDesde;

    void SetUp() override {
        modulo = std::make_unique<shell::Tdm>();
        ASSERT_EQ(shell::dm, modulo.get());
        platform::setExceptionHandler(
            [this](const std::exception& e) { erros.push_back(e.what()); });
        vigia.setInterval(250);
        QObject::connect(&vigia, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != modalVisto) {
                modalVisto = modal;
                modalDesde.start();
            } else if (modal && modalDesde.elapsed() > kEsperaTravada) {
                modal->close();
            }
        });
        vigia.start();
    }
    void TearDown() override {
        vigia.stop();
        esqueceEsperas();
        platform::setExceptionHandler({});
        modulo.reset();
    }
    void sql(const QString& texto) { shell::dm->Conexao.execute(texto); }
};

// The grid as it is painted on screen.
inline QImage imagem(QTableView& grade) {
    grade.viewport()->repaint();
    return grade.viewport()->grab().toImage();
}

// Background colour of a cell: a point just inside its top left corner,
// where no text is drawn.
inline QColor fundo(const QImage& img, QTableView& grade, int linha, int coluna) {
    const QRect r = grade.visualRect(grade.model()->index(linha, coluna));
    return img.pixelColor(r.left() + 4, r.top() + 3);
}

}  // namespace pickers
