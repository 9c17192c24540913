#pragma once

#include <QString>
#include <span>

namespace platform::sql {
class ClientDataset;
}

// The audit court's code tables: XML data packets in the auxiliary-tables
// folder, one row per court code. Each list a relationship screen chooses from
// has a kind code; the extra-budgetary revenue ("08"), extra-budgetary expense
// ("03") and sources-of-funds ("01") lists are built in and written when their
// file is missing; the budget revenue list ("15" deduction codes, "11" every
// code) comes only from the auxiliary-tables module.
namespace tabelas_tribunal {

inline constexpr const char* kReceitaOrcamentaria = "ORVIK_RECEITAORC_2018.XML";
inline constexpr const char* kReceitaExtra = "ORVIK_RECEITAEXT_2015.XML";
inline constexpr const char* kDespesaExtra = "ORVIK_DESPESAEXT_2015.XML";
inline constexpr const char* kFonteRecurso = "ORVIK_FONTE_RECURSO_2018.XML";
// Read by the export only.
inline constexpr const char* kElementoDespesa = "ORVIK_ELEMENTODESP_2015.XML";
inline constexpr const char* kSubElementoDespesa = "ORVIK_SUBELEMDESP_2015.XML";

// Width of the text fields of the built-in lists (fixed, blank-padded).
inline constexpr int kLarguraCampo = 256;

struct CodigoTribunal {
    const char* codigo;
    const char* descricao;  // UTF-8
};

// The file of a kind ("15", "11", "08", "03", "01"); empty for any other kind.
QString Arquivo(const QString& lista);
// The file of a kind in the auxiliary-tables folder; empty for an unknown kind.
QString Caminho(const QString& lista);
// Kinds whose rows carry TIPO and whose synthetic rows ("S") may not be chosen.
bool ListaComSinteticas(const QString& lista);
// The built-in rows of a kind, in order; empty for kinds without a built-in list.
std::span<const CodigoTribunal> ListaPropria(const QString& lista);

// Loads the kind's file into cds. When the file is missing and the kind has a
// built-in list, the list is written first (fields CODIGO and DESCRICAO, fixed
// 256, Windows-1252 form). Returns false (cds closed) when the file is missing
// and no built-in list exists. A written file is never rewritten.
bool CarregaLista(const QString& lista, platform::sql::ClientDataset& cds);

// Writes the kind's built-in list to `arquivo`, leaving it loaded in cds.
void GravaListaPropria(const QString& lista, platform::sql::ClientDataset& cds,
                       const QString& arquivo);

// A court code as a relationship column stores it: without the padding of the
// fixed-width list.
QString CodigoGravavel(const QString& codigo);

}  // namespace tabelas_tribunal
