// The regional reports screen, its tables I to III and the monthly commitments annex: the
// pieces they compute, the procedure of commitment events on a fixture of its own, and the
// prints of June 2018 from the demo, read back with pdftotext against plain SQL on the base
// tables.
#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "platform/report/Format.h"
#include "platform/sql/Errors.h"
#include "regionais_support.h"
#include "reports/ImpressaoRegional.h"
#include "reports/PlanilhaAnual.h"
#include "reports/SituacaoEmpenhos.h"
#include "reports/uDm_Anexo_ANUAIS.h"
#include "reports/uFrmAnexo_Anuais.h"
#include "reports/uFrmAnexo_Anuais_II.h"
#include "reports/uFrmAnexo_Anuais_III.h"
#include "reports/uFrmAnexo_Extra.h"
#include "reports/uPE_REGIONAIS.h"
#include "reports/uTabela_I.h"
#include "reports/uTabela_II.h"
#include "reports/uTabela_III.h"
#include "shell/UAguardeVista.h"

using platform::sql::Money;

namespace {

using anexostest::Br;
using anexostest::Linhas;
using anexostest::U8;
using anexostest::Valores;
using regionaistest::TelaRegionais;

// Parses a plain decimal text such as "1.00" or "120.50" into Money, so fixtures and expectations
// can give amounts as literals.
Money M(const char* texto) { return Money::parse(QString::fromLatin1(texto)); }

// ------------------------------------------------------------------- computed pieces

TEST(RegionaisTabelas, EnderecoCompletoComecaPelaRuaESoJuntaOQueHa) {
    // Each case gives the five address parts in the order Endereco takes them, then the text it
    // must return. For example, "RUA A", "", "CARUARU", "PE", "" must give "RUA A - CARUARU/PE":
    // the empty complement and postal code drop out together with their " - " separators, and city
    // and UF are joined by a slash.
    struct Caso {
        const char *ender, *compl_, *cepci, *uf, *cep, *esperado;
    } casos[] = {
        {"RUA A", "SALA 2", "CARUARU", "PE", "55002-010",
         "RUA A - SALA 2 - CARUARU/PE - 55002-010"},
        {"RUA A", "", "CARUARU", "PE", "", "RUA A - CARUARU/PE"},
        {"RUA A", "SALA 2", "", "", "55002-010", "RUA A - SALA 2 - 55002-010"},
        {"RUA A", "", "", "PE", "", "RUA A/PE"},
        {"RUA A", "", "", "", "", "RUA A"},
        {"", "", "", "", "", ""},
        {"", "", "RECIFE", "PE", "", " - RECIFE/PE"},
    };
    // Every field goes through U8, so texts are compared as the same UTF-8 conversion on both
    // sides.
    for (const Caso& c : casos)
        EXPECT_EQ(TTabela_I::Endereco(U8(c.ender), U8(c.compl_), U8(c.cepci), U8(c.uf), U8(c.cep)),
                  U8(c.esperado));
}

// A DISPENSA modality always prints "não há", whatever the process number. Any other modality is
// joined to the number by one space, so an empty number leaves a trailing blank ("CONVITE "), and
// two empty parts give a single space.
TEST(RegionaisTabelas, LicitacaoDeOrigem) {
    EXPECT_EQ(TTabela_I::Licitacao("DISPENSA", "009/18"), U8("não há"));
    EXPECT_EQ(TTabela_I::Licitacao("DISPENSA", ""), U8("não há"));
    EXPECT_EQ(TTabela_I::Licitacao(U8("PREGÃO PRESENCIAL"), "021/18"),
              U8("PREGÃO PRESENCIAL 021/18"));
    EXPECT_EQ(TTabela_I::Licitacao("CONVITE", ""), "CONVITE ");
    EXPECT_EQ(TTabela_I::Licitacao("", ""), " ");
}

// MesRef pads the month to two digits before the year. UltimoDia gives the last day of that month,
// which for February depends on the year.
TEST(RegionaisTabelas, MesDeReferenciaEUltimoDia) {
    struct Caso {
        int mes;
        const char* mesRef;
        QDate ultimo;
    } casos[] = {{1, "01/2018", QDate(2018, 1, 31)},
                 {2, "02/2018", QDate(2018, 2, 28)},
                 {12, "12/2018", QDate(2018, 12, 31)}};
    for (const Caso& c : casos) {
        EXPECT_EQ(ImpressaoRegional::MesRef(c.mes, "2018"), c.mesRef);
        EXPECT_EQ(ImpressaoRegional::UltimoDia(c.mes, "2018"), c.ultimo);
    }
    // 2020 is a leap year, so February ends on the 29th. The 2018 cases above end it on the 28th.
    EXPECT_EQ(ImpressaoRegional::UltimoDia(2, "2020"), QDate(2020, 2, 29));
    // A month outside 1..12 and a year that is not a number both throw instead of returning an
    // invalid date.
    EXPECT_THROW(ImpressaoRegional::UltimoDia(13, "2018"), std::exception);
    EXPECT_THROW(ImpressaoRegional::UltimoDia(1, "ano"), std::exception);
}

// January alone starts on the 2nd. Every other month starts on the 1st, and every period ends on
// the month's last day.
TEST(RegionaisTabelas, PeriodoDoAnexoComecaEmDoisDeJaneiro) {
    using P = std::pair<QDate, QDate>;
    EXPECT_EQ(SituacaoEmpenhos::Periodo(1, 2018), P(QDate(2018, 1, 2), QDate(2018, 1, 31)));
    EXPECT_EQ(SituacaoEmpenhos::Periodo(2, 2018), P(QDate(2018, 2, 1), QDate(2018, 2, 28)));
    EXPECT_EQ(SituacaoEmpenhos::Periodo(6, 2018), P(QDate(2018, 6, 1), QDate(2018, 6, 30)));
    EXPECT_EQ(SituacaoEmpenhos::Periodo(12, 2018), P(QDate(2018, 12, 1), QDate(2018, 12, 31)));
    // Month 0 is rejected with an exception.
    EXPECT_THROW(SituacaoEmpenhos::Periodo(0, 2018), std::exception);
}

// Condicoes maps the choice index to an SQL fragment. 0 gives budget allocations only (EXTRA='N').
// 1 gives extra ones whose BALCO does not start with 3211. 2 gives those that do. 3 adds no
// filter, and 4 throws. Each fragment begins with " AND" so it can be appended straight after an
// existing WHERE clause.
TEST(RegionaisTabelas, EscolhaDoTipoDeEmpenhoDaACondicao) {
    EXPECT_EQ(SituacaoEmpenhos::Condicoes(0), " AND DESDIS.EXTRA='N'");
    EXPECT_EQ(SituacaoEmpenhos::Condicoes(1),
              " AND DESDIS.EXTRA='S' AND DESDIS.BALCO NOT LIKE '3211%'");
    EXPECT_EQ(SituacaoEmpenhos::Condicoes(2),
              " AND DESDIS.EXTRA='S' AND DESDIS.BALCO LIKE '3211%'");
    EXPECT_EQ(SituacaoEmpenhos::Condicoes(3), "");
    EXPECT_THROW(SituacaoEmpenhos::Condicoes(4), std::exception);
    // Eventos splices the fragment between its start-date test and GROUP BY. Descricao puts it
    // after the end-date test, so both queries filter the same allocations.
    const QString sql = SituacaoEmpenhos::Eventos(SituacaoEmpenhos::Condicoes(2));
    EXPECT_TRUE(
        sql.contains("WHERE A.DATAE>=:INICIO AND DESDIS.EXTRA='S' AND DESDIS.BALCO LIKE "
                     "'3211%' GROUP BY"))
        << sql.toStdString();
    EXPECT_TRUE(SituacaoEmpenhos::Descricao(SituacaoEmpenhos::Condicoes(0))
                    .endsWith("WHERE DESPES.DATAE<=:FIM AND DESDIS.EXTRA='N'"));
}

// Walks all 8 combinations of three flags. Bit 0 sets the emission amount, bit 1 the liquidation
// amount, and bit 2 the payment amount. For example, mistura 5 (bits 0 and 2) must show the
// emission and payment dates but hide the liquidation date. The liquidation is given as -1.00, so
// visibility follows a nonzero value, not a positive one.
TEST(RegionaisTabelas, ColunasDeDataDoAnexoPorValor) {
    const Money z, um = M("1.00");
    for (int mistura = 0; mistura < 8; ++mistura) {
        const bool v = mistura & 1, l = mistura & 2, p = mistura & 4;
        const auto d = TFRMANEXO_EXTRA::DatasVisiveis(v ? um : z, l ? -um : z, p ? um : z);
        EXPECT_EQ(d.emissao, v) << mistura;
        EXPECT_EQ(d.liquidacao, l) << mistura;
        EXPECT_EQ(d.pagamento, p) << mistura;
    }
}

// NomeArquivo appends ".xlsx" unless the name already ends in it, in any letter case. A trailing
// ".xls" just gets an "x", so its case is kept ("RELACAO.XLS" gives "RELACAO.XLSx"). Other
// extensions stay and get ".xlsx" after them, and dots in a directory name are not taken as an
// extension.
TEST(PlanilhasAnuais, NomeDoArquivoGravado) {
    const std::pair<const char*, const char*> casos[] = {
        {"relacao", "relacao.xlsx"},
        {"relacao.xls", "relacao.xlsx"},
        {"RELACAO.XLS", "RELACAO.XLSx"},
        {"relacao.xlsx", "relacao.xlsx"},
        {"RELACAO.XLSX", "RELACAO.XLSX"},
        {"/tmp/dados.2018/relacao", "/tmp/dados.2018/relacao.xlsx"},
        {"relacao.csv", "relacao.csv.xlsx"},
    };
    for (const auto& [nome, esperado] : casos)
        EXPECT_EQ(PlanilhaAnual::NomeArquivo(nome), esperado) << nome;
}

// Only the digit count decides the mask: 11 digits give the CPF layout and 14 the CNPJ layout. An
// already masked value comes back unchanged. 13 digits, letters or an empty text give an empty
// result.
TEST(PlanilhasAnuais, CpfOuCnpjPelosDigitos) {
    const std::pair<const char*, const char*> casos[] = {
        {"31874526982", "318.745.269-82"},
        {"318.745.269-82", "318.745.269-82"},
        {"12845678000154", "12.845.678/0001-54"},
        {"12.845.678/0001-54", "12.845.678/0001-54"},
        {"1284567800015", ""},
        {"ISENTO", ""},
        {"", ""},
    };
    for (const auto& [insmf, esperado] : casos)
        EXPECT_EQ(PlanilhaAnual::FormataInsmf(insmf), esperado) << insmf;
}

// Each blank of the category mask becomes the SQL single-character wildcard "_", and "%" is
// appended. For example, "3.3.90.  .  " becomes "3.3.90.__.__%", matching every category under
// 3.3.90.
TEST(PlanilhasAnuais, MascaraDaCategoria) {
    EXPECT_EQ(SituacaoEmpenhos::PadraoCategoria(" . .  .  .  "), "_._.__.__.__%");
    EXPECT_EQ(SituacaoEmpenhos::PadraoCategoria("3.3.90.  .  "), "3.3.90.__.__%");
    EXPECT_EQ(SituacaoEmpenhos::PadraoCategoria("3.3.90.30.16"), "3.3.90.30.16%");
    // A mask with its dots but no digits still yields the LIKE condition, which then matches any
    // category. A text of spaces only yields no condition at all.
    EXPECT_EQ(SituacaoEmpenhos::CondicaoCategoria(" . .  .  .  "),
              " AND COALESCE(DESPES.CATEC, DESPES.CATEC_ANT) LIKE CAST(:CATEGORIA AS VARCHAR(40))");
    EXPECT_EQ(SituacaoEmpenhos::CondicaoCategoria("   "), "");
}

// ------------------------------------------------------------------- CALCULA_SITUACAO

class SituacaoProcedimento : public testsupport::DbTest {
protected:
    // Runs one statement with no result set; the test uses it to insert its fixture rows.
    void Executa(const QString& sql) {
        platform::sql::Query q(&db());
        q.setSql(sql);
        q.exec();
    }
    // The events of the fixture's commitments up to a date, one text per row.
    QStringList Eventos(const QDate& data) {
        // The PKEMP range 990001..990099 keeps the demo's own commitments out of the list. The
        // ORDER BY fixes the sequence, so whole lists can be compared.
        platform::sql::Query q(&db());
        q.setSql(
            "SELECT PKEMP, NEMPG, NUMSUB, DATAE, LANC, TPEM, FICHA, CODIF, ELEMENTO, VADEM, VALIQ, "
            "VAPAG FROM CALCULA_SITUACAO(:D) WHERE PKEMP BETWEEN 990001 AND 990099 ORDER BY PKEMP, "
            "DATAE, LANC, "
            "NUMSUB");
        q.setParam("D", data);
        q.open();
        QStringList r;
        // Each result row becomes one space-separated text, so a single string comparison checks
        // all twelve columns.
        for (; !q.eof(); q.next()) {
            QStringList l;
            for (int i = 0; i < q.fieldCount(); ++i)
                l << (i == 3 ? q.fieldByName("DATAE").asDate().toString("dd.MM")
                             : q.fieldByName(q.fieldDef(i).name).asString());
            r << l.join(u' ');
        }
        return r;
    }
};

TEST_F(SituacaoProcedimento, UmaLinhaPorEventoComOValorNaColunaDoSeuTipo) {
    // The fixture rows are written through this connection.
    db().open();
    // 990001: committed 1000 on 05.03, reinforced 200 on 10.03, annulled 150 on 20.04;
    // liquidated 600 (sub 1, 12.03, paid 25.03) and 400 (sub 2, 02.04, reversed by sub 3
    // of -100 on 15.04; sub 2 paid 300 on 30.04).
    // 990004: no sub-commitment, liquidated whole on 10.03 and paid 500 on 20.03.
    // 990006: committed after the dates below.
    Executa(
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, ELEMENTO, TPEM, DATAE, VADEM) "
        "VALUES (990001, 9901, 102, 21001, '30', 'GL', '2018-03-05', 1000)");
    // The reinforcement points to 990001 through PKEMPA and is flagged REFORCO='S'. The procedure
    // lists it under the parent's PKEMP and NEMPG (990001, 9901) as a second EMPENHO, not under
    // its own key.
    Executa(
        "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, ELEMENTO, TPEM, DATAE, VADEM, "
        "REFORCO) VALUES (990002, 990001, 9902, 102, 21001, '30', 'GL', '2018-03-10', 200, 'S')");
    // A child row with a negative VADEM and no REFORCO flag comes out as an ANULAÇÃO event of -150
    // under the parent.
    Executa(
        "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, ELEMENTO, TPEM, DATAE, VADEM) "
        "VALUES (990003, 990001, 9903, 102, 21001, '30', 'GL', '2018-04-20', -150)");
    Executa(
        "INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG) VALUES "
        "(990001, 1, 600, '2018-03-12', 600, '2018-03-25')");
    Executa(
        "INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG) VALUES "
        "(990001, 2, 400, '2018-04-02', 300, '2018-04-30')");
    // Sub 3 refers to sub 2 through NUMSUBA and carries -100. It is listed as its own LIQUIDACAO
    // event with a negative VALIQ, under NUMSUB 3.
    Executa(
        "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, VADEM, DATAE) VALUES "
        "(990001, 3, 2, -100, '2018-04-15')");
    // 990004 has no DESSUB rows, so its liquidation comes from DTLIQ, with the committed 500 as
    // the amount. Its payment comes from the commitment's own VAPAG and DTPAG.
    Executa(
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, ELEMENTO, TPEM, DATAE, VADEM, DTLIQ, "
        "VAPAG, DTPAG) VALUES (990004, 9904, 103, 21002, '39', 'OR', '2018-03-01', 500, "
        "'2018-03-10', 500, '2018-03-20')");
    // Dated 2 May, 990006 falls after every cut-off date used below, so it never appears.
    Executa(
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, ELEMENTO, TPEM, DATAE, VADEM) "
        "VALUES (990006, 9906, 103, 21002, '39', 'OR', '2018-05-02', 80)");

    // Each event puts its amount in exactly one of VADEM, VALIQ and VAPAG, and zeros in the other
    // two. Within a commitment, events are ordered by date: the 20.04 annulment sits between the
    // 15.04 reversal and the 30.04 payment.
    EXPECT_EQ(Eventos(QDate(2018, 4, 30)),
              QStringList({
                  "990001 9901 0 05.03 EMPENHO GL 102 21001 30 1000.00 0.00 0.00",
                  "990001 9901 0 10.03 EMPENHO GL 102 21001 30 200.00 0.00 0.00",
                  "990001 9901 1 12.03 LIQUIDACAO GL 102 21001 30 0.00 600.00 0.00",
                  "990001 9901 1 25.03 PAGAMENTO GL 102 21001 30 0.00 0.00 600.00",
                  "990001 9901 2 02.04 LIQUIDACAO GL 102 21001 30 0.00 400.00 0.00",
                  "990001 9901 3 15.04 LIQUIDACAO GL 102 21001 30 0.00 -100.00 0.00",
                  U8("990001 9901 0 20.04 ANULAÇÃO GL 102 21001 30 -150.00 0.00 0.00"),
                  "990001 9901 2 30.04 PAGAMENTO GL 102 21001 30 0.00 0.00 300.00",
                  "990004 9904 0 01.03 EMPENHO OR 103 21002 39 500.00 0.00 0.00",
                  "990004 9904 0 10.03 LIQUIDACAO OR 103 21002 39 0.00 500.00 0.00",
                  "990004 9904 0 20.03 PAGAMENTO OR 103 21002 39 0.00 0.00 500.00",
              }));
    // Up to 31 March: nothing dated later, and the whole liquidation of a commitment without
    // sub-commitments is what was committed up to the date.
    EXPECT_EQ(Eventos(QDate(2018, 3, 11)),
              QStringList({
                  "990001 9901 0 05.03 EMPENHO GL 102 21001 30 1000.00 0.00 0.00",
                  "990001 9901 0 10.03 EMPENHO GL 102 21001 30 200.00 0.00 0.00",
                  "990004 9904 0 01.03 EMPENHO OR 103 21002 39 500.00 0.00 0.00",
                  "990004 9904 0 10.03 LIQUIDACAO OR 103 21002 39 0.00 500.00 0.00",
              }));
    // 28 February is before the earliest fixture date (01.03), so no event qualifies.
    EXPECT_TRUE(Eventos(QDate(2018, 2, 28)).isEmpty());
}

// ------------------------------------------------------------------- the screens

TEST_F(TelaRegionais, SemMesAsLinhasMensaisPedemOMesEMarcamCinza) {
    // The screen lists seven rows, and each starts in state -1.
    ASSERT_EQ(lista()->topLevelItemCount(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(tela->Estado(i), -1) << i;
    // Rows 0 to 3 are the monthly reports. Clicking one with no month chosen shows the warning and
    // moves that row to state 1 instead of opening anything.
    for (int linha = 0; linha <= 3; ++linha) {
        caixas.clear();
        Clica(linha);
        EXPECT_TRUE(testsupport::Mostrou(caixas, U8("Atenção"), "Escolha o Mês de Referência !"))
            << linha << testsupport::Todas(caixas);
        EXPECT_EQ(tela->Estado(linha), 1) << linha;
    }
    // The yearly rows need no month: they open with 99 in their Tag.
    caixas.clear();
    // Rows 4 to 6 open their yearly screens even with no month, hand them Tag 99, move to state 0
    // and show no message.
    int anual = 0;
    Abre<TFRMANEXO_ANUAIS>(4, [&](TFRMANEXO_ANUAIS& t) { anual = t.Tag; });
    EXPECT_EQ(anual, 99);
    EXPECT_EQ(tela->Estado(4), 0);
    anual = 0;
    Abre<TFRMANEXO_ANUAIS_II>(5, [&](TFRMANEXO_ANUAIS_II& t) { anual = t.Tag; });
    EXPECT_EQ(anual, 99);
    EXPECT_EQ(tela->Estado(5), 0);
    anual = 0;
    Abre<TFRMANEXO_ANUAIS_III>(6, [&](TFRMANEXO_ANUAIS_III& t) { anual = t.Tag; });
    EXPECT_EQ(anual, 99);
    EXPECT_EQ(tela->Estado(6), 0);
    EXPECT_TRUE(caixas.boxes().empty()) << testsupport::Todas(caixas);
    // With a month, a row opens its screen with the month in its Tag and turns green.
    Mes(2);
    int tag = 0;
    Abre<TTabela_I>(0, [&](TTabela_I& t) { tag = t.Tag; });
    EXPECT_EQ(tag, 2);
    EXPECT_EQ(tela->Estado(0), 0);
    EXPECT_EQ(tela->Estado(1), 1);
    Abre<TFRMANEXO_EXTRA>(3, [&](TFRMANEXO_EXTRA& t) { tag = t.Tag; });
    EXPECT_EQ(tag, 2);
    EXPECT_EQ(tela->Estado(3), 0);
    // No row selected with a month: nothing.
    lista()->clearSelection();
    lista()->setCurrentItem(nullptr);
    caixas.clear();
    tela->ListView3Click();
    EXPECT_TRUE(caixas.boxes().empty());
}

TEST_F(TelaRegionais, TabelaIDeJunho) {
    // Prints the June report of row 0 and keeps the text read back from the PDF.
    const QString texto = Junho<TTabela_I>(0, "tabela-i");
    ASSERT_FALSE(texto.isEmpty()) << testsupport::Todas(caixas);
    EXPECT_TRUE(texto.contains(U8("TABELA 1 - INFORMAÇÕES GERAIS")));
    EXPECT_TRUE(texto.contains("06/2018"));
    // Every supplier of the commitments up to 30 June, once per bidding process.
    const QStringList linhas = Consulta(
        "SELECT B.NOME, COUNT(*) FROM (SELECT DISTINCT B.NOME, B.ENDER, B.COMPL, B.CEPCI, B.UF, "
        "B.CEP, B.INSMF, A.LICIT, A.PROCLIC FROM DESPES A LEFT JOIN DESFOR B ON B.CODIF = A.CODIF "
        "WHERE A.DATAE <= '2018-06-30' AND A.ELEMENTO LIKE '3%') B GROUP BY B.NOME");
    ASSERT_GE(linhas.size(), 4);
    for (const QString& l : linhas) {
        const QString nome = l.section(u'|', 0, 0);
        // Commitments with no matching supplier come back with an empty name. They cannot be found
        // by name in the print, so they are skipped.
        if (nome.isEmpty()) continue;
        // Names are matched on their first 25 characters.
        EXPECT_EQ(Linhas(texto, nome.left(25)).size(), l.section(u'|', 1).toInt())
            << l.toStdString();
    }
    // The supplier of the sixty commitments by auction, and of one by dispensation.
    const QStringList materiais = Linhas(texto, U8("MATERIAIS DE CONSTRUÇÃO DO AGRESTE LTDA"));
    ASSERT_EQ(materiais.size(), 2);
    for (const QString& l : materiais) {
        EXPECT_TRUE(l.contains(U8("RUA DO COMÉRCIO - SALA 2 - CARUARU/PE - 55002-010")));
        EXPECT_TRUE(l.contains("27.501.044/0001-51"));
    }
    EXPECT_EQ(materiais.filter(U8("PREGÃO PRESENCIAL 021/18")).size(), 1);
    EXPECT_EQ(materiais.filter(U8("não há")).size(), 1);
    // The natural person: one process by dispensation ("não há"), one without any.
    const QStringList francisca = Linhas(texto, "FRANCISCA DAS CHAGAS MONTEIRO");
    ASSERT_EQ(francisca.size(), 2);
    for (const QString& l : francisca) {
        EXPECT_TRUE(l.contains(U8("SÍTIO LAGOA DO ROÇADO - SÃO BENTO DO AGRESTE/PE")));
        // This supplier's dispensation number 009/18 never reaches the print, because Licitacao
        // turns any DISPENSA into "não há".
        EXPECT_FALSE(l.contains("009/18"));
    }
    EXPECT_EQ(francisca.filter(U8("não há")).size(), 1);
}

TEST_F(TelaRegionais, TabelaIIDeJunhoListaTodosOsEmpenhosETotais) {
    const QString texto = Junho<TTabela_II>(1, "tabela-ii");
    ASSERT_FALSE(texto.isEmpty()) << testsupport::Todas(caixas);
    EXPECT_TRUE(texto.contains(U8("TABELA 2 - RELATÓRIO DE EMPENHOS")));
    EXPECT_TRUE(texto.contains("06/2018"));
    // For each supplier, the three printed amounts must be committed minus liquidated, liquidated
    // minus paid, and paid, all up to 30 June. For example, 1000 committed, 600 liquidated and 400
    // paid would print 400,00, 200,00 and 400,00.
    const QString ate = "'2018-06-30'";
    for (const char* codif : {"27502", "27501", "21002"}) {
        const QString c = QString::fromLatin1(codif);
        const QString nome = Consulta("SELECT NOME FROM DESFOR WHERE CODIF = " + c).value(0);
        const QString base = " FROM DESPES E WHERE E.CODIF = " + c + " AND E.ELEMENTO LIKE '3%'";
        const Money empenhado = Soma("SELECT SUM(E.VADEM)" + base + " AND E.DATAE <= " + ate);
        const Money liquidado = Soma(
            "SELECT SUM(S.VADEM) FROM DESSUB S INNER JOIN DESPES E ON E.PKEMP = S.PKEMP WHERE "
            "E.CODIF = " +
            c + " AND E.ELEMENTO LIKE '3%' AND S.DATAE <= " + ate);
        const Money pago = Soma(
            "SELECT SUM(S.VAPAG) FROM DESSUB S INNER JOIN DESPES E ON E.PKEMP = S.PKEMP WHERE "
            "E.CODIF = " +
            c + " AND E.ELEMENTO LIKE '3%' AND S.DTPAG <= " + ate);
        const QStringList linha = Linhas(texto, nome.left(25));
        ASSERT_EQ(linha.size(), 1) << nome.toStdString();
        EXPECT_EQ(Valores(linha[0]),
                  QStringList({Br(empenhado - liquidado), Br(liquidado - pago), Br(pago)}))
            << linha[0].toStdString();
    }
    // The whole list of each supplier's numbers, in name order: 60 of one of them.
    QStringList esperados;
    for (const char* codif : {"27502", "27501", "21002"})
        esperados << Consulta(
            "SELECT DISTINCT NEMPG FROM DESPES WHERE CODIF = " + QString::fromLatin1(codif) +
            " AND ELEMENTO LIKE '3%' AND DATAE <= " + ate +
            " AND NEMPG BETWEEN 7501 AND 7599 ORDER BY NEMPG");
    // 65 numbers in all: 2 + 61 + 2, where the middle supplier's 61 are the 60 of the range plus
    // one more.
    ASSERT_EQ(esperados.size(), 2 + 61 + 2);  // 7501 to 7560 and 7565
    QStringList impressos;
    // Picks every standalone four-digit number starting with 75, in printed order. Equality with
    // the list shows each commitment printed exactly once, grouped by supplier in that order.
    static const QRegularExpression numero(QStringLiteral("\\b75\\d\\d\\b"));
    for (auto it = numero.globalMatch(texto); it.hasNext();) impressos << it.next().captured(0);
    EXPECT_EQ(impressos, esperados);
}

TEST_F(TelaRegionais, ErroDoBancoDevolveOsBotoesEFechaAEspera) {
    // Without the procedure, the print's query fails.
    Sql("DROP PROCEDURE CALCULA_SITUACAO");
    Mes(6);
    bool habilitados = false;
    int esperas = -1;
    QString pdf = "?";
    Abre<TTabela_II>(1, [&](TTabela_II& t) {
        // After the failure no PDF is produced and a message is shown. Both buttons must be
        // enabled again, and no waiting screen may be left open.
        pdf = Pdf([&] { Botao(t, "BitBtn1")->click(); }, "erro");
        habilitados = Botao(t, "BitBtn1")->isEnabled() && Botao(t, "btnCancelar")->isEnabled();
        esperas = int(Esperas().size());
    });
    EXPECT_TRUE(pdf.isEmpty());
    EXPECT_FALSE(caixas.boxes().empty());
    EXPECT_TRUE(habilitados);
    EXPECT_EQ(esperas, 0);
}

TEST_F(TelaRegionais, TabelaIIIArquivoLateralSoGravaNoOk) {
    // The side file must not exist yet, so the first opening is the one that creates it.
    const QString arquivo = TTabela_III::ArquivoLateral();
    ASSERT_FALSE(QFile::exists(arquivo));
    Mes(6);
    // First opening: an empty grid and an empty side file.
    Abre<TTabela_III>(2, [&](TTabela_III& t) {
        EXPECT_TRUE(t.cdsDados.isEmpty());
        EXPECT_TRUE(QFile::exists(arquivo));
    });
    {
        platform::sql::ClientDataset lido;
        lido.loadFromFile(arquivo);
        EXPECT_TRUE(lido.isEmpty());
        ASSERT_EQ(lido.fieldCount(), 6);
    }
    // Rows typed and printed without OK: in the PDF, gone at the next opening.
    auto digita = [](TTabela_III& t, const char* processo, const char* vencedora,
                     const char* valor) {
        auto* grade = t.findChild<QTableView*>("DBGrid1");
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(std::max(0, t.cdsDados.recordCount() - 1), 0));
        QTest::keyClick(grade, Qt::Key_Down);
        const int r = t.cdsDados.recordCount() - 1;
        auto* m = grade->model();
        m->setData(m->index(r, 0), QString::fromLatin1(processo));
        m->setData(m->index(r, 1), QStringLiteral("CONVITE"));
        m->setData(m->index(r, 2), U8("PAPELARIA SÃO JOÃO LTDA, GRÁFICA E EDITORA CARUARU LTDA"));
        m->setData(m->index(r, 3), U8(vencedora));
        m->setData(m->index(r, 4), QVariant::fromValue(M(valor)));
        m->setData(m->index(r, 5), QVariant::fromValue(M("120.50")));
    };
    QString texto;
    // The row typed here is printed with BtnImprimir and never confirmed with OK.
    Abre<TTabela_III>(2, [&](TTabela_III& t) {
        digita(t, "005/18", "PAPELARIA SÃO JOÃO LTDA", "780.00");
        EXPECT_EQ(t.cdsDados.recordCount(), 1);
        texto = Pdf([&] { Botao(t, "BtnImprimir")->click(); }, "tabela-iii");
    });
    EXPECT_TRUE(texto.contains(U8("TABELA 3 - PROCESSO LICITATÓRIO")));
    EXPECT_TRUE(texto.contains("06/2018"));
    const QStringList linha = Linhas(texto, "005/18");
    ASSERT_EQ(linha.size(), 1) << texto.toStdString();
    EXPECT_EQ(Valores(linha[0]), QStringList({"780,00", "120,50"}));
    // Reopening after a print without OK shows an empty grid, so printing alone does not write the
    // side file.
    Abre<TTabela_III>(2, [&](TTabela_III& t) { EXPECT_TRUE(t.cdsDados.isEmpty()); });

    // OK saves: "Dados Salvos !", and the packet reads back field by field.
    caixas.clear();
    // Rows saved with OK come back in the order they were typed: 021/18 first, then 005/18.
    Abre<TTabela_III>(2, [&](TTabela_III& t) {
        digita(t, "021/18", "MATERIAIS DE CONSTRUÇÃO DO AGRESTE LTDA", "2430.00");
        digita(t, "005/18", "PAPELARIA SÃO JOÃO LTDA", "780.00");
        Botao(t, "btnOK")->click();
    });
    EXPECT_TRUE(testsupport::Mostrou(caixas, QApplication::applicationName(), "Dados Salvos !"))
        << testsupport::Todas(caixas);
    platform::sql::ClientDataset lido;
    lido.loadFromFile(arquivo);
    // The file's layout: two fixed-length text fields, two variable text fields, each 256 wide,
    // and two currency fields with size 0.
    struct Campo {
        const char* nome;
        platform::sql::FieldType tipo;
        int largura;
        bool fixo, moeda;
    } campos[] = {{"PROCESSO", platform::sql::FieldType::String, 256, true, false},
                  {"MODALIDADE", platform::sql::FieldType::String, 256, true, false},
                  {"PARTICIPANTES", platform::sql::FieldType::String, 256, false, false},
                  {"VENCEDORA", platform::sql::FieldType::String, 256, false, false},
                  {"INICIAL", platform::sql::FieldType::Money, 0, false, true},
                  {"ADITIVOS", platform::sql::FieldType::Money, 0, false, true}};
    ASSERT_EQ(lido.fieldCount(), 6);
    for (int i = 0; i < 6; ++i) {
        const auto& f = lido.fieldDef(i);
        EXPECT_EQ(f.name, campos[i].nome);
        EXPECT_EQ(f.type, campos[i].tipo) << campos[i].nome;
        EXPECT_EQ(f.size, campos[i].largura) << campos[i].nome;
        EXPECT_EQ(f.fixedChar, campos[i].fixo) << campos[i].nome;
        EXPECT_EQ(f.currency, campos[i].moeda) << campos[i].nome;
    }
    ASSERT_EQ(lido.recordCount(), 2);
    lido.first();
    // The two fixed-length columns come back blank-padded to their width, as the file holds them.
    EXPECT_EQ(lido.fieldByName("PROCESSO").asString(), QString("021/18").leftJustified(256));
    EXPECT_EQ(lido.fieldByName("MODALIDADE").asString(), QString("CONVITE").leftJustified(256));
    EXPECT_EQ(lido.fieldByName("PARTICIPANTES").asString(),
              U8("PAPELARIA SÃO JOÃO LTDA, GRÁFICA E EDITORA CARUARU LTDA"));
    EXPECT_EQ(lido.fieldByName("VENCEDORA").asString(),
              U8("MATERIAIS DE CONSTRUÇÃO DO AGRESTE LTDA"));
    EXPECT_EQ(lido.fieldByName("INICIAL").asMoney(), M("2430.00"));
    EXPECT_EQ(lido.fieldByName("ADITIVOS").asMoney(), M("120.50"));
    lido.next();
    EXPECT_EQ(lido.fieldByName("PROCESSO").asString().trimmed(), "005/18");
    EXPECT_EQ(lido.fieldByName("INICIAL").asMoney(), M("780.00"));

    // Ctrl+Del deletes the current row after the confirmation.
    Abre<TTabela_III>(2, [&](TTabela_III& t) {
        ASSERT_EQ(t.cdsDados.recordCount(), 2);
        auto* grade = t.findChild<QTableView*>("DBGrid1");
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(0, 0));
        // Answering No keeps both rows; the second Ctrl+Del ends with one.
        caixas.answer(platform::dialogs::Result::No);
        QTest::keyClick(grade, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(t.cdsDados.recordCount(), 2);
        QTest::keyClick(grade, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(t.cdsDados.recordCount(), 1);
    });
}

// Every column of the bidding grid is at least as wide as its title needs.
TEST_F(TelaRegionais, TabelaIIIColunasCabemSeusTitulos) {
    Mes(6);
    Abre<TTabela_III>(2, [&](TTabela_III& t) {
        auto* grade = t.findChild<QTableView*>("DBGrid1");
        ASSERT_NE(grade, nullptr);
        // Each of the six section sizes must be at least its size hint, the width the header's
        // title needs.
        const QHeaderView* cabecalho = grade->horizontalHeader();
        ASSERT_EQ(cabecalho->count(), 6);
        for (int c = 0; c < cabecalho->count(); ++c)
            EXPECT_GE(cabecalho->sectionSize(c), cabecalho->sectionSizeHint(c))
                << grade->model()->headerData(c, Qt::Horizontal).toString().toStdString();
    });
}

TEST_F(TelaRegionais, AnexoDeJunhoComTotaisEDatasPorTipoDeEvento) {
    const QString texto = Junho<TFRMANEXO_EXTRA>(3, "anexo-extra");
    ASSERT_FALSE(texto.isEmpty()) << testsupport::Todas(caixas);
    EXPECT_TRUE(texto.contains(U8("RELAÇÃO DE EMPENHOS - LIQUIDAÇÕES - PAGAMENTOS")));
    EXPECT_TRUE(texto.contains("06 - Junho"));
    // Budget allocations only (EXTRA = 'N'), limited to June.
    const QString orcamento = " INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EXTRA = 'N'";
    const QString junho = " BETWEEN '2018-06-01' AND '2018-06-30'";
    // Committed: every June row whose root commitment, found through COALESCE(PKEMPA, PKEMP), is
    // on a budget allocation. This counts the commitment itself, its reinforcements and its
    // annulments.
    const Money v = Soma(
        "SELECT SUM(A.VADEM) FROM DESPES A INNER JOIN DESPES E ON E.PKEMP = "
        "COALESCE(A.PKEMPA, A.PKEMP)" +
        orcamento + " AND A.DATAE" + junho);
    // Liquidated: June sub-commitments, plus the whole VADEM of commitments with no sub-commitment
    // whose DTLIQ is in June. This is the same split the procedure uses.
    const Money l =
        Soma("SELECT SUM(S.VADEM) FROM DESSUB S INNER JOIN DESPES E ON E.PKEMP = S.PKEMP" +
             orcamento + " AND S.DATAE" + junho) +
        Soma("SELECT SUM(E.VADEM) FROM DESPES E" + orcamento + " AND E.DTLIQ" + junho +
             " AND NOT EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = E.PKEMP)");
    // Paid: built the same way from VAPAG and DTPAG.
    const Money p =
        Soma("SELECT SUM(S.VAPAG) FROM DESSUB S INNER JOIN DESPES E ON E.PKEMP = S.PKEMP" +
             orcamento + " AND S.DTPAG" + junho) +
        Soma("SELECT SUM(E.VAPAG) FROM DESPES E" + orcamento + " AND E.DTPAG" + junho +
             " AND NOT EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = E.PKEMP)");
    ASSERT_FALSE(v.isZero());
    ASSERT_FALSE(p.isZero());
    EXPECT_EQ(Valores(Linhas(texto, "Total Empenhado:").value(0)), QStringList({Br(v)}));
    EXPECT_EQ(Valores(Linhas(texto, "Total Liquidado:").value(0)), QStringList({Br(l)}));
    EXPECT_EQ(Valores(Linhas(texto, "Total Pago:").value(0)), QStringList({Br(p)}));
    // A name over 20 characters prints its first 20.
    EXPECT_TRUE(texto.contains(U8("MATERIAIS DE CONSTRU")));
    EXPECT_FALSE(texto.contains(U8("MATERIAIS DE CONSTRUÇÃO")));
    // Each event of 7561 (committed on the 5th, liquidated on the 11th, paid on the 20th)
    // shows its date once, beside its one amount.
    static const QRegularExpression emp7561(QStringLiteral("^\\s*7561\\s"));
    const QStringList eventos = texto.split(u'\n').filter(emp7561);
    ASSERT_EQ(eventos.size(), 3) << texto.toStdString();
    static const QRegularExpression data(QStringLiteral("\\d\\d/06/2018"));
    for (const QString& e : eventos) {
        EXPECT_EQ(e.count(data), 1) << e.toStdString();
        EXPECT_EQ(Valores(e).size(), 3) << e.toStdString();
        EXPECT_EQ(Valores(e).count("1.200,00"), 1) << e.toStdString();
    }
    EXPECT_FALSE(texto.contains("7565"));  // extra-budget
    // The signatures.
    for (const QString& s : Consulta("SELECT CONN, PREN, TESN FROM CADCLI").value(0).split(u'|'))
        if (!s.isEmpty()) EXPECT_TRUE(texto.contains(s)) << s.toStdString();
}

TEST_F(TelaRegionais, AnexoExtraOrcamentarioERestosAPagar) {
    Mes(6);
    QString extra, restos;
    // The rdExtra choice prints only extra-budget commitments.
    Abre<TFRMANEXO_EXTRA>(3, [&](TFRMANEXO_EXTRA& t) {
        Botao<QRadioButton>(t, "rdExtra")->setChecked(true);
        extra = Pdf([&] { Botao(t, "BTNIMPRIME")->click(); }, "anexo-extra-orcamentario");
        EXPECT_FALSE(t.isVisible());  // one print per opening
    });
    // The rdRestos choice prints a different set: 1790 appears only there and 7565 only in the
    // extra print. Its committed total is zero while its liquidated total is 500,00.
    Abre<TFRMANEXO_EXTRA>(3, [&](TFRMANEXO_EXTRA& t) {
        Botao<QRadioButton>(t, "rdRestos")->setChecked(true);
        restos = Pdf([&] { Botao(t, "BTNIMPRIME")->click(); }, "anexo-restos");
    });
    EXPECT_TRUE(extra.contains("7565"));
    EXPECT_FALSE(extra.contains("1790"));
    EXPECT_EQ(Valores(Linhas(extra, "Total Liquidado:").value(0)), QStringList({"430,00"}));
    EXPECT_TRUE(restos.contains("1790"));
    EXPECT_FALSE(restos.contains("7565"));
    EXPECT_EQ(Valores(Linhas(restos, "Total Empenhado:").value(0)), QStringList({"0,00"}));
    EXPECT_EQ(Valores(Linhas(restos, "Total Liquidado:").value(0)), QStringList({"500,00"}));
}

// Two June commitments of half a quadrillion each are within the money range, but the total
// committed is not: the print stops with the report's message naming the annex and the exact
// total it reaches, and no preview (so no PDF) with a wrapped total is shown.
TEST_F(TelaRegionais, AnexoComTotalForaDaFaixaRecusaSemPrevia) {
    // Each value alone fits the money range, but their sum does not.
    Sql("UPDATE DESPES SET VADEM = 500000000000000.00 WHERE PKEMP IN (27501, 27502)");
    // The events print in the order of the commitments' numbers: the total goes beyond the
    // range at 7502's; what it reaches there, as the base tables hold it.
    const QString total = Consulta(
                              "SELECT SUM(A.VADEM) FROM DESPES A INNER JOIN DESPES E ON E.PKEMP "
                              "= COALESCE(A.PKEMPA, A.PKEMP) INNER JOIN DESDIS D ON D.FICHA = "
                              "E.FICHA WHERE D.EXTRA = 'N' AND A.DATAE BETWEEN '2018-06-01' AND "
                              "'2018-06-30' AND E.NEMPG <= 7502")
                              .value(0);
    ASSERT_THROW(Money::parse(total), platform::sql::ConversionError) << total.toStdString();
    Mes(6);
    caixas.clear();
    QString texto;
    bool aberto = false;
    // After the click the form stays open and no PDF is written. Exactly one message is shown,
    // giving the total in the "#,0.00;-#,0.00" format, and no waiting screen remains.
    Abre<TFRMANEXO_EXTRA>(3, [&](TFRMANEXO_EXTRA& t) {
        texto = Pdf([&] { Botao(t, "BTNIMPRIME")->click(); }, "anexo-fora-da-faixa");
        aberto = t.isVisible();
    });
    EXPECT_TRUE(texto.isEmpty()) << texto.toStdString();
    EXPECT_TRUE(aberto);
    ASSERT_EQ(caixas.boxes().size(), 1u) << testsupport::Todas(caixas);
    EXPECT_TRUE(caixas.boxes()[0].text.contains(
        U8("Relatório \"ANEXO EXTRA\": o total do campo V chega a ") +
        platform::report::formatValue(total, "#,0.00;-#,0.00") +
        U8(", que está fora da faixa permitida para valores. O relatório não foi gerado.")))
        << testsupport::Todas(caixas);
    EXPECT_TRUE(Esperas().empty());
}

// The yearly sheet's events of June's budget commitments of category 3.3.90, against the
// base tables, with the description of a commitment paid through a split row.
TEST_F(TelaRegionais, DadosDaPlanilhaAnualPorPeriodoTipoECategoria) {
    // Fills QSITUACAO with the budget events of category 3.3.90 between 1 and 30 June.
    TdmAnexo_ANUAIS modulo;
    modulo.preparaDadosPlanilha("3.3.90.  .  ", SituacaoEmpenhos::Orcamentarios, QDate(2018, 6, 1),
                                QDate(2018, 6, 30));
    QStringList lidos;
    // One commitment can yield several event rows. removeDuplicates keeps first occurrences, so
    // the list equals the ordered SQL list only if QSITUACAO runs in NEMPG order.
    for (modulo.QSITUACAO.first(); !modulo.QSITUACAO.eof(); modulo.QSITUACAO.next())
        lidos << modulo.QSITUACAO.fieldByName("NEMPG").asString();
    lidos.removeDuplicates();
    // Plain SQL: the budget commitments of that category with an event in June.
    const QStringList esperados = Consulta(
        "SELECT DISTINCT E.NEMPG FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE "
        "D.EXTRA = 'N' AND COALESCE(E.CATEC, E.CATEC_ANT) LIKE '3.3.90.__.__%' AND E.VADEM > 0 "
        "AND COALESCE(E.REFORCO, '') <> 'S' AND (E.PKEMPA IS NULL OR E.PKEMPA = E.PKEMP) AND ("
        "E.DATAE BETWEEN '2018-06-01' AND '2018-06-30' OR EXISTS (SELECT 1 FROM DESPES A WHERE "
        "A.PKEMPA = E.PKEMP AND A.PKEMP <> E.PKEMP AND A.DATAE BETWEEN '2018-06-01' AND "
        "'2018-06-30') OR EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = E.PKEMP AND (S.DATAE "
        "BETWEEN '2018-06-01' AND '2018-06-30' OR S.DTPAG BETWEEN '2018-06-01' AND "
        "'2018-06-30'))) ORDER BY E.NEMPG");
    ASSERT_GE(esperados.size(), 63);
    EXPECT_EQ(lidos, esperados);
    ASSERT_TRUE(modulo.QSITUACAO.locate("NEMPG", 7561));
    EXPECT_EQ(modulo.QSITUACAO.fieldByName("NOME").asString(), "FRANCISCA DAS CHAGAS");
    EXPECT_EQ(modulo.QSITUACAO.fieldByName("NUMLIC").asString(), "009/18");
    EXPECT_EQ(modulo.QSITUACAO.fieldByName("CHEQN").asString(), "00000275");
    EXPECT_EQ(modulo.QSITUACAO.fieldByName("CONTA").asString(), "58.012-3");
    // A category that no commitment has: nothing.
    modulo.preparaDadosPlanilha("9.9.99.  .  ", SituacaoEmpenhos::Todos, QDate(2018, 6, 1),
                                QDate(2018, 6, 30));
    EXPECT_TRUE(modulo.QSITUACAO.isEmpty());
}

}  // namespace
