/*
 * Tests the date-entry rules in regrasdata, the calendar's position, the TEvDateEdit widget and
 * the shared TFrmDateEdCal calendar, all with "today" fixed at 30/03/2024. The rule tests call
 * pure functions with a Contexto. The widget tests use a fixture that shows a dialog holding the
 * edit, a second edit and a default OK button, and counts clicks, exits and keys. Because the
 * calendar runs modally, its tests act from a polling timer that fires once the calendar is
 * visible. When ORVIK_SHOTS names a folder, screenshots are saved there.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <optional>

#include "components/EDateEd.h"
#include "components/RegrasData.h"

namespace {

using regrasdata::Contexto;

// A Saturday, so March 2024's calendar grid starts on Sunday 25/02/2024 and its 42 cells end on
// 06/04/2024.
const QDate kHoje(2024, 3, 30);

// Uses four-digit years, the given two-digit-year pivot and '_' as the mask's blank character.
Contexto Ctx(int overCentury = 0) { return {kHoje, true, overCentury, u'_'}; }

// ---------------------------------------------------------------- text rules

// What leaving an edit with this text gives, with AssumeDefault on and off
// (no value: the exit is refused).
struct CasoSaida {
    const char* texto;
    // The result with AssumeDefault on; nullopt means the exit is refused.
    std::optional<const char*> ligado;
    std::optional<const char*> desligado;
};

// Lets gtest print a failing case by its input text.
std::ostream& operator<<(std::ostream& os, const CasoSaida& c) {
    return os << '"' << c.texto << '"';
}

class TextoAoSair : public ::testing::TestWithParam<CasoSaida> {};

TEST_P(TextoAoSair, CompletesOrRefuses) {
    const CasoSaida& c = GetParam();
    const auto texto = QString::fromUtf8(c.texto);
    for (bool assume : {true, false}) {
        SCOPED_TRACE(assume ? "AssumeDefault on" : "AssumeDefault off");
        const auto esperado = assume ? c.ligado : c.desligado;
        const auto obtido = regrasdata::TextoAoSair(texto, assume, Ctx());
        // Presence is compared first so that a refusal is never dereferenced. The message shows
        // the result obtained, or "(recusado)".
        ASSERT_EQ(obtido.has_value(), esperado.has_value())
            << obtido.value_or("(recusado)").toStdString();
        if (esperado) EXPECT_EQ(*obtido, QString::fromUtf8(*esperado));
    }
}

// With AssumeDefault on, missing parts come from today and out-of-range parts are clamped.
// Examples: "15" becomes 15/03/2024. "31/04" becomes 30/04/2024. "/02/2024" takes day 30 and is
// clamped to 29 in leap February. "31/02/2023" becomes 28, as does 2100, which is not a leap year.
// "99/99/2024" becomes 31/12/2024. Zeros are taken from today, giving 30/03/2024. With
// AssumeDefault off, every incomplete or invalid entry is refused.
INSTANTIATE_TEST_SUITE_P(Hoje30Mar2024, TextoAoSair,
                         ::testing::Values(
                             // partial entries are completed from today, or refused
                             CasoSaida{"1/2", "01/02/2024", std::nullopt},
                             CasoSaida{"1 /2 /    ", "01/02/2024", std::nullopt},
                             CasoSaida{"31/02/2023", "28/02/2023", std::nullopt},
                             CasoSaida{"29/02/2100", "28/02/2100", std::nullopt},
                             CasoSaida{"/02/2024", "29/02/2024", std::nullopt},
                             CasoSaida{"  /02/2024", "29/02/2024", std::nullopt},
                             CasoSaida{"31/04", "30/04/2024", std::nullopt},
                             CasoSaida{"15", "15/03/2024", std::nullopt},
                             CasoSaida{"99/99/2024", "31/12/2024", std::nullopt},
                             CasoSaida{"0/0/2024", "30/03/2024", std::nullopt},
                             // valid dates stay, in their tidy form
                             CasoSaida{"29/02/2024", "29/02/2024", "29/02/2024"},
                             CasoSaida{"29/02/2000", "29/02/2000", "29/02/2000"},
                             CasoSaida{"5/6/2024", "05/06/2024", "05/06/2024"},
                             // a blank mask is left as it is and holds no date
                             CasoSaida{"  /  /    ", "  /  /    ", "  /  /    "},
                             CasoSaida{"00/00/0000", "00/00/0000", "00/00/0000"}));

// An empty mask, all zeros, an empty string and "0" are all blank. A null date displays as zeros.
TEST(RegrasData, BlankTextHoldsNoDate) {
    for (const char* t : {"  /  /    ", "00/00/0000", "", "0"}) {
        SCOPED_TRACE(t);
        const auto n = regrasdata::NormalizeDateText(t, Ctx());
        EXPECT_TRUE(regrasdata::IsBlankDateText(n));
        EXPECT_FALSE(regrasdata::TextToDate(n, Ctx()).isValid());
    }
    EXPECT_EQ(regrasdata::FormatDateDisplay(QDate(), Ctx()), "00/00/0000");
}

struct CasoTexto {
    const char* texto;
    int overCentury;
    QDate data;  // null: no date
};

TEST(RegrasData, AssignedTextIsReadWithoutCompletion) {
    // Assigned text is read without completion or clamping. Examples: "5/6/7" is 2027 in today's
    // century, "." is no separator, and 31/02 is rejected. With pivot 50, year 75 goes to 1975
    // while 50 and 30 stay in the 2000s; pivot 0 keeps every year in today's century.
    const CasoTexto casos[] = {
        {"5/6/7", 0, QDate(2027, 6, 5)},
        {"1.2.2024", 0, QDate()},
        {"", 0, QDate()},
        {"5/13", 0, QDate()},
        {"31/02/2024", 0, QDate()},
        {"01/01/75", 50, QDate(1975, 1, 1)},
        {"01/01/50", 50, QDate(2050, 1, 1)},
        {"01/01/30", 50, QDate(2030, 1, 1)},
        {"01/01/75", 0, QDate(2075, 1, 1)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " pivot " + std::to_string(c.overCentury));
        const auto ctx = Ctx(c.overCentury);
        // Normalizes first and then reads, as assigned text is handled.
        EXPECT_EQ(regrasdata::TextToDate(regrasdata::NormalizeDateText(c.texto, ctx), ctx), c.data);
    }
    // The pivot also decides the century of an entry completed on leaving.
    EXPECT_EQ(regrasdata::TextoAoSair("01/01/75", false, Ctx(50)), QString("01/01/1975"));
    EXPECT_EQ(regrasdata::TextoAoSair("01/01/50", false, Ctx(50)), QString("01/01/2050"));
}

TEST(RegrasData, MaskAndFormat) {
    // The mask follows the context: four year places with '_' here, and two with '#' in curto.
    EXPECT_EQ(regrasdata::BuildEditMask(Ctx()), "!99/99/9999;1;_");
    Contexto curto = Ctx();
    curto.century = false;
    curto.baseChar = u'#';
    EXPECT_EQ(regrasdata::BuildEditMask(curto), "!99/99/99;1;#");
    EXPECT_EQ(regrasdata::FormatDateDisplay(QDate(2024, 2, 9), curto), "09/02/24");
    EXPECT_EQ(regrasdata::FormatDateDisplay(QDate(), curto), "00/00/00");
    // A two-digit year is read in today's century.
    EXPECT_EQ(regrasdata::DecodeDateText("09/02/24", curto).ano, 2024);
}

// 2024 is divisible by 4, 2100 is a century not divisible by 400, and 2000 is divisible by 400.
TEST(RegrasData, DaysInMonth) {
    EXPECT_EQ(regrasdata::DaysInMonthOf(2, 2024), 29);
    EXPECT_EQ(regrasdata::DaysInMonthOf(2, 2100), 28);
    EXPECT_EQ(regrasdata::DaysInMonthOf(2, 2000), 29);
    EXPECT_EQ(regrasdata::DaysInMonthOf(4, 2023), 30);
    EXPECT_EQ(regrasdata::DaysInMonthOf(12, 2023), 31);
}

TEST(PosicaoCalendario, OpensBelowOrAboveAndLeftOrFlushRight) {
    const QSize edit(100, 21), form(179, 131), desktop(1024, 768);
    // Below the edit, y is 118 = 100 + 21 - 3 and x is 198 = 200 - 2. Near the right edge, 198 +
    // 179 would pass 1024, so x becomes 819, putting the right edges at 998 and 1000. Near the
    // bottom, 718 + 131 would pass 768, so y becomes 567 = 700 - 131 - 2.
    EXPECT_EQ(PosicaoCalendario({200, 100}, edit, form, desktop), QPoint(198, 118));
    // near the right edge: right edges aligned
    EXPECT_EQ(PosicaoCalendario({900, 100}, edit, form, desktop), QPoint(900 + 100 - 179 - 2, 118));
    // near the bottom: above the edit
    EXPECT_EQ(PosicaoCalendario({200, 700}, edit, form, desktop), QPoint(198, 700 - 131 - 2));
    EXPECT_EQ(PosicaoCalendario({900, 700}, edit, form, desktop), QPoint(819, 567));
}

// ---------------------------------------------------------------- the edit

// A shown, active dialog with the date edit, a second edit and a default button.
class DateEdit : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&janela);
        edit = new TEvDateEdit(&janela);
        edit->setObjectName("edit");
        // Completion uses this fixed clock instead of the real date.
        edit->setRelogio([] { return kHoje; });
        outro = new QLineEdit(&janela);
        ok = new QPushButton("OK", &janela);
        // The default button lets the Enter test see whether Return reaches the dialog.
        ok->setDefault(true);
        layout->addWidget(edit);
        layout->addWidget(outro);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++cliquesOk; });
        edit->OnExit = [this](TEvDateEditBase*) { ++saidas; };
        edit->OnKeyPress = [this](TEvDateEditBase*, QChar& k) { teclas += k; };
        janela.show();
        janela.activateWindow();
        QApplication::processEvents();
        // Focus moves only inside an active window, and the tests depend on them.
        ASSERT_TRUE(janela.isActiveWindow());
    }

    void Entra() {
        edit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), edit);
    }
    // Moving the focus away runs the edit's leave handling, which may refuse the exit and keep the
    // focus.
    void Sai() {
        outro->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    QDialog janela;
    TEvDateEdit* edit = nullptr;
    QLineEdit* outro = nullptr;
    QPushButton* ok = nullptr;
    int cliquesOk = 0;
    int saidas = 0;
    QString teclas;
};

TEST_F(DateEdit, TypedPartialDateIsCompletedOnLeaving) {
    edit->setShowButton(true);
    Entra();
    EXPECT_EQ(edit->Texto(), "  /  /    ");
    QTest::keyClicks(edit, "1.2");  // "." is the separator
    // A typed "." jumps to the next part of the mask.
    EXPECT_EQ(edit->Texto(), "1 /2 /    ");
    EXPECT_TRUE(edit->DateEmpty());  // no year yet
    // OnKeyPress receives "/" where "." was typed.
    EXPECT_EQ(teclas, "1/2");
    const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
    if (!pasta.isEmpty()) {
        QDir().mkpath(pasta);
        janela.grab().save(pasta + "/date_edit_half_typed.png");
    }
    Sai();
    EXPECT_EQ(QApplication::focusWidget(), outro);
    EXPECT_EQ(edit->DateValue(), QDate(2024, 2, 1));
    EXPECT_EQ(edit->DateText(), "01/02/2024");
    EXPECT_EQ(edit->Texto(), "01/02/2024");
    // OnExit fires exactly once, after completion.
    EXPECT_EQ(saidas, 1);
}

TEST_F(DateEdit, RefusedEntryKeepsTheFocusAndFiresNoExit) {
    edit->setAssumeDefault(false);
    int erros = 0;
    edit->OnDateError = [&](TEvDateEditBase* e) {
        EXPECT_EQ(e, edit);
        ++erros;
    };
    int entradasOutro = 0;
    // Counts FocusIn events on the other edit, proving it never held the focus, even briefly,
    // during a refused exit.
    struct Contador : QObject {
        int* n;
        explicit Contador(int* c) : n(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::FocusIn) ++*n;
            return false;
        }
    } contador(&entradasOutro);
    outro->installEventFilter(&contador);
    Entra();
    QTest::keyClicks(edit, "1/2");
    Sai();
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(erros, 1);
    EXPECT_EQ(saidas, 0);
    EXPECT_EQ(entradasOutro, 0);
    // The selection shows the mask's blank places as '_'.
    EXPECT_EQ(edit->selectedText(), "1_/2_/____");
    EXPECT_TRUE(edit->DateEmpty());
    // A full date then goes through.
    edit->selectAll();
    // Typed over the selection, a full date is accepted and the exit then goes through.
    QTest::keyClicks(edit, "29022024");
    Sai();
    EXPECT_EQ(QApplication::focusWidget(), outro);
    EXPECT_EQ(edit->DateValue(), QDate(2024, 2, 29));
    EXPECT_EQ(saidas, 1);
    // Detached before contador goes out of scope.
    outro->removeEventFilter(&contador);
}

TEST_F(DateEdit, BlankMaskLeavesNoDateAndPaintsNothingUnfocused) {
    // A fresh edit of the same size, used as the pixel reference for an edit that never held a
    // date.
    TEvDateEdit novo(&janela);
    novo.resize(edit->size());
    edit->setDateValue(QDate(2024, 1, 5));
    Entra();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->Texto(), "  /  /    ");
    Sai();
    EXPECT_TRUE(edit->DateEmpty());
    // DateText reports zeros for no date, while Texto keeps the empty mask.
    EXPECT_EQ(edit->DateText(), "00/00/0000");
    EXPECT_EQ(edit->Texto(), "  /  /    ");  // the empty mask stays in the text
    EXPECT_EQ(saidas, 1);
    // Unfocused, it looks like an edit that never held anything.
    EXPECT_EQ(edit->grab().toImage(), novo.grab().toImage());
    // Focused, the mask's blank places show.
    Entra();
    // Focused, the blank mask places make it look different from the fresh edit.
    EXPECT_NE(edit->grab().toImage(), novo.grab().toImage());
}

TEST_F(DateEdit, AssignedValuesAndTexts) {
    // Assigned text follows TextToDate: "5/6/7" is read, "1.2.2024" clears the date.
    edit->setDateText("5/6/7");
    EXPECT_EQ(edit->DateValue(), QDate(2027, 6, 5));
    EXPECT_EQ(edit->Texto(), "05/06/2027");
    edit->setDateText("1.2.2024");
    EXPECT_TRUE(edit->DateEmpty());
    EXPECT_EQ(edit->DateText(), "00/00/0000");
    edit->setDateValue(QDate(2023, 12, 31));
    EXPECT_EQ(edit->DateText(), "31/12/2023");
    edit->setDateValue(QDate());
    EXPECT_TRUE(edit->DateEmpty());
    // An assigned null date leaves the text empty, not the mask.
    EXPECT_EQ(edit->text(), "");
}

// Return clicks the default button once, never reaches OnKeyPress and leaves the text as it was.
TEST_F(DateEdit, EnterClicksTheDefaultButtonAndNeverReachesKeyPress) {
    edit->setDateValue(QDate(2024, 1, 5));
    Entra();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(cliquesOk, 1);
    EXPECT_TRUE(teclas.isEmpty());
    EXPECT_EQ(edit->Texto(), "05/01/2024");
}

// Runs `acao` on the shared calendar once it is shown, from inside its modal loop.
void QuandoAbrir(TFrmDateEdCal* cal, std::function<void(TFrmDateEdCal&)> acao, bool* viu) {
    // Parented to the calendar and checking every 10 ms, because the call that opens the calendar
    // does not return until it closes.
    auto* timer = new QTimer(cal);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [cal, timer, acao, viu] {
        if (!cal->isVisible()) return;
        // Stopped and deleted at the first visible tick, so the action runs only once.
        timer->stop();
        timer->deleteLater();
        *viu = true;
        acao(*cal);
        // Never leave the test waiting in the calendar's loop.
        if (cal->isVisible()) {
            ADD_FAILURE() << "the calendar is still open";
            cal->reject();
        }
    });
    timer->start();
}

// The edit starts with its button hidden, and "c" still opens the calendar.
TEST_F(DateEdit, CKeyOpensTheCalendarAlsoWithTheButtonHidden) {
    ASSERT_FALSE(edit->ShowButton());
    Entra();
    bool viu = false;
    QDate ativa;
    QString titulo;
    QDate primeira, ultima, marcada;
    auto* cal = TFrmDateEdCal::Compartilhado();
    QuandoAbrir(
        cal,
        [&](TFrmDateEdCal& c) {
            ativa = c.FActiveDate;
            titulo = c.TituloMes();
            primeira = c.DataDaCelula(0, 0);
            ultima = c.DataDaCelula(5, 6);
            marcada = c.DataDaCelula(c.StrGrid->currentRow(), c.StrGrid->currentColumn());
            const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
            if (!pasta.isEmpty()) {
                QDir().mkpath(pasta);
                c.grab().save(pasta + "/date_calendar_open.png");
            }
            QTest::keyClick(c.StrGrid, Qt::Key_Escape);
        },
        &viu);
    // Returns only after the calendar closes, so viu and the captured values are checked
    // afterwards.
    QTest::keyClick(edit, Qt::Key_C);
    ASSERT_TRUE(viu);
    EXPECT_EQ(ativa, kHoje);
    EXPECT_EQ(marcada, kHoje);
    EXPECT_EQ(titulo, QString::fromUtf8("Março/2024"));
    // The grid's six rows of seven days run from the Sunday before 1 March through 6 April.
    EXPECT_EQ(primeira, QDate(2024, 2, 25));
    EXPECT_EQ(ultima, QDate(2024, 4, 6));
    EXPECT_TRUE(edit->DateEmpty());  // Escape chose nothing
    EXPECT_TRUE(teclas.isEmpty());   // "c" was no key of the text
    // With the button disabled "c" is an ordinary key (refused by the mask).
    edit->setEnabledBtn(false);
    viu = false;
    // With the button disabled, "c" reaches OnKeyPress and the mask then refuses it.
    QTest::keyClick(edit, Qt::Key_C);
    EXPECT_FALSE(viu);
    EXPECT_EQ(teclas, "c");
}

TEST_F(DateEdit, DoubleClickOnTheCalendarSetsTheDate) {
    edit->setShowButton(true);
    edit->setDateValue(QDate(2024, 1, 31));
    bool viu = false;
    QuandoAbrir(
        TFrmDateEdCal::Compartilhado(),
        [](TFrmDateEdCal& c) {
            // From 31/01/2024, one month on is clamped to 29/02/2024.
            c.UpDownMonthClick(+1, Qt::NoModifier);  // 29/02/2024
            const QRect r = c.StrGrid->visualItemRect(
                c.StrGrid->item(c.StrGrid->currentRow(), c.StrGrid->currentColumn()));
            // A single click first makes the cell current; the double-click then chooses it and
            // closes the calendar.
            QTest::mouseClick(c.StrGrid->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(c.StrGrid->viewport(), Qt::LeftButton, {}, r.center());
        },
        &viu);
    // Clicking the edit's button opens the shared calendar.
    QTest::mouseClick(edit->Botao(), Qt::LeftButton);
    ASSERT_TRUE(viu);
    EXPECT_EQ(edit->DateValue(), QDate(2024, 2, 29));
    EXPECT_EQ(janela.focusWidget(), edit);  // the window gives it the focus once active again
}

TEST(Calendario, UpDownMovesMonthYearOrDecade) {
    struct Caso {
        int passo;
        Qt::KeyboardModifiers mod;
        QDate esperado;
    };
    // From 31/01/2024, no modifier steps a month, Shift steps a year and Control steps ten years.
    // The day is clamped to the target month, as in 29/02/2024.
    const Caso casos[] = {
        {+1, Qt::NoModifier, QDate(2024, 2, 29)},      {+1, Qt::ShiftModifier, QDate(2025, 1, 31)},
        {+1, Qt::ControlModifier, QDate(2034, 1, 31)}, {-1, Qt::NoModifier, QDate(2023, 12, 31)},
        {-1, Qt::ShiftModifier, QDate(2023, 1, 31)},
    };
    auto* cal = TFrmDateEdCal::Compartilhado();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado.toString(Qt::ISODate).toStdString());
        // Reset before every case, because the calendar is shared and each step moves its active
        // date.
        cal->FActiveDate = QDate(2024, 1, 31);
        cal->FillCalendar();
        cal->UpDownMonthClick(c.passo, c.mod);
        EXPECT_EQ(cal->FActiveDate, c.esperado);
        // The grid's current cell follows the active date.
        EXPECT_EQ(cal->DataDaCelula(cal->StrGrid->currentRow(), cal->StrGrid->currentColumn()),
                  c.esperado);
    }
    // A click on a day of another month moves the calendar to that month.
    cal->FActiveDate = QDate(2024, 3, 30);
    cal->FillCalendar();
    // In the March 2024 grid, cell (0,0) holds 25/02/2024.
    cal->StrGrid->setCurrentCell(0, 0);
    EXPECT_EQ(cal->FActiveDate, QDate(2024, 2, 25));
    EXPECT_EQ(cal->TituloMes(), "Fevereiro/2024");
}

}  // namespace
