#include "support/FirebirdServer.h"

#include <arpa/inet.h>
#include <firebird/Interface.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

#include "support/DbFixture.h"

namespace testsupport {

namespace {

// How long the server may take to come up or to go.
constexpr int kStartMs = 30000;
constexpr int kStopMs = 30000;
// How long an orderly shutdown may take before the server is killed.
constexpr int kTermMs = 5000;

std::runtime_error failure(const QString& what) { return std::runtime_error(what.toStdString()); }

// A folder of the installed Firebird, as its client library knows it ("" when unknown).
QString firebirdDirectory(unsigned which) {
    Firebird::IConfigManager* cm = Firebird::fb_get_master_interface()->getConfigManager();
    const char* dir = cm ? cm->getDirectory(which) : nullptr;
    return dir ? QFile::decodeName(dir) : QString();
}

QString executableIn(const QString& dir, const QString& name) {
    if (dir.isEmpty()) return {};
    const QFileInfo f(QDir(dir).filePath(name));
    return f.isFile() && f.isExecutable() ? f.absoluteFilePath() : QString();
}

// A loopback port nobody listens on now: the system picks one for a socket bound to port 0.
int freeLoopbackPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) throw failure("cannot create a socket");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    const bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0;
    ::close(s);
    if (!ok) throw failure("cannot find a free loopback port");
    return ntohs(a.sin_port);
}

// Whether something accepts a TCP connection on the loopback port now.
bool accepts(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

void writeFile(const QString& name, const QString& text) {
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0)
        throw failure("cannot write " + name);
}

void copyFile(const QString& from, const QString& to) {
    if (!QFile::copy(from, to)) throw failure("cannot copy " + from + " to " + to);
}

}  // namespace

QString FirebirdServer::binary() {
    QString exe = executableIn(firebirdDirectory(Firebird::IConfigManager::DIR_SBIN), "firebird");
    if (exe.isEmpty()) exe = QStandardPaths::findExecutable("firebird", {"/usr/sbin"});
    return exe;
}

FirebirdServer::FirebirdServer() : dir_(QStringLiteral(ORVIK_BINARY_DIR "/fbserver-XXXXXX")) {
    if (!dir_.isValid()) throw failure("cannot create the server's folder in the build tree");
    if (!QDir().mkpath(path("lock")) || !QDir().mkpath(path("tmp")))
        throw failure("cannot create the server's lock and temporary folders");
    port_ = freeLoopbackPort();
    writeConfiguration();
    createSecurityDatabase();
}

// At the end of a test nothing of the server's is needed any more: it is killed.
FirebirdServer::~FirebirdServer() { kill(); }

QString FirebirdServer::host() const { return QStringLiteral("127.0.0.1/%1").arg(port_); }

QString FirebirdServer::address(const QString& database) const { return host() + ":" + database; }

void FirebirdServer::writeConfiguration() const {
    writeFile(path("firebird.conf"), QStringLiteral("RemoteServicePort = %1\n"
                                                    "RemoteBindAddress = 127.0.0.1\n"
                                                    "SecurityDatabase = %2\n"
                                                    "ServerMode = Super\n"
                                                    "UdfAccess = None\n")
                                         .arg(port_)
                                         .arg(path("security3.fdb")));
    writeFile(path("databases.conf"),
              QStringLiteral("security.db = %1\n").arg(path("security3.fdb")));
    // The folder stands in for Firebird's root: the character-set module and the message file
    // are copies of the installed ones (the server finds no character set through a link).
    const QDir intl(firebirdDirectory(Firebird::IConfigManager::DIR_INTL));
    const QDir msg(firebirdDirectory(Firebird::IConfigManager::DIR_MSG));
    QDir().mkpath(path("intl"));
    for (const QString& f : intl.entryList(QDir::Files))
        copyFile(intl.filePath(f), path("intl/" + f));
    copyFile(msg.filePath("firebird.msg"), path("firebird.msg"));
}

QProcessEnvironment FirebirdServer::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD", dir_.path());
    env.insert("FIREBIRD_LOCK", path("lock"));
    env.insert("FIREBIRD_TMP", path("tmp"));
    env.remove("ISC_USER");
    env.remove("ISC_PASSWORD");
    return env;
}

// A new security database holding the family's user, made by Firebird's own isql on the
// embedded engine under this folder's configuration (so it is this folder's database that
// the user goes into).
void FirebirdServer::createSecurityDatabase() const {
    QString isql = QStandardPaths::findExecutable("isql-fb");
    if (isql.isEmpty())
        isql = executableIn(firebirdDirectory(Firebird::IConfigManager::DIR_BIN), "isql-fb");
    if (isql.isEmpty())
        throw failure("Firebird's isql-fb is not installed (package firebird3.0-utils)");
    QProcess p;
    p.setProcessEnvironment(environment());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(isql, {"-q", "-b"});
    if (!p.waitForStarted(kStartMs)) throw failure("cannot start " + isql);
    p.write(QStringLiteral("create database '%1' user SYSDBA;\n"
                           "create user NQPMTVH3 password 'quab' using plugin Srp;\n"
                           "commit;\n")
                .arg(path("security3.fdb"))
                .toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(kStartMs) || p.exitStatus() != QProcess::NormalExit ||
        p.exitCode() != 0 || !QFile::exists(path("security3.fdb")))
        throw failure("cannot create the server's security database: " +
                      QString::fromLocal8Bit(p.readAll()));
}

void FirebirdServer::start() {
    if (running()) return;
    const QString exe = binary();
    if (exe.isEmpty()) throw failure("the Firebird server is not installed");
    proc_.setProcessEnvironment(environment());
    proc_.setProcessChannelMode(QProcess::MergedChannels);
    proc_.setWorkingDirectory(dir_.path());
    proc_.start(exe, {});
    if (!proc_.waitForStarted(kStartMs)) throw failure("cannot start " + exe);
    const QDeadlineTimer deadline(kStartMs);
    while (!accepts(port_)) {
        // Waiting on the process paces the polling and notices at once a server that ended.
        if (proc_.waitForFinished(20) || proc_.state() == QProcess::NotRunning)
            throw failure(QStringLiteral("the Firebird server ended while starting (port %1): %2")
                              .arg(port_)
                              .arg(QString::fromLocal8Bit(proc_.readAll())));
        if (deadline.hasExpired()) {
            stop();
            throw failure(QStringLiteral("the Firebird server did not accept connections on "
                                         "port %1 within %2 ms")
                              .arg(port_)
                              .arg(kStartMs));
        }
    }
}

void FirebirdServer::stop() {
    if (!running()) return;
    proc_.terminate();
    // Firebird 3 now and then leaves a SIGTERM unanswered (seen when attachments had just
    // ended); a server that has not ended within the bound is killed.
    if (!proc_.waitForFinished(kTermMs)) kill();
}

void FirebirdServer::kill() {
    if (!running()) return;
    proc_.kill();
    proc_.waitForFinished(kStopMs);
}

std::unique_ptr<FirebirdServer> ServidorPara(TempInstallation& inst) {
    auto srv = std::make_unique<FirebirdServer>();
    srv->start();
    inst.useServer(srv->host());
    return srv;
}

}  // namespace testsupport
