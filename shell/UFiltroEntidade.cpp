/*
 * Runs the entity-filter dialog. A button group of three radio items shows the entity panel or the
 * group panel. Leaving an edit looks up the typed code through the shared query dm->qrAtualiza and
 * opens a picker when the code is unknown. Imprime builds FILTRO_RETORNO from the choice. Every
 * handler runs through Executa and so through runDialogAction, so an error never unwinds through
 * the event loop. A typed code is parsed to a 32-bit integer before it is bound or written into
 * the clause, so the clause holds only the number QString::number prints.
 */
#include "shell/UFiltroEntidade.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <optional>

#include "platform/dialogs/MessageBox.h"
#include "platform/sql/Value.h"
#include "platform/ui/Focus.h"
#include "shell/BaseDados.h"
#include "shell/LocalizaEmpGrupo.h"
#include "shell/LocalizaEmpresa.h"
#include "shell/UFundo.h"
#include "ui_UFiltroEntidade.h"

namespace {

namespace dlg = platform::dialogs;

// The typed code as a whole number that fits the INTEGER code columns;
// nothing for any other text ("1 OR 1=1", "3a", "").
std::optional<qint32> CodigoInteiro(const QString& texto) {
    bool ok = false;
    // Surrounding blanks are dropped: " 42 " gives 42. "3a", "" and a value outside the qint32
    // range leave ok false.
    const qint32 codigo = texto.trimmed().toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return codigo;
}

// Through dm->qrAtualiza, `coluna` of the row `sql` (parameter :CODIGO) finds
// for the typed code; nothing when the text is no whole number or no row has
// that code. The query is closed again.
std::optional<QString> Consulta(const QString& sql, const QString& coluna, const QString& texto) {
    const std::optional<qint32> codigo = CodigoInteiro(texto);
    if (!codigo) return std::nullopt;
    // The query is shared through dm, so it is closed first to drop whatever another caller left
    // in it.
    platform::sql::Query& q = shell::dm->qrAtualiza;
    q.close();
    q.setSql(sql);
    q.setParam("CODIGO", platform::sql::Value(qlonglong(*codigo)));
    std::optional<QString> achado;
    try {
        q.open();
        // Only the first row is read; an empty result leaves achado empty.
        if (!q.isEmpty()) achado = q.fieldByName(coluna).asString();
    } catch (...) {
        // On an error the query is closed before the error goes on, so its next user never finds
        // it open.
        q.close();
        throw;
    }
    q.close();
    return achado;
}

const QString kSqlEmpresa = QStringLiteral("select nome from TABEMPRESA where empresa = :CODIGO");
const QString kSqlGrupo = QStringLiteral("select descricao from TABEMPGRUPO where GRUPO = :CODIGO");

}  // namespace

TFrmFiltroEntidade::TFrmFiltroEntidade(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFrmFiltroEntidade>()) {
    ui_->setupUi(this);
    // A title bar without system buttons, so the window itself offers no way to close.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    REntidade = ui_->REntidade;
    PAINELEMPRESA = ui_->PAINELEMPRESA;
    editempresa = ui_->editempresa;
    SpeedButton4 = ui_->SpeedButton4;
    LABELEMPRESA = ui_->LABELEMPRESA;
    PAINELGRUPO = ui_->PAINELGRUPO;
    edgrupo = ui_->edgrupo;
    spGrupo = ui_->spGrupo;
    LBLGRUPO = ui_->LBLGRUPO;
    btnimprimir = ui_->btnimprimir;

    // The ids 0, 1 and 2 are the values REntidadeItemIndex returns and Imprime switches on.
    itens_ = new QButtonGroup(this);
    itens_->addButton(ui_->rbConsolidado, 0);
    itens_->addButton(ui_->rbEntidade, 1);
    itens_->addButton(ui_->rbGrupo, 2);
    // "Consolidado" starts checked, so both panels start hidden.
    ui_->rbConsolidado->setChecked(true);
    PAINELEMPRESA->hide();
    PAINELGRUPO->hide();

    // By mouse or by the arrow keys, the newly chosen item shows its panel.
    connect(itens_, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        // idToggled fires for the button losing the check as well as the one gaining it; acting
        // only on the gain runs REntidadeClick once per change.
        if (marcado) Executa(&TFrmFiltroEntidade::REntidadeClick);
    });
    connect(SpeedButton4, &QToolButton::clicked, this,
            [this] { Executa(&TFrmFiltroEntidade::SpeedButton4Click); });
    connect(spGrupo, &QToolButton::clicked, this,
            [this] { Executa(&TFrmFiltroEntidade::spGrupoClick); });
    connect(btnimprimir, &QPushButton::clicked, this,
            [this] { Executa(&TFrmFiltroEntidade::btnimprimirClick); });
    editempresa->installEventFilter(this);
    edgrupo->installEventFilter(this);
}

TFrmFiltroEntidade::~TFrmFiltroEntidade() = default;

QRadioButton* TFrmFiltroEntidade::REntidadeItem(int index) const {
    return qobject_cast<QRadioButton*>(itens_->button(index));
}

int TFrmFiltroEntidade::REntidadeItemIndex() const { return itens_->checkedId(); }

void TFrmFiltroEntidade::reject() {}

void TFrmFiltroEntidade::Executa(void (TFrmFiltroEntidade::*handler)()) {
    runDialogAction(*this, [this, handler] { (this->*handler)(); });
}

bool TFrmFiltroEntidade::eventFilter(QObject* watched, QEvent* event) {
    // Only editempresa gets key moves. Return, Enter and Down go to the next control and Up to the
    // previous one. Returning true keeps the key from reaching the edit or the dialog.
    if (watched == editempresa && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Down:
                focusNextChild();
                return true;
            case Qt::Key_Up:
                focusPreviousChild();
                return true;
            default:
                break;
        }
    }
    if ((watched == editempresa || watched == edgrupo) && event->type() == QEvent::FocusOut) {
        // Leaving the edit, not the window: another window taking the focus
        // (a picker, a message) or the window closing does not count.
        const auto* saida = static_cast<QFocusEvent*>(event);
        // Focus taken by a menu (for example by pressing Alt) is not treated as leaving the edit.
        if (platform::ui::leavesControl(*static_cast<QWidget*>(watched), *saida) &&
            saida->reason() != Qt::MenuBarFocusReason)
            Executa(watched == editempresa ? &TFrmFiltroEntidade::editempresaExit
                                           : &TFrmFiltroEntidade::edgrupoExit);
    }
    // Focus events still go on to the base handler, so the edit receives its own FocusOut.
    return QDialog::eventFilter(watched, event);
}

void TFrmFiltroEntidade::REntidadeClick() {
    // -1 when no item is checked, which hides both panels.
    const int item = REntidadeItemIndex();
    PAINELEMPRESA->setVisible(item == 1);
    PAINELGRUPO->setVisible(item == 2);
}

// A typed code that is no whole number is not looked up: it is treated as a
// code that does not exist.
void TFrmFiltroEntidade::editempresaExit() {
    // An empty edit clears the name and opens no picker.
    if (editempresa->text().isEmpty()) {
        LABELEMPRESA->clear();
        return;
    }
    if (const auto nome = Consulta(kSqlEmpresa, "nome", editempresa->text())) {
        LABELEMPRESA->setText(*nome);
    } else {
        LABELEMPRESA->clear();
        // An unknown code opens the picker, which puts the focus back on the edit when it closes.
        SpeedButton4Click();
    }
}

void TFrmFiltroEntidade::edgrupoExit() {
    if (edgrupo->text().isEmpty()) {
        LBLGRUPO->clear();
        return;
    }
    if (const auto descricao = Consulta(kSqlGrupo, "descricao", edgrupo->text())) {
        LBLGRUPO->setText(*descricao);
    } else {
        LBLGRUPO->clear();
        spGrupoClick();
    }
}

void TFrmFiltroEntidade::SpeedButton4Click() {
    // The picker lives on the stack; its dataset is read before it is destroyed on return.
    TFrmPesquisaEmpresa FrmPesquisaEmpresa;
    // The code and name are copied only when the picker returned mrOk with a row.
    if (FrmPesquisaEmpresa.exec() == TFrmPesquisaEmpresa::mrOk &&
        !FrmPesquisaEmpresa.cdsLocEmpresa.isEmpty()) {
        editempresa->setText(FrmPesquisaEmpresa.cdsLocEmpresa.fieldByName("empresa").asString());
        LABELEMPRESA->setText(FrmPesquisaEmpresa.cdsLocEmpresa.fieldByName("nome").asString());
    }
    if (editempresa->isEnabled()) editempresa->setFocus();
}

void TFrmFiltroEntidade::spGrupoClick() {
    TFLocalizaEmpGrupo FLocalizaEmpGrupo;
    if (FLocalizaEmpGrupo.exec() == TFLocalizaEmpGrupo::mrOk &&
        !FLocalizaEmpGrupo.cdsLocGrupo.isEmpty()) {
        edgrupo->setText(FLocalizaEmpGrupo.cdsLocGrupo.fieldByName("grupo").asString());
        LBLGRUPO->setText(FLocalizaEmpGrupo.cdsLocGrupo.fieldByName("descricao").asString());
    }
    if (edgrupo->isEnabled()) edgrupo->setFocus();
}

void TFrmFiltroEntidade::btnimprimirClick() {
    // The dialog ends with mrOk (1) only when Imprime accepted the choice; otherwise it stays
    // open.
    if (Imprime()) done(mrOk);
}

// Builds FILTRO_RETORNO from the choice; false (dialog kept open, the field
// unchanged) when the choice is not complete.
bool TFrmFiltroEntidade::Imprime() {
    // C stays empty for "Consolidado" (index 0), which later yields a single blank.
    QString C;
    switch (REntidadeItemIndex()) {
        case 1: {
            if (editempresa->text().isEmpty()) {
                dlg::show("Atenção", "Empresa deve ser informada!", dlg::Icon::None,
                          dlg::Buttons::Ok, this);
                return false;
            }
            // The code is looked up again here rather than trusting the label, so the clause is
            // built only for a code that exists when printing.
            const auto nome = Consulta(kSqlEmpresa, "nome", editempresa->text());
            if (!nome) {
                LABELEMPRESA->clear();
                SpeedButton4Click();
                return false;
            }
            LABELEMPRESA->setText(*nome);
            // CodigoInteiro cannot be empty here, because Consulta succeeded on the same text.
            // Example: TABELA_ENT "d" and typed " 3" give "d.EMPRESA = 3".
            C = TABELA_ENT + ".EMPRESA" + " = " +
                QString::number(*CodigoInteiro(editempresa->text()));
            break;
        }
        case 2: {
            if (edgrupo->text().isEmpty()) {
                dlg::show("Atenção", "Grupo de Entidade deve ser informado!", dlg::Icon::None,
                          dlg::Buttons::Ok, this);
                return false;
            }
            const auto descricao = Consulta(kSqlGrupo, "descricao", edgrupo->text());
            if (!descricao) {
                LBLGRUPO->clear();
                spGrupoClick();
                return false;
            }
            LBLGRUPO->setText(*descricao);
            C = shell::FiltroEmpresasGrupo(TABELA_ENT + ".",
                                           QString::number(*CodigoInteiro(edgrupo->text())));
            // An empty condition is taken as a group without entities, and the dialog stays open.
            if (C.isEmpty()) {
                dlg::show("Atenção",
                          "Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !",
                          dlg::Icon::Information, dlg::Buttons::Ok, dlg::Owner::application());
                return false;
            }
            break;
        }
        default:
            break;
    }
    // For example, "d.EMPRESA = 3" gives " WHERE d.EMPRESA = 3 ", and an empty condition gives "
    // ".
    FILTRO_RETORNO = (C.trimmed().isEmpty() ? QString() : " WHERE " + C) + " ";
    return true;
}
