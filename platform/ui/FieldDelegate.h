#pragma once

#include <QStyledItemDelegate>

namespace platform::ui {

// Item delegate whose line editors take no more characters than the cell's field holds: the
// model gives the size under platform::sql::GridModel::MaxLengthRole (grids over a client
// dataset give the text field's size from its definition). Delegates that paint or edit
// cells in their own way derive from it, so every grid editor keeps to its column.
class FieldDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

}  // namespace platform::ui
