// When losing the focus leaves a control: the one moment a field checks what was typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>
#include <optional>

#include "platform/ui/Focus.h"

namespace {

// Answers leavesControl for every focus-out of the control it watches.
class Escuta : public QObject {
public:
    // Stays empty until a focus-out reaches the filter, so the test can tell "never asked" apart
    // from an answer of false; each later focus-out overwrites it.
    std::optional<bool> resposta;

protected:
    // Returns false for every event, so the filter only observes and the line edit still handles
    // its own focus-out.
    bool eventFilter(QObject* objeto, QEvent* e) override {
        if (e->type() == QEvent::FocusOut)
            resposta = platform::ui::leavesControl(*static_cast<QWidget*>(objeto),
                                                   *static_cast<QFocusEvent*>(e));
        return false;
    }
};

// One way of taking the focus away from the field: the action gets the window, the frame around
// the field and the sibling line edit, and deixa is the answer leavesControl must give for it.
struct Caso {
    const char* nome;
    std::function<void(QWidget& janela, QWidget& quadro, QLineEdit& outro)> sai;
    bool deixa;
};

TEST(Focus, LeavingAControlIsMovingToAnotherControlOfItsWindow) {
    const Caso casos[] = {
        {"Tab to the next control",
         [](QWidget&, QWidget&, QLineEdit& o) { o.setFocus(Qt::TabFocusReason); }, true},
        {"a click on the next control",
         [](QWidget&, QWidget&, QLineEdit& o) { o.setFocus(Qt::MouseFocusReason); }, true},
        {"another window activated",
         [](QWidget&, QWidget&, QLineEdit& o) { o.setFocus(Qt::ActiveWindowFocusReason); }, false},
        {"a pop-up opened",
         [](QWidget&, QWidget&, QLineEdit& o) { o.setFocus(Qt::PopupFocusReason); }, false},
        {"a click on the frame holding it",
         [](QWidget&, QWidget& q, QLineEdit&) { q.setFocus(Qt::MouseFocusReason); }, false},
        {"the window closing", [](QWidget& j, QWidget&, QLineEdit&) { j.close(); }, false},
        // The focus moves on to the next control of the window.
        {"the panel holding it hidden", [](QWidget&, QWidget& q, QLineEdit&) { q.hide(); }, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh window for each case, so a window closed or a frame hidden by one case cannot
        // affect the next.
        QWidget janela;
        auto* layout = new QVBoxLayout(&janela);
        auto* quadro = new QWidget;
        // StrongFocus lets the frame itself take the focus, which the click-on-the-frame case
        // needs.
        quadro->setFocusPolicy(Qt::StrongFocus);
        auto* dentro = new QVBoxLayout(quadro);
        auto* campo = new QLineEdit;
        dentro->addWidget(campo);
        auto* outro = new QLineEdit;
        layout->addWidget(quadro);
        layout->addWidget(outro);
        janela.show();
        janela.activateWindow();
        QElapsedTimer t;
        t.start();
        // Window activation comes back through the event loop, so this pumps events in 5 ms slices
        // for up to two seconds; the focus-widget check below only holds once the window is
        // active.
        while (QApplication::activeWindow() != &janela && t.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_EQ(QApplication::activeWindow(), &janela);
        campo->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), campo);
        Escuta escuta;
        // Installed only after the field has the focus, so the focus-in and earlier events are
        // never seen.
        campo->installEventFilter(&escuta);
        // The assertion below expects the focus-out to have reached the filter by the time the
        // action returns.
        c.sai(janela, *quadro, *outro);
        ASSERT_TRUE(escuta.resposta.has_value());
        EXPECT_EQ(*escuta.resposta, c.deixa);
    }
}

}  // namespace
