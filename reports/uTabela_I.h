#pragma once

#include <QPointer>
#include <memory>

#include "reports/TTabelaRegional.h"

namespace Ui {
class TTabela_I;
}

// "TABELA 1 - INFORMAÇÕES GERAIS": the suppliers of the exercise's commitments up to the
// month's last day, with their complete address, tax number and bidding process of origin.
class TTabela_I : public TTabelaRegional {
    Q_OBJECT

public:
    explicit TTabela_I(QWidget* parent = nullptr);
    ~TTabela_I() override;

    // The complete address: the street, then " - " complement, " - " city, "/" state and
    // " - " postcode, each only when it is not empty.
    static QString Endereco(const QString& ender, const QString& compl_, const QString& cepci,
                            const QString& uf, const QString& cep);
    // "não há" for a dispensation, otherwise the bidding kind, a blank and the process.
    static QString Licitacao(const QString& licit, const QString& numlic);

    void qrTabelaCalcFields(platform::sql::ClientDataset& ds);

private:
    std::unique_ptr<Ui::TTabela_I> ui;
};
