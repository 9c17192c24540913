#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/sql/Connection.h"

namespace testsupport {

// A fresh copy of the template installation made by orvik-mkdb at build time
// (schema + demo rows), in a temporary folder of its own that goes away with
// the object. Its ZENP.INI points at the copy's data folder.
//
//   <root>/programa/ZENP.INI
//   <root>/ZENP_8/ARQ2018/ZENP2018.FDB, ARQ2017/ZENP2017.FDB
//   <root>/ZENP_8/TABDEF/TCE_PCASP.FDB, <root>/ZENP_8/RTM/
class TempInstallation {
public:
    TempInstallation();
    TempInstallation(const TempInstallation&) = delete;
    TempInstallation& operator=(const TempInstallation&) = delete;

    QString root() const;                           // no trailing separator
    QString programDir() const;                     // "<root>/programa/"
    QString iniPath() const;                        // "<root>/programa/ZENP.INI"
    QString dataDir() const;                        // "<root>/ZENP_8/" (Caminho_Base_Dados)
    QString entityDatabase(int year = 2018) const;  // ".../ARQ<year>/ZENP<year>.FDB"
    QString pcaspDatabase() const;                  // ".../TABDEF/TCE_PCASP.FDB"

    // Rewrites ZENP.INI so the program reaches the databases through the Firebird server at
    // `host` ("127.0.0.1/<port>"), as a workstation of a network installation does: the same
    // data folder is the server's path and the shared folder. An empty host brings back the
    // embedded engine.
    void useServer(const QString& host);

    // A connection (not yet open) to a database of the installation, as the
    // program connects: user NQPMTVH3, dialect 3, character set WIN1252.
    static std::unique_ptr<platform::sql::Connection> connectionTo(const QString& database);

private:
    QTemporaryDir dir_;
};

// GoogleTest fixture: every test gets its own installation; the three
// connections open on first use and close when the test ends.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TempInstallation& installation() { return *inst_; }
    platform::sql::Connection& db();     // ZENP2018.FDB
    platform::sql::Connection& dbAnt();  // ZENP2017.FDB
    platform::sql::Connection& pcasp();  // TCE_PCASP.FDB

private:
    platform::sql::Connection& lazy(std::unique_ptr<platform::sql::Connection>& c,
                                    const QString& path);
    std::unique_ptr<TempInstallation> inst_;
    std::unique_ptr<platform::sql::Connection> db_, dbAnt_, pcasp_;
};

}  // namespace testsupport
