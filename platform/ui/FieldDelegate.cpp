/*
 * Creates the standard editor for a cell. When that editor is a line edit and the model gives a
 * MaxLengthRole value, it caps the editor's length at that value.
 */
#include "platform/ui/FieldDelegate.h"

#include <QLineEdit>

#include "platform/sql/GridModel.h"

namespace platform::ui {

QWidget* FieldDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    const QVariant size = index.data(platform::sql::GridModel::MaxLengthRole);
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && size.isValid())
        line->setMaxLength(size.toInt());
    return editor;
}

}  // namespace platform::ui
