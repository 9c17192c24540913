/*
 * Sets up the supplier reference screen on the TfrmReferenciaEnvio base. Declaracao gives the base
 * the SAGRES_FORNECEDOR query, eleven field definitions, column widths and REF as the monthly
 * reference column. The constructor adds a filter strip whose Filtrar button, or Enter in either
 * box, reopens the grid through BitAplicarClick. The reopened grid shows only the suppliers that
 * already have a reference.
 */
#include "registers/TfrmAcertaFornecedorPI.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using platform::sql::FieldType;

namespace {

DeclaracaoReferenciaEnvio Declaracao() {
    auto ref = CampoReferencia("REF", FieldType::String, 10);
    // REF must be filled and CPFCNPJ is the key among the definitions; the other nine fields carry
    // only a name, type and size.
    ref.required = true;
    auto cpf = CampoReferencia("CPFCNPJ", FieldType::String, 20);
    cpf.key = true;
    return {
        .caption = QStringLiteral("Acerta de Forncedores para o  SAGRES"),
        .titulo =
            QString::fromUtf8("Relação de Fornecedores e suas Referências de Envio para o SAGRES"),
        .consulta = QStringLiteral("SELECT * FROM SAGRES_FORNECEDOR ORDER BY REF, NOME"),
        .campos = {ref, cpf, CampoReferencia("NOME", FieldType::String, 80),
                   CampoReferencia("ENDERECO", FieldType::String, 120),
                   CampoReferencia("NUMERO", FieldType::String, 10),
                   CampoReferencia("BAIRRO", FieldType::String, 80),
                   CampoReferencia("CEP", FieldType::String, 20),
                   CampoReferencia("FONE", FieldType::String, 20),
                   CampoReferencia("TIPO", FieldType::String, 10),
                   CampoReferencia("UF", FieldType::String, 2),
                   CampoReferencia("CIDADE", FieldType::String, 80)},
        .colunas = {{"REF", 70},
                    {"CPFCNPJ", 120},
                    {"NOME", 240},
                    {"ENDERECO", 200},
                    {"NUMERO", 60},
                    {"BAIRRO", 120},
                    {"CEP", 80},
                    {"FONE", 90},
                    {"TIPO", 50},
                    {"UF", 30},
                    {"CIDADE", 140}},
        .campoReferencia = QStringLiteral("REF"),
        .referenciaMes = true,
        .dica = QString::fromUtf8("Deseja que o Fornecedor seja Exportada para o SAGRES."),
    };
}

}  // namespace

TfrmAcertaFornecedorPI::TfrmAcertaFornecedorPI(QWidget* parent)
    : TfrmReferenciaEnvio(Declaracao(), parent) {
    setObjectName(QStringLiteral("frmAcertaFornecedorPI"));
    auto* grupoNome = new QGroupBox(QStringLiteral(" Nome do Fornecedor "), this);
    auto* l1 = new QHBoxLayout(grupoNome);
    edNome = new QLineEdit(grupoNome);
    edNome->setObjectName(QStringLiteral("edNome"));
    l1->addWidget(edNome);
    auto* grupoCpf = new QGroupBox(QString::fromUtf8(" CPF/CNPJ (só os números) "), this);
    auto* l2 = new QHBoxLayout(grupoCpf);
    edCPF = new QLineEdit(grupoCpf);
    edCPF->setObjectName(QStringLiteral("edCPF"));
    l2->addWidget(edCPF);
    BitAplicar = new QPushButton(QStringLiteral("Filtrar"), this);
    BitAplicar->setObjectName(QStringLiteral("BitAplicar"));
    // Keeping the button from becoming a default button leaves Enter in the boxes to their own
    // returnPressed connections.
    BitAplicar->setAutoDefault(false);
    faixaFiltro->addWidget(grupoNome, 2);
    faixaFiltro->addWidget(grupoCpf, 1);
    faixaFiltro->addWidget(BitAplicar);
    connect(BitAplicar, &QPushButton::clicked, this,
            [this] { Passo([this] { BitAplicarClick(); }); });
    // Enter in either box runs the same filter as the button, also through Passo.
    for (QLineEdit* e : {edNome, edCPF})
        connect(e, &QLineEdit::returnPressed, this,
                [this] { Passo([this] { BitAplicarClick(); }); });
}

void TfrmAcertaFornecedorPI::BitAplicarClick() {
    const QString cpf = edCPF->text();
    const QString nome = edNome->text();
    // Rows without a reference are always left out. With both boxes blank, this lists every
    // supplier that has a reference, in the same order as the initial query.
    QString sql = QStringLiteral("SELECT * FROM SAGRES_FORNECEDOR WHERE NOT REF IS NULL ");
    // The typed texts are values of the statement, matched as typed.
    if (!cpf.trimmed().isEmpty())
        sql += QStringLiteral(" AND CPFCNPJ LIKE CAST(:CPF AS VARCHAR(254))");
    // A box holding only spaces adds no condition. The same test decides below whether its
    // parameter is bound, so the statement and its parameters stay in step.
    if (!nome.trimmed().isEmpty())
        sql += QStringLiteral(" AND NOME LIKE CAST(:NOME AS VARCHAR(254))");
    sql += QStringLiteral(" ORDER BY REF, NOME");
    Abre(sql, [&](platform::sql::ClientDataset& cds) {
        // Each text is wrapped in "%" without trimming. Typing "123" matches any CPF/CNPJ
        // containing "123", while a stray space becomes part of the pattern.
        if (!cpf.trimmed().isEmpty()) cds.setParam(QStringLiteral("CPF"), "%" + cpf + "%");
        if (!nome.trimmed().isEmpty()) cds.setParam(QStringLiteral("NOME"), "%" + nome + "%");
    });
}
