// The COP file's own forms (signed amount, account level, month bounds) and its fourteen
// sections on a small fixture of their own beside the demo: one golden record per record type.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <limits>

#include "export/ArquivoCOP.h"
#include "export/FormataCampos.h"
#include "export_fixture.h"
#include "platform/sql/Query.h"
#include "platform/text/Windows1252.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using platform::sql::Money;

QString Zero() { return QStringLiteral("+00000000000000000"); }
QString Brancos(int n) { return QString(n, u' '); }
QString T(int n, const QString& s) { return sagres::CampoTexto(n, s); }

TEST(ValorComSinalCOP, TwoDecimalsFromTheExactAmount) {
    struct Caso {
        Money valor;
        const char* esperado;
    };
    for (const Caso& c : {
             Caso{Money::parse("1234.56"), "+00000000000123456"},
             Caso{Money::parse("1234.5"), "+00000000000123450"},
             Caso{Money::parse("1234"), "+00000000000123400"},
             Caso{Money::parse("-0.5"), "-00000000000000050"},
             Caso{Money(), "+00000000000000000"},
             Caso{Money::parse("-987654321.09"), "-00000098765432109"},
             // Far below a cent: no exponent, no stray sign, the width kept.
             Caso{Money::parse("0.0001"), "+00000000000000000"},
             Caso{Money::parse("-0.0001"), "+00000000000000000"},
             // The largest amount held gives 17 digits, never an exponent.
             Caso{Money::fromUnits(std::numeric_limits<int64_t>::max()), "+92233720368547758"},
         }) {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(cop::ValorComSinal(c.valor), QString::fromLatin1(c.esperado));
    }
}

TEST(NivelContaCOP, LevelFromTheCodeAndTheEntity) {
    struct Caso {
        const char* balco;
        qlonglong empresa;
        const char* nivel;
    };
    for (const Caso& c : {Caso{"100000", 1, "1"}, Caso{"110000", 1, "2"}, Caso{"111000", 1, "3"},
                          Caso{"111200", 1, "4"}, Caso{"111210", 1, "6"}, Caso{"111210", 0, "5"},
                          Caso{"111200", 0, "4"}, Caso{"1112", 1, "6"}}) {
        SCOPED_TRACE(c.balco);
        EXPECT_EQ(cop::NivelConta(c.balco, c.empresa), QString::fromLatin1(c.nivel));
    }
}

TEST(PeriodoCOP, MonthToBounds) {
    struct Caso {
        int mes, ano;
        const char *sIni, *sFim;
        QDate ini, fim;
    };
    for (const Caso& c :
         {Caso{1, 2019, "'01.01.2019'", "'31.01.2019'", QDate(2019, 1, 2), QDate(2019, 1, 31)},
          Caso{2, 2020, "'01.02.2020'", "'29.02.2020'", QDate(2020, 2, 1), QDate(2020, 2, 29)},
          Caso{2, 2019, "'01.02.2019'", "'28.02.2019'", QDate(2019, 2, 1), QDate(2019, 2, 28)},
          Caso{12, 2018, "'01.12.2018'", "'31.12.2018'", QDate(2018, 12, 1),
               QDate(2018, 12, 31)}}) {
        SCOPED_TRACE(c.sFim);
        const cop::Periodo p = cop::PeriodoDoMes(c.mes, c.ano);
        EXPECT_EQ(p.sDtIni, QString::fromLatin1(c.sIni));
        EXPECT_EQ(p.sDtFim, QString::fromLatin1(c.sFim));
        EXPECT_EQ(p.DtIni, c.ini);
        EXPECT_EQ(p.DtFim, c.fim);
    }
    EXPECT_THROW(cop::PeriodoDoMes(13, 2018), std::invalid_argument);
    EXPECT_THROW(cop::PeriodoDoMes(0, 2018), std::invalid_argument);
}

TEST(SecoesCOP, FourteenSectionsWithTheirWidthsAndCaptions) {
    const std::vector<int> larguras = {113, 160, 431, 141, 110, 426, 203,
                                       171, 494, 406, 101, 239, 268, 21};
    const auto& secoes = cop::Secoes();
    ASSERT_EQ(secoes.size(), larguras.size());
    std::vector<int> reais;
    QStringList legendas;
    for (const cop::Secao& s : secoes) {
        reais.push_back(s.Largura());
        legendas << s.Legenda();
    }
    EXPECT_EQ(reais, larguras);
    EXPECT_EQ(legendas,
              QStringList(
                  {QString::fromUtf8("Identificação da Entidade"), "R - Registro de Receitas",
                   "D - Registro de Despesas",
                   QString::fromUtf8("U - Despesas - Total por Recurso Ordinário/Vinculado"),
                   "B - Registro de Plano de Contas", QString::fromUtf8("C - Registro Contábeis"),
                   QString::fromUtf8("T - Registro de Contas Contábeis (TC01 Balancete do Razão)"),
                   QString::fromUtf8("1 - Registro Orgão/Unidade"),
                   QString::fromUtf8("1 - Registro Projetos/Atividades/Operações"),
                   "3 - Registro SubPrograma", "4 - Registro Fonte de Recursos",
                   QString::fromUtf8("E - Registro Excesso de Arrecadação"),
                   QString::fromUtf8("M - Registro Movimentação Contábil"),
                   "O - Registro de Baixa de Empenhos de Restos a Pagar"}));
    EXPECT_EQ(secoes[0].legenda, QString::fromUtf8("Tabela de Identificação da Entidade"));
}

// Entity 9 of the fixture: a foundation of type 3 with its own revenue and expense lines,
// chart accounts, journal and registers; a carried-over commitment paid in May.
class ArquivoCOP : public exporttest::ExportFixture {
protected:
    void SetUp() override {
        abreModulos();
        m->Mexer = QStringLiteral("2018");
        for (
            const char* s : {
                "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CGC) VALUES (9, "
                "'Fundação de Teste', 3, '12.345.678/0001-90')",
                "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.02.11.00', 'Imposto - teste')",
                "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR, FONGRUPO) VALUES (9901, "
                "'1112.02.11.00', 9, 'N', 1234.50, '00100')",
                "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (9901, 100.05, '2018-01-15')",
                "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, "
                "PROGRAMA, PROJATIV, ACAO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
                "DESDOBRO, "
                "VINGRUPO, VINCODIGO, FONGRUPO, DOTAC, EXTRA, BALCO) VALUES (9911, 9, '02', "
                "'002', '01', '04', '122', '0001', '2001', '0010', '3.3.90.30.00', '3', '3', '90', "
                "'30', '00', '001', '001', '00100', 5000.00, 'N', '333903')",
                "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, "
                "PROGRAMA, PROJATIV, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
                "VINGRUPO, VINCODIGO, DOTAC, CREDITO, EXTRA, BALCO) VALUES (9912, 9, '02', '002', "
                "'01', '04', '122', '0001', '2002', '3.3.90.30.00', '3', '3', '90', '30', '00', "
                "'001', '001', 0, 'EX', 'N', '333903')",
                "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (9913, 9, '321110', 'N')",
                "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (99001, 9911, "
                "'2018-03-10', 700.00)",
                "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (99002, 9911, "
                "'2018-03-12', -0.50)",
                "INSERT INTO DESALD (FICHA, VALOR, DTLAN) VALUES (9911, 250.00, '2018-03-02')",
                "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (99003, 9913, "
                "'2017-11-10', 150.00)",
                "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, EMPRESA, VALOR, DTLAN) VALUES (99001, "
                "99003, 9, 150.00, '2018-05-20')",
                "INSERT INTO CONPLA_ZENP (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (9, "
                "'111210', 'Banco - conta movimento', 'D', '2018-01-10')",
                "INSERT INTO CONPLA_ZENP (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (9, "
                "'111200', 'Bancos', 'D', '2018-01-10')",
                "INSERT INTO CONDIA (BALCO, TITCO, DATAE, DEBIT, CREDI, EMPRESA) VALUES ('111210', "
                "'Banco - conta movimento', '2018-01-20', 300.00, 0, 9)",
                "INSERT INTO CONDIA (BALCO, TITCO, DATAE, DEBIT, CREDI, EMPRESA) VALUES ('111210', "
                "'Banco - conta movimento', '2018-01-25', 0, 50.25, 9)",
                "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('03', '009', 'Órgão de teste')",
                "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('99', '009', 'Órgão extinto')",
                "INSERT INTO TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, NOME) VALUES ('0300901', "
                "'03', '009', '01', 'Unidade de teste')",
                "INSERT INTO TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, NOME) VALUES ('9900901', "
                "'99', '009', '01', 'Unidade extinta')",
                "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, INDICADOR) VALUES ('7001', "
                "'Projeto de teste', '4', 'Indicador de teste')",
                "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('7777', 'Programa de "
                "teste', 'Objetivo de teste')",
            })
            sql(QString::fromUtf8(s));
    }

    // The file of entity 9 for the bounds, as lines without their CR LF (checked to end every
    // line), decoded from Windows-1252.
    QStringList Gera(const cop::Periodo& p, qlonglong empresa = 9) {
        m->sDtIni = p.sDtIni;
        m->sDtFim = p.sDtFim;
        const QString nome = QDir(saida.path()).filePath(QStringLiteral("Lei4320.txt"));
        {
            sagres::ArquivoTexto arquivo(nome);
            cop::GeraArquivoCOP(*m, empresa, arquivo);
            arquivo.conclui();
        }
        QFile f(nome);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n"));
        QStringList linhas = platform::text::fromWindows1252(bytes).split(QStringLiteral("\r\n"));
        if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
        for (const QString& l : linhas) EXPECT_FALSE(l.contains(u'\n') || l.contains(u'\r'));
        return linhas;
    }
    static QStringList Comecando(const QStringList& linhas, const QString& inicio) {
        QStringList r;
        for (const QString& l : linhas)
            if (l.startsWith(inicio)) r << l;
        return r;
    }
    static void Confere(const QStringList& linhas, const QString& esperada) {
        EXPECT_EQ(linhas.count(esperada), 1) << esperada.toStdString();
    }
};

TEST_F(ArquivoCOP, JanuaryGoldenRecords) {
    const QStringList l = Gera(cop::PeriodoDoMes(1, 2018));
    const QString nome = QString::fromUtf8("Fundação de Teste");
    // Identification: type 3 is written blank, the CGC digits padded with blanks.
    const QString identificacao = " 20180101" + T(80, nome) + "12345678000190    " + " " + "00000";
    EXPECT_EQ(identificacao.size(), 113);
    EXPECT_EQ(l.first(), identificacao);

    const QString receita = "R9901 11120211  " + T(80, "IMPOSTO TESTE") + "01" +
                            "+00000000000123450" + "+00000000000010005" + "1" + Brancos(15) +
                            "00000" + "00100";
    EXPECT_EQ(receita.size(), 160);
    Confere(l, receita);

    // January lists every ficha, also one without movement.
    const QString d9912 = "D9912 002  00201" + QString("04   122  0001 ") + "2" + "2002  " +
                          Brancos(6) + T(10, "33903000") + Brancos(5) + "3" +
                          T(80, "MATERIAL DE CONSUMO") + "01" + QString(Zero()).repeated(12) + "1" +
                          T(15, "33903000") + Zero() + "00000" + Zero() + "N" + Brancos(15);
    EXPECT_EQ(d9912.size(), 431);
    Confere(l, d9912);
    EXPECT_EQ(Comecando(l, "D991").size(), 2);
    // No movement in January: no "U" record of the entity's group.
    EXPECT_TRUE(Comecando(l, "U04   122  0001 01").isEmpty());

    // The analytic account twice, the summary once, and the base chart's "00" accounts.
    Confere(l, "B111210    " + T(80, "BANCO CONTA MOVIMENTO") + "DA1" + Brancos(15) + "O");
    Confere(l, "B111210    " + T(80, "BANCO CONTA MOVIMENTO") + "DS1" + Brancos(15) + "O");
    Confere(l, "B111200    " + T(80, "BANCOS") + "DS1" + Brancos(15) + "O");
    Confere(l, "B100000    " + T(80, "ATIVO") + "DS1" + Brancos(15) + "O");
    EXPECT_EQ(Comecando(l, "B111210").size(), 2);
    // The entity's three rows and every account of the base chart ending in "00".
    platform::sql::Query q(&shell::dm->Conexao);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM CONPLA WHERE BALCO LIKE '%00'"));
    q.open();
    const int base = int(platform::sql::valueToInteger(q.fieldValue(0)));
    q.close();
    EXPECT_GE(base, 7);
    EXPECT_EQ(Comecando(l, "B").size(), 3 + base);

    const QString titulo = T(80, "BANCO CONTA MOVIMENTO");
    const QString c = "C111210" + T(10, "6") + titulo + "01" + Zero() + "+00000000000030000" +
                      "+00000000000005025" + "1" + Brancos(15) + Zero() + Brancos(5) + Brancos(10) +
                      Zero().repeated(5) + Brancos(3) + "Re" + Brancos(3) + Brancos(3) +
                      Brancos(16) + Zero() + Zero() + Brancos(5) + Zero() + Zero() + "Ou" +
                      Brancos(20) + Brancos(8);
    EXPECT_EQ(c.size(), 426);
    const QString t = "T111210" + T(10, "6") + titulo + "01" + Zero() + "+00000000000030000" +
                      "+00000000000005025" + "1" + Brancos(15) + Zero() + Brancos(6) + Brancos(10);
    EXPECT_EQ(t.size(), 203);
    const QString mov = "M111210    " + T(15, "6") + titulo + "2018" + "01" + Brancos(36) + "Ou" +
                        Brancos(28) + Zero() + "+00000000000030000" + "+00000000000005025" +
                        Zero() + Zero();
    EXPECT_EQ(mov.size(), 268);
    // The entity's journal has one account: one record in each of the three sections.
    EXPECT_EQ(Comecando(l, "C"), QStringList{c});
    EXPECT_EQ(Comecando(l, "T"), QStringList{t});
    EXPECT_EQ(Comecando(l, "M"), QStringList{mov});

    // The registers have no entity condition; a unit of a power beginning with 9 is left out.
    const QString unidade =
        "1009  " + T(80, "ORGAO DE TESTE") + "00901" + T(80, "UNIDADE DE TESTE");
    EXPECT_EQ(unidade.size(), 171);
    Confere(l, unidade);
    EXPECT_TRUE(l.filter(QRegularExpression("EXTINT")).isEmpty());
    const QString projeto =
        "107001  " + T(80, "PROJETO DE TESTE") + Brancos(86) + T(320, "INDICADOR DE TESTE");
    EXPECT_EQ(projeto.size(), 494);
    Confere(l, projeto);
    const QString programa = "37777 " + T(80, "PROGRAMA DE TESTE") + T(320, "OBJETIVO DE TESTE");
    EXPECT_EQ(programa.size(), 406);
    Confere(l, programa);
    const QString fonte = "400100" + T(80, "RECURSOS ORDINARIOS") + Brancos(15);
    EXPECT_EQ(fonte.size(), 101);
    Confere(l, fonte);

    // Carried-over payments of January: one "O" record, the month with two digits.
    const QStringList baixas = Comecando(l, "O");
    ASSERT_EQ(baixas.size(), 1);
    EXPECT_TRUE(baixas[0].startsWith("O01+"));
    EXPECT_EQ(baixas[0].size(), 21);

    // Every record has its type's width, in the sections' order.
    const std::vector<std::pair<QString, int>> larguras = {
        {"R", 160}, {"D", 431}, {"U", 141}, {"B", 110}, {"C", 426}, {"T", 203},
        {"3", 406}, {"4", 101}, {"E", 239}, {"M", 268}, {"O", 21}};
    for (const auto& [tipo, largura] : larguras)
        for (const QString& linha : Comecando(l, tipo))
            EXPECT_EQ(linha.size(), largura) << linha.toStdString();
}

TEST_F(ArquivoCOP, MarchOnlyMovingFichasAndTheRevenueExcess) {
    const QStringList l = Gera(cop::PeriodoDoMes(3, 2018));
    EXPECT_TRUE(l.first().startsWith(" 20180303"));
    // Only the ficha with movement; the cancelled half real written with its sign.
    const QStringList despesas = Comecando(l, "D991");
    ASSERT_EQ(despesas.size(), 1);
    const QString d9911 = "D9911 002  00201" + QString("04   122  0001 ") + "2" + "2001  " +
                          "0010  " + T(10, "33903000") + "00100" + "1" +
                          T(80, "MATERIAL DE CONSUMO") + "03" + "+00000000000500000" +
                          "+00000000000025000" + Zero() + "+00000000000070000" +
                          "-00000000000000050" + Zero() + Zero().repeated(6) + "1" +
                          T(15, "33903000") + Zero() + "00000" + Zero() + "N" + Brancos(15);
    EXPECT_EQ(despesas[0], d9911);
    // Totals by resource: the ordinary commitments of the group.
    const QString u = "U04   122  0001 03" + QString("+00000000000069950") + Zero() + Zero() +
                      Zero() + Zero() + Zero() + T(15, "33903000");
    EXPECT_EQ(u.size(), 141);
    Confere(l, u);
    // No chart account entered in March, no journal: no B, C, T or M of the entity.
    EXPECT_TRUE(Comecando(l, "B111").isEmpty());
    EXPECT_TRUE(Comecando(l, "C").isEmpty());

    // The revenue excess: one record; the months after March have no collection up to the
    // period's end and give 0, not their forecast.
    const QStringList excesso = Comecando(l, "E");
    ASSERT_EQ(excesso.size(), 1);
    EXPECT_EQ(excesso[0].size(), 239);
    EXPECT_TRUE(excesso[0].startsWith("E2018"));
    EXPECT_EQ(excesso[0].mid(5 + 18 * 4), Zero().repeated(9));
    EXPECT_NE(excesso[0].mid(5 + 18, 18), Zero());  // January collected
}

// A commitment stored beyond the range of an exact amount (10^15): the file stops at the record
// that sums it, naming the section, the record and the field with the bound of the amounts the
// program reads (the field itself would hold more), and leaves no file.
TEST_F(ArquivoCOP, AmountBeyondTheRangeNamesTheRecordAndTheField) {
    sql("UPDATE DESPES SET VADEM = 1000000000000000.00 WHERE PKEMP = 99001");
    const cop::Periodo p = cop::PeriodoDoMes(3, 2018);
    m->sDtIni = p.sDtIni;
    m->sDtFim = p.sDtFim;
    const QString nome = QDir(saida.path()).filePath(QStringLiteral("Lei4320.txt"));
    try {
        sagres::ArquivoTexto arquivo(nome);
        cop::GeraArquivoCOP(*m, 9, arquivo);
        arquivo.conclui();
        ADD_FAILURE() << "no error";
    } catch (const sagres::ErroArquivo& e) {
        EXPECT_EQ(e.mensagem(),
                  QString::fromUtf8("O registro 1 da seção \"D - Registro de Despesas\" do arquivo "
                                    "Lei4320.txt tem um valor maior do que o arquivo comporta "
                                    "(EMPENHADO). Informe no cadastro de origem um valor de até "
                                    "922.337.203.685.477,58 e gere o arquivo novamente."));
    }
    EXPECT_FALSE(QFile::exists(nome));
}

// The revenue excess on forecasts and collection of its own: forecast less collection up to the
// period's end, month by month; February has a forecast but no collection and gives 0, April's
// collection comes after the end.
TEST_F(ArquivoCOP, GoldenRevenueExcess) {
    for (const char* s :
         {"DELETE FROM RECEIT WHERE FICHA <> 9901",
          "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (9901, 40.00, '2018-03-03')",
          "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (9901, 999.99, '2018-04-02')",
          "DELETE FROM PREREC",
          "INSERT INTO PREREC (CODRE, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL) VALUES "
          "('1000.00.00.00', 500.00, 300.00, 200.00, 700.00)",
          "UPDATE RECDIS SET TOTOR = 0 WHERE FICHA <> 9901"})
        sql(QString::fromLatin1(s));
    const QStringList l = Gera(cop::PeriodoDoMes(3, 2018));
    const QString excesso = "E2018" + QString("+00000000000123450") + "+00000000000039995" +
                            Zero() + "+00000000000016000" + Zero().repeated(9);
    EXPECT_EQ(excesso.size(), 239);
    EXPECT_EQ(Comecando(l, "E"), QStringList{excesso});
}

TEST_F(ArquivoCOP, PeriodMarchToMayGivesTwoCarriedOverMonths) {
    const QStringList l = Gera(cop::PeriodoDasDatas(QDate(2018, 3, 1), QDate(2018, 5, 31)));
    const QStringList baixas = Comecando(l, "O");
    ASSERT_EQ(baixas.size(), 2);
    EXPECT_TRUE(baixas[0].startsWith("O03+") || baixas[1].startsWith("O03+"));
    EXPECT_TRUE(baixas.contains("O05+00000000000015000"));
    EXPECT_TRUE(l.first().startsWith(" 20180305"));
}

TEST_F(ArquivoCOP, EntityWithoutRowsLeavesItsSectionsEmpty) {
    const QStringList l = Gera(cop::PeriodoDoMes(1, 2018), 77);
    // No identification, revenue, expense, chart or journal records; the registers remain.
    for (const char* tipo : {" ", "R", "D", "U", "B1112", "C", "T", "M"})
        EXPECT_TRUE(Comecando(l, QString::fromLatin1(tipo)).isEmpty()) << tipo;
    EXPECT_FALSE(Comecando(l, "3").isEmpty());
}

}  // namespace
