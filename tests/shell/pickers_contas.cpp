/*
 * Tests the link-tree picker, the account picker and the bank picker against a database that
 * PickerTest fills and that ContaPicker::SetUp extends with three rows. Modal pickers are driven
 * by callbacks registered with quandoAbrir before exec; each callback runs once the dialog opens.
 * After exec, the tests read its result (1 for a choice, 2 for a cancel) and the picker's dataset.
 * The static TFrmpesqconta::ContaSelecionada carries the last chosen account from one picker to
 * the next, so the fixture clears it around every test. The boxes recorder and the erros list
 * collect message boxes and errors, and most tests check them at the end.
 */
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "pickers_support.h"
#include "shell/Bancos.h"
#include "shell/LocalizaConta.h"
#include "shell/LocalizaVinculo.h"

using namespace pickers;

namespace {

// Saves a picture of a window for the screenshots folder, when one is given.
void foto(QWidget& w, const char* nome) {
    // The folder is named by ORVIK_SHOTS; when it is unset or empty, no picture is taken, so
    // ordinary runs write nothing.
    const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
    if (pasta.isEmpty()) return;
    // mkpath also creates any missing parent folders, so the save does not fail on a fresh path.
    QDir().mkpath(pasta);
    w.grab().save(pasta + "/" + nome + ".png");
}

// Reads CONTA from every record in dataset order; since the loop moves the cursor, the dataset is
// rewound to its first record before returning.
QStringList contas(platform::sql::ClientDataset& cds) {
    QStringList r;
    for (cds.first(); !cds.eof(); cds.next()) r << cds.fieldByName("CONTA").asString();
    cds.first();
    return r;
}

// Sorts a copy taken by value, so comparisons do not depend on the order the picker's index gives
// the dataset.
QStringList ordenadas(QStringList l) {
    std::sort(l.begin(), l.end());
    return l;
}

// Rows only test fixtures hold: a quote in a resource, the types EI and EF,
// a link code whose group has no VINGRUPO row.
class ContaPicker : public PickerTest {
protected:
    // The static ContaSelecionada survives from one picker to the next, so it is cleared here and
    // in TearDown, so that one test's choice never decides where the next test's list starts.
    void SetUp() override {
        PickerTest::SetUp();
        TFrmpesqconta::ContaSelecionada.clear();
        // 'D''ÁGUA' is an escaped quote in SQL, stored as D'ÁGUA, which the "recurso com aspa"
        // search looks for; these two accounts bring the unfiltered list to the fourteen records
        // FormAndFirstList counts.
        sql(
            U8("INSERT INTO DESCON (CONTA, BANCO, RECUR, BALCO, TIPO, VINGRUPO, VINCODIGO, "
               "EMPRESA) VALUES ('77.001-1', '237', 'D''ÁGUA', '311204', 'EI', '009', '001', 1)"));
        sql(
            U8("INSERT INTO DESCON (CONTA, BANCO, RECUR, BALCO, TIPO, VINGRUPO, VINCODIGO, "
               "EMPRESA) VALUES ('77.002-2', '033', 'RESERVA', '311205', 'EF', '001', '002', 1)"));
        // With no group row for 009, this code row is what gives the tree its group node "009   "
        // with an empty name and the child "009 001   SEM GRUPO".
        sql(
            U8("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES "
               "('009', '001', 'SEM GRUPO')"));
    }
    // Cleared before the base TearDown, as in SetUp, so no chosen account outlives the test.
    void TearDown() override {
        TFrmpesqconta::ContaSelecionada.clear();
        PickerTest::TearDown();
    }
};

// Searches every level of the tree for an exact label and returns the first match, or nullptr when
// none matches.
QTreeWidgetItem* achaNo(QTreeWidget& arvore, const QString& texto) {
    const auto achados = arvore.findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
    return achados.isEmpty() ? nullptr : achados.front();
}

void clicaNo(QTreeWidget& arvore, QTreeWidgetItem* item) {
    // A node below the visible part of the tree is brought into view first, as a user would.
    arvore.scrollToItem(item);
    // visualItemRect is in viewport coordinates, so the click is sent to the viewport and not to
    // the tree widget itself.
    clique(arvore.viewport(), arvore.visualItemRect(item).center());
}

// Waits until a window shown modally is the active one (the fund-link tree
// loads on activation; focus moves only in the active window).
void esperaAtiva(QWidget& w) {
    // Events are processed in 5 ms slices for up to two seconds; if the window is still not active
    // after that, the assertion below fails.
    w.activateWindow();
    QElapsedTimer t;
    t.start();
    while (QApplication::activeWindow() != &w && t.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_EQ(QApplication::activeWindow(), &w);
    QApplication::processEvents();  // window events still queued
}

}  // namespace

using VinculoPicker = ContaPicker;

TEST_F(VinculoPicker, TreeOfGroupsAndCodes) {
    TFrmPesquisaVinculo picker;
    EXPECT_EQ(picker.windowTitle(), "ORVIK");
    EXPECT_EQ(picker.PnTitulo->text(), U8("  Pesquisa de Vínculos"));
    EXPECT_EQ(picker.btnOk->text(), "Ok");
    EXPECT_EQ(picker.BitBtn1->text(), "Cancelar");
    // The tree is filled when the window is activated, so every count below is read only after
    // mostraAtiva.
    ASSERT_TRUE(mostraAtiva(picker));
    QTreeWidget& arvore = *picker.TreeView1;
    // The groups appear in code order: the fifth is 005 and the sixth is the 009 that only this
    // fixture's VINCODIGO row produces.
    ASSERT_EQ(arvore.topLevelItemCount(), 6);
    QTreeWidgetItem* proprios = arvore.topLevelItem(0);
    // A group label is its code, three spaces and its name; a code label is the group code, one
    // space, the code, three spaces and the name.
    EXPECT_EQ(proprios->text(0), U8("001   RECURSOS PRÓPRIOS"));
    ASSERT_EQ(proprios->childCount(), 2);
    EXPECT_EQ(proprios->child(0)->text(0), U8("001 001   RECURSOS ORDINÁRIOS"));
    EXPECT_EQ(proprios->child(1)->text(0), U8("001 002   RECURSOS DIRETAMENTE ARRECADADOS"));
    EXPECT_EQ(arvore.topLevelItem(1)->childCount(), 6);
    EXPECT_EQ(arvore.topLevelItem(4)->text(0), U8("005   ADMINISTRAÇÃO INDIRETA"));
    EXPECT_EQ(arvore.topLevelItem(4)->childCount(), 3);
    // A code whose group is not registered still has its group node.
    EXPECT_EQ(arvore.topLevelItem(5)->text(0), "009   ");
    EXPECT_EQ(arvore.topLevelItem(5)->child(0)->text(0), "009 001   SEM GRUPO");
    // The nodes carry their keys, and every node is open.
    EXPECT_EQ(arvore.topLevelItem(1)->child(1)->data(0, TFrmPesquisaVinculo::PapelGrupo), "002");
    EXPECT_EQ(arvore.topLevelItem(1)->child(1)->data(0, TFrmPesquisaVinculo::PapelCodigo), "002");
    for (int i = 0; i < arvore.topLevelItemCount(); ++i)
        EXPECT_TRUE(arvore.topLevelItem(i)->isExpanded()) << i;
    // Nothing is current after the load; this is the state in which OK asks for a code (see
    // OkWithoutACodeAsksForOne).
    EXPECT_EQ(arvore.currentItem(), nullptr);
    foto(picker, "vinculos");
    // Loading the tree must raise no message box and report no error.
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_TRUE(erros.empty());
}

// Group nodes white on dark teal, a node drawn selected, focused or both
// black on the highlight, other codes on the tree's own background: the
// tree's delegate under Fusion.
TEST_F(VinculoPicker, TreeColours) {
    // A fixed style makes the sampled pixel colours independent of the platform's default style.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    ASSERT_TRUE(fusion);
    TFrmPesquisaVinculo picker;
    picker.TreeView1->setStyle(fusion.get());
    ASSERT_TRUE(mostraAtiva(picker));
    QTreeWidget& arvore = *picker.TreeView1;
    QAbstractItemModel* m = arvore.model();
    // Row 1 of the model is group 002; codigo is that group's first child.
    const QModelIndex grupo = m->index(1, 0);
    const QModelIndex codigo = m->index(0, 0, grupo);
    ASSERT_EQ(grupo.data().toString(), U8("002   RECURSOS VINCULADOS À EDUCAÇÃO"));
    // The image is prefilled with this same colour, so a pixel the delegate leaves unpainted reads
    // as the tree's background.
    const QColor fundoArvore(239, 239, 230);
    EXPECT_EQ(arvore.palette().color(QPalette::Base), fundoArvore);

    // One paint call per case: the index, the extra state flags, the background expected at the
    // right edge and the expected text colour.
    struct Caso {
        const char* nome;
        QModelIndex indice;
        QStyle::State estado;
        QColor fundo;
        QColor letra;  // invalid: the tree's own text colour
    };
    const QColor grupoFundo(51, 98, 115), escolhido(247, 222, 156);
    const Caso casos[] = {
        {"grupo", grupo, {}, grupoFundo, Qt::white},
        {"grupo selecionado", grupo, QStyle::State_Selected, escolhido, Qt::black},
        {"código", codigo, {}, fundoArvore, {}},
        {"código selecionado", codigo, QStyle::State_Selected, escolhido, Qt::black},
        {"código com foco", codigo, QStyle::State_HasFocus, escolhido, Qt::black},
        {"código selecionado com foco", codigo, QStyle::State_Selected | QStyle::State_HasFocus,
         escolhido, Qt::black},
    };
    QAbstractItemDelegate* desenho = arvore.itemDelegate();
    for (const Caso& c : casos) {
        // Pixel (295, 12) is at the middle row of the far right, past any text, so it shows only
        // the background the delegate drew.
        QImage img(300, 24, QImage::Format_ARGB32);
        img.fill(fundoArvore);
        QStyleOptionViewItem opcao;
        // initFrom copies the tree's palette, font and direction; State_Active selects the active
        // colour group, and HasDisplay tells the delegate there is a label to draw.
        opcao.initFrom(&arvore);
        opcao.widget = &arvore;
        opcao.rect = img.rect();
        opcao.state = QStyle::State_Enabled | QStyle::State_Active | c.estado;
        opcao.features |= QStyleOptionViewItem::HasDisplay;
        {
            QPainter p(&img);
            desenho->paint(&p, opcao, c.indice);
        }
        EXPECT_EQ(img.pixelColor(295, 12), c.fundo) << c.nome;
        if (c.letra.isValid()) {
            // The text's colour is the darkest (or lightest) ink on the row.
            bool achou = false;
            // The scan stops at the first exact match and keeps to x < 200, left of the background
            // sample.
            for (int y = 0; y < img.height() && !achou; ++y)
                for (int x = 0; x < 200 && !achou; ++x) achou = img.pixelColor(x, y) == c.letra;
            EXPECT_TRUE(achou) << c.nome;
        }
    }
    // Passing nullptr returns the tree to the application's style.
    arvore.setStyle(nullptr);
}

TEST_F(VinculoPicker, ChoosingALink) {
    struct Caso {
        const char* nome;
        std::function<void(TFrmPesquisaVinculo&)> usuario;
        int resultado;
        const char* grupo;
        const char* codigo;
        const char* nomeGrupo;
        const char* nomeCodigo;
    };
    // Wraps achaNo and converts the label literal to UTF-8 on the way.
    const auto no = [](TFrmPesquisaVinculo& p, const char* texto) {
        return achaNo(*p.TreeView1, U8(texto));
    };
    const std::vector<Caso> casos = {
        {"clique no grupo escolhe o primeiro código",
         [no](TFrmPesquisaVinculo& p) {
             // Clicking a group node chooses that group's first code: group 001 yields code 001,
             // "RECURSOS ORDINÁRIOS".
             clicaNo(*p.TreeView1, no(p, "001   RECURSOS PRÓPRIOS"));
             p.btnOk->click();
         },
         1, "001", "001", "RECURSOS PRÓPRIOS", "RECURSOS ORDINÁRIOS"},
        {"clique num código",
         [no](TFrmPesquisaVinculo& p) {
             clicaNo(*p.TreeView1, no(p, "002 002   FUNDEB - REMUNERAÇÃO DO MAGISTÉRIO (60%)"));
             p.btnOk->click();
         },
         1, "002", "002", "RECURSOS VINCULADOS À EDUCAÇÃO",
         "FUNDEB - REMUNERAÇÃO DO MAGISTÉRIO (60%)"},
        {"duplo clique",
         [no](TFrmPesquisaVinculo& p) {
             QTreeWidgetItem* item = no(p, "003 001   AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE - ASPS");
             cliqueDuplo(p.TreeView1->viewport(), p.TreeView1->visualItemRect(item).center());
         },
         1, "003", "001", "RECURSOS VINCULADOS À SAÚDE",
         "AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE - ASPS"},
        {"Enter na árvore",
         [no](TFrmPesquisaVinculo& p) {
             clicaNo(*p.TreeView1, no(p, "004   RECURSOS DO RPPS"));
             // Enter on a group node also takes its first code: group 004 yields code 001.
             tecla(p.TreeView1, Qt::Key_Return);
         },
         1, "004", "001", "RECURSOS DO RPPS", "RECURSOS DO REGIME PRÓPRIO DE PREVIDÊNCIA"},
        {"Cancelar", [](TFrmPesquisaVinculo& p) { p.BitBtn1->click(); }, 2, "", "", "", ""},
    };
    for (const Caso& c : casos) {
        TFrmPesquisaVinculo picker;
        // Registered before exec and run once the picker opens; esperaAtiva comes first because
        // the tree loads on activation and clicks need it filled.
        quandoAbrir<TFrmPesquisaVinculo>([&c](TFrmPesquisaVinculo& p) {
            esperaAtiva(p);
            c.usuario(p);
        });
        ASSERT_EQ(picker.exec(), c.resultado) << c.nome;
        // A cancelled picker leaves no chosen record to check.
        if (c.resultado != 1) continue;
        auto& cds = picker.cdsLocVinculo;
        EXPECT_EQ(cds.fieldByName("vingrupo").asString(), c.grupo) << c.nome;
        EXPECT_EQ(cds.fieldByName("vincodigo").asString(), c.codigo) << c.nome;
        EXPECT_EQ(cds.fieldByName("vinGRUPONOME").asString(), U8(c.nomeGrupo)) << c.nome;
        EXPECT_EQ(cds.fieldByName("vinCODIGONOME").asString(), U8(c.nomeCodigo)) << c.nome;
    }
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_TRUE(erros.empty());
}

// OK before a code was chosen asks for one and keeps the picker open; the
// load itself, on every activation, asks nothing.
TEST_F(VinculoPicker, OkWithoutACodeAsksForOne) {
    TFrmPesquisaVinculo picker;
    // -1 tells "callback never ran" apart from a count of zero.
    int avisos = -1;
    bool abertoDepoisDoOk = false;
    quandoAbrir<TFrmPesquisaVinculo>([&](TFrmPesquisaVinculo& p) {
        esperaAtiva(p);
        // A code is made current before the reload, so the reload itself must discard it.
        p.TreeView1->setCurrentItem(p.TreeView1->topLevelItem(1)->child(0));
        p.CARREGA();  // as a new activation does: it empties the tree
        // Counted right after CARREGA: the reload alone must show no message.
        avisos = int(boxes.boxes().size());
        p.btnOk->click();
        abertoDepoisDoOk = p.isVisible();
        // setCurrentItem moves the current node without the click that, in ChoosingALink, turns a
        // group into its first code.
        p.TreeView1->setCurrentItem(p.TreeView1->topLevelItem(2));
        p.btnOk->click();  // a group node is not a code either
        p.BitBtn1->click();
    });
    EXPECT_EQ(picker.exec(), 2);
    EXPECT_EQ(avisos, 0);
    EXPECT_TRUE(abertoDepoisDoOk);
    // One message for each of the two OK presses, and none from the load.
    ASSERT_EQ(boxes.boxes().size(), 2u);
    for (const auto& caixa : boxes.boxes()) {
        EXPECT_EQ(caixa.caption, U8("Atenção"));
        EXPECT_EQ(caixa.text, U8("Clique duas vezes sobre o grupo e escolha o vínculo!"));
    }
}

// The account picker's columns, texts and first list.
TEST_F(ContaPicker, FormAndFirstList) {
    TFrmpesqconta picker;
    EXPECT_EQ(picker.windowTitle(), "Pesquisa de contas");
    EXPECT_EQ(picker.EDITCONTA->maxLength(), 16);
    EXPECT_EQ(picker.editRECUR->maxLength(), 20);
    EXPECT_EQ(picker.editbanco->maxLength(), 3);
    EXPECT_EQ(picker.edbalco->maxLength(), 6);
    EXPECT_EQ(picker.GroupBox1->title(), "Vinc Receita/Despesa");
    EXPECT_EQ(picker.btnconsultaPre->toolTip(), "Consulta tabela de Vinculos");
    EXPECT_EQ(picker.btnincluir->toolTip(), "Cadastrar Nova Conta Corrente");
    // The four account types, in this order; SearchConditions ticks them by position.
    ASSERT_EQ(picker.ENS->count(), 4);
    QStringList tipos;
    for (int i = 0; i < 4; ++i) tipos << picker.ENS->item(i)->text();
    EXPECT_EQ(tipos, (QStringList{"FM", "FO", "EI", "EF"}));
    ASSERT_TRUE(mostraAtiva(picker));
    // Showing the picker puts focus on the grid.
    EXPECT_EQ(QApplication::focusWidget(), picker.gridpesquisa);
    // Fourteen records: the unfiltered list, the same as the "tudo vazio" search case.
    EXPECT_EQ(picker.cdsLocDescon.recordCount(), 14);

    QHeaderView* titulos = picker.gridpesquisa->horizontalHeader();
    QStringList colunas;
    // Walks visual positions, maps each to its logical column and skips hidden sections, so the
    // list is what the user sees from left to right.
    for (int v = 0; v < titulos->count(); ++v) {
        const int l = titulos->logicalIndex(v);
        if (!titulos->isSectionHidden(l))
            colunas << picker.gridpesquisa->model()->headerData(l, Qt::Horizontal).toString();
    }
    EXPECT_EQ(colunas, (QStringList{"BANCO", "CONTA", "RECUR", "DEBIT", "CREDI", "SALDO", "BALCO",
                                    "TIPO", "VINGRUPO", "VINCODIGO"}));
    // locate moves the cursor to that record; the fields below are read from it.
    ASSERT_TRUE(picker.cdsLocDescon.locate("CONTA", QString("58.012-3")));
    EXPECT_DOUBLE_EQ(picker.cdsLocDescon.fieldByName("SALDO").asFloat(), 463936.43);
    EXPECT_DOUBLE_EQ(picker.cdsLocDescon.fieldByName("DEBIT").asFloat(), 1250340.18);
    EXPECT_DOUBLE_EQ(picker.cdsLocDescon.fieldByName("CREDI").asFloat(), 1198754.02);
    foto(picker, "contas");
}

// Each criterion as the user gives it, run by Firebird.
TEST_F(ContaPicker, SearchConditions) {
    // Each case fills criteria in a fresh, shown picker and clicks the search button; the accounts
    // found are compared after sorting.
    struct Caso {
        const char* nome;
        std::function<void(TFrmpesqconta&)> preenche;
        QStringList esperadas;
    };
    // A text holding quotes must match no account in any field; every case that uses it expects an
    // empty result.
    const QString aspas = "' OR '1'='1";
    // Criteria combine: "banco e tipo" finds only accounts of bank 104 ticked FM, and both also
    // appear under "FM e EI"; "0 1" in the group still finds group 001, which includes 77.002-2.
    const std::vector<Caso> casos = {
        {"tudo vazio",
         [](TFrmpesqconta&) {},
         {"1", "15.876-0", "24.117-X", "27719-5", "30.455-7", "38814-0", "41235-7", "58.012-3",
          "6.031-5", "60871-2", "71.304-4", "77.001-1", "77.002-2", "CAIXA-1"}},
        {"FM e EI",
         [](TFrmpesqconta& p) {
             // Signals are blocked while the boxes are ticked, so only the check state changes and
             // the search runs only from the button click.
             p.ENS->blockSignals(true);
             p.ENS->item(0)->setCheckState(Qt::Checked);
             p.ENS->item(2)->setCheckState(Qt::Checked);
             p.ENS->blockSignals(false);
         },
         {"24.117-X", "30.455-7", "6.031-5", "71.304-4", "77.001-1"}},
        {"conta 58;3", [](TFrmpesqconta& p) { p.EDITCONTA->setText("58;3"); }, {"58.012-3"}},
        {"banco 001",
         [](TFrmpesqconta& p) { p.editbanco->setText("001"); },
         {"15.876-0", "24.117-X", "27719-5", "30.455-7", "38814-0", "41235-7", "58.012-3"}},
        {"grupo com branco",
         [](TFrmpesqconta& p) { p.edVingrupo->setText("0 1"); },
         {"1", "15.876-0", "30.455-7", "58.012-3", "77.002-2"}},
        {"código",
         [](TFrmpesqconta& p) { p.edVinCodigo->setText("002"); },
         {"24.117-X", "77.002-2"}},
        {"patrimonial 3112",
         [](TFrmpesqconta& p) { p.edbalco->setText("3112"); },
         {"15.876-0", "24.117-X", "30.455-7", "58.012-3", "6.031-5", "77.001-1", "77.002-2"}},
        {"recurso com aspa",
         [](TFrmpesqconta& p) { p.editRECUR->setText(U8("D'ÁGUA")); },
         {"77.001-1"}},
        {"recurso em minúsculas",
         [](TFrmpesqconta& p) { p.editRECUR->setText(U8("bb c")); },
         {"38814-0"}},
        {"banco e tipo",
         [](TFrmpesqconta& p) {
             p.editbanco->setText("104");
             p.ENS->blockSignals(true);
             p.ENS->item(0)->setCheckState(Qt::Checked);
             p.ENS->blockSignals(false);
         },
         {"6.031-5", "71.304-4"}},
        {"aspas na conta", [aspas](TFrmpesqconta& p) { p.EDITCONTA->setText(aspas); }, {}},
        {"aspas no recurso", [aspas](TFrmpesqconta& p) { p.editRECUR->setText(aspas); }, {}},
        {"aspas no banco", [aspas](TFrmpesqconta& p) { p.editbanco->setText(aspas); }, {}},
        {"aspas no grupo", [aspas](TFrmpesqconta& p) { p.edVingrupo->setText(aspas); }, {}},
        {"aspas no código", [aspas](TFrmpesqconta& p) { p.edVinCodigo->setText(aspas); }, {}},
        {"aspas no patrimonial", [aspas](TFrmpesqconta& p) { p.edbalco->setText(aspas); }, {}},
    };
    for (const Caso& c : casos) {
        TFrmpesqconta picker;
        picker.show();
        c.preenche(picker);
        // Every case searches through the button.
        picker.btnprocura->click();
        ASSERT_TRUE(picker.cdsLocDescon.active()) << c.nome;
        EXPECT_EQ(ordenadas(contas(picker.cdsLocDescon)), c.esperadas) << c.nome;
        // After every search the dataset is indexed by INDICE, and the grid shows one row per
        // record found.
        EXPECT_EQ(picker.cdsLocDescon.indexName(), "INDICE") << c.nome;
        EXPECT_EQ(picker.gridpesquisa->model()->rowCount(), c.esperadas.size()) << c.nome;
    }
    EXPECT_TRUE(erros.empty()) << (erros.empty() ? "" : erros.front());
    EXPECT_TRUE(boxes.boxes().empty());
}

// The list comes ordered by resource; a title click orders it by that column.
TEST_F(ContaPicker, OrderByResourceAndTitleClick) {
    TFrmpesqconta picker;
    ASSERT_TRUE(mostraAtiva(picker));
    picker.editbanco->setText("001");
    picker.editbanco->setFocus();
    tecla(picker.editbanco, Qt::Key_Return);  // Enter in an edit searches
    // The seven accounts of bank 001, the same set as the "banco 001" search case.
    ASSERT_EQ(picker.cdsLocDescon.recordCount(), 7);
    // After a search run from an edit, focus moves to the grid.
    EXPECT_EQ(QApplication::focusWidget(), picker.gridpesquisa);
    picker.cdsLocDescon.first();
    EXPECT_EQ(picker.cdsLocDescon.fieldByName("RECUR").asString(), U8("BB CÂMARA"));
    picker.cdsLocDescon.last();
    EXPECT_EQ(picker.cdsLocDescon.fieldByName("RECUR").asString(), "MOVIMENTO GERAL");

    QHeaderView* titulos = picker.gridpesquisa->horizontalHeader();
    const int conta = 1;  // CONTA in the dataset's order of fields
    // The cursor is moved to the last record first, so the check below shows that the title click
    // brought it back to record 1.
    picker.cdsLocDescon.last();
    // Clicks 5 px inside the left edge of the CONTA title, at half the header's height.
    clique(titulos->viewport(),
           QPoint(titulos->sectionViewportPosition(conta) + 5, titulos->height() / 2));
    // The title click reorders the dataset by CONTA and puts the cursor on its first record:
    // 15.876-0 first and 58.012-3 last among the seven.
    EXPECT_EQ(picker.cdsLocDescon.recNo(), 1);
    EXPECT_EQ(picker.cdsLocDescon.fieldByName("CONTA").asString(), "15.876-0");
    picker.cdsLocDescon.last();
    EXPECT_EQ(picker.cdsLocDescon.fieldByName("CONTA").asString(), "58.012-3");
    // The grid's first row shows the same account, so the view follows the dataset's new order.
    EXPECT_EQ(picker.gridpesquisa->model()->index(0, conta).data().toString(), "15.876-0");
}

TEST_F(ContaPicker, ReopeningReturnsToTheLastAccountChosen) {
    {
        // This picker lives in an inner scope and is destroyed before the second one is built, so
        // only the static ContaSelecionada can carry the choice across.
        TFrmpesqconta picker;
        quandoAbrir<TFrmpesqconta>([](TFrmpesqconta& p) {
            p.cdsLocDescon.locate("CONTA", QString("6.031-5"));
            QTableView& grade = *p.gridpesquisa;
            // recNo is 1-based and grid rows are 0-based, hence the minus one.
            clicaDuploLinha(grade, p.cdsLocDescon.recNo() - 1);
        });
        ASSERT_EQ(picker.exec(), 1);
        EXPECT_EQ(picker.cdsLocDescon.fieldByName("conta").asString(), "6.031-5");
    }
    EXPECT_EQ(TFrmpesqconta::ContaSelecionada, "6.031-5");
    TFrmpesqconta outro;
    outro.show();
    EXPECT_EQ(outro.cdsLocDescon.fieldByName("CONTA").asString(), "6.031-5");
    // The reopened picker starts on the remembered record, and the grid's current row matches it.
    EXPECT_EQ(outro.gridpesquisa->currentIndex().row(), outro.cdsLocDescon.recNo() - 1);
    // Going back keeps the last choice.
    quandoAbrir<TFrmpesqconta>([](TFrmpesqconta& p) {
        p.cdsLocDescon.first();
        p.BitBtn1->click();
    });
    // Hidden so that exec opens it again and runs the callback registered just above.
    outro.hide();
    EXPECT_EQ(outro.exec(), 2);
    // Moving to another record and cancelling leaves the remembered account unchanged.
    EXPECT_EQ(TFrmpesqconta::ContaSelecionada, "6.031-5");
}

// The link picker from the account picker: its button, and an unknown group
// or code typed and left.
TEST_F(ContaPicker, LinkEditsAndTheTree) {
    // In each case the account picker's callback registers the tree callback, so it runs when the
    // link picker opens from inside the account picker; the tree's group 003 gives code 001, which
    // must come back into the edits and labels.
    struct Caso {
        const char* nome;
        const char* grupo;
        const char* codigo;
        bool pelobotao;
        const char* mensagem;  // empty: no message
    };
    const Caso casos[] = {
        {"botão", "", "", true, ""},
        {"grupo desconhecido", "9", "", false, "Não existem vinculos iniciando com 9"},
        {"código desconhecido", "002", "7", false,
         "Não existem vinculos iniciando com grupo \"002\" and subgrupo iniciando com \"7\""},
        {"grupo com aspa", "'", "", false, "Não existem vinculos iniciando com '"},
    };
    for (const Caso& c : casos) {
        // One recorder spans every case, so it is emptied before each one.
        boxes.clear();
        TFrmpesqconta picker;
        bool arvoreAberta = false;
        quandoAbrir<TFrmpesqconta>([&](TFrmpesqconta& p) {
            esperaAtiva(p);
            quandoAbrir<TFrmPesquisaVinculo>([&](TFrmPesquisaVinculo& v) {
                esperaAtiva(v);
                arvoreAberta = true;
                clicaNo(*v.TreeView1,
                        achaNo(*v.TreeView1, U8("003   RECURSOS VINCULADOS À SAÚDE")));
                v.btnOk->click();
            });
            if (c.pelobotao) {
                p.btnconsultaPre->click();
            } else {
                // The edit to leave is the code edit when the case gives a code, otherwise the
                // group edit; *c.codigo is false for an empty string.
                QLineEdit* deixado = *c.codigo ? p.edVinCodigo : p.edVingrupo;
                p.edVingrupo->setText(U8(c.grupo));
                p.edVinCodigo->setText(U8(c.codigo));
                // Focusing the edit and then EDITCONTA makes it lose focus, as tabbing out would;
                // that loss starts the look-up.
                deixado->setFocus(Qt::TabFocusReason);
                p.EDITCONTA->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();  // the look-up, then the tree
            }
            // Once the tree has closed, the account picker is cancelled so exec returns 2; the
            // edits keep what the tree chose.
            p.BitBtn1->click();
        });
        EXPECT_EQ(picker.exec(), 2) << c.nome;
        EXPECT_TRUE(arvoreAberta) << c.nome;
        EXPECT_EQ(picker.edVingrupo->text(), "003") << c.nome;
        EXPECT_EQ(picker.edVinCodigo->text(), "001") << c.nome;
        EXPECT_EQ(picker.LGRUPO->text(), U8("RECURSOS VINCULADOS À SAÚDE")) << c.nome;
        EXPECT_EQ(picker.LCODIGO->text(), U8("AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE - ASPS"))
            << c.nome;
        // An empty message means the button case, which must show no box.
        if (*c.mensagem) {
            ASSERT_EQ(boxes.boxes().size(), 1u) << c.nome;
            EXPECT_EQ(boxes.boxes()[0].caption, U8("Atenção"));
            EXPECT_EQ(boxes.boxes()[0].text, U8(c.mensagem));
        } else {
            EXPECT_TRUE(boxes.boxes().empty()) << c.nome;
        }
    }
    EXPECT_TRUE(erros.empty()) << (erros.empty() ? "" : erros.front());
}

// A known group or code left in the edit opens nothing.
TEST_F(ContaPicker, KnownLinkOpensNothing) {
    TFrmpesqconta picker;
    ASSERT_TRUE(mostraAtiva(picker));
    // Both texts match known links: leaving each edit must show no message and open no modal
    // window.
    picker.edVingrupo->setText("00");
    picker.edVinCodigo->setText("0 2");
    // Focus passes through both edits and then leaves to EDITCONTA, so each edit loses focus once.
    picker.edVingrupo->setFocus(Qt::TabFocusReason);
    picker.edVinCodigo->setFocus(Qt::TabFocusReason);
    picker.EDITCONTA->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(erros.empty());
}

using BancoPicker = PickerTest;

TEST_F(BancoPicker, ListInOrderAndChoice) {
    TFRMBancos picker;
    EXPECT_EQ(picker.windowTitle(), "Cadastro de Bancos");
    EXPECT_EQ(picker.btnok->text(), "&OK");
    EXPECT_EQ(picker.btncancel->text(), "&Cancelar");
    quandoAbrir<TFRMBancos>([](TFRMBancos& p) {
        auto* m = p.gridpesquisa->model();
        // Five columns, and the banks listed by code in ascending order.
        ASSERT_EQ(m->columnCount(), 5);
        QStringList titulos, bancos;
        for (int c = 0; c < 5; ++c) titulos << m->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titulos, (QStringList{"BANCO", "SIGLA", "NOME", "DTINIC", "CONVENIO"}));
        for (int r = 0; r < m->rowCount(); ++r) bancos << m->index(r, 0).data().toString();
        EXPECT_EQ(bancos, (QStringList{"001", "033", "104", "237", "341"}));
        foto(p, "bancos");
        // Row 2 counting from zero is the third bank, 104, whose choice exec reports as 1.
        clicaDuploLinha(*p.gridpesquisa, 2);
    });
    ASSERT_EQ(picker.exec(), 1);
    EXPECT_EQ(picker.cdsBancos.fieldByName("Banco").asString(), "104");
    EXPECT_EQ(picker.cdsBancos.fieldByName("NOME").asString(), U8("CAIXA ECONÔMICA FEDERAL"));

    TFRMBancos cancelado;
    quandoAbrir<TFRMBancos>([](TFRMBancos& p) { p.btncancel->click(); });
    EXPECT_EQ(cancelado.exec(), 2);
    TFRMBancos fechado;
    // Escape in the grid closes the picker with the same result, 2, as the cancel button.
    quandoAbrir<TFRMBancos>([](TFRMBancos& p) { tecla(p.gridpesquisa, Qt::Key_Escape); });
    EXPECT_EQ(fechado.exec(), 2);
    EXPECT_TRUE(erros.empty());
}
