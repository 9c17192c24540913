#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/sql/DataLink.h"

// Binds a plain control (line edit, check box or combo box, or a label that
// only shows the field) to one field of a data source through a field data link; the binding is a
// child of the control, so a control is data-aware exactly when it carries one. A combo box whose
// items carry data stores the chosen item's data, not its caption. The control shows the field of
// the current record; the user's change starts the edit and is written when the record is updated.
class VinculoCampo : public QObject {
    Q_OBJECT
public:
    VinculoCampo(QWidget* controle, platform::sql::DataSource* fonte, const QString& campo);

    // The binding of a control, or nullptr for a control that is not data-aware.
    static VinculoCampo* De(const QWidget* controle);
    platform::sql::FieldDataLink& Link() { return link_; }
    // A check box that stores `marcado` when ticked and `desmarcado` when
    // cleared, and shows ticked only for a field holding `marcado`.
    void ValoresCaixa(const QString& marcado, const QString& desmarcado);

private:
    // A line edit takes no more characters than its text field holds: the size comes from
    // the field's definition, once it is known (persistent definitions at binding, the
    // query's columns when the dataset first opens). A screen may set another limit after
    // binding (a formatted entry that is stored shorter); it is not undone.
    void LimitaTamanho();
    void Mostra();
    void Escreve();
    void Mudou();

    QPointer<QWidget> controle_;
    platform::sql::FieldDataLink link_;
    bool carregando_ = false;
    bool iniciando_ = false;
    bool limitado_ = false;
    QString marcado_, desmarcado_;
};
