/*
 * Base dialog for registers that edit one record at a time beside a list. The list chain (sqlLista
 * → cdsLista → dsLista, shown in DBGrid1) is separate from the record dataset that the subclass
 * names. A subclass must call Declara after building its panel, passing the record dataset, the
 * list SELECT, the columns, the options and texts, the required fields, the first control and an
 * optional CPF edit; most handlers dereference decl_.registro. The first show opens the list.
 * Insert and Alter put the record in edit mode; OK posts it and applies it inside the global
 * transaction, then reloads the record and the list. Navigation moves the list cursor and loads
 * each CODIGO into the record, and the buttons are switched by mode through their "Tag"
 * properties.
 */
#include "registers/TFrmCadastro.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <functional>
#include <utility>

#include "components/EChkCPF.h"
#include "components/EDBDate.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/ui/ExceptionHook.h"
#include "registers/PrimeiroErroGravacao.h"
#include "shell/AppException.h"
#include "shell/BaseDados.h"
#include "shell/funcoes.h"
#include "ui_TFrmCadastro.h"

namespace dlg = platform::dialogs;
using platform::sql::ClientDataset;
using platform::sql::DatasetState;

namespace {

// Appended after a search condition; the conditions end in a space, so the text joins as "...
// WHERE CODIGO = :CODIGO ORDER BY CODIGO".
const QString kOrdem = QStringLiteral("ORDER BY CODIGO");
// Longest search text; the search compares it as a text of 255 characters.
constexpr int kTextoMaximo = 200;

void Marca(QWidget* w, const char* classe, int tag) {
    w->setProperty("Classe", classe);
    w->setProperty("Tag", tag);
}

// The same test as the subclass's Editando, but for any dataset passed to it.
bool Editando(const ClientDataset& cds) {
    return cds.state() == DatasetState::Edit || cds.state() == DatasetState::Insert;
}

}  // namespace

TFrmCadastro::TFrmCadastro(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFrmCadastro>()) {
    // The designer's widgets are copied into public members so that subclasses and the mode
    // functions can reach them by name.
    ui_->setupUi(this);
    BitInsirir = ui_->BitInsirir;
    BitAlterar = ui_->BitAlterar;
    BitExcluir = ui_->BitExcluir;
    spHelp = ui_->spHelp;
    spFirst = ui_->spFirst;
    spPrior = ui_->spPrior;
    spNext = ui_->spNext;
    spLast = ui_->spLast;
    BitOk = ui_->BitOk;
    BitCancelar = ui_->BitCancelar;
    BitSair = ui_->BitSair;
    PagMan = ui_->PagMan;
    TabCad = ui_->TabCad;
    TabVis = ui_->TabVis;
    lblPes = ui_->lblPes;
    edPesquisar = ui_->edPesquisar;
    rdOpcao = ui_->rdOpcao;
    rdCodigo = ui_->rdCodigo;
    rdDescricao = ui_->rdDescricao;
    BitPesquisar = ui_->BitPesquisar;
    DBGrid1 = ui_->DBGrid1;
    pnMsg = ui_->pnMsg;
    layCad = ui_->layCad;

    // The modes switch the buttons by their tags: 0 browse only, 55 edit only.
    for (QWidget* b :
         std::initializer_list<QWidget*>{BitInsirir, BitAlterar, BitExcluir, BitSair, spFirst,
                                         spPrior, spNext, spLast, BitPesquisar})
        Marca(b, "TRzBitBtn", 0);
    Marca(BitOk, "TRzBitBtn", 55);
    Marca(BitCancelar, "TRzBitBtn", 55);
    spHelp->setProperty("Tag", 99);
    spHelp->setVisible(false);
    edPesquisar->setProperty("Tag", 55);
    edPesquisar->setMaxLength(kTextoMaximo);
    DBGrid1->setProperty("Tag", 99);
    // No push button can become the default, so Enter in an edit never clicks a button; the event
    // filter uses Enter to move the focus instead.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    PagMan->setCurrentWidget(TabCad);

    // The list reads through the data module's connection. cdsLista takes its rows from sqlLista,
    // and dsLista feeds them to the grid.
    sqlLista.setConnection(&shell::dm->Conexao);
    cdsLista.setProvider(&sqlLista);
    dsLista.setDataSet(&cdsLista);
    // The checker is always created, but it is used only when Declara is given a CPF edit.
    EvCheckCPF1 = std::make_unique<TEvCheckCPF>();

    connect(BitInsirir, &QPushButton::clicked, this, [this] { BitInsirirClick(); });
    connect(BitAlterar, &QPushButton::clicked, this, [this] { BitAlterarClick(); });
    connect(BitExcluir, &QPushButton::clicked, this, [this] { BitExcluirClick(); });
    connect(BitOk, &QPushButton::clicked, this, [this] { BitOkClick(); });
    connect(BitCancelar, &QPushButton::clicked, this, [this] { BitCancelarClick(); });
    connect(BitSair, &QPushButton::clicked, this, [this] { BitSairClick(); });
    connect(BitPesquisar, &QPushButton::clicked, this, [this] { BitPesquisarClick(); });
    connect(spFirst, &QPushButton::clicked, this, [this] { spFirstClick(); });
    connect(spPrior, &QPushButton::clicked, this, [this] { spPriorClick(); });
    connect(spNext, &QPushButton::clicked, this, [this] { spNextClick(); });
    connect(spLast, &QPushButton::clicked, this, [this] { spLastClick(); });
    connect(spHelp, &QToolButton::clicked, this, [this] { spHelpClick(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) DBGrid1DblClick();
    });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { DBGrid1TitleClick(coluna); });
}

// The grid helper built on DBGrid1 and cdsLista is dropped before the datasets it was given are
// closed.
TFrmCadastro::~TFrmCadastro() {
    grade_.reset();
    cdsLista.close();
    if (decl_.registro) decl_.registro->close();
}

// Declara must be called before the dialog is first shown: showEvent reads decl_.selectLista, and
// the filter is installed only on the edits that exist in TabCad at this moment.
void TFrmCadastro::Declara(DeclaracaoCadastro declaracao, std::vector<CampoObrigatorio> campos,
                           QWidget* inicial, QLineEdit* cpf) {
    decl_ = std::move(declaracao);
    campos_ = std::move(campos);
    inicial_ = inicial;
    cpf_ = cpf;
    sqlLista.setSql(decl_.selectLista);
    grade_ = std::make_unique<shell::GradePesquisa>(*DBGrid1, cdsLista, shell::PaletaQuente,
                                                    decl_.colunas, nullptr);
    // Without tabs, both pages come out of PagMan, which is then hidden, and go into layForm at
    // PagMan's place. TabVis is inserted first with stretch 1, and TabCad is inserted after it at
    // the same index, so TabCad lands above the list.
    if (!decl_.comAbas) {
        PagMan->removeTab(PagMan->indexOf(TabVis));
        PagMan->removeTab(PagMan->indexOf(TabCad));
        PagMan->hide();
        const int onde = ui_->layForm->indexOf(PagMan);
        ui_->layForm->insertWidget(onde, TabVis, 1);
        ui_->layForm->insertWidget(onde, TabCad);
        TabCad->show();
        TabVis->show();
    }
    if (!decl_.comPesquisa)
        for (QWidget* w :
             std::initializer_list<QWidget*>{lblPes, edPesquisar, rdOpcao, BitPesquisar, pnMsg})
            w->hide();
    // Only QLineEdit and QComboBox get the filter; other controls in the panel keep Qt's own key
    // handling.
    for (QWidget* w : TabCad->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) w->installEventFilter(this);
}

void TFrmCadastro::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show opens the list, so a dialog shown again keeps its list and record as
    // they were.
    if (mostrado_) return;
    mostrado_ = true;
    Protegido([this] {
        cdsLista.close();
        sqlLista.setSql(decl_.selectLista);
        cdsLista.open();
        ListaAberta();
    });
    // Browse mode is set even when opening the list failed.
    ModoBrowse();
}

void TFrmCadastro::closeEvent(QCloseEvent* event) {
    if (decl_.registro) decl_.registro->close();
    cdsLista.close();
    QDialog::closeEvent(event);
}

// ---------------------------------------------------------------- modes

void TFrmCadastro::ModoBrowse() {
    // The search text stays usable while browsing, so that it reaches the search.
    const QString texto = edPesquisar->text();
    // After ModoConsulta, the search edit is enabled again, its base colour is set back to the
    // application's, and the saved text is restored.
    funcoes::ModoConsulta(this);
    edPesquisar->setEnabled(true);
    QPalette p = edPesquisar->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
    edPesquisar->setPalette(p);
    edPesquisar->setText(texto);
}

void TFrmCadastro::ModoEdit() { funcoes::ModoEdicao(this); }

// ---------------------------------------------------------------- record

void TFrmCadastro::CarregaRegistro(const QVariant& codigo) {
    ClientDataset& r = *decl_.registro;
    r.close();
    r.setParam("CODIGO", platform::sql::Value(codigo));
    r.open();
}

void TFrmCadastro::BitInsirirClick() {
    Protegido([this] {
        ModoEdit();
        ClientDataset& r = *decl_.registro;
        r.close();
        // The dataset is reopened with CODIGO 0 before append, so the row shown before is closed
        // out first.
        r.setParam("CODIGO", platform::sql::Value(qlonglong(0)));
        r.open();
        r.append();
        PagMan->setCurrentWidget(TabCad);
        if (inicial_) inicial_->setFocus();
    });
}

void TFrmCadastro::BitAlterarClick() {
    ClientDataset& r = *decl_.registro;
    // With nothing loaded, Alter does nothing and shows no message.
    if (!r.active() || r.isEmpty()) return;
    Protegido([this, &r] {
        ModoEdit();
        r.edit();
        PagMan->setCurrentWidget(TabCad);
        if (inicial_) inicial_->setFocus();
    });
}

// Date edits are tested with DateEmpty, and line edits and combos by their trimmed text, so "   "
// counts as empty. Any other control never counts as empty, so declaring it as required has no
// effect.
bool TFrmCadastro::CampoVazio(QWidget* controle) const {
    if (auto* d = qobject_cast<TEvDateEditBase*>(controle)) return d->DateEmpty();
    if (auto* e = qobject_cast<QLineEdit*>(controle)) return e->text().trimmed().isEmpty();
    if (auto* c = qobject_cast<QComboBox*>(controle)) return c->currentText().trimmed().isEmpty();
    return false;
}

void ShowMessage(const QString& texto) {
    dlg::show("ORVIK", texto, dlg::Icon::None, dlg::Buttons::Ok, dlg::Owner::application());
}

// Runs the steps in TransacaoGlobal, starting one only if none is open, and commits on success; a
// transaction that was already open is committed as well. On any exception it rolls back before
// explaining, through the caller's explica or TrataErroGravacao. An error that is not a database
// error is wrapped as one with its message. It returns true only after Confirma returns.
bool NaTransacao(const std::function<void()>& passos,
                 const std::function<void(const platform::sql::Error&)>& explica) {
    const auto conta = [&explica](const platform::sql::Error& e) {
        if (explica)
            explica(e);
        else
            shell::TrataErroGravacao(e);
    };
    const auto desfaz = [] {
        if (shell::TransacaoGlobal.Ativa()) shell::TransacaoGlobal.Desfaz();
    };
    try {
        if (!shell::TransacaoGlobal.Ativa()) shell::TransacaoGlobal.Inicia(shell::dm->Conexao);
        passos();
        shell::TransacaoGlobal.Confirma();
        return true;
    } catch (const platform::sql::Error& e) {
        // Explained once the transaction is undone.
        desfaz();
        conta(e);
        return false;
    } catch (const std::exception& e) {
        desfaz();
        conta(platform::sql::Error(QString::fromUtf8(e.what())));
        return false;
    }
}

void AplicaOuFalha(ClientDataset& r) {
    // The failing row's error, thrown again with its own kind once applying stopped.
    PrimeiroErroGravacao erro(
        r, platform::sql::ReconcileAction::Abort, [](const platform::sql::Error& e) {
            if (const auto* db = dynamic_cast<const platform::sql::DatabaseError*>(&e)) throw *db;
            throw e;
        });
    // applyUpdates(-1) returns the number of rows that failed, and any failure makes Explica throw
    // the first one. This throw reaches NaTransacao, which rolls back. With no pending change
    // nothing is applied.
    if (r.changeCount() > 0 && r.applyUpdates(-1) > 0) erro.Explica();
}

// The before step, the apply and the after step share one transaction, so a failure in the after
// step also undoes the rows that were applied.
bool GravaNaTransacao(ClientDataset& r, const std::function<void()>& antes,
                      const std::function<void()>& depois,
                      const std::function<void(const platform::sql::Error&)>& explica) {
    return NaTransacao(
        [&] {
            if (antes) antes();
            AplicaOuFalha(r);
            if (depois) depois();
        },
        explica);
}

bool TFrmCadastro::Grava() { return GravaNaTransacao(*decl_.registro); }

// The order is: pending look-ups, then the required fields in the declared order (the first empty
// one shows a message and takes the focus), then post, then the transactional apply, then the
// reload.
void TFrmCadastro::BitOkClick() {
    ConfirmaEdicao();
    for (const CampoObrigatorio& c : campos_) {
        if (!CampoVazio(c.controle)) continue;
        ShowMessage("Campo \"" + c.rotulo + "\" de Preenchimento Obrigatório");
        c.controle->setFocus();
        return;
    }
    ClientDataset& r = *decl_.registro;
    try {
        // The record is posted only in Edit or Insert. A record already posted but not yet applied
        // goes straight to Grava.
        if (Editando(r)) r.post();
    } catch (const platform::sql::ConversionError& e) {
        // A typed value its field cannot take, refused while the controls wrote the record
        // (before the post's own checks): told by the program's error handler; the record
        // stays in editing.
        platform::handleException(e);
        return;
    } catch (const std::exception&) {
        // The data module's post-error handler explained it; the record stays in editing.
        return;
    }
    if (!Grava()) {
        // Nothing was saved: the user's values stay in editing.
        if (!Editando(r) && r.active() && !r.isEmpty()) Protegido([&r] { r.edit(); });
        return;
    }
    Protegido([this, &r] {
        // The record is read again with the code the database gave it.
        const QVariant codigo = r.fieldByName("CODIGO").value();
        CarregaRegistro(codigo);
        ReabreLista();
    });
    ModoBrowse();
}

void TFrmCadastro::BitCancelarClick() {
    Protegido([this] {
        ClientDataset& r = *decl_.registro;
        // Cancel discards the edit and any pending updates, then rolls back the global transaction
        // if it is open, or else any transaction still open on the connection.
        if (Editando(r)) r.cancel();
        if (r.active() && r.changeCount() > 0) r.cancelUpdates();
        if (shell::TransacaoGlobal.Ativa())
            shell::TransacaoGlobal.Desfaz();
        else if (shell::dm->Conexao.inTransaction())
            shell::dm->Conexao.rollback();
    });
    ModoBrowse();
}

// perguntaAntes decides whether the question comes before or after the check for an empty record;
// an empty perguntaExcluir means no question is asked.
void TFrmCadastro::BitExcluirClick() {
    ClientDataset& r = *decl_.registro;
    const auto confirma = [this] {
        return decl_.perguntaExcluir.isEmpty() ||
               dlg::show("ORVIK", decl_.perguntaExcluir, dlg::Icon::Question, dlg::Buttons::YesNo,
                         dlg::Owner::none()) == dlg::Result::Yes;
    };
    if (decl_.perguntaAntes && !confirma()) return;
    if (!r.active() || r.isEmpty()) {
        if (!decl_.nadaSelecionado.isEmpty()) ShowMessage(decl_.nadaSelecionado);
        return;
    }
    if (!decl_.perguntaAntes && !confirma()) return;
    // The row is removed locally first; Grava then applies the delete inside the global
    // transaction.
    Protegido([&r] {
        if (Editando(r)) r.cancel();
        r.remove();
    });
    if (Grava()) {
        Protegido([this] { ReabreLista(); });
    } else {
        // The row was not deleted: the record comes back.
        Protegido([&r] {
            // Discarding the pending delete brings the row back into the record dataset.
            if (r.active() && r.changeCount() > 0) r.cancelUpdates();
        });
    }
    ModoBrowse();
}

void TFrmCadastro::BitSairClick() { close(); }

void TFrmCadastro::spHelpClick() { funcoes::AbreAjuda(decl_.topicoAjuda); }

// ---------------------------------------------------------------- list

void TFrmCadastro::ReabreLista() {
    // The list is reopened without changing its command text or parameters.
    cdsLista.close();
    cdsLista.open();
    ListaAberta();
}

void TFrmCadastro::ListaAberta() {
    // With 12 rows the text reads ".: 12 Registros encontrados."
    pnMsg->setText(".: " + QString::number(cdsLista.recordCount()) + " Registros encontrados.");
}

void TFrmCadastro::AbreLista(const QString& condicao,
                             const std::vector<std::pair<QString, QVariant>>& params) {
    cdsLista.close();
    // The condition is placed between the declared SELECT and the order, so the condition must fit
    // at the end of that SELECT.
    cdsLista.setCommandText(decl_.selectLista + " " + condicao + kOrdem);
    for (const auto& [nome, valor] : params) cdsLista.setParam(nome, platform::sql::Value(valor));
    cdsLista.open();
    ListaAberta();
}

void TFrmCadastro::AbreListaCompleta() {
    if (decl_.comPesquisa) {
        AbreLista({}, {});
        return;
    }
    // A list without search is never replaced: it is read again as it is.
    cdsLista.close();
    cdsLista.setCommandText(decl_.selectLista);
    cdsLista.open();
    ListaAberta();
}

void TFrmCadastro::BitPesquisarClick() {
    const QString texto = edPesquisar->text();
    Protegido([this, &texto] {
        if (rdDescricao->isChecked()) {
            // The text is wrapped as "%text%", so "SILVA" lists every NOME that contains it; the
            // text is not trimmed on this path.
            AbreLista(" WHERE NOME LIKE CAST(:PESQUISA AS VARCHAR(255)) ",
                      {{"PESQUISA", "%" + texto + "%"}});
            return;
        }
        // A code is a whole number; any other text finds nothing, and no text lists all.
        if (texto.trimmed().isEmpty()) {
            AbreListaCompleta();
            return;
        }
        bool ok = false;
        // " 15 " searches for code 15, while "15x" fails toInt and gives WHERE 1 = 0, an empty
        // list that reports 0 rows.
        const int codigo = texto.trimmed().toInt(&ok);
        if (ok)
            AbreLista(" WHERE CODIGO = :CODIGO ", {{"CODIGO", codigo}});
        else
            AbreLista(" WHERE 1 = 0 ", {});
    });
}

// A double-click discards any edit in progress without asking, then loads the clicked row and
// shows the panel.
void TFrmCadastro::DBGrid1DblClick() {
    if (!cdsLista.active() || cdsLista.isEmpty()) return;
    Protegido([this] {
        ClientDataset& r = *decl_.registro;
        if (Editando(r)) r.cancel();
        if (r.active() && r.changeCount() > 0) r.cancelUpdates();
        CarregaRegistro(cdsLista.fieldByName("CODIGO").value());
        PagMan->setCurrentWidget(TabCad);
    });
}

void TFrmCadastro::DBGrid1TitleClick(int coluna) {
    if (!cdsLista.active() || cdsLista.isEmpty()) return;
    // The clicked section index is used directly as the field index; Blob and Memo columns are not
    // sorted.
    if (coluna < 0 || coluna >= cdsLista.fieldCount()) return;
    const platform::sql::FieldDef& f = cdsLista.fieldDef(coluna);
    if (f.type == platform::sql::FieldType::Blob || f.type == platform::sql::FieldType::Memo)
        return;
    funcoes::OrdenaGridPorColuna(&cdsLista, &dsLista, f.name);
}

// First and Last reopen the whole list and jump to its end. Next and Prior first locate the record
// shown on the panel, so the step starts from that record and not from wherever the grid's cursor
// was. Any edit is discarded before the target row is loaded, and any exception ends in one
// generic message. Browse mode is always set at the end.
void TFrmCadastro::Navega(Passo passo) {
    try {
        ClientDataset& r = *decl_.registro;
        if (passo == Passo::Primeiro || passo == Passo::Ultimo) {
            AbreListaCompleta();
            if (passo == Passo::Primeiro)
                cdsLista.first();
            else
                cdsLista.last();
        } else {
            if (!cdsLista.active()) AbreListaCompleta();
            if (r.active() && !r.isEmpty())
                cdsLista.locate("CODIGO", r.fieldByName("CODIGO").value());
            if (passo == Passo::Proximo)
                cdsLista.next();
            else
                cdsLista.prior();
        }
        if (Editando(r)) r.cancel();
        if (r.active() && r.changeCount() > 0) r.cancelUpdates();
        // With an empty list no row is loaded, and the record stays as the cancel left it.
        if (!cdsLista.isEmpty()) CarregaRegistro(cdsLista.fieldByName("CODIGO").value());
    } catch (const std::exception&) {
        dlg::show("Erro", "Erro ao Abrir o Registro!", dlg::Icon::Error, dlg::Buttons::Ok,
                  dlg::Owner(this));
    }
    ModoBrowse();
}

void TFrmCadastro::spFirstClick() { Navega(Passo::Primeiro); }
void TFrmCadastro::spPriorClick() { Navega(Passo::Anterior); }
void TFrmCadastro::spNextClick() { Navega(Passo::Proximo); }
void TFrmCadastro::spLastClick() { Navega(Passo::Ultimo); }

// ---------------------------------------------------------------- keys

bool TFrmCadastro::CpfValido() {
    // Requires cpf_; the filter checks it before calling.
    EvCheckCPF1->setCPF(cpf_->text().trimmed());
    if (EvCheckCPF1->Valid()) return true;
    ShowMessage(decl_.cpfInvalido);
    return false;
}

// Enter or Down moves to the next control and Up to the previous one. Combos keep their arrows but
// still move on Enter. While the CPF is invalid, these keys do not let the focus leave the CPF
// edit.
bool TFrmCadastro::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
    auto* w = qobject_cast<QWidget*>(objeto);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    const bool combo = qobject_cast<QComboBox*>(w) != nullptr;
    // A combo box keeps its arrows for choosing an item.
    const bool desce = enter || (tecla == Qt::Key_Down && !combo);
    const bool sobe = tecla == Qt::Key_Up && !combo;
    if (!desce && !sobe) return QDialog::eventFilter(objeto, evento);
    if (cpf_ && w == cpf_ && !CpfValido()) return true;  // the focus stays on the CPF
    if (desce)
        focusNextChild();
    else
        focusPreviousChild();
    return true;  // Enter is swallowed
}
