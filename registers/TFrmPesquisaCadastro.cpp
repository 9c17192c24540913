/*
 * Base of the register search pickers: it holds the search widgets, the dataset Query1 fed by
 * sqlQuery1, and a grid helper over it. A search, from the button or from Enter in the text, asks
 * the subclass's MontaConsulta for a statement, reopens Query1 with it and moves focus to the
 * grid. Enter in the grid or "&OK" closes with mrOk when Query1 has rows. An observer keeps the
 * "Registro n de m" status line in step with Query1's cursor; the destructor removes it before
 * Query1 closes.
 */
#include "registers/TFrmPesquisaCadastro.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>

#include "platform/ui/ExceptionHook.h"
#include "shell/BaseDados.h"
#include "ui_TFrmPesquisaCadastro.h"

TFrmPesquisaCadastro::TFrmPesquisaCadastro(QWidget* parent, const QString& titulo,
                                           std::vector<shell::ColunaGrade> colunas)
    : QDialog(parent), ui_(std::make_unique<Ui::TFrmPesquisaCadastro>()) {
    ui_->setupUi(this);
    setWindowTitle(titulo);
    RadioGroup1 = ui_->RadioGroup1;
    rdCodigo = ui_->rdCodigo;
    rdComeca = ui_->rdComeca;
    rdContem = ui_->rdContem;
    MaskEdit1 = ui_->MaskEdit1;
    BitBtn3 = ui_->BitBtn3;
    DBGrid1 = ui_->DBGrid1;
    BitBtn1 = ui_->BitBtn1;
    BitBtn2 = ui_->BitBtn2;
    BitBtn5 = ui_->BitBtn5;
    BitBtn6 = ui_->BitBtn6;
    BitBtn7 = ui_->BitBtn7;
    BitBtn8 = ui_->BitBtn8;
    StatusBar1 = ui_->StatusBar1;
    // With autoDefault off, Enter presses no dialog button, so the event filter alone decides what
    // Enter does.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    MaskEdit1->setMaxLength(200);

    sqlQuery1.setConnection(&shell::dm->Conexao);
    Query1.setProvider(&sqlQuery1);
    grade_ = std::make_unique<shell::GradePesquisa>(*DBGrid1, Query1, shell::PaletaFria,
                                                    std::move(colunas), BitBtn1);
    // The id is kept so the destructor can remove this observer, whose lambda captures `this`.
    observador_ = Query1.addObserver([this](platform::sql::ClientDataset::Change c, int) {
        if (c == platform::sql::ClientDataset::Change::Cursor ||
            c == platform::sql::ClientDataset::Change::Reset)
            Posicao();
    });

    MaskEdit1->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    for (QRadioButton* r : {rdCodigo, rdComeca, rdContem})
        connect(r, &QRadioButton::clicked, this, [this] {
            // Each mode change clears any input mask, so the text can take any form for the new
            // mode.
            MaskEdit1->setInputMask({});
            MaskEdit1->setFocus();
        });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // The same result, 2, that Esc gives through reject().
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // Builds a handler that calls one dataset move and ignores the click while Query1 is closed.
    const auto passo = [this](void (platform::sql::ClientDataset::*f)()) {
        return [this, f] {
            if (Query1.active()) (Query1.*f)();
        };
    };
    connect(BitBtn5, &QPushButton::clicked, this, passo(&platform::sql::ClientDataset::first));
    connect(BitBtn6, &QPushButton::clicked, this, passo(&platform::sql::ClientDataset::prior));
    connect(BitBtn7, &QPushButton::clicked, this, passo(&platform::sql::ClientDataset::next));
    connect(BitBtn8, &QPushButton::clicked, this, passo(&platform::sql::ClientDataset::last));
}

TFrmPesquisaCadastro::~TFrmPesquisaCadastro() {
    // The observer goes first, so closing Query1 below cannot call Posicao on a dialog being
    // destroyed; the grid helper is released before the dataset it shows is closed.
    Query1.removeObserver(observador_);
    grade_.reset();
    Query1.close();
}

// When neither rdCodigo nor rdContem is checked, including when no radio is checked, the mode is
// ComecaCom.
TFrmPesquisaCadastro::Modo TFrmPesquisaCadastro::modo() const {
    if (rdCodigo->isChecked()) return Codigo;
    if (rdContem->isChecked()) return Contem;
    return ComecaCom;
}

void TFrmPesquisaCadastro::BitBtn3Click() {
    try {
        // The statement is built before Query1 closes, so if MontaConsulta throws, the previous
        // results stay on screen.
        const Consulta c = MontaConsulta(modo(), MaskEdit1->text());
        Query1.close();
        Query1.setCommandText(c.sql);
        for (const auto& [nome, valor] : c.params)
            Query1.setParam(nome, platform::sql::Value(valor));
        Query1.open();
        DBGrid1->setFocus();
    } catch (const std::exception& e) {
        platform::handleException(e);
    }
}

void TFrmPesquisaCadastro::BitBtn1Click() {
    // Without a current row there is nothing to hand back.
    if (!Query1.active() || Query1.isEmpty()) return;
    done(mrOk);
}

void TFrmPesquisaCadastro::reject() { done(mrCancel); }

void TFrmPesquisaCadastro::Posicao() {
    if (!Query1.active()) return;
    // For example, the third of 40 rows reads " Registro 3 de 40".
    StatusBar1->showMessage(" Registro " + QString::number(Query1.recNo()) + " de " +
                            QString::number(Query1.recordCount()));
}

bool TFrmPesquisaCadastro::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Enter searches from the text box and chooses from the grid; it is consumed in both
        // widgets, so it never reaches the dialog.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == MaskEdit1)
                BitBtn3->click();
            else if (objeto == DBGrid1)
                BitBtn1->click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
