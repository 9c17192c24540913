#pragma once

#include <QString>
#include <optional>

#include "platform/sql/Dataset.h"

namespace platform::sql {
class ClientDataset;
}

// What the screens relating local codes to the audit court's codes share.
namespace relacao_codigos {

// A text field of a relationship dataset: part of the key (and required), required, or
// read only (never written back).
enum class Papel { Chave, Obrigatorio, Livre, SoLeitura };
platform::sql::FieldDef CampoTexto(const char* nome, int tamanho, Papel papel);

// Sets `campo` of the current record to a court code chosen from a list,
// without the list's padding, and posts it.
void GravaCodigo(platform::sql::ClientDataset& cds, const QString& campo, const QString& codigo);

// Saves the relationship edits: posts a pending edit and applies the changes
// on dm->Conexao in one transaction (its own when none is active), counting
// the rows that fail. Any failure undoes the transaction, shows the database
// error as the program translates it and keeps the edits pending; returns
// false then.
bool Salva(platform::sql::ClientDataset& cds);

// Leaves without saving: cancels a pending edit, discards the pending
// changes, rolls back an active transaction of dm->Conexao and closes cds.
void Descarta(platform::sql::ClientDataset& cds);

// The DESCRICAO of the court source whose CODIGO (padding aside) equals the
// digits of `codigo`; nullopt when the list has none.
std::optional<QString> DescricaoDaFonte(const platform::sql::ClientDataset& fontes,
                                        const QString& codigo);

}  // namespace relacao_codigos
