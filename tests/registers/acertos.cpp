// The export-reference fix-ups: "Acerta Informações Gerais para Importação" with its searches,
// and the three grid screens of the chart of accounts, the bank accounts and the staged
// suppliers, over the demo and fixture rows of their own.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>

#include "app/TelasCadastros.h"
#include "components/EDateEd.h"
#include "registers/TfrmAcertaFornecedorPI.h"
#include "registers/TfrmAcerto.h"
#include "registers/TfrmContaContabilPI.h"
#include "registers/TfrmContaCorrentePI.h"
#include "registers/TfrmCosulta.h"
#include "support.h"

namespace {

using cadastros::TelaTest;
using pickers::U8;

// Records of every kind the screens move, apart from the demo's.
const char* const kFixture[] = {
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('9901', 'PROGRAMA DE ACERTO', "
    "'2018-01-01')",
    "INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS) VALUES ('9901', 'OBJETIVO DE ACERTO')",
    "INSERT INTO TABPROJATIV (PROJATIV, NOME, DT_INSERIR) VALUES ('9901', 'ACAO DE ACERTO', "
    "'2018-01-01')",
    "INSERT INTO TABUNIDADE (CODLO, NOME, PODER, ORGAO, UNIDADE, DT_INSERIR) VALUES "
    "('9990101', 'UNIDADE DE ACERTO', '99', '901', '01', '2018-01-01')",
    "INSERT INTO DESORC (PROJATIV, CODLO) VALUES ('9901', '9990101')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, CATEC, BALCO, DT_INSERIR) VALUES "
    "(99001, 1, '9990101', 'N', '33903099', '321101', '2018-01-01')",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, DT_INSERIR) VALUES "
    "('991', '001', 'VINCULO DE ACERTO UM', '2018-01-01')",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, DT_INSERIR) VALUES "
    "('992', '001', 'VINCULO DE ACERTO DOIS', '2018-01-01')",
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, DT_INSERIR) VALUES (99001, '99990000', 1, "
    "'N', '2018-01-01')",
    "INSERT INTO CONPLA_ZENP (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (1, '999901', "
    "'CONTA DE ACERTO A', 'D', '2018-01-15')",
    "INSERT INTO CONPLA_ZENP (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (2, '999901', "
    "'CONTA DE ACERTO A', 'D', '2018-01-31')",
    "INSERT INTO CONPLA_ZENP (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (1, '999902', "
    "'CONTA DE ACERTO B', 'C', '2018-02-01')",
    "INSERT INTO CONPLA_ZENP (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (1, '999903', "
    "'CONTA DE ACERTO C', 'C', NULL)",
    "INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME) VALUES ('99000000000191', '01.2018', "
    "'FORNECEDOR DE ACERTO JANEIRO')",
    "INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME) VALUES ('99000000000272', '02.2018', "
    "'FORNECEDOR DE ACERTO FEVEREIRO')",
    "INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME) VALUES ('99000000000353', NULL, "
    "'FORNECEDOR DE ACERTO SEM REFERENCIA')",
};

// A date column as dd.mm.yyyy ("NULL" for none), read on a connection of its own.
QString ComoData(const char* coluna) {
    // Day and month are padded to two digits and joined with dots, so 2018-05-01 reads 01.05.2018.
    // A NULL date makes the whole concatenation NULL, which COALESCE turns into the text NULL.
    return QStringLiteral(
               "COALESCE(LPAD(EXTRACT(DAY FROM %1), 2, '0') || '.' || LPAD(EXTRACT(MONTH FROM "
               "%1), 2, '0') || '.' || EXTRACT(YEAR FROM %1), 'NULL')")
        .arg(QLatin1String(coluna));
}

// Base of the fix-up screen tests over any screen type Tela. The fixture rows are inserted through
// Prepara, and errors gathered in erros fail the test at teardown.
template <class Tela>
class AcertoBase : public TelaTest<Tela> {
protected:
    void Prepara() override {
        for (const char* f : kFixture) this->Executa(QString::fromUtf8(f));
    }
    void TearDown() override {
        // Errors are reported before the base teardown runs, so each one shows as a separate
        // failure of this test.
        for (const std::string& e : this->erros) ADD_FAILURE() << "erro: " << e;
        TelaTest<Tela>::TearDown();
    }
    // Copies testsupport::Caixas into a QStringList so the result compares directly with
    // QStringList literals. Each entry reads caption|text, as the expected values show.
    QStringList Caixas() {
        QStringList r;
        for (const QString& c : testsupport::Caixas(this->boxes)) r << c;
        return r;
    }
    // Reads, through Um, the DT_INSERIR of the row that the condition selects, formatted by
    // ComoData.
    QString Data(const QString& tabela, const QString& condicao) {
        return this->Um("SELECT " + ComoData("DT_INSERIR") + " FROM " + tabela + " WHERE " +
                        condicao);
    }
};

using AcertoGeral = AcertoBase<TfrmAcerto>;

// Every reference box lists the twelve months of 2018 with none chosen, and the screen registry
// can build each fix-up screen from its class name.
TEST_F(AcertoGeral, ReferencesAreTheMonthsOfTheExercise) {
    EXPECT_EQ(form->windowTitle(), U8("Acerta Informações Gerais para Importação"));
    for (QComboBox* c : form->referencias) {
        ASSERT_EQ(c->count(), 12);
        EXPECT_EQ(c->itemText(0), "01.2018");
        EXPECT_EQ(c->itemText(4), "05.2018");
        EXPECT_EQ(c->itemText(11), "12.2018");
        EXPECT_EQ(c->currentIndex(), -1);
    }
    shell::RegistroTelas telas;
    RegistraTelasCadastros(telas);
    QWidget dono;
    for (const char* t : {"TfrmAcerto", "TfrmContaCorrentePI", "TfrmAcertaFornecedorPI",
                          "TfrmRelUnidade", "TfrmContaContabilPI"})
        EXPECT_NE(telas.cria(t, &dono), nullptr) << t;
}

// "Executar" of every group: found, not found, empty code, empty reference, a quote, and a
// fund link typed without its zeros.
TEST_F(AcertoGeral, ExecutarOverTheSixGroups) {
    using G = TfrmAcerto::Grupo;
    // The message each successful Executar shows, as caption|text.
    const QString ok = U8("ATENÇÃO|Operação Efetuada Com Sucesso!");
    struct Caso {
        G grupo;
        const char* codigo;
        int mes;  // 0: no reference chosen
        QString caixa;
        const char* tabela;
        const char* condicao;
        const char* data;  // DT_INSERIR afterwards
    };
    // Cases run in order on the same rows, so a refused case expects the date the previous case
    // wrote. The second Programa case still reads 01.05.2018, which shows that an unknown code, an
    // empty edit, an unchosen month, or a code holding a quote or SQL text writes nothing. Vinculo
    // code 1 finds nothing, and the fixture's 01.01.2018 stays.
    const Caso casos[] = {
        {G::Programa, "9901", 5, ok, "TABPROGRAMA", "PROGRAMA = '9901'", "01.05.2018"},
        {G::Programa, "9998", 6,
         U8("ATENÇÃO|Programa Não Encontrada, Verifique a Existencia dessa Conta"), "TABPROGRAMA",
         "PROGRAMA = '9901'", "01.05.2018"},
        {G::Programa, "", 6, U8("ORVIK|Digite um Programa Antes de Executar ..."), "TABPROGRAMA",
         "PROGRAMA = '9901'", "01.05.2018"},
        {G::Programa, "9901", 0, U8("ORVIK|Selecione um Referência Antes de Executar ..."),
         "TABPROGRAMA", "PROGRAMA = '9901'", "01.05.2018"},
        {G::Programa, "99'1", 6,
         U8("ATENÇÃO|Programa Não Encontrada, Verifique a Existencia dessa Conta"), "TABPROGRAMA",
         "PROGRAMA = '9901'", "01.05.2018"},
        {G::Acao, "9901", 3, ok, "TABPROJATIV", "PROJATIV = '9901'", "01.03.2018"},
        {G::Acao, "", 3, U8("ORVIK|Digite uma Ação Antes de Executar ..."), "TABPROJATIV",
         "PROJATIV = '9901'", "01.03.2018"},
        {G::Acao, "x'", 4, U8("ATENÇÃO|Ação Não Encontrada, Verifique a Existencia dessa Conta"),
         "TABPROJATIV", "PROJATIV = '9901'", "01.03.2018"},
        {G::Unidade, "9990101", 2, ok, "TABUNIDADE", "CODLO = '9990101'", "01.02.2018"},
        {G::Unidade, "9990199", 2,
         U8("ATENÇÃO|Unidade Não Encontrada, Verifique a Existencia dessa Unidade"), "TABUNIDADE",
         "CODLO = '9990101'", "01.02.2018"},
        {G::Unidade, "", 2, U8("ORVIK|Digite uma Unidade Antes de Executar ..."), "TABUNIDADE",
         "CODLO = '9990101'", "01.02.2018"},
        {G::Dotacao, "99001", 12, ok, "DESDIS", "FICHA = 99001", "01.12.2018"},
        {G::Dotacao, "99001'", 11,
         U8("ATENÇÃO|Ficha Não Encontrada, Verifique a Existencia dessa Ficha"), "DESDIS",
         "FICHA = 99001", "01.12.2018"},
        {G::Dotacao, "1 OR 1=1", 11,
         U8("ATENÇÃO|Ficha Não Encontrada, Verifique a Existencia dessa Ficha"), "DESDIS",
         "FICHA = 99001", "01.12.2018"},
        {G::Dotacao, "", 11, U8("ORVIK|Digite uma Ficha Antes de Executar ..."), "DESDIS",
         "FICHA = 99001", "01.12.2018"},
        {G::Vinculo, "1", 7,
         U8("ATENÇÃO|Vinculo Não Encontrada, Verifique a Existencia dessa Ficha"), "VINCODIGO",
         "VINGRUPO = '991'", "01.01.2018"},
        {G::Vinculo, "001", 7, ok, "VINCODIGO", "VINGRUPO = '991'", "01.07.2018"},
        {G::Vinculo, "", 7, U8("ORVIK|Digite um Vinculo Antes de Executar ..."), "VINCODIGO",
         "VINGRUPO = '992'", "01.07.2018"},
        {G::Receita, "99001", 9, ok, "RECDIS", "FICHA = 99001", "01.09.2018"},
        {G::Receita, "abc", 9,
         U8("ATENÇÃO|Ficha Não Encontrada, Verifique a Existencia dessa Ficha"), "RECDIS",
         "FICHA = 99001", "01.09.2018"},
        {G::Receita, "", 9, U8("ORVIK|Digite uma Ficha Antes de Executar ..."), "RECDIS",
         "FICHA = 99001", "01.09.2018"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " [" + c.codigo + "] " + std::to_string(c.mes));
        // Boxes from earlier cases are cleared so that each case expects exactly one message.
        boxes.clear();
        form->edits[c.grupo]->setText(QString::fromUtf8(c.codigo));
        // Month numbers map to combo indexes. mes 5 selects index 4, which is 05.2018, and the
        // row's date becomes 01.05.2018. mes 0 gives index -1, which clears the choice.
        form->referencias[c.grupo]->setCurrentIndex(c.mes - 1);
        form->executar[c.grupo]->click();
        EXPECT_EQ(Caixas(), QStringList{c.caixa});
        EXPECT_EQ(Data(c.tabela, c.condicao), c.data);
    }
    // A fund link's code moves every group that holds it.
    EXPECT_EQ(Le("SELECT " + ComoData("DT_INSERIR") +
                 " FROM VINCODIGO WHERE VINGRUPO IN ('991', '992') ORDER BY VINGRUPO"),
              QStringList({"01.07.2018", "01.07.2018"}));
    // No fix-up adds rows to LOG_DB: its count still equals log.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM LOG_DB"), log);
    EXPECT_TRUE(erros.empty());
}

// Each search opens the picker on Firebird, with and without a text, and the chosen row's code
// comes into the group's edit.
TEST_F(AcertoGeral, SearchesRunInFirebird) {
    using G = TfrmAcerto::Grupo;
    struct Caso {
        G grupo;
        const char* texto;
        const char* titulo;
        const char* codigo;
    };
    // Each text is typed in the picker, whose title names the column searched, and the one row
    // found gives the code that the edit receives. A unit search for 99901 returns 9990101, a
    // CATEC search and the revenue-code search both return ficha 99001, and the lower-case acerto
    // dois still finds its vínculo 001.
    const Caso casos[] = {
        {G::Programa, "9901", "Consulta - PROGRAMA", "9901"},
        {G::Acao, "9901", "Consulta - PROJATIV", "9901"},
        {G::Unidade, "99901", "Consulta - CODLO", "9990101"},
        {G::Dotacao, "33903099", "Consulta - CATEC", "99001"},
        {G::Vinculo, "acerto dois", "Consulta - VINCULO", "001"},
        {G::Receita, "99990000", "Consulta - CATEC", "99001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        form->edits[c.grupo]->clear();
        int semTexto = -1, comTexto = -1;
        QString titulo;
        // The handler must be set before the search button below opens the picker. It records the
        // row count before and after the typed search, then confirms the chosen row with OK.
        pickers::quandoAbrir<TfrmCosulta>([&](TfrmCosulta& p) {
            titulo = p.windowTitle();
            semTexto = p.cds.recordCount();
            p.ED->setText(QString::fromUtf8(c.texto));
            p.spPesquisar->click();
            comTexto = p.cds.recordCount();
            p.btnOK->click();
        });
        form->pesquisas[c.grupo]->click();
        EXPECT_EQ(titulo, c.titulo);
        // The typed text can only narrow the unfiltered list, and it must leave exactly one row.
        EXPECT_GE(semTexto, comTexto);
        EXPECT_EQ(comTexto, 1);
        EXPECT_EQ(form->edits[c.grupo]->text(), c.codigo);
    }
    // No search raised a message box.
    EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);
    EXPECT_TRUE(erros.empty());
}

// A quote in the search text is a character like any other.
TEST_F(AcertoGeral, SearchTextWithAQuoteFindsNothing) {
    int linhas = -1;
    pickers::quandoAbrir<TfrmCosulta>([&](TfrmCosulta& p) {
        // Text shaped like SQL is searched for literally: no row matches, Voltar returns no code,
        // and the unit row is still there.
        p.ED->setText("'); DELETE FROM TABUNIDADE; --");
        p.spPesquisar->click();
        linhas = p.cds.recordCount();
        p.btnVoltar->click();
    });
    form->pesquisas[TfrmAcerto::Unidade]->click();
    EXPECT_EQ(linhas, 0);
    EXPECT_TRUE(form->edits[TfrmAcerto::Unidade]->text().isEmpty());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM TABUNIDADE WHERE CODLO = '9990101'"), "1");
    EXPECT_TRUE(erros.empty());
}

// ---- The chart of accounts.

class ContaContabil : public AcertoBase<TfrmContaContabilPI> {
protected:
    // The fixture's accounts only.
    void FiltraAcerto(const QDate& data = {}) {
        // The prefix 9999 limits the grid to the fixture's accounts. A null QDate, the default,
        // leaves the date filter empty.
        form->edConta->setText("9999");
        form->EvDateFiltro->setDateValue(data);
        form->BitAplicar->click();
    }
    QStringList Datas() {
        // Each fixture account as BALCO/EMPRESA=date, ordered by account and entity, read straight
        // from the table.
        return Le("SELECT BALCO || '/' || EMPRESA || '=' || " + ComoData("DT_INSERIR") +
                  " FROM CONPLA_ZENP WHERE BALCO STARTING WITH '9999' ORDER BY BALCO, EMPRESA");
    }
    // The fixture's dates as Datas reads them: the baseline that every refused or discarded change
    // must leave in place.
    const QStringList kIniciais = {"999901/1=15.01.2018", "999901/2=31.01.2018",
                                   "999902/1=01.02.2018", "999903/1=NULL"};
};

// Only the one account in view takes the new date, and only once Ok saves. Account 999901 of
// entity 1 becomes 01.03.2018, while the same account of entity 2 keeps 31.01.2018.
TEST_F(ContaContabil, AlterarTodasUnderAFilterChangesOnlyTheRowsInView) {
    EXPECT_EQ(form->windowTitle(), U8("Acerta Elenco Contábil para Exportar para o  SAGRES"));
    form->edConta->setText("99990101");
    form->BitAplicar->click();
    EXPECT_EQ(Lista(5), QStringList{"99990101"});
    form->EvDateEdit1->setDateValue(QDate(2018, 3, 1));
    form->btnAlterarTodas->click();
    EXPECT_EQ(Datas(), kIniciais);  // nothing written before "&Salvar"
    form->btnOK->click();
    EXPECT_EQ(Caixas(), QStringList{U8("Atenção|Informações Salvas Com Sucesso!")});
    EXPECT_EQ(Datas(), QStringList({"999901/1=01.03.2018", "999901/2=31.01.2018",
                                    "999902/1=01.02.2018", "999903/1=NULL"}));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM LOG_DB"), log);
    EXPECT_TRUE(erros.empty());
}

// Cancelling after Alterar todas closes the screen, writes nothing and leaves no transaction open
// on the shared connection.
TEST_F(ContaContabil, VoltarDiscards) {
    FiltraAcerto();
    form->EvDateEdit1->setDateValue(QDate(2018, 4, 1));
    form->btnAlterarTodas->click();
    form->btncancelar->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Datas(), kIniciais);
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
}

// A refusal of the database undoes the whole save, says why, and keeps the edits, which a later
// save writes.
TEST_F(ContaContabil, SalvarWritesInOneTransactionAndReportsARefusal) {
    // The trigger refuses only account 999902, so the save fails partway through the four rows.
    // Afterwards every row still reads its initial date.
    Executa("CREATE EXCEPTION E_CONTA_RECUSADA 'conta recusada pelo teste'");
    Executa(
        "CREATE TRIGGER RECUSA_CONTA FOR CONPLA_ZENP ACTIVE BEFORE UPDATE AS BEGIN "
        "IF (NEW.BALCO = '999902') THEN EXCEPTION E_CONTA_RECUSADA; END");
    FiltraAcerto();
    form->EvDateEdit1->setDateValue(QDate(2018, 5, 1));
    form->btnAlterarTodas->click();
    form->btnOK->click();
    EXPECT_EQ(Datas(), kIniciais);
    EXPECT_FALSE(testsupport::Contem(boxes, U8("Informações Salvas Com Sucesso!")));
    EXPECT_TRUE(testsupport::Contem(boxes, "conta recusada pelo teste"))
        << testsupport::Todas(boxes);
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
    // The grid keeps all four pending dates after the refusal.
    EXPECT_EQ(Lista(4), QStringList({"01/05/2018", "01/05/2018", "01/05/2018", "01/05/2018"}));

    Executa("DROP TRIGGER RECUSA_CONTA");
    shell::dm->Conexao.close();
    boxes.clear();
    // With the trigger dropped, the same pending edits are saved without any new input, including
    // the account whose date was NULL.
    form->btnOK->click();
    EXPECT_EQ(Caixas(), QStringList{U8("Atenção|Informações Salvas Com Sucesso!")});
    EXPECT_EQ(Datas(), QStringList({"999901/1=01.05.2018", "999901/2=01.05.2018",
                                    "999902/1=01.05.2018", "999903/1=01.05.2018"}));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM LOG_DB"), log);
}

// Without a date, Alterar todas only warns, so the Ok that follows has nothing to write.
TEST_F(ContaContabil, AlterarTodasWithoutADate) {
    FiltraAcerto();
    form->btnAlterarTodas->click();
    EXPECT_EQ(Caixas(), QStringList{U8("Aviso|Data Inválida!")});
    form->btnOK->click();
    EXPECT_EQ(Datas(), kIniciais);
}

TEST_F(ContaContabil, CorrigirDatasMovesJanuaryToTheFirst) {
    form->BitCorrigir->click();
    EXPECT_EQ(Caixas(), QStringList{U8("ORVIK|Foi Corrigido as Datas Anteriores à 31/01/2018")});
    EXPECT_EQ(Datas(), QStringList({"999901/1=01.01.2018", "999901/2=01.01.2018",
                                    "999902/1=01.02.2018", "999903/1=NULL"}));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM CONPLA_ZENP WHERE DT_INSERIR > '2018-01-01' AND "
                 "DT_INSERIR <= '2018-01-31'"),
              "0");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM LOG_DB"), log);
}

// The text and date filters compare the account and the date, whatever the locale.
TEST_F(ContaContabil, FiltersGiveTheSameRowsUnderTwoLocales) {
    // The default locale is saved here and restored after the loop, so later tests see it
    // unchanged.
    const QLocale antes;
    std::vector<QStringList> vistos;
    for (const char* nome : {"pt_BR", "en_US"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(nome)));
        // Under each locale the test applies the 20.01.2018 date filter over the fixture accounts,
        // then a cleared filter, then the fixture accounts without a date. The date filter keeps
        // two of the four rows.
        FiltraAcerto(QDate(2018, 1, 20));
        QStringList r = Lista(5);
        r.sort();
        form->edConta->clear();
        form->BitAplicar->click();
        r << "|";
        FiltraAcerto();
        QStringList todas = Lista(5);
        todas.sort();
        r << todas;
        vistos.push_back(r);
    }
    QLocale::setDefault(antes);
    EXPECT_EQ(vistos[0], QStringList({"99990102", "99990201", "|", "99990101", "99990102",
                                      "99990201", "99990301"}));
    EXPECT_EQ(vistos[0], vistos[1]);
}

// A grid screen opened over a work screen leaves the shared connection as it is: the work
// screen's cursor and transaction go on.
TEST_F(ContaContabil, OpeningLeavesTheSharedConnectionAsItIs) {
    // A cursor and a transaction are opened on the shared connection, as a work screen would hold
    // them. After each grid screen is shown, closed and destroyed, the cursor must still be open
    // on its first row, EMPRESA 1, and the transaction still active.
    platform::sql::Query& q = shell::dm->qrAux;
    shell::dm->Conexao.startTransaction();
    q.close();
    q.setSql("SELECT EMPRESA FROM TABEMPRESA ORDER BY EMPRESA");
    q.open();
    std::vector<std::unique_ptr<QDialog>> telas;
    telas.push_back(std::make_unique<TfrmContaContabilPI>());
    telas.push_back(std::make_unique<TfrmContaCorrentePI>());
    telas.push_back(std::make_unique<TfrmAcertaFornecedorPI>());
    for (auto& tela : telas) {
        tela->show();
        tela->close();
        tela.reset();
    }
    EXPECT_TRUE(q.active());
    EXPECT_EQ(q.fieldByName("EMPRESA").asInteger(), 1);
    EXPECT_TRUE(shell::dm->Conexao.inTransaction());
    // Closed and rolled back so that the transaction started here ends with the test.
    q.close();
    shell::dm->Conexao.rollback();
}

// ---- Bank accounts and suppliers.

using ContaCorrente = AcertoBase<TfrmContaCorrentePI>;

// The entity list starts with the consolidated entry and has at least four items. Index 2 is
// entity 02, and applying it narrows the grid to the DESCON rows of entity 2.
TEST_F(ContaCorrente, EntityListAndItsFilter) {
    ASSERT_GE(form->cboEnt->count(), 4);
    EXPECT_EQ(form->cboEnt->itemText(0), "00 - CONSOLIDADO");
    EXPECT_TRUE(form->cboEnt->itemText(2).startsWith("02 - "));
    const QString todas = Um("SELECT COUNT(*) FROM DESCON");
    EXPECT_EQ(QString::number(form->DBGrid1->model()->rowCount()), todas);
    form->cboEnt->setCurrentIndex(2);
    form->BitAplicar->click();
    EXPECT_EQ(QString::number(form->DBGrid1->model()->rowCount()),
              Um("SELECT COUNT(*) FROM DESCON WHERE EMPRESA = 2"));
    for (const QString& e : Lista(6)) EXPECT_EQ(e, "2");
    // The date set for all rows reaches only entity 2: none of its rows keeps another date, and no
    // other entity has 2018-02-01.
    form->EvDateEdit1->setDateValue(QDate(2018, 2, 1));
    form->btnAlterarTodas->click();
    form->btnOK->click();
    EXPECT_EQ(Caixas(), QStringList{U8("Atenção|Informações Salvas Com Sucesso!")});
    EXPECT_EQ(Um("SELECT COUNT(*) FROM DESCON WHERE EMPRESA = 2 AND DT_INSERIR <> '2018-02-01'"),
              "0");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM DESCON WHERE EMPRESA <> 2 AND DT_INSERIR = '2018-02-01'"),
              "0");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM LOG_DB"), log);
}

using Fornecedor = AcertoBase<TfrmAcertaFornecedorPI>;

TEST_F(Fornecedor, FilterWithEmptyEditsDropsTheRowsWithoutReference) {
    EXPECT_EQ(form->windowTitle(), "Acerta de Forncedores para o  SAGRES");
    // Opened with no filter, the grid shows every SAGRES_FORNECEDOR row.
    const int todas = form->DBGrid1->model()->rowCount();
    EXPECT_EQ(QString::number(todas), Um("SELECT COUNT(*) FROM SAGRES_FORNECEDOR"));
    // Applying with empty edits drops exactly one row, the fixture supplier with no REF.
    form->BitAplicar->click();
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), todas - 1);
    form->edNome->setText("DE ACERTO");
    form->BitAplicar->click();
    EXPECT_EQ(Lista(1), QStringList({"99000000000191", "99000000000272"}));
    // Part of the CPF is enough: 0272 keeps only the February supplier.
    form->edCPF->setText("0272");
    form->BitAplicar->click();
    EXPECT_EQ(Lista(1), QStringList{"99000000000272"});
    form->edNome->setText("de acerto");  // as typed: case counts
    form->BitAplicar->click();
    EXPECT_TRUE(Lista(1).isEmpty());
    EXPECT_TRUE(erros.empty());
}

// With no reference chosen, the first Alterar todas only warns. The CPF filter then keeps the
// fixture suppliers that have a REF, so index 2 of the year box sets 03.2018 on two rows while the
// third stays NULL.
TEST_F(Fornecedor, AlterarTodasSetsTheReference) {
    form->btnAlterarTodas->click();
    EXPECT_EQ(Caixas(), QStringList{U8("Aviso|Referência Inválida!")});
    boxes.clear();
    form->edCPF->setText("99000000000");
    form->BitAplicar->click();
    form->cboAno->setCurrentIndex(2);
    form->btnAlterarTodas->click();
    form->btnOK->click();
    EXPECT_EQ(Caixas(), QStringList{U8("Atenção|Informações Salvas Com Sucesso!")});
    EXPECT_EQ(Le("SELECT COALESCE(REF, 'NULL') FROM SAGRES_FORNECEDOR WHERE CPFCNPJ STARTING "
                 "WITH '99000000000' ORDER BY CPFCNPJ"),
              QStringList({"03.2018", "03.2018", "NULL"}));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM LOG_DB"), log);
}

// The screens as the user sees them, kept with ORVIK_SHOTS.
TEST_F(ContaContabil, Pictures) {
    // Pictures are saved only when ORVIK_SHOTS names a folder; otherwise the test is skipped.
    const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
    if (pasta.isEmpty()) GTEST_SKIP() << "ORVIK_SHOTS not set";
    QDir().mkpath(pasta);
    FiltraAcerto();
    form->grab().save(pasta + "/acerto_elenco_contabil.png");
    TfrmAcerto acerto;
    // Each screen must be shown active before grab captures it.
    ASSERT_TRUE(pickers::mostraAtiva(acerto));
    acerto.grab().save(pasta + "/acerto_geral.png");
    TfrmContaCorrentePI correntes;
    ASSERT_TRUE(pickers::mostraAtiva(correntes));
    correntes.grab().save(pasta + "/acerto_contas_correntes.png");
    TfrmAcertaFornecedorPI fornecedores;
    ASSERT_TRUE(pickers::mostraAtiva(fornecedores));
    fornecedores.grab().save(pasta + "/acerto_fornecedores.png");
}

}  // namespace
