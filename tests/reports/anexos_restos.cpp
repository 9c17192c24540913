// The lists of commitments carried over unpaid (tables V-A to V-D, VI-A, VI-B) and the table
// of credit kinds (XVII): their statements read through the modules over the demo and small
// fixtures, and the seven lists rendered from the demo by the annex screen, their totals
// checked against sums computed by plain SQL over the commitments, their liquidations and
// payments.
#include <QRadioButton>

#include "anexos_support.h"
#include "reports/uDm_Anexo_TC17.h"
#include "reports/uDm_Anexo_TC5.h"
#include "shell/Configuracao.h"
#include "shell/UFiltroEntidade.h"

using namespace anexostest;
using platform::sql::Money;

namespace {

// Rows of the screen's list.
enum Linha { kVA = 23, kVB, kVC, kVD, kVIA, kVIB, kXVII };

using Registro = QVariantMap;

const char* const kPrefeitura = "PREFEITURA MUNICIPAL DE SÃO BENTO DO AGRESTE";

// What is still to pay of each commitment at the date D, from the commitments, their
// reversals and reinforcements, and their liquidations and payments (the sub-commitments
// of a commitment split into them, else its own liquidation and payment dates).
QString APagar(const QString& d) {
    const QString data = "'" + d + "'";
    const QString emp = "(SELECT COALESCE(SUM(A.VADEM), 0) FROM DESPES A WHERE A.DATAE <= " + data +
                        " AND (A.PKEMP = E.PKEMP OR (A.PKEMPA = E.PKEMP AND A.PKEMP <> E.PKEMP AND "
                        "(A.VADEM < 0 OR A.REFORCO = 'S'))))";
    const QString temSub = "EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = E.PKEMP)";
    return "SELECT E.PKEMP, E.FICHA, E.DATAE, " + emp + " AS EMP, CASE WHEN " + temSub +
           " THEN (SELECT COALESCE(SUM(S.VADEM), 0) FROM DESSUB S WHERE S.PKEMP = E.PKEMP AND "
           "S.DATAE <= " +
           data + ") WHEN E.DTLIQ <= " + data + " THEN " + emp + " ELSE 0 END AS LIQ, CASE WHEN " +
           temSub +
           " THEN (SELECT COALESCE(SUM(S.VAPAG), 0) FROM DESSUB S WHERE S.PKEMP = E.PKEMP AND "
           "S.DTPAG <= " +
           data + ") WHEN E.DTPAG <= " + data +
           " THEN COALESCE(E.VAPAG, 0) ELSE 0 END AS PAG FROM DESPES E WHERE E.VADEM > 0 AND "
           "COALESCE(E.REFORCO, '') <> 'S' AND (E.PKEMPA IS NULL OR E.PKEMPA = E.PKEMP) AND "
           "E.DATAE <= " +
           data;
}

const QString kFuncional = "COALESCE(D.CFPRO_ANT, B.CFPRO)";
const QString kFuncao = "SUBSTRING(" + kFuncional + " FROM 1 FOR 2)";
// The commitment's function and, but for health, its sub-function have names.
const QString kClassificado =
    " AND EXISTS (SELECT 1 FROM TABFUNCAO R WHERE R.FUNCAO = " + kFuncao + ") AND (" + kFuncao +
    " = '10' OR EXISTS (SELECT 1 FROM TABSUBFUNCAO S WHERE S.SUBFUNCAO = SUBSTRING(" + kFuncional +
    " FROM 4 FOR 3)))";

class Restos : public TelaAnexos {
protected:
    // The rows of the module's dataset while its preview is shown.
    template <class M>
    std::vector<Registro> Registros(M& m, void (M::*entrada)()) {
        std::vector<Registro> r;
        Vigia<platform::report::PreviewDialog> le([&](platform::report::PreviewDialog& p) {
            for (m.cdsREL.first(); !m.cdsREL.eof(); m.cdsREL.next()) {
                Registro linha;
                for (int i = 0; i < m.cdsREL.fieldCount(); ++i)
                    linha.insert(m.cdsREL.fieldDef(i).name, m.cdsREL.fieldValue(i));
                r.push_back(linha);
            }
            p.reject();
        });
        (m.*entrada)();
        return r;
    }
    template <class M>
    std::vector<Registro> Lista(int mes, void (M::*entrada)() = &M::imprime) {
        M m(tela.get());
        m.FormTag = mes;
        m.mes = U8("Março");
        return Registros(m, entrada);
    }
    std::vector<Registro> TiposDeCredito(int mes, const QString& filtro) {
        TdmAnexo_TC17 m(tela.get());
        m.FormTag = mes;
        m.mes = U8("Março");
        m.FILTRO = filtro;
        return Registros(m, &TdmAnexo_TC17::imprime);
    }
    static const Registro* Empenho(const std::vector<Registro>& rs, int pkemp) {
        for (const Registro& r : rs)
            if (r.value("PKEMP").toInt() == pkemp) return &r;
        return nullptr;
    }
    static Money M(const Registro& r, const char* campo) {
        return platform::sql::valueToMoney(r.value(QLatin1String(campo)));
    }

    // A commitment of 2018 (or any date) on a line, to supplier 901.
    void NovoEmpenho(int pkemp, int ficha, const char* datae, const char* valor,
                     const char* dtliq = "NULL", const char* vinculo = "'001', '001'") {
        Sql(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, TPEM, DATAE, VADEM, "
                           "DTLIQ, SUBEM, VINGRUPO, VINCODIGO) VALUES (%1, %1, %2, 901, 'OR', "
                           "'%3', %4, %5, 0, %6)")
                .arg(pkemp)
                .arg(ficha)
                .arg(QLatin1String(datae), QLatin1String(valor), QLatin1String(dtliq),
                     QLatin1String(vinculo)));
    }
    // A budget line of the city hall with its functional classification and fund link.
    void NovaLinha(int ficha, const char* cfpro, const char* vinculo = "'001', '001'") {
        Sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CFPRO, CATEC, VINGRUPO, "
                           "VINCODIGO, DOTAC, CREDITO, EXTRA) VALUES (%1, 1, '0200101', '%2', "
                           "'3.3.90.30.00', %3, 1000.00, 'OR', 'N')")
                .arg(ficha)
                .arg(QLatin1String(cfpro), QLatin1String(vinculo)));
    }

    // Two sums of one statement.
    std::pair<Money, Money> Par(const QString& sql) {
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase());
        platform::sql::Query q(c.get());
        q.setSql(sql);
        q.open();
        return {platform::sql::valueToMoney(q.fieldValue(0)),
                platform::sql::valueToMoney(q.fieldValue(1))};
    }
    // Processed and not processed still to pay at the end of March on the lines of `onde`.
    std::pair<Money, Money> AindaAPagar(const QString& onde) {
        return Par(
            "SELECT CAST(COALESCE(SUM(T.LIQ - T.PAG), 0) AS NUMERIC(15,2)), "
            "CAST(COALESCE(SUM(T.EMP - T.LIQ), 0) AS NUMERIC(15,2)) FROM (" +
            APagar("2018-03-31") +
            ") T JOIN DESDIS B ON B.FICHA = T.FICHA JOIN DESPES D ON D.PKEMP = T.PKEMP JOIN "
            "DESFOR F ON F.CODIF = D.CODIF JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA WHERE "
            "T.EMP - T.PAG > 0" +
            kClassificado + " AND " + onde);
    }
};

// The figures printed on the first line holding `marca`.
QStringList ValoresDe(const QString& texto, const QString& marca) {
    const QStringList linhas = Linhas(texto, marca);
    return linhas.isEmpty() ? QStringList{QStringLiteral("(sem linha)")} : Valores(linhas[0]);
}
// Two amounts as the lists print them: blank when zero.
QStringList Impressos(std::initializer_list<Money> valores) {
    QStringList r;
    for (Money v : valores)
        if (!v.isZero()) r << Br(v);
    return r;
}

// The fund link of a line, as V-A reads it.
const QString kVinculoDaLinha =
    " EXISTS (SELECT 1 FROM VINCODIGO V WHERE V.VINGRUPO = "
    "B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO)";

}  // namespace

// The lists stand on the last day of the reference month: every statement of a list reads
// the same date, so a commitment of each function dated that day is listed and one dated the
// next day is not.
TEST_F(Restos, DataFinalDoMes) {
    struct Caso {
        int mes;
        QDate fim;
    };
    for (const Caso& c : {Caso{1, QDate(2018, 1, 31)}, Caso{2, QDate(2018, 2, 28)},
                          Caso{12, QDate(2018, 12, 31)}}) {
        const QByteArray fim = c.fim.toString("yyyy-MM-dd").toLatin1();
        const QByteArray seguinte = c.fim.addDays(1).toString("yyyy-MM-dd").toLatin1();
        // Health (line 25501), education (25505) and administration (102).
        const int fichas[] = {25501, 25505, 102};
        for (int i = 0; i < 3; ++i) {
            NovoEmpenho(99001 + i, fichas[i], fim.constData(), "10.00");
            NovoEmpenho(99011 + i, fichas[i], seguinte.constData(), "10.00");
        }
        TdmAnexo_TC5A m(tela.get());
        m.FormTag = c.mes;
        EXPECT_EQ(m.DataFim(), c.fim) << c.mes;
        const auto rs = Registros(m, &TdmAnexo_TC5A::imprime);
        for (int i = 0; i < 3; ++i) {
            const Registro* r = Empenho(rs, 99001 + i);
            ASSERT_TRUE(r) << c.mes << " " << i;
            EXPECT_EQ(r->value("ORDEM").toInt(), i + 1);
            EXPECT_FALSE(Empenho(rs, 99011 + i)) << c.mes << " " << i;
        }
        Sql("DELETE FROM DESPES WHERE PKEMP BETWEEN 99001 AND 99013");
    }
    // The three statements take one parameter.
    EXPECT_EQ(TextoRestos({}).count(":data_fim"), 3);
}

// The consolidated list of the exercise classifies each commitment by function and kind of
// resource; the liquidation date shows only beside a processed amount; a commitment whose
// function (or, but for health, sub-function) has no name is left out.
TEST_F(Restos, ClassificacaoDoVA) {
    // The fund as a type-4 entity comes first in its function; its line of own resources in
    // education (25505) marked as FUNDEB 40 % stays own resources.
    Sql("UPDATE TABEMPRESA SET TIPO = 4 WHERE EMPRESA = 3");
    Sql("UPDATE DESDIS SET TIPO = 'FO' WHERE FICHA = 25505");
    NovaLinha(99101, "15.451.0001.2001");  // function without a name
    NovaLinha(99102, "12.999.0002.2003");  // education, sub-function without a name
    NovaLinha(99103, "10.999.0003.2004");  // health, sub-function without a name
    NovoEmpenho(99101, 99101, "2018-03-10", "100.00");
    NovoEmpenho(99102, 99102, "2018-03-10", "100.00");
    NovoEmpenho(99103, 99103, "2018-03-10", "100.00");
    NovoEmpenho(99104, 25501, "2018-03-10", "500.00", "'2018-04-10'");  // liquidated in April

    const auto rs = Lista<TdmAnexo_TC5A>(3);
    const QString prefeitura = U8(kPrefeitura);
    const QString previdencia = U8("FUNDO MUNICIPAL DE PREVIDÊNCIA SOCIAL DE SÃO BENTO DO AGRESTE");
    const QString fundeb = U8("Outros Recursos Vinculados (Sário, Educação, PNATE, etc.)");
    struct Caso {
        int pkemp;
        int ordem;
        const char* nomeFuncao;
        int fundo;  // 1 for an entity of type 4
        int ordemRecurso;
        QString recurso;
        QDate liquidacao;
        const char* processado;
        const char* naoProcessado;
    };
    const Caso casos[] = {
        {25501, 1, "10 - SAÚDE", 1, 1, previdencia + " - Recursos próprios", QDate(2018, 3, 20),
         "4200.00", "0"},
        {25502, 1, "10 - SAÚDE", 1, 2,
         previdencia + U8(" - Recursos vinculados (SUS, Convênios, etc.)"), QDate(), "0",
         "3100.00"},
        {99103, 1, "10 - SAÚDE", 2, 1, prefeitura + " - Recursos próprios", QDate(), "0", "100.00"},
        {99104, 1, "10 - SAÚDE", 1, 1, previdencia + " - Recursos próprios", QDate(), "0",
         "500.00"},
        {25503, 2, "12 - EDUCAÇÃO", 1, 3, "Fundeb 60%", QDate(2018, 3, 22), "5600.00", "0"},
        {25504, 2, "12 - EDUCAÇÃO", 1, 2, "Fundeb 40%", QDate(), "0", "2750.00"},
        {25505, 2, "12 - EDUCAÇÃO", 1, 1, U8("Recursos Próprios"), QDate(2018, 3, 28), "1800.00",
         "0"},
        {25506, 2, "12 - EDUCAÇÃO", 1, 4, fundeb, QDate(), "0", "950.00"},
        {25507, 3, "04 - ADMINISTRAÇÃO", 1, 1, U8("Recursos Próprios"), QDate(2018, 3, 27),
         "1320.00", "0"},
        {25511, 3, "09 - PREVIDÊNCIA SOCIAL", 1, 4, fundeb, QDate(2018, 3, 23), "1500.00", "0"},
    };
    for (const Caso& c : casos) {
        const Registro* r = Empenho(rs, c.pkemp);
        ASSERT_TRUE(r) << c.pkemp;
        EXPECT_EQ(r->value("ORDEM").toInt(), c.ordem) << c.pkemp;
        EXPECT_EQ(r->value("NOME_FUNCAO").toString(), U8(c.nomeFuncao)) << c.pkemp;
        EXPECT_EQ(r->value("ORDER_FUNDO").toInt(), c.fundo) << c.pkemp;
        EXPECT_EQ(r->value("ORDER_RECUR").toInt(), c.ordemRecurso) << c.pkemp;
        EXPECT_EQ(r->value("TIPO_RECUR").toString().trimmed(), c.recurso) << c.pkemp;
        EXPECT_EQ(r->value("DATALIQ").toDate(), c.liquidacao) << c.pkemp;
        EXPECT_EQ(M(*r, "PROCESSADO"), Money::parse(c.processado)) << c.pkemp;
        EXPECT_EQ(M(*r, "NPROCESSADO"), Money::parse(c.naoProcessado)) << c.pkemp;
    }
    EXPECT_FALSE(Empenho(rs, 99101));
    EXPECT_FALSE(Empenho(rs, 99102));

    // Printed in the order of the index: statement, function, entity kind, entity, kind of
    // resource, source, date.
    QStringList ordem;
    for (const Registro& r : rs)
        ordem << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(r.value("ORDEM").toInt())
                     .arg(r.value("FUNCAO").toString())
                     .arg(r.value("ORDER_FUNDO").toInt())
                     .arg(r.value("NOME").toString())
                     .arg(r.value("ORDER_RECUR").toInt());
    QStringList ordenada = ordem;
    std::stable_sort(ordenada.begin(), ordenada.end());
    EXPECT_EQ(ordem, ordenada);
}

// The court's names of the sources, by the fund link's code: en dashes and hyphens as the
// court writes them, "Outras Fontes" for a link without a code, none for a code the court
// does not name.
TEST_F(Restos, NomesDasFontes) {
    struct Caso {
        const char* codigo;  // NULL: none
        const char* nome;    // "": none
    };
    const Caso casos[] = {
        {"'05'", "Recursos do FUNDEB - Magistério"},
        {"'12'", "Recursos de Contribuições para o RPPS (Patronal, servidores e comp. financeira)"},
        {"'13'", "Recursos Ordinários – (Não vinculados)"},
        {"'21'", "Recursos do Salário-Educação"},
        {"'24'", "Recursos do Programa Nacional de Apoio ao Transporte Escolar – PNATE"},
        {"'31'", "Operações de Crédito – Saúde"},
        {"'99'", "Outras Fontes"},
        {"NULL", "Outras Fontes"},
        {"'01'", ""},
    };
    for (const Caso& c : casos) {
        Sql(QStringLiteral("UPDATE VINCODIGO SET VINCODIGO_TCE = %1 WHERE VINGRUPO = '001' AND "
                           "VINCODIGO = '001'")
                .arg(QLatin1String(c.codigo)));
        const auto rs = Lista<TdmAnexo_TC5A>(3);
        const Registro* r = Empenho(rs, 25501);
        ASSERT_TRUE(r) << c.codigo;
        EXPECT_EQ(r->value("NOME_FONTE_TCE").toString().trimmed(), U8(c.nome)) << c.codigo;
    }
}

// Beside the commitments of the exercise (V-A, V-B) the liquidation date shows only with a
// processed amount; beside the carried-over ones (V-C, V-D, VI) whenever there is one.
TEST_F(Restos, DataDeLiquidacaoPorLista) {
    // Liquidated in April, listed as of March: nothing processed yet.
    NovoEmpenho(99201, 25501, "2018-03-10", "500.00", "'2018-04-10'");
    NovoEmpenho(99202, 13001, "2017-12-01", "500.00", "'2018-04-10'");
    NovoEmpenho(99203, 131, "2018-03-10", "500.00", "'2018-04-10'", "'004', '001'");
    NovoEmpenho(99204, 25521, "2017-12-01", "500.00", "'2018-04-10'", "'004', '001'");
    Sql("UPDATE DESPES SET CFPRO_ANT = '04.122.0001.2001' WHERE PKEMP = 99202");
    Sql("UPDATE DESPES SET CFPRO_ANT = '09.272.0004.2006' WHERE PKEMP = 99204");
    // A cancellation puts 99204 in the VI lists.
    Sql("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) "
        "VALUES (99205, 99204, 99205, 25521, 901, '2018-03-05', -100.00, 0)");
    const QDate abril(2018, 4, 10);
    struct Caso {
        const char* lista;
        std::vector<Registro> registros;
        int pkemp;
        QDate data;
    };
    const Caso casos[] = {
        {"V-A", Lista<TdmAnexo_TC5A>(3), 99201, QDate()},
        {"V-B", Lista<TdmAnexo_TC5B>(3), 99203, QDate()},
        {"V-C", Lista<TdmAnexo_TC5C>(3), 99202, abril},
        {"V-D", Lista<TdmAnexo_TC5D>(3), 99204, abril},
        {"VI", Lista<TdmAnexo_TC6>(3, &TdmAnexo_TC6::imprime6A), 99204, abril},
    };
    for (const Caso& c : casos) {
        const Registro* r = Empenho(c.registros, c.pkemp);
        ASSERT_TRUE(r) << c.lista;
        EXPECT_EQ(r->value("DATALIQ").toDate(), c.data) << c.lista;
    }
}

// VI lists a carried-over commitment with a payment or a cancellation in the exercise, each
// amount under processed or not as its line says; cancellations are positive.
TEST_F(Restos, PagosECancelados) {
    Sql("UPDATE DESDIS SET RPROC = 'S' WHERE FICHA = 13001");  // 1745 processed
    const auto rs = Lista<TdmAnexo_TC6>(3, &TdmAnexo_TC6::imprime6B);
    struct Caso {
        int pkemp;
        const char* pagoProc;
        const char* pagoNProc;
        const char* anulaProc;
        const char* anulaNProc;
    };
    const Caso casos[] = {
        {13001, "3600.00", "0", "0", "0"},  // 1745: the rest paid in March, payment only
        {13004, "2400.00", "0", "0", "0"},  // 1702, on the same line: paid in January
        {13002, "0", "0", "0", "2000.00"},  // 1790: cancellation only
        {25521, "0", "0", "0", "1200.00"},  // the fund's, cancellation only
    };
    for (const Caso& c : casos) {
        const Registro* r = Empenho(rs, c.pkemp);
        ASSERT_TRUE(r) << c.pkemp;
        EXPECT_EQ(M(*r, "PAGOPROCESSADO"), Money::parse(c.pagoProc)) << c.pkemp;
        EXPECT_EQ(M(*r, "PAGONAOPROCESSADO"), Money::parse(c.pagoNProc)) << c.pkemp;
        EXPECT_EQ(M(*r, "ANULAPROCESSADO"), Money::parse(c.anulaProc)) << c.pkemp;
        EXPECT_EQ(M(*r, "ANULANAOPROCESSADO"), Money::parse(c.anulaNProc)) << c.pkemp;
    }
    // 1790 is still listed in February, before its cancellation, only if paid: it is not.
    EXPECT_FALSE(Empenho(Lista<TdmAnexo_TC6>(2, &TdmAnexo_TC6::imprime6A), 13002));
}

// XVII per kind of credit, for every entity, one entity and a group: the remaining
// appropriation is the updated one less the committed on every row; a kind without lines
// still has its row; extraordinary credits leave out what was committed on lines of
// accounts 3237... and 3211... but keep their credits.
TEST_F(Restos, TiposDeCreditos) {
    // An extraordinary line on 3211..., with a credit and a commitment.
    Sql("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CFPRO, CATEC, VINGRUPO, VINCODIGO, DOTAC, "
        "CREDITO, EXTRA, BALCO) VALUES (99301, 1, '0200201', '04.123.0001.2002', "
        "'3.3.90.39.00', '001', '001', 0, 'EX', 'N', '321110')");
    Sql("INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (99301, '255', 3, "
        "400.00, '2018-02-06')");
    NovoEmpenho(99301, 99301, "2018-03-06", "700.00");

    const auto todas = TiposDeCredito(3, {});
    ASSERT_EQ(todas.size(), 4u);
    const char* const tipos[] = {"Inicial", "Suplementares", "Especiais", "Extraordinários"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(todas[size_t(k)].value("ORDEM").toInt(), k + 1);
        EXPECT_EQ(todas[size_t(k)].value("TIPO").toString().trimmed(), U8(tipos[k]));
    }
    const Registro& ex = todas[3];
    EXPECT_EQ(M(ex, "INICIAL"), Money());
    EXPECT_EQ(M(ex, "ATUALIZADA"), Money::parse("13400.00"));
    EXPECT_EQ(M(ex, "EMPENHADO"), Money::parse("3000.00"));
    EXPECT_EQ(M(ex, "SALDO"), Money::parse("10400.00"));
    // The initial appropriation of the budget lines, the special credit of the demo.
    EXPECT_EQ(M(todas[0], "INICIAL"),
              Soma("SELECT SUM(DOTAC) FROM DESDIS WHERE (EXTRA = 'N' OR EXTRA IS NULL) AND "
                   "DOTAC > 0"));
    // Supplementary and special credits: lines without allocation, their credits and
    // commitments.
    for (const auto& [k, credito] : {std::pair{1, "OR"}, std::pair{2, "ES"}}) {
        const QString linhas =
            QStringLiteral(
                " DESDIS D ON D.FICHA = X.FICHA WHERE D.DOTAC = 0 AND D.CREDITO = "
                "'%1' AND (D.EXTRA = 'N' OR D.EXTRA IS NULL) AND EXTRACT(MONTH FROM ")
                .arg(QLatin1String(credito));
        EXPECT_EQ(M(todas[size_t(k)], "ATUALIZADA"),
                  Soma("SELECT SUM(X.VALOR) FROM DESALD X JOIN" + linhas + "X.DTLAN) <= 3"))
            << credito;
        EXPECT_EQ(M(todas[size_t(k)], "EMPENHADO"),
                  Soma("SELECT SUM(X.VADEM) FROM DESPES X JOIN" + linhas + "X.DATAE) <= 3"))
            << credito;
        EXPECT_FALSE(M(todas[size_t(k)], "EMPENHADO").isZero()) << credito;
    }

    // The chamber alone has no special nor extraordinary lines.
    const auto camara = TiposDeCredito(3, QStringLiteral(" and   d.EMPRESA = 2 "));
    ASSERT_EQ(camara.size(), 4u);
    EXPECT_EQ(M(camara[0], "INICIAL"),
              Soma("SELECT SUM(DOTAC) FROM DESDIS WHERE EMPRESA = 2 AND (EXTRA = 'N' OR EXTRA "
                   "IS NULL) AND DOTAC > 0"));
    for (int k : {2, 3})
        for (const char* campo :
             {"INICIAL", "ATUALIZADA", "EMPENHADO", "LIQUIDADO", "PAGO", "SALDO"})
            EXPECT_TRUE(M(camara[size_t(k)], campo).isZero()) << k << campo;

    // A group of the city hall and the fund: both conditions re-aliased outside.
    const auto grupo = TiposDeCredito(3, QStringLiteral(" and  (d.EMPRESA=1 OR d.EMPRESA=3) "));
    ASSERT_EQ(grupo.size(), 4u);
    EXPECT_EQ(M(grupo[0], "INICIAL"),
              Soma("SELECT SUM(DOTAC) FROM DESDIS WHERE EMPRESA IN (1, 3) AND (EXTRA = 'N' OR "
                   "EXTRA IS NULL) AND DOTAC > 0"));
    EXPECT_EQ(M(grupo[3], "EMPENHADO"), Money::parse("3000.00"));

    for (const auto* rs : {&todas, &camara, &grupo})
        for (const Registro& r : *rs)
            EXPECT_EQ(M(r, "SALDO"), M(r, "ATUALIZADA") - M(r, "EMPENHADO"))
                << r.value("TIPO").toString().toStdString();
}

// The seven lists of March printed through the screen from the demo: their totals and
// subtotals against sums of the commitments, liquidations and payments.
TEST_F(Restos, SeteListasDeMarco) {
    Mes(3);
    const QString total = U8("TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS");

    {  // V-A: budget lines with a fund link.
        const QString texto = ImprimeTexto(kVA, "tabela_va");
        ASSERT_FALSE(texto.isEmpty()) << Todas();
        EXPECT_TRUE(texto.contains("ANEXO TC - V-A"));
        EXPECT_TRUE(texto.contains(U8("Março/2018")));
        const QString base = "B.EXTRA = 'N' AND" + kVinculoDaLinha;
        const auto [p, n] = AindaAPagar(base);
        EXPECT_FALSE(p.isZero());
        EXPECT_EQ(ValoresDe(texto, total), Impressos({p, n}));
        const auto [ps, ns] = AindaAPagar(base + " AND " + kFuncao + " = '10'");
        EXPECT_EQ(ValoresDe(texto, U8("Subtotal da Função 10 - SAÚDE")), Impressos({ps, ns}));
        const auto [pf, nf] = AindaAPagar(base + " AND B.TIPO = 'FM' AND " + kFuncao + " <> '10'");
        EXPECT_EQ(ValoresDe(texto, "Subtotal do Fundeb 60%"), Impressos({pf, nf}));
        EXPECT_TRUE(texto.contains("FUNÇÃO"));
        EXPECT_TRUE(texto.contains("Recursos Próprios"));
    }
    const QString rpps = U8("TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS DO RPPS");
    {  // V-B: the fund's budget lines.
        const QString texto = ImprimeTexto(kVB, "tabela_vb");
        ASSERT_FALSE(texto.isEmpty()) << Todas();
        EXPECT_TRUE(texto.contains("ANEXO TC - V-B"));
        EXPECT_TRUE(
            texto.contains(U8("DO REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL, INSCRITOS NO EXERCÍCIO")));
        const auto [p, n] = AindaAPagar("B.EXTRA = 'N' AND E.TIPO = 8 AND" + kVinculoDaLinha);
        EXPECT_FALSE(p.isZero());
        EXPECT_EQ(ValoresDe(texto, rpps), Impressos({p, n}));
    }
    // Carried-over lines, with the commitment's fund link (V-C) or the line's (V-D).
    const QString vinculoDoEmpenho =
        " EXISTS (SELECT 1 FROM VINCODIGO V WHERE V.VINGRUPO = "
        "D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO)";
    {
        const QString texto = ImprimeTexto(kVC, "tabela_vc");
        ASSERT_FALSE(texto.isEmpty()) << Todas();
        EXPECT_TRUE(texto.contains("ANEXO TC - V-C"));
        const QString base = "B.BALCO LIKE '3211%' AND" + vinculoDoEmpenho;
        const auto [p, n] = AindaAPagar(base);
        EXPECT_FALSE(n.isZero());
        EXPECT_EQ(ValoresDe(texto, total), Impressos({p, n}));
        const auto [pa, na] = AindaAPagar(base + " AND " + kFuncao + " = '04'");
        EXPECT_EQ(ValoresDe(texto, U8("Subtotal da Função 04 - ADMINISTRAÇÃO")),
                  Impressos({pa, na}));
    }
    {
        const QString texto = ImprimeTexto(kVD, "tabela_vd");
        ASSERT_FALSE(texto.isEmpty()) << Todas();
        EXPECT_TRUE(texto.contains("ANEXO TC - V-D"));
        const auto [p, n] =
            AindaAPagar("B.BALCO LIKE '3211%' AND E.TIPO = 8 AND" + kVinculoDaLinha);
        EXPECT_EQ(n, Money::parse("3300.00"));
        EXPECT_EQ(ValoresDe(texto, rpps), Impressos({p, n}));
    }
    // VI: payments and cancellations of 2018 up to March of the commitments of earlier years.
    const QString anteriores =
        " FROM DESPES D JOIN DESDIS B ON B.FICHA = D.FICHA WHERE D.VADEM > 0 AND D.DATAE < "
        "'2018-01-01' AND COALESCE(D.REFORCO, '') <> 'S' AND (D.PKEMPA IS NULL OR D.PKEMPA = "
        "D.PKEMP) AND B.BALCO LIKE '3211%' AND" +
        kVinculoDaLinha + " AND EXISTS (SELECT 1 FROM TABFUNCAO R WHERE R.FUNCAO = " + kFuncao +
        ")";
    const QString pago =
        "COALESCE((SELECT SUM(S.VAPAG) FROM DESSUB S WHERE S.PKEMP = D.PKEMP AND S.DTPAG "
        "BETWEEN '2018-01-01' AND '2018-03-31'), CASE WHEN D.DTPAG BETWEEN '2018-01-01' AND "
        "'2018-03-31' THEN D.VAPAG ELSE 0 END, 0)";
    const QString cancelado =
        "COALESCE((SELECT -SUM(A.VADEM) FROM DESPES A WHERE A.PKEMPA = D.PKEMP AND A.PKEMP <> "
        "D.PKEMP AND A.VADEM < 0 AND A.DATAE BETWEEN '2018-01-01' AND '2018-03-31'), 0)";
    const auto porProcessamento = [&](const QString& valor, const QString& onde = {}) {
        return Par("SELECT CAST(COALESCE(SUM(CASE WHEN B.RPROC = 'S' THEN " + valor +
                   " END), 0) AS NUMERIC(15,2)), CAST(COALESCE(SUM(CASE WHEN B.RPROC = 'S' THEN "
                   "0 ELSE " +
                   valor + " END), 0) AS NUMERIC(15,2))" + anteriores + onde);
    };
    const QString anterioresTotal =
        U8("TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS DE EXERCÍCIOS ANTERIORES");
    {
        const QString texto = ImprimeTexto(kVIA, "tabela_via");
        ASSERT_FALSE(texto.isEmpty()) << Todas();
        EXPECT_TRUE(texto.contains("ANEXO TC - VIA"));
        EXPECT_TRUE(texto.contains("Valor pago R$"));
        EXPECT_TRUE(texto.contains(U8("PAGOS NO EXERCÍCIO")));
        const auto [p, n] = porProcessamento(pago);
        // 3,600.00 + 2,400.00 + 3,150.00, all on lines of processed commitments.
        EXPECT_EQ(p, Money::parse("9150.00"));
        EXPECT_EQ(n, Money());
        EXPECT_EQ(ValoresDe(texto, anterioresTotal), Impressos({p, n}));
        const auto [pl, nl] = porProcessamento(pago, " AND " + kFuncao + " = '01'");
        EXPECT_EQ(ValoresDe(texto, U8("Subtotal da Função 01 - LEGISLATIVA")), Impressos({pl, nl}));
    }
    {
        const QString texto = ImprimeTexto(kVIB, "tabela_vib");
        ASSERT_FALSE(texto.isEmpty()) << Todas();
        EXPECT_TRUE(texto.contains("ANEXO TC - VIB"));
        EXPECT_TRUE(texto.contains("Valor Cancelado R$"));
        EXPECT_TRUE(texto.contains(U8("CANCELADOS NO EXERCÍCIO")));
        const auto [p, n] = porProcessamento(cancelado);
        EXPECT_EQ(n, Money::parse("3200.00"));  // 2,000.00 + 1,200.00
        EXPECT_EQ(ValoresDe(texto, anterioresTotal), Impressos({p, n}));
        const auto [pp, np] = porProcessamento(cancelado, " AND " + kFuncao + " = '09'");
        EXPECT_EQ(np, Money::parse("1200.00"));
        EXPECT_EQ(ValoresDe(texto, U8("Subtotal da Função 09 - PREVIDÊNCIA SOCIAL")),
                  Impressos({pp, np}));
    }
    for (int linha = kVA; linha <= kVIB; ++linha) EXPECT_TRUE(tela->Marcada(linha)) << linha;
}

// XVII through the screen: the entity filter first, with the alias of the expense lines;
// the totals of a group of entities against the sums of their lines and movement.
TEST_F(Restos, TiposDeCreditosPelaTela) {
    Sql(U8("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (9, 'PREFEITURA E PREVIDÊNCIA')"));
    Sql("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (9, 1)");
    Sql("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (9, 3)");
    Mes(3);
    QString alias;
    Vigia<TFrmFiltroEntidade> escolhe([&](TFrmFiltroEntidade& f) {
        alias = f.TABELA_ENT;
        f.REntidadeItem(2)->click();
        f.edgrupo->setText("9");
        f.btnimprimirClick();
    });
    const QString texto = ImprimeTexto(kXVII, "tabela_xvii");
    ASSERT_FALSE(texto.isEmpty()) << Todas();
    EXPECT_EQ(alias, "d");
    EXPECT_TRUE(texto.contains(U8("TIPOS DE CRÉDITOS")));
    EXPECT_TRUE(texto.contains("ANEXO TC - XVII"));
    EXPECT_TRUE(texto.contains(U8("Saldo da dotação (i)=(e-f)")));
    // The lines of the four kinds, the extraordinary ones on 3237... and 3211... left out.
    const QString linhas =
        " FROM DESDIS D WHERE D.EMPRESA IN (1, 3) AND (D.EXTRA = 'N' OR D.EXTRA IS NULL) AND "
        "(D.DOTAC > 0 OR (D.DOTAC = 0 AND (D.CREDITO IN ('OR', 'ES') OR (D.CREDITO = 'EX' AND "
        "D.BALCO NOT LIKE '3237%' AND D.BALCO NOT LIKE '3211%'))))";
    const Money inicial = Soma("SELECT SUM(D.DOTAC)" + linhas);
    const Money creditos = Soma(
        "SELECT SUM(S.VALOR) FROM DESALD S JOIN DESDIS D ON D.FICHA = S.FICHA WHERE D.EMPRESA IN "
        "(1, 3) AND (D.EXTRA = 'N' OR D.EXTRA IS NULL) AND (D.DOTAC > 0 OR (D.DOTAC = 0 AND "
        "D.CREDITO IN ('OR', 'ES', 'EX'))) AND EXTRACT(MONTH FROM S.DTLAN) <= 3");
    const QString doGrupo = " AND E.FICHA IN (SELECT D.FICHA" + linhas + ")";
    const Money empenhado = Soma(
        "SELECT SUM(E.VADEM) - COALESCE(SUM(E.ANULA), 0) FROM DESPES E WHERE "
        "EXTRACT(MONTH FROM E.DATAE) <= 3" +
        doGrupo);
    const Money pago =
        Soma(
            "SELECT SUM(S.VAPAG) FROM DESSUB S JOIN DESPES E ON E.PKEMP = S.PKEMP WHERE "
            "EXTRACT(MONTH FROM S.DTPAG) <= 3 AND S.VAPAG <> 0" +
            doGrupo) +
        Soma(
            "SELECT SUM(E.VAPAG) FROM DESPES E WHERE EXTRACT(MONTH FROM E.DTPAG) <= 3 AND "
            "E.VAPAG <> 0 AND NOT EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = E.PKEMP)" +
            doGrupo);
    const QStringList totais = ValoresDe(texto, "TOTAL");
    ASSERT_EQ(totais.size(), 6) << texto.toStdString();
    EXPECT_EQ(totais[0], Br(inicial));
    EXPECT_EQ(totais[1], Br(inicial + creditos));
    EXPECT_EQ(totais[2], Br(empenhado));
    EXPECT_EQ(totais[4], Br(pago));
    EXPECT_EQ(totais[5], Br(inicial + creditos - empenhado));
    EXPECT_TRUE(tela->Marcada(kXVII));
}

// The user's layout file of each list: V-A and V-B read theirs from the report-template
// folder (a broken one stops the list naming it); the others have none, so a file under
// their names changes nothing. V-A printed with a copy of its layout shows the copy.
TEST_F(Restos, ArquivosDeModelo) {
    Mes(3);
    struct Caso {
        int linha;
        const char* arquivo;
        bool lido;
    };
    const Caso casos[] = {
        {kVA, "ORVIK_FrmAnexo_TC5A.RTM", true},    {kVB, "ORVIK_FrmAnexo_TC5B.RTM", true},
        {kVC, "ORVIK_FrmAnexo_TC5C.RTM", false},   {kVD, "ORVIK_FrmAnexo_TC5D.RTM", false},
        {kVIA, "ORVIK_FrmAnexo_TC6A.RTM", false},  {kVIB, "ORVIK_FrmAnexo_TC6B.RTM", false},
        {kXVII, "ORVIK_FrmAnexo_TC17.RTM", false},
    };
    Vigia<TFrmFiltroEntidade> consolidado([](TFrmFiltroEntidade& f) { f.btnimprimirClick(); });
    consolidado.repetindo();
    for (const Caso& c : casos) {
        QFile arquivo(shell::RetornaCaminho("RTM") + QString::fromLatin1(c.arquivo));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("{ isto não é um modelo");
        arquivo.close();
        caixas.clear();
        const QString texto = ImprimeTexto(c.linha, "quebrado");
        EXPECT_EQ(texto.isEmpty(), c.lido) << c.arquivo;
        EXPECT_EQ(Contem(QString::fromLatin1(c.arquivo)), c.lido) << c.arquivo << Todas();
        ASSERT_TRUE(arquivo.remove());
    }

    QFile interno(":/forms/reports/TdmAnexo_TC5A.json");
    ASSERT_TRUE(interno.open(QIODevice::ReadOnly));
    QString json = QString::fromUtf8(interno.readAll());
    ASSERT_TRUE(json.contains("ESTADO DE VELMORANTE"));
    json.replace("ESTADO DE VELMORANTE", U8("MODELO DO USUÁRIO"));
    QFile arquivo(shell::RetornaCaminho("RTM") + "ORVIK_FrmAnexo_TC5A.RTM");
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(json.toUtf8());
    arquivo.close();
    const QString texto = ImprimeTexto(kVA, "modelo");
    EXPECT_TRUE(texto.contains(U8("MODELO DO USUÁRIO")));
    EXPECT_TRUE(texto.contains("ANEXO TC - V-A"));
    EXPECT_FALSE(texto.contains("ESTADO DE VELMORANTE"));
}
