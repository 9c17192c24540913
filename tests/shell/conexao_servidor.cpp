// The central connection through a Firebird server of the test's own: the server goes away
// under a live connection, the error reaches the global handler, and the program carries on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Query.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Termination.h"
#include "shell/BaseDados.h"
#include "support/DbFixture.h"
#include "support/FirebirdServer.h"
#include "support/ProgramaReal.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace platform::dialogs;
using platform::sql::DatabaseError;
using shell::dm;

namespace {

QString U8(const char* s) { return QString::fromUtf8(s); }

class ConexaoServidor : public ::testing::Test {
protected:
    void SetUp() override {
        ORVIK_REQUIRE_FIREBIRD_SERVER();
        platform::clearTerminationRequest();
        srv = testsupport::ServidorPara(inst);
    }
    void TearDown() override {
        platform::clearTerminationRequest();
        platform::setExceptionHandler({});
    }

    // The entities of the demo, counted on the central connection.
    static int Entidades() {
        dm->qrAux.close();
        dm->qrAux.setSql("SELECT COUNT(*) FROM TABEMPRESA");
        dm->qrAux.open();
        const int n = int(dm->qrAux.fieldValue(0).toLongLong());
        dm->qrAux.close();
        return n;
    }

    // The error of the first statement after the server went away.
    static DatabaseError ErroAposQueda() {
        try {
            Entidades();
        } catch (const DatabaseError& e) {
            return e;
        }
        ADD_FAILURE() << "a statement went through a server that was stopped";
        return DatabaseError("", 0, 0);
    }

    testsupport::TempInstallation inst;
    platform::ProgramFolderOverride folder{inst.programDir()};
    MessageBoxRecorder boxes;
    std::unique_ptr<testsupport::FirebirdServer> srv;
};

// The box a lost connection shows: the read error's own text, or for any other code without
// one the connection-failure text with Firebird's message.
bool MensagemDeConexao(const ShownBox& b, const DatabaseError& e) {
    if (b.caption != U8("Atenção") || b.owner != Owner::Kind::Application) return false;
    if (e.statusCode() == 335544726)
        return b.text == U8("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede");
    return b.text == U8("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + e.message();
}

// A live connection is lost, by the server stopping or crashing and coming back, or by an
// administrator ending the attachment from another workstation: the failed statement's error is a
// lost connection, the handler shows its message and opens the connection anew, and the next
// statement works.
TEST_F(ConexaoServidor, LostConnectionIsReopenedAndTheNextStatementWorks) {
    struct Caso {
        const char* nome;
        std::function<void()> perde;
        long codigo;  // Firebird's status code for it, where only one can come
    };
    const std::vector<Caso> casos = {
        {"servidor parado e reiniciado",
         [this] {
             srv->stop();
             srv->start();
         },
         0},  // a write or a read error, as the socket's state has it
        {"servidor derrubado e reiniciado",
         [this] {
             srv->kill();
             srv->start();
         },
         0},
        {"conexao encerrada pelo administrador",
         [this] {
             auto adm =
                 testsupport::TempInstallation::connectionTo(srv->address(inst.entityDatabase()));
             adm->execute(
                 "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                 "CURRENT_CONNECTION");
         },
         335544856},  // isc_att_shutdown, "connection shutdown"
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        boxes.clear();
        shell::Tdm modulo;
        ASSERT_TRUE(boxes.boxes().empty()) << boxes.boxes()[0].text.toStdString();
        EXPECT_EQ(dm->Conexao.params().database,
                  srv->address(inst.dataDir() + "ARQ2018/ZENP2018.FDB"));
        ASSERT_EQ(Entidades(), 3);

        c.perde();
        const DatabaseError erro = ErroAposQueda();
        EXPECT_TRUE(erro.lostConnection())
            << erro.statusCode() << " " << erro.message().toStdString();
        if (c.codigo)
            EXPECT_TRUE(erro.hasCode(c.codigo))
                << erro.statusCode() << " " << erro.message().toStdString();

        platform::handleException(erro);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_TRUE(MensagemDeConexao(boxes.boxes()[0], erro))
            << boxes.boxes()[0].text.toStdString();
        EXPECT_TRUE(dm->Conexao.connected());
        EXPECT_EQ(Entidades(), 3);
        EXPECT_FALSE(platform::terminationRequested());
    }
}

// The server is still away when the handler reopens the connection: the reopening finds no
// database and the program ends, as it does at start-up.
TEST_F(ConexaoServidor, ServerStillAwayEndsTheProgram) {
    shell::Tdm modulo;
    ASSERT_EQ(Entidades(), 3);
    srv->stop();
    const DatabaseError erro = ErroAposQueda();
    platform::handleException(erro);
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_TRUE(MensagemDeConexao(boxes.boxes()[0], erro)) << boxes.boxes()[0].text.toStdString();
    EXPECT_EQ(boxes.boxes()[1].caption, "Erro na Base de Dados");
    EXPECT_EQ(boxes.boxes()[1].text,
              U8("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
    EXPECT_TRUE(platform::terminationRequested());
    EXPECT_FALSE(dm->Conexao.connected());
}

// Where the user meets it: the real program, a June export; the server stops while the
// commitments file is written, the run tells the lost connection, the user answers while the
// server is still away, the reconnection finds no database and says the program ends; the server
// is back when the user presses OK. The program ends there with status 1, no other message after
// that one, no file of the commitments (whole or partial) and the journal not locked.
TEST_F(ConexaoServidor, ReconnectionThatFindsNoDatabaseEndsTheProgramAfterItsMessage) {
    QTemporaryDir destino, controle;
    ASSERT_TRUE(destino.isValid() && controle.isValid());
    const QString pasta = QDir(destino.path()).absolutePath() + "/";
    const QString retoma = controle.filePath("retoma");
    const QString responde = controle.filePath("responde");
    QProcessEnvironment env;
    env.insert("ORVIK_TESTE_REFERENCIA", "5");  // "06 - Junho"
    env.insert("ORVIK_TESTE_PASTA", pasta);
    env.insert("ORVIK_TESTE_PAUSA", "Empenhos.txt");
    env.insert("ORVIK_TESTE_RETOMA", retoma);
    env.insert("ORVIK_TESTE_RESPONDE", responde);
    testsupport::ProgramaReal orvik(inst, "orvik_exportacao", env);
    ASSERT_EQ(orvik.processo.state(), QProcess::Running) << "build orvik_exportacao first";
    ASSERT_TRUE(orvik.Espera("TESTE: pausa Empenhos.txt")) << orvik.saida.toStdString();

    srv->stop();
    QFile(retoma).open(QIODevice::WriteOnly);
    ASSERT_TRUE(orvik.Espera(U8("A conexão com o banco de dados foi perdida")))
        << orvik.saida.toStdString();
    QFile(responde).open(QIODevice::WriteOnly);  // answered while the server is still away
    const QString fim =
        U8("TESTE: caixa Erro na Base de Dados | Base de Dados do sistema não encontrada !!! O "
           "Sistema será finalizado.");
    ASSERT_TRUE(orvik.Espera(fim)) << orvik.saida.toStdString();

    srv->start();
    QFile(responde).open(QIODevice::WriteOnly);
    ASSERT_TRUE(orvik.Termina(30000)) << "the program went on after its end was announced\n"
                                      << orvik.saida.toStdString();
    EXPECT_EQ(orvik.processo.exitStatus(), QProcess::NormalExit) << orvik.saida.toStdString();
    EXPECT_EQ(orvik.processo.exitCode(), 1) << orvik.saida.toStdString();
    const QString depois = orvik.saida.mid(orvik.saida.indexOf(fim) + fim.size());
    EXPECT_FALSE(depois.contains("TESTE: caixa")) << orvik.saida.toStdString();

    const QStringList arquivos = QDir(pasta).entryList(QDir::Files);
    EXPECT_TRUE(arquivos.filter("Empenhos.txt").isEmpty()) << arquivos.join(", ").toStdString();
    EXPECT_TRUE(arquivos.filter(".parcial").isEmpty()) << arquivos.join(", ").toStdString();
    auto c = testsupport::TempInstallation::connectionTo(srv->address(inst.entityDatabase()));
    c->open();
    platform::sql::Query q(c.get());
    q.setSql("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1");
    q.open();
    EXPECT_TRUE(q.fieldValue(0).isNull());
}

}  // namespace
