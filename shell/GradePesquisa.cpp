#include "shell/GradePesquisa.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QTableView>
#include <utility>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/GridModel.h"

namespace shell {

const PaletaGrade PaletaQuente{QColor(218, 218, 197), QColor(249, 249, 247), QColor(255, 182, 108)};
const PaletaGrade PaletaFria{QColor(239, 239, 230), QColor(247, 247, 239), QColor(247, 222, 156)};

QColor CorFundoCelula(const PaletaGrade& paleta, int recNo, QStyle::State estado) {
    if (estado & (QStyle::State_Selected | QStyle::State_HasFocus)) return paleta.destaque;
    return recNo % 2 != 0 ? paleta.impar : paleta.par;
}

TCorLinhaGrade::TCorLinhaGrade(const PaletaGrade& paleta, QObject* parent)
    : platform::ui::FieldDelegate(parent), paleta_(paleta) {}

void TCorLinhaGrade::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    // The grid's rows are the dataset's visible records in order, so the row
    // gives the record number whatever part of the grid is scrolled into view.
    QStyleOptionViewItem opcao(option);
    QColor fundo = CorFundoCelula(paleta_, index.row() + 1, option.state);
    if (corCelula_) {
        const QColor propria = corCelula_(
            index, (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) != 0);
        if (propria.isValid()) fundo = propria;
    }
    painter->fillRect(opcao.rect, fundo);
    opcao.backgroundBrush = fundo;
    // The colours above are the whole rule for the chosen row: the style's own selection,
    // focus frame and hover (which differ from style to style, and depend on how the
    // window got its focus) are left out.
    opcao.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    opcao.palette.setColor(QPalette::Text, Qt::black);
    opcao.palette.setColor(QPalette::HighlightedText, Qt::black);
    QStyledItemDelegate::paint(painter, opcao, index);
}

TTitulosGrade::TTitulosGrade(std::vector<ColunaGrade> colunas, QObject* parent)
    : QIdentityProxyModel(parent), colunas_(std::move(colunas)) {}

QVariant TTitulosGrade::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= int(colunas_.size()))
        return QIdentityProxyModel::headerData(section, orientation, role);
    const ColunaGrade& c = colunas_[size_t(section)];
    switch (role) {
        case Qt::DisplayRole:
            if (!c.titulo.isEmpty()) return c.titulo;
            break;
        case Qt::TextAlignmentRole:
            if (c.tituloDestaque) return QVariant(Qt::AlignCenter);
            break;
        case Qt::FontRole:
            if (c.tituloDestaque) {
                QFont fonte(QStringLiteral("Arial"));
                fonte.setBold(true);
                fonte.setUnderline(true);
                return fonte;
            }
            break;
        case Qt::ForegroundRole:
            if (c.tituloDestaque) return QColor(Qt::white);
            break;
        case Qt::BackgroundRole:
            // White letters need a dark title to be read.
            if (c.tituloDestaque) return QColor(31, 63, 111);
            break;
        default:
            break;
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

GradePesquisa::GradePesquisa(QTableView& grade, platform::sql::ClientDataset& cds,
                             const PaletaGrade& paleta, std::vector<ColunaGrade> colunas,
                             QAbstractButton* ok)
    : grade_(grade),
      cds_(cds),
      colunas_(colunas),
      modelo_(std::make_unique<platform::sql::GridModel>(&cds)),
      titulos_(std::make_unique<TTitulosGrade>(std::move(colunas))),
      cores_(std::make_unique<TCorLinhaGrade>(paleta)) {
    modelo_->setReadOnly(true);
    titulos_->setSourceModel(modelo_.get());
    grade_.setModel(titulos_.get());
    grade_.setItemDelegate(cores_.get());
    LigaGradeAoConjunto(grade_, *titulos_, cds_, QAbstractItemView::NoEditTriggers,
                        [this] { Reposiciona(); });
    // The model as context ends this connection before the models go.
    if (ok)
        QObject::connect(&grade_, &QAbstractItemView::doubleClicked, titulos_.get(),
                         [ok](const QModelIndex& i) {
                             if (i.isValid()) ok->click();
                         });
    Reposiciona();
}

GradePesquisa::~GradePesquisa() {
    if (grade_.model() == titulos_.get()) grade_.setModel(nullptr);
}

// After the dataset opened (or was read again): the column widths, and the
// grid's current row on the dataset's current record.
void GradePesquisa::Reposiciona() {
    for (size_t i = 0; i < colunas_.size(); ++i)
        if (colunas_[i].largura >= 0) grade_.setColumnWidth(int(i), colunas_[i].largura);
    PoeLinhaNoRegistro(grade_, *titulos_, cds_, 0);
}

void LigaGradeAoConjunto(QTableView& grade, QAbstractItemModel& modelo,
                         platform::sql::ClientDataset& cds, QAbstractItemView::EditTriggers edicao,
                         std::function<void()> reposiciona) {
    grade.setEditTriggers(edicao);
    grade.setSelectionBehavior(QAbstractItemView::SelectRows);
    grade.setSelectionMode(QAbstractItemView::SingleSelection);
    grade.setAlternatingRowColors(false);
    grade.setWordWrap(false);
    grade.setSortingEnabled(false);
    // The model as context ends these connections before the models go.
    QObject::connect(&modelo, &QAbstractItemModel::modelReset, &modelo, std::move(reposiciona));
    QObject::connect(grade.selectionModel(), &QItemSelectionModel::currentRowChanged, &modelo,
                     [&cds](const QModelIndex& atual) {
                         if (atual.isValid() && cds.active() &&
                             cds.state() == platform::sql::DatasetState::Browse &&
                             cds.recNo() != atual.row() + 1)
                             cds.setRecNo(atual.row() + 1);
                     });
}

void PoeLinhaNoRegistro(QTableView& grade, const QAbstractItemModel& modelo,
                        const platform::sql::ClientDataset& cds, int coluna) {
    if (!cds.active() || cds.isEmpty()) return;
    grade.selectionModel()->setCurrentIndex(
        modelo.index(cds.recNo() - 1, coluna),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace shell
