// The real program ended by a signal, or killed, in the middle of an export: no crash, no hang,
// no journal lock, no file of the run left looking complete, and a status that says the run
// was cut short. Each signal is sent at a point the program announces (a question of the
// checks on screen, a pause inside a writer), never after a sleep.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <csignal>

#include "platform/sql/Query.h"
#include "platform/sql/Value.h"
#include "support/DbFixture.h"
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
    EXPECT_TRUE(Arquivos().contains("001101032018Empenhos.txt.parcial"));
    orvik->processo.terminate();
    EsperaFimPorSinal(*orvik, SIGTERM);
    const QStringList arquivos = Arquivos();
    EXPECT_FALSE(arquivos.contains("001101032018Empenhos.txt"));
    EXPECT_TRUE(arquivos.filter(".parcial").isEmpty()) << arquivos.join(", ").toStdString();
    EXPECT_FALSE(arquivos.contains("001101032018EmpenhoEstorno.txt"));
    EXPECT_TRUE(arquivos.contains("001101032018Programas.txt"));  // written before, whole
    EXPECT_FALSE(orvik->saida.contains("TESTE: caixa Resultado..."));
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
    EXPECT_TRUE(arquivos.contains("001101032018Empenhos.txt.parcial"));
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

}  // namespace
