// The revenue annexes rendered from the demo by a click on the annex screen, their figures
// checked against totals computed by plain SQL over the revenue lines, receipts and goals.
#include "anexos_support.h"
#include "reports/uDm_Anexo_II.h"
#include "shell/Configuracao.h"

using namespace anexostest;
using platform::sql::Money;

namespace {

// Budget revenue lines (extra-budget ones left out) whose code starts with a prefix.
const char* const kLinhas =
    " FROM RECDIS R WHERE COALESCE(R.EXTRA, 'N') <> 'S' AND R.CODRE IS NOT NULL";

// Negative amounts in parentheses, as the differences of TC-03 print.
QString Parenteses(Money m) { return m < Money() ? "(" + Br(-m) + ")" : Br(m); }

class Receita : public TelaAnexos {
protected:
    QString Filtro(const QString& prefixo, const QString& grupo) const {
        QString f = kLinhas + QStringLiteral(" AND R.CODRE LIKE '%1%'").arg(prefixo);
        if (!grupo.isEmpty())
            f += QStringLiteral(" AND R.VINGRUPO = '%1'").arg(QString(grupo).replace("'", "''"));
        return f;
    }
    Money Previsto(const QString& prefixo, const QString& grupo = {}) {
        return Soma("SELECT CAST(COALESCE(SUM(R.TOTOR), 0) AS NUMERIC(15,2))" +
                    Filtro(prefixo, grupo));
    }
    Money Arrecadado(const QString& prefixo, const QString& de, const QString& ate,
                     const QString& grupo = {}) {
        return Soma(
            "SELECT CAST(COALESCE(SUM(E.VAREC), 0) AS NUMERIC(15,2)) FROM RECEIT E "
            "WHERE E.DTLAN >= '" +
            de + "' AND E.DTLAN <= '" + ate + "' AND E.FICHA IN (SELECT R.FICHA" +
            Filtro(prefixo, grupo) + ")");
    }
};

// TC-02 for one period and fund-link group: each checked code (and the totals) prints its
// forecast, the collection of the period and of the year, and what is left to collect.
struct CasoII {
    const char* nome;
    int mes;
    const char* grupo;
    const char* inicio;  // first day of "No Mês"
    const char* fim;
};

void PrintTo(const CasoII& c, std::ostream* os) { *os << c.nome; }

class AnexoII : public Receita, public ::testing::WithParamInterface<CasoII> {};

}  // namespace

TEST_P(AnexoII, ValoresIguaisAosDasReceitas) {
    const CasoII& c = GetParam();
    // A receipt of 1 January counts in the year, never in January's period (from the 2nd).
    Sql("INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1501, 777.77, '2018-01-01')");
    const QString grupo = QString::fromLatin1(c.grupo);
    if (!grupo.isEmpty())
        tela->DefineExecutor(1, [&](const TfrmPE_ANEXOS::Pedido& p, QWidget* dono) {
            TdmAnexo_II m(dono);
            m.DTAINICIO = p.DTAINICIO;
            m.DTAFIM = p.DTAFIM;
            m.Vingrupo = grupo;
            m.imprime();
        });
    Mes(c.mes);
    const QString texto = ImprimeTexto(1, QString::fromLatin1(c.nome));
    ASSERT_FALSE(texto.isEmpty()) << Todas();
    EXPECT_TRUE(texto.contains("BALANCETE ORÇAMENTÁRIO DAS RECEITAS"));
    EXPECT_TRUE(
        texto.contains(QStringLiteral("%1 até %2")
                           .arg(QDate::fromString(c.inicio, Qt::ISODate).toString("dd/MM/yyyy"),
                                QDate::fromString(c.fim, Qt::ISODate).toString("dd/MM/yyyy"))));
    EXPECT_TRUE(texto.contains("PREFEITURA MUNICIPAL DE SÃO BENTO DO AGRESTE"));

    struct Linha {
        const char* rotulo;  // the code, or "TOTAIS"
        const char* prefixo;
    };
    for (const Linha& l : {Linha{"1000.00.00.00", "1"}, Linha{"1700.00.00.00", "17"},
                           Linha{"1112.02.00.00", "1112.02"}, Linha{"9721.01.02.00", "9721.01.02"},
                           Linha{"TOTAIS", ""}}) {
        const QString prefixo = QString::fromLatin1(l.prefixo);
        const Money previsto = Previsto(prefixo, grupo);
        const Money mes = Arrecadado(prefixo, c.inicio, c.fim, grupo);
        const Money atual = Arrecadado(prefixo, "2018-01-01", c.fim, grupo);
        const QStringList linhas = Linhas(texto, QString::fromLatin1(l.rotulo));
        if (QLatin1String(l.rotulo) == QLatin1String("TOTAIS")) {
            ASSERT_EQ(linhas.size(), 1) << texto.toStdString();
            EXPECT_EQ(Valores(linhas[0]),
                      (QStringList{Br(previsto), Br(mes), Br(atual), Br(previsto - atual)}));
            continue;
        }
        if (previsto.isZero() && atual.isZero()) {
            for (const QString& linha : linhas)
                EXPECT_TRUE(Valores(linha).isEmpty()) << linha.toStdString();
            continue;
        }
        ASSERT_EQ(linhas.size(), 1) << l.rotulo << "\n" << texto.toStdString();
        EXPECT_EQ(Valores(linhas[0]), SemZeros({previsto, mes, atual, previsto - atual}))
            << l.rotulo;
    }
    // The receipt of 1 January, on the IPTU line of the fund-link group 001.
    if (c.mes == 1 && (grupo.isEmpty() || grupo == QLatin1String("001"))) {
        const QStringList iptu = Valores(Linhas(texto, "1112.02.00.00").value(0));
        ASSERT_EQ(iptu.size(), 4);
        EXPECT_NE(iptu[1], iptu[2]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Anexos, AnexoII,
    ::testing::Values(CasoII{"Janeiro", 1, "", "2018-01-02", "2018-01-31"},
                      CasoII{"Marco", 3, "", "2018-03-01", "2018-03-31"},
                      CasoII{"MarcoGrupo001", 3, "001", "2018-03-01", "2018-03-31"},
                      CasoII{"JaneiroGrupo002", 1, "002", "2018-01-02", "2018-01-31"},
                      // A group is a value, never SQL: this one matches no line.
                      CasoII{"GrupoComAspas", 3, "' OR ''='", "2018-03-01", "2018-03-31"}),
    [](const auto& info) { return std::string(info.param.nome); });

// TC-03 for a bimester: the goals and collection of two first-level codes and the summary of
// the bimesters up to it, whose last accumulated difference is the total difference.
// The summary line of a bimester (not the heading "nº Bimestre de 2018").
QStringList Resumo(const QString& texto, int bimestre) {
    QStringList r;
    for (const QString& l : Linhas(texto, QStringLiteral("%1º Bimestre").arg(bimestre)))
        if (!l.contains(QLatin1String("Bimestre de"))) r << l;
    return r;
}

class AnexoIII : public Receita, public ::testing::WithParamInterface<int> {};

TEST_P(AnexoIII, MetasEResumoIguaisAosDasReceitas) {
    const int bimestre = GetParam();
    Mes(2 * bimestre);
    const QString texto = ImprimeTexto(2, QStringLiteral("tc03_bimestre%1").arg(bimestre));
    ASSERT_FALSE(texto.isEmpty()) << Todas();
    EXPECT_TRUE(texto.contains(QStringLiteral("%1º Bimestre de 2018").arg(bimestre)));
    const QStringList linhas = texto.split(u'\n');
    const char* const meses[] = {"VJANEIRO+VFEVEREIRO", "VMARCO+VABRIL",
                                 "VMAIO+VJUNHO",        "VJULHO+VAGOSTO",
                                 "VSETEMBRO+VOUTUBRO",  "VNOVEMBRO+VDEZEMBRO"};
    auto limites = [](int b) {
        const QDate ini(2018, 2 * b - 1, b == 1 ? 2 : 1);
        const QDate fim = QDate(2018, 2 * b, 1).addMonths(1).addDays(-1);
        return std::pair{ini.toString(Qt::ISODate), fim.toString(Qt::ISODate)};
    };
    const auto [ini, fim] = limites(bimestre);

    // A first-level category prints its code and name only.
    ASSERT_EQ(Linhas(texto, "1000.00.00.00").size(), 1);
    EXPECT_TRUE(Valores(Linhas(texto, "1000.00.00.00")[0]).isEmpty());
    for (const char* codigo : {"1100.00.00.00", "9700.00.00.00"}) {
        const QString prefixo = QString::fromLatin1(codigo).left(2);
        const QString onde = QStringLiteral(" FROM PREREC WHERE CODRE = '%1'").arg(codigo);
        const Money previsto = Soma("SELECT TOTAL" + onde);
        const Money meta = Soma(QStringLiteral("SELECT ") + meses[bimestre - 1] + onde);
        const Money metaAno = Soma(
            "SELECT VJANEIRO+VFEVEREIRO+VMARCO+VABRIL+VMAIO+VJUNHO+VJULHO+"
            "VAGOSTO+VSETEMBRO+VOUTUBRO+VNOVEMBRO+VDEZEMBRO" +
            onde);
        const Money noBimestre = Arrecadado(prefixo, ini, fim);
        const Money noAno = Arrecadado(prefixo, "2018-01-01", fim);
        qsizetype i = 0;
        while (i < linhas.size() && !linhas[i].contains(QLatin1String(codigo))) ++i;
        ASSERT_LT(i + 1, linhas.size()) << codigo;
        EXPECT_EQ(Valores(linhas[i]), (QStringList{Br(previsto), Br(meta), Br(noBimestre),
                                                   Parenteses(noBimestre - meta)}))
            << codigo;
        EXPECT_EQ(Valores(linhas[i + 1]),
                  (QStringList{Br(metaAno), Br(noAno), Parenteses(noAno - metaAno)}))
            << codigo;
    }

    // The summary: one line per bimester up to the chosen one.
    Money acumulado, metas, arrecadados;
    for (int b = 1; b <= bimestre; ++b) {
        const auto [de, ate] = limites(b);
        const Money meta = Soma(QStringLiteral("SELECT SUM(") + meses[b - 1] + ") FROM PREREC");
        const Money arrecadado = Soma(
            "SELECT SUM(VAREC) FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA = "
            "RECEIT.FICHA WHERE DTLAN >= '" +
            de + "' AND DTLAN <= '" + ate + "' AND EXTRA = 'N'");
        acumulado += arrecadado - meta;
        metas += meta;
        arrecadados += arrecadado;
        const QStringList linha = Resumo(texto, b);
        ASSERT_EQ(linha.size(), 1) << b;
        EXPECT_EQ(Valores(linha[0]),
                  (QStringList{Br(meta), Br(arrecadado), Parenteses(arrecadado - meta),
                               Parenteses(acumulado)}))
            << b;
    }
    EXPECT_TRUE(Resumo(texto, bimestre + 1).isEmpty());
    const QStringList total = Linhas(texto, "Total .....");
    ASSERT_EQ(total.size(), 2);  // the goals' total and the summary's
    EXPECT_EQ(Valores(total[1]), (QStringList{Br(metas), Br(arrecadados), Parenteses(acumulado),
                                              Parenteses(acumulado)}));
}

INSTANTIATE_TEST_SUITE_P(Anexos, AnexoIII, ::testing::Values(1, 6));

// TC-08 in March: the totals, the FUNDEB deduction with its difference in the column
// "PARA (-)" with its sign, and a line without forecast whose collection is a difference for
// more; no line without a name.
TEST_F(Receita, AnexoVIIIComDeducaoELinhaSemPrevisao) {
    Sql(
        U8("INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1325.01.09.00', 'RENDIMENTOS SEM "
           "PREVISÃO', 'S')"));
    Sql("INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) "
        "VALUES (1599, '1325.01.09.00', 3, 'N', 0)");
    Sql("INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1599, 100.00, '2018-03-20')");
    Mes(3);
    const QString texto = ImprimeTexto(7, "tc08_marco");
    ASSERT_FALSE(texto.isEmpty()) << Todas();
    EXPECT_TRUE(texto.contains("COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA"));
    EXPECT_TRUE(texto.contains("01/03/2018 até 31/03/2018"));
    EXPECT_TRUE(texto.contains("SECRETÁRIO DE FINANÇAS"));

    const std::vector<Palavra> palavras = Palavras(ultimoPdf);
    // 0: under "PARA (+)", 1: under "PARA (-)".
    auto coluna = [&](const char* marca, const QString& valor) {
        return ColunaDe(palavras, U8(marca), valor, "(+)", "(-)");
    };

    const Money p = Previsto("");
    const Money mes = Arrecadado("", "2018-03-01", "2018-03-31");
    const Money a = Arrecadado("", "2018-01-01", "2018-03-31");
    ASSERT_LT(a, p);
    const QStringList totais = Linhas(texto, "TOTAIS");
    ASSERT_EQ(totais.size(), 1);
    EXPECT_EQ(Valores(totais[0]), (QStringList{Br(p), Br(mes), Br(a), Br(p - a)}));
    EXPECT_TRUE(totais[0].contains(" 0.00 ")) << totais[0].toStdString();

    // The deduction: compared on absolute values, its shortfall keeps the minus sign.
    const Money pd = Previsto("9721.01.02");
    const Money ad = Arrecadado("9721.01.02", "2018-01-01", "2018-03-31");
    const QStringList deducao = Linhas(texto, "DEDUÇÃO DO FPM PARA FORMAÇÃO DO FUNDEB");
    ASSERT_EQ(deducao.size(), 1);
    const QString falta = Br(pd - ad);
    ASSERT_TRUE(falta.startsWith('-'));
    EXPECT_EQ(Valores(deducao[0]).constLast(), falta);
    EXPECT_EQ(coluna("FORMAÇÃO", falta), 1) << deducao[0].toStdString();

    // The line without forecast: 100,00 collected is 100,00 for more.
    const QStringList semPrevisao = Linhas(texto, "RENDIMENTOS SEM PREVISÃO");
    ASSERT_EQ(semPrevisao.size(), 1);
    EXPECT_EQ(Valores(semPrevisao[0]), (QStringList{"100,00", "100,00", "100,00"}));
    EXPECT_EQ(coluna("PREVISÃO", "100,00"), 0) << semPrevisao[0].toStdString();

    // A line that collected above its forecast (the ISS line) also differs for more.
    const QStringList iss = Linhas(texto, "ISS - PRÓPRIO");
    ASSERT_EQ(iss.size(), 1);
    const Money excesso =
        Arrecadado("1113.05.01", "2018-01-01", "2018-03-31") - Previsto("1113.05.01");
    ASSERT_LT(Money(), excesso);
    EXPECT_EQ(coluna("PRÓPRIO", Br(excesso)), 0) << iss[0].toStdString();

    // Every line with amounts carries a name: levels a line does not have add nothing.
    static const QRegularExpression letra(QStringLiteral("\\p{L}"));
    for (const QString& linha : texto.split(u'\n'))
        if (!Valores(linha).isEmpty()) {
            EXPECT_TRUE(linha.contains(letra)) << linha.toStdString();
        }
}

// The user's layout file in the report-template folder replaces the built-in layout while the
// labels filled by the module still print; without it the built-in one returns, and a broken
// file stops the print with an error naming it.
TEST_F(TelaAnexos, ModeloDoUsuarioSubstituiOLayout) {
    const QString rtm = shell::RetornaCaminho("RTM") + "ORVIK_FrmAnexo_II.RTM";
    QFile arquivo(rtm);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(R"({
      "name": "relatorio",
      "page": {"paper": "A4", "orientation": "portrait"},
      "pipeline": "ppDBPipeline1",
      "pageHeader": {"name": "ppHeaderBand1", "height": 20, "elements": [
        {"type": "label", "name": "Nome", "left": 0, "top": 0, "width": 190, "height": 5},
        {"type": "label", "name": "MesRef", "left": 0, "top": 6, "width": 190, "height": 5},
        {"type": "label", "left": 0, "top": 12, "width": 190, "height": 5,
         "caption": "MODELO DA PREFEITURA"},
        {"type": "label", "name": "Titulo", "left": 0, "top": 20, "width": 1, "height": 1},
        {"type": "label", "name": "lblSumPrev", "left": 0, "top": 20, "width": 1, "height": 1},
        {"type": "label", "name": "lblSumMes", "left": 0, "top": 20, "width": 1, "height": 1},
        {"type": "label", "name": "lblSumAtual", "left": 0, "top": 20, "width": 1, "height": 1},
        {"type": "label", "name": "lblSumArrec", "left": 0, "top": 20, "width": 1, "height": 1}]},
      "detail": {"name": "ppDetailBand1", "height": 5, "elements": [
        {"type": "dbText", "name": "ppDBText1", "field": "NIVEL", "left": 0, "top": 0,
         "width": 40, "height": 4}]}
    })");
    arquivo.close();
    auto pagina = [&] {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {ultimoPdf});
        info.waitForFinished(60000);
        return Linhas(QString::fromUtf8(info.readAllStandardOutput()), "Page size").value(0);
    };

    Mes(1);
    QString texto = ImprimeTexto(1, "usuario");
    EXPECT_TRUE(texto.contains("MODELO DA PREFEITURA")) << Todas();
    EXPECT_TRUE(texto.contains("PREFEITURA MUNICIPAL DE SÃO BENTO DO AGRESTE"));
    EXPECT_TRUE(texto.contains("02/01/2018 até 31/01/2018"));
    EXPECT_FALSE(texto.contains("Classificação Orçamentária"));
    EXPECT_TRUE(pagina().contains("595 x 842")) << pagina().toStdString();  // portrait

    ASSERT_TRUE(QFile::remove(rtm));
    texto = ImprimeTexto(1, "padrao");
    EXPECT_FALSE(texto.contains("MODELO DA PREFEITURA"));
    EXPECT_TRUE(texto.contains("Classificação Orçamentária"));
    EXPECT_TRUE(pagina().contains("842 x 595")) << pagina().toStdString();  // landscape

    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("{ isto não é um modelo");
    arquivo.close();
    caixas.clear();
    texto = ImprimeTexto(1, "quebrado");
    EXPECT_TRUE(texto.isEmpty()) << texto.left(300).toStdString();
    EXPECT_TRUE(Contem("ORVIK_FrmAnexo_II.RTM")) << Todas();
    EXPECT_TRUE(Esperas().empty());
}
