/*
 * Changes the mayor's office's authorizer row to agent 2 through the authorizer register's form,
 * then runs the commitments writer for January 2018 of entity 1 and checks that every record of
 * unit 0200101 in Empenhos.txt names that agent. Digita types into a widget, replacing a line
 * edit's text. The expense element tables the writer reads are copied into the TD folder and
 * loaded before it runs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "components/EDBDate.h"
#include "export/EmpenhoComum.h"
#include "export/EmpenhosSagres.h"
#include "export_fixture.h"
#include "registers/TFrmAgPoliticoPorUnidade.h"
#include "shell/Configuracao.h"

namespace {

// An expense authorizer changed on its register's screen is the one the commitments file
// names for its unit's commitments.
class OrdenadorNosEmpenhos : public exporttest::ExportFixture {};

// Selecting all text first makes the typed keys replace the field's content instead of adding to
// it.
void Digita(QWidget* w, const QString& texto) {
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    QTest::keyClicks(w, texto);
}

TEST_F(OrdenadorNosEmpenhos, AuthorizerSavedOnScreenIsTheCommitmentsAgent) {
    abreModulos();
    const QString td = shell::RetornaCaminho("TD");
    // Each table is copied from the demo's tabdef folder only when it is not already in the TD
    // folder.
    for (const char* nome : {"ORVIK_ELEMENTODESP_2015.XML", sagres::kArquivoSubElementos})
        if (!QFile::exists(td + nome))
            ASSERT_TRUE(
                QFile::copy(QStringLiteral(ORVIK_SOURCE_DIR "/db/demo/tabdef/") + nome, td + nome));
    m->cdsElemXML.close();
    m->cdsElemXML.loadFromFile(td + "ORVIK_ELEMENTODESP_2015.XML");

    // The mayor's office (unit 0200101) is authorized by agent 1 in the demo; on screen the
    // row is given to agent 2, ANTÔNIO CARLOS DE LIMA.
    {
        TFrmAgPoliticoOrdenador form;
        form.show();
        form.activateWindow();
        QElapsedTimer t;
        t.start();
        // Waits up to two seconds, processing events, for the form to become active, because the
        // key clicks go to the focused widget.
        while (QApplication::activeWindow() != &form && t.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_EQ(QApplication::activeWindow(), &form);
        auto& r = shell::dm->cdsORDENADOR;
        r.close();
        r.setParam("CODIGO", platform::sql::Value(qlonglong(1)));
        r.open();
        ASSERT_EQ(r.fieldByName("UNIDADE").asString(), "0200101");
        form.BitAlterar->click();
        Digita(form.DBEdit1, "2");
        // Focus leaves DBEdit1 before DBText1 is checked for agent 2's number.
        form.EvDBDateEdit1->setFocus();
        EXPECT_EQ(form.DBText1->text(), "23456789173");
        form.BitOk->click();
        EXPECT_FALSE(form.BitOk->isEnabled());
    }
    // Saving must have raised no message box.
    ASSERT_TRUE(caixas.boxes().empty());

    sagres::CriaLogErros(erros);
    periodo(1);
    m->Mexer = m->ANO = "2018";
    m->TIPOENTIDADE = "1";
    m->camposValidacao.Empresa = "1";
    m->camposValidacao.Unidade = "1101";
    m->DefineFiltroEmpresa();
    m->CaminhoTXT = saida.path() + "/001101012018";
    m->ARQUIVOEXPORTAR = m->ComErro = false;
    m->Empenhos(erros);
    const QList<QByteArray> linhas = conteudo("Empenhos.txt").split('\n');
    int doGabinete = 0;
    for (const QByteArray& l : linhas) {
        if (l.mid(10, 10) != "0000200101") continue;  // the mayor's office
        ++doGabinete;
        // The 11 characters at offset 624 must be the number the form showed for agent 2.
        EXPECT_EQ(l.mid(624, 11), "23456789173");
    }
    // Without at least one record of the unit, the loop above would pass without checking
    // anything.
    EXPECT_GT(doGabinete, 0);
}

}  // namespace
