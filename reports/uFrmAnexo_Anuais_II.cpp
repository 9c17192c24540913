#include "reports/uFrmAnexo_Anuais_II.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/dialogs/MessageBox.h"
#include "platform/text/Linhas.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/xlsx/Workbook.h"
#include "reports/PlanilhaAnual.h"
#include "reports/TdmAnexo.h"
#include "ui_uFrmAnexo_Anuais_II.h"

namespace {

// What a column of the sheet holds.
enum class Tipo { Texto, Data, Valor, Historico, Fonte, Inteiro };

struct Coluna {
    const char* titulo;
    Tipo tipo;
    const char* campo;
};

// clang-format off
const Coluna kColunas[] = {
    {"CODIGO_RECEITA", Tipo::Texto, "CODRE"},
    {"DATA_ARRECACAO", Tipo::Data, "DTREC"},
    {"DATA_LANCADO", Tipo::Data, "DTLAN"},
    {"DATA_ANULADO", Tipo::Data, "DTANULA"},
    {"HISTORICO", Tipo::Historico, "HISTO"},
    {"VALOR_ARRECADO", Tipo::Valor, "VAREC"},
    {"VALOR_ANULADO", Tipo::Valor, "VARECANULA"},
    {"FUNDEB", Tipo::Valor, "VLR_FUNDEB"},
    {"SAUDE", Tipo::Valor, "VLR_SAUDE"},
    {"VLR_LIQPG", Tipo::Valor, "VLR_LIQPG"},
    {"BANCO", Tipo::Texto, "BANCO"},
    {"AGENCIA", Tipo::Texto, "AGENCIA"},
    {"CONTA_CORRENTE", Tipo::Texto, "CONTA"},
    {"FONTE_RECURSO", Tipo::Fonte, "FONINDUSO"},
    {"ENTIDADE", Tipo::Inteiro, "EMPRESA"},
};
// clang-format on

template <class F>
void Trata(F&& f) {
    try {
        f();
    } catch (...) {
        platform::handleCurrentException();
    }
}

}  // namespace

TFRMANEXO_ANUAIS_II::TFRMANEXO_ANUAIS_II(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFRMANEXO_ANUAIS_II>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    EscolheArquivo = &PlanilhaAnual::SalvarComo;
    ui->EvIni->installEventFilter(this);
    ui->EvFim->installEventFilter(this);
    ui->EvFim->OnExit = [this](TEvDateEditBase*) { Trata([this] { EvFimExit(); }); };
    connect(ui->btnAbrir, &QPushButton::clicked, this,
            [this] { Trata([this] { btnAbrirClick(); }); });
    connect(ui->RzBitBtn1, &QPushButton::clicked, this,
            [this] { Trata([this] { RzBitBtn1Click(); }); });
    connect(ui->RzBitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFRMANEXO_ANUAIS_II::~TFRMANEXO_ANUAIS_II() = default;

void TFRMANEXO_ANUAIS_II::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (dm_Anexo_anuais_II) return;
    Trata([this] { FormShow(); });
}

void TFRMANEXO_ANUAIS_II::FormShow() {
    shell::dm->qrCliente.close();
    shell::dm->qrCliente.open();
    dm_Anexo_anuais_II = std::make_unique<Tdm_Anexo_anuais_II>();
    if (Tag == 99) {
        const QString ano = TdmAnexo::Cliente(QStringLiteral("MEXER")).trimmed();
        ui->EvIni->setDateText(QStringLiteral("01/01/") + ano);
        ui->EvFim->setDateText(QStringLiteral("31/12/") + ano);
    }
}

bool TFRMANEXO_ANUAIS_II::eventFilter(QObject* objeto, QEvent* evento) {
    // Enter and the down arrow go to the next control, the up arrow to the previous one.
    if ((objeto == ui->EvIni || objeto == ui->EvFim) && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (tecla == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFRMANEXO_ANUAIS_II::EvFimExit() {
    // Only two dates can be out of order.
    if (ui->EvIni->DateEmpty() || ui->EvFim->DateEmpty()) return;
    if (ui->EvIni->DateValue() <= ui->EvFim->DateValue()) return;
    platform::dialogs::show(QApplication::applicationName(),
                            QString::fromUtf8("A Data Inicial não deve ser posterior a Data Final"),
                            platform::dialogs::Icon::None);
    ui->EvIni->setFocus();
}

void TFRMANEXO_ANUAIS_II::btnAbrirClick() {
    const QString nome = EscolheArquivo(this);
    if (!nome.isEmpty()) ui->edCaminho->setText(nome);
}

void TFRMANEXO_ANUAIS_II::RzBitBtn1Click() {
    if (!PlanilhaAnual::Verifica(*ui->edCaminho, *ui->EvIni, *ui->EvFim)) return;
    const QString arquivo = PlanilhaAnual::NomeArquivo(ui->edCaminho->text().trimmed());
    PlanilhaAnual::Gera(
        [&] {
            dm_Anexo_anuais_II->GERAR_PLANILHA(ui->EvIni->DateValue(), ui->EvFim->DateValue());
            return dm_Anexo_anuais_II->QRECEITA.recordCount();
        },
        [&](const std::function<void()>& avanca) {
            GravaPlanilha(*dm_Anexo_anuais_II, arquivo, avanca);
        });
    dm_Anexo_anuais_II->QRECEITA.close();
    PlanilhaAnual::Sucesso(arquivo);
    accept();
}

void TFRMANEXO_ANUAIS_II::GravaPlanilha(Tdm_Anexo_anuais_II& modulo, const QString& arquivo,
                                        const std::function<void()>& avanca) {
    const platform::xlsx::Estilo data{false, QStringLiteral("dd/mm/yyyy")};
    const platform::xlsx::Estilo valor{false, QStringLiteral("#,##0.00")};
    platform::xlsx::Workbook livro(arquivo, {});
    int c = 1;
    for (const Coluna& col : kColunas) livro.Texto(1, c++, QString::fromLatin1(col.titulo));

    platform::sql::ClientDataset& ds = modulo.QRECEITA;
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
                case Tipo::Historico:
                    livro.Texto(r, c,
                                platform::text::RemoveQuebraLinha(campo(col.campo).asString()));
                    break;
                case Tipo::Data:
                    livro.Data(r, c, campo(col.campo).asDate(), data);
                    break;
                case Tipo::Valor:
                    livro.Numero(r, c, campo(col.campo).asMoney().toDouble(), valor);
                    break;
                case Tipo::Fonte:
                    livro.Texto(r, c,
                                campo("FONINDUSO").asString() + u'_' +
                                    campo("FONGRUPO").asString() + u'_' +
                                    campo("FONCODIGO").asString());
                    break;
                case Tipo::Inteiro:
                    livro.Inteiro(r, c, campo(col.campo).asInteger());
                    break;
            }
            ++c;
        }
        ++r;
        avanca();
    }
    livro.Fecha();
}
