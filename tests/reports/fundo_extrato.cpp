// The social-security fund's two reports and the bank statement, rendered from the demo and
// checked with pdftotext against sums computed by plain SQL over the revenue, the commitments,
// the family's journal and the cash book; the procedure EXTRATO on a fixture of its own; and
// the statement's dialog driven as a user would.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "anexos_support.h"
#include "components/EDateEd.h"
#include "reports/UFrmextrato.h"
#include "reports/uDm_FunPrev_I.h"
#include "reports/uDm_FunPrev_II.h"
#include "shell/Bancos.h"
#include "shell/LocalizaConta.h"

using namespace anexostest;
using platform::sql::Money;

namespace {

// Row numbers of the annex screen, used as the row argument of ImprimeTexto, Marcada and Clica.
enum Linha { kFunPrevI = 19, kFunPrevII = 20, kExtrato = 21 };

// A row of one of the reports' in-memory lists.
struct LinhaLista {
    // conta and nome hold the account and title fields as strings; for an empty title the report's
    // blank or indentation-only value is kept as it is.
    QString conta, nome;
    // One amount per field name passed to Copia, in the same order, so valores[0] is the first
    // listed field.
    std::vector<Money> valores;
};

// Walks the dataset from its first record to eof and reads the account and name fields as strings
// and each listed field as Money; an empty dataset gives an empty vector.
std::vector<LinhaLista> Copia(platform::sql::Dataset& ds, const QString& conta, const QString& nome,
                              const QStringList& valores) {
    std::vector<LinhaLista> r;
    for (ds.first(); !ds.eof(); ds.next()) {
        LinhaLista l{ds.fieldByName(conta).asString(), ds.fieldByName(nome).asString(), {}};
        for (const QString& v : valores) l.valores.push_back(ds.fieldByName(v).asMoney());
        r.push_back(l);
    }
    // Rewinds to the first record, so whatever reads the dataset after this copy starts again from
    // the top.
    ds.first();
    return r;
}

class FundoExtrato : public TelaAnexos {
protected:
    // Wraps the query as a scalar subquery: COALESCE turns the NULL of a SUM over no rows into 0,
    // the cast fixes two decimals, and selecting from RDB$DATABASE, Firebird's one-row system
    // table, yields exactly one row for Soma.
    Money S(const QString& sql) {
        return Soma("SELECT CAST(COALESCE((" + sql + "), 0) AS NUMERIC(15,2)) FROM RDB$DATABASE");
    }
    // The rows of a statement on the entity database.
    std::vector<std::vector<QVariant>> Registros(const QString& sql) {
        // Each call opens its own connection to the entity database, separate from the one the
        // screen uses.
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase());
        platform::sql::Query q(c.get());
        q.setSql(sql);
        q.open();
        std::vector<std::vector<QVariant>> r;
        // Each value is read by the name of its column's definition, so a row holds the values in
        // the order the SELECT lists them.
        for (; !q.eof(); q.next()) {
            std::vector<QVariant> l;
            for (int i = 0; i < q.fieldCount(); ++i)
                l.push_back(q.fieldByName(q.fieldDef(i).name).value());
            r.push_back(l);
        }
        return r;
    }
};

// "(COL LIKE 'a' OR COL LIKE 'b')".
QString Como(const QString& coluna, const QStringList& padroes) {
    // For example, Como("D.CODRE", {"1320%", "1321%"}) gives "(D.CODRE LIKE '1320%' OR D.CODRE
    // LIKE '1321%')"; the patterns go into the SQL unchanged.
    QStringList p;
    for (const QString& x : padroes) p << coluna + " LIKE '" + x + "'";
    return "(" + p.join(" OR ") + ")";
}

// The lines of the PDF that start with `codigo`, in order, from line `de` on; the index of the
// matching line, -1 when none.
int Proxima(const QStringList& linhas, const QString& codigo, int de) {
    for (int i = de; i < linhas.size(); ++i) {
        // simplified() collapses the PDF's runs of spaces, so the line's leading code can be
        // compared directly.
        const QString l = linhas[i].simplified();
        // Requiring either the whole line or the code followed by a space keeps "1320.00.00" from
        // matching a longer code that merely begins with it.
        if (l == codigo || l.startsWith(codigo + " ")) return i;
    }
    return -1;
}

// ------------------------------------------------------------------ report I

// The codes of the report and the lines each sums, as the report's catalogue gives them.
struct Codigo {
    // The code as it appears in the report's CONTA column and at the start of its PDF line.
    const char* conta;
    // Space-separated LIKE patterns; soma splits them on single spaces and ORs them together.
    const char* padroes;
};
// Shared by the 1000.00.00 group; it is the union of kR1210, "1320% 1321%" and kR1900.
const char* const kR1000 =
    "1210.29.01% 1210.29.07% 1210.46.01% 1320% 1321% 1910% 1912% 1920% 1922.99% 1990.99%";
// 1200.00.00 and 1210.00.00 both sum exactly these lines, so they share the pattern list.
const char* const kR1210 = "1210.29.01% 1210.29.07% 1210.46.01%";
const char* const kR1900 = "1910% 1912% 1920% 1922.99% 1990.99%";
// The order must match the rows of qrRec exactly, because confere pairs them by index and asserts
// equal counts. TOTAL deliberately differs from 1000 plus 2000: it drops 1920%, widens 1922.99% to
// 1922%, and adds 2590%.
const Codigo kReceitas[] = {
    {"1000.00.00", kR1000},
    {"1200.00.00", kR1210},
    {"1210.00.00", kR1210},
    {"1210.29.00", "1210.29.01% 1210.29.07%"},
    {"1210.29.01", "1210.29.01%"},
    {"1210.29.07", "1210.29.07%"},
    {"1210.46.00", "1210.46.01%"},
    {"1210.46.01", "1210.46.01%"},
    {"1300.00.00", "1320% 1321%"},
    {"1320.00.00", "1320%"},
    {"1321.00.00", "1321%"},
    {"1900.00.00", kR1900},
    {"1910.00.00", "1910%"},
    {"1912.00.00", "1912%"},
    {"1920.00.00", "1920%"},
    {"1922.00.00", "1922.99%"},
    {"1922.99.00", "1922.99%"},
    {"1990.00.00", "1990.99%"},
    {"1990.99.00", "1990.99%"},
    {"2000.00.00", "2590%"},
    {"2500.00.00", "2590%"},
    {"2590.00.00", "2590%"},
    {"TOTAL", "1210.29.01% 1210.29.07% 1210.46.01% 1320% 1321% 1910% 1912% 1922% 1990.99% 2590%"},
};
const char* const kD3 =
    "3.1.90.01% 3.1.90.03% 3.1.90.05% 3.1.90.09% 3.3.90.30% 3.3.90.33% 3.3.90.35% 3.3.90.36% "
    "3.3.90.39% 3.3.90.93%";
const Codigo kDespesas[] = {
    {"3.0.00.00", kD3},
    {"3.1.00.00", "3.1.90.01% 3.1.90.03% 3.1.90.05% 3.1.90.09%"},
    {"3.1.90.01", "3.1.90.01%"},
    {"3.1.90.03", "3.1.90.03%"},
    {"3.1.90.05", "3.1.90.05%"},
    {"3.1.90.09", "3.1.90.09%"},
    {"3.3.00.00", "3.3.90.30% 3.3.90.33% 3.3.90.35% 3.3.90.36% 3.3.90.39% 3.3.90.93% 3.3.90.47%"},
    {"3.3.90.30", "3.3.90.30%"},
    {"3.3.90.33", "3.3.90.33%"},
    {"3.3.90.35", "3.3.90.35%"},
    {"3.3.90.36", "3.3.90.36%"},
    {"3.3.90.39", "3.3.90.39%"},
    {"3.3.90.93", "3.3.90.93%"},
    {"3.3.90.47", "3.3.90.47%"},
    {"4.0.00.00", "4.5.90.63%"},
    {"4.5.00.00", "4.5.90.63%"},
    {"4.5.90.63", "4.5.90.63%"},
    {"TOTAL",
     "3.1.90.01% 3.1.90.03% 3.1.90.09% 3.3.90.30% 3.3.90.33% 3.3.90.35% 3.3.90.36% 3.3.90.39% "
     "3.3.90.93% 3.3.90.47% 4.5.90.63%"},
};

TEST(FunPrevRecuo, IndentacaoDosTitulos) {
    const std::pair<const char*, int> receitas[] = {{"1000.00.00", 0}, {"1200.00.00", 2},
                                                    {"1210.00.00", 4}, {"1210.29.00", 6},
                                                    {"1210.29.01", 8}, {"1321.00.00", 4}};
    for (auto [c, n] : receitas)
        EXPECT_EQ(TdmFunPrev_I::RecuoReceita(QString::fromLatin1(c)), QString(n, u' ')) << c;
    const std::pair<const char*, int> despesas[] = {
        {"3.0.00.00", 0}, {"3.1.00.00", 2}, {"3.1.90.00", 4}, {"3.1.90.01", 6}, {"4.5.90.63", 6}};
    for (auto [c, n] : despesas)
        EXPECT_EQ(TdmFunPrev_I::RecuoDespesa(QString::fromLatin1(c)), QString(n, u' ')) << c;
}

TEST(FunPrevPrefixo, ZerosFinaisSaem) {
    // Prefixo strips trailing zeros but keeps at least one character: 310000 becomes 31, 311101 is
    // unchanged, and 000000 becomes 0 rather than empty.
    const std::pair<const char*, const char*> casos[] = {
        {"310000", "31"}, {"311100", "3111"}, {"311101", "311101"}, {"000000", "0"}};
    for (auto [balco, prefixo] : casos)
        EXPECT_EQ(TdmFunPrev_II::Prefixo(QString::fromLatin1(balco)), QString::fromLatin1(prefixo))
            << balco;
}

// Report I for May 2018: every row's month and to-date amount equals the plain sum of the
// fund's 'PR' lines its patterns select, the titles are indented by level, and the PDF prints
// each row with its two amounts in the order of the catalogue.
TEST_F(FundoExtrato, ExecucaoOrcamentariaDeMaio) {
    // Filled inside the callback given to Pdf, because once Pdf returns both datasets must be
    // inactive, as the checks below require.
    std::vector<LinhaLista> rec, des;
    TdmFunPrev_I m(tela.get());
    // The module takes its period as dd.MM.yyyy strings.
    m.DTAINICIO = "01.05.2018";
    m.DTAFIM = "31.05.2018";
    const QString texto = Pdf(
        "funprev_i", [&] { m.imprime(); },
        [&] {
            rec = Copia(m.qrRec, "CONTA", "NOME", {"VALMES", "VALACU"});
            des = Copia(m.qrDes, "CONTA", "NOME", {"VALMES", "VALACU"});
        });
    ASSERT_FALSE(texto.isEmpty()) << Todas();
    EXPECT_TRUE(texto.contains(U8("FUNDO DE PREVIDÊNCIA SOCIAL - EXECUÇÃO ORÇAMENTÁRIA")));
    EXPECT_TRUE(texto.contains(U8("01/05/2018 até 31/05/2018")));
    EXPECT_FALSE(m.qrRec.active());
    EXPECT_FALSE(m.qrDes.active());

    // The month sum uses BETWEEN over May; the to-date sum has no lower bound, so it adds
    // everything up to 31 May. Receipts are filtered on RECDIS.CODRE by RECEIT.DTLAN, commitments
    // on DESDIS.CATEC by DESPES.DATAE, and in both only the distribution lines of type 'PR' count.
    const auto soma = [&](bool receita, const char* padroes, bool mes) {
        const QStringList p = QString::fromLatin1(padroes).split(u' ');
        const QString periodo =
            QString(mes ? " BETWEEN '2018-05-01' AND " : " <= ") + "'2018-05-31'";
        return receita ? S("SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA "
                           "WHERE D.TIPO = 'PR' AND " +
                           Como("D.CODRE", p) + " AND R.DTLAN" + periodo)
                       : S("SELECT SUM(E.VADEM) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                           "WHERE D.TIPO = 'PR' AND " +
                           Como("D.CATEC", p) + " AND E.DATAE" + periodo);
    };
    const QStringList linhas = texto.split(u'\n');
    // Shared by both confere calls, so the search for expense rows starts after the last receipt
    // row. The second TOTAL therefore finds the expense total, not the receipt total again.
    int onde = 0;
    const auto confere = [&](bool receita, const std::vector<LinhaLista>& lista,
                             const auto& esperados) {
        // An ASSERT inside the lambda only returns from this confere call, so a size mismatch in
        // receipts still lets the expense list be checked.
        ASSERT_EQ(lista.size(), std::size(esperados));
        for (size_t i = 0; i < lista.size(); ++i) {
            const Codigo& c = esperados[i];
            const LinhaLista& l = lista[i];
            EXPECT_EQ(l.conta, QString::fromLatin1(c.conta));
            const Money mes = soma(receita, c.padroes, true);
            const Money acu = soma(receita, c.padroes, false);
            EXPECT_EQ(l.valores[0], mes) << c.conta;
            EXPECT_EQ(l.valores[1], acu) << c.conta;
            // The search starts at the line after the previous match, which makes the PDF's row
            // order part of the check.
            onde = Proxima(linhas, QString::fromLatin1(c.conta), onde);
            ASSERT_GE(onde, 0) << c.conta << "\n" << texto.toStdString();
            // The amounts found on the PDF line must be exactly the month and to-date sums,
            // formatted by Br.
            EXPECT_EQ(Valores(linhas[onde]), (QStringList{Br(mes), Br(acu)})) << c.conta;
            if (!l.nome.trimmed().isEmpty()) {
                EXPECT_TRUE(linhas[onde].contains(l.nome.trimmed())) << linhas[onde].toStdString();
            }
            ++onde;
        }
    };
    confere(true, rec, kReceitas);
    confere(false, des, kDespesas);

    // Titles: indented by level, the yield line marked, a nature without a title left blank.
    const auto nome = [](const std::vector<LinhaLista>& l, const char* conta) {
        for (const LinhaLista& x : l)
            if (x.conta == QLatin1String(conta)) return x.nome;
        return QString("?");
    };
    EXPECT_EQ(nome(rec, "1000.00.00"), U8("RECEITAS CORRENTES"));
    EXPECT_EQ(nome(rec, "1200.00.00"), U8("  RECEITA DE CONTRIBUIÇÕES"));
    EXPECT_EQ(nome(rec, "1210.00.00"), U8("    CONTRIBUIÇÕES SOCIAIS"));
    EXPECT_EQ(nome(rec, "1210.29.00"),
              U8("      CONTRIBUIÇÕES PARA O REGIME PRÓPRIO DE PREVIDÊNCIA"));
    EXPECT_EQ(nome(rec, "1210.29.01"), U8("        CONTRIBUIÇÃO DO SERVIDOR ATIVO CIVIL"));
    EXPECT_EQ(nome(rec, "1321.00.00"), U8("    JUROS DE TÍTULOS DE RENDA (Rend. Aplicação)"));
    EXPECT_EQ(nome(rec, "TOTAL"), QString());
    EXPECT_EQ(nome(des, "3.0.00.00"), U8("DESPESAS CORRENTES"));
    EXPECT_EQ(nome(des, "3.1.00.00"), U8("  PESSOAL E ENCARGOS SOCIAIS"));
    EXPECT_EQ(nome(des, "3.1.90.01"), U8("      APOSENTADORIAS DO RPPS"));
    // A nature with no title keeps only its indentation: six spaces at the third expense level.
    EXPECT_EQ(nome(des, "3.3.90.47"), QString(6, u' '));

    // The totals differ from the groups exactly as their filters do: a 1920 receipt counts in
    // 1000.00.00 but not in TOTAL, a 1922.10 one only in TOTAL; a 3.1.90.05 commitment counts
    // in 3.0.00.00 but not in TOTAL, which adds 3.3.90.47 and 4.5.90.63.
    for (int k = 0; k < 2; ++k) {
        // k is 0 for the month column and 1 for the to-date column, and indexes valores with the
        // same meaning.
        const bool mes = k == 0;
        const Money r1920 = soma(true, "1920%", mes);
        const Money r192210 = soma(true, "1922.10%", mes);
        // The fixture must hold both kinds of receipt; with either sum at zero, the identity below
        // would not show that the filters differ.
        ASSERT_GT(r1920, Money());
        ASSERT_GT(r192210, Money());
        EXPECT_GT(nome(rec, "1920.00.00").size(), 0);
        // TOTAL = 1000.00.00 - 1920 + 1922.10 + 2590. Because kR1000 has 1922.99% and TOTAL has
        // 1922%, the only extra 1922 lines this identity allows are 1922.10 ones.
        EXPECT_EQ(rec.back().valores[size_t(k)],
                  rec.front().valores[size_t(k)] - r1920 + r192210 + soma(true, "2590%", mes));
        const Money d05 = soma(false, "3.1.90.05%", mes);
        ASSERT_GT(d05, Money());
        EXPECT_EQ(des.back().valores[size_t(k)], des.front().valores[size_t(k)] - d05 +
                                                     soma(false, "3.3.90.47%", mes) +
                                                     soma(false, "4.5.90.63%", mes));
    }
}

// ------------------------------------------------------------------ report II

struct CasoII {
    const char* nome;
    // inicio and fim use the module's dd.MM.yyyy format; sqlFim is the same end date in ISO form
    // for the SQL.
    const char* inicio;
    const char* fim;
    const char* sqlFim;
};

// Report II over three periods: the balances of every account row equal the journal's sums
// over its prefix on its side, the result rows follow the sign of 391101 and 491101, and the
// sum rows add the top-level groups and the result rows; the PDF of May prints them.
TEST_F(FundoExtrato, AcompanhamentoContabil) {
    // January starts on the 2nd, so the month window and the to-date window are not the same for
    // that case.
    const CasoII casos[] = {{"janeiro", "02.01.2018", "31.01.2018", "2018-01-31"},
                            {"marco", "01.03.2018", "31.03.2018", "2018-03-31"},
                            {"maio", "01.05.2018", "31.05.2018", "2018-05-31"}};
    for (const CasoII& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Index k matches classes[k]: assets, liabilities, asset variations, liability variations.
        std::vector<LinhaLista> listas[4];
        TdmFunPrev_II m(tela.get());
        m.DTAINICIO = QString::fromLatin1(caso.inicio);
        m.DTAFIM = QString::fromLatin1(caso.fim);
        const QString texto = Pdf(
            QString("funprev_ii_") + caso.nome, [&] { m.imprime(); },
            [&] {
                // Columns in the order month debit, month credit, to-date debit, to-date credit;
                // the esperado vectors below follow it.
                const QStringList v{"DEVMES", "CREMES", "DEVACU", "CREACU"};
                listas[0] = Copia(m.qrAtivo, "BALCO", "TITCO", v);
                listas[1] = Copia(m.qrPassivo, "BALCO", "TITCO", v);
                listas[2] = Copia(m.qrVarAti, "BALCO", "TITCO", v);
                listas[3] = Copia(m.qrVarPas, "BALCO", "TITCO", v);
            });
        ASSERT_FALSE(texto.isEmpty()) << Todas();
        for (const char* t : {"ATIVO", "PASSIVO", "VARIAÇÕES PATRIMONIAIS"})
            EXPECT_TRUE(texto.contains(U8(t))) << t;

        // Converts the module's start date to ISO for the journal queries.
        const QString ini = QDate::fromString(caso.inicio, "dd.MM.yyyy").toString("yyyy-MM-dd");
        const QString fim = QString::fromLatin1(caso.sqlFim);
        // Net debit, meaning debits minus credits, of the journal lines matching the condition.
        // The month window is ini to fim; the to-date window has only the upper bound.
        const auto diario = [&](const QString& condicao, bool mes) {
            const QString periodo =
                (mes ? " AND DATAE >= '" + ini + "'" : QString()) + " AND DATAE <= '" + fim + "'";
            return S("SELECT SUM(DEBIT) FROM CONDIA WHERE " + condicao + periodo) -
                   S("SELECT SUM(CREDI) FROM CONDIA WHERE " + condicao + periodo);
        };
        // The first digit picks balance sheet (3) or variations (4); an odd second digit marks the
        // debtor lists (even k), an even one the creditor lists.
        const char* classes[4] = {"3[1357]", "3[2468]", "4[1357]", "4[2468]"};
        // Lists 0 and 1 share these accumulators, so the balance sheet's SOMA row pairs debits
        // from the asset list with credits from the liability list; they are reset at k == 2 for
        // the variations.
        Money somaDeb[2], somaCre[2];  // month, to date
        for (int k = 0; k < 4; ++k) {
            const bool devedor = k % 2 == 0;
            if (k == 2)
                for (int j = 0; j < 2; ++j) somaDeb[j] = somaCre[j] = Money();
            QString anterior;
            for (const LinhaLista& l : listas[k]) {
                // The blank-account SOMA row and the two result rows are derived rows; they are
                // checked after this loop.
                if (l.conta.isEmpty() || l.conta == "391101" || l.conta == "491101") continue;
                // QString comparison orders the accounts as strings, as the report's sort by BALCO
                // does.
                EXPECT_LE(anterior, l.conta) << "ordem por BALCO";
                anterior = l.conta;
                EXPECT_TRUE(QRegularExpression(QString("^") + classes[k]).match(l.conta).hasMatch())
                    << l.conta.toStdString();
                // Same trimming as Prefixo: 311100 becomes 3111, which selects every journal
                // account starting 3111.
                QString prefixo = l.conta;
                while (prefixo.size() > 1 && prefixo.endsWith('0')) prefixo.chop(1);
                const QString cond = "BALCO LIKE '" + prefixo + "%'";
                const Money mes = diario(cond, true);
                const Money acu = diario(cond, false);
                // Debtor lists carry the net debit in the debit columns. Creditor lists carry its
                // negation in the credit columns, so a net of -250 shows as {0, 250, 0, ...}.
                const std::vector<Money> esperado = devedor
                                                        ? std::vector<Money>{mes, {}, acu, {}}
                                                        : std::vector<Money>{{}, -mes, {}, -acu};
                EXPECT_EQ(l.valores, esperado) << l.conta.toStdString();
                // Titles: the journal's accounts six blanks in, the chart's groups less.
                const int brancos = l.conta.endsWith("0000")  ? 0
                                    : l.conta.endsWith("000") ? 2
                                    : l.conta.endsWith("00")  ? 4
                                                              : 6;
                // The character after the blanks must not be a space, so the indentation is
                // exactly that wide, not merely at least that wide.
                EXPECT_TRUE(l.nome.startsWith(QString(brancos, ' ')) && l.nome.at(brancos) != u' ')
                    << l.conta.toStdString() << " [" << l.nome.toStdString() << "]";
                // Only the top-level groups (xx0000) are added into the sums, so their
                // sub-accounts are not counted twice.
                if (l.conta.endsWith("0000")) {
                    (devedor ? somaDeb[0] : somaCre[0]) += devedor ? mes : -mes;
                    (devedor ? somaDeb[1] : somaCre[1]) += devedor ? acu : -acu;
                }
            }
            // The result rows and the sum row that close the list.
            const QString resultado = k < 2 ? "391101" : "491101";
            // The same net-debit measure, applied to the single result account of this half of the
            // report.
            const Money d = diario("BALCO = '" + resultado + "'", true);
            const Money dAcu = diario("BALCO = '" + resultado + "'", false);
            std::vector<LinhaLista> fim2;
            // Collects, in list order, the result row and the blank-account SOMA row that close
            // the list.
            for (const LinhaLista& l : listas[k])
                if (l.conta == resultado || l.conta.isEmpty()) fim2.push_back(l);
            // A positive net debit in 391101 shows as PASSIVO REAL DESCOBERTO in the asset list's
            // debit columns. Otherwise the asset list has no closing rows at all, because the
            // balance sheet's SOMA is printed at the end of the liability list.
            if (k == 0) {
                if (d > Money()) {
                    ASSERT_EQ(fim2.size(), 1u);
                    EXPECT_EQ(fim2[0].nome, "PASSIVO REAL DESCOBERTO");
                    EXPECT_EQ(fim2[0].valores, (std::vector<Money>{d, {}, dAcu, {}}));
                    somaDeb[0] += d;
                    somaDeb[1] += dAcu;
                } else {
                    EXPECT_TRUE(fim2.empty());
                }
            } else if (k == 2) {
                // The asset variations list closes with nothing; its group amounts carry over into
                // list 3's SOMA row.
                EXPECT_TRUE(fim2.empty());
            } else {
                size_t i = 0;
                // A negative net in 391101 shows as ATIVO REAL LÍQUIDO in the liability credit
                // columns, as -d, and is added to the credit sums.
                if (k == 1 && d < Money()) {
                    ASSERT_EQ(fim2.size(), 2u);
                    EXPECT_EQ(fim2[0].nome, U8("ATIVO REAL LÍQUIDO"));
                    EXPECT_EQ(fim2[0].valores, (std::vector<Money>{{}, -d, {}, -dAcu}));
                    somaCre[0] -= d;
                    somaCre[1] -= dAcu;
                    i = 1;
                } else if (k == 3) {
                    // The variations always close with a result row and SOMA. A zero result, as in
                    // January, counts as a surplus.
                    ASSERT_EQ(fim2.size(), 2u);
                    if (d <= Money()) {
                        EXPECT_EQ(fim2[0].nome, U8("RESULTADO PATRIMONIAL (Superávit)"));
                        EXPECT_EQ(fim2[0].valores, (std::vector<Money>{{}, -d, {}, -dAcu}));
                        somaCre[0] -= d;
                        somaCre[1] -= dAcu;
                    } else {
                        EXPECT_EQ(fim2[0].nome, U8("RESULTADO PATRIMONIAL (Déficit)"));
                        EXPECT_EQ(fim2[0].valores, (std::vector<Money>{d, {}, dAcu, {}}));
                        somaDeb[0] += d;
                        somaDeb[1] += dAcu;
                    }
                    i = 1;
                } else {
                    ASSERT_EQ(fim2.size(), 1u);
                }
                // The label keeps its trailing space, so the comparison needs it too.
                EXPECT_EQ(fim2[i].nome, "SOMA: ");
                EXPECT_EQ(fim2[i].valores,
                          (std::vector<Money>{somaDeb[0], somaCre[0], somaDeb[1], somaCre[1]}));
                // The sum row printed: its four amounts.
                QStringList somas = Linhas(texto, "SOMA:");
                // The PDF prints exactly two SOMA lines: the balance sheet's first, the
                // variations' second.
                ASSERT_EQ(somas.size(), 2);
                QStringList esperado;
                for (Money x : fim2[i].valores) esperado << Br(x);
                EXPECT_EQ(Valores(somas[k == 1 ? 0 : 1]), esperado);
            }
        }
        // The derived rows print with their amounts.
        for (const auto& lista : listas)
            for (const LinhaLista& l : lista)
                if (l.conta == "391101" || l.conta == "491101") {
                    // Each derived row's title occurs on exactly one PDF line, which must carry
                    // the row's amounts.
                    const QStringList impressas = Linhas(texto, l.nome);
                    ASSERT_EQ(impressas.size(), 1) << l.nome.toStdString();
                    QStringList esperado;
                    for (Money x : l.valores) esperado << Br(x);
                    EXPECT_EQ(Valores(impressas[0]), esperado);
                }
        const QString nomeDoCaso = QString::fromLatin1(caso.nome);
        // Which result rows appear depends on the demo journal's state at each period's end.
        if (nomeDoCaso == "janeiro") {
            // 391101 still: no result row in the balance sheet; a zero surplus in the variations.
            EXPECT_FALSE(texto.contains("PASSIVO REAL DESCOBERTO"));
            EXPECT_FALSE(texto.contains(U8("ATIVO REAL LÍQUIDO")));
            EXPECT_TRUE(texto.contains(U8("RESULTADO PATRIMONIAL (Superávit)")));
        } else if (nomeDoCaso == "marco") {
            EXPECT_TRUE(texto.contains("PASSIVO REAL DESCOBERTO"));
            EXPECT_TRUE(texto.contains(U8("RESULTADO PATRIMONIAL (Superávit)")));
        } else {
            EXPECT_TRUE(texto.contains(U8("ATIVO REAL LÍQUIDO")));
            EXPECT_TRUE(texto.contains(U8("RESULTADO PATRIMONIAL (Déficit)")));
        }
    }
}

// Both reports run from the annex screen's rows with the month's period.
TEST_F(FundoExtrato, LinhasDaTela) {
    Mes(5);
    EXPECT_TRUE(ImprimeTexto(kFunPrevI, "tela_funprev_i").contains(U8("EXECUÇÃO ORÇAMENTÁRIA")))
        << Todas();
    EXPECT_TRUE(tela->Marcada(kFunPrevI));
    EXPECT_TRUE(ImprimeTexto(kFunPrevII, "tela_funprev_ii").contains(U8("ACOMPANHAMENTO CONTÁBIL")))
        << Todas();
    EXPECT_TRUE(tela->Marcada(kFunPrevII));
}

// ------------------------------------------------------------------ EXTRATO

// The procedure on an account of its own: the balance before the period, the running balance,
// the two orders and the discount filter.
TEST_F(FundoExtrato, ProcedimentoExtrato) {
    // An account of its own, at bank 033, lets the procedure's output be predicted exactly. Its
    // two cheque records carry numbers in the opposite order to their ids.
    Sql("INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, EMPRESA) VALUES ('99.100-1', "
        "'033', '0101', 'TESTE', '311299', 1)");
    Sql("INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (99101, 11003, '99.100-1', "
        "'000200')");
    Sql("INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (99102, 11004, '99.100-1', "
        "'000100')");
    // Each tuple gives REG, DTLAN, CREDI, DEBIT, CHEQORD and DESCONTO, in the column order of the
    // INSERT below.
    const char* linhas[] = {
        "(99101, '2018-04-10', 500.00, 0, NULL, NULL)",   // before the period
        "(99102, '2018-04-20', 0, 120.00, NULL, 'S')",    // a discount before the period
        "(99103, '2018-05-03', 0, 300.00, 99101, NULL)",  // cheque 000200
        "(99104, '2018-05-03', 0, 50.00, 99102, NULL)",   // cheque 000100
        "(99105, '2018-05-03', 1000.00, 0, NULL, NULL)",  // no cheque
        "(99106, '2018-05-09', 0, 40.00, NULL, 'S')",     // a discount
        "(99107, '2018-05-12', 25.00, 0, NULL, NULL)",
        "(99108, '2018-06-01', 999.00, 0, NULL, NULL)",  // after the period
    };
    for (const char* l : linhas) {
        const QString v = QString::fromLatin1(l);
        // mid(1, 5) takes the five-digit REG after "(". mid(8) takes the rest from the date
        // onward, closing parenthesis included; for "(99101, '2018-04-10', ...)" that is
        // "'2018-04-10', 500.00, 0, NULL, NULL)".
        Sql("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT, CHEQORD, DESCONTO) VALUES (" +
            v.mid(1, 5) + ", '99.100-1', " + v.mid(8));
    }
    struct Caso {
        const char* ordem;
        const char* filtra;
        QStringList lancamentos;
        const char* saldoa;
    };
    // The opening balance is 500.00 - 120.00 = 380.00; with filter D the April discount is
    // dropped, leaving 500.00. On 3 May, order C puts the cheque-less 99105 first, then cheque
    // 000100 and then 000200; order V sorts by amount: 50, 300, 1000. The June entry is never
    // returned.
    const Caso casos[] = {
        {"C", "", {"99105", "99104", "99103", "99106", "99107"}, "380.00"},
        {"V", "", {"99104", "99103", "99105", "99106", "99107"}, "380.00"},
        {"C", "D", {"99105", "99104", "99103", "99107"}, "500.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ordem) + c.filtra);
        // The arguments are account, bank, start, end, 'A', order letter and filter, in the order
        // the procedure takes them.
        const auto r =
            Registros(QString("SELECT NLANC, DEBIT, CREDIT, SALDO, SALDOA, CHEQN, BANCONOME, "
                              "TITCO FROM EXTRATO('99.100-1', '%', '2018-05-01', "
                              "'2018-05-31', 'A', '%1', '%2')")
                          .arg(c.ordem, c.filtra));
        QStringList lanc;
        Money debitos, creditos;
        for (const auto& l : r) {
            lanc << l[0].toString();
            debitos += platform::sql::valueToMoney(l[1]);
            creditos += platform::sql::valueToMoney(l[2]);
            // SALDOA repeats the balance before the period on every returned row.
            EXPECT_EQ(platform::sql::valueToMoney(l[4]), Money::parse(c.saldoa));
            EXPECT_EQ(l[6].toString(), "BANCO SANTANDER (BRASIL) S.A.");
        }
        EXPECT_EQ(lanc, c.lancamentos);
        // Checked after the loop, so that back() below is never taken on an empty result.
        ASSERT_FALSE(r.empty());
        // The last row's running balance must equal the opening balance plus the returned DEBIT
        // column minus the returned CREDIT column.
        EXPECT_EQ(platform::sql::valueToMoney(r.back()[3]),
                  Money::parse(c.saldoa) + debitos - creditos);
    }
    // The bank of the account, every bank, another bank.
    EXPECT_EQ(
        Registros("SELECT * FROM EXTRATO('%', '033', '2018-05-01', '2018-05-31', 'A', 'C', '')")
            .size(),
        5u);
    EXPECT_TRUE(
        Registros(
            "SELECT * FROM EXTRATO('99.100-1', '001', '2018-05-01', '2018-05-31', 'A', 'C', '')")
            .empty());
}

// ------------------------------------------------------------------ dialog

class Dialogo : public FundoExtrato {
protected:
    void SetUp() override {
        FundoExtrato::SetUp();
        // The dialog is parented to the screen and shown, and pending events are processed so that
        // its show-time handling has run before a test starts.
        d = std::make_unique<TFrmextrato>(tela.get());
        d->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The dialog is destroyed before the base fixture's teardown runs.
        d.reset();
        FundoExtrato::TearDown();
    }
    void Periodo(const char* ini, const char* fim) {
        // Tests give dates as dd/MM/yyyy.
        d->DataInicial->setDateValue(QDate::fromString(ini, "dd/MM/yyyy"));
        d->DataFinal->setDateValue(QDate::fromString(fim, "dd/MM/yyyy"));
    }
    QString Imprime(const QString& nome) {
        // Clicks the print button found by its object name; an empty text means nothing was
        // previewed.
        return Pdf(nome, [&] { d->findChild<QPushButton*>("BitBtn1")->click(); });
    }
    // The accounts the statement printed, in order.
    static QStringList Contas(const QString& texto) {
        QStringList r;
        for (const QString& l : texto.split(u'\n'))
            if (l.simplified().startsWith("Conta: ")) r << l.simplified().section(' ', 1, 1);
        return r;
    }
    // The entry numbers printed, in order.
    static QStringList Lancamentos(const QString& texto) {
        QStringList r;
        // An entry line is a five-digit number followed by a dd/MM/yyyy date; other lines are
        // ignored.
        static const QRegularExpression lanc("^\\s*(\\d{5})\\s+\\d{2}/\\d{2}/\\d{4}");
        for (const QString& l : texto.split(u'\n'))
            if (auto m = lanc.match(l); m.hasMatch()) r << m.captured(1);
        return r;
    }
    // The accounts of the cash book with movement in a period, by SQL.
    QStringList ContasComMovimento(const QString& ini, const QString& fim,
                                   const QString& resto = {}) {
        QStringList r;
        // Only accounts registered in DESCON count; resto is appended to the WHERE clause, and the
        // list is sorted by account to match the printed order.
        for (const auto& l : Registros("SELECT DISTINCT O.CONTA FROM ORDCAI O JOIN DESCON C ON "
                                       "C.CONTA = O.CONTA WHERE O.DTLAN BETWEEN '" +
                                       ini + "' AND '" + fim + "'" + resto + " ORDER BY 1"))
            r << l[0].toString();
        return r;
    }
    std::unique_ptr<TFrmextrato> d;
};

// An empty account lists every account, an empty bank every bank; "Não Mostrar
// Tesouraria/Caixa" leaves out the cash account (3111...).
TEST_F(Dialogo, ContasBancosECaixa) {
    Periodo("01/03/2018", "31/03/2018");
    const QStringList todas = ContasComMovimento("2018-03-01", "2018-03-31");
    // The cash account "1" must have March movement, so the cash-exclusion check at the end of
    // this test means something.
    ASSERT_TRUE(todas.contains("1"));
    EXPECT_EQ(Contas(Imprime("extrato_todas")), todas);
    // An empty account edit reaches the module as the wildcard "%".
    EXPECT_EQ(d->Modulo().CONTA, "%");

    d->findChild<QRadioButton*>("checkbanco")->click();
    EXPECT_TRUE(d->editbanco->isEnabled());
    EXPECT_EQ(Contas(Imprime("extrato_bancos")), todas);
    // An empty bank edit likewise becomes "%", so every bank is printed.
    EXPECT_EQ(d->Modulo().BANCO, "%");

    d->editbanco->setText("104");
    EXPECT_EQ(Contas(Imprime("extrato_104")),
              ContasComMovimento("2018-03-01", "2018-03-31", " AND C.BANCO = '104'"));

    d->findChild<QRadioButton*>("checkconta")->click();
    EXPECT_FALSE(d->editbanco->isEnabled());
    // The cash option drops accounts whose chart account starts 3111.
    d->CHCAIXA->setChecked(true);
    EXPECT_EQ(Contas(Imprime("extrato_sem_caixa")),
              ContasComMovimento("2018-03-01", "2018-03-31", " AND C.BALCO NOT LIKE '3111%'"));
    EXPECT_FALSE(Contas(Imprime("extrato_sem_caixa")).contains("1"));
}

// "Cheque" and "Valor" hand C and V to the procedure: the entries print in its order, which
// differs for two cheques of one day whose numbers and amounts run opposite ways.
TEST_F(Dialogo, OrdemChequeOuValor) {
    // Two cheques on the same day: 000900 for 10.00 and 000800 for 50.00. Cheque order and amount
    // order therefore put them opposite ways round.
    Sql("INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (99201, 11003, '58.012-3', "
        "'000900')");
    Sql("INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (99202, 11004, '58.012-3', "
        "'000800')");
    Sql("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT, CHEQORD, NOME) VALUES (99201, "
        "'58.012-3', '2018-03-15', 0, 10.00, 99201, 'CHEQUE 000900')");
    Sql("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT, CHEQORD, NOME) VALUES (99202, "
        "'58.012-3', '2018-03-15', 0, 50.00, 99202, 'CHEQUE 000800')");
    Periodo("01/01/2018", "31/03/2018");
    d->editconta->setText("58.012-3");
    QStringList ordens[2];
    for (int i = 0; i < 2; ++i) {
        const char* ordem = i == 0 ? "Cheque" : "Valor";
        d->chordem->setCurrentText(ordem);
        const QString texto = Imprime(QString("extrato_") + ordem);
        // The module's order letter is the first letter of the combo's text, C or V.
        EXPECT_EQ(d->Modulo().LetraOrdem(), QString(ordem[0]));
        for (const auto& l : Registros(QString("SELECT NLANC FROM EXTRATO('58.012-3', '%', "
                                               "'2018-01-01', '2018-03-31', 'A', '%1', '')")
                                           .arg(ordem[0])))
            ordens[i] << QString("%1").arg(l[0].toInt(), 5, 10, QChar('0'));
        EXPECT_EQ(Lancamentos(texto), ordens[i]) << ordem;
    }
    // Guards the fixture: if both orders agreed, the comparison above would prove nothing.
    EXPECT_NE(ordens[0], ordens[1]);
}

// The discount option leaves out the cash account's discount entries of May.
TEST_F(Dialogo, SemDescontos) {
    Periodo("01/05/2018", "31/05/2018");
    d->editconta->setText("1");
    EXPECT_EQ(Lancamentos(Imprime("extrato_com_descontos")),
              (QStringList{"26501", "26502", "26503", "26504"}));
    d->checkdesconto->setChecked(true);
    EXPECT_EQ(Lancamentos(Imprime("extrato_sem_descontos")), (QStringList{"26503", "26504"}));
    // The discount option reaches the module as filter "D".
    EXPECT_EQ(d->Modulo().FILTRA, "D");
}

// A quote in the account breaks nothing: the check on leaving the edit opens the picker, and
// printing finds no movement.
TEST_F(Dialogo, AspasNaConta) {
    Periodo("01/03/2018", "31/03/2018");
    // A single quote in the account must not break the SQL.
    d->editconta->setText("58'3");
    int picker = 0;
    {
        // The watcher acts only inside this block; it counts each picker it sees and rejects it.
        Vigia<TFrmpesqconta> fecha([&](TFrmpesqconta& p) {
            ++picker;
            p.reject();
        });
        // Called directly, as leaving the edit would call it.
        d->editcontaExit();
    }
    EXPECT_EQ(picker, 1);
    EXPECT_TRUE(Imprime("extrato_aspas").isEmpty());
    EXPECT_TRUE(Mostrou(QApplication::applicationName(),
                        U8("Não existe movimentação no periodo especificado!")))
        << Todas();
}

// Without "Mudar de Pagina na mudança  de conta" the accounts of March share one page; with
// it each starts a page of its own.
TEST_F(Dialogo, PaginaPorConta) {
    Periodo("01/03/2018", "31/03/2018");
    ASSERT_FALSE(Imprime("extrato_uma_pagina").isEmpty());
    // paginas is the page count of the last printed PDF.
    EXPECT_EQ(paginas, 1);
    d->chpage->setChecked(true);
    ASSERT_FALSE(Imprime("extrato_pagina_por_conta").isEmpty());
    // With the option on there is one page per account with March movement.
    EXPECT_EQ(paginas, int(ContasComMovimento("2018-03-01", "2018-03-31").size()));
}

// An unknown bank asks whether to register it: No leaves the text, Yes opens the bank picker,
// which cancelled empties the edit; a known bank asks nothing.
TEST_F(Dialogo, BancoNaoCadastrado) {
    d->findChild<QRadioButton*>("checkbanco")->click();
    d->editbanco->setText("9'9");
    // Preset answer for the question box the exit check is expected to raise.
    caixas.answer(platform::dialogs::Result::No);
    d->editbancoExit();
    EXPECT_TRUE(Mostrou(U8("Atenção"), U8("Banco não cadastrado! Deseja cadastrar?"))) << Todas();
    // Answering No leaves the typed bank untouched.
    EXPECT_EQ(d->editbanco->text(), "9'9");

    caixas.clear();
    caixas.answer(platform::dialogs::Result::Yes);
    int picker = 0;
    {
        Vigia<TFRMBancos> fecha([&](TFRMBancos& p) {
            ++picker;
            p.reject();
        });
        d->editbancoExit();
    }
    EXPECT_EQ(picker, 1);
    // Answering Yes and then cancelling the bank picker clears the edit.
    EXPECT_TRUE(d->editbanco->text().isEmpty());

    caixas.clear();
    d->editbanco->setText("104");
    d->editbancoExit();
    // A registered bank passes the exit check without any message box.
    EXPECT_TRUE(caixas.boxes().empty()) << Todas();
}

// No movement: the message and no preview; no dates: their messages.
TEST_F(Dialogo, SemMovimentoESemDatas) {
    Periodo("01/11/2018", "30/11/2018");
    // November has no movement, so nothing prints and only the message appears.
    EXPECT_TRUE(Imprime("extrato_vazio").isEmpty());
    EXPECT_TRUE(Mostrou(QApplication::applicationName(),
                        U8("Não existe movimentação no periodo especificado!")))
        << Todas();
    // An empty start date must be refused before any query runs.
    d->DataInicial->setDateValue(QDate());
    EXPECT_TRUE(Imprime("extrato_sem_data").isEmpty());
    EXPECT_TRUE(Mostrou(QApplication::applicationName(), "Entre com a data inicial")) << Todas();
    // Both dates are restored, then only the end date is cleared.
    Periodo("01/11/2018", "30/11/2018");
    d->DataFinal->setDateValue(QDate());
    EXPECT_TRUE(Imprime("extrato_sem_data_final").isEmpty());
    EXPECT_TRUE(Mostrou(QApplication::applicationName(), "Entre com a data final")) << Todas();
}

// The printed balances and totals of March equal the cash book's sums: before the period,
// money in and out, the balance at the end, and the grand total.
TEST_F(Dialogo, TotaisIguaisAoLivroCaixa) {
    Periodo("01/03/2018", "31/03/2018");
    const QString texto = Imprime("extrato_totais");
    ASSERT_FALSE(texto.isEmpty()) << Todas();
    EXPECT_TRUE(texto.contains("EXTRATO DE CONTAS CORRENTES"));
    EXPECT_TRUE(texto.contains("Periodo de 01/03/2018 ate 31/03/2018"));
    const QStringList contas = ContasComMovimento("2018-03-01", "2018-03-31");
    const QStringList anteriores = Linhas(texto, "Saldo Anterior");
    const QStringList totais = Linhas(texto, "Total . .");
    const QStringList atuais = Linhas(texto, "Saldo Atual");
    ASSERT_EQ(anteriores.size(), contas.size());
    ASSERT_EQ(totais.size(), contas.size());
    ASSERT_EQ(atuais.size(), contas.size());
    Money entradas, saidas;
    for (int i = 0; i < contas.size(); ++i) {
        const QString c = "O.CONTA = '" + contas[i] + "'";
        // The balance before the period is credits minus debits. A SUM over no rows is NULL, so an
        // account with nothing before March gives NULL here, which S turns into 0.
        const Money antes = S("SELECT SUM(O.CREDI) - SUM(O.DEBIT) FROM ORDCAI O WHERE " + c +
                              " AND O.DTLAN < '2018-03-01'");
        const QString marco = " AND O.DTLAN BETWEEN '2018-03-01' AND '2018-03-31'";
        const Money in = S("SELECT SUM(O.CREDI) FROM ORDCAI O WHERE " + c + marco);
        const Money out = S("SELECT SUM(O.DEBIT) FROM ORDCAI O WHERE " + c + marco);
        EXPECT_EQ(Valores(anteriores[i]), QStringList{Br(antes)}) << contas[i].toStdString();
        EXPECT_EQ(Valores(totais[i]), (QStringList{Br(in), Br(out)})) << contas[i].toStdString();
        // The closing balance is the opening one plus the money in minus the money out; for
        // example 100.00 + 30.00 - 20.00 = 110.00.
        EXPECT_EQ(Valores(atuais[i]), QStringList{Br(antes + in - out)}) << contas[i].toStdString();
        entradas += in;
        saidas += out;
    }
    // The grand total appears once and adds the month's in and out over every printed account.
    const QStringList geral = Linhas(texto, "Total Geral");
    ASSERT_EQ(geral.size(), 1);
    EXPECT_EQ(Valores(geral[0]), (QStringList{Br(entradas), Br(saidas)}));
}

// The screen's row opens the dialog on the screen's dates.
TEST_F(FundoExtrato, LinhaDaTelaAbreODialogo) {
    Mes(3);
    QDate ini, fim;
    // Reads the dialog's dates when it appears and rejects it, so the test can go on.
    Vigia<TFrmextrato> olha([&](TFrmextrato& x) {
        ini = x.DataInicial->DateValue();
        fim = x.DataFinal->DateValue();
        x.reject();
    });
    Clica(kExtrato);
    // The dialog opens on the month set by Mes(3): 1 to 31 March 2018.
    EXPECT_EQ(ini, QDate(2018, 3, 1));
    EXPECT_EQ(fim, QDate(2018, 3, 31));
    EXPECT_TRUE(tela->Marcada(kExtrato));
}

}  // namespace
