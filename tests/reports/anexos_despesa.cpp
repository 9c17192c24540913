// The expense annexes rendered from the demo by a click on the annex screen, their totals
// checked against sums computed by plain SQL over the budget lines, their alterations, the
// commitments, sub-commitments and payments; and their formulas over one-line fixtures.
#include "anexos_support.h"
#include "reports/uDm_Anexo_IX.h"
#include "shell/Configuracao.h"

using namespace anexostest;
using platform::sql::Money;

namespace {

// Rows of the screen's list.
enum Linha { kV = 4, kVI = 5, kIX = 8, kX = 9, kXI = 10 };

class Despesa : public TelaAnexos {
protected:
    // SQL month test of a date column up to month m (or in it).
    static QString Ate(const char* coluna, int m) {
        return QStringLiteral("EXTRACT(MONTH FROM %1) <= %2").arg(QLatin1String(coluna)).arg(m);
    }
    static QString No(const char* coluna, int m) {
        return QStringLiteral("EXTRACT(MONTH FROM %1) = %2").arg(QLatin1String(coluna)).arg(m);
    }
    Money S(const QString& sql) {
        return Soma("SELECT CAST(COALESCE((" + sql + "), 0) AS NUMERIC(15,2)) FROM RDB$DATABASE");
    }
    // Lines of a set: "FICHA IN (...)".
    static QString Em(const QString& linhas) { return " FICHA IN (" + linhas + ")"; }

    // Every figure printed on the first line holding `marca`, and on the one after it.
    static QStringList ValoresDe(const QString& texto, const QString& marca, int linhas = 1) {
        const QStringList todas = texto.split(u'\n');
        for (int i = 0; i < todas.size(); ++i)
            if (todas[i].contains(marca)) {
                QStringList r;
                for (int k = 0; k < linhas && i + k < todas.size(); ++k) r << Valores(todas[i + k]);
                return r;
            }
        return {};
    }
    // The figures of the first line holding `total` after the line holding `grupo`, and of
    // the lines after it.
    static QStringList TotalDoGrupo(const QString& texto, const QString& grupo,
                                    const QString& total, int linhas = 1) {
        const int i = int(texto.indexOf(grupo));
        return i < 0 ? QStringList() : ValoresDe(texto.mid(i), total, linhas);
    }

    // One budget line of a unit of its own (991, allocation 1,000.00) with, in March: a
    // reservation (number 78, 400.00) and a commitment under its number (120.00); a
    // commitment bearing number 77, which the fund uses for a reservation (250.00,
    // liquidated in February, 100.00 paid in March); one without a number (50.00); an
    // annulment (-70.00). The fund also holds a reservation without a number.
    void LinhaDeTeste() {
        Sql("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '009', 'ÓRGÃO DE TESTE')");
        Sql("INSERT INTO TABUNIDADE (CODLO, NOME, PODER, ORGAO, UNIDADE) "
            "VALUES ('0200901', 'UNIDADE DE TESTE', '02', '009', '01')");
        Sql("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, "
            "PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC, EXTRA) VALUES (991, 1, '0200901', '02', "
            "'009', '01', '04', '122', '0001', '2001', '04.122.0001.2001', '3.3.90.30.00', 1000, "
            "'N')");
        const char* const empenhos[] = {
            "99101, 78, 991, '2018-03-02', 400.00, 'RD', NULL, NULL, NULL",
            "99102, 78, 991, '2018-03-03', 120.00, 'OR', NULL, NULL, NULL",
            "99103, 77, 991, '2018-03-04', 250.00, 'OR', '2018-02-10', 100.00, '2018-03-05'",
            "99104, NULL, 991, '2018-03-05', 50.00, 'OR', NULL, NULL, NULL",
            "99105, 79, 991, '2018-03-06', -70.00, 'AN', NULL, NULL, NULL",
            "99106, 77, 133, '2018-01-10', 10.00, 'RD', NULL, NULL, NULL",
            "99107, NULL, 133, '2018-01-10', 10.00, 'RD', NULL, NULL, NULL",
        };
        for (const char* e : empenhos)
            Sql(QStringLiteral(
                    "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, DTLIQ, "
                    "VAPAG, DTPAG, SUBEM, CATEC) VALUES (%1, 0, '3.3.90.30.00')")
                    .arg(QLatin1String(e)));
    }
};

// Budget lines that each annex lists.
const QString kLinhasV =
    "SELECT DD.FICHA FROM DESDIS DD JOIN TABPODER P ON P.PODER = DD.PODER JOIN TABORGAO O ON "
    "O.PODER = DD.PODER AND O.ORGAO = DD.ORGAO JOIN TABUNIDADE U ON U.CODLO = DD.CODLO "
    "WHERE DD.EXTRA <> 'S'";
const QString kLinhasVI =
    "SELECT DD.FICHA FROM DESDIS DD JOIN TABPODER P ON P.PODER = DD.PODER JOIN TABORGAO O ON "
    "O.PODER = DD.PODER AND O.ORGAO = DD.ORGAO JOIN TABUNIDADE U ON U.CODLO = DD.CODLO "
    "JOIN TABPROJATIV PA ON PA.PROJATIV = DD.PROJATIV WHERE DD.CFPRO IS NOT NULL AND DD.CATEC IS "
    "NOT NULL";
const QString kLinhasXI =
    "SELECT DD.FICHA FROM DESDIS DD JOIN TABPODER P ON P.PODER = DD.PODER JOIN TABORGAO O ON "
    "O.PODER = DD.PODER AND O.ORGAO = DD.ORGAO JOIN TABUNIDADE U ON U.CODLO = DD.CODLO "
    "WHERE DD.CFPRO IS NOT NULL";
const QString kLinhasIX = "SELECT FICHA FROM DESDIS WHERE CFPRO IS NOT NULL AND CFPRO <> ''";

class PorMes : public Despesa, public ::testing::WithParamInterface<int> {};

}  // namespace

// Month 1 has nothing before it; month 12 covers the whole year. The grand totals of every
// month-based annex equal the sums of the movements of its lines.
TEST_P(PorMes, TotaisIguaisAosDoBanco) {
    const int m = GetParam();
    Mes(m);
    const QString nomeMes = QString::fromUtf8(
        (const char* const[]){"", "Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                              "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"}[m]);
    const QString ate = Ate("DTLAN", m);
    const QString vadem = "SELECT SUM(VADEM) FROM DESPES WHERE ";

    {  // TC-05: reserved commitments apart from the others.
        const QString texto = ImprimeTexto(kV, QStringLiteral("anexo_v_%1").arg(m));
        ASSERT_FALSE(texto.isEmpty()) << Todas();
        EXPECT_TRUE(texto.contains("DEMONSTRATIVO DA DESPESA REALIZADA POR CATEGORIA ECONOMICA"));
        EXPECT_TRUE(texto.contains("ANEXO TC-05"));
        EXPECT_TRUE(texto.contains(nomeMes + "/2018"));
        const Money dotacao =
            S("SELECT SUM(DOTAC) FROM DESDIS WHERE" + Em(kLinhasV)) +
            S("SELECT SUM(VALOR) FROM DESALD WHERE " + ate + " AND" + Em(kLinhasV));
        const QString fora =
            " AND VADEM <> 0 AND COALESCE(TPEM, '') <> 'RD' AND NOT EXISTS (SELECT 1 FROM DESPES R "
            "JOIN DESDIS "
            "RD ON RD.FICHA = R.FICHA JOIN DESDIS ED ON ED.FICHA = DESPES.FICHA WHERE R.TPEM = "
            "'RD' AND R.NEMPG = DESPES.NEMPG AND RD.EMPRESA = ED.EMPRESA) AND" +
            Em(kLinhasV);
        const Money empMes = S(vadem + No("DATAE", m) + fora);
        const Money empAcu = S(vadem + Ate("DATAE", m) + fora);
        const Money reservado = S(vadem + Ate("DATAE", m) +
                                  " AND TPEM = 'RD' AND NEMPG IS NOT NULL AND" + Em(kLinhasV));
        const QString pagoDireto = " AND SUBEM = 0 AND" + Em(kLinhasV + " AND DD.EXTRA = 'N'");
        const QString sub =
            "SELECT SUM(S.VAPAG) FROM DESSUB S JOIN DESPES E ON E.PKEMP = S.PKEMP "
            "WHERE E.FICHA IN (" +
            kLinhasV + " AND DD.EXTRA = 'N') AND ";
        const Money pagoMes =
            S("SELECT SUM(VAPAG) FROM DESPES WHERE " + No("DTPAG", m) + pagoDireto) +
            S(sub + No("S.DTPAG", m));
        const Money pagoAcu =
            S("SELECT SUM(VAPAG) FROM DESPES WHERE " + Ate("DTPAG", m) + pagoDireto) +
            S(sub + Ate("S.DTPAG", m));
        EXPECT_EQ(ValoresDe(texto, "TOTAL GERAL", 2),
                  (QStringList{Br(dotacao), Br(empMes), Br(empAcu), Br(dotacao - empAcu),
                               Br(pagoMes), Br(pagoAcu), Br(reservado)}))
            << texto.toStdString();
    }
    {  // TC-06: commitments and annulments apart; credits and balance.
        const QString texto = ImprimeTexto(kVI, QStringLiteral("anexo_vi_%1").arg(m));
        ASSERT_FALSE(texto.isEmpty()) << Todas();
        EXPECT_TRUE(texto.contains("BALANCETE DA DESPESA"));
        const Money dotac = S("SELECT SUM(DOTAC) FROM DESDIS WHERE" + Em(kLinhasVI));
        const QString em = " AND" + Em(kLinhasVI);
        const Money supMes =
            S("SELECT SUM(VALOR) FROM DESALD WHERE VALOR > 0 AND " + No("DTLAN", m) + em);
        const Money redMes =
            S("SELECT SUM(VALOR) FROM DESALD WHERE VALOR < 0 AND " + No("DTLAN", m) + em);
        const Money credito = dotac + S("SELECT SUM(VALOR) FROM DESALD WHERE " + ate + em);
        const Money empAcu = S(vadem + "VADEM > 0 AND " + Ate("DATAE", m) + em);
        const Money anuAcu = S(vadem + "VADEM < 0 AND " + Ate("DATAE", m) + em);
        const QStringList total = ValoresDe(texto, "TOTAL GERAL", 3);
        ASSERT_EQ(total.size(), 15) << texto.toStdString();
        EXPECT_EQ(total.mid(0, 5), (QStringList{Br(dotac), Br(supMes), Br(redMes), Br(credito),
                                                Br(credito - (empAcu + anuAcu))}));
        EXPECT_EQ(total[10], Br(empAcu));
        EXPECT_EQ(total[12], Br(anuAcu));
    }
    {  // TC-11: annulments inside the commitments; payments from the payments view.
        const QString texto = ImprimeTexto(kXI, QStringLiteral("anexo_xi_%1").arg(m));
        ASSERT_FALSE(texto.isEmpty()) << Todas();
        EXPECT_TRUE(texto.contains(U8("DEMONSTRATIVO DA EVOLUÇÃO E EXECUÇÃO ORÇAMENTÁRIA")));
        const QString em = " AND" + Em(kLinhasXI);
        const Money dotac = S("SELECT SUM(DOTAC) FROM DESDIS WHERE" + Em(kLinhasXI));
        const Money altMes = S("SELECT SUM(VALOR) FROM DESALD WHERE " + No("DTLAN", m) + em);
        const Money altAcu = S("SELECT SUM(VALOR) FROM DESALD WHERE " + ate + em);
        const Money empMes = S(vadem + No("DATAE", m) + em);
        const Money empAcu = S(vadem + Ate("DATAE", m) + em);
        const QString pagos = "SELECT SUM(VAPAG) FROM VIEWVAPAG WHERE FICHA IN (" + kLinhasXI +
                              " AND DD.EXTRA <> 'S') AND ";
        const Money pagMes = S(pagos + No("DTPAG", m));
        const Money pagAcu = S(pagos + Ate("DTPAG", m));
        EXPECT_EQ(ValoresDe(texto, "TOTAL GERAL"),
                  (QStringList{Br(dotac), Br(altMes), Br(altAcu), Br(dotac + altAcu), Br(empMes),
                               Br(empAcu), Br(dotac + altAcu - empAcu), Br(pagMes), Br(pagAcu),
                               Br(empAcu - pagAcu)}))
            << texto.toStdString();
    }
    {  // TC-10: supplements and reductions (positive) of the month and up to it.
        const QString texto = ImprimeTexto(kX, QStringLiteral("anexo_x_%1").arg(m));
        ASSERT_FALSE(texto.isEmpty()) << Todas();
        EXPECT_TRUE(texto.contains(U8("SUPLEMENTAÇÕES E REDUÇÕES ORÇAMENTÁRIAS")));
        const QString d = "SELECT SUM(VALOR) FROM DESALD WHERE ";
        EXPECT_EQ(
            ValoresDe(texto, "TOTAL GERAL"),
            (QStringList{
                Br(S(d + "VALOR > 0 AND " + No("DTLAN", m))), Br(S(d + "VALOR > 0 AND " + ate)),
                Br(-S(d + "VALOR < 0 AND " + No("DTLAN", m))), Br(-S(d + "VALOR < 0 AND " + ate))}))
            << texto.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Anexos, PorMes, ::testing::Values(1, 3, 12));

// TC-09 over a typed period ending on 31 March: every measure runs up to that date,
// whatever the start; the month printed is the end's.
TEST_F(Despesa, AnexoIXAteOFimDoPeriodo) {
    Sql("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM) "
        "VALUES (99001, 990, 108, '2018-04-01', 1234.56, 'OR')");
    for (const char* inicio : {"01/03/2018", "15/02/2018"}) {
        Digita(ini(), inicio);
        fim()->setText("31/03/2018");
        Sai(fim());
        const QString texto = ImprimeTexto(kIX, QStringLiteral("anexo_ix_%1").arg(inicio[4]));
        ASSERT_FALSE(texto.isEmpty()) << Todas();
        EXPECT_TRUE(texto.contains(U8("Março/2018")));
        EXPECT_TRUE(texto.contains("COMPARATIVO DA DESPESA AUTORIZADA COM A REALIZADA"));
        const QString em = " AND FICHA IN (" + kLinhasIX + ")";
        const QString ate = " AND DTLAN <= '2018-03-31'";
        const QString comDotacao = " AND FICHA IN (SELECT FICHA FROM DESDIS WHERE DOTAC <> 0)";
        const QString semDotacao = " AND FICHA IN (SELECT FICHA FROM DESDIS WHERE DOTAC = 0)";
        const Money orcamentario =
            S("SELECT SUM(DOTAC) FROM DESDIS WHERE" + Em(kLinhasIX)) +
            S("SELECT SUM(VALOR) FROM DESALD WHERE 1 = 1" + ate + comDotacao + em);
        const Money extra = S("SELECT SUM(VALOR) FROM DESALD WHERE 1 = 1" + ate + semDotacao + em);
        const Money realizada = S("SELECT SUM(VADEM) FROM DESPES WHERE DATAE <= '2018-03-31'" + em);
        EXPECT_FALSE(extra.isZero());  // line 113, created without allocation
        EXPECT_EQ(ValoresDe(texto, U8("Total Orçamentário")),
                  (QStringList{Br(orcamentario), Br(extra), Br(orcamentario + extra), Br(realizada),
                               Br(orcamentario + extra - realizada)}))
            << texto.toStdString();
    }
}

// Positions 18 to 21 of the functional classification decide the name in its header.
TEST(AnexoIX, NomeDoProjetoOuDaAcao) {
    struct Caso {
        const char* cfpro;
        const char* nome;
    };
    for (const Caso& c :
         {Caso{"04.122.0001.2001.0000", "PROJETO"}, Caso{"04.122.0001.2001.0002", "ACAO"},
          Caso{"04.122.0001.2001", "ACAO"}, Caso{"", "ACAO"}})
        EXPECT_EQ(TdmAnexo_IX::NomeFuncional(c.cfpro, "PROJETO", "ACAO"), c.nome) << c.cfpro;
}

// TC-05: reserved commitments show under "Valor Reservado" only; a commitment under a
// reservation's number of its own entity is left out, one bearing the number of another
// entity's reservation or no number at all counts.
TEST_F(Despesa, AnexoVReservasDaLinhaDeTeste) {
    LinhaDeTeste();
    Mes(3);
    const QString texto = ImprimeTexto(kV, "anexo_v_teste");
    ASSERT_FALSE(texto.isEmpty()) << Todas();
    EXPECT_EQ(TotalDoGrupo(texto, "UNIDADE DE TESTE", "Total Unidade", 2),
              (QStringList{"1.000,00", "230,00", "230,00", "770,00", "100,00", "100,00", "400,00"}))
        << texto.toStdString();
    // The unit's code prints whole: power and organ.
    EXPECT_FALSE(Linhas(texto, "02009").isEmpty()) << texto.toStdString();
}

// TC-05 against TC-06, each case alone on a budget line of a unit of its own: a commitment of
// 450.00 in March without a type, of type 'OR' or a reservation ('RD'), paid in March or not.
// Only the reservation stays out of "Empenhado Ano" (it shows under "Valor Reservado"); both
// annexes count the same payments, and a commitment's payments never exceed what TC-05 counts
// as committed, so "Saldo Disponível" is the allocation less every commitment.
TEST_F(Despesa, AnexoVContraVIPorTipoDeEmpenho) {
    struct Caso {
        const char* tipo;  // SQL literal of TPEM
        bool pago;
        bool reserva;
    };
    const Caso casos[] = {{"NULL", false, false}, {"NULL", true, false}, {"'OR'", false, false},
                          {"'OR'", true, false},  {"'RD'", false, true}, {"'RD'", true, true}};
    Sql("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '009', 'ÓRGÃO DE TESTE')");
    int n = 0;
    for (const Caso& c : casos) {
        ++n;
        const QString codlo = QStringLiteral("02009%1").arg(10 + n);
        const int ficha = 9910 + n;
        Sql(QStringLiteral("INSERT INTO TABUNIDADE (CODLO, NOME, PODER, ORGAO, UNIDADE) VALUES "
                           "('%1', 'UNIDADE DE TESTE %2', '02', '009', '%3')")
                .arg(codlo)
                .arg(n)
                .arg(10 + n));
        Sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, "
                           "FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, CATEC, DOTAC, EXTRA) "
                           "VALUES (%1, 1, '%2', '02', '009', '%3', '04', '122', '0001', '2001', "
                           "'04.122.0001.2001', '3.3.90.30.00', 1000, 'N')")
                .arg(ficha)
                .arg(codlo)
                .arg(10 + n));
        Sql(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, DTLIQ, "
                           "VAPAG, DTPAG, SUBEM, CATEC) VALUES (%1, %1, %2, '2018-03-05', 450.00, "
                           "%3, %4, %5, %6, 0, '3.3.90.30.00')")
                .arg(99200 + n)
                .arg(ficha)
                .arg(QLatin1String(c.tipo))
                .arg(c.pago ? "'2018-03-10'" : "NULL")
                .arg(c.pago ? "450.00" : "NULL")
                .arg(c.pago ? "'2018-03-20'" : "NULL"));
    }
    Mes(3);
    const QString v = ImprimeTexto(kV, "anexo_v_tipos");
    ASSERT_FALSE(v.isEmpty()) << Todas();
    const QString vi = ImprimeTexto(kVI, "anexo_vi_tipos");
    ASSERT_FALSE(vi.isEmpty()) << Todas();
    const auto valor = [](const QString& t) { return Money::parse(QString(t).remove(u'.')); };
    n = 0;
    for (const Caso& c : casos) {
        const QString unidade = QStringLiteral("UNIDADE DE TESTE %1").arg(++n);
        SCOPED_TRACE(
            QStringLiteral("%1 %2").arg(c.tipo, c.pago ? "pago" : "a pagar").toStdString());
        // TC-05 "Total Unidade": credits, committed in the month and in the year, available
        // balance, paid in the month and in the year, reserved.
        const QStringList t5 = TotalDoGrupo(v, unidade, "Total Unidade", 2);
        const QStringList t6 = TotalDoGrupo(vi, unidade, "TOTAIS", 3);
        ASSERT_EQ(t5.size(), 7) << v.toStdString();
        ASSERT_EQ(t6.size(), 15) << vi.toStdString();
        const Money empenhado = valor(t5[2]), pago = valor(t5[5]), reservado = valor(t5[6]);
        EXPECT_EQ(empenhado, c.reserva ? Money() : Money::parse("450"));
        EXPECT_EQ(reservado, c.reserva ? Money::parse("450") : Money());
        EXPECT_EQ(valor(t5[3]), Money::parse("1000") - empenhado);
        // The same commitments and payments as TC-06 ("Empenhado no Ano", "Pago no Ano").
        EXPECT_EQ(empenhado + reservado, valor(t6[10]));
        EXPECT_EQ(pago, valor(t6[13]));
        EXPECT_EQ(pago, c.pago ? Money::parse("450") : Money());
        if (!c.reserva) {
            EXPECT_LE(pago, empenhado);
        }
    }
}

// TC-06: nothing liquidated in the month leaves nothing to pay of the month though a payment
// was made; annulments stored negative reduce what is left to pay once.
TEST_F(Despesa, AnexoVIRestosEPagamentosDaLinhaDeTeste) {
    LinhaDeTeste();
    Mes(3);
    const QString texto = ImprimeTexto(kVI, "anexo_vi_teste");
    ASSERT_FALSE(texto.isEmpty()) << Todas();
    EXPECT_EQ(TotalDoGrupo(texto, "UNIDADE DE TESTE", "TOTAIS", 3),
              (QStringList{"1.000,00", "0,00", "0,00", "1.000,00", "250,00",  // 1000 - (820 - 70)
                           "820,00", "0,00", "-70,00", "100,00", "0,00", "820,00", "250,00",
                           "-70,00", "100,00", "650,00"}))
        << texto.toStdString();
}

// TC-11: annulments and reservations count inside the commitments.
TEST_F(Despesa, AnexoXIEmpenhosDaLinhaDeTeste) {
    LinhaDeTeste();
    Mes(3);
    const QString texto = ImprimeTexto(kXI, "anexo_xi_teste");
    ASSERT_FALSE(texto.isEmpty()) << Todas();
    EXPECT_EQ(TotalDoGrupo(texto, "UNIDADE DE TESTE", "TOTAIS"),
              (QStringList{"1.000,00", "0,00", "0,00", "1.000,00", "750,00", "750,00", "250,00",
                           "100,00", "100,00", "650,00"}))
        << texto.toStdString();
    EXPECT_FALSE(Linhas(texto, "00004").isEmpty()) << texto.toStdString();
}

// TC-10: March's reduction of 500.00 on line 112 prints positive, in the month and the year.
TEST_F(Despesa, AnexoXReducaoPositiva) {
    Mes(3);
    const QString texto = ImprimeTexto(kX, "anexo_x_reducao");
    ASSERT_FALSE(texto.isEmpty()) << Todas();
    QStringList linha;
    for (const QString& l : texto.split(u'\n'))
        if (l.trimmed().startsWith("112 ")) linha << l;
    ASSERT_EQ(linha.size(), 1) << texto.toStdString();
    EXPECT_EQ(Valores(linha[0]), (QStringList{"500,00", "500,00"})) << linha[0].toStdString();
}

// Each annex reads its own file from the report-template folder: a broken one stops it with
// an error naming the file; a good one replaces the built-in layout.
TEST_F(Despesa, ArquivoDeModeloDeCadaAnexo) {
    struct Caso {
        int linha;
        const char* arquivo;
    };
    for (const Caso& c : {Caso{kV, "ORVIK_FrmAnexo_V.RTM"}, Caso{kVI, "ORVIK_FrmAnexo_VI.RTM"},
                          Caso{kIX, "ORVIK_FrmAnexo_IX.RTM"}, Caso{kX, "ORVIK_FrmAnexo_X.RTM"},
                          Caso{kXI, "ORVIK_FrmAnexo_XI.RTM"}}) {
        QFile arquivo(shell::RetornaCaminho("RTM") + c.arquivo);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("{ isto não é um modelo");
        arquivo.close();
        Mes(3);
        caixas.clear();
        EXPECT_TRUE(ImprimeTexto(c.linha, "quebrado").isEmpty()) << c.arquivo;
        EXPECT_TRUE(Contem(QString::fromLatin1(c.arquivo))) << c.arquivo << Todas();
        EXPECT_FALSE(tela->Marcada(c.linha)) << c.arquivo;
        ASSERT_TRUE(arquivo.remove());
    }
    QFile arquivo(shell::RetornaCaminho("RTM") + "ORVIK_FrmAnexo_X.RTM");
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(R"({
      "name": "relatorio",
      "pipeline": "ppDBPipeline1",
      "pageHeader": {"name": "ppHeaderBand1", "height": 20, "elements": [
        {"type": "label", "name": "Nome", "left": 0, "top": 0, "width": 190, "height": 5},
        {"type": "label", "name": "MesRef", "left": 0, "top": 6, "width": 190, "height": 5},
        {"type": "label", "left": 0, "top": 12, "width": 190, "height": 5,
         "caption": "MODELO DA PREFEITURA"},
        {"type": "label", "name": "Titulo", "left": 0, "top": 20, "width": 1, "height": 1},
        {"type": "label", "name": "nome1", "left": 0, "top": 20, "width": 1, "height": 1},
        {"type": "label", "name": "cargo1", "left": 0, "top": 20, "width": 1, "height": 1},
        {"type": "label", "name": "nome2", "left": 0, "top": 20, "width": 1, "height": 1},
        {"type": "label", "name": "cargo2", "left": 0, "top": 20, "width": 1, "height": 1},
        {"type": "label", "name": "nome3", "left": 0, "top": 20, "width": 1, "height": 1},
        {"type": "label", "name": "cargo3", "left": 0, "top": 20, "width": 1, "height": 1}]},
      "detail": {"name": "ppDetailBand1", "height": 5, "elements": [
        {"type": "dbText", "name": "ppDBText1", "field": "FICHA", "left": 0, "top": 0,
         "width": 40, "height": 4}]}
    })");
    arquivo.close();
    const QString texto = ImprimeTexto(kX, "modelo_x");
    EXPECT_TRUE(texto.contains("MODELO DA PREFEITURA")) << Todas();
    EXPECT_TRUE(texto.contains(U8("Março/2018")));
    EXPECT_FALSE(texto.contains(U8("Suplementações ---")));
    EXPECT_TRUE(tela->Marcada(kX));
}
