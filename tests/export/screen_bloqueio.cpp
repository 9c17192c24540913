// The export run against a record another workstation holds: the wait is bounded, the user is
// told another user holds the record, the run ends as a failed one with nothing of it kept, and
// the program goes on; once the record is free the same run goes through.
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

#include "platform/sql/Query.h"
#include "platform/sql/Value.h"
#include "platform/ui/Termination.h"
#include "screen_support.h"
#include "shell/UHelp.h"

using namespace telatest;

namespace {

const QString kConflito =
    U8("Atenção|A atualização atual conflita com outro processo na rede\rO Registro pode estar "
       "sendo atualizado por outro Usuário");
const QString kGeradoOk = "Resultado...|Arquivos Gerados Com Sucesso!";

// Export dates of the five January registers not yet on 1 January.
const char* kNaoCarimbados =
    "SELECT (SELECT COUNT(*) FROM DESDIS WHERE DT_INSERIR <> '2018-01-01') + "
    "(SELECT COUNT(*) FROM RECDIS WHERE DT_INSERIR <> '2018-01-01') + "
    "(SELECT COUNT(*) FROM DESCON WHERE DT_INSERIR <> '2018-01-01') + "
    "(SELECT COUNT(*) FROM VINCODIGO WHERE DT_INSERIR IS DISTINCT FROM '2018-01-01') + "
    "(SELECT COUNT(*) FROM CONPLA_ZENP WHERE DT_INSERIR <> '2018-01-01') FROM RDB$DATABASE";

TEST_F(TelaExportacao, RecordHeldByAnotherWorkstationFailsTheRunAndTheProgramGoesOn) {
    struct Caso {
        const char* nome;
        int referencia;
        const char* retem;  // what the other workstation changes and keeps uncommitted
        const char* trava;  // the journal lock a run of the reference sets
    };
    const std::vector<Caso> casos = {
        // The last register January stamps: the four stamped before it are undone.
        {"carimbo de janeiro", 0, "UPDATE CONPLA_ZENP SET TITCO = TITCO ROWS 1", "2018-01-31"},
        // The entity's row, which the journal lock of a clean run updates.
        {"trava do diario", 2, "UPDATE TABEMPRESA SET NOME = NOME WHERE EMPRESA = 1", "2018-03-31"},
    };
    Vigia<TFrmHelp> figura([](TFrmHelp& f) { f.accept(); });
    figura.repetindo();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql("UPDATE TABEMPRESA SET TRAVADIARIO = NULL");
        const QString naoCarimbados = Valor(kNaoCarimbados);
        if (c.referencia == 0) {
            ASSERT_NE(naoCarimbados, "0");
        }

        auto outra = testsupport::TempInstallation::connectionTo(inst.entityDatabase());
        outra->open();
        outra->startTransaction();
        outra->execute(QString::fromLatin1(c.retem));

        EscritoresFalsos falsos;
        tela->setEscritores(falsos.todos({"Orcamento"}));
        Escolhe(c.referencia);
        QElapsedTimer relogio;
        relogio.start();
        Gera();
        const qint64 espera = relogio.elapsed();

        const std::vector<QString> caixasDaExecucao = Caixas();
        EXPECT_EQ(std::count(caixasDaExecucao.begin(), caixasDaExecucao.end(), kConflito), 1)
            << Todas();
        EXPECT_FALSE(Contem("Arquivos Gerados Com Sucesso!")) << Todas();
        EXPECT_FALSE(Contem("deadlock")) << Todas();
        // Bounded: far above the few seconds a change waits for a held record, far below the
        // minute a frozen screen would take.
        EXPECT_LT(espera, 60000);
        EXPECT_EQ(Valor(kNaoCarimbados), naoCarimbados);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABEMPRESA WHERE TRAVADIARIO IS NOT NULL"), "0");
        EXPECT_FALSE(shell::dm->Conexao.inTransaction());
        EXPECT_FALSE(platform::terminationRequested());
        EXPECT_TRUE(bt("btnGeraArq")->isEnabled());
        EXPECT_FALSE(tela->Executando());

        // The other workstation lets go: the same run now goes through.
        outra->rollback();
        Escolhe(c.referencia);
        Gera();
        EXPECT_TRUE(Mostrou("Resultado...", "Arquivos Gerados Com Sucesso!")) << Todas();
        EXPECT_EQ(Valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), c.trava);
        if (c.referencia == 0) {
            EXPECT_EQ(Valor(kNaoCarimbados), "0");
        }
    }
}

// The June run ended at the suppliers file as a failed run: that file's row is the last one
// and failed, and no suppliers file was written.
class TelaBloqueio : public TelaExportacao {
protected:
    void EsperaFalhaNosFornecedores() {
        const std::vector<QString> linhas = Linhas();
        ASSERT_FALSE(linhas.empty());
        EXPECT_EQ(linhas.back(), "001101062018Fornecedores.txt");
        EXPECT_EQ(Estado(int(linhas.size()) - 1), 0);
        EXPECT_FALSE(QFile::exists(Pasta() + "001101062018Fornecedores.txt"));
    }
    // After a run that ended: nothing left open, the screen ready for the next one.
    void EmRepouso() {
        EXPECT_FALSE(shell::dm->Conexao.inTransaction());
        EXPECT_TRUE(bt("btnGeraArq")->isEnabled());
        EXPECT_FALSE(tela->Executando());
    }
    // The other workstation lets go: the same June run goes through and locks the journal.
    void SoltaEGeraJunho(platform::sql::Connection& outra) {
        outra.rollback();
        Escolhe(5);
        Gera();
        EXPECT_TRUE(Mostrou("Resultado...", "Arquivos Gerados Com Sucesso!")) << Todas();
        EXPECT_EQ(Valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), "2018-06-30");
    }
};

// Another workstation stages the suppliers of the database and keeps at it past the wait: the
// run ends at the suppliers file with a message naming that workstation's run, as a failed run
// (no result, no journal lock, nothing staged, no suppliers file, the file's row failed), and
// the screen goes on; once the other lets go, the same run goes through.
TEST_F(TelaBloqueio, SupplierStagingHeldByAnotherWorkstationEndsTheRunNamingIt) {
    Sql("INSERT INTO ORVIK_TRAVA_DONO (ETAPA, EMPRESA, REFERENCIA) VALUES "
        "('SAGRES_FORNECEDOR', '2', '06.2018')");
    auto outra = testsupport::TempInstallation::connectionTo(inst.entityDatabase());
    outra->open();
    outra->startTransaction();
    outra->execute("UPDATE ORVIK_TRAVA SET ETAPA = ETAPA WHERE ETAPA = 'SAGRES_FORNECEDOR'");

    EscritoresFalsos falsos;
    sagres::Escritores escritores = falsos.todos({"Orcamento"});
    escritores["Fornecedores"] = sagres::EscritoresConstruidos().at("Fornecedores");
    tela->setEscritores(escritores);
    modulo().EsperaVez = 1;
    Escolhe(5);
    Gera();
    EXPECT_EQ(Caixas(), std::vector<QString>{U8(
                            "Atenção|Outra estação está gravando os fornecedores desta base de "
                            "dados na geração dos arquivos da entidade 2, mês 06/2018.\r\rAguarde "
                            "o término dela e gere os arquivos novamente.")})
        << Todas();
    EsperaFalhaNosFornecedores();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM SAGRES_FORNECEDOR"), "0");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABEMPRESA WHERE TRAVADIARIO IS NOT NULL"), "0");
    EmRepouso();
    SoltaEGeraJunho(*outra);
    EXPECT_NE(Valor("SELECT COUNT(*) FROM SAGRES_FORNECEDOR"), "0");
}

// A step another workstation's run holds, wherever the run meets it (before the first file, at
// a file, at the journal lock): the run shows on a row of the status list, and in the status
// caption, that it waits for that run (entity and month); "Cancelar" ends it as a cancelled run
// at once, far within the wait, with the journal not locked and no file of the step; once the
// other lets go, the same run goes through.
TEST_F(TelaBloqueio, WaitingForAStepShowsWhoHoldsItAndCancelEndsTheRun) {
    struct Caso {
        const char* etapa;
        const char* atividade;
        QString cancelada;  // the box of the cancelled run
        const char* acima;  // the status row above the waiting row; null: none
    };
    const std::vector<Caso> casos = {
        {"CADASTROS_REFERENCIA", "atualizando os cadastros desta base de dados",
         U8("Atenção|Operação Cancelada!!"), nullptr},
        {"SAGRES_FORNECEDOR", "gravando os fornecedores desta base de dados",
         U8("Gerando Arquivo|Operação Cancelada pelo Usuário!"), "001101062018Fornecedores.txt"},
        {"TRAVADIARIO", "travando o diário de uma entidade desta base de dados",
         U8("Gerando Arquivo|Operação Cancelada pelo Usuário!"), ""},
    };
    EscritoresFalsos falsos;
    sagres::Escritores escritores = falsos.todos({"Orcamento"});
    escritores["Fornecedores"] = sagres::EscritoresConstruidos().at("Fornecedores");
    tela->setEscritores(escritores);
    modulo().EsperaVez = 600;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.etapa);
        const QString etapa = QString::fromLatin1(c.etapa);
        Sql("UPDATE TABEMPRESA SET TRAVADIARIO = NULL");
        Sql("UPDATE OR INSERT INTO ORVIK_TRAVA_DONO (ETAPA, EMPRESA, REFERENCIA) VALUES ('" +
            etapa + "', '2', '06.2018') MATCHING (ETAPA)");
        auto outra = testsupport::TempInstallation::connectionTo(inst.entityDatabase());
        outra->open();
        outra->startTransaction();
        outra->execute("UPDATE OR INSERT INTO ORVIK_TRAVA (ETAPA) VALUES ('" + etapa +
                       "') MATCHING (ETAPA)");

        // What the screen shows once the run waits; then "Cancelar", as the user clicks it.
        QStringList linhas;
        QString legenda;
        QElapsedTimer desdeOCancelamento;
        QTimer olho;
        olho.setInterval(20);
        QObject::connect(&olho, &QTimer::timeout, [&] {
            const QList<QTreeWidgetItem*> achados =
                lista()->findItems(U8("Aguardando outra estação"), Qt::MatchStartsWith);
            if (achados.isEmpty() || desdeOCancelamento.isValid()) return;
            for (const QString& l : Linhas()) linhas << l;
            legenda = w<QLabel>("lblStatus")->text();
            desdeOCancelamento.start();
            bt("BitParar")->click();
        });
        olho.start();
        QDir(Pasta()).removeRecursively();
        QDir().mkpath(Pasta());
        Escolhe(5);
        Gera();
        olho.stop();

        const QString aviso = U8("Aguardando outra estação, que está ") + U8(c.atividade) +
                              U8(" na geração dos arquivos da entidade 2, mês 06/2018...");
        ASSERT_TRUE(desdeOCancelamento.isValid()) << Todas();
        ASSERT_FALSE(linhas.isEmpty());
        EXPECT_EQ(linhas.back(), aviso);
        EXPECT_EQ(legenda, aviso);
        if (!c.acima) {
            EXPECT_EQ(linhas.size(), 1);
        } else if (*c.acima) {
            EXPECT_EQ(linhas.value(linhas.size() - 2), QString::fromLatin1(c.acima));
        } else {
            // Every file of the month was listed before the journal lock.
            EXPECT_EQ(linhas.size(), qsizetype(sagres::SequenciaDaReferencia(false).size()) + 1);
        }
        // Far within the 600 seconds of the wait: the slice the run was in, and no more.
        EXPECT_LT(desdeOCancelamento.elapsed(), 30000);
        EXPECT_EQ(Caixas(), std::vector<QString>{c.cancelada}) << Todas();
        EXPECT_TRUE(lista()->findItems(U8("Aguardando"), Qt::MatchStartsWith).isEmpty());
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABEMPRESA WHERE TRAVADIARIO IS NOT NULL"), "0");
        if (etapa == u"SAGRES_FORNECEDOR") {
            EXPECT_FALSE(QFile::exists(Pasta() + "001101062018Fornecedores.txt"));
            EXPECT_EQ(Valor("SELECT COUNT(*) FROM SAGRES_FORNECEDOR"), "0");
        }
        EXPECT_TRUE(QDir(Pasta()).entryList({"*.parcial"}, QDir::Files | QDir::Hidden).isEmpty());
        EmRepouso();
        SoltaEGeraJunho(*outra);
        Sql("DELETE FROM SAGRES_FORNECEDOR");
    }
}

// The database refuses a statement in the middle of the run, as it does when an administrator
// ends the workstation's connection or when another workstation stored a key first: the user is
// told what happened in Portuguese, by its kind, never in the server's words; the run ends as a
// failed one with the journal not locked, and the next run goes through.
TEST_F(TelaBloqueio, DatabaseRefusalsDuringTheRunAreToldByKind) {
    struct Caso {
        const char* nome;
        std::function<void()> falha;  // run inside a writer, on the run's connection
        QString inicio;               // how the box begins
    };
    const auto consulta = [](const QString& sql) {
        platform::sql::Query q(&shell::dm->Conexao);
        q.setSql(sql);
        q.exec();
    };
    const std::vector<Caso> casos = {
        {"conexao encerrada pelo administrador",
         [&] {
             platform::sql::Query q(&shell::dm->Conexao);
             q.setSql("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
             q.open();
             const QString id = platform::sql::valueToString(q.fieldValue(0));
             q.close();
             Sql("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + id);
             consulta("SELECT COUNT(*) FROM TABEMPRESA");
         },
         U8("Atenção|A conexão com o banco de dados foi perdida")},
        {"chave gravada por outra estacao",
         [&] { consulta("INSERT INTO ORVIK_TRAVA (ETAPA) VALUES ('SAGRES_FORNECEDOR')"); },
         U8("Atenção|Outra estação gravou ao mesmo tempo os dados")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql("UPDATE TABEMPRESA SET TRAVADIARIO = NULL");
        EscritoresFalsos falsos;
        bool falhou = false;
        falsos.extra = [&](const sagres::ArquivoSagres& a, TdmGeraArquivoTxt&,
                           const sagres::Controles&) {
            if (a.Nome() != u"Empenhos" || falhou) return;
            falhou = true;
            c.falha();
        };
        tela->setEscritores(falsos.todos({"Orcamento", "Empenhos"}));
        Escolhe(5);
        Gera();
        ASSERT_TRUE(falhou);
        const std::vector<QString> caixasDaExecucao = Caixas();
        ASSERT_EQ(caixasDaExecucao.size(), 1u) << Todas();
        EXPECT_TRUE(caixasDaExecucao[0].startsWith(c.inicio)) << Todas();
        EXPECT_TRUE(caixasDaExecucao[0].contains(U8("o diário não foi travado"))) << Todas();
        for (const char* ingles : {"violation", "shutdown", "connection", "PK_"})
            EXPECT_FALSE(Contem(QString::fromLatin1(ingles))) << Todas();
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABEMPRESA WHERE TRAVADIARIO IS NOT NULL"), "0");
        EmRepouso();
        EXPECT_FALSE(platform::terminationRequested());

        Escolhe(5);
        Gera();
        EXPECT_TRUE(Mostrou("Resultado...", "Arquivos Gerados Com Sucesso!")) << Todas();
    }
}

// A database made before the step tables, reached by a user that may not create tables: the
// run ends at its first step the runs take in turn, before any file, with a message naming the
// missing tables (not the server's English), as a failed run, and the screen goes on.
TEST_F(TelaBloqueio, StepTablesMissingAndNotCreatableEndTheRunNamingThem) {
    Sql("DROP TABLE ORVIK_TRAVA_DONO");
    Sql("DROP TABLE ORVIK_TRAVA");
    platform::sql::Connection& conexao = shell::dm->Conexao;
    conexao.close();
    conexao.params().userName = "OUTRO";
    conexao.open();

    EscritoresFalsos falsos;
    sagres::Escritores escritores = falsos.todos({"Orcamento"});
    escritores["Fornecedores"] = sagres::EscritoresConstruidos().at("Fornecedores");
    tela->setEscritores(escritores);
    Escolhe(5);
    Gera();
    EXPECT_EQ(Caixas(), std::vector<QString>{U8(
                            "Atenção|Faltam nesta base de dados as tabelas ORVIK_TRAVA e "
                            "ORVIK_TRAVA_DONO, que a geração dos arquivos usa, e o usuário OUTRO "
                            "não tem permissão para criá-las.\r\rPeça ao responsável pela base "
                            "de dados que as crie ou que permita a esse usuário criar tabelas.")})
        << Todas();
    EXPECT_TRUE(Linhas().empty());
    EXPECT_TRUE(QDir(Pasta()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABEMPRESA WHERE TRAVADIARIO IS NOT NULL"), "0");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH "
                    "'ORVIK_TRAVA'"),
              "0");
    EmRepouso();
}

}  // namespace
