#include "shell/UFundo.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <array>
#include <memory>
#include <utility>

#include "platform/ui/ExceptionHook.h"
#include "ui_UFundo.h"

TFrmFundo* FrmFundo = nullptr;
TFrmFundo2* FrmFundo2 = nullptr;
TFrmFundo3* FrmFundo3 = nullptr;
TFrmFundo4* FrmFundo4 = nullptr;
TFrmFundo5* FrmFundo5 = nullptr;

namespace {

constexpr int kCancel = 2;
constexpr int kAlpha = 200;  // of 255

// Busy levels, innermost first.
std::array<TFrmFundoBase*, 5> niveisOcupados() {
    return {FrmFundo5, FrmFundo4, FrmFundo3, FrmFundo2, FrmFundo};
}

// Desktop work area; the whole screen when the work area is not known.
QRect areaDeTrabalho() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect area = screen->availableGeometry();
    return area.isEmpty() ? screen->geometry() : area;
}

template <class Nivel>
bool ocupa(Nivel*& variavel, std::unique_ptr<TFrmFundoBase>& fundo) {
    if (variavel) return false;
    auto criado = std::make_unique<Nivel>();
    variavel = criado.get();
    fundo = std::move(criado);
    return true;
}

}  // namespace

TFrmFundoBase::TFrmFundoBase(int intervaloMs, Religa religa) : religa_(religa) {
    Ui::TFrmFundo ui;
    ui.setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Qt keeps the opacity as a whole alpha, truncating: aim at the middle of the step.
    setWindowOpacity((kAlpha + 0.5) / 255.0);

    // From the top left corner of the screen to the far edges of the work area,
    // so a taskbar at the bottom or on the right stays visible.
    const QRect area = areaDeTrabalho();
    if (!area.isEmpty()) setGeometry(0, 0, area.x() + area.width(), area.y() + area.height());

    Timer1.setInterval(intervaloMs);
    connect(&Timer1, &QTimer::timeout, this, &TFrmFundoBase::Timer1Timer);
    Timer1.start();
}

void TFrmFundoBase::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (religa_ == Religa::AoMostrar) Timer1.start();
}

void TFrmFundoBase::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        religa_ == Religa::AoAtivar) {
        Timer1.start();
    }
}

// Shows X in a modal loop nested inside the backdrop's own, so the backdrop is
// painted first; X's result ends the backdrop's loop. A result of 0 (X rejected
// or closed) or an error closes the backdrop instead, which is the cancel result.
void TFrmFundoBase::Timer1Timer() {
    Timer1.stop();
    if (mostrou_) return;  // a later activation must not show X a second time
    mostrou_ = true;

    int resultado = QDialog::Rejected;
    try {
        if (X) {
            // Delivered by the first loop that runs: X's own, once X is shown.
            QMetaObject::invokeMethod(
                this, [this] { lacoDeXAtivo_ = true; }, Qt::QueuedConnection);
            resultado = X->exec();
        }
    } catch (...) {
        platform::handleCurrentException();
        resultado = QDialog::Rejected;
    }
    lacoDeXAtivo_ = false;
    if (erro_) {
        // An action of X failed and ended X (runDialogAction): report it now
        // that X is gone, with the backdrop still up.
        const std::exception_ptr erro = std::exchange(erro_, nullptr);
        try {
            std::rethrow_exception(erro);
        } catch (...) {
            platform::handleCurrentException();
        }
        resultado = QDialog::Rejected;
    }
    if (resultado == QDialog::Rejected) {
        reject();
    } else {
        done(resultado);
    }
}

TFrmFundo::TFrmFundo() : TFrmFundoBase(100, Religa::AoMostrar) {}
TFrmFundo::~TFrmFundo() { FrmFundo = nullptr; }
TFrmFundo2::TFrmFundo2() : TFrmFundoBase(100, Religa::AoMostrar) {}
TFrmFundo2::~TFrmFundo2() { FrmFundo2 = nullptr; }
TFrmFundo3::TFrmFundo3() : TFrmFundoBase(100, Religa::AoMostrar) {}
TFrmFundo3::~TFrmFundo3() { FrmFundo3 = nullptr; }
TFrmFundo4::TFrmFundo4() : TFrmFundoBase(50, Religa::AoAtivar) {}
TFrmFundo4::~TFrmFundo4() { FrmFundo4 = nullptr; }
TFrmFundo5::TFrmFundo5() : TFrmFundoBase(50, Religa::AoAtivar) {}
TFrmFundo5::~TFrmFundo5() { FrmFundo5 = nullptr; }

int MostraFormComFundo(QDialog& Form) {
    // The level's destructor frees the level again, whatever happens below.
    std::unique_ptr<TFrmFundoBase> fundo;
    if (!(ocupa(FrmFundo, fundo) || ocupa(FrmFundo2, fundo) || ocupa(FrmFundo3, fundo) ||
          ocupa(FrmFundo4, fundo) || ocupa(FrmFundo5, fundo))) {
        return 0;
    }
    fundo->X = &Form;
    const int resultado = fundo->exec();
    return resultado == QDialog::Rejected ? kCancel : resultado;
}

bool runDialogAction(QWidget& source, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (...) {
        for (TFrmFundoBase* fundo : niveisOcupados()) {
            if (!fundo || !fundo->X) continue;
            if (fundo->X == &source || fundo->X->isAncestorOf(&source)) {
                if (!fundo->erro_) fundo->erro_ = std::current_exception();
                if (fundo->lacoDeXAtivo_) {
                    fundo->X->done(QDialog::Rejected);
                } else {
                    // Still inside X's show (an error while it loads its data):
                    // ending it now would leave exec() waiting on a hidden
                    // dialog, so end it as soon as its loop runs.
                    QMetaObject::invokeMethod(
                        fundo->X,
                        [x = fundo->X] {
                            if (x) x->done(QDialog::Rejected);
                        },
                        Qt::QueuedConnection);
                }
                return false;
            }
        }
        platform::handleCurrentException();
        return false;
    }
}
