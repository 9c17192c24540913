// Writers of what happened in the period to the exercise's commitments: layout 17 Liquidacao
// (liquidations), 18 Pagamentos (payments per sub-commitment and date), 19 ItemPagamento (the
// payment items with bank account and cheque) and 20 Retencao (amounts withheld from
// payments). Commitments carried over from earlier exercises (budget lines whose account
// begins with 3211) have files of their own and are left out of layouts 17 and 19. None of
// these writers validates anything.

#include "export/EmpenhoComum.h"
#include "export/EscritorSagres.h"
#include "export/FormataCampos.h"
#include "export/TdmGeraArquivoTxt.h"

using sagres::Escrita;
using sagres::Leiaute;
namespace campo = sagres::campo;

namespace {

// The fields every record of these files starts with: delimiter, exercise year, budget unit,
// commitment number (reshaped by the entity's format) and sub-commitment.
sagres::Registro Inicio(const QString& ano, const QString& formato, const char* unidade,
                        const char* nempg, const char* numsub) {
    return {campo::Zeros(), campo::Simples(4, [ano](const Escrita&) { return ano; }),
            campo::Codigo(10, unidade), sagres::NumeroEmpenho(QString::fromLatin1(nempg), formato),
            campo::Numero(7, numsub)};
}

sagres::Registro operator+(sagres::Registro a, const sagres::Registro& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

sagres::Campo Constante(int n, const char* texto) {
    return campo::Simples(n, [texto](const Escrita&) { return QString::fromLatin1(texto); });
}

// The withholdings (revenue entries) on the sub-commitments of the exercise's commitments,
// with their commitment (B), budget line (C), revenue line (D) and budget unit (T).
const QString kRetencoes = QStringLiteral(
    "FROM RECEIT A "
    "INNER JOIN DESCSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB AND S.FICHA = A.FICHA "
    "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
    "INNER JOIN DESFOR E ON E.CODIF = B.CODIF "
    "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
    "INNER JOIN RECDIS D ON D.FICHA = A.FICHA "
    "LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO ");

// The period condition on a date column, both days included.
QString NoPeriodo(const TdmGeraArquivoTxt& m, const QString& coluna) {
    return "(" + coluna + " >= " + m.sDtIni + " AND " + coluna + " <= " + m.sDtFim + ")";
}

}  // namespace

// ---------------------------------------------------------------------------- 17 Liquidacao

void TdmGeraArquivoTxt::Liquidacao(QWidget*, QWidget*) {
    const Leiaute leiaute{
        .numero = 17,
        .arquivo = "Liquidacao.txt",
        .sql =
            [this] {
                return "SELECT B.CODLO AS UNIDADE, P.NEMPG, A.NUMSUB, A.DATAE, A.PRODU, "
                       "(B.VINGRUPO||B.VINCODIGO) AS VINCODIGO_TCE, SUM(A.VADEM) AS VADEM "
                       "FROM VIEWLIQ A "
                       "INNER JOIN DESPES P ON P.PKEMP = A.PKEMP "
                       "INNER JOIN DESDIS B ON B.FICHA = P.FICHA "
                       "INNER JOIN DESFOR C ON C.CODIF = P.CODIF "
                       "INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO "
                       "AND V.VINCODIGO = B.VINCODIGO "
                       "WHERE " +
                       NoPeriodo(*this, "A.DATAE") +
                       " AND (B.EXTRA = 'N') AND (NOT B.BALCO LIKE '3211%' OR B.BALCO IS NULL) "
                       "AND (A.VADEM > 0)" +
                       FiltroEmpresa("B") +
                       " GROUP BY B.CODLO, P.NEMPG, A.NUMSUB, A.DATAE, A.PRODU, "
                       "(B.VINGRUPO||B.VINCODIGO)";
            },
        .registro =
            Inicio(Mexer, TipoNEMPG, "UNIDADE", "NEMPG", "NUMSUB") +
            sagres::Registro{
                campo::Data("DATAE"),
                campo::Valor("VADEM"),
                Constante(1, "9"),
                campo::Simples(44, [](const Escrita&) { return sagres::CampoNumerico("0", 44); }),
                campo::Simples(sagres::kLarguraHistorico,
                               [](const Escrita& e) {
                                   const QString h = sagres::HistoricoEmpenho(e.texto("PRODU"));
                                   return h.isEmpty() ? QStringLiteral("NADA INFORMADO") : h;
                               }),
                campo::Simples(6, "VINCODIGO_TCE"),
                campo::Zeros(),
            },
    };
    Escreve(leiaute, nullptr);
}

// ---------------------------------------------------------------------------- 18 Pagamentos

void TdmGeraArquivoTxt::Pagamentos(QWidget*, QWidget*) {
    const Leiaute leiaute{
        .numero = 18,
        .arquivo = "Pagamentos.txt",
        .sql =
            [this] {
                // The payments of the period, and the payments settled by withholding.
                return "SELECT DISTINCT CAST(T.CODLO AS VARCHAR(8)) AS UNIDADE, "
                       "CAST(A.NEMPG AS INTEGER) AS NEMPG, CAST(A.NUMSUB AS INTEGER) AS NUMSUB, "
                       "CAST(A.DTLAN AS DATE) AS DTLAN "
                       "FROM RATEIO_PAGAMENTO A "
                       "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                       "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                       "LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO "
                       "WHERE " +
                       NoPeriodo(*this, "A.DTLAN") + " AND (C.EXTRA = 'N') AND (A.VALOR > 0)" +
                       FiltroEmpresa("C") +
                       " UNION "
                       "SELECT DISTINCT CAST(T.CODLO AS VARCHAR(8)), CAST(B.NEMPG AS INTEGER), "
                       "CAST(COALESCE(A.NUMSUB, 1) AS INTEGER), CAST(A.DTLAN AS DATE) " +
                       kRetencoes + "WHERE " + NoPeriodo(*this, "A.DTLAN") +
                       " AND (C.EXTRA = 'N') AND (S.COMP = 'S') AND (A.VAREC < 0)" +
                       FiltroEmpresa("C") + " ORDER BY 1, 4";
            },
        .registro = Inicio(Mexer, TipoNEMPG, "UNIDADE", "NEMPG", "NUMSUB") +
                    sagres::Registro{campo::Data("DTLAN"), campo::Zeros()},
    };
    Escreve(leiaute, nullptr);
}

// ------------------------------------------------------------------------- 19 ItemPagamento

void TdmGeraArquivoTxt::ItemPagamento(QWidget*, QWidget*) {
    const Leiaute leiaute{
        .numero = 19,
        .arquivo = "ItemPagamento.txt",
        .sql =
            [this] {
                // A payment without a cheque number is an item too (written with zeros); only
                // the discounts are left out.
                return "SELECT C.CODLO AS UNIDADE, A.NEMPG, A.NUMSUB, A.CONTA, A.CHEQN, E.BANCO, "
                       "E.AGENCIA, (B.VINGRUPO||B.VINCODIGO) AS VINCODIGO_TCE, E.CLASSPI, "
                       "A.ITEM, E.BALCO, SUM(A.VALOR) AS VALOR "
                       "FROM RATEIO_PAGAMENTO A "
                       "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                       "INNER JOIN DESFOR D ON D.CODIF = B.CODIF "
                       "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                       "INNER JOIN DESCON E ON E.CONTA = A.CONTA "
                       "INNER JOIN VINCODIGO G ON G.VINGRUPO = B.VINGRUPO "
                       "AND G.VINCODIGO = B.VINCODIGO "
                       "WHERE " +
                       NoPeriodo(*this, "A.DTLAN") +
                       " AND (C.EXTRA = 'N') AND (NOT C.BALCO LIKE '3211%' OR C.BALCO IS NULL) "
                       "AND (A.VALOR > 0) AND (A.CHEQN IS NULL OR A.CHEQN <> 'DESCONTO')" +
                       FiltroEmpresa("C") +
                       " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 ORDER BY 1, 2, 3, 10";
            },
        .registro = Inicio(Mexer, TipoNEMPG, "UNIDADE", "NEMPG", "NUMSUB") +
                    sagres::Registro{
                        campo::Valor("VALOR"),
                        // The cash account has no account number.
                        campo::Numero(12,
                                      [](const Escrita& e) {
                                          return e.texto("BALCO").trimmed() == u"311101"
                                                     ? QStringLiteral("000000000000")
                                                     : e.texto("CONTA").trimmed();
                                      }),
                        campo::Numero(6, "CHEQN"),
                        Constante(11, "00000000000"),
                        Constante(3, "000"),
                        Constante(6, "000000"),
                        Constante(12, "000000000000"),
                        campo::Numero(6, "VINCODIGO_TCE"),
                        campo::Simples(1, "CLASSPI"),
                        campo::Numero(7, "ITEM"),
                        campo::Zeros(),
                    },
    };
    Escreve(leiaute, nullptr);
}

// ------------------------------------------------------------------------------ 20 Retencao

void TdmGeraArquivoTxt::Retencao(QWidget*, QWidget*) {
    const Leiaute leiaute{
        .numero = 20,
        .arquivo = "Retencao.txt",
        .sql =
            [this] {
                // TIPO by the revenue code: 1113.05 (services tax) 1, 1112.04 (income tax) 2,
                // any other 5. TIPOLANC 1 for a withholding, 2 for its reversal.
                return "SELECT DISTINCT T.CODLO AS UNIDADE, B.NEMPG, "
                       "COALESCE(A.NUMSUB, 1) AS NUMSUB, "
                       "CASE SUBSTRING(D.CODRE FROM 1 FOR 7) WHEN '1113.05' THEN '1' "
                       "WHEN '1112.04' THEN '2' ELSE '5' END AS TIPO, "
                       "SUM(S.VALOR) AS VAREC, "
                       "CASE WHEN SUM(A.VAREC) > 0 THEN '1' WHEN SUM(A.VAREC) < 0 THEN '2' END "
                       "AS TIPOLANC " +
                       kRetencoes + "WHERE " + NoPeriodo(*this, "A.DTLAN") + FiltroEmpresa("C") +
                       " AND (C.EXTRA = 'N') AND (S.COMP = 'S') "
                       "GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3";
            },
        .registro = Inicio(Mexer, TipoNEMPG, "UNIDADE", "NEMPG", "NUMSUB") +
                    sagres::Registro{campo::ValorComSinal("VAREC"), campo::Numero(2, "TIPO"),
                                     campo::Numero(1, "TIPOLANC"), campo::Zeros()},
    };
    Escreve(leiaute, nullptr);
}
