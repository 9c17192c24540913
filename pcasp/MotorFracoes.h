#pragma once

// The engine that answers the SQL fragments of the PCASP service from tables
// written in the charts' own notation. A chart is a list of rows; each row
// holds, for one type number (and optionally some exercise years), one cell
// per part of the chart. The engine picks the row, expands the cell and shapes
// the answer: a QStringList for an array part, a QString for a text part, an
// invalid QVariant when the chart lists nothing for the combination.
//
// Cell notation:
//   NAME              a bare column: CONDIA_TCE.NAME in texts, NAME in arrays
//   "text"            the text taken whole (commas inside it do not split)
//   [ITEM]            a fixed expression of the chart's item list, in its
//                     select form or, in grouping parts, its grouping form
//   (empty)           an array element that is the empty text
//   = P               the cell of part P for the same type and year: "= A" in
//                     a select list gives the array names as CONDIA_TCE.NAME;
//                     "= S" in a grouping list gives the select items with
//                     their aliases dropped
//   -                 the part yields nothing
//   (empty text)      the part yields the empty text
//   nullptr           the row says nothing about this part (another row of
//                     the same type does, e.g. one per exercise year)
//
// Year tags of a row: "" every year; "<= 2014", ">= 2015" and "2015-2017"
// read the exercise year as an integer; = "2018" and <> "2018" compare its
// text. A matching tagged row wins over an untagged one of the same type.

#include <QString>
#include <QVariant>
#include <array>
#include <climits>
#include <optional>
#include <span>

namespace pcasp::fracoes {

// Type number of a row that answers every type number.
inline constexpr int kTodoTipo = INT_MIN;

inline constexpr int kMaxPartes = 5;

struct Linha {
    int tipo;
    const char* anos;
    std::array<const char*, kMaxPartes> celulas;
};

// How the items of a part become its answer.
enum class Forma {
    Arranjo,         // QStringList of the items
    Lista,           // items joined by ", "
    SelecaoMSC,      // " " then every item followed by ", "
    AgrupamentoMSC,  // " , " then the items joined by ", ", then " "
    JuncoesMSC,      // every item preceded by " ", then " "
};

struct Parte {
    const char* nome;  // compared whole and case-sensitively
    Forma forma;
    bool agrupamento;  // bracketed items in their grouping form
};

// What a fragment may depend on besides the table.
struct Contexto {
    QString exercicio;      // exercise year as text
    QString filtroFonte;    // source-of-funds expression of the MG chart
    int niveisReceita = 0;  // number of levels of the revenue code
};

// A bracketed item: two fixed texts, or a function of the context that may
// answer nothing (the whole part then yields nothing).
struct Item {
    const char* nome;  // with its brackets: "[ISF]"
    const char* selecao = nullptr;
    const char* agrupamento = nullptr;
    std::optional<QString> (*calcula)(const Contexto&, bool agrupamento) = nullptr;
};

// When the exercise year is read as an integer.
enum class LeituraAno {
    PorParte,  // only when a row of the type for the asked part carries a year range
    PorTipo,   // when any row of the type carries one, before the part is looked at
    Sempre,    // on every call, before the type is looked at
};

// Rows a chart takes from another chart: those of the listed type numbers,
// for the exercise years up to `ateAno` (the year read as an integer), each
// with the other chart's own year tags. The chart's own rows come first.
struct Heranca {
    std::span<const Linha> linhas;
    std::span<const int> tipos;
    int ateAno = 0;
};

struct Plano {
    std::span<const Parte> partes;
    std::span<const Linha> linhas;
    std::span<const Item> itens;
    LeituraAno leitura = LeituraAno::PorParte;
    Heranca heranca = {};
};

// The answer of a chart for one type number and one part. Raises
// platform::sql::ConversionError when the year must be read and is not an
// integer; std::logic_error when a cell of the table is malformed.
QVariant Responde(const Plano& plano, const Contexto& contexto, int tipo, const QString& parte);

// The exercise year as an integer; ConversionError when it is not one.
int AnoInteiro(const QString& exercicio);

}  // namespace pcasp::fracoes
