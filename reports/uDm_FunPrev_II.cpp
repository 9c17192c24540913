/*
 * Builds the fund's accounting follow-up from four lists of account classes. ListaContas turns
 * each list into one statement that unites the journal's accounts with their chart group accounts
 * at three prefix lengths, all with zero amounts. imprime opens the lists in a fixed order, and
 * Calcula then edits every row with the journal balance for the period and to date, adds the
 * top-level groups to the shared running totals and appends the result and sum rows. The totals
 * are zeroed only before the assets and before the asset variations.
 */
#include "reports/uDm_FunPrev_II.h"

#include <QScopeGuard>
#include <QStringList>

using platform::sql::FieldType;
using platform::sql::Money;

namespace {

// One level of a list's tree: the accounts of the journal themselves, or the
// chart's group accounts whose code shares the first `digitos` characters with
// one of them and ends in zeros; the deeper the level, the more it is indented.
QString Nivel(int digitos, const QString& classes) {
    const QString zeros = QStringLiteral(" CAST(0 AS NUMERIC(14,2)) ");
    const QString valores =
        zeros + "AS DEVMES," + zeros + "AS CREMES," + zeros + "AS DEVACU," + zeros + "AS CREACU";
    // At six digits the rows are the journal's own accounts, indented six spaces; DISTINCT
    // collapses the many journal lines of one account into one row.
    if (digitos == 6)
        return "SELECT DISTINCT BALCO, CAST('      '||TITCO AS VARCHAR(60)) AS TITCO," + valores +
               " FROM CONDIA WHERE " + classes;
    // For a group level, e.g. digitos 4, the rows are chart accounts whose first 4 characters
    // match a journal account in the classes and whose characters 5 to 6 are "00", indented
    // (4-2)*2 = 4 spaces. At digitos 2 the test is on "0000" and there is no indentation. This
    // branch's title has no alias, so the union takes the name from the first branch.
    const QString n = QString::number(digitos);
    const QString resto = QString::number(6 - digitos);
    return "SELECT BALCO, CAST('" + QString((digitos - 2) * 2, u' ') + "'||TITCO AS VARCHAR(60))," +
           valores + " FROM CONPLA WHERE SUBSTRING(BALCO FROM 1 FOR " + n +
           ") IN (SELECT SUBSTRING(BALCO FROM 1 FOR " + n + ") FROM CONDIA WHERE " + classes +
           ") AND SUBSTRING(BALCO FROM " + QString::number(digitos + 1) + " FOR " + resto +
           ") = '" + QString(6 - digitos, u'0') + "'";
}

bool LadoDevedor(const platform::sql::ClientDataset& ds, const TdmFunPrev_II& m) {
    return &ds == &m.qrAtivo || &ds == &m.qrVarAti;
}

}  // namespace

// Each class becomes a prefix test: {"31","33"} gives (BALCO LIKE '31%' OR BALCO LIKE '33%').
// UNION drops a group account reached from several journal accounts, and ORDER BY 1 puts a group
// such as "310000" before the codes under it.
QString TdmFunPrev_II::ListaContas(const QStringList& classes) {
    QStringList condicoes;
    for (const QString& c : classes) condicoes << "BALCO LIKE '" + c + "%'";
    const QString filtro = u'(' + condicoes.join(QStringLiteral(" OR ")) + u')';
    return Nivel(6, filtro) + " UNION " + Nivel(4, filtro) + " UNION " + Nivel(3, filtro) +
           " UNION " + Nivel(2, filtro) + " ORDER BY 1";
}

QString TdmFunPrev_II::Prefixo(const QString& balco) {
    QString p = balco.left(6);
    while (p.size() > 1 && p.endsWith(u'0')) p.chop(1);
    return p;
}

// The condition must use :CONTA, which is always bound. The lower bound and its parameter exist
// only for a valid inicio, so an invalid one sums everything up to fim. qrAux is closed before its
// text changes.
TdmFunPrev_II::Saldo TdmFunPrev_II::Diario(const QString& condicao, const QString& conta,
                                           const QDate& inicio, const QDate& fim) {
    QString sql = "select sum(debit) as Deb, sum(credi) as Cre from condia where " + condicao;
    if (inicio.isValid()) sql += QStringLiteral(" and datae >= :INI");
    sql += QStringLiteral(" and datae <= :FIM");
    qrAux.close();
    qrAux.setSql(sql);
    qrAux.setParam(QStringLiteral("CONTA"), conta);
    if (inicio.isValid()) qrAux.setParam(QStringLiteral("INI"), inicio);
    qrAux.setParam(QStringLiteral("FIM"), fim);
    qrAux.open();
    Saldo s{qrAux.fieldByName(QStringLiteral("DEB")).asMoney(),
            qrAux.fieldByName(QStringLiteral("CRE")).asMoney()};
    qrAux.close();
    return s;
}

void TdmFunPrev_II::Acrescenta(platform::sql::ClientDataset& ds, const QString& balco,
                               const QString& titco, Money devMes, Money creMes, Money devAcu,
                               Money creAcu) {
    ds.append();
    ds.fieldByName(QStringLiteral("BALCO")).setValue(balco);
    ds.fieldByName(QStringLiteral("TITCO")).setValue(titco);
    PoeValor(ds, "DEVMES", devMes);
    PoeValor(ds, "CREMES", creMes);
    PoeValor(ds, "DEVACU", devAcu);
    PoeValor(ds, "CREACU", creAcu);
    ds.post();
}

void TdmFunPrev_II::ZeraTotais() { ADebMes = ADebAcu = PCreMes = PCreAcu = Money(); }

void TdmFunPrev_II::Calcula(platform::sql::ClientDataset& DataSet, const QDate& Inicio,
                            const QDate& Fim) {
    const bool devedor = LadoDevedor(DataSet, *this);
    const QString prefixo = QStringLiteral("balco like CAST(:CONTA AS VARCHAR(10))");
    for (DataSet.first(); !DataSet.eof(); DataSet.next()) {
        const QString balco = DataSet.fieldByName(QStringLiteral("BALCO")).asString();
        // The prefix plus "%" makes a group row sum every journal account beneath it.
        const QString conta = Prefixo(balco) + u'%';
        const Saldo mes = Diario(prefixo, conta, Inicio, Fim);
        const Saldo acu = Diario(prefixo, conta, QDate(), Fim);
        // The sign follows the list's side: a liability with debits 100 and credits 250 has d() =
        // -150, stored as 150 in CREMES with the debit columns zeroed.
        const Money vMes = devedor ? mes.d() : -mes.d();
        const Money vAcu = devedor ? acu.d() : -acu.d();
        DataSet.edit();
        PoeValor(DataSet, "DEVMES", devedor ? vMes : Money());
        PoeValor(DataSet, "CREMES", devedor ? Money() : vMes);
        PoeValor(DataSet, "DEVACU", devedor ? vAcu : Money());
        PoeValor(DataSet, "CREACU", devedor ? Money() : vAcu);
        DataSet.post();
        // Only the two-digit groups, whose characters 3 to 6 are "0000", feed the totals, because
        // deeper rows would count the same journal lines again.
        if (balco.mid(2, 4) == QLatin1String("0000")) {
            if (devedor) {
                ADebMes += vMes;
                ADebAcu += vAcu;
            } else {
                PCreMes += vMes;
                PCreAcu += vAcu;
            }
        }
    }

    const bool variacoes = &DataSet == &qrVarAti || &DataSet == &qrVarPas;
    const QString resultado = variacoes ? QStringLiteral("491101") : QStringLiteral("391101");
    const QString exata = QStringLiteral("balco=:CONTA");
    const Money d = Diario(exata, resultado, Inicio, Fim).d();
    const Money dAcu = Diario(exata, resultado, QDate(), Fim).d();
    const QString soma = QStringLiteral("SOMA: ");

    // qrAtivo gets a debit result row only for a positive balance, and qrPassivo a credit one only
    // for a negative balance. qrVarPas always gets one, with zero counted as surplus. qrVarAti
    // gets none.
    if (&DataSet == &qrAtivo) {
        if (d > Money()) {
            Acrescenta(DataSet, resultado, QStringLiteral("PASSIVO REAL DESCOBERTO"), d, {}, dAcu,
                       {});
            ADebMes += d;
            ADebAcu += dAcu;
        }
    } else if (&DataSet == &qrPassivo) {
        if (d < Money()) {
            Acrescenta(DataSet, resultado, QStringLiteral("ATIVO REAL LÍQUIDO"), {}, -d, {}, -dAcu);
            PCreMes += -d;
            PCreAcu += -dAcu;
        }
        // The sum row's empty BALCO is what the report's line rule tests. It pairs the assets'
        // debit totals with the liabilities' credit totals.
        Acrescenta(DataSet, QString(), soma, ADebMes, PCreMes, ADebAcu, PCreAcu);
    } else if (&DataSet == &qrVarPas) {
        if (d <= Money()) {
            Acrescenta(DataSet, resultado, QStringLiteral("RESULTADO PATRIMONIAL (Superávit)"), {},
                       -d, {}, -dAcu);
            PCreMes += -d;
            PCreAcu += -dAcu;
        } else {
            Acrescenta(DataSet, resultado, QStringLiteral("RESULTADO PATRIMONIAL (Déficit)"), d, {},
                       dAcu, {});
            ADebMes += d;
            ADebAcu += dAcu;
        }
        Acrescenta(DataSet, QString(), soma, ADebMes.rounded(2), PCreMes.rounded(2),
                   ADebAcu.rounded(2), PCreAcu.rounded(2));
    }
    DataSet.first();
}

void TdmFunPrev_II::imprime() {
    const QDate inicio = LeData(DTAINICIO);
    const QDate fim = LeData(DTAFIM);
    relatorio.loadLayout(QStringLiteral(":/forms/reports/TdmFunPrev_II.json"));
    PreencheRotulos(relatorio, MesRefPeriodo(DTAINICIO, DTAFIM), Assinaturas::Tres);

    struct Lista {
        Conjunto& ds;
        QStringList classes;
    };
    // The order is required: ZeraTotais runs on even indices, and each credit-side list's sum row
    // uses the totals of the debit-side list opened just before it.
    Lista listas[] = {{qrAtivo, {"31", "33", "35", "37"}},
                      {qrPassivo, {"32", "34", "36", "38"}},
                      {qrVarAti, {"41", "43", "45", "47"}},
                      {qrVarPas, {"42", "44", "46", "48"}}};
    // Closes all four lists when imprime leaves, after the preview or through an exception.
    const auto fecha = qScopeGuard([&listas] {
        for (Lista& l : listas) l.ds.close();
    });
    for (size_t i = 0; i < std::size(listas); ++i) {
        Lista& l = listas[i];
        // The balance sheet and the variations each start their sums from zero.
        if (i % 2 == 0) ZeraTotais();
        l.ds.close();
        l.ds.fieldDefs().clear();
        l.ds.setCommandText(ListaContas(l.classes));
        l.ds.open();
        Calcula(l.ds, inicio, fim);
    }

    // The rule above a row of the liabilities and of the liability variations
    // marks the sum row only.
    const auto regra = [this](const char* banda, const char* linha) {
        relatorio.onBeforePrint(
            QString::fromLatin1(banda),
            [this, linha](platform::report::Band&, const platform::report::Row& r) {
                relatorio.element<platform::report::Line>(QString::fromLatin1(linha))
                    .setVisible(r.value(QStringLiteral("BALCO")).toString().trimmed().isEmpty());
            });
    };
    regra("ppDetailBand2", "ppLine8");
    regra("ppDetailBand4", "ppLine4");

    relatorio.setPipeline(QStringLiteral("ppDBPipeline1"), qrAtivo);
    relatorio.setPipeline(QStringLiteral("ppDBPipeline2"), qrPassivo);
    relatorio.setPipeline(QStringLiteral("ppDBPipeline3"), qrVarAti);
    relatorio.setPipeline(QStringLiteral("ppDBPipeline4"), qrVarPas);
    CarregaLayout(relatorio, QStringLiteral("ORVIK_FrmFunPrev_II.RTM"));
    Visualiza(relatorio);
}
