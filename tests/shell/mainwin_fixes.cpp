// The start-up data fixes and the managers reset on a fresh demo database.
#include <gtest/gtest.h>

#include "platform/sql/Query.h"
#include "shell/AcertosPrincipal.h"
#include "support/DbFixture.h"

using platform::sql::Query;

namespace {

class MainWinFixes : public testsupport::DbTest {
protected:
    void exec(const QString& sql) { db().execute(sql); }

    // The rows of a table as "key=col1|col2" texts, NULL shown as "~".
    QStringList linhas(const QString& sql) {
        Query q(&db());
        q.setSql(sql);
        q.open();
        QStringList r;
        for (; !q.eof(); q.next()) {
            QStringList campos;
            for (int i = 0; i < q.fieldCount(); ++i) {
                const auto v = q.fieldValue(i);
                campos << (v.isNull() || !v.isValid() ? "~" : platform::sql::valueToString(v));
            }
            r << campos.join('|');
        }
        return r;
    }

    void aplica() {
        Query qrAux(&db()), qrAtualiza(&db());
        shell::AplicaAcertosIniciais(qrAux, qrAtualiza);
    }
};

struct CasoCodigos {
    const char* tabela;
    const char* preparo;   // statement run on the demo rows first ("" for none)
    QStringList esperado;  // FICHA|BALCO_TCE|COD_TCE after the fixes
};

class MainWinFixesCodigos : public MainWinFixes,
                            public ::testing::WithParamInterface<CasoCodigos> {};

}  // namespace

TEST_P(MainWinFixesCodigos, MoveCodigosSoSeNenhumaLinhaTemCodTce) {
    const CasoCodigos& c = GetParam();
    const QString tabela = c.tabela;
    if (qstrlen(c.preparo)) exec(QString(c.preparo).arg(tabela));
    aplica();
    // The main window's lines that carry a code (the demo's budget lines without one take no
    // part; the extra-budgetary lines of the export files follow the same rule).
    const QString select = "SELECT FICHA, BALCO_TCE, COD_TCE FROM " + tabela +
                           " WHERE (BALCO_TCE IS NOT NULL OR COD_TCE IS NOT NULL) "
                           "AND FICHA BETWEEN 9001 AND 9999 ORDER BY FICHA";
    EXPECT_EQ(linhas(select), c.esperado);

    // A later start leaves the table as it is, even with new codes in BALCO_TCE.
    exec("UPDATE " + tabela + " SET BALCO_TCE = 'NOVO' WHERE FICHA = 9001");
    const QStringList antes = linhas(select);
    aplica();
    EXPECT_EQ(linhas(select), antes);
}

INSTANTIATE_TEST_SUITE_P(
    DesdisERecdis, MainWinFixesCodigos,
    ::testing::Values(
        // The demo: codes only in BALCO_TCE, so they move.
        CasoCodigos{"DESDIS", "", {"9001|~|218810101", "9002|~|218810102", "9003|~|218820101"}},
        CasoCodigos{"RECDIS", "", {"9001|~|218810101", "9002|~|218810102"}},
        // Empty texts in COD_TCE count as no code.
        CasoCodigos{"DESDIS",
                    "UPDATE %1 SET COD_TCE = ''",
                    {"9001|~|218810101", "9002|~|218810102", "9003|~|218820101"}},
        // One row already has a code: nothing moves.
        CasoCodigos{"DESDIS",
                    "UPDATE %1 SET COD_TCE = '411' WHERE FICHA = 9002",
                    {"9001|218810101|~", "9002|218810102|411", "9003|218820101|~"}},
        CasoCodigos{"RECDIS",
                    "UPDATE %1 SET COD_TCE = '511' WHERE FICHA = 9001",
                    {"9001|218810101|511", "9002|218810102|~"}}),
    [](const auto& info) { return std::string(info.param.tabela) + std::to_string(info.index); });

TEST_F(MainWinFixes, ReceitaEDespesaDecidemCadaUmaPorSi) {
    exec("UPDATE DESDIS SET COD_TCE = '411' WHERE FICHA = 9001");
    aplica();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM DESDIS WHERE BALCO_TCE IS NOT NULL AND FICHA BETWEEN "
                     "9001 AND 9999"),
              QStringList{"3"});
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM RECDIS WHERE BALCO_TCE IS NOT NULL"), QStringList{"0"});
}

TEST_F(MainWinFixes, OrdenadorComUnidadeVaziaFicaNulo) {
    // The demo's own authorizers keep their units; only the empty one becomes NULL.
    const QStringList antes =
        linhas("SELECT CODIGO_AG, UNIDADE FROM MALDO_ORDENADOR ORDER BY CODIGO");
    exec("INSERT INTO MALDO_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (0, 1, '')");
    exec("INSERT INTO MALDO_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (0, 2, NULL)");
    aplica();
    EXPECT_EQ(linhas("SELECT CODIGO_AG, UNIDADE FROM MALDO_ORDENADOR ORDER BY CODIGO"),
              antes + QStringList({"1|~", "2|~"}));
}

TEST_F(MainWinFixes, ExercicioEEntidadeDoCadastro) {
    Query qrAux(&db());
    const shell::ExercicioEntidade r = shell::LeExercicioEntidade(qrAux);
    EXPECT_EQ(r.exercicio, "2018");
    EXPECT_EQ(r.entidade, QString::fromUtf8("PREFEITURA MUNICIPAL DE SÃO BENTO DO AGRESTE"));
    EXPECT_FALSE(qrAux.active());
}

TEST_F(MainWinFixes, ResetDosGestores) {
    Query qr(&db());
    // All with units (the demo): nothing to do.
    EXPECT_FALSE(shell::ExistemGestoresSemUnidade(qr));

    // Two without a unit: only those two go.
    exec("INSERT INTO MALDO_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (0, 3, NULL)");
    exec("INSERT INTO MALDO_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (0, 3, '')");
    EXPECT_TRUE(shell::ExistemGestoresSemUnidade(qr));
    EXPECT_EQ(shell::ExcluiGestoresSemUnidade(qr), 2);
    EXPECT_EQ(linhas("SELECT CODIGO_AG, UNIDADE FROM MALDO_GESTOR ORDER BY CODIGO"),
              QStringList({"1|0200101", "2|0100101", "4|0200501"}));
    EXPECT_FALSE(shell::ExistemGestoresSemUnidade(qr));

    // Empty table: nothing to do.
    exec("DELETE FROM MALDO_GESTOR");
    EXPECT_FALSE(shell::ExistemGestoresSemUnidade(qr));
}
