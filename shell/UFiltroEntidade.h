#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace Ui {
class TFrmFiltroEntidade;
}

// The entity filter: the user chooses "Consolidado" (all entities), one entity
// or a group of entities, and "Imprimir" leaves in FILTRO_RETORNO the WHERE
// clause a report adds to its query. The caller sets TABELA_ENT (the alias of
// its table whose EMPRESA column is filtered), shows the dialog modally, reads
// FILTRO_RETORNO and frees the dialog:
//
//   TFrmFiltroEntidade filtro;
//   filtro.TABELA_ENT = "d";
//   filtro.exec();                       // 1 once "Imprimir" accepted a choice
//   filtro.FILTRO_RETORNO;               // " WHERE d.EMPRESA = 3 ", " " ...
//
// The dialog closes only through "Imprimir" with a complete choice: an entity
// or a group that is missing, unknown or has no entities keeps it open, so a
// report never runs over all entities unless "Consolidado" was chosen.
class TFrmFiltroEntidade : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFiltroEntidade(QWidget* parent = nullptr);
    ~TFrmFiltroEntidade() override;

    static constexpr int mrOk = 1;

    // Out: " WHERE " + condition + " ", or a single blank for "Consolidado";
    // empty until "Imprimir" accepts a choice.
    QString FILTRO_RETORNO;
    QString TABELA_CAMPO_ORGAO;  // not used by the dialog
    // In: alias of the caller's table whose EMPRESA column is filtered.
    QString TABELA_ENT;
    bool ANALITICO = false;  // not used by the dialog

    // Parts of the form, owned by it.
    QGroupBox* REntidade;
    QFrame* PAINELEMPRESA;
    QLineEdit* editempresa;
    QToolButton* SpeedButton4;
    QLabel* LABELEMPRESA;
    QFrame* PAINELGRUPO;
    QLineEdit* edgrupo;
    QToolButton* spGrupo;
    QLabel* LBLGRUPO;
    QPushButton* btnimprimir;

    // The radio items of REntidade: 0 "Consolidado", 1 "Entidade", 2 "Grupo".
    QRadioButton* REntidadeItem(int index) const;
    int REntidadeItemIndex() const;

    // Without a cancel button or border icons the dialog is left only
    // through "Imprimir": Esc does nothing.
    void reject() override;

    // Handlers.
    void REntidadeClick();
    void editempresaExit();
    void edgrupoExit();
    void SpeedButton4Click();
    void spGrupoClick();
    void btnimprimirClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Imprime();
    // Runs a handler so that an error it raises reaches the global handler.
    void Executa(void (TFrmFiltroEntidade::*handler)());

    std::unique_ptr<Ui::TFrmFiltroEntidade> ui_;
    QButtonGroup* itens_;
};
