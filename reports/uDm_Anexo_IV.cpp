/*
 * Prints the extra-budget trial balance: one row per account and title found in condia for
 * accounts with an extra-budget desdis line. Each row shows the credits and debits before the
 * period, the period's credits and debits, and the final balance on its side. LeSaldoEMovimento
 * reads both queries once into keyed measures. Each row's calculated fields look its amounts up by
 * the key Chave builds and pass them to CalculaSaldo.
 */
#include "reports/uDm_Anexo_IV.h"

using platform::sql::FieldType;
using platform::sql::Money;

namespace {

// The measures of an account are kept per account and title: an account
// written under two titles prints each title's own amounts.
QString Chave(platform::sql::Dataset& ds) {
    // The separator keeps apart pairs that plain joining would merge: account "12" with title "3"
    // and account "1" with title "23" give different keys.
    return ds.fieldByName(QStringLiteral("BALCO")).asString().trimmed() + u'\x1f' +
           ds.fieldByName(QStringLiteral("TITCO")).asString().trimmed();
}

}  // namespace

TdmAnexo_IV::SaldoAtual TdmAnexo_IV::CalculaSaldo(Money antCre, Money antDeb, Money inscricao,
                                                  Money baixa) {
    // Credits raise the balance and debits lower it. For example antCre 100, antDeb 150, inscricao
    // 20 and baixa 10 give -40, so devedor is 40 and credor stays Money(). A zero balance goes to
    // credor.
    const Money f = antCre - antDeb + inscricao - baixa;
    SaldoAtual s;
    if (f < Money())
        s.devedor = -f;
    else
        s.credor = f;
    return s;
}

void TdmAnexo_IV::imprime() {
    const QDate inicio = LeData(DTAINICIO);
    const QDate fim = LeData(DTAFIM);
    relatorio.loadLayout(QStringLiteral(":/forms/reports/TdmAnexo_IV.json"));
    relatorio.label(QStringLiteral("Titulo"))
        .setCaption(QStringLiteral("BALANCETE EXTRA ORÇAMENTARIO"));
    PreencheRotulos(relatorio, MesRefPeriodo(DTAINICIO, DTAFIM), Assinaturas::Tres);

    const auto [anterior, movimento] = Medidas::LeSaldoEMovimento(qrAnt, qrMov, inicio, fim, Chave);

    qrAnalitico.close();
    qrAnalitico.fieldDefs() = {
        Campo("BALCO", FieldType::String, 6),          Campo("TITCO", FieldType::String, 30),
        Campo("ANTDEB", FieldType::Money, 0, true),    Campo("ANTCRE", FieldType::Money, 0, true),
        Campo("INSCRICAO", FieldType::Money, 0, true), Campo("BAIXA", FieldType::Money, 0, true),
        Campo("ATUDEV", FieldType::Money, 0, true),    Campo("ATUCRED", FieldType::Money, 0, true)};
    // The callback holds references to anterior and movimento, which are locals of this call, so
    // the dataset is read only inside imprime and is closed before they go away.
    qrAnalitico.onCalcFields = [&anterior, &movimento](platform::sql::ClientDataset& ds) {
        const QString k = Chave(ds);
        const Money antCre = anterior.Valor(k, QStringLiteral("CREDITO"));
        const Money antDeb = anterior.Valor(k, QStringLiteral("DEBITO"));
        const Money inscricao = movimento.Valor(k, QStringLiteral("INSCRICAO"));
        const Money baixa = movimento.Valor(k, QStringLiteral("BAIXA"));
        PoeValor(ds, "ANTCRE", antCre);
        PoeValor(ds, "ANTDEB", antDeb);
        PoeValor(ds, "INSCRICAO", inscricao);
        PoeValor(ds, "BAIXA", baixa);
        const SaldoAtual s = CalculaSaldo(antCre, antDeb, inscricao, baixa);
        // devedor is written to ATUCRED and credor to ATUDEV, the pairing that SaldoAtual's field
        // comment gives.
        PoeValor(ds, "ATUCRED", s.devedor);
        PoeValor(ds, "ATUDEV", s.credor);
    };
    qrAnalitico.setCommandText(QStringLiteral(
        "select distinct condia.balco, condia.titco from condia inner join desdis on "
        "desdis.balco=condia.balco and desdis.extra='S' "));
    qrAnalitico.open();

    relatorio.setPipeline(QStringLiteral("ppDBPipeline1"), qrAnalitico);
    CarregaLayout(relatorio, QStringLiteral("ORVIK_FrmAnexo_IV.RTM"));
    Visualiza(relatorio);
    qrAnalitico.close();
}
