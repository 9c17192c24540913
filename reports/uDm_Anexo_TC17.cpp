/*
 * Builds and prints one statement with a row per kind of budget credit. Each row gives the initial
 * and updated appropriation and what was committed, liquidated and paid from January to the month,
 * for the lines that the entity filter selects. kTipos holds each kind's condition, written with
 * the alias placeholder "#". Linhas turns that condition into a WHERE clause on a given alias,
 * adding the account exclusion where the kind asks for it. Texto puts one aggregate select per
 * kind into a union.
 */
#include "reports/uDm_Anexo_TC17.h"

namespace {

QString U8(const char* s) { return QString::fromUtf8(s); }

// A kind of credit: its text and its condition on a budget line, written with
// the alias "#"; the extraordinary credits leave out the committed, liquidated
// and paid movement of lines on accounts 3237... and 3211....
struct Tipo {
    const char* texto;
    const char* condicao;
    bool semRestos;
};
const Tipo kTipos[] = {
    {"Inicial", "#.DOTAC > 0.00", false},
    {"Suplementares", "#.DOTAC = 0.00 and #.CREDITO = 'OR'", false},
    {"Especiais", "#.DOTAC = 0.00 and #.CREDITO = 'ES'", false},
    {"Extraordinários", "#.DOTAC = 0.00 and #.CREDITO = 'EX'", true},
};
const char* const kRestos = " and (#.BALCO not like '3237%' and #.BALCO not like '3211%')";

// Budget lines of kind `t` on the alias `a`, with or without the exclusion.
QString Linhas(const Tipo& t, const QString& a, bool exclui) {
    // For example, Linhas for the special credits on "d" without exclusion gives "(d.EXTRA = 'N'
    // or d.EXTRA is null) and d.DOTAC = 0.00 and d.CREDITO = 'ES'". The exclusion is added only
    // when asked for, and only for the extraordinary kind.
    QString s =
        "(" + a + ".EXTRA = 'N' or " + a + ".EXTRA is null) and " + QString::fromLatin1(t.condicao);
    if (exclui && t.semRestos) s += QLatin1String(kRestos);
    return s.replace(u'#', a);
}

}  // namespace

QString TdmAnexo_TC17::Texto(int mes, const QString& filtro) {
    const QString m = QString::number(mes);
    // The outer select reads DESDIS under the alias "a", so the entity filter is rewritten:
    // "d.EMPRESA = 3" becomes "a.EMPRESA = 3".
    const QString filtroA = QString(filtro).replace(QStringLiteral("d."), QStringLiteral("a."));
    QStringList selects;
    for (int k = 0; k < 4; ++k) {
        const Tipo& t = kTipos[k];
        const QString d = Linhas(t, QStringLiteral("d"), true) + filtro;
        // The credit alterations are summed without the account exclusion, unlike the committed,
        // liquidated and paid subqueries.
        const QString creditos =
            "(select coalesce(sum(s.VALOR), 0.00) from DESALD s inner join DESDIS d on d.FICHA = "
            "s.FICHA where " +
            Linhas(t, QStringLiteral("d"), false) + filtro +
            " and extract(month from s.DTLAN) <= " + m + ")";
        const QString atualizada = "coalesce(sum(a.DOTAC), 0.00) + " + creditos;
        const QString empenhado =
            "(select coalesce(sum(e.VADEM), 0.00) - coalesce(sum(e.ANULA), 0.00) from DESPES e "
            "inner join DESDIS d on d.FICHA = e.FICHA where " +
            d + " and extract(month from e.DATAE) <= " + m + ")";
        // Each select aggregates without GROUP BY, so it gives exactly one row even when no line
        // matches, and coalesce turns its sums into 0.00. The union therefore has four rows, told
        // apart and ordered by ORDEM. Only the first kind shows an initial appropriation.
        selects
            << QStringLiteral("select %1 as ORDEM, '%2' as TIPO, ").arg(k + 1).arg(U8(t.texto)) +
                   (k == 0 ? QStringLiteral("coalesce(sum(a.DOTAC), 0.00)")
                           : QStringLiteral("0.00")) +
                   " as INICIAL, " + atualizada + " as ATUALIZADA, " + empenhado +
                   " as EMPENHADO, "
                   "(select coalesce(sum(l.VADEM), 0.00) - coalesce(sum(l.ANULA), 0.00) from "
                   "VIEWLIQ l inner join DESPES e on e.PKEMP = l.PKEMP inner join DESDIS d on "
                   "d.FICHA = e.FICHA where " +
                   d + " and extract(month from l.DATAE) <= " + m +
                   ") as LIQUIDADO, "
                   "(select coalesce(sum(p.VAPAG), 0.00) from VIEWVAPAG p inner join DESPES e "
                   "on e.PKEMP = p.PKEMP inner join DESDIS d on d.FICHA = e.FICHA where " +
                   d + " and extract(month from p.DTPAG) <= " + m + ") as PAGO, " + atualizada +
                   " - " + empenhado + " as SALDO from DESDIS a where " +
                   Linhas(t, QStringLiteral("a"), true) + filtroA;
    }
    return selects.join(QStringLiteral(" union ")) + QStringLiteral(" order by 1");
}

void TdmAnexo_TC17::imprime() {
    ExigeMes(FormTag);
    Relatorio.loadLayout(QStringLiteral(":/forms/reports/TdmAnexo_TC17.json"));
    Relatorio.label(QStringLiteral("Titulo")).setCaption(U8("TIPOS DE CRÉDITOS"));
    PreencheRotulos(Relatorio, MesRefMes(mes), Assinaturas::Duas);
    cdsREL.close();
    cdsREL.setCommandText(Texto(FormTag, FILTRO));
    cdsREL.open();
    Relatorio.setPipeline(QStringLiteral("ppDBPipeline1"), cdsREL);
    Visualiza(Relatorio);
    cdsREL.close();
}
