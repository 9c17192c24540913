// The treasury files from small fixtures: open reconciliation items (29), initial balances (30)
// and month-end balances (31) of the bank and cash accounts.
#include "export/TesourariaSagres.h"
#include "layouts_1_8_fixture.h"

using leiautes18::U;

namespace {

// The city hall (entity 1, unit 1101) in January 2018, without the demo's bank accounts, cash
// book and reconciliation items.
class Tesouraria : public leiautes18::Leiautes {
protected:
    // Runs the base setup first and then empties the three treasury tables, so each test sees only
    // the accounts, cash-book movements and reconciliation items it inserts itself.
    void SetUp() override {
        Leiautes::SetUp();
        limpa({"DESCON", "ORDCAI", "CONCILIACAO"});
    }

    // A bank or cash account; `balco` and `dtlan` are SQL literals.
    void conta(const QString& numero, const QString& balco, const QString& classe,
               const QString& saldoInicial = "0", const QString& dtlan = "'2018-01-01'",
               int empresa = 1) {
        // Only the account number is quoted and has its quotes doubled, so "77'1" is stored as
        // written. The other arguments go in raw, which lets callers pass NULL or a quoted date.
        // `empresa` defaults to 1 (the city hall); 2 is used for the chamber.
        sql(QStringLiteral("INSERT INTO DESCON (CONTA, BALCO, CLASSPI, SALDOINICIAL, DTLAN, "
                           "EMPRESA) VALUES ('%1', %2, '%3', %4, %5, %6)")
                .arg(QString(numero).replace("'", "''"), balco, classe, saldoInicial, dtlan)
                .arg(empresa));
    }
    // `data` is quoted here, but the amounts go in raw, so a test can pass NULL for a credit or a
    // debit.
    void movimento(const QString& numero, const QString& data, const QString& credito,
                   const QString& debito) {
        sql(QStringLiteral("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT) "
                           "VALUES (%1, '%2', '%3', %4, %5)")
                .arg(++reg)
                .arg(QString(numero).replace("'", "''"), data, credito, debito));
    }
    // A reconciliation item; `nome` and `cheque` are SQL literals.
    void pendencia(const QString& numero, int grupo, const QString& nome, const QString& data,
                   const QString& cheque, const QString& credito, const QString& debito) {
        // Takes its SEQ from the same `reg` counter as `movimento`, so stored SEQ values are 1, 2,
        // 3… in insertion order within a test.
        sql(QStringLiteral("INSERT INTO CONCILIACAO (SEQ, CONTA, GRUPO, NOME, DTLAN, CHEQN, CREDI, "
                           "DEBIT) VALUES (%1, '%2', %3, %4, '%5', %6, %7, %8)")
                .arg(++reg)
                .arg(numero)
                .arg(grupo)
                .arg(nome, data, cheque, credito, debito));
    }
    // Shared row counter for ORDCAI.REG and CONCILIACAO.SEQ; it starts at 0 in each test's
    // fixture.
    int reg = 0;
};

// ------------------------------------------------------------------- 29 ConciliacaoBancaria

TEST_F(Tesouraria, ConciliacaoSequenciaGruposEDocumentos) {
    // BALCO '311100' marks the cash account. The NULL BALCO of 7.890-1 still leaves that account
    // listed as a bank account (the fourth record).
    conta("12.345-6", "'311201'", "2");
    conta("7.890-1", "NULL", "1");
    conta("1", "'311100'", "1");  // cash: never listed
    // Of these seven items, three are left out of January's file: 'SEM VALOR' (zero credit and
    // debit), 'FEVEREIRO' (dated after the period) and 'CAIXA' (cash account). That leaves the
    // four records asserted below.
    pendencia("7.890-1", 3, "'TARIFA NÃO CONTABILIZADA'", "2018-01-05", "'CH-12'", "0", "9.90");
    pendencia("12.345-6", 1, U("'Cheque nº 777 – fornecedor'"), "2018-01-10", "'000777'", "0",
              "100.00");
    pendencia("12.345-6", 2, "'DEPÓSITO NÃO CREDITADO'", "2018-01-10", "NULL", "50.00", "0");
    pendencia("12.345-6", 4, "NULL", "2018-01-12", "'DOC'", "12.40", "0");
    pendencia("12.345-6", 3, "'SEM VALOR'", "2018-01-13", "NULL", "0", "0");
    pendencia("12.345-6", 3, "'FEVEREIRO'", "2018-02-01", "NULL", "0", "5.00");
    pendencia("1", 1, "'CAIXA'", "2018-01-10", "'000001'", "0", "5.00");

    // STATUS_TXT is "1" when records were written; the next test shows "3" when none are.
    m->ConciliacaoBancaria();
    EXPECT_EQ(m->STATUS_TXT, "1");
    const QList<QByteArray> r = registros("ConciliacaoBancaria.txt");
    ASSERT_EQ(r.size(), 4);
    for (const QByteArray& l : r) EXPECT_EQ(l.size(), 220);
    // Account, date and group descending; the sequence runs across accounts.
    EXPECT_EQ(r[0],
              "000000"
              "000000123456"
              "00000001"
              "5" +
                  QByteArray("DEPOSITO NAO CREDITADO").leftJustified(150, ' ') +
                  "10012018"
                  "00000000000"
                  "0000000000050,00"
                  "2"
                  "4"
                  "000000");
    // The fields checked per record. Offsets follow the 220-byte layout: 6 zeros, account 12
    // (6..17), sequence 8 (18..25), group at 26, name 150 (27..176), date 8, 11 zeros, value 16
    // (196..211), class at 212, document at 213, then 6 zeros.
    struct Esperado {
        const char* conta;
        const char* sequencia;
        char grupo;
        char documento;
    };
    // The output sequence is the record's position (1 to 4), not the stored SEQ. Stored group 1
    // comes out as '2', stored 4 as '4' and stored 3 as '3'; the first record shows stored 2 as
    // '5'.
    const Esperado esperados[] = {
        {"000000123456", "00000002", '2', '1'},
        {"000000123456", "00000003", '4', '4'},
        {"000000078901", "00000004", '3', '1'},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QByteArray& l = r[i + 1];
        const Esperado& e = esperados[i];
        EXPECT_EQ(l.mid(6, 12), e.conta);
        EXPECT_EQ(l.mid(18, 8), e.sequencia);
        EXPECT_EQ(l.at(26), e.grupo);
        EXPECT_EQ(l.at(213), e.documento);
    }
    // The name is uppercased, and the en dash with one of its spaces is dropped. 'º' survives
    // because it exists in Latin-1.
    EXPECT_EQ(r[1].mid(27, 24), QString::fromUtf8("CHEQUE Nº 777 FORNECEDOR").toLatin1());
    // A NULL name is written as "SEM DESCRICAO", padded with spaces.
    EXPECT_EQ(r[2].mid(27, 14), "SEM DESCRICAO ");
    EXPECT_EQ(r[3].mid(27, 24), QString::fromUtf8("TARIFA NAO CONTABILIZADA").toLatin1());
    // Eighteen bytes starting at 196 cover the value 9,90, then class '1' from the account's
    // CLASSPI, then document '1'.
    EXPECT_EQ(r[3].mid(196, 18), "0000000000009,9011");
}

// The only item is dated February, so January's file is empty and STATUS_TXT is "3".
TEST_F(Tesouraria, ConciliacaoSemPendenciasNoPeriodo) {
    conta("12.345-6", "'311201'", "2");
    pendencia("12.345-6", 1, "'CHEQUE'", "2018-02-10", "'000777'", "0", "100.00");
    m->ConciliacaoBancaria();
    EXPECT_EQ(m->STATUS_TXT, "3");
    EXPECT_EQ(conteudo("ConciliacaoBancaria.txt"), "");
}

// An item without a valid date carries the period's last day.
TEST(TesourariaData, PendenciaSemDataLevaOFimDoPeriodo) {
    // An invalid date takes the period-end literal 'dd.mm.yyyy' and rewrites it as ddmmyyyy. A
    // valid date is written as ddMMyyyy.
    EXPECT_EQ(sagres::DataDaPendencia(QDate(), "'31.03.2018'"), "31032018");
    EXPECT_EQ(sagres::DataDaPendencia(QDate(2018, 3, 5), "'31.03.2018'"), "05032018");
}

// -------------------------------------------------------------------------- 30 SaldoInicial

TEST_F(Tesouraria, SaldoInicialContasECaixa) {
    // Each record is 41 bytes: 6 + 12 + 16 + 1 + 6. The two cash accounts are summed into one
    // record with an all-zero account: 10,00 + 20,00 = 30,00. That record gets class "1", although
    // the inputs are 3 and 4.
    conta("12.345-6", "'311201'", "2", "1000.50");
    conta("1", "'311100'", "3", "10.00");
    conta("2", "'311100'", "4", "20.00");
    // Belongs to entity 2, so it is absent from the city hall's file.
    conta("9.999-9", "'311201'", "1", "5.00", "'2018-01-01'", 2);  // the chamber's
    m->SaldoInicial();
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_EQ(registros("SaldoInicial.txt"), (QList<QByteArray>{
                                                 "000000"
                                                 "000000123456"
                                                 "0000000001000,50"
                                                 "2"
                                                 "000000",
                                                 "000000"
                                                 "000000000000"
                                                 "0000000000030,00"
                                                 "1"
                                                 "000000",
                                             }));
}

TEST_F(Tesouraria, SaldoInicialComOpcaoDeNaoExportarOsIniciais) {
    conta("12.345-6", "'311201'", "2", "1000.50");
    // With this option set, the writer produces an empty file, sets STATUS_TXT "3" and clears
    // ARQUIVOEXPORTAR.
    m->camposValidacao.CheckInicialAtivado = true;
    m->SaldoInicial();
    EXPECT_EQ(m->STATUS_TXT, "3");
    EXPECT_FALSE(m->ARQUIVOEXPORTAR);
    EXPECT_EQ(conteudo("SaldoInicial.txt"), "");
}

// --------------------------------------------------------------------------- 31 SaldoMensal

TEST_F(Tesouraria, SaldoMensalContasECaixa) {
    // Each balance is credits minus debits up to the end of January. For 12.345-6 that is 100 −
    // 250 = −150, written as 150,00; February's 900 is ignored. For 77'1 it is 30 − 10 = 20, and
    // the account becomes "000000000771".
    conta("12.345-6", "'311201'", "2");
    conta("77'1", "'311202'", "3");                          // a quote in the account number
    conta("5.555-5", "'311203'", "1");                       // only credits
    // Its DTLAN falls after January, so it produces no record even though it has a January
    // movement.
    conta("8.888-8", "'311203'", "1", "0", "'2018-02-01'");  // opened after January
    conta("1", "'311100'", "1");
    conta("2", "'311100'", "1");
    movimento("12.345-6", "2018-01-05", "100.00", "0");
    movimento("12.345-6", "2018-01-20", "0", "250.00");  // overdrawn
    movimento("12.345-6", "2018-02-02", "900.00", "0");  // after the period
    movimento("77'1", "2018-01-05", "30.00", "10.00");
    // A NULL debit counts as zero, giving 7,00.
    movimento("5.555-5", "2018-01-05", "7.00", "NULL");
    movimento("8.888-8", "2018-01-05", "1.00", "0");
    // The cash accounts are netted together: 10 − 60 = −50. Cash keeps its minus sign inside the
    // same 16-character field.
    movimento("1", "2018-01-05", "10.00", "NULL");  // cash with credits only
    movimento("2", "2018-01-06", "NULL", "60.00");  // cash with debits only
    m->SaldoMensal();
    EXPECT_EQ(m->STATUS_TXT, "1");
    QList<QByteArray> r = registros("SaldoMensal.txt");
    ASSERT_EQ(r.size(), 4);
    // The cash record is written last, so it is taken off before the bank records are sorted.
    const QByteArray caixa = r.takeLast();
    std::sort(r.begin(), r.end());
    EXPECT_EQ(r, (QList<QByteArray>{
                     "000000"
                     "000000000771"
                     "0000000000020,00"
                     "3"
                     "000000",
                     "000000"
                     "000000055555"
                     "0000000000007,00"
                     "1"
                     "000000",
                     // Overdrawn: written without sign.
                     "000000"
                     "000000123456"
                     "0000000000150,00"
                     "2"
                     "000000",
                 }));
    EXPECT_EQ(caixa,
              "000000"
              "000000000000"
              "-000000000050,00"
              "1"
              "000000");
}

// Balances of the cash book beyond what the balance field carries (a NUMERIC column holds them:
// an old or foreign row), in a bank account or in the cash total, also two cash balances each
// within the range of an exact amount whose total is not: each is the error row of its record,
// naming the balance's column and the bound of its field by the sign, and the file keeps its
// other records; no amount is written as another one and the writer goes on.
TEST_F(Tesouraria, SaldoMensalComSaldoQueOArquivoNaoComporta) {
    // Sends the writer's error lines to `erros`, which LinhasErro reads.
    m->LogErros = &erros;
    struct Caso {
        const char* situacao;
        const char* banco;   // credits of the bank account 12.345-6
        const char* caixa1;  // credits of the cash accounts 1 and 2 ("0" for none)
        const char* caixa2;
        const char* linha;  // the row of the error
        const char* limite;
        QList<QByteArray> registros;
    };
    auto registro = [](const char* conta, const char* valor, const char* classe) {
        return "000000" + QByteArray(conta) + valor + classe + "000000";
    };
    const QByteArray outroBanco = registro("000000055555", "0000000000007,00", "1");
    const QByteArray banco = registro("000000123456", "0000000000001,00", "2");
    const QByteArray caixa = registro("000000000000", "0000000000010,00", "1");
    const char* const kAte = "DE ATÉ 9.999.999.999.999,99";
    const Caso casos[] = {
        {"banco", "1000000000000000.00", "10.00", "0", "1", kAte, {outroBanco, caixa}},
        {"banco devedor",
         "-1000000000000000.00",
         "10.00",
         "0",
         "1",
         "DE NO MÍNIMO -9.999.999.999.999,99",
         {outroBanco, caixa}},
        {"caixa", "1.00", "1000000000000000.00", "0", "3", kAte, {banco, outroBanco}},
        {"caixa devedor",
         "1.00",
         "-1000000000000000.00",
         "0",
         "3",
         "DE NO MÍNIMO -999.999.999.999,99",
         {banco, outroBanco}},
        {"total do caixa",
         "1.00",
         "500000000000000.00",
         "500000000000000.00",
         "3",
         kAte,
         {banco, outroBanco}},
    };
    // LINHA is the row the failing record would occupy: the bank account's row 1, or row 3 for
    // cash after the two bank records.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.situacao);
        limpa({"DESCON", "ORDCAI"});
        // Called for each case before the run; the check below expects exactly one error line per
        // case.
        sagres::CriaLogErros(erros);
        conta("12.345-6", "'311201'", "2");
        conta("5.555-5", "'311203'", "1");
        conta("1", "'311100'", "1");
        conta("2", "'311100'", "1");
        movimento("12.345-6", "2018-01-05", c.banco, "0");
        movimento("5.555-5", "2018-01-05", "7.00", "0");
        movimento("1", "2018-01-05", c.caixa1, "0");
        movimento("2", "2018-01-06", c.caixa2, "0");
        m->SaldoMensal();
        // STATUS_TXT "0" signals that an error was logged, even though the other records are still
        // written.
        EXPECT_EQ(m->STATUS_TXT, "0");
        QList<QByteArray> r = registros("SaldoMensal.txt");
        std::sort(r.begin(), r.end());
        QList<QByteArray> esperado = c.registros;
        std::sort(esperado.begin(), esperado.end());
        EXPECT_EQ(r, esperado);
        EXPECT_EQ(LinhasErro(),
                  std::vector<std::string>{
                      (U("31|ARQUIVO SALDOMENSAL.TXT|MÊS 01 LINHA ") + c.linha +
                       U("|VALOR MAIOR DO QUE O ARQUIVO COMPORTA NO CAMPO VALOR|INFORME NO "
                         "CADASTRO DE ORIGEM UM VALOR ") +
                       U(c.limite) + " E GERE O ARQUIVO NOVAMENTE")
                          .toStdString()});
    }
}

TEST_F(Tesouraria, SaldoMensalSemContaBancariaNemCaixa) {
    // With only a cash account there is no record at all and STATUS_TXT is "3". With only bank
    // accounts there is one bank record and no cash record.
    struct Caso {
        const char* situacao;
        bool banco;
        bool caixa;
        const char* status;
        int registros;
    };
    const Caso casos[] = {
        {"somente caixa: nem o registro do caixa", false, true, "3", 0},
        {"somente bancos: sem registro do caixa", true, false, "1", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.situacao);
        limpa({"DESCON", "ORDCAI"});
        if (c.banco) conta("12.345-6", "'311201'", "2");
        if (c.caixa) conta("1", "'311100'", "1");
        // The single movement goes to whichever account the case created.
        movimento(c.banco ? "12.345-6" : "1", "2018-01-05", "10.00", "0");
        m->SaldoMensal();
        EXPECT_EQ(m->STATUS_TXT, c.status);
        const QList<QByteArray> r = registros("SaldoMensal.txt");
        ASSERT_EQ(r.size(), c.registros);
        if (c.registros) {
            EXPECT_EQ(r[0].mid(6, 12), "000000123456");
        }
    }
}

}  // namespace
