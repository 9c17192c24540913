// The calendar of the data-aware date edits, used where the user meets it: inside a register
// dialog that runs modally over its backdrop, as the main window shows the registers. A window
// shown while a modal dialog runs gets no input unless the dialog owns it, so every step
// reaches the calendar through the window system, as a user's keys and clicks do.
#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QToolButton>
#include <QWindow>

#include "app/TelasCadastros.h"
#include "components/EDBDate.h"
#include "shell/RegistroTelas.h"
#include "shell/UFundo.h"
#include "support.h"
#include "support/Vigia.h"

using namespace cadastros;

namespace {

struct Controle {
    const char* tela;
    const char* edit;
};

// The five data-aware date edits of the program.
const Controle kControles[] = {
    {"TFrmAgPolitico", "EvDBDateEdit1"},
    {"TFrmAgPoliticoGestorUnidade", "EvDBDateEdit1"},
    {"TFrmAgPoliticoGestorUnidade", "EvDBDateEdit2"},
    {"TFrmAgPoliticoOrdenador", "EvDBDateEdit1"},
    {"TFrmAgPoliticoOrdenador", "EvDBDateEdit2"},
};

bool Espera(const std::function<bool()>& condicao) {
    QElapsedTimer t;
    t.start();
    while (!condicao() && t.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return condicao();
}

// The shared calendar of the data-aware edits, when one is shown.
TFrmDateEdCal* CalendarioAberto() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<TFrmDBDateEdCal*>(w); c && c->isVisible()) return c;
    return nullptr;
}

// Where a widget of the calendar lies in the calendar's window.
QPoint NaJanela(TFrmDateEdCal& cal, QWidget& w, QPoint ponto) { return w.mapTo(&cal, ponto); }

class CalendarioModal : public CadastroTest {};

TEST_F(CalendarioModal, DaysAreChosenInsideTheRegisterDialog) {
    shell::RegistroTelas telas;
    RegistraTelasCadastros(telas);
    for (const Controle& c : kControles) {
        SCOPED_TRACE(std::string(c.tela) + "." + c.edit);
        std::unique_ptr<QWidget> tela = telas.cria(QString::fromLatin1(c.tela), nullptr);
        ASSERT_NE(tela, nullptr);
        auto* cadastro = qobject_cast<TFrmCadastro*>(tela.get());
        ASSERT_NE(cadastro, nullptr);
        auto* edit = tela->findChild<TEvDBDateEdit*>(QString::fromLatin1(c.edit));
        ASSERT_NE(edit, nullptr);

        bool percorreu = false;
        testsupport::Vigia<TFrmCadastro> roteiro([&](TFrmCadastro& dialogo) {
            ASSERT_EQ(&dialogo, cadastro);
            ASSERT_TRUE(Espera([&] { return QApplication::activeWindow() == &dialogo; }));
            ASSERT_EQ(QApplication::activeModalWidget(), &dialogo);
            QWindow* janela = dialogo.windowHandle();
            dialogo.BitInsirir->click();
            const auto abre = [&]() -> TFrmDateEdCal* {
                edit->setFocus(Qt::OtherFocusReason);
                QApplication::processEvents();
                QTest::keyClick(janela, Qt::Key_C);
                Espera([] { return CalendarioAberto() && CalendarioAberto()->isActiveWindow(); });
                return CalendarioAberto();
            };

            // A double click on a day sets the date and closes the calendar.
            TFrmDateEdCal* cal = abre();
            ASSERT_NE(cal, nullptr);
            QTableWidget& grade = *cal->StrGrid;
            const int linha = 2, coluna = 3;  // a day of the month shown, whatever month
            const QDate dia = cal->DataDaCelula(linha, coluna);
            const QRect celula = grade.visualItemRect(grade.item(linha, coluna));
            const QPoint ponto = NaJanela(*cal, *grade.viewport(), celula.center());
            QTest::mouseDClick(cal->windowHandle(), Qt::LeftButton, {}, ponto);
            EXPECT_TRUE(Espera([] { return CalendarioAberto() == nullptr; }));
            EXPECT_EQ(edit->Texto(), dia.toString(QStringLiteral("dd/MM/yyyy")));
            EXPECT_EQ(edit->DateValue(), dia);

            // Escape, and the calendar's close button, close it without choosing.
            cal = abre();
            ASSERT_NE(cal, nullptr);
            QTest::keyClick(cal->windowHandle(), Qt::Key_Escape);
            EXPECT_TRUE(Espera([] { return CalendarioAberto() == nullptr; }));
            cal = abre();
            ASSERT_NE(cal, nullptr);
            QTest::mouseClick(cal->windowHandle(), Qt::LeftButton, {},
                              NaJanela(*cal, *cal->BtnClose, cal->BtnClose->rect().center()));
            EXPECT_TRUE(Espera([] { return CalendarioAberto() == nullptr; }));
            EXPECT_EQ(edit->DateValue(), dia);

            // Closing the dialog takes an open calendar with it.
            cal = abre();
            ASSERT_NE(cal, nullptr);
            percorreu = true;
            dialogo.close();
        });
        MostraFormComFundo(*cadastro);
        EXPECT_TRUE(percorreu);
        EXPECT_EQ(CalendarioAberto(), nullptr);
        EXPECT_TRUE(erros.empty());
        tela.reset();
        EXPECT_EQ(CalendarioAberto(), nullptr);
    }
}

}  // namespace
