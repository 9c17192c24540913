/*
 * Sets up the registrations dialog. Showing it creates the report module once and hands it the
 * period. The print button passes the chosen option and prints, then closes the dialog.
 */
#include "reports/UFrmAnexo_XVII.h"

#include <QPushButton>

#include "platform/ui/ExceptionHook.h"
#include "ui_UFrmAnexo_XVII.h"

TFrmAnexo_XVII::TFrmAnexo_XVII(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmAnexo_XVII>()) {
    ui->setupUi(this);
    // Both buttons close the dialog on Esc; neither is the default of Enter.
    ui->BitImprimir->setAutoDefault(false);
    ui->BitFechar->setAutoDefault(false);
    connect(ui->BitImprimir, &QPushButton::clicked, this, [this] {
        try {
            BitImprimirClick();
        } catch (...) {
            platform::handleCurrentException();
        }
    });
    connect(ui->BitFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmAnexo_XVII::~TFrmAnexo_XVII() = default;

// Any state other than rbInscricao being checked counts as 1.
int TFrmAnexo_XVII::ItemIndex() const { return ui->rbInscricao->isChecked() ? 0 : 1; }

void TFrmAnexo_XVII::SetItemIndex(int indice) {
    (indice == 0 ? ui->rbInscricao : ui->rbInscricaoBaixa)->setChecked(true);
}

void TFrmAnexo_XVII::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (!_dmAnexoXVII) _dmAnexoXVII = std::make_unique<TdmAnexo_XVII>(this);
    _dmAnexoXVII->DTAINICIO = DTAINICIO;
    _dmAnexoXVII->DTAFIM = DTAFIM;
}

void TFrmAnexo_XVII::BitImprimirClick() {
    // The module exists only after showEvent has run.
    _dmAnexoXVII->radioProcessarIndex = ItemIndex();
    _dmAnexoXVII->imprime();
    // Closing after printing allows one print per opening.
    close();
}
