/*
 * Tests the entity and group pickers and the cell colouring they share. `CorFundoCelula` is
 * checked directly, and also through the painted grid: `imagem` repaints and grabs the viewport,
 * and `fundo` samples one pixel per cell. Each user action is scheduled with `quandoAbrir` before
 * `exec()` or `MostraFormComFundo`, so it runs inside the dialog's own modal loop. After result 1
 * the chosen row is read by field name from the picker's dataset; going back gives result 2.
 */
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "pickers_support.h"
#include "shell/GradePesquisa.h"
#include "shell/LocalizaEmpGrupo.h"
#include "shell/LocalizaEmpresa.h"
#include "shell/UFundo.h"

using namespace pickers;

namespace {

// Expected warm-palette backgrounds for an odd record, an even record and a highlighted row; they
// are compared both with `CorFundoCelula` and with painted pixels.
const QColor kQuenteImpar(218, 218, 197), kQuentePar(249, 249, 247), kQuenteDestaque(255, 182, 108);
// The same three colours for the cool palette, which the group picker uses.
const QColor kFriaImpar(239, 239, 230), kFriaPar(247, 247, 239), kFriaDestaque(247, 222, 156);

}  // namespace

// Odd or even comes from the record number, so record 1 is odd. Either `State_Selected` or
// `State_HasFocus` alone is enough for the highlight, and record 4 with both flags still gets the
// highlight rather than the even colour.
TEST(PickersPaleta, CellBackgroundByRecordNumberAndState) {
    struct Caso {
        const shell::PaletaGrade* paleta;
        int recNo;
        QStyle::State estado;
        QColor esperado;
    };
    // Base state shared by every case; each case adds only the flags under test.
    const QStyle::State normal = QStyle::State_Enabled | QStyle::State_Active;
    const Caso casos[] = {
        {&shell::PaletaQuente, 1, normal, kQuenteImpar},
        {&shell::PaletaQuente, 2, normal, kQuentePar},
        {&shell::PaletaQuente, 7, normal, kQuenteImpar},
        {&shell::PaletaQuente, 2, normal | QStyle::State_Selected, kQuenteDestaque},
        {&shell::PaletaQuente, 3, normal | QStyle::State_HasFocus, kQuenteDestaque},
        {&shell::PaletaQuente, 4, normal | QStyle::State_Selected | QStyle::State_HasFocus,
         kQuenteDestaque},
        {&shell::PaletaFria, 1, normal, kFriaImpar},
        {&shell::PaletaFria, 10, normal, kFriaPar},
        {&shell::PaletaFria, 5, normal | QStyle::State_Selected, kFriaDestaque},
    };
    // On failure, the record number and the raw state bits are printed so the failing case can be
    // told apart.
    for (const Caso& c : casos)
        EXPECT_EQ(shell::CorFundoCelula(*c.paleta, c.recNo, c.estado), c.esperado)
            << c.recNo << " " << int(c.estado);
}

using EntityPicker = PickerTest;

TEST_F(EntityPicker, ShowsEveryEntityWithItsColumns) {
    TFrmPesquisaEmpresa picker;
    EXPECT_EQ(picker.windowTitle(), "Pesquisa de Empresas");
    // The dataset stays closed until the picker is shown; `show()` is what opens it.
    EXPECT_FALSE(picker.cdsLocEmpresa.active());
    picker.show();
    ASSERT_TRUE(picker.cdsLocEmpresa.active());
    QTableView& grade = *picker.gridpesquisa;
    auto* m = grade.model();
    // The demo installation holds three entities, each listed with its three columns.
    ASSERT_EQ(m->rowCount(), 3);
    ASSERT_EQ(m->columnCount(), 3);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "EMPRESA");
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "NOME");
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "SAGRES");
    const QFont titulo = m->headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>();
    EXPECT_TRUE(titulo.bold());
    EXPECT_TRUE(titulo.underline());
    EXPECT_EQ(titulo.family(), "Arial");
    EXPECT_EQ(m->headerData(2, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::white));
    // Column widths are set by the picker itself, not derived from the contents.
    EXPECT_EQ(grade.columnWidth(1), 346);
    EXPECT_EQ(grade.columnWidth(2), 71);
    EXPECT_EQ(m->index(1, 0).data().toString(), "2");
    EXPECT_EQ(m->index(1, 1).data().toString(), U8("CÂMARA MUNICIPAL DE SÃO BENTO DO AGRESTE"));
    EXPECT_EQ(m->index(1, 2).data().toString(), "1102");
    // The grid is read-only, so a click chooses a row instead of starting an edit.
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
}

// Odd and even record numbers alternate, the chosen row stands out, and the
// colours stay with the records when the grid is scrolled.
TEST_F(EntityPicker, RowsAreColouredByRecordNumberAndState) {
    // Thirty entities, 10 to 39, are added to the three from the demo, giving 33 rows, enough to
    // scroll.
    for (int e = 10; e < 40; ++e)
        sql(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES "
                           "(%1, 'ENTIDADE %1', %1, 5)")
                .arg(e));
    TFrmPesquisaEmpresa picker;
    picker.show();
    QTableView& grade = *picker.gridpesquisa;
    ASSERT_EQ(grade.model()->rowCount(), 33);
    // Row 1 holds record 2. The highlight covers the whole row, as the cell in column 1 shows.
    clicaLinha(grade, 1);  // record 2 is chosen
    QImage img = imagem(grade);
    EXPECT_EQ(fundo(img, grade, 0, 0), kQuenteImpar);
    EXPECT_EQ(fundo(img, grade, 1, 0), kQuenteDestaque);
    EXPECT_EQ(fundo(img, grade, 1, 1), kQuenteDestaque);
    EXPECT_EQ(fundo(img, grade, 2, 0), kQuenteImpar);
    // Row 3 holds record 4, so it takes the even colour.
    EXPECT_EQ(fundo(img, grade, 3, 1), kQuentePar);

    // After scrolling to the end, colours must still follow record numbers, not on-screen
    // positions: the last row is record 33, which is odd.
    grade.verticalScrollBar()->setValue(grade.verticalScrollBar()->maximum());
    const int ultima = grade.model()->rowCount() - 1;  // record 33
    img = imagem(grade);
    EXPECT_EQ(fundo(img, grade, ultima, 0), kQuenteImpar);
    EXPECT_EQ(fundo(img, grade, ultima - 1, 0), kQuentePar);
    // `ultima - 2` is record 31, which is odd.
    EXPECT_EQ(fundo(img, grade, ultima - 2, 2), kQuenteImpar);
}

// The caller reads the chosen row by field name after result 1.
TEST_F(EntityPicker, ChosenRowIsReadByFieldName) {
    struct Caso {
        const char* nome;
        // Runs inside `exec()`'s modal loop through `quandoAbrir`, acting as the user would.
        std::function<void(TFrmPesquisaEmpresa&)> usuario;
        int resultado;
        QString empresa;
    };
    const std::vector<Caso> casos = {
        {"clique e Ok",
         [](TFrmPesquisaEmpresa& p) {
             clicaLinha(*p.gridpesquisa, 2);
             p.btnOk->click();
         },
         1, "3"},
        {"duplo clique", [](TFrmPesquisaEmpresa& p) { clicaDuploLinha(*p.gridpesquisa, 1); }, 1,
         "2"},
        {"Enter escolhe o botão padrão",
         [](TFrmPesquisaEmpresa& p) {
             p.gridpesquisa->setFocus();
             tecla(p.gridpesquisa, Qt::Key_Down);
             // Down moves from the first row to row 1, which is record 2. Return then triggers the
             // default Ok button.
             tecla(p.gridpesquisa, Qt::Key_Return);
         },
         1, "2"},
        {"Voltar", [](TFrmPesquisaEmpresa& p) { p.BitBtn1->click(); }, 2, {}},
        {"Esc", [](TFrmPesquisaEmpresa& p) { tecla(p.gridpesquisa, Qt::Key_Escape); }, 2, {}},
        {"fechar", [](TFrmPesquisaEmpresa& p) { p.close(); }, 2, {}},
    };
    // A fresh picker for each case, so no dataset position carries over from an earlier case.
    for (const Caso& c : casos) {
        TFrmPesquisaEmpresa picker;
        quandoAbrir<TFrmPesquisaEmpresa>(c.usuario);
        EXPECT_EQ(picker.exec(), c.resultado) << c.nome;
        // The go-back cases (result 2) have no chosen row to read.
        if (c.resultado != 1) continue;
        ASSERT_TRUE(picker.cdsLocEmpresa.active()) << c.nome;
        EXPECT_EQ(picker.cdsLocEmpresa.fieldByName("EMPRESA").asString(), c.empresa) << c.nome;
        // Locates the record by its numeric key, then checks that the name field read from it is
        // filled.
        picker.cdsLocEmpresa.locate("EMPRESA", platform::sql::Value(c.empresa.toLongLong()));
        const QString nome = picker.cdsLocEmpresa.fieldByName("NOME").asString();
        EXPECT_FALSE(nome.isEmpty()) << c.nome;
    }
    EXPECT_TRUE(erros.empty());
}

// `MostraFormComFundo` passes the picker's result through, and the chosen row stays readable
// afterwards.
TEST_F(EntityPicker, ChosenRowOverTheBackdrop) {
    TFrmPesquisaEmpresa picker;
    quandoAbrir<TFrmPesquisaEmpresa>([](TFrmPesquisaEmpresa& p) {
        clicaLinha(*p.gridpesquisa, 2);
        p.btnOk->click();
    });
    EXPECT_EQ(MostraFormComFundo(picker), 1);
    EXPECT_EQ(picker.cdsLocEmpresa.fieldByName("EMPRESA").asString(), "3");
    EXPECT_EQ(picker.cdsLocEmpresa.fieldByName("NOME").asString(),
              U8("FUNDO MUNICIPAL DE PREVIDÊNCIA SOCIAL DE SÃO BENTO DO AGRESTE"));
    EXPECT_EQ(picker.cdsLocEmpresa.fieldByName("CODAUDESP").asString(), "1103");
}

using GroupPicker = PickerTest;

TEST_F(GroupPicker, GridChosenRowAndCoolColours) {
    sql(U8("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (3, 'FUNDOS ESPECIAIS')"));
    TFLocalizaEmpGrupo picker;
    EXPECT_EQ(picker.windowTitle(), U8("Entidades Contábeis Grupo"));
    EXPECT_EQ(picker.PnTitulo->text(), U8("   PESQUISA GRUPO DE ENTIDADES CONTÁBEIS"));
    quandoAbrir<TFLocalizaEmpGrupo>([](TFLocalizaEmpGrupo& p) {
        QTableView& grade = *p.gridpesquisa;
        auto* m = grade.model();
        // Three rows: two from the demo plus group 3 inserted above.
        ASSERT_EQ(m->rowCount(), 3);
        EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "GRUPO");
        EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "DESCRICAO");
        EXPECT_EQ(grade.columnWidth(1), 270);
        // On opening the first record is the current one.
        QImage img = imagem(grade);
        // On opening, the first record is current, so row 0 is highlighted without any click.
        EXPECT_EQ(fundo(img, grade, 0, 0), kFriaDestaque);
        EXPECT_EQ(fundo(img, grade, 1, 0), kFriaPar);
        EXPECT_EQ(fundo(img, grade, 2, 1), kFriaImpar);
        clicaLinha(grade, 1);
        img = imagem(grade);
        // After the click the highlight moves to row 1, and row 0 returns to the odd colour.
        EXPECT_EQ(fundo(img, grade, 0, 0), kFriaImpar);
        EXPECT_EQ(fundo(img, grade, 1, 1), kFriaDestaque);
        p.btnok->click();
    });
    EXPECT_EQ(picker.exec(), 1);
    // Row 1 is group 2.
    EXPECT_EQ(picker.cdsLocGrupo.fieldByName("GRUPO").asString(), "2");
    EXPECT_EQ(picker.cdsLocGrupo.fieldByName("DESCRICAO").asString(), "PODER EXECUTIVO");

    TFLocalizaEmpGrupo cancelado;
    quandoAbrir<TFLocalizaEmpGrupo>([](TFLocalizaEmpGrupo& p) { p.btncancel->click(); });
    // Cancel gives 2, the same result as going back in the entity picker.
    EXPECT_EQ(cancelado.exec(), 2);
}
