#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

class TempInstallation;

// A Firebird server of the test's own, run as a child process on a free loopback port. Its
// configuration (firebird.conf, databases.conf), security database, lock folder and temporary
// files live in a folder of the build tree that goes away with the object: no system service,
// nothing shared with the machine's embedded engine. The security database knows the family's
// user (NQPMTVH3), so the program's connections log in as they would at a client's site.
//
//   FirebirdServer srv;                 // prepares the folder, picks the port
//   srv.start();                        // returns once the server accepts connections
//   srv.address(path)                   // "127.0.0.1/<port>:<path>"
//   srv.stop(); srv.start();            // the same port again: live connections see it go
class FirebirdServer {
public:
    // The server executable of the installed Firebird; empty when it is not installed.
    static QString binary();

    FirebirdServer();   // throws std::runtime_error when the folder cannot be prepared
    ~FirebirdServer();  // kills a server still running
    FirebirdServer(const FirebirdServer&) = delete;
    FirebirdServer& operator=(const FirebirdServer&) = delete;

    // Starts the server and waits (bounded) until its port accepts connections; throws
    // std::runtime_error with the server's own output when it ends or does not answer in time.
    void start();
    // Asks the server to end (SIGTERM), as an administrator stopping the service does, and
    // waits for it; kills it when it does not end in time.
    void stop();
    // Kills the server (SIGKILL), as a crash of the server machine would end it.
    void kill();
    bool running() const { return proc_.state() != QProcess::NotRunning; }

    int port() const { return port_; }
    QString host() const;                            // "127.0.0.1/<port>"
    QString address(const QString& database) const;  // "127.0.0.1/<port>:<database>"

private:
    void writeConfiguration() const;
    void createSecurityDatabase() const;
    QProcessEnvironment environment() const;
    QString path(const QString& name) const { return dir_.path() + "/" + name; }

    QTemporaryDir dir_;
    int port_ = 0;
    QProcess proc_;
};

// Starts a server of the test's own and rewrites the installation's ZENP.INI so that the
// program reaches its databases through it. The server must go before the installation.
std::unique_ptr<FirebirdServer> ServidorPara(TempInstallation& inst);

}  // namespace testsupport

// Skips the test when the Firebird server is not installed (scripts/install-deps installs it).
#define ORVIK_REQUIRE_FIREBIRD_SERVER()                                               \
    do {                                                                              \
        if (testsupport::FirebirdServer::binary().isEmpty())                          \
            GTEST_SKIP() << "the Firebird server executable is not installed "        \
                            "(package firebird3.0-server, see scripts/install-deps)"; \
    } while (0)
