#pragma once

#include <QColor>
#include <QStyle>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/FieldDelegate.h"
#include "shell/GradePesquisa.h"

class QTableView;

namespace platform::sql {
class ClientDataset;
class GridModel;
}  // namespace platform::sql

// The grids of the code-relationship screens and their pickers: the rows of a
// client dataset under the screen's column titles, the dataset's current
// record following the grid's current row, and each cell painted by the
// screen's colour rule.
namespace grade_relacao {

// Colours of one data cell.
struct Cores {
    QColor fundo;
    QColor fonte = Qt::black;
};

// Colours of the cell in column `coluna` of visible record `linha` (0-based)
// drawn in `estado`.
using RegraCores = std::function<Cores(int linha, int coluna, QStyle::State estado)>;

// Background by record number (1-based): one colour on odd records, another on even ones.
inline QColor Listrado(int recNo, const QColor& impar, const QColor& par) {
    return recNo % 2 != 0 ? impar : par;
}
inline bool Destacada(QStyle::State estado) {
    return estado & (QStyle::State_Selected | QStyle::State_HasFocus);
}

// Paints every cell with its rule's colours, then draws it the default way
// (without the style's own selection, focus frame and hover).
class TCorCelula : public platform::ui::FieldDelegate {
    Q_OBJECT
public:
    explicit TCorCelula(RegraCores regra, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    RegraCores regra_;
};

// Column titles over the dataset's model; only the columns listed as editable
// may be typed in place.
class TColunas : public shell::TTitulosGrade {
    Q_OBJECT
public:
    TColunas(std::vector<shell::ColunaGrade> colunas, std::vector<int> editaveis,
             QObject* parent = nullptr);
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<int> editaveis_;
};

// Binds a grid to a client dataset. Columns follow the dataset's fields; those
// past the titles given are hidden. Keep it alive no longer than the dataset
// and the view.
class Grade {
public:
    Grade(QTableView& grade, platform::sql::ClientDataset& cds,
          std::vector<shell::ColunaGrade> colunas, std::vector<int> editaveis, RegraCores regra);
    ~Grade();
    Grade(const Grade&) = delete;
    Grade& operator=(const Grade&) = delete;

    // Puts the grid's current row on the dataset's current record.
    void Reposiciona();
    // Repaints every cell (after a change the rule depends on).
    void Repinta();

private:
    QTableView& grade_;
    platform::sql::ClientDataset& cds_;
    std::vector<shell::ColunaGrade> colunas_;
    std::unique_ptr<platform::sql::GridModel> modelo_;
    std::unique_ptr<TColunas> titulos_;
    std::unique_ptr<TCorCelula> cores_;
};

}  // namespace grade_relacao
