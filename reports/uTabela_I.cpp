#include "reports/uTabela_I.h"

#include "reports/TdmAnexo.h"
#include "ui_TTabela_I.h"

using platform::sql::FieldType;

TTabela_I::TTabela_I(QWidget* parent)
    : TTabelaRegional(parent, QStringLiteral(":/forms/reports/TTabela_I.json"),
                      QStringLiteral("ORVIK_Tabela_I.RTM")),
      ui(std::make_unique<Ui::TTabela_I>()) {
    ui->setupUi(this);
    // With CustomizeWindowHint and only WindowTitleHint, the window shows a title bar without the
    // close, minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Liga(ui->BitBtn1, ui->btnCancelar);
    // DISTINCT merges rows that repeat the same supplier and bidding, so a supplier with two
    // different biddings still shows twice. Only elements whose code starts with 3 are listed.
    sqlTabela.setSql(QStringLiteral(
        "SELECT DISTINCT B.NOME, B.ENDER, B.COMPL, B.CEPCI, B.UF, B.CEP, B.INSMF, A.LICIT, "
        "A.PROCLIC AS NUMLIC FROM DESPES A LEFT JOIN DESFOR B ON B.CODIF = A.CODIF WHERE "
        "A.DATAE <= :data AND A.ELEMENTO LIKE '3%' ORDER BY B.NOME"));
    // cpEndereco and cpLicitacao, marked by the last argument, are the two fields the SELECT does
    // not return; qrTabelaCalcFields fills them.
    qrTabela.fieldDefs() = {TdmAnexo::Campo("NOME", FieldType::String, 50),
                            TdmAnexo::Campo("ENDER", FieldType::String, 30),
                            TdmAnexo::Campo("COMPL", FieldType::String, 20),
                            TdmAnexo::Campo("CEPCI", FieldType::String, 30),
                            TdmAnexo::Campo("UF", FieldType::String, 2),
                            TdmAnexo::Campo("CEP", FieldType::String, 9),
                            TdmAnexo::Campo("INSMF", FieldType::String, 18),
                            TdmAnexo::Campo("LICIT", FieldType::String, 40),
                            TdmAnexo::Campo("NUMLIC", FieldType::String, 7),
                            TdmAnexo::Campo("cpEndereco", FieldType::String, 256, true),
                            TdmAnexo::Campo("cpLicitacao", FieldType::String, 256, true)};
    qrTabela.onCalcFields = [this](platform::sql::ClientDataset& ds) { qrTabelaCalcFields(ds); };
}

TTabela_I::~TTabela_I() = default;

QString TTabela_I::Endereco(const QString& ender, const QString& compl_, const QString& cepci,
                            const QString& uf, const QString& cep) {
    // Example: "Rua A", "", "Recife", "PE", "50000-000" gives "Rua A - Recife/PE - 50000-000".
    // With an empty city the state goes straight after the street: "Rua A/PE".
    QString r = ender;
    if (!compl_.isEmpty()) r += QStringLiteral(" - ") + compl_;
    if (!cepci.isEmpty()) r += QStringLiteral(" - ") + cepci;
    if (!uf.isEmpty()) r += u'/' + uf;
    if (!cep.isEmpty()) r += QStringLiteral(" - ") + cep;
    return r;
}

QString TTabela_I::Licitacao(const QString& licit, const QString& numlic) {
    // Only the exact upper-case text "DISPENSA" counts. With an empty numlic, the other branch
    // leaves a trailing blank.
    if (licit == QLatin1String("DISPENSA")) return QString::fromUtf8("não há");
    return licit + u' ' + numlic;
}

void TTabela_I::qrTabelaCalcFields(platform::sql::ClientDataset& ds) {
    // Reads each named field of the record being calculated as text.
    const auto texto = [&ds](const char* campo) {
        return ds.fieldByName(QString::fromLatin1(campo)).asString();
    };
    ds.fieldByName(QStringLiteral("cpEndereco"))
        .setValue(
            Endereco(texto("ENDER"), texto("COMPL"), texto("CEPCI"), texto("UF"), texto("CEP")));
    ds.fieldByName(QStringLiteral("cpLicitacao"))
        .setValue(Licitacao(texto("LICIT"), texto("NUMLIC")));
}
