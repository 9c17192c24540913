/*
 * Prints the revenue collection-goal balance for the bimester in FormTag (1 to 6). Collection per
 * revenue code over that bimester is loaded into a Medidas lookup. The account dataset's
 * calculated fields read it to give each code's MES and ATUAL amounts and their differences from
 * the goals. A second dataset sets goal against collection for each bimester up to the chosen one.
 * Report events keep a running difference and hide the amounts on category lines.
 */
#include "reports/uDm_Anexo_III.h"

#include <QStringList>
#include <stdexcept>

#include "shell/BaseDados.h"

using platform::sql::FieldType;
using platform::sql::Money;

// Spans from the start of month 2b-1 to the end of month 2b as PeriodoDoMes gives them; bimester 3
// runs from the start of May to the end of June.
std::pair<QDate, QDate> TdmAnexo_III::Bimestre(int bimestre) {
    const auto [inicio, fimPrimeiro] = PeriodoDoMes(2 * bimestre - 1, true);
    (void)fimPrimeiro;
    return {inicio, PeriodoDoMes(2 * bimestre, true).second};
}

void TdmAnexo_III::imprime() {
    // The report exists for a bimester: its goal column and its summary need one.
    if (FormTag < 1 || FormTag > 6)
        throw std::invalid_argument(
            QStringLiteral("Bimestre %1 inválido: escolha um mês de referência.")
                .arg(FormTag)
                .toStdString());
    // BIM1 to BIM6, the goal column of the chosen bimester; the calculated fields and the report's
    // data field and sum all read it.
    const QString bim = "BIM" + QString::number(FormTag);
    // Captured by reference in qrContas's calculated fields, so it must live while records are
    // read; qrContas is closed before imprime returns.
    Medidas arrecadado;
    {
        const auto [inicio, fim] = Bimestre(FormTag);
        sqlReceitaNivel.close();
        sqlReceitaNivel.setParam(QStringLiteral("INICIO"), inicio);
        sqlReceitaNivel.setParam(QStringLiteral("FIM"), fim);
        sqlReceitaNivel.open();
        arrecadado.Carrega(sqlReceitaNivel, QStringLiteral("CODRE"),
                           {QStringLiteral("MES"), QStringLiteral("ATUAL")});
        sqlReceitaNivel.close();
    }

    qrContas.close();
    qrContas.fieldDefs() = {Campo("CODRE", FieldType::String, 20),
                            Campo("NOMRE", FieldType::String, 60),
                            Campo("PREVISTO", FieldType::Money),
                            Campo("METAANO", FieldType::Money),
                            Campo("BIM1", FieldType::Money),
                            Campo("BIM2", FieldType::Money),
                            Campo("BIM3", FieldType::Money),
                            Campo("BIM4", FieldType::Money),
                            Campo("BIM5", FieldType::Money),
                            Campo("BIM6", FieldType::Money),
                            Campo("ARRECBIM", FieldType::Money, 0, true),
                            Campo("ARRECANO", FieldType::Money, 0, true),
                            Campo("DIFBIM", FieldType::Money, 0, true),
                            Campo("DIFANO", FieldType::Money, 0, true)};
    qrContas.onCalcFields = [&arrecadado, bim](platform::sql::ClientDataset& ds) {
        const QString codigo = ds.fieldByName(QStringLiteral("CODRE")).asString();
        const Money noBimestre = arrecadado.Valor(codigo, QStringLiteral("MES"));
        const Money noAno = arrecadado.Valor(codigo, QStringLiteral("ATUAL"));
        PoeValor(ds, "ARRECBIM", noBimestre);
        PoeValor(ds, "ARRECANO", noAno);
        // A negative index means the goal column is missing, and the difference is then taken
        // against a default Money.
        const int meta = ds.fieldIndex(bim);
        PoeValor(ds, "DIFBIM", noBimestre - (meta < 0 ? Money() : ds.fieldByName(bim).asMoney()));
        PoeValor(ds, "DIFANO", noAno - Valor(ds, "METAANO"));
    };
    qrContas.open();

    relatorio.loadLayout(QStringLiteral(":/forms/reports/TdmAnexo_III.json"));
    relatorio.dataField(QStringLiteral("ppDBText2")).setDataField(bim);
    relatorio.sum(QStringLiteral("ppDBCalc2")).setDataField(bim);
    Acumulado = Money();

    // One summary line per bimester up to the chosen one.
    static const char* const meses[] = {"vjaneiro+vfevereiro", "vmarco+vabril",
                                        "vmaio+vjunho",        "vjulho+vagosto",
                                        "vsetembro+voutubro",  "vnovembro+vdezembro"};
    QStringList resumo;
    // For FormTag 2 this joins two selects: "1º Bimestre" with the January and February goals, and
    // "2º Bimestre" with March and April. Each sums non-extra receipts in its own bimester. UNION
    // takes its column names from the first select, so MetaBim1 and ArrecBim1 name every line.
    for (int b = 1; b <= FormTag; ++b) {
        const auto [inicio, fim] = Bimestre(b);
        const QString n = QString::number(b);
        const QString data = QStringLiteral("'%1'");
        resumo << "select '" + n + "º Bimestre' as Bimestre, (select sum(" +
                      QString::fromLatin1(meses[b - 1]) + ") from prerec) as MetaBim" + n +
                      ", (select sum(varec) from receit inner join recdis on "
                      "recdis.ficha=receit.ficha where dtlan >= " +
                      data.arg(inicio.toString(QStringLiteral("MM/dd/yyyy"))) +
                      " and dtlan <= " + data.arg(fim.toString(QStringLiteral("MM/dd/yyyy"))) +
                      " and extra='N') as ArrecBim" + n + " from paramorc";
    }
    qrResumo.close();
    // BIMESTRE holds 11 characters, exactly the length of "1º Bimestre".
    qrResumo.fieldDefs() = {
        Campo("BIMESTRE", FieldType::String, 11), Campo("METABIM1", FieldType::Money),
        Campo("ARRECBIM1", FieldType::Money), Campo("DIFERENCA", FieldType::Money, 0, true)};
    qrResumo.onCalcFields = [](platform::sql::ClientDataset& ds) {
        PoeValor(ds, "DIFERENCA", Valor(ds, "ARRECBIM1") - Valor(ds, "METABIM1"));
    };
    qrResumo.setCommandText(resumo.join(QStringLiteral(" union ")));
    qrResumo.open();

    relatorio.onBeforePrint(
        QStringLiteral("ppTitleBand2"),
        [this](platform::report::Band&, const platform::report::Row&) { Acumulado = Money(); });
    // Running sum of DIFERENCA down the summary, reset by the title band: differences 100 and -30
    // print 100, then 70.
    relatorio.onCalc(QStringLiteral("ppVariable3"), [this](platform::report::Variable& v,
                                                           const platform::report::Row& linha) {
        Acumulado += platform::sql::valueToMoney(linha.value(QStringLiteral("DIFERENCA")));
        v.setValue(QVariant::fromValue(Acumulado));
    });
    relatorio.onCalc(QStringLiteral("ppVariable5"),
                     [this](platform::report::Variable& v, const platform::report::Row&) {
                         v.setValue(relatorio.sum(QStringLiteral("ppDBCalc10")).value());
                     });
    // Lines of a first-level category print their code and name only.
    relatorio.onBeforePrint(
        QStringLiteral("ppDetailBand1"),
        [this](platform::report::Band&, const platform::report::Row& linha) {
            // A code such as 1000.00.00.00, all zeros after its first character, marks a
            // first-level category.
            const bool categoria = linha.value(QStringLiteral("CODRE")).toString().mid(1, 12) ==
                                   QLatin1String("000.00.00.00");
            for (const char* nome : {"ppDBText3", "ppDBText2", "ppDBText4", "ppDBText5",
                                     "ppDBText6", "ppDBText7", "ppDBText8"})
                relatorio.dataField(QString::fromLatin1(nome)).setVisible(!categoria);
        });

    relatorio.label(QStringLiteral("Titulo"))
        .setCaption(QStringLiteral("BALANCETE DE METAS DE ARRECADAÇÃO"));
    PreencheRotulos(relatorio,
                    QString::number(FormTag) + QStringLiteral("º Bimestre de ") +
                        Cliente(QStringLiteral("mexer")),
                    Assinaturas::Tres);
    shell::dm->qrCliente.close();
    relatorio.setPipeline(QStringLiteral("ppDBPipeline1"), qrContas);
    relatorio.setPipeline(QStringLiteral("ppDBPipeline2"), qrResumo);
    CarregaLayout(relatorio, QStringLiteral("ORVIK_FrmAnexo_III.RTM"));
    Visualiza(relatorio);
    qrContas.close();
    qrResumo.close();
}
