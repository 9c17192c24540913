#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOption>

#include "app/TelasCadastros.h"
#include "components/EDBDate.h"
#include "registers/TFrmAgPoliticoPorUnidade.h"
#include "registers/TFrmPesqAgentePublico.h"
#include "registers/TFrmPesqUnidadeOrc.h"
#include "support.h"

using namespace cadastros;
using platform::dialogs::Result;

namespace {

// Units in use added to the demo's six and the fixture's unit of power 99, so that the exercise
// has twelve; two of them share the beginning "02006".
const char* const kUnidades[][3] = {
    {"0200601", "SECRETARIA DE OBRAS", "9611"},
    {"0200602", "SECRETARIA DE OBRAS - FUNDO", "9612"},
    {"0200701", "SECRETARIA DE AGRICULTURA", "9613"},
    {"0200801", "SECRETARIA DE CULTURA", "9614"},
    {"0200901", "SECRETARIA DE ASSISTÊNCIA SOCIAL", "9615"},
};

// The managers register on the demo with the register fixture, twelve units in use, and
// one manager row whose agent no longer exists.
class Gestores : public TelaTest<TFrmAgPoliticoGestorUnidade> {
protected:
    void Prepara() override {
        for (const auto& u : kUnidades) {
            Executa(QString::fromUtf8("INSERT INTO TABUNIDADE (CODLO, NOME, PODER, ORGAO, UNIDADE) "
                                      "VALUES ('%1', '%2', '02', '%3', '%4')")
                        .arg(u[0], u[1], QString(u[0]).mid(2, 3), QString(u[0]).mid(5, 2)));
            Executa(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, "
                                   "UNIDADE, EXTRA, BALCO) VALUES (%1, 1, '%2', '02', '%3', '%4', "
                                   "'N', '339030')")
                        .arg(u[2], u[0], QString(u[0]).mid(2, 3), QString(u[0]).mid(5, 2)));
        }
        Executa(
            "INSERT INTO MALDO_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES "
            "(0, 999, '0200201', '2018-01-01')");
    }

    QString Campo(const char* nome) {
        auto& r = shell::dm->cdsGESTOR;
        const bool editando = r.state() == platform::sql::DatasetState::Insert ||
                              r.state() == platform::sql::DatasetState::Edit;
        return r.active() && (editando || !r.isEmpty()) ? r.fieldByName(nome).asString()
                                                        : QString("<vazio>");
    }
    void Carrega(const QString& codigo) {
        const int linha = int(Lista().indexOf(codigo));
        ASSERT_GE(linha, 0) << codigo.toStdString();
        pickers::clicaDuploLinha(*form->DBGrid1, linha);
        ASSERT_EQ(Campo("CODIGO"), codigo);
    }
    // Types into an edit and leaves it for the start date, as the user does.
    void Sai(QLineEdit* edit, const QString& texto) {
        Digita(edit, texto);
        form->EvDBDateEdit1->setFocus();
    }
    QString Linha(const QString& codigo) {
        return Um(
            "SELECT CODIGO_AG || '|' || UNIDADE || '|' || DTINI || '|' || "
            "COALESCE(CAST(DTFIM AS VARCHAR(10)), 'NULL') FROM MALDO_GESTOR WHERE CODIGO = " +
            codigo);
    }
    void LogIntacto() { EXPECT_EQ(Um("SELECT COUNT(*) FROM LOG_DB"), log); }
};

TEST_F(Gestores, OpensWithoutTabsOrSearchAndShowsTheUnitName) {
    EXPECT_EQ(form->windowTitle(), U8("Cadastro de Gestores por Unidade Orçamentária "));
    EXPECT_FALSE(form->PagMan->isVisible());
    EXPECT_TRUE(form->TabCad->isVisible());
    EXPECT_TRUE(form->DBGrid1->isVisible());
    EXPECT_FALSE(form->edPesquisar->isVisible());
    EXPECT_FALSE(form->pnMsg->isVisible());
    // The row whose agent is gone is not listed.
    EXPECT_EQ(Lista(), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Lista(5), QStringList({U8("GABINETE DA PREFEITA"), U8("CÂMARA MUNICIPAL"),
                                     U8("FUNDO MUNICIPAL DE PREVIDÊNCIA")}));
    // Browse mode: the pick buttons wait for editing, "&Excluir Todos" does not.
    EXPECT_FALSE(form->btnPasta->isEnabled());
    EXPECT_FALSE(form->btnPasta2->isEnabled());
    EXPECT_TRUE(form->BitExcluirTodos->isEnabled());
    EXPECT_EQ(form->btnPasta2->text(), U8("Cadastrar Gestor para todas as Unidade Orçamentárias"));

    // A stored row loaded into the panel shows its unit's name.
    Carrega("2");
    EXPECT_EQ(form->DBEdit2->text(), "0100101");
    EXPECT_EQ(form->DBText3->text(), U8("CÂMARA MUNICIPAL"));
    EXPECT_EQ(form->DBText2->text(), U8("ANTÔNIO CARLOS DE LIMA"));
    EXPECT_EQ(form->DBText1->text(), "23456789173");
}

TEST_F(Gestores, RegisteredForTheMainWindow) {
    shell::RegistroTelas telas;
    RegistraTelasCadastros(telas);
    QWidget dono;
    for (const char* nome : {"TFrmAgPoliticoGestorUnidade", "TFrmAgPoliticoOrdenador"}) {
        auto tela = telas.cria(nome, &dono);
        ASSERT_NE(tela, nullptr) << nome;
        EXPECT_EQ(tela->metaObject()->className(), QString(nome));
    }
    auto ordenadores = telas.cria("TFrmAgPoliticoOrdenador", &dono);
    EXPECT_EQ(ordenadores->windowTitle(), "Cadastro de Ordenador de Despesa");
}

// Insert, change, cancel and delete as a user would; every row is read back by SQL and the
// audit log gains nothing.
TEST_F(Gestores, InsertChangeCancelAndDelete) {
    form->BitInsirir->click();
    ASSERT_TRUE(Editando());
    EXPECT_EQ(QApplication::focusWidget(), form->DBEdit1);
    Sai(form->DBEdit1, "3");
    EXPECT_EQ(form->DBText2->text(), U8("JOÃO BATISTA DA CONCEIÇÃO"));
    Sai(form->DBEdit2, "02003");
    EXPECT_EQ(form->DBEdit2->text(), "0200301");
    EXPECT_EQ(form->DBText3->text(), U8("SECRETARIA DE EDUCAÇÃO"));
    Digita(form->EvDBDateEdit1, "01032018");
    form->BitOk->click();
    ASSERT_FALSE(Editando()) << testsupport::Todas(boxes);
    EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
    const QString novo = Um("SELECT MAX(CODIGO) FROM MALDO_GESTOR");
    EXPECT_EQ(Linha(novo), "3|0200301|2018-03-01|NULL");
    EXPECT_EQ(Campo("CODIGO"), novo);
    EXPECT_TRUE(Lista().contains(novo));
    // The list read again still hides the agent's code, and titles the columns it shows.
    EXPECT_TRUE(form->DBGrid1->isColumnHidden(1));
    auto* m = form->DBGrid1->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "COD");
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), "NOME");
    EXPECT_EQ(m->headerData(4, Qt::Horizontal).toString(), "COD");
    EXPECT_EQ(m->headerData(5, Qt::Horizontal).toString(), "UNIDADE");

    form->BitAlterar->click();
    ASSERT_TRUE(Editando());
    Digita(form->EvDBDateEdit2, "31122018");
    form->BitOk->click();
    ASSERT_FALSE(Editando()) << testsupport::Todas(boxes);
    EXPECT_EQ(Linha(novo), "3|0200301|2018-03-01|2018-12-31");

    // Cancelar after changes leaves the row as it was.
    form->BitAlterar->click();
    Sai(form->DBEdit1, "4");
    form->BitCancelar->click();
    EXPECT_FALSE(Editando());
    EXPECT_EQ(Linha(novo), "3|0200301|2018-03-01|2018-12-31");
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());

    // Excluir deletes at once, asking nothing.
    form->BitExcluir->click();
    EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_GESTOR WHERE CODIGO = " + novo), "0");
    EXPECT_EQ(Lista(), QStringList({"1", "2", "3"}));
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());

    // Cancelar after Inserir leaves no row.
    form->BitInsirir->click();
    Sai(form->DBEdit1, "2");
    form->BitCancelar->click();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_GESTOR"), "4");
    LogIntacto();
}

// Ok refuses a row without agent, unit or start date, in that order.
TEST_F(Gestores, RequiredFieldsInOrder) {
    struct Caso {
        const char* agente;
        const char* unidade;
        const char* data;
        const char* rotulo;
        const char* controle;
    };
    const Caso casos[] = {
        {"", "", "", "Agente Político", "DBEdit1"},
        {"2", "", "", "Unidade Orçamentária", "DBEdit2"},
        {"2", "02002", "", "Data Início", "EvDBDateEdit1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        boxes.clear();
        form->BitInsirir->click();
        if (*c.agente) Sai(form->DBEdit1, c.agente);
        if (*c.unidade) Sai(form->DBEdit2, c.unidade);
        if (*c.data) Digita(form->EvDBDateEdit1, c.data);
        form->BitOk->click();
        ASSERT_EQ(boxes.boxes().size(), 1u) << testsupport::Todas(boxes);
        EXPECT_EQ(boxes.boxes()[0].text,
                  U8("Campo \"") + U8(c.rotulo) + U8("\" de Preenchimento Obrigatório"));
        EXPECT_EQ(form->focusWidget()->objectName(), c.controle);
        EXPECT_TRUE(Editando());
        form->BitCancelar->click();
    }
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_GESTOR"), "4");
}

// A trigger's refusal is translated; the row is not saved and the typed values stay in editing.
TEST_F(Gestores, RefusalIsTranslatedAndKeepsTheValues) {
    Executa("CREATE EXCEPTION E_GESTOR_RECUSADO 'gestor recusado'");
    Executa(
        "CREATE TRIGGER RECUSA_GESTOR FOR MALDO_GESTOR ACTIVE BEFORE INSERT POSITION 10 AS "
        "BEGIN EXCEPTION E_GESTOR_RECUSADO; END");
    shell::dm->Conexao.close();
    form->BitInsirir->click();
    Sai(form->DBEdit1, "4");
    Sai(form->DBEdit2, "02004");
    Digita(form->EvDBDateEdit1, "01022018");
    form->BitOk->click();
    EXPECT_TRUE(testsupport::Contem(boxes, "gestor recusado")) << testsupport::Todas(boxes);
    EXPECT_TRUE(Editando());
    EXPECT_EQ(form->DBEdit1->text(), "4");
    EXPECT_EQ(form->DBEdit2->text(), "0200401");
    EXPECT_EQ(form->EvDBDateEdit1->DateValue(), QDate(2018, 2, 1));
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_GESTOR"), "4");
    form->BitCancelar->click();
    LogIntacto();
}

// The look-ups when the agent code or the unit code is left, run by Firebird with the typed
// text bound.
TEST_F(Gestores, LookUpsWhenLeavingTheCodes) {
    struct Caso {
        bool agente;
        QString texto;
        QString codigo;  // what the edit shows afterwards
        QString nome;
        QString mensagem;
    };
    const QString semAgente = U8("Código do Agente Político não Encontrada!");
    const QString semUnidade = U8("Unidade Orçamentária não Encontrada!");
    const Caso casos[] = {
        {true, "2", "2", U8("ANTÔNIO CARLOS DE LIMA"), {}},
        {true, " 7 ", "7", U8("JOSÉ D'ÁVILA NETO"), {}},
        {true, "99", "", "", semAgente},
        {true, "abc", "", "", semAgente},
        {true, "1 OR 1=1", "", "", semAgente},
        {false, "01001", "0100101", U8("CÂMARA MUNICIPAL"), {}},
        {false, "02006", "0200601", U8("SECRETARIA DE OBRAS"), {}},
        {false, "99001", "", "", semUnidade},
        {false, "'", "", "", semUnidade},
        {false, "0%", "", "", semUnidade},
    };
    form->BitInsirir->click();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        boxes.clear();
        QLineEdit* edit = c.agente ? form->DBEdit1 : form->DBEdit2;
        Sai(edit, c.texto);
        EXPECT_EQ(edit->text(), c.codigo);
        EXPECT_EQ((c.agente ? form->DBText2 : form->DBText3)->text(), c.nome);
        if (c.agente) EXPECT_EQ(Campo("CODIGO_AG"), c.codigo);
        if (c.mensagem.isEmpty())
            EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);
        else
            EXPECT_EQ(testsupport::Caixas(boxes), std::vector<QString>{"ORVIK|" + c.mensagem});
    }
    EXPECT_TRUE(erros.empty()) << erros.front();
    // Only five characters of a unit code can be typed.
    form->DBEdit2->clear();
    Digita(form->DBEdit2, "0200101");
    EXPECT_EQ(form->DBEdit2->text(), "02001");
    form->BitCancelar->click();
}

// The pickers fill the agent (code, CPF, name) and the unit (code, name); "&Voltar" empties them.
TEST_F(Gestores, PickersFillAndVoltarEmpties) {
    form->BitInsirir->click();
    pickers::quandoAbrir<TFrmPesqAgentePublico>([](TFrmPesqAgentePublico& p) {
        p.rdContem->click();
        p.MaskEdit1->setText("LIMA");
        p.BitBtn3->click();
        p.BitBtn1->click();
    });
    form->btnPasta->click();
    EXPECT_EQ(form->DBEdit1->text(), "2");
    EXPECT_EQ(form->DBText1->text(), "23456789173");
    EXPECT_EQ(form->DBText2->text(), U8("ANTÔNIO CARLOS DE LIMA"));
    EXPECT_EQ(form->focusWidget(), form->DBEdit1);

    pickers::quandoAbrir<TFrmPesqUnidadeOrc>([](TFrmPesqUnidadeOrc& p) {
        p.rdCodigo->click();
        p.MaskEdit1->setText("02002");
        p.BitBtn3->click();
        p.BitBtn1->click();
    });
    form->btnPasta1->click();
    EXPECT_EQ(form->DBEdit2->text(), "0200201");
    EXPECT_EQ(form->DBText3->text(), U8("SECRETARIA DE FINANÇAS"));

    pickers::quandoAbrir<TFrmPesqAgentePublico>(
        [](TFrmPesqAgentePublico& p) { p.BitBtn2->click(); });
    form->btnPasta->click();
    EXPECT_EQ(form->DBEdit1->text(), "");
    EXPECT_EQ(form->DBText1->text(), "");
    EXPECT_EQ(form->DBText2->text(), "");
    EXPECT_EQ(Campo("CODIGO_AG"), "");
    pickers::quandoAbrir<TFrmPesqUnidadeOrc>([](TFrmPesqUnidadeOrc& p) { p.BitBtn2->click(); });
    form->btnPasta1->click();
    EXPECT_EQ(form->DBEdit2->text(), "");
    EXPECT_EQ(form->DBText3->text(), "");
    EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);
    form->BitCancelar->click();
}

// One agent for every unit in use: twelve rows in one transaction, the first on screen.
TEST_F(Gestores, BulkAssignmentAfterInsert) {
    // Refused before any question without an agent or a start date.
    form->BitInsirir->click();
    form->btnPasta2->click();
    EXPECT_EQ(testsupport::Caixas(boxes),
              std::vector<QString>{U8(
                  "ORVIK|Selecione um Agente Político Antes de Continuar!, Operação Cancelada.")});
    Sai(form->DBEdit1, "3");
    boxes.clear();
    form->btnPasta2->click();
    EXPECT_EQ(
        testsupport::Caixas(boxes),
        std::vector<QString>{U8("ORVIK|Data Inicial não pode Ser Vázia!, Operação Cancelada.")});

    // No at the question writes nothing.
    Digita(form->EvDBDateEdit1, "01042018");
    boxes.clear();
    boxes.answer(Result::No);
    form->btnPasta2->click();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text,
              U8("Deseja Cadastrar o Mesmo Gestor para Todas a Unidades Orçamentárias?"));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_GESTOR"), "4");
    EXPECT_TRUE(Editando());

    boxes.clear();
    boxes.answer(Result::Yes);
    form->btnPasta2->click();
    EXPECT_EQ(testsupport::Caixas(boxes).back(), U8("ORVIK|Gestores Cadastrados Com Sucesso!"));
    const QStringList unidades =
        Le("SELECT UNIDADE FROM MALDO_GESTOR WHERE CODIGO_AG = 3 ORDER BY CODIGO");
    ASSERT_EQ(unidades.size(), 12) << unidades.join(' ').toStdString();
    EXPECT_TRUE(unidades.contains("0200901"));
    EXPECT_TRUE(unidades.contains("9900101"));
    EXPECT_FALSE(unidades.contains("9800101"));  // a payable whose unit is not in the table
    EXPECT_EQ(Le("SELECT DISTINCT DTINI || '|' || COALESCE(CAST(DTFIM AS VARCHAR(10)), 'NULL') "
                 "FROM MALDO_GESTOR WHERE CODIGO_AG = 3"),
              QStringList{"2018-04-01|NULL"});
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_GESTOR"), "16");
    // The record on screen is the first unit's row; the list shows all of them.
    const QString primeiro = Um("SELECT MIN(CODIGO) FROM MALDO_GESTOR WHERE CODIGO_AG = 3");
    EXPECT_EQ(Campo("CODIGO"), primeiro);
    EXPECT_EQ(Campo("UNIDADE"), unidades.first());
    EXPECT_EQ(Lista().size(), 15);
    EXPECT_FALSE(Editando());
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
    LogIntacto();
}

// After Alterar the stored row stays as it was and every unit gets a new row; a failure at the
// seventh unit writes nothing and keeps the edit.
TEST_F(Gestores, BulkAssignmentAfterChangeAndItsFailure) {
    Executa("CREATE EXCEPTION E_GESTOR_SETIMO 'setima unidade recusada'");
    Executa(
        "CREATE TRIGGER RECUSA_SETIMO FOR MALDO_GESTOR ACTIVE BEFORE INSERT POSITION 10 AS "
        "BEGIN IF (NEW.CODIGO_AG = 4 AND (SELECT COUNT(*) FROM MALDO_GESTOR G WHERE "
        "G.CODIGO_AG = 4 AND G.DTINI = NEW.DTINI) >= 6) THEN EXCEPTION E_GESTOR_SETIMO; END");
    shell::dm->Conexao.close();
    const QString antes = Linha("1");
    Carrega("1");
    form->BitAlterar->click();
    Sai(form->DBEdit1, "4");
    Digita(form->EvDBDateEdit1, "01052018");
    Digita(form->EvDBDateEdit2, "31052018");
    boxes.answer(Result::Yes);
    form->btnPasta2->click();
    EXPECT_TRUE(testsupport::Contem(boxes, "setima unidade recusada")) << testsupport::Todas(boxes);
    EXPECT_FALSE(testsupport::Contem(boxes, "Sucesso")) << testsupport::Todas(boxes);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_GESTOR"), "4");
    EXPECT_EQ(Linha("1"), antes);
    EXPECT_TRUE(Editando());
    EXPECT_EQ(form->DBEdit1->text(), "4");
    EXPECT_EQ(form->EvDBDateEdit2->DateValue(), QDate(2018, 5, 31));
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());

    Executa("DROP TRIGGER RECUSA_SETIMO");
    shell::dm->Conexao.close();
    boxes.clear();
    form->btnPasta2->click();
    EXPECT_EQ(testsupport::Caixas(boxes).back(), U8("ORVIK|Gestores Cadastrados Com Sucesso!"));
    EXPECT_EQ(Linha("1"), antes);
    EXPECT_EQ(Le("SELECT COUNT(*) || '|' || MIN(DTINI) || '|' || MAX(DTFIM) FROM MALDO_GESTOR "
                 "WHERE CODIGO > 4"),
              QStringList{"12|2018-05-01|2018-05-31"});
    EXPECT_EQ(Um("SELECT COUNT(DISTINCT UNIDADE) FROM MALDO_GESTOR WHERE CODIGO > 4"), "12");
    LogIntacto();
}

// "&Excluir Todos" asks; Yes removes every row, even those the list cannot show.
TEST_F(Gestores, DeleteAll) {
    boxes.answer(Result::No);
    form->BitExcluirTodos->click();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, U8("Deseja Realmente Excluir Toda a Lista de Gestores?"));
    EXPECT_EQ(boxes.boxes()[0].owner, platform::dialogs::Owner::Kind::None);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_GESTOR"), "4");

    boxes.clear();
    boxes.answer(Result::Yes);
    form->BitExcluirTodos->click();
    EXPECT_EQ(testsupport::Caixas(boxes).back(), U8("ORVIK|Operação Realizada com Sucesso!"));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_GESTOR"), "0");
    EXPECT_TRUE(Lista().isEmpty());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_ORDENADOR"), "5");
    LogIntacto();
}

// The authorizers' twin writes its own table.
TEST_F(Gestores, AuthorizersWriteTheirOwnTable) {
    form.reset();
    auto ordenadores = std::make_unique<TFrmAgPoliticoOrdenador>();
    ASSERT_TRUE(pickers::mostraAtiva(*ordenadores));
    ordenadores->BitInsirir->click();
    Digita(ordenadores->DBEdit1, "1");
    Digita(ordenadores->DBEdit2, "02003");
    ordenadores->EvDBDateEdit1->setFocus();
    Digita(ordenadores->EvDBDateEdit1, "01062018");
    ordenadores->BitOk->click();
    EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);
    EXPECT_EQ(Le("SELECT CODIGO_AG || '|' || UNIDADE || '|' || DTINI FROM MALDO_ORDENADOR WHERE "
                 "CODIGO > 5"),
              QStringList{"1|0200301|2018-06-01"});
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_GESTOR"), "4");
    boxes.answer(Result::No);
    ordenadores->BitExcluirTodos->click();
    EXPECT_EQ(boxes.boxes().back().text,
              U8("Deseja Realmente Excluir Toda a Lista de Ordenadores?"));
}

// At the size the form opens with, each date edit has room for a whole date beside its
// calendar button (measured with the edit's own font and style).
TEST_F(Gestores, DatasInteirasNoTamanhoDaTela) {
    Carrega("2");
    form->BitAlterar->click();
    for (TEvDBDateEdit* d : {form->EvDBDateEdit1, form->EvDBDateEdit2}) {
        QStyleOptionFrame opcao;
        opcao.initFrom(d);
        opcao.rect = d->rect();
        opcao.lineWidth = d->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, d);
        opcao.state |= QStyle::State_Sunken;
        const QRect texto = d->style()
                                ->subElementRect(QStyle::SE_LineEditContents, &opcao, d)
                                .marginsRemoved(d->textMargins());
        // QLineEdit leaves 2 pixels each side of the text and one for the cursor.
        EXPECT_GE(texto.width() - 5, d->fontMetrics().horizontalAdvance("01/02/2018"))
            << d->objectName().toStdString() << " " << d->width();
    }
    form->BitCancelar->click();
}

TEST_F(Gestores, Pictures) {
    const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
    if (pasta.isEmpty()) GTEST_SKIP() << "ORVIK_SHOTS not set";
    QDir().mkpath(pasta);
    Carrega("2");
    form->BitAlterar->click();
    form->grab().save(pasta + "/gestores_edicao_tamanho_proprio.png");
    form->BitCancelar->click();
    form->resize(860, 560);
    form->grab().save(pasta + "/gestores_consulta.png");
    form->BitAlterar->click();
    form->grab().save(pasta + "/gestores_edicao.png");
    form->BitCancelar->click();
    form.reset();
    TFrmAgPoliticoOrdenador ordenadores;
    ASSERT_TRUE(pickers::mostraAtiva(ordenadores));
    ordenadores.resize(860, 560);
    ordenadores.grab().save(pasta + "/ordenadores_consulta.png");
}

}  // namespace
