/*
 * Exercises the text helpers used by the shell: zero-padding, rounding, small string routines, the
 * SQL LIKE and check-list filter builders, and the help and message boxes. Message boxes are
 * caught by a MessageBoxRecorder, so each test can count and inspect them without a dialog
 * blocking the run. The FiltrosNoBanco fixture adds two rows to the demo database, one with a
 * quoted, accented name and one with a NULL name. It then runs the generated filters as real WHERE
 * clauses, to prove that quotes, accents and SQL-like input are matched as plain literal text.
 */
#include <gtest/gtest.h>

#include <QListWidget>

#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/Query.h"
#include "platform/text/Decimal.h"
#include "shell/funcoes.h"
#include "support/DbFixture.h"

using namespace funcoes;

namespace {

// Every test literal goes through fromUtf8, so accented letters and Arabic-Indic digits reach the
// functions as the intended characters.
QString U8(const char* s) { return QString::fromUtf8(s); }

TEST(Funcoes, FormataNumeroZeros) {
    struct Caso {
        const char* texto;
        int largura;
        const char* esperado;
    };
    // FormataNumeroZeros keeps only ASCII digits, then left-pads with zeros or keeps the rightmost
    // digits to fit the width. For example, "12.3-4" with width 6 gives 1234 padded to 001234, and
    // "1234567" with width 4 keeps 4567. Text with no digits becomes all zeros, and width 0 gives
    // an empty string.
    const Caso casos[] = {
        {"12.3-4", 6, "001234"}, {"1234567", 4, "4567"}, {"abc", 3, "000"}, {"12345", 3, "345"},
        {"", 2, "00"},           {"7", 0, ""},           {"١٢٣", 3, "000"},  // Arabic-Indic digits
                                                                             // are not digits
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(FormataNumeroZeros(U8(c.texto), c.largura), U8(c.esperado));
    }
}

TEST(Funcoes, ArredondaRoundsTheEighteenDigitExpansionAwayFromZero) {
    struct Caso {
        double valor;
        int casas;
        double esperado;
        const char* texto;
    };
    // Each value is rounded from its double as stored. 2.675 and 1.005 are held just below the
    // half, so they round down to 2.67 and 1.00. 0.125 and 2.5 are exact halves, so they move away
    // from zero, to 0.13 and 3, and to -0.13 and -3 for the negatives. -0.004 prints as "0.00"
    // with no minus sign.
    const Caso casos[] = {
        {2.675, 2, 2.67, "2.67"},
        {1.005, 2, 1.00, "1.00"},
        {0.125, 2, 0.13, "0.13"},
        {-0.125, 2, -0.13, "-0.13"},
        {2.5, 0, 3.0, "3"},
        {-2.5, 0, -3.0, "-3"},
        {0.004, 2, 0.0, "0.00"},
        {-0.004, 2, 0.0, "0.00"},
        {999.995, 2, 1000.0, "1000.00"},
        {0.0004, 2, 0.0, "0.00"},
        {123456.789, 1, 123456.8, "123456.8"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // The text form and the numeric form are checked in the same case, so fixedText and
        // Arredonda must agree on every row.
        EXPECT_EQ(platform::text::fixedText(c.valor, c.casas), c.texto);
        EXPECT_DOUBLE_EQ(Arredonda(c.valor, c.casas), c.esperado);
    }
}

TEST(Funcoes, SmallTextRoutines) {
    EXPECT_EQ(TrocaEspacos(" a b "), "_a_b_");
    // SoNumeros drops the dot, the dash, the letter and the Arabic-Indic digit, keeping only the
    // ASCII digits 1234.
    EXPECT_EQ(SoNumeros(U8("12.3-4a٣")), "1234");
    EXPECT_EQ(TiraPontos("1.234.5"), "12345");
    // StringVazia is true only for text made of spaces, so the tab on the next check counts as
    // content.
    EXPECT_TRUE(StringVazia(""));
    EXPECT_TRUE(StringVazia("   "));
    EXPECT_FALSE(StringVazia(" \t "));
    EXPECT_FALSE(StringVazia(" x"));
    // EhDigito accepts exactly one ASCII digit, so neither "77" nor an Arabic-Indic digit passes.
    EXPECT_TRUE(EhDigito("7"));
    EXPECT_FALSE(EhDigito("77"));
    EXPECT_FALSE(EhDigito(U8("٧")));
    EXPECT_EQ(Direita("abcdef", 2), "ef");
    // Direita with a count past the length returns the whole string, and Replica with a negative
    // count returns an empty one.
    EXPECT_EQ(Direita("ab", 5), "ab");
    EXPECT_EQ(Replica(3, u'0'), "000");
    EXPECT_EQ(Replica(-2, u'0'), "");
}

TEST(Funcoes, FiltroLikeTerms) {
    // Words are split on ';' and joined with AND. The first word is anchored at the start as
    // 'JOAO%', and each later word may appear anywhere as '%SILVA%'. The column is wrapped in
    // Upper() and each word is upper-cased to match.
    EXPECT_EQ(FiltroLike("NOME", "joao;silva"),
              " (Upper(NOME) like 'JOAO%') AND  (Upper(NOME) like '%SILVA%')");
    // Empty text yields a single '%' term, which in SQL matches every non-NULL value.
    EXPECT_EQ(FiltroLike("NOME", ""), " (Upper(NOME) like '%')");
    // the last word keeps its blanks, the others are trimmed
    EXPECT_EQ(FiltroLike("NOME", " a ; b"),
              " (Upper(NOME) like 'A%') AND  (Upper(NOME) like '% B%')");
    // Empty words between or after separators still produce terms, each '%%', so "a;;" gives three
    // conditions.
    EXPECT_EQ(FiltroLike("nome", "a;;"),
              " (Upper(nome) like 'A%') AND  (Upper(nome) like '%%') AND  (Upper(nome) like '%%')");
    // accents are upper-cased, quotes doubled
    EXPECT_EQ(FiltroLike("NOME", U8("d'ávila")), U8(" (Upper(NOME) like 'D''ÁVILA%')"));
    // The single quote is doubled, so everything after it stays inside the string literal instead
    // of closing it.
    EXPECT_EQ(FiltroLike("NOME", "x') OR 1=1 --"), " (Upper(NOME) like 'X'') OR 1=1 --%')");
}

// Rebuilds the list from scratch: clear() drops the previous items, and each new item is owned by
// the list through its parent argument. Items are made checkable so FiltroCheckList can read their
// check state.
void Marca(QListWidget& lista, std::initializer_list<std::pair<const char*, bool>> itens) {
    lista.clear();
    for (const auto& [texto, marcado] : itens) {
        auto* item = new QListWidgetItem(U8(texto), &lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
}

// Only checked items contribute, each as "field = 'text'", joined with "or" and wrapped in
// parentheses. With nothing checked the result is an empty string, not "()".
TEST(Funcoes, FiltroCheckListTerms) {
    QListWidget lista;
    Marca(lista, {{"FM", true}, {"EP", false}, {"EI", true}});
    EXPECT_EQ(FiltroCheckList(lista, "DESCON.TIPO"),
              "(  DESCON.TIPO = 'FM' or   DESCON.TIPO = 'EI')");
    Marca(lista, {{"FM", false}, {"EI", false}});
    EXPECT_EQ(FiltroCheckList(lista, "DESCON.TIPO"), "");
    Marca(lista, {{"", true}, {"D'AVILA", true}});
    // An empty item text turns into "IS NULL" rather than comparing with '', and quotes in the
    // text are doubled.
    EXPECT_EQ(FiltroCheckList(lista, "T"), "(  T IS NULL or   T = 'D''AVILA')");
}

TEST(Funcoes, AbreAjudaWithTheFileMissingShowsTheWarning) {
    QTemporaryDir pasta;
    // The program folder is pointed at an empty temporary directory, so the help file is surely
    // absent and AbreAjuda takes its warning path.
    platform::ProgramFolderOverride programa(pasta.path());
    platform::dialogs::MessageBoxRecorder caixas;
    AbreAjuda("::/IDH_Topic30.htm");
    ASSERT_EQ(caixas.boxes().size(), 1u);
    const auto& c = caixas.boxes()[0];
    EXPECT_EQ(c.caption, "Arquivo de Ajuda");
    EXPECT_EQ(c.text, U8("O Arquivo de Ajuda do ZENP 8.0 (ZENP9.chm), \r\nNão foi Encontrado, Faça "
                         "uma Atualização do Item \"Arquivo de Ajuda do ZENP 8.0\"."));
    EXPECT_EQ(c.icon, platform::dialogs::Icon::Warning);
    EXPECT_EQ(c.buttons, platform::dialogs::Buttons::Ok);
    EXPECT_EQ(c.owner, platform::dialogs::Owner::Kind::None);
}

// Each message type maps to its own caption and icon, while the buttons and the text pass through
// unchanged.
TEST(Funcoes, MensagemCaptionByType) {
    using platform::dialogs::Buttons;
    using platform::dialogs::Icon;
    struct Caso {
        TipoMensagem tipo;
        const char* titulo;
        Icon icone;
    };
    const Caso casos[] = {
        {TipoMensagem::Aviso, "Aviso", Icon::Warning},
        {TipoMensagem::Erro, "Erro", Icon::Error},
        {TipoMensagem::Informacao, "Informação", Icon::Information},
        {TipoMensagem::Confirmacao, "Confirmação", Icon::Question},
        {TipoMensagem::Personalizada, "ORVIK", Icon::None},
    };
    for (const auto& c : casos) {
        // A fresh recorder for each case, so every iteration sees exactly one box.
        platform::dialogs::MessageBoxRecorder caixas;
        Mensagem("texto", c.tipo, Buttons::YesNo);
        ASSERT_EQ(caixas.boxes().size(), 1u);
        EXPECT_EQ(caixas.boxes()[0].caption, U8(c.titulo));
        EXPECT_EQ(caixas.boxes()[0].icon, c.icone);
        EXPECT_EQ(caixas.boxes()[0].buttons, Buttons::YesNo);
        EXPECT_EQ(caixas.boxes()[0].text, "texto");
    }
}

// ---------------------------------------------------------------- the filters in Firebird

class FiltrosNoBanco : public testsupport::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Row 901 holds an accented name with an apostrophe, and row 902 a NULL name; both are
        // added on top of the demo rows.
        db().execute(
            U8("INSERT INTO MALDO_AGENTEPOLITICO (CODIGO, NOME) VALUES (901, "
               "'JOSÉ D''ÁVILA')"));
        db().execute("INSERT INTO MALDO_AGENTEPOLITICO (CODIGO, NOME) VALUES (902, NULL)");
    }
    // Wraps a raw condition in a COUNT(*) query and returns the count. The condition is pasted in
    // as it is, so it must be a complete boolean expression.
    int Conta(const QString& condicao) {
        platform::sql::Query q(&db());
        q.setSql("SELECT COUNT(*) FROM MALDO_AGENTEPOLITICO WHERE " + condicao);
        q.open();
        const int n = int(platform::sql::valueToInteger(q.fieldValue(0)));
        q.close();
        return n;
    }
};

TEST_F(FiltrosNoBanco, LikeFindsQuotesAndAccentsAndKeepsHostileTextAsText) {
    const int todos = Conta("1 = 1");
    // More than two rows proves demo rows exist besides the two inserted here, so the later counts
    // separate real matches from "everything".
    ASSERT_GT(todos, 2);
    EXPECT_EQ(Conta(FiltroLike("NOME", U8("josé;d'ávila"))), 1);
    EXPECT_EQ(Conta(FiltroLike("NOME", U8("jos;ávila"))), 1);
    // LIKE '%' never matches NULL, so only row 902 is left out.
    EXPECT_EQ(Conta(FiltroLike("NOME", "")), todos - 1);  // every name that is not null
    for (const char* hostil :
         {"x') OR 1=1 --", "x' OR '1'='1", "';DELETE FROM MALDO_AGENTEPOLITICO;--"}) {
        SCOPED_TRACE(hostil);
        EXPECT_EQ(Conta(FiltroLike("NOME", hostil)), 0);
        // one complete condition: its negation is every other named row
        EXPECT_EQ(Conta("NOT (" + FiltroLike("NOME", hostil) + ")"), todos - 1);
    }
    // The total is unchanged, so the DELETE text above was matched as a name and never executed.
    EXPECT_EQ(Conta("1 = 1"), todos);
}

TEST_F(FiltrosNoBanco, CheckListFindsQuotesAndNullAndKeepsHostileTextAsText) {
    QListWidget lista;
    Marca(lista, {{"JOSÉ D'ÁVILA", true}, {"outro", false}});
    EXPECT_EQ(Conta(FiltroCheckList(lista, "NOME")), 1);
    Marca(lista, {{"", true}, {"JOSÉ D'ÁVILA", true}});
    // The empty checked item becomes "IS NULL" and finds row 902, and the quoted name finds 901,
    // giving 2.
    EXPECT_EQ(Conta(FiltroCheckList(lista, "NOME")), 2);
    Marca(lista, {{"x') OR 1=1 --", true}, {"' OR ''='", true}});
    EXPECT_EQ(Conta(FiltroCheckList(lista, "NOME")), 0);
    // No name matches the two checked texts, so negating the filter counts exactly the rows with a
    // non-NULL name.
    EXPECT_EQ(Conta("NOT " + FiltroCheckList(lista, "NOME")), Conta("NOME IS NOT NULL"));
}

}  // namespace
