#pragma once

#include <functional>

#include "platform/sql/ClientDataset.h"

// While it lives, every update failure of a client dataset is answered with
// one action, and the first failure is kept to be explained (through the
// program's translation of database errors) once the caller has undone its
// transaction. The dataset's own handler returns when it ends.
class PrimeiroErroGravacao {
public:
    PrimeiroErroGravacao(platform::sql::ClientDataset& cds, platform::sql::ReconcileAction acao);
    ~PrimeiroErroGravacao();
    PrimeiroErroGravacao(const PrimeiroErroGravacao&) = delete;
    PrimeiroErroGravacao& operator=(const PrimeiroErroGravacao&) = delete;

    // Shows the kept failure; nothing when there was none.
    void Explica() const;

private:
    platform::sql::ClientDataset& cds_;
    decltype(platform::sql::ClientDataset::onReconcileError) anterior_;
    std::function<void()> explica_;
};
