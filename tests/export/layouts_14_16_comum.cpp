/*
 * Table-driven checks of the helpers that the two commitment files share: the current-year file
 * (ArquivoEmpenho::Exercicio) and the carried-over one (ArquivoEmpenho::Restos). They cover the
 * bidding number and year, the modality code and its field, the commitment type, creditor
 * identification, history text and sub-element codes. Each case names itself with SCOPED_TRACE so
 * that a failing row can be found. The sub-element tests build the module's three-field dataset
 * with TabelaSub, check codes against it and load it from a data packet file in a folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "export/EmpenhoComum.h"
#include "platform/sql/ClientDataset.h"

using namespace sagres;

namespace {

// Builds a QString from UTF-8, so that accented expectations compare as the same text.
QString L(const char* s) { return QString::fromUtf8(s); }

// Bidding process number: the number written and the year derived, one case per row.
TEST(EmpenhoComum, NumeroLicitacao) {
    // Worked case "123/15": the part before the slash is zero-padded to five (00123) and the
    // two-digit year becomes 2015. The two are joined as 001232015, and the year field alone is
    // 2015.
    struct Caso {
        const char* numlic;
        const char* numero;
        const char* ano;
    } const casos[] = {
        {"", "", ""},
        {"123/19", "001232019", "2019"},
        {"123/15", "001232015", "2015"},
        {"7/01", "000072001", "2001"},
        {"45/98", "000451998", "1998"},
        {"123456/15", "234562015", "2015"},  // the last five characters before "/"
        {"7/2019", "7", "9999"},             // a four-digit year leaves the number alone
        {"123/2015", "123", "9999"},
        {"123/", "123", "9999"},   // no year at all
        {"123", "000000123", ""},  // no "/": zero-padded, never cut
        {"1234567890", "1234567890", ""},
        {"12/ 18 ", "000122018", "2018"},    // the year is trimmed
        {"12/18/2", "0122018/2", "2018/2"},  // the characters after the first "/", trimmed
        {"12/1", "000012201", "201"},        // a one-digit year is joined as it is
        {"12/5", "12", "9999"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numlic);
        const NumeroLicitacao n = LeNumeroLicitacao(L(c.numlic));
        EXPECT_EQ(n.numero, L(c.numero));
        EXPECT_EQ(n.ano, L(c.ano));
    }
}

// Modality code and the bidding-number field for both commitment files.
TEST(EmpenhoComum, ModalidadeLicitacao) {
    // Both files agree except for the waivers: dispensa is 9 in the commitments file and 6 in the
    // carried-over one, and inexigibilidade is 9 and 8. Text with no known modality, or in lower
    // case, gives 9.
    struct Caso {
        const char* licit;
        const char* exercicio;  // commitments file
        const char* restos;     // carried-over file
    } const casos[] = {
        {"PREGAO PRESENCIAL", "0", "0"},
        {"CONCORRENCIA", "1", "1"},
        {"TOMADA DE PRECOS", "2", "2"},
        {"CONVITE", "3", "3"},
        {"CONCURSO", "4", "4"},
        {"LEILAO", "5", "5"},
        {"DISPENSA DE LICITACAO", "9", "6"},
        {"INEXIGIBILIDADE", "9", "8"},
        {"", "9", "9"},
        {"OUTROS", "9", "9"},
        {"pregao", "9", "9"},                      // case-sensitive
        {"DISPENSA APOS CONCORRENCIA", "1", "1"},  // the order of the rules decides
        {"CONVITE EM PREGAO", "0", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.licit);
        EXPECT_EQ(ModalidadeLicitacao(L(c.licit), ArquivoEmpenho::Exercicio), L(c.exercicio));
        EXPECT_EQ(ModalidadeLicitacao(L(c.licit), ArquivoEmpenho::Restos), L(c.restos));
    }

    // The field zero-pads the number to nine digits and gives nine zeros for an empty one. It is
    // blank for modality 9 in both files and for 6 in the carried-over file, where 8 keeps the
    // number.
    struct Campo {
        const char* numero;
        const char* modalidade;
        ArquivoEmpenho arquivo;
        const char* esperado;
    } const campos[] = {
        {"001232019", "0", ArquivoEmpenho::Exercicio, "001232019"},
        {"7", "1", ArquivoEmpenho::Exercicio, "000000007"},
        {"", "2", ArquivoEmpenho::Exercicio, "000000000"},
        {"001232019", "9", ArquivoEmpenho::Exercicio, ""},
        {"001232019", "6", ArquivoEmpenho::Exercicio, "001232019"},
        {"001232019", "6", ArquivoEmpenho::Restos, ""},
        {"001232019", "9", ArquivoEmpenho::Restos, ""},
        {"001232019", "8", ArquivoEmpenho::Restos, "001232019"},
    };
    for (const Campo& c : campos) {
        SCOPED_TRACE(std::string(c.numero) + " / " + c.modalidade);
        EXPECT_EQ(CampoNumeroLicitacao(L(c.numero), L(c.modalidade), c.arquivo), L(c.esperado));
    }
}

// Codes match exactly, so lower case or a trailing space gives a single space. EX is blank in the
// commitments file but 1 in the carried-over one.
TEST(EmpenhoComum, TipoEmpenho) {
    struct Caso {
        const char* tpem;
        const char* exercicio;
        const char* restos;
    } const casos[] = {
        {"OR", "1", "1"}, {"AD", "1", "1"}, {"EX", " ", "1"}, {"ES", "2", "2"}, {"RD", "2", "2"},
        {"GL", "3", "3"}, {"AN", " ", " "}, {"", " ", " "},   {"or", " ", " "}, {"OR ", " ", " "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tpem);
        EXPECT_EQ(TipoEmpenho(L(c.tpem), ArquivoEmpenho::Exercicio), L(c.exercicio));
        EXPECT_EQ(TipoEmpenho(L(c.tpem), ArquivoEmpenho::Restos), L(c.restos));
    }
}

// Personnel elements write fourteen zeros and never make the creditor invalid, whatever the
// supplier holds; other elements take the supplier's CPF or CNPJ.
TEST(EmpenhoComum, CredorDosElementosDePessoal) {
    // Each listed element is built as 3.1.90.xx. With an empty CPF/CNPJ and supplier code 77, it
    // still yields fourteen zeros and no error in both files.
    const QString zeros14(14, u'0');
    for (const char* e : {"01", "03", "04", "05", "08", "09", "11", "16", "91", "92"}) {
        const QString c = ClassificacaoElemento("3", "1", "90", L(e));
        SCOPED_TRACE(c.toStdString());
        EXPECT_TRUE(ElementoDePessoal(c));
        for (ArquivoEmpenho a : {ArquivoEmpenho::Exercicio, ArquivoEmpenho::Restos}) {
            const Credor cr = IdentificaCredor(c, QString(), QStringLiteral("77"), 2018, a);
            EXPECT_EQ(cr.identificacao, zeros14);
            EXPECT_FALSE(cr.invalido);
        }
    }
    // Neighbours of the list are ordinary elements.
    for (const char* c : {"3.1.90.13", "3.1.91.11", "3.3.90.11", "3.1.90.1", "3.1.90.110"}) {
        // A different group or modality, or a one- or three-digit element, is not a personnel
        // element.
        SCOPED_TRACE(c);
        EXPECT_FALSE(ElementoDePessoal(L(c)));
    }
}

TEST(EmpenhoComum, CredorFornecedor) {
    struct Caso {
        const char* insmf;
        const char* codif;
        int exercicio;
        const char* identificacao;
        bool invalido;
    } const casos[] = {
        {"10.432.765/0001-54", "12", 2018, "10432765000154", false},
        {"123.456.789-09", "12", 2018, "00012345678909", false},
        {"", "12", 2018, "00000000000012", true},  // 2011 on: code in place, error
        {"   ", "12", 2011, "00000000000012", true},
        {"-", "12", 2018, "00000000000012", true},    // nothing left after cleaning
        {"...", "12", 2018, "00000000000000", true},  // punctuation only: no digits
        {"", "12", 2010, "99999999999999", false},    // up to 2010: fourteen nines
        {"", "12", 2005, "99999999999999", false},
        {"123.456.789-09", "12", 2010, "00012345678909", false},
        // A letter stays where it was typed and is reported in every exercise.
        {"12.845.678/OOO1-54", "12", 2018, "12845678OOO154", true},
        {"705.418.236-7l", "12", 2010, "0007054182367L", true},
        {"ISENTO", "12", 2010, "00000000ISENTO", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.insmf) + " / " + std::to_string(c.exercicio));
        for (ArquivoEmpenho a : {ArquivoEmpenho::Exercicio, ArquivoEmpenho::Restos}) {
            const Credor cr = IdentificaCredor(QStringLiteral("3.3.90.30"), L(c.insmf), L(c.codif),
                                               c.exercicio, a);
            EXPECT_EQ(cr.identificacao, L(c.identificacao));
            EXPECT_EQ(cr.invalido, c.invalido);
        }
    }
}

// The history is upper-cased with accents dropped and CR and LF removed with no space in their
// place (DE and MATERIAL run together). Runs of spaces shrink to one and the text is cut to
// kLarguraHistorico; CR/LF alone gives an empty string. A blank or empty sub-element becomes 999.
TEST(EmpenhoComum, HistoricoESubElemento) {
    EXPECT_EQ(HistoricoEmpenho(L("Aquisição de\r\nmaterial  de   limpeza")),
              L("AQUISICAO DEMATERIAL DE LIMPEZA"));
    EXPECT_EQ(HistoricoEmpenho(QString(600, u'a')).size(), kLarguraHistorico);
    EXPECT_EQ(HistoricoEmpenho(L("\r\n")), QString());

    EXPECT_EQ(SubElemento(L("01")), L("001"));
    EXPECT_EQ(SubElemento(L("5")), L("05"));
    EXPECT_EQ(SubElemento(QString()), L("999"));
    EXPECT_EQ(SubElemento(L("  ")), L("999"));
}

// The sub-element dataset as the module defines it, created with the rows given.
void TabelaSub(platform::sql::ClientDataset& cds,
               std::initializer_list<std::pair<const char*, const char*>> linhas) {
    for (const char* nome : {"ELEMENTO", "SUB", "DESCRICAO"}) {
        platform::sql::FieldDef f;
        f.name = QString::fromLatin1(nome);
        f.type = platform::sql::FieldType::String;
        f.size = 256;
        cds.addField(f);
    }
    cds.createDataSet();
    for (const auto& [e, s] : linhas) {
        cds.append();
        cds.fieldByName("ELEMENTO").setValue(L(e));
        cds.fieldByName("SUB").setValue(L(s));
        cds.fieldByName("DESCRICAO").setValue(L("SUBELEMENTO"));
        cds.post();
    }
}

// The sub-element check against the code table: codes compare as numbers, a missing pair
// falls back to the element's generic "999" when the table has one.
TEST(EmpenhoComum, SubElementoNaTabela) {
    platform::sql::ClientDataset cds;
    TabelaSub(
        cds,
        {{"30", "001"}, {"30", "016"}, {"39", "999"}, {"1", "001"}, {"36 ", " 006"}, {"X", "001"}});
    const TabelaSubElementos t(cds);
    using S = TabelaSubElementos::Situacao;
    // Codes compare as numbers after trimming: 30/01 and 30/1 match 30/001, and 01/001 matches
    // 1/001. 39/005 is missing, but element 39 has 999, so it is Generico. Element 52, an empty
    // code or a non-number gives Invalido.
    struct Caso {
        const char* elemento;
        const char* sub;
        S esperado;
    } const casos[] = {
        {"30", "001", S::Valido},   {"30", "01", S::Valido},    {"30", "1", S::Valido},
        {"30", "016", S::Valido},   {"30", "002", S::Invalido}, {"39", "005", S::Generico},
        {"39", "999", S::Valido},   {"01", "001", S::Valido},   {"1", "001", S::Valido},
        {"36", "006", S::Valido},   {"", "001", S::Invalido},   {"30", "", S::Invalido},
        {"AB", "001", S::Invalido}, {"52", "001", S::Invalido},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.elemento) + " / " + c.sub);
        EXPECT_EQ(t.confere(L(c.elemento), L(c.sub)), c.esperado);
    }
    // A default-constructed table has no rows.
    EXPECT_TRUE(TabelaSubElementos().vazia());
}

// Carrega returns false and leaves the dataset without rows when kArquivoSubElementos is missing
// from the folder. It loads the rows when a saved packet is there, and it throws DatasetError when
// the file is not a data packet.
TEST(EmpenhoComum, CarregaTabelaSubElementos) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The test writes the file at pasta + kArquivoSubElementos, so the folder carries its trailing
    // slash.
    const QString pasta = dir.path() + u'/';
    platform::sql::ClientDataset destino;
    TabelaSub(destino, {});
    EXPECT_FALSE(TabelaSubElementos::Carrega(destino, pasta));  // no file: nothing loaded
    EXPECT_EQ(destino.recordCount(), 0);

    platform::sql::ClientDataset origem;
    TabelaSub(origem, {{"30", "001"}, {"39", "999"}});
    origem.saveToFile(pasta + kArquivoSubElementos);
    ASSERT_TRUE(TabelaSubElementos::Carrega(destino, pasta));
    EXPECT_EQ(destino.recordCount(), 2);
    EXPECT_EQ(TabelaSubElementos(destino).confere("39", "010"),
              TabelaSubElementos::Situacao::Generico);

    QFile ruim(pasta + kArquivoSubElementos);
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ruim.write("<nada/>");
    ruim.close();
    EXPECT_THROW(TabelaSubElementos::Carrega(destino, pasta), platform::sql::DatasetError);
}

// The demo's sub-element table is a data packet the module reads.
TEST(EmpenhoComum, TabelaSubElementosDaDemo) {
    // ORVIK_SOURCE_DIR is a macro defined outside this file, so the demo's table is read where it
    // lies in the source tree. Two-digit sub-elements such as 01 and 99 are accepted against it.
    const QString pasta = QStringLiteral(ORVIK_SOURCE_DIR "/db/demo/tabdef/");
    platform::sql::ClientDataset cds;
    TabelaSub(cds, {});
    ASSERT_TRUE(TabelaSubElementos::Carrega(cds, pasta));
    const TabelaSubElementos t(cds);
    EXPECT_FALSE(t.vazia());
    EXPECT_EQ(t.confere("30", "01"), TabelaSubElementos::Situacao::Valido);
    EXPECT_EQ(t.confere("39", "99"), TabelaSubElementos::Situacao::Generico);
}

}  // namespace
