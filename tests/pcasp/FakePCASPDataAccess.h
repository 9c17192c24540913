#pragma once

// A data access for the PCASP service that answers from tables given by the
// test and records every SQL text it runs, per database.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "pcasp/IPCASP.h"

// Readable QString values in assertion messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace pcasp::teste {

// A result set with text columns: Tabela({"A", "B"}, {{"1", "2"}}). A cell
// written as Nulo() reads as NULL.
inline platform::sql::Value Nulo() { return {}; }

inline TPCASPDados Tabela(const QStringList& colunas,
                          const std::vector<std::vector<platform::sql::Value>>& linhas = {}) {
    TPCASPDados d;
    for (const QString& c : colunas) {
        platform::sql::FieldDef f;
        f.name = c;
        d.campos.push_back(f);
    }
    d.linhas = linhas;
    return d;
}

class FakePCASPDataAccess : public IPCASPDataAccess {
public:
    // An answer is chosen by the first rule whose text occurs in the SQL
    // (letter case ignored); without one, a result without columns or rows.
    struct Regra {
        QString trecho;
        TPCASPDados dados;
    };
    std::vector<Regra> referencia;
    std::vector<Regra> entidade;

    QStringList sqlReferencia;
    QStringList sqlEntidade;

    TPCASPDados ExecutaConsultaPCASP(const QString& sql) override {
        sqlReferencia << sql;
        return Responde(referencia, sql);
    }
    TPCASPDados ExecutaConsulta(const QString& sql) override {
        sqlEntidade << sql;
        return Responde(entidade, sql);
    }

private:
    static TPCASPDados Responde(const std::vector<Regra>& regras, const QString& sql) {
        for (const Regra& r : regras)
            if (sql.contains(r.trecho, Qt::CaseInsensitive)) return r.dados;
        return {};
    }
};

// A reference row of ESTADOS_PCASP for the construction queries.
struct LinhaEstado {
    QString receita, despesa, plano, exercInicial;
};

inline std::vector<FakePCASPDataAccess::Regra> RegrasEstado(const std::optional<LinhaEstado>& l) {
    const QStringList cols = {"UTILIZA_RECEITA_PADRAO", "UTILIZA_DESPESA_PADRAO",
                              "UTILIZA_PLANO_PADRAO"};
    if (!l)
        return {{"select exerc_inicial", Tabela({"EXERC_INICIAL"})},
                {"from ESTADOS_PCASP", Tabela(cols)}};
    const auto texto = [](const QString& s) {
        return s.isNull() ? platform::sql::Value() : platform::sql::Value(s);
    };
    return {{"select exerc_inicial", Tabela({"EXERC_INICIAL"}, {{texto(l->exercInicial)}})},
            {"from ESTADOS_PCASP",
             Tabela(cols, {{texto(l->receita), texto(l->despesa), texto(l->plano)}})}};
}

inline std::vector<FakePCASPDataAccess::Regra> RegrasCadcli(const QString& pcasp,
                                                            const QString& cgc = {}) {
    return {{"select pcasp from cadcli", Tabela({"PCASP"}, {{pcasp}})},
            {"select cgc from cadcli", Tabela({"CGC"}, {{cgc}})}};
}

}  // namespace pcasp::teste
