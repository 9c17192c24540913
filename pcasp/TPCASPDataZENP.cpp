/*
 * Runs the PCASP service's SQL on two connections and copies each result into a TPCASPDados made
 * of field definitions and rows of values. LeConsulta opens a query, reads it to the end and
 * closes it. ExecutaConsultaPCASP also closes the reference connection after every query, on
 * success and on failure, while ExecutaConsulta leaves the entity connection as it found it.
 * CriaPCASP wires both into a TPCASP.
 */
#include "pcasp/TPCASPDataZENP.h"

#include "pcasp/TPCASP.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"

namespace pcasp {

// Loads the whole result into memory; each row holds one value per field, in field order.
TPCASPDados LeConsulta(platform::sql::Connection& conexao, const QString& sql) {
    platform::sql::Query q(&conexao);
    q.setSql(sql);
    q.open();
    TPCASPDados d;
    d.campos.reserve(std::size_t(q.fieldCount()));
    for (int i = 0; i < q.fieldCount(); ++i) d.campos.push_back(q.fieldDef(i));
    for (; !q.eof(); q.next()) {
        std::vector<platform::sql::Value> linha;
        linha.reserve(d.campos.size());
        for (int i = 0; i < q.fieldCount(); ++i) linha.push_back(q.fieldValue(i));
        d.linhas.push_back(std::move(linha));
    }
    q.close();
    return d;
}

TPCASPDataZENP::TPCASPDataZENP(platform::sql::Connection& Conexao,
                               platform::sql::Connection& ConexaoPCASP)
    : FConexao(&Conexao), FConexaoPCASP(&ConexaoPCASP) {}

TPCASPDados TPCASPDataZENP::ExecutaConsultaPCASP(const QString& sql) {
    TPCASPDados d;
    try {
        d = LeConsulta(*FConexaoPCASP, sql);
    } catch (...) {
        // Leave the reference connection closed whatever failed; the query's
        // own error is the one the caller must see.
        try {
            // A failure while closing is swallowed, so it cannot hide the query's exception.
            FConexaoPCASP->close();
        } catch (...) {
        }
        // Rethrows the original exception unchanged.
        throw;
    }
    FConexaoPCASP->close();
    return d;
}

TPCASPDados TPCASPDataZENP::ExecutaConsulta(const QString& sql) {
    return LeConsulta(*FConexao, sql);
}

std::unique_ptr<IPCASP> CriaPCASP(const QString& Estado, const QString& Exercicio,
                                  platform::sql::Connection& Conexao,
                                  platform::sql::Connection& ConexaoPCASP,
                                  const QString& cnpjFonteAntigaMG) {
    // The data access object is shared-owned by the TPCASP; the two connections stay owned by the
    // caller.
    return std::make_unique<TPCASP>(Estado, Exercicio,
                                    std::make_shared<TPCASPDataZENP>(Conexao, ConexaoPCASP),
                                    cnpjFonteAntigaMG);
}

}  // namespace pcasp
