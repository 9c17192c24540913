/*
 * Builds and opens the statement for the expense spreadsheet. Each Etapa constant describes what
 * one stage puts in the columns, its sources and its period filter. Selecao turns a stage into a
 * SELECT of 36 aliased columns in one fixed order, so the stages line up in a UNION ALL. Comando
 * joins the stages with the allocation and entity filters, and preparaDadosPlanilha checks the
 * entity code before opening sqlDESPESA.
 */
#include "reports/uDm_PlanilhaExcel.h"

#include <QStringList>
#include <stdexcept>

namespace {

// Typed zero and null-date literals keep each column's type equal across the union branches.
const char* const kZero = "CAST(0 AS DOUBLE PRECISION)";
const char* const kSemData = "CAST(NULL AS DATE)";

// What one stage puts into the columns the stages do not share. D is the
// alias of DESPES, L of its allocation (DESDIS), F of its creditor (DESFOR);
// A is the stage's own source.
struct Etapa {
    int ordem;
    const char* sub;
    const char* datae;
    const char* dataliq;
    const char* datapag;
    const char* dataanula;
    const char* ordPag;
    const char* conta;
    const char* vemp;
    const char* vliq;
    const char* vpag;
    const char* vanu;
    const char* voutros;
    const char* vliquido;
    const char* origem;  // FROM ... joins
    const char* onde;    // WHERE, the period as %1 and %2
    // 'B' or 'C', the alias of DESDIS in the stage's sources; 'C' also marks the payment-based
    // stages for Selecao and Comando.
    char aliasDotacao;
};

// Commitment and annulment share these sources and differ only by the sign of VADEM in their
// WHERE.
const char* const kDeEmpenhos =
    "FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
    "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
    "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA ";
const char* const kDePagamentos =
    "FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
    "INNER JOIN DESFOR D ON D.CODIF = B.CODIF "
    "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
    "INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA ";

// clang-format off
const Etapa kEmpenho{1, "CAST(0 AS INTEGER)", "A.DATAE", kSemData, kSemData, kSemData, "''", "''",
    "CAST(A.VADEM AS DOUBLE PRECISION)", kZero, kZero, kZero, kZero, kZero,
    kDeEmpenhos, "WHERE (A.VADEM > 0) AND (A.DATAE >= %1 AND A.DATAE <= %2) ", 'B'};
const Etapa kLiquidacao{2, "A.NUMSUB", kSemData, "A.DATAE", kSemData, kSemData, "''", "''",
    kZero, "CAST(A.VADEM AS DOUBLE PRECISION)", kZero, kZero, kZero, kZero,
    "FROM VIEWLIQ A INNER JOIN DESPES P ON P.PKEMP = A.PKEMP "
    "INNER JOIN DESDIS B ON B.FICHA = P.FICHA INNER JOIN DESFOR C ON C.CODIF = P.CODIF "
    "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA ",
    "WHERE (A.DATAE >= %1 AND A.DATAE <= %2) AND (A.VADEM > 0) ", 'B'};
const Etapa kDesconto{3, "A.NUMSUB", kSemData, kSemData, "A.DTLAN", kSemData,
    "CAST(A.ORDPG AS VARCHAR(20))", "A.CONTA",
    kZero, kZero, kZero, kZero, "CAST(COALESCE(A.DESCO, 0) AS DOUBLE PRECISION)", kZero,
    kDePagamentos, "WHERE (A.DTLAN >= %1 AND A.DTLAN <= %2) AND (A.DESCO > 0) ", 'C'};
// With VALOR 1000, ANULA 0 and DESCO 150, this stage's row holds VPAG 1000 and VLIQUIDO 850. The
// discount stage's row for the same item holds 150 in VOUTROS.
const Etapa kPagamento{4, "A.NUMSUB", kSemData, kSemData, "A.DTLAN", kSemData,
    "CAST(A.ORDPG AS VARCHAR(20))", "A.CONTA",
    kZero, kZero, "CAST(A.VALOR AS DOUBLE PRECISION)", kZero, kZero,
    "CAST(COALESCE(A.VALOR, 0) - COALESCE(A.ANULA, 0) - COALESCE(A.DESCO, 0) "
    "AS DOUBLE PRECISION)",
    kDePagamentos, "WHERE (A.DTLAN >= %1 AND A.DTLAN <= %2) AND (A.VALOR > 0) ", 'C'};
const Etapa kAnulacao{5, "CAST(0 AS INTEGER)", kSemData, kSemData, kSemData, "A.DATAE", "''", "''",
    kZero, kZero, kZero, "CAST(A.VADEM AS DOUBLE PRECISION)", kZero, kZero,
    kDeEmpenhos, "WHERE (A.VADEM < 0) AND (A.DATAE >= %1 AND A.DATAE <= %2) ", 'B'};
// clang-format on

// One stage's SELECT. `d`, `l` and `f` are the aliases of the commitment, its
// allocation and its creditor in that stage's sources.
QString Selecao(const Etapa& e, const QString& dtIni, const QString& dtFim,
                const QString& condicoes) {
    // Aliases per stage: payment stages use B for DESPES, C for DESDIS and D for DESFOR;
    // liquidation uses P, B and C; commitment and annulment use A, B and C.
    const bool pagamento = e.aliasDotacao == 'C';
    const QString d = pagamento ? "B." : (e.ordem == 2 ? "P." : "A.");
    const QString l = QString(QChar::fromLatin1(e.aliasDotacao)) + ".";
    const QString f = pagamento ? "D." : "C.";
    QStringList c;
    c << l + "EMPRESA" << d + "NEMPG" << e.sub << QStringLiteral("CAST(%1 AS INTEGER)").arg(e.ordem)
      << e.datae << e.dataliq << e.datapag << e.dataanula
      << QStringLiteral(
             "CASE WHEN %1TPEM = 'ES' THEN 'E' WHEN %1TPEM = 'GL' THEN 'G' "
             "WHEN %1TPEM = 'OR' THEN 'O' WHEN %1TPEM = 'AN' THEN 'A' "
             "WHEN %2EXTRA = 'S' THEN 'R' ELSE NULL END")
             .arg(d, l);
    for (const char* campo : {"NOME", "INSMF", "ENDER", "NUMERO", "BAIRRO", "CEPCI", "UF"})
        c << f + campo;
    c << QStringLiteral("CAST(SUBSTRING(%1PRODU FROM 1 FOR 200) AS VARCHAR(200))").arg(d)
      << QStringLiteral("COALESCE(%1CODLO_ANT, %2CODLO)").arg(d, l) << l + "FUNCAO"
      << l + "SUBFUNCAO" << QStringLiteral("COALESCE(%1CFPRO_ANT, %2CFPRO)").arg(d, l)
      << QStringLiteral("COALESCE(%1CATEC_ANT, %2CATEC)").arg(d, l) << "E.NOME" << d + "PROCLIC"
      << e.ordPag << e.conta << e.vemp << e.vliq << e.vpag << e.vanu << kZero << kZero << kZero
      << kZero << e.voutros << e.vliquido;
    // c holds exactly 36 expressions, one per name by position. A new column must be added to both
    // lists at the same index, or the aliases shift.
    static const QStringList nomes{
        "EMPRESA", "NEMPG",          "SUB",       "ORDEM", "DATAE",    "DATALIQ",
        "DATAPAG", "DATAANULA",      "TIPO",      "NOME",  "INSMF",    "ENDER",
        "NUMERO",  "BAIRRO",         "CEPCI",     "UF",    "PRODU",    "CODLO",
        "FUNCAO",  "SUBFUNCAO",      "FUNCIONAL", "CATEC", "ENTIDADE", "PROCLIC",
        "ORD_PAG", "CONTA_BANCARIA", "VEMP",      "VLIQ",  "VPAG",     "VANU",
        "VIR",     "VISS",           "VINSS",     "VRPPS", "VOUTROS",  "VLIQUIDO"};
    for (int i = 0; i < c.size(); ++i) c[i] += " " + nomes.at(i);
    // %1 and %2 are replaced by the bounds as given, so they must already be quoted date literals.
    return "SELECT " + c.join(", ") + " " + e.origem +
           QString::fromLatin1(e.onde).arg(dtIni, dtFim) + condicoes;
}

}  // namespace

QString TdmPlanilhaExcel::Comando(bool comEmpresa, const QString& dtIni, const QString& dtFim,
                                  bool restos, bool somentePagamentos) {
    const QString entidade =
        comEmpresa ? QStringLiteral(" AND (E.EMPRESA = :EMPRESA) ") : QString();
    const QString dotacao =
        restos ? QStringLiteral(
                     " AND ((B.EXTRA = 'N') or ((B.EXTRA = 'S') AND (B.BALCO LIKE '3211%'))) ")
               : QStringLiteral(" AND (B.EXTRA = 'N') ");
    QString dotacaoPagamento = dotacao;
    // In the payment sources DESDIS is C, so "(B.EXTRA = 'N')" becomes "(C.EXTRA = 'N')". The
    // entity test uses E in every stage and needs no change.
    dotacaoPagamento.replace(QStringLiteral("B."), QStringLiteral("C."));

    const auto parte = [&](const Etapa& e) {
        return Selecao(e, dtIni, dtFim,
                       (e.aliasDotacao == 'C' ? dotacaoPagamento : dotacao) + entidade);
    };
    // Every stage's joins are one-to-one, so UNION ALL keeps every row, two
    // equal payment items included.
    QStringList partes;
    // With somentePagamentos only the discount and payment stages remain. ORDER BY 1, 2, 3, 4
    // sorts by EMPRESA, NEMPG, SUB and ORDEM.
    if (!somentePagamentos) partes << parte(kEmpenho) << parte(kLiquidacao);
    partes << parte(kDesconto) + " UNION ALL " + parte(kPagamento);
    if (!somentePagamentos) partes << parte(kAnulacao);
    return partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2, 3, 4");
}

void TdmPlanilhaExcel::preparaDadosPlanilha(const QString& empresa, const QString& dtIni,
                                            const QString& dtFim, bool restos,
                                            bool somentePagamentos) {
    // An empty code means all entities, with no parameter bound. " 12 " is trimmed and bound as
    // 12. A sign is rejected even though toLongLong would accept "+12".
    const QString codigo = empresa.trimmed();
    bool numero = true;
    const qlonglong valor = codigo.isEmpty() ? 0 : codigo.toLongLong(&numero);
    if (!numero || codigo.contains(u'+') || codigo.contains(u'-'))
        throw std::invalid_argument("o código da entidade não é um número inteiro");
    sqlDESPESA.close();
    sqlDESPESA.setSql(Comando(!codigo.isEmpty(), dtIni, dtFim, restos, somentePagamentos));
    if (!codigo.isEmpty()) sqlDESPESA.setParam(QStringLiteral("EMPRESA"), valor);
    sqlDESPESA.open();
}
