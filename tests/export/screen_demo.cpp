// The export screen on the demo data with the writers that are built: a month end to end, and
// the picture of the screen after it.
#include <QHeaderView>
#include <QTableView>
#include <algorithm>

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

// April holds amounts saved before the registers refused them. The employer contributions: one
// beyond the range of an exact amount (10^15), one the database cannot even round to cents
// (10^20) and one with a digit more than the file's amount field (10^13). A commitment, a
// sub-commitment and an account balance stored as 10^15 in their NUMERIC columns, beyond the
// range of an exact amount. Each row that holds one is an error row of its file naming the
// month, the row and the fields, in Portuguese, and stays out of the file; the file keeps its
// other rows; the check that confronts the month's commitments with the journal warns with the
// total as it is; the files after them are written, and the run is no success and locks nothing.
TEST_F(TelaExportacao, StoredAmountsTheFileCannotCarryAreErrorRowsOfTheirFile) {
    for (const char* linha :
         {"1, 'RGPS', 1, 'Folha normal', 1e15, 0, 0, 0, 0, 0, 0",
          "1, 'RGPS', 2, 'Folha 13 salário', 9999999999999.99, 0, 0, 0, 0, 0, 0",
          "2, 'RPPS', 1, 'Folha normal', 0, 1e13, 0, 0, 0, 0, 1e20",
          "2, 'RPPS', 2, 'Folha 13 salário', 100, 0, 0, 0, 0, 0, 0"})
        Sql(U8("INSERT INTO ORVIK_CPP (EMPRESA, MES, TPREGIME, DESCREGIME, TPFOLHA, DESCFOLHA, "
               "VLBASECALC, VLREMUN, VLDEVIDO, VLCONTAB, VLBENEFICIO, VLRECOLHIDO, "
               "VLRECOLHIDO_MULTAS) VALUES (1, '04', ") +
            U8(linha) + ")");
    Sql("UPDATE DESPES SET VADEM = 1000000000000000.00 WHERE PKEMP = 1010403");
    Sql("UPDATE DESSUB SET VADEM = 1000000000000000.00 WHERE PKEMP = 1010402 AND NUMSUB = 1");
    Sql("UPDATE CONPLA_TCE_MES SET SALDO_INICIAL = 1000000000000000.00, SALDO_FINAL = "
        "1000000000000000.00 WHERE MES = '04' AND UG = 1 AND BALCO = '111110300'");
    Escolhe(3);
    Gera();

    const QString arquivo = "001101042018ContribuicaoPrevidenciariaPatronal.txt";
    const std::vector<QString> log = LogDeErros();
    const QString solucao =
        U8("|INFORME NO CADASTRO DE ORIGEM UM VALOR DE ATÉ 9.999.999.999.999,99 E GERE O "
           "ARQUIVO NOVAMENTE");
    const QString patronal = "51|ARQUIVO CONTRIBUICAOPREVIDENCIARIAPATRONAL.TXT|";
    EXPECT_EQ(log, (std::vector<QString>{
                       U8("14|ARQUIVO EMPENHOS.TXT|MÊS 04 LINHA 3|VALOR MAIOR DO QUE O ARQUIVO "
                          "COMPORTA NO CAMPO VADEM") +
                           solucao,
                       U8("17|ARQUIVO LIQUIDACAO.TXT|MÊS 04 LINHA 3|VALOR MAIOR DO QUE O "
                          "ARQUIVO COMPORTA NO CAMPO VADEM") +
                           solucao,
                       patronal +
                           U8("MÊS 04 LINHA 1|VALOR MAIOR DO QUE O ARQUIVO COMPORTA NO CAMPO "
                              "VLBASECALC") +
                           solucao,
                       patronal +
                           U8("MÊS 04 LINHA 3|VALOR MAIOR DO QUE O ARQUIVO COMPORTA NOS CAMPOS "
                              "VLREMUN, VLRECOLHIDO_MULTAS") +
                           solucao,
                       U8("45|ARQUIVO SALDOSCONTASCONTABEIS.TXT|MÊS 04 LINHA 2|VALOR MAIOR DO "
                          "QUE O ARQUIVO COMPORTA NOS CAMPOS SALDO_INICIAL, SALDO_FINAL") +
                           solucao}))
        << Todas();
    EXPECT_TRUE(Contem(U8("MÓDULO CONTAS           = 1.000.000.000.933.131,48"))) << Todas();
    // The files with a refused row hold the month's other rows.
    for (const char* nome : {"Empenhos.txt", "Liquidacao.txt", "SaldosContasContabeis.txt"})
        EXPECT_GT(sagres::QuantasLin(Pasta() + "001101042018" + nome), 0) << nome;

    // The rows the file carries are written; the largest amount whole.
    QFile f(Pasta() + arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray zero = "0000000000000,00";
    EXPECT_EQ(f.readAll(),
              "00000012"
              "9999999999999,99" +
                  zero.repeated(6) + "000000\r\n" +
                  "00000022"
                  "0000000000100,00" +
                  zero.repeated(6) + "000000\r\n");
    const auto linhas = Linhas();
    const auto lugar = std::find(linhas.begin(), linhas.end(), arquivo) - linhas.begin();
    ASSERT_LT(lugar, qsizetype(linhas.size())) << Todas();
    EXPECT_EQ(Estado(int(lugar)), 0);
    // The files after it were written too.
    EXPECT_EQ(linhas.size(), sagres::SequenciaDaReferencia(false).size());
    EXPECT_TRUE(QFile::exists(Pasta() + "001101042018SaldosContasCorrentes.txt"));

    EXPECT_TRUE(Contem("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"))
        << Todas();
    EXPECT_FALSE(Mostrou("Resultado...", "Arquivos Gerados Com Sucesso!"));
    for (const char* recusa :
         {"out of the range", "money value", "fora da faixa", "Contate Suporte"})
        EXPECT_FALSE(Contem(U8(recusa))) << Todas();
    EXPECT_EQ(Valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), "NULL");
}

// March holds amounts that NUMERIC columns keep beyond what the files carry (an old or foreign
// row): a journal debit of account 237110101 that wraps when taken as cents in 64 bits, a budget
// change and a bank and a cash movement of 10^15. Each is the error row of its record, naming the
// column with the bound of its field (file 46 also the account); the files after them are
// written; the run is no success, locks nothing, and ORVIK_SALDO_CC holds the month's other
// balances but none of the refused account and no amount beyond the files' fields.
TEST_F(TelaExportacao, SumsTheFilesCannotCarryAreErrorRowsOfTheirRecords) {
    Sql("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, '237110101', "
        "'2018-03-12', 4, 1844674407383300.83, 0)");
    Sql("UPDATE DESALD SET VALOR = 1000000000000000.00 WHERE FICHA = 113 AND DECRETO = '25'");
    Sql("UPDATE ORDCAI SET CREDI = 1000000000000000.00 WHERE REG IN (12014, 12018)");
    Escolhe(2);
    Gera();

    const std::vector<QString> log = LogDeErros();
    const QString solucao =
        U8("|INFORME NO CADASTRO DE ORIGEM UM VALOR DE ATÉ 9.999.999.999.999,99 E GERE O "
           "ARQUIVO NOVAMENTE");
    const QString campo = U8("VALOR MAIOR DO QUE O ARQUIVO COMPORTA NO CAMPO VALOR") + solucao;
    EXPECT_EQ(log, (std::vector<QString>{
                       U8("12|ARQUIVO ATUALIZACAOORCAMENTARIA.TXT|MÊS 03 LINHA 1|") + campo,
                       U8("31|ARQUIVO SALDOMENSAL.TXT|MÊS 03 LINHA 3|") + campo,  // a bank
                       U8("31|ARQUIVO SALDOMENSAL.TXT|MÊS 03 LINHA 4|") + campo,  // the cash
                       U8("46|ARQUIVO SALDOSCONTASCORRENTES.TXT|MÊS 03 LINHA 5 CONTA 237110101|"
                          "VALOR MAIOR DO QUE O ARQUIVO COMPORTA NOS CAMPOS DEBITO, SALDO_FINAL") +
                           solucao}))
        << Todas();
    // The files keep their other records.
    for (const char* nome :
         {"AtualizacaoOrcamentaria.txt", "SaldoMensal.txt", "SaldosContasCorrentes.txt"})
        EXPECT_GT(sagres::QuantasLin(Pasta() + "001101032018" + nome), 0) << nome;

    const auto seq = sagres::SequenciaDaReferencia(false);
    ASSERT_EQ(Linhas().size(), seq.size()) << Todas();
    for (size_t i = 0; i < seq.size(); ++i)
        if (Construido(seq[i]))
            EXPECT_TRUE(QFile::exists(Pasta() + Linhas()[i])) << Linhas()[i].toStdString();
    EXPECT_TRUE(Contem("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"))
        << Todas();
    EXPECT_FALSE(Mostrou("Resultado...", "Arquivos Gerados Com Sucesso!"));
    for (const char* recusa : {"Data ou Número Inválido", "out of the range", "Contate Suporte"})
        EXPECT_FALSE(Contem(U8(recusa))) << Todas();
    EXPECT_EQ(Valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"), "NULL");
    const QString doMes = "FROM ORVIK_SALDO_CC WHERE EXERCICIO = '2018' AND MES = '03'";
    EXPECT_NE(Valor("SELECT COUNT(*) " + doMes), "0");
    EXPECT_EQ(Valor("SELECT COUNT(*) " + doMes + " AND BALCO = '237110101'"), "0");
    EXPECT_EQ(Valor("SELECT COUNT(*) " + doMes +
                    " AND (ABS(SALDO_INICIAL) > 9999999999999.99 OR ABS(DEBITO) > "
                    "9999999999999.99 OR ABS(CREDITO) > 9999999999999.99 OR ABS(SALDO_FINAL) > "
                    "9999999999999.99)"),
              "0");
}

}  // namespace
