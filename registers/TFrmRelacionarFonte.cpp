/*
 * Edits the tribunal code (VINCODIGO_TCE) of each fund link in VINCODIGO in a grid, checking each
 * code against table file "01", which is loaded into cdsXML_FONTE. Each show that does not come
 * from the window system reopens cdsFonte and reloads the file. lblTitulo2 shows the description
 * of the current row's code, and F2 in the grid opens a list to pick one. Cells are coloured by
 * whether a row's code is empty or unknown to the file. Saving and discarding go through
 * relacao_codigos, and the buttons, show, Esc and F2 actions run inside runDialogAction.
 */
#include "registers/TFrmRelacionarFonte.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include "platform/dialogs/MessageBox.h"
#include "registers/RelacaoCodigos.h"
#include "registers/TFLista.h"
#include "registers/TabelasTribunal.h"
#include "shell/BaseDados.h"
#include "shell/UFundo.h"
#include "ui_TFrmRelacionarFonte.h"

namespace dlg = platform::dialogs;
using relacao_codigos::CampoTexto;
using relacao_codigos::Papel;

namespace {

// kImpar and kPar are the two alternating row stripes.
const QColor kImpar(0xDA, 0xDA, 0xC5);
const QColor kPar(0xF9, 0xF9, 0xF7);
// Fills the first column of a row whose code is empty or not in the file.
const QColor kSemFonte(0xFF, 0x80, 0x80);
// The colour of a highlighted cell; the next one is used instead when that row has no valid code.
const QColor kDestaque(0xFF, 0xB6, 0x6C);
const QColor kDestaqueSemFonte(0xFF, 0x00, 0x00);

}  // namespace

TFrmRelacionarFonte::TFrmRelacionarFonte(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFrmRelacionarFonte>()) {
    ui_->setupUi(this);
    PnTitulo = ui_->PnTitulo;
    DBGrid1 = ui_->DBGrid1;
    lblTitulo2 = ui_->lblTitulo2;
    btnOK = ui_->btnOK;
    btncancelar = ui_->btncancelar;
    btnOK->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btncancelar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    sqlFonte.setConnection(&shell::dm->Conexao);
    sqlFonte.setSql(
        "SELECT V.VINGRUPO, V.VINCODIGO, (V.VINGRUPO||' '||V.VINCODIGO) AS CODIGO, "
        "V.VINCODIGONOME AS DESCRICAO, V.VINCODIGO_TCE FROM VINCODIGO V ORDER BY V.VINGRUPO, "
        "V.VINCODIGO");
    cdsFonte.setProvider(&sqlFonte);
    // Updates locate the row by its key fields alone, VINGRUPO and VINCODIGO, marked Papel::Chave
    // below.
    cdsFonte.providerOptions().updateMode = platform::sql::UpdateMode::KeyOnly;
    cdsFonte.providerOptions().tableName = "VINCODIGO";
    // The grid's columns first; the key fields follow, hidden.
    cdsFonte.addField(CampoTexto("VINCODIGO_TCE", 4, Papel::Livre));
    cdsFonte.addField(CampoTexto("CODIGO", 7, Papel::SoLeitura));
    cdsFonte.addField(CampoTexto("DESCRICAO", 80, Papel::SoLeitura));
    cdsFonte.addField(CampoTexto("VINGRUPO", 3, Papel::Chave));
    cdsFonte.addField(CampoTexto("VINCODIGO", 3, Papel::Chave));
    // Fund links are registered elsewhere: no row is added here.
    cdsFonte.onBeforeInsert = [](platform::sql::ClientDataset&) { return false; };

    for (const char* nome : {"CODIGO", "DESCRICAO"}) {
        // Both fields are fixed-width at the tribunal width; the CODIGO index is made the active
        // order after each load in CarregaFontes.
        platform::sql::FieldDef f = CampoTexto(nome, tabelas_tribunal::kLarguraCampo, Papel::Livre);
        f.fixedChar = true;
        cdsXML_FONTE.addField(f);
    }
    cdsXML_FONTE.addIndex("CODIGO", {"CODIGO"});

    dsFonte_ = std::make_unique<grade_relacao::Grade>(
        *DBGrid1, cdsFonte,
        std::vector<shell::ColunaGrade>{{" SAGRES ", 70},
                                        {QString::fromUtf8(" Código"), 70},
                                        {QString::fromUtf8(" Descrição"), 380}},
        std::vector<int>{0}, [this](int linha, int coluna, QStyle::State estado) {
            return CoresCelula(linha, coluna, estado);
        });
    // Lets eventFilter take F2 in the grid.
    DBGrid1->installEventFilter(this);
    // Moving the current cell, clicking, and editing a value all refresh the description label.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { MostraDescricao(); });
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { MostraDescricao(); });
    connect(DBGrid1->model(), &QAbstractItemModel::dataChanged, this,
            [this] { MostraDescricao(); });
    connect(btnOK, &QPushButton::clicked, this,
            [this] { runDialogAction(*this, [this] { btnOKClick(); }); });
    connect(btncancelar, &QPushButton::clicked, this,
            [this] { runDialogAction(*this, [this] { btncancelarClick(); }); });
}

TFrmRelacionarFonte::~TFrmRelacionarFonte() {
    dsFonte_.reset();
    cdsFonte.close();
    cdsXML_FONTE.close();
}

void TFrmRelacionarFonte::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show from the window system, such as a restore, skips the reload so unsaved edits survive;
    // only a show made by the program reloads.
    if (event->spontaneous()) return;
    runDialogAction(*this, [this] { FormShow(); });
}

void TFrmRelacionarFonte::FormShow() {
    // Closing and opening rereads the rows from the database, dropping any pending edits.
    cdsFonte.close();
    cdsFonte.open();
    // The file is loaded before Reposiciona, so the colours and descriptions reflect the file as
    // it is now.
    CarregaFontes();
    dsFonte_->Reposiciona();
}

bool TFrmRelacionarFonte::CarregaFontes() {
    const QString arquivo = tabelas_tribunal::Caminho("01");
    // Without the file, codes are not checked: only an empty code counts as missing, and no
    // description is shown.
    temArquivo_ = QFileInfo(arquivo).isFile();
    if (!temArquivo_) return false;
    cdsXML_FONTE.close();
    cdsXML_FONTE.loadFromFile(arquivo);
    cdsXML_FONTE.setIndexName("CODIGO");
    cdsXML_FONTE.first();
    return true;
}

void TFrmRelacionarFonte::MostraDescricao() {
    // Returning early leaves the label with whatever text it had before.
    if (!temArquivo_ || !cdsFonte.active() || cdsFonte.isEmpty()) return;
    const auto descricao = relacao_codigos::DescricaoDaFonte(
        cdsXML_FONTE, cdsFonte.fieldByName("VINCODIGO_TCE").asString());
    // A code the file does not know clears the label; a known one is shown after 17 spaces.
    lblTitulo2->setText(descricao ? QString(17, u' ') + *descricao : QString());
    update();
}

// Reads the row at position `linha`, not the current record. An empty code always counts as
// missing; a non-empty one counts only when the file is loaded and does not contain it.
bool TFrmRelacionarFonte::SemFonte(int linha) const {
    const int i = cdsFonte.fieldIndex("VINCODIGO_TCE");
    const QString codigo = platform::sql::valueToString(cdsFonte.valueAt(linha, i));
    if (codigo.isEmpty()) return true;
    return temArquivo_ && !relacao_codigos::DescricaoDaFonte(cdsXML_FONTE, codigo);
}

grade_relacao::Cores TFrmRelacionarFonte::CoresCelula(int linha, int coluna,
                                                      QStyle::State estado) const {
    // Highlighting takes priority over both the first-column mark and the stripes.
    if (grade_relacao::Destacada(estado)) return {SemFonte(linha) ? kDestaqueSemFonte : kDestaque};
    if (coluna == 0 && SemFonte(linha)) return {kSemFonte};
    // The row number passed to Listrado counts from 1.
    return {grade_relacao::Listrado(linha + 1, kImpar, kPar)};
}

void TFrmRelacionarFonte::LocalizaFonte() {
    if (!cdsFonte.active() || cdsFonte.isEmpty()) return;
    TFLista lista;
    // The list shows table "01", with the current link's code and description in its status line.
    lista.pNome->setText(QString::fromUtf8("01 - Relação de Vinculos de Aplicação"));
    lista.LISTA = "01";
    lista.lblStatus->setText(cdsFonte.fieldByName("CODIGO").asString() + " - " +
                             cdsFonte.fieldByName("DESCRICAO").asString());
    if (MostraFormComFundo(lista) != TFLista::mrOk) return;
    // The file is reloaded before the code is written, so the description and colours are checked
    // against the file as it is now.
    CarregaFontes();
    const QString codigo = lista.CodigoEscolhido();
    // An empty choice leaves the row unchanged.
    if (codigo.isEmpty()) return;
    relacao_codigos::GravaCodigo(cdsFonte, "VINCODIGO_TCE", codigo);
    MostraDescricao();
    dsFonte_->Repinta();
}

void TFrmRelacionarFonte::btnOKClick() {
    // The success message appears only when Salva returns true; the grid is repainted in either
    // case so the colours match the data.
    if (relacao_codigos::Salva(cdsFonte))
        dlg::show("ORVIK", QString::fromUtf8("Alteração Salva Com Sucesso!"), dlg::Icon::None,
                  dlg::Buttons::Ok, dlg::Owner::application());
    dsFonte_->Repinta();
}

void TFrmRelacionarFonte::btncancelarClick() {
    // Pending edits are discarded before the dialog closes; reject() sends Esc through this same
    // path.
    relacao_codigos::Descarta(cdsFonte);
    QDialog::reject();
}

void TFrmRelacionarFonte::reject() {
    runDialogAction(*this, [this] { btncancelarClick(); });
}

bool TFrmRelacionarFonte::eventFilter(QObject* objeto, QEvent* e) {
    // F2 is taken only in the grid and consumed there; every other key goes on to the default
    // handling.
    if (objeto == DBGrid1 && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        runDialogAction(*this, [this] { LocalizaFonte(); });
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}
