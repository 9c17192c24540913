// The SQL fragments of the PCASP service on the demo schema made by
// orvik-mkdb: every text Firebird must accept in the statements that use it,
// and the PE subsidiary-account keys as Firebird evaluates them.

#include <gtest/gtest.h>

#include <QSet>
#include <map>
#include <set>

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

// The other tables a chart's fragments name; their join keys are not part of
// the fragments, so the keys here only have to be valid.
const QString kOutrasTabelas =
    " LEFT JOIN DESFOR ON DESFOR.AUDESP_NUMERO = CONDIA_TCE.FORN_IDENT"
    " LEFT JOIN RECTAB ON RECTAB.CODRE = CONDIA_TCE.CODRE"
    " LEFT JOIN FONGRUPO ON FONGRUPO.FONGRUPO = CONDIA_TCE.FONGRUPO"
    " LEFT JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA"
    " LEFT JOIN DESCON_DETALHE ON DESCON_DETALHE.BALCO_TCE = DESCON.BALCO_TCE ";

// Every chart is asked for its fragments in each of these eight years, so a text that appears only
// in some years is still prepared.
const char* const kAnos[] = {"2013", "2014", "2015", "2016", "2017", "2018", "2019", "2020"};

// The MG source-of-funds expression the service builds from 2018 on.
const QString kFiltroFonteMG =
    " SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||  SUBSTRING(CONDIA_TCE.vingrupo from 2 "
    "for 2) ";

// Each refused statement is kept in falhas under its own text, so the same statement failing twice
// leaves one entry.
class FracoesBanco : public testsupport::DbTest {
protected:
    // Runs a statement that returns no row: Firebird prepares it whole.
    bool Prepara(const QString& sql) {
        platform::sql::Query q(&db());
        q.setSql(sql);
        try {
            // Opening is what makes Firebird parse the statement and resolve every column and
            // join; a wrong name or expression surfaces here as platform::sql::Error.
            q.open();
            q.close();
            return true;
        } catch (const platform::sql::Error& e) {
            // The failure is recorded and reported as false instead of thrown, so callers go on
            // and collect every refusal in one run.
            falhas[sql] = e.message();
            return false;
        }
    }
    // Every refused statement with Firebird's message, for the failure report.
    std::string Falhas() const {
        std::string r;
        for (const auto& [sql, erro] : falhas)
            r += sql.toStdString() + "\n  " + erro.toStdString() + "\n";
        return r;
    }
    // Ordered by statement text, so Falhas lists the failures in a stable order.
    std::map<QString, QString> falhas;
};

struct Plano {
    const char* chave;
    bool chaveUnica;  // G is one key expression, not a grouping list
};

// For each chart key, each year and each type, every non-empty part is spliced into a statement on
// the journal and the other tables. A label made of the part and its text makes each distinct
// fragment be prepared once per chart.
TEST_F(FracoesBanco, FirebirdPreparaCadaTextoDosPlanos) {
    // What the tables themselves imply Firebird refuses: RR 13's array element
    // is already qualified, and PB names the court's fund-link code in its
    // arrays, a column of VINCODIGO that the journal does not have.
    const std::set<QString> esperadas = {
        "RR A CONDIA_TCE.TPEM_NDOC",
        "PB A VINCODIGO_TCE",
    };
    // Keys flagged true have G as one expression wrapped in COALESCE; the others give grouping
    // lists.
    const Plano planos[] = {
        {"PE", true},  {"XX", true},  {"PB", true},  {"PR", false}, {"AM", false},
        {"MG", false}, {"RO", false}, {"PA", false}, {"AC", false}, {"RR", false},
        {"SP", false}, {"BA", false}, {"PI", false}, {"MT", false},
    };
    std::set<QString> falharam;
    for (const Plano& p : planos) {
        SCOPED_TRACE(p.chave);
        // Reset per chart, so a text shared by two charts is prepared under each, and a refusal is
        // charged to each chart key.
        QSet<QString> vistos;
        const auto prepara = [&](const QString& rotulo, const QString& sql) {
            if (vistos.contains(rotulo)) return;
            vistos.insert(rotulo);
            if (!Prepara(sql)) falharam.insert(QString(p.chave) + " " + rotulo);
        };
        std::vector<int> tipos;
        // Types -1 to 62 and then 99, 65 in all, so numbers outside a chart's table are asked for
        // as well.
        for (int t = -1; t <= 62; ++t) tipos.push_back(t);
        tipos.push_back(99);
        for (const char* ano : kAnos)
            for (const int tipo : tipos) {
                // Every part goes through ContaCorrente with the MG source expression. Array
                // elements are prefixed with CONDIA_TCE., which is why RR's already qualified
                // element becomes CONDIA_TCE.CONDIA_TCE.TPEM_NDOC and is refused.
                const auto parte = [&](const char* nome) {
                    return ContaCorrente(p.chave, ano, kFiltroFonteMG, tipo, nome);
                };
                // Empty array elements are no column names.
                for (const QString& nome : parte("A").toStringList())
                    if (!nome.isEmpty())
                        prepara("A " + nome, "SELECT CONDIA_TCE." + nome + kDiario +
                                                 kOutrasTabelas + "WHERE 1 = 0");
                // S and TCES are select lists placed right after SELECT; an invalid or empty one
                // is skipped.
                for (const char* lista : {"S", "TCES"}) {
                    const QVariant s = parte(lista);
                    if (s.isValid() && !s.toString().isEmpty())
                        prepara(
                            QString(lista) + " " + s.toString(),
                            "SELECT " + s.toString() + kDiario + kOutrasTabelas + "WHERE 1 = 0");
                }
                for (const char* grupo : {"G", "TCEG"}) {
                    const QVariant g = parte(grupo);
                    if (!g.isValid() || g.toString().isEmpty()) continue;
                    // A single key goes into a select with the same COALESCE to '99' used when PE
                    // keys are read. It is labelled G even when it came from TCEG, so equal G and
                    // TCEG texts are prepared once. A list goes after GROUP BY under COUNT(*).
                    if (p.chaveUnica)
                        prepara("G " + g.toString(), "SELECT COALESCE((" + g.toString() +
                                                         "), '99') AS CONTACORRENTE" + kDiario +
                                                         kOutrasTabelas + "WHERE 1 = 0");
                    else
                        prepara(QString(grupo) + " " + g.toString(),
                                "SELECT COUNT(*)" + kDiario + kOutrasTabelas +
                                    "WHERE 1 = 0 GROUP BY " + g.toString());
                }
            }
        // Each chart, the unknown key XX included, must give at least one fragment, so a key
        // cannot pass by yielding nothing to prepare.
        EXPECT_FALSE(vistos.isEmpty());
    }
    // The sets must match exactly: a new refusal fails the test, and so does an expected one that
    // Firebird now accepts. Falhas adds Firebird's message for each.
    EXPECT_EQ(falharam, esperadas) << Falhas();
}

// ComplementoMSC gives three pieces for an exercise, a level count and a type. S goes between
// SELECT and A.BALCO, L after the joins on aliases A, X and B, and G after GROUP BY A.BALCO. Only
// a space before A.BALCO is added around them, so any separator a piece needs must be inside it.
TEST_F(FracoesBanco, FirebirdPreparaOComplementoMSC) {
    QSet<QString> vistos;
    for (const char* exercicio : {"2017", "2018", "2019"})
        for (int niveis = 8; niveis <= 11; ++niveis)
            for (int tipo = 0; tipo <= 9; ++tipo) {
                const QVariant s = ComplementoMSC(exercicio, niveis, tipo, "S");
                const QVariant l = ComplementoMSC(exercicio, niveis, tipo, "L");
                const QVariant g = ComplementoMSC(exercicio, niveis, tipo, "G");
                // An absent S means the combination has no complement, and then L and G must be
                // absent too.
                if (!s.isValid()) {
                    EXPECT_FALSE(l.isValid() || g.isValid()) << exercicio << " " << tipo;
                    continue;
                }
                const QString sql = "SELECT" + s.toString() +
                                    " A.BALCO FROM CONDIA_TCE A"
                                    " INNER JOIN CONPLA_TCE X ON X.BALCO = A.BALCO"
                                    " INNER JOIN CONPLA_TCE B ON B.BALCO = A.BALCO" +
                                    l.toString() + " WHERE 1 = 0 GROUP BY A.BALCO" + g.toString();
                // The 120 combinations of 3 exercises, 4 level counts and 10 types collapse to
                // their distinct statements, each prepared once.
                if (vistos.contains(sql)) continue;
                vistos.insert(sql);
                Prepara(sql);
            }
    // Types 0-9 of the general table, its type 6 with 9, 10 and 11 levels, and
    // the 2018 rows: type 6 with 9 levels, types 7 and 8.
    EXPECT_EQ(vistos.size(), 16);
    // Here any refusal fails, unlike the chart test, which allows two.
    EXPECT_TRUE(falhas.empty()) << Falhas();
}

// ---------------------------------------------------------------- PE keys

struct CasoChave {
    // One journal row per case; nullptr fields are inserted as NULL, and chave is the key Firebird
    // must return for that row.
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

// nullptr becomes SQL NULL; any other value is inserted quoted as UTF-8 text.
QString Literal(const char* v) {
    return v ? QStringLiteral("'%1'").arg(QString::fromUtf8(v)) : QStringLiteral("NULL");
}

TEST_F(FracoesBanco, FirebirdAvaliaAsChavesDePernambuco) {
    // Type 6 builds the bank key: bank 1 padded to 001, agency 01234 with its digit 5, account
    // 9876 padded to 11 digits as 00000009876, its digit 0, then the surplus code, where P gives
    // 2. A 13-character account keeps its last 11 and F gives 1, and with ISF and the account
    // indicator both NULL the code is 99. For type 1 ISF wins over the account indicator, and only
    // a NULL ISF falls back to it.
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
    // The only VINCODIGO row matches the links every journal row carries, so the join in kDiario
    // finds it and yields court code 05.
    db().execute(
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) "
        "VALUES ('901', '902', 'Vínculo de teste', '05')");
    // Each case gets its own UG from 901 up and an account BALCO built from it, 901 giving
    // 111110901. The rows never collide, and the query can pick one case's row by UG.
    int ug = 900;
    for (const CasoChave& c : casos) {
        SCOPED_TRACE(c.descricao);
        ++ug;
        const QString balco = QStringLiteral("11111%1").arg(ug, 4, 10, QLatin1Char('0'));
        // The account row carries the surplus indicator read when ISF is NULL.
        db().execute("INSERT INTO CONPLA_TCE (BALCO, IDENTIFICADOR_SUP_FINAN) VALUES ('" + balco +
                     "', " + Literal(c.identificador) + ")");
        // Subfunction 122, document year 2017 and links 901/902 are the same in every row, which
        // is why they recur in the expected keys. Type 4 in 2014 reads 2017, 04, 122, 319011 and
        // 05; from 2015 the link part is 901902 instead of 05.
        db().execute(
            "INSERT INTO CONDIA_TCE (UG, BALCO, ISF, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, "
            "DVCONTA_XML, CDFUNCAO, CDSUBFUNCAO, CDCATEC, CODRE, ANO_DOC, VINGRUPO, VINCODIGO) "
            "VALUES (" +
            QString::number(ug) + ", '" + balco + "', " + Literal(c.isf) + ", " + Literal(c.banco) +
            ", " + Literal(c.agencia) + ", " + Literal(c.dvAgencia) + ", " + Literal(c.conta) +
            ", " + Literal(c.dvConta) + ", " + Literal(c.funcao) + ", '122', " +
            Literal(c.cdcatec) + ", " + Literal(c.codre) + ", '2017', '901', '902')");
        // Only part G is needed: the PE key is one expression evaluated per journal row.
        const QVariant g = ContaCorrentePE("PE", c.ano, c.tipo, "G");
        ASSERT_TRUE(g.isValid());
        platform::sql::Query q(&db());
        // The same COALESCE as in the prepare test, so a key that comes out NULL, as with a NULL
        // function or bank, is returned as 99. Only kDiario's joins are used, and the UG picks
        // this case's row.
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
