/*
 * Collects a period, a commitment kind and an economic category, and writes the matching
 * commitment, liquidation and payment events to a spreadsheet through PlanilhaAnual, using the
 * column table below. The data module is created on the first show and released in FormClose. In
 * between, the export button has the module fill QSITUACAO, and GeraArquivo writes that dataset.
 * The export path is read from the parameters file when Tag is 99 and written back whenever the
 * dialog finishes.
 */
#include "reports/uFrmAnexo_Anuais.h"

#include "platform/IniFile.h"
#include "platform/ui/ExceptionHook.h"
#include "reports/PlanilhaAnual.h"
#include "reports/TdmAnexo.h"
#include "shell/Configuracao.h"
#include "ui_uFrmAnexo_Anuais.h"

namespace {

QString ArquivoParametros() { return shell::ArquivoParametrosModulo(); }

// Section and key under which the export path is kept between sessions.
const QString kSecao = QStringLiteral("ORVIK_2014");
const QString kChave = QStringLiteral("CAMINHO_ANUAIS");

using T = PlanilhaAnual::Tipo;

// clang-format off
const PlanilhaAnual::Coluna kColunas[] = {
    {"EMPENHO", T::Texto, "NEMPG"},
    {"SUB", T::Texto, "NUMSUB"},
    {"TIPO", T::Texto, "TPEM"},
    {"EMISSAO", T::DataSe, "DATAE", "V"},
    {"LIQUIDACAO", T::DataSe, "DATAE", "L"},
    {"PAGTO", T::DataSe, "DATAE", "P"},
    {"CNPJ/CPF", T::Insmf, "INSMF"},
    {"NOME", T::Texto, "NOME"},
    {"ORGAO", T::Texto, "PODER"},
    {"UNIDADE", T::Texto, "ORGAO"},
    {"FUNCAO", T::Texto, "FUNCAO"},
    {"SUBFUNCAO", T::Texto, "SUBFUNCAO"},
    {"PROGRAMA", T::Texto, "PROGRAMA"},
    {"PROJETO", T::Texto, "PROJATIV"},
    {"ELEMENTO", T::Texto, "ELEMENTO"},
    {"SUBELEMENTO", T::Texto, "DESDOBRO"},
    {"FONTE", T::Texto, "VINGRUPO"},
    {"", T::Texto, "VINCODIGO"},
    {"EMPENHADO", T::Valor, "V"},
    {"LIQUIDADO", T::Valor, "L"},
    {"PAGO", T::Valor, "P"},
    {"LICITACAO", T::Entre, "NUMLIC"},
    {"CONTRATO", T::Entre, "CONTRATO"},
    {"CHEQUE", T::Texto, "CHEQN"},
    {"BANCO", T::Texto, "BANCO"},
    {"AGENCIA", T::Texto, "AGENCIA"},
    {"CONTA", T::Texto, "CONTA"},
    {"CONTA_COMPLETO", T::Texto, "CONTAC"},
    {"HISTORICO", T::Texto, "PRODU"},
};
// clang-format on

}  // namespace

TFRMANEXO_ANUAIS::TFRMANEXO_ANUAIS(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFRMANEXO_ANUAIS>()) {
    ui->setupUi(this);
    // CustomizeWindowHint with only the title hint leaves the title bar without close, minimise or
    // maximise buttons, so the dialog is left through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    EscolheArquivo = &PlanilhaAnual::SalvarComo;
    // Wraps a handler in a slot that catches any exception and passes it to
    // handleCurrentException, so nothing thrown leaves Qt's signal dispatch.
    const auto trata = [this](void (TFRMANEXO_ANUAIS::*acao)()) {
        return [this, acao] {
            try {
                (this->*acao)();
            } catch (...) {
                platform::handleCurrentException();
            }
        };
    };
    connect(ui->btnAbrir, &QPushButton::clicked, this, trata(&TFRMANEXO_ANUAIS::btnAbrirClick));
    connect(ui->btnimprimi, &QPushButton::clicked, this, trata(&TFRMANEXO_ANUAIS::BTNIMPRIMEClick));
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFRMANEXO_ANUAIS::~TFRMANEXO_ANUAIS() = default;

void TFRMANEXO_ANUAIS::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Only the first show builds the module. FormShow creates it before anything else, so a
    // FormShow that throws later is not run again on the next show.
    if (_dmAnexoANUAIS) return;
    try {
        FormShow();
    } catch (...) {
        platform::handleCurrentException();
    }
}

void TFRMANEXO_ANUAIS::FormShow() {
    _dmAnexoANUAIS = std::make_unique<TdmAnexo_ANUAIS>();
    // Tag 99 preselects rdTodos and restores the saved path. The date range below is set on every
    // first show.
    if (Tag == 99) {
        ui->rdTodos->setChecked(true);
        ui->edCaminho->setText(
            platform::IniFile(ArquivoParametros()).readString(kSecao, kChave, QString()));
        ui->pArquivo->setVisible(true);
    }
    // The client record is reopened so that Cliente reads it as it is now. A MEXER year of 2014
    // gives the range 01/01/2014 to 31/12/2014.
    shell::dm->qrCliente.close();
    shell::dm->qrCliente.open();
    const QString ano = TdmAnexo::Cliente(QStringLiteral("MEXER")).trimmed();
    ui->EvIni->setDateText(QStringLiteral("01/01/") + ano);
    ui->EvFim->setDateText(QStringLiteral("31/12/") + ano);
}

void TFRMANEXO_ANUAIS::FormClose() {
    _dmAnexoANUAIS.reset();
    platform::IniFile(ArquivoParametros()).writeString(kSecao, kChave, ui->edCaminho->text());
}

// FormClose runs on accept and on reject alike. An exception there is reported, and the dialog
// still closes.
void TFRMANEXO_ANUAIS::done(int resultado) {
    try {
        FormClose();
    } catch (...) {
        platform::handleCurrentException();
    }
    QDialog::done(resultado);
}

void TFRMANEXO_ANUAIS::btnAbrirClick() {
    const QString nome = EscolheArquivo(this);
    if (!nome.isEmpty()) ui->edCaminho->setText(nome);
}

void TFRMANEXO_ANUAIS::BTNIMPRIMEClick() {
    if (!PlanilhaAnual::Verifica(*ui->edCaminho, *ui->EvIni, *ui->EvFim)) return;
    const QString arquivo = PlanilhaAnual::NomeArquivo(ui->edCaminho->text().trimmed());
    // tipo is the checked button's position: 0 rdOrcamentarios, 1 rdExtra, 2 rdRestos, 3 rdTodos.
    // With rdRestos checked, the loop counts past two buttons and stops at 2. With none checked it
    // ends at 4.
    int tipo = 0;
    for (QAbstractButton* b : {ui->rdOrcamentarios, ui->rdExtra, ui->rdRestos, ui->rdTodos}) {
        if (b->isChecked()) break;
        ++tipo;
    }
    PlanilhaAnual::GeraArquivo(
        arquivo,
        [&] {
            // The mask's text with a blank in each unfilled place, as the pattern reads it.
            _dmAnexoANUAIS->preparaDadosPlanilha(ui->editcategoria->displayText(), tipo,
                                                 ui->EvIni->DateValue(), ui->EvFim->DateValue());
        },
        _dmAnexoANUAIS->QSITUACAO, kColunas);
    // Reached only when Verifica passed and GeraArquivo returned without throwing.
    accept();
}
