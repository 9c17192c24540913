#pragma once

// Data access of the PCASP service on the program's Firebird connections, and
// the factory the central data module calls to build the service.

#include <memory>

#include "pcasp/IPCASP.h"

namespace platform::sql {
class Connection;
}

namespace pcasp {

// Runs the service's queries on two connections that the caller owns and that
// must outlive this object: the entity database of the exercise (`Conexao`)
// and the PCASP reference database (`ConexaoPCASP`). The reference connection
// is opened by each reference query (its before-connect handler sets the
// database path) and closed after it, also when the query fails; the entity
// connection is opened when needed and left as it is.
class TPCASPDataZENP : public IPCASPDataAccess {
public:
    TPCASPDataZENP(platform::sql::Connection& Conexao, platform::sql::Connection& ConexaoPCASP);

    TPCASPDados ExecutaConsultaPCASP(const QString& sql) override;
    TPCASPDados ExecutaConsulta(const QString& sql) override;

private:
    platform::sql::Connection* FConexao;
    platform::sql::Connection* FConexaoPCASP;
};

// Reads every row of a SELECT on a connection.
TPCASPDados LeConsulta(platform::sql::Connection& conexao, const QString& sql);

// Builds the PCASP service of the entity's state (CADCLI.EST) and exercise
// (CADCLI.MEXER) on the two connections, running the construction queries;
// cnpjFonteAntigaMG as TPCASP takes it. Throws ErroPCASP for a state outside
// the 27 or a year that is not a number, platform::sql errors when a database
// cannot be read.
std::unique_ptr<IPCASP> CriaPCASP(const QString& Estado, const QString& Exercicio,
                                  platform::sql::Connection& Conexao,
                                  platform::sql::Connection& ConexaoPCASP,
                                  const QString& cnpjFonteAntigaMG = {});

}  // namespace pcasp
