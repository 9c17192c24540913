// The files of budget revenue (21), extra-budgetary receipts (22) and extra-budgetary payments
// (23) from small fixtures: golden records, the court's account of an extra-budgetary line, and
// the check of the extra-budgetary expense codes against the court's table.
#include <QDir>
#include <QFile>

#include "layouts_1_8_fixture.h"
#include "platform/sql/ClientDataset.h"
#include "shell/Configuracao.h"
#include "tabela_codigos.h"

using leiautes18::LinhaErro;
using leiautes18::U;

namespace {

// The city hall (entity 1, unit 1101) in January 2018, without any revenue line, revenue entry,
// extra-budgetary line or payment of the demo.
class ReceitasExtras : public leiautes18::Leiautes {
protected:
    // Revenue, extra-budgetary and payment data and the code table start empty. UPDATE OR INSERT
    // ... MATCHING keeps a single fund 001/001 whether or not the demo already had it.
    void SetUp() override {
        Leiautes::SetUp();
        limpa({"RECEIT", "RECDIS", "RECORC_DEDUCOES", "EXTRA", "DESSUB", "DESPES", "DESDIS"});
        sql("UPDATE OR INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) "
            "VALUES ('001', '001', 'RECURSOS ORDINÁRIOS') MATCHING (VINGRUPO, VINCODIGO)");
        sql("DELETE FROM RECTAB");
    }

    // The code is named "RECEITA <code>" and is valid ('S') unless a test says otherwise.
    void codigoReceita(const QString& codre, const QString& valido = "S") {
        sql("INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('" + codre + "', 'RECEITA " + codre +
            "', '" + valido + "')");
    }
    // A budget revenue line of fund 001/001.
    void linhaReceita(int ficha, const QString& codre, int empresa = 1,
                      const QString& extra = "N") {
        sql(QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, VINGRUPO, VINCODIGO) "
                           "VALUES (%1, '%2', %3, '%4', '001', '001')")
                .arg(ficha)
                .arg(codre)
                .arg(empresa)
                .arg(extra));
    }
    // valor and fichaDeduz go in as unquoted SQL literals. The default text "NULL" leaves
    // FICHADEDUZ empty, so the entry is an ordinary receipt.
    void receita(int ficha, const QString& valor, const QString& data,
                 const QString& fichaDeduz = "NULL") {
        sql(QStringLiteral(
                "INSERT INTO RECEIT (FICHA, VAREC, DTLAN, FICHADEDUZ) VALUES (%1, %2, '%3', %4)")
                .arg(ficha)
                .arg(valor, data, fichaDeduz));
    }
    // balcoTce is an SQL literal. Callers pass a quoted code or NULL.
    void contaExtra(int extra, const QString& balcoTce, int empresa = 1) {
        sql(QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (%1, %2, %3)")
                .arg(extra)
                .arg(empresa)
                .arg(balcoTce));
    }
    // An extra-budgetary line (revenue or expense table) of extra account 5 of the city hall.
    // `mais` gives the values of BALCO, BALCO_TCE, COD_TCE and, for DESDIS, RPROC.
    void linhaExtra(const QString& tabela, int ficha, const QString& mais) {
        // For DESDIS an RPROC column is added, so `mais` must carry a fourth value. Every line is
        // EXTRA 'S' and EXP_TCE 'S', on extra account 5.
        const bool despesa = tabela == u"DESDIS";
        sql(QStringLiteral("INSERT INTO %1 (FICHA, EMPRESA, EXTRA, EXP_TCE, FICHA_EXTRA, BALCO, "
                           "BALCO_TCE, COD_TCE%2) VALUES (%3, 1, 'S', 'S', 5, %4)")
                .arg(tabela, despesa ? ", RPROC" : "")
                .arg(ficha)
                .arg(mais));
    }
    // A payment of an extra-budgetary line, as the view of payments lists it.
    void pagamento(int pkemp, int ficha, const QString& valor, const QString& data) {
        // The same number fills PKEMP and NEMPG, the value fills VADEM and VAPAG, and the date
        // fills DATAE and DTPAG.
        sql(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, VAPAG, DTPAG) "
                           "VALUES (%1, %1, %2, '%4', %3, %3, '%4')")
                .arg(pkemp)
                .arg(ficha)
                .arg(valor, data));
    }
    // The court's extra-budgetary expense codes in the auxiliary-tables folder.
    QString tabelaDespesaExtra() const {
        return shell::RetornaCaminho("TD") + "ORVIK_DESPESAEXT_2015.XML";
    }
    void escreveTabelaDespesaExtra(const QStringList& codigos) {
        exporttest::EscreveTabelaDeCodigos(tabelaDespesaExtra(), codigos,
                                           U("Consignações - Outras"));
    }
};

// ------------------------------------------------------------------ 21 ReceitaOrcamentaria

TEST_F(ReceitasExtras, ReceitaOrcamentariaPorCodigoComEstornoEDeducao) {
    codigoReceita("1112.50.1.1.00.00");
    codigoReceita("1510.00.0.0.00.00");
    codigoReceita("1718.01.2.1.00.00");
    linhaReceita(101, "1112.50.1.1.00.00");
    linhaReceita(102, "1510.00.0.0.00.00");
    linhaReceita(103, "1718.01.2.1.00.00");
    linhaReceita(104, "1112.50.1.1.00.00", 1, "S");  // extra-budgetary: not budget revenue
    linhaReceita(105, "1112.50.1.1.00.00", 2);       // the chamber's
    // Deduction lines: their entries name the line they deduct from.
    linhaReceita(106, "9510.1510.00.0.0");
    linhaReceita(107, "9510.1718.01.2.1");
    sql("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF) "
        "VALUES (102, '1510.00.0.0.00.00', '9510.1510.00.0.0.00.00')");
    sql("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE, CODRE_REF) "
        "VALUES (103, '1718.01.2.1.00.00', '9510.1718.01.2.1.00.00')");
    // Property tax: a receipt and a larger reversal make a reversal of 200.00.
    receita(101, "100.00", "2018-01-10");
    receita(101, "-300.00", "2018-01-20");
    // Deductions: negative amounts that refer to the deducted line.
    receita(106, "-45.10", "2018-01-15", "102");
    receita(103, "1000.00", "2018-01-10");
    receita(107, "-200.00", "2018-01-10", "103");
    receita(107, "-999.00", "2018-02-10", "103");  // February
    receita(104, "50.00", "2018-01-10");
    receita(105, "70.00", "2018-01-10");

    m->ReceitaOrcamentaria();
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_TRUE(m->ARQUIVOEXPORTAR);
    QList<QByteArray> r = registros("ReceitaOrcamentaria.txt");
    // The file's record order is not asserted, so both lists are compared sorted.
    std::sort(r.begin(), r.end());
    EXPECT_EQ(r, (QList<QByteArray>{
                     "000000"
                     "11125011000"
                     "2"
                     "0000000000200,00"
                     "001101"
                     "001001"
                     "000000",
                     "000000"
                     "17180121000"
                     "1"
                     "0000000001000,00"
                     "001101"
                     "001001"
                     "000000",
                     "000000"
                     "95100000000"
                     "1"
                     "0000000000045,10"
                     "001101"
                     "001001"
                     "000000",
                     "000000"
                     "97180121000"
                     "1"
                     "0000000000200,00"
                     "001101"
                     "001001"
                     "000000",
                 }));
    // Width: 6 + 11 + 1 + 16 + 6 + 6 + 6 = 52.
    for (const QByteArray& l : r) EXPECT_EQ(l.size(), 52);
}

// With only a February receipt, January has nothing to send: status "3", ARQUIVOEXPORTAR false and
// an empty file.
TEST_F(ReceitasExtras, ReceitaOrcamentariaSemArrecadacaoNoPeriodo) {
    codigoReceita("1112.50.1.1.00.00");
    linhaReceita(101, "1112.50.1.1.00.00");
    receita(101, "100.00", "2018-02-10");
    m->ReceitaOrcamentaria();
    EXPECT_EQ(m->STATUS_TXT, "3");
    EXPECT_FALSE(m->ARQUIVOEXPORTAR);
    EXPECT_EQ(conteudo("ReceitaOrcamentaria.txt"), "");
}

// ------------------------------------------------------------------------- 22 ReceitaExtra

TEST_F(ReceitasExtras, ReceitaExtraSomaReceitasEEstornos) {
    contaExtra(5, "'218810199'");
    linhaExtra("RECDIS", 201, "'323701', '111', '123'");
    linhaExtra("RECDIS", 202, "'211880', NULL, '10000055'");
    linhaExtra("RECDIS", 203, "'211880', NULL, '10000054'");
    receita(201, "500.00", "2018-01-10");
    receita(201, "-200.00", "2018-01-25");
    receita(202, "80.00", "2018-01-10");  // a receipt and its reversal: nothing
    receita(202, "-80.00", "2018-01-11");
    receita(203, "-35.00", "2018-01-11");  // a reversal alone
    receita(203, "90.00", "2018-02-11");   // February

    m->ReceitaExtra();
    EXPECT_EQ(m->STATUS_TXT, "1");
    QList<QByteArray> r = registros("ReceitaExtra.txt");
    std::sort(r.begin(), r.end());
    EXPECT_EQ(r, (QList<QByteArray>{
                     "000000"
                     "21881019900000000000"
                     "2"
                     "0000000000035,00"
                     "001101"
                     "10000054"
                     "000000",
                     "000000"
                     "45112010000000000000"
                     "1"
                     "0000000000300,00"
                     "001101"
                     "00000123"
                     "000000",
                 }));
    // Width: 6 + 20 (account) + 1 + 16 + 6 + 8 (code) + 6 = 63.
    for (const QByteArray& l : r) EXPECT_EQ(l.size(), 63);
}

// ------------------------------------------------------------------------- 23 DespesaExtra

TEST_F(ReceitasExtras, DespesaExtraSomaPagamentosEConfereOCodigo) {
    escreveTabelaDespesaExtra({"20000051", "20000055"});
    contaExtra(5, "'218810199'");
    linhaExtra("DESDIS", 301, "'321101', NULL, '123', 'S'");
    linhaExtra("DESDIS", 302, "'211880', NULL, '123', NULL");
    linhaExtra("DESDIS", 303, "'211880', '218820101', '20000055', NULL");
    linhaExtra("DESDIS", 304, "'211881', NULL, '20000051', NULL");
    pagamento(1, 301, "400.00", "2018-01-10");
    pagamento(2, 301, "-100.00", "2018-01-12");
    pagamento(3, 302, "25.00", "2018-01-12");
    pagamento(4, 303, "60.00", "2018-01-15");
    pagamento(5, 304, "10.00", "2018-01-15");  // a payment and its reversal: nothing
    pagamento(6, 304, "-10.00", "2018-01-16");
    pagamento(7, 303, "60.00", "2018-02-15");  // February

    m->DespesaExtra(erros);
    EXPECT_EQ(m->STATUS_TXT, "0");
    QList<QByteArray> r = registros("DespesaExtra.txt");
    std::sort(r.begin(), r.end());
    EXPECT_EQ(r, (QList<QByteArray>{
                     "000000"
                     "21881019900000000000"
                     "1"
                     "0000000000025,00"
                     "001101"
                     "123     "
                     "000000",
                     "000000"
                     "21882010100000000000"
                     "1"
                     "0000000000060,00"
                     "001101"
                     "20000055"
                     "000000",
                     "000000"
                     "53220000000000000000"
                     "1"
                     "0000000000300,00"
                     "001101"
                     "123     "
                     "000000",
                 }));
    for (const QByteArray& l : r) EXPECT_EQ(l.size(), 63);
    // Two lines with the same code outside the table: one error row.
    EXPECT_EQ(linhasErro(),
              (std::vector<LinhaErro>{
                  {24, "DESPESA EXTRA", U("CÓDIGO TCE: 123"), U("CÓDIGO TCE INVÁLIDO"),
                   U("INFORME NO MODULO [ORVIK] MENU \"Relacionamentos SAGRES\" > "
                     "\"Relacionamento das Despesas Extra\", ALTERE E CORRIJA O CÓDIGO TCE")}}));
}

// The court's table is read anew on every run; without it the codes go unchecked.
TEST_F(ReceitasExtras, DespesaExtraLeATabelaDeCodigosACadaExecucao) {
    // One line with code 20000057 and one January payment of 10.00, checked across four runs.
    contaExtra(5, "'218810199'");
    linhaExtra("DESDIS", 301, "'211880', NULL, '20000057', NULL");
    pagamento(1, 301, "10.00", "2018-01-10");
    struct Passo {
        const char* situacao;
        QStringList codigos;  // empty: no file
        int linhasErro;
        const char* status;
    };
    const Passo passos[] = {
        {"sem a tabela", {}, 0, "1"},
        {"tabela com o código", {"20000051", "20000057"}, 0, "1"},
        {"tabela nova, sem o código", {"20000051"}, 1, "0"},
        {"tabela removida depois de uma execução", {}, 0, "1"},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.situacao);
        if (p.codigos.isEmpty())
            QFile::remove(tabelaDespesaExtra());
        else
            escreveTabelaDespesaExtra(p.codigos);
        // The log is recreated each step so recordCount counts only that run's rows.
        sagres::CriaLogErros(erros);
        m->DespesaExtra(erros);
        // No table means no check. Restoring the table with the code clears the row. Removing the
        // table after a failing run brings status back to "1", so the codes read in one run are
        // not carried into the next.
        EXPECT_EQ(erros.recordCount(), p.linhasErro);
        EXPECT_EQ(m->STATUS_TXT, p.status);
        EXPECT_EQ(registros("DespesaExtra.txt").size(), 1);
    }
}

// ------------------------------------------------------ the court's account of 22 and 23

struct CasoConta {
    const char* arquivo;  // "ReceitaExtra.txt" or "DespesaExtra.txt"
    const char* balco;    // the line's BALCO
    const char* rproc;    // the expense line's RPROC (SQL literal)
    const char* linha;    // the line's BALCO_TCE (SQL literal)
    const char* extra;    // the extra account's BALCO_TCE (SQL literal)
    const char* conta;    // the account written
};

class ContaTce : public ReceitasExtras, public ::testing::WithParamInterface<CasoConta> {};

// One line of extra account 5 with 10.00 in January. The 20-character account field at offset 6
// must match the case.
TEST_P(ContaTce, ContaDoTribunal) {
    const CasoConta& c = GetParam();
    contaExtra(5, c.extra);
    const bool receitaExtra = QString(c.arquivo) == u"ReceitaExtra.txt";
    // BALCO is quoted here, while the line's BALCO_TCE stays a literal. Expense lines also get
    // RPROC appended.
    const QString valores = QStringLiteral("'%1', %2, '10000055'").arg(c.balco, c.linha);
    if (receitaExtra) {
        linhaExtra("RECDIS", 401, valores);
        receita(401, "10.00", "2018-01-10");
        m->ReceitaExtra();
    } else {
        linhaExtra("DESDIS", 401, valores + ", " + c.rproc);
        pagamento(1, 401, "10.00", "2018-01-10");
        m->DespesaExtra(erros);
    }
    const QList<QByteArray> r = registros(c.arquivo);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].mid(6, 20), QByteArray(c.conta));
}

// Codes are right-padded with zeros to 20, for example 222 becomes "22200000000000000000". In
// receipts RPROC plays no part, so 321101 with 'S' still takes the extra account's 222. Receipts
// prefer the extra account over the line's code, while payments prefer the line's.
INSTANTIATE_TEST_SUITE_P(
    Regras, ContaTce,
    ::testing::Values(
        // Receipts: 3237 first, then the extra account, the line's, the default.
        CasoConta{"ReceitaExtra.txt", "323701", "NULL", "'111'", "'222'", "45112010000000000000"},
        CasoConta{"ReceitaExtra.txt", "211880", "NULL", "'111'", "'222'", "22200000000000000000"},
        CasoConta{"ReceitaExtra.txt", "211880", "NULL", "'111'", "NULL", "11100000000000000000"},
        CasoConta{"ReceitaExtra.txt", "211880", "NULL", "NULL", "NULL", "45112010000000000000"},
        CasoConta{"ReceitaExtra.txt", "321101", "'S'", "NULL", "'222'", "22200000000000000000"},
        // Payments: 3237, carried-over payables by RPROC, then the line's, the extra
        // account, the default.
        CasoConta{"DespesaExtra.txt", "323701", "'S'", "'111'", "'222'", "35112010000000000000"},
        CasoConta{"DespesaExtra.txt", "321101", "'N'", "'111'", "'222'", "53120000000000000000"},
        CasoConta{"DespesaExtra.txt", "321101", "'S'", "'111'", "'222'", "53220000000000000000"},
        CasoConta{"DespesaExtra.txt", "321101", "NULL", "'111'", "'222'", "11100000000000000000"},
        CasoConta{"DespesaExtra.txt", "211880", "NULL", "NULL", "'222'", "22200000000000000000"},
        CasoConta{"DespesaExtra.txt", "211880", "NULL", "NULL", "NULL", "35112010000000000000"}));

}  // namespace
