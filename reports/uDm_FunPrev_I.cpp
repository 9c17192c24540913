/*
 * Builds the pension fund's statement of revenue and expense. imprime walks the catalogue in order
 * and turns each code's patterns into a LIKE filter. IncluirConta then looks up the row's title
 * and sums, through Soma, the period and everything up to the end date. It appends the row to
 * qrRec or qrDes, and qrAux is shared by all the lookups one after another. The report prints both
 * tables and shows the rule above a row only for the TOTAL rows.
 */
#include "reports/uDm_FunPrev_I.h"

#include <QScopeGuard>
#include <QStringList>

using platform::sql::FieldType;
using platform::sql::Money;

namespace {

enum class Lista { Receita, Despesa };

// The catalogue, row by row in print order: the list, one or more codes (one
// row each, in the order written) and the patterns of the lines summed into
// them. Without patterns a code sums the lines below itself.
struct LinhaCatalogo {
    Lista lista;
    // The codes are separated by single blanks; each code becomes its own row, and each of these
    // rows sums the same patterns.
    const char* codigos;
    const char* padroes;
};

// clang-format off
const LinhaCatalogo kCatalogo[] = {
    {Lista::Receita, "1000.00.00", "1210.29.01% 1210.29.07% 1210.46.01% 1320% 1321% 1910% 1912% 1920% 1922.99% 1990.99%"},
    {Lista::Receita, "1200.00.00 1210.00.00", "1210.29.01% 1210.29.07% 1210.46.01%"},
    {Lista::Receita, "1210.29.00", "1210.29.01% 1210.29.07%"},
    {Lista::Receita, "1210.29.01", "1210.29.01%"},
    {Lista::Receita, "1210.29.07", "1210.29.07%"},
    {Lista::Receita, "1210.46.00 1210.46.01", "1210.46.01%"},
    {Lista::Receita, "1300.00.00", "1320% 1321%"},
    {Lista::Receita, "1320.00.00", "1320%"},
    {Lista::Receita, "1321.00.00", "1321%"},
    {Lista::Receita, "1900.00.00", "1910% 1912% 1920% 1922.99% 1990.99%"},
    {Lista::Receita, "1910.00.00", "1910%"},
    {Lista::Receita, "1912.00.00", "1912%"},
    {Lista::Receita, "1920.00.00", "1920%"},
    {Lista::Receita, "1922.00.00 1922.99.00", "1922.99%"},
    {Lista::Receita, "1990.00.00 1990.99.00", "1990.99%"},
    {Lista::Receita, "2000.00.00 2500.00.00 2590.00.00", "2590%"},
    {Lista::Receita, "TOTAL", "1210.29.01% 1210.29.07% 1210.46.01% 1320% 1321% 1910% 1912% 1922% 1990.99% 2590%"},
    {Lista::Despesa, "3.0.00.00", "3.1.90.01% 3.1.90.03% 3.1.90.05% 3.1.90.09% 3.3.90.30% 3.3.90.33% 3.3.90.35% 3.3.90.36% 3.3.90.39% 3.3.90.93%"},
    {Lista::Despesa, "3.1.00.00", "3.1.90.01% 3.1.90.03% 3.1.90.05% 3.1.90.09%"},
    {Lista::Despesa, "3.1.90.01 3.1.90.03 3.1.90.05 3.1.90.09", nullptr},
    {Lista::Despesa, "3.3.00.00", "3.3.90.30% 3.3.90.33% 3.3.90.35% 3.3.90.36% 3.3.90.39% 3.3.90.93% 3.3.90.47%"},
    {Lista::Despesa, "3.3.90.30 3.3.90.33 3.3.90.35 3.3.90.36 3.3.90.39 3.3.90.93 3.3.90.47", nullptr},
    {Lista::Despesa, "4.0.00.00 4.5.00.00 4.5.90.63", "4.5.90.63%"},
    {Lista::Despesa, "TOTAL", "3.1.90.01% 3.1.90.03% 3.1.90.09% 3.3.90.30% 3.3.90.33% 3.3.90.35% 3.3.90.36% 3.3.90.39% 3.3.90.93% 3.3.90.47% 4.5.90.63%"},
};
// clang-format on

const QString kTotal = QStringLiteral("TOTAL");

// "(codre like 'a' or codre like 'b')"; the patterns are the catalogue's own.
QString Filtro(const QString& coluna, const QStringList& padroes) {
    QStringList partes;
    // For "codre" with {1320%, 1321%} this gives "(codre like '1320%' or codre like '1321%')"; the
    // patterns go in unquoted and unescaped.
    for (const QString& p : padroes) partes << coluna + " like '" + p + "'";
    return u'(' + partes.join(QStringLiteral(" or ")) + u')';
}

// The indentation that the last rule holding gives: `regras` pairs the
// 1-based span of characters that must match with the blanks it gives.
struct Regra {
    int de, ate;
    const char* texto;
    int brancos;
};
QString Recuo(const QString& conta, int padrao, std::initializer_list<Regra> regras) {
    int brancos = padrao;
    // Later rules override earlier ones. For revenue "1200.00.00", chars 9-10 give 6 blanks, 6-10
    // give 4 and 3-10 give 2, but chars 2-10 read "200.00.00", so 2 blanks stay. "1000.00.00" gets
    // 0, and "1210.29.01" keeps the default 8.
    for (const Regra& r : regras)
        if (conta.mid(r.de - 1, r.ate - r.de + 1) == QLatin1String(r.texto)) brancos = r.brancos;
    return QString(brancos, u' ');
}

}  // namespace

QString TdmFunPrev_I::RecuoReceita(const QString& conta) {
    return Recuo(
        conta, 8,
        {{9, 10, "00", 6}, {6, 10, "00.00", 4}, {3, 10, "00.00.00", 2}, {2, 10, "000.00.00", 0}});
}

QString TdmFunPrev_I::RecuoDespesa(const QString& conta) {
    return Recuo(conta, 6, {{8, 9, "00", 4}, {5, 9, "00.00", 2}, {3, 9, "0.00.00", 0}});
}

Money TdmFunPrev_I::Soma(bool receita, const QString& filtro, const QDate& inicio,
                         const QDate& fim) {
    // Revenue sums varec by entry date, and expense sums vadem by commitment date; both take only
    // the lines whose tipo is 'PR'.
    const QString data = receita ? QStringLiteral("dtlan") : QStringLiteral("datae");
    QString sql = receita ? "select sum(varec) as Total from receit  left join recdis on "
                            "recdis.ficha=receit.ficha  where " +
                                filtro
                          : "select sum(vadem) as Total from despes  left join desdis on "
                            "desdis.ficha=despes.ficha  where " +
                                filtro;
    // An invalid start date drops the lower bound, which is how the accumulated column sums
    // everything up to FIM.
    if (inicio.isValid()) sql += " and " + data + ">=:INI";
    sql += " and " + data + "<=:FIM";
    sql +=
        receita ? QStringLiteral(" and recdis.tipo='PR'") : QStringLiteral(" and desdis.tipo='PR'");
    qrAux.close();
    qrAux.setCommandText(sql);
    if (inicio.isValid()) qrAux.setParam(QStringLiteral("INI"), inicio);
    qrAux.setParam(QStringLiteral("FIM"), fim);
    qrAux.open();
    const Money total = qrAux.fieldByName(QStringLiteral("Total")).asMoney();
    qrAux.close();
    return total;
}

void TdmFunPrev_I::IncluirConta(const QString& Conta, const QString& Filtro, const QDate& Data1,
                                const QDate& Data2, platform::sql::ClientDataset& DataSet) {
    // The table passed in picks the list: qrRec means revenue, and any other table means expense.
    const bool receita = &DataSet == &qrRec;
    QString titulo;
    // TOTAL rows skip the lookup and keep an empty title, carrying only amounts.
    if (Conta != kTotal) {
        qrAux.close();
        if (receita) {
            qrAux.setCommandText(QStringLiteral(
                "select nomre from rectab where substring(codre from 1 for 10) = :CONTA"));
            qrAux.setParam(QStringLiteral("CONTA"), Conta);
            qrAux.open();
            titulo = RecuoReceita(Conta) + qrAux.fieldByName(QStringLiteral("NOMRE")).asString();
            if (Conta == QLatin1String("1321.00.00"))
                titulo += QStringLiteral(" (Rend. Aplicação)");
        } else {
            qrAux.setCommandText(QStringLiteral(
                "select nome from tabcatec where substring(catec from 1 for 9)=:CONTA"));
            qrAux.setParam(QStringLiteral("CONTA"), Conta);
            qrAux.open();
            titulo = RecuoDespesa(Conta) + qrAux.fieldByName(QStringLiteral("NOME")).asString();
        }
        qrAux.close();
    }
    const Money mes = Soma(receita, Filtro, Data1, Data2);
    const Money acumulado = Soma(receita, Filtro, QDate(), Data2);
    DataSet.append();
    DataSet.fieldByName(QStringLiteral("CONTA")).setValue(Conta);
    DataSet.fieldByName(QStringLiteral("NOME")).setValue(titulo);
    PoeValor(DataSet, "VALMES", mes);
    PoeValor(DataSet, "VALACU", acumulado);
    DataSet.post();
}

void TdmFunPrev_I::imprime() {
    const QDate inicio = LeData(DTAINICIO);
    const QDate fim = LeData(DTAFIM);
    relatorio.loadLayout(QStringLiteral(":/forms/reports/TdmFunPrev_I.json"));
    PreencheRotulos(relatorio, MesRefPeriodo(DTAINICIO, DTAFIM), Assinaturas::Tres);

    // Both tables go away however the report ends.
    const auto fecha = qScopeGuard([this] {
        qrRec.close();
        qrDes.close();
    });
    qrRec.close();
    // qrRec's columns are set on every run; qrDes copies them only while it has none, so both
    // tables print the same four columns.
    qrRec.fieldDefs() = {Campo("CONTA", FieldType::String, 13),
                         Campo("NOME", FieldType::String, 60), Campo("VALMES", FieldType::Money),
                         Campo("VALACU", FieldType::Money)};
    qrRec.createDataSet();
    qrDes.close();
    if (qrDes.fieldDefs().empty()) qrDes.fieldDefs() = qrRec.fieldDefs();
    qrDes.createDataSet();

    for (const LinhaCatalogo& linha : kCatalogo) {
        const bool receita = linha.lista == Lista::Receita;
        const QString coluna = receita ? QStringLiteral("codre") : QStringLiteral("desdis.catec");
        // Each code in the row's list is split at single blanks and gets its own row, in the order
        // written.
        for (const QString& conta : QString::fromLatin1(linha.codigos).split(u' ')) {
            const QStringList padroes = linha.padroes
                                            ? QString::fromLatin1(linha.padroes).split(u' ')
                                            : QStringList{conta + u'%'};
            IncluirConta(conta, Filtro(coluna, padroes), inicio, fim, receita ? qrRec : qrDes);
        }
    }
    // Both tables are rewound so the report starts from their first rows.
    qrRec.first();
    qrDes.first();

    // The rule above a row marks the totals only.
    const auto regra = [this](const char* banda, const char* linha) {
        relatorio.onBeforePrint(
            QString::fromLatin1(banda),
            [this, linha](platform::report::Band&, const platform::report::Row& r) {
                relatorio.element<platform::report::Line>(QString::fromLatin1(linha))
                    .setVisible(r.value(QStringLiteral("CONTA")).toString() == kTotal);
            });
    };
    regra("ppDetailBand1", "ppLine8");
    regra("ppDetailBand2", "ppLine16");

    relatorio.setPipeline(QStringLiteral("ppDBPipeline1"), qrRec);
    relatorio.setPipeline(QStringLiteral("ppDBPipeline2"), qrDes);
    CarregaLayout(relatorio, QStringLiteral("ORVIK_FrmFunPrev_I.RTM"));
    Visualiza(relatorio);
}
