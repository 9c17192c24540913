/*
 * Runs the bank statement filter dialog. The constructor wires the form's controls, wraps each
 * button handler so exceptions reach the platform hook, and filters focus and key events of the
 * dates, the two radio buttons and the two code edits. Escolhe switches between filtering by
 * account and by bank. Leaving a code edit checks the code against the database and opens the
 * matching picker when it is unknown. consultando_ stays raised while a picker or question is
 * open, so the focus changes they cause do not run the checks again.
 */
#include "reports/UFrmextrato.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopeGuard>
#include <utility>

#include "components/EDateEd.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/Query.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Focus.h"
#include "shell/Bancos.h"
#include "shell/BaseDados.h"
#include "shell/LocalizaConta.h"
#include "ui_UFrmextrato.h"

namespace {

// Whether a statement with one parameter finds a row.
bool Existe(const QString& sql, const QString& valor) {
    platform::sql::Query q(&shell::dm->Conexao);
    q.setSql(sql);
    // The statement passed in must name the :VALOR parameter; any row found counts as a match.
    q.setParam(QStringLiteral("VALOR"), valor);
    q.open();
    return !q.isEmpty();
}

}  // namespace

TFrmextrato::TFrmextrato(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmextrato>()) {
    ui->setupUi(this);
    DataInicial = ui->DataInicial;
    DataFinal = ui->DataFinal;
    editconta = ui->editconta;
    editbanco = ui->editbanco;
    chordem = ui->chordem;
    CHCAIXA = ui->CHCAIXA;
    checkdesconto = ui->checkdesconto;
    chpage = ui->chpage;
    DataInicial->setShowButton(true);
    DataFinal->setShowButton(true);
    dm_Extrato = std::make_unique<Tdm_Extrato>(this);

    // Each wrapped slot hands any exception to platform::handleCurrentException, so none escapes
    // back into Qt's signal dispatch.
    const auto protegido = [](auto fn) {
        return [fn] {
            try {
                fn();
            } catch (...) {
                platform::handleCurrentException();
            }
        };
    };
    connect(ui->checkconta, &QRadioButton::clicked, this, protegido([this] { checkcontaClick(); }));
    connect(ui->checkbanco, &QRadioButton::clicked, this, protegido([this] { checkbancoClick(); }));
    connect(ui->btnconsulta, &QToolButton::clicked, this,
            protegido([this] { btnconsultaClick(); }));
    connect(ui->btnconsultabancos, &QToolButton::clicked, this,
            protegido([this] { btnconsultabancosClick(); }));
    connect(ui->BitBtn1, &QPushButton::clicked, this, protegido([this] { BitBtn1Click(); }));
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // All six widgets get Enter/Down/Up navigation from eventFilter, but only the two code edits
    // run exit checks on focus-out.
    for (QWidget* w : std::initializer_list<QWidget*>{DataInicial, DataFinal, ui->checkconta,
                                                      ui->checkbanco, editconta, editbanco})
        w->installEventFilter(this);
    // Starts in account mode with the bank edit disabled; showEvent later moves the focus from the
    // account edit to the start date.
    Escolhe(true);
}

TFrmextrato::~TFrmextrato() = default;

void TFrmextrato::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    DataInicial->setFocus();
}

void TFrmextrato::Escolhe(bool conta) {
    ui->painelconta->setEnabled(conta);
    ui->painelbanco->setEnabled(!conta);
    editbanco->setEnabled(!conta);
    const QPalette base = QApplication::palette();
    // The inactive edit gets the palette's Button colour as its background: with conta false,
    // editconta turns grey and editbanco keeps the Base colour.
    for (auto [edit, ativo] : {std::pair{editconta, conta}, std::pair{editbanco, !conta}}) {
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, base.color(ativo ? QPalette::Base : QPalette::Button));
        edit->setPalette(p);
    }
    (conta ? editconta : editbanco)->setFocus();
}

void TFrmextrato::checkcontaClick() { Escolhe(true); }
void TFrmextrato::checkbancoClick() { Escolhe(false); }

void TFrmextrato::btnconsultaClick() {
    // The old value is restored on scope exit rather than cleared, so a call nested inside
    // editbancoExit keeps that method's flag raised.
    const bool antes = std::exchange(consultando_, true);
    const auto volta = qScopeGuard([&] { consultando_ = antes; });
    TFrmpesqconta picker(this);
    if (picker.exec() == TFrmpesqconta::mrOk)
        editconta->setText(picker.cdsLocDescon.fieldByName(QStringLiteral("conta")).asString());
    editconta->setFocus();
}

void TFrmextrato::btnconsultabancosClick() {
    const bool antes = std::exchange(consultando_, true);
    const auto volta = qScopeGuard([&] { consultando_ = antes; });
    TFRMBancos picker(this);
    if (picker.exec() == TFRMBancos::mrOk)
        editbanco->setText(picker.cdsBancos.fieldByName(QStringLiteral("Banco")).asString());
    else
        editbanco->clear();
}

void TFrmextrato::editcontaExit() {
    // An empty account means every account and is not looked up.
    if (editconta->text().isEmpty()) return;
    if (!Existe(QStringLiteral("select conta from descon where conta=:VALOR"), editconta->text()))
        btnconsultaClick();
}

void TFrmextrato::editbancoExit() {
    if (editbanco->text().isEmpty()) return;
    if (Existe(QStringLiteral("select nome from bancos where banco=:VALOR"), editbanco->text()))
        return;
    {
        // The question box takes the focus from editbanco; with the flag raised, that focus-out
        // does not rerun this check.
        const bool antes = std::exchange(consultando_, true);
        const auto volta = qScopeGuard([&] { consultando_ = antes; });
        if (platform::dialogs::confirm(QStringLiteral("Atenção"),
                                       QStringLiteral("Banco não cadastrado! Deseja cadastrar?")))
            btnconsultabancosClick();
    }
    editbanco->setFocus();
}

void TFrmextrato::BitBtn1Click() {
    if (!DataInicial->DateValue().isValid()) {
        platform::dialogs::show(QApplication::applicationName(),
                                QStringLiteral("Entre com a data inicial"));
        DataInicial->setFocus();
        return;
    }
    if (!DataFinal->DateValue().isValid()) {
        platform::dialogs::show(QApplication::applicationName(),
                                QStringLiteral("Entre com a data final"));
        DataFinal->setFocus();
        return;
    }
    Tdm_Extrato& m = *dm_Extrato;
    const bool porConta = ui->checkconta->isChecked();
    // "%" stands for every code: in account mode with a blank account, CONTA and BANCO are both
    // "%".
    m.CONTA = porConta && !editconta->text().trimmed().isEmpty() ? editconta->text()
                                                                 : QStringLiteral("%");
    m.BANCO = !porConta && !editbanco->text().isEmpty() ? editbanco->text() : QStringLiteral("%");
    // Both variants join DESCON; the ticked box adds a filter on C.BALCO so that those accounts
    // are left out.
    m.F = CHCAIXA->isChecked()
              ? QStringLiteral(
                    " INNER JOIN DESCON C ON A.CONTA = C.CONTA WHERE C.BALCO NOT LIKE '3111%' ")
              : QStringLiteral(" INNER JOIN DESCON C ON A.CONTA = C.CONTA ");
    m.FILTRA = checkdesconto->isChecked() ? QStringLiteral("D") : QString();
    // The dates go to the module as text, e.g. 5 March 2018 becomes "05/03/2018".
    m.datainicial = DataInicial->DateValue().toString(QStringLiteral("dd/MM/yyyy"));
    m.datafinal = DataFinal->DateValue().toString(QStringLiteral("dd/MM/yyyy"));
    m.CHCAIXA = CHCAIXA->isChecked();
    m.checkdesconto = checkdesconto->isChecked();
    m.chpage = chpage->isChecked();
    m.chordem = chordem->currentText();
    // The dialog stays open after printing, so the user can change the filters and print again; a
    // failed print shows the module's message.
    if (!m.IMPRIMIR()) platform::dialogs::show(QApplication::applicationName(), m.MsgErro());
}

bool TFrmextrato::eventFilter(QObject* objeto, QEvent* evento) {
    try {
        // leavesControl decides whether the focus went to another control of this dialog; only
        // then do the exit checks run.
        if (evento->type() == QEvent::FocusOut && !consultando_) {
            if (platform::ui::leavesControl(*static_cast<QWidget*>(objeto),
                                            *static_cast<QFocusEvent*>(evento))) {
                if (objeto == editconta) editcontaExit();
                if (objeto == editbanco) editbancoExit();
            }
        } else if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_F1 && (objeto == editconta || objeto == editbanco)) {
                if (objeto == editconta)
                    btnconsultaClick();
                else
                    btnconsultabancosClick();
                // F1 is consumed so the edit itself never receives it.
                return true;
            }
            // These keys move through the tab order and are consumed, so Enter never reaches the
            // dialog's default button.
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
                focusNextChild();
                return true;
            }
            if (tecla == Qt::Key_Up) {
                focusPreviousChild();
                return true;
            }
        }
    } catch (...) {
        platform::handleCurrentException();
    }
    // Every other event, and one whose handling threw, goes on to QDialog's own filter.
    return QDialog::eventFilter(objeto, evento);
}
