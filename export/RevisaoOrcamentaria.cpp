// Writers of the budget revision files: layout 11 PrevisaoReceita (the revenue forecast per
// revenue code and SAGRES unit), 12 AtualizacaoOrcamentaria (the period's budget changes per
// appropriation and decree) and 13 NormaAtualizacao (the period's decrees with the law that
// authorised them). Each is a declaration run by the writer frame.

#include <optional>

#include "export/EscritorSagres.h"
#include "export/FormataCampos.h"
#include "export/LeiautesOrcamento.h"
#include "export/TdmGeraArquivoTxt.h"
#include "platform/sql/ClientDataset.h"

using platform::sql::ClientDataset;
using sagres::Escrita;
using sagres::Leiaute;
namespace campo = sagres::campo;

namespace {

// The decree and law numbers of the files: the number as digits, zero-padded to 5, followed by
// the exercise year (decree 12 of 2018 is 000122018).
sagres::Campo NumeroComAno(const char* coluna, const QString& ano) {
    // The width 9 is five digits from CampoNumerico plus a four-character year.
    return campo::Simples(9, [coluna, ano](const Escrita& e) {
        return sagres::CampoNumerico(e.texto(QString::fromLatin1(coluna)), 5) + ano;
    });
}

// The type of a budget change in the court's coding, from the kind IE of the change, whether the
// line had an initial appropriation and the sign of the change. Empty for a kind the coding does
// not know (written as "00").
QString TipoAlteracao(int ie, bool temDotacao, platform::sql::Money valor) {
    // A default-constructed Money serves as the zero for the sign tests below.
    const platform::sql::Money zero;
    switch (ie) {
        case 1:
            // For kind 1, a change that is not positive gives "11" whether or not there is an
            // appropriation. A positive one gives "4" with an appropriation and "8" without.
            if (valor <= zero) return QStringLiteral("11");
            return temDotacao ? QStringLiteral("4") : QStringLiteral("8");
        case 2:
            return temDotacao ? QStringLiteral("3") : QStringLiteral("9");
        case 3:
            return temDotacao ? QStringLiteral("2") : QStringLiteral("7");
        case 4:
            return temDotacao ? QStringLiteral("1") : QStringLiteral("6");
        case 5:
            // Kind 5 ignores both the appropriation and the sign and gives the same code as kind 3
            // with an appropriation.
            return QStringLiteral("2");
        case 8:
        case 9:
            // Kinds 8 and 9 depend only on the sign, so a zero change gives an empty code.
            if (valor > zero) return QStringLiteral("13");
            if (valor < zero) return QStringLiteral("12");
            return {};
        default:
            return {};
    }
}

}  // namespace

// ----------------------------------------------------------------------- 11 PrevisaoReceita

void TdmGeraArquivoTxt::PrevisaoReceita(QWidget*, QWidget*) {
    const Leiaute leiaute{
        .numero = 11,
        .arquivo = "PrevisaoReceita.txt",
        // The initial files left out: the file stays empty and keeps the start status.
        .opcao = [this]() -> std::optional<QString> {
            if (camposValidacao.CheckInicialAtivado) return QStringLiteral("1");
            return std::nullopt;
        },
        .sql =
            [this] {
                // The revenue code is cut to its first 13 characters, and the initial forecast is
                // summed per code and CODAUDESP. Rows with an empty N7, a zero initial forecast,
                // or a code starting with 9510 are left out.
                QString sql =
                    "SELECT DISTINCT SUBSTRING(A.N7 FROM 1 FOR 13) AS CODRE, E.CODAUDESP, "
                    "SUM(A.ORCADA_INICIAL) AS TOTOR "
                    "FROM RECEITA_NIVEL(" +
                    sDtIni + ", " + sDtFim +
                    ") A "
                    "INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
                    "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                    "WHERE (COALESCE(A.N7,'') <> '')" +
                    FiltroEmpresa("E") +
                    " AND (COALESCE(A.ORCADA_INICIAL, 0) <> 0) "
                    "AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') "
                    "GROUP BY 1, 2";
                // The forecast deductions of revenue go only with the January files.
                if (MesDoPeriodo() == u"01")
                    sql +=
                        " UNION "
                        "SELECT CAST('9' || SUBSTRING(D.CODRE FROM 2 FOR 12) AS VARCHAR(15)), "
                        "E.CODAUDESP, SUM(D.VALOR) "
                        "FROM RECORC_DEDUCOES D "
                        "INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
                        "INNER JOIN RECTAB T ON T.CODRE = D.CODRE "
                        "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                        "WHERE (R.EXTRA = 'N') AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') "
                        "AND (T.VALIDO = 'S')" +
                        FiltroEmpresa("E") + " GROUP BY 1, 2";
                // Outside January the query is the forecast part alone. In January it is the UNION
                // with the deductions, whose code gets a leading 9 in place of its first
                // character.
                return sql;
            },
        .registro = {campo::Zeros(), campo::Simples(4, [this](const Escrita&) { return Mexer; }),
                     campo::Simples(11,
                                    [](const Escrita& e) {
                                        // Keeps only the digits of CODRE and pads them on the
                                        // right with zeros to 11: "1.1.1.2.50" becomes "111250",
                                        // then "11125000000".
                                        return sagres::ZerosDireita(
                                            sagres::SomenteDigitos(e.texto("CODRE")), 11);
                                    }),
                     campo::Valor("TOTOR"), campo::Numero(6, "CODAUDESP"), campo::Zeros()},
    };
    // No error dataset is passed for this file.
    Escreve(leiaute, nullptr);
}

// ---------------------------------------------------------------- 12 AtualizacaoOrcamentaria

void TdmGeraArquivoTxt::AtualizacaoOrcamentaria(ClientDataset& cdsXML_Erros, QWidget*, QWidget*) {
    const Leiaute leiaute{
        .numero = 12,
        .arquivo = "AtualizacaoOrcamentaria.txt",
        .sql =
            [this] {
                // Changes of the period are summed per appropriation, decree and kind IE.
                // TIPO_ACAO maps project type 1 to 1, 2 to 2, and 3 or 4 to 9; any other type
                // gives null. HAVING drops groups whose changes net to zero.
                return "SELECT C.CODLO AS UNIDADE, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, "
                       "C.CREDITO, B.DECRETO, '1' AS TIPO_DECRETO, B.IE, C.CATEGORIA, C.GRUPO, "
                       "C.MODALIDADE, C.ELEMENTO, (C.VINGRUPO||C.VINCODIGO) AS VINCODIGO_TCE, "
                       "CASE WHEN A.TIPO = '1' THEN '1' WHEN A.TIPO = '2' THEN '2' "
                       "WHEN A.TIPO IN ('3', '4') THEN '9' END AS TIPO_ACAO, "
                       "SUM(B.VALOR) AS VALOR, SUM(C.DOTAC) AS DOTAC "
                       "FROM DESDIS C "
                       "INNER JOIN DESALD B ON B.FICHA = C.FICHA "
                       "INNER JOIN CADDECRETO D ON D.DECRETO = B.DECRETO "
                       "INNER JOIN TABPROJATIV A ON A.PROJATIV = C.PROJATIV "
                       "INNER JOIN VINCODIGO V ON V.VINGRUPO = C.VINGRUPO "
                       "AND V.VINCODIGO = C.VINCODIGO "
                       "WHERE (B.DTLAN >= " +
                       sDtIni + " AND B.DTLAN <= " + sDtFim + ")" + FiltroEmpresa("C") +
                       " GROUP BY C.CODLO, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, "
                       "C.CREDITO, B.DECRETO, B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, "
                       "C.ELEMENTO, (C.VINGRUPO||C.VINCODIGO), A.TIPO "
                       "HAVING SUM(B.VALOR) <> 0";
            },
        .valida =
            [this](Escrita& e) {
                // TIPO_ALTERACAO is not a query column and must be defined here before the record
                // reads it. A nonzero DOTAC sum counts as an initial appropriation.
                e.define("TIPO_ALTERACAO",
                         TipoAlteracao(int(e.inteiro("IE")), !e.valor("DOTAC").isZero(),
                                       e.valor("VALOR")));
                // The record writes ELEMENTO_ARQ, which is not among the query's columns.
                sagres::ConfereElementoDotacao(e, cdsElemXML);
            },
        .registro = {campo::Zeros(), campo::Simples(4, [this](const Escrita&) { return Mexer; }),
                     campo::Codigo(10, "UNIDADE"), campo::Numero(2, "FUNCAO"),
                     campo::Numero(3, "SUBFUNCAO"), campo::Numero(4, "PROGRAMA"),
                     campo::Numero(6, "PROJATIV"), campo::Numero(1, "TIPO_ACAO"),
                     campo::Numero(6, "VINCODIGO_TCE"), campo::Zeros(),
                     campo::Numero(1, "TIPO_DECRETO"), NumeroComAno("DECRETO", Mexer),
                     campo::Numero(2, "TIPO_ALTERACAO"), campo::Numero(1, "CATEGORIA"),
                     campo::Numero(1, "GRUPO"), campo::Numero(2, "MODALIDADE"),
                     campo::Numero(2, "ELEMENTO_ARQ"), campo::Valor("VALOR"), campo::Zeros()},
    };
    // Unlike file 11, this one passes the error dataset so that validation rows can be collected.
    Escreve(leiaute, &cdsXML_Erros);
}

// ----------------------------------------------------------------------- 13 NormaAtualizacao

void TdmGeraArquivoTxt::NormaAtualizacao(ClientDataset& cdsXML_Erros, QWidget*, QWidget*) {
    const Leiaute leiaute{
        .numero = 13,
        .arquivo = "NormaAtualizacao.txt",
        .sql =
            [this] {
                // Decrees are selected by DTLAN within the period. A decree without a law takes
                // the law of the first PARAMORC row.
                return "SELECT D.DECRETO, '1' AS TIPO_DECRETO, "
                       "COALESCE(D.LEI, (SELECT FIRST 1 P.LEI FROM PARAMORC P)) AS LEI, D.DTLAN "
                       "FROM CADDECRETO D WHERE (D.DTLAN >= " +
                       sDtIni + " AND D.DTLAN <= " + sDtFim + ")";
            },
        .valida =
            [](Escrita& e) {
                // A law still blank after that fallback adds an error row under DECRETOS,
                // identified by the decree.
                if (e.texto("LEI").trimmed().isEmpty())
                    e.erro("DECRETOS", TdmGeraArquivoTxt::IdOuVazio(e.texto("DECRETO")),
                           "NUMERO DA LEI INVALIDO",
                           "INFORME NO MODULO CONTAS MENU DESPESA, 6-MONUTENCAO DE DOTACAO, "
                           "1-SUPLEMENTACAO");
            },
        .registro = {campo::Zeros(), campo::Simples(4, [this](const Escrita&) { return Mexer; }),
                     NumeroComAno("DECRETO", Mexer), NumeroComAno("LEI", Mexer),
                     campo::Data("DTLAN"), campo::Numero(1, "TIPO_DECRETO"), campo::Zeros()},
    };
    // The record writes the decree and the law each as nine characters (NumeroComAno), followed by
    // the date and the decree type.
    Escreve(leiaute, &cdsXML_Erros);
}
