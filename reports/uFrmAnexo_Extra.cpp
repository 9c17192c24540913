/*
 * Previews, as a report, a period's commitment events of the kind the radio buttons pick, with the
 * client's name, the reference month and three signatures. LOOKUP loads each commitment's
 * description into descricao_, which is linked to QSITUACAO. QSITUACAO then feeds the report's
 * detail band. Both queries run on the main connection and take their SQL from SituacaoEmpenhos. A
 * before-print handler hides each row's dates whose amounts are zero.
 */
#include "reports/uFrmAnexo_Extra.h"

#include <QPushButton>

#include "platform/report/Preview.h"
#include "platform/ui/ExceptionHook.h"
#include "reports/ImpressaoRegional.h"
#include "reports/SituacaoEmpenhos.h"
#include "reports/TdmAnexo.h"
#include "reports/uPE_REGIONAIS.h"
#include "shell/BaseDados.h"
#include "ui_uFrmAnexo_Extra.h"

using platform::sql::Money;

TFRMANEXO_EXTRA::TFRMANEXO_EXTRA(QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TFRMANEXO_EXTRA>()),
      descricao_(DescricaoEmpenhos::Comuns(180)) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    // The providers and datasets are wired once here. Each click only replaces their SQL and
    // parameters.
    sqlSITUACAO.setConnection(&shell::dm->Conexao);
    QSITUACAO.setProvider(&sqlSITUACAO);
    sqlLOOKUP.setConnection(&shell::dm->Conexao);
    LOOKUP.setProvider(&sqlLOOKUP);
    DefineCampos();
    connect(ui->BTNIMPRIME, &QPushButton::clicked, this, [this] {
        try {
            BTNIMPRIMEClick();
        } catch (...) {
            platform::handleCurrentException();
        }
    });
    connect(ui->btncancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TFRMANEXO_EXTRA::~TFRMANEXO_EXTRA() = default;

void TFRMANEXO_EXTRA::DefineCampos() {
    // The event fields are defined first, then descricao_ is linked to them. This runs once, from
    // the constructor.
    SituacaoEmpenhos::DefineEventos(QSITUACAO);
    descricao_.Liga(QSITUACAO);
}

// rdExtra and rdRestos pick their kinds. Any other state, no button checked included, falls back
// to Orcamentarios.
int TFRMANEXO_EXTRA::Tipo() const {
    if (ui->rdExtra->isChecked()) return SituacaoEmpenhos::ExtraOrcamentarios;
    if (ui->rdRestos->isChecked()) return SituacaoEmpenhos::RestosAPagar;
    return SituacaoEmpenhos::Orcamentarios;
}

// A date is shown only when its amount is not zero. V = 150.00, L = 0 and P = 0 show the emission
// date alone.
TFRMANEXO_EXTRA::Datas TFRMANEXO_EXTRA::DatasVisiveis(Money v, Money l, Money p) {
    return {!v.isZero(), !l.isZero(), !p.isZero()};
}

void TFRMANEXO_EXTRA::BTNIMPRIMEClick() {
    // impressao lives until the method ends, and FechaEspera is called on it before the preview
    // opens.
    ImpressaoRegional impressao(*this, {});
    const int ano = TdmAnexo::Exercicio();
    const auto [inicio, fim] = SituacaoEmpenhos::Periodo(Tag, ano);
    const QString condicoes = SituacaoEmpenhos::Condicoes(Tipo());

    // The description of each commitment, read by PKEMP: the first row of each wins.
    LOOKUP.close();
    LOOKUP.setCommandText(SituacaoEmpenhos::Descricao(condicoes));
    // LOOKUP is bound only to FIM, while QSITUACAO below takes both ends of the period.
    LOOKUP.setParam(QStringLiteral("FIM"), fim);
    LOOKUP.open();
    descricao_.Carrega(LOOKUP);

    QSITUACAO.close();
    QSITUACAO.setCommandText(SituacaoEmpenhos::Eventos(condicoes));
    QSITUACAO.setParam(QStringLiteral("FIM"), fim);
    QSITUACAO.setParam(QStringLiteral("INICIO"), inicio);
    QSITUACAO.open();

    // The layout is loaded again on every click, before its labels and handler are set.
    relatorio.loadLayout(QStringLiteral(":/forms/reports/TFRMANEXO_EXTRA.json"));
    relatorio.label(QStringLiteral("PPNOME"))
        .setCaption(TdmAnexo::Cliente(QStringLiteral("CLNT1")));
    relatorio.label(QStringLiteral("PPMES"))
        .setCaption(frmPE_REGIONAIS ? frmPE_REGIONAIS->MesReferencia() : QString());
    // The client fields for names and posts: nome1/cargo1 come from CONN/CON, then PREN/PRE, then
    // TESN/TES.
    const std::pair<const char*, const char*> assinaturas[] = {
        {"CONN", "CON"}, {"PREN", "PRE"}, {"TESN", "TES"}};
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        relatorio.label("nome" + n)
            .setCaption(TdmAnexo::Cliente(QString::fromLatin1(assinaturas[i].first)));
        relatorio.label("cargo" + n)
            .setCaption(TdmAnexo::Cliente(QString::fromLatin1(assinaturas[i].second)));
    }
    // Runs before each detail row prints, with that row's V, L and P amounts.
    relatorio.onBeforePrint(
        QStringLiteral("ppDetailBand1"),
        [this](platform::report::Band&, const platform::report::Row& linha) {
            const auto valor = [&linha](const char* campo) {
                return platform::sql::valueToMoney(linha.value(QString::fromLatin1(campo)));
            };
            const Datas d = DatasVisiveis(valor("V"), valor("L"), valor("P"));
            relatorio.dataField(QStringLiteral("DTEMP")).setVisible(d.emissao);
            relatorio.dataField(QStringLiteral("DTLIQ")).setVisible(d.liquidacao);
            relatorio.dataField(QStringLiteral("DTPAG")).setVisible(d.pagamento);
        });
    relatorio.setPipeline(QStringLiteral("ppDBPipeline1"), QSITUACAO);
    // The pipeline starts at the first event.
    QSITUACAO.first();
    impressao.FechaEspera();
    platform::report::preview(relatorio, this);
    // Accepted only after the preview returns. An exception before it leaves the dialog open.
    accept();
}
