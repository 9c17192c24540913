/*
 * Tests the agent and budget-unit search pickers built on TFrmPesquisaCadastro. Pesquisa drives a
 * search as a user does: it picks a mode button, sets the text and presses Enter. Coluna reads one
 * column of every row through the grid's model. The tests cover results for each mode, including
 * quoted or over-long text giving no rows, and the rule that OK needs a current row. They also
 * cover the navigation buttons with the status-bar position, the painted row colours and optional
 * screenshots.
 */
#include <QDir>
#include <QPainter>
#include <QRadioButton>
#include <QStatusBar>

#include "registers/TFrmPesqAgentePublico.h"
#include "registers/TFrmPesqUnidadeOrc.h"
#include "support.h"

using namespace cadastros;

namespace {

using Pesquisas = CadastroTest;

QRadioButton* Opcao(TFrmPesquisaCadastro& p, int modo) {
    // Mode 0 selects code, mode 1 begins-with, and any other value selects contains.
    return modo == 0 ? p.rdCodigo : modo == 1 ? p.rdComeca : p.rdContem;
}

// Runs a search as the user does: the mode, the text, Enter.
void Pesquisa(TFrmPesquisaCadastro& p, int modo, const QString& texto) {
    Opcao(p, modo)->click();
    p.MaskEdit1->setText(texto);
    QTest::keyClick(p.MaskEdit1, Qt::Key_Return);
}

// Column `coluna` of every row of the result.
QStringList Coluna(TFrmPesquisaCadastro& p, int coluna) {
    QStringList r;
    auto* m = p.DBGrid1->model();
    // Reading through the model gives exactly what the grid shows, in its order.
    for (int i = 0; i < m->rowCount(); ++i) r << m->index(i, coluna).data().toString();
    return r;
}

TEST_F(Pesquisas, AgentPickerConditions) {
    struct Caso {
        int modo;
        QString texto;
        QStringList esperado;
    };
    // The demo has seven agents, coded 1 to 7.
    const QStringList todos = {"1", "2", "3", "4", "5", "6", "7"};
    // Each case sets mode, text and expected codes. An empty text lists everyone in modes 0 and 1.
    // A non-numeric code, text with quotes or OR, and 150 letters all give no rows and no error.
    // Matching ignores case and accents, and ';' splits words that must all appear.
    const Caso casos[] = {
        {1, "", todos},           {0, "", todos},           {0, "2", {"2"}},
        {0, "abc", {}},           {0, "1 OR 1=1", {}},      {1, "MARIA", {"1"}},
        {1, "maria", {"1"}},      {1, "GRAÇAS", {}},  // not the beginning of a name
        {2, U8("graças"), {"1"}}, {2, U8("GRAÇAS"), {"1"}}, {2, U8("D'ÁVILA"), {"7"}},
        {2, "DA;CONCEI", {"3"}},  // two words, both within the name
        {2, "DE;ZZZ", {}},        {1, "' OR ''='", {}},     {2, QString(150, 'A'), {}},
    };
    TFrmPesqAgentePublico p;
    ASSERT_TRUE(pickers::mostraAtiva(p));
    EXPECT_EQ(p.windowTitle(), U8("Pesquisa de Agentes Políticos"));
    // The query stays closed until the first search.
    EXPECT_FALSE(p.Query1.active());
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.modo) + " " + c.texto.toStdString());
        Pesquisa(p, c.modo, c.texto);
        EXPECT_EQ(Coluna(p, 0), c.esperado);
    }
    EXPECT_TRUE(erros.empty()) << erros.front();
    Pesquisa(p, 0, "");
    auto* m = p.DBGrid1->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "COD");
    // Values come padded, hence the trim; column 3 holds the type text.
    EXPECT_EQ(m->index(5, 3).data().toString().trimmed(), "OUTROS");
    EXPECT_EQ(m->index(4, 3).data().toString().trimmed(), "SECRETARIO MUNICIPAL");
}

TEST_F(Pesquisas, UnitPickerListsUnitsInUseOnce) {
    TFrmPesqUnidadeOrc p;
    ASSERT_TRUE(pickers::mostraAtiva(p));
    EXPECT_EQ(p.windowTitle(), U8("Pesquisa Unidade Orçamentária"));
    // The search edit has focus as soon as the picker opens.
    EXPECT_EQ(QApplication::focusWidget(), p.MaskEdit1);

    Pesquisa(p, 1, "");
    ASSERT_TRUE(erros.empty()) << erros.front();
    const QStringList codigos = Coluna(p, 1);
    // Found by all three selects, listed once; the payable's unit missing from the table is
    // listed with no name; rows come by power.
    EXPECT_EQ(codigos.count("9900101"), 1);
    EXPECT_EQ(codigos.count("9800101"), 1);
    EXPECT_EQ(Coluna(p, 2).at(codigos.indexOf("9800101")), "");
    EXPECT_EQ(Coluna(p, 0).last(), "99");
    QStringList poderes = Coluna(p, 0);
    QStringList ordenados = poderes;
    ordenados.sort();
    // Rows come sorted by power, ending with power "99".
    EXPECT_EQ(poderes, ordenados);
    auto* m = p.DBGrid1->model();
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "UNIDADE");
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), U8("DESCRIÇÃO DA UNIDADE"));

    struct Caso {
        int modo;
        QString texto;
        QStringList esperado;
    };
    // Both "99" and "9900" find 9900101. "99%" finds nothing, so '%' is matched as typed. The
    // contains case needs both words.
    const Caso casos[] = {
        {0, "99", {"9900101"}},
        {0, "9900", {"9900101"}},
        {0, "99%", {}},
        {0, "' OR ''='", {}},
        {0, QString(150, '9'), {}},
        {1, "unidade de teste", {"9900101"}},
        {2, "TESTE;PODER 99", {"9900101"}},
        {2, "TESTE;PODER 98", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.modo) + " " + c.texto.toStdString());
        Pesquisa(p, c.modo, c.texto);
        EXPECT_EQ(Coluna(p, 1), c.esperado);
    }
    EXPECT_TRUE(erros.empty()) << erros.front();
}

// Enter and double click choose; OK without a current row hands nothing back.
TEST_F(Pesquisas, OkNeedsACurrentRow) {
    TFrmPesqAgentePublico p;
    ASSERT_TRUE(pickers::mostraAtiva(p));
    p.BitBtn1->click();
    EXPECT_TRUE(p.isVisible());
    // OK before any search keeps the picker open with result 0; after a search with no rows it
    // stays open too.
    EXPECT_EQ(p.result(), 0);
    Pesquisa(p, 0, "999");
    EXPECT_EQ(p.Query1.recordCount(), 0);
    p.BitBtn1->click();
    EXPECT_TRUE(p.isVisible());

    Pesquisa(p, 2, "LIMA");
    ASSERT_EQ(p.Query1.recordCount(), 1);
    EXPECT_EQ(p.StatusBar1->currentMessage(), " Registro 1 de 1");
    // Enter on the grid accepts the single row, and the query keeps that row current.
    QTest::keyClick(p.DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(p.result(), TFrmPesquisaCadastro::mrOk);
    EXPECT_EQ(p.Query1.fieldByName("CODIGO").asString(), "2");
    EXPECT_EQ(p.Query1.fieldByName("CPF").asString(), "23456789173");
    EXPECT_EQ(p.Query1.fieldByName("NOME").asString(), U8("ANTÔNIO CARLOS DE LIMA"));
}

TEST_F(Pesquisas, NavigationButtonsAndPosition) {
    TFrmPesqAgentePublico p;
    ASSERT_TRUE(pickers::mostraAtiva(p));
    // Before any search the button has nothing to move.
    p.BitBtn7->click();  // nothing to walk yet
    Pesquisa(p, 1, "");
    EXPECT_EQ(p.StatusBar1->currentMessage(), " Registro 1 de 7");
    // Traced on seven rows: BitBtn8 goes to row 7, BitBtn6 to code 6, and BitBtn5 then BitBtn7
    // ends on row 2.
    p.BitBtn8->click();
    EXPECT_EQ(p.StatusBar1->currentMessage(), " Registro 7 de 7");
    p.BitBtn6->click();
    EXPECT_EQ(p.Query1.fieldByName("CODIGO").asString(), "6");
    p.BitBtn5->click();
    p.BitBtn7->click();
    EXPECT_EQ(p.StatusBar1->currentMessage(), " Registro 2 de 7");
    p.BitBtn2->click();
    // BitBtn2 closes with the cancel result.
    EXPECT_EQ(p.result(), TFrmPesquisaCadastro::mrCancel);
}

TEST_F(Pesquisas, RowsInThePickerColours) {
    TFrmPesqAgentePublico p;
    ASSERT_TRUE(pickers::mostraAtiva(p));
    Pesquisa(p, 1, "");
    // CorPintada returns the background painted for a row in the given state. Rows 0 and 1 differ,
    // and a selected row has a third colour.
    const auto cor = [&](int linha, QStyle::State estado) {
        return CorPintada(*p.DBGrid1, linha, estado);
    };
    EXPECT_EQ(cor(0, {}), QColor(239, 239, 230));
    EXPECT_EQ(cor(1, {}), QColor(247, 247, 239));
    EXPECT_EQ(cor(2, QStyle::State_Selected), QColor(247, 222, 156));
}

TEST_F(Pesquisas, Pictures) {
    const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
    // Screenshots are taken only when ORVIK_SHOTS names a folder.
    if (pasta.isEmpty()) GTEST_SKIP() << "ORVIK_SHOTS not set";
    QDir().mkpath(pasta);
    TFrmPesqAgentePublico a;
    ASSERT_TRUE(pickers::mostraAtiva(a));
    Pesquisa(a, 1, "");
    a.grab().save(pasta + "/pesquisa_agentes.png");
    TFrmPesqUnidadeOrc u;
    ASSERT_TRUE(pickers::mostraAtiva(u));
    Pesquisa(u, 1, "");
    u.grab().save(pasta + "/pesquisa_unidades.png");
}

}  // namespace
