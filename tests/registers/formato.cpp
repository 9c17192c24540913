/*
 * Checks a register form declared without tabs and without search. The page control is hidden and
 * the edit panel sits above the grid. The search and message widgets stay hidden, and the grid
 * lists three demo manager rows. A double click loads a row into the shared manager dataset, the
 * next button moves it on, and no message box appears.
 */
#include <QLabel>
#include <QTabWidget>

#include "registers/TFrmCadastro.h"
#include "support.h"

using namespace cadastros;

namespace {

// A register declared without tabs and without search, over the managers of the demo.
class SemAbas : public TFrmCadastro {
public:
    SemAbas() : TFrmCadastro(nullptr) {
        DeclaracaoCadastro d;
        d.registro = &shell::dm->cdsGESTOR;
        d.selectLista = "SELECT G.CODIGO, G.CODIGO_AG, G.UNIDADE FROM MALDO_GESTOR G";
        d.colunas = {{"COD"}, {}, {}};
        d.comAbas = false;
        d.comPesquisa = false;
        Declara(std::move(d), {}, nullptr);
    }
};

using FormatoCadastro = CadastroTest;

TEST_F(FormatoCadastro, WithoutTabsTheEditPanelSitsAboveTheListAndNoSearchIsShown) {
    SemAbas f;
    ASSERT_TRUE(pickers::mostraAtiva(f));
    EXPECT_FALSE(f.PagMan->isVisible());
    EXPECT_TRUE(f.TabCad->isVisible());
    EXPECT_TRUE(f.DBGrid1->isVisible());
    // Comparing top edges shows the edit panel placed above the list panel.
    EXPECT_LT(f.TabCad->geometry().top(), f.TabVis->geometry().top());
    for (QWidget* w : {static_cast<QWidget*>(f.edPesquisar), static_cast<QWidget*>(f.BitPesquisar),
                       static_cast<QWidget*>(f.pnMsg)})
        EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(f.DBGrid1->model()->rowCount(), 3);
    EXPECT_EQ(f.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), "COD");

    // A double click loads the row; nothing else moves.
    pickers::clicaDuploLinha(*f.DBGrid1, 1);
    auto& gestor = shell::dm->cdsGESTOR;
    ASSERT_TRUE(gestor.active());
    EXPECT_EQ(gestor.fieldByName("CODIGO").asString(),
              f.DBGrid1->model()->index(1, 0).data().toString());
    // The next button moves the dataset to the grid's following row, so after row 1 the code
    // equals the grid's row 2.
    f.spNext->click();
    EXPECT_EQ(gestor.fieldByName("CODIGO").asString(),
              f.DBGrid1->model()->index(2, 0).data().toString());
    EXPECT_TRUE(boxes.boxes().empty()) << testsupport::Todas(boxes);
}

}  // namespace
