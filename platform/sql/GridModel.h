#pragma once

#include <QAbstractTableModel>
#include <QLocale>

#include "platform/sql/Errors.h"

namespace platform::sql {

class ClientDataset;

// Table model over a client dataset, so a QTableView shows and edits it:
// one column per field (the field's display label or name in the header),
// values shown through the fields' display formats, edits written to the
// record and posted at once. A click on a column title sorts through an
// index named "idx" + field + "Asc" / "Dec", created on first use.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // A text field's size (characters) under this role: what an editor of the cell may take.
    static constexpr int MaxLengthRole = Qt::UserRole + 1;

    explicit GridModel(ClientDataset* dataset, QObject* parent = nullptr);
    ~GridModel() override;

    ClientDataset* dataset() const { return ds_; }
    void setLocale(const QLocale& locale);  // separators of numbers (default: QLocale())
    void setReadOnly(bool on) { readOnly_ = on; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // An edit was refused (conversion or required field); the record is left unchanged.
    // `error` is the refusal itself, for the program's error handler; `message` its text.
    void editFailed(const QString& message, const platform::sql::Error& error);

private:
    ClientDataset* ds_;
    int observer_ = 0;
    QLocale locale_;
    bool readOnly_ = false;
};

}  // namespace platform::sql
