/*
 * Tests the data-aware date edit bound to the register's managers dataset. SetUp first writes one
 * start date by SQL, then builds the module and reopens its managers dataset without its filter,
 * in code order. It binds two edits to DTINI and DTFIM on an active dialog, with a fixed clock.
 * Each test moves the cursor, types keys or opens the calendar, and moves focus to a third plain
 * edit. It then checks the dataset state, the field value, the errors the edits report, and the
 * value applied to the database, which is read back on a separate connection.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>

#include "components/EDBDate.h"
#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/DataLink.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Termination.h"
#include "shell/BaseDados.h"
#include "support/DbFixture.h"

using platform::sql::DatasetState;
using shell::dm;

namespace {

// The edits' clock returns this day, so a date typed without its year takes 2024: "31.12" becomes
// 2024-12-31 whatever the real date is.
const QDate kHoje(2024, 3, 30);

// The demo's managers read as the register reads them (every row, in code
// order), with the start and end dates in two data-aware date edits on an
// active dialog.
class DataCadastro : public ::testing::Test {
protected:
    testsupport::TempInstallation inst;
    platform::ProgramFolderOverride folder{inst.programDir()};
    platform::dialogs::MessageBoxRecorder boxes;
    std::unique_ptr<shell::Tdm> modulo;
    std::unique_ptr<platform::sql::DataSource> fonte;
    QDialog janela;
    // The dialog is the parent of both edits, but TearDown deletes them itself so they are gone
    // before the data source and the module they link to.
    TEvDBDateEdit* ini = nullptr;
    TEvDBDateEdit* fim = nullptr;
    QLineEdit* outro = nullptr;
    // One entry each time an edit reports a date error: 1 for the start edit, 2 for the end edit,
    // in the order the reports came.
    std::vector<int> erros;

    void SetUp() override {
        // Done before the module opens the dataset, so the second row in code order shows
        // 15/03/2018.
        sql("UPDATE MALDO_GESTOR SET DTINI = '2018-03-15' WHERE CODIGO_AG = 2");
        modulo = std::make_unique<shell::Tdm>();
        auto& cds = dm->cdsGESTOR;
        QString texto = cds.providerQuery()->sql();
        // Keeps the provider's select up to its WHERE and appends the ordering, so all the demo's
        // rows come, by code.
        texto = texto.left(texto.indexOf("WHERE")) + " ORDER BY A.CODIGO";
        cds.setCommandText(texto);
        cds.open();
        ASSERT_EQ(cds.recordCount(), 3);
        fonte = std::make_unique<platform::sql::DataSource>(&cds);
        auto* layout = new QVBoxLayout(&janela);
        ini = new TEvDBDateEdit(&janela);
        fim = new TEvDBDateEdit(&janela);
        outro = new QLineEdit(&janela);
        for (auto* e : {ini, fim}) {
            e->setRelogio([] { return kHoje; });
            e->setShowButton(true);
            e->setDataSource(fonte.get());
            layout->addWidget(e);
            // The lambda captures the edit itself so the shared callback can tell which one
            // reported.
            e->OnDateError = [this, e](TEvDateEditBase*) { erros.push_back(e == ini ? 1 : 2); };
        }
        ini->setDataField("DTINI");
        fim->setDataField("DTFIM");
        layout->addWidget(outro);
        // Focus moves in Entra and Sai only land on an active window; the assert stops the test
        // here rather than at a confusing focus check later.
        janela.show();
        janela.activateWindow();
        QApplication::processEvents();
        ASSERT_TRUE(janela.isActiveWindow());
    }
    void TearDown() override {
        delete ini;
        delete fim;
        fonte.reset();
        modulo.reset();
    }
    // Uses a connection of its own to the 2018 entity database, so the change does not pass
    // through the module's connection.
    void sql(const QString& texto) {
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase(2018));
        c->open();
        c->execute(texto);
        c->close();
    }
    // Returns the first column of the first row as text, or "NULL" when that value is invalid or
    // null, so callers compare a single string.
    QString valor(const QString& texto) {
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase(2018));
        c->open();
        platform::sql::Query q(c.get());
        q.setSql(texto);
        q.open();
        const auto v = q.fieldValue(0);
        const QString s = (!v.isValid() || v.isNull()) ? "NULL" : platform::sql::valueToString(v);
        q.close();
        c->close();
        return s;
    }
    // Processing events lets the edit's focus-in handling run before the test types into it; the
    // assert catches a focus move that was refused.
    void Entra(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w);
    }
    // Leaving is what makes an edit finish and write its text. There is no assert here because a
    // refused exit keeps the focus in the edit, and one test checks exactly that.
    void Sai() {
        outro->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    qlonglong codigo() { return dm->cdsGESTOR.fieldByName("CODIGO").asInteger(); }
    // Posts the record, applies it and reads the column back by SQL.
    QString Grava(const char* coluna, qlonglong cod) {
        dm->cdsGESTOR.post();
        EXPECT_EQ(dm->cdsGESTOR.applyUpdates(0), 0);
        // The cast turns a stored date into its ten-character text, as in "2024-12-31"; a null
        // column comes back as "NULL" through valor.
        return valor(QString("SELECT CAST(%1 AS VARCHAR(10)) FROM MALDO_GESTOR WHERE CODIGO = %2")
                         .arg(coluna)
                         .arg(cod));
    }
};

TEST_F(DataCadastro, FollowsTheCursorAndShowsNothingForNull) {
    auto& cds = dm->cdsGESTOR;
    cds.first();
    EXPECT_EQ(ini->Texto(), "01/01/2018");
    EXPECT_EQ(ini->DateValue(), QDate(2018, 1, 1));
    cds.next();
    EXPECT_EQ(ini->Texto(), "15/03/2018");
    EXPECT_TRUE(fim->DateEmpty());
    EXPECT_EQ(fim->Texto(), "  /  /    ");
    // The null date paints like an edit without any text.
    TEvDBDateEdit vazio(&janela);
    vazio.resize(fim->size());
    vazio.setShowButton(true);
    vazio.setDataSource(fonte.get());
    vazio.setDataField("DTFIM");
    vazio.setInputMask(QString());  // no mask, no text at all
    vazio.setText(QString());
    // The two edits are compared pixel by pixel, so any mask placeholder drawn for the null date
    // would make this fail.
    EXPECT_EQ(fim->grab().toImage(), vazio.grab().toImage());
    // A date is painted.
    cds.first();
    EXPECT_NE(ini->grab().toImage(), vazio.grab().toImage());
    EXPECT_TRUE(erros.empty());
    EXPECT_EQ(cds.state(), DatasetState::Browse);
}

TEST_F(DataCadastro, DigitStartsTheEditAndLeavingPostAndApplyStoreTheDate) {
    auto& cds = dm->cdsGESTOR;
    cds.first();
    const qlonglong cod = codigo();
    Entra(fim);
    EXPECT_EQ(cds.state(), DatasetState::Browse);
    // The dot moves input on to the month, so the text reads "31/12/    " with the year still
    // blank.
    QTest::keyClicks(fim, "31.12");
    EXPECT_EQ(cds.state(), DatasetState::Edit);
    EXPECT_EQ(fim->Texto(), "31/12/    ");
    EXPECT_TRUE(fim->DateEmpty());
    EXPECT_TRUE(cds.fieldByName("DTFIM").isNull());  // nothing written while typing
    Sai();
    EXPECT_EQ(QApplication::focusWidget(), outro);
    // The missing year came from the fixed clock when the edit was left.
    EXPECT_EQ(cds.fieldByName("DTFIM").asDate(), QDate(2024, 12, 31));
    EXPECT_EQ(fim->Texto(), "31/12/2024");
    EXPECT_EQ(Grava("DTFIM", cod), "2024-12-31");
}

TEST_F(DataCadastro, PostWritesTheTypedDateWithoutLeaving) {
    auto& cds = dm->cdsGESTOR;
    cds.first();
    const qlonglong cod = codigo();
    Entra(ini);
    // "05062019" fills the mask as 05/06/2019; Grava's post writes it while the focus is still in
    // the edit.
    QTest::keyClicks(ini, "05062019");
    EXPECT_EQ(Grava("DTINI", cod), "2019-06-05");
}

TEST_F(DataCadastro, BlankStoresNull) {
    auto& cds = dm->cdsGESTOR;
    cds.first();
    const qlonglong cod = codigo();
    Entra(ini);
    ini->selectAll();
    QTest::keyClick(ini, Qt::Key_Delete);
    EXPECT_EQ(cds.state(), DatasetState::Edit);
    Sai();
    EXPECT_TRUE(cds.fieldByName("DTINI").isNull());
    EXPECT_EQ(Grava("DTINI", cod), "NULL");
}

TEST_F(DataCadastro, ReadOnlyBlocksTypingAndEscapeRestores) {
    auto& cds = dm->cdsGESTOR;
    cds.first();
    QString teclas;
    // Records every key the edit receives, so the test can show that keys blocked by read-only
    // still reach this callback.
    ini->OnKeyPress = [&](TEvDateEditBase*, QChar& k) { teclas += k; };
    ini->setReadOnly(true);
    Entra(ini);
    QTest::keyClicks(ini, "1");
    EXPECT_EQ(ini->Texto(), "01/01/2018");
    EXPECT_EQ(cds.state(), DatasetState::Browse);
    // The calendar stays closed while the link is read-only.
    QTest::keyClick(ini, Qt::Key_C);
    EXPECT_FALSE(TFrmDBDateEdCal::Compartilhado()->isVisible());

    ini->setReadOnly(false);
    ini->selectAll();
    QTest::keyClicks(ini, "0202");
    EXPECT_EQ(ini->Texto(), "02/02/    ");
    // Escape puts back the field's own value, 01/01/2018, and drops the typed "02/02".
    QTest::keyClick(ini, Qt::Key_Escape);
    EXPECT_EQ(ini->Texto(), "01/01/2018");
    EXPECT_EQ(teclas, QString("10202") + QChar(27));  // Escape reaches OnKeyPress too
    Sai();
    EXPECT_EQ(cds.fieldByName("DTINI").asDate(), QDate(2018, 1, 1));
    EXPECT_TRUE(erros.empty());
}

TEST_F(DataCadastro, InvalidEntryWithoutAssumeDefaultStopsThePostSilently) {
    auto& cds = dm->cdsGESTOR;
    cds.first();
    ini->setAssumeDefault(false);
    Entra(ini);
    ini->selectAll();
    QTest::keyClicks(ini, "3102");  // no year
    // Without an assumed default, "31/02" with no year cannot become a date, so the post is
    // refused with SilentAbort, the row stays in edit, and the start edit reports once.
    EXPECT_THROW(cds.post(), platform::SilentAbort);
    EXPECT_EQ(cds.state(), DatasetState::Edit);
    EXPECT_EQ(erros, std::vector<int>{1});
    EXPECT_EQ(cds.fieldByName("DTINI").asDate(), QDate(2018, 1, 1));
    // The global handler says nothing about it.
    try {
        cds.post();
    } catch (const std::exception& e) {
        platform::handleException(e);
    }
    EXPECT_TRUE(boxes.boxes().empty());
    // Leaving is refused too: the focus stays.
    Sai();
    EXPECT_EQ(QApplication::focusWidget(), ini);
    // The second post and the refused exit each added one more report from the start edit.
    EXPECT_EQ(erros, (std::vector<int>{1, 1, 1}));
    // Discards the pending edit so TearDown does not meet a dataset still in edit.
    cds.cancel();
}

TEST_F(DataCadastro, CalendarOpensWithoutWaitingAndTheChosenDayStartsTheEdit) {
    auto& cds = dm->cdsGESTOR;
    cds.first();
    Entra(ini);
    QTest::keyClick(ini, Qt::Key_C);
    auto* cal = TFrmDBDateEdCal::Compartilhado();
    ASSERT_TRUE(cal->isVisible());  // shown, not waited for
    // The data-aware edit has its own shared calendar, separate from the plain date edit's.
    EXPECT_NE(static_cast<QDialog*>(cal), static_cast<QDialog*>(TFrmDateEdCal::Compartilhado()));
    EXPECT_EQ(cal->FActiveDate, QDate(2018, 1, 1));
    EXPECT_EQ(cds.state(), DatasetState::Browse);
    // One month forward from 2018-01-01, then choosing it, gives 01/02/2018; the choice alone puts
    // the dataset into edit.
    cal->UpDownMonthClick(+1, Qt::NoModifier);
    cal->Escolhe();
    EXPECT_FALSE(cal->isVisible());
    EXPECT_EQ(cds.state(), DatasetState::Edit);
    EXPECT_EQ(ini->Texto(), "01/02/2018");
    // Activation is handed back to the dialog so the focus is in the start edit before leaving
    // writes the chosen date.
    janela.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), ini);
    Sai();
    EXPECT_EQ(cds.fieldByName("DTINI").asDate(), QDate(2018, 2, 1));
    cds.cancel();
    // Neither auto-edit nor editing: the calendar stays closed.
    fonte->autoEdit = false;
    Entra(ini);
    QTest::keyClick(ini, Qt::Key_C);
    EXPECT_FALSE(cal->isVisible());
}

TEST_F(DataCadastro, CalendarClosesWhenItLosesActivationUnlessTheEditSaysNot) {
    dm->cdsGESTOR.first();
    auto* cal = TFrmDBDateEdCal::Compartilhado();
    for (bool esconde : {true, false}) {
        SCOPED_TRACE(esconde ? "AutoHideCalendar" : "kept open");
        ini->setAutoHideCalendar(esconde);
        Entra(ini);
        ini->ShowCalendar();
        QApplication::processEvents();
        ASSERT_TRUE(cal->isVisible());
        ASSERT_TRUE(cal->isActiveWindow());
        janela.activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(cal->isVisible(), !esconde);
        // Hidden by hand so each pass starts with the calendar closed.
        cal->hide();
    }
}

// The button is enabled only while the edit names a field that exists on an open dataset; closing
// the dataset disables it again.
TEST_F(DataCadastro, WithoutAFieldTheButtonIsDisabled) {
    TEvDBDateEdit semCampo(&janela);
    EXPECT_FALSE(semCampo.EnabledBtn());
    semCampo.setDataSource(fonte.get());
    semCampo.setDataField("NAO_EXISTE");
    EXPECT_FALSE(semCampo.EnabledBtn());
    EXPECT_FALSE(semCampo.Field().has_value());
    semCampo.setDataField("DTINI");
    EXPECT_TRUE(semCampo.EnabledBtn());
    dm->cdsGESTOR.close();
    EXPECT_FALSE(semCampo.EnabledBtn());
}

}  // namespace
