// Two workstations export at the same moment on one Firebird server and meet at a step the runs
// of a database take in turn: the supplier staging, or the balance staging of the
// subsidiary-account file when both export the same entity and month. The test holds the step
// itself until both programs wait for it (the server's monitoring tables show their statements
// waiting), then lets go. Neither run has an error row, both lock their journal, and the staging
// tables and every file are what the same two runs one after the other leave and write.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <map>
#include <memory>
#include <vector>

#include "platform/sql/Query.h"
#include "platform/sql/Value.h"
#include "support/DbFixture.h"
#include "support/FirebirdServer.h"
#include "support/ProgramaReal.h"

namespace {

using testsupport::ProgramaReal;

const QString kSucesso =
    QString::fromUtf8("TESTE: caixa Resultado... | Arquivos Gerados Com Sucesso!");

struct Execucao {
    const char* empresa;
    int referencia;  // index of the reference combo
};

class ExportacoesSimultaneas : public ::testing::Test {
protected:
    void SetUp() override {
        ORVIK_REQUIRE_FIREBIRD_SERVER();
        srv = std::make_unique<testsupport::FirebirdServer>();
        srv->start();
    }

    std::unique_ptr<platform::sql::Connection> Conexao() {
        auto c = testsupport::TempInstallation::connectionTo(srv->address(inst->entityDatabase()));
        c->open();
        return c;
    }
    void Sql(const QString& sql) { Conexao()->execute(sql); }
    // The rows of a statement, one text per row with its columns joined by "|".
    std::vector<QString> Linhas(const QString& sql) {
        auto c = Conexao();
        platform::sql::Query q(c.get());
        q.setSql(sql);
        std::vector<QString> r;
        for (q.open(); !q.eof(); q.next()) {
            QString l;
            for (int i = 0; i < q.fieldCount(); ++i)
                l += (i ? "|" : "") + platform::sql::valueToString(q.fieldValue(i)).trimmed();
            r.push_back(l);
        }
        return r;
    }

    // The driver exporting `e` into `pasta`; it waits as long as it takes for the staging.
    std::unique_ptr<ProgramaReal> Inicia(const Execucao& e, const QString& pasta) {
        QProcessEnvironment env;
        env.insert("ORVIK_TESTE_REFERENCIA", QString::number(e.referencia));
        env.insert("ORVIK_TESTE_EMPRESA", QString::fromLatin1(e.empresa));
        env.insert("ORVIK_TESTE_PASTA", pasta);
        env.insert("ORVIK_TESTE_ESPERA", "600");
        auto p = std::make_unique<ProgramaReal>(*inst, "orvik_exportacao", env);
        EXPECT_EQ(p->processo.state(), QProcess::Running) << "build orvik_exportacao first";
        return p;
    }

    // Statements of other attachments waiting for the staging.
    int EsperandoAEtapa() {
        const std::vector<QString> n = Linhas(
            "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> "
            "CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING 'UPDATE ORVIK_TRAVA SET'");
        return n.empty() ? 0 : n[0].toInt();
    }

    struct Resultado {
        std::map<QString, QByteArray> arquivos;
        QString saida;
    };
    // Waits for the result box of `p`, then ends the program; the files of `pasta`.
    static Resultado Termina(ProgramaReal& p, const QString& pasta) {
        EXPECT_TRUE(p.Espera("TESTE: caixa Resultado...", 300000)) << p.saida.toStdString();
        Resultado r;
        for (const QString& nome : QDir(pasta).entryList(QDir::Files)) {
            QFile f(pasta + nome);
            if (f.open(QIODevice::ReadOnly)) r.arquivos[nome] = f.readAll();
        }
        p.processo.terminate();
        EXPECT_TRUE(p.Termina(60000));
        r.saida = p.saida;
        return r;
    }

    // The same files with the same bytes, told file by file.
    static void MesmosArquivos(const Resultado& junto, const Resultado& sozinho) {
        ASSERT_FALSE(sozinho.arquivos.empty());
        std::vector<QString> nomes, nomesSozinho;
        for (const auto& [nome, bytes] : junto.arquivos) nomes.push_back(nome);
        for (const auto& [nome, bytes] : sozinho.arquivos) nomesSozinho.push_back(nome);
        ASSERT_EQ(nomes, nomesSozinho);
        for (const auto& [nome, bytes] : sozinho.arquivos)
            EXPECT_EQ(junto.arquivos.at(nome), bytes) << nome.toStdString();
    }

    static QString Caminho(const QTemporaryDir& d) { return QDir(d.path()).absolutePath() + "/"; }

    std::unique_ptr<testsupport::FirebirdServer> srv;  // goes before the installation
    std::unique_ptr<testsupport::TempInstallation> inst;
};

TEST_F(ExportacoesSimultaneas, MeetAtAStepTakenInTurnAndLeaveWhatOneAfterTheOtherLeaves) {
    struct Caso {
        const char* nome;
        const char* etapa;    // the step the test holds until both wait for it
        const char* prepara;  // null: nothing staged yet
        Execucao a, b;
        std::vector<QString> travas;  // TRAVADIARIO of entities 1 and 2 afterwards
    };
    const char* janeiro =
        "INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME) VALUES ('00000000000000', "
        "'01.2018', 'JANEIRO')";
    const std::vector<Caso> casos = {
        // Nothing staged under January: whichever comes first stages every supplier there.
        {"mesma entidade, marco e abril",
         "SAGRES_FORNECEDOR",
         nullptr,
         {"1", 2},
         {"1", 3},
         {"1|2018-04-30", "2|"}},
        // January staged: each run deletes June's rows and stages June again.
        {"duas entidades, junho",
         "SAGRES_FORNECEDOR",
         janeiro,
         {"1", 5},
         {"2", 5},
         {"1|2018-06-30", "2|2018-06-30"}},
        // One entity and month on both: both replace the same balances of one unit and month.
        {"mesma entidade, junho",
         "ORVIK_SALDO_CC",
         janeiro,
         {"1", 5},
         {"1", 5},
         {"1|2018-06-30", "2|"}},
        // Every supplier already staged under January: the month stages none.
        {"mesma entidade, mes sem fornecedores a gravar",
         "ORVIK_SALDO_CC",
         nullptr,
         {"1", 1},
         {"1", 1},
         {"1|2018-02-28", "2|"}},
    };
    const QString tabela = "SELECT * FROM SAGRES_FORNECEDOR ORDER BY CPFCNPJ";
    const QString saldos =
        "SELECT * FROM ORVIK_SALDO_CC ORDER BY EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE";
    const QString travas =
        "SELECT EMPRESA, CAST(TRAVADIARIO AS VARCHAR(10)) FROM TABEMPRESA WHERE EMPRESA IN (1, 2) "
        "ORDER BY EMPRESA";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        inst = std::make_unique<testsupport::TempInstallation>();
        inst->useServer(srv->host());
        const auto prepara = [&] {
            Sql("DELETE FROM SAGRES_FORNECEDOR");
            Sql("DELETE FROM ORVIK_SALDO_CC");
            Sql("UPDATE TABEMPRESA SET TRAVADIARIO = NULL");
            if (c.prepara) Sql(QString::fromLatin1(c.prepara));
        };
        prepara();

        // At the same moment: both wait for the staging the test holds, then it lets go.
        QTemporaryDir pastaA, pastaB;
        Resultado a, b;
        {
            auto teste = Conexao();
            teste->startTransaction();
            teste->execute("UPDATE ORVIK_TRAVA SET ETAPA = ETAPA WHERE ETAPA = '" +
                           QString::fromLatin1(c.etapa) + "'");
            // The second program is copied into the program folder once the first has started.
            auto progA = Inicia(c.a, Caminho(pastaA));
            ASSERT_TRUE(progA->Espera("TESTE: janela principal mostrada"))
                << progA->saida.toStdString();
            auto progB = Inicia(c.b, Caminho(pastaB));
            QDeadlineTimer prazo(240000);
            // A box shown by either (a question, an error) ends the wait at once. The runs wait
            // in slices, so a look between two slices of one finds it asking again: the count
            // kept is the one that ended the looking.
            int esperando = 0;
            while ((esperando = EsperandoAEtapa()) < 2 && !prazo.hasExpired() &&
                   !progA->Espera("TESTE: caixa", 1) && !progB->Espera("TESTE: caixa", 1) &&
                   progA->processo.state() == QProcess::Running &&
                   progB->processo.state() == QProcess::Running)
                QThread::msleep(100);
            ASSERT_EQ(esperando, 2) << progA->saida.toStdString() << "\n"
                                    << progB->saida.toStdString();
            teste->rollback();
            a = Termina(*progA, Caminho(pastaA));
            b = Termina(*progB, Caminho(pastaB));
        }
        EXPECT_TRUE(a.saida.contains(kSucesso)) << a.saida.toStdString();
        EXPECT_TRUE(b.saida.contains(kSucesso)) << b.saida.toStdString();
        EXPECT_EQ(Linhas(travas), c.travas);
        const std::vector<QString> juntas = Linhas(tabela);
        const std::vector<QString> saldosJuntos = Linhas(saldos);
        // The run recorded last as holding the supplier staging took it second.
        const std::vector<QString> ultimo = Linhas(
            "SELECT EMPRESA, REFERENCIA FROM ORVIK_TRAVA_DONO WHERE ETAPA = 'SAGRES_FORNECEDOR'");
        ASSERT_EQ(ultimo.size(), 1u);
        const bool aPrimeiro = ultimo[0] == QStringLiteral("%1|%2.2018")
                                                .arg(QString::fromLatin1(c.b.empresa))
                                                .arg(c.b.referencia + 1, 2, 10, QChar('0'));

        // The same two runs one after the other, in that order.
        prepara();
        QTemporaryDir serieA, serieB;
        Resultado sa, sb;
        for (bool primeiroA : {aPrimeiro, !aPrimeiro}) {
            auto p = Inicia(primeiroA ? c.a : c.b, Caminho(primeiroA ? serieA : serieB));
            (primeiroA ? sa : sb) = Termina(*p, Caminho(primeiroA ? serieA : serieB));
        }
        EXPECT_TRUE(sa.saida.contains(kSucesso)) << sa.saida.toStdString();
        EXPECT_TRUE(sb.saida.contains(kSucesso)) << sb.saida.toStdString();
        EXPECT_EQ(juntas, Linhas(tabela));
        EXPECT_EQ(saldosJuntos, Linhas(saldos));
        EXPECT_FALSE(saldosJuntos.empty());
        MesmosArquivos(a, sa);
        MesmosArquivos(b, sb);
    }
}

}  // namespace
