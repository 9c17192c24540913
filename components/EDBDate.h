#pragma once

#include <optional>

#include "components/EDateEd.h"
#include "platform/sql/DataLink.h"

// Date edit bound to one date field of a dataset through a field data link:
// it shows the field of the current record, lets the user type only while the
// record is being edited (typing a digit starts the edit when the source edits
// automatically) and writes the field when the record is updated, on leaving
// the control and whenever the dataset posts. The text on screen is its only
// copy of the date.
class TEvDBDateEdit : public TEvDateEditBase {
    Q_OBJECT
public:
    explicit TEvDBDateEdit(QWidget* parent = nullptr);
    ~TEvDBDateEdit() override;

    void setDataSource(platform::sql::DataSource* source);
    platform::sql::DataSource* DataSource() const { return FDataLink.dataSource(); }
    void setDataField(const QString& nome);
    QString DataField() const { return FDataLink.fieldName(); }
    std::optional<platform::sql::Field> Field() const { return FDataLink.field(); }

    // The link's read-only flag: the field cannot be edited through the
    // control. (The control's own flag follows the link's editing state.)
    bool ReadOnly() const { return FDataLink.readOnly(); }
    void setReadOnly(bool v) { FDataLink.setReadOnly(v); }

    // The date the text on screen shows, not the field's.
    QDate DateValue() const override;
    void ShowCalendar() override;
    void EscolheData(const QDate& data) override;

protected:
    Saida Saindo() override;
    void Entrando() override;
    void RegrasMudaram() override { DataChange(); }
    bool TrataEnterEscape(QKeyEvent* event) override;
    void AntesDaTecla(QKeyEvent* event, QChar k) override;
    bool MostraTexto() const override { return DateValue().isValid(); }

private:
    void DataChange();
    void EditingChange();
    void UpdateData();
    void SetFocused(bool v);
    void Change();

    platform::sql::FieldDataLink FDataLink;
    bool FCarregando = false;  // the text is being loaded from the field
};
