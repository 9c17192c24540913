/*
 * Implements the shared screen behind each export-reference fix-up: a subclass passes in a
 * DeclaracaoReferenciaEnvio and adds its own filter widgets to faixaFiltro. On each show, Prepara
 * runs, the month list is filled when the reference is a month, and Abre reads decl_.consulta into
 * cdsConta. The grid shows cdsConta through GridModel and ColunasReferencia, with only the
 * reference column editable. Alterar Todas writes one value into every visible row. Salvar posts
 * and writes through GravaNaTransacao; when that returns false, it rereads the rows and puts the
 * edits back. Voltar cancels the pending changes, calls Desfaz on TransacaoGlobal when it is
 * active, and rejects.
 */
#include "registers/TfrmReferenciaEnvio.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "components/EDateEd.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/GridModel.h"
#include "registers/TFrmCadastro.h"
#include "shell/BaseDados.h"
#include "shell/UFundo.h"
#include "shell/funcoes.h"

namespace dlg = platform::dialogs;
using platform::sql::ClientDataset;
using platform::sql::DatasetState;
using platform::sql::FieldDef;
using platform::sql::FieldType;

namespace {

QString U8(const char* s) { return QString::fromUtf8(s); }

// Only the reference column is typed in.
class ColunasReferencia : public shell::TTitulosGrade {
public:
    ColunasReferencia(std::vector<shell::ColunaGrade> colunas, int referencia)
        : shell::TTitulosGrade(std::move(colunas)), referencia_(referencia) {}
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = shell::TTitulosGrade::flags(index);
        // When no reference column was found (index -1), no column is editable.
        if (index.column() != referencia_) f &= ~Qt::ItemIsEditable;
        return f;
    }

private:
    int referencia_;
};

// Every row of the dataset (the filter lifted meanwhile): its key and reference.
struct Pendente {
    // Values of the key fields, in the order they appear in decl_.campos.
    QVariantList chave;
    platform::sql::Value referencia;
};

}  // namespace

void PreencheReferencias(QComboBox& lista) {
    shell::dm->qrCliente.close();
    // Reopened each time, so MEXER is read afresh.
    shell::dm->qrCliente.open();
    const QString ano = shell::dm->qrCliente.fieldByName("MEXER").asString().trimmed();
    lista.clear();
    for (int m = 1; m <= 12; ++m)
        lista.addItem(QStringLiteral("%1.%2").arg(m, 2, 10, QLatin1Char('0')).arg(ano));
    // No month is chosen at first, so Alterar Todas refuses until the user picks one.
    lista.setCurrentIndex(-1);
}

// key, calculated and excludeFromUpdate keep the FieldDef defaults; callers set them on the
// returned copy.
FieldDef CampoReferencia(const char* nome, FieldType tipo, int tamanho) {
    FieldDef f;
    f.name = QString::fromLatin1(nome);
    f.type = tipo;
    f.size = tamanho;
    return f;
}

TfrmReferenciaEnvio::TfrmReferenciaEnvio(DeclaracaoReferenciaEnvio declaracao, QWidget* parent)
    : QDialog(parent), decl_(std::move(declaracao)) {
    setWindowTitle(decl_.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    resize(900, 560);

    lblTitulo = new QLabel(decl_.titulo, this);
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lblTitulo->setFont(f);
    faixaFiltro = new QHBoxLayout;
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->verticalHeader()->hide();

    auto* rodape = new QHBoxLayout;
    auto* referencia = new QVBoxLayout;
    referencia->addWidget(
        new QLabel(U8("Selecione a Referência que Deseja Importar no SAGRES"), this));
    auto* linha = new QHBoxLayout;
    // The reference is either a month string from cboAno or a date from EvDateEdit1. Only one of
    // the two is built, and later steps test cboAno to tell which.
    if (decl_.referenciaMes) {
        cboAno = new QComboBox(this);
        cboAno->setObjectName(QStringLiteral("cboAno"));
        linha->addWidget(cboAno);
    } else {
        EvDateEdit1 = new TEvDateEdit(this);
        EvDateEdit1->setObjectName(QStringLiteral("EvDateEdit1"));
        EvDateEdit1->setShowButton(true);
        linha->addWidget(EvDateEdit1);
    }
    btnAlterarTodas = new QPushButton(QStringLiteral("Alterar Todas"), this);
    btnAlterarTodas->setObjectName(QStringLiteral("btnAlterarTodas"));
    btnAlterarTodas->setAutoDefault(false);
    linha->addWidget(btnAlterarTodas);
    referencia->addLayout(linha);
    rodape->addLayout(referencia);
    auto* dica = new QLabel(
        U8("Altere a Coluna Data de Acordo com a Refêrencia que") + "\n" + decl_.dica, this);
    dica->setFrameShape(QFrame::Box);
    rodape->addWidget(dica);
    rodape->addStretch();
    btnOK = new QPushButton(QStringLiteral("&Salvar"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btncancelar = new QPushButton(QStringLiteral("&Voltar"), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    btnOK->setAutoDefault(false);
    btncancelar->setAutoDefault(false);
    rodape->addWidget(btnOK);
    rodape->addWidget(btncancelar);

    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(lblTitulo);
    corpo->addLayout(faixaFiltro);
    corpo->addWidget(DBGrid1, 1);
    corpo->addLayout(rodape);

    // The shared connection stays as it is: a work screen underneath may hold
    // open cursors and a transaction on it.
    sqlConta.setConnection(&shell::dm->Conexao);
    cdsConta.setProvider(&sqlConta);
    // The fields come from the declaration, so the grid columns follow the order of campos, and
    // the widths in colunas are applied by the same index.
    cdsConta.fieldDefs() = decl_.campos;
    int colunaReferencia = -1;
    // The reference column is found by name. Without a match it stays -1, and no column is then
    // editable or coloured.
    for (size_t i = 0; i < decl_.campos.size(); ++i)
        if (decl_.campos[i].name == decl_.campoReferencia) colunaReferencia = int(i);

    modelo_ = std::make_unique<platform::sql::GridModel>(&cdsConta);
    titulos_ = std::make_unique<ColunasReferencia>(decl_.colunas, colunaReferencia);
    titulos_->setSourceModel(modelo_.get());
    cores_ = std::make_unique<shell::TCorLinhaGrade>(shell::PaletaQuente);
    // A row without reference stands out ($8080FF).
    cores_->DefineCorCelula([colunaReferencia](const QModelIndex& i, bool destaque) {
        // The highlighted row keeps its own colour; other rows with a blank reference get the
        // light red fill.
        if (destaque || colunaReferencia < 0) return QColor();
        const QVariant v = i.sibling(i.row(), colunaReferencia).data();
        return v.toString().trimmed().isEmpty() ? QColor(0xFF, 0x80, 0x80) : QColor();
    });
    DBGrid1->setModel(titulos_.get());
    DBGrid1->setItemDelegate(cores_.get());
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    const auto larguras = [this] {
        for (size_t i = 0; i < decl_.colunas.size(); ++i)
            if (decl_.colunas[i].largura > 0)
                DBGrid1->setColumnWidth(int(i), decl_.colunas[i].largura);
    };
    // Widths are set again after each model reset. A declared width of 0 leaves that column as it
    // is.
    connect(titulos_.get(), &QAbstractItemModel::modelReset, this, larguras);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                // The dataset cursor follows the grid selection; recNo counts from 1 and grid rows
                // count from 0.
                if (atual.isValid() && cdsConta.active() && cdsConta.recNo() != atual.row() + 1)
                    cdsConta.setRecNo(atual.row() + 1);
            });
    connect(modelo_.get(), &platform::sql::GridModel::editFailed, this, [](const QString& m) {
        dlg::show("ORVIK", m, dlg::Icon::Error, dlg::Buttons::Ok, dlg::Owner::application());
    });
    connect(btnAlterarTodas, &QPushButton::clicked, this,
            [this] { Passo([this] { AlterarTodasClick(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { Passo([this] { btnOKClick(); }); });
    connect(btncancelar, &QPushButton::clicked, this,
            [this] { Passo([this] { btncancelarClick(); }); });
}

TfrmReferenciaEnvio::~TfrmReferenciaEnvio() {
    // The view lets go of the model before the dataset under it closes.
    DBGrid1->setModel(nullptr);
    cdsConta.close();
}

void TfrmReferenciaEnvio::Passo(const std::function<void()>& passo) {
    runDialogAction(*this, passo);
}

void TfrmReferenciaEnvio::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Passo([this] {
        Prepara();
        if (cboAno) PreencheReferencias(*cboAno);
        // Prepara runs before the read, and the full decl_.consulta is read again on every show.
        Abre(decl_.consulta);
    });
}

void TfrmReferenciaEnvio::Abre(const QString& sql,
                               const std::function<void(ClientDataset&)>& parametros) {
    cdsConta.close();
    // Any filter is lifted on every reopen. A subclass's filter strip keeps its text but no longer
    // applies.
    Filtra(nullptr);
    cdsConta.setCommandText(sql);
    // Parameters are bound after the statement is set, so they apply to this statement.
    if (parametros) parametros(cdsConta);
    cdsConta.open();
    cdsConta.first();
}

void TfrmReferenciaEnvio::Filtra(std::function<bool(const ClientDataset&)> filtro) {
    filtro_ = std::move(filtro);
    // Kept in filtro_ so that btnOKClick can lift the filter and set it back afterwards.
    cdsConta.setFilter(filtro_);
    if (cdsConta.active()) cdsConta.first();
}

void TfrmReferenciaEnvio::AlterarTodasClick() {
    platform::sql::Value valor;
    if (cboAno) {
        // The value is checked before the dataset is, so an empty month or an invalid date raises
        // a warning even when there are no rows.
        if (cboAno->currentText().trimmed().isEmpty()) {
            funcoes::Mensagem(U8("Referência Inválida!"), funcoes::TipoMensagem::Aviso);
            cboAno->setFocus();
            return;
        }
        valor = cboAno->currentText().trimmed();
    } else {
        if (!EvDateEdit1->DateValue().isValid()) {
            funcoes::Mensagem(U8("Data Inválida!"), funcoes::TipoMensagem::Aviso);
            EvDateEdit1->setFocus();
            return;
        }
        valor = EvDateEdit1->DateValue();
    }
    if (!cdsConta.active() || cdsConta.isEmpty()) return;
    // Every row in view, and only those: a filter keeps the others as they are.
    for (cdsConta.first(); !cdsConta.eof(); cdsConta.next()) {
        // Each row is put into edit, given the value and posted, so it joins the change log that
        // Salvar writes.
        cdsConta.edit();
        cdsConta.fieldByName(decl_.campoReferencia).setValue(valor);
        cdsConta.post();
    }
    cdsConta.first();
}

void TfrmReferenciaEnvio::btnOKClick() {
    if (!cdsConta.active()) return;
    // An edit still open in the grid is posted first, so that changeCount includes it.
    if (cdsConta.state() == DatasetState::Edit || cdsConta.state() == DatasetState::Insert)
        cdsConta.post();
    // The references in the dataset before writing, to be put back when the
    // write fails: rows written before the failing one have left the change log.
    std::vector<Pendente> pendentes;
    QStringList chaves;
    for (const FieldDef& f : decl_.campos)
        if (f.key) chaves << f.name;
    const bool alterado = cdsConta.changeCount() > 0;
    if (alterado) {
        // The snapshot lifts the filter so that hidden rows with edits are recorded too; filtro_
        // is set back afterwards.
        cdsConta.setFilter(nullptr);
        for (int i = 1; i <= cdsConta.recordCount(); ++i) {
            cdsConta.setRecNo(i);
            Pendente p;
            for (const QString& c : chaves) p.chave << cdsConta.fieldByName(c).value();
            p.referencia = cdsConta.fieldByName(decl_.campoReferencia).value();
            pendentes.push_back(std::move(p));
        }
        cdsConta.setFilter(filtro_);
    }
    // Only a true result from GravaNaTransacao counts as written, and the rows are then left as
    // they are.
    if (GravaNaTransacao(cdsConta)) {
        dlg::show(U8("Atenção"), U8("Informações Salvas Com Sucesso!"), dlg::Icon::Information,
                  dlg::Buttons::Ok, dlg::Owner::application());
        return;
    }
    // Nothing was written: the rows are read again and the edits put back,
    // still to be saved.
    if (!alterado) return;
    const int linha = cdsConta.recNo();
    cdsConta.close();
    // Reading again brings the rows back as the table now holds them.
    cdsConta.open();
    for (const Pendente& p : pendentes) {
        // A row no longer found by its key is skipped. A row already holding the saved value is
        // left alone, so only real edits return to the change log.
        if (!cdsConta.locate(chaves, p.chave)) continue;
        if (cdsConta.fieldByName(decl_.campoReferencia).value() == p.referencia) continue;
        cdsConta.edit();
        cdsConta.fieldByName(decl_.campoReferencia).setValue(p.referencia);
        cdsConta.post();
    }
    cdsConta.setFilter(filtro_);
    // The old position is restored only if it still lies within the rows in view.
    if (linha > 0 && linha <= cdsConta.recordCount()) cdsConta.setRecNo(linha);
}

void TfrmReferenciaEnvio::btncancelarClick() {
    if (cdsConta.state() == DatasetState::Edit || cdsConta.state() == DatasetState::Insert)
        cdsConta.cancel();
    if (cdsConta.active()) cdsConta.cancelUpdates();
    // When TransacaoGlobal reports Ativa, Desfaz is called on it before the dialog closes.
    if (shell::TransacaoGlobal.Ativa()) shell::TransacaoGlobal.Desfaz();
    cdsConta.close();
    reject();
}
