/*
 * Picks one of the audit court's sources of funds, list "01", for TFFonte. On each programmatic
 * show, CarregaLista fills cdsXML, the status shows the row count and the Grade is repositioned.
 * Double-click and OK close with mrOk; cancel and Escape close with mrCancel. The caller then
 * reads CodigoEscolhido before the dialog is destroyed.
 */
#include "registers/TFLFonte.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>

#include "registers/CoresFonte.h"
#include "registers/TabelasTribunal.h"
#include "shell/UFundo.h"
#include "ui_TFLFonte.h"

TFLFonte::TFLFonte(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::TFLFonte>()) {
    ui_->setupUi(this);
    lblFONTE = ui_->lblFONTE;
    DBGrid1 = ui_->DBGrid1;
    StatusBar1 = ui_->StatusBar1;
    btnOK = ui_->btnOK;
    btncancelar = ui_->btncancelar;
    btnOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    btncancelar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    dsXML_ = std::make_unique<grade_relacao::Grade>(
        *DBGrid1, cdsXML,
        std::vector<shell::ColunaGrade>{{QString::fromUtf8(" Código"), 80},
                                        {QString::fromUtf8(" Descrição"), 440}},
        std::vector<int>{}, &cores_fonte::Celula);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        // Double-clicking outside the rows, or on a row that yields no code, leaves the picker
        // open.
        if (i.isValid() && !CodigoEscolhido().isEmpty()) btnOK->click();
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btncancelar, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

TFLFonte::~TFLFonte() {
    // The Grade is destroyed before cdsXML is closed, since it refers to the dataset.
    dsXML_.reset();
    cdsXML.close();
}

void TFLFonte::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    runDialogAction(*this, [this] { FormShow(); });
}

void TFLFonte::FormShow() {
    tabelas_tribunal::CarregaLista("01", cdsXML);
    // The count is taken after loading, for example 37 rows gives "37 Registro Encontrados".
    StatusBar1->setText(QString::number(cdsXML.recordCount()) + " Registro Encontrados");
    dsXML_->Reposiciona();
}

QString TFLFonte::CodigoEscolhido() const {
    if (!cdsXML.active() || cdsXML.isEmpty()) return {};
    // fieldIndex returns a negative index when the loaded list has no CODIGO field, and the method
    // then answers empty.
    const int i = cdsXML.fieldIndex("CODIGO");
    return i < 0 ? QString()
                 : tabelas_tribunal::CodigoGravavel(
                       platform::sql::valueToString(cdsXML.valueAt(cdsXML.recNo() - 1, i)));
}

// Routing Escape here makes the result mrCancel (2) rather than QDialog's Rejected (0), which is
// the value the caller compares against.
void TFLFonte::reject() { done(mrCancel); }
