// The real program ended by a signal, or killed, in the middle of an export: no crash, no hang,
// no journal lock, no file of the run left looking complete, and a status that says the run
// was cut short. Each signal is sent at a point the program announces (a question of the
// checks on screen, a pause inside a writer), never after a sleep.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sql/Query.h"
#include "platform/sql/Value.h"
#include "support/DbFixture.h"
#include "support/FirebirdServer.h"
#include "support/ProgramaReal.h"

namespace {

using testsupport::ProgramaReal;

class ExportacaoInterrompida : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(destino.isValid()); }

    // The driver on March, entity 1, into the temporary folder; `pausa` names a file whose
    // writer pauses after its first record.
    std::unique_ptr<ProgramaReal> Inicia(const QString& pausa = {}) {
        QProcessEnvironment env;
        env.insert("ORVIK_TESTE_REFERENCIA", "2");
        env.insert("ORVIK_TESTE_PASTA", Pasta());
        if (!pausa.isEmpty()) env.insert("ORVIK_TESTE_PAUSA", pausa);
        auto p = std::make_unique<ProgramaReal>(inst, "orvik_exportacao", env);
        EXPECT_EQ(p->processo.state(), QProcess::Running) << "build orvik_exportacao first";
        return p;
    }

    QString Pasta() const { return QDir(destino.path()).absolutePath() + "/"; }
    QStringList Arquivos() const { return QDir(destino.path()).entryList(QDir::Files); }
    // The partial files of one file: its name, the mark of the run that writes it, ".parcial".
    QStringList Parciais(const QString& nome) const {
        return Arquivos().filter(
            QRegularExpression("^" + QRegularExpression::escape(nome) + "\\.[^.]+\\.parcial$"));
    }

    QString Valor(const QString& sql) {
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase());
        c->open();
        platform::sql::Query q(c.get());
        q.setSql(sql);
        q.open();
        return q.fieldValue(0).isNull() ? QStringLiteral("NULL")
                                        : platform::sql::valueToString(q.fieldValue(0));
    }
    void Sql(const QString& sql) {
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase());
        c->open();
        c->execute(sql);
    }

    // Ended by itself after the signal: a normal exit (no crash) with 128 + the signal.
    void EsperaFimPorSinal(ProgramaReal& p, int sinal) {
        ASSERT_TRUE(p.Termina(60000)) << "no exit after the signal\n" << p.saida.toStdString();
        EXPECT_EQ(p.processo.exitStatus(), QProcess::NormalExit) << p.saida.toStdString();
        EXPECT_EQ(p.processo.exitCode(), 128 + sinal) << p.saida.toStdString();
        EXPECT_EQ(Valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), "NULL");
    }

    testsupport::TempInstallation inst;
    QTemporaryDir destino;
};

// A question of the checks waits on screen (the month's journal entries are missing): the
// signal answers it with nothing; no file is written.
TEST_F(ExportacaoInterrompida, SinalDuranteUmaPerguntaDasChecagens) {
    for (int sinal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sinal);
        Sql("DELETE FROM CONDIA_TCE WHERE IE IN (1, 2, 3, 4) AND DATAE BETWEEN '2018-03-01' AND "
            "'2018-03-31'");
        auto orvik = Inicia();
        ASSERT_TRUE(orvik->Espera(QString::fromUtf8("TESTE: caixa Confirmação")))
            << orvik->saida.toStdString();
        ::kill(pid_t(orvik->processo.processId()), sinal);
        EsperaFimPorSinal(*orvik, sinal);
        EXPECT_TRUE(Arquivos().isEmpty()) << Arquivos().join(", ").toStdString();
        EXPECT_FALSE(orvik->saida.contains("TESTE: caixa Resultado..."));
    }
}

// Inside a writer, with part of its file written: the file is abandoned, nothing of it is
// left under its name or its partial name, no later file is written.
TEST_F(ExportacaoInterrompida, SinalDentroDeUmEscritor) {
    auto orvik = Inicia("Empenhos.txt");
    ASSERT_TRUE(orvik->Espera("TESTE: pausa Empenhos.txt")) << orvik->saida.toStdString();
    EXPECT_EQ(Parciais("001101032018Empenhos.txt").size(), 1)
        << Arquivos().join(", ").toStdString();
    orvik->processo.terminate();
    EsperaFimPorSinal(*orvik, SIGTERM);
    const QStringList arquivos = Arquivos();
    EXPECT_FALSE(arquivos.contains("001101032018Empenhos.txt"));
    EXPECT_TRUE(arquivos.filter(".parcial").isEmpty()) << arquivos.join(", ").toStdString();
    EXPECT_FALSE(arquivos.contains("001101032018EmpenhoEstorno.txt"));
    EXPECT_TRUE(arquivos.contains("001101032018Programas.txt"));  // written before, whole
    EXPECT_FALSE(orvik->saida.contains("TESTE: caixa Resultado..."));
    // The driver tells when the main window is shown (the start-up tests rely on it).
    EXPECT_TRUE(orvik->saida.contains("TESTE: janela principal mostrada"));
}

// Killed where nothing can be tidied: only the partial file stays, and the next run of the
// reference removes it and writes the file whole.
TEST_F(ExportacaoInterrompida, MortoDentroDeUmEscritorDeixaSoOParcial) {
    {
        auto orvik = Inicia("Empenhos.txt");
        ASSERT_TRUE(orvik->Espera("TESTE: pausa Empenhos.txt")) << orvik->saida.toStdString();
        orvik->processo.kill();
        ASSERT_TRUE(orvik->Termina(30000));
    }
    QStringList arquivos = Arquivos();
    EXPECT_EQ(Parciais("001101032018Empenhos.txt").size(), 1) << arquivos.join(", ").toStdString();
    EXPECT_FALSE(arquivos.contains("001101032018Empenhos.txt"));
    EXPECT_EQ(Valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), "NULL");

    auto orvik = Inicia();
    ASSERT_TRUE(orvik->Espera("TESTE: caixa Resultado...")) << orvik->saida.toStdString();
    arquivos = Arquivos();
    EXPECT_TRUE(arquivos.contains("001101032018Empenhos.txt"));
    EXPECT_TRUE(arquivos.filter(".parcial").isEmpty()) << arquivos.join(", ").toStdString();
    orvik->processo.terminate();
    ASSERT_TRUE(orvik->Termina(60000));
}

// A start-up message waits for the user (the schema gate's, a structure error while the main
// window prepares, the missing database's) and a termination signal arrives: the program ends
// promptly, never shows its main window, and reports the signal.
TEST(InicioInterrompido, SinalNumaMensagemDoInicioEncerraSemJanela) {
    struct Caso {
        const char* nome;
        std::function<void(testsupport::TempInstallation&)> prepara;
        QString caixa;  // what the driver tells of the message
    };
    const auto sql = [](testsupport::TempInstallation& i, const QString& texto) {
        auto c = testsupport::TempInstallation::connectionTo(i.entityDatabase());
        c->open();
        c->execute(texto);
    };
    const std::vector<Caso> casos = {
        {"portao de versao",
         [&](testsupport::TempInstallation& i) { sql(i, "UPDATE VERSAO SET NROSCRIPT = 10352"); },
         QString::fromUtf8("TESTE: caixa Atenção | Para utilizar essa versão")},
        {"erro de estrutura",
         [&](testsupport::TempInstallation& i) { sql(i, "DROP TABLE TABEMPRESA"); },
         "TESTE: caixa ERRO DE ESTRUTURA"},
        {"base ausente",
         [](testsupport::TempInstallation& i) { QFile::remove(i.entityDatabase()); },
         "TESTE: caixa Erro na Base de Dados"},
    };
    for (const Caso& c : casos)
        for (int sinal : {SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(c.nome) + " / sinal " + std::to_string(sinal));
            testsupport::TempInstallation inst;
            c.prepara(inst);
            ProgramaReal orvik(inst, "orvik_exportacao");
            ASSERT_EQ(orvik.processo.state(), QProcess::Running) << "build orvik_exportacao first";
            ASSERT_TRUE(orvik.Espera(c.caixa)) << orvik.saida.toStdString();
            ::kill(pid_t(orvik.processo.processId()), sinal);
            ASSERT_TRUE(orvik.Termina(10000)) << "no exit after the signal\n"
                                              << orvik.saida.toStdString();
            EXPECT_EQ(orvik.processo.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(orvik.processo.exitCode(), 128 + sinal) << orvik.saida.toStdString();
            EXPECT_FALSE(orvik.saida.contains("TESTE: janela principal mostrada"))
                << orvik.saida.toStdString();
        }
}

// Two generations of the same month into one folder, from two programs on one server: the one
// that comes second is refused at once with the reason, and the first writes what a run alone
// writes.
TEST(GeracoesConcorrentes, ASegundaNaMesmaPastaERecusadaEAPrimeiraGeraTudo) {
    ORVIK_REQUIRE_FIREBIRD_SERVER();
    testsupport::FirebirdServer srv;
    srv.start();
    testsupport::TempInstallation inst;
    inst.useServer(srv.host());
    QTemporaryDir pasta, sozinha, controle;
    const auto caminho = [](const QTemporaryDir& d) { return QDir(d.path()).absolutePath() + "/"; };
    const QString retoma = controle.filePath("retoma");
    const auto inicia = [&](const QString& destino, const QString& pausa = {}) {
        QProcessEnvironment env;
        env.insert("ORVIK_TESTE_REFERENCIA", "2");
        env.insert("ORVIK_TESTE_PASTA", destino);
        if (!pausa.isEmpty()) {
            env.insert("ORVIK_TESTE_PAUSA", pausa);
            env.insert("ORVIK_TESTE_RETOMA", retoma);
        }
        auto p = std::make_unique<ProgramaReal>(inst, "orvik_exportacao", env);
        EXPECT_EQ(p->processo.state(), QProcess::Running) << "build orvik_exportacao first";
        return p;
    };
    const auto arquivos = [](const QString& d) {
        std::map<QString, QByteArray> r;
        for (const QString& nome : QDir(d).entryList(QDir::Files)) {
            QFile f(d + nome);
            if (f.open(QIODevice::ReadOnly)) r[nome] = f.readAll();
        }
        return r;
    };

    auto primeira = inicia(caminho(pasta), "Empenhos.txt");
    ASSERT_TRUE(primeira->Espera("TESTE: pausa Empenhos.txt")) << primeira->saida.toStdString();
    auto segunda = inicia(caminho(pasta));
    ASSERT_TRUE(segunda->Espera(QString::fromUtf8(
        "TESTE: caixa Atenção | Outra geração de arquivos está gravando na pasta:")))
        << segunda->saida.toStdString();
    EXPECT_FALSE(segunda->saida.contains("TESTE: caixa Resultado..."));
    segunda->processo.terminate();
    ASSERT_TRUE(segunda->Termina(60000));

    QFile(retoma).open(QIODevice::WriteOnly);
    ASSERT_TRUE(primeira->Espera("TESTE: caixa Resultado...")) << primeira->saida.toStdString();
    const auto daPrimeira = arquivos(caminho(pasta));
    primeira->processo.terminate();
    ASSERT_TRUE(primeira->Termina(60000));

    // The same month alone, the journal lock of the first run undone.
    {
        auto c = testsupport::TempInstallation::connectionTo(srv.address(inst.entityDatabase()));
        c->open();
        c->execute("UPDATE TABEMPRESA SET TRAVADIARIO = NULL");
    }
    auto so = inicia(caminho(sozinha));
    ASSERT_TRUE(so->Espera("TESTE: caixa Resultado...")) << so->saida.toStdString();
    const auto deUma = arquivos(caminho(sozinha));
    so->processo.terminate();
    ASSERT_TRUE(so->Termina(60000));

    ASSERT_FALSE(deUma.empty());
    EXPECT_EQ(daPrimeira.size(), deUma.size());
    for (const auto& [nome, bytes] : deUma) {
        const auto a = daPrimeira.find(nome);
        ASSERT_NE(a, daPrimeira.end()) << nome.toStdString();
        EXPECT_EQ(a->second, bytes) << nome.toStdString();
    }
}

}  // namespace
