// The earmarked health and education resources (TC-47), the additional credits (TC-16) and
// the extra-budget revenue (TC-17), rendered from the demo by a click on the annex screen;
// their figures are checked against sums computed by plain SQL over the revenue, the
// commitments and their sub-commitments, the budget changes and the family's journal.
#include <QPushButton>

#include "anexos_support.h"
#include "reports/UFrmAnexo_XVII.h"
#include "reports/uDm_Anexo_XVI.h"
#include "reports/uDm_Anexo_XVIII.h"
#include "shell/Configuracao.h"
#include "shell/PrincipalPE.h"

using namespace anexostest;
using platform::sql::Money;

namespace {

enum Linha { kXVI = 15, kXVII = 16, kXVIII = 17 };

// The lines whose text, blanks folded, is `nome` followed by amounts only.
QStringList LinhasDe(const QString& texto, const QString& nome) {
    static const QRegularExpression valores(QStringLiteral("^( -?[0-9.]+,\\d{2})+$"));
    QStringList r;
    for (const QString& l : texto.split(u'\n')) {
        const QString s = l.simplified();
        if (s.startsWith(nome + u' ') && valores.match(s.mid(nome.size())).hasMatch()) r << s;
    }
    return r;
}

// The lines holding `trecho` once their blanks are folded, folded.
QStringList LinhasSimples(const QString& texto, const QString& trecho) {
    QStringList r;
    for (const QString& l : texto.split(u'\n'))
        if (l.simplified().contains(trecho)) r << l.simplified();
    return r;
}

// A line of TC-47: a court source code (or none, for a fixed row), the revenue patterns,
// the budget-only test of its expense, and where it prints.
struct LinhaXVIII {
    const char* grupo;
    const char* nome;
    const char* fonte;    // VINCODIGO_TCE; nullptr: fixed row of zeros
    const char* padroes;  // revenue codes without dots, SQL LIKE patterns
    bool extraCoalesce;   // coalesce(EXTRA, 'N') = 'N', else EXTRA = 'N'
};

const LinhaXVIII kLinhasXVIII[] = {
    {"SAÚDE", "SUS - Atenção Básica", "212", "17180311%,1321%", true},
    {"SAÚDE", "SUS - Atenção de média e alta complexidade - Teto Financeiro", "213",
     "17180311%,1321%", true},
    {"SAÚDE", "SUS - Saúde da Família", nullptr, nullptr, true},
    {"SAÚDE", "CONVÊNIO ESTADUAL - UPA 24 HORAS", "220",
     "17281011%,17181011%,1321%,24181011%,24280311%", false},
    {"EDUCAÇÃO", "FNDE", nullptr, nullptr, true},
    {"EDUCAÇÃO", "FNDE - Salário Educação", "115", "17180511%,1321%,175801%", true},
    {"EDUCAÇÃO", "FNDE - PNAE", "117", "17180531%,77180531%,1321%,175801%", true},
    {"EDUCAÇÃO", "CONVÊNIO - TRANSPORTE ESCOLAR", "120",
     "17181021%,17281021%,17381021%,24281021%,24280511%,24381021%,1321%,175801%", false},
    {"EDUCAÇÃO", "OUTRAS TRANSFERÊNCIAS DA EDUCAÇÃO", "121",
     "21280111%,21180111%,13410211%,24180511%,24181021%,24280511%,17381091%,17389911%,1321%,"
     "175801%",
     false},
};

class Vinculados : public TelaAnexos {
protected:
    Money S(const QString& sql) {
        return Soma("SELECT CAST(COALESCE((" + sql + "), 0) AS NUMERIC(15,2)) FROM RDB$DATABASE");
    }

    // The four amounts of a TC-47 line over the period, each below zero printed as zero.
    std::array<Money, 4> Esperado(const LinhaXVIII& l, const QString& ini, const QString& fim) {
        if (!l.fonte) return {};
        QStringList codigos;
        for (const QString& p : QString::fromLatin1(l.padroes).split(u','))
            codigos << "REPLACE(D.CODRE, '.', '') LIKE '" + p + "'";
        const QString vinculo =
            " JOIN VINCODIGO V ON V.VINGRUPO = %1.VINGRUPO AND V.VINCODIGO = "
            "%1.VINCODIGO AND V.VINCODIGO_TCE = '" +
            QString::fromLatin1(l.fonte) + "'";
        const QString orcamento =
            l.extraCoalesce ? " AND COALESCE(L.EXTRA, 'N') = 'N'" : " AND L.EXTRA = 'N'";
        const QString periodo = " BETWEEN '" + ini + "' AND '" + fim + "'";
        const QString despesa = " JOIN DESDIS L ON L.FICHA = E.FICHA" + vinculo.arg("E");
        const Money valores[4] = {
            S("SELECT SUM(R.VAREC) FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA" +
              vinculo.arg("D") + " WHERE COALESCE(D.EXTRA, 'N') = 'N' AND (" +
              codigos.join(" OR ") + ") AND R.DTLAN" + periodo),
            S("SELECT SUM(E.VADEM) FROM DESPES E" + despesa + " WHERE E.DATAE" + periodo +
              orcamento),
            S("SELECT SUM(S.VADEM) FROM DESSUB S JOIN DESPES E ON E.PKEMP = S.PKEMP" + despesa +
              " WHERE S.DATAE" + periodo + orcamento),
            S("SELECT SUM(S.VAPAG) FROM DESSUB S JOIN DESPES E ON E.PKEMP = S.PKEMP" + despesa +
              " WHERE S.DTPAG" + periodo + orcamento)};
        std::array<Money, 4> r;
        for (int i = 0; i < 4; ++i) r[size_t(i)] = valores[i] < Money() ? Money() : valores[i];
        return r;
    }

    // Checks every line, subtotal and group total of a TC-47 text against the database.
    void ConfereXVIII(const QString& texto, const QString& ini, const QString& fim) {
        std::map<QString, std::array<Money, 4>> totais;
        for (const LinhaXVIII& l : kLinhasXVIII) {
            const std::array<Money, 4> e = Esperado(l, ini, fim);
            const QStringList linhas = LinhasDe(texto, U8(l.nome));
            ASSERT_EQ(linhas.size(), 1) << l.nome << "\n" << texto.toStdString();
            EXPECT_EQ(Valores(linhas[0]), (QStringList{Br(e[0]), Br(e[1]), Br(e[2]), Br(e[3])}))
                << l.nome;
            for (int i = 0; i < 4; ++i) totais[U8(l.grupo)][size_t(i)] += e[size_t(i)];
        }
        for (const auto& [grupo, t] : totais) {
            const QStringList linha =
                LinhasSimples(texto, U8("TOTAL DE RECURSOS VINCULADOS À ") + grupo);
            ASSERT_EQ(linha.size(), 1) << grupo.toStdString() << "\n" << texto.toStdString();
            EXPECT_EQ(Valores(linha[0]), (QStringList{Br(t[0]), Br(t[1]), Br(t[2]), Br(t[3])}))
                << grupo.toStdString();
        }
    }

    // TC-17 through its dialog: "Só Inscrição" (0) or "Inscrição e Baixa" (1).
    QString AnexoXVII(int processar, const QString& nome) {
        Vigia<TFrmAnexo_XVII> dialogo([&](TFrmAnexo_XVII& d) {
            titulo = d.findChild<QLabel*>(QStringLiteral("pnlTitulo"))->text();
            EXPECT_EQ(d.ItemIndex(), 1);
            d.SetItemIndex(processar);
            d.findChild<QPushButton*>(QStringLiteral("BitImprimir"))->click();
            // A print that failed leaves the dialog open.
            if (d.isVisible()) d.findChild<QPushButton*>(QStringLiteral("BitFechar"))->click();
        });
        return ImprimeTexto(kXVII, nome);
    }

    // Checks the TC-17 lines and totals of a period against the family's journal.
    void ConfereXVII(const QString& texto, bool baixas, const QString& ini, const QString& fim) {
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase());
        platform::sql::Query contas(c.get());
        contas.setSql(QStringLiteral(
            "SELECT DISTINCT BALCO, TITCO, COALESCE(EMPRESA, 0) AS EMPRESA FROM CONDIA WHERE "
            "BALCO LIKE '313%' OR BALCO LIKE '321%' OR BALCO LIKE '322%' OR BALCO LIKE '323%' "
            "OR BALCO LIKE '324%' ORDER BY 1, 2, 3"));
        contas.open();
        QStringList impressas;
        for (const QString& l : texto.split(u'\n')) {
            const QString s = l.simplified();
            if (QRegularExpression(QStringLiteral("^3[12]\\d{4} ")).match(s).hasMatch())
                impressas << s;
        }
        // An account of two entities prints twice under the same title: lines are compared
        // as a whole, in any order.
        QStringList esperadas;
        Money total[4];
        for (contas.first(); !contas.eof(); contas.next()) {
            const QString balco = contas.fieldByName("BALCO").asString();
            const QString titco = contas.fieldByName("TITCO").asString();
            const QString filtro =
                " FROM CONDIA WHERE BALCO = '" + balco + "' AND TITCO = '" + titco +
                "' AND COALESCE(EMPRESA, 0) = " + contas.fieldByName("EMPRESA").asString();
            const Money credito = S("SELECT SUM(CREDI)" + filtro + " AND DATAE < '" + ini + "'");
            const Money debito = S("SELECT SUM(DEBIT)" + filtro + " AND DATAE < '" + ini + "'");
            const QString periodo = " AND DATAE BETWEEN '" + ini + "' AND '" + fim + "'";
            const Money inscricao = S("SELECT SUM(CREDI)" + filtro + periodo);
            const Money baixa = S("SELECT SUM(DEBIT)" + filtro + periodo);
            const Money anterior = baixas ? credito - debito : credito;
            const Money atual = baixas ? anterior + inscricao - baixa : anterior + inscricao;
            esperadas << (QStringList{balco, titco} +
                          (baixas ? SemZeros({anterior, inscricao, baixa, atual})
                                  : SemZeros({anterior, inscricao, atual})))
                             .join(u' ');
            const Money linha[4] = {anterior, inscricao, baixa, atual};
            for (int k = 0; k < 4; ++k) total[k] += linha[k];
        }
        impressas.sort();
        esperadas.sort();
        EXPECT_EQ(impressas, esperadas) << texto.toStdString();
        const QStringList totais = Linhas(texto, "TOTAIS");
        ASSERT_EQ(totais.size(), 1);
        EXPECT_EQ(Valores(totais[0]),
                  baixas ? (QStringList{Br(total[0]), Br(total[1]), Br(total[2]), Br(total[3])})
                         : (QStringList{Br(total[0]), Br(total[1]), Br(total[3])}));
    }

    QString titulo;
};

// TC-47 takes the dates shown at the click: month 01 from 1 January, so the receipt of that
// day counts; a month whose end date was edited afterwards runs to the edited date.
TEST_F(Vinculados, AnexoXVIIIPeriodoDigitadoEIgualAoBanco) {
    struct Caso {
        int mes;
        const char* fimEditado;  // nullptr: the month's end
        const char* periodoRef;
        const char* ini;
        const char* fim;
    };
    const Caso casos[] = {
        {1, nullptr, "01.01.2018 á 31.01.2018", "2018-01-01", "2018-01-31"},
        {3, "15/03/2018", "01.03.2018 á 15.03.2018", "2018-03-01", "2018-03-15"},
        {2, nullptr, "01.02.2018 á 28.02.2018", "2018-02-01", "2018-02-28"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.periodoRef);
        Mes(c.mes);
        if (c.fimEditado) Digita(fim(), QString::fromLatin1(c.fimEditado));
        const QString texto = ImprimeTexto(kXVIII, QStringLiteral("anexo_xviii_%1").arg(c.mes));
        ASSERT_FALSE(texto.isEmpty()) << Todas();
        EXPECT_TRUE(tela->Marcada(kXVIII));
        EXPECT_TRUE(texto.contains(U8(c.periodoRef))) << texto.toStdString();
        for (const char* t :
             {"ANEXO TC-47", "ANEXO XVIII", "Resolução TC Nº 47, de 19 de dezembro de 2018",
              "DEMONSTRATIVO DOS RECURSOS VINCULADOS ÀS FUNÇÕES EDUCAÇÃO E SAÚDE POR FONTE DE "
              "RECURSOS",
              "Em R$"})
            EXPECT_TRUE(texto.contains(U8(t))) << t;
        ConfereXVIII(texto, QString::fromLatin1(c.ini), QString::fromLatin1(c.fim));
        EXPECT_EQ(tela->DTAINICIODIG, U8(c.periodoRef).left(10));
        EXPECT_EQ(tela->DTAFIMDIG, U8(c.periodoRef).right(10));
    }
    // January's report counts the PAB receipt of 1 January: without it the 212 line differs.
    EXPECT_NE(Esperado(kLinhasXVIII[0], "2018-01-01", "2018-01-31")[0],
              Esperado(kLinhasXVIII[0], "2018-01-02", "2018-01-31")[0]);
}

// The groups print on pages of their own, health first, each kind with its subtotal; the two
// fund links on 212 make one line; the signatures close the report on a page of their own.
TEST_F(Vinculados, AnexoXVIIIGruposEPaginas) {
    Mes(3);
    const QString texto = ImprimeTexto(kXVIII, "anexo_xviii_paginas");
    ASSERT_FALSE(texto.isEmpty()) << Todas();
    const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 3) << texto.toStdString();
    EXPECT_EQ(LinhasSimples(paginas[0], U8("TOTAL DE RECURSOS VINCULADOS À SAÚDE")).size(), 1);
    EXPECT_TRUE(LinhasSimples(paginas[0], U8("VINCULADOS À EDUCAÇÃO")).isEmpty());
    EXPECT_EQ(LinhasSimples(paginas[1], U8("TOTAL DE RECURSOS VINCULADOS À EDUCAÇÃO")).size(), 1);
    EXPECT_FALSE(paginas[1].contains(U8("SUS - ")));
    QStringList subtotais;
    for (const QString& l : Linhas(texto, "Subtotal"))
        subtotais << l.simplified().section(u' ', 1).section(QRegularExpression(" \\d"), 0, 0);
    EXPECT_EQ(subtotais, (QStringList{"SUS", U8("CONVÊNIOS"), "FNDE", U8("CONVÊNIOS"),
                                      "OUTROS RECURSOS VINCULADOS"}));
    // The two links on 212 make one line, whose figures hold both.
    EXPECT_EQ(LinhasDe(texto, U8("SUS - Atenção Básica")).size(), 1);
    EXPECT_FALSE(texto.contains(U8("PAB FIXO")));
    EXPECT_FALSE(texto.contains(U8("PROGRAMA SAÚDE NA ESCOLA")));
    const auto e = Esperado(kLinhasXVIII[0], "2018-03-01", "2018-03-31");
    EXPECT_EQ(Br(e[0]), "48.298,40");  // 40,000 + 8,000 + 298.40 of the two links
    EXPECT_TRUE(paginas.last().contains("__________________________________"));
    EXPECT_FALSE(paginas.last().contains(U8("Sem Movimento no Período")));
}

// Rows of a test's own in April: a health and an education agreement of the same name stay
// on two lines; two links of one block with equal names and amounts both count; a revenue
// line whose deductions outweigh its receipts prints 0,00.
TEST_F(Vinculados, AnexoXVIIIDobraPorGrupoTipoENome) {
    const auto vinculo = [this](const char* grupo, const char* codigo, const char* nome,
                                const char* tce, int ficha, const char* codre, const char* valor) {
        Sql(U8("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) "
               "VALUES ('%1', '%2', '%3', '%4')")
                .arg(QString::fromLatin1(grupo), QString::fromLatin1(codigo), U8(nome),
                     QString::fromLatin1(tce)));
        Sql(QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, VINGRUPO, "
                           "VINCODIGO) VALUES (%1, '%2', 1, 'N', '%3', '%4')")
                .arg(ficha)
                .arg(QString::fromLatin1(codre), QString::fromLatin1(grupo),
                     QString::fromLatin1(codigo)));
        Sql(QStringLiteral("INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (%1, %2, "
                           "'2018-04-10')")
                .arg(ficha)
                .arg(QString::fromLatin1(valor)));
    };
    vinculo("003", "090", "CONVÊNIO COM O ESTADO", "220", 99001, "1718.10.11.00", "700.00");
    vinculo("002", "090", "CONVÊNIO COM O ESTADO", "120", 99002, "1718.10.21.00", "300.00");
    vinculo("002", "091", "RECURSO DE TESTE", "121", 99003, "1321.00.11.00", "50.00");
    vinculo("002", "092", "RECURSO DE TESTE", "121", 99004, "1321.00.11.00", "50.00");
    vinculo("003", "093", "SEM SALDO", "213", 99005, "1718.03.11.00", "-80.00");

    Mes(4);
    const QString texto = ImprimeTexto(kXVIII, "anexo_xviii_dobra");
    ASSERT_FALSE(texto.isEmpty()) << Todas();
    const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 2);
    EXPECT_EQ(LinhasDe(paginas[0], U8("CONVÊNIO COM O ESTADO")),
              QStringList{U8("CONVÊNIO COM O ESTADO 700,00 0,00 0,00 0,00")});
    EXPECT_EQ(LinhasDe(paginas[1], U8("CONVÊNIO COM O ESTADO")),
              QStringList{U8("CONVÊNIO COM O ESTADO 300,00 0,00 0,00 0,00")});
    EXPECT_EQ(LinhasDe(texto, "RECURSO DE TESTE"),
              QStringList{"RECURSO DE TESTE 100,00 0,00 0,00 0,00"});
    EXPECT_EQ(LinhasDe(texto, U8("SUS - Atenção de média e alta complexidade - Teto Financeiro")),
              QStringList{U8("SUS - Atenção de média e alta complexidade - Teto Financeiro "
                             "0,00 0,00 0,00 0,00")});
    // The fixed rows print in every run.
    EXPECT_EQ(LinhasDe(texto, U8("SUS - Saúde da Família")).size(), 1);
    EXPECT_EQ(LinhasDe(texto, "FNDE").size(), 1);
}

// A month without movement on the earmarked sources: the built-in layout leaves ppVariable1
// unbound; a user layout that binds it says "Sem Movimento no Período".
TEST_F(Vinculados, AnexoXVIIISemMovimentoComModeloDoUsuario) {
    Mes(11);
    const QString embutido = ImprimeTexto(kXVIII, "anexo_xviii_vazio");
    ASSERT_FALSE(embutido.isEmpty()) << Todas();
    EXPECT_FALSE(embutido.contains(U8("Sem Movimento no Período")));
    EXPECT_EQ(LinhasDe(embutido, U8("SUS - Saúde da Família")).size(), 1);

    QFile arquivo(shell::RetornaCaminho("RTM") + "ORVIK_FrmAnexo_XVIII.RTM");
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(R"({
      "name": "relatorio",
      "pipeline": "ppDBPipelineAuxAnexoXVIII",
      "pageHeader": {"name": "ppHeaderBand1", "height": 20, "elements": [
        {"type": "label", "name": "Nome", "left": 0, "top": 0, "width": 190, "height": 5},
        {"type": "label", "name": "PeriodoRef", "left": 0, "top": 6, "width": 190, "height": 5},
        {"type": "label", "left": 0, "top": 12, "width": 190, "height": 5,
         "caption": "MODELO DA SECRETARIA"},
        {"type": "label", "name": "Titulo", "left": 0, "top": 18, "width": 1, "height": 1}]},
      "detail": {"name": "ppDetailBand1", "height": 5, "elements": [
        {"type": "dbText", "name": "ppDBText3", "field": "VINCODIGONOME", "left": 0, "top": 0,
         "width": 100, "height": 4}]},
      "summary": {"name": "ppSummaryBand1", "height": 30, "elements": [
        {"type": "variable", "name": "ppVariable1", "valueType": "string", "calcOn": "summary",
         "left": 0, "top": 0, "width": 190, "height": 5},
        {"type": "label", "name": "cidade", "left": 0, "top": 6, "width": 1, "height": 1},
        {"type": "label", "name": "nomedata", "left": 0, "top": 6, "width": 1, "height": 1},
        {"type": "label", "name": "nome1", "left": 0, "top": 6, "width": 1, "height": 1},
        {"type": "label", "name": "cargo1", "left": 0, "top": 6, "width": 1, "height": 1},
        {"type": "label", "name": "nome2", "left": 0, "top": 6, "width": 1, "height": 1},
        {"type": "label", "name": "cargo2", "left": 0, "top": 6, "width": 1, "height": 1}]}
    })");
    arquivo.close();
    const QString texto = ImprimeTexto(kXVIII, "anexo_xviii_modelo");
    EXPECT_TRUE(texto.contains("MODELO DA SECRETARIA")) << Todas();
    EXPECT_TRUE(texto.contains(U8("Sem Movimento no Período"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(U8("01.11.2018 á 30.11.2018")));

    // A month with movement prints nothing there.
    Mes(1);
    EXPECT_FALSE(ImprimeTexto(kXVIII, "anexo_xviii_modelo_jan").contains(U8("Sem Movimento")));
}

// The annex needs a month, and a period shown in both dates.
TEST_F(Vinculados, AnexoXVIIIPedeMesEPeriodo) {
    Digita(ini(), "10/02/2018");
    caixas.clear();
    Clica(kXVIII);
    EXPECT_TRUE(Mostrou(U8("Atenção"),
                        U8("É Necessário Escolher o Mês de Referência para Esse Relatório!")))
        << Todas();
    EXPECT_FALSE(tela->Marcada(kXVIII));
}

// TC-16 up to months 1, 3 and 12: one line per decree and source, in the order of the
// dates; the credit of line 113 (no allocation) under "Especial".
TEST_F(Vinculados, AnexoXVIUmaLinhaPorDecretoEFonte) {
    for (int mes : {1, 3, 12}) {
        SCOPED_TRACE(mes);
        Mes(mes);
        const QString texto = ImprimeTexto(kXVI, QStringLiteral("anexo_xvi_%1").arg(mes));
        ASSERT_FALSE(texto.isEmpty()) << Todas();
        EXPECT_TRUE(texto.contains(U8("QUADRO DE DETALHAMENTO DE CRÉDITOS ADICIONAIS")));
        EXPECT_TRUE(texto.contains("ANEXO TC-16"));
        EXPECT_TRUE(texto.contains(Meses[mes] + "/2018"));
        EXPECT_FALSE(texto.contains(U8("Sem Movimento no Período")));

        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase());
        platform::sql::Query q(c.get());
        q.setSql(
            QStringLiteral(
                "SELECT A.DTLAN, A.DECRETO, A.IE, CAST(SUM(A.VALOR) AS NUMERIC(15,2)) AS VALOR, "
                "CAST(SUM(IIF(COALESCE(D.DOTAC, 0) <> 0, A.VALOR, 0)) AS NUMERIC(15,2)) AS SUPLE "
                "FROM DESALD A LEFT JOIN DESDIS D ON D.FICHA = A.FICHA WHERE A.VALOR > 0 AND "
                "EXTRACT(MONTH FROM A.DTLAN) <= %1 GROUP BY 1, 2, 3 ORDER BY 1, 2, 3")
                .arg(mes));
        q.open();
        QStringList esperadas;
        for (q.first(); !q.eof(); q.next()) {
            const Money valor = q.fieldByName("VALOR").asMoney();
            const Money suple = q.fieldByName("SUPLE").asMoney();
            QStringList partes{"530", "15/12/2017", q.fieldByName("DECRETO").asString(),
                               q.fieldByName("DTLAN").asDate().toString("dd/MM/yyyy"),
                               TdmAnexo_XVI::Especie(int(q.fieldByName("IE").asInteger()))};
            partes << SemZeros({valor, suple, valor - suple});
            esperadas << partes.join(u' ');
        }
        QStringList impressas;
        for (const QString& l : Linhas(texto, "15/12/2017")) impressas << l.simplified();
        EXPECT_EQ(impressas, esperadas) << texto.toStdString();
        if (mes == 1) EXPECT_EQ(impressas.size(), 2);
        if (mes >= 3) EXPECT_GE(impressas.size(), 7);
    }
    // Line 113 was created without allocation: its 300,000.00 of March is special credit.
    const auto palavras = Palavras(ultimoPdf);
    EXPECT_EQ(ColunaDe(palavras, "300.000,00", "300.000,00", "Suplementar", "Especial"), 1);
    EXPECT_EQ(ColunaDe(palavras, "30.000,00", "30.000,00", "Suplementar", "Especial"), 0);
}

// Without any credit the summary says so; a credit of kind 8 right after one by excess of
// revenue prints no kind of source.
TEST_F(Vinculados, AnexoXVISemMovimentoEEspecieDesconhecida) {
    Sql("INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (2461, '90', 2, 1111.11, "
        "'2018-04-05')");
    Sql("INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (2461, '91', 8, 2222.22, "
        "'2018-04-10')");
    Mes(4);
    const QString texto = ImprimeTexto(kXVI, "anexo_xvi_ie8");
    ASSERT_FALSE(texto.isEmpty()) << Todas();
    EXPECT_EQ(Linhas(texto, "1.111,11").value(0).simplified(),
              "530 15/12/2017 90 05/04/2018 Excesso 1.111,11 1.111,11");
    EXPECT_EQ(Linhas(texto, "2.222,22").value(0).simplified(),
              "530 15/12/2017 91 10/04/2018 2.222,22 2.222,22");

    Sql("DELETE FROM DESALD");
    Mes(1);
    const QString vazio = ImprimeTexto(kXVI, "anexo_xvi_vazio");
    ASSERT_FALSE(vazio.isEmpty()) << Todas();
    EXPECT_TRUE(vazio.contains(U8("Sem Movimento no Período"))) << vazio.toStdString();
    EXPECT_TRUE(Linhas(vazio, "15/12/2017").isEmpty());
}

// TC-17 for January (from 2 January, so the entries of 1 January are the balance before)
// and for a typed period, with write-offs and with registrations only; an account under two
// titles prints each title's own figures once; an account that moves only in April prints
// blank amounts.
TEST_F(Vinculados, AnexoXVIIInscricaoEBaixa) {
    struct Caso {
        int mes;  // 0: the typed period
        int processar;
        const char* periodo;
        const char* ini;
        const char* fim;
    };
    const Caso casos[] = {
        {1, 1, "02/01/2018 até 31/01/2018", "2018-01-02", "2018-01-31"},
        {1, 0, "02/01/2018 até 31/01/2018", "2018-01-02", "2018-01-31"},
        {0, 1, "10/02/2018 até 15/03/2018", "2018-02-10", "2018-03-15"},
        {0, 0, "10/02/2018 até 15/03/2018", "2018-02-10", "2018-03-15"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.periodo + std::to_string(c.processar));
        if (c.mes) {
            Mes(c.mes);
        } else {
            Mes(0);
            Digita(ini(), "10/02/2018");
            Digita(fim(), "15/03/2018");
        }
        const QString texto =
            AnexoXVII(c.processar, QStringLiteral("anexo_xvii_%1_%2").arg(c.mes).arg(c.processar));
        ASSERT_FALSE(texto.isEmpty()) << Todas();
        EXPECT_EQ(titulo, U8("  Receitas Extra-orçamentárias"));
        EXPECT_TRUE(tela->Marcada(kXVII));
        EXPECT_TRUE(texto.contains(U8("RELAÇÃO ANALÍTICA DE RECEITA EXTRA-ORÇAMENTÁRIA")));
        EXPECT_TRUE(texto.contains(U8(c.periodo))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(U8("Sem Movimento no Período")));
        ConfereXVII(texto, c.processar == 1, QString::fromLatin1(c.ini),
                    QString::fromLatin1(c.fim));
        EXPECT_EQ(Linhas(texto, U8("DEPÓSITOS JUDICIAIS")).value(0).simplified(),
                  U8("324110 DEPÓSITOS JUDICIAIS"));
        EXPECT_EQ(Linhas(texto, U8("CONSIGNAÇÕES - EMPRÉSTIMOS")).size(), 1);
    }
}

// "Fechar" prints nothing.
TEST_F(Vinculados, AnexoXVIIFecharNaoImprime) {
    Mes(2);
    Vigia<TFrmAnexo_XVII> fecha([](TFrmAnexo_XVII& d) {
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("BitFechar"))->text(), "Fechar");
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("BitImprimir"))->text(), "Imprimir");
        d.findChild<QPushButton*>(QStringLiteral("BitFechar"))->click();
    });
    EXPECT_TRUE(ImprimeTexto(kXVII, "anexo_xvii_fechado").isEmpty());
    EXPECT_EQ(fecha.vezes(), 1);
}

// Each annex reads its own file from the report-template folder: a broken one stops it with
// an error naming the file.
TEST_F(Vinculados, ArquivoDeModeloDeCadaAnexo) {
    struct Caso {
        int linha;
        const char* arquivo;
    };
    for (const Caso& c :
         {Caso{kXVI, "ORVIK_FrmAnexo_XVI.RTM"}, Caso{kXVII, "ORVIK_FrmAnexo_XVII.RTM"},
          Caso{kXVIII, "ORVIK_FrmAnexo_XVIII.RTM"}}) {
        SCOPED_TRACE(c.arquivo);
        QFile arquivo(shell::RetornaCaminho("RTM") + c.arquivo);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("{ isto não é um modelo");
        arquivo.close();
        Mes(3);
        caixas.clear();
        const QString texto =
            c.linha == kXVII ? AnexoXVII(1, "quebrado") : ImprimeTexto(c.linha, "quebrado");
        EXPECT_TRUE(texto.isEmpty());
        EXPECT_TRUE(Contem(QString::fromLatin1(c.arquivo))) << Todas();
        if (c.linha != kXVII) EXPECT_FALSE(tela->Marcada(c.linha));
        ASSERT_TRUE(arquivo.remove());
    }
}

}  // namespace
