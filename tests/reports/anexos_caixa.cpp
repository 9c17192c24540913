// The extra-budget balance, the bank and cash ledger, the two lists of payments and the
// personnel expense, rendered from the demo by a click on the annex screen; their figures are
// checked against sums computed by plain SQL over the journal, the cash book, the payment
// splits and the commitments.
#include "anexos_support.h"
#include "reports/uDm_Anexo_VII.h"
#include "shell/Configuracao.h"

using namespace anexostest;
using platform::sql::Money;

namespace {

enum Linha { kIV = 3, kVII = 6, kXII = 11, kXIII = 12, kXIV = 13 };

// The amount of an SQL sum, 0 when nothing was summed.
QString Soma0(const QString& expressao, const QString& resto) {
    return "SELECT CAST(COALESCE(SUM(" + expressao + "), 0) AS NUMERIC(15,2)) " + resto;
}

class Caixa : public TelaAnexos {
protected:
    // Demo for March through a month chosen in the list.
    QString Marco(int linha, const char* nome) {
        Mes(3);
        return ImprimeTexto(linha, QString::fromLatin1(nome));
    }
};

}  // namespace

// TC-04 for March: each account and title prints its balance before March, the movement of
// March and its balance at the end on its side; the RPPS account's two titles keep their own
// amounts, and the totals add every title once.
TEST_F(Caixa, AnexoIVIgualAoDiario) {
    const QString texto = Marco(kIV, "anexo_iv");
    ASSERT_FALSE(texto.isEmpty()) << Todas();
    // Saved from its preview, the report is named as its page names it.
    EXPECT_EQ(pdfProposto, "ANEXO TC-04.pdf");
    EXPECT_TRUE(texto.contains(U8("BALANCETE EXTRA ORÇAMENTARIO")));
    EXPECT_TRUE(texto.contains(U8("01/03/2018 até 31/03/2018")));
    const QString contas =
        " FROM CONDIA C WHERE EXISTS (SELECT 1 FROM DESDIS D WHERE D.BALCO = C.BALCO AND "
        "D.EXTRA = 'S')";
    Money total[6];
    for (const char* titulo :
         {"CONSIGNAÇÕES - INSS", "CONSIGNAÇÕES - RPPS", "DEPÓSITOS DE TERCEIROS",
          "RETENÇÕES RPPS DA CÂMARA", "RESTOS A PAGAR PROCESSADOS"}) {
        const QString t = U8(titulo);
        const QString filtro = contas + " AND C.TITCO = '" + t + "'";
        const Money antCre = Soma(Soma0("C.CREDI", filtro + " AND C.DATAE < '2018-03-01'"));
        const Money antDeb = Soma(Soma0("C.DEBIT", filtro + " AND C.DATAE < '2018-03-01'"));
        const QString marco = " AND C.DATAE BETWEEN '2018-03-01' AND '2018-03-31'";
        const Money inscricao = Soma(Soma0("C.CREDI", filtro + marco));
        const Money baixa = Soma(Soma0("C.DEBIT", filtro + marco));
        const Money f = antCre - antDeb + inscricao - baixa;
        const Money atuCred = f < Money() ? -f : Money();
        const Money atuDev = f < Money() ? Money() : f;
        const QStringList linhas = Linhas(texto, t);
        ASSERT_EQ(linhas.size(), 1) << titulo << "\n" << texto.toStdString();
        EXPECT_EQ(Valores(linhas[0]), SemZeros({antCre, antDeb, inscricao, baixa, atuCred, atuDev}))
            << titulo;
        const Money linha[6] = {antCre, antDeb, inscricao, baixa, atuCred, atuDev};
        for (int i = 0; i < 6; ++i) total[i] += linha[i];
    }
    const QStringList geral = Linhas(texto, "Total Geral");
    ASSERT_EQ(geral.size(), 1);
    QStringList esperado;
    for (Money m : total) esperado << Br(m);
    EXPECT_EQ(Valores(geral[0]), esperado);

    // More debits than credits: the balance prints, positive, in the first "Saldo Atual"
    // column (right edge 10 + 247 mm on the page), not in the second (10 + 277 mm).
    const auto palavras = Palavras(ultimoPdf);
    const double ponto = 72.0 / 25.4;
    const Palavra* saldo = nullptr;
    const Palavra* restos = nullptr;
    for (const Palavra& p : palavras)
        if (p.texto == "RESTOS") restos = &p;
    ASSERT_NE(restos, nullptr);
    for (const Palavra& p : palavras)
        if (std::abs(p.yMin - restos->yMin) < 2 && p.texto == "5.000,00") saldo = &p;
    ASSERT_NE(saldo, nullptr) << texto.toStdString();
    EXPECT_NEAR(saldo->xMax, 257 * ponto, 3);
}

// The ledger over two accounts of a test's own: one without entries before March, whose
// balance passes 131 thousand reais, crosses zero and has an entry numbered out of date order,
// and one with an earlier balance and a payment order paying two commitments.
TEST_F(Caixa, AnexoVIISaldoCorrenteDuasContas) {
    Sql("INSERT INTO DESCON (CONTA, BANCO, RECUR, EMPRESA) VALUES ('99.001-1', '001', 'TESTE A', "
        "1)");
    Sql("INSERT INTO DESCON (CONTA, BANCO, RECUR, EMPRESA) VALUES ('99.002-2', '104', 'TESTE B', "
        "1)");
    Sql("INSERT INTO ORDCRE (ORDCRE) VALUES (99001)");
    Sql("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, DOCUM) VALUES "
        "(99001, 901, 102, 701, '2018-03-01', 120.00, 'NF 1234')");
    Sql("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, DOCUM) VALUES "
        "(99002, 902, 102, 701, '2018-03-01', 80.00, 'NF 5678')");
    Sql("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, CODIF, PRODU) VALUES "
        "(99001, 1, 1, 'S', '2018-03-10', 701, 'MATERIAL')");
    Sql("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, CODIF, PRODU) VALUES "
        "(99002, 2, 1, 'S', '2018-03-08', 701, 'OBRA')");
    Sql("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, "
        "VALOR, DTLAN) VALUES (99001, 99001, 1, 99001, 901, 1, 1, '99.002-2', 120.00, "
        "'2018-03-10')");
    Sql("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, "
        "VALOR, DTLAN) VALUES (99002, 99001, 2, 99002, 902, 1, 1, '99.002-2', 80.00, "
        "'2018-03-10')");
    Sql("INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (99001, 99001, '99.002-2', "
        "'777001')");
    Sql("INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (99002, 99002, '99.001-1', "
        "'777002')");
    // Account A: two entries of the 5th (131.072,01), a cheque of the 8th taking it below zero,
    // and an entry of the 9th numbered before the 8th's and the 5th's second one.
    Sql("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT, ORDCRE, NOME) VALUES "
        "(99001, '99.001-1', '2018-03-05', 131072.00, 0, 99001, 'REPASSE')");
    Sql("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT, NTRANSF, NOME) VALUES "
        "(99004, '99.001-1', '2018-03-05', 0.01, 0, 1, 'RENDIMENTO')");
    Sql("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT, CHEQORD, NOME) VALUES "
        "(99003, '99.001-1', '2018-03-08', 0, 131100.00, 99002, 'CHEQUE 777002')");
    Sql("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT, NTRANSF, NOME) VALUES "
        "(99002, '99.001-1', '2018-03-09', 50.00, 0, 2, 'TRANSFERÊNCIA RECEBIDA')");
    // Account B: 1.000,00 before March, then the order paying two commitments.
    Sql("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT, NTRANSF, NOME) VALUES "
        "(99005, '99.002-2', '2018-02-15', 1000.00, 0, 3, 'SALDO TRANSFERIDO')");
    Sql("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT, CHEQORD, NOME) VALUES "
        "(99006, '99.002-2', '2018-03-10', 0, 200.00, 99001, 'CHEQUE 777001')");

    const QString texto = Marco(kVII, "anexo_vii");
    ASSERT_FALSE(texto.isEmpty()) << Todas();
    EXPECT_TRUE(texto.contains(U8("RAZÃO DE BANCO/CAIXA")));

    struct CasoConta {
        const char* conta;
        QStringList cabecalho;      // the values after "Saldo Anterior:" with the sign
        QStringList dias;           // each day footer's "Saldo Atual:" value and sign
        const char* saldoAnterior;  // in the footer's "Resumo:"
        const char* debitos;
        const char* creditos;
        const char* saldoAtual;
    };
    const CasoConta casos[] = {
        {"99.001-1",
         {"0,00", "+"},
         {"131.072,01 +", "27,99 -", "22,01 +"},
         "0,00",
         "131.100,00",
         "131.122,01",
         "22,01"},
        {"99.002-2", {"1.000,00", "+"}, {"800,00 +"}, "1.000,00", "200,00", "0,00", "800,00"},
    };
    for (const CasoConta& c : casos) {
        const QStringList bloco = BlocoDaConta(texto, QString::fromLatin1(c.conta));
        ASSERT_FALSE(bloco.isEmpty()) << c.conta << "\n" << texto.toStdString();
        const QString cab = bloco.first().simplified();
        EXPECT_TRUE(cab.endsWith(U8("Saldo Anterior: ") + c.cabecalho.join(u' ')))
            << cab.toStdString();
        QStringList dias;
        for (const QString& l : bloco)
            if (l.contains(QStringLiteral("Saldo Atual:")))
                dias << l.simplified().section(QStringLiteral("Saldo Atual: "), 1);
        EXPECT_EQ(dias, c.dias) << c.conta;
        const QString resumo = bloco.filter(QStringLiteral("Saldo Anterior =")).value(0);
        EXPECT_EQ(Valores(resumo), (QStringList{QString::fromLatin1(c.saldoAnterior),
                                                QString::fromLatin1(c.creditos)}))
            << resumo.toStdString();
        const QString fim = bloco.filter(QStringLiteral("Saldo Atual =")).value(0);
        EXPECT_EQ(Valores(fim),
                  (QStringList{QString::fromLatin1(c.debitos), QString::fromLatin1(c.saldoAtual)}))
            << fim.toStdString();
    }
    // The order paying two commitments shows both, and both documents, on two lines each.
    const QStringList b = BlocoDaConta(texto, "99.002-2");
    const QString junto = b.join(u'\n');
    EXPECT_TRUE(junto.contains("901/1")) << junto.toStdString();
    EXPECT_TRUE(junto.contains("902/1"));
    EXPECT_TRUE(junto.contains("NF 1234"));
    EXPECT_TRUE(junto.contains("NF 5678"));
    EXPECT_FALSE(b.filter("901/1").value(0).contains("902/1"));
    EXPECT_FALSE(b.filter("NF 1234").value(0).contains("NF 5678"));
}

// The demo's March ledger of the city hall's general account: the previous balance, the
// debits and credits are those of every cash-book entry of the account, whatever its origin.
TEST_F(Caixa, AnexoVIIIgualAoLivroCaixa) {
    const QString texto = Marco(kVII, "anexo_vii_demo");
    ASSERT_FALSE(texto.isEmpty()) << Todas();
    const QString conta = " FROM ORDCAI O WHERE O.CONTA = '58.012-3' AND ";
    const Money anterior = Soma(Soma0("O.CREDI - O.DEBIT", conta + "O.DTLAN < '2018-03-01'"));
    const QString marco = conta + "O.DTLAN BETWEEN '2018-03-01' AND '2018-03-31'";
    const Money debitos = Soma(Soma0("O.DEBIT", marco));
    const Money creditos = Soma(Soma0("O.CREDI", marco));
    const QStringList bloco = BlocoDaConta(texto, "58.012-3");
    ASSERT_FALSE(bloco.isEmpty()) << texto.toStdString();
    EXPECT_EQ(Valores(bloco.filter("Saldo Anterior =").value(0)),
              (QStringList{Br(anterior), Br(creditos)}));
    EXPECT_EQ(Valores(bloco.filter("Saldo Atual =").value(0)),
              (QStringList{Br(debitos), Br(anterior + creditos - debitos)}));
}

// The demo's May moves only the city hall's cash account "1" (CAIXA GERAL), which has no bank:
// the ledger lists it with its bank columns empty, every entry of May once with its amount and
// sign, the balance before May in the header and the summary, and each day's closing balance
// and the month's as the cash book adds them up.
TEST_F(Caixa, AnexoVIIContaCaixaSemBanco) {
    platform::sql::Query q(&shell::dm->Conexao);
    q.setSql(
        QStringLiteral("SELECT DISTINCT CONTA FROM ORDCAI WHERE DTLAN BETWEEN '2018-05-01' "
                       "AND '2018-05-31'"));
    QStringList contas;
    for (q.open(); !q.eof(); q.next()) contas << q.fieldByName("CONTA").asString().trimmed();
    q.close();
    ASSERT_EQ(contas, QStringList{"1"});

    Mes(5);
    const QString texto = ImprimeTexto(kVII, "anexo_vii_caixa");
    ASSERT_FALSE(texto.isEmpty()) << Todas();
    QStringList bloco;
    bool dentro = false;
    for (const QString& l : texto.split(u'\n')) {
        if (l.contains(QStringLiteral("Conta: "))) dentro = l.simplified().contains("Conta: 1 ");
        if (dentro) bloco << l.simplified();
    }
    ASSERT_FALSE(bloco.isEmpty()) << texto.toStdString();
    // No bank: the account's title follows its number directly.
    EXPECT_TRUE(bloco.first().contains("Conta: 1 CAIXA GERAL Saldo Anterior: "))
        << bloco.first().toStdString();

    const QString conta = " FROM ORDCAI WHERE CONTA = '1' AND ";
    const Money anterior = Soma(Soma0("CREDI - DEBIT", conta + "DTLAN < '2018-05-01'"));
    const QString maio = conta + "DTLAN BETWEEN '2018-05-01' AND '2018-05-31'";
    ASSERT_FALSE(anterior.isZero());
    const auto comSinal = [](Money m) {
        return Br(m < Money() ? -m : m) + (m < Money() ? " -" : " +");
    };
    EXPECT_TRUE(bloco.first().endsWith(U8("Saldo Anterior: ") + comSinal(anterior)))
        << bloco.first().toStdString();

    // Each entry, and each day's running balance, from the cash book.
    q.setSql("SELECT REG, DTLAN, CREDI, DEBIT" + maio + "ORDER BY DTLAN, REG");
    Money saldo = anterior;
    QStringList dias;
    int entradas = 0;
    QDate dia;
    for (q.open(); !q.eof(); q.next()) {
        ++entradas;
        const QString reg = q.fieldByName("REG").asString();
        const Money credito = q.fieldByName("CREDI").asMoney();
        const Money debito = q.fieldByName("DEBIT").asMoney();
        const QStringList linha = bloco.filter(QRegularExpression("^" + reg + " "));
        ASSERT_EQ(linha.size(), 1) << reg.toStdString() << "\n" << bloco.join(u'\n').toStdString();
        EXPECT_TRUE(linha[0].endsWith(Money() < debito ? Br(debito) + "-" : Br(credito) + "+"))
            << linha[0].toStdString();
        const QDate d = q.fieldByName("DTLAN").asDate();
        if (d != dia && dia.isValid()) dias << comSinal(saldo);
        dia = d;
        saldo += credito - debito;
    }
    q.close();
    dias << comSinal(saldo);
    EXPECT_EQ(entradas, 4);
    QStringList impressos;
    for (const QString& l : bloco)
        if (l.contains(QStringLiteral("Saldo Atual:")))
            impressos << l.section(QStringLiteral("Saldo Atual: "), 1);
    EXPECT_EQ(impressos, dias);
    EXPECT_EQ(Valores(bloco.filter("Saldo Anterior =").value(0)),
              (QStringList{Br(anterior), Br(Soma(Soma0("CREDI", maio)))}));
    EXPECT_EQ(Valores(bloco.filter("Saldo Atual =").value(0)),
              (QStringList{Br(Soma(Soma0("DEBIT", maio))), Br(saldo)}));
}

// The payments of March: TC-12 lists each commitment paid, TC-13 each order; both total the
// split rows of March. An order paid with two cheques shows the first cheque's account.
TEST_F(Caixa, AnexosXIIeXIIIIguaisAoRateio) {
    const QString rateio =
        " FROM RATEIO_PAGAMENTO R INNER JOIN DESPES E ON E.PKEMP = R.PKEMP WHERE R.DTLAN "
        "BETWEEN '2018-03-01' AND '2018-03-31'";
    const Money xii = Soma(Soma0("R.VALOR", rateio + " AND EXISTS (SELECT 1 FROM DESDIS D WHERE "
                                                     "D.FICHA = E.FICHA) AND EXISTS (SELECT 1 FROM "
                                                     "DESFOR F WHERE F.CODIF = E.CODIF)"));
    const Money xiii =
        Soma(Soma0("R.VALOR", rateio + " AND EXISTS (SELECT 1 FROM ORDPAG O INNER JOIN "
                                       "DESFOR F ON F.CODIF = O.CODIF WHERE O.ORDPG = "
                                       "R.ORDPG)"));
    ASSERT_FALSE(xii.isZero());
    const QString t12 = Marco(kXII, "anexo_xii");
    ASSERT_FALSE(t12.isEmpty()) << Todas();
    EXPECT_TRUE(t12.contains(U8("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS")));
    EXPECT_TRUE(t12.contains(U8("SÃO BENTO DO AGRESTE")));
    EXPECT_EQ(Valores(Linhas(t12, "TOTAL GERAL").value(0)), QStringList{Br(xii)});
    // Order 11003 (commitment 22) has two cheques: the first is on the general account.
    const QStringList empenho22 = Linhas(t12, "12.640,32");
    ASSERT_EQ(empenho22.size(), 1) << t12.toStdString();
    EXPECT_TRUE(empenho22[0].contains("58.012-3"));
    EXPECT_FALSE(empenho22[0].contains("24.117-X"));

    const QString t13 = ImprimeTexto(kXIII, "anexo_xiii");
    ASSERT_FALSE(t13.isEmpty()) << Todas();
    EXPECT_EQ(Valores(Linhas(t13, "TOTAL GERAL").value(0)), QStringList{Br(xiii)});
    EXPECT_TRUE(t13.contains("850170")) << t13.toStdString();
}

// February's payrolls of Finanças and Educação are paid by one order: TC-12 lists each
// commitment it pays on a line of its own, and so does TC-13 under the order's number.
TEST_F(Caixa, OrdemQuePagaDoisEmpenhos) {
    const QString duas =
        " FROM RATEIO_PAGAMENTO R WHERE R.ORDPG = (SELECT FIRST 1 ORDPG FROM RATEIO_PAGAMENTO "
        "GROUP BY ORDPG, EXTRACT(MONTH FROM DTLAN) HAVING COUNT(DISTINCT PKEMP) > 1 AND "
        "EXTRACT(MONTH FROM DTLAN) = 2)";
    const Money total = Soma(Soma0("R.VALOR", duas));
    ASSERT_FALSE(total.isZero()) << "no order of February pays two commitments in the demo";
    Mes(2);
    const QString t12 = ImprimeTexto(kXII, "anexo_xii_fevereiro");
    ASSERT_FALSE(t12.isEmpty()) << Todas();
    EXPECT_EQ(Linhas(t12, "34.200,00").size(), 1) << t12.toStdString();
    EXPECT_EQ(Linhas(t12, "182.400,00").size(), 1) << t12.toStdString();
    const QString t13 = ImprimeTexto(kXIII, "anexo_xiii_fevereiro");
    ASSERT_FALSE(t13.isEmpty()) << Todas();
    const QStringList ordem = Linhas(t13, "FINANÇAS E EDUCAÇÃO");
    ASSERT_EQ(ordem.size(), 2) << t13.toStdString();
    EXPECT_EQ(Valores(ordem[0]) + Valores(ordem[1]), (QStringList{"34.200,00", "182.400,00"}));
    EXPECT_EQ(Br(total), "216.600,00");
}

// TC-14 for March: each body's personnel commitments and payments in March and up to March;
// a body without movement in March prints its month columns blank.
TEST_F(Caixa, AnexoXIVIgualAosEmpenhos) {
    const QString texto = Marco(kXIV, "anexo_xiv");
    ASSERT_FALSE(texto.isEmpty()) << Todas();
    EXPECT_TRUE(texto.contains("QUADRO DEMONSTRATIVO DA DESPESA COM PESSOAL"));
    EXPECT_TRUE(texto.contains(U8("Março/2018")));
    bool semMes = false;
    for (const char* orgao : {"01001", "02001", "02002", "02003", "02005"}) {
        const QString linhas = " FROM DESDIS D WHERE D.PODER || D.ORGAO = '" +
                               QString::fromLatin1(orgao) + "' AND D.CATEC LIKE '3.1%'";
        const QString emp =
            "(SELECT COALESCE(SUM(E.VADEM), 0) FROM DESPES E WHERE E.FICHA = "
            "D.FICHA AND EXTRACT(MONTH FROM E.DATAE) %1 3)";
        // Payments: of the sub-commitments, or of a commitment without them.
        const QString pag =
            "(SELECT COALESCE(SUM(S.VAPAG), 0) FROM DESSUB S INNER JOIN DESPES E ON E.PKEMP = "
            "S.PKEMP WHERE E.FICHA = D.FICHA AND S.VAPAG <> 0 AND EXTRACT(MONTH FROM S.DTPAG) %1 "
            "3) + (SELECT COALESCE(SUM(E.VAPAG), 0) FROM DESPES E WHERE E.FICHA = D.FICHA AND "
            "E.VAPAG <> 0 AND EXTRACT(MONTH FROM E.DTPAG) %1 3 AND NOT EXISTS (SELECT 1 FROM "
            "DESSUB S WHERE S.PKEMP = E.PKEMP))";
        const Money empMes = Soma(Soma0(emp.arg("="), linhas));
        const Money empAte = Soma(Soma0(emp.arg("<="), linhas));
        const Money pagMes = Soma(Soma0(pag.arg("="), linhas));
        const Money pagAte = Soma(Soma0(pag.arg("<="), linhas));
        const QStringList l = Linhas(texto, QString::fromLatin1(orgao));
        ASSERT_EQ(l.size(), 1) << orgao << "\n" << texto.toStdString();
        EXPECT_FALSE(empAte.isZero()) << orgao << " has no personnel expense in the demo";
        EXPECT_EQ(Valores(l[0]), SemZeros({empMes, empAte, pagMes, pagAte})) << orgao;
        if (empMes.isZero() && pagMes.isZero() && !(empAte.isZero() && pagAte.isZero()))
            semMes = true;
    }
    EXPECT_TRUE(semMes) << "no body with blank month columns in the demo";
}

// Which period each annex reports on, as the screen hands it over: January from the 2nd, a
// typed period as typed, December as the month (no "13" here); TC-14 reports on the month.
struct CasoPeriodo {
    const char* nome;
    int mes;             // 0: the typed period below
    const char* inicio;  // typed dates
    const char* fim;
    int linha;
    const char* mesRef;
};

void PrintTo(const CasoPeriodo& c, std::ostream* os) { *os << c.nome; }

class PeriodoAnexo : public Caixa, public ::testing::WithParamInterface<CasoPeriodo> {};

TEST_P(PeriodoAnexo, MesRefDoPeriodo) {
    const CasoPeriodo& c = GetParam();
    if (c.mes > 0)
        Mes(c.mes);
    else {
        Digita(ini(), QString::fromLatin1(c.inicio));
        Digita(fim(), QString::fromLatin1(c.fim));
    }
    const QString texto = ImprimeTexto(c.linha, QString::fromLatin1(c.nome));
    ASSERT_FALSE(texto.isEmpty()) << Todas();
    EXPECT_TRUE(texto.contains(U8(c.mesRef))) << texto.left(800).toStdString();
    EXPECT_TRUE(tela->Marcada(c.linha));
}

INSTANTIATE_TEST_SUITE_P(
    Anexos, PeriodoAnexo,
    ::testing::Values(CasoPeriodo{"XIIIJaneiro", 1, "", "", kXIII, "02/01/2018 até 31/01/2018"},
                      CasoPeriodo{"VIIJaneiro", 1, "", "", kVII, "02/01/2018 até 31/01/2018"},
                      CasoPeriodo{"IVMarco", 3, "", "", kIV, "01/03/2018 até 31/03/2018"},
                      CasoPeriodo{"IVDigitado", 0, "10/02/2018", "20/03/2018", kIV,
                                  "10/02/2018 até 20/03/2018"},
                      CasoPeriodo{"VIIDigitado", 0, "10/02/2018", "20/03/2018", kVII,
                                  "10/02/2018 até 20/03/2018"},
                      CasoPeriodo{"XIIDigitado", 0, "10/02/2018", "20/03/2018", kXII,
                                  "10/02/2018 até 20/03/2018"},
                      CasoPeriodo{"XIIIDigitado", 0, "10/02/2018", "20/03/2018", kXIII,
                                  "10/02/2018 até 20/03/2018"},
                      CasoPeriodo{"XIIDezembro", 12, "", "", kXII, "01/12/2018 até 31/12/2018"},
                      CasoPeriodo{"XIVJaneiro", 1, "", "", kXIV, "Janeiro/2018"},
                      CasoPeriodo{"XIVMarco", 3, "", "", kXIV, "Março/2018"},
                      CasoPeriodo{"XIVDezembro", 12, "", "", kXIV, "Dezembro/2018"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The payments whose commitments the ledger shows: the month (from 2 January in January), or
// the typed period itself when no month was chosen.
TEST_F(Caixa, AnexoVIIPeriodoDosPagamentos) {
    struct Caso {
        int mes;
        const char* inicio;
        const char* fim;
        QDate de, ate;
    };
    const Caso casos[] = {
        {1, "02.01.2018", "31.01.2018", QDate(2018, 1, 2), QDate(2018, 1, 31)},
        {3, "01.03.2018", "31.03.2018", QDate(2018, 3, 1), QDate(2018, 3, 31)},
        {12, "01.12.2018", "31.12.2018", QDate(2018, 12, 1), QDate(2018, 12, 31)},
        {0, "10.02.2018", "20.03.2018", QDate(2018, 2, 10), QDate(2018, 3, 20)},
    };
    for (const Caso& c : casos) {
        TdmAnexo_VII m(tela.get());
        m.FormTag = c.mes;
        m.DTAINICIO = QString::fromLatin1(c.inicio);
        m.DTAFIM = QString::fromLatin1(c.fim);
        const auto [de, ate] = m.PeriodoPagamentos();
        EXPECT_EQ(de, c.de) << c.mes;
        EXPECT_EQ(ate, c.ate) << c.mes;
    }
}

// The user's layout file of each annex, in the report-template folder, replaces the built-in
// layout: a copy of the built-in one with another annex caption prints that caption.
struct CasoModelo {
    int linha;
    const char* arquivo;
    const char* interno;
    const char* legenda;
};

void PrintTo(const CasoModelo& c, std::ostream* os) { *os << c.arquivo; }

class ModeloDoUsuario : public Caixa, public ::testing::WithParamInterface<CasoModelo> {};

TEST_P(ModeloDoUsuario, ArquivoUsado) {
    const CasoModelo& c = GetParam();
    ASSERT_FALSE(EscreveModeloDoUsuario(c.interno, c.arquivo, c.legenda).isEmpty());
    const QString texto = Marco(c.linha, "modelo");
    ASSERT_FALSE(texto.isEmpty()) << Todas();
    EXPECT_TRUE(texto.contains(U8("MODELO DO USUÁRIO")));
    EXPECT_FALSE(texto.contains(QString::fromLatin1(c.legenda)));
}

INSTANTIATE_TEST_SUITE_P(
    Anexos, ModeloDoUsuario,
    ::testing::Values(CasoModelo{kIV, "ORVIK_FrmAnexo_IV.RTM", ":/forms/reports/TdmAnexo_IV.json",
                                 "ANEXO TC-04"},
                      CasoModelo{kVII, "ORVIK_FrmAnexo_VII.RTM",
                                 ":/forms/reports/TdmAnexo_VII.json", "ANEXO TC-07"},
                      CasoModelo{kXII, "ORVIK_FrmAnexo_XII.RTM",
                                 ":/forms/reports/TdmAnexo_XII.json", "ANEXO TC-12"},
                      CasoModelo{kXIII, "ORVIK_FrmAnexo_XIII.RTM",
                                 ":/forms/reports/TdmAnexo_XIII.json", "ANEXO TC-13"},
                      CasoModelo{kXIV, "ORVIK_frmAnexo_XIV.RTM",
                                 ":/forms/reports/TdmAnexo_XIV.json", "ANEXO TC-14"}),
    [](const auto& info) {
        return QString::fromLatin1(info.param.arquivo).section(u'.', 0, 0).toStdString();
    });
