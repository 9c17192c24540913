// The reversal files (PagamentoEstorno.txt, LiquidacaoEstorno.txt, PagamentoRestoEstorno.txt)
// on a copy of the demo database emptied of commitments, payments and sub-commitments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/EscritorSagres.h"
#include "export/TdmGeraArquivoTxt.h"
#include "export_fixture.h"

namespace {

// The history field of every reversal record is 14 characters of text padded with 136 spaces, 150
// in all. The expected records below place it between the amount and the closing zeros.
std::string Historico() { return std::string("NADA INFORMADO").append(136, ' '); }

// March 2018 of the city hall (entity 1) alone. Commitment 31 (key 8001) of an ordinary budget
// line of unit 0200201, dated 10 February; commitment 245 (key 8002) carried over from 2017 on
// a line of account 3211, unit 0200201 kept in CODLO_ANT, whose fund link 009/009 has no code
// of the court; commitment 40 (key 8003) of the chamber.
class Estornos : public exporttest::ExportFixture {
protected:
    // The company filter is defined only after Empresa is set to "1". The output path sits in the
    // fixture's temporary directory, so every file name read below comes from there.
    void SetUp() override {
        abreModulos();
        periodo(3);
        m->Mexer = m->ANO = "2018";
        m->TIPOENTIDADE = "2";
        m->camposValidacao.Empresa = "1";
        m->DefineFiltroEmpresa();
        m->CaminhoTXT = saida.path() + "/001101032018";
        // Split rows and sub-commitments are cleared together with the commitments, so each test
        // sees only the rows it inserts itself.
        for (const char* t : {"RATEIO_PAGAMENTO", "DESSUB", "DESPES"})
            sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        sql("UPDATE OR INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, BALCO, EXTRA) "
            "VALUES (601, 1, '0200201', '333903', 'N') MATCHING (FICHA)");
        sql("UPDATE OR INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, BALCO, EXTRA) "
            "VALUES (602, 1, '0200301', '321100', 'S') MATCHING (FICHA)");
        sql("UPDATE OR INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, BALCO, EXTRA) "
            "VALUES (603, 2, '0100101', '333903', 'N') MATCHING (FICHA)");
        sql("UPDATE OR INSERT INTO DESFOR (CODIF, INSMF, NOME) "
            "VALUES (601, '12.845.678/0001-54', 'PAPELARIA AGRESTE') MATCHING (CODIF)");
        // The NULL court code of link 009/009 is what makes commitment 245 raise the fund-link
        // error in the carried-over reversals.
        sql("UPDATE OR INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) "
            "VALUES ('009', '009', 'SEM CÓDIGO', NULL) MATCHING (VINGRUPO, VINCODIGO)");
        // Every split row inserted by rateio points to account 41235-7 of entity 1.
        sql("UPDATE OR INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('41235-7', 1) "
            "MATCHING (CONTA)");
        sql("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VINGRUPO, VINCODIGO) "
            "VALUES (8001, 31, 601, 601, '2018-02-10', 1000, '001', '001')");
        sql("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CODLO_ANT, DATAE, VADEM, VINGRUPO, "
            "VINCODIGO) VALUES (8002, 245, 602, 601, '0200201', '2017-11-20', 2000, '009', "
            "'009')");
        sql("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VINGRUPO, VINCODIGO) "
            "VALUES (8003, 40, 603, 601, '2018-02-10', 1000, '001', '001')");
    }
    // One payment split row; `cheque` may be null.
    void rateio(int id, int pkemp, int nempg, int numsub, const char* cheque, const char* valor,
                const char* data) {
        // ID fills both ID and ORDPG. valor goes in unquoted as a numeric literal, so a leading
        // minus makes the row a reversal. The cheque is quoted, or becomes SQL NULL.
        sql(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, "
                           "EMPRESA, CONTA, CHEQN, VALOR, DTLAN) VALUES (%1, %1, 1, %2, %3, %4, "
                           "1, '41235-7', %5, %6, '%7')")
                .arg(id)
                .arg(pkemp)
                .arg(nempg)
                .arg(numsub)
                .arg(cheque ? "'" + QString::fromLatin1(cheque) + "'" : QStringLiteral("NULL"),
                     QString::fromLatin1(valor), QString::fromLatin1(data)));
    }
    void subempenho(int pkemp, int numsub, const char* numsuba, const char* vadem,
                    const char* data) {
        // numsuba is inserted unquoted, so callers pass either a number or the literal "NULL" for
        // a sub-commitment that names no earlier one.
        sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, VADEM, DATAE) "
                           "VALUES (%1, %2, %3, %4, '%5')")
                .arg(pkemp)
                .arg(numsub)
                .arg(QString::fromLatin1(numsuba), QString::fromLatin1(vadem),
                     QString::fromLatin1(data)));
    }
    // Reads an output file as text so that it compares with std::string expectations.
    std::string arquivo(const char* nome) const {
        return conteudo(QString::fromLatin1(nome)).toStdString();
    }
};

TEST_F(Estornos, PaymentReversalsOfTheExercise) {
    // Rows 1 and 2 share commitment 31, sub-commitment 1 and 10 March, so they make one record of
    // 100.00 + 50.25 = 150.25. Row 3 makes the second record. Rows 4 to 8 are left out: a DESCONTO
    // cheque, a positive amount, April, a carried-over line and entity 2.
    rateio(1, 8001, 31, 1, "000201", "-100.00", "2018-03-10");
    rateio(2, 8001, 31, 1, nullptr, "-50.25", "2018-03-10");   // no cheque: sent
    rateio(3, 8001, 31, 1, "000203", "-30.00", "2018-03-15");  // another day
    rateio(4, 8001, 31, 1, "DESCONTO", "-999.00", "2018-03-15");
    rateio(5, 8001, 31, 1, "000205", "500.00", "2018-03-05");    // a payment
    rateio(6, 8001, 31, 1, "000206", "-7.00", "2018-04-01");     // next month
    rateio(7, 8002, 245, 2, "000207", "-200.00", "2018-03-20");  // carried over
    rateio(8, 8003, 40, 1, "000208", "-60.00", "2018-03-20");    // the chamber
    m->PagamentoEstorno();
    // The fields are six zeros, year, unit in 10 digits, commitment in 7, sub-commitment in 7,
    // date as ddmmyyyy, unsigned amount in 16 with a comma, history, and six zeros:
    // 6+4+10+7+7+8+16+150+6 = 214.
    auto registro = [](const char* data, const char* valor) {
        return std::string("000000") + "2018" + "0000200201" + "0000031" + "0000001" + data +
               valor + Historico() + "000000";
    };
    const std::string r1 = registro("10032018", "0000000000150,25");
    ASSERT_EQ(r1.size(), 214u);
    // Each record ends in CRLF, the last one included, and the two appear in the order of their
    // dates.
    EXPECT_EQ(arquivo("PagamentoEstorno.txt"),
              r1 + "\r\n" + registro("15032018", "0000000000030,00") + "\r\n");
    // Status "1" marks a file written with records.
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_TRUE(m->ARQUIVOEXPORTAR);
}

TEST_F(Estornos, LiquidationReversalsCountEachRowOnce) {
    // Sub-commitment 1 is the positive original. Only the negative sub-commitments of commitment
    // 31 in March become records.
    subempenho(8001, 1, "NULL", "1000.00", "2018-02-15");
    subempenho(8001, 3, "1", "-120.00", "2018-03-12");
    subempenho(8001, 4, "1", "-80.00", "2018-03-20");
    // Two later rows naming reversal 3: they must not count it twice.
    subempenho(8001, 5, "3", "10.00", "2018-03-25");
    subempenho(8001, 6, "3", "10.00", "2018-03-26");
    subempenho(8002, 2, "1", "-300.00", "2018-03-12");  // carried over: not here
    subempenho(8003, 2, "1", "-40.00", "2018-03-12");   // the chamber
    m->LiquidacaoEstorno();
    // This uses the same layout as the payment reversals, with the reversing sub-commitment's
    // number in the 7-digit field. For example, -120.00 becomes 0000000000120,00.
    auto registro = [](const char* numsub, const char* data, const char* valor) {
        return std::string("000000") + "2018" + "0000200201" + "0000031" + numsub + data + valor +
               Historico() + "000000";
    };
    const std::string r1 = registro("0000003", "12032018", "0000000000120,00");
    ASSERT_EQ(r1.size(), 214u);
    EXPECT_EQ(arquivo("LiquidacaoEstorno.txt"),
              r1 + "\r\n" + registro("0000004", "20032018", "0000000000080,00") + "\r\n");
    EXPECT_EQ(m->STATUS_TXT, "1");
}

TEST_F(Estornos, CarriedOverPaymentReversals) {
    rateio(11, 8002, 245, 1, "000211", "500.00", "2018-01-10");  // the payment reversed
    subempenho(8002, 1, "NULL", "2000.00", "2017-12-15");
    subempenho(8002, 2, "1", "0", "2018-03-20");
    rateio(12, 8002, 245, 2, "000212", "-200.00", "2018-03-20");
    // Rows 12 and 13 fall on different days, 20 and 21 March, so each makes its own record. Row 14
    // points to a sub-commitment that does not exist, and row 15 belongs to the exercise.
    rateio(13, 8002, 245, 2, nullptr, "-20.00", "2018-03-21");
    rateio(14, 8002, 245, 3, "000214", "-5.00", "2018-03-21");   // no sub-commitment 3
    rateio(15, 8001, 31, 1, "000215", "-100.00", "2018-03-10");  // of the exercise
    m->PagamentoRestoEstorno(erros);
    // The carried-over layout holds the commitment's year 2017 instead of the exercise, unit
    // 0200201 from CODLO_ANT, and the commitment in 10 digits. The 7-digit field holds 0000011,
    // the order of split row 11, which pays sub-commitment 1, the one that sub-commitment 2 names
    // in NUMSUBA. Total: 6+4+10+10+7+8+16+150+6 = 217.
    auto registro = [](const char* data, const char* valor) {
        return std::string("000000") + "2017" + "0000200201" + "0000000245" + "0000011" + data +
               valor + Historico() + "000000";
    };
    const std::string r1 = registro("20032018", "0000000000200,00");
    ASSERT_EQ(r1.size(), 217u);
    EXPECT_EQ(arquivo("PagamentoRestoEstorno.txt"),
              r1 + "\r\n" + registro("21032018", "0000000000020,00") + "\r\n");
    // Two reversals of one commitment whose fund link lacks the court's code: one row.
    EXPECT_EQ(LinhasErro(), std::vector<std::string>{
                                "35|ESTORNO PAGAMENTOS RESTOS|EMPENHO: 245|RELACIONAMENTO DOS "
                                "VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS|INFORME NESSE MÓDULO NO "
                                "MENU \"RELACIONAMENTO DAS TABELAS\"> \"RELACIONAMENTO DOS "
                                "VINCULOS DE APLICAÇÃO\""});
    // Status "0" comes with the logged error even though both records were written.
    EXPECT_EQ(m->STATUS_TXT, "0");

    // The carried-over reversal is not a reversal of the exercise.
    m->PagamentoEstorno();
    // 216 bytes is one 214-byte record plus CRLF. That record is row 15 alone, with unit 0200201
    // and commitment 31 at offset 10.
    EXPECT_EQ(arquivo("PagamentoEstorno.txt").size(), 216u);
    EXPECT_EQ(arquivo("PagamentoEstorno.txt").substr(10, 17),
              "0000200201"
              "0000031");
}

TEST_F(Estornos, NothingReversedLeavesEmptyFiles) {
    // Only positive amounts exist here, so none of the three runs finds a reversal.
    rateio(21, 8001, 31, 1, "000221", "100.00", "2018-03-10");
    subempenho(8001, 1, "NULL", "1000.00", "2018-03-15");
    m->PagamentoEstorno();
    // Status "3" marks a run with nothing to send, and the files read back empty.
    EXPECT_EQ(m->STATUS_TXT, "3");
    m->LiquidacaoEstorno();
    EXPECT_EQ(m->STATUS_TXT, "3");
    m->PagamentoRestoEstorno(erros);
    EXPECT_EQ(m->STATUS_TXT, "3");
    for (const char* f :
         {"PagamentoEstorno.txt", "LiquidacaoEstorno.txt", "PagamentoRestoEstorno.txt"})
        EXPECT_EQ(arquivo(f), "") << f;
    // With no record in any run, the export flag stays false.
    EXPECT_FALSE(m->ARQUIVOEXPORTAR);
}

}  // namespace
