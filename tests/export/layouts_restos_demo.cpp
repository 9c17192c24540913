// The carried-over commitment files of the demo data, written by the export screen with every
// built writer: January (the commitments carried over, a payment with its withholding) and
// March (a reversal, a payment in two items with its withholding, a liquidation and its
// reversal), for the city hall and the chamber, without error rows.
#include <QFile>
#include <algorithm>
#include <string>

#include "export/SequenciaSagres.h"
#include "shell/UHelp.h"
#include "screen_support.h"

using namespace telatest;

namespace {

std::string Largura(const char* texto, size_t largura) {
    std::string h(texto);
    h.resize(largura, ' ');
    return h;
}

class RestosDemo : public TelaExportacao {
protected:
    // Runs the screen for a reference (combo index) and an entity; the run must end clean.
    void Executa(int referencia, const QString& entidade) {
        Vigia<TFrmHelp> figura([](TFrmHelp& f) { f.accept(); });
        Escolhe(referencia, entidade);
        Gera();
        // No check stopped or asked anything. Left aside: the journal lock's and January's
        // notes, and the comparison of the exercise's commitments with the journal, whose
        // demo rows (not the carried-over ones, which are outside the budget) have no journal
        // entries of their own.
        std::vector<QString> outras;
        for (const QString& c : Caixas())
            if (!c.startsWith(U8("Informação|Trava Diário adicionada com sucesso!")) &&
                !c.startsWith(U8("Instruções|")) &&
                !c.startsWith(U8("Atenção|Despesas orçamentárias (OR,GL,ES,AD) lançadas")))
                outras.push_back(c);
        // The result: a success, or an incomplete remittance while layouts of the reference
        // have no writer yet; never files with errors.
        ASSERT_EQ(outras.size(), 1u) << Todas();
        EXPECT_TRUE(outras[0] == "Resultado...|Arquivos Gerados Com Sucesso!" ||
                    outras[0].startsWith(U8("Resultado...|Remessa Incompleta:")))
            << Todas();
        EXPECT_EQ(tela->cdsXML_Erros.recordCount(), 0) << Erros();
    }
    std::string Erros() {
        std::string r;
        auto& log = tela->cdsXML_Erros;
        for (log.first(); !log.eof(); log.next())
            r += (log.fieldByName("SEQ").asString() + '|' + log.fieldByName("ID").asString() + '|' +
                  log.fieldByName("ERRO").asString() + '\n')
                     .toStdString();
        return r;
    }
    // The records of a file of the run, ordered, each checked for its width and line end.
    std::vector<std::string> Registros(const QString& prefixo, const char* nome, size_t largura) {
        QFile f(Pasta() + prefixo + QString::fromLatin1(nome) + ".txt");
        std::vector<std::string> r;
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no file " << nome;
            return r;
        }
        const QByteArray tudo = f.readAll();
        EXPECT_TRUE(tudo.isEmpty() || tudo.endsWith("\r\n")) << nome;
        for (const QByteArray& l : tudo.split('\n'))
            if (!l.isEmpty()) {
                r.push_back(l.chopped(1).toStdString());
                EXPECT_EQ(r.back().size(), largura) << nome;
            }
        std::sort(r.begin(), r.end());
        return r;
    }
};

TEST_F(RestosDemo, CityHallJanuary) {
    Executa(0, "1");
    const QString p = "001101012018";

    // 1745 (auction, liquidated and partly paid in 2017), 1702 (dispensation, liquidated) and
    // 1790 (price taking, not liquidated).
    const auto restos = Registros(p, "RestosInscritos", 686);
    ASSERT_EQ(restos.size(), 3u);
    const std::string parte1745 = std::string("0000200101") + "04" + "122" + "0001" + "002001" +
                                  "2" + "000000" + "3" + "3" + "90" + "30" + "016" + "00" +
                                  "0000001745" + "3" + "16102017" + "0000000009600,00";
    const std::string parte1702 = std::string("0000200101") + "04" + "122" + "0001" + "002001" +
                                  "2" + "000000" + "3" + "3" + "90" + "36" + "006" + "06" +
                                  "0000001702" + "1" + "05092017" + "0000000002400,00";
    const std::string parte1790 = std::string("0000200201") + "04" + "123" + "0001" + "002002" +
                                  "2" + "000000" + "3" + "3" + "90" + "39" + "005" + "02" +
                                  "0000001790" + "1" + "04122017" + "0000000012000,00";
    EXPECT_EQ(restos[0].substr(6, 82), "2017" + parte1745);
    EXPECT_EQ(restos[1].substr(6, 82), "2017" + parte1702);
    EXPECT_EQ(restos[2].substr(6, 82), "2017" + parte1790);
    // Creditor, fund link, processed and unprocessed balances, authorizer, bidding number.
    EXPECT_EQ(restos[0].substr(598), std::string("12845678000154") + "001001" + "0000000003600,00" +
                                         "0000000000000,00" + "12345678909" + "000312017" + "30" +
                                         "00000000" + "000000");
    EXPECT_EQ(restos[1].substr(598), std::string("00031874526982") + "001001" + "0000000002400,00" +
                                         "0000000000000,00" + "12345678909" + "         " + "36" +
                                         "00000000" + "000000");
    EXPECT_EQ(restos[2].substr(598), std::string("33461589000184") + "001001" + "0000000000000,00" +
                                         "0000000012000,00" + "34567891228" + "000072017" + "39" +
                                         "00000000" + "000000");
    EXPECT_EQ(restos[2].substr(88, 81),
              "MANUTENCAO PREDIAL DA SEDE DA SECRETARIA DE FINANCAS, CONFORME TOMADA DE PRECOS N");

    EXPECT_EQ(Registros(p, "PagamentosRestos", 51),
              (std::vector<std::string>{std::string("000000") + "2017" + "0000200101" +
                                        "0000001702" + "0013003" + "19012018" + "000000"}));
    EXPECT_EQ(Registros(p, "ItemPagamentosRestos", 123),
              (std::vector<std::string>{
                  std::string("000000") + "2017" + "0000200101" + "0000001702" + "0013003" +
                  "0000000002400,00" + "000000580123" + "004380" + "00000000000" + "000" +
                  "000000" + "000000000000" + "001001" + "1" + "0000001" + "000000"}));
    EXPECT_EQ(
        Registros(p, "RetencaoRestos", 62),
        (std::vector<std::string>{std::string("000000") + "2017" + "0000200101" + "0000001702" +
                                  "0013003" + "0000000000264,00" + "05" + "1" + "000000"}));
    EXPECT_TRUE(Registros(p, "EstornoRestos", 188).empty());
    EXPECT_TRUE(Registros(p, "LiquidacaoRestos", 628).empty());
    EXPECT_TRUE(Registros(p, "LiquidacaoRestosEstorno", 217).empty());
}

TEST_F(RestosDemo, CityHallMarch) {
    Executa(2, "1");
    const QString p = "001101032018";
    EXPECT_TRUE(Registros(p, "RestosInscritos", 686).empty());

    EXPECT_EQ(Registros(p, "EstornoRestos", 188),
              (std::vector<std::string>{
                  std::string("000000") + "2017" + "0000200201" + "0000001790" + "0000040" +
                  "09032018" + "0000000002000,00" +
                  Largura("ANULACAO PARCIAL DO EMPENHO 1790 2017: SERVICO DE PINTURA EXCLUIDO DO "
                          "CONTRATO.",
                          120) +
                  "0" + "000000"}));

    // 1745 in two items (bank and cash), and the payment of 245 that the checks' rows hold.
    EXPECT_EQ(Registros(p, "PagamentosRestos", 51),
              (std::vector<std::string>{
                  std::string("000000") + "2017" + "0000200101" + "0000001745" + "0013001" +
                      "06032018" + "000000",
                  std::string("000000") + "2017" + "0000200101" + "0000001745" + "0013002" +
                      "06032018" + "000000",
                  std::string("000000") + "2017" + "0000200201" + "0000000245" + "0007002" +
                      "22032018" + "000000",
              }));
    const auto itens = Registros(p, "ItemPagamentosRestos", 123);
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[0].substr(20, 90), std::string("0000001745") + "0013001" + "0000000003000,00" +
                                           "000000580123" + "004511" + std::string(32, '0') +
                                           "001001" + "1");
    EXPECT_EQ(itens[1].substr(20, 90), std::string("0000001745") + "0013002" + "0000000000600,00" +
                                           "000000000000" + "000000" + std::string(32, '0') +
                                           "001001" + "1");

    const auto retencoes = Registros(p, "RetencaoRestos", 62);
    ASSERT_EQ(retencoes.size(), 1u);
    EXPECT_EQ(retencoes[0].substr(0, 30),
              std::string("000000") + "2017" + "0000200101" + "0000001745");
    const std::string pagamento = retencoes[0].substr(30, 7);
    EXPECT_TRUE(pagamento == "0013001" || pagamento == "0013002") << pagamento;
    EXPECT_EQ(retencoes[0].substr(37), std::string("0000000000180,00") + "01" + "1" + "000000");

    const auto liquidacoes = Registros(p, "LiquidacaoRestos", 628);
    ASSERT_EQ(liquidacoes.size(), 1u);
    EXPECT_EQ(liquidacoes[0].substr(0, 112),
              std::string("000000") + "2017" + "0000200201" + "0000001790" + "0000001" +
                  "12032018" + "0000000010000,00" + "9" + std::string(44, '0') + "001001");
    EXPECT_EQ(Registros(p, "LiquidacaoRestosEstorno", 217),
              (std::vector<std::string>{std::string("000000") + "2017" + "0000200201" +
                                        "0000001790" + "0000002" + "26032018" + "0000000001500,00" +
                                        Largura("NADA INFORMADO", 150) + "000000"}));
}

TEST_F(RestosDemo, ChamberJanuaryAndFebruary) {
    Executa(0, "2");
    auto restos = Registros("001102012018", "RestosInscritos", 686);
    ASSERT_EQ(restos.size(), 1u);
    EXPECT_EQ(restos[0].substr(10, 10), "0000100101");
    EXPECT_EQ(restos[0].substr(53, 10), "0000000312");
    EXPECT_EQ(restos[0].substr(650, 11), "23456789173");

    Executa(1, "2");
    EXPECT_EQ(Registros("001102022018", "ItemPagamentosRestos", 123).size(), 1u);
    EXPECT_EQ(Registros("001102022018", "PagamentosRestos", 51),
              (std::vector<std::string>{std::string("000000") + "2017" + "0000100101" +
                                        "0000000312" + "0013011" + "14022018" + "000000"}));
}

TEST_F(RestosDemo, FirstQuarterOfTheCityHallAndTheChamberRunsClean) {
    for (const char* entidade : {"1", "2"})
        for (int referencia : {0, 1, 2}) {
            SCOPED_TRACE(std::string("entity ") + entidade + ", month " +
                         std::to_string(referencia + 1));
            Executa(referencia, entidade);
        }
}

// A run starts without the payment IDs of an earlier run: the withholdings file alone finds
// none of them.
TEST_F(RestosDemo, WithholdingsOfARunWithoutTheItemsFile) {
    modulo().IdsPagamentosRestos = {13001, 13002};
    tela->setEscritores({{"RetencaoRestos", sagres::EscritoresConstruidos().at("RetencaoRestos")}});
    Escolhe(2, "1");
    Gera();
    const auto retencoes = Registros("001101032018", "RetencaoRestos", 62);
    ASSERT_EQ(retencoes.size(), 1u);
    EXPECT_EQ(retencoes[0].substr(30, 7), "0000000");
}

}  // namespace
