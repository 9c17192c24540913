/*
 * Drives the political-agent register screen TFrmAgPolitico through its buttons, edits, keys and
 * grid as a user would. Each outcome is checked by SQL on the demo database and by the message
 * boxes recorded in boxes. Every test gets a new form, shown on an active window in SetUp and
 * destroyed in TearDown ahead of the base fixture's teardown. Helpers fill the edit page with
 * valid values, read the codes listed in the grid, tell edit mode from browse mode by the Ok and
 * Insert buttons, and load a record by double-clicking its row on the list page. The checks assume
 * seven demo agents, coded 1 to 7.
 */
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>

#include "app/TelasCadastros.h"
#include "components/EDBDate.h"
#include "registers/TFrmAgPolitico.h"
#include "support.h"

using namespace cadastros;
using platform::dialogs::Result;
using platform::sql::DatasetState;

namespace {

// The agent register shown on an active window, as the main window shows it.
class Agentes : public CadastroTest {
protected:
    std::unique_ptr<TFrmAgPolitico> form;

    void SetUp() override {
        CadastroTest::SetUp();
        form = std::make_unique<TFrmAgPolitico>();
        // The screen must be active before the tests click and type into it.
        ASSERT_TRUE(pickers::mostraAtiva(*form));
    }
    void TearDown() override {
        form.reset();
        CadastroTest::TearDown();
    }

    // Every field of the edit page filled with valid values but those in `menos`.
    void Preenche(const QStringList& menos = {}) {
        TFrmAgPolitico& f = *form;
        // The date is typed as the digits 01022018, which the database later returns as
        // 2018-02-01.
        if (!menos.contains("DATA")) Digita(f.EvDBDateEdit1, "01022018");
        const std::pair<QLineEdit*, const char*> textos[] = {
            {f.DBEdit9, "11144477735"},
            {f.DBEdit3, "9876543"},
            {f.DBEdit4, "SDS-PE"},
            {f.DBEdit2, "RITA DE CÁSSIA NOVA"},
            {f.DBEdit10, "SÃO BENTO DO AGRESTE"},
            {f.DBEdit5, "PE"},
            {f.DBEdit6, "rita@saobento.pe.gov.br"},
        };
        // Listed in the same order as textos: nomes[i] is the key that leaves textos[i] empty.
        const char* nomes[] = {"CPF", "RG", "ORGAO", "NOME", "MUNICIPIO", "UF", "EMAIL"};
        for (size_t i = 0; i < std::size(textos); ++i)
            if (!menos.contains(nomes[i])) Digita(textos[i].first, U8(textos[i].second));
        // Index 4 of the type list is stored as TIPO 5 and shows as SECRETÁRIO MUNICIPAL. The
        // tests below show that the stored value is the index plus one.
        if (!menos.contains("TIPO")) f.RzDBComboBox1->setCurrentIndex(4);
    }
    // Reads column 0, the code, of every grid row, in the order shown.
    QStringList Lista() {
        QStringList r;
        auto* m = form->DBGrid1->model();
        for (int i = 0; i < m->rowCount(); ++i) r << m->index(i, 0).data().toString();
        return r;
    }
    // Edit mode is recognised by Ok being enabled while Insert is disabled.
    bool Editando() const { return form->BitOk->isEnabled() && !form->BitInsirir->isEnabled(); }
    // The code of the current record of the shared cdsAGENTE, or an empty string when that dataset
    // is closed or empty.
    QString CodigoCarregado() const {
        auto& r = shell::dm->cdsAGENTE;
        return r.active() && !r.isEmpty() ? r.fieldByName("CODIGO").asString() : QString();
    }
    // Loads a record the way a user does: find its row in the list, switch to the list page and
    // double-click it. A fatal assertion here returns only from this helper.
    void Carrega(const QString& codigo) {
        const int linha = int(Lista().indexOf(codigo));
        ASSERT_GE(linha, 0) << codigo.toStdString();
        form->PagMan->setCurrentWidget(form->TabVis);
        pickers::clicaDuploLinha(*form->DBGrid1, linha);
        ASSERT_EQ(CodigoCarregado(), codigo);
    }
};

// The grid's fourth column shows the type by name; for example, row 4 reads SECRETARIO MUNICIPAL.
TEST_F(Agentes, OpensBrowsingTheWholeList) {
    EXPECT_EQ(form->windowTitle(), U8("Cadastro de Agente Político"));
    EXPECT_EQ(form->PagMan->currentWidget(), form->TabCad);
    EXPECT_EQ(Lista(), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(form->pnMsg->text(), ".: 7 Registros encontrados.");
    auto* m = form->DBGrid1->model();
    EXPECT_EQ(m->index(4, 3).data().toString().trimmed(), "SECRETARIO MUNICIPAL");
    EXPECT_EQ(m->index(5, 3).data().toString().trimmed(), "OUTROS");
    // Browse mode: the record's controls are locked, the top bar works, the search stays usable.
    EXPECT_FALSE(form->DBEdit2->isEnabled());
    EXPECT_FALSE(form->EvDBDateEdit1->isEnabled());
    EXPECT_FALSE(form->RzDBComboBox1->isEnabled());
    EXPECT_FALSE(form->BitOk->isEnabled());
    EXPECT_FALSE(form->BitCancelar->isEnabled());
    EXPECT_TRUE(form->BitInsirir->isEnabled());
    EXPECT_TRUE(form->spNext->isEnabled());
    EXPECT_TRUE(form->BitPesquisar->isEnabled());
    EXPECT_TRUE(form->edPesquisar->isEnabled());
    EXPECT_FALSE(form->spHelp->isVisible());
}

// The program registers the screen, so the main window's "Agentes Políticos" entry opens it.
TEST_F(Agentes, RegisteredForTheMainWindow) {
    // The registry builds the screen from its class name and parents it to the given owner.
    shell::RegistroTelas telas;
    RegistraTelasCadastros(telas);
    QWidget dono;
    auto tela = telas.cria("TFrmAgPolitico", &dono);
    ASSERT_NE(qobject_cast<TFrmAgPolitico*>(tela.get()), nullptr);
    EXPECT_EQ(tela->parentWidget(), &dono);
}

// Insert, change and delete an agent as a user would; every row is read back by SQL and the
// audit log gains nothing.
TEST_F(Agentes, InsertChangeAndDeleteAnAgent) {
    // Taken before any change, so the final check shows that no audit row was added.
    const QString log = Um("SELECT COUNT(*) FROM LOG_DB");

    form->BitInsirir->click();
    ASSERT_TRUE(Editando());
    // A new record starts with the focus on the date.
    EXPECT_EQ(QApplication::focusWidget(), form->EvDBDateEdit1);
    Preenche();
    form->BitOk->click();
    ASSERT_FALSE(Editando()) << testsupport::Todas(boxes);
    EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);
    // The save is committed: no transaction is left open.
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
    // The trigger numbered the row; the form shows that number and lists the row.
    EXPECT_EQ(Le("SELECT CODIGO FROM MALDO_AGENTEPOLITICO WHERE CPF = '11144477735'"),
              QStringList{"8"});
    EXPECT_EQ(Le("SELECT NOME || '|' || TIPO || '|' || DATA || '|' || UF FROM "
                 "MALDO_AGENTEPOLITICO WHERE CODIGO = 8"),
              QStringList{U8("RITA DE CÁSSIA NOVA|5|2018-02-01|PE")});
    // The form shows the code the database gave, and the list and counter are refreshed to eight
    // rows.
    EXPECT_EQ(form->DBEdit1->text(), "8");
    EXPECT_EQ(CodigoCarregado(), "8");
    EXPECT_EQ(Lista().last(), "8");
    EXPECT_EQ(form->pnMsg->text(), ".: 8 Registros encontrados.");

    // Changing reaches that same row.
    form->BitAlterar->click();
    ASSERT_TRUE(Editando());
    Digita(form->DBEdit2, "RITA NOVA ALTERADA");
    form->RzDBComboBox1->setCurrentIndex(5);
    form->BitOk->click();
    ASSERT_FALSE(Editando()) << testsupport::Todas(boxes);
    EXPECT_EQ(Le("SELECT NOME || '|' || TIPO FROM MALDO_AGENTEPOLITICO WHERE CODIGO = 8"),
              QStringList{"RITA NOVA ALTERADA|6"});
    // Changing updates row 8 in place: the table still has eight rows.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_AGENTEPOLITICO"), "8");

    // Excluir asks first; No keeps the row, Yes deletes it.
    boxes.answer(Result::No);
    form->BitExcluir->click();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    const auto& pergunta = boxes.boxes()[0];
    EXPECT_EQ(pergunta.caption, "ORVIK");
    EXPECT_EQ(pergunta.text, U8("Deseja Realmente Excluir o Agente Político?"));
    EXPECT_EQ(pergunta.icon, platform::dialogs::Icon::Question);
    EXPECT_EQ(pergunta.buttons, platform::dialogs::Buttons::YesNo);
    EXPECT_EQ(pergunta.owner, platform::dialogs::Owner::Kind::None);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_AGENTEPOLITICO WHERE CODIGO = 8"), "1");

    boxes.answer(Result::Yes);
    // With Yes, the row is deleted and the list is back to the seven demo rows. boxes was not
    // cleared, so two boxes in all means this click showed one.
    form->BitExcluir->click();
    EXPECT_EQ(boxes.boxes().size(), 2u) << testsupport::Todas(boxes);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_AGENTEPOLITICO WHERE CODIGO = 8"), "0");
    EXPECT_EQ(Lista(), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM LOG_DB"), log);
}

TEST_F(Agentes, CancelAfterInsertLeavesNothing) {
    form->BitInsirir->click();
    Preenche();
    form->BitCancelar->click();
    EXPECT_FALSE(Editando());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_AGENTEPOLITICO"), "7");
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
    EXPECT_FALSE(shell::TransacaoGlobal.Ativa());
    EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);
}

// With no record loaded, Excluir explains how to choose one instead of asking, and deletes
// nothing.
TEST_F(Agentes, DeleteWithNothingLoadedAsksNothing) {
    form->BitExcluir->click();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text,
              U8("Nenhum Agente Político foi selecionado!!!\rPara selecionar dê um duplo click "
                 "no Agente Político que deseja excluir!!!"));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_AGENTEPOLITICO"), "7");
}

// Each required field left empty stops Ok with its own message and the focus on its control;
// the date is checked first.
TEST_F(Agentes, RequiredFieldsInOrder) {
    struct Caso {
        QStringList vazios;
        QString rotulo;
        const char* controle;
    };
    // The first case leaves three fields empty, but only the date's message appears, which shows
    // that the date is checked before the others.
    const Caso casos[] = {
        {{"DATA", "CPF", "NOME"}, "Data de Cadastro", "EvDBDateEdit1"},
        {{"CPF"}, "CPF do Agente", "DBEdit9"},
        {{"RG"}, "RG do Agente", "DBEdit3"},
        {{"ORGAO"}, U8("Orgão Expedidor"), "DBEdit4"},
        {{"NOME"}, "Nome do Agente", "DBEdit2"},
        {{"MUNICIPIO"}, "Cidade", "DBEdit10"},
        {{"UF"}, "UF", "DBEdit5"},
        {{"EMAIL"}, "e-mail", "DBEdit6"},
        {{"TIPO"}, U8("Tipo de Agente Político"), "RzDBComboBox1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo.toStdString());
        boxes.clear();
        form->BitInsirir->click();
        Preenche(c.vazios);
        // Blanks alone count as empty.
        if (c.vazios == QStringList{"NOME"}) Digita(form->DBEdit2, "   ");
        form->BitOk->click();
        ASSERT_EQ(boxes.boxes().size(), 1u) << testsupport::Todas(boxes);
        EXPECT_EQ(boxes.boxes()[0].text,
                  U8("Campo \"") + c.rotulo + U8("\" de Preenchimento Obrigatório"));
        EXPECT_EQ(form->focusWidget()->objectName(), c.controle);
        EXPECT_TRUE(Editando());
        // Cancel ends each case so that the next Insert starts a new record.
        form->BitCancelar->click();
    }
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_AGENTEPOLITICO"), "7");
}

// A CPF with wrong check digits holds Enter, Down and Up; Tab leaves it, and Ok saves it.
TEST_F(Agentes, WrongCpfHoldsTheArrowAndEnterKeys) {
    form->BitInsirir->click();
    Preenche({"CPF"});
    // 11144477700 has wrong check digits; 11144477735 below is the valid form of the same number.
    Digita(form->DBEdit9, "11144477700");
    // Each of these keys shows the invalid-CPF message and keeps the focus in the CPF edit.
    for (int tecla : {Qt::Key_Return, Qt::Key_Down, Qt::Key_Up}) {
        boxes.clear();
        form->DBEdit9->setFocus();
        QTest::keyClick(form->DBEdit9, Qt::Key(tecla));
        EXPECT_EQ(QApplication::focusWidget(), form->DBEdit9) << tecla;
        EXPECT_EQ(testsupport::Caixas(boxes),
                  std::vector<QString>{U8("ORVIK|CPF do Agente Político Inválido!")})
            << tecla;
    }
    // A valid CPF moves on: Enter and Down forward, Up backward, and Enter is swallowed.
    Digita(form->DBEdit9, "11144477735");
    boxes.clear();
    // From the CPF edit, Enter moves to the RG edit and Up moves back to the date.
    QTest::keyClick(form->DBEdit9, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->DBEdit3);
    form->DBEdit9->setFocus();
    QTest::keyClick(form->DBEdit9, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), form->EvDBDateEdit1);
    EXPECT_TRUE(Editando());
    EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);

    Digita(form->DBEdit9, "11144477700");
    // Tab is not checked, so the invalid CPF can leave its edit, and Ok then saves it as typed.
    QTest::keyClick(form->DBEdit9, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), form->DBEdit9);
    form->BitOk->click();
    EXPECT_FALSE(Editando()) << testsupport::Todas(boxes);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_AGENTEPOLITICO WHERE CPF = '11144477700'"), "1");
}

// The database refuses: a manager refers to the agent, or a trigger rejects the insert. The
// translated message is shown, nothing is saved and the user's record is kept.
TEST_F(Agentes, RefusalsAreTranslatedAndKeepTheRecord) {
    // A foreign key from MALDO_GESTOR to the agents makes deleting agent 1 fail.
    Executa(
        "ALTER TABLE MALDO_GESTOR ADD CONSTRAINT FK_GESTOR_AGENTE FOREIGN KEY (CODIGO_AG) "
        "REFERENCES MALDO_AGENTEPOLITICO (CODIGO)");
    shell::dm->Conexao.close();
    Carrega("1");
    boxes.answer(Result::Yes);
    form->BitExcluir->click();
    EXPECT_TRUE(testsupport::Contem(boxes, "Erro de chave estrangeira"))
        << testsupport::Todas(boxes);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_AGENTEPOLITICO WHERE CODIGO = 1"), "1");
    EXPECT_EQ(CodigoCarregado(), "1");
    // After the refused delete, agent 1 stays loaded with no pending change and no open
    // transaction.
    EXPECT_EQ(shell::dm->cdsAGENTE.changeCount(), 0);
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
    EXPECT_FALSE(Editando());

    Executa("CREATE EXCEPTION E_AGENTE_RECUSADO 'agente recusado'");
    // This trigger refuses every insert into the agents with the exception's text, which the form
    // shows.
    Executa(
        "CREATE TRIGGER RECUSA_AGENTE FOR MALDO_AGENTEPOLITICO ACTIVE BEFORE INSERT "
        "POSITION 10 AS BEGIN EXCEPTION E_AGENTE_RECUSADO; END");
    shell::dm->Conexao.close();
    boxes.clear();
    form->BitInsirir->click();
    Preenche();
    form->BitOk->click();
    EXPECT_TRUE(testsupport::Contem(boxes, "agente recusado")) << testsupport::Todas(boxes);
    EXPECT_TRUE(Editando());
    // The fields keep the values Preenche typed, including the date 01022018 as 2018-02-01 and
    // type index 4.
    EXPECT_EQ(form->DBEdit2->text(), U8("RITA DE CÁSSIA NOVA"));
    EXPECT_EQ(form->EvDBDateEdit1->DateValue(), QDate(2018, 2, 1));
    EXPECT_EQ(form->RzDBComboBox1->currentText(), U8("SECRETÁRIO MUNICIPAL"));
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_AGENTEPOLITICO"), "7");

    // Once the trigger is gone, Ok saves the very values kept.
    Executa("DROP TRIGGER RECUSA_AGENTE");
    shell::dm->Conexao.close();
    form->BitOk->click();
    EXPECT_FALSE(Editando());
    EXPECT_EQ(Le("SELECT NOME FROM MALDO_AGENTEPOLITICO WHERE CPF = '11144477735'"),
              QStringList{U8("RITA DE CÁSSIA NOVA")});
}

// The list's search, as the user types it, run by Firebird.
TEST_F(Agentes, SearchBindsTheTypedText) {
    struct Caso {
        bool codigo;
        QString texto;
        QStringList esperado;
    };
    // Name searches are case-sensitive and treat a quote as a plain character. Code searches
    // ignore surrounding blanks and find nothing for non-numeric or SQL-shaped text. An empty text
    // lists all seven, and a 150-character name finds nothing without raising an error.
    const Caso casos[] = {
        {false, U8("GRAÇAS"), {"1"}},
        {false, U8("graças"), {}},  // the name is compared as typed
        {false, U8("D'ÁVILA"), {"7"}},
        {false, "", {"1", "2", "3", "4", "5", "6", "7"}},
        {true, "2", {"2"}},
        {true, " 2 ", {"2"}},
        {true, "", {"1", "2", "3", "4", "5", "6", "7"}},
        {true, "abc", {}},
        {true, "1 OR 1=1", {}},
        {false, "' OR ''='", {}},
        {false, QString(150, 'A'), {}},
    };
    form->PagMan->setCurrentWidget(form->TabVis);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        (c.codigo ? form->rdCodigo : form->rdDescricao)->setChecked(true);
        form->edPesquisar->setText(c.texto);
        form->BitPesquisar->click();
        EXPECT_EQ(Lista(), c.esperado);
        // The counter follows the rows found; for example, .: 1 Registros encontrados. for GRAÇAS.
        EXPECT_EQ(form->pnMsg->text(),
                  ".: " + QString::number(c.esperado.size()) + " Registros encontrados.");
    }
    EXPECT_TRUE(erros.empty());
    EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);
}

TEST_F(Agentes, NavigationKeepsOrDropsTheSearch) {
    form->rdDescricao->setChecked(true);
    form->edPesquisar->setText("DE");  // ANTÔNIO CARLOS DE LIMA and LÚCIA HELENA DE ASSUNÇÃO
    form->BitPesquisar->click();
    const QStringList filtrada = Lista();
    ASSERT_EQ(filtrada, QStringList({"2", "4"}));

    // Next and Previous walk the search and stop at its ends.
    form->spNext->click();
    EXPECT_EQ(CodigoCarregado(), "4");
    form->spNext->click();
    // At the last row of the search, Next keeps agent 4 loaded.
    EXPECT_EQ(CodigoCarregado(), "4");
    form->spPrior->click();
    EXPECT_EQ(CodigoCarregado(), "2");
    form->spPrior->click();
    EXPECT_EQ(CodigoCarregado(), "2");
    EXPECT_EQ(Lista(), filtrada);

    // First and Last list everything again.
    form->spLast->click();
    EXPECT_EQ(CodigoCarregado(), "7");
    EXPECT_EQ(Lista().size(), 7);
    form->spFirst->click();
    EXPECT_EQ(CodigoCarregado(), "1");

    // Next moves on from the row a double click loaded.
    Carrega("5");
    form->spNext->click();
    // Next goes from row 5 to row 6 without entering edit mode.
    EXPECT_EQ(CodigoCarregado(), "6");
    EXPECT_FALSE(Editando());
    EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);

    // A list that cannot be read says so.
    Executa("ALTER TABLE MALDO_AGENTEPOLITICO ALTER COLUMN NOME TO NOME_ANTIGO");
    shell::dm->Conexao.close();
    form->spFirst->click();
    ASSERT_FALSE(boxes.boxes().empty());
    const auto& erro = boxes.boxes().back();
    EXPECT_EQ(erro.caption, "Erro");
    EXPECT_EQ(erro.text, "Erro ao Abrir o Registro!");
    EXPECT_EQ(erro.icon, platform::dialogs::Icon::Error);
    EXPECT_EQ(erro.ownerWindow, form.get());
}

// Zebra rows by record number, the highlight on the chosen row, and sorting by column title.
TEST_F(Agentes, ListColoursAndTitleSort) {
    QTableView& grade = *form->DBGrid1;
    auto* delegado = grade.itemDelegate();
    ASSERT_NE(qobject_cast<shell::TCorLinhaGrade*>(delegado), nullptr);
    // Colours follow the row's parity. Grid rows 0 and 2, records 1 and 3, get the odd colour, and
    // rows 1 and 5 get the even one. Selected or focused rows get the highlight whatever their
    // parity.
    const auto cor = [&](int linha, QStyle::State estado) {
        return CorPintada(grade, linha, estado);
    };
    const QColor impar(218, 218, 197), par(249, 249, 247), destaque(255, 182, 108);
    EXPECT_EQ(cor(0, {}), impar);
    EXPECT_EQ(cor(1, {}), par);
    EXPECT_EQ(cor(2, {}), impar);
    EXPECT_EQ(cor(5, {}), par);
    EXPECT_EQ(cor(1, QStyle::State_Selected), destaque);
    EXPECT_EQ(cor(2, QStyle::State_HasFocus), destaque);
    EXPECT_EQ(cor(3, QStyle::State_Selected | QStyle::State_HasFocus), destaque);

    // A first click on the NOME title sorts ascending by the idxNOMEAsc index; a second click on
    // the same title switches it to idxNOMEDec.
    form->DBGrid1TitleClick(2);  // NOME
    EXPECT_EQ(form->cdsLista.indexName(), "idxNOMEAsc");
    EXPECT_EQ(grade.model()->index(0, 2).data().toString(), U8("ANTÔNIO CARLOS DE LIMA"));
    form->DBGrid1TitleClick(2);
    EXPECT_EQ(form->cdsLista.indexName(), "idxNOMEDec");
    EXPECT_EQ(grade.model()->index(0, 2).data().toString(), U8("PEDRO ALVES SECRETÁRIO"));

    // A title click on an empty list does nothing.
    form->rdCodigo->setChecked(true);
    form->edPesquisar->setText("999");
    form->BitPesquisar->click();
    // Code 999 leaves the list empty before the title click.
    ASSERT_TRUE(form->cdsLista.isEmpty());
    const QString antes = form->cdsLista.indexName();
    form->DBGrid1TitleClick(0);
    EXPECT_EQ(form->cdsLista.indexName(), antes);
}

// Pictures of the two pages in both modes, for the record.
TEST_F(Agentes, Pictures) {
    const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
    if (pasta.isEmpty()) GTEST_SKIP() << "ORVIK_SHOTS not set";
    QDir().mkpath(pasta);
    // The pictures show agent 1 on both pages, first browsing and then in edit mode after Alterar.
    // Cancel at the end leaves edit mode before teardown.
    form->resize(760, 560);
    Carrega("1");
    form->PagMan->setCurrentWidget(form->TabCad);
    form->grab().save(pasta + "/agentes_cadastro_consulta.png");
    form->PagMan->setCurrentWidget(form->TabVis);
    form->grab().save(pasta + "/agentes_lista_consulta.png");
    form->BitAlterar->click();
    form->grab().save(pasta + "/agentes_cadastro_edicao.png");
    form->PagMan->setCurrentWidget(form->TabVis);
    form->grab().save(pasta + "/agentes_lista_edicao.png");
    form->BitCancelar->click();
}

}  // namespace
