// Firebird's plans of every statement the checks and the writers run on the demo, and of the
// statements inside the procedures they call: a lookup run once per row of another statement
// (a sub-select, the inner side of a nested-loop join, a select inside a procedure's loop)
// must reach a movement table through an index. A full scan there makes the export grow with
// the square of the exercise.
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <string>
#include <vector>

#include "platform/sql/Query.h"
#include "screen_support.h"

using namespace telatest;

namespace {

// The tables that grow with the municipality's movement.
const QStringList kMovimento = {"DESPES",           "DESSUB",     "ORDPAG", "RATEIO_PAGAMENTO",
                                "RECEIT",           "CONDIA_TCE", "DESFOR", "CONPLA_TCE_MES",
                                "DESALD",           "DESCSUB",    "ORDCAI", "CONCILIACAO",
                                "SAGRES_FORNECEDOR"};

// Full scans of movement tables in a statement's explained plan that run once per row of
// something else. The plan lists each sub-select as its own "Select Expression" before the
// statement's own; in a nested-loop join every input after the first is read again for each
// row of the ones before it.
QStringList VarredurasPorLinha(const QString& plano, bool tudoPorLinha) {
    static const QRegularExpression tabela(
        QStringLiteral("Table \"([A-Z0-9_$]+)\"(?: as \"[^\"]+\")* Full Scan"));
    const QStringList linhas = plano.split(u'\n', Qt::SkipEmptyParts);
    qsizetype ultimoBloco = 0;
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas[i].startsWith(QLatin1String("Select Expression"))) ultimoBloco = i;
    struct No {
        int recuo;
        bool porLinha;
        bool laco;  // a nested-loop join
        int filhos = 0;
    };
    std::vector<No> pilha;
    QStringList achadas;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString& linha = linhas[i];
        if (linha.startsWith(QLatin1String("Select Expression"))) {
            pilha.assign(1, No{-1, tudoPorLinha || i != ultimoBloco, false});
            continue;
        }
        const int recuo = int(linha.indexOf(QLatin1String("->")));
        if (recuo < 0 || pilha.empty()) continue;
        while (pilha.size() > 1 && pilha.back().recuo >= recuo) pilha.pop_back();
        No& pai = pilha.back();
        const bool porLinha = pai.porLinha || (pai.laco && pai.filhos > 0);
        ++pai.filhos;
        const QRegularExpressionMatch m = tabela.match(linha);
        if (porLinha && m.hasMatch() && kMovimento.contains(m.captured(1)))
            achadas << m.captured(1);
        pilha.push_back(No{recuo, porLinha, linha.contains(QLatin1String("Nested Loop Join"))});
    }
    return achadas;
}

// The statements of a procedure's body that select rows, their local variables turned into
// parameters: the loop's own select first, each up to its INTO or its closing parenthesis.
struct SelectDoCorpo {
    QString sql;
    bool porLinha;  // inside a FOR SELECT loop
};

std::vector<SelectDoCorpo> SelectsDoCorpo(const QString& corpo) {
    std::vector<SelectDoCorpo> r;
    static const QRegularExpression inicio(QStringLiteral("\\bSELECT\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fim(QStringLiteral("\\bINTO\\b|;"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression para(QStringLiteral("\\bFOR\\s+$"),
                                         QRegularExpression::CaseInsensitiveOption);
    bool dentroDeLaco = false;
    qsizetype pos = 0;
    for (;;) {
        const QRegularExpressionMatch m = inicio.match(corpo, pos);
        if (!m.hasMatch()) break;
        const qsizetype a = m.capturedStart();
        // The end: INTO, ';' or the parenthesis that closes an EXISTS/IN around it.
        qsizetype e = a;
        int nivel = 0;
        for (; e < corpo.size(); ++e) {
            const QChar c = corpo[e];
            if (c == u'(') ++nivel;
            if (c == u')' && --nivel < 0) break;
            if (nivel == 0 && fim.match(corpo, e, QRegularExpression::NormalMatch,
                                        QRegularExpression::AnchorAtOffsetMatchOption)
                                  .hasMatch())
                break;
        }
        const bool laco = para.match(corpo.left(a)).hasMatch();
        r.push_back({corpo.mid(a, e - a).trimmed(), dentroDeLaco});
        if (laco) dentroDeLaco = true;
        pos = e;
    }
    return r;
}

class PlanosDemo : public TelaExportacao {
protected:
    QStringList textos;
    QSet<QString> vistos;

    // The explained plan of `sql` on the entity database.
    QString Plano(const QString& sql) {
        platform::sql::Query q(&shell::dm->Conexao);
        q.setSql(sql);
        return q.plan(true);
    }
};

TEST_F(PlanosDemo, PerRowLookupsOfChecksAndWritersUseIndexes) {
    shell::dm->Conexao.onPrepare = [this](const QString& sql) {
        if (!vistos.contains(sql)) {
            vistos.insert(sql);
            textos << sql;
        }
    };
    GeraNaPastaVazia(2);   // March: every check and writer of a month
    GeraNaPastaVazia(13);  // the yearly closing
    shell::dm->Conexao.onPrepare = nullptr;
    ASSERT_GT(textos.size(), 40);

    // The procedures the statements call, and the selects of their bodies.
    QStringList procedimentos;
    {
        platform::sql::Query q(&shell::dm->Conexao);
        q.setSql(
            QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME), RDB$PROCEDURE_SOURCE "
                           "FROM RDB$PROCEDURES WHERE RDB$SYSTEM_FLAG = 0"));
        std::vector<std::pair<QString, QString>> corpos;
        for (q.open(); !q.eof(); q.next())
            corpos.emplace_back(q.fieldValue(0).toString(), q.fieldValue(1).toString());
        q.close();
        for (const auto& [nome, corpo] : corpos) {
            const QRegularExpression chamada(QStringLiteral("\\b") + nome +
                                             QStringLiteral("\\s*\\("));
            bool chamado = false;
            for (const QString& t : textos) chamado = chamado || chamada.match(t).hasMatch();
            if (!chamado) continue;
            procedimentos << nome;
            for (const SelectDoCorpo& s : SelectsDoCorpo(corpo)) {
                const QStringList achadas = VarredurasPorLinha(Plano(s.sql), s.porLinha);
                EXPECT_TRUE(achadas.isEmpty())
                    << "procedure " << nome.toStdString() << ": full scan of "
                    << achadas.join(", ").toStdString() << " in\n"
                    << s.sql.toStdString() << "\n"
                    << Plano(s.sql).toStdString();
            }
        }
    }
    EXPECT_TRUE(procedimentos.contains(QStringLiteral("CALCULA_APAGAR")));

    for (const QString& sql : textos) {
        const QString plano = Plano(sql);
        QStringList achadas = VarredurasPorLinha(plano, false);
        // The suppliers' NOT EXISTS over the commitments names no column of the outer rows:
        // the engine evaluates it once per run of the statement, not per row.
        if (sql.contains(QLatin1String("NOT EXISTS(")) &&
            sql.contains(QLatin1String("SELECT DESPES.NEMPG")))
            achadas.removeOne(QStringLiteral("DESPES"));
        EXPECT_TRUE(achadas.isEmpty())
            << "full scan of " << achadas.join(", ").toStdString() << " per row in\n"
            << sql.toStdString() << "\n"
            << plano.toStdString();
    }
}

// The reading of plans itself, on plans of the shapes that matter.
TEST(PlanosLeitura, FlagsFullScansThatRepeatPerRow) {
    struct Caso {
        const char* plano;
        bool tudoPorLinha;
        const char* esperado;
    };
    const Caso casos[] = {
        // A sub-select scanning DESPES for each row of the outer statement.
        {"Select Expression\n    -> Singularity Check\n        -> Table \"DESPES\" as \"H\" "
         "Full Scan\nSelect Expression\n    -> Table \"DESPES\" as \"A\" Full Scan\n",
         false, "DESPES"},
        // The same sub-select on an index; the outer statement's own scan is read once.
        {"Select Expression\n    -> Table \"DESPES\" as \"H\" Access By ID\n        -> Bitmap\n"
         "Select Expression\n    -> Table \"DESPES\" as \"A\" Full Scan\n",
         false, ""},
        // The inner side of a nested-loop join.
        {"Select Expression\n    -> Nested Loop Join (outer)\n        -> Table \"ORDPAG\" as "
         "\"O\" Full Scan\n        -> Table \"RATEIO_PAGAMENTO\" as \"R\" Full Scan\n",
         false, "RATEIO_PAGAMENTO"},
        // Both inputs of a hash join are read once.
        {"Select Expression\n    -> Hash Join (inner)\n        -> Table \"ORDPAG\" as \"O\" Full "
         "Scan\n        -> Record Buffer\n            -> Table \"RATEIO_PAGAMENTO\" as \"R\" "
         "Full Scan\n",
         false, ""},
        // Each branch of a union is read once, its joins' inner sides per row.
        {"Select Expression\n    -> Union\n        -> Nested Loop Join (inner)\n            -> "
         "Table \"DESPES\" as \"P\" Full Scan\n            -> Table \"DESDIS\" as \"D\" Access By "
         "ID\n        -> Nested Loop Join (inner)\n            -> Table \"RECEIT\" as \"R\" Full "
         "Scan\n            -> Filter\n                -> Table \"DESPES\" as \"Q\" Full Scan\n",
         false, "DESPES"},
        // Inside a procedure's loop every scan repeats.
        {"Select Expression\n    -> Aggregate\n        -> Table \"DESSUB\" as \"S\" Full Scan\n",
         true, "DESSUB"},
        // A small table that does not grow with the movement.
        {"Select Expression\n    -> Table \"CADCLI\" Full Scan\n", true, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(VarredurasPorLinha(QString::fromLatin1(c.plano), c.tudoPorLinha).join(u','),
                  QString::fromLatin1(c.esperado))
            << c.plano;
}

TEST(PlanosLeitura, FindsTheSelectsOfAProcedureBody) {
    const std::vector<SelectDoCorpo> s = SelectsDoCorpo(QStringLiteral(
        "BEGIN\n  FOR SELECT E.PKEMP FROM DESPES E WHERE E.DATAE <= :DATA INTO :PKEMP DO\n"
        "  BEGIN\n    SELECT SUM(A.VADEM) FROM DESPES A WHERE A.PKEMPA = :PKEMP INTO :v;\n"
        "    IF (EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = :PKEMP)) THEN x = 1;\n"
        "  END\nEND"));
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].sql, "SELECT E.PKEMP FROM DESPES E WHERE E.DATAE <= :DATA");
    EXPECT_FALSE(s[0].porLinha);
    EXPECT_EQ(s[1].sql, "SELECT SUM(A.VADEM) FROM DESPES A WHERE A.PKEMPA = :PKEMP");
    EXPECT_TRUE(s[1].porLinha);
    EXPECT_EQ(s[2].sql, "SELECT 1 FROM DESSUB S WHERE S.PKEMP = :PKEMP");
    EXPECT_TRUE(s[2].porLinha);
}

}  // namespace
