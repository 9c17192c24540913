/*
 * Prints ANEXO TC-16 from the additional credits up to the reference month. imprime sets the SQL
 * text and redefines the fields with two calculated amounts. It opens the data, then hands it to
 * Imprime with a callback that binds three report variables. Two of them print the kind of source
 * through Especie; the third prints the no-movement message when the data is empty.
 */
#include "reports/uDm_Anexo_XVI.h"

using platform::sql::FieldType;
using platform::sql::Money;

// IE 0 falls to the default and prints blank, as does a null IE, since toInt reads it as 0.
QString TdmAnexo_XVI::Especie(int ie) {
    switch (ie) {
        case 1:
            return QStringLiteral("Anulação");
        case 2:
            return QStringLiteral("Excesso");
        case 3:
            return QStringLiteral("Superávit Financeiro");
        case 4:
            return QStringLiteral("Operação Crédito");
        case 5:
            return QStringLiteral("Superávit de Previsão");
        default:
            return {};
    }
}

void TdmAnexo_XVI::imprime() {
    ExigeMes(FormTag);
    // Each printed line is one decree of one source: the credits are ordered by month, date,
    // decree and source, and the line breaks on the decree and the source (QUEBRA).
    sqlAnalitico.setSql(QStringLiteral(
        "select paramorc.lei, paramorc.dtlei, desald.decreto, extract(month from desald.dtlan) "
        "as Mes, desald.ie, desald.valor, desald.ficha, desdis.dotac, desald.dtlan, "
        "coalesce(desald.decreto, '') || '|' || coalesce(cast(desald.ie as varchar(6)), '') as "
        "quebra from "
        "paramorc, desald left join desdis on desald.ficha=desdis.ficha where extract(month "
        "from desald.dtlan)<=:Mes and desald.valor>0 order by 4, desald.dtlan, desald.decreto, "
        "desald.ie"));
    // The field layout is replaced on each run while the dataset is closed, before the month is
    // bound and it opens.
    cdsAnalitico.close();
    cdsAnalitico.fieldDefs() = {Campo("LEI", FieldType::String, 8),
                                Campo("DTLEI", FieldType::Date),
                                Campo("DECRETO", FieldType::String, 10),
                                Campo("MES", FieldType::Integer),
                                Campo("IE", FieldType::Integer),
                                Campo("VALOR", FieldType::Money),
                                Campo("FICHA", FieldType::Integer),
                                Campo("DOTAC", FieldType::Money),
                                Campo("DTLAN", FieldType::Date),
                                Campo("QUEBRA", FieldType::String, 20),
                                Campo("SUPLEMENTAR", FieldType::Money, 0, true),
                                Campo("ESPECIAL", FieldType::Money, 0, true)};
    // A credit on a line with an initial appropriation is supplementary, any other special.
    cdsAnalitico.onCalcFields = [](platform::sql::ClientDataset& ds) {
        // A null DOTAC and a zero DOTAC both count as having no appropriation, so such a credit
        // goes to ESPECIAL. Only one of the two amounts is written per row.
        const bool dotado =
            !ds.fieldByName(QStringLiteral("DOTAC")).isNull() && !Valor(ds, "DOTAC").isZero();
        PoeValor(ds, dotado ? "SUPLEMENTAR" : "ESPECIAL", Valor(ds, "VALOR"));
    };
    // With month 4 every credit from January to April with a positive value is read. paramorc is
    // joined without a condition, so its law and date repeat on every row. The left join keeps
    // credits whose FICHA has no line, leaving DOTAC null. QUEBRA for decree "12" with IE 3 is
    // "12|3", and "|3" when the decree is null.
    cdsAnalitico.setParam(QStringLiteral("Mes"), FormTag);
    cdsAnalitico.open();
    // Taken right after open and captured by value, so the message reflects this run's rows only.
    const bool vazio = cdsAnalitico.isEmpty();

    Imprime(
        relatorio, QStringLiteral(":/forms/reports/TdmAnexo_XVI.json"),
        QStringLiteral("QUADRO DE DETALHAMENTO DE CRÉDITOS ADICIONAIS"), MesRefMes(mes),
        Assinaturas::Duas, cdsAnalitico, QStringLiteral("ORVIK_FrmAnexo_XVI.RTM"), [this, vazio] {
            const auto especie = [](platform::report::Variable& v,
                                    const platform::report::Row& linha) {
                v.setValue(Especie(linha.value(QStringLiteral("IE")).toInt()));
            };
            // The same handler serves both variables, so each prints the kind of the current row's
            // IE.
            relatorio.onCalc(QStringLiteral("ppVariable1"), especie);
            relatorio.onCalc(QStringLiteral("ppVariable3"), especie);
            relatorio.onCalc(QStringLiteral("ppVariable2"), [vazio](platform::report::Variable& v,
                                                                    const platform::report::Row&) {
                v.setValue(vazio ? QStringLiteral("Sem Movimento no Período") : QString());
            });
        });
}
