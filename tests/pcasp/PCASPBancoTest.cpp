// The PCASP service on the demo databases made by orvik-mkdb: its SQL runs on
// the real reference and entity databases through TPCASPDataZENP.

#include <gtest/gtest.h>

#include "FakePCASPDataAccess.h"
#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataZENP.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Query.h"
#include "support/DbFixture.h"

using namespace pcasp;

namespace {

// Each test gets connections to the temporary installation's entity and PCASP reference databases;
// both are reset in TearDown before the base fixture's teardown runs.
class PCASPBanco : public testsupport::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        conexao = testsupport::TempInstallation::connectionTo(installation().entityDatabase());
        conexaoPCASP = testsupport::TempInstallation::connectionTo(installation().pcaspDatabase());
    }
    void TearDown() override {
        conexao.reset();
        conexaoPCASP.reset();
        DbTest::TearDown();
    }
    // Defaults to PE in 2018; construction already reads the state's row, so a bad UF throws here.
    std::unique_ptr<IPCASP> Servico(const QString& uf = "PE", const QString& ano = "2018") {
        return CriaPCASP(uf, ano, *conexao, *conexaoPCASP);
    }
    // Counts the rows a condition selects from a one-row table with the given columns.
    int Conta(platform::sql::Connection& c, const QString& colunas, const QString& condicao) {
        // The one-row rdb$database gives a single row whose columns are the literals in `colunas`,
        // e.g. "'622110000' BALCO"; a count of 1 means the condition accepts that value, 0 that it
        // rejects it, and a condition that is not valid SQL throws on open.
        platform::sql::Query q(&c);
        q.setSql("select count(*) from (select " + colunas + " from rdb$database) D where " +
                 condicao);
        q.open();
        return int(q.fieldByName("COUNT").asInteger());
    }

    std::unique_ptr<platform::sql::Connection> conexao;
    std::unique_ptr<platform::sql::Connection> conexaoPCASP;
};

TEST_F(PCASPBanco, DemoDePernambucoUsaOPlanoProprio) {
    auto s = Servico();
    // In the demo data PE takes revenue and expense rules from SP and keeps its own chart.
    EXPECT_EQ(s->GetUF_RECEITA(), "SP");
    EXPECT_EQ(s->GetUF_DESPESA(), "SP");
    EXPECT_EQ(s->GetUF_PLANO(), "PE");
    EXPECT_FALSE(s->GetUtilizaPlanoPadrao());
    EXPECT_TRUE(s->GetUtilizaPcasp());
    EXPECT_FALSE(s->GetReceitaDetalhadaEstado());
    EXPECT_EQ(s->GetNiveisReceita(), 8);
    // Every reference query leaves its connection closed; the entity
    // connection stays as the service found it (opened on demand).
    EXPECT_FALSE(conexaoPCASP->connected());
    EXPECT_TRUE(conexao->connected());
}

TEST_F(PCASPBanco, TodosOsEstadosTemLinhaEConstroem) {
    struct Caso {
        const char* uf;
        const char* receita;
        const char* despesa;
        const char* plano;
    } casos[] = {
        {"AC", "AC", "SP", "AC"}, {"AL", "AL", "AL", "SP"}, {"BA", "BA", "SP", "BA"},
        {"MG", "SP", "SP", "MG"}, {"PE", "SP", "SP", "PE"}, {"RS", "RS", "RS", "SP"},
        {"SC", "SP", "SP", "SP"}, {"SP", "SP", "SP", "SP"}, {"TO", "TO", "TO", "SP"},
    };
    for (const Caso& c : casos) {
        auto s = Servico(c.uf);
        EXPECT_EQ(s->GetUF_RECEITA(), c.receita) << c.uf;
        EXPECT_EQ(s->GetUF_DESPESA(), c.despesa) << c.uf;
        EXPECT_EQ(s->GetUF_PLANO(), c.plano) << c.uf;
    }
    platform::sql::Query q(conexaoPCASP.get());
    q.setSql("select count(distinct uf) from ESTADOS_PCASP");
    q.open();
    // The table holds rows for 27 states, more than the nine checked above.
    EXPECT_EQ(q.fieldValue(0).toInt(), 27);
    q.close();
    // Closed again so the services built below start from a closed reference connection.
    conexaoPCASP->close();

    // PA starts in 2015: in 2014 only an entity with the PCASP flag set uses it.
    EXPECT_TRUE(Servico("PA", "2014")->GetUtilizaPcasp());
    // Clears the PCASP flag on every cadcli row; before the state's starting year the flag
    // decides, from 2015 on it does not.
    conexao->execute("update cadcli set pcasp = 'N'");
    EXPECT_FALSE(Servico("PA", "2014")->GetUtilizaPcasp());
    EXPECT_TRUE(Servico("PA", "2015")->GetUtilizaPcasp());
}

TEST_F(PCASPBanco, EstadoInvalidoNaoConsulta) {
    // The bad UF is rejected during construction, before either connection is opened.
    EXPECT_THROW(Servico("XX"), ErroPCASP);
    EXPECT_FALSE(conexao->connected());
    EXPECT_FALSE(conexaoPCASP->connected());
}

TEST_F(PCASPBanco, ContasDaNaturezaDeDespesa) {
    auto s = Servico();
    // The stored filters come back with the account column BALCO in place of the table's
    // placeholder.
    auto r = s->GetContasDespesa("3.1.90.11");
    EXPECT_EQ(r->GetFiltroDebito(), "BALCO LIKE '62211%'");
    EXPECT_EQ(r->GetFiltroCredito(), "BALCO LIKE '6221301%'");
    EXPECT_EQ(r->GetContaDebito(), "311110100");
    EXPECT_EQ(r->GetContaCredito(), "211110100");

    r = s->GetContasDespesa("3.3.90.39");
    EXPECT_EQ(r->GetFiltroDebito(), "(BALCO LIKE '62211%' OR BALCO = '622110000')");
    // The stored filters are valid conditions on the account column.
    EXPECT_EQ(Conta(*conexao, "'622110000' BALCO", r->GetFiltroDebito()), 1);
    EXPECT_EQ(Conta(*conexao, "'622130100' BALCO", r->GetFiltroCredito()), 1);

    r = s->GetContasDespesa("3.3.90.30.01");
    EXPECT_EQ(r->GetContaDebito(), "332110100");

    // A nature with no row gives empty texts rather than an error.
    r = s->GetContasDespesa("3.9.99.99");
    EXPECT_EQ(r->GetFiltroDebito(), "");
    EXPECT_EQ(r->GetContaCredito(), "");

    // A quote in the code is a value, not SQL.
    r = s->GetContasDespesa("3.1'.90");
    // The quote is doubled in the query, so the code simply finds no row.
    EXPECT_EQ(r->GetContaDebito(), "");
    // After all these lookups the reference connection is closed again.
    EXPECT_FALSE(conexaoPCASP->connected());
}

TEST_F(PCASPBanco, SubnaturezaLocalDoRS) {
    auto s = Servico("RS");
    // RS looks up a six-level nature in the entity's local sub-nature table.
    auto r = s->GetContasDespesa("3.3.90.30.01.77");
    EXPECT_EQ(r->GetFiltroDebito(), "BALCO LIKE '62211%'");
    EXPECT_EQ(r->GetFiltroCredito(), "BALCO LIKE '6221301%'");
    EXPECT_EQ(r->GetContaDebito(), "332110100");
    EXPECT_EQ(r->GetContaCredito(), "213110100");
    // Already taken into the reference tables (IMPORTADO 'S'): nothing.
    r = s->GetContasDespesa("3.3.90.39.05.01");
    EXPECT_EQ(r->GetFiltroDebito(), "");
    EXPECT_EQ(r->GetContaDebito(), "");
    // A quote in a local code is handled the same way and finds nothing.
    r = s->GetContasDespesa("3.3.90.30'01");
    EXPECT_EQ(r->GetContaDebito(), "");
}

TEST_F(PCASPBanco, ContasDaReceita) {
    auto s = Servico();
    auto r = s->GetContasReceita("1.1.1.2.02.00.00");
    EXPECT_EQ(r->GetFILTRO_BALCO_PATRIM_V(), "BALCO LIKE '4112%'");
    EXPECT_EQ(r->GetFILTRO_BALCO_PATRIM_C(), "BALCO LIKE '1121%'");
    EXPECT_EQ(r->GetCONTA_BALCO_PATRIM_V(), "411210100");
    EXPECT_EQ(r->GetCONTA_BALCO_PATRIM_C(), "112110100");
    EXPECT_EQ(Conta(*conexao, "'411210100' BALCO", r->GetFILTRO_BALCO_PATRIM_V()), 1);
    r = s->GetContasReceita("1.7.1.8.01.2.1.00.00");
    EXPECT_EQ(r->GetCONTA_BALCO_PATRIM_V(), "452110100");
    // An unknown revenue code gives empty texts.
    r = s->GetContasReceita("9.9");
    EXPECT_EQ(r->GetCONTA_BALCO_PATRIM_V(), "");
}

TEST_F(PCASPBanco, ContaCorrespondente) {
    auto s = Servico();
    // Only a debit account with a following row in its group has a pair; credit accounts and
    // accounts outside the table give "".
    const std::pair<const char*, const char*> casos[] = {
        {"211110100", "218910100"}, {"213110100", "218810100"}, {"218910100", ""},
        {"211410100", ""},          {"631100000", ""},          {"211420100", ""},
    };
    for (const auto& [conta, par] : casos)
        EXPECT_EQ(s->GetContaCorrespondente(conta), par) << conta;
    // Under the standard chart the pairs of UF 'SP' are read.
    EXPECT_EQ(Servico("SC")->GetContaCorrespondente("211110100"), "218920100");
}

TEST_F(PCASPBanco, ArquivoAuxiliar) {
    auto s = Servico();
    // The file is returned as its stored bytes; here an XML document that includes the event code
    // used by the pair lookup.
    const QVariant dados = s->GetArquivoAuxiliar("eventos_pcasp.xml");
    ASSERT_TRUE(dados.isValid());
    EXPECT_TRUE(dados.toByteArray().startsWith("<?xml")) << dados.toByteArray().constData();
    EXPECT_TRUE(dados.toByteArray().contains("8.13-22"));
    // A missing name gives an invalid QVariant, and so does a name with a quote, which is a value
    // and not SQL.
    EXPECT_FALSE(s->GetArquivoAuxiliar("inexistente.xml").isValid());
    EXPECT_FALSE(s->GetArquivoAuxiliar("d'agua.xml").isValid());
}

TEST_F(PCASPBanco, NaturezasNacionais) {
    auto s = Servico();
    // With the analytic flag true only an analytic row counts; 3.1.90.00.00 exists only as a
    // synthetic row, so it is found just when the flag is false.
    EXPECT_TRUE(s->ExisteNaturezaDespesa("3.1.90.11.00", true));
    EXPECT_FALSE(s->ExisteNaturezaDespesa("3.1.90.00.00", true));
    EXPECT_TRUE(s->ExisteNaturezaDespesa("3.1.90.00.00", false));
    EXPECT_FALSE(s->ExisteNaturezaDespesa("4.6.90.71.00", false));

    const std::pair<const char*, const char*> casos[] = {
        {"3.1.90.11", " TABCATEC.CATEC LIKE '319011%' "},
        {"3.1.90.92", " TABCATEC.CATEC LIKE '3190%' "},
        {"3.1.71.70", " TABCATEC.CATEC LIKE '31%' "},
        {"4.6.90.71", " TABCATEC.CATEC LIKE '4%' "},
        {"7.1.90.11", " TABCATEC.CATEC LIKE '99999999%' "},
        {"5.1.90.11", " TABCATEC.CATEC LIKE '-1%' "},
    };
    for (const auto& [natureza, filtro] : casos) {
        const QString f = s->GetFiltroNaturezaDespesa(natureza);
        EXPECT_EQ(f, filtro) << natureza;
        // The filter runs on the reference expense table.
        platform::sql::Query q(conexaoPCASP.get());
        // National rows have UF 'ZZ'; every filter must select at least one 2018 row, except the
        // '-1' one, which must select none.
        q.setSql("select count(*) from TABCATEC where UF = 'ZZ' and ANO = '2018' and " + f);
        q.open();
        EXPECT_EQ(q.fieldValue(0).toInt() > 0, QString(natureza) != "5.1.90.11") << natureza;
        q.close();
        conexaoPCASP->close();
    }
}

TEST_F(PCASPBanco, FiltroDeFonteOrdinariaDeCadaEstadoEValido) {
    const char* siglas[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                            "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                            "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    // Each of the 27 states is built on in-memory answers; a state whose condition is empty has
    // none to try and is skipped.
    for (const char* uf : siglas) {
        // The condition depends on the state alone: the service is built on
        // answers in memory and only the condition runs on the database.
        auto fake = std::make_shared<teste::FakePCASPDataAccess>();
        fake->referencia = teste::RegrasEstado(teste::LinhaEstado{"S", "S", "S", "2014"});
        fake->entidade = teste::RegrasCadcli("S");
        const QString filtro = TPCASP(uf, "2018", fake).GetFiltroFonteOrdinaria("D");
        if (filtro.isEmpty()) continue;
        // The literals stand in for the columns under alias D; only that the condition runs is
        // checked, not which rows it selects.
        EXPECT_NO_THROW(Conta(*conexao, "'01' FONCODIGO, '001' FONGRUPO, '001' VINGRUPO", filtro))
            << uf << filtro.toStdString();
    }
}

TEST_F(PCASPBanco, ConsultaQueFalhaDeixaAReferenciaFechada) {
    // The data access is used directly, without the service.
    TPCASPDataZENP dados(*conexao, *conexaoPCASP);
    // A failing reference query still throws DatabaseError but leaves the reference connection
    // closed.
    EXPECT_THROW(dados.ExecutaConsultaPCASP("select * from TABELA_QUE_NAO_EXISTE"),
                 platform::sql::DatabaseError);
    EXPECT_FALSE(conexaoPCASP->connected());
    // A query with no rows keeps its column list, and reading row 0 gives an empty text instead of
    // failing; the column name matches regardless of letter case.
    const TPCASPDados vazio =
        dados.ExecutaConsultaPCASP("select UF, EXERC_INICIAL from ESTADOS_PCASP where UF = 'XX'");
    EXPECT_TRUE(vazio.vazio());
    ASSERT_EQ(vazio.campos.size(), 2u);
    EXPECT_EQ(vazio.texto(0, "exerc_inicial"), "");
    EXPECT_FALSE(conexaoPCASP->connected());
    // The entity side answers through the same object on the entity connection.
    EXPECT_EQ(dados.ExecutaConsulta("select est, mexer from cadcli").texto(0, "EST"), "PE");
}

}  // namespace
