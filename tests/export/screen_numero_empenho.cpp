// The commitment number and the year of the commitment's date in the reversal files (33 to 35),
// written through the export screen for the demo city hall's March: a commitment is written
// alike in every file of the run, whatever numbering format the entity chose.
//
// In that March commitment 7001 of the exercise is paid on the 20th (file 18), 500.00 of its
// payment is reversed on the 25th (file 33) and 500.00 of its liquidation on the 26th (file 34);
// commitment 7004, carried over from 2017, is paid on the 22nd (file 26) and 100.00 of that
// payment is reversed on the 28th (file 35). The tests give them other numbers.
#include <QFile>
#include <string>
#include <vector>

#include "screen_support.h"

using namespace telatest;

namespace {

struct CasoNumero {
    const char* formato;  // CADCLI.FORMATO_EMP
    int exercicio;        // number of commitment 7001
    int restos;           // number of commitment 7004
    const char* campo7;   // commitment field of 7001 in files 18, 33 and 34
    const char* campo10;  // commitment field of 7004 in files 26 and 35
};

// clang-format off
const CasoNumero kCasos[] = {
    // Five digits: no format touches them.
    {"P", 12345, 17245, "0012345", "0000017245"},
    {"D", 12345, 17245, "0012345", "0000017245"},
    {"M", 12345, 17245, "0012345", "0000017245"},
    // Six digits: "M" puts a "0" in front, which the zero padding hides.
    {"P", 180001, 170245, "0180001", "0000170245"},
    {"D", 180001, 170245, "0180001", "0000170245"},
    {"M", 180001, 170245, "0180001", "0000170245"},
    // Seven digits with "0" in fourth place: "D" moves that "0" to the front.
    {"P", 2180045, 2170245, "2180045", "0002170245"},
    {"D", 2180045, 2170245, "0218045", "0000217245"},
    {"M", 2180045, 2170245, "2180045", "0002170245"},
    // Seven digits without it.
    {"P", 2181045, 2171245, "2181045", "0002171245"},
    {"D", 2181045, 2171245, "2181045", "0002171245"},
    {"M", 2181045, 2171245, "2181045", "0002171245"},
    // Eight digits: "D" keeps the year and the last three; otherwise the 7-wide field cuts.
    {"P", 20180001, 20170245, "2018000", "0020170245"},
    {"D", 20180001, 20170245, "2018001", "0002017245"},
    {"M", 20180001, 20170245, "2018000", "0020170245"},
};
// clang-format on

class NumeroEmpenhoTela : public TelaExportacao {
protected:
    // The commitment and its payment split rows under another number.
    void Renumera(int pkemp, int nempg) {
        for (const char* tabela : {"DESPES", "RATEIO_PAGAMENTO"})
            Sql(QStringLiteral("UPDATE %1 SET NEMPG = %2 WHERE PKEMP = %3")
                    .arg(QString::fromLatin1(tabela))
                    .arg(nempg)
                    .arg(pkemp));
    }

    // The city hall's March into an emptied folder; the run gets to its result and no file
    // that writes these commitments logs an error.
    void RodaMarco() {
        Sql("UPDATE TABEMPRESA SET TRAVADIARIO = NULL");
        GeraNaPastaVazia(2);
        EXPECT_TRUE(std::any_of(caixas.boxes().begin(), caixas.boxes().end(),
                                [](const auto& b) { return b.caption == "Resultado..."; }))
            << Todas();
        SemErrosDos({18, 26, 33, 34, 35});
    }

    std::vector<std::string> Registros(const char* nome) {
        std::vector<std::string> r;
        QFile f(Pasta() + modulo().PREFIXO + QString::fromLatin1(nome));
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << nome << " não foi gerado";
            return r;
        }
        for (const QByteArray& l : f.readAll().split('\n'))
            if (!l.isEmpty()) r.push_back(l.chopped(1).toStdString());
        return r;
    }

    // The records of `nome` whose field at `inicio` of `largura` characters is `valor`.
    std::vector<std::string> Com(const char* nome, size_t inicio, size_t largura,
                                 const std::string& valor) {
        std::vector<std::string> r;
        for (const std::string& l : Registros(nome))
            if (l.size() >= inicio + largura && l.substr(inicio, largura) == valor) r.push_back(l);
        return r;
    }
};

// Files 33, 34 and 35 number a commitment as files 18 and 26 do.
TEST_F(NumeroEmpenhoTela, ReversalsNumberTheCommitmentAsItsPayments) {
    for (const CasoNumero& c : kCasos) {
        SCOPED_TRACE(std::string(c.formato) + " " + std::to_string(c.exercicio) + " " +
                     std::to_string(c.restos));
        Sql(QStringLiteral("UPDATE CADCLI SET FORMATO_EMP = '%1'").arg(c.formato));
        Renumera(7001, c.exercicio);
        Renumera(7004, c.restos);
        RodaMarco();

        // Files 18, 33, 34: unit, commitment (7 wide), sub-commitment, date from position 11.
        const auto estorno = Registros("PagamentoEstorno.txt");
        const auto liquidacao = Registros("LiquidacaoEstorno.txt");
        ASSERT_EQ(estorno.size(), 1u);
        ASSERT_EQ(liquidacao.size(), 1u);
        EXPECT_EQ(estorno[0].substr(20, 7), c.campo7);
        EXPECT_EQ(liquidacao[0].substr(20, 7), c.campo7);
        const auto pagamento = Com("Pagamentos.txt", 10, 32,
                                   std::string("0000200201") + c.campo7 + "0000001" + "20032018");
        EXPECT_EQ(pagamento.size(), 1u);

        // Files 26 and 35: unit, commitment (10 wide) from position 11; the date after the
        // payment's identifier.
        const auto restos = Registros("PagamentoRestoEstorno.txt");
        ASSERT_EQ(restos.size(), 1u);
        EXPECT_EQ(restos[0].substr(20, 10), c.campo10);
        const auto pagos = Com("PagamentosRestos.txt", 10, 20, std::string("0000200201") + c.campo10);
        ASSERT_EQ(pagos.size(), 1u);
        EXPECT_EQ(pagos[0].substr(37, 8), "22032018");
    }
}

// A commitment without a date: its year is "1899" in every commitment file that writes it.
TEST_F(NumeroEmpenhoTela, NullCommitmentDateIsYear1899) {
    Sql("UPDATE DESPES SET DATAE = NULL WHERE PKEMP IN (7001, 7004)");
    RodaMarco();
    struct Arquivo {
        const char* nome;
        size_t largura;  // width of the commitment field at position 21
        const char* empenho;
    };
    for (const Arquivo& a : {Arquivo{"PagamentoEstorno.txt", 7, "0000001"},
                             Arquivo{"LiquidacaoEstorno.txt", 7, "0000001"},
                             Arquivo{"PagamentoRestoEstorno.txt", 10, "0000000245"},
                             Arquivo{"PagamentosRestos.txt", 10, "0000000245"},
                             Arquivo{"ItemPagamentosRestos.txt", 10, "0000000245"}}) {
        SCOPED_TRACE(a.nome);
        const auto registros = Com(a.nome, 20, a.largura, a.empenho);
        ASSERT_FALSE(registros.empty());
        for (const std::string& r : registros) EXPECT_EQ(r.substr(6, 4), "1899");
    }
}

}  // namespace
