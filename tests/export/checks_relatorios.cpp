// The four reports of the checks, each written to PDF from its failing fixture and read back.

#include "checks_fixture.h"

using checks_test::U8;
using report_test::pdfPageTexts;
using report_test::pdfText;
using report_test::squeeze;

namespace {

// Fixture that adds a temporary folder for PDF output and a shared check of the entity header.
// Each test makes one check fail, renders the report that check fills, and searches the extracted
// text.
class Relatorios : public checks_test::ChecagensTest {
protected:
    // The report as PDF text, blanks squeezed.
    QString texto(platform::report::Report& r) {
        // Each call writes to the same file name in dir_, so only the latest report is on disk.
        // The folder lives as long as the test.
        const QString pdf = dir_.filePath(QStringLiteral("relatorio.pdf"));
        r.exportPdf(pdf);
        return squeeze(pdfText(pdf));
    }
    // Header lines that the city hall's reports carry for the fixture's entity 1. Only reports
    // that print an entity header are checked with this; ppReport has none.
    void cabecalhoDaEntidade(const QString& t) {
        EXPECT_TRUE(t.contains(U8("Exercício: 2018")));
        EXPECT_TRUE(t.contains(U8("PREFEITURA MUNICIPAL DE SÃO BENTO DO AGRESTE")));
        EXPECT_TRUE(t.contains(U8("PRAÇA DA MATRIZ, 100 - CENTRO")));
        EXPECT_TRUE(t.contains(U8("10.432.765/0001-54")));
        EXPECT_TRUE(t.contains(U8("Página 1 de 1")));
    }
    QTemporaryDir dir_;
};

TEST_F(Relatorios, RelErroUnidadesDeRestos) {
    // Pointing commitment 7004's previous-year unit to '0299901', a code that does not exist this
    // year, makes verificaUnidadeOrcamentaria fail and fill RelErro. The report shows the
    // commitment by its number, 245, not by its key 7004.
    altera(U8("UPDATE DESPES SET CODLO_ANT = '0299901' WHERE PKEMP = 7004"));
    ASSERT_FALSE(checagens().verificaUnidadeOrcamentaria());
    const QString t = texto(checagens().RelErro);
    cabecalhoDaEntidade(t);
    EXPECT_TRUE(t.contains(U8("RELAÇÃO DE PROBLEMAS ENCONTRADOS")));
    EXPECT_TRUE(t.contains(U8("Tipo: EMPENHO ID: 245 CAMPO: 0299901"))) << t.toStdString();
    EXPECT_TRUE(
        t.contains(U8("Erro: CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL")));
    EXPECT_TRUE(t.contains(
        U8("Solução: ALTERE O EMPENHO DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE")));

    // The button prints the same list, of what was payable on 1 January 2010.
    altera(U8("UPDATE DESPES SET DATAE = '2009-06-01' WHERE PKEMP = 7004"));
    // This second check also fills RelErro. The backdated commitment yields the same row, so the
    // same text is searched again.
    ASSERT_FALSE(checagens().verificaInconsistenciaUnidadeOrcamentaria());
    EXPECT_TRUE(texto(checagens().RelErro).contains(U8("Tipo: EMPENHO ID: 245 CAMPO: 0299901")));
}

TEST_F(Relatorios, PpReportOrdensComDoisCheques) {
    // Raising the first split row and adding a second row with check 000103 gives order 7001 two
    // checks. verificaTipoEntidade runs first because the payment check builds the entity filter
    // from the entity type.
    altera(
        U8("UPDATE RATEIO_PAGAMENTO SET VALOR = 10000 WHERE ID = 7001;"
           "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, "
           "CONTA, CHEQN, VALOR, DTLAN) VALUES (7003, 7001, 2, 7001, 1, 1, 1, '60871-2', "
           "'000103', 2500, '2018-03-20')"));
    ASSERT_TRUE(checagens().verificaTipoEntidade());
    ASSERT_FALSE(checagens().verificaPagtoChequeConta());
    const QString t = texto(checagens().ppReport);
    EXPECT_TRUE(t.contains(U8("Relação de Ordens de Pagamentos com mais de um CHEQUE cadastrado")));
    EXPECT_TRUE(t.contains(U8("Entidade Ordem Pag. Ano Empenho Parcela Qtd. de Cheques")));
    // The row reads entity 1, order 7001, year 2018, commitment 1, installment 1, 2 checks. The
    // surrounding line breaks pin it to a whole line.
    EXPECT_TRUE(t.contains(U8("\n1 7001 2018 1 1 2\n"))) << t.toStdString();
    EXPECT_TRUE(t.contains(U8("Inconsistencias para Exportação de Arquivos para o SAGRES")));
    EXPECT_FALSE(t.contains(U8("PREFEITURA MUNICIPAL")));  // no entity header
}

TEST_F(Relatorios, RelRestosDatadosNoExercicio) {
    // 7004, now dated 2018-01-15, and the new 7005, dated 2018-02-01, are carried-over commitments
    // dated inside 2018, so verificaRestos lists them. 7006, dated 2017-12-01, is not listed.
    altera(
        U8("UPDATE DESPES SET DATAE = '2018-01-15' WHERE PKEMP = 7004;"
           "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, ANO_RESTO) "
           "VALUES (7005, 246, 704, 702, '2018-02-01', 1234567.8, '2016');"
           "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, ANO_RESTO) "
           "VALUES (7006, 240, 704, 702, '2017-12-01', 99, '2017')"));
    ASSERT_FALSE(checagens().verificaRestos());
    const QString t = texto(checagens().RelRestos);
    cabecalhoDaEntidade(t);
    EXPECT_TRUE(
        t.contains(U8("RELAÇÃO DE RESTOS A PAGAR COM DATA DE EMPENHO IGUAL A DATA DO EXERCÍCIO")));
    EXPECT_TRUE(t.contains(U8("Entidade Empenho Data do Emp. Valor Emp. Ano do Restos")));
    // Values print in Brazilian form: 1234567.8 appears as 1.234.567,80 and 2000 as 2.000,00.
    const qsizetype a = t.indexOf(U8("1 245 15/01/2018 2.000,00 2017"));
    const qsizetype b = t.indexOf(U8("1 246 01/02/2018 1.234.567,80 2016"));
    EXPECT_GE(a, 0) << t.toStdString();
    EXPECT_GT(b, a);                        // ordered by entity and commitment number
    EXPECT_FALSE(t.contains(U8(" 240 ")));  // dated in 2017: a proper carried-over commitment
}

TEST_F(Relatorios, RelContasDuplicadas) {
    // '12345-6' and '0123456' differ as text but share the digits 123456, and both appear under
    // SAGRES account 000000123456. That makes them a duplicate pair.
    altera(
        U8("INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE, EMPRESA, CONTAC, "
           "CLASSPI) VALUES ('12345-6', '001', '1234', 'BB OBRAS', '111110201', 1, "
           "'1234-12345-6', '1');"
           "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE, EMPRESA, CONTAC, "
           "CLASSPI) VALUES ('0123456', '104', '0567', 'CEF CONVÊNIOS', '111110202', 1, "
           "'0567-0123456', '1')"));
    // The entity-type and payment checks run first because the payment check fixes the entity
    // filter for the rest of the run.
    ASSERT_TRUE(checagens().verificaTipoEntidade());
    ASSERT_TRUE(checagens().verificaPagtoChequeConta());
    ASSERT_FALSE(checagens().verificaContas());
    // cdsXMLConta holds the 2 accounts of the pair, and cdsXMLContaErro holds the 1 SAGRES number
    // they share.
    EXPECT_EQ(checagens().cdsXMLConta.recordCount(), 2);
    EXPECT_EQ(checagens().cdsXMLContaErro.recordCount(), 1);
    const QString t = texto(checagens().RelContas);
    cabecalhoDaEntidade(t);
    EXPECT_TRUE(t.contains(U8("RELAÇÃO DE CONTAS BANCÁRIAS DUPLICADAS PARA ENVIO DO SAGRES")));
    EXPECT_TRUE(t.contains(U8("Ent. Banco Agência Conta Conta Completa Descrição")));
    EXPECT_TRUE(t.contains(U8("Conta Bancária SAGRES: 000000123456"))) << t.toStdString();
    EXPECT_TRUE(t.contains(U8("1 001 1234 12345-6 1234-12345-6 BB OBRAS")));
    EXPECT_TRUE(t.contains(U8("1 104 0567 0123456 0567-0123456 CEF CONVÊNIOS")));
    EXPECT_FALSE(t.contains(U8("41235-7")));  // accounts without a twin are left out
    EXPECT_TRUE(
        t.contains(U8("As contas relacionadas anteriormente causam duplicidade no sistema "
                      "SAGRES, então,")));
    EXPECT_TRUE(t.contains(
        U8("Após alterar as informações com objetivo de diferenciar as contas, deve-se:")));
    EXPECT_TRUE(t.contains(U8("-Fazer um rateio de pagamento;")));
    EXPECT_TRUE(t.contains(U8("-Refazer os lançamentos do Diário/Razão")));
    EXPECT_TRUE(t.contains(U8("-Gerar novamente os arquivos para o SAGRES.")));

    // The next run rebuilds the list: with the twin gone, nothing is left over.
    altera(U8("DELETE FROM DESCON WHERE CONTA = '0123456'"));
    // The same checagens object runs again. cdsXMLContaErro is rebuilt rather than appended to, so
    // removing the twin leaves 0 rows.
    EXPECT_TRUE(checagens().verificaContas());
    EXPECT_EQ(checagens().cdsXMLContaErro.recordCount(), 0);
}

}  // namespace
