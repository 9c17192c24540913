#include "reports/uDm_Anexo_VII.h"

#include <QStringList>

using platform::sql::FieldType;
using platform::sql::Money;

namespace {

// Every cash-book entry of the period, once. The family also writes entries that come from no
// cheque, receipt order or transfer (the opening balance of each account, discount entries,
// other treasury postings); they move the balance like any other, so the ledger lists them too
// and its closing balance per account is the cash book's. An account without a bank (the cash
// accounts) prints its bank columns empty. An entry paid by cheque carries its payment order's
// number.
const char* const kLancamentos =
    "SELECT oc.conta, CAST(COALESCE(op.ordpg, 0) AS INTEGER) as ORDPG, dc.recur, dc.banco, "
    "bc.nome banconome, oc.reg, oc.dtlan, oc.nome, CAST(' ' AS varchar(30)) as nempg, oc.nome "
    "fornecedor, oc.debit, oc.credi, CAST(0 AS NUMERIC(15,2)) SaldoAtual, CAST(0 AS "
    "NUMERIC(15,2)) SaldoAnterior, CAST('' AS VARCHAR(400)) EMPSUB, CAST('' AS VARCHAR(400)) "
    "DOCUM FROM ORDCAI oc LEFT JOIN DESCON dc ON dc.conta = oc.conta LEFT JOIN BANCOS bc ON "
    "bc.banco = dc.banco LEFT JOIN CHEQORD ch ON ch.cheqord = oc.cheqord LEFT JOIN ORDPAG op ON "
    "op.ordpg = ch.ordpg WHERE OC.DTLAN>=:DTINI AND OC.DTLAN<=:DTFIM ORDER BY 1, 7, 6";

// The rows of an order's statement, one per line.
QString Linhas(platform::sql::Query& q, const std::function<QString()>& linha) {
    QStringList r;
    q.open();
    for (; !q.eof(); q.next()) r << linha();
    q.close();
    return r.join(u'\r');
}

}  // namespace

std::pair<QDate, QDate> TdmAnexo_VII::PeriodoPagamentos() const {
    if (FormTag >= 1 && FormTag <= 12) return PeriodoDoMes(FormTag, true);
    return {LeData(DTAINICIO), LeData(DTAFIM)};
}

void TdmAnexo_VII::imprime() {
    const QDate inicio = LeData(DTAINICIO);
    const QDate fim = LeData(DTAFIM);
    relatorio.loadLayout(QStringLiteral(":/forms/reports/TdmAnexo_VII.json"));
    relatorio.label(QStringLiteral("Titulo")).setCaption(QStringLiteral("RAZÃO DE BANCO/CAIXA"));
    PreencheRotulos(relatorio, MesRefPeriodo(DTAINICIO, DTAFIM), Assinaturas::Tres);

    Medidas anterior;
    qrSaldoAnterior.close();
    qrSaldoAnterior.setParam(QStringLiteral("DTINI"), inicio);
    qrSaldoAnterior.open();
    anterior.Carrega(qrSaldoAnterior, QStringLiteral("CONTA"), {QStringLiteral("SALDOANTERIOR")});
    qrSaldoAnterior.close();

    qrContas.close();
    qrContas.fieldDefs() = {
        Campo("CONTA", FieldType::String, 12),     Campo("ORDPG", FieldType::Integer),
        Campo("RECUR", FieldType::String, 16),     Campo("BANCO", FieldType::String, 3),
        Campo("BANCONOME", FieldType::String, 40), Campo("REG", FieldType::Integer),
        Campo("DTLAN", FieldType::Date),           Campo("NOME", FieldType::String, 50),
        Campo("NEMPG", FieldType::String, 30),     Campo("FORNECEDOR", FieldType::String, 50),
        Campo("DEBIT", FieldType::Money),          Campo("CREDI", FieldType::Money),
        Campo("SALDOATUAL", FieldType::Money),     Campo("SALDOANTERIOR", FieldType::Money),
        Campo("EMPSUB", FieldType::String, 400),   Campo("DOCUM", FieldType::String, 400)};
    // Sorted by account, day and entry number, so that every day is one group.
    qrContas.setCommandText(QString::fromLatin1(kLancamentos));
    qrContas.setParam(QStringLiteral("DTINI"), inicio);
    qrContas.setParam(QStringLiteral("DTFIM"), fim);

    // The commitments and documents of each order, read once per order while
    // the rows are walked below and kept with the row.
    const auto [pagIni, pagFim] = PeriodoPagamentos();
    for (Consulta* q : {&qrEmpSub, &qrDocum}) {
        q->close();
        q->setParam(QStringLiteral("INI"), pagIni);
        q->setParam(QStringLiteral("FIM"), pagFim);
    }
    struct Pagamento {
        QString empSub, docum;
    };
    QHash<int, Pagamento> pagamentos;
    qrContas.open();

    // Running balance, in memory only: it starts again from the previous
    // balance at each account and adds each entry's credit less its debit.
    Conta.clear();
    Saldo = Money();
    for (qrContas.first(); !qrContas.eof(); qrContas.next()) {
        const QString conta = qrContas.fieldByName(QStringLiteral("CONTA")).asString();
        if (conta != Conta) {
            Saldo = anterior.Valor(conta, QStringLiteral("SALDOANTERIOR"));
            Conta = conta;
        }
        Saldo += (Valor(qrContas, "CREDI") - Valor(qrContas, "DEBIT")).rounded(2);
        const int ordem = qrContas.fieldByName(QStringLiteral("ORDPG")).asInteger();
        if (ordem > 0 && !pagamentos.contains(ordem)) {
            Pagamento p;
            qrEmpSub.setParam(QStringLiteral("ORDPG"), ordem);
            p.empSub = Linhas(qrEmpSub, [this] {
                return qrEmpSub.fieldByName(QStringLiteral("NEMPG")).asString() + u'/' +
                       qrEmpSub.fieldByName(QStringLiteral("NUMSUB")).asString();
            });
            qrDocum.setParam(QStringLiteral("ORDPG"), ordem);
            p.docum = Linhas(qrDocum, [this] {
                return qrDocum.fieldByName(QStringLiteral("DOCUM")).asString();
            });
            pagamentos.insert(ordem, p);
        }
        const Pagamento p = ordem > 0 ? pagamentos.value(ordem) : Pagamento();
        qrContas.edit();
        PoeValor(qrContas, "SALDOANTERIOR", anterior.Valor(conta, QStringLiteral("SALDOANTERIOR")));
        PoeValor(qrContas, "SALDOATUAL", Saldo.rounded(2));
        qrContas.fieldByName(QStringLiteral("EMPSUB")).setValue(p.empSub);
        qrContas.fieldByName(QStringLiteral("DOCUM")).setValue(p.docum);
        qrContas.post();
    }
    qrContas.first();

    // Balances print as their absolute value with the sign beside them.
    const auto comSinal = [this](const char* valor, const char* sinal, const char* campo) {
        relatorio.onCalc(QString::fromLatin1(valor), [campo](platform::report::Variable& v,
                                                             const platform::report::Row& r) {
            const Money m = platform::sql::valueToMoney(r.value(QString::fromLatin1(campo)));
            v.setValue(QVariant::fromValue(m < Money() ? -m : m));
        });
        relatorio.onCalc(QString::fromLatin1(sinal), [campo](platform::report::Variable& v,
                                                             const platform::report::Row& r) {
            const Money m = platform::sql::valueToMoney(r.value(QString::fromLatin1(campo)));
            v.setValue(m < Money() ? QStringLiteral("-") : QStringLiteral("+"));
        });
    };
    comSinal("ppVariable3", "ppVariable4", "SALDOANTERIOR");
    comSinal("ppVariable5", "ppVariable2", "SALDOATUAL");
    // An entry prints its debit with "-", otherwise its credit with "+".
    relatorio.onCalc(QStringLiteral("ppVariable6"), [](platform::report::Variable& v,
                                                       const platform::report::Row& r) {
        const Money d = platform::sql::valueToMoney(r.value(QStringLiteral("DEBIT")));
        v.setValue(QVariant::fromValue(
            Money() < d ? d : platform::sql::valueToMoney(r.value(QStringLiteral("CREDI")))));
    });
    relatorio.onCalc(QStringLiteral("ppVariable1"), [](platform::report::Variable& v,
                                                       const platform::report::Row& r) {
        const Money d = platform::sql::valueToMoney(r.value(QStringLiteral("DEBIT")));
        v.setValue(Money() < d ? QStringLiteral("-") : QStringLiteral("+"));
    });

    relatorio.setPipeline(QStringLiteral("ppDBPipeline1"), qrContas);
    CarregaLayout(relatorio, QStringLiteral("ORVIK_FrmAnexo_VII.RTM"));
    Visualiza(relatorio);
    qrContas.close();
}
