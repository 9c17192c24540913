#pragma once

#include <QString>
#include <optional>

#include "platform/sql/Errors.h"

namespace sagres {

// The database's refusal during an export run in the run's own words, by its kind: the
// connection lost (network, server or database shut down), transactions of two workstations
// waiting on each other, a key another run stored first. Empty for any other kind, which the
// program's error handler tells (a row another workstation holds among them, in its own
// Portuguese words). Never Firebird's text: the user can act on these without it.
std::optional<QString> ErroBancoGeracao(const platform::sql::DatabaseError& erro);

}  // namespace sagres
