#include <QDir>
#include <QTableView>

#include "app/TelasCadastros.h"
#include "registers/TFSagreEntidade.h"
#include "support.h"

using namespace cadastros;

namespace {

// The entities' SAGRES codes on the demo (entities 1 to 3), with a fixture trigger that refuses
// a code change while the entity is locked.
class EntidadesSagres : public TelaTest<TFSagreEntidade> {
protected:
    void Prepara() override {
        Executa("CREATE EXCEPTION E_ENTIDADE_TRAVADA 'entidade travada'");
        Executa(
            "CREATE TRIGGER RECUSA_TRAVADA FOR TABEMPRESA ACTIVE BEFORE UPDATE POSITION 10 AS "
            "BEGIN IF (NEW.CODAUDESP IS DISTINCT FROM OLD.CODAUDESP AND (NEW.TRAVA IS NOT NULL "
            "OR NEW.TRAVADIARIO IS NOT NULL)) THEN EXCEPTION E_ENTIDADE_TRAVADA; END");
    }
    // Types a code into row `linha` and leaves the cell, as the user does.
    void DigitaCodigo(int linha, const QString& codigo) {
        DigitaNaCelula(*form->DBGrid1, linha, 2, codigo);
        // The grid hands the edit back, and then the screen saves it.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    QString Entidade(int empresa) {
        return Um(QStringLiteral("SELECT COALESCE(CAST(CODAUDESP AS VARCHAR(10)), 'NULL') || '|' "
                                 "|| COALESCE(CAST(TRAVA AS VARCHAR(10)), 'NULL') || '|' || "
                                 "COALESCE(CAST(TRAVADIARIO AS VARCHAR(10)), 'NULL') FROM "
                                 "TABEMPRESA WHERE EMPRESA = %1")
                      .arg(empresa));
    }
};

TEST_F(EntidadesSagres, OpensWithTheEntitiesAndOnlyTheCodeEditable) {
    EXPECT_EQ(form->windowTitle(), U8("Relacionamento das Entidades Contábeis (ZENP - SAGRES)"));
    EXPECT_EQ(Lista(0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Lista(2), QStringList({"1101", "1102", "1103"}));
    auto* m = form->DBGrid1->model();
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), U8("Descrição da Unidade"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), U8("Código SAGRES"));
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(m->index(0, 2)) & Qt::ItemIsEditable);

    shell::RegistroTelas telas;
    RegistraTelasCadastros(telas);
    QWidget dono;
    EXPECT_NE(qobject_cast<TFSagreEntidade*>(telas.cria("TFSagreEntidade", &dono).get()), nullptr);
}

// A code typed and left is stored at once; the locks are lifted for it and put back as they
// were, whichever were set.
TEST_F(EntidadesSagres, CodeSavedOnLeavingKeepsTheLocks) {
    struct Caso {
        const char* trava;
        const char* diario;
    };
    const Caso casos[] = {
        {"'2018-03-31'", "'2018-04-15'"},
        {"NULL", "'2018-04-15'"},
        {"'2018-03-31'", "NULL"},
        {"NULL", "NULL"},
    };
    int codigo = 2001;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.trava) + " " + c.diario);
        Executa(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = %1, TRAVADIARIO = %2 WHERE "
                               "EMPRESA = 2")
                    .arg(c.trava, c.diario));
        shell::dm->Conexao.close();
        boxes.clear();
        DigitaCodigo(1, QString::number(codigo));
        EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);
        const auto data = [](const char* d) {
            return QString(d) == "NULL" ? QString("NULL") : QString(d).mid(1, 10);
        };
        EXPECT_EQ(Entidade(2),
                  QString::number(codigo) + "|" + data(c.trava) + "|" + data(c.diario));
        EXPECT_FALSE(shell::dm->Conexao.inTransaction());
        ++codigo;
    }
    EXPECT_EQ(Entidade(1), "1101|NULL|NULL");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM LOG_DB"), log);
}

// A failure while putting a lock back undoes everything: the code and the locks stay as they
// were, the message says why, and the typed code stays on screen.
TEST_F(EntidadesSagres, FailureAtTheRestoreChangesNothing) {
    Executa(
        "UPDATE TABEMPRESA SET TRAVA = '2018-03-31', TRAVADIARIO = '2018-04-15' WHERE "
        "EMPRESA = 3");
    Executa("CREATE EXCEPTION E_TRAVA_RECUSADA 'trava recusada'");
    Executa(
        "CREATE TRIGGER RECUSA_TRAVA FOR TABEMPRESA ACTIVE BEFORE UPDATE POSITION 20 AS "
        "BEGIN IF (OLD.TRAVA IS NULL AND NEW.TRAVA IS NOT NULL) THEN "
        "EXCEPTION E_TRAVA_RECUSADA; END");
    shell::dm->Conexao.close();
    DigitaCodigo(2, "3003");
    ASSERT_EQ(boxes.boxes().size(), 1u) << testsupport::Todas(boxes);
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(U8("Não Foi Possivel Salvar o Relacionamento:\n")))
        << testsupport::Todas(boxes);
    EXPECT_TRUE(testsupport::Contem(boxes, "trava recusada"));
    EXPECT_EQ(Entidade(3), "1103|2018-03-31|2018-04-15");
    EXPECT_EQ(Lista(2).at(2), "3003");
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());

    // Once the trigger is gone, "&OK" saves the code still on screen.
    Executa("DROP TRIGGER RECUSA_TRAVA");
    shell::dm->Conexao.close();
    form->DBGrid1->setCurrentIndex(form->DBGrid1->model()->index(2, 2));
    form->btnOK->click();
    EXPECT_EQ(Entidade(3), "3003|2018-03-31|2018-04-15") << testsupport::Todas(boxes);
    EXPECT_TRUE(form->isVisible());
}

// Zebra rows; a blank SAGRES code stands out, more so on the chosen row.
TEST_F(EntidadesSagres, Colours) {
    Executa("UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 2");
    form->close();
    ASSERT_TRUE(pickers::mostraAtiva(*form));
    QTableView& g = *form->DBGrid1;
    const QColor impar(218, 218, 197), par(249, 249, 247), destaque(255, 182, 108);
    EXPECT_EQ(CorPintada(g, 0, {}), impar);
    EXPECT_EQ(CorPintada(g, 1, {}), par);
    EXPECT_EQ(CorPintada(g, 2, QStyle::State_Selected), destaque);
    const auto codigo = [&g](int linha, QStyle::State estado) {
        return CorPintada(g, linha, estado, 2);
    };
    EXPECT_EQ(codigo(1, {}), QColor(255, 128, 128));
    EXPECT_EQ(codigo(1, QStyle::State_Selected), QColor(255, 0, 0));
    EXPECT_EQ(codigo(0, {}), impar);
    EXPECT_EQ(codigo(2, QStyle::State_HasFocus), destaque);
}

TEST_F(EntidadesSagres, Pictures) {
    const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
    if (pasta.isEmpty()) GTEST_SKIP() << "ORVIK_SHOTS not set";
    QDir().mkpath(pasta);
    form->resize(680, 480);
    form->grab().save(pasta + "/entidades_sagres.png");
}

}  // namespace
