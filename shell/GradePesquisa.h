#pragma once

#include <QAbstractItemView>
#include <QColor>
#include <QFont>
#include <QIdentityProxyModel>
#include <QString>
#include <QStyle>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/FieldDelegate.h"

class QAbstractButton;
class QTableView;

namespace platform::sql {
class ClientDataset;
class GridModel;
}  // namespace platform::sql

namespace shell {

// Colours of the data cells of a picker grid: one background on rows with an
// odd record number, another on even rows, and a highlight on the selected or
// focused cell. The font is always black.
struct PaletaGrade {
    QColor impar;
    QColor par;
    QColor destaque;
};

// The entity picker's grid.
extern const PaletaGrade PaletaQuente;
// The entity-group, fund-link, bank-account and bank pickers' grids.
extern const PaletaGrade PaletaFria;

// Background of a data cell of record number recNo (1-based) drawn in `estado`.
QColor CorFundoCelula(const PaletaGrade& paleta, int recNo, QStyle::State estado);

// Paints every data cell of a picker grid with the palette's colours and then
// draws it the default way.
class TCorLinhaGrade : public platform::ui::FieldDelegate {
    Q_OBJECT
public:
    explicit TCorLinhaGrade(const PaletaGrade& paleta, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // A cell painted apart from its row: given the cell and whether its row is
    // highlighted, its background, or an invalid colour for the row's own.
    using CorCelula = std::function<QColor(const QModelIndex&, bool destaque)>;
    void DefineCorCelula(CorCelula cor) { corCelula_ = std::move(cor); }

private:
    PaletaGrade paleta_;
    CorCelula corCelula_;
};

// One column of a picker grid, in the order of the dataset's fields.
struct ColunaGrade {
    QString titulo;               // empty: the field name
    int largura = -1;             // pixels; -1 keeps the default width
    bool tituloDestaque = false;  // title centred in white, bold, underlined Arial on a dark ground
};

// Column titles of a picker grid laid over the dataset's grid model.
class TTitulosGrade : public QIdentityProxyModel {
    Q_OBJECT
public:
    TTitulosGrade(std::vector<ColunaGrade> colunas, QObject* parent = nullptr);
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<ColunaGrade> colunas_;
};

// Lays `grade` out as a grid of whole rows over `modelo` (one row selected at a time, no
// sorting, no wrapping, no alternating colours), with `edicao` as its edit triggers, and makes
// the dataset's current record follow the grid's current row while the dataset is browsing;
// `reposiciona` runs after every reset of `modelo`. The connections end with `modelo`.
void LigaGradeAoConjunto(QTableView& grade, QAbstractItemModel& modelo,
                         platform::sql::ClientDataset& cds, QAbstractItemView::EditTriggers edicao,
                         std::function<void()> reposiciona);

// Puts the grid's current row (in column `coluna`) on the dataset's current record; nothing
// when the dataset is closed or empty.
void PoeLinhaNoRegistro(QTableView& grade, const QAbstractItemModel& modelo,
                        const platform::sql::ClientDataset& cds, int coluna);

// A read-only picker grid over a client dataset: the rows of the dataset with
// the palette's colours, the dataset's current record following the grid's
// current row (so the caller reads the chosen row by field name), and a double
// click on a row clicking the OK button. Keep it alive no longer than the
// dataset and the view.
class GradePesquisa {
public:
    GradePesquisa(QTableView& grade, platform::sql::ClientDataset& cds, const PaletaGrade& paleta,
                  std::vector<ColunaGrade> colunas, QAbstractButton* ok);
    ~GradePesquisa();
    GradePesquisa(const GradePesquisa&) = delete;
    GradePesquisa& operator=(const GradePesquisa&) = delete;

    // Puts the grid's current row on the dataset's current record, after the
    // caller moved the dataset (the grid follows reloads by itself).
    void Reposiciona();

private:
    QTableView& grade_;
    platform::sql::ClientDataset& cds_;
    std::vector<ColunaGrade> colunas_;
    std::unique_ptr<platform::sql::GridModel> modelo_;
    std::unique_ptr<TTitulosGrade> titulos_;
    std::unique_ptr<TCorLinhaGrade> cores_;
};

}  // namespace shell
