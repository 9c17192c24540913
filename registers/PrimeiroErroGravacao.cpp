/*
 * Swaps a dataset's reconcile handler for one that keeps the first failure as a deferred call and
 * gives a fixed action. The destructor restores the previous handler.
 */
#include "registers/PrimeiroErroGravacao.h"

#include <utility>

#include "platform/sql/Errors.h"
#include "shell/AppException.h"

PrimeiroErroGravacao::PrimeiroErroGravacao(platform::sql::ClientDataset& cds,
                                           platform::sql::ReconcileAction acao)
    : cds_(cds), anterior_(std::move(cds.onReconcileError)) {
    cds_.onReconcileError = [this, acao](platform::sql::ClientDataset&,
                                         const platform::sql::Error& e, platform::sql::UpdateKind) {
        // Only the first failure is kept. A DatabaseError is copied whole. Other errors are
        // rebuilt from their message, since the closure outlives the reference.
        if (!explica_) {
            if (const auto* db = dynamic_cast<const platform::sql::DatabaseError*>(&e))
                explica_ = [c = *db] { shell::TrataErroGravacao(c); };
            else
                explica_ = [c = platform::sql::Error(e.message())] { shell::TrataErroGravacao(c); };
        }
        return acao;
    };
}

PrimeiroErroGravacao::~PrimeiroErroGravacao() { cds_.onReconcileError = std::move(anterior_); }

void PrimeiroErroGravacao::Explica() const {
    if (explica_) explica_();
}
