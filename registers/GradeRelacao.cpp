/*
 * Builds each grid's chain: the dataset's GridModel, a TColunas proxy adding titles and per-column
 * edit flags, and a TCorCelula delegate painting by a rule. Grade owns all three while the view
 * only points at them. shell::LigaGradeAoConjunto keeps view and dataset in step and calls back
 * Reposiciona.
 */
#include "registers/GradeRelacao.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QTableView>
#include <algorithm>
#include <utility>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/GridModel.h"

namespace grade_relacao {

TCorCelula::TCorCelula(RegraCores regra, QObject* parent)
    : platform::ui::FieldDelegate(parent), regra_(std::move(regra)) {}

void TCorCelula::paint(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const {
    QStyleOptionViewItem opcao(option);
    // The rule gets the original state, so it still sees selection and focus.
    const Cores c = regra_(index.row(), index.column(), option.state);
    painter->fillRect(opcao.rect, c.fundo);
    opcao.backgroundBrush = c.fundo;
    // The style's own highlight is removed so it cannot paint over the rule's background.
    opcao.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    opcao.palette.setColor(QPalette::Text, c.fonte);
    opcao.palette.setColor(QPalette::HighlightedText, c.fonte);
    QStyledItemDelegate::paint(painter, opcao, index);
}

TColunas::TColunas(std::vector<shell::ColunaGrade> colunas, std::vector<int> editaveis,
                   QObject* parent)
    : shell::TTitulosGrade(std::move(colunas), parent), editaveis_(std::move(editaveis)) {}

Qt::ItemFlags TColunas::flags(const QModelIndex& index) const {
    // Columns missing from editaveis lose ItemIsEditable. Listed ones keep what the base class
    // gives.
    Qt::ItemFlags f = shell::TTitulosGrade::flags(index);
    if (std::find(editaveis_.begin(), editaveis_.end(), index.column()) == editaveis_.end())
        f &= ~Qt::ItemIsEditable;
    return f;
}

// colunas_ is declared before titulos_, so it is copied before colunas is moved away. editaveis is
// copied, not moved, because the body still reads it.
Grade::Grade(QTableView& grade, platform::sql::ClientDataset& cds,
             std::vector<shell::ColunaGrade> colunas, std::vector<int> editaveis, RegraCores regra)
    : grade_(grade),
      cds_(cds),
      colunas_(colunas),
      modelo_(std::make_unique<platform::sql::GridModel>(&cds)),
      titulos_(std::make_unique<TColunas>(std::move(colunas), editaveis)),
      cores_(std::make_unique<TCorCelula>(std::move(regra))) {
    // With no editable column, the model is read-only and no edit trigger is set.
    modelo_->setReadOnly(editaveis.empty());
    titulos_->setSourceModel(modelo_.get());
    grade_.setModel(titulos_.get());
    grade_.setItemDelegate(cores_.get());
    shell::LigaGradeAoConjunto(grade_, *titulos_, cds_,
                               editaveis.empty() ? QAbstractItemView::NoEditTriggers
                                                 : QAbstractItemView::AnyKeyPressed |
                                                       QAbstractItemView::EditKeyPressed |
                                                       QAbstractItemView::DoubleClicked,
                               [this] { Reposiciona(); });
    Reposiciona();
}

Grade::~Grade() {
    // titulos_ dies with this object while the view may live on, so the view is detached, but only
    // from our own model.
    if (grade_.model() == titulos_.get()) grade_.setModel(nullptr);
}

// Columns past the titles are hidden, and a negative largura leaves the width as it is. The
// current column is kept, or 0 when there is none.
void Grade::Reposiciona() {
    for (int c = 0; c < titulos_->columnCount(); ++c) {
        grade_.setColumnHidden(c, size_t(c) >= colunas_.size());
        if (size_t(c) < colunas_.size() && colunas_[size_t(c)].largura >= 0)
            grade_.setColumnWidth(c, colunas_[size_t(c)].largura);
    }
    shell::PoeLinhaNoRegistro(grade_, *titulos_, cds_,
                              grade_.currentIndex().isValid() ? grade_.currentIndex().column() : 0);
}

void Grade::Repinta() { grade_.viewport()->update(); }

}  // namespace grade_relacao
