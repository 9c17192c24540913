#pragma once

#include <QDialog>
#include <QHash>

#include "platform/report/Report.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/Query.h"

class QLineEdit;
class QPushButton;

// "Relatório para Localizar Unidades Orçamentárias com Entidades Diferentes":
// given the budget unit SAGRES complained of, prints the commitments of that
// unit whose budget line belongs to an entity with another SAGRES code than
// the unit's own, with the unit's name and the CPF of each of its managers.
class TfrmRelUnidade : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRelUnidade(QWidget* parent = nullptr);
    ~TfrmRelUnidade() override;

    QLineEdit* edUO;
    QPushButton* btnprint;
    QPushButton* BitBtn2;

    platform::sql::Query qrAuxRel;
    platform::sql::Query sqlRel;
    platform::sql::ClientDataset cdsRel;
    platform::report::Report relatorio;

    void btnprintClick();
    // Reads the rows of unit `unidade` into cdsRel; false (with its message)
    // when the unit belongs to no entity.
    bool Prepara(const QString& unidade);

private:
    QHash<QString, int> linhas_;  // each row's values -> its number, for the stripe
};
