/*
 * Builds the fund-link picker and the delegate that draws its tree. CARREGA reads VINCODIGO joined
 * to VINGRUPO into cdsLocVinculo and turns the rows into one top-level node per group with its
 * codes beneath. Each node carries its keys in the PapelGrupo and PapelCodigo roles. When the user
 * changes the current node, PEGA locates the matching row, so after OK the dataset's current
 * record is the chosen link. Confirma accepts only a code node. Enter and a double click both go
 * through the OK button.
 */
#include "shell/LocalizaVinculo.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QTreeWidget>

#include "platform/dialogs/MessageBox.h"
#include "shell/BaseDados.h"
#include "shell/UFundo.h"
#include "ui_LocalizaVinculo.h"

namespace {

const QString kSemEscolha = QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!");

}  // namespace

const QColor TDesenhoVinculo::FundoGrupo(51, 98, 115);
const QColor TDesenhoVinculo::FundoEscolhido(247, 222, 156);

void TDesenhoVinculo::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem opcao(option);
    // A node with children is a group. CARREGA adds a code under every group it creates, and code
    // nodes get no children.
    const bool grupo = index.model()->hasChildren(index);
    // Focus alone counts as chosen, so the current node is painted even when nothing is selected.
    const bool escolhido = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    QColor fundo;
    QColor letra;
    // The chosen colours win over the group's, so a chosen group is black on FundoEscolhido,
    // though still bold.
    if (escolhido) {
        fundo = FundoEscolhido;
        letra = Qt::black;
    } else if (grupo) {
        fundo = FundoGrupo;
        letra = Qt::white;
    }
    if (grupo) {
        QFont fonte(QStringLiteral("Arial"));
        fonte.setPointSizeF(option.font.pointSizeF());
        fonte.setBold(true);
        opcao.font = fonte;
    }
    // A code node that is not chosen gets no colour here and keeps the tree's palette, whose base
    // the constructor sets.
    if (fundo.isValid()) {
        painter->fillRect(opcao.rect, fundo);
        opcao.backgroundBrush = fundo;
        opcao.palette.setColor(QPalette::Text, letra);
        opcao.palette.setColor(QPalette::HighlightedText, letra);
    }
    // The colours above are the whole rule for the chosen node; the style's
    // own selection and focus frame are left out.
    opcao.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    QStyledItemDelegate::paint(painter, opcao, index);
}

TFrmPesquisaVinculo::TFrmPesquisaVinculo(QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::TFrmPesquisaVinculo>()),
      desenho_(std::make_unique<TDesenhoVinculo>()) {
    ui_->setupUi(this);
    Panel1 = ui_->Panel1;
    btnOk = ui_->btnOk;
    BitBtn1 = ui_->BitBtn1;
    TreeView1 = ui_->TreeView1;
    PnTitulo = ui_->PnTitulo;
    btnOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    QPalette p = TreeView1->palette();
    p.setColor(QPalette::Base, QColor(239, 239, 230));
    TreeView1->setPalette(p);
    TreeView1->setItemDelegate(desenho_.get());
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TreeView1->installEventFilter(this);

    sqlLocVinculo.setConnection(&shell::dm->Conexao);
    cdsLocVinculo.setProvider(&sqlLocVinculo);
    cdsLocVinculo.providerOptions().updateMode = platform::sql::UpdateMode::KeyOnly;

    // A click on a group moves the current node to its first code. That change then runs PEGA for
    // the code.
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item && item->childCount() > 0) TreeView1->setCurrentItem(item->child(0));
    });
    // During CARREGA, the clear and the final setCurrentItem(nullptr) would reach PEGA with no
    // item and raise the warning, so the flag holds them back.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] {
        if (!carregando_) PEGA();
    });
    // The double click goes through the button, so Confirma's check still applies.
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { btnOk->click(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { Confirma(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

TFrmPesquisaVinculo::~TFrmPesquisaVinculo() {
    // desenho_ is destroyed before the tree, which is a child widget deleted later by QWidget, so
    // the tree must stop using the delegate first.
    TreeView1->setItemDelegate(nullptr);
    cdsLocVinculo.close();
}

void TFrmPesquisaVinculo::reject() { done(mrCancel); }

bool TFrmPesquisaVinculo::event(QEvent* e) {
    const bool r = QDialog::event(e);
    // A late activation of a picker already closed reads nothing: the caller
    // is reading the chosen row.
    if (e->type() == QEvent::WindowActivate && isVisible()) {
        // The reload runs on every activation, including the return from AvisaSemEscolha's message
        // box, and each reload clears the current node.
        runDialogAction(*this, [this] { CARREGA(); });
        TreeView1->setFocus();
    }
    return r;
}

bool TFrmPesquisaVinculo::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == TreeView1 && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Returning true keeps the tree from handling the key itself.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            btnOk->click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void TFrmPesquisaVinculo::CARREGA() {
    // A selection change made while the tree is rebuilt is not the user's.
    carregando_ = true;
    // Fim resets the flag on every way out, including an exception from open.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{carregando_};

    cdsLocVinculo.close();
    cdsLocVinculo.setCommandText(
        "SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
        "VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO ORDER BY VINCODIGO.VINGRUPO,VINCODIGO.VINCODIGO");
    // The client index orders the rows by group and code, so each group's codes are adjacent, as
    // the loop below needs.
    cdsLocVinculo.clearIndexDefs();
    cdsLocVinculo.addIndex("INDICE", {"VINGRUPO", "VINCODIGO"});
    cdsLocVinculo.setIndexName("INDICE");
    TreeView1->clear();
    cdsLocVinculo.open();

    QTreeWidgetItem* grupo = nullptr;
    QString textoAnterior;
    for (cdsLocVinculo.first(); !cdsLocVinculo.eof(); cdsLocVinculo.next()) {
        const QString vingrupo = cdsLocVinculo.fieldByName("VINGRUPO").asString();
        const QString vincodigo = cdsLocVinculo.fieldByName("VINCODIGO").asString();
        const QString textoGrupo =
            vingrupo + "   " + cdsLocVinculo.fieldByName("VINGRUPONOME").asString();
        // A new group node starts whenever the group text changes. For example, rows 01/001,
        // 01/002 and 02/001 give group 01 with two codes and group 02 with one.
        if (!grupo || textoGrupo != textoAnterior) {
            grupo = new QTreeWidgetItem(TreeView1, {textoGrupo});  // owned by the tree
            // A group node holds the group key but no code, which is how PEGA and Confirma tell it
            // apart.
            grupo->setData(0, PapelGrupo, vingrupo);
            textoAnterior = textoGrupo;
        }
        auto* codigo = new QTreeWidgetItem(
            grupo, {vingrupo + " " + vincodigo + "   " +
                    cdsLocVinculo.fieldByName("VINCODIGONOME").asString()});  // owned by the group
        codigo->setData(0, PapelGrupo, vingrupo);
        codigo->setData(0, PapelCodigo, vincodigo);
    }
    // The walk leaves the dataset on its last record.
    if (!cdsLocVinculo.isEmpty()) cdsLocVinculo.last();
    TreeView1->expandAll();
    // Nothing is current after a load, so OK asks for a choice until a code node is picked.
    TreeView1->setCurrentItem(nullptr);
    TreeView1->clearSelection();
}

// Positions the dataset on the chosen code node's link.
void TFrmPesquisaVinculo::PEGA() {
    QTreeWidgetItem* item = TreeView1->currentItem();
    if (!item) {
        AvisaSemEscolha();
        return;
    }
    // For a group node, the dataset stays on whatever record it was on.
    if (item->childCount() > 0) return;
    const QString grupo = item->data(0, PapelGrupo).toString();
    const QString codigo = item->data(0, PapelCodigo).toString();
    if (grupo.isEmpty() || codigo.isEmpty()) return;
    if (!cdsLocVinculo.active()) cdsLocVinculo.open();
    // The row matching the node's two keys becomes the current record, which the caller reads
    // after OK.
    cdsLocVinculo.locate({"VINGRUPO", "VINCODIGO"}, {grupo, codigo});
}

void TFrmPesquisaVinculo::AvisaSemEscolha() {
    platform::dialogs::show("Atenção", kSemEscolha, platform::dialogs::Icon::Warning);
    TreeView1->setFocus();
}

// OK returns the chosen link; before a code node was chosen it asks for one.
void TFrmPesquisaVinculo::Confirma() {
    QTreeWidgetItem* item = TreeView1->currentItem();
    // The picker is refused with no node, with a group node, or with a node that has no code.
    if (!item || item->childCount() > 0 || item->data(0, PapelCodigo).toString().isEmpty()) {
        AvisaSemEscolha();
        return;
    }
    done(mrOk);
}
