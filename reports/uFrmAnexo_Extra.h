#pragma once

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <memory>

#include "platform/report/Report.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/Money.h"
#include "platform/sql/Query.h"
#include "reports/SituacaoEmpenhos.h"

namespace Ui {
class TFRMANEXO_EXTRA;
}

// "ANEXO EXTRA", "RELAÇÃO DE EMPENHOS - LIQUIDAÇÕES - PAGAMENTOS": every commitment,
// liquidation and payment event of the reference month (the 2nd to the 31st in January) of
// the budget, extra-budget or carried-over commitments chosen, with its supplier, budget
// line, fund source and amounts, the month's totals and the entity's three signatures.
// The dialog closes after one print.
class TFRMANEXO_EXTRA : public QDialog {
    Q_OBJECT

public:
    explicit TFRMANEXO_EXTRA(QWidget* parent = nullptr);
    ~TFRMANEXO_EXTRA() override;

    int Tag = 0;  // the reference month, 1 to 12

    platform::sql::Query sqlSITUACAO;
    platform::sql::ClientDataset QSITUACAO;  // provider dspSITUACAO
    platform::sql::Query sqlLOOKUP;
    platform::sql::ClientDataset LOOKUP;  // provider dspLOOKUP
    platform::report::Report relatorio;

    // The radio item chosen: 0 budget, 1 extra-budget, 2 carried over.
    int Tipo() const;

    // Which of the date columns (issue, liquidation, payment) an event shows: each only
    // when its amount is not zero.
    struct Datas {
        bool emissao, liquidacao, pagamento;
    };
    static Datas DatasVisiveis(platform::sql::Money v, platform::sql::Money l,
                               platform::sql::Money p);

    // Event handlers.
    void BTNIMPRIMEClick();

private:
    void DefineCampos();

    std::unique_ptr<Ui::TFRMANEXO_EXTRA> ui;
    DescricaoEmpenhos descricao_;  // LOOKUP's fields by PKEMP
};
