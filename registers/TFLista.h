#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "platform/sql/ClientDataset.h"
#include "registers/GradeRelacao.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace Ui {
class TFLista;
}

// The search of the code-table picker: with the code "9" alone, the codes
// beginning with "9"; with a description, the rows whose CODIGO begins with
// the code (when one is typed) and whose DESCRICAO contains the description,
// both compared in capitals; otherwise every row (nullptr). Whatever the user
// types is ordinary text.
std::function<bool(const platform::sql::ClientDataset&)> FiltroLista(const QString& codigo,
                                                                     const QString& pesquisa);

// "LISTA": the picker of an audit-court code from one of the court's code
// tables. The caller sets pNome's caption, LISTA (the kind: "15", "11", "08",
// "03" or "01"), optionally presets edCodigo, writes the local code and name
// into lblStatus and shows it with MostraFormComFundo; on result 1 it reads
// CODIGO of the current record of cdsDados (CodigoEscolhido) and frees it.
class TFLista : public QDialog {
    Q_OBJECT
public:
    explicit TFLista(QWidget* parent = nullptr);
    ~TFLista() override;

    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    QString LISTA;

    // Parts of the form, owned by it.
    QLabel* pNome;
    QLineEdit* edCodigo;
    QLineEdit* edPesquisa;
    QPushButton* BitPesquisar;
    QTableView* DBGrid1;
    QLabel* lblStatus;
    QPushButton* btnOK;
    QPushButton* btncancelar;

    // The loaded list, with every field of its file (TIPO included).
    platform::sql::ClientDataset cdsDados;

    // Loads the kind's file again (writing the built-in list when it is
    // missing) and applies the search.
    void BitPesquisarClick();
    // CODIGO of the current record without its padding; empty when the list
    // has no current record.
    QString CodigoEscolhido() const;

    void done(int r) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    // Whether the current row is a synthetic code of a list that has them.
    bool SinteticaAtual() const;
    grade_relacao::Cores CoresCelula(int linha, QStyle::State estado) const;

    std::unique_ptr<Ui::TFLista> ui_;
    std::unique_ptr<grade_relacao::Grade> dsDados_;
};
