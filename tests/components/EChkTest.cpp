/*
 * Checks the CPF and CNPJ validator components. Two tables of texts with their expected verdicts
 * drive parameterized tests of IsValid and of the stored-number property, followed by tests of
 * defaults, Qt property access and parent ownership. The ExitCheck fixture builds a shown, active
 * window with two line edits and associates a CPF validator with the first. It records every
 * OnError call and every editingFinished emission, so each test can see whether leaving the edit
 * by Tab was blocked. Focus moves through setFocus and QApplication::processEvents, so a
 * QApplication must exist before any test runs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <vector>

#include "components/EChkCNPJ.h"
#include "components/EChkCPF.h"

namespace {

// One table row: the text given to the validator and the verdict it must give. The CPF rows expect
// the mod-11 check digits. For 111.444.777-35, weights 10 to 2 over the first nine digits give
// 162, 162 mod 11 = 8 and 11 - 8 = 3. Weights 11 to 2 over those ten digits give 204, 204 mod 11 =
// 6 and 11 - 6 = 5.
struct Caso {
    const char* texto;
    bool valido;
};

// Lets googletest print a failing row as its text and verdict; it is found by argument-dependent
// lookup, because Caso lives in the same anonymous namespace.
std::ostream& operator<<(std::ostream& os, const Caso& c) {
    return os << '"' << c.texto << "\" -> " << (c.valido ? "valid" : "invalid");
}

// ---------------------------------------------------------------- CPF check

const Caso kCasosCPF[] = {
    // not filled in: no digit at all
    {"", true},
    {"   .   .   -  ", true},
    {"___.___.___-__", true},
    {" ", true},
    // valid, with and without separators
    {"111.444.777-35", true},
    {"11144477735", true},
    {"529.982.247-25", true},
    {"111 444 777/35", true},
    {"111.444.777-35 ", true},
    {"1_1_1.444.777-35", true},
    // a remainder of 10 gives the check digit 0 (first and second digit)
    {"100.000.001-08", true},
    {"100.000.001-00", false},
    {"100.000.028-10", true},
    // wrong check digit
    {"111.444.777-36", false},
    {"111.444.777-25", false},
    {"52998224726", false},
    // all digits equal, although the check digits add up
    {"000.000.000-00", false},
    {"111.111.111-11", false},
    {"99999999999", false},
    // wrong length
    {"1114447773", false},
    {"111444777350", false},
    {"1", false},
    {"11.222.333/0001-81", false},
    // letters and other characters anywhere
    {"111.444.777-3A", false},
    {"A11.444.777-35", false},
    {"111,444,777-35", false},
    {"\t11144477735", false},
    {"11144477735\n", false},
    {"111.444.777-35é", false},
    {"１１１.444.777-35", false},  // full-width digits are not digits here
    {"a", false},
};

// Fixture without state; each TEST_P below runs once per row of kCasosCPF. The rows show that only
// digits count, and that dots, hyphens, slashes, spaces and underscores may appear anywhere.
// Commas, tabs, newlines, accented letters and full-width digits make the text invalid.
class CPFCheck : public ::testing::TestWithParam<Caso> {};

TEST_P(CPFCheck, IsValid) {
    // A fresh component per row, so no earlier row's number can leak into the verdict.
    TEvCheckCPF chk;
    EXPECT_EQ(chk.IsValid(QString::fromUtf8(GetParam().texto)), GetParam().valido);
    // IsValid changes nothing in the component.
    EXPECT_TRUE(chk.CPF().isEmpty());
    // Valid stays at its default of true, so IsValid reports a verdict without storing it.
    EXPECT_TRUE(chk.Valid());
}

TEST_P(CPFCheck, AssignedNumberSetsValid) {
    TEvCheckCPF chk;
    // setCPF stores the text exactly as written and recomputes Valid from it; the next two checks
    // see both effects.
    chk.setCPF(QString::fromUtf8(GetParam().texto));
    EXPECT_EQ(chk.CPF(), QString::fromUtf8(GetParam().texto));  // stored as assigned
    EXPECT_EQ(chk.Valid(), GetParam().valido);
}

// Generates one test per row for each TEST_P of the fixture, indexed by the row's position in the
// table.
INSTANTIATE_TEST_SUITE_P(Table, CPFCheck, ::testing::ValuesIn(kCasosCPF));

// ---------------------------------------------------------------- CNPJ check

const Caso kCasosCNPJ[] = {
    {"", true},
    {"  .   .   /    -  ", true},
    {"__.___.___/____-__", true},
    {"11.222.333/0001-81", true},
    {"11222333000181", true},
    {"11 222 333 0001 81", true},
    // a remainder of 10 gives the check digit 0 (first and second digit)
    {"11.222.333/0014-04", true},
    {"11.222.333/0014-14", false},
    {"11.222.333/0018-20", true},
    // wrong check digit
    {"11.222.333/0001-80", false},
    {"11.222.333/0001-91", false},
    // all digits equal
    {"00.000.000/0000-00", false},
    {"11111111111111", false},
    {"99.999.999/9999-99", false},
    // wrong length
    {"1122233300018", false},
    {"112223330001810", false},
    {"111.444.777-35", false},
    // letters and other characters
    {"11.222.333/0001-8A", false},
    {"11,222,333/0001-81", false},
    {"11.222.333\\0001-81", false},
    {"11.222.333/0001-81ç", false},
    {"CNPJ", false},
};

// CNPJ rows follow the same rules with fourteen digits. For 11.222.333/0001-81, weights
// 5,4,3,2,9,...,2 over twelve digits give 102, 102 mod 11 = 3 and 11 - 3 = 8. Weights
// 6,5,4,3,2,9,...,2 over thirteen digits give 120, 120 mod 11 = 10 and 11 - 10 = 1.
class CNPJCheck : public ::testing::TestWithParam<Caso> {};

TEST_P(CNPJCheck, IsValid) {
    TEvCheckCNPJ chk;
    EXPECT_EQ(chk.IsValid(QString::fromUtf8(GetParam().texto)), GetParam().valido);
}

TEST_P(CNPJCheck, AssignedNumberSetsValid) {
    TEvCheckCNPJ chk;
    // As with CPF, the text is kept with its separators, while Valid reflects the check of its
    // digits.
    chk.setCNPJ(QString::fromUtf8(GetParam().texto));
    EXPECT_EQ(chk.CNPJ(), QString::fromUtf8(GetParam().texto));
    EXPECT_EQ(chk.Valid(), GetParam().valido);
}

INSTANTIATE_TEST_SUITE_P(Table, CNPJCheck, ::testing::ValuesIn(kCasosCNPJ));

// ---------------------------------------------------------------- properties

TEST(EvCheckProperties, StartEmptyAndValid) {
    // Both components start with no number, which counts as valid, and the CPF one starts with no
    // associated edit.
    TEvCheckCPF cpf;
    TEvCheckCNPJ cnpj;
    EXPECT_TRUE(cpf.CPF().isEmpty());
    EXPECT_TRUE(cpf.Valid());
    EXPECT_EQ(cpf.Associate(), nullptr);
    EXPECT_TRUE(cnpj.CNPJ().isEmpty());
    EXPECT_TRUE(cnpj.Valid());
}

TEST(EvCheckProperties, ValidFollowsEveryNewNumberAndIgnoresWrites) {
    TEvCheckCPF chk;
    chk.setCPF("111.444.777-36");
    EXPECT_FALSE(chk.Valid());
    chk.setCPF("111.444.777-36");  // same text: unchanged
    EXPECT_FALSE(chk.Valid());
    chk.setValid(true);  // ignored: the stored number is checked again
    EXPECT_FALSE(chk.Valid());
    chk.setCPF("111.444.777-35");
    EXPECT_TRUE(chk.Valid());
    // Writes to Valid never override the stored number's verdict, in either direction.
    chk.setValid(false);
    EXPECT_TRUE(chk.Valid());
    // An empty number is valid, matching the empty rows of the tables.
    chk.setCPF("");
    EXPECT_TRUE(chk.Valid());
}

TEST(EvCheckProperties, ReachableThroughQtProperties) {
    TEvCheckCNPJ chk;
    // QObject::setProperty returns true only for a declared property, so this also shows that CNPJ
    // is a Qt property and not a dynamic one; Valid is read through the same system.
    ASSERT_TRUE(chk.setProperty("CNPJ", QStringLiteral("11.222.333/0001-80")));
    EXPECT_FALSE(chk.property("Valid").toBool());
    ASSERT_TRUE(chk.setProperty("CNPJ", QStringLiteral("11.222.333/0001-81")));
    EXPECT_TRUE(chk.property("Valid").toBool());
    TEvCheckCPF cpf;
    ASSERT_TRUE(cpf.setProperty("CPF", QStringLiteral("111.444.777-35")));
    EXPECT_EQ(cpf.property("CPF").toString(), QStringLiteral("111.444.777-35"));
}

TEST(EvCheckProperties, OwnedByItsParent) {
    auto dono = std::make_unique<QObject>();
    // QPointer becomes null when the object it tracks is destroyed, which shows that the parent
    // deleted its child.
    QPointer<TEvCheckCPF> chk = new TEvCheckCPF(dono.get());
    EXPECT_EQ(chk->parent(), dono.get());
    dono.reset();
    EXPECT_TRUE(chk.isNull());
}

// ---------------------------------------------------------------- exit check on an edit

// A shown, active window with two edits; the first is checked on exit.
class ExitCheck : public ::testing::Test {
protected:
    // Focus can only move between the edits once the window is shown and active. processEvents
    // lets the activation arrive, and the ASSERT stops the test if the platform does not activate
    // the window.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&janela);
        edit = new QLineEdit(&janela);
        outro = new QLineEdit(&janela);
        layout->addWidget(edit);
        layout->addWidget(outro);
        janela.show();
        janela.activateWindow();
        QApplication::processEvents();
        ASSERT_TRUE(janela.isActiveWindow());
        // QLineEdit emits editingFinished when focus leaves it, so these counters show whether the
        // edit's own focus-out handling ran.
        QObject::connect(edit, &QLineEdit::editingFinished, [this] { ++saidasEdit; });
        QObject::connect(outro, &QLineEdit::editingFinished, [this] { ++saidasOutro; });
        // The handler stores the sender so tests can check which edit failed its check.
        chk.setAssociate(edit);
        chk.setOnError([this](QObject* sender) { erros.push_back(sender); });
    }

    // Enters the edit, types the text and moves on with Tab.
    void SaiComTexto(const QString& texto) {
        // Tab reason, because the exit check reacts to the user moving on; window and popup focus
        // changes are ignored, as a later test shows.
        edit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), edit);
        // The text is set while the edit already has focus, so the check sees it on the following
        // exit.
        edit->setText(texto);
        // Moving focus sends the edit a FocusOut with Tab reason; processEvents lets the check run
        // and possibly take the focus back.
        outro->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // The window owns the layout and both edits. It is declared before chk, and members are
    // destroyed in reverse order, so chk goes before the edits it watches.
    QWidget janela;
    QLineEdit* edit = nullptr;
    QLineEdit* outro = nullptr;
    TEvCheckCPF chk;
    std::vector<QObject*> erros;
    int saidasEdit = 0;
    int saidasOutro = 0;
};

TEST_F(ExitCheck, InvalidNumberKeepsTheFocusWithTextSelected) {
    SaiComTexto("111.444.777-36");
    // Focus was taken back to the edit with the invalid number.
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_TRUE(edit->hasFocus());
    // The whole invalid text is selected so the user can type over it.
    EXPECT_EQ(edit->selectedText(), QStringLiteral("111.444.777-36"));
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0], edit);
    EXPECT_EQ(saidasEdit, 0);   // the edit's own exit handling did not run
    EXPECT_EQ(saidasOutro, 0);  // the other edit was neither entered nor left
    // The exit check leaves the component's own number and result alone.
    EXPECT_TRUE(chk.CPF().isEmpty());
    EXPECT_TRUE(chk.Valid());
}

TEST_F(ExitCheck, ValidOrEmptyNumberLetsTheFocusGo) {
    // An empty text and a mask with no digits both count as not filled in, like the first rows of
    // the table.
    for (const char* texto : {"111.444.777-35", "", "___.___.___-__"}) {
        SCOPED_TRACE(texto);
        // Reset on each pass; erros is not reset, so the final check covers all three passes.
        saidasEdit = 0;
        SaiComTexto(texto);
        EXPECT_EQ(QApplication::focusWidget(), outro);
        EXPECT_EQ(saidasEdit, 1);  // the edit's own exit handling ran
    }
    EXPECT_TRUE(erros.empty());
}

TEST_F(ExitCheck, TheUserCanCorrectAndLeave) {
    SaiComTexto("111.444.777-36");
    ASSERT_EQ(QApplication::focusWidget(), edit);
    // The edit still has focus, so this re-enters it, replaces the text and tabs away again; only
    // the first attempt reported an error.
    SaiComTexto("111.444.777-35");
    EXPECT_EQ(QApplication::focusWidget(), outro);
    EXPECT_EQ(erros.size(), 1u);
}

TEST_F(ExitCheck, WithoutErrorHandlerStillKeepsTheFocus) {
    chk.setOnError(nullptr);  // beeps instead
    SaiComTexto("000.000.000-00");
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("000.000.000-00"));
}

TEST_F(ExitCheck, LeavingTheWindowOrOpeningAMenuIsNotAnExit) {
    edit->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    edit->setText("111.444.777-36");
    // Window deactivation and opening a popup also send FocusOut, but neither reason counts as
    // leaving the edit, so the invalid text raises no error.
    for (Qt::FocusReason motivo : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent saida(QEvent::FocusOut, motivo);
        QApplication::sendEvent(edit, &saida);
    }
    EXPECT_TRUE(erros.empty());
}

TEST_F(ExitCheck, TwoInvalidEditsDoNotPullTheFocusBackAndForth) {
    // Both edits hold invalid numbers. Because the first check keeps the focus on edit, the second
    // edit is never entered and so never checked.
    TEvCheckCPF chk2;
    std::vector<QObject*> erros2;
    chk2.setAssociate(outro);
    chk2.setOnError([&](QObject* sender) { erros2.push_back(sender); });
    outro->setText("111.111.111-11");
    SaiComTexto("111.444.777-36");
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(erros.size(), 1u);
    EXPECT_TRUE(erros2.empty());
    EXPECT_EQ(saidasOutro, 0);
}

TEST_F(ExitCheck, AnotherEditOrNoneUnhooksThePreviousOne) {
    // Associating another edit unhooks the first, so its invalid text now leaves freely and
    // editingFinished fires.
    chk.setAssociate(outro);
    EXPECT_EQ(chk.Associate(), outro);
    SaiComTexto("111.444.777-36");
    EXPECT_EQ(QApplication::focusWidget(), outro);  // the first edit is no longer checked
    EXPECT_EQ(saidasEdit, 1);
    // With no associate, leaving the second edit with invalid text is not checked either.
    chk.setAssociate(nullptr);
    EXPECT_EQ(chk.Associate(), nullptr);
    outro->setText("111.444.777-36");
    edit->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_TRUE(erros.empty());
}

TEST_F(ExitCheck, DestroyedEditIsForgotten) {
    // Deleting the edit clears Associate, so the component does not keep pointing at a destroyed
    // widget.
    delete edit;
    edit = nullptr;
    EXPECT_EQ(chk.Associate(), nullptr);
}

TEST_F(ExitCheck, DestroyedValidatorLeavesTheEditAlone) {
    {
        // The temporary validator hooks outro and is destroyed at the end of the block;
        // afterwards, leaving outro with an invalid CNPJ must not be blocked.
        TEvCheckCNPJ temporario;
        temporario.setAssociate(outro);
    }
    outro->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    outro->setText("11.222.333/0001-80");
    edit->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

}  // namespace
