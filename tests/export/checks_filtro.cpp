// The entity filter that the payment check fixes for the rest of the run, by entity type,
// the option "Exportar Somente Dados da Prefeitura" and the entities sharing the unit code.

#include "checks_fixture.h"

using checks_test::U8;

namespace {

struct CasoFiltro {
    const char* nome;
    const char* empresa;
    const char* unidade;
    bool somentePrefeitura;
    const char* alteracao;  // "" none
    const char* tipo;       // TIPOENTIDADE found by the type check
    const char* filtro;     // FILTRO_EMPRESA
    const char* in;         // FILTRO_EMPRESA_IN ("" when the entity goes alone)
};

void PrintTo(const CasoFiltro& c, std::ostream* os) { *os << c.nome; }

const char* kSo1 = " AND (TABEMPRESA.EMPRESA IN (1)) ";
const char* kSo2 = " AND (TABEMPRESA.EMPRESA IN (2)) ";
const char* kSo3 = " AND (TABEMPRESA.EMPRESA IN (3)) ";

const CasoFiltro kCasos[] = {
    {"prefeitura sozinha", "1", "1101", false, "", "1",
     " AND (TABEMPRESA.EMPRESA IN (1) OR TABEMPRESA.EMPRESA IS NULL) ", "(1)"},
    {"prefeitura somente", "1", "1101", true, "", "1", kSo1, ""},
    {"prefeitura com o fundo", "1", "1101", false,
     "UPDATE TABEMPRESA SET CODAUDESP = 1101 WHERE EMPRESA = 3", "1",
     " AND (TABEMPRESA.EMPRESA IN (1,3) OR TABEMPRESA.EMPRESA IS NULL) ", "(1,3)"},
    {"prefeitura com o fundo somente", "1", "1101", true,
     "UPDATE TABEMPRESA SET CODAUDESP = 1101 WHERE EMPRESA = 3", "1", kSo1, ""},
    {"prefeitura com duas entidades", "1", "1101", false,
     "UPDATE TABEMPRESA SET CODAUDESP = 1101 WHERE EMPRESA = 3;"
     "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) "
     "VALUES (7, 'AUTARQUIA MUNICIPAL DE ÁGUAS', 1101, 5)",
     "1", " AND (TABEMPRESA.EMPRESA IN (1,3,7) OR TABEMPRESA.EMPRESA IS NULL) ", "(1,3,7)"},
    {"camara", "2", "1102", false, "", "2", kSo2, ""},
    {"camara somente", "2", "1102", true, "", "2", kSo2, ""},
    {"camara com a prefeitura", "2", "1102", false,
     "UPDATE TABEMPRESA SET CODAUDESP = 1102 WHERE EMPRESA = 1", "2", kSo2, ""},
    {"previdencia sozinha", "3", "1103", false, "", "8",
     " AND (TABEMPRESA.EMPRESA IN (3) OR TABEMPRESA.EMPRESA IS NULL) ", "(3)"},
    {"previdencia com a prefeitura", "3", "1103", false,
     "UPDATE TABEMPRESA SET CODAUDESP = 1103 WHERE EMPRESA = 1", "8",
     " AND (TABEMPRESA.EMPRESA IN (1,3) OR TABEMPRESA.EMPRESA IS NULL) ", "(1,3)"},
    {"previdencia somente", "3", "1103", true,
     "UPDATE TABEMPRESA SET CODAUDESP = 1103 WHERE EMPRESA = 1", "8", kSo3, ""},
};

class FiltroEmpresa : public checks_test::ChecagensTest,
                      public ::testing::WithParamInterface<CasoFiltro> {};

TEST_P(FiltroEmpresa, TipoOpcaoEUnidade) {
    const CasoFiltro& c = GetParam();
    if (*c.alteracao) altera(U8(c.alteracao));
    TCamposValidacao& campos = modulo().camposValidacao;
    campos.Empresa = U8(c.empresa);
    campos.Unidade = U8(c.unidade);
    campos.CheckEmpresaAtivado = c.somentePrefeitura;

    ASSERT_TRUE(checagens().verificaTipoEntidade());
    EXPECT_EQ(modulo().TIPOENTIDADE, U8(c.tipo));
    ASSERT_TRUE(checagens().verificaPagtoChequeConta()) << modulo().MsgErro().toStdString();
    EXPECT_EQ(modulo().FiltroEmpresa(QStringLiteral("TABEMPRESA")), U8(c.filtro));
    if (*c.in) {
        EXPECT_EQ(modulo().FiltroEmpresaIn(), U8(c.in));
    }
}

INSTANTIATE_TEST_SUITE_P(Demo, FiltroEmpresa, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoFiltro>& i) {
                             std::string n;
                             for (const char ch : std::string(i.param.nome))
                                 n += ch == ' ' ? '_' : ch;
                             return n;
                         });

using Checagens = checks_test::ChecagensTest;

// The filter and the commitment-number format are fixed also when the payments fail.
TEST_F(Checagens, FiltroEFormatoMesmoComCheques) {
    altera(
        U8("UPDATE CADCLI SET FORMATO_EMP = 'D';"
           "UPDATE TABEMPRESA SET CODAUDESP = 1101 WHERE EMPRESA = 3;"
           "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, "
           "CONTA, CHEQN, VALOR, DTLAN) VALUES (7003, 7001, 2, 7001, 1, 1, 1, '60871-2', "
           "'000103', 2500, '2018-03-20')"));
    ASSERT_TRUE(checagens().verificaTipoEntidade());
    EXPECT_FALSE(checagens().verificaPagtoChequeConta());
    EXPECT_EQ(modulo().FormatoEmpenho(), "D");
    EXPECT_EQ(modulo().FiltroEmpresaIn(), "(1,3)");
    EXPECT_EQ(checagens().cdsCheques.recordCount(), 1);
}

TEST_F(Checagens, FormatoDoEmpenhoNuloEP) {
    altera(U8("UPDATE CADCLI SET FORMATO_EMP = NULL"));
    ASSERT_TRUE(checagens().verificaTipoEntidade());
    ASSERT_TRUE(checagens().verificaPagtoChequeConta());
    EXPECT_EQ(modulo().FormatoEmpenho(), "P");
}

// A unit code that no entity carries stops the run before any filter is built, whatever
// the entity's type; nothing is asked and no report is prepared.
// A unit code that no entity carries stops a city hall's run (types 1 and 8), whose files
// gather every entity of the code; the chamber's run goes on with its own entity.
TEST_F(Checagens, UnidadeSemEntidadePara) {
    for (const char* empresa : {"1", "3"}) {
        modulo().camposValidacao.Empresa = U8(empresa);
        modulo().camposValidacao.Unidade = QStringLiteral("4321");
        ASSERT_TRUE(checagens().verificaTipoEntidade());
        EXPECT_FALSE(checagens().verificaPagtoChequeConta()) << empresa;
        EXPECT_TRUE(modulo().MsgErro().contains(QStringLiteral("SAGRES 4321 "))) << empresa;
        EXPECT_TRUE(modulo().MsgPergunta().isEmpty()) << empresa;
        EXPECT_FALSE(checagens().cdsCheques.active()) << empresa;
    }
    modulo().camposValidacao.Empresa = QStringLiteral("2");
    ASSERT_TRUE(checagens().verificaTipoEntidade());
    EXPECT_TRUE(checagens().verificaPagtoChequeConta());
    EXPECT_EQ(modulo().FiltroEmpresa(QStringLiteral("TABEMPRESA")),
              " AND (TABEMPRESA.EMPRESA IN (2)) ");
}

}  // namespace
