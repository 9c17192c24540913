// The yearly closing's pay, contribution and funded-debt files and the month's social-security
// contribution files, from small fixtures.
#include "export/SequenciaSagres.h"
#include "layouts_1_8_fixture.h"

using leiautes18::U;

namespace {

// Expected records are built as Latin-1 bytes, one byte per accented letter, so they compare
// directly with the file's bytes.
QByteArray B(const char* utf8) { return U(utf8).toLatin1(); }
// A zero amount field: thirteen integer digits, a decimal comma and two decimals, 16 characters in
// all.
const QByteArray kZero = "0000000000000,00";

// Each test starts from an empty SAGRES_DIVIDA and period 12.
class Dividas : public leiautes18::Leiautes {
protected:
    void SetUp() override {
        Leiautes::SetUp();
        limpa({"SAGRES_DIVIDA"});
        periodo(12);
    }
    // A debt row; every argument but the number is an SQL literal.
    void divida(int seq, const QString& ano, const QString& tipo, const QString& lei,
                const QString& dtlei, const QString& contrato, const QString& credor,
                const QString& saldo, const QString& inscricao, const QString& baixa) {
        // SUBTIPO is fixed at '01'. The first arg() fills %1 and the eight-string arg() fills %2
        // to %9. The last call fills %10, the lowest marker left.
        sql(QStringLiteral("INSERT INTO SAGRES_DIVIDA (SEQUENCIAL, ANO, TIPO, SUBTIPO, LEI, DTLEI, "
                           "CONTRATO, CREDOR, VLR_SALDO, VLR_INSCRICAO, VLR_BAIXA) VALUES (%1, "
                           "%2, %3, '01', %4, %5, %6, %7, %8, %9, %10)")
                .arg(seq)
                .arg(ano, tipo, lei, dtlei, contrato, credor, saldo, inscricao)
                .arg(baixa));
    }
    // Sorting makes the comparison independent of the order the writer emits rows in, and each
    // record must have exactly the layout's width.
    QList<QByteArray> ordenados(const QString& arquivo, int largura) {
        QList<QByteArray> r = registros(arquivo);
        std::sort(r.begin(), r.end());
        for (const QByteArray& l : r) EXPECT_EQ(l.size(), largura);
        return r;
    }
};

// Rows 1 and 2 of 2018 are written, row 4 of 2017 is left out by year, and row 3, of type 3, goes
// to the other-operation file. The kind moves the amounts: type 1 puts VLR_SALDO and VLR_INSCRICAO
// in the first two of six amount fields, while type 2 puts them after three zero fields, with the
// inscription -10.00 written as 10,00. The width adds up as 37 leading characters, six amounts of
// 16, and 6: 139.
TEST_F(Dividas, DividaFundadaOrdemDosValoresPeloTipo) {
    divida(1, "'2018'", "'1'", "'12/2018'", "'2018-03-15'", "'CT-0045'", "'Caixa'", "850000.00",
           "900000.00", "NULL");
    divida(2, "'2018'", "'2'", "'7/2017'", "NULL", "'2017/118'", "'Banco'", "1234.56", "-10.00",
           "0");
    divida(3, "'2018'", "'3'", "'21/2018'", "'2018-08-01'", "'PARC-77'", "'INSS'", "1", "2", "3");
    divida(4, "'2017'", "'1'", "'1/2017'", "'2017-01-01'", "'1'", "'Outro ano'", "1", "1", "1");

    // Reset first, so the check below shows that the writer itself set the flag when it wrote
    // records.
    m->ARQUIVOEXPORTAR = false;
    m->DividaFundada();
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_TRUE(m->ARQUIVOEXPORTAR);
    // LEI and CONTRATO keep their digits, left-aligned; a missing date is day zero.
    EXPECT_EQ(ordenados("DividaFundada.txt", 139), (QList<QByteArray>{
                                                       "000000"
                                                       "2018"
                                                       "1"
                                                       "122018   "
                                                       "15032018"
                                                       "0045     "
                                                       "0000000850000,00"
                                                       "0000000900000,00" +
                                                           kZero + kZero + kZero + kZero + "000000",
                                                       "000000"
                                                       "2018"
                                                       "2"
                                                       "72017    "
                                                       "30121899"
                                                       "2017118  " +
                                                           kZero + kZero + kZero +
                                                           "0000000001234,56"
                                                           "0000000000010,00" +
                                                           kZero + "000000",
                                                   }));
}

// In the yearly closing an amount the file cannot carry, wider than the field or beyond the
// range of an exact amount, is an error row naming the reference run ("13", not the month kept
// from before) and the columns, in whichever group of amounts the debt's kind puts them.
TEST_F(Dividas, ValorQueNaoCabeNomeiaAReferenciaEAsColunas) {
    // The month text begins "13", and that is the month the error row reports. Errors go to the
    // test's log so that LinhasErro can read them.
    m->camposValidacao.MesSagres = "13 - Final Anual";
    m->LogErros = &erros;
    // The balance has 16 integer digits and the inscription 14, so both exceed the 13 the field
    // holds and both columns are named. The write-off of 1 fits and is not named.
    divida(1, "'2018'", "'1'", "'12/2018'", "NULL", "'1'", "'Caixa'", "1000000000000000.00",
           "10000000000000.00", "1");
    m->DividaFundada();
    EXPECT_EQ(m->STATUS_TXT, "0");
    EXPECT_EQ(LinhasErro(), (std::vector<std::string>{
                                U("49|ARQUIVO DIVIDAFUNDADA.TXT|MÊS 13 LINHA 1|VALOR MAIOR DO QUE "
                                  "O ARQUIVO COMPORTA NOS CAMPOS VLR_SALDO, VLR_INSCRICAO|INFORME "
                                  "NO CADASTRO DE ORIGEM UM VALOR DE ATÉ 9.999.999.999.999,99 E "
                                  "GERE O ARQUIVO NOVAMENTE")
                                    .toStdString()}));
    // With an error the file is left empty, and the status is "0".
    EXPECT_EQ(conteudo("DividaFundada.txt"), "");
}

// Type 3 goes to this file only. The CR and LF inside the creditor are dropped, and the space
// before them stays, so the name is left-justified in 80 characters. The contract keeps only "77".
// The NULL inscription becomes zero, and -5.5 is written as 5,50. The width is 37 + 80 + 3×16 + 6
// = 171.
TEST_F(Dividas, OutraOperacaoComCredorComoGravado) {
    divida(1, "'2018'", "'1'", "'12/2018'", "'2018-03-15'", "'CT-0045'", "'Caixa'", "1", "1", "1");
    divida(3, "'2018'", "'3'", "'21/2018'", "'2018-08-01'", "'PARC-77'",
           U("'Instituto Nacional do Seguro Social ' || ASCII_CHAR(13) || ASCII_CHAR(10) || "
             "'Superintendência Nordeste'"),
           "64000.00", "NULL", "-5.5");
    m->DividaFundadaOutraOperacao();
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_EQ(ordenados("DividaFundadaOutraOperacao.txt", 171),
              (QList<QByteArray>{
                  "000000"
                  "2018"
                  "3"
                  "212018   "
                  "01082018"
                  "77       " +
                      B("Instituto Nacional do Seguro Social Superintendência Nordeste")
                          .leftJustified(80, ' ') +
                      "0000000064000,00" + kZero + "0000000000005,50" + "000000",
              }));
}

// Only a 2017 row exists, so none of the four writers finds anything for the exercise. Each must
// still create its file, leave it empty and report status "3".
TEST_F(Dividas, SemDividaNoExercicioEArquivosSemOrigem) {
    divida(4, "'2017'", "'1'", "'1/2017'", "'2017-01-01'", "'1'", "'Outro ano'", "1", "1", "1");
    struct Caso {
        const char* arquivo;
        // A writer method taking two widget pointers; the loop calls each with two null pointers.
        void (TdmGeraArquivoTxt::*escritor)(QWidget*, QWidget*);
    };
    const Caso casos[] = {
        {"DividaFundada.txt", &TdmGeraArquivoTxt::DividaFundada},
        {"DividaFundadaOutraOperacao.txt", &TdmGeraArquivoTxt::DividaFundadaOutraOperacao},
        {"RemuneracaoAgentesEletivos.txt", &TdmGeraArquivoTxt::RemuneracaoAgentesEletivos},
        {"ContribuicaoPrevidenciaria.txt", &TdmGeraArquivoTxt::ContribuicaoPrevidenciaria},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        (m.get()->*c.escritor)(nullptr, nullptr);
        EXPECT_EQ(m->STATUS_TXT, "3");
        EXPECT_TRUE(QFile::exists(caminho(c.arquivo)));
        EXPECT_EQ(conteudo(c.arquivo), "");
    }
}

// ------------------------------------------------------------ contributions of the month

class Contribuicoes : public leiautes18::Leiautes {
protected:
    // Each test starts with both contribution tables empty and period 3.
    void SetUp() override {
        Leiautes::SetUp();
        limpa({"ORVIK_CPP", "ORVIK_CPS"});
        periodo(3);
    }
    // `valores` is pasted verbatim as the seven comma-separated SQL literals for VLBASECALC
    // through VLRECOLHIDO_MULTAS.
    void patronal(int empresa, const char* mes, int regime, int folha, const QString& valores) {
        sql(QStringLiteral("INSERT INTO ORVIK_CPP (EMPRESA, MES, TPREGIME, DESCREGIME, TPFOLHA, "
                           "DESCFOLHA, VLBASECALC, VLREMUN, VLDEVIDO, VLCONTAB, VLBENEFICIO, "
                           "VLRECOLHIDO, VLRECOLHIDO_MULTAS) VALUES (%1, '%2', %3, 'REGIME', %4, "
                           "'FOLHA', %5)")
                .arg(empresa)
                .arg(QString::fromLatin1(mes))
                .arg(regime)
                .arg(folha)
                .arg(valores));
    }
    // As in patronal, but with five literals, for VLBASECALC through VLRECOMTJUROS.
    void segurado(int empresa, const char* mes, int regime, int folha, const QString& valores) {
        sql(QStringLiteral("INSERT INTO ORVIK_CPS (EMPRESA, MES, TPREGIME, DESCREGIME, TPFOLHA, "
                           "DESCFOLHA, VLBASECALC, VLRETIDO, VLCONTAB, VLRECOPRIN, VLRECOMTJUROS) "
                           "VALUES (%1, '%2', %3, 'REGIME', %4, 'FOLHA', %5)")
                .arg(empresa)
                .arg(QString::fromLatin1(mes))
                .arg(regime)
                .arg(folha)
                .arg(valores));
    }
};

// Only company 1's March rows are expected; the company 2 and April rows must be filtered out.
TEST_F(Contribuicoes, PatronalESeguradoDoMesEDaEntidade) {
    patronal(1, "03", 12, 1, "1234.567, 2, 3, 4, 5, 6, 7");
    patronal(1, "03", 1, 2, "NULL, NULL, NULL, NULL, NULL, NULL, NULL");
    patronal(2, "03", 1, 1, "9, 9, 9, 9, 9, 9, 9");  // the chamber
    patronal(1, "04", 1, 1, "9, 9, 9, 9, 9, 9, 9");  // another month
    segurado(1, "03", 12, 1, "1234.567, -2, 3, 4, 5");
    segurado(1, "03", 1, 2, "NULL, NULL, NULL, NULL, NULL");
    segurado(2, "03", 1, 1, "9, 9, 9, 9, 9");

    // By regime then payroll type; a regime of 12 is written "1", a null amount 0, amounts
    // rounded to cents and written without sign.
    struct Caso {
        void (TdmGeraArquivoTxt::*escritor)(QWidget*);
        const char* arquivo;
        // The number of amount fields in the layout. The widths follow as 6 + 2 + 7×16 + 6 = 126
        // and 6 + 2 + 5×16 + 6 = 94.
        int valores;
        int largura;
    };
    const Caso casos[] = {
        {&TdmGeraArquivoTxt::ContribuicaoPrevidenciariaPatronal,
         "ContribuicaoPrevidenciariaPatronal.txt", 7, 126},
        {&TdmGeraArquivoTxt::ContribuicaoPrevidenciariaSegurado,
         "ContribuicaoPrevidenciariaSegurado.txt", 5, 94},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        m->ARQUIVOEXPORTAR = false;
        (m.get()->*c.escritor)(nullptr);
        EXPECT_EQ(m->STATUS_TXT, "1");
        EXPECT_TRUE(m->ARQUIVOEXPORTAR);
        QByteArray nulos =
            "000000"
            "12";
        QByteArray valores =
            "000000"
            "11"
            "0000000001234,57";
        // The all-null row carries one zero field per amount.
        for (int i = 0; i < c.valores; ++i) nulos += kZero;
        // Amounts 2 to n were inserted as the literal i, giving twelve zeros, the digit, then
        // ",00". That shape holds only for single digits. For the insured row, -2 comes out as
        // "…2,00" without a sign.
        for (int i = 2; i <= c.valores; ++i)
            valores += "000000000000" + QByteArray::number(i) + ",00";
        EXPECT_EQ(registros(c.arquivo), (QList<QByteArray>{nulos + "000000", valores + "000000"}));
        for (const QByteArray& l : registros(c.arquivo)) EXPECT_EQ(l.size(), c.largura);
    }

    // The chamber's own run.
    entidade("2", "2", "1102");
    periodo(3);
    m->ContribuicaoPrevidenciariaSegurado();
    EXPECT_EQ(registros("ContribuicaoPrevidenciariaSegurado.txt").size(), 1);
}

// Only an April row exists, so a March run of either writer leaves an empty file with status "3".
TEST_F(Contribuicoes, MesSemContribuicoes) {
    patronal(1, "04", 1, 1, "9, 9, 9, 9, 9, 9, 9");
    m->ContribuicaoPrevidenciariaPatronal();
    EXPECT_EQ(m->STATUS_TXT, "3");
    EXPECT_EQ(conteudo("ContribuicaoPrevidenciariaPatronal.txt"), "");
    m->ContribuicaoPrevidenciariaSegurado();
    EXPECT_EQ(m->STATUS_TXT, "3");
    EXPECT_EQ(conteudo("ContribuicaoPrevidenciariaSegurado.txt"), "");
}

}  // namespace

namespace {

// Every file of a month and of the yearly closing has its writer, and so has file 48, which
// no run calls.
TEST(EscritoresDasReferencias, TodoArquivoDaRemessaTemEscritor) {
    // For the monthly sequence (46 files) and the annual one (5), every file name must map to
    // exactly one registered writer.
    for (const bool anual : {false, true}) {
        SCOPED_TRACE(anual);
        const auto seq = sagres::SequenciaDaReferencia(anual);
        EXPECT_EQ(seq.size(), anual ? 5u : 46u);
        for (const sagres::ArquivoSagres& a : seq)
            EXPECT_EQ(sagres::EscritoresConstruidos().count(a.Nome()), 1u) << a.nome;
    }
    // ContribuicaoPrevidenciaria is checked apart from both sequences.
    EXPECT_EQ(sagres::EscritoresConstruidos().count("ContribuicaoPrevidenciaria"), 1u);
}

// The demo's transfers, debt and contributions as the files carry them.
class DemoUltimosArquivos : public leiautes18::Leiautes {};

// Runs against the demo data of the shared fixture, switching between entity 1 and the chamber
// with entidade() followed by periodo().
TEST_F(DemoUltimosArquivos, TransferenciasDividaEContribuicoes) {
    periodo(3);
    m->TransferenciaConcedida();
    EXPECT_EQ(registros("TransferenciaConcedida.txt"), (QList<QByteArray>{"000000001101001102"
                                                                          "1"
                                                                          "0000000042500,00"
                                                                          "001001"
                                                                          "000000"}));
    entidade("2", "2", "1102");
    periodo(3);
    m->TransferenciaRecebida();
    QList<QByteArray> recebidas = registros("TransferenciaRecebida.txt");
    // The two received transfers have no fixed order in the file, so they are sorted before
    // comparing.
    std::sort(recebidas.begin(), recebidas.end());
    EXPECT_EQ(recebidas, (QList<QByteArray>{"000000001102001101"
                                            "4"
                                            "0000000002500,00"
                                            "001001"
                                            "000000",
                                            "000000001102001101"
                                            "5"
                                            "0000000045000,00"
                                            "001001"
                                            "000000"}));
    // The chamber in January has one employer contribution row, and entity 1 has two of each.
    periodo(1);
    m->ContribuicaoPrevidenciariaPatronal();
    EXPECT_EQ(registros("ContribuicaoPrevidenciariaPatronal.txt").size(), 1);
    entidade("1", "1", "1101");
    periodo(1);
    m->ContribuicaoPrevidenciariaPatronal();
    m->ContribuicaoPrevidenciariaSegurado();
    EXPECT_EQ(registros("ContribuicaoPrevidenciariaPatronal.txt").size(), 2);
    EXPECT_EQ(registros("ContribuicaoPrevidenciariaSegurado.txt").size(), 2);
    m->DividaFundada();
    m->DividaFundadaOutraOperacao();
    EXPECT_EQ(registros("DividaFundada.txt").size(), 2);
    // The demo's other-operation debt carries 64000 both as balance and as inscription, with the
    // creditor padded to 80 characters.
    EXPECT_EQ(registros("DividaFundadaOutraOperacao.txt"),
              (QList<QByteArray>{"000000"
                                 "2018"
                                 "3"
                                 "212018   "
                                 "01082018"
                                 "77       " +
                                 B("Instituto Nacional do Seguro Social").leftJustified(80, ' ') +
                                 "0000000064000,00"
                                 "0000000064000,00" +
                                 kZero + "000000"}));
}

}  // namespace
