/*
 * Turns each Medida into a grouped SELECT, runs them one after another on sqlAux with the month or
 * the period's end, and keeps each measure's sums in a hash keyed by its name and by its key
 * columns joined with "|". PreparaLinhas adds a calculated money field per measure plus the extra
 * calculated fields; their calc handler builds the same joined key from the line's fields to look
 * the sums up, then runs the formula. Imprime fills the labels, binds the lines, applies a user
 * layout and previews.
 */
#include "reports/TdmAnexoDespesa.h"

using platform::sql::FieldType;
using platform::sql::Money;

namespace {

// The values of the key columns of the current row, joined.
QString Chave(platform::sql::Dataset& ds, const QStringList& campos) {
    // Values are trimmed and joined in the order given, so "12 " and "03" give "12|03"; this must
    // match the key CarregaMedidas builds from the measure rows.
    QStringList partes;
    for (const QString& c : campos) partes << ds.fieldByName(c).asString().trimmed();
    return partes.join(u'|');
}

}  // namespace

QString TextoMedida(const Medida& m) {
    // Indexed by the test: Antes 0 gives "<", NoMes 1 "=", AteMes 2 "<="; AteData never indexes
    // it.
    static const char* const operadores[] = {"<", "=", "<="};
    const QString data = QString::fromLatin1(m.data);
    // For NoMes and date A.DATAE this gives "extract(month from A.DATAE) = :Mes"; for AteData,
    // "A.DATAE <= :Data".
    QString condicao = m.teste == Teste::AteData
                           ? data + QStringLiteral(" <= :Data")
                           : "extract(month from " + data + ") " +
                                 QString::fromLatin1(operadores[int(m.teste)]) +
                                 QStringLiteral(" :Mes");
    // An empty filter adds nothing; the filter is read as UTF-8 while the other parts are Latin-1.
    if (*m.filtro) condicao += " and " + QString::fromUtf8(m.filtro);
    const QString chave = QString::fromLatin1(m.chave);
    // The key columns open the select list and the sum closes it as VALOR, the layout
    // CarregaMedidas relies on.
    return "select " + chave + ", sum(" + QString::fromLatin1(m.valor) + ") as VALOR from " +
           QString::fromLatin1(m.tabela) + " where " + condicao + " group by " + chave;
}

void TdmAnexoDespesa::CarregaMedidas(std::span<const Medida> medidas,
                                     const platform::sql::Value& parametro) {
    // Every earlier sum is dropped, so each call replaces all measures.
    medidas_.clear();
    for (const Medida& m : medidas) {
        sqlAux.close();
        sqlAux.setSql(TextoMedida(m));
        // The same value is bound as Data for AteData and as Mes for the other tests.
        sqlAux.setParam(m.teste == Teste::AteData ? QStringLiteral("Data") : QStringLiteral("Mes"),
                        parametro);
        sqlAux.open();
        // Every column but the last is a key column, since VALOR comes last.
        const int colunas = sqlAux.fieldCount() - 1;
        QHash<QString, Money>& somas = medidas_[QString::fromLatin1(m.nome)];
        for (sqlAux.first(); !sqlAux.eof(); sqlAux.next()) {
            QStringList partes;
            for (int i = 0; i < colunas; ++i)
                partes << sqlAux.fieldByName(sqlAux.fieldDef(i).name).asString().trimmed();
            // insert replaces the sum of a key already present.
            somas.insert(partes.join(u'|'), sqlAux.fieldByName(QStringLiteral("VALOR")).asMoney());
        }
        sqlAux.close();
    }
}

Money TdmAnexoDespesa::Medido(const char* nome, const QString& chave) const {
    const auto m = medidas_.constFind(QString::fromLatin1(nome));
    // An unknown measure, or a key without movement, gives the default Money.
    return m == medidas_.cend() ? Money() : m->value(chave);
}

void TdmAnexoDespesa::PreparaLinhas(platform::sql::ClientDataset& cds,
                                    std::vector<platform::sql::FieldDef> campos,
                                    std::span<const Medida> medidas,
                                    std::initializer_list<const char*> calculados,
                                    QStringList chave,
                                    std::function<void(platform::sql::Dataset&)> formula) {
    // The measure fields come before the extra calculated ones, all appended after the dataset's
    // own fields.
    for (const Medida& m : medidas) campos.push_back(Campo(m.nome, FieldType::Money, 0, true));
    for (const char* c : calculados) campos.push_back(Campo(c, FieldType::Money, 0, true));
    cds.close();
    cds.fieldDefs() = std::move(campos);
    // The span is captured, not the Medida elements it points to, so the array behind it, like
    // this object, must outlive the handler.
    cds.onCalcFields = [this, medidas, chave = std::move(chave),
                        formula = std::move(formula)](platform::sql::ClientDataset& ds) {
        const QString k = Chave(ds, chave);
        // Measures are written first so that the formula can read them by name.
        for (const Medida& m : medidas) PoeValor(ds, m.nome, Medido(m.nome, k));
        formula(ds);
    };
}

void TdmAnexoDespesa::Imprime(platform::report::Report& relatorio, const QString& layout,
                              const QString& titulo, const QString& mesRef, Assinaturas assinaturas,
                              platform::sql::ClientDataset& linhas, const QString& arquivo,
                              const std::function<void()>& antesDoModelo) {
    relatorio.loadLayout(layout);
    relatorio.label(QStringLiteral("Titulo")).setCaption(titulo);
    PreencheRotulos(relatorio, mesRef, assinaturas);
    relatorio.setPipeline(QStringLiteral("ppDBPipeline1"), linhas);
    // Runs after the pipeline is bound and before the user layout is loaded.
    if (antesDoModelo) antesDoModelo();
    CarregaLayout(relatorio, arquivo);
    Visualiza(relatorio);
    // Closed only once the modal preview has returned.
    linhas.close();
}
