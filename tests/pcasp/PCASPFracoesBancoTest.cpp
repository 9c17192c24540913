// The SQL fragments of the PCASP service on the demo schema made by
// orvik-mkdb: every text Firebird must accept in the statements that use it,
// and the PE subsidiary-account keys as Firebird evaluates them.

#include <gtest/gtest.h>

#include <QSet>

#include "pcasp/FracoesSQL.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Query.h"
#include "support/DbFixture.h"

using namespace pcasp;

namespace {

// The journal as the subsidiary-account balances file reads it.
const QString kDiario =
    " FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO"
    " LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = CONDIA_TCE.CODLO"
    " LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO"
    " AND VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO ";

const int kAnos[] = {2013, 2014, 2015, 2016, 2017, 2018, 2019, 2020};

class FracoesBanco : public testsupport::DbTest {
protected:
    // Runs a statement that returns no row: Firebird prepares it whole.
    void Prepara(const QString& sql) {
        SCOPED_TRACE(sql.toStdString());
        platform::sql::Query q(&db());
        q.setSql(sql);
        try {
            q.open();
            q.close();
        } catch (const platform::sql::Error& e) {
            ADD_FAILURE() << e.what();
        }
        ++preparados;
    }
    int preparados = 0;
};

struct Plano {
    const char* chave;
    bool chaveUnica;  // G is one key expression, not a grouping list
};

TEST_F(FracoesBanco, FirebirdPreparaCadaTextoDosPlanos) {
    for (const Plano p : {Plano{"PE", true}, Plano{"XX", true}, Plano{"PR", false}}) {
        QSet<QString> vistos;
        for (const int ano : kAnos)
            for (int tipo = -1; tipo <= 16; ++tipo) {
                const QString exercicio = QString::number(ano);
                const QVariant a = ContaCorrente(p.chave, exercicio, {}, tipo, "A");
                const QVariant s = ContaCorrente(p.chave, exercicio, {}, tipo, "S");
                const QVariant g = ContaCorrente(p.chave, exercicio, {}, tipo, "G");
                for (const QString& nome : a.toStringList())
                    if (!vistos.contains("A" + nome)) {
                        vistos.insert("A" + nome);
                        Prepara("SELECT CONDIA_TCE." + nome + kDiario + "WHERE 1 = 0");
                    }
                if (s.isValid() && !vistos.contains("S" + s.toString())) {
                    vistos.insert("S" + s.toString());
                    Prepara("SELECT " + s.toString() + kDiario + "WHERE 1 = 0");
                }
                if (g.isValid() && !vistos.contains("G" + g.toString())) {
                    vistos.insert("G" + g.toString());
                    if (p.chaveUnica)
                        Prepara("SELECT COALESCE((" + g.toString() + "), '99') AS CONTACORRENTE" +
                                kDiario + "WHERE 1 = 0");
                    else
                        Prepara("SELECT " + s.toString() + kDiario + "WHERE 1 = 0 GROUP BY " +
                                g.toString());
                }
            }
    }
    // Distinct texts: PE 15 names, 6 select lists, 14 keys; default 3 names, 1
    // select list, 1 key; PR 29 names, 6 select lists, 2 grouping lists.
    EXPECT_EQ(preparados, 77);
}

TEST_F(FracoesBanco, FirebirdPreparaOComplementoMSC) {
    QSet<QString> vistos;
    for (const char* exercicio : {"2017", "2018", "2019"})
        for (int niveis = 8; niveis <= 11; ++niveis)
            for (int tipo = 0; tipo <= 9; ++tipo) {
                const QVariant s = ComplementoMSC(exercicio, niveis, tipo, "S");
                const QVariant l = ComplementoMSC(exercicio, niveis, tipo, "L");
                const QVariant g = ComplementoMSC(exercicio, niveis, tipo, "G");
                if (!s.isValid()) {
                    EXPECT_FALSE(l.isValid() || g.isValid()) << exercicio << " " << tipo;
                    continue;
                }
                const QString sql = "SELECT" + s.toString() +
                                    " A.BALCO FROM CONDIA_TCE A"
                                    " INNER JOIN CONPLA_TCE X ON X.BALCO = A.BALCO"
                                    " INNER JOIN CONPLA_TCE B ON B.BALCO = A.BALCO" +
                                    l.toString() + " WHERE 1 = 0 GROUP BY A.BALCO" + g.toString();
                if (vistos.contains(sql)) continue;
                vistos.insert(sql);
                Prepara(sql);
            }
    // Types 0-9 of the general table, its type 6 with 9, 10 and 11 levels, and
    // the 2018 rows: type 6 with 9 levels, types 7 and 8.
    EXPECT_EQ(preparados, 16);
}

// ---------------------------------------------------------------- PE keys

struct CasoChave {
    const char* descricao;
    const char* ano;
    int tipo;
    // CONDIA_TCE row (NULL where nullptr) and the account's surplus indicator.
    const char* isf;
    const char* identificador;
    const char* banco;
    const char* agencia;
    const char* dvAgencia;
    const char* conta;
    const char* dvConta;
    const char* funcao;
    const char* codre;
    const char* cdcatec;
    const char* chave;  // expected key
};

QString Literal(const char* v) {
    return v ? QStringLiteral("'%1'").arg(QString::fromUtf8(v)) : QStringLiteral("NULL");
}

TEST_F(FracoesBanco, FirebirdAvaliaAsChavesDePernambuco) {
    const CasoChave casos[] = {
        {"conta bancária", "2018", 6, "P", "F", "1", "1234", "5", "9876", "0", "04", "11120200",
         "3.1.90.11", "0010123450000000987602"},
        {"conta de 13 caracteres: os 11 últimos", "2018", 6, "F", "P", "1", "1234", "5",
         "1234567890123", "0", "04", "11120200", "3.1.90.11", "0010123453456789012301"},
        {"indicador nulo, sem indicador da conta", "2018", 6, nullptr, nullptr, "1", "1234", "5",
         "9876", "0", "04", "11120200", "3.1.90.11", "00101234500000009876099"},
        {"ISF nulo: o indicador F da conta", "2018", 1, nullptr, "F", "1", "1234", "5", "9876", "0",
         "04", "11120200", "3.1.90.11", "1"},
        {"ISF e indicador da conta nulos", "2018", 1, nullptr, nullptr, "1", "1234", "5", "9876",
         "0", "04", "11120200", "3.1.90.11", "99"},
        {"ISF prevalece sobre a conta", "2018", 1, "P", "F", "1", "1234", "5", "9876", "0", "04",
         "11120200", "3.1.90.11", "2"},
        {"unidade, conta e superávit", "2018", 0, "F", "P", "1", "1234", "5", "9876", "0", "04",
         "11120200", "3.1.90.11", "1"},
        {"receita até 2014: código do TCE do vínculo", "2014", 3, "F", "F", "1", "1234", "5",
         "9876", "0", "04", "1112020001", "3.1.90.11",
         "12020001000"
         "05"},
        {"receita de 2015 a 2017: código inteiro", "2015", 3, "F", "F", "1", "1234", "5", "9876",
         "0", "04", "1112020001", "3.1.90.11",
         "12020001000"
         "901"
         "902"},
        {"receita desde 2018: 8 primeiros caracteres", "2018", 3, "F", "F", "1", "1234", "5",
         "9876", "0", "04", "1112020001", "3.1.90.11",
         "11120200000"
         "901"
         "902"},
        {"pontos retirados", "2015", 2, "F", "F", "1", "1234", "5", "9876", "0", "04", "11120200",
         "3.1.90.11.01",
         "04"
         "122"
         "319011"
         "901"
         "902"},
        {"pontos retirados, até 2014", "2014", 4, "F", "F", "1", "1234", "5", "9876", "0", "04",
         "11120200", "3.1.90.11",
         "2017"
         "04"
         "122"
         "319011"
         "05"},
        {"coluna nula: 99", "2018", 2, "F", "F", "1", "1234", "5", "9876", "0", nullptr, "11120200",
         "3.1.90.11", "99"},
        {"banco nulo: 99", "2018", 6, "F", "F", nullptr, "1234", "5", "9876", "0", "04", "11120200",
         "3.1.90.11", "99"},
        {"vínculo até 2014", "2014", 7, "F", "F", "1", "1234", "5", "9876", "0", "04", "11120200",
         "3.1.90.11", "05"},
        {"vínculo desde 2015", "2015", 7, "F", "F", "1", "1234", "5", "9876", "0", "04", "11120200",
         "3.1.90.11", "901902"},
    };
    db().execute(
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) "
        "VALUES ('901', '902', 'Vínculo de teste', '05')");
    int ug = 900;
    for (const CasoChave& c : casos) {
        SCOPED_TRACE(c.descricao);
        ++ug;
        const QString balco = QStringLiteral("11111%1").arg(ug, 4, 10, QLatin1Char('0'));
        db().execute("INSERT INTO CONPLA_TCE (BALCO, IDENTIFICADOR_SUP_FINAN) VALUES ('" + balco +
                     "', " + Literal(c.identificador) + ")");
        db().execute(
            "INSERT INTO CONDIA_TCE (UG, BALCO, ISF, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, "
            "DVCONTA_XML, CDFUNCAO, CDSUBFUNCAO, CDCATEC, CODRE, ANO_DOC, VINGRUPO, VINCODIGO) "
            "VALUES (" +
            QString::number(ug) + ", '" + balco + "', " + Literal(c.isf) + ", " + Literal(c.banco) +
            ", " + Literal(c.agencia) + ", " + Literal(c.dvAgencia) + ", " + Literal(c.conta) +
            ", " + Literal(c.dvConta) + ", " + Literal(c.funcao) + ", '122', " +
            Literal(c.cdcatec) + ", " + Literal(c.codre) + ", '2017', '901', '902')");
        const QVariant g = ContaCorrentePE("PE", c.ano, c.tipo, "G");
        ASSERT_TRUE(g.isValid());
        platform::sql::Query q(&db());
        q.setSql("SELECT COALESCE((" + g.toString() + "), '99') AS CONTACORRENTE" + kDiario +
                 "WHERE CONDIA_TCE.UG = " + QString::number(ug));
        q.open();
        ASSERT_FALSE(q.eof());
        QString esperado = QString::fromUtf8(c.chave);
        // Type 0: the unit and the account of the row before the surplus code.
        if (c.tipo == 0) esperado = QString::number(ug) + balco + esperado;
        // The surplus code is a CASE over '1', '2' and '99': Firebird types it
        // CHAR(2), so a one-character code comes blank-padded.
        QString obtido = q.fieldByName("CONTACORRENTE").asString();
        while (obtido.endsWith(QLatin1Char(' '))) obtido.chop(1);
        EXPECT_EQ(obtido, esperado);
    }
}

}  // namespace
