/*
 * Tests two routines. One sorts a client dataset by a clicked column through named indexes. The
 * other pair, browse mode and edit mode, sets the enabled state, background colour and contents of
 * a form's controls by their name, their "Classe" property and their "Tag" property. Tabela builds
 * a small in-memory dataset whose rows are out of code order. The Modos fixture creates one
 * control for each row of kLinhas, and Confere checks each control against that row's expectation
 * for the mode just applied. The MDI test checks that the main window's menu items and bar buttons
 * are saved on the first switch to edit mode and restored on the switch to browse mode.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <map>

#include "components/EDBDate.h"
#include "components/EDateEd.h"
#include "components/VinculoCampo.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/DataLink.h"
#include "shell/funcoes.h"

using namespace funcoes;
using platform::sql::ClientDataset;
using platform::sql::FieldDef;
using platform::sql::FieldType;

namespace {

// Rows go in as codes 2, 1, 3 with names BETA, GAMA, ALFA, so sorting by code and sorting by name
// give different orders. DATA and ATIVO stay empty.
std::unique_ptr<ClientDataset> Tabela() {
    auto cds = std::make_unique<ClientDataset>();
    cds->addField({"CODIGO", FieldType::Integer});
    cds->addField({"NOME", FieldType::String, 20});
    cds->addField({"DATA", FieldType::Date});
    cds->addField({"ATIVO", FieldType::Boolean});
    cds->createDataSet();
    const std::pair<int, const char*> linhas[] = {{2, "BETA"}, {1, "GAMA"}, {3, "ALFA"}};
    for (const auto& [codigo, nome] : linhas) {
        cds->append();
        cds->fieldByName("CODIGO").setValue(qlonglong(codigo));
        cds->fieldByName("NOME").setValue(QString(nome));
        cds->post();
    }
    return cds;
}

// Leaves the cursor past the last row, so callers check recNo before calling it.
QList<qlonglong> Codigos(ClientDataset& cds) {
    QList<qlonglong> out;
    for (cds.first(); !cds.eof(); cds.next()) out << cds.fieldByName("CODIGO").asInteger();
    return out;
}

// ---------------------------------------------------------------- grid sort

TEST(OrdenaGridPorColuna, TitleClicksTurnTheOrderAndANewColumnReplacesTheIndexes) {
    auto cds = Tabela();
    platform::sql::DataSource ds(cds.get());
    struct Clique {
        const char* coluna;
        const char* indice;
        QList<qlonglong> ordem;
    };
    // Repeat clicks on the same column flip it between ascending and descending. The name column
    // ascending reads ALFA(3), BETA(2), GAMA(1), hence 3, 2, 1.
    const Clique cliques[] = {
        {"CODIGO", "idxCODIGOAsc", {1, 2, 3}}, {"CODIGO", "idxCODIGODec", {3, 2, 1}},
        {"CODIGO", "idxCODIGOAsc", {1, 2, 3}}, {"NOME", "idxNOMEAsc", {3, 2, 1}},
        {"NOME", "idxNOMEDec", {1, 2, 3}},
    };
    for (const auto& c : cliques) {
        SCOPED_TRACE(c.indice);
        // The cursor starts on the third record, so recNo 1 afterwards shows that each sort
        // returns to the first record.
        cds->setRecNo(3);
        OrdenaGridPorColuna(nullptr, &ds, c.coluna);
        EXPECT_EQ(cds->recNo(), 1);  // back on the first record
        EXPECT_EQ(cds->indexName(), c.indice);
        EXPECT_EQ(Codigos(*cds), c.ordem);
    }
    // Only the name column's two indexes remain, because clicking a new column dropped the code
    // column's indexes.
    EXPECT_EQ(cds->indexNames(), (QStringList{"idxNOMEAsc", "idxNOMEDec"}));
}

TEST(OrdenaGridPorColuna, DatasetSortedByTheColumnListGoesDescendingAtOnce) {
    auto cds = Tabela();
    platform::sql::DataSource ds(cds.get());
    // An order already set through the field list counts as ascending, so the first click goes
    // straight to the descending index.
    cds->setIndexFieldNames("CODIGO");
    EXPECT_EQ(Codigos(*cds), (QList<qlonglong>{1, 2, 3}));
    OrdenaGridPorColuna(nullptr, &ds, "CODIGO");
    EXPECT_EQ(cds->indexName(), "idxCODIGODec");
    EXPECT_EQ(Codigos(*cds), (QList<qlonglong>{3, 2, 1}));
}

// A closed dataset, a data source with no dataset, and a null data source each leave the dataset
// with no index created.
TEST(OrdenaGridPorColuna, ClosedOrMissingDatasetIsLeftAlone) {
    auto cds = Tabela();
    cds->close();
    platform::sql::DataSource ds(cds.get());
    OrdenaGridPorColuna(cds.get(), &ds, "CODIGO");
    EXPECT_TRUE(cds->indexNames().isEmpty());
    platform::sql::DataSource vazio;
    OrdenaGridPorColuna(cds.get(), &vazio, "CODIGO");
    OrdenaGridPorColuna(cds.get(), nullptr, "CODIGO");
    EXPECT_TRUE(cds->indexNames().isEmpty());
}

// ---------------------------------------------------------------- modes

enum Cor { SemCor, Cinza, Janela };

// One control of each row of the modes' table; what each mode leaves in it.
struct Linha {
    const char* nome;
    bool consulta;  // enabled in browse mode
    bool edicao;    // enabled in edit mode
    // Colours are checked only where a row gives Cinza or Janela.
    Cor corConsulta, corEdicao;
    bool limpa;  // emptied by both modes
};

// Names that differ only in case are separate rows with different expectations, for example btnOk
// as a bitmap button and btnOK as a push button.
const Linha kLinhas[] = {
    {"DBEdit1", false, true, Cinza, Janela, false},
    {"EvDBDateEdit1", false, true, Cinza, Janela, false},
    {"DBCheck", false, true, SemCor, SemCor, false},
    {"DBCombo", false, true, SemCor, SemCor, false},
    {"Memo1", false, true, Cinza, Janela, true},
    {"MaskEdit1", false, true, Cinza, Janela, true},
    {"Edit1", false, true, Cinza, Janela, true},
    {"cb99", true, true, SemCor, SemCor, false},  // untouched (starts enabled)
    {"cb66", true, false, Janela, Cinza, false},
    {"cbOutro", false, true, Cinza, Janela, false},
    {"CheckBox1", false, true, SemCor, SemCor, false},
    {"sp99", true, true, SemCor, SemCor, false},
    {"spOutro", false, true, SemCor, SemCor, false},  // browse leaves it as it was (disabled)
    {"btnOk", false, true, SemCor, SemCor, false},    // bitmap button, name in upper case
    {"BtnPasta2", false, true, SemCor, SemCor, false},
    {"BitSair", true, false, SemCor, SemCor, false},
    {"rz66", false, false, SemCor, SemCor, false},
    {"rz55", false, true, SemCor, SemCor, false},
    {"rzOutro", true, false, SemCor, SemCor, false},
    {"btnOK", false, true, SemCor, SemCor, false},  // push button, exact name
    {"btncancelar", false, true, SemCor, SemCor, false},
    {"BtnCancelar", true, false, SemCor, SemCor, false},  // push button: case matters
    {"EvDateEdit1", true, true, SemCor, SemCor, false},   // the plain date edit is no row
};

class Modos : public ::testing::Test {
protected:
    void SetUp() override {
        cds = Tabela();
        ds = std::make_unique<platform::sql::DataSource>(cds.get());
        auto* e = Cria<QLineEdit>("DBEdit1");
        new VinculoCampo(e, ds.get(), "NOME");
        auto* d = Cria<TEvDBDateEdit>("EvDBDateEdit1");
        d->setDataSource(ds.get());
        d->setDataField("DATA");
        new VinculoCampo(Cria<QCheckBox>("DBCheck"), ds.get(), "ATIVO");
        new VinculoCampo(Cria<QComboBox>("DBCombo"), ds.get(), "NOME");
        Cria<QPlainTextEdit>("Memo1");
        // The mask keeps its dots after the text is cleared, so Confere strips '.' before
        // comparing with empty text.
        Cria<QLineEdit>("MaskEdit1")->setInputMask("99.999;_");
        Cria<QLineEdit>("Edit1");
        Cria<QComboBox>("cb99", 99);
        Cria<QComboBox>("cb66", 66);
        Cria<QComboBox>("cbOutro", 55);
        Cria<QCheckBox>("CheckBox1");
        // Both tool buttons start disabled; sp99 must come out enabled in both modes, while
        // spOutro stays disabled in browse mode.
        Cria<QToolButton>("sp99", 99)->setEnabled(false);
        Cria<QToolButton>("spOutro", 55)->setEnabled(false);
        Botao("btnOk", "TBitBtn");
        Botao("BtnPasta2", "TBitBtn");
        Botao("BitSair", "TBitBtn");
        Botao("rz66", "TRzBitBtn", 66);
        Botao("rz55", "TRzBitBtn", 55);
        Botao("rzOutro", "TRzBitBtn", 99);
        Botao("btnOK", "TButton");
        Botao("btncancelar", "TButton");
        Botao("BtnCancelar", "TButton", 55);
        Cria<TEvDateEdit>("EvDateEdit1");
    }
    // Every control is a child of the form so the mode routines find it. The Tag property is set
    // only when nonzero, so a zero tag leaves the property absent.
    template <typename T>
    T* Cria(const char* nome, int tag = 0) {
        auto* w = new T(&form);
        w->setObjectName(nome);
        if (tag) w->setProperty("Tag", tag);
        return w;
    }
    // Every button is a QPushButton; the class the routines tell apart is only the "Classe"
    // property.
    void Botao(const char* nome, const char* classe, int tag = 0) {
        Cria<QPushButton>(nome, tag)->setProperty("Classe", classe);
    }
    // Refilling before each mode lets the limpa column prove that the mode itself emptied the
    // control. Both casts are tried because Memo1 is a plain text edit and Edit1 is a line edit.
    void Preenche() {
        for (const char* n : {"Memo1", "Edit1"}) {
            if (auto* e = form.findChild<QLineEdit*>(n)) e->setText("texto");
            if (auto* m = form.findChild<QPlainTextEdit*>(n)) m->setPlainText("texto");
        }
        form.findChild<QLineEdit*>("MaskEdit1")->setText("12.345");
        form.findChild<QWidget*>("spOutro")->setEnabled(false);  // shows what browse mode leaves
    }
    void Confere(bool edicao) {
        // The grey browse background; the edit background is the palette's base colour.
        const QColor cinza(232, 232, 232);
        const QColor janela = QApplication::palette().color(QPalette::Base);
        for (const auto& l : kLinhas) {
            SCOPED_TRACE(l.nome);
            auto* w = form.findChild<QWidget*>(l.nome);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->isEnabled(), edicao ? l.edicao : l.consulta);
            const Cor cor = edicao ? l.corEdicao : l.corConsulta;
            if (cor != SemCor)
                EXPECT_EQ(w->palette().color(QPalette::Base), cor == Cinza ? cinza : janela);
            if (l.limpa) {
                if (auto* e = qobject_cast<QLineEdit*>(w)) EXPECT_EQ(e->text().remove(u'.'), "");
                if (auto* m = qobject_cast<QPlainTextEdit*>(w)) EXPECT_EQ(m->toPlainText(), "");
            }
        }
        // The data-aware date edit is made read-only instead of being checked for enabled state
        // alone.
        EXPECT_EQ(form.findChild<TEvDBDateEdit*>("EvDBDateEdit1")->ReadOnly(), !edicao);
    }

    std::unique_ptr<ClientDataset> cds;
    std::unique_ptr<platform::sql::DataSource> ds;
    QWidget form;
};

// Browse, edit, then browse again, so each mode is checked both on a fresh form and after the
// other mode.
TEST_F(Modos, EachRowInBothModes) {
    Preenche();
    ModoConsulta(&form);
    Confere(false);
    Preenche();
    ModoEdicao(&form);
    Confere(true);
    Preenche();
    ModoConsulta(&form);
    Confere(false);
}

// An MDI child: edit mode disables the main window's menu items and group-bar
// buttons; browse mode gives each the state it had before, so an entry that
// had no screen stays disabled.
TEST(ModosMdi, BrowseModeRestoresTheMainWindowAsItWas) {
    QMainWindow principal;
    auto* area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    auto* menu = new QMenu(&principal);
    QAction* comTela = menu->addAction("Com tela");
    QAction* semTela = menu->addAction("Sem tela");
    semTela->setEnabled(false);
    auto* barra = new QWidget(&principal);
    auto* bComTela = new QToolButton(barra);
    auto* bSemTela = new QToolButton(barra);
    bSemTela->setEnabled(false);
    // The form sits in a subwindow of the main window's MDI area; that is what makes the modes
    // reach the main window's menu and bar.
    auto* form = new QWidget;
    auto* spForm = new QToolButton(form);
    spForm->setProperty("Tag", 99);
    area->addSubWindow(form);

    ModoEdicao(form);
    ModoEdicao(form);  // twice: the state before the first one counts
    // Read through the property system, so one loop covers both the actions and the tool buttons.
    for (QObject* o : std::initializer_list<QObject*>{comTela, semTela, bComTela, bSemTela})
        EXPECT_FALSE(o->property("enabled").toBool()) << o->metaObject()->className();
    EXPECT_TRUE(spForm->isEnabled());  // the form's own button follows its rows
    ModoConsulta(form);
    EXPECT_TRUE(comTela->isEnabled());
    EXPECT_FALSE(semTela->isEnabled());
    EXPECT_TRUE(bComTela->isEnabled());
    EXPECT_FALSE(bSemTela->isEnabled());
    EXPECT_TRUE(spForm->isEnabled());

    // A normal form changes only itself.
    QWidget normal;
    ModoEdicao(&normal);
    EXPECT_TRUE(comTela->isEnabled());
    EXPECT_TRUE(bComTela->isEnabled());
}

}  // namespace
