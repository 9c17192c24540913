// The work screens and the dialogs of the main window on a 1024x768 and a 1366x768 desktop:
// every button and input lies inside what the user sees, or inside a scroll area that brings
// it there. Only geometry relations are asserted, never sizes of the style or its fonts.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "app/TelasCadastros.h"
#include "app/TelasExportacao.h"
#include "app/TelasRelatorios.h"
#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Termination.h"
#include "shell/BaseDados.h"
#include "shell/PrincipalPE.h"
#include "shell/RegistroTelas.h"
#include "support/DbFixture.h"

namespace {

// A desktop: its available geometry is the screen less a panel 40 pixels high at the bottom.
struct Desktop {
    const char* nome;
    QRect area;
    bool rola;  // whether content may need scrolling to be reached
};
const Desktop kDesktops[] = {{"1024x768", QRect(0, 0, 1024, 728), true},
                             {"1366x768", QRect(0, 0, 1366, 728), false}};

bool ehControle(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// A part of another control (a combo's editor, a date edit's button, a tab bar's arrows, a
// grid's cell editor) is reached with the control itself.
bool ehParteDeOutro(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QLineEdit*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

QRect emJanela(const QWidget& w, const QWidget& janela) {
    return {w.mapTo(&janela, QPoint(0, 0)), w.size()};
}

// The part of the window where `w` can be seen: the window clipped by the desktop's area and
// by each of w's ancestors.
QRect visivel(const QWidget& w, const QWidget& janela, const QRect& area) {
    QRect r = janela.rect() & QRect(janela.mapFromGlobal(area.topLeft()), area.size());
    for (const QWidget* p = w.parentWidget(); p && p != &janela; p = p->parentWidget())
        r &= emJanela(*p, janela);
    return r;
}

// The controls of `tela` (every page of its tab widgets in turn) that the user cannot see
// whole in `janela` on the desktop, after scrolling every scroll area around each one to it
// when the desktop allows that.
QStringList foraDeAlcance(QWidget& tela, QWidget& janela, const Desktop& d) {
    QStringList fora;
    const auto examina = [&] {
        QApplication::processEvents();
        for (QWidget* w : tela.findChildren<QWidget*>()) {
            if (!w->isVisible() || !ehControle(w) || ehParteDeOutro(w)) continue;
            if (d.rola)
                for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
                    if (auto* area = qobject_cast<QScrollArea*>(p); area && area->widget()) {
                        // Scrolled as far as the whole control comes into view.
                        const QRect r(w->mapTo(area->widget(), QPoint(0, 0)), w->size());
                        area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1,
                                            r.height() / 2 + 1);
                    }
            // Whole in view; a control wider or higher than the view fills it that way.
            const QRect r = emJanela(*w, janela);
            const QRect v = visivel(*w, janela, d.area);
            const QRect visto = v & r;
            if (r.isEmpty() || visto.width() < std::min(r.width(), v.width()) ||
                visto.height() < std::min(r.height(), v.height())) {
                const QString nome = w->objectName().isEmpty()
                                         ? QString::fromLatin1(w->metaObject()->className())
                                         : w->objectName();
                if (!fora.contains(nome)) fora << nome;
            }
        }
    };
    examina();
    for (QTabWidget* abas : tela.findChildren<QTabWidget*>()) {
        if (!abas->isVisible()) continue;
        const int atual = abas->currentIndex();
        for (int i = 0; i < abas->count(); ++i) {
            if (!abas->isTabVisible(i) || !abas->isTabEnabled(i)) continue;
            abas->setCurrentIndex(i);
            examina();
        }
        abas->setCurrentIndex(atual);
    }
    return fora;
}

class TelaPequena : public ::testing::Test {
protected:
    void SetUp() override {
        platform::clearTerminationRequest();
        inicio = shell::IniciaPrograma();
        ASSERT_TRUE(inicio.continua);
        RegistraTelasExportacao(registro);
        RegistraTelasRelatorios(registro);
        RegistraTelasCadastros(registro);
        ambiente.argumentos = {"orvik", "ZENP", "MARIA"};
        ambiente.pastaPrograma = inst.programDir();
    }
    void TearDown() override { inicio = {}; }

    // The main window maximised on the desktop: it fills the available area.
    std::unique_ptr<TFrmPrincipalVU2018> abreJanela(const Desktop& d) {
        auto janela = std::make_unique<TFrmPrincipalVU2018>(registro, ambiente);
        janela->show();
        QApplication::processEvents();
        const QSize moldura = janela->frameGeometry().size() - janela->size();
        janela->resize(d.area.size() - moldura);
        janela->move(d.area.topLeft());
        QApplication::processEvents();
        return janela;
    }

    testsupport::TempInstallation inst;
    platform::ProgramFolderOverride pasta{inst.programDir()};
    platform::dialogs::MessageBoxRecorder caixas;
    shell::Inicio inicio;
    shell::RegistroTelas registro;
    TFrmPrincipalVU2018::Ambiente ambiente;
};

}  // namespace

TEST_F(TelaPequena, WorkScreensKeepEveryControlWithinReach) {
    const char* const telas[] = {"TfrmGeraArquivoTXT", "TfrmPE_ANEXOS", "TfrmPE_REGIONAIS",
                                 "TfrmPE_LC101", "TfrmCOP"};
    for (const Desktop& d : kDesktops) {
        auto janela = abreJanela(d);
        EXPECT_TRUE(d.area.contains(janela->frameGeometry())) << d.nome;
        for (const char* classe : telas) {
            SCOPED_TRACE(std::string(d.nome) + " " + classe);
            QWidget* tela = janela->AbreTelaTrabalho(classe);
            ASSERT_NE(tela, nullptr);
            EXPECT_EQ(foraDeAlcance(*tela, *janela, d), QStringList());
        }
    }
}

TEST_F(TelaPequena, DialogsFitTheScreenAndKeepEveryControlWithinReach) {
    // The entries of the group bar and the menus that open a dialog.
    const char* const entradas[] = {
        "SpeedButton1",    "spAgentes",         "spOrdenadores",      "spUnidadeOrc",
        "spContrPrev",     "miEntidadesSagres", "miVinculos",         "miReceitasDeducao",
        "miReceitasExtra", "miDespesasExtra",   "miAcertaFornecedor", "miAcertaContaCorrente",
        "miAcertoGeral",   "miRelUnidade",      "miCaminhoNotas",     "miPlanilhaExcel"};
    for (const Desktop& d : kDesktops) {
        // As the program does, with this desktop's available area.
        platform::ui::DialogFit ajuste(*qApp, [&d](const QWidget&) { return d.area; });
        auto janela = abreJanela(d);
        for (const char* entrada : entradas) {
            SCOPED_TRACE(std::string(d.nome) + " " + entrada);
            bool examinado = false;
            QTimer vigia;
            vigia.setInterval(10);
            QObject::connect(&vigia, &QTimer::timeout, [&] {
                auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!dialogo || qobject_cast<QMessageBox*>(dialogo) ||
                    dialogo->windowFlags().testFlag(Qt::FramelessWindowHint))
                    return;  // not shown yet, or still its backdrop
                vigia.stop();
                examinado = true;
                EXPECT_TRUE(d.area.contains(dialogo->frameGeometry()))
                    << dialogo->objectName().toStdString();
                EXPECT_EQ(foraDeAlcance(*dialogo, *dialogo, d), QStringList())
                    << dialogo->objectName().toStdString();
                dialogo->reject();
            });
            vigia.start();
            if (auto* acao = janela->findChild<QAction*>(entrada))
                acao->trigger();
            else if (auto* botao = janela->findChild<QToolButton*>(entrada))
                botao->click();
            else
                ADD_FAILURE() << "no entry";
            vigia.stop();
            EXPECT_TRUE(examinado);
        }
    }
}
