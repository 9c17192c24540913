#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

#include "platform/report/Report.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/Query.h"

class QAbstractButton;

// What the regional tables of suppliers (tables I and II) share: a modal form whose Tag
// is the reference month, a query of the exercise up to the month's last day and a report
// printed by "&Imprimir" through a preview, with the month and the entity in its header.
class TTabelaRegional : public QDialog {
    Q_OBJECT

public:
    int Tag = 0;  // the reference month, 1 to 12

    platform::sql::Query sqlTabela;
    platform::sql::ClientDataset qrTabela;  // provider dspTabela on sqlTabela
    platform::report::Report relatorio;

    // Print: the month's data up to its last day, previewed.
    void BitBtn1Click();

protected:
    // `layout`: the built-in layout; `arquivo`: the user's layout file of the
    // report-template folder.
    TTabelaRegional(QWidget* parent, QString layout, QString arquivo);
    // Connects the form's two buttons.
    void Liga(QAbstractButton* imprimir, QAbstractButton* cancelar);
    // Runs once the table's rows are fetched, before the report is built.
    virtual void AposAbrir(const QDate& ultimoDia) { (void)ultimoDia; }
    void showEvent(QShowEvent* evento) override;

private:
    QString layout_, arquivo_;
    QAbstractButton* imprimir_ = nullptr;
    QAbstractButton* cancelar_ = nullptr;
};
