// The budget revision, liquidation, payment and withholding files of the demo, written through
// the export screen for the city hall and the chamber in January and March 2018.
#include <algorithm>

#include "screen_support.h"
#include "shell/UHelp.h"

using namespace telatest;

namespace {

struct Arquivo {
    const char* nome;
    int largura;
    int linhas;
};

class TelaRevisaoLiquidacao : public TelaExportacao {
protected:
    // Runs the export of `referencia` (combo index) for `entidade` and checks each file: its
    // number of records, their width and line ends, and its status row. Nothing may stop the
    // run, no error row may be written and the budget revenue must agree with the journal.
    void ConfereExecucao(int referencia, const QString& entidade, const QString& prefixo,
                         const std::vector<Arquivo>& arquivos) {
        Escolhe(referencia, entidade);
        Gera();
        // The run gets to its result; whether it is complete depends on the month's other
        // layouts, but no file of the run has errors.
        EXPECT_TRUE(std::any_of(caixas.boxes().begin(), caixas.boxes().end(), [](const auto& b) {
            return b.caption == "Resultado...";
        })) << Todas();
        EXPECT_FALSE(Contem("Arquivos Gerados Com Erro")) << Todas();
        EXPECT_FALSE(Contem(U8("Receitas orçamentárias lançadas no periodo"))) << Todas();
        EXPECT_EQ(tela->cdsXML_Erros.recordCount(), 0);
        const std::vector<QString> linhas = Linhas();
        for (const Arquivo& a : arquivos) {
            const QString nome = prefixo + a.nome + ".txt";
            SCOPED_TRACE(nome.toStdString());
            QFile f(Pasta() + nome);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray tudo = f.readAll();
            QList<QByteArray> registros = tudo.split('\n');
            EXPECT_TRUE(registros.takeLast().isEmpty());  // the last record ends the file
            EXPECT_EQ(registros.size(), a.linhas);
            for (const QByteArray& r : registros) {
                EXPECT_TRUE(r.endsWith('\r'));
                EXPECT_EQ(r.size() - 1, a.largura);
            }
            const auto linha = std::find(linhas.begin(), linhas.end(), nome);
            ASSERT_NE(linha, linhas.end());
            EXPECT_EQ(Estado(int(linha - linhas.begin())), a.linhas > 0 ? 1 : 3);
        }
    }
    QList<QByteArray> Registros(const QString& nome) {
        QFile f(Pasta() + nome);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QList<QByteArray> r = f.readAll().split('\n');
        r.removeLast();
        for (QByteArray& l : r) l.chop(1);
        return r;
    }
};

TEST_F(TelaRevisaoLiquidacao, CityHallJanuaryAndMarch) {
    Vigia<TFrmHelp> figura([](TFrmHelp& f) { f.accept(); });
    ConfereExecucao(0, "1", "001101012018",
                    {{"PrevisaoReceita", 49, 18},
                     {"AtualizacaoOrcamentaria", 88, 2},
                     {"NormaAtualizacao", 43, 2},
                     {"Liquidacao", 625, 7},
                     {"Pagamentos", 48, 5},
                     {"ItemPagamento", 120, 5},
                     {"Retencao", 59, 1}});
    // The deduction of the revenue shares goes with the January forecast.
    EXPECT_TRUE(Registros("001101012018PrevisaoReceita.txt")
                    .contains("000000"
                              "2018"
                              "97180121000"
                              "0000002900000,00"
                              "001101"
                              "000000"));
    // The payroll paid by transfer: no cheque number; its income tax withheld.
    EXPECT_EQ(Registros("001101012018ItemPagamento.txt")[0].mid(20, 59),
              "0000020"
              "0000001"
              "0000000057729,65"
              "000000580123"
              "000000"
              "00000000000");
    EXPECT_EQ(Registros("001101012018Retencao.txt"), (QList<QByteArray>{"000000"
                                                                        "2018"
                                                                        "0000200101"
                                                                        "0000020"
                                                                        "0000001"
                                                                        "0000000004120,35"
                                                                        "05"
                                                                        "1"
                                                                        "000000"}));

    // March: the forecast is an initial file, left out unless the user asks for it. Decree 25
    // supplements the storm drains from the reserve and moves 500.00 between the health lines.
    ConfereExecucao(2, "1", "001101032018",
                    {{"AtualizacaoOrcamentaria", 88, 4},
                     {"NormaAtualizacao", 43, 1},
                     {"Liquidacao", 625, 9},
                     {"Pagamentos", 48, 8},
                     {"ItemPagamento", 120, 8},
                     {"Retencao", 59, 2}});
    EXPECT_EQ(QFileInfo(Pasta() + "001101032018PrevisaoReceita.txt").size(), 0);
    // The special credit of the storm drains: a line without initial appropriation.
    EXPECT_EQ(Registros("001101032018AtualizacaoOrcamentaria.txt")[0].mid(49, 11),
              "000252018"
              "09");
    EXPECT_EQ(Registros("001101032018NormaAtualizacao.txt"), (QList<QByteArray>{"000000"
                                                                                "2018"
                                                                                "000252018"
                                                                                "005452018"
                                                                                "12032018"
                                                                                "1"
                                                                                "000000"}));
}

TEST_F(TelaRevisaoLiquidacao, ChamberJanuaryAndMarch) {
    Vigia<TFrmHelp> figura([](TFrmHelp& f) { f.accept(); });
    ConfereExecucao(0, "2", "001102012018",
                    {{"PrevisaoReceita", 49, 0},
                     {"AtualizacaoOrcamentaria", 88, 2},
                     {"NormaAtualizacao", 43, 2},
                     {"Liquidacao", 625, 1},
                     {"Pagamentos", 48, 1},
                     {"ItemPagamento", 120, 1},
                     {"Retencao", 59, 0}});
    ConfereExecucao(2, "2", "001102032018",
                    {{"AtualizacaoOrcamentaria", 88, 0},
                     {"NormaAtualizacao", 43, 1},
                     {"Liquidacao", 625, 2},
                     {"Pagamentos", 48, 2},
                     {"ItemPagamento", 120, 2},
                     {"Retencao", 59, 0}});
    EXPECT_EQ(Registros("001102032018Pagamentos.txt"), (QList<QByteArray>{"000000"
                                                                          "2018"
                                                                          "0000100101"
                                                                          "0000005"
                                                                          "0000001"
                                                                          "05032018"
                                                                          "000000",
                                                                          "000000"
                                                                          "2018"
                                                                          "0000100101"
                                                                          "0000062"
                                                                          "0000001"
                                                                          "28032018"
                                                                          "000000"}));
}

}  // namespace
