/*
 * Prints ANEXO TC-17 from three reads of the journal. imprime parses the period and loads the
 * balances before it and the movement within it into two keyed measure sets, through
 * LeSaldoEMovimento and Chave. It then opens the distinct accounts of the 313 and 321 to 324
 * families, whose calculated fields look up each key's amounts. A scope guard closes all three
 * datasets on every exit.
 */
#include "reports/uDm_Anexo_XVII.h"

#include <QScopeGuard>

using platform::sql::FieldType;
using platform::sql::Money;

namespace {

// The measures of an account are kept per account, title and entity: an account written
// under two titles prints each title's own amounts, once.
QString Chave(platform::sql::Dataset& ds) {
    // Trimming makes padded and unpadded codes give one key. The 0x1F separator keeps "31" with
    // "3X" apart from "313" with "X". For BALCO "31301", TITCO "A" and EMPRESA 0 the key is
    // "31301", "A" and "0" joined by that separator.
    return ds.fieldByName(QStringLiteral("BALCO")).asString().trimmed() + u'\x1f' +
           ds.fieldByName(QStringLiteral("TITCO")).asString().trimmed() + u'\x1f' +
           QString::number(ds.fieldByName(QStringLiteral("EMPRESA")).asInteger());
}

}  // namespace

void TdmAnexo_XVII::imprime() {
    const QDate inicio = LeData(DTAINICIO);
    const QDate fim = LeData(DTAFIM);
    // Any index other than 0 counts as registrations and write-offs.
    const bool baixas = radioProcessarIndex != 0;
    const auto fecha = qScopeGuard([this] {
        qrAnalitico.close();
        qrMov.close();
        qrAnt.close();
    });

    relatorio.loadLayout(QStringLiteral(":/forms/reports/TdmAnexo_XVII.json"));
    relatorio.label(QStringLiteral("Titulo"))
        .setCaption(QStringLiteral("RELAÇÃO ANALÍTICA DE RECEITA EXTRA-ORÇAMENTÁRIA"));
    PreencheRotulos(relatorio, MesRefPeriodo(DTAINICIO, DTAFIM), Assinaturas::Duas);

    const auto [anterior, movimento] = Medidas::LeSaldoEMovimento(qrAnt, qrMov, inicio, fim, Chave);

    // Both are hidden when only registrations are processed.
    relatorio.dataField(QStringLiteral("ppDBText2")).setVisible(baixas);
    relatorio.sum(QStringLiteral("ppDBCalc4")).setVisible(baixas);

    qrAnalitico.close();
    qrAnalitico.fieldDefs() = {
        Campo("BALCO", FieldType::String, 6),          Campo("TITCO", FieldType::String, 50),
        Campo("EMPRESA", FieldType::Integer),          Campo("ANTERIOR", FieldType::Money, 0, true),
        Campo("INSCRICAO", FieldType::Money, 0, true), Campo("BAIXA", FieldType::Money, 0, true),
        Campo("ATUAL", FieldType::Money, 0, true)};
    qrAnalitico.onCalcFields = [&anterior, &movimento, baixas](platform::sql::ClientDataset& ds) {
        const QString k = Chave(ds);
        const Money credito = anterior.Valor(k, QStringLiteral("CREDITO"));
        // Take credits 100 and debits 30 before the period, with registrations 20 and write-offs
        // 10 in it. Processing both gives ANTERIOR 70 and ATUAL 80. Registrations only gives
        // ANTERIOR 100 and ATUAL 120, with BAIXA still filled.
        const Money saldo =
            baixas ? credito - anterior.Valor(k, QStringLiteral("DEBITO")) : credito;
        const Money inscricao = movimento.Valor(k, QStringLiteral("INSCRICAO"));
        const Money baixa = movimento.Valor(k, QStringLiteral("BAIXA"));
        PoeValor(ds, "ANTERIOR", saldo);
        PoeValor(ds, "INSCRICAO", inscricao);
        PoeValor(ds, "BAIXA", baixa);
        PoeValor(ds, "ATUAL", baixas ? saldo + inscricao - baixa : saldo + inscricao);
    };
    // Replaces sqlAnalitico's text with one limited to the five account families.
    qrAnalitico.setCommandText(QStringLiteral(
        "select distinct balco, titco, coalesce(empresa, 0) as empresa  from condia where "
        "(balco like '313%' or balco like '321%' or balco like '322%' or balco like '323%' or "
        "balco like '324%')"));
    qrAnalitico.open();
    // Taken right after open and captured by value for the message variable.
    const bool vazio = qrAnalitico.isEmpty();
    relatorio.onCalc(QStringLiteral("ppVariable1"),
                     [vazio](platform::report::Variable& v, const platform::report::Row&) {
                         v.setValue(vazio ? QStringLiteral("Sem Movimento no Período") : QString());
                     });

    relatorio.setPipeline(QStringLiteral("ppDBPipeline1"), qrAnalitico);
    CarregaLayout(relatorio, QStringLiteral("ORVIK_FrmAnexo_XVII.RTM"));
    Visualiza(relatorio);
}
