// The export screen on the demo data with the writers that are built: a month end to end, and
// the picture of the screen after it.
#include <QHeaderView>
#include <QTableView>

#include "export/ReferenciaSagres.h"
#include "screen_support.h"

using namespace telatest;

namespace {

bool Construido(const sagres::ArquivoSagres& a) {
    return sagres::EscritoresConstruidos().count(a.Nome()) > 0;
}

// A month on the demo: every file of the month has its row in the run's order. A built
// writer's row shows its outcome; a layout without a writer is listed as not produced and
// written nowhere. While any is missing the run is incomplete: no success, no lock.
TEST_F(TelaExportacao, DemoMonthListsEveryLayoutOfTheMonth) {
    Escolhe(2);
    Gera();
    const auto seq = sagres::SequenciaDaReferencia(false);
    ASSERT_EQ(Linhas().size(), seq.size()) << Todas();
    QStringList naoProduzidos;
    for (size_t i = 0; i < seq.size(); ++i) {
        const QString nome = "001101032018" + seq[i].NomeArquivo();
        EXPECT_EQ(Linhas()[i], nome);
        const int estado = Estado(int(i));
        const QTreeWidgetItem* item = lista()->topLevelItem(int(i));
        if (!Construido(seq[i])) {
            naoProduzidos << seq[i].NomeArquivo();
            EXPECT_EQ(estado, 4) << nome.toStdString();
            EXPECT_FALSE(QFile::exists(Pasta() + nome)) << nome.toStdString();
            EXPECT_EQ(item->text(4), "");
            continue;
        }
        EXPECT_TRUE(QFile::exists(Pasta() + nome)) << nome.toStdString();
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
    EXPECT_EQ(w<QPushButton>("btnVisualizar")->isVisible(), comErro);
    if (!naoProduzidos.isEmpty()) {
        EXPECT_TRUE(Contem(U8("Remessa Incompleta: %1 arquivo(s) desta referência não foram "
                              "produzidos por esta versão do sistema:\r\r")
                               .arg(naoProduzidos.size()) +
                           naoProduzidos.join(", ")))
            << Todas();
        EXPECT_FALSE(Mostrou("Resultado...", "Arquivos Gerados Com Sucesso!")) << Todas();
        EXPECT_EQ(Valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), "NULL");
    } else if (comErro) {
        EXPECT_TRUE(Mostrou("Resultado...",
                            "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"))
            << Todas();
        EXPECT_EQ(Valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), "NULL");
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

// Reversals and reinforcements whose referred commitment is missing: the run's log holds their
// rows and their files are marked with errors, so the run is no success and locks nothing.
TEST_F(TelaExportacao, MovementsWithoutReferredCommitmentReachTheRunsLog) {
    const QString insere = QStringLiteral(
        "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, "
        "ELEMENTO, DESDOBRO, TPEM, DATAE, VADEM, REFORCO, PRODU, VINGRUPO, VINCODIGO) VALUES "
        "(%1, %2, %3, 102, 901, '3', '3', '90', '30', '16', 'GL', '2018-03-20', %4, %5, "
        "'Movimento do empenho de material de expediente do Gabinete da Prefeita.', '001', "
        "'001')");
    Sql(insere.arg("9801", "999999", "801", "-100.00", "NULL"));  // the reversed one is gone
    Sql(insere.arg("9802", "NULL", "802", "50.00", "'S'"));       // no reinforced one named
    Escolhe(2);
    Gera();
    auto linha = [this](const QString& nome) {
        for (int i = 0; i < lista()->topLevelItemCount(); ++i)
            if (lista()->topLevelItem(i)->text(0) == "001101032018" + nome) return i;
        return -1;
    };
    EXPECT_EQ(Estado(linha("EmpenhoEstorno.txt")), 0) << Todas();
    EXPECT_EQ(Estado(linha("EmpenhoReforco.txt")), 0);
    std::vector<std::string> log;
    platform::sql::ClientDataset& erros = tela->cdsXML_Erros;
    for (erros.first(); !erros.eof(); erros.next())
        if (erros.fieldByName("SEQ").asInteger() >= 15)
            log.push_back((erros.fieldByName("SEQ").asString() + "|" +
                           erros.fieldByName("TIPO").asString().trimmed() + "|" +
                           erros.fieldByName("ID").asString().trimmed() + "|" +
                           erros.fieldByName("ERRO").asString().trimmed())
                              .toStdString());
    EXPECT_EQ(
        log,
        (std::vector<std::string>{
            U8("15|EMPENHO ESTORNO|EMPENHO: 801|EMPENHO ESTORNADO NÃO ENCONTRADO "
               "(CHAVE 999999)")
                .toStdString(),
            U8("16|EMPENHO REFORCO|EMPENHO: 802|EMPENHO REFORÇADO NÃO INFORMADO").toStdString()}));
    EXPECT_FALSE(Mostrou("Resultado...", "Arquivos Gerados Com Sucesso!")) << Todas();
    EXPECT_TRUE(Contem("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
    EXPECT_TRUE(w<QPushButton>("btnVisualizar")->isVisible());
    EXPECT_EQ(Valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), "NULL");
}

}  // namespace
