/*
 * Starts the program as at launch against a temporary installation, builds the main window, and
 * checks the settings of its focus-colour component. It then shows a dialog owned by the window,
 * holding a gradient caption strip, three line edits and a button, and moves focus among them. The
 * checks are that only the focused field takes the green Base colour, that the field loses it when
 * focus leaves, that the font stays the same, and that a field tagged 99 is never coloured. The
 * termination request is cleared before start-up and again after the window is destroyed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/EFocCol.h"
#include "components/EGrad.h"
#include "pickers_support.h"
#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/ui/Termination.h"
#include "shell/BaseDados.h"
#include "shell/PrincipalPE.h"
#include "shell/RegistroTelas.h"
#include "support/DbFixture.h"

namespace {

// Reads the palette's Base colour, which is the colour the focus component switches.
QColor base(const QWidget* w) { return w->palette().color(QPalette::Base); }

}  // namespace

// The main window colours the focused field of every form money green, leaves
// the font alone and skips what is tagged 99.
TEST(MainWinFoco, FocusedFieldOfAnyFormIsMoneyGreen) {
    testsupport::TempInstallation inst;
    platform::ProgramFolderOverride pasta{inst.programDir()};
    platform::dialogs::MessageBoxRecorder caixas;
    platform::clearTerminationRequest();
    shell::Inicio inicio = shell::IniciaPrograma();
    ASSERT_TRUE(inicio.continua);
    shell::RegistroTelas registro;
    TFrmPrincipalVU2018::Ambiente ambiente;
    ambiente.argumentos = {"orvik", "ZENP", "MARIA"};
    ambiente.pastaPrograma = inst.programDir();
    {
        TFrmPrincipalVU2018 janela(registro, ambiente);
        ASSERT_NE(janela.EvFocusColor1, nullptr);
        EXPECT_EQ(janela.EvFocusColor1->Color(), QColor(192, 220, 192));
        EXPECT_FALSE(janela.EvFocusColor1->ChangeFont());
        EXPECT_EQ(janela.EvFocusColor1->SkipTag(), 99);

        QDialog form(&janela);
        auto* layout = new QVBoxLayout(&form);
        auto* faixa = new TEvGradient(&form);  // a caption strip, as a list form has
        faixa->setBeginColor(QColor(0, 128, 128));
        faixa->setEndColor(QColor(100, 179, 179));
        faixa->setDirection(TEvGradient::fdLeftToRight);
        faixa->setFixedHeight(28);
        (new QVBoxLayout(faixa))->addWidget(new QLabel(QString::fromUtf8("  Fontes de Recursos")));
        auto* nome = new QLineEdit(&form);
        auto* codigo = new QLineEdit(&form);
        auto* marcado = new QLineEdit(&form);
        marcado->setProperty("Tag", 99);
        auto* ok = new QPushButton("Ok", &form);
        for (QWidget* w : {static_cast<QWidget*>(faixa), static_cast<QWidget*>(nome),
                           static_cast<QWidget*>(codigo), static_cast<QWidget*>(marcado),
                           static_cast<QWidget*>(ok)})
            layout->addWidget(w);
        form.resize(320, 200);
        const QColor original = base(nome);
        const QFont fonte = nome->font();
        // Focus changes only take effect in a visible, active window, so the form must be shown
        // and activated before the setFocus calls.
        ASSERT_TRUE(pickers::mostraAtiva(form));

        // Focusing codigo first and then nome checks that the colour moves with focus and that
        // codigo gets its original colour back.
        codigo->setFocus(Qt::TabFocusReason);
        nome->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(base(nome), QColor(192, 220, 192));
        EXPECT_EQ(base(codigo), original);
        EXPECT_EQ(nome->font(), fonte);
        // When ORVIK_SHOTS names a folder, a screenshot is saved there for a visual check;
        // otherwise nothing is written.
        const QString fotos = qEnvironmentVariable("ORVIK_SHOTS");
        if (!fotos.isEmpty()) {
            QDir().mkpath(fotos);
            form.grab().save(fotos + "/campo_verde_e_faixa.png");
        }
        // Moving to the tagged field restores nome and leaves the tagged field uncoloured.
        marcado->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(base(nome), original);
        EXPECT_EQ(base(marcado), original);
        // Passing through the button and back to codigo shows that colouring resumes after a
        // skipped field.
        ok->setFocus(Qt::TabFocusReason);
        codigo->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(base(codigo), QColor(192, 220, 192));
    }
    platform::clearTerminationRequest();
}
