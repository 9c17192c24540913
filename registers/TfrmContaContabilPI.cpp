/*
 * Sets up the reference fix-up screen for CONPLA_ZENP. Declaracao describes the query, the fields,
 * the column widths and that the reference is a date, and TfrmReferenciaEnvio builds the grid,
 * editing and saving from that description. This screen adds a calculated CONTA column built by
 * Conta and a filter strip (account prefix and a date lower bound) applied through Filtra. It also
 * adds a Corrigir Datas step that rewrites early dates directly in the table and then reads the
 * rows again through Abre.
 */
#include "registers/TfrmContaContabilPI.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/EDateEd.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/BaseDados.h"

using platform::sql::ClientDataset;
using platform::sql::FieldType;

namespace {

DeclaracaoReferenciaEnvio Declaracao() {
    auto empresa = CampoReferencia("EMPRESA", FieldType::Integer);
    // EMPRESA and BALCO together are the key by which a failed save finds each row again to put
    // its edit back.
    empresa.key = true;
    auto balco = CampoReferencia("BALCO", FieldType::String, 6);
    balco.key = true;
    auto conta = CampoReferencia("CONTA", FieldType::String, 18);
    // CONTA is not in the SELECT; the onCalcFields set in the constructor fills it for each row.
    conta.calculated = true;
    // With referenciaMes false, the base form offers a date edit instead of a month list. The grid
    // columns follow the order of campos, so CONTA comes last.
    return {
        .caption = QString::fromUtf8("Acerta Elenco Contábil para Exportar para o  SAGRES"),
        .titulo = QString::fromUtf8("Acerta Elenco Contábil para Exportar para o  SAGRES"),
        .consulta = QStringLiteral(
            "SELECT DISTINCT CONPLA_ZENP.EMPRESA, CONPLA_ZENP.BALCO, CONPLA_ZENP.TITCO, "
            "CONPLA_ZENP.D_C, CONPLA_ZENP.DT_INSERIR FROM CONPLA_ZENP"),
        .campos = {empresa, balco, CampoReferencia("TITCO", FieldType::String, 50),
                   CampoReferencia("D_C", FieldType::String, 1),
                   CampoReferencia("DT_INSERIR", FieldType::Date), conta},
        .colunas = {{"EMPRESA", 70},
                    {"BALCO", 80},
                    {"TITCO", 330},
                    {"D_C", 40},
                    {"DT_INSERIR", 100},
                    {"CONTA", 120}},
        .campoReferencia = QStringLiteral("DT_INSERIR"),
        .referenciaMes = false,
        .dica = QString::fromUtf8("Deseja que Conta seja Exportada para o SAGRES."),
    };
}

// BALCO followed by the entity with two digits ("311101" and 1: "31110101").
QString Conta(const ClientDataset& ds) {
    const QString balco = ds.fieldValue(ds.fieldIndex("BALCO")).toString().trimmed();
    const qlonglong empresa = ds.fieldValue(ds.fieldIndex("EMPRESA")).toLongLong();
    // The width 2 is only a minimum: entity 12 gives "31110112", and entity 100 keeps all three
    // digits, giving "311101100".
    return balco + QStringLiteral("%1").arg(empresa, 2, 10, QLatin1Char('0'));
}

}  // namespace

TfrmContaContabilPI::TfrmContaContabilPI(QWidget* parent)
    : TfrmReferenciaEnvio(Declaracao(), parent) {
    setObjectName(QStringLiteral("frmContaContabilPI"));
    edConta = new QLineEdit(this);
    edConta->setObjectName(QStringLiteral("edConta"));
    EvDateFiltro = new TEvDateEdit(this);
    EvDateFiltro->setObjectName(QStringLiteral("EvDateFiltro"));
    EvDateFiltro->setShowButton(true);
    BitAplicar = new QPushButton(QStringLiteral("Filtrar"), this);
    BitAplicar->setObjectName(QStringLiteral("BitAplicar"));
    BitCorrigir = new QPushButton(QStringLiteral("Corrigir Datas"), this);
    BitCorrigir->setObjectName(QStringLiteral("BitCorrigir"));
    // No button here is an auto-default, so Enter in edConta only fires its own returnPressed
    // filter.
    for (QPushButton* b : {BitAplicar, BitCorrigir}) b->setAutoDefault(false);
    faixaFiltro->addWidget(new QLabel(QString::fromUtf8("Elenco de Conta Contábil "), this));
    faixaFiltro->addWidget(edConta);
    faixaFiltro->addWidget(new QLabel(QString::fromUtf8("Data Maior que:"), this));
    faixaFiltro->addWidget(EvDateFiltro);
    faixaFiltro->addWidget(BitAplicar);
    faixaFiltro->addWidget(BitCorrigir);
    faixaFiltro->addStretch();

    // Runs for each row read, so BitAplicarClick can match a prefix against the built account
    // code.
    cdsConta.onCalcFields = [](ClientDataset& ds) { ds.fieldByName("CONTA").setValue(Conta(ds)); };
    connect(BitAplicar, &QPushButton::clicked, this,
            [this] { Passo([this] { BitAplicarClick(); }); });
    connect(edConta, &QLineEdit::returnPressed, this,
            [this] { Passo([this] { BitAplicarClick(); }); });
    connect(BitCorrigir, &QPushButton::clicked, this,
            [this] { Passo([this] { BitCorrigirClick(); }); });
}

void TfrmContaContabilPI::BitAplicarClick() {
    const QString texto = edConta->text().trimmed();
    const QDate data = EvDateFiltro->DateValue();
    // An empty text with no valid date lifts the filter, and every row shows.
    if (texto.isEmpty() && !data.isValid()) {
        Filtra(nullptr);
        return;
    }
    // Accounts beginning with the text, with a reference after the date: the
    // date is compared as a date, whatever the user's locale.
    Filtra([texto, data](const ClientDataset& ds) {
        // A prefix "3111" keeps "31110101" and drops "31210101".
        if (!texto.isEmpty() && !Conta(ds).startsWith(texto)) return false;
        if (data.isValid()) {
            const QDate d = ds.fieldValue(ds.fieldIndex("DT_INSERIR")).toDate();
            // Only references strictly after the date pass. Whenever a date is given, a row with
            // no reference is dropped.
            if (!d.isValid() || d <= data) return false;
        }
        return true;
    });
}

void TfrmContaContabilPI::BitCorrigirClick() {
    // The shared auxiliary query is closed before each new statement, so it never carries an
    // earlier cursor.
    platform::sql::Query& q = shell::dm->qrAux;
    q.close();
    q.setSql(QStringLiteral("SELECT MEXER FROM CADCLI"));
    q.open();
    const QString mexer = q.fieldByName("MEXER").asString().trimmed();
    q.close();
    // MEXER, read from CADCLI and trimmed, gives the year used for both limits.
    const int ano = mexer.toInt();
    // Every reference on or before 31 January of that year becomes the first of January of the
    // same year. The change goes to the table directly, not through cdsConta.
    q.setSql(QStringLiteral(
        "UPDATE CONPLA_ZENP SET DT_INSERIR = :INICIO WHERE CONPLA_ZENP.DT_INSERIR <= :LIMITE"));
    q.setParam(QStringLiteral("INICIO"), QDate(ano, 1, 1));
    q.setParam(QStringLiteral("LIMITE"), QDate(ano, 1, 31));
    q.exec();
    q.close();
    // Abre closes cdsConta, lifts the filter and reads the rows again, so the grid shows the
    // rewritten dates.
    Abre(
        QStringLiteral("SELECT DISTINCT CONPLA_ZENP.EMPRESA, CONPLA_ZENP.BALCO, "
                       "CONPLA_ZENP.TITCO, CONPLA_ZENP.D_C, CONPLA_ZENP.DT_INSERIR FROM "
                       "CONPLA_ZENP"));
    platform::dialogs::show("ORVIK",
                            QString::fromUtf8("Foi Corrigido as Datas Anteriores à 31/01/") + mexer,
                            platform::dialogs::Icon::None);
}
