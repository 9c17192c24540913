/*
 * Builds and prints the report of one budget unit's commitments whose entity has a SAGRES code
 * other than the unit's. The constructor lays out the form, points both queries at the shared
 * connection, feeds cdsRel from sqlRel and binds cdsRel to the report's "ppDBDados" pipeline. A
 * click on "Imprimir" checks the typed code, and Prepara finds the unit's SAGRES code with
 * qrAuxRel and opens cdsRel with it. Prepara also numbers the rows into linhas_, which the detail
 * band reads to shade rows. Prepara must run before each preview, because the report only reads
 * what cdsRel holds.
 */
#include "registers/TfrmRelUnidade.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/dialogs/MessageBox.h"
#include "platform/report/Preview.h"
#include "registers/TFrmCadastro.h"
#include "shell/BaseDados.h"

namespace dlg = platform::dialogs;

namespace {

QString U8(const char* s) { return QString::fromUtf8(s); }

// The seven output columns of the selection. Their values, in this order, form the key of a row in
// linhas_, both when numbering in Prepara and when shading in the detail band.
const QStringList kCampos = {"ENTIDADE", "EMPENHO", "PODER", "UNI_ORC", "SAGRES", "NOME", "CPF"};

// The columns and common joins of both selections. The manager is found by
// the unit's whole code, as the register keeps it.
const char* const kColunas =
    "SELECT DISTINCT D.EMPRESA AS \"ENTIDADE\", P.NEMPG AS \"EMPENHO\", "
    "CAST(SUBSTRING(COALESCE(P.CODLO_ANT,'') FROM 1 FOR 2) AS VARCHAR(2)) AS \"PODER\", "
    "CAST(SUBSTRING(COALESCE(P.CODLO_ANT,'') FROM 2 FOR 5) AS VARCHAR(5)) AS \"UNI_ORC\", "
    "CAST(COALESCE(E.CODAUDESP,'0') AS INTEGER) AS \"SAGRES\", "
    "CAST(SUBSTRING(COALESCE(T.NOME,'') FROM 1 FOR 60) AS VARCHAR(60)) \"NOME\", "
    "CAST(SUBSTRING(COALESCE(A.CPF,'') FROM 1 FOR 15) AS VARCHAR(15)) \"CPF\" ";
// Left joins, so a commitment with no manager or agent still appears, with an empty CPF.
const char* const kJuncoes =
    " LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
    " LEFT JOIN MALDO_GESTOR G ON G.UNIDADE = P.CODLO_ANT "
    " LEFT JOIN MALDO_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG ";

// Two selections joined by UNION, which drops duplicate rows. The first reads commitments from
// CALCULA_APAGAR with a positive VADEM and a BALCO starting with '3211'. The second reads the
// unit's commitments whose entity exists. Both keep only rows of unit :UNIDADE whose entity's code
// differs from :SAGRES. Under SQL rules, a null CODAUDESP fails the <> test, so those rows drop
// out. ORDER BY 1, 2 sorts by entity, then commitment.
QString SqlRelatorio() {
    return QLatin1String(kColunas) +
           " FROM CALCULA_APAGAR('01.01.2010') C "
           " INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
           " INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
           " LEFT JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT " +
           QLatin1String(kJuncoes) +
           " WHERE (D.BALCO LIKE '3211%') AND (C.VADEM > 0) "
           " AND (COALESCE(P.CODLO_ANT, '') = CAST(:UNIDADE AS VARCHAR(254))) AND (E.CODAUDESP <> "
           ":SAGRES) "
           " UNION " +
           QLatin1String(kColunas) +
           " FROM DESPES P "
           " INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
           " LEFT JOIN DESDIS D ON D.FICHA = P.FICHA " +
           QLatin1String(kJuncoes) +
           " WHERE (NOT E.EMPRESA IS NULL) AND (COALESCE(P.CODLO_ANT, '') = CAST(:UNIDADE AS "
           "VARCHAR(254))) "
           " AND (E.CODAUDESP <> :SAGRES) "
           " ORDER BY 1, 2";
}

// Joins the values with the control character U+001F, so that neighbouring fields cannot run
// together. For example, "A","BC" and "AB","C" give different keys.
QString ChaveLinha(const QStringList& valores) { return valores.join(QChar(0x1F)); }

}  // namespace

TfrmRelUnidade::TfrmRelUnidade(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRelUnidade"));
    setWindowTitle(U8("Relatório para Localizar Unidades Orçamentárias com Entidades Diferentes"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint);

    auto* titulo = new QLabel(U8("Informe Unidade Orçamentária apontada pelo SAGRES"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titulo->setFont(f);
    auto* rotulo = new QLabel(
        U8("Digite o Número da Unidade Orçamentária exibido no relatório de inconsistência do "
           "SAGRES:"),
        this);
    edUO = new QLineEdit(this);
    edUO->setObjectName(QStringLiteral("edUO"));
    // A unit code is limited to eight characters.
    edUO->setMaxLength(8);
    btnprint = new QPushButton(QStringLiteral("Imprimir"), this);
    btnprint->setObjectName(QStringLiteral("btnprint"));
    BitBtn2 = new QPushButton(QStringLiteral("Sair"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // With neither button auto-default, pressing Enter in edUO does not trigger a print or close
    // the dialog.
    btnprint->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnprint);
    botoes->addWidget(BitBtn2);
    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(titulo);
    corpo->addWidget(rotulo);
    corpo->addWidget(edUO);
    corpo->addLayout(botoes);

    // Both queries use the shared connection. cdsRel gets its rows through sqlRel.
    qrAuxRel.setConnection(&shell::dm->Conexao);
    sqlRel.setConnection(&shell::dm->Conexao);
    cdsRel.setProvider(&sqlRel);

    relatorio.loadLayout(QStringLiteral(":/forms/registers/TfrmRelUnidade.json"));
    relatorio.setPipeline(QStringLiteral("ppDBDados"), cdsRel);
    // Every other row is shaded, by its number, so each pass paints the same.
    relatorio.onBeforePrint(
        QStringLiteral("ppDetailBand1"),
        [this](platform::report::Band&, const platform::report::Row& row) {
            QStringList valores;
            for (const QString& c : kCampos) valores << row.value(c).toString();
            const int n = linhas_.value(ChaveLinha(valores), 0);
            // The row number is looked up by the row's seven values. An unknown row gives 0, which
            // leaves the shape hidden. Row 1 is shaded, row 2 is not, row 3 is shaded, and so on.
            relatorio.findElement(QStringLiteral("ppShape1"))->setVisible(n % 2 == 1);
        });

    connect(btnprint, &QPushButton::clicked, this,
            [this] { Protegido([this] { btnprintClick(); }); });
    // "Sair" closes the dialog as rejected.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmRelUnidade::~TfrmRelUnidade() { cdsRel.close(); }

bool TfrmRelUnidade::Prepara(const QString& unidade) {
    // The unit's own SAGRES code: the lowest of its entities' codes, so every
    // run takes the same one.
    qrAuxRel.close();
    // DISTINCT with ORDER BY 1 puts the lowest code first, and that is the only row read. A null
    // code counts as 0, so it wins over any positive code.
    qrAuxRel.setSql(QStringLiteral(
        "SELECT DISTINCT CAST(COALESCE(E.CODAUDESP,'0') AS INTEGER) AS SAGRES FROM TABUNIDADE T "
        "INNER JOIN DESDIS D ON D.CODLO = T.CODLO INNER JOIN TABEMPRESA E ON E.EMPRESA = "
        "D.EMPRESA WHERE (COALESCE(T.CODLO, '') = CAST(:UNIDADE AS VARCHAR(254))) ORDER BY 1"));
    qrAuxRel.setParam(QStringLiteral("UNIDADE"), unidade);
    qrAuxRel.open();
    const bool achou = !qrAuxRel.eof();
    const qlonglong sagres = achou ? qrAuxRel.fieldByName("SAGRES").asInteger() : 0;
    qrAuxRel.close();
    // The unit has no entity linked through DESDIS, so the report is not opened.
    if (!achou) {
        dlg::show("ORVIK", U8("Nenhuma Entidade Localizada para o Código ( ") + unidade + " )",
                  dlg::Icon::None, dlg::Buttons::Ok, dlg::Owner::application());
        return false;
    }
    cdsRel.close();
    cdsRel.setCommandText(SqlRelatorio());
    cdsRel.setParam(QStringLiteral("UNIDADE"), unidade);
    cdsRel.setParam(QStringLiteral("SAGRES"), sagres);
    cdsRel.open();
    // Numbers the rows 1, 2, 3… in cdsRel order. UNION leaves each seven-value key unique, so no
    // number overwrites another.
    linhas_.clear();
    int n = 0;
    for (cdsRel.first(); !cdsRel.eof(); cdsRel.next()) {
        QStringList valores;
        for (const QString& c : kCampos) valores << cdsRel.fieldByName(c).value().toString();
        linhas_.insert(ChaveLinha(valores), ++n);
    }
    // The numbering pass leaves cdsRel at eof. Returning to the first row lets the report start
    // from the top.
    cdsRel.first();
    return true;
}

void TfrmRelUnidade::btnprintClick() {
    const QString unidade = edUO->text();
    // Only an empty field is refused. A code of spaces is passed on, and Prepara reports that no
    // entity was found.
    if (unidade.isEmpty()) {
        dlg::show("ORVIK", U8("Informe o Código da Unidade Orçamentária Conforme SAGRES!"),
                  dlg::Icon::None, dlg::Buttons::Ok, dlg::Owner::application());
        edUO->setFocus();
        return;
    }
    if (!Prepara(unidade)) return;
    platform::report::preview(relatorio, this);
}
