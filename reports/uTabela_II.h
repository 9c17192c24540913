#pragma once

#include <memory>

#include "reports/TTabelaRegional.h"

namespace Ui {
class TTabela_II;
}

// "TABELA 2 - RELATÓRIO DE EMPENHOS": per supplier of the exercise up to the month's last
// day, the whole list of its commitment numbers and its committed (not yet liquidated),
// liquidated (not yet paid) and paid totals.
class TTabela_II : public TTabelaRegional {
    Q_OBJECT

public:
    explicit TTabela_II(QWidget* parent = nullptr);
    ~TTabela_II() override;

    platform::sql::Query sqlEmpenhos;
    platform::sql::ClientDataset cdsEmpenhos;  // provider dspEmpenhos on sqlEmpenhos

    // The list of a supplier's commitment numbers up to the date: "12, 15, 31".
    QString Lista(int fornecedor, const QDate& data);

protected:
    // Fills LISTA of every supplier, in the order of the commitment numbers.
    void AposAbrir(const QDate& ultimoDia) override;

private:
    std::unique_ptr<Ui::TTabela_II> ui;
};
