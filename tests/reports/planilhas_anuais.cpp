// The yearly commitments sheet, headless on the demo's 2018: the dialog's defaults and
// checks, the file name it writes, CAMINHO_ANUAIS kept, and the .xlsx read back cell by cell
// against plain SQL on the base tables.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include "components/EDateEd.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/Query.h"
#include "platform/ui/ExceptionHook.h"
#include "regionais_support.h"
#include "reports/uDm_Anexo_anuais_III.h"
#include "reports/uFrmAnexo_Anuais.h"
#include "reports/uFrmAnexo_Anuais_II.h"
#include "reports/uFrmAnexo_Anuais_III.h"
#include "shell/BaseDados.h"
#include "shell/Configuracao.h"
#include "support/LeitorXlsx.h"

namespace {

using testsupport::LeitorXlsx;

using anexostest::U8;

// Fixture for the yearly sheets. Sql, Consulta and caixas are used by the tests but not declared
// here, so they come from TelaRegionais. Consulta gives one string per row with the columns joined
// by "|", as recdis() below shows with "S|N|N|N". Each test writes its sheets under saida.
class PlanilhaAnual1 : public regionaistest::TelaRegionais {
protected:
    // Defaults to the commitments dialog; the revenue and expense tests pass TFRMANEXO_ANUAIS_II
    // or TFRMANEXO_ANUAIS_III instead.
    template <class D = TFRMANEXO_ANUAIS>
    std::unique_ptr<D> Abre() {
        auto d = std::make_unique<D>();
        d->Tag = 99;
        d->show();
        // Lets pending events run after show(), so the test reads the dialog's defaults (dates,
        // stored path) only after they are in the controls.
        QApplication::processEvents();
        // The caller owns the dialog, and it is destroyed when the test ends.
        return d;
    }
    template <class T = QWidget>
    static T* w(QWidget& d, const char* nome) {
        // Looks the control up by object name among the dialog's descendants. If none is found, a
        // non-fatal failure is recorded and null is returned to the caller.
        T* c = d.findChild<T*>(QString::fromLatin1(nome));
        if (!c) ADD_FAILURE() << "no control " << nome;
        return c;
    }
    static QString Parametros() {
        // The parameters file the dialog keeps CAMINHO_ANUAIS in. The first test writes and reads
        // that key through this path.
        return shell::RetornaCaminho(QStringLiteral("D")) + QStringLiteral("ORVIKPARAM.INI");
    }

    // For the record: with ORVIK_SHOTS set, a sheet written is kept in that folder.
    static void Guarda(const QString& arquivo) {
        const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
        if (pasta.isEmpty()) return;
        const QString destino = pasta + "/" + QFileInfo(arquivo).fileName();
        // QFile::copy does not overwrite an existing file, so a copy kept from an earlier run is
        // removed first.
        QFile::remove(destino);
        QFile::copy(arquivo, destino);
    }

    // A fresh folder for each test, removed with its contents when the fixture is destroyed.
    QTemporaryDir saida;
};

TEST_F(PlanilhaAnual1, AberturaVerificacoesENomeDoArquivo) {
    // Seeds the stored path before the dialog opens, so the path field is expected to show it.
    platform::IniFile(Parametros())
        .writeString("ORVIK_2014", "CAMINHO_ANUAIS", "/tmp/anterior.xls");
    auto d = Abre();
    // The dialog opens with rdTodos chosen, the stored path, and the whole of 2018 as the period.
    EXPECT_TRUE(w<QRadioButton>(*d, "rdTodos")->isChecked());
    EXPECT_EQ(w<QLineEdit>(*d, "edCaminho")->text(), "/tmp/anterior.xls");
    EXPECT_EQ(w<TEvDateEdit>(*d, "EvIni")->DateValue(), QDate(2018, 1, 1));
    EXPECT_EQ(w<TEvDateEdit>(*d, "EvFim")->DateValue(), QDate(2018, 12, 31));
    // The empty category mask reads as blanks between its dots; part of it typed, the rest
    // stays blank.
    auto* categoria = w<QLineEdit>(*d, "editcategoria");
    EXPECT_EQ(categoria->displayText(), " . .  .  .  ");
    // The digits fill the mask's slots in order, 3, 3 and then 90, and the last two two-character
    // groups stay blank.
    categoria->setText("3390");
    EXPECT_EQ(categoria->displayText(), "3.3.90.  .  ");
    // Back to the empty mask before the checks.
    categoria->clear();

    // The checks, in order.
    w<QLineEdit>(*d, "edCaminho")->clear();
    // Each click below fixes the previous fault, so the next check in order is reached: path
    // first, then start date, then end date.
    w<QPushButton>(*d, "btnimprimi")->click();
    EXPECT_TRUE(testsupport::Contem(caixas, U8("Caminho do Arquivo não Informado ou Inválido.")));
    w<QLineEdit>(*d, "edCaminho")->setText(saida.path() + "/relacao.xls");
    // An all-zero date is not a valid start date.
    w<TEvDateEdit>(*d, "EvIni")->setDateText("00/00/0000");
    w<QPushButton>(*d, "btnimprimi")->click();
    EXPECT_TRUE(testsupport::Contem(caixas, U8("Data Inicial Inválida!")));
    w<TEvDateEdit>(*d, "EvIni")->setDateText("01/06/2018");
    w<TEvDateEdit>(*d, "EvFim")->setDateText("");
    w<QPushButton>(*d, "btnimprimi")->click();
    EXPECT_TRUE(testsupport::Contem(caixas, U8("Data Final Inválida!")));
    // None of the three refused clicks wrote anything in the output folder.
    EXPECT_TRUE(QDir(saida.path()).isEmpty());

    // "relacao.xls" is written as "relacao.xlsx"; the name is kept for the next time.
    w<TEvDateEdit>(*d, "EvFim")->setDateText("30/06/2018");
    // All fields are valid, so this click writes the sheet.
    w<QPushButton>(*d, "btnimprimi")->click();
    // The ".xls" the user typed becomes ".xlsx"; no file with the typed name is left.
    const QString escrito = saida.path() + "/relacao.xlsx";
    EXPECT_TRUE(QFile::exists(escrito));
    EXPECT_FALSE(QFile::exists(saida.path() + "/relacao.xls"));
    // The success box is captioned with the application name, and the path follows two carriage
    // returns.
    EXPECT_TRUE(testsupport::Mostrou(caixas, QApplication::applicationName(),
                                     "Arquivo Criado com Sucesso:\r\r" + escrito))
        << testsupport::Todas(caixas);
    // A successful run hides the dialog.
    EXPECT_FALSE(d->isVisible());
    // The stored value is the name as typed (".xls"), not the name of the written file.
    EXPECT_EQ(platform::IniFile(Parametros()).readString("ORVIK_2014", "CAMINHO_ANUAIS", ""),
              saida.path() + "/relacao.xls");
}

TEST_F(PlanilhaAnual1, PlanilhaDeJunhoCelulaACelula) {
    auto d = Abre();
    w<QLineEdit>(*d, "edCaminho")->setText(saida.path() + "/junho");
    w<TEvDateEdit>(*d, "EvIni")->setDateText("01/06/2018");
    w<TEvDateEdit>(*d, "EvFim")->setDateText("30/06/2018");
    // Budget lines only; the plain SQL below matches this with DESDIS.EXTRA = 'N'.
    w<QRadioButton>(*d, "rdOrcamentarios")->setChecked(true);
    w<QPushButton>(*d, "btnimprimi")->click();
    Guarda(saida.path() + "/junho.xlsx");
    const LeitorXlsx l(saida.path() + "/junho.xlsx");
    // 29 columns. The 18th title is blank, and EMPENHADO, LIQUIDADO and PAGO fall in columns 19,
    // 20 and 21.
    const QStringList titulos = {
        "EMPENHO",   "SUB",       "TIPO",     "EMISSAO",        "LIQUIDACAO", "PAGTO",
        "CNPJ/CPF",  "NOME",      "ORGAO",    "UNIDADE",        "FUNCAO",     "SUBFUNCAO",
        "PROGRAMA",  "PROJETO",   "ELEMENTO", "SUBELEMENTO",    "FONTE",      "",
        "EMPENHADO", "LIQUIDADO", "PAGO",     "LICITACAO",      "CONTRATO",   "CHEQUE",
        "BANCO",     "AGENCIA",   "CONTA",    "CONTA_COMPLETO", "HISTORICO"};
    for (int c = 0; c < titulos.size(); ++c)
        EXPECT_EQ(l.valor(LeitorXlsx::Ref(1, c + 1)), titulos[c]) << c;

    // Plain SQL: the budget events of June, per commitment, sub-commitment and day.
    const QString junho = " BETWEEN '2018-06-01' AND '2018-06-30'";
    // Joins each commitment to its line and keeps the lines with EXTRA = 'N'.
    const QString orc = " INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EXTRA = 'N'";
    const auto soma = [&](const QString& sql) {
        // An empty first value, as a SUM over no rows gives, counts as 0.
        const QString v = Consulta(sql).value(0);
        return v.isEmpty() ? 0.0 : v.toDouble();
    };
    // Every DESPES row dated in June, counted under its original commitment through
    // COALESCE(PKEMPA, PKEMP), so annulments dated in June lower the total.
    const double v = soma(
        "SELECT SUM(A.VADEM) FROM DESPES A INNER JOIN DESPES E ON E.PKEMP = "
        "COALESCE(A.PKEMPA, A.PKEMP)" +
        orc + " AND A.DATAE" + junho);
    // Liquidations are the sub-commitments' VADEM by their DATAE.
    const double liq = soma(
        "SELECT SUM(S.VADEM) FROM DESSUB S INNER JOIN DESPES E ON E.PKEMP = "
        "S.PKEMP" +
        orc + " AND S.DATAE" + junho);
    // Payments are the sub-commitments' VAPAG by their DTPAG.
    const double pag = soma(
        "SELECT SUM(S.VAPAG) FROM DESSUB S INNER JOIN DESPES E ON E.PKEMP = "
        "S.PKEMP" +
        orc + " AND S.DTPAG" + junho);
    double sv = 0, sl = 0, sp = 0;
    int linhas = 0, soPagamento = 0;
    // Every row after the header is one event row, so the row count is compared with the SQL event
    // count.
    for (int r = 2; r <= l.ultimaLinha(); ++r) {
        ++linhas;
        sv += l.valor(LeitorXlsx::Ref(r, 19)).toDouble();
        sl += l.valor(LeitorXlsx::Ref(r, 20)).toDouble();
        sp += l.valor(LeitorXlsx::Ref(r, 21)).toDouble();
        // The three amount columns carry the money format.
        for (int c : {19, 20, 21})
            EXPECT_EQ(l.celula(LeitorXlsx::Ref(r, c)).mascara, "#,##0.00") << r;
        // Each date under the kind of its amount only.
        for (int c : {4, 5, 6})
            EXPECT_EQ(l.tem(LeitorXlsx::Ref(r, c)),
                      l.valor(LeitorXlsx::Ref(r, c + 15)).toDouble() != 0)
                << r << " " << c;
        // The demo's payment row of commitment 7561. It carries only the payment date, and the
        // text codes keep their spaces and leading zeros.
        if (l.valor(LeitorXlsx::Ref(r, 1)) == "7561" && l.tem(LeitorXlsx::Ref(r, 6))) {
            ++soPagamento;
            EXPECT_FALSE(l.tem(LeitorXlsx::Ref(r, 4)));
            EXPECT_FALSE(l.tem(LeitorXlsx::Ref(r, 5)));
            EXPECT_EQ(l.celula(LeitorXlsx::Ref(r, 6)).mascara, "dd/mm/yyyy");
            EXPECT_EQ(l.valor(LeitorXlsx::Ref(r, 7)), "275.018.364-26");
            EXPECT_EQ(l.valor(LeitorXlsx::Ref(r, 8)), "FRANCISCA DAS CHAGAS");
            EXPECT_EQ(l.valor(LeitorXlsx::Ref(r, 22)), " 009/18 ");
            EXPECT_EQ(l.valor(LeitorXlsx::Ref(r, 24)), "00000275");
        }
        // Commitment 7562 leaves the LICITACAO cell empty.
        if (l.valor(LeitorXlsx::Ref(r, 1)) == "7562") EXPECT_FALSE(l.tem(LeitorXlsx::Ref(r, 22)));
    }
    // Commitment 7561 has exactly one payment row in June.
    EXPECT_EQ(soPagamento, 1);
    // UNION drops repeated (PKEMP, NUMSUB, date) triples. Commitment events use sub-number 0, and
    // commitments without sub-commitments add their own DTLIQ and DTPAG. Since the count must
    // equal the rows, the sheet holds one row per triple, so a sub-commitment liquidated and paid
    // on the same day gives a single row.
    const QStringList eventos = Consulta(
        "SELECT COUNT(*) FROM (SELECT E.PKEMP, 0 AS NUMSUB, A.DATAE FROM DESPES A INNER JOIN "
        "DESPES E ON E.PKEMP = COALESCE(A.PKEMPA, A.PKEMP)" +
        orc + " AND A.DATAE" + junho +
        " UNION SELECT S.PKEMP, S.NUMSUB, S.DATAE FROM DESSUB S INNER JOIN DESPES E ON E.PKEMP = "
        "S.PKEMP" +
        orc + " AND S.DATAE" + junho +
        " UNION SELECT S.PKEMP, S.NUMSUB, S.DTPAG FROM DESSUB S INNER JOIN DESPES E ON E.PKEMP = "
        "S.PKEMP" +
        orc + " AND S.DTPAG" + junho + " UNION SELECT E.PKEMP, 0, E.DTLIQ FROM DESPES E" + orc +
        " AND E.DTLIQ" + junho +
        " AND NOT EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = E.PKEMP)"
        " UNION SELECT E.PKEMP, 0, E.DTPAG FROM DESPES E" +
        orc + " AND E.DTPAG" + junho +
        " AND NOT EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = E.PKEMP))");
    // Rows, then each amount total, against the plain SQL.
    EXPECT_EQ(linhas, eventos.value(0).toInt());
    EXPECT_NEAR(sv, v, 0.005);
    EXPECT_NEAR(sl, liq, 0.005);
    EXPECT_NEAR(sp, pag, 0.005);
}

// The revenue sheet of July: what each kind of entry gives, against plain SQL.
TEST_F(PlanilhaAnual1, ReceitaDeJulhoCelulaACelula) {
    auto d = Abre<TFRMANEXO_ANUAIS_II>();
    EXPECT_EQ(w<TEvDateEdit>(*d, "EvIni")->DateValue(), QDate(2018, 1, 1));
    EXPECT_EQ(w<TEvDateEdit>(*d, "EvFim")->DateValue(), QDate(2018, 12, 31));
    // Unlike the commitments dialog, this one opens with no stored path.
    EXPECT_TRUE(w<QLineEdit>(*d, "edCaminho")->text().isEmpty());
    w<QLineEdit>(*d, "edCaminho")->setText(saida.path() + "/RECEITA.XLS");
    w<TEvDateEdit>(*d, "EvIni")->setDateText("01/07/2018");
    w<TEvDateEdit>(*d, "EvFim")->setDateText("31/07/2018");
    w<QPushButton>(*d, "RzBitBtn1")->click();
    // "RECEITA.XLS" keeps its upper-case extension and gains a lower-case x, giving
    // "RECEITA.XLSx"; the check is on that exact name.
    const QString arquivo = saida.path() + "/RECEITA.XLSx";
    ASSERT_TRUE(QFile::exists(arquivo)) << testsupport::Todas(caixas);
    EXPECT_TRUE(testsupport::Mostrou(caixas, QApplication::applicationName(),
                                     "Arquivo Criado com Sucesso:\r\r" + arquivo));
    Guarda(arquivo);
    const LeitorXlsx l(arquivo);
    // 15 columns. The amounts run from VALOR_ARRECADO (6) to VLR_LIQPG (10), and the entity is in
    // column 15.
    const QStringList titulos = {
        "CODIGO_RECEITA", "DATA_ARRECACAO", "DATA_LANCADO",   "DATA_ANULADO",  "HISTORICO",
        "VALOR_ARRECADO", "VALOR_ANULADO",  "FUNDEB",         "SAUDE",         "VLR_LIQPG",
        "BANCO",          "AGENCIA",        "CONTA_CORRENTE", "FONTE_RECURSO", "ENTIDADE"};
    for (int c = 0; c < titulos.size(); ++c)
        EXPECT_EQ(l.valor(LeitorXlsx::Ref(1, c + 1)), titulos[c]) << c;

    // The July entries of the revenue lines, without codes starting with 9510.
    const QString julho =
        " FROM RECEIT R INNER JOIN RECDIS D ON D.FICHA = R.FICHA WHERE R.DTLAN "
        "BETWEEN '2018-07-01' AND '2018-07-31' AND D.CODRE NOT LIKE '9510%'";
    // One row per entry, after the header.
    EXPECT_EQ(l.ultimaLinha() - 1, Consulta("SELECT COUNT(*)" + julho).value(0).toInt());
    double soma = 0;
    QMap<QString, int> porEntidade;
    for (int r = 2; r <= l.ultimaLinha(); ++r) {
        soma += l.valor(LeitorXlsx::Ref(r, 6)).toDouble();
        EXPECT_FALSE(l.valor(LeitorXlsx::Ref(r, 1)).startsWith("9510")) << r;
        for (int c = 6; c <= 10; ++c) {
            EXPECT_TRUE(l.tem(LeitorXlsx::Ref(r, c))) << r << " " << c;  // null gives 0
            EXPECT_EQ(l.celula(LeitorXlsx::Ref(r, c)).mascara, "#,##0.00") << r << " " << c;
        }
        // The entity is written as a number.
        EXPECT_EQ(l.celula(LeitorXlsx::Ref(r, 15)).tipo, "n") << r;
        ++porEntidade[l.valor(LeitorXlsx::Ref(r, 15))];
        if (l.tem(LeitorXlsx::Ref(r, 3)))
            EXPECT_EQ(l.celula(LeitorXlsx::Ref(r, 3)).mascara, "dd/mm/yyyy") << r;
    }
    // VALOR_ARRECADO adds up to the entries' VAREC.
    EXPECT_NEAR(soma, Consulta("SELECT SUM(R.VAREC)" + julho).value(0).toDouble(), 0.005);
    QStringList entidades;
    // Each entity and its row count as "entity|count", in the same form Consulta gives the grouped
    // query's rows.
    for (auto it = porEntidade.cbegin(); it != porEntidade.cend(); ++it)
        entidades << it.key() + "|" + QString::number(it.value());
    EXPECT_EQ(entidades, Consulta("SELECT D.EMPRESA, COUNT(*)" + julho + " GROUP BY 1 ORDER BY 1"));

    // The rows of the demo's July entries, found by their history.
    const auto linha = [&l](const QString& historico) {
        // The first row whose history starts with the text. If there is none, a failure is
        // recorded and row 0 is returned.
        for (int r = 2; r <= l.ultimaLinha(); ++r)
            if (l.valor(LeitorXlsx::Ref(r, 5)).startsWith(historico)) return r;
        ADD_FAILURE() << historico.toStdString();
        return 0;
    };
    const auto v = [&l](int r, int c) { return l.valor(LeitorXlsx::Ref(r, c)).toDouble(); };
    // A history with a line break is written on one line.
    const int iptu = linha("Recebimento de IPTU");
    // The line break is dropped, not replaced by a space, so "IPTU," runs straight into "cota".
    EXPECT_EQ(l.valor(LeitorXlsx::Ref(iptu, 5)), U8("Recebimento de IPTU,cota única de 2018."));
    EXPECT_EQ(l.valor(LeitorXlsx::Ref(iptu, 13)), "58.012-3");
    // The bank and account codes are kept as text.
    EXPECT_EQ(l.valor(LeitorXlsx::Ref(iptu, 11)), "001");
    // The reversal: its own amount negative, annulled positive; both rows carry its date.
    const int estorno = linha("Estorno do recebimento de IPTU");
    // The reversal row holds -500 collected and 500 annulled, while the original row's annulled
    // amount stays 0.
    EXPECT_EQ(v(estorno, 6), -500);
    EXPECT_EQ(v(estorno, 7), 500);
    EXPECT_EQ(v(iptu, 7), 0);
    // The original's DATA_ANULADO (column 4) is the reversal's DATA_LANCADO (column 3).
    EXPECT_EQ(l.valor(LeitorXlsx::Ref(iptu, 4)), l.valor(LeitorXlsx::Ref(estorno, 3)));
    // Two negatives under one entry number: the first reversal's date.
    EXPECT_EQ(l.valor(LeitorXlsx::Ref(linha("Recebimento de ITBI"), 4)),
              l.valor(LeitorXlsx::Ref(linha("Estorno parcial do ITBI"), 3)));
    // Health: 15 % of each entry, and the FUNDEB deduction of that day and account.
    const int sus100 = linha(U8("Transferência do SUS, atenção básica"));
    const int sus300 = linha(U8("Transferência do SUS, média complexidade"));
    // Health is 15 % of each entry: 100 gives 15 and 300 gives 45. VLR_LIQPG is the entry less
    // health: 100 − 15 = 85 and 300 − 45 = 255.
    EXPECT_EQ(v(sus100, 9), 15);
    EXPECT_EQ(v(sus300, 9), 45);
    EXPECT_EQ(v(sus100, 10), 85);
    EXPECT_EQ(v(sus300, 10), 255);
    EXPECT_EQ(v(sus100, 8), 80);
    // A line whose code is a forecast deduction keeps 80 %.
    const QStringList deducao =
        Consulta("SELECT R.VAREC" + julho + " AND D.CODRE IN (SELECT CODRE FROM RECORC_DEDUCOES)");
    ASSERT_FALSE(deducao.isEmpty());
    int achadas = 0;
    for (int r = 2; r <= l.ultimaLinha(); ++r)
        if (QString::number(v(r, 6), 'f', 2) == deducao[0]) {
            // On such a row VLR_LIQPG is 80 % of VALOR_ARRECADO: 100 would give 80.
            EXPECT_NEAR(v(r, 10), v(r, 6) * 0.8, 0.005);
            ++achadas;
        }
    EXPECT_GE(achadas, 1);
    // Routine entries have no collection day: the cell is empty.
    EXPECT_GT(Consulta("SELECT COUNT(*)" + julho + " AND R.DTREC IS NULL").value(0).toInt(), 0);
    int semData = 0;
    // Column 2 is DATA_ARRECACAO; the number of empty cells equals the entries with a null DTREC.
    for (int r = 2; r <= l.ultimaLinha(); ++r) semData += l.tem(LeitorXlsx::Ref(r, 2)) ? 0 : 1;
    EXPECT_EQ(semData,
              Consulta("SELECT COUNT(*)" + julho + " AND R.DTREC IS NULL").value(0).toInt());
}

TEST_F(PlanilhaAnual1, DatasForaDeOrdemSoComAsDuasPreenchidas) {
    auto d = Abre<TFRMANEXO_ANUAIS_II>();
    auto* fim = w<TEvDateEdit>(*d, "EvFim");
    w<TEvDateEdit>(*d, "EvIni")->setDateText("01/08/2018");
    fim->setDateText("31/07/2018");
    // Called directly, as leaving the end field would, with the start after the end.
    d->EvFimExit();
    EXPECT_TRUE(testsupport::Mostrou(caixas, QApplication::applicationName(),
                                     U8("A Data Inicial não deve ser posterior a Data Final")));
    caixas.clear();
    // With the end date empty the order check is skipped and no box is shown.
    fim->setDateText("");
    d->EvFimExit();
    w<TEvDateEdit>(*d, "EvIni")->setDateText("");
    fim->setDateText("31/07/2018");
    d->EvFimExit();
    // Neither call with a blank date raised a box.
    EXPECT_TRUE(caixas.boxes().empty()) << testsupport::Todas(caixas);
}

TEST(MarcasDeRetencao, CliqueMoveOuLimpaAMarca) {
    using M = Tdm_Anexo_anuais_III::Marcas;
    // nula has all four empty.
    const M nenhuma{"N", "N", "N", "N"}, nula{"", "", "", ""};
    // Each of these has one mark set.
    const M inss{"S", "N", "N", "N"}, prev{"N", "S", "N", "N"}, irrf{"N", "N", "S", "N"},
        issqn{"N", "N", "N", "S"};
    struct Caso {
        M antes;
        const char* coluna;
        M depois;
    } casos[] = {
        {nenhuma, "INSS", inss},   {nenhuma, "PREV", prev}, {nenhuma, "IRRF", irrf},
        {nenhuma, "ISSQN", issqn}, {nula, "PREV", prev},    {inss, "PREV", prev},
        {inss, "INSS", nenhuma},   {prev, "PREV", nenhuma}, {irrf, "ISSQN", issqn},
        {issqn, "ISSQN", nenhuma}, {inss, "FICHA", inss},   {prev, "NOMRE", prev},
        {nula, "FICHA", nula},
    };
    // Clicking a mark column sets that mark and clears the others. Clicking the mark already set
    // clears all four. Any other column leaves the marks as they were, so nula stays nula on
    // FICHA, while a mark click on nula writes 'N' into the three empty marks.
    for (const Caso& c : casos)
        EXPECT_EQ(Tdm_Anexo_anuais_III::Clique(c.antes, c.coluna), c.depois) << c.coluna;
}

// The marks of a withholding line of the demo, clicked through the module and read back from
// RECDIS; a write the database refuses leaves RECDIS and the line as they were.
TEST_F(PlanilhaAnual1, MarcasGravadasNaRecdis) {
    // A trigger of the fixture refuses any IRRF mark (tried last).
    Sql("CREATE EXCEPTION SEM_IRRF 'Marca de IRRF recusada'");
    // Refuses any update that sets IRRF to 'S', so only the IRRF clicks below fail.
    Sql("CREATE TRIGGER RECDIS_SEM_IRRF FOR RECDIS BEFORE UPDATE AS BEGIN IF (NEW.IRRF = 'S') "
        "THEN EXCEPTION SEM_IRRF; END");
    Tdm_Anexo_anuais_III modulo;
    modulo.Q_FICHA_INSS.open();
    ASSERT_TRUE(modulo.Q_FICHA_INSS.locate("FICHA", 102)) << "line 1113.05 with withholdings";
    // Reads the stored marks with a separate query, apart from the module's dataset.
    const auto recdis = [this] {
        return Consulta("SELECT INSS, PREV, IRRF, ISSQN FROM RECDIS WHERE FICHA = 102").value(0);
    };
    // Reads the marks of the dataset's current record, to compare with what the database holds.
    const auto linha = [&modulo] {
        QStringList r;
        for (const char* c : {"INSS", "PREV", "IRRF", "ISSQN"})
            r << modulo.Q_FICHA_INSS.fieldByName(c).asString();
        return r.join(u'|');
    };
    EXPECT_TRUE(modulo.Marca("INSS"));
    EXPECT_EQ(recdis(), "S|N|N|N");
    EXPECT_TRUE(modulo.Marca("PREV"));
    // A second mark moves the 'S' in both the table and the dataset.
    EXPECT_EQ(recdis(), "N|S|N|N");
    EXPECT_EQ(linha(), "N|S|N|N");
    // A column that is not a mark succeeds and changes nothing.
    EXPECT_TRUE(modulo.Marca("FICHA"));
    EXPECT_EQ(recdis(), "N|S|N|N");
    // Clicking the mark already set clears all four.
    EXPECT_TRUE(modulo.Marca("PREV"));
    EXPECT_EQ(recdis(), "N|N|N|N");
    EXPECT_TRUE(modulo.Marca("ISSQN"));
    EXPECT_EQ(recdis(), "N|N|N|S");

    // The trigger refuses the write: Marca returns false and MsgErro wraps the database's message
    // between a fixed opening and a closing text.
    EXPECT_FALSE(modulo.Marca("IRRF"));
    EXPECT_TRUE(modulo.MsgErro().startsWith(U8("Atenção: O seguinte erro ocorreu: \r\r")))
        << modulo.MsgErro().toStdString();
    EXPECT_TRUE(modulo.MsgErro().contains("Marca de IRRF recusada"));
    EXPECT_TRUE(modulo.MsgErro().endsWith(U8("\r\rOperação Cancelada !!!")));
    // After the refusal the table and the dataset still hold the previous marks, no transaction is
    // left open, and the dataset holds no pending changes.
    EXPECT_EQ(recdis(), "N|N|N|S");
    EXPECT_EQ(linha(), "N|N|N|S");
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
    EXPECT_EQ(modulo.Q_FICHA_INSS.changeCount(), 0);
    // Other marks still go through.
    EXPECT_TRUE(modulo.Marca("INSS"));
    EXPECT_EQ(recdis(), "S|N|N|N");
}

TEST_F(PlanilhaAnual1, CliqueEmGradeVaziaNaoInsereNada) {
    Tdm_Anexo_anuais_III modulo;
    // Puts "RECDIS.FICHA < 0 AND (" after WHERE and closes the bracket before ORDER BY, so the
    // statement's own conditions stay grouped and no line is returned.
    modulo.Q_FICHA_INSS.setCommandText(QString(modulo.SqlQ_FICHA_INSS.sql())
                                           .replace("WHERE ", "WHERE RECDIS.FICHA < 0 AND (")
                                           .replace(" ORDER BY", ") ORDER BY"));
    modulo.Q_FICHA_INSS.open();
    ASSERT_TRUE(modulo.Q_FICHA_INSS.isEmpty());
    const QString antes = Consulta("SELECT COUNT(*) FROM RECDIS").value(0);
    // A click on an empty grid succeeds without adding a RECDIS line.
    EXPECT_TRUE(modulo.Marca("INSS"));
    EXPECT_TRUE(modulo.Q_FICHA_INSS.isEmpty());
    EXPECT_EQ(Consulta("SELECT COUNT(*) FROM RECDIS").value(0), antes);
}

// A payment of 1.000,00 with 100,00 withheld on an IRRF line and 50,00 on an unmarked one,
// both counting; an 'EX' commitment and one dated before the start are left out.
TEST_F(PlanilhaAnual1, DespesaComRetencoesPorMarca) {
    Sql("UPDATE RECDIS SET IRRF = 'S', INSS = 'N', PREV = 'N', ISSQN = 'N' WHERE FICHA = 102");
    Sql("UPDATE RECDIS SET IRRF = 'N', INSS = 'N', PREV = 'N', ISSQN = 'N' WHERE FICHA = 151");
    // An 'OR' commitment of 1 000 dated in August.
    Sql("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, ELEMENTO, TPEM, DATAE, VADEM, PRODU) "
        "VALUES (990201, 9921, 102, 27502, '30', 'OR', '2018-08-01', 1000, 'Material de "
        "limpeza.')");
    // Sub-commitment 1, liquidated on 5 August and paid on 10 August.
    Sql("INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG) VALUES "
        "(990201, 1, 1000, '2018-08-05', 1000, '2018-08-10')");
    Sql("INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (990201, 1, 102, 'S', "
        "100)");
    Sql("INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (990201, 1, 151, 'S', 50)");
    // The payment order whose history has a CR LF inside it.
    Sql("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, PRODU) VALUES (990201, 9921, "
        "1, "
        "'S', '2018-08-10', 'Pagamento do material' || ASCII_CHAR(13) || ASCII_CHAR(10) || "
        "'de limpeza.')");
    // Links sub-commitment 1 to the order, whose history is expected on the payment row.
    Sql("INSERT INTO SUBORD (PKEMP, ORDPG) VALUES (990201, 990201)");
    // An 'EX' commitment, which should give no row.
    Sql("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, ELEMENTO, TPEM, DATAE, VADEM) VALUES "
        "(990202, 9922, 102, 27502, '30', 'EX', '2018-08-02', 70)");
    // Dated 20 July, before the period; it is expected to give no row even though it was
    // liquidated and paid in August.
    Sql("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, ELEMENTO, TPEM, DATAE, VADEM, DTLIQ, "
        "VAPAG, DTPAG) VALUES (990203, 9923, 102, 27502, '30', 'OR', '2018-07-20', 90, "
        "'2018-08-14', 90, '2018-08-15')");

    auto d = Abre<TFRMANEXO_ANUAIS_III>();
    w<QLineEdit>(*d, "edCaminho")->setText(saida.path() + "/despesa");
    w<TEvDateEdit>(*d, "EvIni")->setDateText("01/08/2018");
    w<TEvDateEdit>(*d, "EvFim")->setDateText("31/08/2018");
    w<QPushButton>(*d, "RzBitBtn1")->click();
    const QString arquivo = saida.path() + "/despesa.xlsx";
    ASSERT_TRUE(QFile::exists(arquivo)) << testsupport::Todas(caixas);
    Guarda(arquivo);
    const LeitorXlsx l(arquivo);
    // VALOR_LIQ_PAGO is column X (24) and ENTIDADE is column Y (25).
    EXPECT_EQ(l.valor("A1"), "EMPENHO");
    EXPECT_EQ(l.valor("X1"), "VALOR_LIQ_PAGO");
    EXPECT_EQ(l.valor("Y1"), "ENTIDADE");
    QMap<QString, int> linhas;  // "NUMSUB|kind" -> row
    for (int r = 2; r <= l.ultimaLinha(); ++r) {
        const QString emp = l.valor(LeitorXlsx::Ref(r, 1));
        EXPECT_NE(emp, "9922");
        EXPECT_NE(emp, "9923");
        if (emp != "9921") continue;
        // The kind of a row comes from its filled date column: 3 for the commitment, 4 for the
        // liquidation, 5 for the payment.
        const QString tipo = l.tem(LeitorXlsx::Ref(r, 3))   ? "E"
                             : l.tem(LeitorXlsx::Ref(r, 4)) ? "L"
                             : l.tem(LeitorXlsx::Ref(r, 5)) ? "P"
                                                            : "?";
        linhas[l.valor(LeitorXlsx::Ref(r, 2)) + "|" + tipo] = r;
        // The type 'OR' is shown as "O".
        EXPECT_EQ(l.valor(LeitorXlsx::Ref(r, 7)), "O");
        // The supplier's address fields are joined with ", ", so the empty fields leave ", , ".
        EXPECT_EQ(l.valor(LeitorXlsx::Ref(r, 10)),
                  U8("SÍTIO LAGOA DO ROÇADO, S/N, ZONA RURAL, , , SÃO BENTO DO AGRESTE, PE"));
    }
    // Exactly three rows for 9921: the commitment (sub 0), then the liquidation and the payment of
    // sub 1. QMap keys come out sorted.
    ASSERT_EQ(linhas.keys(), QStringList({"0|E", "1|L", "1|P"}));
    const auto v = [&l](int r, int c) { return l.valor(LeitorXlsx::Ref(r, c)).toDouble(); };
    const int pagamento = linhas["1|P"];
    EXPECT_EQ(v(pagamento, 17), 1000);
    EXPECT_EQ(v(pagamento, 19), 100);  // IRRF
    EXPECT_EQ(v(pagamento, 23), 50);   // OUTROS
    // 1000 − 100 − 50 = 850, both withholdings having COMP 'S'.
    EXPECT_EQ(v(pagamento, 24), 850);  // VALOR_LIQ_PAGO
    EXPECT_EQ(l.celula(LeitorXlsx::Ref(pagamento, 24)).mascara, "#,##0.00");
    // The order's history, with the line break dropped.
    EXPECT_EQ(l.valor(LeitorXlsx::Ref(pagamento, 11)), "Pagamento do materialde limpeza.");
    // The liquidation of the same sub-commitment carries the withholdings too; the
    // commitment itself (sub-number 0) none.
    EXPECT_EQ(v(linhas["1|L"], 19), 100);
    EXPECT_EQ(v(linhas["1|L"], 23), 50);
    EXPECT_EQ(v(linhas["1|L"], 16), 1000);
    // The commitment row carries its amount under VALOR_EMPENHO and no withholding.
    EXPECT_EQ(v(linhas["0|E"], 19), 0);
    EXPECT_EQ(v(linhas["0|E"], 15), 1000);
    EXPECT_EQ(l.celula(LeitorXlsx::Ref(linhas["0|E"], 3)).mascara, "dd/mm/yyyy");
    EXPECT_EQ(l.celula(LeitorXlsx::Ref(linhas["0|E"], 25)).tipo, "n");
}

// The marks grid: a click on a mark column writes RECDIS and repaints the line; a refused
// write says why and leaves both as they were; a click elsewhere does nothing.
TEST_F(PlanilhaAnual1, GradeDeMarcas) {
    Sql("CREATE EXCEPTION SEM_ISSQN 'Marca de ISSQN recusada'");
    // Refuses any update that sets ISSQN to 'S', to drive the grid's refused-write path.
    Sql("CREATE TRIGGER RECDIS_SEM_ISSQN FOR RECDIS BEFORE UPDATE AS BEGIN IF (NEW.ISSQN = 'S') "
        "THEN EXCEPTION SEM_ISSQN; END");
    Sql("UPDATE RECDIS SET IRRF = 'N', INSS = 'N', PREV = 'N', ISSQN = 'N' WHERE FICHA = 102");
    auto d = Abre<TFRMANEXO_ANUAIS_III>();
    // A fixed size for the image saved at the end.
    d->resize(640, 520);
    auto* grade = w<QTableView>(*d, "DBGrid1");
    auto& fichas = d->Modulo()->Q_FICHA_INSS;
    ASSERT_TRUE(fichas.locate("FICHA", 102));
    // recNo is 1-based, while model rows start at 0.
    const int linha = fichas.recNo() - 1;
    // The model index of the current line's cell for a field, by the field's index in the dataset.
    const auto celula = [&](const char* campo) {
        return grade->model()->index(linha, fichas.fieldIndex(campo));
    };
    const auto recdis = [this] {
        return Consulta("SELECT INSS, PREV, IRRF, ISSQN FROM RECDIS WHERE FICHA = 102").value(0);
    };
    // The grid shows the marks first, then the line and its name.
    QStringList titulos;
    // logicalIndex maps each visual position to its column, so the titles come in the order shown,
    // not in the field order.
    for (int v = 0; v < 6; ++v)
        titulos << grade->model()
                       ->headerData(grade->horizontalHeader()->logicalIndex(v), Qt::Horizontal)
                       .toString();
    // The PREV mark shows as "RPPS", and NOMRE as "Descrição da Ficha".
    EXPECT_EQ(titulos,
              QStringList({"INSS", "RPPS", "IRRF", "ISSQN", "FICHA", U8("Descrição da Ficha")}));
    d->DBGrid1CellClick(celula("PREV"));
    EXPECT_EQ(recdis(), "N|S|N|N");
    // The grid shows the new mark right after the click.
    EXPECT_EQ(celula("PREV").data().toString(), "S");
    d->DBGrid1CellClick(celula("INSS"));
    EXPECT_EQ(recdis(), "S|N|N|N");
    // The name column is not a mark, so RECDIS is unchanged.
    d->DBGrid1CellClick(celula("NOMRE"));
    EXPECT_EQ(recdis(), "S|N|N|N");
    caixas.clear();
    // The trigger refuses this write: RECDIS and the grid keep INSS set, and a box reports the
    // error.
    d->DBGrid1CellClick(celula("ISSQN"));
    EXPECT_EQ(recdis(), "S|N|N|N");
    EXPECT_EQ(celula("ISSQN").data().toString(), "N");
    EXPECT_EQ(celula("INSS").data().toString(), "S");
    EXPECT_TRUE(testsupport::Contem(caixas, U8("Atenção: O seguinte erro ocorreu: ")))
        << testsupport::Todas(caixas);
    const QString pasta = qEnvironmentVariable("ORVIK_SHOTS");
    // With ORVIK_SHOTS set, an image of the dialog is saved for the record.
    if (!pasta.isEmpty()) d->grab().save(pasta + "/grade-marcas.png");
}

}  // namespace

namespace {

// The yearly expense sheet of the whole demo exercise (the dialog's default period), read
// back cell by cell against plain SQL on the base tables: the events of the commitments of
// 2018 but the 'EX' ones, the amounts of each kind, the withholdings split by the marks of
// their revenue lines and the net payments.
TEST_F(PlanilhaAnual1, DespesaDoExercicioDemoCelulaACelula) {
    auto d = Abre<TFRMANEXO_ANUAIS_III>();
    EXPECT_EQ(w<TEvDateEdit>(*d, "EvIni")->DateValue(), QDate(2018, 1, 1));
    EXPECT_EQ(w<TEvDateEdit>(*d, "EvFim")->DateValue(), QDate(2018, 12, 31));
    // The marks grid lists the demo's budget withholding lines of 1113.05 and 1112.04.
    QStringList grade;
    // The module's lines query, read straight from the dialog's module.
    auto& fichas = d->Modulo()->Q_FICHA_INSS;
    for (fichas.first(); !fichas.eof(); fichas.next()) {
        QStringList r;
        for (const char* c : {"FICHA", "INSS", "PREV", "IRRF", "ISSQN"})
            r << fichas.fieldByName(c).asString();
        grade << r.join(u'|');
    }
    EXPECT_EQ(grade, QStringList({"102|N|N|N|S", "27801||||"}));

    w<QLineEdit>(*d, "edCaminho")->setText(saida.path() + "/despesa-2018.xls");
    w<QPushButton>(*d, "RzBitBtn1")->click();
    const QString arquivo = saida.path() + "/despesa-2018.xlsx";
    ASSERT_TRUE(QFile::exists(arquivo)) << testsupport::Todas(caixas);
    EXPECT_TRUE(testsupport::Mostrou(caixas, QApplication::applicationName(),
                                     "Arquivo Criado com Sucesso:\r\r" + arquivo));
    Guarda(arquivo);
    const LeitorXlsx l(arquivo);
    // 25 columns. The ten amounts run from VALOR_EMPENHO (15) to VALOR_LIQ_PAGO (24), so titulos[c
    // + 14] names the amount at index c.
    const QStringList titulos = {"EMPENHO",
                                 "SUBEMPENHO",
                                 "DATA_EMPENHO",
                                 "DATA_LIQUIDACAO",
                                 "DATA_PAGTO",
                                 "DATA_ANULADO",
                                 "TIPO_EMPENHO",
                                 "FORNECEDOR_NOME",
                                 "CNPJ/CPF",
                                 "FORNECEDOR_ENDERECO",
                                 "HISTORICO",
                                 "CODIGO_LOCAL",
                                 "FUNCIONAL_PROGRAMATICA",
                                 "CATEGORIA_ECONOMICA",
                                 "VALOR_EMPENHO",
                                 "VALOR_LIQUIDADO",
                                 "VALOR_PAGTO",
                                 "VALOR_ANULADO",
                                 "IRRF",
                                 "ISSQN",
                                 "INSS",
                                 "RPPS",
                                 "OUTROS",
                                 "VALOR_LIQ_PAGO",
                                 "ENTIDADE"};
    for (int c = 0; c < titulos.size(); ++c)
        EXPECT_EQ(l.valor(LeitorXlsx::Ref(1, c + 1)), titulos[c]) << c;

    // Plain SQL: the commitments of 2018 (reinforcements and reversals apart), 'EX' ones
    // left out, and their sub-commitments.
    const QString base =
        "SELECT B.PKEMP FROM DESPES B WHERE B.VADEM > 0 AND COALESCE(B.REFORCO, '') <> 'S' "
        "AND (B.PKEMPA IS NULL OR B.PKEMPA = B.PKEMP) AND B.DATAE BETWEEN '2018-01-01' AND "
        "'2018-12-31' AND COALESCE(B.TPEM, '') <> 'EX'";
    // The sub-commitments of the base commitments.
    const QString subs = " FROM DESSUB S WHERE S.PKEMP IN (" + base + ")";
    // The base commitments that have no sub-commitment; their own DTLIQ and DTPAG give their rows.
    const QString semSub = " FROM DESPES B WHERE B.PKEMP IN (" + base +
                           ") AND NOT EXISTS (SELECT 1 FROM DESSUB S WHERE S.PKEMP = B.PKEMP)";
    // Reinforcements and reversals of a base commitment, dated up to the end of the year,
    // excluding the commitment's own row.
    const QString derivados =
        " FROM DESPES A WHERE A.PKEMPA IN (" + base +
        ") AND A.PKEMP <> A.PKEMPA AND A.DATAE <= '2018-12-31' AND (A.VADEM < 0 OR "
        "A.REFORCO = 'S')";
    // A single value; an empty result counts as 0.
    const auto um = [this](const QString& sql) {
        const QString v = Consulta(sql).value(0);
        return v.isEmpty() ? 0.0 : v.toDouble();
    };
    const double empenhos = um("SELECT COUNT(*) FROM (" + base + ")");
    const double pagosSub = um("SELECT COUNT(*)" + subs +
                               " AND S.DTPAG <= '2018-12-31' AND "
                               "COALESCE(S.VAPAG, 0) <> 0");
    // Expected rows: one per base commitment, one per reinforcement or reversal, one per
    // liquidated sub-commitment, one per paid sub-commitment with a nonzero VAPAG, and the
    // liquidations and nonzero payments of commitments without sub-commitments.
    const double linhas = empenhos + um("SELECT COUNT(*)" + derivados) +
                          um("SELECT COUNT(*)" + subs + " AND S.DATAE <= '2018-12-31'") + pagosSub +
                          um("SELECT COUNT(*)" + semSub + " AND B.DTLIQ <= '2018-12-31'") +
                          um("SELECT COUNT(*)" + semSub +
                             " AND B.DTPAG <= '2018-12-31' AND COALESCE(B.VAPAG, 0) <> 0");
    EXPECT_EQ(l.ultimaLinha() - 1, int(linhas));

    // Payments from sub-commitments plus payments of commitments without any.
    const double pago = um("SELECT SUM(S.VAPAG)" + subs + " AND S.DTPAG <= '2018-12-31'") +
                        um("SELECT SUM(B.VAPAG)" + semSub + " AND B.DTPAG <= '2018-12-31'");
    // Each withholding shows on the liquidation and on the payment of its sub-commitment.
    const auto retido = [&](const QString& condicao) {
        // Each withholding counts once when its sub-commitment is liquidated by year end and once
        // more when it is paid with a nonzero VAPAG. A 100 on a sub-commitment both liquidated and
        // paid adds 200.
        return um(
            "SELECT SUM(Y.VALOR * (IIF(S.DATAE <= '2018-12-31', 1, 0) + IIF(S.DTPAG <= "
            "'2018-12-31' AND COALESCE(S.VAPAG, 0) <> 0, 1, 0))) FROM DESCSUB Y INNER JOIN DESSUB "
            "S ON S.PKEMP = Y.PKEMP AND S.NUMSUB = Y.NUMSUB INNER JOIN RECDIS R ON R.FICHA = "
            "Y.FICHA WHERE S.PKEMP IN (" +
            base + ") AND " + condicao);
    };
    // The withholdings with COMP 'S' on paid sub-commitments, taken off the payments to give
    // VALOR_LIQ_PAGO.
    const double compensado =
        um("SELECT SUM(Y.VALOR) FROM DESCSUB Y INNER JOIN DESSUB S ON S.PKEMP = Y.PKEMP AND "
           "S.NUMSUB = Y.NUMSUB WHERE Y.COMP = 'S' AND S.DTPAG <= '2018-12-31' AND "
           "COALESCE(S.VAPAG, 0) <> 0 AND S.PKEMP IN (" +
           base + ")");
    // In the order of columns 15 to 24. The committed amount is the base amounts plus the
    // non-negative derived rows. OUTROS takes the lines with no mark set, reading a null mark as
    // 'N'.
    const double esperado[] = {
        um("SELECT SUM(A.VADEM) FROM DESPES A WHERE A.PKEMP IN (" + base + ")") +
            um("SELECT SUM(A.VADEM)" + derivados + " AND A.VADEM >= 0"),
        um("SELECT SUM(V.VADEM) FROM VIEWLIQ V WHERE V.DATAE <= '2018-12-31' AND V.PKEMP IN (" +
           base + ")"),
        pago,
        um("SELECT SUM(A.VADEM)" + derivados + " AND A.VADEM < 0"),
        retido("R.IRRF = 'S'"),
        retido("R.ISSQN = 'S'"),
        retido("R.INSS = 'S'"),
        retido("R.PREV = 'S'"),
        retido("COALESCE(R.IRRF, 'N') <> 'S' AND COALESCE(R.ISSQN, 'N') <> 'S' AND "
               "COALESCE(R.INSS, 'N') <> 'S' AND COALESCE(R.PREV, 'N') <> 'S'"),
        pago - compensado,
    };
    double somas[10] = {};
    QMap<QString, QList<int>> porEmpenho;
    for (int r = 2; r <= l.ultimaLinha(); ++r) {
        porEmpenho[l.valor(LeitorXlsx::Ref(r, 1))] << r;
        for (int c = 15; c <= 24; ++c) {
            // Every amount cell is written, so each row adds to all ten totals.
            EXPECT_TRUE(l.tem(LeitorXlsx::Ref(r, c))) << r << " " << c;  // null gives 0
            EXPECT_EQ(l.celula(LeitorXlsx::Ref(r, c)).mascara, "#,##0.00") << r << " " << c;
            somas[c - 15] += l.valor(LeitorXlsx::Ref(r, c)).toDouble();
        }
        // One date per row, under its kind; the others blank.
        int datas = 0;
        for (int c = 3; c <= 6; ++c)
            if (l.tem(LeitorXlsx::Ref(r, c))) {
                ++datas;
                EXPECT_EQ(l.celula(LeitorXlsx::Ref(r, c)).mascara, "dd/mm/yyyy") << r;
            }
        // Each row fills exactly one of its four date columns.
        EXPECT_EQ(datas, 1) << r;
        // The entity is written as a number.
        EXPECT_EQ(l.celula(LeitorXlsx::Ref(r, 25)).tipo, "n") << r;
    }
    for (int c = 0; c < 10; ++c)
        EXPECT_NEAR(somas[c], esperado[c], 0.005) << titulos[c + 14].toStdString();

    // The demo's October withholdings, row by row.
    const auto v = [&l](int r, int c) { return l.valor(LeitorXlsx::Ref(r, c)).toDouble(); };
    // The first row of a commitment that carries a payment date.
    const auto pagamento = [&](const QString& nempg) {
        for (int r : porEmpenho.value(nempg))
            if (l.tem(LeitorXlsx::Ref(r, 5))) return r;
        ADD_FAILURE() << nempg.toStdString();
        return 0;
    };
    // Commitment 2781 has three rows, the commitment and its liquidation and payment.
    ASSERT_EQ(porEmpenho.value("2781").size(), 3);
    const int p1 = pagamento("2781");
    EXPECT_EQ(v(p1, 17), 5000);
    EXPECT_EQ(v(p1, 19), 75);    // IRRF
    EXPECT_EQ(v(p1, 20), 250);   // ISSQN
    EXPECT_EQ(v(p1, 21), 550);   // INSS
    EXPECT_EQ(v(p1, 22), 0);     // RPPS
    EXPECT_EQ(v(p1, 23), 40);    // unmarked line, withheld apart from the payment
    // 4125 is 5000 less 75, 250 and 550. The 40 on the unmarked line is not taken off.
    EXPECT_EQ(v(p1, 24), 4125);  // what was not settled by withholding (COMP 'S')
    EXPECT_EQ(l.valor(LeitorXlsx::Ref(p1, 11)),
              U8("Pagamento da manutenção elétrica do Centro de Saúde,nota fiscal 1187, com "
                 "retenções de ISS, INSS e IR."));
    EXPECT_EQ(l.valor(LeitorXlsx::Ref(p1, 7)), "O");
    const int p2 = pagamento("2782");
    // Commitment 2782 withholds under RPPS alone.
    EXPECT_EQ(v(p2, 22), 198);
    EXPECT_EQ(v(p2, 19) + v(p2, 20) + v(p2, 21) + v(p2, 23), 0);
    EXPECT_EQ(v(p2, 24), 1602);
    // The 'EX' commitment and the commitments of 2017 paid in 2018 are left out.
    EXPECT_FALSE(porEmpenho.contains("2783"));
    // Commitment numbers made before 2018 and paid in 2018, excluding any number also used by a
    // 2018 commitment, which could show in the sheet for that reason alone.
    const QStringList de2017 = Consulta(
        "SELECT DISTINCT E.NEMPG FROM DESPES E INNER JOIN RATEIO_PAGAMENTO P ON P.PKEMP = "
        "E.PKEMP WHERE E.DATAE < '2018-01-01' AND P.DTLAN >= '2018-01-01' AND E.NEMPG NOT IN "
        "(SELECT NEMPG FROM DESPES WHERE DATAE >= '2018-01-01')");
    // The demo must hold at least one such commitment for the check below to test anything.
    ASSERT_FALSE(de2017.isEmpty());
    for (const QString& n : de2017) EXPECT_FALSE(porEmpenho.contains(n)) << n.toStdString();
}

}  // namespace
