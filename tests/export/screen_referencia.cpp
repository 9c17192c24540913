/*
 * Tests for the sagres export helpers. PeriodoDaReferencia turns a reference code and a year into
 * the run's period: quoted start and end dates, the end as a QDate, the month code and two option
 * flags. PrefixoArquivos builds file-name prefixes, and its test takes the end date from
 * PeriodoDaReferencia. The remaining tests each check one helper on its own: line counting, size
 * captions, numeric code parsing, and the per-reference file sequences with their captions and
 * names.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>

#include "export/ReferenciaSagres.h"
#include "export/SequenciaSagres.h"
#include "platform/sql/Errors.h"

namespace {

// Converts the test's literals as UTF-8, so captions with accented letters compare equal to what
// the helpers return.
QString U8(const char* s) { return QString::fromUtf8(s); }

// One expected period. sDtIni and sDtFim are the quoted dd.mm.yyyy texts, dtFim is the same end as
// a date, and vMES stays empty for reference "13".
struct CasoPeriodo {
    const char* referencia;
    const char* ano;
    const char* sDtIni;
    const char* sDtFim;
    QDate dtFim;
    const char* vMES;
    bool inicial;
    bool elenco;
};

// Every reference of the combo gives the period the run uses: day 01 in every month (January
// too), the month's last day (29 in a leap February), 31 December on both ends for "13", and
// the two options as each reference presets them.
TEST(PeriodoDaReferencia, EveryReference) {
    const CasoPeriodo casos[] = {
        {"01", "2018", "'01.01.2018'", "'31.01.2018'", {2018, 1, 31}, "01", false, true},
        {"02", "2018", "'01.02.2018'", "'28.02.2018'", {2018, 2, 28}, "02", true, false},
        {"02", "2020", "'01.02.2020'", "'29.02.2020'", {2020, 2, 29}, "02", true, false},
        {"03", "2019", "'01.03.2019'", "'31.03.2019'", {2019, 3, 31}, "03", true, false},
        {"04", "2018", "'01.04.2018'", "'30.04.2018'", {2018, 4, 30}, "04", true, false},
        {"05", "2018", "'01.05.2018'", "'31.05.2018'", {2018, 5, 31}, "05", true, false},
        {"06", "2018", "'01.06.2018'", "'30.06.2018'", {2018, 6, 30}, "06", true, false},
        {"07", "2018", "'01.07.2018'", "'31.07.2018'", {2018, 7, 31}, "07", true, false},
        {"08", "2018", "'01.08.2018'", "'31.08.2018'", {2018, 8, 31}, "08", true, false},
        {"09", "2018", "'01.09.2018'", "'30.09.2018'", {2018, 9, 30}, "09", true, false},
        {"10", "2018", "'01.10.2018'", "'31.10.2018'", {2018, 10, 31}, "10", true, false},
        {"11", "2018", "'01.11.2018'", "'30.11.2018'", {2018, 11, 30}, "11", true, false},
        {"12", "2018", "'01.12.2018'", "'31.12.2018'", {2018, 12, 31}, "12", true, false},
        {"13", "2019", "'31.12.2019'", "'31.12.2019'", {2019, 12, 31}, "", true, false},
    };
    for (const CasoPeriodo& c : casos) {
        SCOPED_TRACE(std::string(c.referencia) + "/" + c.ano);
        const auto p = sagres::PeriodoDaReferencia(c.referencia, c.ano);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->sDtIni, c.sDtIni);
        EXPECT_EQ(p->sDtFim, c.sDtFim);
        EXPECT_EQ(p->DtFim, c.dtFim);
        EXPECT_EQ(p->vMES, c.vMES);
        EXPECT_EQ(p->inicial, c.inicial);
        EXPECT_EQ(p->elenco, c.elenco);
    }
}

// "==" yields an empty optional instead of throwing. Codes outside 01–13, codes with spaces or
// letters, an empty code and an empty year all throw ConversionError.
TEST(PeriodoDaReferencia, SeparatorKeepsThePeriodAndBadCodesAreConversionErrors) {
    EXPECT_FALSE(sagres::PeriodoDaReferencia("==", "2018").has_value());
    for (const char* r : {"00", "14", " <", "1 ", "ab", ""}) {
        SCOPED_TRACE(r);
        EXPECT_THROW(sagres::PeriodoDaReferencia(r, "2018"), platform::sql::ConversionError);
    }
    EXPECT_THROW(sagres::PeriodoDaReferencia("03", ""), platform::sql::ConversionError);
}

// The prefix of the file names: unit padded to six (a longer unit whole), then month and year,
// or "13" and the year.
TEST(PrefixoArquivos, UnitsMonthsAndTheYearlyClosing) {
    struct Caso {
        const char* unidade;
        const char* referencia;
        const char* prefixo;
    };
    // Example: unit "123" with reference "03" becomes "000123" + "03" + "2019". An empty unit
    // becomes six zeros, and a seven-digit unit is not cut. For "13" the flag passed below is
    // true, and the prefix carries "13" instead of a month.
    const Caso casos[] = {
        {"123", "03", "000123032019"},      {"123", "13", "000123132019"},
        {"123", "01", "000123012019"},      {"123", "12", "000123122019"},
        {"1234567", "03", "1234567032019"}, {"1234567", "13", "1234567132019"},
        {"", "02", "000000022019"},         {"001101", "11", "001101112019"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.unidade) + " " + c.referencia);
        const auto p = sagres::PeriodoDaReferencia(c.referencia, "2019");
        // The optional is tested directly; an empty result would make the dereference below
        // invalid.
        ASSERT_TRUE(p);
        EXPECT_EQ(sagres::PrefixoArquivos(c.unidade, p->sDtFim, QString(c.referencia) == "13"),
                  c.prefixo);
    }
}

TEST(QuantasLin, CountsLinesOfTextFiles) {
    QTemporaryDir dir;
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        int linhas;
    };
    // A last line without a line end still counts, as in "a\r\nb\r\nc" → 3. Bare LF ends count as
    // line breaks too. A file holding only "\r\n" is one line, and an empty file is zero.
    const Caso casos[] = {
        {"vazio.txt", "", 0},
        {"uma.txt", "000000ABC000000", 1},
        {"tres.txt", "a\r\nb\r\nc\r\n", 3},
        {"tres_sem_fim.txt", "a\r\nb\r\nc", 3},
        {"lf.txt", "a\nb\n", 2},
        {"linha_vazia.txt", "\r\n", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile f(dir.filePath(c.nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.conteudo);
        f.close();
        EXPECT_EQ(sagres::QuantasLin(f.fileName()), c.linhas);
    }
    // A missing file throws runtime_error; it does not count as zero lines.
    EXPECT_THROW(sagres::QuantasLin(dir.filePath("falta.txt")), std::runtime_error);
}

TEST(TextoTamanho, KilobytesInTheLocaleFormat) {
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // The byte count is divided by 1024 and printed in the given locale: 1536 → 1.5, written with
    // a comma for Brazil. 1000 → 0.9766…, shown as "0,98". 2560000 → exactly 2500, written without
    // a group separator. Whole values drop the decimals.
    EXPECT_EQ(sagres::TextoTamanho(1536, br), "1,5 Kb");
    EXPECT_EQ(sagres::TextoTamanho(2048, br), "2 Kb");
    EXPECT_EQ(sagres::TextoTamanho(2560000, br), "2500 Kb");
    EXPECT_EQ(sagres::TextoTamanho(1000, br), "0,98 Kb");
    EXPECT_EQ(sagres::TextoTamanho(0, br), "0 Kb");
    EXPECT_EQ(sagres::TextoTamanho(1536, QLocale::c()), "1.5 Kb");
}

TEST(CodigoNumerico, OnlyWholeNumbersPass) {
    EXPECT_EQ(sagres::CodigoNumerico("1"), 1);
    EXPECT_EQ(sagres::CodigoNumerico(" 12 "), 12);
    // " 12 " shows that surrounding spaces are trimmed. Blank text, trailing text, a quote, a
    // sign, a decimal point, letters and the ten-digit "1234567890" all give no value.
    for (const char* t : {"", " ", "1 OR 1=1", "1'", "-1", "1.0", "abc", "1234567890"}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(sagres::CodigoNumerico(t).has_value());
    }
}

// The order of the files and their captions: 46 for a month, 5 for the yearly closing.
TEST(SequenciaDaReferencia, MonthAndYearlyClosing) {
    const auto mes = sagres::SequenciaDaReferencia(false);
    ASSERT_EQ(mes.size(), 46u);
    std::vector<int> numeros;
    for (const auto& a : mes) numeros.push_back(a.numero);
    // The expected month order is 1–8, then 11–44, then 51 and 52 ahead of 45 and 46. That is 8 +
    // 34 + 4 = 46 entries.
    std::vector<int> esperado{1, 2, 3, 4, 5, 6, 7, 8};
    for (int n = 11; n <= 44; ++n) esperado.push_back(n);
    esperado.insert(esperado.end(), {51, 52, 45, 46});
    EXPECT_EQ(numeros, esperado);
    EXPECT_EQ(mes.front().Legenda(), "1. ORCAMENTO");
    // Index 8 is file 11 because the first eight entries are files 1–8. Its caption keeps a
    // trailing space.
    EXPECT_EQ(mes[8].Legenda(), "11. RECEITA PREVISTA ");
    EXPECT_EQ(mes.back().Legenda(), "46. SALDOS DAS CONTAS CORRENTES");

    const auto anual = sagres::SequenciaDaReferencia(true);
    std::vector<int> n13;
    for (const auto& a : anual) n13.push_back(a.numero);
    // File 48 is skipped in the yearly list, so anual[2] is file 47 and anual[4] is file 50.
    EXPECT_EQ(n13, (std::vector<int>{45, 46, 47, 49, 50}));
    EXPECT_EQ(anual[2].NomeArquivo(), "RemuneracaoAgentesEletivos.txt");
    EXPECT_EQ(anual[4].Legenda(), U8("50. DÍVIDA FUNDADA OUTRAS OPERAÇÕES"));

    // File 48 runs in neither sequence; its caption is written as the others are, accent
    // on the E included.
    const auto& todos = sagres::ArquivosSagres();
    // File 48 is looked up in ArquivosSagres, the full list, because neither sequence contains it.
    const auto f48 = std::find_if(todos.begin(), todos.end(),
                                  [](const sagres::ArquivoSagres& a) { return a.numero == 48; });
    ASSERT_NE(f48, todos.end());
    EXPECT_EQ(f48->Legenda(), U8("48. CONTRIBUIÇÃO PREVIDÊNCIARIA"));
}

}  // namespace
