// Writers of the budget and planning files: layout 1 Orcamento (the budget laws), 2
// UnidadeOrcamentaria (budget units), 3 Programas, 4 Acao (projects and activities), 5
// Dotacao (initial appropriations), 6 ElencoContas (the court's chart of accounts), 7
// CadastroContas (bank accounts) and 8 RelacionamentoReceitaOrcamentaria (revenue codes and
// the court's codes). Each is a declaration run by the writer frame.

#include "export/LeiautesOrcamento.h"

#include <array>
#include <memory>
#include <stdexcept>

#include "export/EscritorSagres.h"
#include "export/FormataCampos.h"
#include "export/TdmGeraArquivoTxt.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/Query.h"
#include "shell/BaseDados.h"
#include "shell/f_Aguarde.h"

using platform::sql::ClientDataset;
using sagres::Escrita;
using sagres::Leiaute;
namespace campo = sagres::campo;
namespace forma = sagres::forma;

namespace {

// The id written into an error entry when the row has no code of its own to name; every layout
// below uses it.
const QString kVazio = QStringLiteral("VÁZIO");

// True for an empty text and for one made only of characters with codes up to 32, since
// TextoAparado drops those at both ends.
bool Vazio(const QString& s) { return sagres::TextoAparado(s).isEmpty(); }

// A whole number written with digits only (blanks around allowed); nullopt otherwise.
std::optional<long long> Inteiro(const QString& s) {
    // Example: " 007 " gives 7, "12" gives 12, while "-3", "1.5" and "1 2" give nullopt.
    const QString t = sagres::TextoAparado(s);
    // At most 18 digits, so the value always fits in a long long, whose largest value has 19
    // digits; the conversion below therefore cannot overflow.
    if (t.isEmpty() || t.size() > 18) return std::nullopt;
    // Only the ASCII digits pass; a sign, a point, an inner blank or a digit of another script
    // gives nullopt.
    for (const QChar c : t)
        if (c < u'0' || c > u'9') return std::nullopt;
    // t now holds 1 to 18 ASCII digits, so the conversion is exact. Leading zeros are lost: "05"
    // and "5" give the same number.
    return t.toLongLong();
}

// The record of a layout composed whole before any of it reaches the file: each field is made
// and cut to its width as the frame would, and the frame writes the joined text at once. A
// failure while any field is made leaves nothing of the record in the file.
sagres::Campo RegistroInteiro(sagres::Registro campos) {
    // The returned field has the width kSemCorte, so the frame writes the joined text as it is.
    // The lambda owns the moved field list. If any monta throws, it throws before anything is
    // returned, which is what keeps a partial record out of the file.
    return {sagres::Campo::kSemCorte, [campos = std::move(campos)](const Escrita& e) {
                QString registro;
                for (const sagres::Campo& c : campos) {
                    // TextoParaArquivo runs before the cut, the same order the frame uses for a
                    // field it writes itself, so the width counts the characters the file
                    // receives.
                    QString texto = sagres::TextoParaArquivo(c.monta(e));
                    // A field marked kSemCorte inside the record keeps its full length. Every
                    // other field becomes exactly its width through CampoTexto: "AB" in a width of
                    // 4 gives "AB  ".
                    if (c.largura != sagres::Campo::kSemCorte)
                        texto = sagres::CampoTexto(c.largura, texto);
                    registro += texto;
                }
                return registro;
            }};
}

// "CASE <column> WHEN '1' THEN '1' WHEN '2' THEN '2' ELSE '9' END": project, activity, other.
QString TipoAcao(const QString& coluna) {
    // The CASE compares the column's value. A NULL matches neither WHEN and falls to ELSE, so it
    // is written as '9' like any other kind.
    return "CASE " + coluna + " WHEN '1' THEN '1' WHEN '2' THEN '2' ELSE '9' END";
}

}  // namespace

namespace sagres {

// Sets ELEMENTO_ARQ, the value Dotacao writes in its two-digit element field. An empty element or
// "00" becomes "99" with no lookup. Any other element is written as read and looked up, trimmed,
// in the elements dataset. A miss logs an error under number 5 that names the full
// category.group.modality.element and the unit.
void ConfereElementoDotacao(Escrita& e, ClientDataset& elementos) {
    const QString elemento = sagres::TextoAparado(e.texto("ELEMENTO"));
    // The test runs on the trimmed text, so " 00 " also becomes "99".
    if (elemento.isEmpty() || elemento == u"00") {
        e.define("ELEMENTO_ARQ", QStringLiteral("99"));
        return;
    }
    // The untrimmed value is kept here. The Numero form's CampoNumerico drops the blanks when the
    // field is written.
    e.define("ELEMENTO_ARQ", e.texto("ELEMENTO"));
    // A closed elements dataset counts as a miss, so then every non-empty element is reported.
    if (!elementos.active() || !elementos.locate("CODIGO", elemento))
        e.erro(5, QStringLiteral("DOTAÇÃO"),
               "CATEC: " + e.texto("CATEGORIA") + "." + e.texto("GRUPO") + "." +
                   e.texto("MODALIDADE") + "." + e.texto("ELEMENTO") +
                   "  - UNIDADE: " + e.texto("UNIDADE"),
               QStringLiteral("ELEMENTO DE DESPESA INVÁLIDO"),
               QStringLiteral("INFORME NO MODULO CONTAS, DESPESA, MANUTENÇÃO DAS FICHAS"));
}

// Derives an account's level from where its trailing zeros start in a nine-digit code. Shorter
// digits are zero-filled on the right to nine; longer ones stay whole, and their digits past the
// ninth count only in the last test. Examples: "123456789" gives level 7 with parent "1234567";
// "311100000" gives level 4 with parent "311"; "3" (read as "300000000") and "" both give level 1
// with no parent.
NivelConta NivelDaConta(const QString& digitos) {
    const QString d = digitos.size() < 9 ? digitos.leftJustified(9, u'0') : digitos;
    auto zeros = [&d](int de, int ate) {  // positions de..ate (1-based) all "0"
        for (int i = de; i <= ate; ++i)
            if (d[i - 1] != u'0') return false;
        return true;
    };
    // The checks run from the deepest level up. Any non-zero digit in the eighth or ninth position
    // makes the account level 7, whatever comes before.
    if (d.mid(7, 2) != u"00") return {7, d.left(7)};
    if (zeros(2, 9)) return {1, QString()};
    if (zeros(3, 9)) return {2, d.left(1)};
    if (zeros(4, 9)) return {3, d.left(2)};
    if (zeros(5, 9)) return {4, d.left(3)};
    if (zeros(6, 9)) return {5, d.left(4)};
    // For exactly nine digits this always holds once the first test failed, so such a code gets
    // level 6. Only a longer code can fall through: "12345670001" has "00" in positions 8–9,
    // non-zero digits in 6–7 and more digits after. It reaches the default result, which
    // ElencoContas rejects as level 0.
    if (d.mid(7) == u"00") return {6, d.left(5)};
    // The default NivelConta, read by ElencoContas as level 0 and turned there into an exception.
    return {};
}

}  // namespace sagres

// ------------------------------------------------------------------------ 1 Orcamento

void TdmGeraArquivoTxt::Orcamento(ClientDataset& cdsXML_Erros, QWidget*, QWidget*) {
    // %1 is the column and %2 the module. The text is used as a scalar subquery of the newest
    // approval by DTAPROV, so a module with no law gives NULL, not an error.
    const QString sqlLei = QStringLiteral(
        "SELECT FIRST 1 L.%1 FROM PPA_CADASTRO L WHERE L.TIPO_LANC = 'NV' AND L.MODULO = '%2' "
        "ORDER BY L.DTAPROV DESC");
    // A date fails when it is empty or invalid, or from two or more years before the exercise.
    auto dataInvalida = [this](const QDate& d) {
        // With Mexer "2024", a date in 2022 or earlier fails and one in 2023 passes.
        return !sagres::DataValida(d) || d.year() <= Mexer.toInt() - 2;
    };
    // CampoNumerico zero-fills the law number to five digits and the exercise follows, so "12" in
    // 2024 gives "000122024", exactly the nine positions of the field. CampoNumerico never cuts: a
    // law number of more than five digits pushes the year past the field, and Simples(9) keeps the
    // leftmost nine characters.
    auto lei = [this](const char* coluna) {
        return sagres::FonteTexto([this, coluna](const Escrita& e) {
            return sagres::CampoNumerico(e.texto(QString::fromLatin1(coluna)), 5) + Mexer;
        });
    };
    const Leiaute leiaute{
        .numero = 1,
        .arquivo = "Orcamento.txt",
        .opcao = [this]() -> std::optional<QString> {
            // ElencoContas tests its own flag the other way round: it returns "3" when its check
            // is off.
            if (camposValidacao.CheckInicialAtivado) return QStringLiteral("3");
            return std::nullopt;
        },
        .sql =
            [&] {
                // One row per PPA law, newest approval first; with somentePrimeiraLinha only the
                // first row feeds the record. The LOA date comes from the newest module 'PPA'
                // approval, LEI_ORC from PARAMORC, and the LDO values from the newest 'LDO'
                // approval.
                return "SELECT P.LEI AS LEI_PPA, P.DTAPROV AS DTVIGENCIA_PPA, "
                       "(SELECT C.LEI FROM PARAMORC C) AS LEI_ORC, (" +
                       sqlLei.arg("DTAPROV", "PPA") + ") AS DTVIGENCIA_LOA, (" +
                       sqlLei.arg("LEI", "LDO") + ") AS LEI_LDO, (" + sqlLei.arg("DTAPROV", "LDO") +
                       ") AS DTVIGENCIA_LDO "
                       "FROM PPA_CADASTRO P WHERE P.TIPO_LANC = 'NV' AND P.MODULO = 'PPA' "
                       "ORDER BY P.DTAPROV DESC";
            },
        .semLinhas =
            [](Escrita& e) {
                // No PPA law at all gives a single error entry and sets the status to "3".
                e.erro("PPA/LDO", kVazio, "CADASTRO NÃO ENCONTRADO",
                       "INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO");
                e.status() = QStringLiteral("3");
            },
        .valida =
            [&](Escrita& e) {
                // Each check logs its own entry and does not stop the ones after it, so one row
                // can report all six problems.
                if (dataInvalida(e.data("DTVIGENCIA_PPA")))
                    e.erro("PPA/LDO", kVazio, "DATA DA APROVAÇÃO DO PPA INVALIDA",
                           "INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA");
                if (dataInvalida(e.data("DTVIGENCIA_LDO")))
                    e.erro("PPA/LDO", kVazio, "DATA DA APROVAÇÃO DA LDO INVALIDA",
                           "INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO");
                if (dataInvalida(e.data("DTVIGENCIA_LOA")))
                    e.erro("PPA/LDO", kVazio, "DATA DA APROVAÇÃO DA LOA INVALIDA",
                           "INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LOA");
                if (Vazio(e.texto("LEI_PPA")))
                    e.erro("PPA/LDO", kVazio, "NUMERO DA LEI ORCAMENTARIA INVALIDO",
                           "INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA");
                if (Vazio(e.texto("LEI_LDO")))
                    e.erro("PPA/LDO", kVazio, "NUMERO DA LEI LDO INVALIDO",
                           "INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO");
                if (Vazio(e.texto("LEI_ORC")))
                    e.erro("ORÇAMENTO", kVazio, "NUMERO DA LEI ORÇAMENTARIA INVALIDO",
                           "INFORME NO MODULO ORÇAMENTO, MENU PARÂMETROS, ITEM ORÇAMENTÁRIO, "
                           "CAMPO Nº DA LEI");
            },
        .registro = {campo::Zeros(), campo::Simples(4, [this](const Escrita&) { return Mexer; }),
                     campo::Data("DTVIGENCIA_LOA"), campo::Simples(9, lei("LEI_ORC")),
                     campo::Data("DTVIGENCIA_LDO"), campo::Simples(9, lei("LEI_LDO")),
                     campo::Data("DTVIGENCIA_PPA"), campo::Simples(9, lei("LEI_PPA")),
                     campo::Zeros()},
        .fimDeLinha = false,
        .somentePrimeiraLinha = true,
    };
    // Every Escreve here runs the declaration through the writer frame. Layouts that log problems
    // pass the error dataset; the others pass nullptr.
    Escreve(leiaute, &cdsXML_Erros);
}

// --------------------------------------------------------------- 2 UnidadeOrcamentaria

void TdmGeraArquivoTxt::UnidadeOrcamentaria(ClientDataset& cdsXML_Erros, QWidget*, QWidget*) {
    // valida captures tipo by reference. This holds because Escreve finishes before this function
    // returns.
    const QString tipo = QStringLiteral("UNIDADE ORCAMENTARIA");
    const Leiaute leiaute{
        .numero = 2,
        .arquivo = "UnidadeOrcamentaria.txt",
        .filtroMes = [this] { return " AND " + DtInserirNoPeriodo("T"); },
        .sql =
            [this] {
                // The three selects share these columns so the UNION lines up. The name is cut to
                // 60 in SQL and again to 50 by the Texto form. CODAUDESP is 0 when the row has no
                // entity.
                const QString colunas =
                    " COALESCE(SUBSTRING(T.NOME FROM 1 FOR 60), '') AS NOME, "
                    "CAST(COALESCE(E.CODAUDESP, 0) AS INTEGER) AS CODAUDESP ";
                // The same entity and date filters are appended to each of the three selects.
                const QString filtros = FiltroEmpresa("D") + FiltraData();
                // The units come from three sources: non-extra budget lines, the previous-year
                // unit (CODLO_ANT) of commitments, and commitments still payable at the start of
                // the period on lines of accounts 3211. UNION folds identical rows, so a unit
                // found in several sources is written once.
                return "SELECT T.CODLO AS UNIDADE," + colunas +
                       "FROM TABUNIDADE T "
                       "INNER JOIN DESDIS D ON D.CODLO   = T.CODLO "
                       "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                       "WHERE (D.EXTRA = 'N') AND (T.CODLO IS NOT NULL) AND (T.CODLO <> '')" +
                       filtros +
                       " UNION "
                       "SELECT P.CODLO_ANT AS UNIDADE," +
                       colunas +
                       "FROM DESPES P "
                       "INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
                       "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA "
                       "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                       "WHERE (E.EMPRESA IS NOT NULL) AND (P.CODLO_ANT IS NOT NULL) "
                       "AND (P.CODLO_ANT <> '')" +
                       filtros +
                       " UNION "
                       "SELECT P.CODLO_ANT AS UNIDADE," +
                       colunas + "FROM CALCULA_APAGAR(" + sDtIni +
                       ") C "
                       "INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
                       "INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
                       "LEFT JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
                       "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                       "WHERE (D.BALCO LIKE '3211%') AND (C.VADEM > 0) "
                       "AND (P.CODLO_ANT IS NOT NULL) AND (P.CODLO_ANT <> '')" +
                       filtros;
            },
        .valida =
            [&tipo](Escrita& e) {
                // The code is read straight from the query's row, untrimmed, and is compared the
                // same way below: " 01" does not match a unit stored as "01".
                const QString unidade = e.dados().fieldByName("UNIDADE").asString();
                if (Vazio(unidade)) {
                    e.erro(tipo, kVazio, "CODIGO DA UNIDADE ORCAMENTARIA INVALIDO",
                           "INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA");
                    return;
                }
                // The code is compared as a value: quotes, "%" and "_" are plain characters.
                platform::sql::Query& q = shell::dm->qrAux;
                // qrAux is shared with other code, so it is closed before it is given a new
                // statement.
                q.close();
                q.setSql("SELECT * FROM TABUNIDADE WHERE COALESCE(CODLO,'') = :CODLO");
                q.setParam("CODLO", unidade);
                q.open();
                // A code no unit carries can only come from the CODLO_ANT of the commitment
                // selects, which is why the advice speaks of payables. A unit found with a blank
                // name gets its own error, with the code in parentheses.
                if (q.isEmpty())
                    e.erro(tipo, kVazio,
                           "CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL",
                           "ALTERE OS EMPENHOS DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE");
                else if (Vazio(q.fieldByName("NOME").asString()))
                    e.erro(tipo, "(" + unidade + ")",
                           "DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO",
                           "INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, "
                           "TABELA DA DESPESA");
                // Closing after each row lets the next row's check reopen the shared query.
                q.close();
            },
        .registro = {campo::Zeros(), campo::Codigo(10, "UNIDADE"), campo::Texto(50, "NOME"),
                     campo::Numero(6, "CODAUDESP"), campo::Zeros()},
    };
    Escreve(leiaute, &cdsXML_Erros);
}

// ------------------------------------------------------------------------- 3 Programas

void TdmGeraArquivoTxt::Programas(ClientDataset& cdsXML_Erros, QWidget*, QWidget*) {
    // The text cut one short of its field, so the field's last position is always blank.
    auto limpo = [](int n, sagres::FonteTexto v) {
        // The text is cleaned, stripped of line breaks and cut to n - 1. Simples pads it back to
        // n, so with n = 70 at most 69 characters are written and a blank follows.
        return campo::Simples(n, [n, v = std::move(v)](const Escrita& e) {
            return sagres::RemoveQuebraLinha(sagres::LimpaTexto(v(e))).left(n - 1);
        });
    };
    const Leiaute leiaute{
        .numero = 3,
        .arquivo = "Programas.txt",
        .filtroMes = [this] { return " WHERE " + DtInserirNoPeriodo("A"); },
        .sql =
            [this] {
                // The LEFT JOIN can give a program several rows when PPATABPROGRAMAS holds
                // different objectives for it. DISTINCT folds only identical rows, and each row
                // left is one line.
                return "SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS FROM TABPROGRAMA A "
                       "LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA" +
                       FiltraData();
            },
        .valida =
            [](Escrita& e) {
                if (Vazio(e.texto("NOME")))
                    e.erro("PROGRAMAS", kVazio, "DENOMINACAO DO PROGRAMA INVALIDO",
                           "INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS");
            },
        .registro = {campo::Zeros(), campo::Numero(4, "PROGRAMA"), limpo(70, "NOME"),
                     limpo(150,
                           [](const Escrita& e) {
                               // A blank or missing objective is written as "NADA INFORMADO".
                               const QString o = e.texto("OBJETIVOS");
                               return Vazio(o) ? QStringLiteral("NADA INFORMADO") : o;
                           }),
                     campo::Zeros()},
    };
    Escreve(leiaute, &cdsXML_Erros);
}

// ------------------------------------------------------------------------------ 4 Acao

void TdmGeraArquivoTxt::Acao(ClientDataset& cdsXML_Erros, QWidget*, QWidget*) {
    const Leiaute leiaute{
        .numero = 4,
        .arquivo = "Acao.txt",
        .filtroMes = [this] { return " WHERE " + DtInserirNoPeriodo("TABPROJATIV"); },
        .sql =
            [this] {
                // No DESORC column is selected, so DISTINCT folds the rows the LEFT JOIN repeats
                // back to one per action.
                return "SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, " +
                       TipoAcao("TABPROJATIV.TIPO") +
                       " AS TIPO_ACAO FROM TABPROJATIV "
                       "LEFT JOIN DESORC ON DESORC.PROJATIV = TABPROJATIV.PROJATIV" +
                       FiltraData();
            },
        .valida =
            [](Escrita& e) {
                // The action's code is the error's id.
                if (Vazio(e.texto("NOME")))
                    e.erro("ACAO", TdmGeraArquivoTxt::IdOuVazio(e.texto("PROJATIV")),
                           "DENOMINACAO DA ACAO INVALIDA",
                           "INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA "
                           "DESPESA, PROJETO");
            },
        .registro = {campo::Zeros(), campo::Numero(6, "PROJATIV"),
                     campo::Simples(70,
                                    [](const Escrita& e) {
                                        // Line breaks go first and the cleaning after. The text is
                                        // not cut here; Simples(70) keeps the leftmost 70
                                        // characters.
                                        return sagres::LimpaTexto(
                                            sagres::RemoveQuebraLinha(e.texto("NOME")));
                                    }),
                     campo::Simples(1, "TIPO_ACAO"), campo::Zeros()},
    };
    Escreve(leiaute, &cdsXML_Erros);
}

// --------------------------------------------------------------------------- 5 Dotacao

void TdmGeraArquivoTxt::Dotacao(ClientDataset& cdsXML_Erros, QWidget*, QWidget*) {
    // tipo and solucao are captured by reference by the depois pass, which runs inside Escreve.
    const QString tipo = QStringLiteral("DOTAÇÃO");
    const QString solucao =
        QStringLiteral("INFORME NO MODULO CONTAS, DESPESA, MANUTENÇÃO DAS FICHAS");
    // In the monthly export the filter adds the period test and keeps only non-extra lines. In
    // January it keeps the non-extra test only, with no date test.
    const Leiaute leiaute{
        .numero = 5,
        .arquivo = "Dotacao.txt",
        .filtroMes = [this] { return " AND " + DtInserirNoPeriodo("D") + " AND (D.EXTRA = 'N') "; },
        .filtroJaneiro = [] { return QStringLiteral(" AND (D.EXTRA = 'N') "); },
        .sql =
            [this] {
                // One row per unit, function, subfunction, program, action, expense category and
                // fund code, with DOTAC summed (NULL as 0). The inner joins leave out lines whose
                // unit, action or fund is missing from its table.
                return "SELECT T.CODLO AS UNIDADE, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, "
                       "D.PROJATIV, D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO, "
                       "(D.VINGRUPO||D.VINCODIGO) AS VINCODIGO_TCE, " +
                       TipoAcao("A.TIPO") +
                       " AS TIPO_ACAO, SUM(COALESCE(D.DOTAC,0)) AS VALOR "
                       "FROM DESDIS D "
                       "INNER JOIN TABUNIDADE T ON T.CODLO = D.CODLO "
                       "INNER JOIN TABPROJATIV A ON A.PROJATIV = D.PROJATIV "
                       "INNER JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO "
                       "AND V.VINCODIGO = D.VINCODIGO "
                       "WHERE (NOT D.FUNCAO IS NULL)" +
                       FiltroEmpresa("D") + FiltraData() +
                       " GROUP BY T.CODLO, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, "
                       "D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO, "
                       "(D.VINGRUPO||D.VINCODIGO), A.TIPO";
            },
        .valida = [this](Escrita& e) { sagres::ConfereElementoDotacao(e, cdsElemXML); },
        .registro = {campo::Zeros(), campo::Simples(4, [this](const Escrita&) { return Mexer; }),
                     campo::Codigo(10, "UNIDADE"), campo::Numero(2, "FUNCAO"),
                     campo::Numero(3, "SUBFUNCAO"), campo::Numero(4, "PROGRAMA"),
                     campo::Numero(6, "PROJATIV"), campo::Numero(1, "TIPO_ACAO"),
                     campo::Numero(6, "VINCODIGO_TCE"), campo::Zeros(),
                     campo::Simples(1, "CATEGORIA"), campo::Simples(1, "GRUPO"),
                     campo::Numero(2, "MODALIDADE"), campo::Numero(2, "ELEMENTO_ARQ"),
                     campo::Valor("VALOR"),
                     campo::Numero(38, [](const Escrita&) { return QStringLiteral("0"); })},
        // The function codes of the budget lines, checked whether or not the first query
        // found rows; this pass writes nothing.
        .depois =
            [&](Escrita& e) {
                // cdsValida reads every budget line with a function under the same entity and date
                // filters. Unlike the main query it has no joins to units, actions or funds, so
                // lines dropped there are checked here too.
                ClientDataset& cds = cdsValida;
                cds.close();
                cds.setCommandText(
                    "SELECT DISTINCT D.EMPRESA, D.FICHA, D.FUNCAO, D.DOTAC FROM DESDIS D "
                    "WHERE (NOT D.FUNCAO IS NULL)" +
                    FiltroEmpresa("D") + FiltraData());
                cds.open();
                // The id reads like "ENTIDADE "1, "FICHA. "12, "FUNCAO. "31.
                const QString aspas = QStringLiteral("\"");
                for (cds.first(); !cds.eof(); cds.next()) {
                    const QString funcao = cds.fieldByName("FUNCAO").asString();
                    // A blank function is skipped without an error.
                    if (Vazio(funcao)) continue;
                    // A code that is not a whole number is no code of the table either.
                    const std::optional<long long> n = Inteiro(funcao);
                    // Whole numbers up to 28 (0 included) and 99 pass. "05" passes as 5; "31" and
                    // "A1" are reported.
                    if (n && (*n <= 28 || *n == 99)) continue;
                    const QString empresa = cds.fieldByName("EMPRESA").asString();
                    const QString id = aspas + "ENTIDADE " + aspas +
                                       (Vazio(empresa) ? kVazio : empresa) + ", " + aspas +
                                       "FICHA. " + aspas + cds.fieldByName("FICHA").asString() +
                                       ", " + aspas + "FUNCAO. " + aspas + funcao;
                    // The error goes under number 6, not the layout's 5 that
                    // ConfereElementoDotacao uses.
                    e.erro(6, tipo, id,
                           "CODIGO DA FUNÇÃO INVÁLIDO-CONFORME TABELA INTERNA 05 DO ORVIK",
                           solucao);
                }
                cds.close();
            },
    };
    Escreve(leiaute, &cdsXML_Erros);
}

// ---------------------------------------------------------------------- 6 ElencoContas

void TdmGeraArquivoTxt::ElencoContas(QWidget*, QWidget*) {
    // The form is created when the frame asks for the SQL and destroyed by whichever of semLinhas
    // or comLinhas runs. If neither runs, the unique_ptr still destroys it when this function
    // leaves, even through an exception.
    std::unique_ptr<TFrmAguarde> aguarde;  // shown while the chart is read
    auto texto = [](const char* coluna) {
        return sagres::FonteTexto([coluna](const Escrita& e) {
            return sagres::RemoveQuebraLinha(
                sagres::LimpaTexto(e.texto(QString::fromLatin1(coluna))));
        });
    };
    const Leiaute leiaute{
        .numero = 6,
        .arquivo = "ElencoContas.txt",
        .opcao = [this]() -> std::optional<QString> {
            if (!camposValidacao.CheckElencoAtivado) return QStringLiteral("3");
            return std::nullopt;
        },
        .sql =
            [&aguarde] {
                // The form is shown and painted at once, before the query runs and blocks the
                // interface.
                aguarde = std::make_unique<TFrmAguarde>();
                aguarde->show();
                paintNow(*aguarde);
                // NATUREZA maps D to 0 and C to 1, with anything else, NULL included, as 2.
                // ESCRITURACAO is 'S' only for TIPO 'A'. SISTEMA maps O to 1 and C to 4, and
                // anything else to 3. ESPECIFIC is the second character of its column, or '99'
                // when that is missing or blank.
                return QStringLiteral(
                    "SELECT BALCO, TITCO, "
                    "CASE D_C WHEN 'D' THEN '0' WHEN 'C' THEN '1' ELSE '2' END AS NATUREZA, "
                    "CASE TIPO WHEN 'A' THEN 'S' ELSE 'N' END AS ESCRITURACAO, FUNCAO, "
                    "CASE GRUPO WHEN 'O' THEN '1' WHEN 'C' THEN '4' ELSE '3' END AS SISTEMA, "
                    "COALESCE(NULLIF(TRIM(SUBSTRING(ESPECIFIC FROM 2 FOR 1)), ''), '99') "
                    "AS ESPECIFIC "
                    "FROM CONPLA_TCE ORDER BY BALCO");
            },
        // An empty chart writes nothing and keeps the start status.
        .semLinhas =
            [&aguarde](Escrita& e) {
                aguarde.reset();
                e.status() = QStringLiteral("1");
            },
        .comLinhas = [&aguarde](Escrita&) { aguarde.reset(); },
        // Everything the record needs is derived before any of it is written: an account
        // without a level fails here and leaves no line.
        .valida =
            [](Escrita& e) {
                // The account is reduced to its digits, so any punctuation in BALCO does not count
                // toward the level.
                const QString d = sagres::SomenteDigitos(
                    sagres::RemoveQuebraLinha(sagres::LimpaTexto(e.texto("BALCO"))));
                const sagres::NivelConta nivel = sagres::NivelDaConta(d);
                // The exception reaches falhaNaLinha, which shows the account and this message.
                if (nivel.nivel == 0)
                    throw std::runtime_error(
                        "A conta não tem nível: as posições a partir da oitava não são \"00\".");
                // The description is cut to 200 and feeds two fields: the 120-wide one keeps its
                // first 120 characters, the 200-wide one all of it.
                QString f =
                    sagres::LimpaTexto(sagres::RemoveQuebraLinha(e.texto("FUNCAO"))).left(200);
                if (f.isEmpty()) f = QStringLiteral("SEM DESCRIÇÃO INFORMADA");
                // The record's fields read these derived values through e.texto, just like query
                // columns.
                e.define("CONTA_DIGITOS", d);
                e.define("SUPERIOR", nivel.superior);
                e.define("NIVEL", QString::number(nivel.nivel));
                e.define("FUNCAO_CONTA", f);
            },
        .registro = {RegistroInteiro(
            {campo::Zeros(), campo::Simples(4, [this](const Escrita&) { return Mexer; }),
             campo::Simples(20,
                            [](const Escrita& e) {
                                // The digits are zero-filled on the right to 20: "311100000" gives
                                // "31110000000000000000".
                                return sagres::ZerosDireita(e.texto("CONTA_DIGITOS"), 20);
                            }),
             campo::Simples(80, texto("TITCO")),
             campo::Simples(8, [](const Escrita& e) { return e.texto("CONTA_DIGITOS").left(8); }),
             campo::Simples(120, texto("FUNCAO_CONTA")), campo::Simples(1, "NATUREZA"),
             campo::Simples(200, texto("FUNCAO_CONTA")), campo::Simples(1, "ESCRITURACAO"),
             campo::Simples(1, "SISTEMA"),
             // The account's accounting type: its first digit.
             campo::Simples(1, [](const Escrita& e) { return e.texto("CONTA_DIGITOS").left(1); }),
             campo::Simples(
                 20,
                 [](const Escrita& e) { return sagres::ZerosDireita(e.texto("SUPERIOR"), 20); }),
             campo::Numero(2, "NIVEL"), campo::Numero(2, "ESPECIFIC"), campo::Zeros()})},
        .falhaNaLinha =
            [](Escrita& e, const std::exception& erro) {
                // The dialog has no owner window and only an OK button.
                platform::dialogs::show(
                    QStringLiteral("Erro"),
                    "Erro na Conta: " + e.texto("BALCO") + "\r" + QString::fromUtf8(erro.what()),
                    platform::dialogs::Icon::Error, platform::dialogs::Buttons::Ok,
                    platform::dialogs::Owner::none());
            },
    };
    // No error dataset is passed: this layout reports a failing account only through the dialog.
    Escreve(leiaute, nullptr);
}

// -------------------------------------------------------------------- 7 CadastroContas

void TdmGeraArquivoTxt::CadastroContas(ClientDataset& cdsXML_Erros, QWidget*, QWidget*) {
    // One width serves both the record field and the overlength check, so the message names the
    // same count the file keeps.
    const int kLarguraConta = 12;
    // Shared by valida and the record, so the check sees the very text the file receives. Example:
    // "1234-X" gives "1234X".
    auto numeroConta = [](const Escrita& e) {
        return sagres::FormataNumeroComDigito(e.texto("CONTA"));
    };
    // Accounts whose TCE account starts with 111110100 are left out, in the monthly run and in
    // January alike.
    auto filtro = [this] {
        return " WHERE DESCON.BALCO_TCE NOT LIKE '111110100%' AND " + DtInserirNoPeriodo("DESCON");
    };
    const Leiaute leiaute{
        .numero = 7,
        .arquivo = "CadastroContas.txt",
        .filtroMes = filtro,
        .filtroJaneiro = filtro,
        .sql =
            [this] {
                return "SELECT  DESCON.CONTA, DESCON.BANCO, DESCON.AGENCIA, DESCON.RECUR,  "
                       "DESCON.BALCO_TCE, DESCON.EMPRESA, DESCON.CONTAC, DESCON.CLASSPI,  "
                       "TABEMPRESA.CODAUDESP FROM DESCON INNER JOIN TABEMPRESA ON "
                       "TABEMPRESA.EMPRESA = DESCON.EMPRESA" +
                       FiltraData() + FiltroEmpresa("DESCON");
            },
        .valida =
            [&](Escrita& e) {
                const QString tipo = QStringLiteral("CADASTRO DE CONTA BANCARIA");
                const QString solucao =
                    QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO");
                const QString conta = e.texto("CONTA");
                const QString id = IdOuVazio(conta);
                auto erro = [&](const QString& idErro, const QString& texto) {
                    e.erro(tipo, idErro, texto, solucao);
                };

                const QString banco = sagres::SomenteDigitos(e.texto("BANCO"));
                // Only a bank code with at least one digit, all of them zeros ("0", "000"), counts
                // as zero. A code with no digits passes this test.
                bool bancoZero = !banco.isEmpty();
                for (const QChar c : banco) bancoZero = bancoZero && c == u'0';
                if (bancoZero && e.texto("BALCO_TCE").left(9) != u"111110100")
                    erro(id, "NUMERO DO BANCO INVALIDO");

                const QString numero = numeroConta(e);
                const QString idConta = id + " ENTIDADE = " + e.texto("EMPRESA");
                // An empty number or one of a single character is reported; the checks after it
                // still run.
                if (numero.size() < 2)
                    erro(idConta, "NÚMERO DA CONTA INVALIDO " + numero +
                                      "(MENOR QUE 3 CARACTERES), CONSIDERAR NÚMEROS!");
                // A number longer than its field is cut to it, and the user is told.
                const QString numeroArquivo = sagres::CampoNumerico(numero, kLarguraConta);
                if (numeroArquivo.size() > kLarguraConta)
                    erro(idConta, "NÚMERO DA CONTA INVALIDO " + numeroArquivo + "(MAIOR QUE " +
                                      QString::number(kLarguraConta) +
                                      " CARACTERES), O ARQUIVO LEVA OS PRIMEIROS " +
                                      QString::number(kLarguraConta) + "!");

                if (Vazio(e.texto("AGENCIA"))) erro(id, "NUMERO DA AGENCIA INVALIDO");
                const QString recur = e.texto("RECUR");
                // A blank title and a title shorter than five characters (blanks counted) give the
                // same message.
                if (Vazio(recur))
                    erro(id, "TITULO DA CONTA INVALIDO");
                else if (recur.size() < 5)
                    erro(id, "TITULO DA CONTA INVALIDO");

                // The class must be a whole number from 1 to 6. " 3 " passes, "7" and "3a" are
                // invalid, and a blank one gets its own message.
                const QString classe = e.texto("CLASSPI");
                if (Vazio(classe)) {
                    erro(id, "CLASSIF. PE NÃO INFORMADA");
                } else {
                    const std::optional<long long> n = Inteiro(classe);
                    if (!n || *n < 1 || *n > 6) erro(id, "CLASSIF. PE INVÁLIDA");
                }
            },
        .registro = {campo::Zeros(), campo::Numero(kLarguraConta, numeroConta),
                     campo::Codigo(3, "BANCO"),
                     campo::Simples(6,
                                    [](const Escrita& e) {
                                        // The agency goes through FormataCodigoConta, then is
                                        // trimmed, then cut or zero-filled on the left to six
                                        // characters.
                                        return sagres::ZerosEsquerdaCorta(
                                            sagres::TextoAparado(
                                                sagres::FormataCodigoConta(e.texto("AGENCIA"))),
                                            6);
                                    }),
                     campo::Texto(60, "RECUR"),
                     campo::Simples(20,
                                    [](const Escrita& e) {
                                        // The TCE account is zero-filled on the right to 20
                                        // characters.
                                        return sagres::ZerosDireita(e.texto("BALCO_TCE"), 20);
                                    }),
                     campo::Simples(1, "CLASSPI"), campo::Numero(6, "CODAUDESP"), campo::Zeros()},
    };
    Escreve(leiaute, &cdsXML_Erros);
}

// ------------------------------------------------- 8 RelacionamentoReceitaOrcamentaria

void TdmGeraArquivoTxt::RelacionamentoReceitaOrcamentaria(QWidget*, QWidget*) {
    const Leiaute leiaute{
        .numero = 8,
        .arquivo = "RelacionamentoReceitaOrcamentaria.txt",
        // Only for exports that include no entity of type 2 (the chamber).
        .opcao = [this]() -> std::optional<QString> {
            // The test uses the same entity filter as the other layouts, so it depends on the
            // entities selected for this export.
            if (shell::ExisteEmpresaTipo2(FiltroEmpresa("TABEMPRESA"))) return QStringLiteral("3");
            return std::nullopt;
        },
        .sql =
            [] {
                // The first select takes valid revenue codes that do not start with 9 and have
                // "00" in positions 13–14. The second builds a deduction's code as "9", then
                // positions 2–12 of its revenue code, then "00". It does so for deductions of
                // non-extra lines whose reference starts with 9510. ORDER BY 1 sorts the union by
                // that code.
                return QStringLiteral(
                    "SELECT R.CODRE, R.NOMRE, SUBSTRING(R.CODRE_ORIGEM FROM 1 FOR 11) AS "
                    "CODRE_ORIGEM FROM RECTAB R "
                    "WHERE (R.VALIDO = 'S') AND (R.CODRE NOT LIKE '9%') "
                    "AND (SUBSTRING(R.CODRE FROM 13 FOR 2) = '00') "
                    "UNION "
                    "SELECT '9' || SUBSTRING(D.CODRE FROM 2 FOR 11) || '00', T.NOMRE, "
                    "D.COD_TCE FROM RECORC_DEDUCOES D "
                    "INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
                    "INNER JOIN RECTAB T ON T.CODRE = D.CODRE "
                    "WHERE (R.EXTRA = 'N') AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') "
                    "AND (T.VALIDO = 'S') "
                    "ORDER BY 1");
            },
        .valida =
            [](Escrita& e) {
                // Rows whose origin digits equal this fixed code are left out of the file without
                // an error.
                if (sagres::TextoAparado(sagres::SomenteDigitos(e.texto("CODRE_ORIGEM"))) ==
                    u"73329900")
                    e.naoGrava();
            },
        .registro = {campo::Zeros(),
                     campo::Simples(11,
                                    [](const Escrita& e) {
                                        // The code's digits are zero-filled on the right to 11; a
                                        // longer code keeps its first 11 digits.
                                        return sagres::ZerosDireita(
                                            sagres::SomenteDigitos(e.texto("CODRE")), 11);
                                    }),
                     campo::Texto(80,
                                  [](const Escrita& e) {
                                      const QString nome = e.texto("NOMRE");
                                      // A name of four characters or fewer is filled with points.
                                      return sagres::LimpaTexto(nome).size() <= 4 ? nome + "......."
                                                                                  : nome;
                                  }),
                     campo::Simples(11,
                                    [](const Escrita& e) {
                                        // Only the digits of the origin code; Simples(11) cuts
                                        // them or pads them with blanks to 11.
                                        return sagres::SomenteDigitos(e.texto("CODRE_ORIGEM"));
                                    }),
                     campo::SemCorte([](const Escrita&) {
                         // The same fixed account for every row, zero-filled to 20 and written
                         // whole because the field is SemCorte.
                         return sagres::ZerosDireita(QStringLiteral("621200000"), 20);
                     }),
                     campo::Zeros()},
        .marcaArquivoExportar = false,
    };
    // No error dataset is passed: this layout logs nothing.
    Escreve(leiaute, nullptr);
}

// ------------------------------------------------------------------------- the registry

namespace sagres {

std::span<const EscritorLeiaute> LeiautesOrcamento() {
    // Built once, at the first call, and kept for the program's life, so the returned span stays
    // valid. The calls pass only the error dataset and leave the widget arguments to their
    // defaults. ElencoContas and RelacionamentoReceitaOrcamentaria ignore that dataset.
    static const std::array<EscritorLeiaute, 8> escritores{{
        {1, "Orcamento", "Orcamento.txt",
         [](TdmGeraArquivoTxt& m, ClientDataset& erros) { m.Orcamento(erros); }},
        {2, "UnidadeOrcamentaria", "UnidadeOrcamentaria.txt",
         [](TdmGeraArquivoTxt& m, ClientDataset& erros) { m.UnidadeOrcamentaria(erros); }},
        {3, "Programas", "Programas.txt",
         [](TdmGeraArquivoTxt& m, ClientDataset& erros) { m.Programas(erros); }},
        {4, "Acao", "Acao.txt", [](TdmGeraArquivoTxt& m, ClientDataset& erros) { m.Acao(erros); }},
        {5, "Dotacao", "Dotacao.txt",
         [](TdmGeraArquivoTxt& m, ClientDataset& erros) { m.Dotacao(erros); }},
        {6, "ElencoContas", "ElencoContas.txt",
         [](TdmGeraArquivoTxt& m, ClientDataset&) { m.ElencoContas(); }},
        {7, "CadastroContas", "CadastroContas.txt",
         [](TdmGeraArquivoTxt& m, ClientDataset& erros) { m.CadastroContas(erros); }},
        {8, "RelacionamentoReceitaOrcamentaria", "RelacionamentoReceitaOrcamentaria.txt",
         [](TdmGeraArquivoTxt& m, ClientDataset&) { m.RelacionamentoReceitaOrcamentaria(); }},
    }};
    return escritores;
}

}  // namespace sagres
