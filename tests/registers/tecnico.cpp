/*
 * Tests the technician register screen over the demo installation, with two extra technicians
 * added before the screen opens. Each test drives the form's buttons and controls as a user would.
 * Results are checked on the screen and by reading MALDO_RESPOSANVEL back on a connection of its
 * own. Message boxes are recorded and answered through `boxes`, so a test sets the answer before
 * clicking a button that asks. The audit log count taken at setup lets tests check that LOG_DB
 * gains no rows.
 */
#include <QCheckBox>
#include <QDir>
#include <QLabel>

#include "app/TelasCadastros.h"
#include "registers/TFrmTecnicoResponsavel.h"
#include "support.h"

using namespace cadastros;
using platform::dialogs::Result;

namespace {

// The technician register on the demo (technician 1, type 1) with two more technicians: 2 of
// type 2, deactivated, and 3 of type 1.
class Tecnico : public TelaTest<TFrmTecnicoResponsavel> {
protected:
    // TelaTest runs this before the fixture and before the form exists, so the screen's first
    // listing already holds these rows. Both rows pass CODIGO 0, yet the list shows codes 2 and 3,
    // so the database assigns the code on insert.
    void Prepara() override {
        Executa(QString::fromUtf8(
            "INSERT INTO MALDO_RESPOSANVEL (CODIGO, CPF, NOME, TIPO, EMAIL, MUNICIPIO, ESTADO, "
            "ATIVO) VALUES (0, '11144477735', 'MARTA TÉCNICA DE SOUZA', '2', 'marta@ex.com.br', "
            "'CARUARU', 'PE', 'N')"));
        // ATIVO is left out here, and the navigation test shows this technician with the box
        // unticked.
        Executa(QString::fromUtf8(
            "INSERT INTO MALDO_RESPOSANVEL (CODIGO, CPF, NOME, TIPO, EMAIL, MUNICIPIO, ESTADO) "
            "VALUES (0, '52998224725', 'PAULO CONTADOR NETO', '1', 'paulo@ex.com.br', "
            "'RECIFE', 'PE')"));
    }

    // The code of the row the data module's technician dataset is on, or an empty string when it
    // is closed or empty; tests use it to follow navigation and deletion.
    QString Carregado() {
        auto& r = shell::dm->cdsRESPO;
        return r.active() && !r.isEmpty() ? r.fieldByName("CODIGO").asString() : QString();
    }
    // Every required field filled but those in `menos`.
    void Preenche(const QStringList& menos = {}) {
        // `nomes` must keep the same order as this array, because index i ties a field name to the
        // control it leaves empty.
        const std::pair<QLineEdit*, const char*> textos[] = {
            {form->DBEdit9, "11144477735"},
            {form->DBEdit2, "RITA CONTADORA"},
            {form->DBEdit6, "rita@ex.com.br"},
            {form->DBEdit10, "GARANHUNS"},
            {form->DBEdit5, "PE"},
        };
        const char* nomes[] = {"CPF", "NOME", "EMAIL", "MUNICIPIO", "ESTADO"};
        for (size_t i = 0; i < std::size(textos); ++i)
            if (!menos.contains(nomes[i])) Digita(textos[i].first, U8(textos[i].second));
        // TIPO is a combo, not a text control, so it is handled outside the loop; index 1 saves
        // TIPO '2' and index 0 saves '1', as the insert and change steps show.
        if (!menos.contains("TIPO")) form->RzDBComboBox1->setCurrentIndex(1);
    }
    // A row as CPF|NOME|TIPO|CRC|ATIVO: a null CRC becomes empty and a null ATIVO becomes "NULL",
    // e.g. "11144477735|RITA CONTADORA|2|PE-012345|NULL" after a fresh insert.
    QString Linha(const QString& codigo) {
        return Um(
            "SELECT CPF || '|' || NOME || '|' || TIPO || '|' || COALESCE(CRC, '') || '|' || "
            "COALESCE(TRIM(ATIVO), 'NULL') FROM MALDO_RESPOSANVEL WHERE CODIGO = " +
            codigo);
    }
};

TEST_F(Tecnico, OpensWithTheListOfTechnicians) {
    EXPECT_EQ(form->windowTitle(), U8("Cadastro do Técnico Responsável pelo Envio"));
    EXPECT_EQ(Lista(), QStringList({"1", "2", "3"}));
    // Column 3 shows the type's description, not its code: 1 as CONTADOR and 2 as TÉCNICO DE
    // CONTABILIDADE.
    EXPECT_EQ(Lista(3), QStringList({"CONTADOR", U8("TÉCNICO DE CONTABILIDADE"), "CONTADOR"}));
    EXPECT_EQ(form->pnMsg->text(), ".: 3 Registros encontrados.");
    // The deactivation box stays disabled while the screen is only browsing.
    EXPECT_FALSE(form->RzDBCheckBox1->isEnabled());

    // The screen must also be reachable by its class name through the registry the main window
    // fills.
    shell::RegistroTelas telas;
    RegistraTelasCadastros(telas);
    QWidget dono;
    auto tela = telas.cria("TFrmTecnicoResponsavel", &dono);
    EXPECT_NE(qobject_cast<TFrmTecnicoResponsavel*>(tela.get()), nullptr);
}

// Insert (a formatted CPF is kept as its digits), change, the deactivation box, cancel and
// delete; the audit log gains nothing.
TEST_F(Tecnico, InsertChangeDeactivateAndDelete) {
    form->BitInsirir->click();
    ASSERT_TRUE(Editando());
    // Inserir puts focus on the CPF field first.
    EXPECT_EQ(QApplication::focusWidget(), form->DBEdit9);
    Preenche({"CPF"});
    Digita(form->DBEdit9, "111.444.777-35");
    Digita(form->DBEdit3, "PE-012345");
    form->BitOk->click();
    ASSERT_FALSE(Editando()) << testsupport::Todas(boxes);
    EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);
    // Codes 1 to 3 already exist, so the new technician gets 4.
    EXPECT_EQ(Um("SELECT MAX(CODIGO) FROM MALDO_RESPOSANVEL"), "4");
    // A box never touched leaves ATIVO null.
    EXPECT_EQ(Linha("4"), "11144477735|RITA CONTADORA|2|PE-012345|NULL");
    EXPECT_EQ(form->DBEdit9->text(), "11144477735");
    EXPECT_EQ(Lista().last(), "4");
    EXPECT_EQ(Lista(3).last(), U8("TÉCNICO DE CONTABILIDADE"));

    // Ticking deactivates ("N"), clearing activates ("S").
    form->BitAlterar->click();
    form->RzDBCheckBox1->click();
    form->BitOk->click();
    // Read on a separate connection, so OK has already committed the change.
    EXPECT_EQ(Um("SELECT ATIVO FROM MALDO_RESPOSANVEL WHERE CODIGO = 4"), "N");
    EXPECT_TRUE(form->RzDBCheckBox1->isChecked());
    form->BitAlterar->click();
    form->RzDBCheckBox1->click();
    form->RzDBComboBox1->setCurrentIndex(0);
    form->BitOk->click();
    EXPECT_EQ(Linha("4"), "11144477735|RITA CONTADORA|1|PE-012345|S");
    EXPECT_FALSE(form->RzDBCheckBox1->isChecked());

    // Cancelar drops the change.
    form->BitAlterar->click();
    Digita(form->DBEdit2, "OUTRO NOME");
    form->BitCancelar->click();
    EXPECT_EQ(Linha("4"), "11144477735|RITA CONTADORA|1|PE-012345|S");
    // Cancelar must leave no transaction open on the data module's connection.
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());

    // Excluir asks first: No keeps the row, Yes deletes it.
    boxes.answer(Result::No);
    form->BitExcluir->click();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, U8("Deseja Realmente Excluir o Agente Político?"));
    // The question is asked with no owner window.
    EXPECT_EQ(boxes.boxes()[0].owner, platform::dialogs::Owner::Kind::None);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_RESPOSANVEL WHERE CODIGO = 4"), "1");
    boxes.answer(Result::Yes);
    form->BitExcluir->click();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_RESPOSANVEL WHERE CODIGO = 4"), "0");
    EXPECT_EQ(Lista(), QStringList({"1", "2", "3"}));
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
    // None of the inserts, changes or deletions wrote to the audit log.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM LOG_DB"), log);
}

// Excluir with nothing loaded asks, then does nothing.
TEST_F(Tecnico, DeleteWithNothingLoadedOnlyAsks) {
    // Even with Yes answered, nothing is deleted, because the screen opens with no row loaded.
    boxes.answer(Result::Yes);
    form->BitExcluir->click();
    EXPECT_EQ(testsupport::Caixas(boxes),
              std::vector<QString>{U8("ORVIK|Deseja Realmente Excluir o Agente Político?")});
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_RESPOSANVEL"), "3");
}

// Each case leaves some fields empty; the message must name the first empty one in the order CPF,
// NOME, EMAIL, MUNICIPIO, ESTADO, TIPO, and focus must land on its control. Case two leaves NOME
// and TIPO empty and expects NOME, so TIPO is checked later.
TEST_F(Tecnico, RequiredFieldsInOrder) {
    struct Caso {
        QStringList vazios;
        QString rotulo;
        const char* controle;
    };
    const Caso casos[] = {
        {{"CPF", "NOME", "EMAIL", "MUNICIPIO", "ESTADO", "TIPO"}, "CPF do Agente", "DBEdit9"},
        {{"NOME", "TIPO"}, U8("Nome do Responsável"), "DBEdit2"},
        {{"EMAIL"}, "e-mail", "DBEdit6"},
        {{"MUNICIPIO"}, "Cidade", "DBEdit10"},
        {{"ESTADO"}, "UF", "DBEdit5"},
        {{"TIPO"}, U8("Tipo do Responsável"), "RzDBComboBox1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo.toStdString());
        // Cleared per case so the size check counts only this case's box.
        boxes.clear();
        form->BitInsirir->click();
        Preenche(c.vazios);
        form->BitOk->click();
        ASSERT_EQ(boxes.boxes().size(), 1u) << testsupport::Todas(boxes);
        EXPECT_EQ(boxes.boxes()[0].text,
                  U8("Campo \"") + c.rotulo + U8("\" de Preenchimento Obrigatório"));
        EXPECT_EQ(form->focusWidget()->objectName(), c.controle);
        EXPECT_TRUE(Editando());
        // Cancelled so the next case starts a fresh insert; the final count of 3 shows no case
        // saved a row.
        form->BitCancelar->click();
    }
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_RESPOSANVEL"), "3");
}

// Refusals by the database are translated: an insert keeps the typed values in editing; a
// deletion brings the row back and says why.
TEST_F(Tecnico, RefusalsAreTranslated) {
    // The trigger refuses every insert and delete on the table, so both the insert and the
    // deletion paths meet a database error.
    Executa("CREATE EXCEPTION E_TECNICO_RECUSADO 'tecnico recusado'");
    Executa(
        "CREATE TRIGGER RECUSA_TECNICO FOR MALDO_RESPOSANVEL ACTIVE BEFORE INSERT OR DELETE "
        "POSITION 10 AS BEGIN EXCEPTION E_TECNICO_RECUSADO; END");
    shell::dm->Conexao.close();
    form->BitInsirir->click();
    Preenche();
    form->BitOk->click();
    EXPECT_TRUE(testsupport::Contem(boxes, "tecnico recusado")) << testsupport::Todas(boxes);
    EXPECT_TRUE(Editando());
    // A refused insert keeps the typed values and the chosen type on screen, still in editing.
    EXPECT_EQ(form->DBEdit2->text(), "RITA CONTADORA");
    EXPECT_EQ(form->RzDBComboBox1->currentText(), U8("Técnico de Contabilidade"));
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
    form->BitCancelar->click();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_RESPOSANVEL"), "3");

    // Loads technician 1 so the deletion has a row to act on.
    form->spFirst->click();
    ASSERT_EQ(Carregado(), "1");
    boxes.clear();
    boxes.answer(Result::Yes);
    form->BitExcluir->click();
    EXPECT_TRUE(testsupport::Contem(boxes, "tecnico recusado")) << testsupport::Todas(boxes);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_RESPOSANVEL WHERE CODIGO = 1"), "1");
    // After the refusal the same row is still loaded.
    EXPECT_EQ(Carregado(), "1");
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM LOG_DB"), log);
}

TEST_F(Tecnico, NavigationWalksInCodeOrder) {
    // Sorting the list by name does not change navigation, which still walks by code.
    form->DBGrid1TitleClick(2);  // the list sorted by name
    form->spFirst->click();
    EXPECT_EQ(Carregado(), "1");
    form->spNext->click();
    EXPECT_EQ(Carregado(), "2");
    // Technician 2 was inserted with ATIVO 'N', so a ticked box means deactivated.
    EXPECT_TRUE(form->RzDBCheckBox1->isChecked());  // technician 2 is deactivated
    EXPECT_EQ(form->RzDBComboBox1->currentText(), U8("Técnico de Contabilidade"));
    form->spNext->click();
    EXPECT_EQ(Carregado(), "3");
    EXPECT_FALSE(form->RzDBCheckBox1->isChecked());
    // Next on the last row stays there rather than failing.
    form->spNext->click();
    EXPECT_EQ(Carregado(), "3");
    form->spPrior->click();
    EXPECT_EQ(Carregado(), "2");
    form->spLast->click();
    EXPECT_EQ(Carregado(), "3");
    EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);
}

TEST_F(Tecnico, Pictures) {
    // Pictures are taken only when this environment variable names a folder.
    const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
    if (pasta.isEmpty()) GTEST_SKIP() << "ORVIK_SHOTS not set";
    QDir().mkpath(pasta);
    form->resize(760, 600);
    // Loads a record so the first picture shows filled fields.
    form->spNext->click();
    form->grab().save(pasta + "/tecnico_cadastro.png");
    // The second picture shows the list page.
    form->PagMan->setCurrentWidget(form->TabVis);
    form->grab().save(pasta + "/tecnico_lista.png");
}

}  // namespace
