#include "registers/TFSagreEntidade.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <functional>

#include "platform/dialogs/MessageBox.h"
#include "platform/sql/Errors.h"
#include "platform/sql/GridModel.h"
#include "platform/ui/ExceptionHook.h"
#include "registers/TFrmCadastro.h"
#include "registers/TfrmReferenciaEnvio.h"
#include "shell/AppException.h"
#include "shell/BaseDados.h"
#include "shell/GradePesquisa.h"
#include "ui_TFSagreEntidade.h"

namespace dlg = platform::dialogs;
using platform::sql::DatasetState;
using platform::sql::FieldDef;
using platform::sql::FieldType;

namespace {

constexpr int kColunaCodigo = 2;  // CODAUDESP, the only column typed in

// The grid's titles; only the SAGRES code can be typed in, and a code typed
// and accepted runs `gravou`.
class ColunasEntidade : public shell::TTitulosGrade {
public:
    ColunasEntidade(std::function<void()> gravou, QObject* parent)
        : shell::TTitulosGrade({{"Empresa", 70},
                                {QString::fromUtf8("Descrição da Unidade"), 380},
                                {QString::fromUtf8("Código SAGRES"), 110}},
                               parent),
          gravou_(std::move(gravou)) {}

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = shell::TTitulosGrade::flags(index);
        if (index.column() != kColunaCodigo) f &= ~Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        // The same code handed back again (the editor closing) is no new edit.
        if (role == Qt::EditRole && index.data().toString().trimmed() == value.toString().trimmed())
            return true;
        if (!shell::TTitulosGrade::setData(index, value, role)) return false;
        gravou_();
        return true;
    }

private:
    std::function<void()> gravou_;
};

}  // namespace

TFSagreEntidade::TFSagreEntidade(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFSagreEntidade>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    DBGrid1 = ui_->DBGrid1;
    btnOK = ui_->btnOK;
    btncancelar = ui_->btncancelar;
    ui_->pnOrientacao->setText(QString::fromUtf8(
        "Ficam obrigados ao envio de remessa de dados e informações individualizados:\n\n"
        "    Prefeituras; \n    Câmaras municipais; \n    Entidades vinculadas ao regime "
        "próprio de previdência social – RPPS,\n\nAs outras entidades devem usar o mesmo Código "
        "SAGRES da Prefeitura"));

    sqlEntidade.setConnection(&shell::dm->Conexao);
    sqlEntidade.setSql("select * from TABEMPRESA");
    cdsEntidade.setProvider(&sqlEntidade);
    FieldDef empresa = CampoReferencia("EMPRESA", FieldType::Integer);
    empresa.key = true;
    FieldDef nome = CampoReferencia("NOME", FieldType::String, 80);
    nome.excludeFromUpdate = true;
    cdsEntidade.fieldDefs() = {empresa, nome, CampoReferencia("CODAUDESP", FieldType::Integer)};

    modelo_ = std::make_unique<platform::sql::GridModel>(&cdsEntidade);
    // Saved once the grid has taken the edit back: writing reads the dataset
    // again, which the grid's editor must not see while it is closing.
    titulos_ = std::make_unique<ColunasEntidade>(
        [this] {
            // The grid may hand the same edit back twice (Enter, then the editor closing).
            if (agendado_) return;
            agendado_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    agendado_ = false;
                    btnOKClick();
                },
                Qt::QueuedConnection);
        },
        nullptr);
    titulos_->setSourceModel(modelo_.get());
    cores_ = std::make_unique<shell::TCorLinhaGrade>(shell::PaletaQuente);
    // A blank SAGRES code stands out: $8080FF, $0000FF on the chosen row.
    cores_->DefineCorCelula([](const QModelIndex& i, bool destaque) {
        if (i.column() != kColunaCodigo || !i.data().toString().trimmed().isEmpty())
            return QColor();
        return destaque ? QColor(0xFF, 0x00, 0x00) : QColor(0xFF, 0x80, 0x80);
    });
    DBGrid1->setModel(titulos_.get());
    DBGrid1->setItemDelegate(cores_.get());
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    const auto larguras = [this] {
        DBGrid1->setColumnWidth(0, 70);
        DBGrid1->setColumnWidth(1, 380);
        DBGrid1->setColumnWidth(2, 110);
    };
    connect(titulos_.get(), &QAbstractItemModel::modelReset, this, larguras);
    connect(
        DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& atual) {
            if (atual.isValid() && cdsEntidade.active() && cdsEntidade.recNo() != atual.row() + 1)
                cdsEntidade.setRecNo(atual.row() + 1);
        });
    // A code the column cannot take is told by the program's error handler.
    connect(modelo_.get(), &platform::sql::GridModel::editFailed, this,
            [](const QString&, const platform::sql::Error& e) { platform::handleException(e); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TFSagreEntidade::~TFSagreEntidade() {
    DBGrid1->setModel(nullptr);
    cdsEntidade.close();
}

void TFSagreEntidade::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Protegido([this] {
        cdsEntidade.close();
        cdsEntidade.open();
        cdsEntidade.first();
        DBGrid1->setCurrentIndex(titulos_->index(0, kColunaCodigo));
    });
}

void TFSagreEntidade::btnOKClick() {
    // Applying the row changes the dataset the grid shows; a save started from
    // within a save is the same save.
    if (gravando_ || !cdsEntidade.active() || cdsEntidade.isEmpty()) return;
    gravando_ = true;
    struct Fim {
        bool& g;
        ~Fim() { g = false; }
    } fim{gravando_};

    const qlonglong empresa = cdsEntidade.fieldByName("EMPRESA").asInteger();
    const auto falhou = [](const QString& texto) {
        // The typed code stays on screen, still to be saved.
        dlg::show("ORVIK",
                  QString::fromUtf8("Não Foi Possivel Salvar o Relacionamento:") + "\n" + texto,
                  dlg::Icon::None, dlg::Buttons::Ok, dlg::Owner::application());
    };
    try {
        if (cdsEntidade.state() == DatasetState::Edit ||
            cdsEntidade.state() == DatasetState::Insert)
            cdsEntidade.post();
    } catch (const std::exception& e) {
        falhou(shell::TextoDoErro(e));
        return;
    }
    // Reading the locks, lifting them, writing the code and putting the locks
    // back happen in one transaction: all of it, or none.
    platform::sql::Query& q = shell::dm->qrAux;
    platform::sql::Value trava, diario;
    const auto executa = [&q, empresa](const QString& sql, const platform::sql::Value& data = {}) {
        q.close();
        q.setSql(sql);
        q.setParam("EMPRESA", empresa);
        if (data.isValid()) q.setParam("DATA", data);
        q.exec();
        q.close();
    };
    const auto levanta = [&] {
        q.close();
        q.setSql("select trava, travadiario from tabempresa where empresa = :EMPRESA");
        q.setParam("EMPRESA", empresa);
        q.open();
        if (!q.eof()) {
            trava = q.fieldByName("TRAVA").value();
            diario = q.fieldByName("TRAVADIARIO").value();
        }
        q.close();
        executa("update tabempresa set travadiario = Null, trava = Null where empresa = :EMPRESA");
    };
    // A lock that was not set stays unset.
    const auto repoe = [&] {
        if (diario.isValid() && !diario.isNull())
            executa("update tabempresa set travadiario = :DATA where empresa = :EMPRESA", diario);
        if (trava.isValid() && !trava.isNull())
            executa("update tabempresa set trava = :DATA where empresa = :EMPRESA", trava);
    };
    const int linha = cdsEntidade.recNo();
    const platform::sql::Value digitado = cdsEntidade.fieldByName("CODAUDESP").value();
    if (GravaNaTransacao(cdsEntidade, levanta, repoe, [&](const platform::sql::Error& e) {
            q.close();
            falhou(shell::TextoDoErro(e));
        }))
        return;
    // Nothing was written, though the row may have left the dataset's pending
    // changes before the locks failed: the table is read again and the typed
    // code put back as the row's pending change.
    Protegido([&] {
        cdsEntidade.close();
        cdsEntidade.open();
        cdsEntidade.setRecNo(linha);
        cdsEntidade.edit();
        cdsEntidade.fieldByName("CODAUDESP").setValue(digitado);
        cdsEntidade.post();
        DBGrid1->setCurrentIndex(titulos_->index(linha - 1, kColunaCodigo));
    });
}
