/*
 * Edits, for one entity and one SAGRES month, the rows of two contribution tables, shown in two
 * grids over the central data module's datasets cdsORVIK_CPP and cdsORVIK_CPS. The user picks a
 * month and an entity code, which is checked against TABEMPRESA or chosen from a picker. Filtrar
 * then opens both tables; if either has no rows, the user is offered the creation of the missing
 * rows for all twelve months. Estado switches the screen between the filter controls and the
 * grids. OK writes both tables in one transaction and, on failure, reopens them and lays the typed
 * values back as pending changes; Cancelar and Sair discard and close, and the delete button
 * removes every row of the entity from both tables.
 */
#include "registers/TFrmContrPrev.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "platform/dialogs/MessageBox.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/Errors.h"
#include "platform/sql/GridModel.h"
#include "platform/sql/Query.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Focus.h"
#include "registers/GradeRelacao.h"
#include "registers/TFrmCadastro.h"
#include "shell/AppException.h"
#include "shell/BaseDados.h"
#include "shell/GradePesquisa.h"
#include "shell/LocalizaEmpresa.h"
#include "shell/UFundo.h"
#include "shell/ValorSagres.h"
#include "ui_TFrmContrPrev.h"

namespace dlg = platform::dialogs;
using platform::sql::ClientDataset;
using platform::sql::DatasetState;
using platform::sql::Value;

namespace {

// Every text with accents goes through this, so the literal is read as UTF-8.
QString U8(const char* s) { return QString::fromUtf8(s); }

// Amounts are shown and parsed with comma decimals and dot thousands: "1.234,5" is read as 1234.5,
// by the grid model and by the amount editor alike.
const QLocale kBrasil(QLocale::Portuguese, QLocale::Brazil);

// One column of a contributions grid: the field it shows and its title.
struct Coluna {
    const char* campo;
    const char* titulo;
    // Width in pixels given to the view's column; the key columns and the value columns both carry
    // one.
    int largura;
};

// The four columns every grid starts with, read-only.
constexpr Coluna kChave[] = {{"TPREGIME", "Tipo", 40},
                             {"DESCREGIME", "Regime", 110},
                             {"TPFOLHA", "Tipo", 40},
                             {"DESCFOLHA", "Folha", 120}};

// What one table holds beyond the four columns, in the grid's order.
struct Tabela {
    // Spliced into the SQL text with arg, not bound, so it must be a plain table name.
    const char* nome;
    // Each of these columns gets a literal 0 when Insere_Dados creates a row.
    std::vector<Coluna> valores;
};

// Seven amount columns after the key, all editable in the grid.
const Tabela kPatronal{"ORVIK_CPP",
                       {{"VLBASECALC", "Base Calc.", 90},
                        {"VLREMUN", "Vl. Remuneratório", 110},
                        {"VLDEVIDO", "Vl. Devido", 85},
                        {"VLCONTAB", "Vl. Contabilizado", 110},
                        {"VLBENEFICIO", "Vl. Benef. Direto", 110},
                        {"VLRECOLHIDO", "Vl. Recolhido", 90},
                        {"VLRECOLHIDO_MULTAS", "Valor Recol. Multas/Juros", 150}}};
// Five amount columns after the key, all editable in the grid.
const Tabela kSegurado{"ORVIK_CPS",
                       {{"VLBASECALC", "Base Calc.", 90},
                        {"VLRETIDO", "Vl. Retido", 95},
                        {"VLCONTAB", "Vl. Contabilizado", 110},
                        {"VLRECOPRIN", "Vl. Recol. Principal", 120},
                        {"VLRECOMTJUROS", "Vl. Recol. Multas/Juros", 140}}};

// The four rows of a month, in the order they are created.
struct Linha {
    int regime;
    const char* descRegime;
    int folha;
    const char* descFolha;
};
// Two regimes times two payrolls: a month has four rows, so an entity with nothing gets 12 × 4 =
// 48 rows per table. The order is that of AbreTabelas' ORDER BY TPREGIME, TPFOLHA.
constexpr Linha kLinhasMes[] = {{1, "RGPS", 1, "Folha normal"},
                                {1, "RGPS", 2, "Folha 13 salário"},
                                {2, "RPPS", 1, "Folha normal"},
                                {2, "RPPS", 2, "Folha 13 salário"}};

// The zebra rows of the registers, and an amount typed with Brazilian
// separators ("1.234.567,89") in a plain text editor; an amount the SAGRES
// files cannot carry is refused, the cell keeping what it held.
class CoresValores : public shell::TCorLinhaGrade {
public:
    using shell::TCorLinhaGrade::TCorLinhaGrade;

    // Only cells the proxy marks editable (the amount columns) get a bare QLineEdit whose text is
    // parsed here; every other cell keeps the base delegate's editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (!EhValor(index)) return shell::TCorLinhaGrade::createEditor(parent, option, index);
        auto* editor = new QLineEdit(parent);
        editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        editor->setFrame(false);
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* e = qobject_cast<QLineEdit*>(editor); e && EhValor(index)) {
            // Starts from the displayed, locale-formatted text and selects it, so typing replaces
            // the whole amount.
            e->setText(index.data(Qt::DisplayRole).toString());
            e->selectAll();
            return;
        }
        shell::TCorLinhaGrade::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* e = qobject_cast<QLineEdit*>(editor);
        if (!e || !EhValor(index)) {
            shell::TCorLinhaGrade::setModelData(editor, model, index);
            return;
        }
        const QString texto = e->text().trimmed();
        // A blank cell is stored as an empty QString rather than refused.
        if (texto.isEmpty()) {
            model->setData(index, QString());
            return;
        }
        bool ok = false;
        const double valor = kBrasil.toDouble(texto, &ok);
        if (!ok) {
            // The cell keeps what it held.
            dlg::show("Erro", "'" + texto + U8("' não é um valor válido."), dlg::Icon::Error,
                      dlg::Buttons::Ok, dlg::Owner::application());
            return;
        }
        if (!shell::valor_sagres::Cabe(valor)) {
            // The amount goes to the SAGRES files, which could not write it whole.
            const QString campo = model->headerData(index.column(), Qt::Horizontal).toString();
            dlg::show("Erro",
                      U8("O campo \"") + campo + U8("\" aceita valores até ") +
                          shell::valor_sagres::MaiorTexto() +
                          U8(": os arquivos do SAGRES não comportam mais de %1 dígitos antes "
                             "da vírgula.")
                              .arg(shell::valor_sagres::kDigitosInteiros),
                      dlg::Icon::Error, dlg::Buttons::Ok, dlg::Owner::application());
            return;
        }
        // The parsed double is stored, e.g. "1.234.567,89" becomes 1234567.89, once it is known to
        // fit the SAGRES width.
        model->setData(index, valor);
    }

private:
    // Editability marks an amount because Grade makes only the value columns editable.
    static bool EhValor(const QModelIndex& index) { return index.flags() & Qt::ItemIsEditable; }
};

// A grid over one of the contributions datasets: the titled columns, the
// amounts editable, the month and the entity hidden.
class Grade {
public:
    // Walks every field of the dataset, so proxy column i stays dataset field i. Fields outside
    // the key and value lists, such as MES and EMPRESA, keep their raw name as title and are
    // hidden. A field is editable when its place in `visiveis` is past the four key columns:
    // VLDEVIDO sits at 4 + 2 = 6 and is editable, DESCREGIME at 1 is not.
    Grade(QTableView& view, ClientDataset& cds, const Tabela& tabela) : view_(view) {
        std::vector<Coluna> visiveis(std::begin(kChave), std::end(kChave));
        visiveis.insert(visiveis.end(), tabela.valores.begin(), tabela.valores.end());
        std::vector<shell::ColunaGrade> titulos;
        std::vector<int> editaveis, larguras;
        std::vector<bool> ocultas;
        for (int i = 0; i < cds.fieldCount(); ++i) {
            const QString campo = cds.fieldDef(i).name;
            const auto c = std::find_if(visiveis.begin(), visiveis.end(),
                                        [&campo](const Coluna& v) { return campo == v.campo; });
            const bool visivel = c != visiveis.end();
            titulos.push_back({visivel ? U8(c->titulo) : campo, visivel ? c->largura : -1});
            larguras.push_back(visivel ? c->largura : -1);
            ocultas.push_back(!visivel);
            if (visivel && c - visiveis.begin() >= int(std::size(kChave))) editaveis.push_back(i);
        }
        modelo_ = std::make_unique<platform::sql::GridModel>(&cds);
        modelo_->setLocale(kBrasil);
        titulos_ = std::make_unique<grade_relacao::TColunas>(titulos, editaveis);
        titulos_->setSourceModel(modelo_.get());
        cores_ = std::make_unique<CoresValores>(shell::PaletaQuente);
        view.setModel(titulos_.get());
        view.setItemDelegate(cores_.get());
        view.setSelectionBehavior(QAbstractItemView::SelectItems);
        view.setSelectionMode(QAbstractItemView::SingleSelection);
        view.setEditTriggers(QAbstractItemView::AllEditTriggers);
        // Captures copies of the widths and hidden flags, and is run again on each reset of the
        // proxy model, so that a reset leaves the same columns hidden and sized.
        const auto ajusta = [this, larguras, ocultas] {
            for (int i = 0; i < int(ocultas.size()); ++i) {
                view_.setColumnHidden(i, ocultas[size_t(i)]);
                if (larguras[size_t(i)] > 0) view_.setColumnWidth(i, larguras[size_t(i)]);
            }
        };
        ajusta();
        QObject::connect(titulos_.get(), &QAbstractItemModel::modelReset, &view, ajusta);
        // Failures of the model's own cell writes are reported in a dialog, not thrown.
        QObject::connect(
            modelo_.get(), &platform::sql::GridModel::editFailed, &view, [](const QString& m) {
                dlg::show("Erro", m, dlg::Icon::Error, dlg::Buttons::Ok, dlg::Owner::application());
            });
    }
    // The view is detached while the model, proxy and delegate still exist; the members are
    // destroyed only after this body runs.
    ~Grade() { view_.setModel(nullptr); }
    Grade(const Grade&) = delete;
    Grade& operator=(const Grade&) = delete;

private:
    QTableView& view_;
    std::unique_ptr<platform::sql::GridModel> modelo_;
    std::unique_ptr<grade_relacao::TColunas> titulos_;
    std::unique_ptr<CoresValores> cores_;
};

// Edit or Insert means the current row has an unposted change that must be posted or cancelled
// before the dataset is applied or closed.
bool Editando(const ClientDataset& cds) {
    return cds.state() == DatasetState::Edit || cds.state() == DatasetState::Insert;
}

// Every value of every row, to put back what was typed after a save that failed.
using Copia = std::vector<std::vector<Value>>;
// Copies by row position; an inactive dataset gives an empty copy, and Repor then puts nothing
// back.
Copia Copiar(const ClientDataset& cds) {
    Copia c;
    if (!cds.active()) return c;
    for (int r = 0; r < cds.recordCount(); ++r) {
        std::vector<Value> linha;
        for (int f = 0; f < cds.fieldCount(); ++f) linha.push_back(cds.valueAt(r, f));
        c.push_back(std::move(linha));
    }
    return c;
}

// Reads the table again and lays the copied values over it as pending changes.
void Repor(ClientDataset& cds, const Copia& copia) {
    // An inactive dataset is left alone. Reopening drops the cached changes that failed, and rows
    // are matched by position, which holds because AbreTabelas orders by TPREGIME and TPFOLHA.
    // Only rows where some value differs are edited and posted again, so they are once more
    // pending changes. Rows past either count are ignored.
    if (!cds.active()) return;
    cds.close();
    cds.open();
    for (int r = 0; r < cds.recordCount() && r < int(copia.size()); ++r) {
        bool difere = false;
        for (int f = 0; f < cds.fieldCount(); ++f)
            difere = difere || cds.valueAt(r, f) != copia[size_t(r)][size_t(f)];
        if (!difere) continue;
        // setRecNo counts from 1, the copy from 0.
        cds.setRecNo(r + 1);
        cds.edit();
        for (int f = 0; f < cds.fieldCount(); ++f)
            cds.setFieldValue(f, copia[size_t(r)][size_t(f)]);
        cds.post();
    }
    // Back to the first row, where Filtrar leaves the grids.
    cds.first();
}

// Errors of writes whose failure the screen does not explain itself.
void ParaOTratador(const platform::sql::Error& e) { platform::handleException(e); }

}  // namespace

// Both grid wrappers, built once over the central module's datasets; the destructor drops them
// before the tables are closed.
struct TFrmContrPrev::Grades {
    Grades(QTableView& cpp, QTableView& cps)
        : patronal(cpp, shell::dm->cdsORVIK_CPP, kPatronal),
          segurado(cps, shell::dm->cdsORVIK_CPS, kSegurado) {}
    Grade patronal;
    Grade segurado;
};

TFrmContrPrev::TFrmContrPrev(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFrmContrPrev>()) {
    ui_->setupUi(this);
    // A dialog frame with title, system menu and close button only.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    cboMesSAGRES = ui_->cboMesSAGRES;
    edEmpresa = ui_->edEmpresa;
    btnEntidade = ui_->btnEntidade;
    lblNome = ui_->lblNome;
    btnFiltrar = ui_->btnFiltrar;
    btnDelete = ui_->btnDelete;
    gdORVIK_CPP = ui_->gdORVIK_CPP;
    gdORVIK_CPS = ui_->gdORVIK_CPS;
    btnOK = ui_->btnOK;
    BitCancelar = ui_->BitCancelar;
    btnSair = ui_->btnSair;

    // No month is selected at first, so Filtrar asks for one before anything is read.
    cboMesSAGRES->setCurrentIndex(-1);
    // The entity is a whole number; nothing else can be typed.
    edEmpresa->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), edEmpresa));
    // The filter catches the focus leaving the code, to check the entity there.
    edEmpresa->installEventFilter(this);

    // Built only after the views were taken from the generated UI.
    grades_ = std::make_unique<Grades>(*gdORVIK_CPP, *gdORVIK_CPS);

    // Each handler runs under Protegido, so an error reaches the program's handler and the screen
    // stays open; Sair runs unwrapped because it protects its own closing step.
    connect(btnFiltrar, &QPushButton::clicked, this,
            [this] { Protegido([this] { btnFiltrarClick(); }); });
    connect(btnDelete, &QPushButton::clicked, this,
            [this] { Protegido([this] { btnDeleteClick(); }); });
    connect(btnEntidade, &QPushButton::clicked, this,
            [this] { Protegido([this] { btnEntidadeClick(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { Protegido([this] { btnOKClick(); }); });
    connect(BitCancelar, &QPushButton::clicked, this,
            [this] { Protegido([this] { BitCancelarClick(); }); });
    connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
}

// The grids are detached first, and only then are the tables closed, which cancels any row still
// in edit.
TFrmContrPrev::~TFrmContrPrev() {
    grades_.reset();
    FechaTabelas();
}

// Each showing starts in filter mode with the closing flag cleared, since Sair sets it.
void TFrmContrPrev::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    fechando_ = false;
    Estado(false);
}

bool TFrmContrPrev::eventFilter(QObject* objeto, QEvent* evento) {
    // Leaving the code for another control of the screen; not when a window
    // opens over it, the program loses the focus, the frame is clicked or the
    // screen closes.
    if (objeto == edEmpresa && evento->type() == QEvent::FocusOut && !fechando_ && !procurando_ &&
        isVisible()) {
        if (platform::ui::leavesControl(*edEmpresa, *static_cast<QFocusEvent*>(evento)))
            Protegido([this] { edEmpresaExit(); });
    }
    return QDialog::eventFilter(objeto, evento);
}

// Empty or non-numeric text gives nullopt; the validator keeps the text to at most nine digits, so
// a number always fits a qlonglong.
std::optional<qlonglong> TFrmContrPrev::Empresa() const {
    bool ok = false;
    const qlonglong codigo = edEmpresa->text().trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return codigo;
}

// The month is the first two characters of the chosen item, compared with MES, which Insere_Dados
// stores as "01" to "12". With no item chosen this is empty.
QString TFrmContrPrev::Mes() const { return cboMesSAGRES->currentText().left(2); }

// Uses the module's shared cdsAux, closing it before and after. The name label is set only when
// the entity exists; otherwise it keeps its text.
bool TFrmContrPrev::LeEntidade(qlonglong empresa) {
    ClientDataset& aux = shell::dm->cdsAux;
    aux.close();
    aux.setCommandText(
        "select empresa, nome, codaudesp, TIPO from TABEMPRESA where empresa = :EMPRESA ");
    aux.setParam("EMPRESA", empresa);
    aux.open();
    const bool existe = !aux.isEmpty();
    if (existe) lblNome->setText(aux.fieldByName("NOME").asString());
    aux.close();
    return existe;
}

// An empty code just clears the name; a code that is not a number or names no entity opens the
// picker.
void TFrmContrPrev::edEmpresaExit() {
    if (edEmpresa->text().trimmed().isEmpty()) {
        lblNome->clear();
        return;
    }
    const auto empresa = Empresa();
    if (!empresa || !LeEntidade(*empresa)) btnEntidadeClick();
}

// `procurando_` keeps the focus that moves to the picker from running the exit check again in
// eventFilter. The block ends the picker before the focus returns to the code. A cancelled picker
// leaves the code and name as they were.
void TFrmContrPrev::btnEntidadeClick() {
    procurando_ = true;
    {
        TFrmPesquisaEmpresa FrmPesquisaEmpresa(this);
        if (MostraFormComFundo(FrmPesquisaEmpresa) == TFrmPesquisaEmpresa::mrOk) {
            edEmpresa->setText(FrmPesquisaEmpresa.cdsLocEmpresa.fieldByName("EMPRESA").asString());
            lblNome->setText(FrmPesquisaEmpresa.cdsLocEmpresa.fieldByName("NOME").asString());
        }
    }
    edEmpresa->setFocus();
    procurando_ = false;
}

// Both tables are reopened for the current month and entity. The table name is spliced into the
// text; the month and entity are bound.
void TFrmContrPrev::AbreTabelas(qlonglong empresa) {
    const QString mes = Mes();
    for (auto [cds, tabela] : {std::pair{&shell::dm->cdsORVIK_CPP, &kPatronal},
                               std::pair{&shell::dm->cdsORVIK_CPS, &kSegurado}}) {
        cds->close();
        cds->setCommandText(QString("select a.* from %1 a where a.MES = :MES and a.EMPRESA = "
                                    ":EMPRESA order by a.TPREGIME, a.TPFOLHA")
                                .arg(tabela->nome));
        cds->setParam("MES", mes);
        cds->setParam("EMPRESA", empresa);
        cds->open();
    }
}

// Skips inactive tables, so it can run twice, as after Sair followed by the destructor. An
// unposted row is cancelled before the close.
void TFrmContrPrev::FechaTabelas() {
    for (ClientDataset* cds : {&shell::dm->cdsORVIK_CPP, &shell::dm->cdsORVIK_CPS}) {
        if (!cds->active()) continue;
        if (Editando(*cds)) cds->cancel();
        cds->close();
    }
}

// The two groups are exact opposites: the filter controls in browse mode, the delete button and
// grids in edit mode. OK and Cancelar stay as they are.
void TFrmContrPrev::Estado(bool edicao) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{cboMesSAGRES, edEmpresa, btnEntidade, btnFiltrar})
        w->setEnabled(!edicao);
    for (QWidget* w : std::initializer_list<QWidget*>{btnDelete, gdORVIK_CPP, gdORVIK_CPS})
        w->setEnabled(edicao);
}

void TFrmContrPrev::btnFiltrarClick() {
    if (cboMesSAGRES->currentIndex() < 0) {
        dlg::show("Erro", U8("Antes de filtrar um registro é necessário informar o MÊS!"),
                  dlg::Icon::Error, dlg::Buttons::Ok, dlg::Owner(this));
        cboMesSAGRES->setFocus();
        return;
    }
    if (edEmpresa->text().trimmed().isEmpty()) {
        dlg::show("Erro", U8("Antes de filtrar um registro é necessário informar a ENTIDADE!"),
                  dlg::Icon::Error, dlg::Buttons::Ok, dlg::Owner(this));
        edEmpresa->setFocus();
        return;
    }
    // A code no entity has is chosen from the picker, never given rows.
    const auto empresa = Empresa();
    if (!empresa || !LeEntidade(*empresa)) {
        btnEntidadeClick();
        return;
    }
    // Verifica_Dados opens the tables itself and may insert rows, so they are opened again here to
    // show what was inserted.
    Verifica_Dados();
    AbreTabelas(*empresa);
    ClientDataset& cpp = shell::dm->cdsORVIK_CPP;
    ClientDataset& cps = shell::dm->cdsORVIK_CPS;
    // Still empty (the user declined, or the insert failed): both tables are closed and the screen
    // stays in filter mode.
    if (cpp.isEmpty() || cps.isEmpty()) {
        FechaTabelas();
        Estado(false);
        return;
    }
    // The first row of each table is put in Edit, so a typed amount lands in an open row.
    cpp.first();
    cpp.edit();
    cps.first();
    cps.edit();
    Estado(true);
}

// The question comes only when either table has no row for this month. After a Yes the tables are
// closed and the missing rows are created; the caller reopens them.
void TFrmContrPrev::Verifica_Dados() {
    const auto empresa = Empresa();
    if (!empresa) return;
    AbreTabelas(*empresa);
    if (!shell::dm->cdsORVIK_CPP.isEmpty() && !shell::dm->cdsORVIK_CPS.isEmpty()) return;
    const QString texto = U8("Não existem informações cadastradas para a entidade: ") +
                          edEmpresa->text().trimmed() + " - " + lblNome->text() +
                          ", Deseja incluir?";
    if (dlg::show(U8("Atenção"), texto, dlg::Icon::Question, dlg::Buttons::YesNo,
                  dlg::Owner::application()) != dlg::Result::Yes)
        return;
    FechaTabelas();
    Insere_Dados();
}

// Reads, for every month of the entity, the (MES, TPREGIME, TPFOLHA) keys each table has, and
// inserts only the missing ones. An entity whose patronal table holds just month "03" gets 44 rows
// there. Both tables are filled in one transaction: any failure rolls back both, and the error
// goes to the program's handler.
bool TFrmContrPrev::Insere_Dados() {
    const auto empresa = Empresa();
    if (!empresa) return false;
    return NaTransacao(
        [&] {
            platform::sql::Query& q = shell::dm->qrAtualiza;
            for (const Tabela* tabela : {&kPatronal, &kSegurado}) {
                // The rows the table already has are kept as they are.
                std::set<std::tuple<QString, qlonglong, qlonglong>> existentes;
                q.close();
                q.setSql(QString("select MES, TPREGIME, TPFOLHA from %1 where EMPRESA = :EMPRESA")
                             .arg(tabela->nome));
                q.setParam("EMPRESA", *empresa);
                // MES is trimmed so it compares with the two-digit keys built below.
                for (q.open(); !q.eof(); q.next())
                    existentes.emplace(q.fieldByName("MES").asString().trimmed(),
                                       q.fieldByName("TPREGIME").asInteger(),
                                       q.fieldByName("TPFOLHA").asInteger());
                q.close();
                QStringList colunas{"TPREGIME", "DESCREGIME", "TPFOLHA", "DESCFOLHA"};
                QStringList valores{":TPREGIME", ":DESCREGIME", ":TPFOLHA", ":DESCFOLHA"};
                for (const Coluna& c : tabela->valores) {
                    colunas << c.campo;
                    valores << "0";
                }
                colunas << "MES"
                        << "EMPRESA";
                valores << ":MES"
                        << ":EMPRESA";
                q.setSql(QString("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(tabela->nome, colunas.join(", "), valores.join(", ")));
                for (int m = 1; m <= 12; ++m) {
                    // Zero-padded to two digits: 3 becomes "03".
                    const QString mes = QString("%1").arg(m, 2, 10, QChar('0'));
                    for (const Linha& l : kLinhasMes) {
                        if (existentes.count({mes, l.regime, l.folha})) continue;
                        q.setParam("TPREGIME", l.regime);
                        q.setParam("DESCREGIME", U8(l.descRegime));
                        q.setParam("TPFOLHA", l.folha);
                        q.setParam("DESCFOLHA", U8(l.descFolha));
                        q.setParam("MES", mes);
                        q.setParam("EMPRESA", *empresa);
                        q.exec();
                    }
                }
                q.close();
            }
        },
        ParaOTratador);
}

// Taking the focus from a cell editor inside either grid makes the delegate commit it through
// setModelData. The views themselves are excluded because they hold no uncommitted text.
void TFrmContrPrev::ConfirmaGrades() {
    // An amount still in its cell editor reaches the table first.
    QWidget* foco = QApplication::focusWidget();
    if (foco && (gdORVIK_CPP->isAncestorOf(foco) || gdORVIK_CPS->isAncestorOf(foco)) &&
        foco != gdORVIK_CPP && foco != gdORVIK_CPS)
        foco->clearFocus();
}

void TFrmContrPrev::btnOKClick() {
    ConfirmaGrades();
    ClientDataset& cpp = shell::dm->cdsORVIK_CPP;
    ClientDataset& cps = shell::dm->cdsORVIK_CPS;
    // Remembers whether the grids were in use, so that a failed save can return to edit mode.
    const bool editando = gdORVIK_CPP->isEnabled();
    const auto pendentes = [&] {
        for (ClientDataset* cds : {&cpp, &cps})
            if (cds->active() && Editando(*cds)) cds->post();
    };
    // Open rows are posted first; an error here goes to the handler, and the save still goes on.
    Protegido(pendentes);
    // The snapshot is taken after posting and before applying, so it holds exactly what the user
    // typed.
    const Copia copiaCpp = Copiar(cpp), copiaCps = Copiar(cps);
    // Both tables are written in one transaction: all of it, or none.
    const bool gravou = NaTransacao(
        [&] {
            for (ClientDataset* cds : {&cpp, &cps})
                if (cds->active()) AplicaOuFalha(*cds);
        },
        [](const platform::sql::Error& e) {
            shell::TrataErroGravacao(e);
            ShowMessage(
                U8("Erro ao salvar a alteração. Entre em contato com o suporte do "
                   "sistema!"));
        });
    if (gravou) {
        ShowMessage(U8("Alteração Salva Com Sucesso!"));
        // Back to filter mode; the tables stay open with what was saved.
        Estado(false);
        return;
    }
    // Nothing was written; what was typed stays on screen, still to be saved.
    Protegido([&] {
        Repor(cpp, copiaCpp);
        Repor(cps, copiaCps);
    });
    // Edit mode comes back only if the grids were enabled before the save.
    if (editando) Estado(true);
}

// Cancels the open row and drops every cached change before closing, so nothing typed survives to
// the next Filtrar.
void TFrmContrPrev::BitCancelarClick() {
    for (ClientDataset* cds : {&shell::dm->cdsORVIK_CPP, &shell::dm->cdsORVIK_CPS}) {
        if (!cds->active()) continue;
        if (Editando(*cds)) cds->cancel();
        if (cds->changeCount() > 0) cds->cancelUpdates();
    }
    FechaTabelas();
    Estado(false);
}

// Deletes the entity's rows for every month, not only the chosen one, in both tables in one
// transaction. On failure the screen stays as it was.
void TFrmContrPrev::btnDeleteClick() {
    const auto empresa = Empresa();
    if (!empresa) return;
    const QString texto = U8("Deseja excluir informações da entidade: ") +
                          edEmpresa->text().trimmed() + " - " + lblNome->text() + "?";
    if (dlg::show(U8("Atenção"), texto, dlg::Icon::Question, dlg::Buttons::YesNo,
                  dlg::Owner::application()) != dlg::Result::Yes)
        return;
    const bool apagou = NaTransacao(
        [&] {
            platform::sql::Query& q = shell::dm->qrAtualiza;
            for (const Tabela* tabela : {&kPatronal, &kSegurado}) {
                q.close();
                q.setSql(QString("DELETE FROM %1 WHERE EMPRESA = :EMPRESA").arg(tabela->nome));
                q.setParam("EMPRESA", *empresa);
                q.exec();
                q.close();
            }
        },
        ParaOTratador);
    if (!apagou) return;
    Estado(false);
    FechaTabelas();
}

// `fechando_` is set before anything closes, so the code losing the focus while the window closes
// does not run the entity check.
void TFrmContrPrev::btnSairClick() {
    fechando_ = true;
    Protegido([this] { FechaTabelas(); });
    QDialog::reject();
}

// Esc and the window's close button also go through Sair, so the tables are closed either way.
void TFrmContrPrev::reject() { btnSairClick(); }
