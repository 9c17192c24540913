/*
 * A dialog for finding bank accounts in the DESCON table. Procura turns the filled edits and the
 * ticked types into a WHERE clause with parameters, reopens the client dataset, and GradePesquisa
 * shows the rows in the grid, with the current record following the grid's row. Return in an edit
 * searches and Return in the grid confirms. When the user leaves the group or code edit, its text
 * is checked against the links, and if none match, the fund-link picker opens to fill both edits.
 * Confirma saves the chosen CONTA in ContaSelecionada, and showEvent moves the grid back to that
 * account.
 */
#include "shell/LocalizaConta.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QStyle>
#include <QTableView>

#include "platform/dialogs/MessageBox.h"
#include "platform/ui/Focus.h"
#include "shell/BaseDados.h"
#include "shell/LocalizaVinculo.h"
#include "shell/UFundo.h"
#include "shell/funcoes.h"
#include "ui_LocalizaConta.h"

using platform::sql::FieldDef;
using platform::sql::FieldType;

namespace {

// Fields of the list, in the dataset's order.
std::vector<FieldDef> CamposDescon() {
    // Thousands separators and two decimals for the money fields, with negative values shown with
    // a minus sign.
    const QString moeda = QStringLiteral("#,0.00;-#,0.00");
    // Text fields set only the name, size and required flag, so their type is left at FieldDef's
    // default.
    auto texto = [](const char* nome, int tamanho, bool obrigatorio = false) {
        FieldDef f;
        f.name = nome;
        f.size = tamanho;
        f.required = obrigatorio;
        return f;
    };
    auto valor = [&moeda](const char* nome) {
        FieldDef f;
        f.name = nome;
        f.type = FieldType::Float;
        f.displayFormat = moeda;
        return f;
    };
    FieldDef dtlan;
    dtlan.name = "DTLAN";
    dtlan.type = FieldType::DateTime;
    return {texto("BANCO", 3, true),
            texto("CONTA", 12, true),
            texto("BALCO", 6, true),
            texto("RECUR", 16),
            dtlan,
            texto("TIPO", 2),
            texto("VINGRUPO", 3),
            texto("VINCODIGO", 3),
            valor("CREDI"),
            valor("DEBIT"),
            valor("SALDO"),
            valor("SALDOINICIAL")};
}

// The grid's columns, by field name, in the order shown.
const QStringList kColunas = {"BANCO", "CONTA", "RECUR", "DEBIT",    "CREDI",
                              "SALDO", "BALCO", "TIPO",  "VINGRUPO", "VINCODIGO"};

// A LIKE pattern that starts with the typed text, each blank standing for any
// one character. The parameter is cast wider than the CHAR column it is
// compared with, since the pattern carries the "%".
QString Prefixo(const QString& texto) { return funcoes::TrocaEspacos(texto) + "%"; }

const QString kAtencao = QStringLiteral("Atenção");

}  // namespace

TFrmpesqconta::TFrmpesqconta(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFrmpesqconta>()) {
    ui_->setupUi(this);
    EDITCONTA = ui_->EDITCONTA;
    editRECUR = ui_->editRECUR;
    editbanco = ui_->editbanco;
    edbalco = ui_->edbalco;
    ENS = ui_->ENS;
    GroupBox1 = ui_->GroupBox1;
    edVingrupo = ui_->edVingrupo;
    edVinCodigo = ui_->edVinCodigo;
    btnconsultaPre = ui_->btnconsultaPre;
    LGRUPO = ui_->LGRUPO;
    LCODIGO = ui_->LCODIGO;
    btnprocura = ui_->btnprocura;
    gridpesquisa = ui_->gridpesquisa;
    btnOk = ui_->btnOk;
    btnincluir = ui_->btnincluir;
    BitBtn1 = ui_->BitBtn1;
    gridpesquisa->setProperty("Tag", 99);
    btnOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    // Runs on the shared connection of shell::dm; the dataset is only opened in showEvent and
    // Procura, each of which sets its command text first.
    sqlLocDescon.setConnection(&shell::dm->Conexao);
    cdsLocDescon.setProvider(&sqlLocDescon);
    cdsLocDescon.setCommandText("select * from DESCON");
    cdsLocDescon.fieldDefs() = CamposDescon();

    // The empty column list keeps the field names as titles and the default widths; passing btnOk
    // makes a double click on a row confirm.
    DataSource1_ = std::make_unique<shell::GradePesquisa>(
        *gridpesquisa, cdsLocDescon, shell::PaletaFria, std::vector<shell::ColunaGrade>{}, btnOk);
    // Runs on every reload of the grid's model, after the handler GradePesquisa connected earlier,
    // and reapplies which columns show and in what order.
    connect(gridpesquisa->model(), &QAbstractItemModel::modelReset, this,
            [this] { ArrumaColunas(); });
    gridpesquisa->horizontalHeader()->setSectionsClickable(true);
    // sectionClicked reports the logical index, which is the field number even after ArrumaColunas
    // has moved the section.
    connect(gridpesquisa->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { OrdenaPorColuna(coluna); });

    for (QWidget* w : {static_cast<QWidget*>(EDITCONTA), static_cast<QWidget*>(editRECUR),
                       static_cast<QWidget*>(editbanco), static_cast<QWidget*>(edbalco),
                       static_cast<QWidget*>(ENS), static_cast<QWidget*>(edVingrupo),
                       static_cast<QWidget*>(edVinCodigo), static_cast<QWidget*>(gridpesquisa)})
        w->installEventFilter(this);
    // Ticking or unticking a type runs the search again at once.
    connect(ENS, &QListWidget::itemChanged, this,
            [this] { runDialogAction(*this, [this] { Procura(); }); });
    connect(btnprocura, &QPushButton::clicked, this,
            [this] { runDialogAction(*this, [this] { Procura(); }); });
    connect(btnconsultaPre, &QToolButton::clicked, this, [this] { ConsultaVinculos(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { Confirma(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

TFrmpesqconta::~TFrmpesqconta() {
    // The grid helper is dropped first, since it must not outlive the dataset it reads; the
    // dataset is closed after it.
    DataSource1_.reset();
    cdsLocDescon.close();
}

// Escape and the close button end with mrCancel, as the Cancel button does.
void TFrmpesqconta::reject() { done(mrCancel); }

void TFrmpesqconta::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each showing reopens the whole table without filters and, when an account was chosen before,
    // moves to it before the grid is repositioned.
    runDialogAction(*this, [this] {
        cdsLocDescon.close();
        cdsLocDescon.setCommandText("SELECT * FROM DESCON ");
        cdsLocDescon.open();
        if (!ContaSelecionada.isEmpty()) cdsLocDescon.locate("CONTA", ContaSelecionada);
        DataSource1_->Reposiciona();
    });
    gridpesquisa->setFocus();
}

// Only the list's columns, in their order.
void TFrmpesqconta::ArrumaColunas() {
    // The section index is the field number, so any field missing from kColunas is hidden.
    QHeaderView* titulos = gridpesquisa->horizontalHeader();
    for (int i = 0; i < cdsLocDescon.fieldCount(); ++i) {
        const int posicao = kColunas.indexOf(cdsLocDescon.fieldDef(i).name);
        titulos->setSectionHidden(i, posicao < 0);
    }
    // Positions are filled in ascending order, for example RECUR goes to visual 2 after BANCO and
    // CONTA. A later move only shifts sections at or beyond its own target, so the earlier ones
    // stay where they were put.
    for (int posicao = 0; posicao < kColunas.size(); ++posicao) {
        for (int i = 0; i < cdsLocDescon.fieldCount(); ++i)
            if (cdsLocDescon.fieldDef(i).name == kColunas[posicao])
                titulos->moveSection(titulos->visualIndex(i), posicao);
    }
}

bool TFrmpesqconta::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // The key is consumed, so neither the control nor the dialog also acts on Return.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == gridpesquisa)
                btnOk->click();
            else
                runDialogAction(*this, [this] { Procura(); });
            return true;
        }
    }
    // consultando_ is set while the fund-link picker is open, so focus moving into it does not
    // start another check.
    if (e->type() == QEvent::FocusOut && !consultando_) {
        // Only the user leaving the edit; a window or menu taking the focus is not, nor the
        // window closing.
        if (platform::ui::leavesControl(*static_cast<QWidget*>(objeto),
                                        *static_cast<QFocusEvent*>(e))) {
            // The look-up runs once the focus has settled on the next control.
            if (objeto == edVingrupo && !edVingrupo->text().isEmpty())
                QMetaObject::invokeMethod(
                    this, [this] { SaiGrupo(); }, Qt::QueuedConnection);
            else if (objeto == edVinCodigo && !edVinCodigo->text().isEmpty())
                QMetaObject::invokeMethod(
                    this, [this] { SaiCodigo(); }, Qt::QueuedConnection);
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void TFrmpesqconta::Procura() {
    QStringList condicoes;
    std::vector<std::pair<QString, QString>> parametros;
    const auto preenchido = [](const QLineEdit* e) { return !e->text().trimmed().isEmpty(); };
    // Filters are joined with AND; each empty edit adds nothing, and with no filters the search
    // returns every row.
    if (preenchido(EDITCONTA)) condicoes << funcoes::FiltroLike("DESCON.CONTA", EDITCONTA->text());
    if (preenchido(editRECUR)) condicoes << funcoes::FiltroLike("DESCON.RECUR", editRECUR->text());
    if (preenchido(editbanco)) {
        // The bank must match exactly, while the other edits match as prefixes.
        condicoes << "DESCON.BANCO = :BANCO";
        parametros.emplace_back("BANCO", editbanco->text());
    }
    if (const QString tipos = funcoes::FiltroCheckList(*ENS, "DESCON.TIPO"); !tipos.isEmpty())
        condicoes << tipos;
    if (preenchido(edVingrupo)) {
        condicoes << "DESCON.VINGRUPO LIKE CAST(:VINGRUPO AS VARCHAR(40))";
        parametros.emplace_back("VINGRUPO", Prefixo(edVingrupo->text()));
    }
    if (preenchido(edVinCodigo)) {
        condicoes << "DESCON.VINCODIGO LIKE CAST(:VINCODIGO AS VARCHAR(40))";
        parametros.emplace_back("VINCODIGO", Prefixo(edVinCodigo->text()));
    }
    if (preenchido(edbalco)) {
        condicoes << "DESCON.BALCO LIKE CAST(:BALCO AS VARCHAR(40))";
        // The branch pattern only gets "%" appended; unlike Prefixo, its blanks are kept as typed.
        parametros.emplace_back("BALCO", edbalco->text() + "%");
    }
    const QString onde = condicoes.isEmpty() ? QString() : " WHERE " + condicoes.join(" AND ");

    // The destructor returns the focus to the grid even when opening the dataset throws.
    struct Foco {
        QTableView* grade;
        ~Foco() { grade->setFocus(); }
    } foco{gridpesquisa};
    cdsLocDescon.close();
    cdsLocDescon.setCommandText("SELECT * FROM DESCON " + onde);
    for (const auto& [nome, valor] : parametros) cdsLocDescon.setParam(nome, valor);
    cdsLocDescon.open();
    // The new index puts the rows in RECUR order; the search then starts on the first record and
    // the grid follows it.
    cdsLocDescon.clearIndexDefs();
    cdsLocDescon.addIndex("INDICE", {"RECUR"});
    cdsLocDescon.setIndexName("INDICE");
    cdsLocDescon.first();
    DataSource1_->Reposiciona();
}

void TFrmpesqconta::OrdenaPorColuna(int coluna) {
    // Clicks are ignored while the dataset is closed or on a section outside its fields.
    if (!cdsLocDescon.active() || coluna < 0 || coluna >= cdsLocDescon.fieldCount()) return;
    cdsLocDescon.setIndexFieldNames(cdsLocDescon.fieldDef(coluna).name);
    cdsLocDescon.first();
    DataSource1_->Reposiciona();
}

void TFrmpesqconta::SaiGrupo() {
    const QString grupo = edVingrupo->text();
    // Checks that some group starts with the typed text, with blanks matching any character.
    ConfereVinculo("select * FROM VINGRUPO WHERE VINGRUPO LIKE CAST(:GRUPO AS VARCHAR(40))",
                   {{"GRUPO", Prefixo(grupo)}}, "Não existem vinculos iniciando com " + grupo);
}

void TFrmpesqconta::SaiCodigo() {
    const QString grupo = edVingrupo->text();
    const QString codigo = edVinCodigo->text();
    // Checks that a code starts with the typed code under a group that starts with the typed
    // group.
    ConfereVinculo(
        "select * FROM VINCODIGO WHERE VINGRUPO LIKE CAST(:GRUPO AS VARCHAR(40)) and "
        "VINCODIGO like CAST(:CODIGO AS VARCHAR(40))",
        {{"GRUPO", Prefixo(grupo)}, {"CODIGO", Prefixo(codigo)}},
        "Não existem vinculos iniciando com grupo \"" + grupo + "\" and subgrupo iniciando com \"" +
            codigo + "\"");
}

// Runs the look-up on the scratch query; when it finds no link, says so and
// opens the fund-link picker. A failing look-up goes to the error handler.
void TFrmpesqconta::ConfereVinculo(const QString& sql,
                                   const std::vector<std::pair<QString, QString>>& parametros,
                                   const QString& mensagem) {
    // existe starts true, so a look-up that throws before setting it ends here with neither the
    // message nor the picker.
    bool existe = true;
    runDialogAction(*this, [&] {
        platform::sql::Query& q = shell::dm->qrAtualiza;
        // Closes the shared scratch query on every way out, including an exception.
        struct Fecha {
            platform::sql::Query& q;
            ~Fecha() { q.close(); }
        } fecha{q};
        q.close();
        q.setSql(sql);
        for (const auto& [nome, valor] : parametros) q.setParam(nome, valor);
        q.open();
        existe = !q.isEmpty();
    });
    if (existe) return;
    platform::dialogs::show(kAtencao, mensagem, platform::dialogs::Icon::Warning);
    ConsultaVinculos();
}

void TFrmpesqconta::ConsultaVinculos() {
    // The edits lose the focus to the tree; that is not the user leaving them.
    consultando_ = true;
    // Clears consultando_ on every way out, including when the picker throws.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{consultando_};
    TFrmPesquisaVinculo picker(this);
    // Copies the codes and names of the picker's current record into the edits and labels; when
    // the picker is cancelled, all of them are left as they were.
    if (picker.exec() == TFrmPesquisaVinculo::mrOk) {
        edVingrupo->setText(picker.cdsLocVinculo.fieldByName("vingrupo").asString());
        edVinCodigo->setText(picker.cdsLocVinculo.fieldByName("vincodigo").asString());
        LGRUPO->setText(picker.cdsLocVinculo.fieldByName("vinGRUPONOME").asString());
        LCODIGO->setText(picker.cdsLocVinculo.fieldByName("vinCODIGONOME").asString());
    }
    edVingrupo->setFocus();
}

void TFrmpesqconta::Confirma() {
    // When the grid is empty or closed, ContaSelecionada keeps its earlier value, yet the dialog
    // still ends with mrOk.
    if (cdsLocDescon.active() && !cdsLocDescon.isEmpty())
        ContaSelecionada = cdsLocDescon.fieldByName("CONTA").asString();
    done(mrOk);
}
