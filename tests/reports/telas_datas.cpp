// The period and reference dates of the reports, exports and registers: every one is the date
// edit with its calendar button shown and the edit's other settings as they come, and "c" in
// it opens the calendar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "components/EDateEd.h"
#include "export/UCOP.h"
#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/ui/ExceptionHook.h"
#include "registers/TfrmContaContabilPI.h"
#include "registers/TfrmContaCorrentePI.h"
#include "reports/UFrmPlanilhaExecel.h"
#include "reports/UFrmextrato.h"
#include "reports/UPE_ANEXOS.h"
#include "reports/uFrmAnexo_Anuais.h"
#include "reports/uFrmAnexo_Anuais_II.h"
#include "reports/uFrmAnexo_Anuais_III.h"
#include "shell/BaseDados.h"
#include "support/DbFixture.h"

namespace {

// One row of the table below: a name for the failure trace, a factory that returns the screen as a
// plain QWidget, and the object names of the date edits that findChild must find on it.
struct TelaComDatas {
    const char* nome;
    std::function<std::unique_ptr<QWidget>()> cria;
    std::vector<const char*> datas;
};

// Gives every screen class a factory of the same type, so screens with nothing in common fit in
// one array; each call builds a new screen, owned by the returned pointer.
template <class Tela>
std::unique_ptr<QWidget> Cria() {
    return std::make_unique<Tela>();
}

// Whether "c" in the edit opened the shared calendar (closed again at once).
bool CAbreOCalendario(TEvDateEditBase& data) {
    // The calendar is one shared dialog, so whether it became visible tells whether this key press
    // opened it.
    TFrmDateEdCal* cal = TFrmDateEdCal::Compartilhado();
    bool abriu = false;
    // No events are processed after keyClick returns, so the check has to run while the key is
    // still being handled: a 10 ms timer firing inside the calendar's loop notes that the dialog
    // is visible, then rejects it so keyClick can return.
    QTimer olha;
    olha.setInterval(10);
    QObject::connect(&olha, &QTimer::timeout, [&] {
        if (!cal->isVisible()) return;
        abriu = true;
        cal->reject();
    });
    olha.start();
    // Never wait in the calendar's loop when something goes wrong.
    QTimer::singleShot(5000, cal, [cal] { cal->reject(); });
    // If the calendar never shows, abriu stays false.
    QTest::keyClick(&data, Qt::Key_C);
    return abriu;
}

// Members are built in declaration order: the temporary installation, then the program folder
// pointed at it, then the box recorder, so IniciaPrograma in SetUp already sees that folder.
class DatasDasTelas : public ::testing::Test {
protected:
    void SetUp() override {
        inicio = shell::IniciaPrograma();
        // A start that says not to continue ends the test before any screen is built.
        ASSERT_TRUE(inicio.continua);
    }
    void TearDown() override {
        // Resets inicio while the folder override still stands, then clears the exception handler
        // so it does not reach later tests.
        inicio = {};
        platform::setExceptionHandler({});
    }

    testsupport::TempInstallation inst;
    platform::ProgramFolderOverride pasta{inst.programDir()};
    platform::dialogs::MessageBoxRecorder caixas;
    shell::Inicio inicio;
};

TEST_F(DatasDasTelas, TodasComOBotaoDoCalendario) {
    // Nine screens: eight with two date edits and one with a single edit, 17 edits in all.
    const TelaComDatas telas[] = {
        {"TfrmPE_ANEXOS", Cria<TfrmPE_ANEXOS>, {"evDTINI", "evDTFIM"}},
        {"TFRMANEXO_ANUAIS", Cria<TFRMANEXO_ANUAIS>, {"EvIni", "EvFim"}},
        {"TFRMANEXO_ANUAIS_II", Cria<TFRMANEXO_ANUAIS_II>, {"EvIni", "EvFim"}},
        {"TFRMANEXO_ANUAIS_III", Cria<TFRMANEXO_ANUAIS_III>, {"EvIni", "EvFim"}},
        {"TFrmextrato", Cria<TFrmextrato>, {"DataInicial", "DataFinal"}},
        {"TFrmPlanilhaExecel", Cria<TFrmPlanilhaExecel>, {"evDataIni", "evDataFim"}},
        {"TfrmCOP", Cria<TfrmCOP>, {"evDataIni", "evDataFim"}},
        {"TfrmContaContabilPI", Cria<TfrmContaContabilPI>, {"EvDateEdit1", "EvDateFiltro"}},
        {"TfrmContaCorrentePI", Cria<TfrmContaCorrentePI>, {"EvDateEdit1"}},
    };
    int vistas = 0;
    for (const TelaComDatas& t : telas) {
        SCOPED_TRACE(t.nome);
        const std::unique_ptr<QWidget> tela = t.cria();
        // Shown, activated and given one pass of events so that the button's visibility and width
        // are settled before they are read; a hidden window reports its children as not visible.
        tela->show();
        tela->activateWindow();
        QApplication::processEvents();
        for (const char* nome : t.datas) {
            SCOPED_TRACE(nome);
            // findChild searches all descendants by object name; a missing edit fails the ASSERT,
            // which ends the whole test, and the unique_ptr still frees the screen.
            auto* data = tela->findChild<TEvDateEdit*>(QString::fromLatin1(nome));
            ASSERT_NE(data, nullptr);
            EXPECT_TRUE(data->ShowButton());
            // Checks that the button is really laid out on screen, beyond the ShowButton setting
            // read just above.
            EXPECT_TRUE(data->Botao()->isVisible());
            EXPECT_GT(data->Botao()->width(), 0);
            EXPECT_TRUE(data->EnabledBtn());
            EXPECT_TRUE(data->AssumeDefault());
            EXPECT_TRUE(data->AutoHideCalendar());
            EXPECT_TRUE(data->Century());
            EXPECT_EQ(data->BaseChar(), u'_');
            EXPECT_EQ(data->OverCentury(), 0);
            EXPECT_TRUE(CAbreOCalendario(*data));
            ++vistas;
        }
        // Closed before the next screen; the unique_ptr deletes it at the end of the iteration.
        tela->close();
    }
    // Catches a screen or an edit dropped from the table: 8 × 2 + 1 = 17.
    EXPECT_EQ(vistas, 17);
}

}  // namespace
