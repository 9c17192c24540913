/*
 * Drives the previdence contributions screen end to end on the demo database and checks what it
 * writes to the employer table ORVIK_CPP and the insured table ORVIK_CPS. Each test filters a
 * month and an entity, types into the two grids, presses the screen's buttons, and then checks
 * three things: the tables, read directly through the helpers below, the dialogs recorded in
 * boxes, and which controls are enabled. The screen switches between a selection state and an
 * editing state, and most tests assert the state it ends in. Many tests also compare the LOG_DB
 * row count with the fixture's log value.
 */
#include <QDir>
#include <QLabel>
#include <QTableView>

#include "app/TelasCadastros.h"
#include "registers/TFrmContrPrev.h"
#include "shell/LocalizaEmpresa.h"
#include "support.h"

using namespace cadastros;
using Resposta = platform::dialogs::Result;

namespace {

// Grid columns of the amounts typed here.
constexpr int kBase = 4;     // VLBASECALC in both grids
// Both save tests type into the same two indices of each grid, so moving a column in either grid
// moves what they exercise.
constexpr int kSegunda = 5;  // VLREMUN (employer), VLRETIDO (insured)

// Expected boxes use the caption|text shape that every testsupport::Caixas comparison in these
// tests uses.
const QString kSalvo = U8("ORVIK|Alteração Salva Com Sucesso!");
const QString kErroSalvar =
    U8("ORVIK|Erro ao salvar a alteração. Entre em contato com o suporte do sistema!");

// The contributions screen on the demo: the city hall (1) has rows for January to March (both
// tables in January and February, only the employer's in March), the chamber (2) for January,
// the fund (3) none.
class Contribuicoes : public TelaTest<TFrmContrPrev> {
protected:
    // Chooses the month and the entity and presses "&Filtrar / Editar".
    void Filtra(int mes, const QString& empresa) {
        // The month combo is zero based: mes 2 selects index 1, which the screen stores as MES
        // '02'.
        form->cboMesSAGRES->setCurrentIndex(mes - 1);
        form->edEmpresa->setText(empresa);
        // The click runs the screen's validation and any question. A question is answered with
        // whatever boxes was told to answer beforehand.
        form->btnFiltrar->click();
    }
    // Without mes it counts the entity's rows for the whole year, for example 48 after a full
    // creation.
    int Conta(const char* tabela, int empresa, const QString& mes = {}) {
        QString sql =
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EMPRESA = %2").arg(tabela).arg(empresa);
        // MES is compared as text, so callers pass the two digit form such as "02", never "2".
        if (!mes.isEmpty()) sql += " AND MES = '" + mes + "'";
        return Um(sql).toInt();
    }
    // Every row of the entity, "MES|TPREGIME|DESCREGIME|TPFOLHA|DESCFOLHA|amounts...", the
    // amounts with two decimals.
    QStringList Linhas(const char* tabela, int empresa, const QStringList& valores) {
        // Each amount column is cast to two decimals, so a zero prints as "0.00" and rows compare
        // as plain strings.
        QString soma;
        for (const QString& v : valores) soma += " || '|' || CAST(" + v + " AS NUMERIC(18, 2))";
        // The ordering by MES, TPREGIME and TPFOLHA matches the nesting of the expected list built
        // in NewEntityRowsCreatedOnRequest.
        return Le(QStringLiteral("SELECT MES || '|' || TPREGIME || '|' || DESCREGIME || '|' || "
                                 "TPFOLHA || '|' || DESCFOLHA%1 FROM %2 WHERE EMPRESA = %3 ORDER "
                                 "BY MES, TPREGIME, TPFOLHA")
                      .arg(soma, tabela)
                      .arg(empresa));
    }
    // One amount of the city hall's row of a month, regime and ordinary payroll, two decimals.
    QString Valor(const char* tabela, const char* coluna, const char* mes, int regime) {
        // Only the city hall's ordinary payroll row is read. If that row is absent, the result is
        // whatever Um gives for an empty query.
        return Um(QStringLiteral("SELECT CAST(%1 AS NUMERIC(18, 2)) FROM %2 WHERE EMPRESA = 1 AND "
                                 "MES = '%3' AND TPREGIME = %4 AND TPFOLHA = 1")
                      .arg(coluna, tabela, mes)
                      .arg(regime));
    }
    // Snapshot of every row, used for before and after comparisons. A null VLBASECALC shows as -1,
    // so a null turning into zero still counts as a change.
    QStringList Todas(const char* tabela) {
        return Le(QStringLiteral("SELECT EMPRESA || '|' || MES || '|' || TPREGIME || '|' || "
                                 "TPFOLHA || '|' || COALESCE(VLBASECALC, -1) FROM %1 ORDER BY "
                                 "EMPRESA, MES, TPREGIME, TPFOLHA, VLBASECALC")
                      .arg(tabela));
    }
    // Editing state: the grids and delete are usable and the filter controls are locked. It is not
    // simply the negation of EmSelecao, so a mixed state fails both checks.
    bool Editavel() const {
        return form->gdORVIK_CPP->isEnabled() && form->gdORVIK_CPS->isEnabled() &&
               form->btnDelete->isEnabled() && !form->btnFiltrar->isEnabled() &&
               !form->cboMesSAGRES->isEnabled() && !form->edEmpresa->isEnabled();
    }
    // Selection state also requires btnEntidade enabled, which Editavel does not look at.
    bool EmSelecao() const {
        return !form->gdORVIK_CPP->isEnabled() && !form->gdORVIK_CPS->isEnabled() &&
               !form->btnDelete->isEnabled() && form->btnFiltrar->isEnabled() &&
               form->cboMesSAGRES->isEnabled() && form->edEmpresa->isEnabled() &&
               form->btnEntidade->isEnabled();
    }
    // Reads the display role, so amounts come back formatted with Brazilian separators, such as
    // "180.000,00".
    QString Celula(QTableView& g, int linha, int coluna) {
        return g.model()->index(linha, coluna).data().toString();
    }
};

// The month and then the entity are asked for, each in its own box owned by the screen.
TEST_F(Contribuicoes, FilterAsksForTheMonthAndTheEntity) {
    // The double space in the expected title is part of the title.
    EXPECT_EQ(form->windowTitle(),
              U8("Cadastro de Contribuição Previdenciaria Patronal e  Segurado"));
    EXPECT_TRUE(EmSelecao());
    EXPECT_EQ(form->cboMesSAGRES->placeholderText(), U8(" <Escolha o Mês>"));
    // The first filter has an entity but no month chosen yet. The second, at index 0, has a month
    // but a cleared entity, so each one produces one error.
    form->edEmpresa->setText("1");
    form->btnFiltrar->click();
    form->cboMesSAGRES->setCurrentIndex(0);
    form->edEmpresa->clear();
    form->btnFiltrar->click();
    // Exactly two boxes: the month error comes first, then the entity error, and neither attempt
    // reaches the tables.
    ASSERT_EQ(boxes.boxes().size(), 2u) << testsupport::Todas(boxes);
    EXPECT_EQ(testsupport::Caixas(boxes),
              (std::vector<QString>{
                  U8("Erro|Antes de filtrar um registro é necessário informar o MÊS!"),
                  U8("Erro|Antes de filtrar um registro é necessário informar a ENTIDADE!")}));
    for (const auto& b : boxes.boxes()) {
        EXPECT_EQ(b.icon, platform::dialogs::Icon::Error);
        EXPECT_EQ(b.ownerWindow, form.get());
    }
    EXPECT_TRUE(EmSelecao());
    EXPECT_EQ(form->gdORVIK_CPP->model()->rowCount(), 0);
    // Refused filters add nothing to LOG_DB.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM LOG_DB"), log);
}

// An entity without rows: No leaves everything as it was; Yes creates its year, four rows a
// month in each table, and shows the month's four rows.
TEST_F(Contribuicoes, NewEntityRowsCreatedOnRequest) {
    // No is set before filtering the fund (3), which has no rows, so the creation question is
    // declined.
    boxes.answer(Resposta::No);
    Filtra(2, "3");
    ASSERT_EQ(boxes.boxes().size(), 1u) << testsupport::Todas(boxes);
    const auto& pergunta = boxes.boxes()[0];
    EXPECT_EQ(pergunta.caption, U8("Atenção"));
    EXPECT_EQ(pergunta.icon, platform::dialogs::Icon::Question);
    EXPECT_EQ(pergunta.buttons, platform::dialogs::Buttons::YesNo);
    // The question quotes the name label, so the name must already be looked up when it is asked.
    // The check below keeps an empty label from matching trivially.
    EXPECT_EQ(pergunta.text, U8("Não existem informações cadastradas para a entidade: 3 - ") +
                                 form->lblNome->text() + ", Deseja incluir?");
    EXPECT_FALSE(form->lblNome->text().isEmpty());
    EXPECT_EQ(Conta("ORVIK_CPP", 3), 0);
    EXPECT_EQ(Conta("ORVIK_CPS", 3), 0);
    EXPECT_EQ(form->gdORVIK_CPP->model()->rowCount(), 0);
    EXPECT_TRUE(EmSelecao());

    // Filtering again asks once more, and this time the year is created.
    boxes.clear();
    Filtra(2, "3");
    EXPECT_EQ(boxes.boxes().size(), 1u) << testsupport::Todas(boxes);
    QStringList esperado;
    // Twelve months times two regimes times two payrolls gives 48 rows per table. Months are zero
    // padded to '01' through '12'.
    for (int mes = 1; mes <= 12; ++mes)
        for (const char* linha : {"|1|RGPS|1|Folha normal", "|1|RGPS|2|Folha 13 salário",
                                  "|2|RPPS|1|Folha normal", "|2|RPPS|2|Folha 13 salário"})
            esperado << QString("%1").arg(mes, 2, 10, QChar('0')) + U8(linha);
    QStringList cpp = esperado, cps = esperado;
    // The employer rows carry seven amount columns and the insured rows five, all created as zero.
    for (QString& l : cpp) l += "|0.00|0.00|0.00|0.00|0.00|0.00|0.00";
    for (QString& l : cps) l += "|0.00|0.00|0.00|0.00|0.00";
    EXPECT_EQ(Linhas("ORVIK_CPP", 3,
                     {"VLBASECALC", "VLREMUN", "VLDEVIDO", "VLCONTAB", "VLBENEFICIO", "VLRECOLHIDO",
                      "VLRECOLHIDO_MULTAS"}),
              cpp);
    EXPECT_EQ(Linhas("ORVIK_CPS", 3,
                     {"VLBASECALC", "VLRETIDO", "VLCONTAB", "VLRECOPRIN", "VLRECOMTJUROS"}),
              cps);
    EXPECT_TRUE(Editavel());
    // Only the chosen month's four rows reach each grid, and the grid shows the zero as "0,00".
    for (QTableView* g : {form->gdORVIK_CPP, form->gdORVIK_CPS}) {
        EXPECT_EQ(ColunaGrade(*g, 1), QStringList({"RGPS", "RGPS", "RPPS", "RPPS"}));
        EXPECT_EQ(ColunaGrade(*g, 3), QStringList({"Folha normal", U8("Folha 13 salário"),
                                                   "Folha normal", U8("Folha 13 salário")}));
        EXPECT_EQ(Celula(*g, 0, kBase), "0,00");
    }
    // Creation must not leave a transaction open on the shared connection.
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM LOG_DB"), log);
}

// Whether a table lacks the month's rows: only then the question; Yes adds what either table
// lacks and keeps every row already there, No changes nothing. Nothing is ever deleted.
TEST_F(Contribuicoes, RowsCheckedBeforeEditing) {
    // The chamber gets an insured row for February but no employer row, so its February lacks the
    // employer's rows.
    Executa(
        "INSERT INTO ORVIK_CPS (EMPRESA, MES, TPREGIME, DESCREGIME, TPFOLHA, DESCFOLHA, "
        "VLBASECALC, VLRETIDO, VLCONTAB, VLRECOPRIN, VLRECOMTJUROS) VALUES (2, '02', 1, "
        "'REGIME GERAL', 1, 'FOLHA NORMAL', 33000, 2970, 2970, 2970, 0)");
    struct Caso {
        const char* nome;
        int empresa;
        int mes;
        Resposta resposta;
        bool pergunta;
        int cpp, cps;  // the entity's rows afterwards
        int linhas;    // rows in each grid
    };
    // Order matters: each No case runs before the Yes case for the same entity and month, so it
    // still sees the original counts (city hall 4 and 3, chamber 1 and 2). Yes then fills both
    // tables to 48. The "both" case has rows in each table, so no question is asked and its two
    // rows show.
    const Caso casos[] = {
        {"both", 1, 1, Resposta::Yes, false, 4, 3, 2},
        {"employer's only, No", 1, 3, Resposta::No, true, 4, 3, 0},
        {"insured's only, No", 2, 2, Resposta::No, true, 1, 2, 0},
        {"employer's only, Yes", 1, 3, Resposta::Yes, true, 48, 48, 4},
        {"insured's only, Yes", 2, 2, Resposta::Yes, true, 48, 48, 4},
    };
    const QStringList antes = Todas("ORVIK_CPP") + Todas("ORVIK_CPS");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cancel first, so every case starts from the selection state whatever the previous case
        // left.
        form->BitCancelar->click();
        boxes.clear();
        // An answer is set only where a question is expected, and the box count checks that no
        // other question appears.
        if (c.pergunta) boxes.answer(c.resposta);
        Filtra(c.mes, QString::number(c.empresa));
        EXPECT_EQ(boxes.boxes().size(), c.pergunta ? 1u : 0u) << testsupport::Todas(boxes);
        EXPECT_EQ(Conta("ORVIK_CPP", c.empresa), c.cpp);
        EXPECT_EQ(Conta("ORVIK_CPS", c.empresa), c.cps);
        EXPECT_EQ(form->gdORVIK_CPP->model()->rowCount(), c.linhas);
        EXPECT_EQ(form->gdORVIK_CPS->model()->rowCount(), c.linhas);
        EXPECT_EQ(Editavel(), c.linhas > 0);
        EXPECT_EQ(EmSelecao(), c.linhas == 0);
    }
    // Every row there before is still there, with its figures.
    const QStringList depois = Todas("ORVIK_CPP") + Todas("ORVIK_CPS");
    // Containment rather than equality, because the Yes cases add rows. Any changed figure would
    // make a row string go missing.
    for (const QString& l : antes) EXPECT_TRUE(depois.contains(l)) << l.toStdString();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM LOG_DB"), log);
}

// Amounts typed with Brazilian separators are stored and read back exactly; the save reaches
// only the rows shown, not another entity's or another month's rows with the same figures.
TEST_F(Contribuicoes, AmountsSavedExactlyOnTheRowsShown) {
    // The chamber's February and the city hall's April hold the city hall's February figures.
    Executa(
        "INSERT INTO ORVIK_CPP (EMPRESA, MES, TPREGIME, DESCREGIME, TPFOLHA, DESCFOLHA, "
        "VLBASECALC, VLREMUN, VLDEVIDO, VLCONTAB, VLBENEFICIO, VLRECOLHIDO, VLRECOLHIDO_MULTAS) "
        "SELECT 2, MES, TPREGIME, DESCREGIME, TPFOLHA, DESCFOLHA, VLBASECALC, VLREMUN, VLDEVIDO, "
        "VLCONTAB, VLBENEFICIO, VLRECOLHIDO, VLRECOLHIDO_MULTAS FROM ORVIK_CPP WHERE EMPRESA = 1 "
        "AND MES = '02'");
    // The chamber also gets the city hall's February insured rows, with identical figures.
    Executa(
        "INSERT INTO ORVIK_CPS (EMPRESA, MES, TPREGIME, DESCREGIME, TPFOLHA, DESCFOLHA, "
        "VLBASECALC, VLRETIDO, VLCONTAB, VLRECOPRIN, VLRECOMTJUROS) SELECT 2, MES, TPREGIME, "
        "DESCREGIME, TPFOLHA, DESCFOLHA, VLBASECALC, VLRETIDO, VLCONTAB, VLRECOPRIN, "
        "VLRECOMTJUROS FROM ORVIK_CPS WHERE EMPRESA = 1 AND MES = '02'");
    // The city hall's April gets a copy of its February insured rows, so a save matching rows on
    // figures alone would touch them.
    Executa(
        "INSERT INTO ORVIK_CPS (EMPRESA, MES, TPREGIME, DESCREGIME, TPFOLHA, DESCFOLHA, "
        "VLBASECALC, VLRETIDO, VLCONTAB, VLRECOPRIN, VLRECOMTJUROS) SELECT 1, '04', TPREGIME, "
        "DESCREGIME, TPFOLHA, DESCFOLHA, VLBASECALC, VLRETIDO, VLCONTAB, VLRECOPRIN, "
        "VLRECOMTJUROS FROM ORVIK_CPS WHERE EMPRESA = 1 AND MES = '02'");
    // Concatenated without separators; this only serves to detect any change in rows outside the
    // city hall's February.
    const QStringList outras =
        Le("SELECT EMPRESA || MES || VLBASECALC || VLREMUN FROM ORVIK_CPP WHERE NOT (EMPRESA = 1 "
           "AND MES = '02') ORDER BY 1") +
        Le("SELECT EMPRESA || MES || VLBASECALC || VLRETIDO FROM "
           "ORVIK_CPS WHERE NOT (EMPRESA = 1 AND MES = '02') ORDER BY 1");

    Filtra(2, "1");
    ASSERT_TRUE(Editavel()) << testsupport::Todas(boxes);
    // The figure before typing confirms the first row is the city hall's February ordinary
    // payroll.
    EXPECT_EQ(Celula(*form->gdORVIK_CPP, 0, kBase), "181.500,00");
    // "0,10" must be stored as 0.1, and "1.234.567,89" as 1234567.89, with dots as thousands
    // separators and the comma as the decimal separator.
    DigitaNaCelula(*form->gdORVIK_CPP, 0, kBase, "0,10");
    DigitaNaCelula(*form->gdORVIK_CPP, 0, kSegunda, "1.234.567,89");
    DigitaNaCelula(*form->gdORVIK_CPS, 0, kBase, "0,10");
    // The last amount is still in its cell's editor when "&Salvar" is pressed.
    DigitaNaCelula(*form->gdORVIK_CPS, 0, kSegunda, "1.234.567,89", false);
    // Save must commit the insured cell still open in its editor, then return to selection with no
    // transaction left open.
    form->btnOK->click();
    EXPECT_EQ(testsupport::Caixas(boxes), std::vector<QString>{kSalvo});
    EXPECT_TRUE(EmSelecao());
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());

    // VLDEVIDO 36300 was not typed, so the row must keep its other figures while taking the new
    // ones.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ORVIK_CPP WHERE EMPRESA = 1 AND MES = '02' AND "
                 "VLBASECALC = 0.1 AND VLREMUN = 1234567.89 AND VLDEVIDO = 36300"),
              "1");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ORVIK_CPS WHERE EMPRESA = 1 AND MES = '02' AND "
                 "VLBASECALC = 0.1 AND VLRETIDO = 1234567.89 AND VLCONTAB = 16335"),
              "1");
    // The look-alike rows of the chamber and of April keep their figures exactly.
    EXPECT_EQ(Le("SELECT EMPRESA || MES || VLBASECALC || VLREMUN FROM ORVIK_CPP WHERE NOT "
                 "(EMPRESA = 1 AND MES = '02') ORDER BY 1") +
                  Le("SELECT EMPRESA || MES || VLBASECALC || VLRETIDO FROM ORVIK_CPS WHERE NOT "
                     "(EMPRESA = 1 AND MES = '02') ORDER BY 1"),
              outras);

    // Filtered again, the grid shows what was typed.
    Filtra(2, "1");
    // A fresh filter reads the stored values back with the same formatting they were typed with.
    EXPECT_EQ(Celula(*form->gdORVIK_CPP, 0, kBase), "0,10");
    EXPECT_EQ(Celula(*form->gdORVIK_CPP, 0, kSegunda), "1.234.567,89");
    EXPECT_EQ(Celula(*form->gdORVIK_CPS, 0, kBase), "0,10");
    EXPECT_EQ(Celula(*form->gdORVIK_CPS, 0, kSegunda), "1.234.567,89");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM LOG_DB"), log);
}

// A failure writing the insured's table leaves both tables as they were, says so, and keeps
// the screen editing the typed amounts, which a later save writes.
TEST_F(Contribuicoes, FailedSaveChangesNothingAndKeepsTheAmounts) {
    // The trigger refuses every update of the insured table, so the save fails there whatever the
    // employer table did first.
    Executa("CREATE EXCEPTION E_CPS_RECUSADA 'contribuicao recusada'");
    Executa(
        "CREATE TRIGGER RECUSA_CPS FOR ORVIK_CPS ACTIVE BEFORE UPDATE POSITION 0 AS "
        "BEGIN EXCEPTION E_CPS_RECUSADA; END");
    shell::dm->Conexao.close();
    const QStringList antes = Todas("ORVIK_CPP") + Todas("ORVIK_CPS");
    Filtra(1, "1");
    ASSERT_TRUE(Editavel()) << testsupport::Todas(boxes);
    // The city hall's January has two rows per grid, regime 1 then regime 2, both ordinary
    // payroll. Row 1 of the employer grid is therefore regime 2, which Valor checks below.
    DigitaNaCelula(*form->gdORVIK_CPP, 1, kBase, "5,00");
    DigitaNaCelula(*form->gdORVIK_CPS, 0, kBase, "7,00");
    form->btnOK->click();
    ASSERT_FALSE(boxes.boxes().empty());
    EXPECT_EQ(testsupport::Caixas(boxes).back(), kErroSalvar) << testsupport::Todas(boxes);
    EXPECT_FALSE(testsupport::Contem(boxes, U8("Sucesso")));
    // Both tables are unchanged, so the employer update, if it ran, was rolled back with the
    // failed one.
    EXPECT_EQ(Todas("ORVIK_CPP") + Todas("ORVIK_CPS"), antes);
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
    // The screen stays in the editing state with the typed amounts, so the user can retry.
    EXPECT_TRUE(Editavel());
    EXPECT_EQ(Celula(*form->gdORVIK_CPP, 1, kBase), "5,00");
    EXPECT_EQ(Celula(*form->gdORVIK_CPS, 0, kBase), "7,00");

    // With the trigger dropped, the same pending edits are saved by a second press, without typing
    // them again.
    Executa("DROP TRIGGER RECUSA_CPS");
    shell::dm->Conexao.close();
    boxes.clear();
    form->btnOK->click();
    EXPECT_EQ(testsupport::Caixas(boxes), std::vector<QString>{kSalvo});
    EXPECT_EQ(Valor("ORVIK_CPP", "VLBASECALC", "01", 2), "5.00");
    EXPECT_EQ(Valor("ORVIK_CPS", "VLBASECALC", "01", 1), "7.00");
    // Row 0 of the employer grid was not typed, so it keeps its 180000.
    EXPECT_EQ(Valor("ORVIK_CPP", "VLBASECALC", "01", 1), "180000.00");
}

// Creating the rows is all or nothing too.
TEST_F(Contribuicoes, FailedCreationLeavesNoRows) {
    Executa("CREATE EXCEPTION E_CPS_RECUSADA 'contribuicao recusada'");
    // Only the July insert is refused, so creation fails partway through the year.
    Executa(
        "CREATE TRIGGER RECUSA_CPS FOR ORVIK_CPS ACTIVE BEFORE INSERT POSITION 0 AS "
        "BEGIN IF (NEW.MES = '07') THEN EXCEPTION E_CPS_RECUSADA; END");
    shell::dm->Conexao.close();
    Filtra(1, "3");
    // No row of either table survives, so creation commits all twelve months or none.
    EXPECT_EQ(Conta("ORVIK_CPP", 3), 0);
    EXPECT_EQ(Conta("ORVIK_CPS", 3), 0);
    // The error is explained after the question.
    ASSERT_EQ(boxes.boxes().size(), 2u) << testsupport::Todas(boxes);
    // The second box carries the database exception's own message after the creation question.
    EXPECT_TRUE(boxes.boxes()[1].text.contains("contribuicao recusada"));
    EXPECT_TRUE(EmSelecao());
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
}

// Every amount of both grids takes the largest amount the SAGRES files carry; one integer digit
// more is refused with a message naming the field, the cell keeps its amount and a save writes
// nothing of it.
TEST_F(Contribuicoes, AmountsTheFilesCannotCarryAreRefused) {
    // Each stored column paired with its visible grid header, so every amount field of both grids
    // is covered.
    const struct {
        const char* tabela;
        const char* coluna;
        const char* titulo;
    } campos[] = {
        {"ORVIK_CPP", "VLBASECALC", "Base Calc."},
        {"ORVIK_CPP", "VLREMUN", "Vl. Remuneratório"},
        {"ORVIK_CPP", "VLDEVIDO", "Vl. Devido"},
        {"ORVIK_CPP", "VLCONTAB", "Vl. Contabilizado"},
        {"ORVIK_CPP", "VLBENEFICIO", "Vl. Benef. Direto"},
        {"ORVIK_CPP", "VLRECOLHIDO", "Vl. Recolhido"},
        {"ORVIK_CPP", "VLRECOLHIDO_MULTAS", "Valor Recol. Multas/Juros"},
        {"ORVIK_CPS", "VLBASECALC", "Base Calc."},
        {"ORVIK_CPS", "VLRETIDO", "Vl. Retido"},
        {"ORVIK_CPS", "VLCONTAB", "Vl. Contabilizado"},
        {"ORVIK_CPS", "VLRECOPRIN", "Vl. Recol. Principal"},
        {"ORVIK_CPS", "VLRECOMTJUROS", "Vl. Recol. Multas/Juros"},
    };
    // Finds the visible column with that header, skipping hidden columns, and returns -1 when
    // there is none.
    const auto coluna = [](QTableView& g, const QString& titulo) {
        for (int i = 0; i < g.model()->columnCount(); ++i)
            if (!g.isColumnHidden(i) &&
                g.model()->headerData(i, Qt::Horizontal).toString() == titulo)
                return i;
        return -1;
    };
    for (const auto& c : campos) {
        SCOPED_TRACE(std::string(c.tabela) + "." + c.coluna);
        QTableView& grade =
            QLatin1String(c.tabela) == "ORVIK_CPP" ? *form->gdORVIK_CPP : *form->gdORVIK_CPS;
        // The stored figure is read before filtering, to prove the refused amount never reaches
        // the table.
        const QString antes = Valor(c.tabela, c.coluna, "01", 1);
        Filtra(1, "1");
        ASSERT_TRUE(Editavel()) << testsupport::Todas(boxes);
        const int col = coluna(grade, U8(c.titulo));
        ASSERT_GE(col, 0);
        const QString celula = Celula(grade, 0, col);
        boxes.clear();
        // Fourteen integer digits, one more than the 13 allowed, so it is refused with a message
        // naming the field.
        DigitaNaCelula(grade, 0, col, "99.999.999.999.999,99");
        EXPECT_EQ(testsupport::Caixas(boxes),
                  std::vector<QString>{U8("Erro|O campo \"") + U8(c.titulo) +
                                       U8("\" aceita valores até 9.999.999.999.999,99: os "
                                          "arquivos do SAGRES não comportam mais de 13 dígitos "
                                          "antes da vírgula.")});
        // The cell keeps what it showed before the refused typing.
        EXPECT_EQ(Celula(grade, 0, col), celula);
        // Saving after the refusal leaves the stored value as it was.
        form->btnOK->click();
        EXPECT_EQ(Valor(c.tabela, c.coluna, "01", 1), antes);

        // The save returned to selection, so the screen is filtered again before the boundary
        // test.
        Filtra(1, "1");
        boxes.clear();
        // Thirteen nines with two decimals, 9.999.999.999.999,99, is the largest value accepted.
        DigitaNaCelula(grade, 0, col, "9.999.999.999.999,99");
        EXPECT_EQ(Celula(grade, 0, col), "9.999.999.999.999,99");
        form->btnOK->click();
        EXPECT_EQ(testsupport::Caixas(boxes), std::vector<QString>{kSalvo});
        // Stored exactly, printed as NUMERIC(18,2) with a dot as the decimal separator.
        EXPECT_EQ(Valor(c.tabela, c.coluna, "01", 1), "9999999999999.99");
    }
}

// "&Cancelar" drops what was typed and closes the tables.
TEST_F(Contribuicoes, CancelDropsTheTypedAmounts) {
    const QStringList antes = Todas("ORVIK_CPP") + Todas("ORVIK_CPS");
    Filtra(1, "1");
    ASSERT_TRUE(Editavel());
    // Text that is no amount is refused, and the cell keeps its amount.
    DigitaNaCelula(*form->gdORVIK_CPP, 0, kBase, "abc");
    EXPECT_EQ(testsupport::Caixas(boxes),
              std::vector<QString>{U8("Erro|'abc' não é um valor válido.")});
    EXPECT_EQ(Celula(*form->gdORVIK_CPP, 0, kBase), "180.000,00");
    DigitaNaCelula(*form->gdORVIK_CPP, 0, kBase, "9,99");
    EXPECT_EQ(Celula(*form->gdORVIK_CPP, 0, kBase), "9,99");
    // Cancel drops the pending 9,99, closes the employer dataset and empties the grid.
    form->BitCancelar->click();
    EXPECT_TRUE(EmSelecao());
    EXPECT_FALSE(shell::dm->cdsORVIK_CPP.active());
    EXPECT_EQ(form->gdORVIK_CPP->model()->rowCount(), 0);
    // Pressing save in the selection state must write nothing.
    form->btnOK->click();
    EXPECT_EQ(Todas("ORVIK_CPP") + Todas("ORVIK_CPS"), antes);
    Filtra(1, "1");
    // The original figure is back, confirming the typed value was never stored.
    EXPECT_EQ(Celula(*form->gdORVIK_CPP, 0, kBase), "180.000,00");

    // Esc goes back, closing the tables.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    // Esc closes the screen and closes both datasets.
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(shell::dm->cdsORVIK_CPP.active());
    EXPECT_FALSE(shell::dm->cdsORVIK_CPS.active());
}

// "&DELETAR" asks; Yes removes the entity's twelve months from both tables and nothing else.
TEST_F(Contribuicoes, DeleteRemovesOnlyTheEntitysYear) {
    // Filtering the fund for May creates its year, 48 rows per table.
    Filtra(5, "3");  // creates the fund's year
    ASSERT_TRUE(Editavel());
    ASSERT_EQ(Conta("ORVIK_CPP", 3), 48);
    // Row counts of the other entities, kept as strings to confirm nothing else is deleted.
    const QStringList outras = Le("SELECT COUNT(*) FROM ORVIK_CPP WHERE EMPRESA <> 3") +
                               Le("SELECT COUNT(*) FROM ORVIK_CPS WHERE EMPRESA <> 3");
    boxes.clear();
    boxes.answer(Resposta::No);
    // With No, the question is asked once and nothing is deleted, and the screen stays in the
    // editing state.
    form->btnDelete->click();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, U8("Atenção"));
    EXPECT_EQ(boxes.boxes()[0].buttons, platform::dialogs::Buttons::YesNo);
    EXPECT_EQ(boxes.boxes()[0].text,
              U8("Deseja excluir informações da entidade: 3 - ") + form->lblNome->text() + "?");
    EXPECT_EQ(Conta("ORVIK_CPP", 3), 48);
    EXPECT_TRUE(Editavel());

    boxes.clear();
    // Asked again, the deletion goes ahead for all twelve months in both tables.
    form->btnDelete->click();
    EXPECT_EQ(boxes.boxes().size(), 1u) << testsupport::Todas(boxes);
    EXPECT_EQ(Conta("ORVIK_CPP", 3), 0);
    EXPECT_EQ(Conta("ORVIK_CPS", 3), 0);
    EXPECT_EQ(Le("SELECT COUNT(*) FROM ORVIK_CPP WHERE EMPRESA <> 3") +
                  Le("SELECT COUNT(*) FROM ORVIK_CPS WHERE EMPRESA <> 3"),
              outras);
    EXPECT_TRUE(EmSelecao());
    // After deleting, the screen returns to selection with the dataset closed and no open
    // transaction.
    EXPECT_FALSE(shell::dm->cdsORVIK_CPP.active());
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM LOG_DB"), log);
}

// The entity is a whole number; a code no entity has opens the picker, on leaving the field and
// on filtering, and gives no rows.
TEST_F(Contribuicoes, UnknownEntityOpensThePicker) {
    // The entity field drops non-digits: "7x7" becomes "77".
    Digita(form->edEmpresa, "7x7");
    EXPECT_EQ(form->edEmpresa->text(), "77");
    int aberturas = 0;
    // The hook counts openings of the picker and rejects it, which stands for the user cancelling.
    pickers::quandoAbrir<TFrmPesquisaEmpresa>([&aberturas](TFrmPesquisaEmpresa& p) {
        ++aberturas;
        p.reject();
    });
    // Moving focus away from the entity field looks up 77, and finding no entity opens the picker.
    form->cboMesSAGRES->setFocus();
    EXPECT_EQ(aberturas, 1);

    // A month is chosen so that the filter gets past the month check and reaches the entity
    // lookup.
    form->cboMesSAGRES->setCurrentIndex(0);
    pickers::quandoAbrir<TFrmPesquisaEmpresa>([&aberturas](TFrmPesquisaEmpresa& p) {
        ++aberturas;
        p.reject();
    });
    form->btnFiltrar->click();
    EXPECT_EQ(aberturas, 2);
    // Cancelling the picker shows no box and creates no rows for 77.
    EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ORVIK_CPP WHERE EMPRESA = 77"), "0");
    EXPECT_TRUE(EmSelecao());

    // A known code shows the entity's name once the field is left.
    ASSERT_TRUE(pickers::mostraAtiva(*form));
    // A known code does not open the picker, and leaving the field fills the name label from
    // TABEMPRESA.
    Digita(form->edEmpresa, "2");
    form->cboMesSAGRES->setFocus();
    EXPECT_EQ(aberturas, 2);
    EXPECT_EQ(form->lblNome->text(), Um("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 2"));
}

// The screen must be registered under its class name so the shell can create it.
TEST_F(Contribuicoes, RegisteredAndZebraGrids) {
    shell::RegistroTelas telas;
    RegistraTelasCadastros(telas);
    QWidget dono;
    EXPECT_NE(qobject_cast<TFrmContrPrev*>(telas.cria("TFrmContrPrev", &dono).get()), nullptr);

    // Yes creates the fund's year, so the grid has four rows to paint.
    boxes.answer(Resposta::Yes);
    Filtra(1, "3");
    QTableView& g = *form->gdORVIK_CPP;
    auto* m = g.model();
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c)
        if (!g.isColumnHidden(c)) titulos << m->headerData(c, Qt::Horizontal).toString();
    // Eleven visible columns, with "Tipo" appearing twice: once before the regime and once before
    // the payroll.
    EXPECT_EQ(titulos,
              QStringList({"Tipo", "Regime", "Tipo", "Folha", "Base Calc.", U8("Vl. Remuneratório"),
                           "Vl. Devido", "Vl. Contabilizado", "Vl. Benef. Direto", "Vl. Recolhido",
                           "Valor Recol. Multas/Juros"}));
    // Description columns are read-only and amount columns are editable.
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(m->index(0, kBase)) & Qt::ItemIsEditable);
    // Zebra colours: row 0 takes the darker shade and row 1 the lighter one, while a selected row
    // takes the highlight whatever its parity.
    const QColor impar(218, 218, 197), par(249, 249, 247), destaque(255, 182, 108);
    EXPECT_EQ(CorPintada(g, 0, {}), impar);
    EXPECT_EQ(CorPintada(g, 1, {}), par);
    EXPECT_EQ(CorPintada(g, 2, QStyle::State_Selected), destaque);
    // The amount column of the insured grid follows the same zebra: row 3 gets the lighter shade.
    EXPECT_EQ(CorPintada(*form->gdORVIK_CPS, 3, {}, kBase), par);
}

TEST_F(Contribuicoes, Pictures) {
    // Screenshots are written only when ORVIK_SHOTS names a folder; otherwise the test is skipped.
    const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
    if (pasta.isEmpty()) GTEST_SKIP() << "ORVIK_SHOTS not set";
    QDir().mkpath(pasta);
    Filtra(1, "1");
    form->resize(1100, 560);
    form->grab().save(pasta + "/contribuicoes.png");
}

}  // namespace
