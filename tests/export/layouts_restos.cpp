// The writers of the carried-over commitment files (RestosInscritos, EstornoRestos,
// PagamentosRestos, ItemPagamentosRestos, RetencaoRestos, LiquidacaoRestos,
// LiquidacaoRestosEstorno) on small fixtures of their own.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <string>
#include <vector>

#include "export/EmpenhoComum.h"
#include "export/EscritorSagres.h"
#include "export/TdmGeraArquivoTxt.h"
#include "export_fixture.h"
#include "shell/BaseDados.h"
#include "shell/Configuracao.h"

namespace {

// Builds a QString from UTF-8 source text.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// PRODU from empenho(), upper-cased and without accents ("Aquisição" → "AQUISICAO", "Câmara" →
// "CAMARA"), as the writers put it in the history field.
const char* kHistorico =
    "AQUISICAO DE MATERIAL DE EXPEDIENTE PARA A CAMARA MUNICIPAL, RESTO A PAGAR DE 2017.";

// Pads with spaces to `largura`. resize() also truncates longer text to exactly that width.
std::string Largura(const char* texto, size_t largura) {
    std::string h(texto);
    h.resize(largura, ' ');
    return h;
}

// A demo installation without movements; the chamber (entity 2) has the carried-over line 601
// (account 321100) with the fund link 001/001, the supplier 601 and commitment 501 (number 45
// of 20/11/2017, unit 0100101, whose authorizer has the CPF 234.567.891-73 and an open term).
// The court's elements 11, 30 and 39 are loaded; the export module works for the chamber.
class Restos : public exporttest::ExportFixture {
protected:
    // The sub-element file is removed from the TD folder, so only tests that call
    // copiaSubElementos see that table. Fichas differ by EXTRA: 601 ('S') is the carried-over
    // line, and 602 ('N') is used for rows the restos writers must ignore. The account CX-2 has
    // CLASSPI 3, which is used for the cash-account case of the items file.
    void SetUp() override {
        abreModulos();
        m->Mexer = m->ANO = "2018";
        m->TIPOENTIDADE = "2";
        m->camposValidacao.Empresa = "2";
        m->DefineFiltroEmpresa();
        mes(1);
        m->cdsElemXML.createDataSet();
        for (const char* codigo : {"11", "30", "39"}) {
            m->cdsElemXML.append();
            m->cdsElemXML.fieldByName("CODIGO").setValue(QString::fromLatin1(codigo));
            m->cdsElemXML.fieldByName("DESCRICAO").setValue(QStringLiteral("ELEMENTO"));
            m->cdsElemXML.post();
        }
        QFile::remove(shell::RetornaCaminho("TD") + sagres::kArquivoSubElementos);

        for (const char* tabela : {"RATEIO_PAGAMENTO", "RECEIT", "DESSUB", "DESPES"})
            sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabela)));
        sql("UPDATE OR INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA, VINGRUPO, VINCODIGO) "
            "VALUES (601, 2, '321100', 'S', '001', '001') MATCHING (FICHA)");
        sql("UPDATE OR INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA, VINGRUPO, VINCODIGO) "
            "VALUES (602, 2, '333903', 'N', '001', '001') MATCHING (FICHA)");
        sql("UPDATE OR INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) "
            "VALUES ('001', '001', 'RECURSOS ORDINÁRIOS') MATCHING (VINGRUPO, VINCODIGO)");
        sql("UPDATE OR INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) "
            "VALUES ('2005', 'MANUTENÇÃO DA CÂMARA', '2') MATCHING (PROJATIV)");
        sql("UPDATE OR INSERT INTO DESFOR (CODIF, INSMF, NOME) "
            "VALUES (601, '12.845.678/0001-54', 'PAPELARIA AGRESTE') MATCHING (CODIF)");
        sql("INSERT INTO DESCON (CONTA, BALCO, EMPRESA, CLASSPI) VALUES ('15.876-7', '311201', 2, "
            "'1')");
        sql("INSERT INTO DESCON (CONTA, BALCO, EMPRESA, CLASSPI) VALUES ('CX-2', '311100', 2, "
            "'3')");
        empenho(501, 45);
    }

    void mes(int n) {
        periodo(n);
        // The output path ends in the month with two digits; for example mes(3) gives
        // ".../0011020203".
        m->CaminhoTXT = saida.path() + "/00110202" + QString::number(n).rightJustified(2, u'0');
    }

    // A carried-over commitment; `mais` holds extra "COLUMN = value" pairs.
    void empenho(int pkemp, int nempg, const QString& mais = {}) {
        sql(QStringLiteral(
                "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, CODLO_ANT, CFPRO_ANT, CATEC_ANT, "
                "LICIT, PROCLIC, TPEM, DATAE, DTLIQ, VADEM, PRODU, VINGRUPO, VINCODIGO) VALUES "
                "(%1, %2, 601, 601, '0100101', '01.031.0005.2005', '3.3.90.30.16', "
                "'PREGÃO PRESENCIAL', '123/15', 'EX', '2017-11-20', '2017-12-10', 1500.00, "
                "'Aquisição de material de expediente para a Câmara Municipal, resto a pagar de "
                "2017.', '001', '001')")
                .arg(pkemp)
                .arg(nempg));
        // The extra columns are applied by an UPDATE after the insert, so a case can override any
        // column, NEMPG included, or set it to NULL.
        if (!mais.isEmpty())
            sql(QStringLiteral("UPDATE DESPES SET %1 WHERE PKEMP = %2").arg(mais).arg(pkemp));
    }
    void pagamento(int id, int pkemp, const char* conta, const char* valor,
                   const char* data = "2018-03-10", const char* cheque = "000123") {
        // PKEMP and NEMPG are copied from DESPES by the SELECT, so the commitment must be inserted
        // first or no payment row is created. ID and ORDPG share the same value.
        sql(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, "
                           "EMPRESA, CONTA, CHEQN, VALOR, DTLAN) SELECT %1, %1, 1, PKEMP, NEMPG, "
                           "1, 2, '%2', '%3', %4, '%5' FROM DESPES WHERE PKEMP = %6")
                .arg(id)
                .arg(QString::fromLatin1(conta), QString::fromLatin1(cheque),
                     QString::fromLatin1(valor), QString::fromLatin1(data))
                .arg(pkemp));
    }
    void liquidacao(int pkemp, int numsub, const char* numsuba, const char* valor,
                    const char* data) {
        // `numsuba` is inserted unquoted, so "NULL" leaves it null. A number links the row to an
        // earlier NUMSUB, which is how the reversal tests build their rows.
        sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, VADEM, DATAE) "
                           "VALUES (%1, %2, %3, %4, '%5')")
                .arg(pkemp)
                .arg(numsub)
                .arg(QString::fromLatin1(numsuba), QString::fromLatin1(valor),
                     QString::fromLatin1(data)));
    }

    // Each record must end in CRLF. Splitting on '\n' and chopping one character removes the '\r',
    // and the empty piece after the last line is skipped.
    std::vector<std::string> linhas(const QString& nome) const {
        std::vector<std::string> r;
        const QByteArray tudo = conteudo(nome);
        EXPECT_TRUE(tudo.isEmpty() || tudo.endsWith("\r\n")) << nome.toStdString();
        for (const QByteArray& l : tudo.split('\n'))
            if (!l.isEmpty()) r.push_back(l.chopped(1).toStdString());
        return r;
    }
    // The error rows as "SEQ|TIPO|ID|ERRO", in the log's order.
    std::vector<std::string> linhasErro() {
        std::vector<std::string> r;
        // Walks the error dataset from its first row.
        for (erros.first(); !erros.eof(); erros.next())
            r.push_back((erros.fieldByName("SEQ").asString() + '|' +
                         erros.fieldByName("TIPO").asString() + '|' +
                         erros.fieldByName("ID").asString() + '|' +
                         erros.fieldByName("ERRO").asString())
                            .toStdString());
        return r;
    }
    void copiaSubElementos() {
        const QString td = shell::RetornaCaminho("TD");
        ASSERT_TRUE(QFile::copy(
            QStringLiteral(ORVIK_SOURCE_DIR "/db/demo/tabdef/") + sagres::kArquivoSubElementos,
            td + sagres::kArquivoSubElementos));
    }
    // Returns the first RestosInscritos record, or an empty string when the file has no lines.
    std::string restos() {
        sagres::CriaLogErros(erros);
        m->RestosInscritos(erros);
        const auto l = linhas("RestosInscritos.txt");
        return l.empty() ? std::string() : l[0];
    }
};

// ---------------------------------------------------------------- RestosInscritos

// Field offsets (0-based) of RestosInscritos.txt.
constexpr size_t kSub = 48, kModalidade = 51, kTipo = 63, kCredor = 598, kOrdenador = 650,
                 kLicitacao = 661;

// The fields trace as follows. The unit 0100101 is zero-padded to 10. "01.031.0005.2005" becomes
// 01, 031, 0005, 002005, followed by the project type "2". "3.3.90.30.16" becomes 3, 3, 90, 30,
// 016. TPEM 'EX' becomes "1". The CNPJ keeps only its digits. "PREGÃO PRESENCIAL" gives modality
// "00", and "123/15" gives 00123 followed by 2015. The total is 686 characters.
TEST_F(Restos, GoldenRecordOfTheCarriedOverCommitments) {
    copiaSubElementos();
    const std::string registro = std::string("000000") + "2017" + "0000100101" + "01" + "031" +
                                 "0005" + "002005" + "2" + "000000" + "3" + "3" + "90" + "30" +
                                 "016" + "00" + "0000000045" + "1" + "20112017" +
                                 "0000000001500,00" + Largura(kHistorico, 510) + "12845678000154" +
                                 "001001" + "0000000001500,00" + "0000000000000,00" +
                                 "23456789173" + "001232015" + "30" + "00000000" + "000000";
    ASSERT_EQ(registro.size(), 686u);
    sagres::CriaLogErros(erros);
    m->RestosInscritos(erros);
    EXPECT_EQ(conteudo("RestosInscritos.txt").toStdString(), registro + "\r\n");
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_TRUE(m->ARQUIVOEXPORTAR);
    EXPECT_TRUE(linhasErro().empty());
    // The exercise year must be unchanged after the writer has run.
    EXPECT_EQ(m->ANO, "2018");
}

// Outside January the writer writes nothing yet reports status "1" and does not mark the file for
// export.
TEST_F(Restos, SentOnlyInJanuaryAndNothingToSend) {
    mes(3);
    sagres::CriaLogErros(erros);
    m->RestosInscritos(erros);
    EXPECT_EQ(conteudo("RestosInscritos.txt"), QByteArray());
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_FALSE(m->ARQUIVOEXPORTAR);

    mes(1);
    // In January, a commitment fully paid before 2018 leaves nothing to send, giving status "3".
    sql("UPDATE DESPES SET DTPAG = '2017-12-20', VAPAG = 1500.00");  // paid before 2018
    m->RestosInscritos(erros);
    EXPECT_EQ(conteudo("RestosInscritos.txt"), QByteArray());
    EXPECT_EQ(m->STATUS_TXT, "3");
    EXPECT_FALSE(m->ARQUIVOEXPORTAR);
}

// The traces run like this. "7/01" gives 00007 then 2001, and "45/98" gives 00045 then 1998.
// "123456/15" keeps only the last five digits of the number, 23456. A four-digit year ("123/2015")
// and a number without a year ("123") both give 000000123. DISPENSA and CHAMADA PUBLICA leave the
// field blank.
TEST_F(Restos, BiddingNumberAndModality) {
    struct Caso {
        const char* licit;
        const char* proclic;
        const char* modalidade;
        const char* numero;
    } const casos[] = {
        {"PREGÃO", "123/15", "00", "001232015"},
        {"CONCORRENCIA", "7/01", "01", "000072001"},
        {"TOMADA DE PRECOS", "45/98", "02", "000451998"},
        {"CONVITE", "123456/15", "03", "234562015"},
        {"LEILAO", "123/2015", "05", "000000123"},
        {"INEXIGIBILIDADE", "123", "08", "000000123"},
        {"DISPENSA", "123/15", "06", "         "},
        {"CHAMADA PUBLICA", "123/15", "09", "         "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.licit);
        sql(QStringLiteral("UPDATE DESPES SET LICIT = '%1', PROCLIC = '%2'")
                .arg(U(c.licit), QString::fromLatin1(c.proclic)));
        const std::string r = restos();
        ASSERT_EQ(r.size(), 686u);
        EXPECT_EQ(r.substr(kModalidade, 2), c.modalidade);
        EXPECT_EQ(r.substr(kLicitacao, 9), c.numero);
    }
}

// For TPEM, 'GL' gives "3", 'RD' gives "2" and any other unknown type a blank, while 'EX' gives
// "1" in the golden record. A missing sub-element, or one absent from the copied table, is written
// as 999.
TEST_F(Restos, CommitmentTypeAndSubElement) {
    copiaSubElementos();
    struct Caso {
        const char* nome;
        const char* mais;
        size_t posicao;
        const char* esperado;
    } const casos[] = {
        {"global", "TPEM = 'GL'", kTipo, "3"},
        {"estimated", "TPEM = 'RD'", kTipo, "2"},
        {"other type", "TPEM = 'AN'", kTipo, " "},
        {"no sub-element", "CATEC_ANT = '3.3.90.39'", kSub, "999"},
        {"generic sub-element", "CATEC_ANT = '3.3.90.39.88'", kSub, "999"},
        {"sub-element of the table", "CATEC_ANT = '3.3.90.39.05'", kSub, "005"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case resets both columns first, so no change carries over from the previous case.
        sql("UPDATE DESPES SET TPEM = 'EX', CATEC_ANT = '3.3.90.30.16'");
        sql(QStringLiteral("UPDATE DESPES SET %1").arg(QString::fromLatin1(c.mais)));
        const std::string r = restos();
        EXPECT_EQ(r.substr(c.posicao, std::string(c.esperado).size()), c.esperado);
        EXPECT_TRUE(linhasErro().empty());
    }
}

// For element 11, a supplier without a document gives fourteen zeros and no error.
TEST_F(Restos, PersonnelElementHasNoCreditor) {
    sql("UPDATE DESFOR SET INSMF = NULL WHERE CODIF = 601");
    sql("UPDATE DESPES SET CATEC_ANT = '3.1.90.11.00'");
    const std::string r = restos();
    EXPECT_EQ(r.substr(kCredor, 14), "00000000000000");
    EXPECT_TRUE(linhasErro().empty());
    EXPECT_EQ(m->STATUS_TXT, "1");
}

TEST_F(Restos, UnitOfTheNinetyNineSeriesGivesOnlyItsUnitError) {
    // Without supplier document, authorizer or classification: none of that is reported.
    sql("UPDATE DESFOR SET INSMF = NULL WHERE CODIF = 601");
    sql("UPDATE DESPES SET CODLO_ANT = '9900101', CFPRO_ANT = NULL");
    const std::string r = restos();
    EXPECT_EQ(linhasErro(),
              (std::vector<std::string>{
                  U("24|RESTOS INSCRITOS|EMPENHO: 45  - ENTIDADE: 2|EMPENHO/ENTIDADE - "
                    "UNIDADE ORÇAMENTÁRIA INVÁLIDA")
                      .toStdString()}));
    // Here the creditor field is blank instead of zeros, and the unit is still written as stored.
    EXPECT_EQ(r.substr(kCredor, 14), std::string(14, ' '));
    EXPECT_EQ(r.substr(10, 10), "0009900101");
    EXPECT_EQ(m->STATUS_TXT, "0");
}

// Each case starts from an empty DESPES with a fresh PKEMP from 701 onward. Only the first error
// row is compared. An empty supplier document is reported under the supplier code 601 instead of
// the commitment.
TEST_F(Restos, ErrorRows) {
    copiaSubElementos();
    const QString id = QStringLiteral("EMPENHO: 45  - ENTIDADE: 2");
    const char* kEmpenhos = "INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\"";
    const QString kHistoricoSolucao = U(kEmpenhos) + U(", ALTERE E CORRIJA O HISTORICO DE DESPESA");
    struct Caso {
        const char* mais;   // on the commitment
        const char* insmf;  // the supplier's document
        QString esperado;   // the first error row: ID|ERRO|SOLUCAO ("ID" the commitment's)
    } const casos[] = {
        {"CODLO_ANT = NULL", "12.845.678/0001-54",
         U("ID|EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA|") + U(kEmpenhos) +
             U(", ALTERE E CORRIJA A UNIDADE ORÇAMENTÁRIA")},
        {"NEMPG = 45", "",
         "601|CPF/CNPJ CREDOR INVALIDO|INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, "
         "3-FORNECEDORES"},
        {"CODLO_ANT = '0200401'", "12.845.678/0001-54",
         U("0200401|UNIDADE ORÇ. SEM ORDENADOR DE DESPESA|INFORME NESSE MÓDULO NO MENU "
           "\"CADASTROS AUXILIARES\"> \"CADASTRO DE ORDENADORES DE DESPESA")},
        {"CFPRO_ANT = '01.031.0005'", "12.845.678/0001-54",
         "ID|EMPENHO - FUNCAO, SUB, PROG,PROJATIV IVALIDO|" + U(kEmpenhos)},
        {"CFPRO_ANT = '01.031.0005.7777'", "12.845.678/0001-54",
         "ID|EMPENHO - PROJETO ATIVIDADE INVALIDO(7777)|" + U(kEmpenhos)},
        {"CATEC_ANT = '3.3.90.77.00'", "12.845.678/0001-54",
         U("ID|ELEMENTO DE DESPESA INVÁLIDO|") + U(kEmpenhos) +
             U(", ALTERE E CORRIJA O ELEMENTO DE DESPESA")},
        {"PRODU = NULL", "12.845.678/0001-54",
         U("ID|HISTÓRICO É DE PREENCHIMENTO OBRIGATÓRIO|") + kHistoricoSolucao},
        {"PRODU = 'Material de expediente.'", "12.845.678/0001-54",
         U("ID|HISTÓRIO MENOR QUE 50 CARACTERES|") + kHistoricoSolucao},
        {"CATEC_ANT = '3.3.90.30.88'", "12.845.678/0001-54",
         U("45|SUBELEMENTO INFORMADO NO EMPENHO - [3.3.90.30 (088) ] NÃO É VÁLIDO|INFORME NO "
           "MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS")},
    };
    int pkemp = 700;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mais);
        sql("DELETE FROM DESPES");
        empenho(++pkemp, 45, QString::fromLatin1(c.mais));
        sql(QStringLiteral("UPDATE DESFOR SET INSMF = '%1' WHERE CODIF = 601")
                .arg(QString::fromLatin1(c.insmf)));
        const std::string r = restos();
        EXPECT_EQ(r.size(), 686u);  // the record is written all the same
        ASSERT_GT(erros.recordCount(), 0);
        erros.first();
        QString esperado = c.esperado;
        // "ID" is replaced by the commitment's identifier for the rows that use it.
        if (esperado.startsWith("ID|")) esperado.replace(0, 2, id);
        EXPECT_EQ(erros.fieldByName("SEQ").asString() + '|' + erros.fieldByName("TIPO").asString() +
                      '|' + erros.fieldByName("ID").asString() + '|' +
                      erros.fieldByName("ERRO").asString() + '|' +
                      erros.fieldByName("SOLUCAO").asString(),
                  "24|RESTOS INSCRITOS|" + esperado);
        EXPECT_EQ(m->STATUS_TXT, "0");
    }
}

// ------------------------------------------------------------- EstornoRestos

TEST_F(Restos, GoldenRecordOfTheReversals) {
    // Rows 502 and 503 point through PKEMPA to the carried-over 501. Row 504 has ficha 602 and no
    // PKEMPA, so it is not written. Amounts lose their sign, the history is upper-cased without
    // accents, and a NULL history is written as "NAO INFORMADO". The width is
    // 6+4+10+10+7+8+16+120+1+6 = 188.
    mes(3);
    sql("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CODLO_ANT, DATAE, VADEM, PRODU) "
        "VALUES (502, 501, 46, 601, 601, '0100101', '2018-03-12', -100.00, "
        "'Anulação parcial: material entregue a menor.')");
    sql("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CODLO_ANT, DATAE, VADEM, PRODU) "
        "VALUES (503, 501, 47, 601, 601, '0100101', '2018-03-13', -50.00, NULL)");
    sql("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, CODLO_ANT, DATAE, VADEM, PRODU) "
        "VALUES (504, NULL, 48, 602, 601, '0100101', '2018-03-13', -70.00, 'Do exercício')");
    m->EstornoRestos();
    const std::string inicio = std::string("000000") + "2017" + "0000100101" + "0000000045";
    const std::string r1 = inicio + "0000046" + "12032018" + "0000000000100,00" +
                           Largura("ANULACAO PARCIAL: MATERIAL ENTREGUE A MENOR.", 120) + "0" +
                           "000000";
    const std::string r2 = inicio + "0000047" + "13032018" + "0000000000050,00" +
                           Largura("NAO INFORMADO", 120) + "0" + "000000";
    ASSERT_EQ(r1.size(), 188u);
    const auto l = linhas("EstornoRestos.txt");
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], r1);
    EXPECT_EQ(l[1], r2);
    EXPECT_EQ(m->STATUS_TXT, "1");
}

// ---------------------------------------------------- PagamentosRestos and items

TEST_F(Restos, GoldenRecordsOfThePaymentsAndTheirItems) {
    // Only the positive payment of 300 is written. The payment ID 12 is padded to "0000012".
    mes(3);
    pagamento(12, 501, "15.876-7", "300.00");
    pagamento(13, 501, "15.876-7", "-300.00");  // a reversal is not a payment
    m->PagamentosRestos(erros);
    const std::string pagamento = std::string("000000") + "2017" + "0000100101" + "0000000045" +
                                  "0000012" + "10032018" + "000000";
    ASSERT_EQ(pagamento.size(), 51u);
    EXPECT_EQ(conteudo("PagamentosRestos.txt").toStdString(), pagamento + "\r\n");

    // "15.876-7" keeps its digits, right-aligned in 12 zeros. Cheque 000123, fund 001001, class
    // "1" and item number 0000001 follow.
    m->ItemPagamentosRestos(erros);
    const std::string item = std::string("000000") + "2017" + "0000100101" + "0000000045" +
                             "0000012" + "0000000000300,00" + "000000158767" + "000123" +
                             "00000000000" + "000" + "000000" + "000000000000" + "001001" + "1" +
                             "0000001" + "000000";
    ASSERT_EQ(item.size(), 123u);
    EXPECT_EQ(conteudo("ItemPagamentosRestos.txt").toStdString(), item + "\r\n");
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_TRUE(linhasErro().empty());
}

TEST_F(Restos, ItemsOfOnePaymentNumberedTogether) {
    // The family's split rows may repeat a payment's ID over several cheques and accounts.
    sql("ALTER TABLE RATEIO_PAGAMENTO DROP CONSTRAINT PK_RATEIO_PAGAMENTO");
    mes(3);
    empenho(505, 44);
    pagamento(5, 501, "15.876-7", "10.00", "2018-03-10", "000001");
    pagamento(5, 501, "CX-2", "30.00", "2018-03-10", "000003");
    pagamento(4, 505, "15.876-7", "40.00");
    pagamento(5, 501, "15.876-7", "20.00", "2018-03-10", "000002");
    pagamento(6, 501, "15.876-7", "50.00");
    empenho(507, 45, "CODLO_ANT = '0100102'");  // the same number in another unit
    pagamento(7, 507, "15.876-7", "60.00");
    m->ItemPagamentosRestos(erros);
    const auto l = linhas("ItemPagamentosRestos.txt");
    ASSERT_EQ(l.size(), 6u);
    // Unit, commitment, payment and item, in the file's order.
    std::vector<std::string> itens;
    // The offsets give the last seven unit digits (13), the last four commitment digits (26), the
    // payment (30) and the item (110).
    for (const auto& r : l)
        itens.push_back(r.substr(13, 7) + ' ' + r.substr(26, 4) + ' ' + r.substr(30, 7) + ' ' +
                        r.substr(110, 7));
    EXPECT_EQ(itens, (std::vector<std::string>{
                         "0100101 0044 0000004 0000001",
                         "0100101 0045 0000005 0000001",
                         "0100101 0045 0000005 0000002",
                         "0100101 0045 0000005 0000003",
                         "0100101 0045 0000006 0000001",
                         "0100102 0045 0000007 0000001",
                     }));
    // The payment through the cash group's account: account as zeros, class 1.
    std::vector<std::string> contas;
    // The order of items inside payment 5 is not checked, so its three accounts are sorted before
    // comparing.
    for (size_t i = 1; i < 4; ++i)
        contas.push_back(l[i].substr(53, 12) + ' ' + l[i].substr(109, 1));
    std::sort(contas.begin(), contas.end());
    EXPECT_EQ(contas,
              (std::vector<std::string>{"000000000000 1", "000000158767 1", "000000158767 1"}));
}

// A commitment without a unit is reported once by each writer, under sequence 26 for the payments
// file and 27 for the items file. A vínculo group and code that are unusable are reported only by
// the items file. Both records are still written, and the status is "0".
TEST_F(Restos, PaymentErrorRows) {
    mes(3);
    sql("UPDATE OR INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) "
        "VALUES ('AAA', 'BBB', 'SEM CÓDIGO') MATCHING (VINGRUPO, VINCODIGO)");
    empenho(505, 50, "CODLO_ANT = NULL");
    empenho(506, 51, "VINGRUPO = 'AAA', VINCODIGO = 'BBB'");
    pagamento(20, 505, "15.876-7", "10.00");
    pagamento(21, 506, "15.876-7", "10.00");
    m->PagamentosRestos(erros);
    EXPECT_EQ(m->STATUS_TXT, "0");
    EXPECT_EQ(linhas("PagamentosRestos.txt").size(), 2u);
    m->ItemPagamentosRestos(erros);
    EXPECT_EQ(m->STATUS_TXT, "0");
    EXPECT_EQ(linhas("ItemPagamentosRestos.txt").size(), 2u);
    EXPECT_EQ(linhasErro(),
              (std::vector<std::string>{
                  U("26|PAGAMENTOSRESTOS|EMPENHO: 50|UNINADE NÃO INFORMADA NO CADASTRO DO "
                    "EMPENHO")
                      .toStdString(),
                  U("27|PAGAMENTOS RESTOS|EMPENHO: 50|UNINADE NÃO INFORMADA NO CADASTRO DO "
                    "EMPENHO")
                      .toStdString(),
                  U("27|PAGAMENTOS RESTOS|EMPENHO: 51|RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO "
                    "NÃO PREENCHIDOS")
                      .toStdString(),
              }));
}

// -------------------------------------------------------------- RetencaoRestos

class Retencoes : public Restos {
protected:
    // Receipt fichas 611, 612 and 613 carry three revenue codes, and March has payment 12 of
    // commitment 501.
    void SetUp() override {
        Restos::SetUp();
        mes(3);
        sql("UPDATE OR INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA) "
            "VALUES (611, '1113.05.1.1.00.00', 2, 'N') MATCHING (FICHA)");
        sql("UPDATE OR INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA) "
            "VALUES (612, '1112.04.0.0.00.00', 2, 'N') MATCHING (FICHA)");
        sql("UPDATE OR INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA) "
            "VALUES (613, '1113.03.1.1.00.00', 2, 'N') MATCHING (FICHA)");
        pagamento(12, 501, "15.876-7", "300.00");
    }
    // A withholding dated 10/03/2018 against commitment `pkemp`.
    void retencao(int ficha, int pkemp, const char* valor) {
        sql(QStringLiteral("INSERT INTO RECEIT (FICHA, VAREC, DTLAN, PKEMP) "
                           "VALUES (%1, %2, '2018-03-10', %3)")
                .arg(ficha)
                .arg(QString::fromLatin1(valor))
                .arg(pkemp));
    }
};

// The two withholdings on ficha 611 are summed to 22,50 under kind "01" and entry kind "1". The
// payment ID comes from the items run just before.
TEST_F(Retencoes, GoldenRecordWithThePaymentOfTheItemsFile) {
    retencao(611, 501, "15.00");
    retencao(611, 501, "7.50");
    m->ItemPagamentosRestos(erros);
    m->RetencaoRestos();
    const std::string registro = std::string("000000") + "2017" + "0000100101" + "0000000045" +
                                 "0000012" + "0000000000022,50" + "01" + "1" + "000000";
    ASSERT_EQ(registro.size(), 62u);
    EXPECT_EQ(conteudo("RetencaoRestos.txt").toStdString(), registro + "\r\n");
    EXPECT_EQ(m->STATUS_TXT, "1");
}

// Commitments 505 and 506 have no payments, so their payment is "0000000". For ficha 612 the kind
// is "02". For ficha 613, 10 and -25 sum to -15, written as 15,00 with kind "05" and entry kind
// "2".
TEST_F(Retencoes, KindsOfWithholdingAndReversedSums) {
    empenho(505, 50);
    empenho(506, 51);
    retencao(612, 505, "10.00");
    retencao(613, 506, "10.00");
    retencao(613, 506, "-25.00");
    m->ItemPagamentosRestos(erros);
    m->RetencaoRestos();
    const auto l = linhas("RetencaoRestos.txt");
    ASSERT_EQ(l.size(), 2u);
    std::vector<std::string> campos;  // commitment, payment, amount, kind, kind of entry
    for (const auto& r : l)
        campos.push_back(r.substr(26, 4) + ' ' + r.substr(30, 7) + ' ' + r.substr(37, 16) + ' ' +
                         r.substr(53, 2) + ' ' + r.substr(55, 1));
    std::sort(campos.begin(), campos.end());
    EXPECT_EQ(campos, (std::vector<std::string>{"0050 0000000 0000000000010,00 02 1",
                                                "0051 0000000 0000000000015,00 05 2"}));
}

// The payment ID comes only from the items file of the same run: alone, after a run of the
// items file that found nothing, or after the screen started a new run, it is "0000000".
TEST_F(Retencoes, PaymentOnlyFromTheItemsFileOfThisRun) {
    retencao(611, 501, "15.00");
    auto pagamentoEscrito = [this] {
        m->RetencaoRestos();
        const auto l = linhas("RetencaoRestos.txt");
        return l.size() == 1 ? l[0].substr(30, 7) : std::string("<linhas>");
    };
    EXPECT_EQ(pagamentoEscrito(), "0000000");  // the items file has not run

    m->ItemPagamentosRestos(erros);
    EXPECT_EQ(pagamentoEscrito(), "0000012");

    mes(2);
    m->ItemPagamentosRestos(erros);  // nothing in February
    EXPECT_EQ(m->STATUS_TXT, "3");
    mes(3);
    EXPECT_EQ(pagamentoEscrito(), "0000000");

    m->ItemPagamentosRestos(erros);
    // Clearing the collected IDs removes what the items run left for this writer.
    m->IdsPagamentosRestos.clear();  // what the export screen does when a run starts
    EXPECT_EQ(pagamentoEscrito(), "0000000");
}

// ------------------------------------------------- LiquidacaoRestos and reversals

TEST_F(Restos, GoldenRecordsOfTheLiquidations) {
    // Only the March liquidation of the carried-over line is written. The February row and the row
    // on ficha 602 are not. The fields are NUMSUB 3, the date, 700,00, "9", 44 zeros, the fund and
    // the 510-character history. The width is 628.
    mes(3);
    liquidacao(501, 3, "NULL", "700.00", "2018-03-15");
    liquidacao(501, 2, "NULL", "100.00", "2018-02-15");  // another month
    empenho(505, 50, "FICHA = 602");                     // of the exercise
    liquidacao(505, 1, "NULL", "80.00", "2018-03-15");
    m->LiquidacaoRestos();
    const std::string registro = std::string("000000") + "2017" + "0000100101" + "0000000045" +
                                 "0000003" + "15032018" + "0000000000700,00" + "9" +
                                 std::string(44, '0') + "001001" + Largura(kHistorico, 510) +
                                 "000000";
    ASSERT_EQ(registro.size(), 628u);
    EXPECT_EQ(conteudo("LiquidacaoRestos.txt").toStdString(), registro + "\r\n");
    EXPECT_EQ(m->STATUS_TXT, "1");
    EXPECT_TRUE(m->ARQUIVOEXPORTAR);
}

TEST_F(Restos, HistoryOfTheLiquidations) {
    mes(3);
    liquidacao(501, 3, "NULL", "700.00", "2018-03-15");
    // 600 characters, which is more than the 510 the history field holds.
    const std::string longo(600, 'A');
    struct Caso {
        const char* nome;
        QString produ;
        std::string esperado;
    } const casos[] = {
        {"none", "NULL", Largura("NADA INFORMADO", 510)},
        {"only what cleaning removes", "'-- --'", Largura("NADA INFORMADO", 510)},
        {"600 characters", "'" + QString::fromStdString(longo) + "'", std::string(510, 'A')},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("UPDATE DESPES SET PRODU = " + c.produ);
        m->LiquidacaoRestos();
        const auto l = linhas("LiquidacaoRestos.txt");
        ASSERT_EQ(l.size(), 1u);
        // The history starts at 6+4+10+10+7+8+16+1+44+6 = 112.
        EXPECT_EQ(l[0].substr(112, 510), c.esperado);
    }
}

TEST_F(Restos, GoldenRecordOfTheLiquidationReversals) {
    mes(3);
    // The February liquidation 3 is reversed in March by row 4 (NUMSUBA 3, -200), and only that
    // March reversal is written. The width is 6+4+10+10+7+8+16+150+6 = 217.
    liquidacao(501, 3, "NULL", "700.00", "2018-02-15");
    liquidacao(501, 4, "3", "-200.00", "2018-03-20");
    // Two later rows that name the reversal: it is still summed once.
    liquidacao(501, 5, "4", "-1.00", "2018-04-02");
    liquidacao(501, 6, "4", "-2.00", "2018-04-03");
    m->LiquidacaoRestosEstorno();
    const std::string registro = std::string("000000") + "2017" + "0000100101" + "0000000045" +
                                 "0000004" + "20032018" + "0000000000200,00" +
                                 Largura("NADA INFORMADO", 150) + "000000";
    ASSERT_EQ(registro.size(), 217u);
    EXPECT_EQ(conteudo("LiquidacaoRestosEstorno.txt").toStdString(), registro + "\r\n");
    EXPECT_EQ(m->STATUS_TXT, "1");

    // With liquidation 3 in February and row 4 a reversal, March has no liquidation, giving status
    // "3".
    m->LiquidacaoRestos();  // the reversal is no liquidation
    EXPECT_EQ(conteudo("LiquidacaoRestos.txt"), QByteArray());
    EXPECT_EQ(m->STATUS_TXT, "3");
}

TEST_F(Restos, CommitmentNumberByTheEntitysFormat) {
    // "D": the year and the last three digits of a number that carries its year.
    m->DefineFormatoEmpenho("D");  // as the cheque-payment check leaves it for the run
    // 20170045 is written as the year 2017 and "045", zero-padded to ten characters in the
    // commitment field at offset 20.
    sql("UPDATE DESPES SET NEMPG = 20170045");
    mes(3);
    liquidacao(501, 3, "NULL", "700.00", "2018-03-15");
    m->LiquidacaoRestos();
    const auto l = linhas("LiquidacaoRestos.txt");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].substr(20, 10), "0002017045");
}

}  // namespace
