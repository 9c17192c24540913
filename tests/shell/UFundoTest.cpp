/*
 * Tests that MostraFormComFundo runs a dialog modally over a frameless, translucent backdrop
 * covering the primary screen's work area, and that runDialogAction reports a thrown error to the
 * global exception handler and cancels the dialog. Each test gives a TestDialog a step to run once
 * its modal loop is up, then checks what MostraFormComFundo returned and what the step saw. The
 * fixture records every handled error with how many of the five backdrop levels (FrmFundo to
 * FrmFundo5) were taken and whether the observed dialog was visible. A 30-second timer ends any
 * dialog left open, so a fault fails a test instead of hanging it. Nested calls take one level
 * each, and a sixth returns 0.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/ExceptionHook.h"
#include "shell/UFundo.h"

namespace {

// A dialog that runs a step of the test once its own modal loop is running,
// as a user acting on it would.
class TestDialog : public QDialog {
public:
    // Runs at most once per assignment, because showEvent empties it before calling it.
    std::function<void(TestDialog&)> aoMostrar;
    // Counts show events; a dialog the call never shows stays at 0, as the sixth nested one must.
    int vezesMostrado = 0;

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        ++vezesMostrado;
        if (!aoMostrar) return;
        // Deferred with a zero timer so the step runs once control is back in an event loop, which
        // for a dialog run by exec is its own modal loop.
        QTimer::singleShot(0, this, [this] {
            // std::exchange empties the member before the call, so a step that shows the dialog
            // again does not run itself a second time.
            const auto passo = std::exchange(aoMostrar, nullptr);
            passo(*this);
        });
    }
};

// The five backdrop level globals in nesting order; a null entry is a free level.
std::array<TFrmFundoBase*, 5> niveis() {
    return {FrmFundo, FrmFundo2, FrmFundo3, FrmFundo4, FrmFundo5};
}

// Each non-null level adds 1 through the bool-to-int conversion, so the result is 0 to 5.
int niveisOcupados() {
    int n = 0;
    for (auto* nivel : niveis()) n += nivel != nullptr;
    return n;
}

// What the global error handler received, and what was on screen at the time.
class ModalComFundo : public ::testing::Test {
protected:
    // One handled error: its message, the levels taken at that moment and whether `observado` was
    // on screen.
    struct Relato {
        std::string mensagem;
        int niveisOcupados;
        bool dialogoVisivel;
    };
    std::vector<Relato> relatos;
    // Set by a test to the dialog whose visibility each report records; while null, every report
    // records false.
    QDialog* observado = nullptr;

    // A fault that leaves a dialog's loop running would hang its test: a dialog found open at
    // two looks in a row, half a minute apart, is ended, so the test fails instead. Far beyond
    // what a dialog of these tests stays open on a loaded machine, so only a fault reaches it.
    QTimer vigia;
    // Dialogs seen open at the previous tick; a guarded pointer turns null if its dialog is
    // destroyed in between, so it never matches a new dialog at the same address.
    QList<QPointer<QDialog>> abertos;

    // Starts the watchdog and installs an error handler that snapshots state when it runs; both
    // last for this one test.
    void SetUp() override {
        vigia.setInterval(30000);
        QObject::connect(&vigia, &QTimer::timeout, [this] {
            QList<QPointer<QDialog>> agora;
            // A dialog not yet in `abertos` is only remembered; one already there has been open
            // across two ticks, 30 to 60 seconds, and is ended as Rejected.
            for (QWidget* janela : QApplication::topLevelWidgets()) {
                auto* dialogo = qobject_cast<QDialog*>(janela);
                // Backdrops are dialogs too and are skipped, so only the dialogs the tests run are
                // ended.
                if (!dialogo || qobject_cast<TFrmFundoBase*>(dialogo)) continue;
                if (!abertos.contains(dialogo)) {
                    agora << dialogo;
                    continue;
                }
                // A dialog hidden inside its own loop only leaves it when hidden again, so
                // show it first.
                dialogo->show();
                dialogo->done(QDialog::Rejected);
            }
            // Ended dialogs are not carried over; dialogs first seen on this tick are checked on
            // the next one.
            abertos = agora;
        });
        vigia.start();
        // Level count and visibility are read when the handler runs, which lets the error tests
        // pin down the order of report, dialog close and backdrop close.
        platform::setExceptionHandler([this](const std::exception& e) {
            relatos.push_back({e.what(), niveisOcupados(), observado && observado->isVisible()});
        });
    }
    void TearDown() override {
        // Clears the handler so later errors cannot push into this fixture's vector after it is
        // destroyed.
        platform::setExceptionHandler({});
        // Every test must leave all five levels free, also after an error or a nested call.
        EXPECT_EQ(niveisOcupados(), 0);
    }
};

// One way of ending the dialog and the code MostraFormComFundo must return for it.
struct Fechamento {
    const char* nome;
    std::function<void(QDialog&)> fecha;
    int resultado;
};

TEST_F(ModalComFundo, ResultOfTheDialog) {
    // accept gives 1 and reject 2; close counts as a rejection and also gives 2; done passes any
    // other code through, here 6.
    const std::vector<Fechamento> casos = {
        {"OK", [](QDialog& d) { d.accept(); }, 1},
        {"cancelar", [](QDialog& d) { d.reject(); }, 2},
        {"fechar", [](QDialog& d) { d.close(); }, 2},
        {"outro código", [](QDialog& d) { d.done(6); }, 6},
    };
    for (const auto& caso : casos) {
        TestDialog dialogo;
        bool fundoVisivel = false;
        QDialog* mostrado = nullptr;
        // Captured inside the modal loop: the backdrop must be showing and its X must point at the
        // dialog it covers.
        dialogo.aoMostrar = [&](TestDialog& d) {
            fundoVisivel = FrmFundo && FrmFundo->isVisible();
            mostrado = FrmFundo ? FrmFundo->X.data() : nullptr;
            caso.fecha(d);
        };
        EXPECT_EQ(MostraFormComFundo(dialogo), caso.resultado) << caso.nome;
        EXPECT_TRUE(fundoVisivel) << caso.nome;
        EXPECT_EQ(mostrado, &dialogo) << caso.nome;
        // Exactly one show event, so the call must not show the dialog twice.
        EXPECT_EQ(dialogo.vezesMostrado, 1) << caso.nome;
        EXPECT_FALSE(dialogo.isVisible()) << caso.nome;
        // The level is free again by the time the call returns.
        EXPECT_EQ(FrmFundo, nullptr) << caso.nome;
    }
    EXPECT_TRUE(relatos.empty());
}

TEST_F(ModalComFundo, BackdropCoversTheWorkAreaTranslucently) {
    TestDialog dialogo;
    QRect geometria;
    double opacidade = 0;
    QColor cor;
    bool semMoldura = false;
    dialogo.aoMostrar = [&](TestDialog& d) {
        geometria = FrmFundo->geometry();
        opacidade = FrmFundo->windowOpacity();
        cor = FrmFundo->palette().color(QPalette::Window);
        semMoldura = FrmFundo->windowFlags().testFlag(Qt::FramelessWindowHint);
        d.accept();
    };
    MostraFormComFundo(dialogo);
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    // The expected rectangle starts at the origin and reaches the work area's bottom-right corner,
    // so an offset work area is included: one at x=0, y=40 sized 1920x1000 gives 0,0,1920x1040.
    EXPECT_EQ(geometria, QRect(0, 0, area.x() + area.width(), area.y() + area.height()));
    // Compared as an exact double, so the backdrop must set this same quotient.
    EXPECT_EQ(opacidade, 200 / 255.0);
    EXPECT_EQ(cor, QColor(83, 83, 83));
    EXPECT_TRUE(semMoldura);
}

TEST_F(ModalComFundo, ErrorOfAnActionReachesTheHandlerAndCancels) {
    TestDialog dialogo;
    observado = &dialogo;
    auto* gravar = new QPushButton("Gravar", &dialogo);  // owned by the dialog
    bool continuou = false, retorno = true, abertoAposErro = true;
    QObject::connect(gravar, &QPushButton::clicked, &dialogo, [&] {
        // The action throws before `continuou` is set; runDialogAction must return false and has
        // already ended the dialog when the next line reads its visibility.
        retorno = runDialogAction(*gravar, [&] {
            throw std::runtime_error("Não foi possível gravar o registro.");
            continuou = true;
        });
        abertoAposErro = dialogo.isVisible();
    });
    dialogo.aoMostrar = [&](TestDialog&) { gravar->click(); };

    // 2 is the rejected code: the error ends the dialog like a cancel.
    EXPECT_EQ(MostraFormComFundo(dialogo), 2);
    EXPECT_FALSE(continuou);
    EXPECT_FALSE(retorno);
    EXPECT_FALSE(abertoAposErro);  // the error itself ends the dialog
    ASSERT_EQ(relatos.size(), 1u);
    EXPECT_EQ(relatos[0].mensagem, "Não foi possível gravar o registro.");
    // Reported once the dialog is gone, before the backdrop closes.
    EXPECT_FALSE(relatos[0].dialogoVisivel);
    // One level still taken at report time: the backdrop is still open when the handler runs.
    EXPECT_EQ(relatos[0].niveisOcupados, 1);
}

TEST_F(ModalComFundo, ErrorOfATimerActionOfTheDialog) {
    TestDialog dialogo;
    dialogo.aoMostrar = [&](TestDialog& d) {
        // The action runs from a timer 10 ms into the modal loop rather than from a user event,
        // and its error must still end the loop from there.
        QTimer::singleShot(10, &d, [&d] {
            runDialogAction(d, [] { throw std::logic_error("Erro ao calcular o saldo."); });
        });
    };
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(MostraFormComFundo(dialogo), 2);
    EXPECT_LT(relogio.elapsed(), 2000);  // ended by the error, not by the watchdog
    ASSERT_EQ(relatos.size(), 1u);
    EXPECT_EQ(relatos[0].mensagem, "Erro ao calcular o saldo.");
}

// A dialog that loads its data when shown, and fails.
class DialogoQueFalhaAoAbrir : public QDialog {
protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        // Throws from within showEvent, while the dialog is being shown; the test expects it to
        // end at once instead of waiting for the watchdog.
        runDialogAction(*this, [] { throw std::runtime_error("Erro ao abrir a consulta."); });
    }
};

TEST_F(ModalComFundo, ErrorWhileTheDialogIsBeingShown) {
    DialogoQueFalhaAoAbrir dialogo;
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(MostraFormComFundo(dialogo), 2);
    EXPECT_LT(relogio.elapsed(), 2000);  // ended by the error, not by the watchdog
    ASSERT_EQ(relatos.size(), 1u);
    EXPECT_EQ(relatos[0].mensagem, "Erro ao abrir a consulta.");
    // The dialog must not stay on screen after being ended from its own show.
    EXPECT_FALSE(dialogo.isVisible());
}

TEST_F(ModalComFundo, ActionWithoutErrorLeavesTheDialogOpen) {
    TestDialog dialogo;
    bool aberto = false;
    dialogo.aoMostrar = [&](TestDialog& d) {
        // An action that completes returns true and leaves the dialog visible; the step then
        // accepts it, so the call returns 1.
        EXPECT_TRUE(runDialogAction(d, [] {}));
        aberto = d.isVisible();
        d.accept();
    };
    EXPECT_EQ(MostraFormComFundo(dialogo), 1);
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(relatos.empty());
}

TEST_F(ModalComFundo, ErrorOutsideABackdropGoesToTheHandlerOnly) {
    QWidget janela;
    janela.show();
    // A plain window with no backdrop: the error is reported and false returned, but the window
    // stays visible.
    EXPECT_FALSE(runDialogAction(janela, [] { throw std::runtime_error("Falha."); }));
    ASSERT_EQ(relatos.size(), 1u);
    EXPECT_EQ(relatos[0].mensagem, "Falha.");
    EXPECT_TRUE(janela.isVisible());
}

TEST_F(ModalComFundo, NestedDialogTakesTheNextLevelAndFreesIt) {
    TestDialog primeiro, segundo, comErro;
    int resultadoSegundo = -1, resultadoComErro = -1;
    int ocupadosNoSegundo = 0, ocupadosDepois = 0;
    QDialog* xDoNivel2 = nullptr;
    segundo.aoMostrar = [&](TestDialog& d) {
        ocupadosNoSegundo = niveisOcupados();
        xDoNivel2 = FrmFundo2 ? FrmFundo2->X.data() : nullptr;
        d.accept();
    };
    comErro.aoMostrar = [&](TestDialog& d) {
        // This second inner dialog takes level 2 again after `segundo` freed it, and its error
        // cancels it while `primeiro` stays open.
        runDialogAction(d, [] { throw std::runtime_error("Conta inexistente."); });
    };
    primeiro.aoMostrar = [&](TestDialog& d) {
        resultadoSegundo = MostraFormComFundo(segundo);
        resultadoComErro = MostraFormComFundo(comErro);  // level 2 again
        ocupadosDepois = niveisOcupados();
        d.accept();
    };
    EXPECT_EQ(MostraFormComFundo(primeiro), 1);
    EXPECT_EQ(resultadoSegundo, 1);
    EXPECT_EQ(ocupadosNoSegundo, 2);
    EXPECT_EQ(xDoNivel2, &segundo);
    // The inner error cancels only the inner dialog.
    EXPECT_EQ(resultadoComErro, 2);
    ASSERT_EQ(relatos.size(), 1u);
    // Both levels were taken when the inner error was reported.
    EXPECT_EQ(relatos[0].niveisOcupados, 2);
    // Back to 1 after both inner calls, so each freed level 2 before returning.
    EXPECT_EQ(ocupadosDepois, 1);
}

TEST_F(ModalComFundo, SixthNestedCallShowsNothingAndReturnsZero) {
    std::array<TestDialog, 6> dialogos;
    std::array<int, 6> resultados{};
    std::array<QDialog*, 5> xPorNivel{};
    resultados.fill(-1);
    for (int i = 0; i < 4; ++i) {
        // Dialogs 0 to 3 each open the next from inside their own loop, so dialog i sits on level
        // i+1; i is captured by value because the loop variable ends with each iteration.
        dialogos[i].aoMostrar = [&, i](TestDialog& d) {
            resultados[i + 1] = MostraFormComFundo(dialogos[i + 1]);
            d.accept();
        };
    }
    dialogos[4].aoMostrar = [&](TestDialog& d) {
        // With five dialogs open every level is taken; each level's X is recorded before the sixth
        // call is tried.
        for (int n = 0; n < 5; ++n) xPorNivel[n] = niveis()[n] ? niveis()[n]->X.data() : nullptr;
        resultados[5] = MostraFormComFundo(dialogos[5]);
        d.accept();
    };
    resultados[0] = MostraFormComFundo(dialogos[0]);

    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(resultados[i], 1) << i;
        EXPECT_EQ(xPorNivel[i], &dialogos[i]) << i;
    }
    // No level is left, so the sixth call must return 0 and never show its dialog.
    EXPECT_EQ(resultados[5], 0);
    EXPECT_EQ(dialogos[5].vezesMostrado, 0);
}

}  // namespace
