/*
 * A dialog with several tabs that relates local lines to the court's codes: extra-budgetary
 * revenue and expense, deductions, budget revenue, and a works number on commitments. Which tabs
 * are visible decides what FormShow loads. Declara sets up each dataset to write back to its table
 * by key. Reabre reloads a dataset from SQL built per tab, filtered by entidade_ once Aplicar has
 * set an entity. F2 in a grid runs Relaciona, which opens TFLista. OK saves each visible tab
 * through Salva, and cancel discards all of them. Loading can itself save: ConfereSemCodigo and
 * AbreOrcamentaria both call btnOKClick.
 */
#include "registers/TFM9.h"

#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>

#include "platform/dialogs/MessageBox.h"
#include "platform/ui/Termination.h"
#include "registers/RelacaoCodigos.h"
#include "registers/TFLista.h"
#include "registers/TabelasTribunal.h"
#include "shell/AppException.h"
#include "shell/BaseDados.h"
#include "shell/UFundo.h"
#include "ui_TFM9.h"

namespace dlg = platform::dialogs;
using platform::sql::ClientDataset;
using platform::sql::FieldDef;
using platform::sql::FieldType;
using relacao_codigos::Papel;

namespace {

const QColor kImpar(0xEF, 0xEF, 0xE6);
const QColor kPar(0xF7, 0xF7, 0xEF);
const QColor kDestaque(0xF7, 0xDE, 0x9C);

// A field of a relationship dataset: written back (Livre), part of the key,
// only read, or calculated.
struct Coluna {
    const char* nome;
    FieldType tipo;
    int tamanho;
    Papel papel;
    // A calculated field is not read from the statement; onCalcFields fills it.
    bool calculado = false;
};

// A relationship dataset on dm->Conexao: its fields, and how it writes back:
// to `tabela`, locating rows by the key fields alone, only the columns
// declared written (never inferred from the statement, a UNION among them).
void Declara(ClientDataset& cds, platform::sql::Query& sql, const char* tabela,
             std::initializer_list<Coluna> colunas) {
    sql.setConnection(&shell::dm->Conexao);
    cds.setProvider(&sql);
    cds.providerOptions().updateMode = platform::sql::UpdateMode::KeyOnly;
    cds.providerOptions().tableName = QString::fromLatin1(tabela);
    for (const Coluna& c : colunas) {
        // CampoTexto supplies the role; the type, size and scale are then overridden for fields
        // that are not text.
        FieldDef f = relacao_codigos::CampoTexto(c.nome, c.tamanho, c.papel);
        f.type = c.tipo;
        // Non-text fields carry no size, which is why FICHA and EMPRESA are declared with 0.
        if (c.tipo != FieldType::String) f.size = 0;
        // Money fields keep two decimals, for example VADEM.
        if (c.tipo == FieldType::Money) f.scale = 2;
        f.calculated = c.calculado;
        // Only the key and written fields are tied back to `tabela`. Joined columns such as NOMRE
        // from RECTAB have no origin.
        if (c.papel == Papel::Chave || c.papel == Papel::Livre) {
            f.originTable = QString::fromLatin1(tabela);
            f.originColumn = f.name;
        }
        cds.addField(f);
    }
    // Lines are registered elsewhere: none is added here.
    cds.onBeforeInsert = [](ClientDataset&) { return false; };
    cds.onPostError = [](ClientDataset&, const platform::sql::Error& e) {
        shell::TrataErroBanco(e.message());
    };
}

// "CONTA": the account followed by the entity in two digits ("00" when the
// statement gives none).
void ContaEmpresa(ClientDataset& cds) {
    // A blank account leaves BALCOEMP unset.
    const QString conta = cds.fieldByName("BALCO_TCE").asString();
    if (conta.trimmed().isEmpty()) return;
    const platform::sql::Field empresa = cds.fieldByName("EMPRESA");
    // "%1" with width 2 pads to at least two digits. The account "451120100" with entity 3 gives
    // "45112010003"; with no entity it gives "45112010000". An entity of 123 stays "123".
    cds.fieldByName("BALCOEMP")
        .setValue(conta + QStringLiteral("%1").arg(empresa.isNull() ? 0 : empresa.asInteger(), 2,
                                                   10, QLatin1Char('0')));
}

constexpr FieldType kTexto = FieldType::String;
constexpr FieldType kInteiro = FieldType::Integer;

// An extra-budgetary line (RECDIS or DESDIS): the export mark and the court's
// code written back, "CONTA", the key, the line's name and local code, the
// entity and the account; ordered by the account.
void DeclaraExtra(ClientDataset& cds, platform::sql::Query& sql, const char* tabela,
                  const char* nome, const char* local, int tamanhoLocal) {
    Declara(cds, sql, tabela,
            {{"EXP_TCE", kTexto, 1, Papel::Livre},
             {"COD_TCE", kTexto, 18, Papel::Livre},
             {"BALCOEMP", kTexto, 14, Papel::SoLeitura, true},
             {"FICHA", kInteiro, 0, Papel::Chave},
             {nome, kTexto, 60, Papel::SoLeitura},
             {local, kTexto, tamanhoLocal, Papel::SoLeitura},
             {"EMPRESA", kInteiro, 0, Papel::SoLeitura},
             {"BALCO_TCE", kTexto, 21, Papel::SoLeitura}});
    // Reabre selects the first declared index, so these lists are shown in account order.
    cds.addIndex("BALCO_TCE", {"BALCO_TCE"});
    cds.onCalcFields = ContaEmpresa;
}

// Only ASCII digits are kept, so "1.1.1.2.01" becomes "111201".
QString SoDigitos(const QString& texto) {
    QString d;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9') d += c;
    return d;
}

void Mensagem(const QString& texto) {
    dlg::show("ORVIK", texto, dlg::Icon::Information, dlg::Buttons::Ok, dlg::Owner::application());
}

// The extra-budgetary revenue lines; the accounts beginning with 3237 are
// sent as the court's account 451120100.
QString SqlReceitaExtra(const QString& filtro, bool primeira) {
    // %1 is the expression giving the account, which each UNION branch fills in differently.
    const QString colunas =
        "SELECT RECDIS.COD_TCE, RECDIS.FICHA, RECDIS.CODRE, RECTAB.NOMRE, %1 AS \"BALCO_TCE\", "
        "CAST(NULL AS INTEGER) AS EMPRESA, RECDIS.EXP_TCE FROM RECDIS INNER JOIN RECTAB ON "
        "RECTAB.CODRE = RECDIS.CODRE ";
    // The first branch takes the account from EXTRA, falling back to RECDIS's own. On the first
    // load it also drops rows whose RECDIS.BALCO_TCE is null. The second branch has no EXTRA join
    // and a fixed account. ORDER BY 5 sorts by the account column.
    return colunas.arg("COALESCE(EXTRA.BALCO_TCE, RECDIS.BALCO_TCE)") +
           "INNER JOIN EXTRA ON EXTRA.EXTRA = RECDIS.FICHA_EXTRA AND EXTRA.EMPRESA = "
           "RECDIS.EMPRESA WHERE (RECDIS.EXTRA = 'S') " +
           filtro + " AND (NOT RECDIS.BALCO LIKE '3237%') " +
           (primeira ? "AND (NOT RECDIS.BALCO_TCE IS NULL) " : "") + "UNION " +
           colunas.arg("'451120100'") + "WHERE (RECDIS.EXTRA = 'S') " + filtro +
           " AND (RECDIS.BALCO LIKE '3237%') ORDER BY 5";
}

// The extra-budgetary expense lines; the accounts beginning with 3237 and
// 3211 are sent as fixed court accounts, the latter by RPROC.
QString SqlDespesaExtra(const QString& filtro, bool primeira) {
    // Here the line's own account comes first and EXTRA's is the fallback. On the first load, the
    // null test applies to that combined value.
    const QString colunas =
        "SELECT DESDIS.COD_TCE, DESDIS.FICHA, DESDIS.CODLO, TABUNIDADE.NOME, %1 AS \"BALCO_TCE\", "
        "CAST(NULL AS INTEGER) AS EMPRESA, DESDIS.EXP_TCE FROM DESDIS INNER JOIN TABUNIDADE ON "
        "TABUNIDADE.CODLO = DESDIS.CODLO ";
    const QString onde = "WHERE (DESDIS.EXTRA = 'S') " + filtro;
    const QString conta = "COALESCE(DESDIS.BALCO_TCE, EXTRA.BALCO_TCE)";
    // 3211 accounts are split by RPROC: 'S' gives 532200000 and 'N' gives 531200000. A 3211 row
    // with any other RPROC value falls in no branch.
    return colunas.arg(conta) +
           "INNER JOIN EXTRA ON EXTRA.EXTRA = DESDIS.FICHA_EXTRA AND EXTRA.EMPRESA = "
           "DESDIS.EMPRESA " +
           onde + " AND (NOT DESDIS.BALCO LIKE '3237%') AND (NOT DESDIS.BALCO LIKE '3211%') " +
           (primeira ? "AND (NOT " + conta + " IS NULL) " : QString()) + "UNION " +
           colunas.arg("'351120100'") + onde + " AND (DESDIS.BALCO LIKE '3237%') UNION " +
           colunas.arg("'532200000'") + onde +
           " AND (DESDIS.BALCO LIKE '3211%') and (DESDIS.RPROC = 'S') UNION " +
           colunas.arg("'531200000'") + onde +
           " AND (DESDIS.BALCO LIKE '3211%') and (DESDIS.RPROC = 'N') ORDER BY 5";
}

QString SqlDeducoes(const QString& filtro, bool primeira) {
    // On the first load entidade_ is -1, so `filtro` is empty and never names RECDIS while the
    // table is aliased R. Later loads use the table name, which the entity filter refers to.
    const QString recdis = primeira ? "R" : "RECDIS";
    // CODRE is shown as '9' followed by characters 2 to 11 of D.CODRE. Only references beginning
    // "9510" whose RECTAB row is valid are listed.
    return "SELECT D.COD_TCE, CAST('9' || SUBSTRING(D.CODRE FROM 2 FOR 10) AS VARCHAR(15)) AS "
           "CODRE, D.FICHA, D.CODRE_REF, T.CODRE_ORIGEM, T.NOMRE FROM RECORC_DEDUCOES D INNER "
           "JOIN RECDIS " +
           (primeira ? "R " : QString()) + "ON " + recdis +
           ".FICHA = D.FICHA INNER JOIN RECTAB T ON T.CODRE = D.CODRE WHERE (" + recdis +
           ".EXTRA = 'N') " + filtro +
           " AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND (T.VALIDO = 'S')";
}

// Codes beginning "9510" are left to the deductions tab. QRRECORC has no index, so this ORDER BY
// decides the order: CODRE on the first load, the account afterwards.
QString SqlOrcamentaria(const QString& filtro, bool primeira) {
    return "SELECT RECDIS.COD_TCE, RECDIS.FICHA, RECDIS.CODRE, RECTAB.NOMRE, RECDIS.BALCO_TCE, "
           "CAST(NULL AS INTEGER) AS EMPRESA, RECDIS.EXP_TCE FROM RECDIS INNER JOIN RECTAB ON "
           "RECTAB.CODRE = RECDIS.CODRE WHERE (RECDIS.EXTRA = 'N') " +
           filtro + " AND (SUBSTRING(RECDIS.CODRE FROM 1 FOR 4) <> '9510') ORDER BY " +
           (primeira ? "RECDIS.CODRE" : "RECDIS.BALCO_TCE");
}

}  // namespace

// What F2 asks the picker for on one tab.
struct TFM9::Relacao {
    // Copied into TFLista::LISTA to choose the court table.
    const char* lista;
    const char* titulo;
    const char* local;  // the local code shown in the picker's status
    // The field shown after the local code in the picker's status line.
    const char* nome;
    int preset;  // characters of `local` preset in the code edit; -1 the fixed "9"
};

TFM9::TFM9(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::TFM9>()) {
    ui_->setupUi(this);
    pNome = ui_->pNome;
    Panel1 = ui_->Panel1;
    PAGE = ui_->PAGE;
    tReceita = ui_->tReceita;
    tDespesa = ui_->tDespesa;
    tabDeducao = ui_->tabDeducao;
    tabOrcamentaria = ui_->tabOrcamentaria;
    tConta = ui_->tConta;
    cboEnt = ui_->cboEnt;
    BitAplicar = ui_->BitAplicar;
    wwDBGrid1 = ui_->wwDBGrid1;
    wwDBGrid2 = ui_->wwDBGrid2;
    wwDBGrid3 = ui_->wwDBGrid3;
    wwDBGrid4 = ui_->wwDBGrid4;
    wwDBGrid5 = ui_->wwDBGrid5;
    BitMarcarREC = ui_->BitMarcarREC;
    BitDesmarREC = ui_->BitDesmarREC;
    BitMarcarDESP = ui_->BitMarcarDESP;
    BitDesmarDESP = ui_->BitDesmarDESP;
    BitMarcar = ui_->BitMarcar;
    BitDesmar = ui_->BitDesmar;
    BitClassificar = ui_->BitClassificar;
    lblCorrigido = ui_->lblCorrigido;
    btnImportar = ui_->btnImportar;
    btnOK = ui_->btnOK;
    btncancelar = ui_->btncancelar;
    // lblCorrigido is shown only when AbreOrcamentaria rewrites codes that contain dots.
    btnImportar->hide();
    lblCorrigido->hide();
    btnOK->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btncancelar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // The shared connection stays as it is: a work screen underneath may
    // have cursors open on it.

    DeclaraExtra(QRRECDIS, sqlRECDIS, "RECDIS", "NOMRE", "CODRE", 13);
    // The same layout as the revenue lines, with the unit (CODLO, 7 characters) as the local code.
    DeclaraExtra(QRDESDIS, sqlDESDIS, "DESDIS", "NOME", "CODLO", 7);
    // Deduction rows are located by FICHA together with CODRE_REF; only COD_TCE is written.
    Declara(QRDEDUS, sqlDEDUS, "RECORC_DEDUCOES",
            {{"COD_TCE", kTexto, 25, Papel::Livre},
             {"CODRE", kTexto, 18, Papel::SoLeitura},
             {"FICHA", kInteiro, 0, Papel::Chave},
             {"NOMRE", kTexto, 60, Papel::SoLeitura},
             {"CODRE_REF", kTexto, 26, Papel::Chave},
             {"CODRE_ORIGEM", kTexto, 25, Papel::SoLeitura}});
    // Named CODRE so that Reabre selects it and the deductions appear in code order.
    QRDEDUS.addIndex("CODRE", {"CODRE"});
    // Writes to RECDIS like QRRECDIS, but it has no calculated account and no index.
    Declara(QRRECORC, sqlRECORC, "RECDIS",
            {{"EXP_TCE", kTexto, 1, Papel::Livre},
             {"COD_TCE", kTexto, 18, Papel::Livre},
             {"CODRE", kTexto, 20, Papel::SoLeitura},
             {"FICHA", kInteiro, 0, Papel::Chave},
             {"NOMRE", kTexto, 60, Papel::SoLeitura},
             {"EMPRESA", kInteiro, 0, Papel::SoLeitura},
             {"BALCO_TCE", kTexto, 21, Papel::SoLeitura}});
    // Commitments: only CODOBRA is written, and rows are located by PKEMP.
    Declara(cdsEmpr, sqlEmpr, "DESPES",
            {{"CODOBRA", kInteiro, 0, Papel::Livre},
             {"NEMPG", kInteiro, 0, Papel::SoLeitura},
             {"DATAE", FieldType::Date, 0, Papel::SoLeitura},
             {"VADEM", FieldType::Money, 0, Papel::SoLeitura},
             {"NOME", kTexto, 60, Papel::SoLeitura},
             {"PRODU", kTexto, 1000, Papel::SoLeitura},
             {"PKEMP", kInteiro, 0, Papel::Chave}});
    // Lists only commitments with a positive value, on non-extra lines, whose ELEMENTO is '51'.
    sqlEmpr.setSql(
        "SELECT A.CODOBRA, A.NEMPG, A.DATAE, A.VADEM, C.NOME, A.PRODU, A.PKEMP FROM DESPES A "
        "INNER JOIN DESDIS B ON B.FICHA = A.FICHA LEFT JOIN DESFOR C ON C.CODIF = A.CODIF WHERE "
        "A.VADEM > 0 AND B.EXTRA = 'N' AND A.ELEMENTO = '51' ORDER BY A.NEMPG");
    cdsEmpr.addObserver([this](ClientDataset::Change c, int) {
        // The check runs on each record update, before the change is kept.
        if (c == ClientDataset::Change::UpdateRecord) ConfereObra(cdsEmpr);
    });

    // This query is used only by ConfereSemCodigo for its counts.
    qrVerifica2.setConnection(&shell::dm->Conexao);

    // The "11" list is kept here with fixed-width CODIGO and DESCRICAO. The CODIGO index puts it
    // in code order, which the automatic classification depends on.
    for (const char* nome : {"CODIGO", "DESCRICAO"}) {
        FieldDef f =
            relacao_codigos::CampoTexto(nome, tabelas_tribunal::kLarguraCampo, Papel::Livre);
        f.fixedChar = true;
        cdsXML_RECDIS.addField(f);
    }
    cdsXML_RECDIS.addIndex("CODIGO", {"CODIGO"});

    // One colour rule serves all five grids.
    const auto regra = [](int linha, int, QStyle::State estado) -> grade_relacao::Cores {
        if (grade_relacao::Destacada(estado)) return {kDestaque};
        return {grade_relacao::Listrado(linha + 1, kImpar, kPar)};
    };
    const QString plano = QString::fromUtf8("PLANO TCE [F2]");
    using Colunas = std::vector<shell::ColunaGrade>;
    grades_.push_back(std::make_unique<grade_relacao::Grade>(*wwDBGrid1, QRRECDIS,
                                                             Colunas{{"TCE", 40},
                                                                     {plano, 120},
                                                                     {"CONTA", 130},
                                                                     {"FICHA", 60},
                                                                     {"NOME RECEITA", 300},
                                                                     {"COD RECEITA", 120}},
                                                             std::vector<int>{0, 1}, regra));
    grades_.push_back(std::make_unique<grade_relacao::Grade>(*wwDBGrid2, QRDESDIS,
                                                             Colunas{{"TCE", 40},
                                                                     {plano, 120},
                                                                     {"CONTA", 130},
                                                                     {"FICHA", 60},
                                                                     {"NOME", 300},
                                                                     {"COD DESPESA", 120}},
                                                             std::vector<int>{0, 1}, regra));
    grades_.push_back(
        std::make_unique<grade_relacao::Grade>(*wwDBGrid5, QRDEDUS,
                                               Colunas{{plano, 160},
                                                       {QString::fromUtf8("REFERÊNCIA"), 130},
                                                       {"FICHA", 60},
                                                       {"NOME RECEITA", 300}},
                                               std::vector<int>{0}, regra));
    grades_.push_back(std::make_unique<grade_relacao::Grade>(
        *wwDBGrid4, QRRECORC,
        Colunas{
            {"TCE", 40}, {plano, 120}, {"COD RECEITA", 140}, {"FICHA", 60}, {"NOME RECEITA", 300}},
        std::vector<int>{0, 1}, regra));
    // The works number is set through the dataset only: a refused number
    // stops the post, which a cell edit cannot report.
    grades_.push_back(std::make_unique<grade_relacao::Grade>(*wwDBGrid3, cdsEmpr,
                                                             Colunas{{"COD. OBRA", 80},
                                                                     {"EMPENHO", 80},
                                                                     {"DATA", 90},
                                                                     {"VALOR", 100},
                                                                     {"FORNECEDOR", 220},
                                                                     {"HISTORICO", 300}},
                                                             std::vector<int>{}, regra));

    // wwDBGrid3 is left out because the commitments tab has no picker.
    for (QTableView* g : {wwDBGrid1, wwDBGrid2, wwDBGrid4, wwDBGrid5}) g->installEventFilter(this);

    // Every button's action runs inside runDialogAction.
    const auto liga = [this](QPushButton* b, void (TFM9::*acao)()) {
        connect(b, &QPushButton::clicked, this,
                [this, acao] { runDialogAction(*this, [this, acao] { (this->*acao)(); }); });
    };
    liga(BitAplicar, &TFM9::BitAplicarClick);
    liga(BitMarcarREC, &TFM9::BitMarcarRECClick);
    liga(BitDesmarREC, &TFM9::BitDesmarRECClick);
    liga(BitMarcarDESP, &TFM9::BitMarcarDESPClick);
    liga(BitDesmarDESP, &TFM9::BitDesmarDESPClick);
    liga(BitMarcar, &TFM9::BitMarcarClick);
    liga(BitDesmar, &TFM9::BitDesmarClick);
    liga(BitClassificar, &TFM9::BitClassificarClick);
    liga(btncancelar, &TFM9::btncancelarClick);
    liga(btnImportar, &TFM9::btnImportarClick);
    // btnOK is wired apart because btnOKClick returns bool and so does not fit liga's
    // member-pointer type.
    connect(btnOK, &QPushButton::clicked, this,
            [this] { runDialogAction(*this, [this] { btnOKClick(); }); });
}

TFM9::~TFM9() {
    // The grids go first because they refer to the datasets closed below.
    grades_.clear();
    for (ClientDataset* cds : {&QRRECDIS, &QRDESDIS, &QRDEDUS, &QRRECORC, &cdsEmpr, &cdsXML_RECDIS})
        cds->close();
}

bool TFM9::Visivel(const QWidget* aba) const {
    // indexOf needs a non-const pointer. A widget that is not a page of PAGE gives -1, which
    // counts as not visible.
    const int i = PAGE->indexOf(const_cast<QWidget*>(aba));
    return i >= 0 && PAGE->isTabVisible(i);
}

void TFM9::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    runDialogAction(*this, [this] { FormShow(); });
}

void TFM9::PreencheEntidades() {
    ClientDataset& ent = shell::dm->CdsEntidade;
    // The shared entity list is reread, so the combo reflects the current entities.
    ent.close();
    ent.open();
    cboEnt->clear();
    // Its data 0 reaches entidade_ through Aplicar, and Filtro treats it as no filter, as it does
    // -1.
    cboEnt->addItem("00 - CONSOLIDADO", 0);
    for (ent.first(); !ent.eof(); ent.next()) {
        const qlonglong numero = ent.fieldByName("EMPRESA").asInteger();
        // Entity 3 named "CAMARA" is listed as "03 - CAMARA" with data 3.
        cboEnt->addItem(QStringLiteral("%1 - %2")
                            .arg(numero, 2, 10, QLatin1Char('0'))
                            .arg(ent.fieldByName("NOME").asString()),
                        numero);
    }
    cboEnt->setCurrentIndex(0);
}

void TFM9::FormShow() {
    PreencheEntidades();
    // -1 keeps the first loads unfiltered, and Reabre does not bind :EMPRESA.
    entidade_ = -1;
    // When several tabs are visible, each one is loaded, and the title left is that of the last
    // visible tab in this order.
    if (Visivel(tabDeducao)) {
        setWindowTitle(QString::fromUtf8("Relacionamento das Receitas de Dedução"));
        AbreDeducoes(true);
    }
    if (Visivel(tReceita)) {
        setWindowTitle(QString::fromUtf8("Relacionamento da Receita Extra Orçamentária"));
        AbreReceitaExtra(true);
    }
    if (Visivel(tDespesa)) {
        setWindowTitle(QString::fromUtf8("Relacionamento da Despesa Extra Orçamentária"));
        AbreDespesaExtra(true);
    }
    if (Visivel(tabOrcamentaria)) {
        setWindowTitle(QString::fromUtf8("Relacionamento da Receita Orçamentária"));
        AbreOrcamentaria(true);
    }
    if (Visivel(tConta)) {
        cdsEmpr.close();
        cdsEmpr.open();
        // The first commitment is put straight into edit; an empty list is not.
        if (!cdsEmpr.isEmpty()) cdsEmpr.edit();
    }
}

QString TFM9::Filtro(const char* tabela) const {
    // Entity 2 with "RECDIS" gives " AND RECDIS.EMPRESA = :EMPRESA ".
    if (entidade_ < 1) return {};
    return QStringLiteral(" AND %1.EMPRESA = :EMPRESA ").arg(QString::fromLatin1(tabela));
}

void TFM9::Reabre(ClientDataset& cds, const QString& sql) {
    cds.close();
    cds.setCommandText(sql);
    // The parameter is bound on the same condition under which Filtro adds it.
    if (entidade_ >= 1) cds.setParam("EMPRESA", entidade_);
    cds.open();
    // The choice is BALCO_TCE for the extra lines and CODRE for the deductions. Datasets with no
    // index keep the statement's order.
    if (cds.indexDefs().size() > 0) cds.setIndexName(cds.indexDefs().front().name);
    cds.first();
}

void TFM9::AbreReceitaExtra(bool primeira) {
    Reabre(QRRECDIS, SqlReceitaExtra(Filtro("RECDIS"), primeira));
    // This count ignores the entity filter: any extra revenue line without a court code triggers
    // the reload and the save below.
    ConfereSemCodigo(
        "SELECT COUNT(*) AS TOT FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE WHERE "
        "RECDIS.EXTRA='S'  AND RECDIS.COD_TCE IS NULL");
}

void TFM9::AbreDespesaExtra(bool primeira) {
    Reabre(QRDESDIS, SqlDespesaExtra(Filtro("DESDIS"), primeira));
    ConfereSemCodigo(
        "SELECT COUNT(*)  AS TOT FROM DESDIS INNER JOIN TABUNIDADE ON "
        "TABUNIDADE.CODLO=DESDIS.CODLO WHERE  DESDIS.EXTRA='S'  AND DESDIS.COD_TCE IS NULL");
}

void TFM9::AbreDeducoes(bool primeira) { Reabre(QRDEDUS, SqlDeducoes(Filtro("RECDIS"), primeira)); }

void TFM9::ConfereSemCodigo(const QString& contagem) {
    qrVerifica2.close();
    qrVerifica2.setSql(contagem);
    qrVerifica2.open();
    // TOT is read before the query is closed; a count of zero changes nothing.
    const qlonglong total = qrVerifica2.fieldByName("TOT").asInteger();
    qrVerifica2.close();
    if (total <= 0) return;
    // The visible extra datasets are read again, then saved, and the save shows its own message.
    btnImportarClick();
    btnOKClick();
}

bool TFM9::CarregaReceitas() {
    // The path of the "11" list. When the file is missing, cdsXML_RECDIS is left as it was and the
    // method returns false.
    const QString arquivo = tabelas_tribunal::Caminho("11");
    if (!QFileInfo(arquivo).isFile()) return false;
    cdsXML_RECDIS.close();
    cdsXML_RECDIS.loadFromFile(arquivo);
    cdsXML_RECDIS.setIndexName("CODIGO");
    cdsXML_RECDIS.first();
    return true;
}

void TFM9::AbreOrcamentaria(bool primeira) {
    // The result is not needed here; a missing file only leaves the old list in cdsXML_RECDIS.
    if (primeira) CarregaReceitas();
    Reabre(QRRECORC, SqlOrcamentaria(Filtro("RECDIS"), primeira));
    for (QRRECORC.first(); !QRRECORC.eof(); QRRECORC.next()) {
        const platform::sql::Field codigo = QRRECORC.fieldByName("COD_TCE");
        QString novo;
        // A missing code is filled with the first 8 digits of CODRE on the first load, so
        // "1.1.1.2.01.00" gives "11120100". On later loads CODRE is copied as it stands.
        if (codigo.isNull())
            novo = primeira ? SoDigitos(QRRECORC.fieldByName("CODRE").asString()).left(8)
                            : QRRECORC.fieldByName("CODRE").asString();
        else if (primeira && codigo.asString().contains(u'.')) {
            novo = SoDigitos(codigo.asString()).left(8);
            lblCorrigido->show();
        }
        // Codes without dots, and anything already handled, are left unchanged.
        if (novo.isEmpty()) continue;
        QRRECORC.edit();
        QRRECORC.fieldByName("COD_TCE").setValue(novo);
        QRRECORC.post();
    }
    // The filled codes are saved at once, then the dataset is reopened so the grid shows what was
    // stored.
    btnOKClick();
    Reabre(QRRECORC, SqlOrcamentaria(Filtro("RECDIS"), primeira));
}

void TFM9::BitAplicarClick() {
    // The text is empty only when the combo has no items.
    if (cboEnt->currentText().isEmpty()) {
        Mensagem(QString::fromUtf8("Selecione uma Entidade ..."));
        return;
    }
    // The chosen entity's own number, whatever its digits.
    entidade_ = cboEnt->currentData().toInt();
    // Unlike FormShow, only the deductions tab changes the title here.
    if (Visivel(tabDeducao)) {
        setWindowTitle(QString::fromUtf8("Relacionamento das Receitas de Deduções"));
        AbreDeducoes(false);
    }
    if (Visivel(tReceita)) AbreReceitaExtra(false);
    if (Visivel(tDespesa)) AbreDespesaExtra(false);
    if (Visivel(tabOrcamentaria)) AbreOrcamentaria(false);
}

void TFM9::btnImportarClick() {
    for (auto [aba, cds] : {std::pair{tReceita, &QRRECDIS}, std::pair{tDespesa, &QRDESDIS}}) {
        // Only visible tabs whose dataset is open are read again.
        if (!Visivel(aba) || !cds->active()) continue;
        cds->close();
        cds->open();
        cds->first();
    }
}

void TFM9::Marca(ClientDataset& cds, const char* valor) {
    // Nothing is marked when no rows are loaded.
    if (!cds.active() || cds.isEmpty()) return;
    // Each row is edited and posted in turn, which leaves the dataset past its last row.
    for (cds.first(); !cds.eof(); cds.next()) {
        cds.edit();
        cds.fieldByName("EXP_TCE").setValue(QString::fromLatin1(valor));
        cds.post();
    }
}

void TFM9::BitClassificarClick() {
    // Classification needs the budget tab, the "11" file and an open dataset; missing any of them,
    // it does nothing.
    if (!Visivel(tabOrcamentaria) || !CarregaReceitas() || !QRRECORC.active()) return;
    const int iCodigo = cdsXML_RECDIS.fieldIndex("CODIGO");
    for (QRRECORC.first(); !QRRECORC.eof(); QRRECORC.next()) {
        // Rows that already have a code are skipped.
        if (!QRRECORC.fieldByName("COD_TCE").asString().trimmed().isEmpty()) continue;
        // The first 10 characters of CODRE without dots are used: "1.1.1.2.01.00" becomes
        // "111201", which then matches the first court code beginning with it.
        const QString inicio = QRRECORC.fieldByName("CODRE").asString().left(10).remove(u'.');
        // The list is in code order: the first code that begins with the text.
        for (cdsXML_RECDIS.first(); !cdsXML_RECDIS.eof(); cdsXML_RECDIS.next()) {
            // CODIGO is fixed-width, but padding sits at the end and does not change a prefix
            // match; GravaCodigo drops it.
            const QString codigo = platform::sql::valueToString(cdsXML_RECDIS.fieldValue(iCodigo));
            if (!codigo.startsWith(inicio)) continue;
            relacao_codigos::GravaCodigo(QRRECORC, "COD_TCE", codigo);
            break;
        }
    }
    // The loop leaves the dataset past its end, so the first row is made current again.
    QRRECORC.first();
}

void TFM9::Relaciona(const Relacao& r, ClientDataset& cds) {
    if (!cds.active() || cds.isEmpty()) return;
    TFLista lista;
    lista.pNome->setText(QString::fromUtf8(r.titulo));
    lista.LISTA = QString::fromLatin1(r.lista);
    // The local code is read from the field named in r.local, for example CODRE.
    const QString local = cds.fieldByName(r.local).asString();
    // A preset of -1 (deductions) locks the code edit at "9". A preset of 0 leaves it empty. A
    // positive preset copies that many leading characters of the local code.
    if (r.preset < 0) {
        lista.edCodigo->setText("9");
        lista.edCodigo->setEnabled(false);
    } else if (r.preset > 0) {
        lista.edCodigo->setText(local.left(r.preset));
    }
    lista.lblStatus->setText(local + " - " + cds.fieldByName(r.nome).asString());
    if (MostraFormComFundo(lista) != TFLista::mrOk) return;
    // After a confirmed choice on the budget tab, the "11" list is also read again into
    // cdsXML_RECDIS.
    if (&cds == &QRRECORC) CarregaReceitas();
    const QString codigo = lista.CodigoEscolhido();
    // An empty code means the picker had no current row.
    if (codigo.isEmpty()) return;
    relacao_codigos::GravaCodigo(cds, "COD_TCE", codigo);
}

bool TFM9::btnOKClick() {
    // Each tab's changes in a transaction of their own; a failure is told
    // and undone there, its changes staying on screen to be put right.
    bool falhou = false;
    // The order in which the tabs are saved.
    const std::pair<const QWidget*, ClientDataset*> ordem[] = {{tReceita, &QRRECDIS},
                                                               {tabOrcamentaria, &QRRECORC},
                                                               {tDespesa, &QRDESDIS},
                                                               {tConta, &cdsEmpr},
                                                               {tabDeducao, &QRDEDUS}};
    for (const auto& [aba, cds] : ordem) {
        if (!Visivel(aba) || !cds->active()) continue;
        // A tab that fails does not stop the later ones from being saved.
        if (!relacao_codigos::Salva(*cds)) falhou = true;
    }
    // The message also appears when there was nothing to save.
    if (!falhou) Mensagem(QString::fromUtf8("Informações Salvas Com Sucesso!"));
    // Every grid is repainted, whether its tab was saved or not.
    for (auto& g : grades_) g->Repinta();
    return !falhou;
}

void TFM9::btncancelarClick() {
    // All five datasets are discarded, visible or not. The base reject is called directly, which
    // avoids calling this class's override again.
    for (ClientDataset* cds : {&cdsEmpr, &QRRECDIS, &QRDESDIS, &QRDEDUS, &QRRECORC})
        relacao_codigos::Descarta(*cds);
    QDialog::reject();
}

void TFM9::reject() {
    // Escape and the close button take the same path as the cancel button.
    runDialogAction(*this, [this] { btncancelarClick(); });
}

void TFM9::ConfereObra(ClientDataset& cds) {
    const platform::sql::Field obra = cds.fieldByName("CODOBRA");
    // A blank works number is accepted without a lookup.
    if (obra.isNull()) return;
    platform::sql::Query q(&shell::dm->Conexao);
    q.setSql("select * from CADOBRA where SEQUENCIAL =:SEQ");
    q.setParam("SEQ", obra.asInteger());
    q.open();
    // The number exists when CADOBRA has at least one row with that SEQUENCIAL.
    const bool existe = !q.eof();
    q.close();
    if (existe) return;
    Mensagem(QString::fromUtf8("Número Sequencial da Obra não Encontrado!"));
    // The field is cleared before the throw, which leaves the observer and its caller without
    // finishing the update.
    cds.fieldByName("CODOBRA").setValue(platform::sql::Value());
    throw platform::SilentAbort();
}

bool TFM9::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        // Maps each grid to what its F2 asks for and to the dataset it writes into.
        struct Grade {
            QObject* grade;
            Relacao relacao;
            ClientDataset* cds;
        };
        // wwDBGrid3 has no entry, so F2 there goes to the base filter.
        const Grade grades[] = {
            {wwDBGrid1, {"08", "Código da Receita Extra", "CODRE", "NOMRE", 0}, &QRRECDIS},
            {wwDBGrid2, {"03", "Código da Despesa Extra", "CODLO", "NOME", 0}, &QRDESDIS},
            {wwDBGrid5,
             {"15", "Códigos das Receitas de Dedução", "CODRE_REF", "NOMRE", -1},
             &QRDEDUS},
            {wwDBGrid4, {"11", "Código da Receita Orçamentária", "CODRE", "NOMRE", 4}, &QRRECORC}};
        for (const Grade& g : grades) {
            if (g.grade != objeto) continue;
            // The entry is captured by copy, since the array goes out of scope before the action
            // runs.
            runDialogAction(*this, [this, g] { Relaciona(g.relacao, *g.cds); });
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}
