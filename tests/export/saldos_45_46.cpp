// The balance files: the accounting balances of the court's chart (45) and the balances of the
// subsidiary accounts (46) with their stored copy in ORVIK_SALDO_CC.
#include <QDeadlineTimer>
#include <QFile>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "export/FormataCampos.h"
#include "export/SaldosSagres.h"
#include "export_fixture.h"
#include "pcasp/TPCASPDataZENP.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Query.h"
#include "platform/ui/ExceptionHook.h"
#include "support/FirebirdServer.h"

namespace {

// Left-pads an amount already written with a decimal comma to the 16 characters of a file field.
// For example, "0,00" becomes twelve zeros followed by "0,00". The input must be at most 16
// characters long.
std::string Valor16(const char* v) {
    std::string s(v);
    return std::string(16 - s.size(), '0') + s;
}

// Right-pads an account to the 20 characters of the account field. For example, "111110100" gains
// eleven trailing zeros. The input must be at most 20 characters long.
std::string Conta20(const char* c) {
    std::string s(c);
    return s + std::string(20 - s.size(), '0');
}

// Both record kinds end their amounts with two 16-wide closing amounts, and these tests always
// expect them to be zero.
const std::string kZero16 = Valor16("0,00");

// A record of file 45.
std::string Registro45(const char* conta, const char* si, const char* nsi, const char* deb,
                       const char* cred, const char* sf, const char* nsf) {
    // A record of file 45 is laid out as six zeros, then account 20, initial balance 16, nature 1,
    // debit 16, credit 16, final balance 16, nature 1, two closing amounts of 16, and six zeros.
    // That makes 130 characters.
    return "000000" + Conta20(conta) + Valor16(si) + nsi + Valor16(deb) + Valor16(cred) +
           Valor16(sf) + nsf + kZero16 + kZero16 + "000000";
}

// A record of file 46.
std::string Registro46(const char* conta, const char* chave, const char* si, const char* nsi,
                       const char* deb, const char* cred, const char* sf, const char* nsf) {
    // The key of the subsidiary account is padded with spaces to 30 characters; a longer key is
    // cut to 30. This puts the 30-character key after the account and makes a file-46 record 160
    // characters long, which the first file-46 test checks.
    std::string k(chave);
    k.resize(30, ' ');
    return "000000" + Conta20(conta) + k + Valor16(si) + nsi + Valor16(deb) + Valor16(cred) +
           Valor16(sf) + nsf + kZero16 + kZero16 + "000000";
}

// The expected records are built by hand from the helpers above. They are compared line by line
// with the written files and with the rows the writer keeps in ORVIK_SALDO_CC.
class Saldos : public exporttest::ExportFixture {
protected:
    // Every test starts in March 2018 for company 1, unit 1101, with entity type "2". Both source
    // tables are emptied, so each test's inserts are the only balances and journal lines the
    // writers read.
    void SetUp() override {
        abreModulos();
        mes(3);
        m->Mexer = m->ANO = "2018";
        m->TIPOENTIDADE = "2";
        m->camposValidacao.Empresa = "1";
        m->camposValidacao.Unidade = "1101";
        m->DefineFiltroEmpresa();
        sql("DELETE FROM CONPLA_TCE_MES");
        sql("DELETE FROM CONDIA_TCE");
    }
    // Sets the period and the month label; for example, n = 3 gives "03 - Mês". The output prefix
    // stays the same for every n.
    void mes(int n) {
        periodo(n);
        m->camposValidacao.MesSagres = QString::number(n).rightJustified(2, u'0') + " - Mês";
        m->CaminhoTXT = saida.path() + "/00110103" + "2018";
    }
    // Marks the run as the final annual one and sets the whole year as quoted SQL dates. It does
    // not call periodo, so the rest keeps what mes(3) set.
    void anual() {
        m->camposValidacao.MesSagres = "13 - Final Anual";
        m->sDtIni = "'01.01.2018'";
        m->sDtFim = "'31.12.2018'";
    }
    // Empty pieces are dropped. A line that lacks its trailing '\r' is replaced by "sem CR", so a
    // missing CRLF ending fails the comparison and shows where it happened.
    std::vector<std::string> linhas(const QString& nome) const {
        std::vector<std::string> r;
        const QByteArray c = conteudo(nome);
        for (const QByteArray& l : c.split('\n'))
            if (!l.isEmpty()) r.push_back(l.endsWith('\r') ? l.chopped(1).toStdString() : "sem CR");
        return r;
    }
    // The arguments go into the SQL as they are. Only the month and the account are quoted, so
    // amounts must be plain SQL numbers such as "-300" or "120.004".
    void balanco(const char* ug, const char* mes, const char* conta, const char* si,
                 const char* deb, const char* cred, const char* sf) {
        sql(QString("INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, "
                    "SALDO_FINAL) VALUES (%1, '%2', '%3', %4, %5, %6, %7)")
                .arg(ug, mes, conta, si, deb, cred, sf));
    }
    // A journal line; `mais` names extra columns and their values.
    void diario(const char* conta, const char* data, int ie, const char* deb, const char* cred,
                const QString& colunas = {}, const QString& valores = {}) {
        // The arg calls fill the lowest remaining placeholders in turn: first %1–%3, then %4 with
        // the kind, then %5–%7. Columns and values must be given together. For example,
        // ("111110100", "2018-03-05", 4, "500", "0", "ISF", "'F'") gives "(UG, BALCO, DATAE, IE,
        // DEBIT, CREDI, ISF) VALUES (1, '111110100', '2018-03-05', 4, 500, 0, 'F')".
        sql(QString("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI%1) VALUES (1, "
                    "'%2', '%3', %4, %5, %6%7)")
                .arg(colunas.isEmpty() ? QString() : ", " + colunas, conta, data)
                .arg(ie)
                .arg(deb, cred, valores.isEmpty() ? QString() : ", " + valores));
    }
    // Rebuilds each stored row of unit 1101, 2018, and the given month into the 160-character
    // record form of file 46. The rows are ordered by account and key, so the result can be
    // compared directly with the file's lines.
    std::vector<std::string> cache(const char* mes) {
        platform::sql::Query q(&shell::dm->Conexao);
        q.setSql(QString("SELECT * FROM ORVIK_SALDO_CC WHERE EMPRESA = 1101 AND EXERCICIO = "
                         "'2018' AND MES = '%1' ORDER BY BALCO, CONTACORRENTE")
                     .arg(mes));
        std::vector<std::string> r;
        for (q.open(); !q.eof(); q.next()) {
            auto v = [&q](const char* c) {
                return sagres::forma::Valor(
                           platform::sql::Money::fromDouble(q.fieldByName(c).asFloat()))
                    .toStdString();
            };
            std::string k = q.fieldByName("CONTACORRENTE").asString().toStdString();
            k.resize(30, ' ');
            // The stored amounts are read as floating point and formatted back through the same
            // amount formatter the export uses.
            r.push_back("000000" + Conta20(q.fieldByName("BALCO").asString().toUtf8().constData()) +
                        k + v("SALDO_INICIAL") +
                        q.fieldByName("SALDO_INICIAL_DC").asString().toStdString() + v("DEBITO") +
                        v("CREDITO") + v("SALDO_FINAL") +
                        q.fieldByName("SALDO_FINAL_DC").asString().toStdString() +
                        v("DEBITO_ENCER") + v("CREDITO_ENCER") + "000000");
        }
        return r;
    }
    // The second argument is the user. A third argument "design" switches on writing the
    // statements, as the Design test shows.
    void escreve46(const QStringList& argumentos = {"orvik", "USUARIO"}) {
        sagres::EscreveSaldosContasCorrentes(*m, argumentos);
    }
};

// ------------------------------------------------------------------------------------ 45

TEST_F(Saldos, AccountingBalancesCheckEachClosingAndWriteEveryAccount) {
    // Widens the final balance to four decimals, so a stored balance can differ from the computed
    // one by less than a cent.
    sql("ALTER TABLE CONPLA_TCE_MES ALTER SALDO_FINAL TYPE NUMERIC(18,4)");
    // Each case pairs a stored final balance with whether it must produce an error row and the
    // amount it is written as.
    struct Caso {
        const char* conta;
        const char* sf;
        bool erro;
        const char* gravado;
    };
    // Opening 100, debits 50 and credits 30 close at 120.
    const std::vector<Caso> casos{
        {"111110100", "120.00", false, "120,00"},
        {"111110601", "120.004", false, "120,00"},
        {"111110602", "120.01", true, "120,01"},
    };
    // Every case's account is written, including the one that fails the check, which keeps its
    // stored final balance of 120,01.
    std::vector<std::string> esperado;
    for (const Caso& c : casos) {
        balanco("1", "03", c.conta, "100", "50", "30", c.sf);
        esperado.push_back(Registro45(c.conta, "100,00", "0", "50,00", "30,00", c.gravado, "0"));
    }
    // 120.004 differs from 120 by less than a cent: it is written as 120,00 and raises no error.
    // Only 120.01 is questioned.
    sagres::EscreveSaldosContasContabeis(*m, erros);
    EXPECT_EQ(linhas("SaldosContasContabeis.txt"), esperado);
    // Status "0" marks a run with error rows. The other tests show "1" for a written file and "3"
    // for no rows.
    EXPECT_EQ(m->STATUS_TXT, "0");
    // Exactly one error row is expected: the account whose final balance is off by a cent.
    ASSERT_EQ(erros.recordCount(), 1);
    erros.first();
    EXPECT_EQ(erros.fieldByName("SEQ").asInteger(), 45);
    EXPECT_EQ(erros.fieldByName("TIPO").asString(),
              QString::fromUtf8("SALDOS DAS CONTAS CONTÁBEIS"));
    EXPECT_EQ(erros.fieldByName("ID").asString(), "CONTA: 111110602");
    EXPECT_EQ(erros.fieldByName("ERRO").asString(),
              QString::fromUtf8("SALDO FINAL NÃO CONFERE COM O SALDO INICIAL - CRED + DEBIT"));
    EXPECT_EQ(erros.fieldByName("SOLUCAO").asString(),
              "VERIFIQUE OS SALDOS DESSA CONTA PARA AS ENTIDADES ( 1 )");
}

// Only unit 1, month 03 and accounts that take entries are written. The nature flag applies to
// both balances: a balance of -300 is written unsigned as 300,00 with nature "1". A zero balance
// takes the nature of its account: "1" for 218810102 and "0" for 311110100, on both flags.
TEST_F(Saldos, AccountingBalancesNatureAndAccountsThatTakeNoEntries) {
    balanco("1", "03", "218810101", "0", "0", "300", "-300");  // credit balance, unsigned
    balanco("1", "03", "218810102", "0", "0", "0", "0");       // zero, D_C "C"
    balanco("1", "03", "311110100", "0", "0", "0", "0");       // zero, D_C "D"
    balanco("1", "03", "100000000", "5", "0", "0", "5");       // takes no entries
    balanco("2", "03", "111110100", "7", "0", "0", "7");       // another entity
    balanco("1", "02", "111110100", "9", "0", "0", "9");       // another month
    sagres::EscreveSaldosContasContabeis(*m, erros);
    EXPECT_EQ(linhas("SaldosContasContabeis.txt"),
              (std::vector<std::string>{
                  Registro45("218810101", "0,00", "1", "0,00", "300,00", "300,00", "1"),
                  Registro45("218810102", "0,00", "1", "0,00", "0,00", "0,00", "1"),
                  Registro45("311110100", "0,00", "0", "0,00", "0,00", "0,00", "0"),
              }));
    // All three records were written and none was questioned, so the status is "1".
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_EQ(erros.recordCount(), 0);
}

// In the annual run, month 12 is ignored. The record takes month 13's initial balance (1000) and
// adds month 14's movement to month 13's, giving credits of 50 + 1150 = 1200. The final balance
// comes from month 14 (0). An account present only in month 14 starts at 0,00, with a debit of 40
// and a final balance of 40.
TEST_F(Saldos, AccountingBalancesOfTheYear) {
    anual();
    balanco("1", "12", "111110100", "1", "0", "0", "1");
    balanco("1", "13", "111110100", "1000", "200", "50", "1150");
    balanco("1", "14", "111110100", "1150", "0", "1150", "0");
    balanco("1", "14", "218810101", "0", "40", "0", "40");  // only in the closing
    sagres::EscreveSaldosContasContabeis(*m, erros);
    EXPECT_EQ(linhas("SaldosContasContabeis.txt"),
              (std::vector<std::string>{
                  Registro45("111110100", "1000,00", "0", "200,00", "1200,00", "0,00", "0"),
                  Registro45("218810101", "0,00", "1", "40,00", "0,00", "40,00", "0"),
              }));
    EXPECT_EQ(erros.recordCount(), 0);
}

// With no rows, the status is "3" and the file is still created, but empty.
TEST_F(Saldos, AccountingBalancesWithoutRows) {
    sagres::EscreveSaldosContasContabeis(*m, erros);
    EXPECT_EQ(m->STATUS_TXT, "3");
    EXPECT_TRUE(QFile::exists(caminho("SaldosContasContabeis.txt")));
    EXPECT_EQ(conteudo("SaldosContasContabeis.txt"), QByteArray());
}

// ------------------------------------------------------------------------------------ 46

const QString kDespesa = "ANO_DOC, CDFUNCAO, CDSUBFUNCAO, CDCATEC, VINGRUPO, VINCODIGO";
// The bank columns that form the key of the bank-account line (6).
const QString kBanco = "BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, ISF";

// Only accounts that move in March are written. 622920101, which moved only in February, has no
// record. The February credit of 1000 becomes the opening balance of 218810101, so 1000 - 400 =
// 600, still a credit. Lines of opening or closing kinds, April lines and (8)/(10) are left out.
// Untyped or null-key lines fall under key "99".
TEST_F(Saldos, SubsidiaryAccountsOfEveryTypeInAccountAndKeyOrder) {
    // Before March: the balance of a creditor account under a key of 24 characters, and an
    // account that does not move in March.
    diario("218810101", "2018-02-10", 4, "0", "1000", kDespesa,
           "'2017', '04', '122', '339030011', '001', '001'");
    diario("622920101", "2018-02-10", 4, "0", "80", kDespesa,
           "'2017', '04', '122', '3.3.90.30', '001', '001'");
    // March.
    diario("111110100", "2018-03-05", 4, "500", "0", "ISF", "'F'");  // (1)
    diario("522920101", "2018-03-06", 4, "300", "0", kDespesa,       // (2)
           "'2017', '04', '122', '3.3.90.30', '001', '001'");
    diario("621200000", "2018-03-07", 4, "0", "300", "CODRE, VINGRUPO, VINCODIGO",  // (3)
           "'11120201', '001', '001'");
    diario("218810101", "2018-03-08", 4, "400", "0", kDespesa,  // (4)
           "'2017', '04', '122', '339030011', '001', '001'");
    diario("111110601", "2018-03-09", 4, "250", "0", kDespesa,  // (5)
           "'2017', '04', '122', '3.3.90.30', '001', '001'");
    diario("111110201", "2018-03-10", 4, "100", "0", kBanco,  // (6)
           "'1', '1234', '5', '98765', '0', 'F'");
    diario("821110100", "2018-03-11", 4, "100", "0", "VINGRUPO, VINCODIGO", "'001', '001'");  // (7)
    diario("721110100", "2018-03-11", 4, "0", "100");  // (7), key null
    diario("237110101", "2018-03-12", 4, "0", "50");   // no type
    diario("237110101", "2018-03-12", 1, "0", "7");    // opening kind: not in the movement
    diario("237110101", "2018-03-31", 33, "0", "9");   // closing kind: not in the month
    diario("631100000", "2018-03-13", 4, "0", "75");   // (8)
    diario("531100000", "2018-03-13", 4, "75", "0");   // (10)
    diario("111110100", "2018-04-01", 4, "999", "0", "ISF", "'F'");  // after March

    escreve46();
    const std::vector<std::string> esperado{
        Registro46("111110100", "1", "0,00", "0", "500,00", "0,00", "500,00", "0"),
        Registro46("111110201", "0010123450000009876501", "0,00", "0", "100,00", "0,00", "100,00",
                   "0"),
        Registro46("111110601", "041223390300010012017", "0,00", "0", "250,00", "0,00", "250,00",
                   "0"),
        Registro46("218810101", "201704122339030011001001", "1000,00", "1", "400,00", "0,00",
                   "600,00", "1"),
        Registro46("237110101", "99", "0,00", "1", "0,00", "50,00", "50,00", "1"),
        Registro46("522920101", "04122339030001001", "0,00", "0", "300,00", "0,00", "300,00", "0"),
        Registro46("621200000", "11120201000001001", "0,00", "1", "0,00", "300,00", "300,00", "1"),
        Registro46("721110100", "99", "0,00", "0", "0,00", "100,00", "100,00", "1"),
        Registro46("821110100", "001001", "0,00", "1", "100,00", "0,00", "100,00", "0"),
    };
    EXPECT_EQ(linhas("SaldosContasCorrentes.txt"), esperado);
    // With every record written and no error, the run reports "1" and marks the file for export.
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_TRUE(m->ARQUIVOEXPORTAR);
    // The rows stored for March match the file exactly, in the same account and key order.
    EXPECT_EQ(cache("03"), esperado);
    for (const std::string& r : esperado) EXPECT_EQ(r.size(), 160u);

    // A rerun replaces the month's rows; other months stay.
    sql("INSERT INTO ORVIK_SALDO_CC (EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE) "
        "VALUES (1101, '2018', '02', '111110100', '1')");
    // Leaving only 111110100 in the journal means the rerun must drop the other March rows rather
    // than keep them.
    sql("DELETE FROM CONDIA_TCE WHERE BALCO <> '111110100'");
    escreve46();
    EXPECT_EQ(cache("03"), std::vector<std::string>{esperado.front()});
    EXPECT_EQ(cache("02").size(), 1u);
}

// Sums of the journal that the file's amount fields cannot carry (a NUMERIC column holds them:
// an old or foreign row), as debits or credits of the period or in the balance before it, and
// fitting amounts whose sum does not fit. Each is written exactly or is the error row of its
// record, naming the account, the row and the columns with their bounds: the record stays out
// of the file and out of ORVIK_SALDO_CC, the other accounts are written and stored, and no
// amount reaches either as another one.
TEST_F(Saldos, SubsidiaryAccountSumsBeyondTheFieldAreErrorRowsNeverOtherAmounts) {
    // Error rows are sent to `erros`, which CriaLogErros resets before each case and LinhasErro
    // reads.
    m->LogErros = &erros;
    struct Caso {
        const char* nome;
        const char* debitoAntes;  // debit dated February (the balance before March)
        const char* debito;       // debits and credits of March ("" for none)
        const char* credito;
        const char* campos;  // the columns refused, "" when the record is written
        const char* limite;
        std::vector<const char*> registro;  // the record written: SI, nature, D, C, SF, nature
    };
    // The limits quoted in the error text. 9999999999999,99 is exactly 16 characters, the widest
    // amount a field holds.
    const char* const kAte = "DE ATÉ 9.999.999.999.999,99";
    const char* const kMinimo = "DE NO MÍNIMO -9.999.999.999.999,99";
    const char* const kAmbos = "DE NO MÍNIMO -9.999.999.999.999,99 E DE ATÉ 9.999.999.999.999,99";
    // Debit and credit cases name their own bound (kAte or kMinimo), while every credit case
    // quotes both bounds (kAmbos).
    const char* const kWrap = "1844674407383300.83";  // wraps when taken as cents in 64 bits
    // The largest amount the field carries. One cent more, in the balance or in a sum, is refused.
    const char* const kMaior = "9999999999999.99";
    // The last two cases show that fitting amounts are still refused when their result does not
    // fit. 9999999999999.99 before March plus a debit of 0.01 makes a final balance of 10^13, so
    // only SALDO_FINAL is refused. Two debits of 9999999999999.99 sum to 19999999999999.98, which
    // refuses DEBITO and SALDO_FINAL.
    const std::vector<Caso> casos{
        {"debit that wraps", "", kWrap, "", "NOS CAMPOS DEBITO, SALDO_FINAL", kAte, {}},
        {"debit 10^15", "", "1000000000000000.00", "", "NOS CAMPOS DEBITO, SALDO_FINAL", kAte, {}},
        {"debit -10^15",
         "",
         "-1000000000000000.00",
         "",
         "NOS CAMPOS DEBITO, SALDO_FINAL",
         kMinimo,
         {}},
        {"largest debit",
         "",
         kMaior,
         "",
         "",
         "",
         {"0,00", "1", "9999999999999,99", "0,00", "9999999999999,99", "0"}},
        {"credit that wraps", "", "", kWrap, "NOS CAMPOS CREDITO, SALDO_FINAL", kAmbos, {}},
        {"credit 10^15",
         "",
         "",
         "1000000000000000.00",
         "NOS CAMPOS CREDITO, SALDO_FINAL",
         kAmbos,
         {}},
        {"credit -10^15",
         "",
         "",
         "-1000000000000000.00",
         "NOS CAMPOS CREDITO, SALDO_FINAL",
         kAmbos,
         {}},
        {"largest credit",
         "",
         "",
         kMaior,
         "",
         "",
         {"0,00", "1", "0,00", "9999999999999,99", "9999999999999,99", "1"}},
        {"balance before that wraps",
         kWrap,
         "",
         "1.00",
         "NOS CAMPOS SALDO_INICIAL, SALDO_FINAL",
         kAte,
         {}},
        {"balance before 10^15",
         "1000000000000000.00",
         "",
         "1.00",
         "NOS CAMPOS SALDO_INICIAL, SALDO_FINAL",
         kAte,
         {}},
        {"balance before -10^15",
         "-1000000000000000.00",
         "",
         "1.00",
         "NOS CAMPOS SALDO_INICIAL, SALDO_FINAL",
         kMinimo,
         {}},
        {"largest balance before",
         kMaior,
         "",
         "1.00",
         "",
         "",
         {"9999999999999,99", "0", "0,00", "1,00", "9999999999998,99", "0"}},
        {"largest balance before and a debit",
         kMaior,
         "0.01",
         "",
         "NO CAMPO SALDO_FINAL",
         kAte,
         {}},
        {"two largest debits",
         "",
         "9999999999999.99, 9999999999999.99",
         "",
         "NOS CAMPOS DEBITO, SALDO_FINAL",
         kAte,
         {}},
    };
    // The fitting account that every case writes first, before the account under test.
    const std::string outra =
        Registro46("111110100", "1", "0,00", "0", "500,00", "0,00", "500,00", "0");
    // Each case clears the journal and the error log, so earlier cases leave nothing behind. The
    // account under test is the second record, which the error text names as "LINHA 2".
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM CONDIA_TCE");
        sagres::CriaLogErros(erros);
        diario("111110100", "2018-03-05", 4, "500", "0", "ISF", "'F'");
        if (*c.debitoAntes) diario("237110101", "2018-02-12", 4, c.debitoAntes, "0");
        // A debit list separated by ", " becomes one journal line per amount on the same date.
        for (const QString& d : QString(c.debito).split(", ", Qt::SkipEmptyParts))
            diario("237110101", "2018-03-12", 4, d.toLatin1().constData(), "0");
        if (*c.credito) diario("237110101", "2018-03-12", 4, "0", c.credito);

        escreve46();
        std::vector<std::string> esperado{outra};
        // When a field is refused, the run reports "0" and writes exactly one error row. The
        // refused record is in neither the file nor the stored rows.
        if (*c.campos) {
            EXPECT_EQ(m->STATUS_TXT, "0");
            EXPECT_EQ(
                LinhasErro(),
                std::vector<std::string>{
                    (QString::fromUtf8("46|ARQUIVO SALDOSCONTASCORRENTES.TXT|MÊS 03 LINHA 2 "
                                       "CONTA 237110101|VALOR MAIOR DO QUE O ARQUIVO "
                                       "COMPORTA ") +
                     c.campos + QString::fromUtf8("|INFORME NO CADASTRO DE ORIGEM UM VALOR ") +
                     QString::fromUtf8(c.limite) + " E GERE O ARQUIVO NOVAMENTE")
                        .toStdString()});
        } else {
            // An untyped account is written under key "99", followed by the case's six amount and
            // nature fields.
            const auto& r = c.registro;
            esperado.push_back(Registro46("237110101", "99", r[0], r[1], r[2], r[3], r[4], r[5]));
            EXPECT_EQ(m->STATUS_TXT, "1");
            EXPECT_EQ(LinhasErro(), std::vector<std::string>{});
        }
        // In both branches, the file and the stored March rows hold the same records.
        EXPECT_EQ(linhas("SaldosContasCorrentes.txt"), esperado);
        EXPECT_EQ(cache("03"), esperado);
    }
}

// In January, the opening entry (kind 1) of the first day forms the initial balance of 1000. The
// movement from the second day adds 200, for a final balance of 1200.
TEST_F(Saldos, SubsidiaryAccountsOfJanuaryStartOnTheSecond) {
    mes(1);
    diario("111110100", "2018-01-01", 1, "1000", "0", "ISF", "'F'");
    diario("111110100", "2018-01-02", 4, "200", "0", "ISF", "'F'");
    escreve46();
    EXPECT_EQ(linhas("SaldosContasCorrentes.txt"),
              std::vector<std::string>{
                  Registro46("111110100", "1", "1000,00", "0", "200,00", "0,00", "1200,00", "0")});
    EXPECT_EQ(cache("01").size(), 1u);
    // After the run, the period still starts on 1 January.
    EXPECT_EQ(m->sDtIni, "'01.01.2018'");
}

// In the annual run, the year's ordinary entries form the initial balance, here a debit of 100.
// The closing kinds 34 and 35 form the credits: 100 + 5 = 105, leaving 5 on the credit side.
// Account 237110101 gets no record, and the rows are stored under month "14".
TEST_F(Saldos, SubsidiaryAccountsOfTheYearMoveByTheClosingEntries) {
    anual();
    diario("821110100", "2018-06-30", 4, "100", "0", "VINGRUPO, VINCODIGO", "'001', '001'");
    diario("821110100", "2018-12-31", 34, "0", "100", "VINGRUPO, VINCODIGO", "'001', '001'");
    diario("237110101", "2018-05-02", 4, "0", "50");
    diario("237110101", "2018-12-31", 35, "0", "9");  // beyond the closing kinds: untyped only
    diario("821110100", "2018-12-31", 35, "0", "5", "VINGRUPO, VINCODIGO", "'001', '001'");
    escreve46();
    EXPECT_EQ(linhas("SaldosContasCorrentes.txt"),
              std::vector<std::string>{
                  Registro46("821110100", "001001", "100,00", "0", "0,00", "105,00", "5,00", "1")});
    EXPECT_EQ(cache("14").size(), 1u);
    EXPECT_EQ(m->sDtIni, "'01.01.2018'");
}

// A March row already stored must be removed by a run that finds no March movement. The journal
// line is dated February, so March has none.
TEST_F(Saldos, SubsidiaryAccountsWithoutMovementLeaveAnEmptyFileAndNoRows) {
    sql("INSERT INTO ORVIK_SALDO_CC (EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE) "
        "VALUES (1101, '2018', '03', '111110100', '1')");
    diario("111110100", "2018-02-05", 4, "500", "0", "ISF", "'F'");
    escreve46();
    // With nothing to write, the status is "3", the file is empty, and March has no stored rows.
    EXPECT_EQ(m->STATUS_TXT, "3");
    EXPECT_EQ(conteudo("SaldosContasCorrentes.txt"), QByteArray());
    EXPECT_TRUE(cache("03").empty());
}

// A first run stores two March rows, which the failed run must leave exactly as they were.
TEST_F(Saldos, SubsidiaryAccountRefusedByTheDatabaseKeepsTheEarlierRowsAndNoFile) {
    diario("111110100", "2018-03-05", 4, "500", "0", "ISF", "'F'");
    diario("111110601", "2018-03-09", 4, "250", "0");
    escreve46();
    const auto antes = cache("03");
    ASSERT_EQ(antes.size(), 2u);

    // The trigger blanks the company of one account's row so that its insert is refused by the
    // database.
    sql("CREATE TRIGGER TESTE_RECUSA FOR ORVIK_SALDO_CC BEFORE INSERT AS BEGIN "
        "IF (NEW.BALCO = '111110601') THEN NEW.EMPRESA = NULL; END");
    diario("111110100", "2018-03-06", 4, "1", "0", "ISF", "'F'");
    // The error must name the account and its key "99". Afterwards there is no file, the earlier
    // rows are back, and no transaction is left open.
    try {
        escreve46();
        ADD_FAILURE() << "o escritor terminou sem erro";
    } catch (const platform::sql::Error& e) {
        EXPECT_TRUE(e.message().contains("111110601")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("conta corrente 99")) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(caminho("SaldosContasCorrentes.txt")));
    EXPECT_EQ(cache("03"), antes);
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
}

TEST_F(Saldos, DesignWritesTheStatementsBesideTheProgram) {
    diario("111110100", "2018-03-05", 4, "500", "0", "ISF", "'F'");
    const QString cc = platform::programFolder() + "SQL_CC_PE.TXT";
    const QString sd = platform::programFolder() + "SQL_SD_PE.TXT";
    // Only the exact lowercase "design" writes the two statements beside the program. Each
    // statement is written on a single line.
    escreve46({"orvik", "x", "Design"});
    EXPECT_FALSE(QFile::exists(cc));
    EXPECT_FALSE(QFile::exists(sd));
    escreve46({"orvik", "x", "design"});
    QFile movimento(cc);
    QFile saldo(sd);
    ASSERT_TRUE(movimento.open(QIODevice::ReadOnly));
    ASSERT_TRUE(saldo.open(QIODevice::ReadOnly));
    const QByteArray m1 = movimento.readAll();
    const QByteArray s1 = saldo.readAll();
    EXPECT_TRUE(m1.contains("AS CREDITO")) << m1.constData();
    EXPECT_TRUE(s1.contains("AS SALDO")) << s1.constData();
    EXPECT_FALSE(m1.contains('\n'));
    EXPECT_FALSE(s1.contains('\n'));
}

// The statement under the charts the service serves: a chart with a key expression per type
// (PE), PB up to 2016, the default chart, and a chart whose
// answer is a grouping list, which stops the writer with a message naming it.
TEST_F(Saldos, SubsidiaryAccountsUnderEveryChart) {
    // The journal line every chart must key, on the bank account of March.
    diario("111110100", "2018-03-05", 4, "500", "0", "ISF", "'F'");
    // Turning off the default chart for GO makes its case use the state's own key expression.
    shell::dm->ConexaoPCASP.execute(
        "UPDATE ESTADOS_PCASP SET UTILIZA_PLANO_PADRAO = 'N' WHERE UF = 'GO'");
    struct Caso {
        const char* estado;
        const char* ano;
        const char* chave;  // nullptr: the writer stops
    };
    const std::vector<Caso> casos{
        {"PE", "2018", "1"},     {"PB", "2016", "F"}, {"GO", "2018", "1111110100F"},
        {"SP", "2018", "99"},  // no key for any type: every entry under "99"
        {"PR", "2018", nullptr},
    };
    // Each case builds the chart for its state and year before running the writer.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.estado);
        shell::dm->PCASP_OBJ =
            pcasp::CriaPCASP(c.estado, c.ano, shell::dm->Conexao, shell::dm->ConexaoPCASP);
        // For PR, the writer throws a DatasetError whose message names the state in quotes, and it
        // writes no file.
        if (!c.chave) {
            try {
                escreve46();
                ADD_FAILURE() << "o escritor terminou sem erro";
            } catch (const platform::sql::DatasetError& e) {
                EXPECT_TRUE(e.message().contains("\"PR\"")) << e.message().toStdString();
            }
            EXPECT_FALSE(QFile::exists(caminho("SaldosContasCorrentes.txt")));
            continue;
        }
        escreve46();
        EXPECT_EQ(linhas("SaldosContasCorrentes.txt"),
                  std::vector<std::string>{Registro46("111110100", c.chave, "0,00", "0", "500,00",
                                                      "0,00", "500,00", "0")});
    }
}

// Two runs on one server stage file 46 for the same unit and month: the one that finds the
// rows already replaced by the other fails with the conflict text of a held record, and the
// stored rows are the winner's, those of a single run.
class SaldosNoServidor : public Saldos {
protected:
    // The server is set up before the base SetUp runs, and released only after the base TearDown.
    void SetUp() override {
        ORVIK_REQUIRE_FIREBIRD_SERVER();
        srv = testsupport::ServidorPara(inst);
        Saldos::SetUp();
    }
    void TearDown() override {
        Saldos::TearDown();
        srv.reset();
    }
    // A separate connection to the server's 2018 entity database, used for the other run and for
    // monitoring.
    std::unique_ptr<platform::sql::Connection> conexao() const {
        auto c =
            testsupport::TempInstallation::connectionTo(srv->address(inst.entityDatabase(2018)));
        c->open();
        return c;
    }
    std::unique_ptr<testsupport::FirebirdServer> srv;
};

// The first run stores two rows, which the losing run must leave as one run's rows.
TEST_F(SaldosNoServidor, TheRunThatLosesTheStagingShowsTheConflictText) {
    diario("111110100", "2018-03-05", 4, "500", "0", "ISF", "'F'");
    diario("111110601", "2018-03-09", 4, "250", "0");
    escreve46();
    const std::vector<std::string> umaExecucao = cache("03");
    ASSERT_EQ(umaExecucao.size(), 2u);

    // The other run: its transaction has replaced the rows of the unit and month (the same
    // rows, since it reads the same journal) and commits once this run waits on them.
    auto outra = conexao();
    // The other run copies the March rows to month 'XX', deletes the originals and renames the
    // copies back. Its uncommitted transaction then holds the same rows, with the same values,
    // that this run will try to delete.
    outra->startTransaction();
    const QString daUnidade = "EMPRESA = 1101 AND EXERCICIO = '2018' AND MES = ";
    outra->execute(
        "INSERT INTO ORVIK_SALDO_CC (EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE, "
        "SALDO_INICIAL, SALDO_INICIAL_DC, DEBITO, CREDITO, SALDO_FINAL, SALDO_FINAL_DC, "
        "DEBITO_ENCER, CREDITO_ENCER) SELECT EMPRESA, EXERCICIO, 'XX', BALCO, CONTACORRENTE, "
        "SALDO_INICIAL, SALDO_INICIAL_DC, DEBITO, CREDITO, SALDO_FINAL, SALDO_FINAL_DC, "
        "DEBITO_ENCER, CREDITO_ENCER FROM ORVIK_SALDO_CC WHERE " +
        daUnidade + "'03'");
    outra->execute("DELETE FROM ORVIK_SALDO_CC WHERE " + daUnidade + "'03'");
    outra->execute("UPDATE ORVIK_SALDO_CC SET MES = '03' WHERE " + daUnidade + "'XX'");
    auto monitor = conexao();
    std::atomic<bool> confirmou{false};
    // Polls the monitoring tables every 50 ms for up to 20 s. It needs three sightings in a row of
    // another attachment's active DELETE on ORVIK_SALDO_CC before it commits the other run.
    std::thread vencedora([&] {
        // This run's DELETE waits on the other's rows (still under way after several looks,
        // which a delete of two free rows never is): the other commits.
        QDeadlineTimer prazo(20000);
        int vistas = 0;
        while (vistas < 3 && !prazo.hasExpired()) {
            platform::sql::Query q(monitor.get());
            q.setSql(
                "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND "
                "MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SQL_TEXT STARTING WITH "
                "'DELETE FROM ORVIK_SALDO_CC'");
            q.open();
            // A look that finds no waiting delete resets the count, so only a delete still waiting
            // across three looks counts.
            vistas = platform::sql::valueToInteger(q.fieldValue(0)) > 0 ? vistas + 1 : 0;
            q.close();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        outra->commit();
        confirmou = true;
    });
    // Clears the message boxes captured before this run, so only the boxes the global handler
    // shows here are counted.
    caixas.clear();
    try {
        escreve46();
        ADD_FAILURE() << "a segunda execução terminou sem erro";
    } catch (const std::exception& e) {
        platform::handleException(e);  // as the run hands it to the global handler
    }
    vencedora.join();
    // The other run must have committed; otherwise this run's failure is not the conflict under
    // test.
    ASSERT_TRUE(confirmou);
    ASSERT_EQ(caixas.boxes().size(), 1u);
    EXPECT_EQ(caixas.boxes()[0].text,
              QString::fromUtf8("A atualização atual conflita com outro processo na rede\rO "
                                "Registro pode estar sendo atualizado por outro Usuário"));
    // The losing run writes no file, leaves no transaction open, and the stored rows stay those of
    // a single run.
    EXPECT_FALSE(QFile::exists(caminho("SaldosContasCorrentes.txt")));
    EXPECT_FALSE(shell::dm->Conexao.inTransaction());
    EXPECT_EQ(cache("03"), umaExecucao);
}

}  // namespace
