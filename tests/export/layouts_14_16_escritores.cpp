/*
 * Exercises the writers of layouts 14, 15 and 16 (commitments, their reversals and their
 * reinforcements) against a demo database trimmed to one chamber budget line and one supplier.
 * Each test inserts DESPES rows through `empenho`, runs a writer on the fixture's module `m`, then
 * compares the output file, read back through `conteudo` or `linhas`, against fixed-width records
 * built field by field, and the error log `erros`, read through `linhasErro`, against expected
 * rows. The status left in `STATUS_TXT` is checked too: "1" for a file written without errors, "0"
 * when error rows were logged, "3" when the period had nothing to write. Tests that need the
 * sub-element table call `copiaSubElementos` before running a writer; those that reuse the log
 * between runs reset it with `sagres::CriaLogErros` first.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "export/EmpenhoComum.h"
#include "export/EmpenhosSagres.h"
#include "export/EscritorSagres.h"
#include "export/TdmGeraArquivoTxt.h"
#include "export_fixture.h"
#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/ClientDataset.h"
#include "shell/BaseDados.h"
#include "shell/Configuracao.h"
#include "support/DbFixture.h"

using platform::sql::ClientDataset;

namespace {

// Converts the UTF-8 text of the tests' SQL fragments, which hold accented letters, before it
// reaches the database.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// A demo installation without commitments, one budget line of the chamber (entity 2, unit
// 0100101, authorizer with CPF 234.567.891-73 and an open term) and one supplier; the export
// module for March 2018 and the chamber, the court's elements 11, 14, 30 and 39 loaded.
class Empenhos : public exporttest::ExportFixture {
protected:
    // The entity filter is built from `TIPOENTIDADE` and `camposValidacao.Empresa`, so both are
    // set before `DefineFiltroEmpresa`; the output path carries unit 001102 and period 032018 as
    // the export screen names them.
    void SetUp() override {
        abreModulos();
        periodo(3);
        m->CaminhoTXT = saida.path() + "/001102032018";
        m->Mexer = m->ANO = "2018";
        m->TIPOENTIDADE = "2";
        m->camposValidacao.Empresa = "2";
        m->DefineFiltroEmpresa();
        for (const char* codigo : {"11", "14", "30", "39"}) {
            // The element table is created on the first append only, so the four codes end up in
            // one dataset; any element outside 11, 14, 30 and 39 is then reported as invalid.
            if (!m->cdsElemXML.active()) m->cdsElemXML.createDataSet();
            m->cdsElemXML.append();
            m->cdsElemXML.fieldByName("CODIGO").setValue(QString::fromLatin1(codigo));
            m->cdsElemXML.fieldByName("DESCRICAO").setValue(QStringLiteral("ELEMENTO"));
            m->cdsElemXML.post();
        }

        // Emptying DESPES leaves each test with only the commitments it inserts, so record counts
        // and orders depend on nothing else in the demo.
        sql("DELETE FROM DESPES");
        sql("UPDATE OR INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, "
            "PROJATIV, ELEMENTO, EXTRA) VALUES (501, 2, '0100101', '01', '031', '0005', '5001', "
            "'30', 'N') MATCHING (FICHA)");
        // Type '2' of the project/activity is the value that appears right after "005001" in the
        // golden record.
        sql("UPDATE OR INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) "
            "VALUES ('5001', 'MANUTENÇÃO DA CÂMARA', '2') MATCHING (PROJATIV)");
        sql("UPDATE OR INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) "
            "VALUES ('001', '001', 'RECURSOS ORDINÁRIOS') MATCHING (VINGRUPO, VINCODIGO)");
        // The CNPJ is stored with its punctuation; the writer keeps only its digits, giving
        // "12845678000154" at the creditor's offset.
        sql("UPDATE OR INSERT INTO DESFOR (CODIF, INSMF, NOME) "
            "VALUES (501, '12.845.678/0001-54', 'PAPELARIA AGRESTE') MATCHING (CODIF)");
    }

    // One commitment row; `mais` holds extra "COLUMN = value" pairs as an UPDATE SET list.
    void empenho(int pkemp, int nempg, const QString& data, const QString& valor,
                 const QString& mais = {}) {
        sql(QStringLiteral(
                "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CATEGORIA, GRUPO, MODALIDADE, "
                "ELEMENTO, DESDOBRO, LICIT, PROCLIC, TPEM, DATAE, VADEM, PRODU, VINGRUPO, "
                "VINCODIGO) VALUES (%1, %2, 501, 501, '3', '3', '90', '30', '16', "
                "'PREGÃO PRESENCIAL', '123/18', 'GL', '%3', %4, 'Aquisição de material de "
                "expediente para a Câmara Municipal de São Bento.', '001', '001')")
                .arg(pkemp)
                .arg(nempg)
                .arg(data, valor));
        // The extra columns go in as a second UPDATE so that any column can be overridden,
        // including setting it to NULL, without rebuilding the INSERT.
        if (!mais.isEmpty())
            sql(QStringLiteral("UPDATE DESPES SET %1 WHERE PKEMP = %2").arg(mais).arg(pkemp));
    }

    std::string conteudo(const QString& nome) const {
        return ExportFixture::conteudo(nome).toStdString();
    }
    // Splits on CRLF; a trailing CRLF ends the loop with `p` equal to the size, so no empty last
    // line is added, and an empty file gives an empty vector.
    std::vector<std::string> linhas(const QString& nome) const {
        std::vector<std::string> saida;
        std::string tudo = conteudo(nome);
        for (size_t p = 0; p < tudo.size();) {
            const size_t fim = tudo.find("\r\n", p);
            // Text after the last CRLF is still returned as a line, so a record missing its
            // terminator shows up as a shorter line instead of vanishing.
            if (fim == std::string::npos) {
                saida.push_back(tudo.substr(p));
                break;
            }
            saida.push_back(tudo.substr(p, fim - p));
            p = fim + 2;
        }
        return saida;
    }
    // The error rows as "SEQ|TIPO|ID|ERRO|SOLUCAO", in the log's order; the solution, a memo,
    // exactly as stored.
    std::vector<std::string> linhasErro() {
        std::vector<std::string> r;
        // Walks the log from its first row, so rows left by an earlier run in the same test are
        // included unless `CriaLogErros` reset the log first.
        for (erros.first(); !erros.eof(); erros.next())
            r.push_back((erros.fieldByName("SEQ").asString() + '|' +
                         erros.fieldByName("TIPO").asString().trimmed() + '|' +
                         erros.fieldByName("ID").asString().trimmed() + '|' +
                         erros.fieldByName("ERRO").asString().trimmed() + '|' +
                         erros.fieldByName("SOLUCAO").asString())
                            .toStdString());
        return r;
    }
    // Replaces the file every time, so a table left in the auxiliary-tables folder by another test
    // cannot change which sub-elements are valid.
    void copiaSubElementos() {
        const QString td = shell::RetornaCaminho("TD");
        QFile::remove(td + sagres::kArquivoSubElementos);
        ASSERT_TRUE(QFile::copy(
            QStringLiteral(ORVIK_SOURCE_DIR "/db/demo/tabdef/") + sagres::kArquivoSubElementos,
            td + sagres::kArquivoSubElementos));
    }
};

// Pads with spaces or cuts to `largura`; layout 14 uses a 510-character history, layouts 15 and 16
// one of 150.
std::string Historico(const char* texto, int largura) {
    std::string h(texto);
    h.resize(size_t(largura), ' ');
    return h;
}

// Field offsets (0-based) of layout 14.
constexpr size_t kSub = 48, kModalidade = 51, kNumero = 53, kTipo = 60, kCredor = 595,
                 kLicitacao = 609, kOrdenador = 624;

// The commitment's description as the writer emits it: upper case, accents stripped.
const char* kHistorico =
    "AQUISICAO DE MATERIAL DE EXPEDIENTE PARA A CAMARA MUNICIPAL DE SAO BENTO.";

// Where the user corrects each problem, as the error rows tell it (after the "|").
const std::string kCorrigeElemento =
    "|INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA O ELEMENTO DE "
    "DESPESA";
const std::string kCorrigeFornecedor =
    "|INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES";
const std::string kCorrigeOrdenador =
    "|INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE ORDENADORES DE "
    "DESPESA\"";
const std::string kCorrigeAgente =
    "|INFORME NESSE MODULO CADASTRO AUXILIARES MENU AGENTES POLITICOS";
const std::string kCorrigeEmpenho = "|INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS";
// Reversal and reinforcement errors share the commitment correction text and add which referred
// commitment to fill in.
const std::string kCorrigeEstornado = kCorrigeEmpenho + ", E INFORME O EMPENHO ESTORNADO";
const std::string kCorrigeReforcado = kCorrigeEmpenho + ", E INFORME O EMPENHO REFORÇADO";

// The whole 643-character record of one commitment, built field by field so a shifted or resized
// field fails the size check before the content check.
TEST_F(Empenhos, GoldenRecordOfLayout14) {
    copiaSubElementos();
    empenho(501, 45, "2018-03-05", "1234.50");
    // The record still matches the golden one and no error row appears, so a work code with no
    // registered work neither blocks the record nor is reported.
    sql("UPDATE DESPES SET CODOBRA = 7 WHERE PKEMP = 501");  // a work that is not registered
    m->Empenhos(erros);

    // Worked fields: process "123/18" becomes "001232018" (number padded to five, year widened to
    // four), fund 001/001 becomes "001001", the amount 1234.50 becomes "0000000001234,50" with a
    // comma and sixteen characters.
    const std::string registro = std::string("000000") + "2018" + "0000100101" + "01" + "031" +
                                 "0005" + "005001" + "2" + "000000" + "3" + "3" + "90" + "30" +
                                 "016" + "00" + "0000045" + "3" + "05032018" + "0000000001234,50" +
                                 Historico(kHistorico, 510) + "12845678000154" + "001232018" +
                                 "001001" + "23456789173" + "30" + "000000";
    ASSERT_EQ(registro.size(), 643u);
    EXPECT_EQ(conteudo("Empenhos.txt"), registro + "\r\n");
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_TRUE(m->ARQUIVOEXPORTAR);
    EXPECT_FALSE(m->ComErro);
    EXPECT_TRUE(linhasErro().empty());
}

// Of eight commitments, three pass: dated within March 1 to 31 inclusive, of entity 2, with a
// positive amount and no 'S' reinforcement flag; lines come out in commitment-number order.
TEST_F(Empenhos, OnlyCommitmentsOfThePeriodTheEntityAndNotMovements) {
    empenho(501, 1, "2018-03-01", "10");
    empenho(502, 2, "2018-03-31", "20");
    empenho(503, 3, "2018-02-28", "30");                   // before the period
    empenho(504, 4, "2018-04-01", "40");                   // after it
    empenho(505, 5, "2018-03-10", "50", "REFORCO = 'S'");  // a reinforcement
    empenho(506, 6, "2018-03-10", "-60");                  // a reversal
    // An empty REFORCO string is treated like no flag, so commitment 7 is written.
    empenho(507, 7, "2018-03-10", "70", "REFORCO = ''");   // an empty flag is no reinforcement
    sql("UPDATE OR INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, "
        "PROJATIV, ELEMENTO, EXTRA) VALUES (502, 1, '0200101', '04', '122', '0001', '5001', "
        "'30', 'N') MATCHING (FICHA)");
    empenho(508, 8, "2018-03-10", "80", "FICHA = 502");  // another entity
    m->Empenhos(erros);
    const auto l = linhas("Empenhos.txt");
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].substr(kNumero, 7), "0000001");
    EXPECT_EQ(l[1].substr(kNumero, 7), "0000002");
    EXPECT_EQ(l[2].substr(kNumero, 7), "0000007");
}

// Each case writes one commitment and checks a single field, with the log reset per case so error
// rows of one case cannot leak into the next.
TEST_F(Empenhos, BiddingModalityTypeAndSubElement) {
    copiaSubElementos();
    struct Caso {
        const char* nome;
        const char* mais;  // columns set on the commitment
        size_t posicao;
        const char* esperado;
    } const casos[] = {
        {"dispensation: modality 9, bidding number blank", "LICIT = 'DISPENSA'", kModalidade, "09"},
        {"dispensation: bidding number blank", "LICIT = 'DISPENSA'", kLicitacao, "         "},
        {"unenforceability", "LICIT = 'INEXIGIBILIDADE'", kModalidade, "09"},
        {"auction", "LICIT = 'PREGAO'", kModalidade, "00"},
        {"competition, four-digit year", "LICIT = 'CONCORRENCIA', PROCLIC = '7/2019'", kLicitacao,
         "000000007"},
        {"invitation, 98", "LICIT = 'CONVITE', PROCLIC = '45/98'", kModalidade, "03"},
        {"invitation, 98: number", "LICIT = 'CONVITE', PROCLIC = '45/98'", kLicitacao, "000451998"},
        {"no bidding process", "LICIT = 'TOMADA DE PRECOS', PROCLIC = NULL", kLicitacao,
         "000000000"},
        {"estimated", "TPEM = 'ES'", kTipo, "2"},
        {"ordinary", "TPEM = 'OR'", kTipo, "1"},
        {"other type: blank", "TPEM = 'AN'", kTipo, " "},
        {"sub-element in the table", "DESDOBRO = '07'", kSub, "007"},
        {"one-digit sub-element", "DESDOBRO = '9'", kSub, "09 "},
        {"no sub-element", "DESDOBRO = NULL", kSub, "999"},
        {"generic sub-element", "ELEMENTO = '39', DESDOBRO = '88'", kSub, "999"},
    };
    int pkemp = 600;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM DESPES");
        // `pkemp` grows per case although DESPES is emptied, so no case reuses a key of an earlier
        // one.
        empenho(++pkemp, 10, "2018-03-10", "100", U(c.mais));
        sagres::CriaLogErros(erros);
        m->Empenhos(erros);
        const auto l = linhas("Empenhos.txt");
        ASSERT_EQ(l.size(), 1u);
        ASSERT_EQ(l[0].size(), 643u);
        EXPECT_EQ(l[0].substr(c.posicao, std::string(c.esperado).size()), c.esperado);
        EXPECT_TRUE(linhasErro().empty());
    }
}

// Personnel elements write fourteen zeros for the creditor and never ask for its CPF/CNPJ;
// any other element takes the supplier's, and reports a supplier without one.
TEST_F(Empenhos, CreditorOfPersonnelAndOtherElements) {
    // The supplier loses its document; element 11 is a personnel element and element 13 is not
    // among the elements loaded in SetUp.
    sql("UPDATE DESFOR SET INSMF = NULL WHERE CODIF = 501");
    empenho(701, 11, "2018-03-10", "100", "GRUPO = '1', ELEMENTO = '11', DESDOBRO = NULL");
    empenho(702, 12, "2018-03-11", "100", "GRUPO = '1', ELEMENTO = '13', DESDOBRO = NULL");
    m->Empenhos(erros);
    const auto l = linhas("Empenhos.txt");
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].substr(kCredor, 14), "00000000000000");
    // The second record's creditor field holds the supplier code 501 padded to fourteen digits,
    // while its error row asks for the supplier's CPF/CNPJ.
    EXPECT_EQ(l[1].substr(kCredor, 14), "00000000000501");
    EXPECT_EQ(linhasErro(),
              (std::vector<std::string>{
                  "14|EMPENHOS|EMPENHO: 12|ELEMENTO DE DESPESA INVÁLIDO" + kCorrigeElemento,
                  "14|EMPENHOS|501|CPF/CNPJ DO CREDOR INVALIDO" + kCorrigeFornecedor,
              }));
    // Any error row turns the status to "0" and sets `ComErro`, even though both records were
    // written.
    EXPECT_EQ(m->STATUS_TXT, "0");
    EXPECT_TRUE(m->ComErro);

    // Up to 2010 the supplier without CPF/CNPJ is written as nines, without an error row.
    sql("UPDATE CADCLI SET MEXER = '2010'");
    sagres::CriaLogErros(erros);
    m->Empenhos(erros);
    EXPECT_EQ(linhas("Empenhos.txt")[1].substr(kCredor, 14), "99999999999999");
    EXPECT_EQ(linhasErro(),
              (std::vector<std::string>{"14|EMPENHOS|EMPENHO: 12|ELEMENTO DE DESPESA INVÁLIDO" +
                                        kCorrigeElemento}));
}

// A CPF or CNPJ typed with a letter is written as typed, the letter in place, never as the
// other number its digits alone would make; the record gets the error row of its document.
TEST_F(Empenhos, DocumentWithALetterIsReportedNeverChanged) {
    // Targets only the political agents who are authorizers of unit 0100101, so the CPF changed is
    // the one the chamber's records use.
    const char* kAgenteDaUnidade =
        " WHERE CODIGO IN (SELECT CODIGO_AG FROM MALDO_ORDENADOR WHERE UNIDADE = '0100101')";
    const std::string credor = "14|EMPENHOS|501|CPF/CNPJ DO CREDOR INVALIDO" + kCorrigeFornecedor;
    const std::string ordenador =
        "14|EMPENHOS|0100101|CPF DO ORDENADOR DE DESPESA INVALIDO" + kCorrigeAgente;
    struct Caso {
        const char* nome;
        std::string sql;      // puts the letter in
        size_t posicao;       // of the document's field
        const char* campo;    // the field as written
        const char* trocado;  // what the digits alone would have made
        std::string erro;
    } const casos[] = {
        {"creditor's CNPJ, O for zero",
         "UPDATE DESFOR SET INSMF = '12.845.678/OOO1-54' WHERE CODIF = 501", kCredor,
         "12845678OOO154", "00012845678154", credor},
        {"creditor's CPF, l for one",
         "UPDATE DESFOR SET INSMF = '705.418.236-7l' WHERE CODIF = 501", kCredor, "0007054182367L",
         "00007054182367", credor},
        {"creditor's number without a digit",
         "UPDATE DESFOR SET INSMF = 'ISENTO' WHERE CODIF = 501", kCredor, "00000000ISENTO",
         "00000000000000", credor},
        {"authorizer's CPF, I for one",
         std::string("UPDATE MALDO_AGENTEPOLITICO SET CPF = '234.567.89I-73'") + kAgenteDaUnidade,
         kOrdenador, "23456789I73", "02345678973", ordenador},
        // A CPF to correct, not a unit without an authorizer.
        {"authorizer's CPF without a digit",
         std::string("UPDATE MALDO_AGENTEPOLITICO SET CPF = 'ISENTO'") + kAgenteDaUnidade,
         kOrdenador, "00000ISENTO", "00000000000", ordenador},
    };
    int pkemp = 750;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM DESPES");
        // Both documents are put back to valid values first, so each case changes exactly one of
        // them and expects exactly one error row.
        sql("UPDATE DESFOR SET INSMF = '12.845.678/0001-54' WHERE CODIF = 501");
        sql(QStringLiteral("UPDATE MALDO_AGENTEPOLITICO SET CPF = '23456789173'") +
            QString::fromLatin1(kAgenteDaUnidade));
        sql(QString::fromStdString(c.sql));
        empenho(++pkemp, 15, "2018-03-10", "100");
        sagres::CriaLogErros(erros);
        m->Empenhos(erros);
        const auto l = linhas("Empenhos.txt");
        // A bad document is reported but does not stop the record from being written, so the file
        // keeps one line per commitment.
        ASSERT_EQ(l.size(), 1u);  // the record is written
        ASSERT_EQ(l[0].size(), 643u);
        const std::string campo = l[0].substr(c.posicao, std::string(c.campo).size());
        EXPECT_EQ(campo, c.campo);
        EXPECT_NE(campo, c.trocado);
        EXPECT_EQ(linhasErro(), std::vector<std::string>{c.erro});
        EXPECT_EQ(m->STATUS_TXT, "0");
    }
}

TEST_F(Empenhos, ErrorRowsAndTheRecordIsStillWritten) {
    copiaSubElementos();
    // Without an authorizer in the unit: one row for both commitments of the unit.
    sql("DELETE FROM MALDO_ORDENADOR WHERE UNIDADE = '0100101'");
    empenho(801, 21, "2018-03-10", "100", "PRODU = NULL");
    empenho(802, 22, "2018-03-11", "100", "DESDOBRO = '02'");
    m->Empenhos(erros);
    const auto l = linhas("Empenhos.txt");
    ASSERT_EQ(l.size(), 2u);
    // A NULL description is written as "NADA INFORMADO" in the 510-character history and is
    // reported as shorter than 50 characters.
    EXPECT_EQ(l[0].substr(85, 510), Historico("NADA INFORMADO", 510));
    EXPECT_EQ(l[0].substr(kOrdenador, 11), "00000000000");
    EXPECT_EQ(l[1].substr(kSub, 3), "999");
    EXPECT_EQ(linhasErro(),
              (std::vector<std::string>{
                  "14|EMPENHOS|0100101|UNIDADE ORÇ. SEM ORDENADOR DE DESPESA" + kCorrigeOrdenador,
                  "14|EMPENHOS|21|HISTÓRIO MENOR QUE 50 CARACTERES" + kCorrigeEmpenho,
                  "14|EMPENHOS|22|SUBELEMENTO INFORMADO NO EMPENHO - [3.3.90.30 (999) ] NÃO É "
                  "VÁLIDO" +
                      kCorrigeEmpenho,
              }));
    EXPECT_EQ(m->STATUS_TXT, "0");
}

// The authorizer is chosen by the commitment date within DTINI..DTFIM: March 9 falls in the first
// term, ending that day, March 10 in the open one, whose NULL end counts as no limit.
TEST_F(Empenhos, AuthorizerByTheTermOfOffice) {
    sql("DELETE FROM MALDO_ORDENADOR WHERE UNIDADE = '0100101'");
    sql("INSERT INTO MALDO_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
        "VALUES (0, 1, '0100101', '2018-01-01', '2018-03-09')");
    sql("INSERT INTO MALDO_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
        "VALUES (0, 2, '0100101', '2018-03-10', NULL)");
    empenho(901, 31, "2018-03-09", "100");
    empenho(902, 32, "2018-03-10", "100");
    m->Empenhos(erros);
    const auto l = linhas("Empenhos.txt");
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].substr(kOrdenador, 11), "12345678909");
    EXPECT_EQ(l[1].substr(kOrdenador, 11), "23456789173");  // open term: no final date
    EXPECT_TRUE(linhasErro().empty());
}

// Worked example: number 20180045 in format "D" becomes "2018045" (year, then the sequence in
// three digits); in format "P" its first seven digits, "2018004", are kept.
TEST_F(Empenhos, CommitmentNumberByTheEntityFormat) {
    empenho(951, 20180045, "2018-03-10", "100");
    m->DefineFormatoEmpenho("D");  // as the cheque-payment check leaves it for the run
    m->Empenhos(erros);
    EXPECT_EQ(linhas("Empenhos.txt")[0].substr(kNumero, 7), "2018045");
    m->DefineFormatoEmpenho("P");  // plain: the number cut to its field
    m->Empenhos(erros);
    EXPECT_EQ(linhas("Empenhos.txt")[0].substr(kNumero, 7), "2018004");
    // The run's format, not the settings as they are when the file is written.
    sql("UPDATE CADCLI SET FORMATO_EMP = 'D'");
    sagres::EscreveEmpenhos(*m, erros);
    EXPECT_EQ(linhas("Empenhos.txt")[0].substr(kNumero, 7), "2018004");
}

// ---------------------------------------------------------------- reversals, reinforcements

TEST_F(Empenhos, GoldenRecordsOfLayouts15And16) {
    // Commitment 40 in February is the referred one; 41 is a reversal and 42 a reinforcement of
    // it, both dated in March.
    empenho(1001, 40, "2018-02-10", "1000.00");
    empenho(1002, 41, "2018-03-12", "-250.00",
            "PKEMPA = 1001, PRODU = 'Anulação parcial do empenho'");
    empenho(1003, 42, "2018-03-20", "300.00", "PKEMPA = 1001, REFORCO = 'S', PRODU = NULL");

    sagres::EscreveEmpenhoEstorno(*m, &erros);
    // Layout 15 is 214 characters: unit, the referred number 40, the reversal's own number 41, its
    // date, its amount written without sign, a 150-character history and the closing zeros.
    const std::string estorno = std::string("000000") + "2018" + "0000100101" + "0000040" +
                                "0000041" + "12032018" + "0000000000250,00" +
                                Historico("ANULACAO PARCIAL DO EMPENHO", 150) + "000000";
    ASSERT_EQ(estorno.size(), 214u);
    EXPECT_EQ(conteudo("EmpenhoEstorno.txt"), estorno + "\r\n");
    EXPECT_EQ(m->STATUS_TXT, "1");

    sagres::EscreveEmpenhoReforco(*m, &erros);
    // A reinforcement with no description gets "NAO INFORMADO", not layout 14's "NADA INFORMADO".
    const std::string reforco = std::string("000000") + "2018" + "0000100101" + "0000040" +
                                "0000042" + "20032018" + "0000000000300,00" +
                                Historico("NAO INFORMADO", 150) + "000000";
    EXPECT_EQ(conteudo("EmpenhoReforco.txt"), reforco + "\r\n");
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_TRUE(linhasErro().empty());
}

// Two reversal rows sharing number 51 and date form one record whose amount is the sum of their
// absolute values: 100.00 + 50.25 = 150,25.
TEST_F(Empenhos, MovementRowsOfOneCommitmentAreSummed) {
    empenho(1101, 50, "2018-01-10", "1000.00");
    empenho(1102, 51, "2018-03-12", "-100.00", "PKEMPA = 1101");
    empenho(1103, 51, "2018-03-12", "-50.25", "PKEMPA = 1101, DESDOBRO = '01'");
    m->EmpenhoEstorno(erros);
    const auto l = linhas("EmpenhoEstorno.txt");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].substr(42, 16), "0000000000150,25");
}

// A movement whose referred commitment is empty or gone is written with zeros in its place
// and reported; the other rows and the run go on.
TEST_F(Empenhos, MovementWithoutItsReferredCommitment) {
    // Commitment 1201 has number 60, so only the reversal pointing to it carries "0000060" as the
    // referred number.
    empenho(1201, 60, "2018-01-10", "1000.00");
    empenho(1202, 61, "2018-03-05", "-10.00");                     // no reference
    empenho(1203, 62, "2018-03-06", "-20.00", "PKEMPA = 999999");  // reference gone
    empenho(1204, 63, "2018-03-07", "-30.00", "PKEMPA = 1201");
    empenho(1205, 64, "2018-03-08", "40.00", "REFORCO = 'S'");  // reinforcement, no reference

    sagres::EscreveEmpenhoEstorno(*m, &erros);
    auto l = linhas("EmpenhoEstorno.txt");
    ASSERT_EQ(l.size(), 3u);
    std::vector<std::string> referidas;
    // Offset 20 holds the referred number followed by the movement's own number, seven digits
    // each; lines are sorted because their order is not what this test checks.
    for (const auto& r : l) referidas.push_back(r.substr(20, 14));
    std::sort(referidas.begin(), referidas.end());
    EXPECT_EQ(referidas,
              (std::vector<std::string>{"00000000000061", "00000000000062", "00000600000063"}));
    // Both unreferenced reversals are still written, with zeros as the referred number, but their
    // error rows leave the status at "0".
    EXPECT_EQ(m->STATUS_TXT, "0");
    auto e = linhasErro();
    std::sort(e.begin(), e.end());
    EXPECT_EQ(
        e, (std::vector<std::string>{
               "15|EMPENHO ESTORNO|EMPENHO: 61|EMPENHO ESTORNADO NÃO INFORMADO" + kCorrigeEstornado,
               "15|EMPENHO ESTORNO|EMPENHO: 62|EMPENHO ESTORNADO NÃO ENCONTRADO (CHAVE "
               "999999)" +
                   kCorrigeEstornado,
           }));

    // The reinforcement without a reference is written with zeros too and adds its row after the
    // reversal rows already in the log.
    sagres::EscreveEmpenhoReforco(*m, &erros);
    l = linhas("EmpenhoReforco.txt");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].substr(20, 14), "00000000000064");
    EXPECT_EQ(linhasErro().back(),
              "16|EMPENHO REFORCO|EMPENHO: 64|EMPENHO REFORÇADO NÃO INFORMADO" + kCorrigeReforcado);

    // The module's method, as the run calls it, reports into the run's log too.
    sagres::CriaLogErros(erros);
    m->EmpenhoEstorno(erros);
    EXPECT_EQ(linhas("EmpenhoEstorno.txt").size(), 3u);
    EXPECT_EQ(m->STATUS_TXT, "0");
    EXPECT_EQ(erros.recordCount(), 2);
}

// The only commitment is in February, so all three writers see an empty March.
TEST_F(Empenhos, EmptyPeriodLeavesEmptyFilesWithStatus3) {
    empenho(1301, 70, "2018-02-10", "1000.00");
    for (auto escreve : std::vector<std::function<void()>>{[&] { m->Empenhos(erros); },
                                                           [&] { m->EmpenhoEstorno(erros); },
                                                           [&] { m->EmpenhoReforco(erros); }}) {
        // `ARQUIVOEXPORTAR` is cleared before each writer, so the check after it shows that writer
        // did not set it.
        m->ARQUIVOEXPORTAR = false;
        escreve();
        EXPECT_EQ(m->STATUS_TXT, "3");
        EXPECT_FALSE(m->ARQUIVOEXPORTAR);
    }
    for (const char* nome : {"Empenhos.txt", "EmpenhoEstorno.txt", "EmpenhoReforco.txt"}) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(conteudo(QString::fromLatin1(nome)), "");
    }
}

// The screen runs the writers through their registry, which hands every one the error log.
TEST_F(Empenhos, RegistryInRunOrderWithTheErrorLog) {
    // The registry lists the writers in the order the screen runs them, with the layout number,
    // name and output file each one produces.
    const auto escritores = sagres::LeiautesEmpenhos();
    ASSERT_EQ(escritores.size(), 3u);
    std::vector<std::string> nomes;
    for (const auto& e : escritores)
        nomes.push_back(QString("%1 %2 %3").arg(e.numero).arg(e.nome, e.arquivo).toStdString());
    EXPECT_EQ(nomes, (std::vector<std::string>{"14 Empenhos Empenhos.txt",
                                               "15 EmpenhoEstorno EmpenhoEstorno.txt",
                                               "16 EmpenhoReforco EmpenhoReforco.txt"}));

    empenho(1401, 80, "2018-03-05", "100.00");
    empenho(1402, 81, "2018-03-06", "-10.00", "PKEMPA = 777777");
    empenho(1403, 82, "2018-03-07", "20.00", "PKEMPA = 1401, REFORCO = 'S'");
    std::vector<std::string> status;
    // Each writer gets the same log; the reversal pointing to a missing commitment is still
    // written, so every file has one line, but only layout 15 ends with status "0".
    for (const auto& e : escritores) {
        e.executa(*m, erros);
        status.push_back(m->STATUS_TXT.toStdString());
        EXPECT_EQ(linhas(e.arquivo).size(), 1u);
    }
    EXPECT_EQ(status, (std::vector<std::string>{"1", "0", "1"}));
    EXPECT_EQ(
        linhasErro(),
        (std::vector<std::string>{"15|EMPENHO ESTORNO|EMPENHO: 81|EMPENHO ESTORNADO NÃO ENCONTRADO "
                                  "(CHAVE 777777)" +
                                  kCorrigeEstornado}));
}

}  // namespace
