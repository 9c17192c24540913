/*
 * Takes a period and a file name, and writes that period's revenue entries to a spreadsheet
 * through PlanilhaAnual, using the column table below. The data module is created on the first
 * show, after the client record is reopened. The export button has the module fill QRECEITA with
 * GERAR_PLANILHA, and GeraArquivo writes those rows. The date edits pass their events to
 * NavegaDatas, and leaving the end date runs ConfereOrdem.
 */
#include "reports/uFrmAnexo_Anuais_II.h"

#include <QApplication>

#include "platform/ui/ExceptionHook.h"
#include "reports/ImpressaoRegional.h"
#include "reports/PlanilhaAnual.h"
#include "reports/TdmAnexo.h"
#include "ui_uFrmAnexo_Anuais_II.h"

namespace {

using T = PlanilhaAnual::Tipo;

// clang-format off
const PlanilhaAnual::Coluna kColunas[] = {
    {"CODIGO_RECEITA", T::Texto, "CODRE"},
    {"DATA_ARRECACAO", T::Data, "DTREC"},
    {"DATA_LANCADO", T::Data, "DTLAN"},
    {"DATA_ANULADO", T::Data, "DTANULA"},
    {"HISTORICO", T::Historico, "HISTO"},
    {"VALOR_ARRECADO", T::Valor, "VAREC"},
    {"VALOR_ANULADO", T::Valor, "VARECANULA"},
    {"FUNDEB", T::Valor, "VLR_FUNDEB"},
    {"SAUDE", T::Valor, "VLR_SAUDE"},
    {"VLR_LIQPG", T::Valor, "VLR_LIQPG"},
    {"BANCO", T::Texto, "BANCO"},
    {"AGENCIA", T::Texto, "AGENCIA"},
    {"CONTA_CORRENTE", T::Texto, "CONTA"},
    {"FONTE_RECURSO", T::Fonte, "FONINDUSO"},
    {"ENTIDADE", T::Inteiro, "EMPRESA"},
};
// clang-format on

}  // namespace

TFRMANEXO_ANUAIS_II::TFRMANEXO_ANUAIS_II(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFRMANEXO_ANUAIS_II>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    EscolheArquivo = &PlanilhaAnual::SalvarComo;
    // The filters let NavegaDatas see the date edits' events before the edits do.
    ui->EvIni->installEventFilter(this);
    ui->EvFim->installEventFilter(this);
    ui->EvFim->OnExit = [this](TEvDateEditBase*) { Tratando([this] { EvFimExit(); }); };
    connect(ui->btnAbrir, &QPushButton::clicked, this,
            [this] { Tratando([this] { btnAbrirClick(); }); });
    connect(ui->RzBitBtn1, &QPushButton::clicked, this,
            [this] { Tratando([this] { RzBitBtn1Click(); }); });
    connect(ui->RzBitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFRMANEXO_ANUAIS_II::~TFRMANEXO_ANUAIS_II() = default;

void TFRMANEXO_ANUAIS_II::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Only the first show builds the module.
    if (dm_Anexo_anuais_II) return;
    Tratando([this] { FormShow(); });
}

void TFRMANEXO_ANUAIS_II::FormShow() {
    shell::dm->qrCliente.close();
    shell::dm->qrCliente.open();
    dm_Anexo_anuais_II = std::make_unique<Tdm_Anexo_anuais_II>();
    // Only Tag 99 presets the whole exercise. Otherwise the date edits are left as they are.
    if (Tag == 99) {
        const QString ano = TdmAnexo::Cliente(QStringLiteral("MEXER")).trimmed();
        ui->EvIni->setDateText(QStringLiteral("01/01/") + ano);
        ui->EvFim->setDateText(QStringLiteral("31/12/") + ano);
    }
}

bool TFRMANEXO_ANUAIS_II::eventFilter(QObject* objeto, QEvent* evento) {
    // Returning true swallows an event NavegaDatas handled, so the edit never sees it.
    if ((objeto == ui->EvIni || objeto == ui->EvFim) &&
        PlanilhaAnual::NavegaDatas(*static_cast<QWidget*>(objeto), *evento))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

// Runs when focus leaves the end date, so the pair is checked before an export.
void TFRMANEXO_ANUAIS_II::EvFimExit() { PlanilhaAnual::ConfereOrdem(*ui->EvIni, *ui->EvFim); }

void TFRMANEXO_ANUAIS_II::btnAbrirClick() {
    const QString nome = EscolheArquivo(this);
    if (!nome.isEmpty()) ui->edCaminho->setText(nome);
}

void TFRMANEXO_ANUAIS_II::RzBitBtn1Click() {
    if (!PlanilhaAnual::Verifica(*ui->edCaminho, *ui->EvIni, *ui->EvFim)) return;
    const QString arquivo = PlanilhaAnual::NomeArquivo(ui->edCaminho->text().trimmed());
    // The dialog is accepted only once Verifica passed and the file was written. A throw from
    // GeraArquivo skips accept and leaves the dialog open.
    PlanilhaAnual::GeraArquivo(
        arquivo,
        [&] { dm_Anexo_anuais_II->GERAR_PLANILHA(ui->EvIni->DateValue(), ui->EvFim->DateValue()); },
        dm_Anexo_anuais_II->QRECEITA, kColunas);
    accept();
}
