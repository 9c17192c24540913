// The central connection through a Firebird server of the test's own: the server goes away
// under a live connection, the error reaches the global handler, and the program carries on.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/Errors.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Termination.h"
#include "shell/BaseDados.h"
#include "support/DbFixture.h"
#include "support/FirebirdServer.h"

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

}  // namespace
