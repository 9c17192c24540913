#include "reports/uFrmAnexo_Anuais.h"

#include "platform/IniFile.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/xlsx/Workbook.h"
#include "reports/PlanilhaAnual.h"
#include "reports/TdmAnexo.h"
#include "shell/Configuracao.h"
#include "ui_uFrmAnexo_Anuais.h"

namespace {

QString ArquivoParametros() {
    return shell::RetornaCaminho(QStringLiteral("D")) + QStringLiteral("ORVIKPARAM.ini");
}

const QString kSecao = QStringLiteral("ORVIK_2014");
const QString kChave = QStringLiteral("CAMINHO_ANUAIS");

// What a column of the sheet holds.
enum class Tipo { Texto, Data, Valor, Insmf, Entre };

struct Coluna {
    const char* titulo;
    Tipo tipo;
    const char* campo;
    const char* quando = nullptr;  // Data: the amount that must not be zero
};

// clang-format off
const Coluna kColunas[] = {
    {"EMPENHO", Tipo::Texto, "NEMPG"},
    {"SUB", Tipo::Texto, "NUMSUB"},
    {"TIPO", Tipo::Texto, "TPEM"},
    {"EMISSAO", Tipo::Data, "DATAE", "V"},
    {"LIQUIDACAO", Tipo::Data, "DATAE", "L"},
    {"PAGTO", Tipo::Data, "DATAE", "P"},
    {"CNPJ/CPF", Tipo::Insmf, "INSMF"},
    {"NOME", Tipo::Texto, "NOME"},
    {"ORGAO", Tipo::Texto, "PODER"},
    {"UNIDADE", Tipo::Texto, "ORGAO"},
    {"FUNCAO", Tipo::Texto, "FUNCAO"},
    {"SUBFUNCAO", Tipo::Texto, "SUBFUNCAO"},
    {"PROGRAMA", Tipo::Texto, "PROGRAMA"},
    {"PROJETO", Tipo::Texto, "PROJATIV"},
    {"ELEMENTO", Tipo::Texto, "ELEMENTO"},
    {"SUBELEMENTO", Tipo::Texto, "DESDOBRO"},
    {"FONTE", Tipo::Texto, "VINGRUPO"},
    {"", Tipo::Texto, "VINCODIGO"},
    {"EMPENHADO", Tipo::Valor, "V"},
    {"LIQUIDADO", Tipo::Valor, "L"},
    {"PAGO", Tipo::Valor, "P"},
    {"LICITACAO", Tipo::Entre, "NUMLIC"},
    {"CONTRATO", Tipo::Entre, "CONTRATO"},
    {"CHEQUE", Tipo::Texto, "CHEQN"},
    {"BANCO", Tipo::Texto, "BANCO"},
    {"AGENCIA", Tipo::Texto, "AGENCIA"},
    {"CONTA", Tipo::Texto, "CONTA"},
    {"CONTA_COMPLETO", Tipo::Texto, "CONTAC"},
    {"HISTORICO", Tipo::Texto, "PRODU"},
};
// clang-format on

}  // namespace

TFRMANEXO_ANUAIS::TFRMANEXO_ANUAIS(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFRMANEXO_ANUAIS>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    EscolheArquivo = &PlanilhaAnual::SalvarComo;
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
    if (_dmAnexoANUAIS) return;
    try {
        FormShow();
    } catch (...) {
        platform::handleCurrentException();
    }
}

void TFRMANEXO_ANUAIS::FormShow() {
    _dmAnexoANUAIS = std::make_unique<TdmAnexo_ANUAIS>();
    if (Tag == 99) {
        ui->rdTodos->setChecked(true);
        ui->edCaminho->setText(
            platform::IniFile(ArquivoParametros()).readString(kSecao, kChave, QString()));
        ui->pArquivo->setVisible(true);
    }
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
    int tipo = 0;
    for (QAbstractButton* b : {ui->rdOrcamentarios, ui->rdExtra, ui->rdRestos, ui->rdTodos}) {
        if (b->isChecked()) break;
        ++tipo;
    }
    PlanilhaAnual::Gera(
        [&] {
            // The mask's text with a blank in each unfilled place, as the pattern reads it.
            _dmAnexoANUAIS->preparaDadosPlanilha(ui->editcategoria->displayText(), tipo,
                                                 ui->EvIni->DateValue(), ui->EvFim->DateValue());
            return _dmAnexoANUAIS->QSITUACAO.recordCount();
        },
        [&](const std::function<void()>& avanca) {
            GravaPlanilha(*_dmAnexoANUAIS, arquivo, avanca);
        });
    _dmAnexoANUAIS->QSITUACAO.close();
    PlanilhaAnual::Sucesso(arquivo);
    accept();
}

void TFRMANEXO_ANUAIS::GravaPlanilha(TdmAnexo_ANUAIS& modulo, const QString& arquivo,
                                     const std::function<void()>& avanca) {
    const platform::xlsx::Estilo data{false, QStringLiteral("dd/mm/yyyy")};
    const platform::xlsx::Estilo valor{false, QStringLiteral("#,##0.00")};
    platform::xlsx::Workbook livro(arquivo, {});
    int c = 1;
    for (const Coluna& col : kColunas) livro.Texto(1, c++, QString::fromLatin1(col.titulo));

    platform::sql::ClientDataset& ds = modulo.QSITUACAO;
    const auto campo = [&ds](const char* nome) {
        return ds.fieldByName(QString::fromLatin1(nome));
    };
    int r = 2;
    for (ds.first(); !ds.eof(); ds.next()) {
        c = 1;
        for (const Coluna& col : kColunas) {
            switch (col.tipo) {
                case Tipo::Texto:
                    livro.Texto(r, c, campo(col.campo).asString());
                    break;
                case Tipo::Data:
                    if (!campo(col.quando).asMoney().isZero())
                        livro.Data(r, c, campo(col.campo).asDate(), data);
                    break;
                case Tipo::Valor:
                    livro.Numero(r, c, campo(col.campo).asMoney().toDouble(), valor);
                    break;
                case Tipo::Insmf:
                    livro.Texto(r, c, PlanilhaAnual::FormataInsmf(campo(col.campo).asString()));
                    break;
                case Tipo::Entre: {
                    const QString t = campo(col.campo).asString();
                    if (!t.trimmed().isEmpty()) livro.Texto(r, c, u' ' + t + u' ');
                    break;
                }
            }
            ++c;
        }
        ++r;
        avanca();
    }
    livro.Fecha();
}
