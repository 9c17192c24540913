/*
 * Keeps Table III's rows in a side file of the data folder, not in the database, edited through a
 * grid over cdsDados. On first show the file is loaded, or an empty table is created and saved at
 * once. OK posts any pending edit and saves the file. Imprimir posts, sorts by process and
 * previews without saving. An event filter on the grid appends a row on Down past the last one and
 * deletes the current row on Ctrl+Delete after a confirmation. The button handlers run through
 * Tratando.
 */
#include "reports/uTabela_III.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

#include "platform/dialogs/MessageBox.h"
#include "platform/report/Preview.h"
#include "platform/ui/ExceptionHook.h"
#include "reports/ImpressaoRegional.h"
#include "reports/TdmAnexo.h"
#include "shell/BaseDados.h"
#include "shell/Configuracao.h"
#include "ui_TTabela_III.h"

using platform::sql::FieldDef;
using platform::sql::FieldType;

namespace {

// The grid's columns, as the side file keeps them.
FieldDef Coluna(const char* nome, const char* titulo, FieldType tipo, int tamanho = 0) {
    // Money columns also get the currency flag and a display format with thousands grouping and
    // two decimals; negatives show a leading minus.
    FieldDef f = TdmAnexo::Campo(nome, tipo, tamanho);
    f.displayLabel = QString::fromUtf8(titulo);
    if (tipo == FieldType::Money) {
        f.currency = true;
        f.displayFormat = QStringLiteral("#,0.00;-#,0.00");
    }
    return f;
}

}  // namespace

TTabela_III::TTabela_III(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TTabela_III>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The fields are defined up front; FormShow defines them again before it creates an empty
    // table.
    DefineCampos();
    // Routes the grid's key presses to eventFilter below.
    ui->DBGrid1->installEventFilter(this);
    connect(ui->btnOK, &QPushButton::clicked, this, [this] { Tratando([this] { btnOKClick(); }); });
    connect(ui->BtnImprimir, &QPushButton::clicked, this,
            [this] { Tratando([this] { BtnImprimirClick(); }); });
    // Cancel only rejects the dialog, so the side file stays as it was last saved.
    connect(ui->btncancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TTabela_III::~TTabela_III() = default;

QString TTabela_III::ArquivoLateral() {
    return shell::RetornaCaminho(QStringLiteral("D")) + QStringLiteral("ORVIKLICITPROCESSO.XML");
}

void TTabela_III::DefineCampos() {
    FieldDef processo = Coluna("PROCESSO", "Nº Processo", FieldType::String, 256);
    FieldDef modalidade = Coluna("MODALIDADE", "Modalidade", FieldType::String, 256);
    // Both text columns get fixedChar set; the other four do not.
    processo.fixedChar = modalidade.fixedChar = true;
    cdsDados.fieldDefs() = {
        processo,
        modalidade,
        Coluna("PARTICIPANTES", "Empresas Participantes", FieldType::String, 256),
        Coluna("VENCEDORA", "Empresas Vencedoras", FieldType::String, 256),
        Coluna("INICIAL", "Valor Contrato Inicial", FieldType::Money),
        Coluna("ADITIVOS", "Valor Aditamentos", FieldType::Money)};
}

void TTabela_III::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // std::exchange returns the previous flag, so the file is loaded only on the first show and
    // later shows keep the grid as it is.
    if (std::exchange(mostrada_, true)) return;
    Tratando([this] { FormShow(); });
}

void TTabela_III::FormShow() {
    // The old model is released before the dataset is closed and reloaded under it.
    modelo_.reset();
    const QString arquivo = ArquivoLateral();
    if (QFile::exists(arquivo)) {
        cdsDados.close();
        // The loaded file brings its own records, and the cursor is put on the first one.
        cdsDados.loadFromFile(arquivo);
        cdsDados.first();
    } else {
        // First use: an empty table, saved at once.
        cdsDados.close();
        DefineCampos();
        cdsDados.createDataSet();
        // Saving at once means the next open finds the file and takes the first branch.
        GravaArquivo();
    }
    modelo_ = std::make_unique<platform::sql::GridModel>(&cdsDados);
    ui->DBGrid1->setModel(modelo_.get());
    ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The fixed widths come first; the loop below can only widen them.
    for (int c : {0, 1}) ui->DBGrid1->setColumnWidth(c, 110);
    for (int c : {2, 3}) ui->DBGrid1->setColumnWidth(c, 190);
    // Every column at least as wide as its title, by the header's own font and style.
    QHeaderView* cabecalho = ui->DBGrid1->horizontalHeader();
    for (int c = 0; c < cabecalho->count(); ++c)
        ui->DBGrid1->setColumnWidth(
            c, std::max(ui->DBGrid1->columnWidth(c), cabecalho->sectionSizeHint(c)));
}

void TTabela_III::Confirma() {
    using platform::sql::DatasetState;
    // A post happens only in Edit or Insert state; in any other state nothing is done.
    if (cdsDados.state() == DatasetState::Edit || cdsDados.state() == DatasetState::Insert)
        cdsDados.post();
}

void TTabela_III::GravaArquivo() { cdsDados.saveToFile(ArquivoLateral()); }

void TTabela_III::btnOKClick() {
    Confirma();
    GravaArquivo();
    platform::dialogs::show(QApplication::applicationName(), QStringLiteral("Dados Salvos !"),
                            platform::dialogs::Icon::None);
}

void TTabela_III::Imprime() {
    ImpressaoRegional impressao(*this, {});
    Confirma();
    // qrCliente is reopened so that Cliente reads the current values of the year and the entity
    // name.
    shell::dm->qrCliente.close();
    shell::dm->qrCliente.open();
    const QString ano = TdmAnexo::Cliente(QStringLiteral("MEXER")).trimmed();
    relatorio.loadLayout(QStringLiteral(":/forms/reports/TTabela_III.json"));
    relatorio.label(QStringLiteral("MesRef")).setCaption(ImpressaoRegional::MesRef(Tag, ano));
    relatorio.label(QStringLiteral("Nome")).setCaption(TdmAnexo::Cliente(QStringLiteral("CLNT1")));
    TdmAnexo::CarregaLayout(relatorio, QStringLiteral("Tabela_II.RTM"));
    // The rows on screen, saved or not, in process order; the grid keeps the order typed.
    cdsDados.setIndexFieldNames(QStringLiteral("PROCESSO"));
    cdsDados.first();
    relatorio.setPipeline(QStringLiteral("DBDados"), cdsDados);
    impressao.FechaEspera();
    try {
        platform::report::preview(relatorio, this);
    } catch (...) {
        cdsDados.setIndexFieldNames(QString());
        throw;
    }
    cdsDados.setIndexFieldNames(QString());
}

bool TTabela_III::eventFilter(QObject* objeto, QEvent* evento) {
    // Only key presses on the grid while the dataset is open are looked at; everything else goes
    // to the base filter.
    if (objeto != ui->DBGrid1 || evento->type() != QEvent::KeyPress || !cdsDados.active())
        return QDialog::eventFilter(objeto, evento);
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const int linha = ui->DBGrid1->currentIndex().row();
    // ultima is -1 when the dataset has no records.
    const int ultima = cdsDados.recordCount() - 1;
    bool tratada = false;
    Tratando([&] {
        // Example: with 3 records and the cursor on row 2 (ultima 2), Down checks row 2 before
        // anything is appended.
        if (tecla->key() == Qt::Key_Down && linha >= ultima) {
            // Moving below the last row appends one, as long as the last one holds something.
            bool vazia = ultima >= 0;
            // vazia starts true only when a row exists. It stays true while every column of the
            // last row trims to empty. So an empty dataset always gets a row appended, and a last
            // row holding only blanks blocks the append.
            for (int c = 0; vazia && c < cdsDados.fieldCount(); ++c) {
                const platform::sql::Value v = cdsDados.valueAt(ultima, c);
                vazia = platform::sql::valueToString(v).trimmed().isEmpty();
            }
            if (vazia) return;
            // The pending edit is posted first, so what was typed in the last row is kept before
            // the new one is added.
            Confirma();
            cdsDados.append();
            // The new blank row is posted at once, so recordCount already includes it on the next
            // line.
            cdsDados.post();
            const int coluna = std::max(0, ui->DBGrid1->currentIndex().column());
            // Moves the cursor to the new row and keeps the current column, or column 0 when there
            // is none.
            ui->DBGrid1->setCurrentIndex(modelo_->index(cdsDados.recordCount() - 1, coluna));
            tratada = true;
        } else if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier) &&
                   linha >= 0 && linha <= ultima) {
            // tratada is set before the question, so the grid never gets this key, whether the
            // user confirms or not.
            tratada = true;
            if (!platform::dialogs::confirm(QApplication::applicationName(),
                                            QStringLiteral("Excluir registro?")))
                return;
            // Record numbers count from 1 while grid rows count from 0, hence the +1.
            cdsDados.setRecNo(linha + 1);
            cdsDados.remove();
        }
    });
    return tratada || QDialog::eventFilter(objeto, evento);
}
