/*
 * Sets up the reference fix-up screen for the bank accounts in DESCON, joined to TABEMPRESA for
 * the entity name. Each time the base form is shown, Prepara fills cboEnt with a consolidated
 * entry and one entry per entity. BitAplicarClick reopens the rows through Abre, either all of
 * them or only the chosen entity's, bound as a parameter. Editing, Alterar Todas and saving come
 * from TfrmReferenciaEnvio.
 */
#include "registers/TfrmContaCorrentePI.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "platform/dialogs/MessageBox.h"
#include "shell/BaseDados.h"

using platform::sql::FieldType;

namespace {

// Ends in a space so that an ORDER BY or a WHERE can be appended directly after it.
const char* const kSelect =
    "SELECT C.BANCO, C.AGENCIA, C.CONTA, C.BALCO, C.RECUR, C.DT_INSERIR, C.EMPRESA, E.NOME FROM "
    "DESCON C INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA ";

DeclaracaoReferenciaEnvio Declaracao() {
    auto conta = CampoReferencia("CONTA", FieldType::String, 12);
    // CONTA alone is the key by which a failed save finds each row again.
    conta.key = true;
    auto nome = CampoReferencia("NOME", FieldType::String, 80);
    // NOME comes from the joined TABEMPRESA and is kept out of the write to DESCON.
    nome.excludeFromUpdate = true;
    return {
        .caption = QString::fromUtf8("Acerta Conta Corrente para Exportar para o  SAGRES"),
        .titulo = QStringLiteral("   Relação de Contas Corrente"),
        .consulta = QLatin1String(kSelect) + QStringLiteral(" order by C.CONTA"),
        .campos = {CampoReferencia("DT_INSERIR", FieldType::Date), conta,
                   CampoReferencia("BANCO", FieldType::String, 3),
                   CampoReferencia("AGENCIA", FieldType::String, 6),
                   CampoReferencia("RECUR", FieldType::String, 16),
                   CampoReferencia("BALCO", FieldType::String, 6),
                   CampoReferencia("EMPRESA", FieldType::Integer), nome},
        .colunas = {{"DATA", 100},
                    {"CONTA", 110},
                    {"BC", 40},
                    {"AG", 70},
                    {"TITULO", 160},
                    {"PLANO", 70},
                    {"EMP", 45},
                    {"ENTIDADE", 260}},
        .campoReferencia = QStringLiteral("DT_INSERIR"),
        .referenciaMes = false,
        .dica = QString::fromUtf8("Deseja que Conta seja Exportada para o SAGRES."),
    };
}

}  // namespace

TfrmContaCorrentePI::TfrmContaCorrentePI(QWidget* parent)
    : TfrmReferenciaEnvio(Declaracao(), parent) {
    setObjectName(QStringLiteral("frmContaCorrentePI"));
    auto* grupo = new QGroupBox(QStringLiteral(" Selecione a Entidade "), this);
    auto* linha = new QHBoxLayout(grupo);
    cboEnt = new QComboBox(grupo);
    cboEnt->setObjectName(QStringLiteral("cboEnt"));
    cboEnt->setMinimumWidth(320);
    BitAplicar = new QPushButton(QStringLiteral("Aplicar"), grupo);
    BitAplicar->setObjectName(QStringLiteral("BitAplicar"));
    BitAplicar->setAutoDefault(false);
    linha->addWidget(cboEnt);
    linha->addWidget(BitAplicar);
    faixaFiltro->addWidget(grupo);
    faixaFiltro->addStretch();
    connect(BitAplicar, &QPushButton::clicked, this,
            [this] { Passo([this] { BitAplicarClick(); }); });
}

// Runs on each show before the rows are read. The list is rebuilt and set back to "00 -
// CONSOLIDADO", which matches the first, unfiltered read.
void TfrmContaCorrentePI::Prepara() {
    cboEnt->clear();
    cboEnt->addItem(QStringLiteral("00 - CONSOLIDADO"));
    platform::sql::ClientDataset& e = shell::dm->CdsEntidade;
    // The shared entity dataset is opened if needed and is left open afterwards.
    if (!e.active()) e.open();
    for (e.first(); !e.eof(); e.next())
        cboEnt->addItem(QStringLiteral("%1 - %2")
                            .arg(e.fieldByName("EMPRESA").asInteger(), 2, 10, QLatin1Char('0'))
                            .arg(e.fieldByName("NOME").asString().trimmed()));
    // Puts the shared dataset back on its first row after the walk.
    e.first();
    cboEnt->setCurrentIndex(0);
}

void TfrmContaCorrentePI::BitAplicarClick() {
    // The first two characters give the entity: "07 - NAME" gives 7, and "00 - CONSOLIDADO" gives
    // 0.
    const QString numero = cboEnt->currentText().left(2).trimmed();
    // Empty only when the list has no current text.
    if (numero.isEmpty()) {
        platform::dialogs::show(QString::fromUtf8("ATENÇÃO"),
                                QStringLiteral("Selecione uma Entidade ..."),
                                platform::dialogs::Icon::Information,
                                platform::dialogs::Buttons::Ok, platform::dialogs::Owner(this));
        return;
    }
    const int empresa = numero.toInt();
    // Zero, which is also what toInt returns for text that is not a number, reads every account,
    // the same as the consolidated entry.
    if (empresa <= 0) {
        Abre(QLatin1String(kSelect) + QStringLiteral(" order by C.CONTA"));
        return;
    }
    Abre(QLatin1String(kSelect) + QStringLiteral(" WHERE C.EMPRESA=:EMPRESA  order by C.CONTA"),
         [empresa](platform::sql::ClientDataset& cds) {
             cds.setParam(QStringLiteral("EMPRESA"), qlonglong(empresa));
         });
}
