#include "reports/UPE_ANEXOS.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyle>
#include <QTreeWidget>
#include <utility>

#include "components/EDateEd.h"
#include "components/RegrasData.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Focus.h"
#include "reports/UFrmAnexo_I.h"
#include "reports/UFrmAnexo_Oficio.h"
#include "reports/UFrmAnexo_XVII.h"
#include "reports/UFrmextrato.h"
#include "reports/uDm_Anexo_II.h"
#include "reports/uDm_Anexo_III.h"
#include "reports/uDm_Anexo_IV.h"
#include "reports/uDm_Anexo_IX.h"
#include "reports/uDm_Anexo_TC17.h"
#include "reports/uDm_Anexo_TC5.h"
#include "reports/uDm_Anexo_V.h"
#include "reports/uDm_Anexo_VI.h"
#include "reports/uDm_Anexo_VII.h"
#include "reports/uDm_Anexo_VIII.h"
#include "reports/uDm_Anexo_X.h"
#include "reports/uDm_Anexo_XI.h"
#include "reports/uDm_Anexo_XII.h"
#include "reports/uDm_Anexo_XIV.h"
#include "reports/uDm_Anexo_XV.h"
#include "reports/uDm_Anexo_XVI.h"
#include "reports/uDm_Anexo_XVIII.h"
#include "reports/uDm_FunPrev_I.h"
#include "reports/uDm_FunPrev_II.h"
#include "shell/BaseDados.h"
#include "shell/PeriodoMes.h"
#include "shell/PrincipalPE.h"
#include "shell/UFiltroEntidade.h"
#include "shell/f_Aguarde.h"
#include "ui_UPE_ANEXOS.h"

QPointer<TfrmPE_ANEXOS> frmPE_ANEXOS;

namespace {

using Pedido = TfrmPE_ANEXOS::Pedido;

// What a row needs before it runs.
enum class Exige { Nada, Mes, MesEPeriodo };

// The fields a row hands over.
enum Entrega : unsigned {
    kPeriodo = 1,        // DTAINICIO, DTAFIM := the period
    kMes = 2,            // FormTag := the month
    kBimestre = 4,       // FormTag := the month's bimester
    kNomeMes = 8,        // mes := the name of the month
    kVinculo = 16,       // Vingrupo, Vincodigo
    kDigitado = 32,      // DTAINICIO, DTAFIM := the dates typed, shown again in the edits
    kNomeMesDoFim = 64,  // mes := the name of the period's last month
    kDatas = 128,        // the dates of the two edits
};

const char* const kAguarde = "Aguarde !!!";
const char* const kDemorar = "Aguarde !!! (Pode Demorar)";
const char* const kMinutos = "Aguarde !!!\nPode Demorar Alguns Minutos";

// Creates the row's module with the screen as owner, sets the fields the module declares
// from what the row hands over (fields a row does not set stay empty) and prints.
template <class Modulo, void (Modulo::*Entrada)() = &Modulo::imprime>
void Executa(const Pedido& p, QWidget* tela) {
    Modulo m(tela);
    if constexpr (requires { m.DTAINICIO; }) {
        m.DTAINICIO = p.DTAINICIO;
        m.DTAFIM = p.DTAFIM;
    }
    if constexpr (requires { m.FormTag; }) m.FormTag = p.FormTag;
    if constexpr (requires { m.mes; }) m.mes = p.mes;
    if constexpr (requires { m.Mes; }) m.Mes = p.mes;
    if constexpr (requires { m.Vingrupo; }) {
        m.Vingrupo = p.Vingrupo;
        m.Vincodigo = p.Vincodigo;
    }
    if constexpr (requires { m.FILTRO; }) m.FILTRO = p.FILTRO;
    (m.*Entrada)();
}

// The entity filter, with the alias of the expense lines: closed without a choice,
// the report covers every entity.
void FiltraEntidade(Pedido& p, QWidget*) {
    TFrmFiltroEntidade filtro;
    filtro.TABELA_ENT = QStringLiteral("d");
    filtro.exec();
    if (filtro.FILTRO_RETORNO.trimmed().isEmpty()) return;
    QString condicao = filtro.FILTRO_RETORNO;
    const qsizetype onde = condicao.indexOf(QStringLiteral("WHERE"));
    if (onde >= 0) condicao.remove(onde, 5);
    p.FILTRO = QStringLiteral(" and ") + condicao;
}

// The bank statement's dialog, on the dates of the screen's edits.
void Extrato(const Pedido& p, QWidget* tela) {
    TFrmextrato dialogo(tela);
    dialogo.DataInicial->setDateValue(p.DataInicial);
    dialogo.DataFinal->setDateValue(p.DataFinal);
    dialogo.exec();
}

// A dialog row: the dialog takes the period and the month, and prints as often as the
// user asks until it is closed.
template <class Dialogo>
void MostraDialogo(const Pedido& p, QWidget* tela) {
    Dialogo d(tela);
    if constexpr (requires { d.DTAINICIO; }) {
        d.DTAINICIO = p.DTAINICIO;
        d.DTAFIM = p.DTAFIM;
    }
    d.Tag = p.FormTag;
    d.exec();
}

// The dialog of TC-17 asks what to process and prints from the period handed over.
void AnexoXVII(const Pedido& p, QWidget* tela) {
    TFrmAnexo_XVII dialogo(tela);
    dialogo.DTAINICIO = p.DTAINICIO;
    dialogo.DTAFIM = p.DTAFIM;
    dialogo.exec();
}

// The row of two dots runs nothing.
void Nada(const Pedido&, QWidget*) {}

struct LinhaAnexo {
    const char* anexo;
    const char* demonstrativo;
    Exige exige;
    const char* espera;  // wait caption; none for the dialog rows
    unsigned entrega;
    void (*executa)(const Pedido&, QWidget*);      // none: not built yet
    void (*prepara)(Pedido&, QWidget*) = nullptr;  // asks for more before the wait window
};

// clang-format off
const LinhaAnexo kAnexos[TfrmPE_ANEXOS::kLinhas] = {
    {"ANEXO I", "Balancete Financeiro", Exige::Nada, nullptr, kPeriodo | kMes, MostraDialogo<TFrmAnexo_I>},
    {"ANEXO II", "Balancete da Receita", Exige::Nada, kAguarde, kPeriodo | kMes | kVinculo, Executa<TdmAnexo_II>},
    {"ANEXO III", "Balancete de Metas de Arrecadação", Exige::Mes, kAguarde, kPeriodo | kBimestre | kVinculo, Executa<TdmAnexo_III>},
    {"ANEXO IV", "Balancete Extra-Orçamentário", Exige::Nada, kAguarde, kPeriodo | kMes, Executa<TdmAnexo_IV>},
    {"ANEXO V", "Demonstrativo da Despesa Realizada Por Categoria Econômica", Exige::Mes, kAguarde, kPeriodo | kMes | kNomeMes, Executa<TdmAnexo_V>},
    {"ANEXO VI", "Balancete da Despesa", Exige::Mes, kAguarde, kMes | kNomeMes, Executa<TdmAnexo_VI>},
    {"ANEXO VII", "Razão de Banco/Caixa", Exige::Nada, kAguarde, kPeriodo | kMes, Executa<TdmAnexo_VII>},
    {"ANEXO VIII", "Comparativo da Receita Orçada com a Arrecadada", Exige::Nada, kAguarde, kPeriodo, Executa<TdmAnexo_VIII>},
    {"ANEXO IX", "Comparativo da Despesa Autorizada com a Realizada", Exige::Nada, kAguarde, kPeriodo | kNomeMesDoFim, Executa<TdmAnexo_IX>},
    {"ANEXO X", "Suplementações e Reduções Orçamentárias", Exige::Mes, kAguarde, kMes | kNomeMes, Executa<TdmAnexo_X>},
    {"ANEXO XI", "Demonstrativo da Evolução e Execução Orçamentária", Exige::Mes, kAguarde, kMes | kNomeMes, Executa<TdmAnexo_XI>},
    {"ANEXO XII", "Relação dos Pagamentos Efetuados no Mês", Exige::Nada, kAguarde, kPeriodo, Executa<TdmAnexo_XII>},
    {"ANEXO XIII", "Relação dos Pagamentos Efetuados no Mês", Exige::Nada, kAguarde, kPeriodo, Executa<TdmAnexo_XIII>},
    {"ANEXO XIV", "Quadro Demonstrativo da Despesa com Pessoal", Exige::Mes, kAguarde, kMes | kNomeMes, Executa<TdmAnexo_XIV>},
    {"ANEXO XV", "Quadro de Detalhamento por Conta Bancária", Exige::Mes, kAguarde, kMes | kNomeMes, Executa<TdmAnexo_XV>},
    {"ANEXO XVI", "Quadro de Detalhamento de Créditos Adicionais", Exige::Mes, kAguarde, kMes | kNomeMes, Executa<TdmAnexo_XVI>},
    {"ANEXO XVII", "Relação Analítica de Receita Extra-Orçamentária", Exige::Nada, nullptr, kPeriodo | kMes, AnexoXVII},
    {"ANEXO XVIII", "Demonstrativo dos recursos vinculados às Funções Educação e Saúde por fonte de recursos", Exige::MesEPeriodo, kAguarde, kMes | kNomeMes | kDigitado, Executa<TdmAnexo_XVIII>},
    {"...", "OFÍCIO DE ENCAMINHAMENTO", Exige::Nada, nullptr, kMes, MostraDialogo<TFrmAnexo_Oficio>},
    {"Fundo Previdência", "Execução Orçamentária", Exige::Nada, kAguarde, kPeriodo, Executa<TdmFunPrev_I>},
    {"Fundo Previdência", "Acompanhamento Contábil", Exige::Nada, kMinutos, kPeriodo, Executa<TdmFunPrev_II>},
    {"Extrato Bancário", "Extrato de Conta Corrente", Exige::Nada, nullptr, kDatas, Extrato},
    {"...", "...", Exige::Nada, nullptr, 0, Nada},
    {"ANEXO V-A", "Restos a Pagar Processados e não Processados, Inscritos no Exercício", Exige::Mes, kDemorar, kMes | kNomeMes, Executa<TdmAnexo_TC5A>},
    {"ANEXO V-B", "Restos a Pagar Processado e não Processados do RPPS, Inscritos no Exercício", Exige::Mes, kAguarde, kMes | kNomeMes, Executa<TdmAnexo_TC5B>},
    {"ANEXO V-C", "Restos a Pagar Processados e não Processados, Inscritos em Exercícios Anteriores", Exige::Mes, kDemorar, kMes | kNomeMes, Executa<TdmAnexo_TC5C>},
    {"ANEXO V-D", "Restos a Pagar Processado e não Processados do RPPS, Inscritos em Exercícios Anteriores", Exige::Mes, kAguarde, kMes | kNomeMes, Executa<TdmAnexo_TC5D>},
    {"ANEXO VI-A", "Restos a Pagar Procressados e não Processado Anteriores Pagos no Exercício", Exige::Mes, kDemorar, kMes | kNomeMes, Executa<TdmAnexo_TC6, &TdmAnexo_TC6::imprime6A>},
    {"ANEXO VI-B", "Restos a Pagar Procressados e não Processado Anteriores Cancelados no Exercício", Exige::Mes, kDemorar, kMes | kNomeMes, Executa<TdmAnexo_TC6, &TdmAnexo_TC6::imprime6B>},
    {"ANEXO XVII", "Tipos de Créditos", Exige::Mes, kDemorar, kMes | kNomeMes, Executa<TdmAnexo_TC17>, FiltraEntidade},
};
// clang-format on

QString U8(const char* s) { return QString::fromUtf8(s); }

// A date edit whose text holds no date at all: blank places, zeros and separators only.
bool SemData(const TEvDateEdit* e) { return regrasdata::IsBlankDateText(e->Texto()); }
QDate Data(const TEvDateEdit* e) { return e->DateValue(); }
// The date as "dd.mm.yyyy"; "" for an edit without a date.
QString ComPontos(const TEvDateEdit* e) {
    const QDate d = Data(e);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}
// Characters 4 and 5 of the edit's text (the month), trimmed.
QString MesDoTexto(const TEvDateEdit* e) { return e->Texto().mid(3, 2).trimmed(); }
// Every place of the date typed, and still no day of the calendar ("31/02/2018",
// "01/13/2018"). Leaving the edit would complete it into another date; the screen names
// the mistake instead.
bool DataImpossivel(const TEvDateEdit* e) {
    const QString t = e->Texto();
    if (t.size() != 10 || SemData(e) || Data(e).isValid()) return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!t[i].isDigit()) return false;
    return true;
}

int Exercicio() {
    platform::sql::ClientDataset& cliente = shell::dm->qrCliente;
    cliente.close();
    cliente.open();
    const int ano = cliente.fieldByName(QStringLiteral("mexer")).asString().trimmed().toInt();
    cliente.close();
    return ano;
}

}  // namespace

TfrmPE_ANEXOS::TfrmPE_ANEXOS(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmPE_ANEXOS>()) {
    ui->setupUi(this);
    frmPE_ANEXOS = this;
    if (Meses[1].isEmpty()) Meses.preenche();
    marca_ = style()->standardIcon(QStyle::SP_FileIcon);

    ui->cbMesRef->addItem(QString());
    for (int m = 1; m <= 12; ++m)
        ui->cbMesRef->addItem(
            QStringLiteral("%1 - %2").arg(m, 2, 10, QLatin1Char('0')).arg(Meses[m]));
    ui->cbMesRef->setCurrentIndex(0);
    ui->GroupBox2->setVisible(false);

    ui->ListView1->setColumnWidth(0, 160);
    ui->ListView1->setColumnWidth(1, 600);
    ui->ListView1->header()->setSectionsClickable(false);
    for (int i = 0; i < kLinhas; ++i) {
        auto* item = new QTreeWidgetItem(ui->ListView1);
        item->setText(0, U8(kAnexos[i].anexo));
        item->setText(1, U8(kAnexos[i].demonstrativo));
        // Alternate row colours of the list.
        const QColor cor = i % 2 == 0 ? QColor(0xEF, 0xEF, 0xE6) : QColor(0xF7, 0xF7, 0xEF);
        item->setBackground(0, cor);
        item->setBackground(1, cor);
        if (kAnexos[i].executa) executores_[size_t(i)] = kAnexos[i].executa;
        AtualizaLinha(i);
    }

    connect(ui->cbMesRef, &QComboBox::currentIndexChanged, this, [this] {
        try {
            cbMesRefChange();
        } catch (...) {
            platform::handleCurrentException();
        }
    });
    connect(ui->ListView1, &QTreeWidget::itemClicked, this, [this] { ListView1Click(); });
    // The screen's exit handlers run once the date edit has completed what was typed.
    const auto saida = [this](void (TfrmPE_ANEXOS::*handler)()) {
        return [this, handler](TEvDateEditBase*) {
            if (avisando_) return;
            try {
                (this->*handler)();
            } catch (...) {
                platform::handleCurrentException();
            }
        };
    };
    ui->evDTINI->OnExit = saida(&TfrmPE_ANEXOS::evDTINIExit);
    ui->evDTFIM->OnExit = saida(&TfrmPE_ANEXOS::evDTFIMExit);
    ui->evDTINI->installEventFilter(this);
    ui->evDTFIM->installEventFilter(this);
    ui->ListView1->viewport()->installEventFilter(this);
}

TfrmPE_ANEXOS::~TfrmPE_ANEXOS() {
    if (frmPE_ANEXOS == this) frmPE_ANEXOS = nullptr;
}

void TfrmPE_ANEXOS::DefineExecutor(int linha, Executor executor) {
    executores_.at(size_t(linha)) = std::move(executor);
    AtualizaLinha(linha);
}

void TfrmPE_ANEXOS::AtualizaLinha(int linha) {
    QTreeWidgetItem* item = ui->ListView1->topLevelItem(linha);
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (!executores_[size_t(linha)]) flags = Qt::NoItemFlags;
    item->setFlags(flags);
    item->setIcon(0, marcadas_[size_t(linha)] ? marca_ : QIcon());
}

bool TfrmPE_ANEXOS::eventFilter(QObject* objeto, QEvent* evento) {
    try {
        if (objeto == ui->ListView1->viewport()) {
            // The focus leaves a date edit before the press reaches the list: when leaving
            // it told the user of a wrong period, the click has had its answer, and the row
            // does not check the period again.
            switch (evento->type()) {
                case QEvent::MouseButtonPress:
                    cliqueRespondido_ = std::exchange(avisouNaSaida_, false);
                    return cliqueRespondido_;
                case QEvent::MouseButtonRelease:
                case QEvent::MouseButtonDblClick:
                    return cliqueRespondido_;
                default:
                    return QWidget::eventFilter(objeto, evento);
            }
        }
        // Leaving a date is moving to another control of the screen: a box or another
        // window taking the focus is not, nor is the screen closing, nor a focus change while
        // a check speaks. A date typed whole that does not exist is refused before the edit
        // completes it: the user stays on it, with the message.
        if (evento->type() == QEvent::FocusOut && !avisando_) {
            if (!platform::ui::leavesControl(*static_cast<QWidget*>(objeto),
                                             *static_cast<QFocusEvent*>(evento)))
                return QWidget::eventFilter(objeto, evento);
            avisouNaSaida_ = false;
            if (objeto == ui->evDTINI && DataImpossivel(ui->evDTINI)) {
                evDTINIExit();
                return true;
            }
            if (objeto == ui->evDTFIM && DataImpossivel(ui->evDTFIM)) {
                Avisa(ValidaPeriodoAnexo(), ui->evDTFIM);
                return true;
            }
        } else if (evento->type() == QEvent::KeyPress && objeto == ui->evDTINI) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                ui->evDTFIM->setFocus();
                return true;
            }
        }
    } catch (...) {
        platform::handleCurrentException();
    }
    return QWidget::eventFilter(objeto, evento);
}

QDate TfrmPE_ANEXOS::FimDoMes(int mes) const { return shell::PeriodoMes(mes, Exercicio()).fim(); }

void TfrmPE_ANEXOS::cbMesRefChange() {
    const int mes = ui->cbMesRef->currentIndex();
    if (mes <= 0) return;
    const int ano = Exercicio();
    if (ano <= 0) return;
    ui->evDTINI->setDateValue(shell::PeriodoMes(mes, ano).inicio());
    evDTINIExit();
    ui->evDTINI->setFocus();
}

void TfrmPE_ANEXOS::evDTINIExit() {
    if (MesDoTexto(ui->evDTINI).isEmpty()) return;
    const int escolhido = ui->cbMesRef->currentIndex();
    const int mes = escolhido > 0 ? escolhido : MesDoTexto(ui->evDTINI).toInt();
    // The end of a month that does not exist cannot be written: the check below names it.
    if (mes >= 1 && mes <= 12) ui->evDTFIM->setDateValue(FimDoMes(mes));
    if (PeriodoValido()) ui->evDTFIM->setFocus();
}

void TfrmPE_ANEXOS::evDTFIMExit() {
    if (!MesDoTexto(ui->evDTFIM).isEmpty()) PeriodoValido();
}

bool TfrmPE_ANEXOS::PeriodoValido() { return Avisa(ValidaPeriodoAnexo(), ui->evDTINI); }

bool TfrmPE_ANEXOS::Avisa(const Validacao& v, QWidget* foco) {
    if (v.valido) return true;
    const bool antes = std::exchange(avisando_, true);
    const auto volta = qScopeGuard([&] { avisando_ = antes; });
    avisouNaSaida_ = true;
    foco->setFocus();
    platform::dialogs::show(QApplication::applicationName(), v.mensagem,
                            platform::dialogs::Icon::None);
    return false;
}

TfrmPE_ANEXOS::Validacao TfrmPE_ANEXOS::ValidaPeriodoAnexo() const {
    Validacao r;
    const QString ini = ui->evDTINI->Texto();
    const QString fim = ui->evDTFIM->Texto();
    if (!SemData(ui->evDTINI) && !Data(ui->evDTINI).isValid()) {
        r.valido = false;
        r.mensagem = QStringLiteral("Data inicial : ") + ini + U8(" inválida");
    }
    if (!SemData(ui->evDTFIM) && !Data(ui->evDTFIM).isValid()) {
        r.valido = false;
        r.mensagem = QStringLiteral("Data final : ") + fim + U8(" inválida");
    }
    // Whenever both dates are there, the end may not come before the start.
    if (r.valido && Data(ui->evDTINI).isValid() && Data(ui->evDTFIM).isValid() &&
        Data(ui->evDTINI) > Data(ui->evDTFIM)) {
        r.valido = false;
        r.mensagem = QStringLiteral("Data final : ") + fim + U8("é menor que data inicial : ") +
                     ini + QStringLiteral("\r\r** Verifique período informado **");
    }
    return r;
}

void TfrmPE_ANEXOS::Atencao(const QString& texto, QWidget* foco) {
    platform::dialogs::show(U8("Atenção"), texto, platform::dialogs::Icon::Information);
    foco->setFocus();
}

void TfrmPE_ANEXOS::ListView1Click() {
    QTreeWidgetItem* item = ui->ListView1->currentItem();
    const int linha = item ? ui->ListView1->indexOfTopLevelItem(item) : -1;
    if (linha < 0 || linha >= kLinhas || !executores_[size_t(linha)]) return;
    try {
        Executa(linha);
    } catch (...) {
        platform::handleCurrentException();
    }
}

void TfrmPE_ANEXOS::Executa(int linha) {
    const LinhaAnexo& anexo = kAnexos[linha];
    const int mes = ui->cbMesRef->currentIndex();
    if (mes <= 0 && SemData(ui->evDTINI)) {
        Atencao(U8("Especifique um Periodo ou Escolha o Mês de Referência!"), ui->evDTINI);
        return;
    }
    DTAINICIODIG = ComPontos(ui->evDTINI);
    DTAFIMDIG = ComPontos(ui->evDTFIM);
    if (mes <= 0) {
        // A typed period must hold two dates in order.
        if (!PeriodoValido()) return;
        if (SemData(ui->evDTFIM)) {
            Atencao(U8("É Necessário informar o período para esse Relatório!"), ui->evDTINI);
            return;
        }
    } else {
        // A chosen month always overrides a typed period.
        const shell::PeriodoMes periodo(mes, Exercicio());
        ui->evDTINI->setDateValue(periodo.inicio());
        ui->evDTFIM->setDateValue(periodo.fim());
    }
    const QDate inicio = Data(ui->evDTINI);
    const QDate fim = Data(ui->evDTFIM);
    PeriodoInicio = shell::PeriodoMes::Texto(shell::InicioDoMovimento(inicio));
    PeriodoFim = shell::PeriodoMes::Texto(fim);

    if (anexo.exige != Exige::Nada && mes <= 0) {
        Atencao(U8("É Necessário Escolher o Mês de Referência para Esse Relatório!"), ui->cbMesRef);
        return;
    }
    // The typed period this row reports on, as it was before the month refilled the edits.
    if (anexo.exige == Exige::MesEPeriodo && (DTAINICIODIG.isEmpty() || DTAFIMDIG.isEmpty())) {
        Atencao(U8("É Necessário informar o período para esse Relatório!"), ui->evDTINI);
        return;
    }

    Pedido p;
    if (anexo.prepara) anexo.prepara(p, this);
    if (anexo.entrega & kPeriodo) {
        p.DTAINICIO = PeriodoInicio;
        p.DTAFIM = PeriodoFim;
    }
    if (anexo.entrega & kMes) p.FormTag = mes;
    if (anexo.entrega & kBimestre) p.FormTag = (mes + 1) / 2;
    if ((anexo.entrega & kNomeMes) && mes > 0) p.mes = Meses[mes];
    if ((anexo.entrega & kNomeMesDoFim) && fim.isValid()) p.mes = Meses[fim.month()];
    if (anexo.entrega & kVinculo) {
        p.Vingrupo = ui->edVingrupo->text();
        p.Vincodigo = ui->edVinCodigo->text();
    }
    if (anexo.entrega & kDigitado) {
        p.DTAINICIO = DTAINICIODIG;
        p.DTAFIM = DTAFIMDIG;
        ui->evDTINI->setDateText(QString(DTAINICIODIG).replace(u'.', u'/'));
        ui->evDTFIM->setDateText(QString(DTAFIMDIG).replace(u'.', u'/'));
    }
    if (anexo.entrega & kDatas) {
        p.DataInicial = inicio;
        p.DataFinal = fim;
    }

    {
        std::unique_ptr<TFrmAguarde> espera;
        if (anexo.espera) {
            espera = std::make_unique<TFrmAguarde>(this);
            espera->lblCaption->setText(U8(anexo.espera));
            espera->show();
            paintNow(*espera);
        }
        // The wait window goes however the module ends.
        executores_[size_t(linha)](p, this);
    }
    marcadas_[size_t(linha)] = true;
    AtualizaLinha(linha);
}
