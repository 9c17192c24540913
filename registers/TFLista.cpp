/*
 * Lets the user pick one code from a court code table, chosen by LISTA. Each search reloads that
 * table's file into cdsDados through CarregaLista and then installs the filter built by
 * FiltroLista. On lists with synthetic codes, the cell colours mark synthetic rows and done
 * refuses to close while one is current. A key filter turns Enter in the edits into a search, Down
 * into a move to the grid, and Enter in the grid into OK; it swallows Delete.
 */
#include "registers/TFLista.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include "platform/dialogs/MessageBox.h"
#include "registers/TabelasTribunal.h"
#include "shell/UFundo.h"
#include "ui_TFLista.h"

namespace dlg = platform::dialogs;
using platform::sql::ClientDataset;

namespace {

const QString kSintetica = QString::fromUtf8("Conta Sintética não pode ser Relacionada!");
const QString kSemArquivo = QString::fromUtf8(
    "Arquivo XML não encontrado, faça o Download do Módulo:\n\nArquivos Auxiliares "
    "(Tabdef)\n\nInstale a Atualização ");

// Background colours: alternating rows, synthetic rows, and the highlighted cell.
const QColor kImpar(0xDA, 0xDA, 0xC5);
const QColor kPar(0xF9, 0xF9, 0xF7);
const QColor kSintetica_(0x53, 0xA6, 0xA7);
const QColor kDestaque(0xFF, 0xB6, 0x6C);

// The field is found by name at a 0-based row. A missing field gives an empty string, so a list
// without TIPO never counts as synthetic.
QString Texto(const ClientDataset& cds, int linha, const QString& campo) {
    const int i = cds.fieldIndex(campo);
    return i < 0 ? QString() : platform::sql::valueToString(cds.valueAt(linha, i));
}

}  // namespace

std::function<bool(const ClientDataset&)> FiltroLista(const QString& codigo,
                                                      const QString& pesquisa) {
    // Spaces count as blank here. So the code "9" with a search of "  " keeps only codes starting
    // with '9', whatever their description. The code "9" with "IPTU" falls through to the general
    // filter.
    if (codigo == "9" && pesquisa.trimmed().isEmpty())
        return [](const ClientDataset& ds) {
            const int i = ds.fieldIndex("CODIGO");
            return i >= 0 && platform::sql::valueToString(ds.fieldValue(i)).startsWith(u'9');
        };
    // A search that is empty ignores the code entirely, so the code "41" with no description shows
    // every row. A search made only of spaces is not empty at this point and still builds a
    // filter.
    if (pesquisa.isEmpty()) return nullptr;
    // Upper-casing both sides makes the match case-insensitive: "iptu" finds "IMPOSTO ... IPTU".
    const QString descricao = pesquisa.toUpper();
    return [codigo, descricao](const ClientDataset& ds) {
        // The field positions are looked up on every call. A list missing either field rejects
        // every row.
        const int c = ds.fieldIndex("CODIGO");
        const int d = ds.fieldIndex("DESCRICAO");
        if (c < 0 || d < 0) return false;
        // An empty code leaves only the description test; otherwise CODIGO must also begin with
        // the typed code.
        return (codigo.isEmpty() ||
                platform::sql::valueToString(ds.fieldValue(c)).startsWith(codigo)) &&
               platform::sql::valueToString(ds.fieldValue(d)).toUpper().contains(descricao);
    };
}

TFLista::TFLista(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::TFLista>()) {
    ui_->setupUi(this);
    setObjectName("FLista");
    pNome = ui_->pNome;
    edCodigo = ui_->edCodigo;
    edPesquisa = ui_->edPesquisa;
    BitPesquisar = ui_->BitPesquisar;
    DBGrid1 = ui_->DBGrid1;
    lblStatus = ui_->lblStatus;
    btnOK = ui_->btnOK;
    btncancelar = ui_->btncancelar;
    btnOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    btncancelar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    dsDados_ = std::make_unique<grade_relacao::Grade>(
        *DBGrid1, cdsDados,
        std::vector<shell::ColunaGrade>{{QString::fromUtf8(" Código"), 90},
                                        {QString::fromUtf8(" Descrição"), 480}},
        std::vector<int>{},
        [this](int linha, int, QStyle::State estado) { return CoresCelula(linha, estado); });
    // Deleting a row of a court table is never allowed.
    DBGrid1->installEventFilter(this);
    // Both edits are filtered so that Enter searches and Down moves to the grid.
    edCodigo->installEventFilter(this);
    edPesquisa->installEventFilter(this);

    connect(BitPesquisar, &QPushButton::clicked, this,
            [this] { runDialogAction(*this, [this] { BitPesquisarClick(); }); });
    // While the form is visible, each change of the code edit reloads the file and filters again.
    connect(edCodigo, &QLineEdit::textChanged, this, [this] {
        // A preset before the form is shown is searched by the first load.
        if (isVisible()) runDialogAction(*this, [this] { BitPesquisarClick(); });
    });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        // Double-click goes through btnOK, so it is checked by done like any confirmation.
        if (i.isValid()) btnOK->click();
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btncancelar, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

TFLista::~TFLista() {
    dsDados_.reset();
    cdsDados.close();
}

void TFLista::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    // The first load happens here, which is also when a code preset by the caller is first
    // applied.
    runDialogAction(*this, [this] { BitPesquisarClick(); });
}

void TFLista::BitPesquisarClick() {
    // The old search is dropped before reloading, so a failed load does not leave a filter from
    // the last search.
    cdsDados.setFilter(nullptr);
    // A missing file is reported only for lists that have synthetic codes; for the other lists the
    // grid simply stays as it was.
    if (!tabelas_tribunal::CarregaLista(LISTA, cdsDados)) {
        if (tabelas_tribunal::ListaComSinteticas(LISTA))
            dlg::show(QString::fromUtf8("ATENÇÃO"), kSemArquivo, dlg::Icon::Information,
                      dlg::Buttons::Ok, dlg::Owner(this));
        return;
    }
    cdsDados.setFilter(FiltroLista(edCodigo->text(), edPesquisa->text()));
    // After filtering, the first visible row becomes current and the grid is moved to it.
    cdsDados.first();
    dsDados_->Reposiciona();
}

QString TFLista::CodigoEscolhido() const {
    if (!cdsDados.active() || cdsDados.isEmpty()) return {};
    // recNo is 1-based while Texto takes a 0-based row; CodigoGravavel removes the padding.
    return tabelas_tribunal::CodigoGravavel(Texto(cdsDados, cdsDados.recNo() - 1, "CODIGO"));
}

bool TFLista::SinteticaAtual() const {
    // Lists without synthetic codes, or with no row, never block closing.
    if (!tabelas_tribunal::ListaComSinteticas(LISTA) || !cdsDados.active() || cdsDados.isEmpty())
        return false;
    return Texto(cdsDados, cdsDados.recNo() - 1, "TIPO") == "S";
}

grade_relacao::Cores TFLista::CoresCelula(int linha, QStyle::State estado) const {
    // linha is the grid's 0-based row, read directly from cdsDados rather than from the current
    // record.
    const bool sintetica = tabelas_tribunal::ListaComSinteticas(LISTA) && cdsDados.active() &&
                           Texto(cdsDados, linha, "TIPO") == "S";
    // A highlighted cell gets the highlight background. Its text is blue on a synthetic row and
    // black otherwise.
    if (grade_relacao::Destacada(estado))
        return {kDestaque, sintetica ? QColor(Qt::blue) : QColor(Qt::black)};
    // Listrado is given the 1-based row number, so the first row counts as row 1.
    return {sintetica ? kSintetica_ : grade_relacao::Listrado(linha + 1, kImpar, kPar)};
}

void TFLista::done(int r) {
    // However the form closes, a synthetic budget revenue code may not be chosen.
    if (SinteticaAtual()) {
        dlg::show("ORVIK", kSintetica, dlg::Icon::None, dlg::Buttons::Ok,
                  dlg::Owner::application());
        return;
    }
    QDialog::done(r);
}

// Escape ends up in done with mrCancel, so the result is 2 and the synthetic check still applies.
void TFLista::reject() { done(mrCancel); }

bool TFLista::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, e);
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    // Both the main Return key and the keypad Enter count.
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (objeto == edCodigo || objeto == edPesquisa) {
        if (enter) {
            runDialogAction(*this, [this] { BitPesquisarClick(); });
            return true;
        }
        if (tecla == Qt::Key_Down) {
            DBGrid1->setFocus();
            return true;
        }
    } else if (objeto == DBGrid1) {
        if (enter) {
            btnOK->click();
            return true;
        }
        // Delete is consumed without doing anything.
        if (tecla == Qt::Key_Delete) return true;
    }
    return QDialog::eventFilter(objeto, e);
}
