/*
 * Builds a disposable copy of the template installation in a fresh temporary folder and writes its
 * ini so that it points at the copy's data folder. Path helpers all derive from that folder's
 * root. `DbTest` makes a new installation for each test and opens its connections lazily,
 * releasing them before the installation itself.
 */
#include "support/DbFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <stdexcept>

namespace testsupport {

namespace {

// Copies every entry under `from`, hidden ones included, at any depth. It throws if the template
// folder is absent or any file fails to copy.
void copyTree(const QString& from, const QString& to) {
    QDir src(from);
    if (!src.exists())
        throw std::runtime_error("template installation missing: " + from.toStdString() +
                                 " (build the orvik_templates target)");
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = src.relativeFilePath(path);
        const QString target = to + "/" + rel;
        // Folders are created even when empty, so the copy keeps the template's layout.
        if (it.fileInfo().isDir()) {
            QDir().mkpath(target);
        } else {
            // The parent folder is made here too, so a file never depends on its folder having
            // come first from the iterator.
            QDir().mkpath(QFileInfo(target).absolutePath());
            if (!QFile::copy(path, target))
                throw std::runtime_error("cannot copy " + path.toStdString());
            // Every copy gets owner and group read-write permissions, so tests can write to files
            // copied from a read-only template.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                              QFile::WriteGroup);
        }
    }
}

}  // namespace

// Throws if the temporary folder cannot be made. The ini is written after the copy, so it replaces
// any ini the template carries.
TempInstallation::TempInstallation() : dir_(QDir::tempPath() + "/orvik-test-XXXXXX") {
    if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary folder");
    copyTree(QString::fromUtf8(ORVIK_TEST_TEMPLATE_DIR), dir_.path());
    QFile ini(iniPath());
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write ZENP.INI");
    // Lines end in CRLF. An empty `Servidor` leaves the installation on local databases under
    // `dataDir()`.
    ini.write(QString("[ZENP]\r\nAno=2018\r\nCaminho_Base_Dados=%1\r\nServidor=\r\nDLL=\r\n")
                  .arg(dataDir())
                  .toUtf8());
}

// Rewrites the whole ini rather than editing it: it adds the host and the server's system, and
// uses the data folder as both the local and the server path.
void TempInstallation::useServer(const QString& host) {
    QFile ini(iniPath());
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write ZENP.INI");
    ini.write(QString("[ZENP]\r\nAno=2018\r\nServidor=%1\r\nSO_Servidor=LINUX\r\n"
                      "Caminho_Base_Dados=%2\r\nDiretorio_Servidor=%2\r\nDLL=\r\n")
                  .arg(host, dataDir())
                  .toUtf8());
}

QString TempInstallation::root() const { return dir_.path(); }
QString TempInstallation::programDir() const { return root() + "/programa/"; }
QString TempInstallation::iniPath() const { return programDir() + "ZENP.INI"; }
QString TempInstallation::dataDir() const { return root() + "/ZENP_8/"; }
// For example, year y gives `dataDir()` + "ARQy/ZENPy.FDB".
QString TempInstallation::entityDatabase(int year) const {
    return dataDir() + QString("ARQ%1/ZENP%1.FDB").arg(year);
}
QString TempInstallation::pcaspDatabase() const { return dataDir() + "TABDEF/TCE_PCASP.FDB"; }

// Returns a connection that is not yet open; callers such as `lazy` and `ExecutaSql` open it.
std::unique_ptr<platform::sql::Connection> TempInstallation::connectionTo(const QString& database) {
    auto c = std::make_unique<platform::sql::Connection>();
    c->params().database = database;
    c->params().userName = "NQPMTVH3";
    c->params().password = "quab";
    c->params().serverCharSet = "WIN1252";
    return c;
}

void DbTest::SetUp() { inst_ = std::make_unique<TempInstallation>(); }

// Connections are dropped before the installation, so no database stays in use when its folder
// goes.
void DbTest::TearDown() {
    db_.reset();
    dbAnt_.reset();
    pcasp_.reset();
    inst_.reset();
}

// Creates the connection on first use and calls `open()` on every call, so later calls reuse the
// same connection.
platform::sql::Connection& DbTest::lazy(std::unique_ptr<platform::sql::Connection>& c,
                                        const QString& path) {
    if (!c) c = TempInstallation::connectionTo(path);
    c->open();
    return *c;
}

platform::sql::Connection& DbTest::db() { return lazy(db_, inst_->entityDatabase(2018)); }
platform::sql::Connection& DbTest::dbAnt() { return lazy(dbAnt_, inst_->entityDatabase(2017)); }
platform::sql::Connection& DbTest::pcasp() { return lazy(pcasp_, inst_->pcaspDatabase()); }

}  // namespace testsupport
