#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <optional>

#include "pickers_support.h"
#include "shell/LocalizaEmpGrupo.h"
#include "shell/LocalizaEmpresa.h"
#include "shell/UFiltroEntidade.h"

using namespace pickers;
using platform::dialogs::Icon;
using platform::dialogs::Owner;

namespace {

// The user's act in a picker opened on the way: choose row `linha` (0-based)
// and confirm, or go back (-1).
void escolheEmpresa(int linha, int* aberturas) {
    quandoAbrir<TFrmPesquisaEmpresa>([linha, aberturas](TFrmPesquisaEmpresa& p) {
        ++*aberturas;
        if (linha < 0) return p.BitBtn1->click();
        clicaLinha(*p.gridpesquisa, linha);
        p.btnOk->click();
    });
}

void escolheGrupo(int linha, int* aberturas) {
    quandoAbrir<TFLocalizaEmpGrupo>([linha, aberturas](TFLocalizaEmpGrupo& p) {
        ++*aberturas;
        if (linha < 0) return p.btncancel->click();
        clicaLinha(*p.gridpesquisa, linha);
        p.btnok->click();
    });
}

}  // namespace

class EntityFilter : public PickerTest {
protected:
    void SetUp() override {
        PickerTest::SetUp();
        // Group 3 lists a single entity, group 4 none.
        sql(U8("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (3, 'CÂMARA')"));
        sql("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (3, 2)");
        sql(U8("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (4, 'AUTARQUIAS')"));
    }
};

TEST_F(EntityFilter, StartsOnConsolidatedWithHiddenPanels) {
    TFrmFiltroEntidade filtro;
    filtro.show();
    EXPECT_EQ(filtro.REntidadeItemIndex(), 0);
    EXPECT_EQ(filtro.REntidadeItem(0)->text(), "Consolidado");
    EXPECT_EQ(filtro.REntidadeItem(1)->text(), "Entidade   ");
    EXPECT_EQ(filtro.REntidadeItem(2)->text(), "Grupo      ");
    EXPECT_FALSE(filtro.PAINELEMPRESA->isVisible());
    EXPECT_FALSE(filtro.PAINELGRUPO->isVisible());
    EXPECT_EQ(filtro.LABELEMPRESA->text(), "???");
    EXPECT_EQ(filtro.LBLGRUPO->text(), "???");
    EXPECT_TRUE(filtro.FILTRO_RETORNO.isEmpty());
    EXPECT_EQ(filtro.SpeedButton4->toolTip(), "Consulta tabela de Entidades");
    EXPECT_EQ(filtro.spGrupo->toolTip(), "Consulta tabela de Grupo de Entidades");

    filtro.REntidadeItem(1)->click();
    EXPECT_TRUE(filtro.PAINELEMPRESA->isVisible());
    EXPECT_FALSE(filtro.PAINELGRUPO->isVisible());
    filtro.REntidadeItem(2)->click();
    EXPECT_FALSE(filtro.PAINELEMPRESA->isVisible());
    EXPECT_TRUE(filtro.PAINELGRUPO->isVisible());
    filtro.REntidadeItem(0)->click();
    EXPECT_FALSE(filtro.PAINELEMPRESA->isVisible());
    EXPECT_FALSE(filtro.PAINELGRUPO->isVisible());
    // Esc does not leave the dialog as if a choice had been made.
    tecla(&filtro, Qt::Key_Escape);
    EXPECT_TRUE(filtro.isVisible());
}

// FILTRO_RETORNO by choice, typed code and the group's rows. A choice that is
// not complete keeps the dialog open (no result) with the field unchanged.
TEST_F(EntityFilter, ReturnedClauseByChoiceCodeAndGroupRows) {
    struct Caso {
        const char* nome;
        int item;
        QString codigo;
        std::optional<QString> filtro;  // nothing: the dialog stays open
        QString mensagem;               // box shown, if any
        int pickerEmpresa = 0;          // times the entity picker opened
        int pickerGrupo = 0;
    };
    const QString nenhuma = U8("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !");
    const std::vector<Caso> casos = {
        {"consolidado", 0, "", " ", ""},
        {"consolidado ignora o código", 0, "3", " ", ""},
        {"entidade 3", 1, "3", " WHERE d.EMPRESA = 3 ", ""},
        {"entidade com brancos", 1, " 2 ", " WHERE d.EMPRESA = 2 ", ""},
        {"grupo de duas", 2, "2", " WHERE (d.EMPRESA=1 OR d.EMPRESA=3) ", ""},
        {"grupo de todas", 2, "1", " WHERE (d.EMPRESA=1 OR d.EMPRESA=2 OR d.EMPRESA=3) ", ""},
        {"grupo de uma", 2, "3", " WHERE (d.EMPRESA=2) ", ""},
        {"entidade sem código", 1, "", std::nullopt, "Empresa deve ser informada!"},
        {"grupo sem código", 2, "", std::nullopt, "Grupo de Entidade deve ser informado!"},
        {"grupo sem entidades", 2, "4", std::nullopt, nenhuma},
        {"entidade inexistente", 1, "99", std::nullopt, "", 1, 0},
        {"entidade com SQL", 1, "1 OR 1=1", std::nullopt, "", 1, 0},
        {"entidade não numérica", 1, "3a", std::nullopt, "", 1, 0},
        {"entidade fora do inteiro", 1, "99999999999", std::nullopt, "", 1, 0},
        {"grupo inexistente", 2, "77", std::nullopt, "", 0, 1},
        {"grupo com SQL", 2, "1 OR 1=1", std::nullopt, "", 0, 1},
    };
    for (const Caso& c : casos) {
        boxes.clear();
        TFrmFiltroEntidade filtro;
        filtro.TABELA_ENT = "d";
        filtro.show();
        filtro.REntidadeItem(c.item)->click();
        (c.item == 2 ? filtro.edgrupo : filtro.editempresa)->setText(c.codigo);
        int empresas = 0, grupos = 0;
        if (c.pickerEmpresa) escolheEmpresa(-1, &empresas);
        if (c.pickerGrupo) escolheGrupo(-1, &grupos);
        filtro.btnimprimir->click();
        espera(20);  // a picker that was not expected would have opened by now
        EXPECT_EQ(empresas, c.pickerEmpresa) << c.nome;
        EXPECT_EQ(grupos, c.pickerGrupo) << c.nome;
        if (c.filtro) {
            EXPECT_EQ(filtro.result(), 1) << c.nome;
            EXPECT_FALSE(filtro.isVisible()) << c.nome;
            EXPECT_EQ(filtro.FILTRO_RETORNO, *c.filtro) << c.nome;
        } else {
            EXPECT_EQ(filtro.result(), 0) << c.nome;
            EXPECT_TRUE(filtro.isVisible()) << c.nome;
            EXPECT_EQ(filtro.FILTRO_RETORNO, "") << c.nome;
        }
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(boxes.boxes().empty()) << c.nome;
        } else {
            ASSERT_EQ(boxes.boxes().size(), 1u) << c.nome;
            EXPECT_EQ(boxes.boxes()[0].text, c.mensagem) << c.nome;
            EXPECT_EQ(boxes.boxes()[0].caption, U8("Atenção")) << c.nome;
        }
    }
    EXPECT_TRUE(erros.empty()) << erros.front();
}

TEST_F(EntityFilter, MessagesOwnersAndIcons) {
    TFrmFiltroEntidade filtro;
    filtro.TABELA_ENT = "d";
    filtro.show();
    filtro.REntidadeItem(1)->click();
    filtro.btnimprimir->click();
    filtro.REntidadeItem(2)->click();
    filtro.edgrupo->setText("4");
    filtro.btnimprimir->click();
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].owner, Owner::Kind::Window);
    EXPECT_EQ(boxes.boxes()[0].ownerWindow, &filtro);
    EXPECT_EQ(boxes.boxes()[1].owner, Owner::Kind::Application);
    EXPECT_EQ(boxes.boxes()[1].icon, Icon::Information);
    // Once the user chooses "Consolidado" the dialog closes with a blank.
    filtro.REntidadeItem(0)->click();
    filtro.btnimprimir->click();
    EXPECT_EQ(filtro.result(), 1);
    EXPECT_EQ(filtro.FILTRO_RETORNO, " ");
}

// A code that is not found opens the picker; the row chosen there fills the
// code and the name, and the filter then uses it.
TEST_F(EntityFilter, UnknownCodeOpensThePickerAndTheChoiceIsUsed) {
    TFrmFiltroEntidade filtro;
    filtro.TABELA_ENT = "d";
    filtro.show();
    filtro.REntidadeItem(1)->click();
    filtro.editempresa->setText("1 OR 1=1");
    int aberturas = 0;
    escolheEmpresa(1, &aberturas);
    filtro.btnimprimir->click();
    EXPECT_EQ(aberturas, 1);
    EXPECT_TRUE(filtro.isVisible());
    EXPECT_EQ(filtro.editempresa->text(), "2");
    EXPECT_EQ(filtro.LABELEMPRESA->text(), U8("CÂMARA MUNICIPAL DE SÃO BENTO DO AGRESTE"));
    filtro.btnimprimir->click();
    EXPECT_EQ(filtro.FILTRO_RETORNO, " WHERE d.EMPRESA = 2 ");

    TFrmFiltroEntidade grupo;
    grupo.TABELA_ENT = "x";
    grupo.show();
    grupo.REntidadeItem(2)->click();
    grupo.edgrupo->setText("0");
    escolheGrupo(1, &aberturas);
    grupo.btnimprimir->click();
    EXPECT_EQ(aberturas, 2);
    EXPECT_EQ(grupo.edgrupo->text(), "2");
    EXPECT_EQ(grupo.LBLGRUPO->text(), "PODER EXECUTIVO");
    grupo.btnimprimir->click();
    EXPECT_EQ(grupo.FILTRO_RETORNO, " WHERE (x.EMPRESA=1 OR x.EMPRESA=3) ");
    EXPECT_TRUE(erros.empty());
}

// Leaving the code edits looks the code up, as the user types and moves on.
TEST_F(EntityFilter, LeavingTheCodeEditsLooksTheNameUp) {
    TFrmFiltroEntidade filtro;
    ASSERT_TRUE(mostraAtiva(filtro));
    filtro.REntidadeItem(1)->click();
    int aberturas = 0;

    // Enter moves on to the next control.
    filtro.editempresa->setFocus();
    filtro.editempresa->insert("3");
    tecla(filtro.editempresa, Qt::Key_Return);
    EXPECT_FALSE(filtro.editempresa->hasFocus());
    EXPECT_EQ(filtro.LABELEMPRESA->text(),
              U8("FUNDO MUNICIPAL DE PREVIDÊNCIA SOCIAL DE SÃO BENTO DO AGRESTE"));

    // An empty code empties the name.
    filtro.editempresa->setFocus();
    filtro.editempresa->clear();
    tecla(filtro.editempresa, Qt::Key_Down);
    EXPECT_EQ(filtro.LABELEMPRESA->text(), "");

    // A code that does not exist: the picker opens; going back leaves the
    // typed code as it was and the name empty.
    filtro.editempresa->setFocus();
    filtro.editempresa->insert("1 OR 1=1");
    escolheEmpresa(-1, &aberturas);
    tecla(filtro.editempresa, Qt::Key_Return);
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(filtro.editempresa->text(), "1 OR 1=1");
    EXPECT_EQ(filtro.LABELEMPRESA->text(), "");

    // Moving on to the group: the entity's edit is left once more. (The
    // offscreen platform does not hand the activation back after a modal
    // window closes; a window manager does.)
    ASSERT_TRUE(mostraAtiva(filtro));
    ASSERT_TRUE(filtro.editempresa->hasFocus());
    filtro.editempresa->setText("2");
    filtro.REntidadeItem(2)->click();
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(filtro.LABELEMPRESA->text(), U8("CÂMARA MUNICIPAL DE SÃO BENTO DO AGRESTE"));

    // The group's edit, left with Tab.
    filtro.edgrupo->setFocus();
    filtro.edgrupo->insert("2");
    tecla(filtro.edgrupo, Qt::Key_Tab);
    EXPECT_EQ(filtro.LBLGRUPO->text(), "PODER EXECUTIVO");
    filtro.edgrupo->setFocus();
    filtro.edgrupo->setText("55");
    escolheGrupo(0, &aberturas);
    tecla(filtro.edgrupo, Qt::Key_Tab);
    EXPECT_EQ(aberturas, 2);
    EXPECT_EQ(filtro.edgrupo->text(), "1");
    EXPECT_EQ(filtro.LBLGRUPO->text(), U8("CONSOLIDADO DO MUNICÍPIO"));
    ASSERT_TRUE(mostraAtiva(filtro));
    EXPECT_TRUE(filtro.edgrupo->hasFocus());
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_TRUE(erros.empty());
    EXPECT_FALSE(shell::dm->qrAtualiza.active());
}

TEST_F(EntityFilter, SpeedButtonsOpenThePickers) {
    TFrmFiltroEntidade filtro;
    filtro.show();
    filtro.REntidadeItem(1)->click();
    filtro.editempresa->setText("1");
    filtro.LABELEMPRESA->setText("NOME ANTERIOR");
    int aberturas = 0;
    escolheEmpresa(-1, &aberturas);
    filtro.SpeedButton4->click();
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(filtro.editempresa->text(), "1");
    EXPECT_EQ(filtro.LABELEMPRESA->text(), "NOME ANTERIOR");
    escolheEmpresa(2, &aberturas);
    filtro.SpeedButton4->click();
    EXPECT_EQ(filtro.editempresa->text(), "3");
    EXPECT_EQ(filtro.LABELEMPRESA->text(),
              U8("FUNDO MUNICIPAL DE PREVIDÊNCIA SOCIAL DE SÃO BENTO DO AGRESTE"));

    filtro.REntidadeItem(2)->click();
    escolheGrupo(1, &aberturas);
    filtro.spGrupo->click();
    EXPECT_EQ(aberturas, 3);
    EXPECT_EQ(filtro.edgrupo->text(), "2");
    EXPECT_EQ(filtro.LBLGRUPO->text(), "PODER EXECUTIVO");
}
