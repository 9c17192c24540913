// The financial balance TC-01 (its dialog and three variants), the bank balances TC-15 with
// their balance term and the covering letter TC-18, driven from the annex screen on the demo
// and checked against plain SQL over the journal, the revenue, the payments and the cash book.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "anexos_support.h"
#include "platform/report/Format.h"
#include "platform/sql/Errors.h"
#include "reports/UFrmAnexo_I.h"
#include "reports/UFrmAnexo_Oficio.h"
#include "reports/uDm_Anexo_I.h"
#include "reports/uDm_Anexo_XV.h"
#include "shell/Configuracao.h"

using namespace anexostest;
using platform::report::PreviewDialog;
using platform::sql::ClientDataset;
using platform::sql::Money;

namespace {

enum Linha { kI = 0, kVII = 6, kXV = 14, kOficio = 18 };

const double kPonto = 72.0 / 25.4;

// The amount of an SQL sum, 0 when nothing was summed.
QString Soma0(const QString& expressao, const QString& resto) {
    return "SELECT CAST(COALESCE(SUM(" + expressao + "), 0) AS NUMERIC(15,2)) " + resto;
}

// The amounts printed on the line of a word, on one side of the page (x range in points).
QStringList ValoresNaLinha(const std::vector<Palavra>& palavras, const QString& marca, double xMin,
                           double xMax, int ocorrencia = 0) {
    const Palavra* m = nullptr;
    for (const Palavra& p : palavras)
        if (p.texto == marca && p.xMin >= xMin && p.xMin < xMax && ocorrencia-- == 0) {
            m = &p;
            break;
        }
    if (!m) return {QStringLiteral("<sem ") + marca + u'>'};
    QStringList r;
    for (const Palavra& p : palavras)
        if (std::abs(p.yMin - m->yMin) < 2 && p.xMin > m->xMax && p.xMin < xMax &&
            !Valores(p.texto).isEmpty())
            r << p.texto;
    return r;
}

class Balancete : public TelaAnexos {
protected:
    // Runs `acao` and saves every preview that shows meanwhile as a PDF of its own;
    // returns their texts in order.
    QStringList Previas(const std::function<void()>& acao, const QString& nome) {
        QStringList textos;
        pdfsGerados.clear();
        Vigia<PreviewDialog> salva([&](PreviewDialog& p) {
            const QString pdf =
                pdfs.path() + "/" + nome + QString::number(pdfsGerados.size()) + ".pdf";
            p.savePdfTo(pdf);
            pdfsGerados << pdf;
            Registra(nome + QString::number(pdfsGerados.size()) + ".pdf",
                     [&](const QString& destino) { QFile::copy(pdf, destino); });
            p.reject();
        });
        salva.repetindo();
        acao();
        for (const QString& pdf : pdfsGerados) {
            QProcess pdftotext;
            pdftotext.start(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
            pdftotext.waitForFinished(60000);
            textos << QString::fromUtf8(pdftotext.readAllStandardOutput());
        }
        return textos;
    }

    // Clicks row 0 and, in the dialog, prints the variants given, one click each.
    QStringList ImprimeBalancete(std::initializer_list<int> variantes, const QString& nome,
                                 TFrmAnexo_I** visto = nullptr, bool* aberto = nullptr) {
        return Previas(
            [&] {
                Vigia<TFrmAnexo_I> dialogo([&](TFrmAnexo_I& d) {
                    for (int v : variantes) {
                        d.findChild<QRadioButton*>("rd" + QString::number(v))->setChecked(true);
                        d.findChild<QPushButton*>("btnprint")->click();
                    }
                    if (visto) *visto = &d;
                    if (aberto) *aberto = d.isVisible();
                    d.findChild<QPushButton*>("BitBtn2")->click();
                });
                Clica(kI);
            },
            nome);
    }

    // The module of TC-01 on a period, built without the screen.
    std::unique_ptr<TdmAnexo_I> Modulo(const QString& ini, const QString& fim, int mes) {
        auto m = std::make_unique<TdmAnexo_I>(tela.get());
        m->DTAINICIO = ini;
        m->DTAFIM = fim;
        m->FormTag = mes;
        m->PreparaLayout(QStringLiteral("BALANCETE"), true);
        return m;
    }

    // March's commitments of budget lines and their payments, by plain SQL over DESPES and DESSUB.
    struct Empenhos {
        Money empenhado, pagoDoMes, pagoAnterior;
    };
    Empenhos EmpenhosDeMarco() {
        const QString orcamento =
            " INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA AND DD.EXTRA = 'N' ";
        const QString marco = "'2018-03-01' AND '2018-03-31'";
        const QString sub =
            "FROM DESSUB DS INNER JOIN DESPES DP ON DP.PKEMP = DS.PKEMP" + orcamento;
        const auto pagos = [&](const QString& empenho, const QString& subempenho) {
            return Soma(Soma0("DP.VAPAG", "FROM DESPES DP" + orcamento +
                                              "WHERE DP.SUBEM = 0 AND DP.DTPAG BETWEEN " + marco +
                                              " AND " + empenho)) +
                   Soma(Soma0("DS.VAPAG",
                              sub + "WHERE DS.DTPAG BETWEEN " + marco + " AND " + subempenho));
        };
        return {Soma(Soma0("DP.VADEM",
                           "FROM DESPES DP" + orcamento + "WHERE DP.DATAE BETWEEN " + marco)),
                pagos("DP.DATAE BETWEEN " + marco, "DP.DATAE BETWEEN " + marco),
                pagos("DP.DATAE < '2018-03-01'", "DS.DATAE < '2018-03-01'")};
    }

    QStringList pdfsGerados;
};

// A row of a side by code: its three columns.
struct Colunas {
    Money v1, v2, v3;
    bool operator==(const Colunas&) const = default;
};
void PrintTo(const Colunas& c, std::ostream* os) {
    *os << c.v1.toString(2).toStdString() << "|" << c.v2.toString(2).toStdString() << "|"
        << c.v3.toString(2).toStdString();
}
Colunas LinhaDe(ClientDataset& t, const QString& codigo) {
    if (!t.locate(QStringLiteral("BALCO"), codigo))
        return {Money::fromInteger(-1), Money::fromInteger(-1), Money::fromInteger(-1)};
    return {t.fieldByName("VALOR1").asMoney(), t.fieldByName("VALOR2").asMoney(),
            t.fieldByName("VALOR3").asMoney()};
}

}  // namespace

// The period every annex of this issue receives: TC-01 gets the month's period (from 2 January
// in January) and the month; a typed period gets month 0, and the first variant uses the one
// month it lies in, or refuses a period over several months while the other variants print.
TEST_F(Balancete, RegrasDoPeriodo) {
    struct Caso {
        int mes;
        const char* ini;
        const char* fim;
        const char* esperadoIni;
        const char* esperadoFim;
        int referencia;  // the month the "Empenhos a Pagar" rows use; 0: the message
    };
    const Caso casos[] = {
        {1, "", "", "02.01.2018", "31.01.2018", 1},
        {3, "", "", "01.03.2018", "31.03.2018", 3},
        {0, "15/02/2018", "28/02/2018", "15.02.2018", "28.02.2018", 2},
        {0, "01/02/2018", "31/03/2018", "01.02.2018", "31.03.2018", 0},
        {12, "", "", "01.12.2018", "31.12.2018", 12},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperadoIni);
        Mes(c.mes);
        if (c.mes == 0) {
            ini()->setText(c.ini);
            fim()->setText(c.fim);
        }
        caixas.clear();
        QString dIni, dFim;
        int tag = -1, referencia = -1;
        const QStringList textos = Previas(
            [&] {
                Vigia<TFrmAnexo_I> dialogo([&](TFrmAnexo_I& d) {
                    dIni = d.DTAINICIO;
                    dFim = d.DTAFIM;
                    tag = d.Tag;
                    referencia = d.Modulo()->MesReferencia();
                    d.findChild<QPushButton*>("btnprint")->click();  // first variant
                    d.findChild<QRadioButton*>("rd1")->setChecked(true);
                    d.findChild<QPushButton*>("btnprint")->click();
                    d.reject();
                });
                Clica(kI);
            },
            "periodo");
        EXPECT_EQ(dIni, c.esperadoIni);
        EXPECT_EQ(dFim, c.esperadoFim);
        EXPECT_EQ(tag, c.mes);
        EXPECT_EQ(referencia, c.referencia);
        if (c.referencia == 0) {
            // Only the second variant printed; the first said why it could not.
            EXPECT_EQ(textos.size(), 1);
            EXPECT_TRUE(Mostrou(U8("Atenção"), U8("É Necessário Escolher o Mês de Referência "
                                                  "para Esse Relatório!")))
                << Todas();
        } else {
            EXPECT_EQ(textos.size(), 2);
            EXPECT_TRUE(caixas.boxes().empty()) << Todas();
        }
        ASSERT_FALSE(textos.isEmpty());
        EXPECT_TRUE(textos.last().contains(QString(c.esperadoIni).replace(u'.', u'/') +
                                           U8(" até ") +
                                           QString(c.esperadoFim).replace(u'.', u'/')))
            << textos.last().left(600).toStdString();
        EXPECT_TRUE(lista()->topLevelItem(kI)->icon(0).isNull() == false);
        Mes(0);
    }
}

// TC-15: the end of the reference month, from the exercise year; a month outside 1..12 is a
// conversion error.
TEST_F(Balancete, FimDoMesDoAnexoXV) {
    TdmAnexo_XV m(tela.get());
    for (auto [mes, fim] : {std::pair{1, QDate(2018, 1, 31)}, std::pair{2, QDate(2018, 2, 28)},
                            std::pair{12, QDate(2018, 12, 31)}}) {
        m.FormTag = mes;
        EXPECT_EQ(m.FimDoMes(), fim) << mes;
    }
    m.FormTag = 0;
    EXPECT_THROW(m.FimDoMes(), platform::sql::ConversionError);
}

// TC-18 without a month: the first day of month 0 is no date; the conversion error reaches the
// program's handler, no letter is shown and the dialog stays open.
TEST_F(Balancete, OficioSemMes) {
    ini()->setText("01/03/2018");
    fim()->setText("31/03/2018");
    caixas.clear();
    bool aberto = false;
    const QStringList textos = Previas(
        [&] {
            Vigia<TFrmAnexo_Oficio> dialogo([&](TFrmAnexo_Oficio& d) {
                EXPECT_EQ(d.Tag, 0);
                d.findChild<QPushButton*>("BitBtn1")->click();
                aberto = d.isVisible();
                d.reject();
            });
            Clica(kOficio);
        },
        "oficio");
    EXPECT_TRUE(textos.isEmpty());
    EXPECT_TRUE(aberto);
    EXPECT_EQ(caixas.boxes().size(), 1u) << Todas();
    EXPECT_TRUE(Contem("01/00/2018")) << Todas();
}

// The journal's sums of one row: side, column and the gross figures of deposits and other
// operations; balances ignore the kind-36 filter and read before the start (receipts) or up
// to the end (payments); an empty filter sums nothing.
TEST_F(Balancete, IncluirContaPorCodigo) {
    auto m = Modulo("01.03.2018", "31.03.2018", 3);
    const QString marco =
        " FROM CONDIA WHERE DATAE BETWEEN '2018-03-01' AND '2018-03-31' AND IE <> 36";
    const auto soma = [&](const char* col, const QString& filtro) {
        return Soma(Soma0(QString::fromLatin1(col), marco + " AND (" + filtro + ")"));
    };
    struct Caso {
        const char* filtro;
        const char* codigo;
        bool receita;
        int coluna;
        Money esperado;
    };
    const Caso casos[] = {
        {"221%", "22", true, 3,
         soma("CREDI", "BALCO LIKE '221%'") - soma("DEBIT", "BALCO LIKE '221%'")},
        {"2211%", "2211", true, 2,
         soma("CREDI", "BALCO LIKE '2211%'") - soma("DEBIT", "BALCO LIKE '2211%'")},
        {"221101", "221101", true, 1,
         soma("CREDI", "BALCO = '221101'") - soma("DEBIT", "BALCO = '221101'")},
        {"243%' or balco like '233%", "243", true, 2,
         soma("CREDI", "BALCO LIKE '243%' OR BALCO LIKE '233%'")},
        {"233%' or balco like '243%", "233", false, 2,
         soma("DEBIT", "BALCO LIKE '233%' OR BALCO LIKE '243%'")},
        {"231%", "231", false, 2,
         soma("DEBIT", "BALCO LIKE '231%'") - soma("CREDI", "BALCO LIKE '231%'")},
        {"25%", "25", true, 3,
         Soma(Soma0("DEBIT - CREDI",
                    "FROM CONDIA WHERE BALCO LIKE '25%' AND DATAE < '2018-03-01'"))},
        {"25%", "25", false, 3,
         Soma(Soma0("DEBIT - CREDI",
                    "FROM CONDIA WHERE BALCO LIKE '25%' AND DATAE <= '2018-03-31'"))},
        {"", "", true, 1, Money()},
    };
    ClientDataset* lados[] = {&m->qrDespesa, &m->qrReceita};
    m->anexoI_financeiro_orcamentario();  // creates both tables
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        ClientDataset& t = *lados[c.receita];
        m->Incluir_Conta(QString::fromLatin1(c.filtro), QString::fromLatin1(c.codigo),
                         QStringLiteral("TESTE"), QDate(2018, 3, 1), QDate(2018, 3, 31), t);
        t.last();
        Money col[3] = {t.fieldByName("VALOR1").asMoney(), t.fieldByName("VALOR2").asMoney(),
                        t.fieldByName("VALOR3").asMoney()};
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(col[i - 1], i == c.coluna ? c.esperado : Money()) << "coluna " << i;
        EXPECT_FALSE(c.esperado.isZero() && *c.codigo) << "the demo moves every row";
    }
    // Kind 36 is left out of the movement: the demo's March entry of 4.321,00 on 221101.
    EXPECT_EQ(Soma(Soma0("CREDI",
                         "FROM CONDIA WHERE BALCO = '221101' AND IE = 36 AND DATAE "
                         "BETWEEN '2018-03-01' AND '2018-03-31'")),
              Money::parse("4321.00"));
}

// The first variant for March: the "Empenhos a Pagar" rows hold the commitments of March left
// unpaid and the payments of earlier commitments, and the extra-budget groups and both totals
// add them.
TEST_F(Balancete, CorrecaoDosEmpenhosDeMarco) {
    auto m = Modulo("01.03.2018", "31.03.2018", 3);
    m->anexoI_financeiro_orcamentario();
    const auto [empenhado, pagoDoMes, pagoAnterior] = EmpenhosDeMarco();
    EXPECT_FALSE(empenhado.isZero());
    EXPECT_FALSE(pagoAnterior.isZero());
    EXPECT_EQ(LinhaDe(m->qrReceita, "242"), (Colunas{{}, empenhado - pagoDoMes, {}}));
    EXPECT_EQ(LinhaDe(m->qrDespesa, "232"), (Colunas{{}, pagoAnterior, {}}));

    Money extraRec, extraDes;
    for (const char* c : {"241", "242", "243", "244"}) extraRec += LinhaDe(m->qrReceita, c).v2;
    for (const char* c : {"231", "232", "233", "234"}) extraDes += LinhaDe(m->qrDespesa, c).v2;
    EXPECT_EQ(LinhaDe(m->qrReceita, "24").v3, extraRec);
    EXPECT_EQ(LinhaDe(m->qrDespesa, "23").v3, extraDes);
    EXPECT_EQ(m->TotRec,
              LinhaDe(m->qrReceita, "22").v3 + extraRec + LinhaDe(m->qrReceita, "25").v3);
    EXPECT_EQ(m->TotDes,
              LinhaDe(m->qrDespesa, "21").v3 + extraDes + LinhaDe(m->qrDespesa, "25").v3);
    EXPECT_EQ(m->qrReceita.recordCount(), 27);
    EXPECT_EQ(m->qrDespesa.recordCount(), 1 + 28 + 14);
}

// The function and group variants: payments per function and per group of the budget lines,
// revenue per class, the extra-budget lines one by one, and nine blank rows after the groups.
TEST_F(Balancete, VariantesPorFuncaoEGrupo) {
    const QString marco = "'2018-03-01' AND '2018-03-31'";
    const auto pago = [&](const QString& condicao) {
        return Soma(Soma0("A.VAPAG",
                          "FROM VIEWVAPAG A INNER JOIN DESDIS D ON D.FICHA = A.FICHA "
                          "WHERE A.DTPAG BETWEEN " +
                              marco + " AND " + condicao));
    };
    for (const QString tipo : {"F", "G"}) {
        SCOPED_TRACE(tipo.toStdString());
        auto m = Modulo("01.03.2018", "31.03.2018", 3);
        m->anexoI_financeiro_funcao_ou_grupo(tipo);
        ClientDataset& d = m->qrDespesa;
        EXPECT_EQ(LinhaDe(d, "0000").v3, pago("D.EXTRA = 'N'"));
        EXPECT_EQ(LinhaDe(d, "99").v3, pago("D.EXTRA = 'S'"));
        const int chaves = int(
            Soma(tipo == "F"
                     ? "SELECT CAST(COUNT(*) AS NUMERIC(15,2)) FROM TABFUNCAO"
                     : "SELECT CAST(COUNT(*) AS NUMERIC(15,2)) FROM TABGRUPO WHERE GRUPO <> '0'")
                .toDouble());
        const int extras =
            int(Soma("SELECT CAST(COUNT(DISTINCT D.FICHA) AS NUMERIC(15,2)) FROM DESDIS D "
                     "INNER JOIN TABUNIDADE T ON T.CODLO = D.CODLO INNER JOIN VIEWVAPAG V ON "
                     "V.FICHA = D.FICHA WHERE V.DTPAG BETWEEN " +
                     marco + " AND D.EXTRA = 'S'")
                    .toDouble());
        EXPECT_GE(extras, 1);
        const int brancos = tipo == "F" ? 0 : 9;
        EXPECT_EQ(d.recordCount(), 1 + chaves + brancos + 1 + 1 + extras + 1 + 4);
        if (tipo == "F") {
            EXPECT_EQ(LinhaDe(d, "000004").v2, pago("D.FUNCAO = '04'"));
            EXPECT_FALSE(LinhaDe(d, "000004").v2.isZero());
            EXPECT_EQ(LinhaDe(d, "000001").v2, pago("D.FUNCAO = '01'"));
            EXPECT_EQ(LinhaDe(d, "000003").v2, Money());
        } else {
            EXPECT_EQ(LinhaDe(d, "00001").v2, pago("D.GRUPO = '1'"));
            EXPECT_EQ(LinhaDe(d, "00003").v2, pago("D.GRUPO = '3'"));
            EXPECT_EQ(LinhaDe(d, "00000").v1, Money::fromInteger(-1)) << "group 0 stays out";
            // The nine blank rows follow the last group.
            d.first();
            int i = 0;
            while (!d.eof() &&
                   d.fieldByName("NOME_CONTA").asString() != U8("  RESERVA DE CONTINGÊNCIA")) {
                d.next();
                ++i;
            }
            for (int k = 1; k <= 10; ++k) {
                d.setRecNo(i + 1 + k);
                EXPECT_TRUE(d.fieldByName("NOME_CONTA").asString().isEmpty()) << k;
            }
        }
        ClientDataset& r = m->qrReceita;
        const auto recebido = [&](const QString& condicao) {
            return Soma(Soma0("R.VAREC",
                              "FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA "
                              "WHERE R.DTLAN BETWEEN " +
                                  marco + " AND " + condicao));
        };
        EXPECT_EQ(LinhaDe(r, "11").v2, recebido("(D.CODRE LIKE '11%' OR D.CODRE LIKE '71%')"));
        EXPECT_EQ(LinhaDe(r, "99").v3, recebido("D.EXTRA = 'S'"));
        const QString caixa = "FROM ORDCAI O INNER JOIN DESCON C ON C.CONTA = O.CONTA WHERE ";
        EXPECT_EQ(LinhaDe(r, "311101").v2,
                  Soma(Soma0("O.CREDI - O.DEBIT",
                             caixa + "O.DTLAN < '2018-03-01' AND C.BALCO LIKE '3111%'")));
        EXPECT_EQ(
            LinhaDe(d, "311102").v2,
            Soma(Soma0("O.CREDI - O.DEBIT", caixa + "O.DTLAN <= '2018-03-31' AND C.BALCO LIKE "
                                                    "'311%' AND C.BALCO NOT LIKE '3111%'")));
        Money totRec, totDes;
        for (r.first(); !r.eof(); r.next()) totRec += r.fieldByName("VALOR3").asMoney();
        for (d.first(); !d.eof(); d.next()) totDes += d.fieldByName("VALOR3").asMoney();
        EXPECT_EQ(m->TotRec, totRec);
        EXPECT_EQ(m->TotDes, totDes);
    }
}

// Each variant printed for March through the screen: the headings of column 1 show only in the
// first, both sides print row against row with the totals under them, and a second print gives
// the same figures.
TEST_F(Balancete, ImpressoDeMarco) {
    Mes(3);
    const QStringList textos = ImprimeBalancete({0, 0, 1, 2}, "anexo_i");
    ASSERT_EQ(textos.size(), 4) << Todas();
    EXPECT_EQ(textos[0], textos[1]);
    const std::vector<Palavra> p = Palavras(pdfsGerados[0], 1);
    const double meio = (10 + 138.5) * kPonto;

    const QString marco =
        " FROM CONDIA WHERE DATAE BETWEEN '2018-03-01' AND '2018-03-31' AND IE <> 36";
    const Money tributaria = Soma(Soma0("CREDI - DEBIT", marco + " AND BALCO = '221101'"));
    const Money saude = Soma(Soma0("DEBIT - CREDI", marco + " AND BALCO = '211110'"));
    EXPECT_EQ(ValoresNaLinha(p, U8("Tributária"), 0, meio), QStringList{Br(tributaria)});
    EXPECT_EQ(ValoresNaLinha(p, U8("Saúde"), meio, 1000), QStringList{Br(saude)});
    // The balances: before March on the left, up to its end on the right.
    const Money antes =
        Soma(Soma0("DEBIT - CREDI", "FROM CONDIA WHERE BALCO = '251101' AND DATAE < '2018-03-01'"));
    const Money depois = Soma(
        Soma0("DEBIT - CREDI", "FROM CONDIA WHERE BALCO = '251101' AND DATAE <= '2018-03-31'"));
    EXPECT_EQ(ValoresNaLinha(p, "Caixa", 0, meio), QStringList{Br(antes)});
    // The payments side runs on to the second page.
    EXPECT_EQ(ValoresNaLinha(Palavras(pdfsGerados[0], 2), "Caixa", meio, 1000),
              QStringList{Br(depois)});

    // The totals against the sums of the journal and the commitments: the budget group, the
    // extra-budget sub-groups (deposits and other operations gross, the payables corrected)
    // and the balances.
    const auto diario = [&](const char* expr, const QString& contas) {
        return Soma(Soma0(QString::fromLatin1(expr), marco + " AND (" + contas + ")"));
    };
    const Empenhos e = EmpenhosDeMarco();
    const Money totRec =
        diario("CREDI - DEBIT", "BALCO LIKE '221%'") +
        diario("CREDI - DEBIT", "BALCO LIKE '241%'") + (e.empenhado - e.pagoDoMes) +
        diario("CREDI", "BALCO LIKE '243%' OR BALCO LIKE '233%'") +
        diario("CREDI", "BALCO LIKE '244%' OR BALCO LIKE '234%'") +
        Soma(Soma0("DEBIT - CREDI", "FROM CONDIA WHERE BALCO LIKE '25%' AND DATAE < '2018-03-01'"));
    const Money totDes =
        diario("DEBIT - CREDI", "BALCO LIKE '211%'") +
        diario("DEBIT - CREDI", "BALCO LIKE '231%'") + e.pagoAnterior +
        diario("DEBIT", "BALCO LIKE '233%' OR BALCO LIKE '243%'") +
        diario("DEBIT", "BALCO LIKE '234%' OR BALCO LIKE '244%'") +
        Soma(
            Soma0("DEBIT - CREDI", "FROM CONDIA WHERE BALCO LIKE '25%' AND DATAE <= '2018-03-31'"));
    const QStringList total = Linhas(textos[0], "TOTAL");
    ASSERT_EQ(total.size(), 1) << textos[0].toStdString();
    EXPECT_EQ(Valores(total[0]), (QStringList{Br(totRec), Br(totDes)}));

    // The function variant against the revenue, the payments and the cash book.
    const std::vector<Palavra> pf = Palavras(pdfsGerados[2], 1);
    const QString noMes = " BETWEEN '2018-03-01' AND '2018-03-31' AND ";
    const auto recebido = [&](const QString& condicao) {
        return Soma(Soma0("R.VAREC",
                          "FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA "
                          "WHERE R.DTLAN" +
                              noMes + condicao));
    };
    const auto pago = [&](const QString& condicao) {
        return Soma(Soma0("A.VAPAG",
                          "FROM VIEWVAPAG A INNER JOIN DESDIS D ON D.FICHA = A.FICHA "
                          "WHERE A.DTPAG" +
                              noMes + condicao));
    };
    const auto caixa = [&](const QString& data) {
        return Soma(Soma0("O.CREDI - O.DEBIT",
                          "FROM ORDCAI O INNER JOIN DESCON C ON C.CONTA = "
                          "O.CONTA WHERE C.BALCO IS NOT NULL AND O.DTLAN " +
                              data));
    };
    EXPECT_EQ(ValoresNaLinha(pf, U8("Tributária"), 0, meio),
              QStringList{Br(recebido("(D.CODRE LIKE '11%' OR D.CODRE LIKE '71%')"))});
    EXPECT_EQ(ValoresNaLinha(pf, U8("ADMINISTRAÇÃO"), meio, 1000),
              QStringList{Br(pago("D.FUNCAO = '04'"))});
    const Money totRec2 = recebido("(D.CODRE LIKE '1%' OR D.CODRE LIKE '7%')") +
                          recebido("(D.CODRE LIKE '2%' OR D.CODRE LIKE '8%')") +
                          recebido("(D.CODRE LIKE '97%' OR D.CODRE LIKE '95%')") +
                          recebido("D.EXTRA = 'S'") + caixa("< '2018-03-01'");
    const Money totDes2 = pago("D.EXTRA = 'N'") + pago("D.EXTRA = 'S'") + caixa("<= '2018-03-31'");
    const QStringList total2 = Linhas(textos[2], "TOTAL");
    ASSERT_EQ(total2.size(), 1) << textos[2].toStdString();
    EXPECT_EQ(Valores(total2[0]), (QStringList{Br(totRec2), Br(totDes2)}));

    // Column 1's headings: three "R$" per side in the first variant, two in the others.
    for (int i : {0, 2, 3}) {
        const QStringList cab = Linhas(textos[i], "R$");
        ASSERT_FALSE(cab.isEmpty()) << i;
        EXPECT_EQ(cab[0].count("R$"), i == 0 ? 6 : 4) << i;
    }
    EXPECT_TRUE(textos[0].contains(U8("BALANCETE FINANCEIRO E ORÇAMENTÁRIO")));
    EXPECT_TRUE(textos[2].contains(U8("BALANCETE FINANCEIRO POR FUNÇÃO")));
    EXPECT_TRUE(textos[2].contains(U8("SAÚDE")));
    EXPECT_TRUE(textos[3].contains(U8("PESSOAL E ENCARGOS SOCIAIS")));
    EXPECT_TRUE(textos[0].contains(U8("PREFEITURA MUNICIPAL DE SÃO BENTO DO AGRESTE")));
    EXPECT_TRUE(textos[0].contains(U8("01/03/2018 até 31/03/2018")));
    EXPECT_TRUE(tela->Marcada(kI));
}

// The bank and cash ledger TC-07 and the bank balances TC-15 of the same month tell the same
// balance per account: every account the ledger shows closes at TC-15's balance, and the
// ledger shows every account with a bank that moved in the month, whatever the entries' origin
// (in January the opening balances and the demo's other postings have none).
TEST_F(Balancete, AnexoVIIFechaNoSaldoDoAnexoXV) {
    for (int m : {1, 3}) {
        SCOPED_TRACE(m);
        Mes(m);
        const QStringList razao = Previas([&] { Clica(kVII); }, QStringLiteral("razao_%1_").arg(m));
        ASSERT_EQ(razao.size(), 1) << Todas();
        const QStringList bancos = Previas([&] { Clica(kXV); }, QStringLiteral("xv_%1_").arg(m));
        ASSERT_EQ(bancos.size(), 2) << Todas();
        const QString fim = m == 1 ? "2018-01-31" : "2018-03-31";
        const QString inicio = m == 1 ? "2018-01-02" : "2018-03-01";
        platform::sql::Query q(&shell::dm->Conexao);
        q.setSql(
            "SELECT DISTINCT O.CONTA FROM ORDCAI O INNER JOIN DESCON D ON D.CONTA = "
            "O.CONTA INNER JOIN BANCOS B ON B.BANCO = D.BANCO WHERE O.DTLAN BETWEEN '" +
            inicio + "' AND '" + fim + "' ORDER BY 1");
        QStringList moveram;
        for (q.open(); !q.eof(); q.next()) moveram << q.fieldByName("CONTA").asString().trimmed();
        q.close();
        if (m == 1) {
            EXPECT_EQ(moveram, (QStringList{"15.876-0", "24.117-X", "58.012-3", "6.031-5"}));
        }
        for (const QString& conta : moveram) {
            SCOPED_TRACE(conta.toStdString());
            const QStringList bloco = BlocoDaConta(razao[0], conta);
            ASSERT_FALSE(bloco.isEmpty()) << razao[0].toStdString();
            const QStringList saldoAtual = Valores(bloco.filter("Saldo Atual =").value(0));
            ASSERT_EQ(saldoAtual.size(), 2) << bloco.join(u'\n').toStdString();
            const QStringList xv = Linhas(bancos[0], conta);
            ASSERT_EQ(xv.size(), 1) << bancos[0].toStdString();
            EXPECT_EQ(saldoAtual[1], Valores(xv[0]).value(0));
            EXPECT_EQ(saldoAtual[1],
                      Br(Soma(Soma0("CREDI - DEBIT", "FROM ORDCAI WHERE CONTA = '" + conta +
                                                         "' AND DTLAN <= '" + fim + "'"))));
        }
    }
}

// TC-15 and its term for March: per bank, the balance of each account and the bank's total
// against the cash book; the term's total also counts the cash account, which has no bank.
TEST_F(Balancete, AnexoXVETermoDeMarco) {
    Mes(3);
    const QStringList textos = Previas([&] { Clica(kXV); }, "anexo_xv");
    ASSERT_EQ(textos.size(), 2) << Todas();
    const QString& anexo = textos[0];
    const QString& termo = textos[1];
    const QString banco =
        "FROM ORDCAI O INNER JOIN DESCON D ON D.CONTA = O.CONTA INNER JOIN BANCOS B ON B.BANCO = "
        "D.BANCO WHERE O.DTLAN <= '2018-03-31'";
    for (const char* conta : {"58.012-3", "6.031-5", "30.455-7"}) {
        const QStringList l = Linhas(anexo, QString::fromLatin1(conta));
        ASSERT_EQ(l.size(), 1) << conta;
        EXPECT_EQ(Valores(l[0]),
                  QStringList{Br(
                      Soma(Soma0("O.CREDI - O.DEBIT", banco + " AND O.CONTA = '" + conta + "'")))});
    }
    const QStringList totais = Linhas(anexo, "Total:");
    ASSERT_EQ(totais.size(), 2) << anexo.toStdString();
    EXPECT_TRUE(totais[0].contains("BB"));
    EXPECT_EQ(Valores(totais[0]),
              QStringList{Br(Soma(Soma0("O.CREDI - O.DEBIT", banco + " AND B.BANCO = '001'")))});
    EXPECT_TRUE(totais[1].contains("CEF"));
    EXPECT_EQ(Valores(totais[1]),
              QStringList{Br(Soma(Soma0("O.CREDI - O.DEBIT", banco + " AND B.BANCO = '104'")))});
    const Money bancos = Soma(Soma0("O.CREDI - O.DEBIT", banco));
    const QStringList geral = Linhas(anexo, "TOTAL GERAL");
    ASSERT_EQ(geral.size(), 1);
    EXPECT_EQ(Valores(geral[0]), QStringList{Br(bancos)});
    EXPECT_TRUE(anexo.contains(U8("QUADRO DE DETALHAMENTO POR CONTA BANCÁRIA")));
    EXPECT_TRUE(anexo.contains(U8("Março/2018")));

    // The term declares the whole cash book: the banks and the cash account without a bank.
    const Money caixa =
        Soma(Soma0("CREDI - DEBIT", "FROM ORDCAI WHERE CONTA = '1' AND DTLAN <= '2018-03-31'"));
    EXPECT_FALSE(caixa.isZero());
    const Money total = Soma(Soma0("CREDI - DEBIT", "FROM ORDCAI WHERE DTLAN <= '2018-03-31'"));
    EXPECT_EQ(total, bancos + caixa);
    const QString corrido = termo.simplified();
    EXPECT_TRUE(corrido.contains(U8("que acusa a existência de R$ ") + Br(total) + " ( "))
        << corrido.toStdString();
    EXPECT_TRUE(corrido.contains(U8("TERMO DE CONFERÊNCIA DE SALDO")));
    EXPECT_TRUE(corrido.contains(U8("PREFEITURA MUNICIPAL DE SÃO BENTO DO AGRESTE")));
    EXPECT_TRUE(corrido.contains(U8("Março/2018")));
    // The signatures: the treasurer and the mayor of the entity's settings.
    EXPECT_TRUE(corrido.contains(U8("JOÃO BATISTA DA CONCEIÇÃO")));
    EXPECT_TRUE(corrido.contains(U8("SECRETÁRIO DE FINANÇAS")));
    EXPECT_TRUE(corrido.contains(U8("MARIA DAS GRAÇAS FERREIRA")));
    EXPECT_TRUE(corrido.contains(U8("PREFEITA")));
    EXPECT_FALSE(corrido.contains(U8("Tesoureiro(a)")));
    EXPECT_TRUE(tela->Marcada(kXV));
}

// The term's declaration: its exact text with the amount in words and the place and long date;
// a negative total keeps its sign in figures and spells its absolute value, "devedor"; a zero
// total has no words between the parentheses.
TEST_F(Balancete, TextoDoTermo) {
    TdmAnexo_XV m(tela.get());
    m.EvExtenso1.setCurrency({"real", "reais", "centavo", "centavos"});
    EXPECT_EQ(
        m.TextoTermo(QDate(2018, 3, 31), Money::parse("1234.56")),
        U8("         Em 31  de  março  de  2018, procedeu-se a apuração de saldo das operações "
           "registradas até a data, que acusa a existência de R$ 1.234,56 ( um mil, duzentos "
           "e trinta e quatro reais e cinquenta e seis centavos ), conforme discriminamos no "
           "ANEXO TC-15 - Quadro de Detalhamento por Conta Bancária que integra o PRESENTE "
           "TERMO."));
    const QString negativo = m.TextoTermo(QDate(2018, 2, 28), Money::parse("-250.00"));
    EXPECT_TRUE(negativo.contains(U8("R$ -250,00 ( duzentos e cinquenta reais \"devedor\" ), ")))
        << negativo.toStdString();
    TdmAnexo_XV novo(tela.get());
    const QString zero = novo.TextoTermo(QDate(2018, 1, 31), Money());
    EXPECT_TRUE(zero.contains(U8("R$ 0,00 (  ), "))) << zero.toStdString();

    // Through the screen, for a month with the cash book emptied: a zero term, a blank annex.
    Sql("DELETE FROM ORDCAI");
    Mes(2);
    const QStringList textos = Previas([&] { Clica(kXV); }, "termo_zero");
    ASSERT_EQ(textos.size(), 2) << Todas();
    EXPECT_TRUE(textos[1].simplified().contains(U8("R$ 0,00 ( ), conforme")))
        << textos[1].toStdString();
    EXPECT_TRUE(textos[1].contains(U8("PE, ") +
                                   platform::report::formatDate(QDate(2018, 2, 28), "dddddd")));
    EXPECT_TRUE(Valores(Linhas(textos[0], "TOTAL GERAL").value(0)).value(0, "0,00") == "0,00");
}

// A negative balance through the screen: figures with the minus sign, words of the absolute value.
TEST_F(Balancete, TermoDevedor) {
    Sql("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT, NOME) VALUES (99001, '1', "
        "'2018-01-20', 0, 2000000.00, 'TESTE')");
    const Money total = Soma(Soma0("CREDI - DEBIT", "FROM ORDCAI WHERE DTLAN <= '2018-01-31'"));
    ASSERT_LT(total, Money());
    Mes(1);
    const QStringList textos = Previas([&] { Clica(kXV); }, "termo_devedor");
    ASSERT_EQ(textos.size(), 2) << Todas();
    const QString corrido = textos[1].simplified();
    EXPECT_TRUE(corrido.contains("R$ " + Br(total) + " ( ")) << corrido.toStdString();
    EXPECT_TRUE(corrido.contains(U8("\"devedor\" ), conforme"))) << corrido.toStdString();
    EXPECT_TRUE(corrido.contains(U8("Em 31 de janeiro de 2018,")) /* simplified */);
}

// TC-18: the typed date after the city, the number line, the addressee and the body with the
// month's name; on letterhead paper without the court's header, on plain paper with it.
TEST_F(Balancete, OficioDeMarco) {
    Mes(3);
    struct Caso {
        const char* numero;
        bool timbrado;
    };
    for (const Caso c : {Caso{"25/2018", true}, Caso{"", false}}) {
        SCOPED_TRACE(c.numero);
        const QStringList textos = Previas(
            [&] {
                Vigia<TFrmAnexo_Oficio> dialogo([&](TFrmAnexo_Oficio& d) {
                    EXPECT_EQ(d.findChild<QLineEdit*>("MaskEdit1")->text(),
                              QDate::currentDate().toString("dd/MM/yyyy"));
                    EXPECT_TRUE(d.findChild<QCheckBox*>("CheckBox1")->isChecked());
                    EXPECT_EQ(d.findChild<QPlainTextEdit*>("Memo1")->toPlainText().count(u'\n'), 3);
                    d.findChild<QLineEdit*>("Edit2")->setText(c.numero);
                    d.findChild<QLineEdit*>("MaskEdit1")->setText("05/04/2018");
                    d.findChild<QCheckBox*>("CheckBox1")->setChecked(c.timbrado);
                    d.findChild<QPushButton*>("BitBtn1")->click();
                    d.findChild<QPushButton*>("BitBtn1")->click();
                    d.reject();
                });
                Clica(kOficio);
            },
            "oficio");
        ASSERT_EQ(textos.size(), 2) << Todas();
        EXPECT_EQ(textos[0], textos[1]);
        const QString t = textos[0];
        const QStringList numero = Linhas(t, U8("Ofício GP Nº"));
        ASSERT_EQ(numero.size(), 1);
        EXPECT_EQ(numero[0].trimmed(), (U8("Ofício GP Nº ") + c.numero).trimmed());
        EXPECT_TRUE(t.contains(U8("SÃO BENTO DO AGRESTE, ") +
                               platform::report::formatDate(QDate(2018, 4, 5), "dddddd")));
        EXPECT_TRUE(t.simplified().contains(U8("referentes ao mês de Março do ano em curso.")));
        EXPECT_TRUE(t.contains(U8("AO: Dr. Inspetor Regional")));
        EXPECT_TRUE(t.contains(U8("MARIA DAS GRAÇAS FERREIRA")));
        EXPECT_EQ(t.contains("TRIBUNAL DE CONTAS"), !c.timbrado);
        EXPECT_EQ(t.contains(U8("Março/2018")), !c.timbrado);
        EXPECT_EQ(t.contains(U8("PREFEITURA MUNICIPAL DE SÃO BENTO DO AGRESTE")), !c.timbrado);
    }
}

// The letter's dialog owns one module, however often it is shown, and takes it along when it goes.
TEST_F(Balancete, OficioDonoDoModulo) {
    auto d = std::make_unique<TFrmAnexo_Oficio>(tela.get());
    d->show();
    Tdm_Anexo_Oficio* primeiro = d->Modulo();
    ASSERT_NE(primeiro, nullptr);
    d->hide();
    d->show();
    EXPECT_EQ(d->Modulo(), primeiro);
    d->hide();
}

// The user's layout file of each annex replaces the built-in one; the totals and the term's
// text written before it loads are kept, and the term keeps its own layout.
TEST_F(Balancete, ModelosDoUsuario) {
    struct Caso {
        int linha;
        const char* arquivo;
        const char* interno;
        const char* legenda;
    };
    const Caso casos[] = {
        {kI, "ORVIK_FrmAnexo_I.RTM", ":/forms/reports/TdmAnexo_I.json", "ANEXO TC-01"},
        {kXV, "ORVIK_FrmAnexo_XV.RTM", ":/forms/reports/TdmAnexo_XV.json", "ANEXO TC-15"},
        {kOficio, "ORVIK_FrmAnexo_Oficio.RTM", ":/forms/reports/TdmAnexo_Oficio.json",
         "ANEXO TC-18"},
    };
    Mes(3);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QString arquivo = EscreveModeloDoUsuario(c.interno, c.arquivo, c.legenda);
        ASSERT_FALSE(arquivo.isEmpty());
        QStringList textos;
        if (c.linha == kI) {
            textos = ImprimeBalancete({0}, "modelo");
        } else if (c.linha == kXV) {
            textos = Previas([&] { Clica(kXV); }, "modelo");
        } else {
            textos = Previas(
                [&] {
                    Vigia<TFrmAnexo_Oficio> dialogo([&](TFrmAnexo_Oficio& d) {
                        d.findChild<QCheckBox*>("CheckBox1")->setChecked(false);
                        d.findChild<QPushButton*>("BitBtn1")->click();
                        d.reject();
                    });
                    Clica(kOficio);
                },
                "modelo");
        }
        ASSERT_FALSE(textos.isEmpty()) << Todas();
        EXPECT_TRUE(textos[0].contains(U8("MODELO DO USUÁRIO")));
        EXPECT_FALSE(textos[0].contains(QString::fromLatin1(c.legenda)));
        if (c.linha == kI) {
            auto m = Modulo("01.03.2018", "31.03.2018", 3);
            m->anexoI_financeiro_orcamentario();
            const QStringList total = Linhas(textos[0], "TOTAL");
            ASSERT_EQ(total.size(), 1);
            EXPECT_EQ(Valores(total[0]), (QStringList{Br(m->TotRec), Br(m->TotDes)}));
        }
        if (c.linha == kXV) {
            ASSERT_EQ(textos.size(), 2);
            EXPECT_TRUE(textos[1].contains("ANEXO TC-15"));
            EXPECT_TRUE(textos[1].simplified().contains(U8("que acusa a existência de R$ ")));
        }
        QFile::remove(arquivo);
    }
}
