// Liquidations (Liquidacao), payments (Pagamentos), payment items (ItemPagamento) and
// withholdings (Retencao) of the exercise's commitments, from small fixtures.
#include <algorithm>
#include <string>

#include "layouts_1_8_fixture.h"

namespace {

using leiautes18::U;

// Pads or cuts to 510 characters, the history width of the liquidation record.
std::string Historico(const std::string& texto) {
    std::string h = texto;
    h.resize(510, ' ');
    return h;
}

// The city hall in March 2018 with one commitment (45, line 801 of the mayor's office, fund
// 001/001), one carried-over commitment (line 802, account 3211...), two bank accounts (one of
// them the cash) and two revenue lines, and no other movement.
class Movimento : public leiautes18::Leiautes {
protected:
    // The base fixture's SetUp runs first; the listed tables are then emptied so the only movement
    // is what each test inserts.
    void SetUp() override {
        Leiautes::SetUp();
        limpa({"DESSUB", "RATEIO_PAGAMENTO", "RECEIT", "DESCSUB", "DESPES"});
        periodo(3);
        sql("UPDATE OR INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, BALCO, VINGRUPO, VINCODIGO, "
            "EXTRA) VALUES (801, 1, '0200101', '333903', '001', '001', 'N') MATCHING (FICHA)");
        sql("UPDATE OR INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, BALCO, VINGRUPO, VINCODIGO, "
            "EXTRA) VALUES (802, 1, '0200201', '321100', '001', '001', 'N') MATCHING (FICHA)");
        sql("UPDATE OR INSERT INTO DESFOR (CODIF, NOME) VALUES (801, 'FORNECEDOR') "
            "MATCHING (CODIF)");
        // Both commitments are dated January 10 for 100000, so only the sub-commitments and
        // payments added by each test fall in March.
        empenho(801, 45, 801, "'Aquisição de material de expediente.'");
        empenho(802, 1523, 802, "'Resto a pagar.'");
        sql("INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, EMPRESA, CLASSPI) "
            "VALUES ('99.001-1', '001', '1234', 'CAIXA', '311101', 1, '1')");
        sql("UPDATE OR INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA) "
            "VALUES (851, '1113.05.1.1.00.00', 1, 'N') MATCHING (FICHA)");
        sql("UPDATE OR INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA) "
            "VALUES (852, '1112.04.3.1.00.00', 1, 'N') MATCHING (FICHA)");
        sql("UPDATE OR INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA) "
            "VALUES (853, '1113.03.1.1.00.00', 1, 'N') MATCHING (FICHA)");
    }
    // `produ` is an SQL literal with its own quotes, so tests can also pass NULL.
    void empenho(int pkemp, int nempg, int ficha, const QString& produ) {
        sql(QString("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PRODU, "
                    "VINGRUPO, VINCODIGO) VALUES (%1, %2, %3, 801, '2018-01-10', 100000, %4, "
                    "'001', '001')")
                .arg(pkemp)
                .arg(nempg)
                .arg(ficha)
                .arg(produ));
    }
    void liquidacao(int pkemp, int numsub, const char* valor, const char* data) {
        sql(QString("INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE) VALUES (%1, %2, %3, '%4')")
                .arg(pkemp)
                .arg(numsub)
                .arg(U(valor), U(data)));
    }
    // The row's ID also serves as the payment order, and ITEM is the ID's last two digits; NEMPG
    // is copied from the commitment so the payment matches it.
    void pagamento(int id, int numsub, const char* conta, const char* cheque, const char* valor,
                   const char* data, int pkemp = 801) {
        sql(QString("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, "
                    "CONTA, CHEQN, VALOR, DTLAN) VALUES (%1, %1, %2, %3, (SELECT NEMPG FROM DESPES "
                    "WHERE PKEMP = %3), %4, 1, '%5', %6, %7, '%8')")
                .arg(id)
                .arg(id % 100)
                .arg(pkemp)
                .arg(numsub)
                .arg(U(conta), U(cheque), U(valor), U(data)));
    }
    // A withholding needs both the revenue entry and the discount row of the sub-commitment; the
    // second is upserted on its three key columns so a repeated call replaces the value.
    void retencao(int ficha, int numsub, const char* valor, const char* data) {
        sql(QString("INSERT INTO RECEIT (FICHA, VAREC, DTLAN, PKEMP, NUMSUB) "
                    "VALUES (%1, %2, '%3', 801, %4)")
                .arg(ficha)
                .arg(U(valor), U(data))
                .arg(numsub));
        sql(QString("UPDATE OR INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) "
                    "VALUES (801, %1, %2, 'S', %3) MATCHING (PKEMP, NUMSUB, FICHA)")
                .arg(numsub)
                .arg(ficha)
                .arg(U(valor)));
    }
};

// ------------------------------------------------------------------------------ liquidations

TEST_F(Movimento, GoldenRecordOfALiquidation) {
    // Only the first liquidation qualifies: of the current exercise's line, dated in March and
    // positive.
    liquidacao(801, 1, "1234.50", "2018-03-10");
    liquidacao(802, 1, "500.00", "2018-03-11");   // carried over: left out
    liquidacao(801, 2, "300.00", "2018-02-28");   // another month
    liquidacao(801, 3, "-100.00", "2018-03-12");  // a reversal: left out
    m->Liquidacao();
    // 625 characters; the history starts at 6+4+10+7+7+8+16+1+44 = 103, which the next test reads
    // directly.
    const std::string registro =
        std::string("000000") + "2018" + "0000200101" + "0000045" + "0000001" + "10032018" +
        "0000000001234,50" + "9" + std::string(44, '0') +
        Historico("AQUISICAO DE MATERIAL DE EXPEDIENTE.") + "001001" + "000000";
    ASSERT_EQ(registro.size(), 625u);
    EXPECT_EQ(conteudo("Liquidacao.txt").toStdString(), registro + "\r\n");
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_TRUE(m->ARQUIVOEXPORTAR);
}

TEST_F(Movimento, HistoryOfTheLiquidation) {
    // Eight characters of "Parcela " plus 502 of the 600 x's fill the 510 positions, upper-cased.
    const QString longo = QString("Parcela ") + QString(600, u'x');
    struct Caso {
        QString produ;
        std::string historico;
    } const casos[] = {
        {"'" + longo + "'", "PARCELA " + std::string(502, 'X')},
        {"NULL", Historico("NADA INFORMADO")},
        {"'  -  '", Historico("NADA INFORMADO")},
    };
    liquidacao(801, 1, "10.00", "2018-03-10");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.produ.left(20).toStdString());
        sql("UPDATE DESPES SET PRODU = " + c.produ + " WHERE PKEMP = 801");
        m->Liquidacao();
        const auto r = registros("Liquidacao.txt");
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].size(), 625);
        EXPECT_EQ(r[0].mid(103, 510).toStdString(), c.historico);
    }
}

// A commitment liquidated whole on its liquidation date, without sub-commitments, is sent as
// sub-commitment 0 for its amount with its reinforcements and reversals.
TEST_F(Movimento, CommitmentLiquidatedWhole) {
    // With a liquidation date and no DESSUB row, the commitment itself becomes sub-commitment 0 on
    // that date.
    sql("UPDATE DESPES SET DTLIQ = '2018-03-20' WHERE PKEMP = 801");
    sql("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, REFORCO) "
        "VALUES (803, 801, 46, 801, 801, '2018-02-01', 250.00, 'S')");
    sql("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM) "
        "VALUES (804, 801, 47, 801, 801, '2018-02-02', -50.00)");
    m->Liquidacao();
    const auto r = registros("Liquidacao.txt");
    ASSERT_EQ(r.size(), 1);
    // Worked amount: 100000 + 250 reinforcement − 50 reversal = 100200,00.
    EXPECT_EQ(r[0].mid(20, 38),
              "0000045"
              "0000000"
              "20032018"
              "0000000100200,00");
}

// ---------------------------------------------------------------------------------- payments

TEST_F(Movimento, OnePaymentRecordPerSubCommitmentAndDate) {
    // The cheque and the discount on March 10 merge into one record; March 12 gives one record per
    // sub-commitment; the reversal and the April row give none.
    pagamento(11, 1, "58.012-3", "'850123'", "100.00", "2018-03-10");
    pagamento(12, 1, "58.012-3", "'DESCONTO'", "5.00", "2018-03-10");
    pagamento(13, 1, "58.012-3", "'850124'", "50.00", "2018-03-12");
    pagamento(14, 2, "58.012-3", "NULL", "70.00", "2018-03-12");
    pagamento(15, 1, "58.012-3", "'850125'", "-20.00", "2018-03-13");  // a reversal
    pagamento(16, 1, "58.012-3", "'850126'", "10.00", "2018-04-02");   // another month
    m->Pagamentos();
    const QByteArray inicio =
        "000000"
        "2018"
        "0000200101"
        "0000045";
    const QList<QByteArray> esperado{inicio +
                                         "0000001"
                                         "10032018"
                                         "000000",
                                     inicio +
                                         "0000001"
                                         "12032018"
                                         "000000",
                                     inicio +
                                         "0000002"
                                         "12032018"
                                         "000000"};
    ASSERT_EQ(esperado[0].size(), 48);
    auto r = registros("Pagamentos.txt");
    // Sorted because only the set of records is checked, not their order.
    std::sort(r.begin(), r.end());
    EXPECT_EQ(r, esperado);
    EXPECT_EQ(m->STATUS_TXT, "1");
}

// A withholding reversed in the period settles part of the payment: it is sent as a payment of
// its sub-commitment on its date.
TEST_F(Movimento, PaymentSettledByWithholding) {
    // The negative withholding on sub-commitment 3 produces a payment on March 21; the positive
    // one on sub-commitment 4 produces nothing.
    retencao(851, 3, "-40.00", "2018-03-21");
    retencao(852, 4, "40.00", "2018-03-22");  // a withholding: not a payment
    m->Pagamentos();
    EXPECT_EQ(registros("Pagamentos.txt"), (QList<QByteArray>{"000000"
                                                              "2018"
                                                              "0000200101"
                                                              "0000045"
                                                              "0000003"
                                                              "21032018"
                                                              "000000"}));
}

// ----------------------------------------------------------------------------- payment items

TEST_F(Movimento, PaymentItems) {
    // Each written item carries its amount, the account digits padded to twelve, the cheque number
    // and, in its last field before the zeros, its payment ID padded to seven digits.
    pagamento(21, 1, "58.012-3", "'850123'", "1234.50", "2018-03-10");
    pagamento(22, 1, "58.012-3", "'DESCONTO'", "61.72", "2018-03-10");     // left out
    pagamento(23, 2, "58.012-3", "NULL", "70.00", "2018-03-12");           // no cheque: written
    // For the cash account the account field is written as twelve zeros while the cheque number is
    // kept.
    pagamento(24, 3, "99.001-1", "'000001'", "9.90", "2018-03-13");        // cash account
    pagamento(25, 1, "58.012-3", "'850124'", "30.00", "2018-03-14", 802);  // carried over
    m->ItemPagamento();
    const QByteArray inicio =
        "000000"
        "2018"
        "0000200101"
        "0000045";
    const QByteArray zeros =
        "00000000000"
        "000"
        "000000"
        "000000000000";
    const QList<QByteArray> esperado{
        inicio +
            "0000001"
            "0000000001234,50"
            "000000580123"
            "850123" +
            zeros +
            "001001"
            "1"
            "0000021"
            "000000",
        inicio +
            "0000002"
            "0000000000070,00"
            "000000580123"
            "000000" +
            zeros +
            "001001"
            "1"
            "0000023"
            "000000",
        inicio +
            "0000003"
            "0000000000009,90"
            "000000000000"
            "000001" +
            zeros +
            "001001"
            "1"
            "0000024"
            "000000",
    };
    // Each item record is 120 characters long.
    ASSERT_EQ(esperado[0].size(), 120);
    EXPECT_EQ(registros("ItemPagamento.txt"), esperado);
    EXPECT_EQ(m->STATUS_TXT, "1");
}

// ------------------------------------------------------------------------------ withholdings

TEST_F(Movimento, Withholdings) {
    // Each withholding gets its revenue line's code; the reversal is written with a minus sign
    // ahead of fifteen characters and the type that marks it apart from plain withholdings.
    retencao(851, 1, "50.00", "2018-03-10");    // services tax
    retencao(852, 2, "30.00", "2018-03-11");    // income tax, former code
    retencao(853, 3, "-125.00", "2018-03-12");  // reversal, other tax
    retencao(851, 4, "20.00", "2018-04-01");    // another month
    m->Retencao();
    const QByteArray inicio =
        "000000"
        "2018"
        "0000200101"
        "0000045";
    const QList<QByteArray> esperado{
        inicio +
            "0000001"
            "0000000000050,00"
            "01"
            "1"
            "000000",
        inicio +
            "0000002"
            "0000000000030,00"
            "02"
            "1"
            "000000",
        inicio +
            "0000003"
            "-000000000125,00"
            "05"
            "2"
            "000000",
    };
    ASSERT_EQ(esperado[0].size(), 59);
    EXPECT_EQ(registros("Retencao.txt"), esperado);
    EXPECT_EQ(m->STATUS_TXT, "1");
}

// ------------------------------------------------------------------------------- all of them

TEST_F(Movimento, EmptyPeriodAndEntityFilter) {
    // Movement that would be exported for the city hall, so empty files prove the entity filter
    // and not an empty period.
    liquidacao(801, 1, "10.00", "2018-03-10");
    pagamento(31, 1, "58.012-3", "'850123'", "10.00", "2018-03-10");
    retencao(851, 1, "1.00", "2018-03-10");
    // The chamber's unit: nothing of the city hall's.
    entidade("2", "2", "1102");
    // The four writers are called through member pointers with two null arguments, each expected
    // to leave status "3" and an empty file.
    for (auto escreve : {&TdmGeraArquivoTxt::Liquidacao, &TdmGeraArquivoTxt::Pagamentos,
                         &TdmGeraArquivoTxt::ItemPagamento, &TdmGeraArquivoTxt::Retencao}) {
        m->ARQUIVOEXPORTAR = false;
        ((*m).*escreve)(nullptr, nullptr);
        EXPECT_EQ(m->STATUS_TXT, "3");
        EXPECT_FALSE(m->ARQUIVOEXPORTAR);
    }
    for (const char* nome :
         {"Liquidacao.txt", "Pagamentos.txt", "ItemPagamento.txt", "Retencao.txt"}) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(conteudo(nome), "");
    }
    EXPECT_EQ(erros.recordCount(), 0);
}

TEST_F(Movimento, CommitmentNumberByTheEntityFormat) {
    // Same worked example as for commitments: 20180045 becomes "2018045" in format "D" and
    // "2018004" in format "P", at the liquidation's number offset 20.
    sql("UPDATE DESPES SET NEMPG = 20180045 WHERE PKEMP = 801");
    liquidacao(801, 1, "10.00", "2018-03-10");
    m->DefineFormatoEmpenho("D");  // as the cheque-payment check leaves it for the run
    m->Liquidacao();
    EXPECT_EQ(registros("Liquidacao.txt")[0].mid(20, 7), "2018045");
    m->DefineFormatoEmpenho("P");
    m->Liquidacao();
    EXPECT_EQ(registros("Liquidacao.txt")[0].mid(20, 7), "2018004");
}

}  // namespace
