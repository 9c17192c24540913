// The export screen on the demo data with the writers that are built: a month end to end, and
// the picture of the screen after it.
#include <QHeaderView>
#include <QTableView>

#include "export/ReferenciaSagres.h"
#include "screen_support.h"

using namespace telatest;

namespace {

// The files of a month that have a writer, in the run's order.
std::vector<sagres::ArquivoSagres> Construidos() {
    std::vector<sagres::ArquivoSagres> r;
    for (const auto& a : sagres::SequenciaDaReferencia(false))
        if (sagres::EscritoresConstruidos().count(a.Nome())) r.push_back(a);
    return r;
}

TEST_F(TelaExportacao, DemoMonthWithTheBuiltWriters) {
    Escolhe(2);
    Gera();
    const auto construidos = Construidos();
    ASSERT_FALSE(construidos.empty());
    ASSERT_EQ(Linhas().size(), construidos.size()) << Todas();
    for (size_t i = 0; i < construidos.size(); ++i) {
        const QString nome = "001101032018" + construidos[i].NomeArquivo();
        EXPECT_EQ(Linhas()[i], nome);
        EXPECT_TRUE(QFile::exists(Pasta() + nome)) << nome.toStdString();
        const int estado = Estado(int(i));
        const QTreeWidgetItem* item = lista()->topLevelItem(int(i));
        // A row in state 0 or 1 shows the file's lines and path; state 3 shows nothing more.
        if (estado == 0 || estado == 1) {
            EXPECT_EQ(item->text(1).toInt(), sagres::QuantasLin(Pasta() + nome));
            EXPECT_EQ(item->text(4), Pasta() + nome);
        } else {
            EXPECT_EQ(estado, 3) << nome.toStdString();
            EXPECT_EQ(item->text(4), "");
        }
    }
    const bool comErro = tela->cdsXML_Erros.recordCount() > 0;
    if (comErro) {
        EXPECT_TRUE(Mostrou("Resultado...",
                            "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"))
            << Todas();
        EXPECT_EQ(Valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), "NULL");
        EXPECT_TRUE(w<QPushButton>("btnVisualizar")->isVisible());
    } else {
        EXPECT_TRUE(Mostrou("Resultado...", "Arquivos Gerados Com Sucesso!")) << Todas();
        EXPECT_EQ(Valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), "2018-03-31");
    }

    // The picture of the screen after the run, for the record.
    const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
    if (!pasta.isEmpty()) {
        QDir().mkpath(pasta);
        tela->grab().save(pasta + "/screen_export_demo.png");
    }
}

}  // namespace
