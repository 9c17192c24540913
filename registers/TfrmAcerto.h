#pragma once

#include <QDialog>
#include <array>

#include "platform/sql/Query.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Acerta Informações Gerais para Importação": sets the export reference
// (DT_INSERIR, the first day of a chosen month of the exercise) of one
// programme, action, budget unit, budget line, fund link or revenue line, so
// that the export sends it in that month. Six groups of one shape on three
// tabs; each has a code edit, a reference list, a search and "Executar".
class TfrmAcerto : public QDialog {
    Q_OBJECT
public:
    // The groups, in the order of the tabs.
    enum Grupo { Programa, Acao, Unidade, Dotacao, Vinculo, Receita, kGrupos };

    explicit TfrmAcerto(QWidget* parent = nullptr);
    ~TfrmAcerto() override;

    QTabWidget* PageControl1;
    // Code edits Edit1..Edit6, reference lists cboAno..cboAno6, searches and
    // run buttons, by group.
    std::array<QLineEdit*, kGrupos> edits{};
    std::array<QComboBox*, kGrupos> referencias{};
    std::array<QPushButton*, kGrupos> pesquisas{};
    std::array<QPushButton*, kGrupos> executar{};
    QPushButton* btnVoltar;

    platform::sql::Query qrSQL;

    // "Executar" of one group.
    void Executa(Grupo grupo);
    // The search of one group: the picker, and the chosen code into the edit.
    void Pesquisa(Grupo grupo);

protected:
    void showEvent(QShowEvent* event) override;
};
