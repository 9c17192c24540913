/*
 * Connects the balance-sheet dialog to its report module. Showing the dialog creates the module
 * once and copies the period and the reference month into it. Each click on the print button reads
 * the checked radio button, passes the title and a flag to the module's layout step, then builds
 * and previews the chosen variant. The financial-and-budget variant will not run without a
 * reference month. An exception raised by a click goes to the program's handler, and the dialog
 * stays open.
 */
#include "reports/UFrmAnexo_I.h"

#include <QPushButton>
#include <QRadioButton>

#include "platform/dialogs/MessageBox.h"
#include "platform/ui/ExceptionHook.h"
#include "ui_UFrmAnexo_I.h"

TFrmAnexo_I::TFrmAnexo_I(QWidget* parent) : QDialog(parent), ui(new Ui::TFrmAnexo_I) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    connect(ui->btnprint, &QPushButton::clicked, this, [this] {
        try {
            btnprintClick();
        } catch (...) {
            // The dialog stays open; the program's handler says what went wrong.
            platform::handleCurrentException();
        }
    });
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmAnexo_I::~TFrmAnexo_I() = default;

void TFrmAnexo_I::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    FormShow();
}

void TFrmAnexo_I::FormShow() {
    // The module is created only on the first show, and every later show refreshes its period and
    // month.
    if (!_dmAnexoI) _dmAnexoI = std::make_unique<TdmAnexo_I>(this);
    _dmAnexoI->FormTag = Tag;
    _dmAnexoI->DTAINICIO = DTAINICIO;
    _dmAnexoI->DTAFIM = DTAFIM;
}

void TFrmAnexo_I::btnprintClick() {
    // A click that comes before any show still gets a module that carries the current period.
    if (!_dmAnexoI) FormShow();
    if (ui->rd0->isChecked()) {
        // The "Empenhos a Pagar" rows need one month: a period over several
        // months cannot give them.
        if (_dmAnexoI->MesReferencia() == 0) {
            platform::dialogs::show(
                QString::fromUtf8("Atenção"),
                QString::fromUtf8("É Necessário Escolher o Mês de Referência para Esse Relatório!"),
                platform::dialogs::Icon::Information);
            return;
        }
        _dmAnexoI->PreparaLayout(QString::fromUtf8("BALANCETE FINANCEIRO E ORÇAMENTÁRIO"), true);
        anexoI_financeiro_orcamentario();
    } else if (ui->rd1->isChecked()) {
        _dmAnexoI->PreparaLayout(QString::fromUtf8("BALANCETE FINANCEIRO POR FUNÇÃO"), false);
        // The letter picks the module's grouping: F goes with the title by function.
        anexoI_financeiro_funcao_ou_grupo(QStringLiteral("F"));
    } else {
        _dmAnexoI->PreparaLayout(QStringLiteral("BALANCETE FINANCEIRO"), false);
        // G goes with the plain financial title.
        anexoI_financeiro_funcao_ou_grupo(QStringLiteral("G"));
    }
}

void TFrmAnexo_I::anexoI_financeiro_orcamentario() {
    _dmAnexoI->anexoI_financeiro_orcamentario();
    _dmAnexoI->Mostra();
}

void TFrmAnexo_I::anexoI_financeiro_funcao_ou_grupo(const QString& TIPO) {
    _dmAnexoI->anexoI_financeiro_funcao_ou_grupo(TIPO);
    _dmAnexoI->Mostra();
}
