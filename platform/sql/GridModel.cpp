/*
 * Presents a ClientDataset to Qt item views as a flat table: rows are its records while it is
 * active, columns its fields. An observer registered in the constructor turns the dataset's change
 * notices into a one-row dataChanged or a full reset, and the destructor removes it, so the
 * dataset must outlive the model. setData writes through the dataset's record cursor in a fixed
 * edit, set, post order, and sort switches the dataset to a named index.
 */
#include "platform/sql/GridModel.h"

#include "platform/sql/ClientDataset.h"
#include "platform/sql/DisplayFormat.h"

namespace platform::sql {

GridModel::GridModel(ClientDataset* dataset, QObject* parent)
    : QAbstractTableModel(parent), ds_(dataset) {
    // Cursor, state, field and update-record notices change no shown cell and are ignored. A Row
    // notice for a row in range repaints only that row. Any other notice, or a row out of range
    // (row 7 when 5 rows exist), resets the model, because the row count may have changed.
    observer_ = ds_->addObserver([this](ClientDataset::Change change, int row) {
        using C = ClientDataset::Change;
        if (change == C::Cursor || change == C::State || change == C::Field ||
            change == C::UpdateRecord)
            return;
        if (change == ClientDataset::Change::Row && row >= 0 && row < rowCount()) {
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        } else {
            beginResetModel();
            endResetModel();
        }
    });
}

GridModel::~GridModel() { ds_->removeObserver(observer_); }

// The reset makes views ask again for every cell, since number and money text depends on the
// locale's separators.
void GridModel::setLocale(const QLocale& locale) {
    beginResetModel();
    locale_ = locale;
    endResetModel();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // An inactive dataset shows as empty, and a valid parent has no children because the table is
    // flat.
    return parent.isValid() || !ds_->active() ? 0 : ds_->recordCount();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ds_->fieldCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // Checked against the live counts, since the dataset may have shrunk after the view made this
    // index.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const FieldDef& f = ds_->fieldDef(index.column());
    const Value v = ds_->valueAt(index.row(), index.column());
    switch (role) {
        case Qt::DisplayRole:
            return displayText(f, v, locale_);
        case Qt::EditRole:
            if (!v.isValid()) return QString();
            switch (f.type) {
                case FieldType::Money:
                    // Money reaches the editor as text with the locale's decimal point and the
                    // field's scale, or two places when the scale is not positive: 12.5 at scale 0
                    // becomes "12.50", or "12,50" under a comma locale.
                    return valueToMoney(v).toString(f.scale > 0 ? f.scale : 2,
                                                    locale_.decimalPoint().at(0));
                case FieldType::Date:
                case FieldType::DateTime:
                case FieldType::Integer:
                case FieldType::Float:
                case FieldType::Boolean:
                    // These types are handed over typed, so a delegate can choose an editor that
                    // matches the value.
                    return v;
                default:
                    return valueToString(v);
            }
        case Qt::TextAlignmentRole:
            if (f.type == FieldType::Money || f.type == FieldType::Float ||
                f.type == FieldType::Integer)
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case MaxLengthRole:
            return f.type == FieldType::String && f.size > 0 ? QVariant(f.size) : QVariant();
        default:
            return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Calculated fields and a read-only model lack ItemIsEditable, so flags() refuses their edits
    // here too.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const FieldDef& f = ds_->fieldDef(index.column());
    Value v = value;
    // Only non-String fields are cleared this way; a blank text field stores the blank string.
    if (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty() &&
        f.type != FieldType::String)
        v = Value();  // clearing a number or date cell stores NULL
    try {
        // setRecNo counts records from one, while view rows count from zero.
        ds_->setRecNo(index.row() + 1);
        ds_->edit();
        ds_->setFieldValue(index.column(), v);
        ds_->post();
    } catch (const Error& e) {
        // Cancel leaves the dataset out of edit state; returning false keeps the old value in the
        // view.
        ds_->cancel();
        emit editFailed(e.message(), e);
        return false;
    }
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!readOnly_ && !ds_->fieldDef(index.column()).calculated) fl |= Qt::ItemIsEditable;
    return fl;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Row headers are one-based record numbers.
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= columnCount()) return {};
    const FieldDef& f = ds_->fieldDef(section);
    return f.displayLabel.isEmpty() ? f.name : f.displayLabel;
}

void GridModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= columnCount() || !ds_->active()) return;
    const QString field = ds_->fieldDef(column).name;
    // A descending sort on a field named PRICE uses "idxPRICEDec". The index's third argument is
    // empty for ascending and holds the field for descending.
    const QString name = "idx" + field + (order == Qt::AscendingOrder ? "Asc" : "Dec");
    if (!ds_->indexNames().contains(name))
        ds_->addIndex(name, {field},
                      order == Qt::AscendingOrder ? QStringList() : QStringList{field});
    ds_->setIndexName(name);
}

}  // namespace platform::sql
