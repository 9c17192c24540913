// The export screen of an installation whose ZENP.INI names a Firebird server ("host/port"):
// a month of the demo runs through "host/port:path" and writes what the embedded engine writes
// from the same databases.
#include <QDirIterator>
#include <map>

#include "screen_support.h"
#include "support/FirebirdServer.h"

using namespace telatest;

namespace {

class TelaExportacaoServidor : public TelaExportacao {
protected:
    void SetUp() override {
        ORVIK_REQUIRE_FIREBIRD_SERVER();
        srv = testsupport::ServidorPara(inst);
        TelaExportacao::SetUp();
    }

    // Every file of a folder, by name, with its bytes.
    static std::map<QString, QByteArray> Arquivos(const QString& pasta) {
        std::map<QString, QByteArray> r;
        QDirIterator it(pasta, QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) r[it.fileName()] = f.readAll();
        }
        return r;
    }

    // What a run of March shows and writes into `pasta`.
    struct Execucao {
        std::vector<QString> linhas;
        std::vector<int> estados;
        std::vector<QString> caixas;
        std::map<QString, QByteArray> arquivos;
    };
    Execucao Marco(const QString& pasta) {
        Escolhe(2);
        ed("edCaminho")->setText(pasta);
        Gera();
        Execucao e{Linhas(), {}, Caixas(), Arquivos(pasta)};
        for (int i = 0; i < lista()->topLevelItemCount(); ++i) e.estados.push_back(Estado(i));
        return e;
    }

    std::unique_ptr<testsupport::FirebirdServer> srv;  // stops before the installation goes
};

TEST_F(TelaExportacaoServidor, DemoMonthThroughTheServerWritesWhatTheEmbeddedEngineWrites) {
    ASSERT_EQ(shell::dm->Conexao.params().database,
              srv->host() + ":" + inst.dataDir() + "ARQ2018/ZENP2018.FDB");
    const Execucao remota = Marco(Pasta());
    ASSERT_FALSE(remota.linhas.empty()) << Todas();
    // Some file of the month has rows, so the run read the demo's movements.
    EXPECT_TRUE(std::any_of(remota.arquivos.begin(), remota.arquivos.end(),
                            [](const auto& a) { return !a.second.isEmpty(); }));
    for (const QString& c : remota.caixas)
        EXPECT_FALSE(c.contains("O seguinte erro ocorreu")) << c.toStdString();

    // The same databases through the embedded engine, the server gone and the journal lock of
    // the first run undone.
    srv->stop();
    shell::dm->Conexao.close();
    inst.useServer({});
    Sql("UPDATE TABEMPRESA SET TRAVADIARIO = NULL");
    QTemporaryDir outra;
    const Execucao local = Marco(QDir(outra.path()).absolutePath() + "/");
    EXPECT_EQ(shell::dm->Conexao.params().database, inst.entityDatabase());
    EXPECT_EQ(remota.linhas, local.linhas);
    EXPECT_EQ(remota.estados, local.estados);
    EXPECT_EQ(remota.caixas, local.caixas);
    ASSERT_EQ(remota.arquivos.size(), local.arquivos.size());
    for (const auto& [nome, bytes] : local.arquivos) {
        const auto r = remota.arquivos.find(nome);
        ASSERT_NE(r, remota.arquivos.end()) << nome.toStdString();
        EXPECT_EQ(r->second, bytes) << nome.toStdString();
    }
}

// The server restarts under the screen: the user's next action (leaving the entity field,
// which looks the entity up) fails on the lost connection with the connection message, the
// handler opens the connection anew, and the run then writes what it wrote before.
TEST_F(TelaExportacaoServidor, ScreenWorksAgainAfterTheServerCameBack) {
    const Execucao antes = Marco(Pasta());
    ASSERT_FALSE(antes.arquivos.empty()) << Todas();

    srv->stop();
    srv->start();
    caixas.clear();
    DigitaEntidade("1");
    ASSERT_EQ(Caixas().size(), 1u) << Todas();
    EXPECT_TRUE(Caixas()[0].startsWith(U8("Atenção|FALHA DE CONEXÃO. TENTE NOVAMENTE!!")) ||
                Caixas()[0] ==
                    U8("Atenção|Erro Lendo dados da Conexão. Contate o Adminstrador da Rede"))
        << Todas();
    EXPECT_TRUE(shell::dm->Conexao.connected());

    QTemporaryDir depois;
    const Execucao retomada = Marco(QDir(depois.path()).absolutePath() + "/");
    EXPECT_EQ(retomada.caixas, antes.caixas);
    EXPECT_EQ(retomada.linhas, antes.linhas);
    EXPECT_EQ(retomada.arquivos, antes.arquivos);
}

}  // namespace
