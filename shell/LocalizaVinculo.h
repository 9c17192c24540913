#pragma once

#include <QDialog>
#include <QStyledItemDelegate>
#include <memory>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/Query.h"

class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class TFrmPesquisaVinculo;
}

// Draws the fund-link tree: group nodes white on a dark teal in bold Arial,
// the chosen node black on the picker grids' highlight colour.
class TDesenhoVinculo : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    static const QColor FundoGrupo;
    static const QColor FundoEscolhido;
};

// The fund-link picker: the link groups (VINGRUPO) and their codes (VINCODIGO)
// as a two-level tree. Shown modally; on result 1 the caller reads vingrupo,
// vincodigo, vinGRUPONOME and vinCODIGONOME of the current record of
// cdsLocVinculo by name, then frees the form. Result 2 when cancelled.
class TFrmPesquisaVinculo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaVinculo(QWidget* parent = nullptr);
    ~TFrmPesquisaVinculo() override;

    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;
    // Roles of a node's keys: the group on every node, the code on code nodes.
    static constexpr int PapelGrupo = Qt::UserRole + 1;
    static constexpr int PapelCodigo = Qt::UserRole + 2;

    // Parts of the form, owned by it.
    QFrame* Panel1;
    QPushButton* btnOk;
    QPushButton* BitBtn1;
    QTreeWidget* TreeView1;
    QLabel* PnTitulo;

    // Query on dm->Conexao without text of its own: the client dataset sends
    // its command text through it.
    platform::sql::Query sqlLocVinculo;
    platform::sql::ClientDataset cdsLocVinculo;

    // Reads the links again and rebuilds the tree; nothing is chosen after it.
    void CARREGA();

    void reject() override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void PEGA();
    void Confirma();
    void AvisaSemEscolha();

    std::unique_ptr<Ui::TFrmPesquisaVinculo> ui_;
    std::unique_ptr<TDesenhoVinculo> desenho_;
    bool carregando_ = false;
};
