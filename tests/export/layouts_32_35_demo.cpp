// Files 32 to 35 of the demo city hall through the export screen, January then March: each
// supplier goes once, in the first month that selects it, and March sends its reversals.
#include <QFile>
#include <string>
#include <vector>

#include "screen_support.h"
#include "shell/UHelp.h"

using namespace telatest;

namespace {

class FornecedoresEstornosDemo : public TelaExportacao {
protected:
    // Runs `referencia` for the city hall, accepting January's instructions picture.
    void Roda(int referencia) {
        GeraNaPastaVazia(referencia);
        EXPECT_EQ(tela->cdsXML_Erros.recordCount(), 0);
    }
    std::vector<std::string> Registros(const char* nome) {
        QFile f(Pasta() + modulo().PREFIXO + QString::fromLatin1(nome));
        std::vector<std::string> r;
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << nome << " não foi gerado";
            return r;
        }
        const QByteArray tudo = f.readAll();
        EXPECT_TRUE(tudo.isEmpty() || tudo.endsWith("\r\n")) << nome;
        for (const QByteArray& l : tudo.split('\n'))
            if (!l.isEmpty()) r.push_back(l.chopped(1).toStdString());
        return r;
    }
    // The CPF/CNPJ fields of the suppliers file.
    std::vector<std::string> Documentos() {
        std::vector<std::string> r;
        for (const std::string& l : Registros("Fornecedores.txt")) {
            EXPECT_EQ(l.size(), 169u);
            r.push_back(l.substr(6, 14));
        }
        return r;
    }
    static bool Tem(const std::vector<std::string>& v, const char* s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
};

TEST_F(FornecedoresEstornosDemo, CityHallJanuaryAndMarch) {
    Roda(0);
    const auto janeiro = Documentos();
    EXPECT_TRUE(Tem(janeiro, "10432765000154"));  // the payroll: the city hall itself
    EXPECT_TRUE(Tem(janeiro, "12845678000154"));  // office supplies
    EXPECT_TRUE(Tem(janeiro, "06122847000125"));  // legal notices
    EXPECT_TRUE(Registros("PagamentoEstorno.txt").empty());
    EXPECT_TRUE(Registros("LiquidacaoEstorno.txt").empty());
    EXPECT_TRUE(Registros("PagamentoRestoEstorno.txt").empty());

    Roda(2);
    const auto marco = Documentos();
    for (const std::string& d : janeiro) EXPECT_FALSE(Tem(marco, d.c_str())) << d;
    // Sent once, in the first month whose movement names them (a carried-over commitment of
    // January may name them already).
    for (const char* d :
         {"33461589000184" /* the storm drains */, "00031874526982" /* a person, by CPF */})
        EXPECT_NE(Tem(janeiro, d), Tem(marco, d)) << d;
    EXPECT_TRUE(Tem(marco, "27315489000147"));  // named by the journal only
    const auto fornecedor = Registros("Fornecedores.txt");
    const auto locadora =
        std::find_if(fornecedor.begin(), fornecedor.end(),
                     [](const std::string& l) { return l.substr(6, 14) == "27315489000147"; });
    ASSERT_NE(locadora, fornecedor.end());
    EXPECT_EQ(*locadora, std::string("000000") + "27315489000147" +
                             std::string("LOCADORA DE VEICULOS AGRESTE LTDA").append(47, ' ') +
                             "2" + "PE" + std::string("CARUARU").append(53, ' ') + "000000");

    const std::string historico = std::string("NADA INFORMADO").append(136, ' ');
    EXPECT_EQ(Registros("PagamentoEstorno.txt"),
              std::vector<std::string>{std::string("000000") + "2018" + "0000200201" + "0000001" +
                                       "0000002" + "25032018" + "0000000000500,00" + historico +
                                       "000000"});
    EXPECT_EQ(Registros("LiquidacaoEstorno.txt"),
              std::vector<std::string>{std::string("000000") + "2018" + "0000200201" + "0000001" +
                                       "0000003" + "26032018" + "0000000000500,00" + historico +
                                       "000000"});
    EXPECT_EQ(Registros("PagamentoRestoEstorno.txt"),
              std::vector<std::string>{std::string("000000") + "2017" + "0000200201" +
                                       "0000000245" + "0007002" + "28032018" + "0000000000100,00" +
                                       historico + "000000"});
}

}  // namespace
