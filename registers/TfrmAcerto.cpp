/*
 * Builds a three-tab dialog whose groups come from kDeclaracoes. Each group has a code box, a
 * "..." button that fills the box from a TfrmCosulta picker, a reference combo filled each time
 * the dialog is shown, and an Executar button. Executa checks that a reference and a code were
 * given and confirms through the group's SELECT that the record exists. It then runs the group's
 * UPDATE to set DT_INSERIR to the first day of the chosen reference month. All groups share one
 * query object on the application connection.
 */
#include "registers/TfrmAcerto.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/dialogs/MessageBox.h"
#include "registers/TFrmCadastro.h"
#include "registers/TfrmCosulta.h"
#include "registers/TfrmReferenciaEnvio.h"
#include "shell/BaseDados.h"
#include "shell/UFundo.h"

namespace dlg = platform::dialogs;

namespace {

// The screen texts are UTF-8 literals, so every caption and message goes through this conversion.
QString U8(const char* s) { return QString::fromUtf8(s); }

// One group of the screen: where it sits, what it searches, how it finds and
// moves its record, and what it says.
struct DeclaracaoGrupo {
    // Index of the tab the group is placed in: 0 for orçamento, 1 for vínculos, 2 for receitas.
    int aba;
    const char* titulo;
    const char* rotulo;
    // Object names of the group's edit, combo, search and execute widgets.
    const char* nomeEdit;
    const char* nomeCombo;
    const char* nomePesquisa;
    const char* nomeExecutar;
    // The search picker: caption, base SELECT, condition before the text, field read.
    const char* consulta;
    // The picker puts this before the typed text. For Dotação it starts with AND because that
    // group's base SELECT already has a WHERE.
    const char* filtro;
    const char* campo;
    // Field whose trimmed value the picker puts into the code box. For Vinculo, the filter is on
    // the name while CODIGO is read back.
    const char* campoLido;
    // The record's existence and its update, both on the code bound as :CODIGO.
    const char* existe;
    const char* atualiza;
    bool codigoInteiro;  // the code is a FICHA, a whole number
    // Messages for a blank code and for a code that matches no record or cannot be used.
    const char* semCodigo;
    const char* naoEncontrado;
};

// A group's position in this array is the group number used by the widget arrays and by Pesquisa
// and Executa; the tab comes from aba, not from the position.
const DeclaracaoGrupo kDeclaracoes[] = {
    {0, " Acerto de Cadastro de Programas (Orçamento) ", "Informe o Programa:", "Edit1", "cboAno",
     "btnPrograma", "btnExePrograma", "Consulta - PROGRAMA",
     "SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS, DT_INSERIR  FROM TABPROGRAMA A  LEFT JOIN "
     "PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA ",
     " where UPPER(A.PROGRAMA) LIKE ", "PROGRAMA",
     "SELECT A.PROGRAMA, A.NOME FROM TABPROGRAMA A WHERE A.PROGRAMA = CAST(:CODIGO AS "
     "VARCHAR(254))",
     "UPDATE TABPROGRAMA SET DT_INSERIR = :DATA WHERE PROGRAMA = CAST(:CODIGO AS VARCHAR(254))",
     false, "Digite um Programa Antes de Executar ...",
     "Programa Não Encontrada, Verifique a Existencia dessa Conta"},
    {0, " Acerto de Cadastro de Ação (Orçamento)", "Informe a Ação:", "Edit2", "cboAno2", "btnAcao",
     "btnExeAcao", "Consulta - PROJATIV",
     "SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, DT_INSERIR FROM TABPROJATIV ",
     " where UPPER(PROJATIV) LIKE ", "PROJATIV",
     "SELECT * FROM TABPROJATIV WHERE PROJATIV = CAST(:CODIGO AS VARCHAR(254))",
     "UPDATE TABPROJATIV SET DT_INSERIR = :DATA WHERE PROJATIV = CAST(:CODIGO AS VARCHAR(254))",
     false, "Digite uma Ação Antes de Executar ...",
     "Ação Não Encontrada, Verifique a Existencia dessa Conta"},
    {0, " Acerto de Cadastro de Unidades Orçamentárias (Orçamento)", "Informe a Unidade:", "Edit3",
     "cboAno3", "btnUnidade", "btnExeUnidade", "Consulta - CODLO",
     "SELECT DISTINCT TABUNIDADE.CODLO AS CODLO, TABUNIDADE.NOME, TABUNIDADE.DT_INSERIR FROM "
     "TABUNIDADE LEFT JOIN DESORC ON DESORC.CODLO = TABUNIDADE.CODLO",
     // Qualified: DESORC has a CODLO too.
     " where UPPER(TABUNIDADE.CODLO) LIKE ", "CODLO",
     "SELECT * FROM TABUNIDADE WHERE CODLO = CAST(:CODIGO AS VARCHAR(254))",
     "UPDATE TABUNIDADE SET DT_INSERIR = :DATA WHERE CODLO = CAST(:CODIGO AS VARCHAR(254))", false,
     "Digite uma Unidade Antes de Executar ...",
     "Unidade Não Encontrada, Verifique a Existencia dessa Unidade"},
    {0, " Acerto de Dotação (Orçamento)", "Informe a Ficha:", "Edit4", "cboAno4", "btnDotacao",
     "btnExeFicha", "Consulta - CATEC",
     "SELECT DISTINCT DESDIS.FICHA, DESDIS.CATEC, DESDIS.DT_INSERIR FROM DESDIS where  "
     "(DESDIS.EXTRA = 'N') ",
     " AND UPPER(DESDIS.CATEC) LIKE ", "FICHA",
     "SELECT DISTINCT DESDIS.FICHA, DESDIS.CATEC, DESDIS.DT_INSERIR FROM DESDIS  WHERE "
     "DESDIS.FICHA = :CODIGO",
     "UPDATE DESDIS SET DT_INSERIR = :DATA WHERE FICHA = :CODIGO", true,
     "Digite uma Ficha Antes de Executar ...",
     "Ficha Não Encontrada, Verifique a Existencia dessa Ficha"},
    // Every group holding the code moves; the code is compared as text in both statements.
    {1, " Acerto de Vinculos de Aplicação (Fonte de Recurso)", "Informe o Vinculo:", "Edit5",
     "cboAno5", "btnVINCULO", "btnExeVinculo", "Consulta - VINCULO",
     "SELECT V.VINCODIGO AS CODIGO, V.VINCODIGONOME AS DESCRICAO, V.DT_INSERIR FROM VINCODIGO V ",
     " where UPPER(V.VINCODIGONOME) LIKE ", "CODIGO",
     "SELECT V.VINCODIGO AS CODIGO, V.VINCODIGONOME AS DESCRICAO, V.DT_INSERIR FROM VINCODIGO V "
     "WHERE V.VINCODIGO = CAST(:CODIGO AS VARCHAR(254))",
     "UPDATE VINCODIGO SET DT_INSERIR = :DATA WHERE VINCODIGO = CAST(:CODIGO AS VARCHAR(254))",
     false, "Digite um Vinculo Antes de Executar ...",
     "Vinculo Não Encontrada, Verifique a Existencia dessa Ficha"},
    {2, " Acerto Relacionamento da Receita ", "Informe a Ficha:", "Edit6", "cboAno6", "btnReceita",
     "btnExeReceita", "Consulta - CATEC",
     "SELECT DISTINCT RECDIS.FICHA, RECDIS.CODRE, RECDIS.DT_INSERIR FROM RECDIS ",
     " where UPPER(RECDIS.CODRE) LIKE ", "FICHA",
     "SELECT DISTINCT RECDIS.FICHA, RECDIS.CODRE, RECDIS.DT_INSERIR FROM RECDIS  WHERE "
     "RECDIS.FICHA = :CODIGO",
     "UPDATE RECDIS SET DT_INSERIR = :DATA WHERE FICHA = :CODIGO", true,
     "Digite uma Ficha Antes de Executar ...",
     "Ficha Não Encontrada, Verifique a Existencia dessa Ficha"},
};

}  // namespace

TfrmAcerto::TfrmAcerto(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAcerto"));
    setWindowTitle(U8("Acerta Informações Gerais para Importação"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // qrSQL runs every group's existence check and update on the shared connection.
    qrSQL.setConnection(&shell::dm->Conexao);

    auto* titulo = new QLabel(U8("Acerta Informações Gerais para Importação"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titulo->setFont(f);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // One vertical layout per tab, indexed by aba, so the groups stack in the order of
    // kDeclaracoes.
    std::array<QVBoxLayout*, 3> abas{};
    const char* nomesAbas[] = {"   ORÇAMENTO   ", "   VINCULOS   ", "   RECEITAS   "};
    for (int i = 0; i < 3; ++i) {
        auto* pagina = new QWidget(PageControl1);
        abas[size_t(i)] = new QVBoxLayout(pagina);
        PageControl1->addTab(pagina, U8(nomesAbas[i]));
    }
    QStringList meses;
    for (int g = 0; g < kGrupos; ++g) {
        const DeclaracaoGrupo& d = kDeclaracoes[g];
        auto* grupo = new QGroupBox(U8(d.titulo));
        auto* grade = new QGridLayout(grupo);
        auto* edit = new QLineEdit(grupo);
        edit->setObjectName(QLatin1String(d.nomeEdit));
        auto* combo = new QComboBox(grupo);
        combo->setObjectName(QLatin1String(d.nomeCombo));
        auto* pesquisa = new QPushButton(U8("..."), grupo);
        pesquisa->setObjectName(QLatin1String(d.nomePesquisa));
        pesquisa->setAutoDefault(false);
        auto* exe = new QPushButton(QStringLiteral("Executar"), grupo);
        exe->setObjectName(QLatin1String(d.nomeExecutar));
        exe->setAutoDefault(false);
        grade->addWidget(new QLabel(U8(d.rotulo), grupo), 0, 0);
        grade->addWidget(
            new QLabel(U8("Selecione a Referência que Deseja Importar no SAGRES"), grupo), 0, 2);
        grade->addWidget(edit, 1, 0);
        grade->addWidget(pesquisa, 1, 1);
        grade->addWidget(combo, 1, 2);
        grade->addWidget(exe, 1, 3);
        abas[size_t(d.aba)]->addWidget(grupo);
        edits[size_t(g)] = edit;
        referencias[size_t(g)] = combo;
        pesquisas[size_t(g)] = pesquisa;
        executar[size_t(g)] = exe;
        // The group number is captured by value so each button keeps its own group after the loop
        // ends.
        const auto grupoG = Grupo(g);
        connect(pesquisa, &QPushButton::clicked, this,
                [this, grupoG] { runDialogAction(*this, [this, grupoG] { Pesquisa(grupoG); }); });
        connect(exe, &QPushButton::clicked, this, [this, grupoG] { Executa(grupoG); });
    }
    // The stretch keeps the groups at the top of each page.
    for (QVBoxLayout* l : abas) l->addStretch();

    btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar->setAutoDefault(false);
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btnVoltar);

    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(titulo);
    // Builds the technician register on the TFrmCadastro base. The designer fields go into the
    // register tab, and each edit, the type combo and the active box are bound through dsRESPO to
    // the shared cdsRESPO record. The base is then given the list query, column widths, help
    // topic, delete and invalid-CPF messages and the required fields. The CPF edit accepts typed
    // separators, and the ConfirmaEdicao override reduces such text to its digits before it is
    // written to the record.
    corpo->addWidget(PageControl1, 1);
    corpo->addLayout(rodape);
}

// Closes the shared query when the dialog is destroyed.
TfrmAcerto::~TfrmAcerto() { qrSQL.close(); }

void TfrmAcerto::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Protegido([this] {
        // Runs PreencheReferencias for every combo inside Protegido on each show, not only the
        // first.
        for (QComboBox* c : referencias) PreencheReferencias(*c);
    });
}

void TfrmAcerto::Pesquisa(Grupo grupo) {
    const DeclaracaoGrupo& d = kDeclaracoes[grupo];
    TfrmCosulta consulta(this);
    consulta.setWindowTitle(U8(d.consulta));
    consulta.filtro = U8(d.filtro);
    consulta.campo = U8(d.campo);
    // The box changes only when the picker is accepted with an open, non-empty dataset; focus
    // returns to the box in every case.
    if (MostraFormComFundo(consulta) == QDialog::Accepted && consulta.cds.active() &&
        !consulta.cds.isEmpty())
        edits[size_t(grupo)]->setText(
            consulta.cds.fieldByName(U8(d.campoLido)).asString().trimmed());
    edits[size_t(grupo)]->setFocus();
}

void TfrmAcerto::Executa(Grupo grupo) {
    const DeclaracaoGrupo& d = kDeclaracoes[grupo];
    QLineEdit* edit = edits[size_t(grupo)];
    QComboBox* combo = referencias[size_t(grupo)];
    const auto aviso = [](const QString& texto) {
        dlg::show("ORVIK", texto, dlg::Icon::None, dlg::Buttons::Ok, dlg::Owner::application());
    };
    const auto atencao = [this](const QString& texto) {
        dlg::show(U8("ATENÇÃO"), texto, dlg::Icon::Information, dlg::Buttons::Ok, dlg::Owner(this));
    };
    const QString referencia = combo->currentText().trimmed();
    // The checks run in order, reference first and then code; each stops with a message and puts
    // focus on the empty control.
    if (referencia.isEmpty()) {
        aviso(U8("Selecione um Referência Antes de Executar ..."));
        combo->setFocus();
        return;
    }
    const QString codigo = edit->text();
    if (codigo.trimmed().isEmpty()) {
        aviso(U8(d.semCodigo));
        edit->setFocus();
        return;
    }
    // A reference in MM.yyyy form becomes the first day of that month. Any other text yields an
    // invalid date, which is reported as not found after the existence check.
    const QDate data = QDate::fromString("01." + referencia, QStringLiteral("dd.MM.yyyy"));
    // The code is bound as text unless the group's key is a FICHA.
    platform::sql::Value valor(codigo);
    if (d.codigoInteiro) {
        // A FICHA is a whole number; any other text names no budget or revenue line.
        bool ok = false;
        // " 15 " becomes 15. "15a", or a number too large for qlonglong, fails and shows the
        // not-found message without querying.
        const qlonglong ficha = codigo.trimmed().toLongLong(&ok);
        if (!ok) {
            atencao(U8(d.naoEncontrado));
            return;
        }
        valor = platform::sql::Value(ficha);
    }
    try {
        qrSQL.close();
        qrSQL.setSql(U8(d.existe));
        qrSQL.setParam(QStringLiteral("CODIGO"), valor);
        qrSQL.open();
        // Any row returned means the record exists. The query is closed before the update reuses
        // it.
        const bool existe = !qrSQL.eof();
        qrSQL.close();
        if (!existe || !data.isValid()) {
            atencao(U8(d.naoEncontrado));
            return;
        }
        qrSQL.setSql(U8(d.atualiza));
        qrSQL.setParam(QStringLiteral("DATA"), data);
        qrSQL.setParam(QStringLiteral("CODIGO"), valor);
        const long long linhas = qrSQL.exec();
        qrSQL.close();
        // Success is told only when a record took the new reference.
        atencao(linhas > 0 ? U8("Operação Efetuada Com Sucesso!") : U8(d.naoEncontrado));
    } catch (const std::exception&) {
        // Closing the query here leaves qrSQL ready for the next Executar of any group.
        qrSQL.close();
        atencao(U8("Ocorreram Alguns Erros, Operação Cancelada"));
    }
}
