/*
 * The budget-unit charge registers (managers and expense authorizers) share this one form, and a
 * CargoPorUnidade constant chooses the table, its alias in the list, the data-module record
 * dataset, the texts and the help topic. The constructor builds the field panel, the field links
 * and the list SELECT from that constant and hands them to TFrmCadastro::Declara. While the record
 * is in Edit or Insert, leaving the agent or unit edit, or pressing OK through ConfirmaEdicao,
 * looks the typed code up in qrAux and writes the found values or nulls through Define; the picker
 * buttons fill the same fields from a search form. btnPasta2 inserts one row per unit in use
 * inside the global transaction, and BitExcluirTodos deletes every row of the table.
 */
#include "registers/TFrmAgPoliticoPorUnidade.h"

#include <QBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "components/EDBDate.h"
#include "components/VinculoCampo.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/Errors.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Focus.h"
#include "registers/TFrmPesqAgentePublico.h"
#include "registers/TFrmPesqUnidadeOrc.h"
#include "shell/AppException.h"
#include "shell/BaseDados.h"
#include "shell/UFundo.h"
#include "ui_TFrmAgPoliticoPorUnidade.h"

namespace dlg = platform::dialogs;
using platform::sql::ClientDataset;
using platform::sql::DatasetState;
using platform::sql::Value;

namespace {

// Characters the user may type into the unit code; a whole code loaded from
// the table is shown in full.
constexpr int kUnidadeDigitavel = 5;

// An OK-only box owned by the application, with the same title as the program's other messages.
void Mensagem(const QString& texto) {
    dlg::show("ORVIK", texto, dlg::Icon::None, dlg::Buttons::Ok, dlg::Owner::application());
}

// Any answer other than Yes, including closing the box, counts as a refusal.
bool Pergunta(const QString& texto) {
    return dlg::show("ORVIK", texto, dlg::Icon::Question, dlg::Buttons::YesNo,
                     dlg::Owner::none()) == dlg::Result::Yes;
}

// A failed write explained by the database-error translator.
void Explica(const std::exception& e) {
    // Database errors go to the save-error translator with all their details; any other exception
    // reaches the generic handler as its message text only.
    if (const auto* erro = dynamic_cast<const platform::sql::Error*>(&e))
        shell::TrataErroGravacao(*erro);
    else
        shell::TrataErroBanco(QString::fromUtf8(e.what()));
}

// Follows the pointer to member into the data module, so each subclass works on its own dataset
// (cdsGESTOR or cdsORDENADOR) through the same code.
ClientDataset& Registro(const CargoPorUnidade& c) { return shell::dm->*c.registro; }

// Fields follow the order of CargoPorUnidade: table, list alias, dataset, then the texts and the
// help topic; the window title and the panel label are two separate texts.
const CargoPorUnidade kGestores = {
    "MALDO_GESTOR",
    "G",
    &shell::Tdm::cdsGESTOR,
    "Cadastro de Gestores por Unidade Orçamentária ",
    "  Cadastro de Gestores por Unidade Orçamentária ",
    "Lista de Gestores de Despesa",
    "Atenção! não cadastre o mesmo gestor \rpara a mesma unidade no mesmo período!",
    "Cadastrar Gestor para todas as Unidade Orçamentárias",
    "Deseja Cadastrar o Mesmo Gestor para Todas a Unidades Orçamentárias?",
    "Gestores Cadastrados Com Sucesso!",
    "Deseja Realmente Excluir Toda a Lista de Gestores?",
    "::/IDH_Topic60.htm",
};

// Same layout as kGestores, for MALDO_ORDENADOR with alias "O"; cargo_ keeps a reference to this
// constant, which lives for the whole program.
const CargoPorUnidade kOrdenadores = {
    "MALDO_ORDENADOR",
    "O",
    &shell::Tdm::cdsORDENADOR,
    "Cadastro de Ordenador de Despesa",
    "  Cadastro de Ordenadores de Despesa",
    "Lista de Ordenadores de Despesa",
    "Atenção! não cadastre o mesmo ordenador \rpara a mesma unidade no mesmo período!",
    "Cadastrar Ordenador para todas as Unidade Orçamentárias",
    "Deseja Cadastrar o Mesmo Ordenador de Despesa para Todas a Unidades Orçamentárias?",
    "Ordenadores de Despesa Cadastrados Com Sucesso!",
    "Deseja Realmente Excluir Toda a Lista de Ordenadores?",
    "::/IDH_Topic50.htm",
};

// The charge texts are UTF-8 literals with accented letters, so they are converted as UTF-8 and
// not as Latin-1.
QString U8(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// Only the constant differs between the two subclasses; every method reads it through cargo_.
TFrmAgPoliticoGestorUnidade::TFrmAgPoliticoGestorUnidade(QWidget* parent)
    : TFrmAgPoliticoPorUnidade(parent, kGestores) {}

TFrmAgPoliticoOrdenador::TFrmAgPoliticoOrdenador(QWidget* parent)
    : TFrmAgPoliticoPorUnidade(parent, kOrdenadores) {}

TFrmAgPoliticoPorUnidade::TFrmAgPoliticoPorUnidade(QWidget* parent, const CargoPorUnidade& cargo)
    : TFrmCadastro(parent),
      cargo_(cargo),
      campos_(std::make_unique<Ui::TFrmAgPoliticoPorUnidade>()) {
    setWindowTitle(U8(cargo.titulo));
    // The panel goes into TabCad's layout; the buttons, the list and the tabs come from the base
    // class's own form.
    auto* painel = new QWidget(TabCad);
    campos_->setupUi(painel);
    layCad->addWidget(painel);
    DBEdit1 = campos_->DBEdit1;
    DBEdit2 = campos_->DBEdit2;
    DBText1 = campos_->DBText1;
    DBText2 = campos_->DBText2;
    DBText3 = campos_->DBText3;
    EvDBDateEdit1 = campos_->EvDBDateEdit1;
    EvDBDateEdit2 = campos_->EvDBDateEdit2;
    btnPasta = campos_->btnPasta;
    btnPasta1 = campos_->btnPasta1;
    btnPasta2 = campos_->btnPasta2;
    campos_->lblTitulo->setText(U8(cargo.painel));
    campos_->lblLista->setText(U8(cargo.lista));
    // The warning marks its line breaks with carriage returns, and a QLabel breaks lines only on
    // '\n'.
    campos_->lblAviso->setText(U8(cargo.aviso).replace('\r', '\n'));
    btnPasta2->setText(U8(cargo.botaoTodas));

    // "&Excluir Todos" sits in the top bar after "&Excluir"; browse mode only.
    BitExcluirTodos = new QPushButton(QStringLiteral("&Excluir Todos"), BitExcluir->parentWidget());
    // The new button is placed right after BitExcluir only when the bar's layout is a box layout;
    // otherwise it stays an unplaced child of the bar.
    if (auto* barra = qobject_cast<QBoxLayout*>(BitExcluir->parentWidget()->layout()))
        barra->insertWidget(barra->indexOf(BitExcluir) + 1, BitExcluirTodos);
    BitExcluirTodos->setAutoDefault(false);
    BitExcluirTodos->setProperty("Classe", "TRzBitBtn");
    // Tag 0 groups it with the browse-mode buttons, so it is switched off while a record is being
    // edited.
    BitExcluirTodos->setProperty("Tag", 0);
    // The pick buttons work in edit mode only.
    for (QPushButton* b : {btnPasta, btnPasta1, btnPasta2}) {
        b->setAutoDefault(false);
        b->setProperty("Classe", "TRzBitBtn");
        b->setProperty("Tag", 55);
    }

    // Every control below is tied to this one data source, so all of them show and write the same
    // row of the cargo's dataset.
    ClientDataset& registro = Registro(cargo);
    dsRegistro.setDataSet(&registro);
    // The links are created with the edits as their targets; Define and ConfirmaEdicao find them
    // again through VinculoCampo::De.
    new VinculoCampo(DBEdit1, &dsRegistro, "CODIGO_AG");
    new VinculoCampo(DBEdit2, &dsRegistro, "UNIDADE");
    new VinculoCampo(DBText1, &dsRegistro, "CPF");
    new VinculoCampo(DBText2, &dsRegistro, "NOME");
    new VinculoCampo(DBText3, &dsRegistro, "NOME_UNIDADE");
    EvDBDateEdit1->setDataSource(&dsRegistro);
    EvDBDateEdit1->setDataField("DTINI");
    EvDBDateEdit1->setShowButton(true);
    EvDBDateEdit2->setDataSource(&dsRegistro);
    EvDBDateEdit2->setDataField("DTFIM");
    EvDBDateEdit2->setShowButton(true);

    connect(BitExcluirTodos, &QPushButton::clicked, this, [this] { BitExcluirTodosClick(); });
    connect(btnPasta, &QPushButton::clicked, this, [this] { btnPastaClick(); });
    connect(btnPasta1, &QPushButton::clicked, this, [this] { btnPasta1Click(); });
    connect(btnPasta2, &QPushButton::clicked, this, [this] { btnPasta2Click(); });

    // The alias is spliced into every column. For managers the query reads "SELECT DISTINCT
    // G.CODIGO, G.CODIGO_AG, A.CPF, A.NOME, G.UNIDADE, ... FROM MALDO_GESTOR G INNER JOIN
    // MALDO_AGENTEPOLITICO A ... LEFT JOIN TABUNIDADE T ...". The inner join drops rows whose
    // agent is missing, while the left join keeps rows whose unit has no name.
    const QString a = QString::fromLatin1(cargo.alias);
    DeclaracaoCadastro d;
    d.registro = &registro;
    d.selectLista = "SELECT DISTINCT " + a + ".CODIGO, " + a + ".CODIGO_AG, A.CPF, A.NOME, " + a +
                    ".UNIDADE, T.NOME AS NOME_UNIDADE, " + a + ".DTINI, " + a + ".DTFIM FROM " +
                    QString::fromLatin1(cargo.tabela) + " " + a +
                    " INNER JOIN MALDO_AGENTEPOLITICO A ON A.CODIGO = " + a +
                    ".CODIGO_AG LEFT JOIN TABUNIDADE T ON T.CODLO = " + a + ".UNIDADE";
    // The agent's code is read for the record but not shown in the list.
    d.colunas = {{"COD", 50}, {{}, 0},          {{}, 100}, {{}, 220},
                 {"COD", 70}, {"UNIDADE", 220}, {{}, 80},  {{}, 80}};
    d.topicoAjuda = QString::fromLatin1(cargo.topicoAjuda);
    // Without tabs, Declara stacks the edit panel above the list. Without search, the search
    // controls are hidden and Navega rereads the list exactly as declared.
    d.comAbas = false;
    d.comPesquisa = false;
    // OK checks the required fields in this order: agent, unit, start date. DBEdit1 takes the
    // focus on insert and on edit, and Declara installs the key filter on the panel's edits that
    // this class's eventFilter extends.
    Declara(std::move(d),
            {{DBEdit1, U8("Agente Político")},
             {DBEdit2, U8("Unidade Orçamentária")},
             {EvDBDateEdit1, U8("Data Início")}},
            DBEdit1);
    // Column 1 is CODIGO_AG. It is hidden now and hidden again after every reset of the grid's
    // model, so a reopened list does not show it.
    DBGrid1->setColumnHidden(1, true);
    connect(DBGrid1->model(), &QAbstractItemModel::modelReset, this,
            [this] { DBGrid1->setColumnHidden(1, true); });
}

TFrmAgPoliticoPorUnidade::~TFrmAgPoliticoPorUnidade() = default;

bool TFrmAgPoliticoPorUnidade::Editando() const {
    // Only Edit and Insert count, so in browse mode or with the dataset closed the look-ups and
    // the pickers leave the record alone.
    const DatasetState s = Registro(cargo_).state();
    return s == DatasetState::Edit || s == DatasetState::Insert;
}

// An empty Value clears its field. For each pair the field is written first, and then the link of
// its edit is reset; CPF, NOME and NOME_UNIDADE have no edit here, so no link is reset for them.
void TFrmAgPoliticoPorUnidade::Define(const std::vector<std::pair<const char*, Value>>& valores) {
    ClientDataset& r = Registro(cargo_);
    for (const auto& [campo, valor] : valores) {
        r.fieldByName(campo).setValue(valor);
        // The edit of the field shows it again, dropping the text that was typed.
        QWidget* edit = qstrcmp(campo, "CODIGO_AG") == 0 ? DBEdit1
                        : qstrcmp(campo, "UNIDADE") == 0 ? DBEdit2
                                                         : nullptr;
        if (VinculoCampo* v = VinculoCampo::De(edit)) v->Link().reset();
    }
}

// ---------------------------------------------------------------- look-ups

void TFrmAgPoliticoPorUnidade::DBEdit1Exit() {
    const QString texto = DBEdit1->text().trimmed();
    // A blank edit, or a record not being edited, returns without touching anything, so clearing
    // the text does not clear the agent already in the record.
    if (texto.isEmpty() || !Editando()) return;
    const auto limpa = [this] {
        Define({{"CODIGO_AG", Value()}, {"CPF", Value()}, {"NOME", Value()}});
        Mensagem(U8("Código do Agente Político não Encontrada!"));
    };
    // An agent code is a whole number; any other text names no agent.
    bool ok = false;
    // For example, "12" looks up agent 12. Text such as "12a", "1.5" or a number beyond the int
    // range fails toInt, which clears the agent and shows the message.
    const int codigo = texto.toInt(&ok);
    if (!ok) {
        limpa();
        return;
    }
    // qrAux is shared through the data module, so it is closed before it is reused and closed
    // again once read.
    platform::sql::Query& q = shell::dm->qrAux;
    q.close();
    q.setSql("SELECT CODIGO, CPF, NOME FROM MALDO_AGENTEPOLITICO WHERE CODIGO = :CODIGO");
    q.setParam("CODIGO", codigo);
    q.open();
    if (q.eof()) {
        q.close();
        limpa();
        return;
    }
    // The values are copied out while the query is still open, because it is closed right after.
    const Value ag = q.fieldByName("CODIGO").value();
    const Value cpf = q.fieldByName("CPF").value();
    const Value nome = q.fieldByName("NOME").value();
    q.close();
    // The stored CODIGO is written, not the typed text, so a typed " 007" becomes 7.
    Define({{"CODIGO_AG", ag}, {"CPF", cpf}, {"NOME", nome}});
}

void TFrmAgPoliticoPorUnidade::DBEdit2Exit() {
    const QString texto = DBEdit2->text().trimmed();
    if (texto.isEmpty() || !Editando()) return;
    // The typed beginning is completed to the first whole code it begins; the
    // units of power 99 are not offered.
    platform::sql::Query& q = shell::dm->qrAux;
    q.close();
    q.setSql(
        "SELECT DISTINCT CODLO, NOME FROM TABUNIDADE WHERE PODER <> 99 AND CODLO STARTING WITH "
        "CAST(:CODLO AS VARCHAR(255)) ORDER BY CODLO");
    // The parameter is the typed prefix. With units 0201 and 0202, typing "02" takes 0201, the
    // first one in CODLO order.
    q.setParam("CODLO", texto);
    q.open();
    if (q.eof()) {
        q.close();
        // An unknown prefix clears both the unit code and its name, so no stale name remains next
        // to an empty code.
        Define({{"UNIDADE", Value()}, {"NOME_UNIDADE", Value()}});
        Mensagem(U8("Unidade Orçamentária não Encontrada!"));
        return;
    }
    const Value codlo = q.fieldByName("CODLO").value();
    const Value nome = q.fieldByName("NOME").value();
    q.close();
    Define({{"UNIDADE", codlo}, {"NOME_UNIDADE", nome}});
}

// The base class's BitOkClick calls this before the required-field check. If OK is pressed while
// the focus is still in a changed agent or unit edit, that edit's look-up runs first, so the
// record holds the looked-up value and not raw text. An edit that was not modified is not looked
// up again.
void TFrmAgPoliticoPorUnidade::ConfirmaEdicao() {
    if (!Editando()) return;
    QWidget* foco = focusWidget();
    if (foco == DBEdit1 && VinculoCampo::De(DBEdit1)->Link().isModified())
        DBEdit1Exit();
    else if (foco == DBEdit2 && VinculoCampo::De(DBEdit2)->Link().isModified())
        DBEdit2Exit();
}

bool TFrmAgPoliticoPorUnidade::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut && (objeto == DBEdit1 || objeto == DBEdit2)) {
        // Leaving the edit for another control of the program; not the window
        // losing its activation to a message or a picker, nor the window closing.
        if (platform::ui::leavesControl(*static_cast<QWidget*>(objeto),
                                        *static_cast<QFocusEvent*>(evento))) {
            Protegido([this, objeto] {
                if (objeto == DBEdit1)
                    DBEdit1Exit();
                else
                    DBEdit2Exit();
            });
        }
    }
    // The length after the key is the current length, minus the selection, plus the typed text.
    // "12345" with nothing selected blocks a sixth character (5−0+1=6>5), while with "45" selected
    // the result is 4 and the key passes. Keys with no printable text (arrows, Backspace, Enter)
    // are never blocked here, and returning true swallows the key.
    if (evento->type() == QEvent::KeyPress && objeto == DBEdit2) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        if (!texto.isEmpty() && texto.at(0).isPrint() &&
            DBEdit2->text().size() - DBEdit2->selectedText().size() + texto.size() >
                kUnidadeDigitavel)
            return true;
    }
    // Every other event, including the focus events handled above, goes on to the base filter,
    // which moves the focus on Enter and on the arrows.
    return TFrmCadastro::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- pickers

void TFrmAgPoliticoPorUnidade::btnPastaClick() {
    TFrmPesqAgentePublico picker(this);
    // Editing is checked only after the picker closes. A cancelled picker or one with no row
    // clears the agent fields rather than keeping the previous agent.
    const bool escolheu = MostraFormComFundo(picker) == TFrmPesquisaCadastro::mrOk;
    if (Editando()) {
        ClientDataset& q = picker.Query1;
        const bool linha = escolheu && q.active() && !q.isEmpty();
        Define({{"CODIGO_AG", linha ? q.fieldByName("CODIGO").value() : Value()},
                {"CPF", linha ? q.fieldByName("CPF").value() : Value()},
                {"NOME", linha ? q.fieldByName("NOME").value() : Value()}});
    }
    // The focus goes back to the agent edit whether or not anything was chosen.
    DBEdit1->setFocus();
}

void TFrmAgPoliticoPorUnidade::btnPasta1Click() {
    TFrmPesqUnidadeOrc picker(this);
    const bool escolheu = MostraFormComFundo(picker) == TFrmPesquisaCadastro::mrOk;
    if (Editando()) {
        ClientDataset& q = picker.Query1;
        const bool linha = escolheu && q.active() && !q.isEmpty();
        Define({{"UNIDADE", linha ? q.fieldByName("CODLO").value() : Value()},
                {"NOME_UNIDADE", linha ? q.fieldByName("NOME").value() : Value()}});
    }
    DBEdit1->setFocus();
}

// ---------------------------------------------------------------- bulk and delete-all

void TFrmAgPoliticoPorUnidade::btnPasta2Click() {
    if (!Editando()) return;
    // The pending look-up runs first, so the agent code checked below is the one that was looked
    // up.
    ConfirmaEdicao();
    if (DBEdit1->text().trimmed().isEmpty()) {
        Mensagem(U8("Selecione um Agente Político Antes de Continuar!, Operação Cancelada."));
        return;
    }
    if (EvDBDateEdit1->DateEmpty()) {
        Mensagem(U8("Data Inicial não pode Ser Vázia!, Operação Cancelada."));
        return;
    }
    if (!Pergunta(U8(cargo_.perguntaTodas))) return;

    ClientDataset& r = Registro(cargo_);
    // The agent is taken from the record, but the dates are taken from their edits. An empty end
    // date becomes null, so the new rows have no end.
    const Value agente = r.fieldByName("CODIGO_AG").value();
    const Value inicio = EvDBDateEdit1->DateValue();
    const Value fim = EvDBDateEdit2->DateEmpty() ? Value() : Value(EvDBDateEdit2->DateValue());

    // The units in use in the exercise.
    ClientDataset& unidades = shell::dm->cdsAux;
    QStringList codigos;
    try {
        // The query and its parameters for the exercise year come from the unit picker's helper.
        // cdsAux runs that query, and only CODLO is kept from it.
        const auto c =
            TFrmPesqUnidadeOrc::UnidadesEmUso(TFrmPesqUnidadeOrc::AnoExercicio(), {}, true);
        unidades.close();
        unidades.setCommandText(c.sql);
        for (const auto& [nome, valor] : c.params) unidades.setParam(nome, Value(valor));
        unidades.open();
        for (unidades.first(); !unidades.eof(); unidades.next())
            codigos << unidades.fieldByName("CODLO").asString();
        unidades.close();
    } catch (const std::exception& e) {
        // If the units cannot be read, the program's handler reports it and nothing is inserted.
        platform::handleException(e);
        return;
    }
    if (codigos.isEmpty()) {
        Mensagem(U8("Nenhuma Unidade Orçamentária Encontrada, Operação Cancelada!"));
        return;
    }

    // Every unit gets a new row, all in one transaction or none. The record on
    // screen is not written: a stored row being changed stays as it was.
    platform::sql::Query& q = shell::dm->qrAux;
    // primeiro stays invalid until the first insert. CODIGO is sent as 0, and the value that
    // RETURNING gives back for the first unit is kept in primeiro.
    Value primeiro;
    try {
        // An open global transaction is reused rather than a second one being started; either way,
        // Confirma commits every inserted row together.
        if (!shell::TransacaoGlobal.Ativa()) shell::TransacaoGlobal.Inicia(shell::dm->Conexao);
        q.close();
        q.setSql("INSERT INTO " + QString::fromLatin1(cargo_.tabela) +
                 " (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (0, :AGENTE, :UNIDADE, "
                 ":INICIO, :FIM) RETURNING CODIGO");
        // With units 0101, 0102 and 0201, three rows are inserted for the same agent and dates,
        // and primeiro holds the code returned for 0101.
        for (const QString& codlo : codigos) {
            q.close();
            q.setParam("AGENTE", agente);
            q.setParam("UNIDADE", codlo);
            q.setParam("INICIO", inicio);
            q.setParam("FIM", fim);
            q.open();
            if (!primeiro.isValid()) primeiro = q.fieldByName("CODIGO").value();
        }
        q.close();
        shell::TransacaoGlobal.Confirma();
    } catch (const std::exception& e) {
        q.close();
        // The rollback runs only if the transaction is still open.
        if (shell::TransacaoGlobal.Ativa()) shell::TransacaoGlobal.Desfaz();
        // Nothing was written; the record stays in editing as typed.
        Explica(e);
        return;
    }

    Mensagem(U8(cargo_.sucessoTodas));
    // The edit in progress and any pending changes are discarded before primeiro is loaded, so the
    // panel shows a stored row instead of the unsaved one.
    Protegido([this, &r, &primeiro] {
        if (Editando()) r.cancel();
        if (r.active() && r.changeCount() > 0) r.cancelUpdates();
        // The screen shows the first unit's row, and the list every new one.
        CarregaRegistro(primeiro);
        ReabreLista();
    });
    ModoBrowse();
}

void TFrmAgPoliticoPorUnidade::BitExcluirTodosClick() {
    // Without a WHERE clause, the delete removes every row of the cargo's table for every unit and
    // period. It runs on qrAux directly, outside TransacaoGlobal.
    if (!Pergunta(U8(cargo_.perguntaExcluirTodos))) return;
    platform::sql::Query& q = shell::dm->qrAux;
    try {
        q.close();
        q.setSql("DELETE FROM " + QString::fromLatin1(cargo_.tabela));
        q.exec();
        q.close();
    } catch (const std::exception& e) {
        q.close();
        Explica(e);
        return;
    }
    // Only the list is reread; the record dataset and the panel are left as they were.
    Protegido([this] { ReabreLista(); });
    Mensagem(U8("Operação Realizada com Sucesso!"));
}
