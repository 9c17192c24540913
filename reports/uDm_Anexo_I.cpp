/*
 * Builds a financial trial balance as two in-memory tables, receipts and payments, then merges
 * them for a side-by-side preview. The first build takes each row from the journal's account sums
 * through Incluir_Conta, corrects the two "Empenhos a Pagar" rows for the reference month and
 * rolls the extra-budget sub-groups into their group. The second takes rows through Incluir_Conta2
 * from revenue, payment and cash-book sums, adding rows per government function or economic group
 * and per extra-budget record of the period. Both end in Totais; Mostra then pairs row i of both
 * sides in qrLinhas.
 */
#include "reports/uDm_Anexo_I.h"

#include <QStringList>
#include <memory>

#include "platform/report/Format.h"
#include "platform/sql/Query.h"
#include "shell/BaseDados.h"

using platform::sql::ClientDataset;
using platform::sql::FieldType;
using platform::sql::Money;

namespace {

// A row of a side: the filter of its sums, its code and its title. An empty
// filter and code make a title-only row; all three empty, a blank row.
struct Linha {
    // An SQL LIKE pattern placed inside "balco like '...'", so an embedded "' or balco like '"
    // matches several patterns at once.
    const char* filtro;
    // Its length picks the column in Incluir_Conta, and its second digit picks a credit- or
    // debit-based amount.
    const char* codigo;
    const char* titulo;
};

// The receipts of the first variant, from the journal's financial accounts.
const Linha kReceitasOrcamentario[] = {
    {"221%", "22", "ORÇAMENTÁRIO"},
    {"2211%", "2211", " Receitas Correntes"},
    {"221101", "221101", "  Receita Tributária"},
    {"221102", "221102", "  Receita de Contribuições"},
    {"221103", "221103", "  Receita Patrimonial"},
    {"221104", "221104", "  Receita Agropecuária"},
    {"221105", "221105", "  Receita Industrial"},
    {"221106", "221106", "  Receita de Serviços"},
    {"221107", "221107", "  Transferências Correntes"},
    {"221109", "221109", "  Outras Receitas Correntes"},
    {"2212%", "2212", " Receita de Capital"},
    {"2219%", "2219", " Deduções da Receita Bruta"},
    {"241%' or balco like '242%", "24", "EXTRA-ORÇAMENTÁRIA"},
    {"241%", "241", " Restos a Pagar"},
    {"", "", "  (Contrapartida de despesa"},
    {"", "", "     a pagar)"},
    {"242%", "242", " Empenhos a Pagar"},
    {"", "", "  (Contrapartida)"},
    {"243%' or balco like '233%", "243", " Depósitos"},
    {"244%' or balco like '234%", "244", " Outras Operações"},
    {"", "", ""},
    {"25%", "25", "SALDO MES ANTERIOR"},
    {"251%", "251", " Disponível"},
    {"251101", "251101", "  Caixa"},
    {"251102' or balco like '251103' or balco like '251104", "251102",
     "  Bancos e Correspondentes"},
    {"251105", "251105", "  Vinculado do C/C Bancárias"},
    {"", "", "  Exatores"},
};

// The government functions, in number order: the payments rows 211101 to 211128.
const char* const kFuncoes[] = {
    " Legislativa",
    " Judiciária",
    " Essencial à Justiça",
    " Administração",
    " Defesa Nacional",
    " Segurança Pública",
    " Relações Exteriores",
    " Assistência Social",
    " Previdência Social",
    " Saúde",
    " Trabalho",
    " Educação",
    " Cultura",
    " Direitos da Cidadania",
    " Urbanismo",
    " Habitação",
    " Saneamento",
    " Gestão Ambiental",
    " Ciência e Tecnologia",
    " Agricultura",
    " Organização Agrária",
    " Indústria",
    " Comércio e Serviços",
    " Comunicações",
    " Energia",
    " Transporte",
    " Desporto e Lazer",
    " Encargos Especiais",
};

// The payments of the first variant after the function rows.
const Linha kDespesasExtra[] = {
    {"23%", "23", "EXTRA-ORÇAMENTÁRIA"},
    {"231%", "231", " Restos a Pagar"},
    {"", "", "  (Pagamento no Exercício)"},
    {"232%", "232", " Empenhos a Pagar"},
    {"", "", "  (Pagamento)"},
    {"233%' or balco like '243%", "233", " Depósitos"},
    {"234%' or balco like '244%", "234", " Outras Operações"},
    {"", "", ""},
    {"25%", "25", "SALDO PARA O MES SEGUINTE"},
    {"251%", "251", " Disponível"},
    {"251101", "251101", "  Caixa"},
    {"251102' or balco like '251103' or balco like '251104", "251102",
     "  Bancos e Correspondentes"},
    {"251105", "251105", "  Vinculado em C/C Bancárias"},
    {"", "", "  Exatores"},
};

// A row of the second and third variants: filter, code, title and column.
struct Linha2 {
    // An SQL condition appended after "and" in Incluir_Conta2; when it is empty, no query runs and
    // the row gets a default Money.
    const char* filtro;
    const char* codigo;
    const char* titulo;
    const char* coluna;
};

// The receipts of the second and third variants, from the revenue records; each group's condition
// pairs two code prefixes, such as 1 with 7 or 11 with 71, and the last row takes every
// extra-budget revenue.
const Linha2 kReceitasOrcamentarias2[] = {
    {"", "", "ORÇAMENTÁRIO", "3"},
    {"(recdis.codre like '1%' or  recdis.codre like '7%')", "1", " Receitas Correntes", "3"},
    {"(recdis.codre like '11%' or recdis.codre like '71%')", "11", "  Receita Tributária", "2"},
    {"(recdis.codre like '12%' or recdis.codre like '72%')", "12", "  Receita de Contribuições",
     "2"},
    {"(recdis.codre like '13%' or recdis.codre like '73%')", "13", "  Receita Patrimonial", "2"},
    {"(recdis.codre like '14%' or recdis.codre like '74%')", "14", "  Receita Agropecuária", "2"},
    {"(recdis.codre like '15%' or recdis.codre like '75%')", "15", "  Receita Industrial", "2"},
    {"(recdis.codre like '16%' or recdis.codre like '76%')", "16", "  Receita de Serviços", "2"},
    {"(recdis.codre like '17%' or recdis.codre like '77%')", "17", "  Transferências Correntes",
     "2"},
    {"(recdis.codre like '19%' or recdis.codre like '79%')", "19", "  Outras Receitas Correntes",
     "2"},
    {"(recdis.codre like '2%' or recdis.codre like '8%')", "2", " Receita de Capital", "3"},
    {"(recdis.codre like '21%' or recdis.codre like '81%')", "21", "  Operações de Crédito", "2"},
    {"(recdis.codre like '22%' or recdis.codre like '82%')", "22", "  Alienação de Bens", "2"},
    {"(recdis.codre like '23%' or recdis.codre like '83%')", "23", "  Amortização de Empréstimo",
     "2"},
    {"(recdis.codre like '24%' or recdis.codre like '84%')", "24", "  Transferências de Capital",
     "2"},
    {"(recdis.codre like '25%' or recdis.codre like '85%')", "25", "  Outras Receitas de Capital",
     "2"},
    {"(recdis.codre like '97%' OR recdis.codre like '95%')", "97", " Deduções da Receita Corrente",
     "3"},
    {"", "", "", "2"},
    {"recdis.extra='S' ", "99", "EXTRA-ORÇAMENTÁRIA", "3"},
};

// The cash and bank balances of both sides; the caption of the first row differs.
const Linha2 kSaldos2[] = {
    {"descon.balco is not null", "31", nullptr, "3"},
    {"(descon.balco like '3111%')", "311101", "  Caixa", "2"},
    {"(descon.balco like '311%' and descon.balco not like '3111%')", "311102",
     "  Bancos e Correspondentes", "2"},
    {"(descon.balco like '3121%')", "312101", "  Vinculado do C/C Bancárias", "2"},
};

QString U8(const char* s) { return QString::fromUtf8(s); }

// A date as the statements of this annex write it: 'mm/dd/yyyy', whatever the locale.
QString DataSql(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }

// A text from the database put between quotes of a statement.
QString Aspas(QString texto) { return texto.replace(u'\'', QStringLiteral("''")); }

// Title and blank rows show no amount, whatever column a row names.
void PoeLinha(ClientDataset& t, const QString& codigo, const QString& titulo, int coluna,
              Money valor) {
    t.append();
    t.fieldByName(QStringLiteral("BALCO")).setValue(codigo);
    t.fieldByName(QStringLiteral("NOME_CONTA")).setValue(titulo);
    // A column outside 1 to 3, which is what toInt gives for an empty or non-numeric text, leaves
    // all three amounts unset.
    if (coluna >= 1 && coluna <= 3)
        t.fieldByName(QStringLiteral("VALOR") + QString::number(coluna))
            .setValue(QVariant::fromValue(valor));
    t.post();
}

}  // namespace

// Closes the table and recreates it empty. Whichever table is built first, qrReceita's fields are
// defined on that first call, so both sides always share one layout.
void TdmAnexo_I::CriaTabela(ClientDataset& tabela) {
    tabela.close();
    // qrDespesa copies the definitions of qrReceita.
    if (qrReceita.fieldDefs().empty())
        qrReceita.fieldDefs() = {
            Campo("BALCO", FieldType::String, 6), Campo("NOME_CONTA", FieldType::String, 40),
            Campo("VALOR1", FieldType::Money), Campo("VALOR2", FieldType::Money),
            Campo("VALOR3", FieldType::Money)};
    if (&tabela != &qrReceita) tabela.fieldDefs() = qrReceita.fieldDefs();
    // SomaValor reads BALCO as field 0 and Mostra copies fields 1 to 4, so the order of these
    // definitions must stay as it is.
    tabela.createDataSet();
}

int TdmAnexo_I::MesReferencia() const {
    if (FormTag >= 1 && FormTag <= 12) return FormTag;
    const QDate inicio = LeData(DTAINICIO);
    const QDate fim = LeData(DTAFIM);
    // Month and year must both match; a period that ends in the same month of a later year still
    // returns 0.
    if (inicio.year() == fim.year() && inicio.month() == fim.month()) return inicio.month();
    return 0;
}

// Runs a one-off query on the connection and reads a single value from a column that must be
// aliased NOMES, as every statement of corrige_empenhos_a_pagar does.
Money TdmAnexo_I::Soma(const QString& sql) {
    platform::sql::Query q(Conexao());
    q.setSql(sql);
    q.open();
    const Money valor = q.fieldByName(QStringLiteral("NOMES")).asMoney();
    q.close();
    return valor;
}

// Sums the debits and credits of condia for the accounts Filtro matches, reduces them to one
// amount by the code's kind, and appends the row to Atualiza. Balance codes (starting with 25) are
// summed from the start of the journal: up to the day before Inicio on qrReceita, up to Fim on any
// other table.
void TdmAnexo_I::Incluir_Conta(const QString& Filtro, const QString& Codigo, const QString& Titulo,
                               const QDate& Inicio, const QDate& Fim, ClientDataset& Atualiza) {
    Query1.close();
    QString sql = QStringLiteral(
        "select Cast(sum(debit) as Numeric(14,2)) as Deb, Cast(sum(credi) as Numeric(14,2)) as "
        "Cre from condia where ");
    // The test uses the code, not the filter, so the "25", "251" and "251101" rows are all
    // balances.
    if (Codigo.left(2) != QLatin1String("25"))
        // The period's movement, without the entries of kind 36.
        sql += "datae>='" + DataSql(Inicio) + "' and datae<='" + DataSql(Fim) +
               "' and (balco like '" + Filtro + "') and (ie<>'36')";
    else if (&Atualiza != &qrReceita)
        // The balance at the end of the period.
        sql += "datae<='" + DataSql(Fim) + "' and (balco like '" + Filtro + "')";
    else
        // The balance before the period.
        sql += "datae<'" + DataSql(Inicio) + "' and (balco like '" + Filtro + "')";
    Query1.setCommandText(sql);
    Query1.open();
    const Money deb = Query1.fieldByName(QStringLiteral("DEB")).asMoney();
    const Money cre = Query1.fieldByName(QStringLiteral("CRE")).asMoney();
    Query1.close();

    // Receipt codes (second digit 2 or 4) are credit-based, every other code
    // debit-based. Deposits and other operations show their full receipts and
    // payments rather than a net figure.
    const bool credor = Codigo.size() >= 2 && (Codigo[1] == u'2' || Codigo[1] == u'4');
    const bool bruto = credor ? (Codigo == QLatin1String("243") || Codigo == QLatin1String("244"))
                              : (Codigo == QLatin1String("233") || Codigo == QLatin1String("234"));
    // Worked codes: "221101" gives credits minus debits, and "211105" gives debits minus credits.
    // "243" gives credits alone and "233" debits alone, while "251" is debit-based.
    const Money valor = credor ? (bruto ? cre : cre - deb) : (bruto ? deb : deb - cre);
    // Code length sets the column: "22" goes to 3, "2211" to 2, and "221101" to 1; an empty code
    // also lands in column 1.
    const int coluna = Codigo.size() == 2 ? 3 : (Codigo.size() >= 3 && Codigo.size() <= 5 ? 2 : 1);
    PoeLinha(Atualiza, Codigo, Titulo, coluna, valor);
}

// Picks one of four statements by side and by whether the code starts with 31. On qrReceita it
// takes the cash-book balance before Inicio or the period's receipts (varec by dtlan). On any
// other table it takes the cash-book balance up to Fim or the period's payments (vapag by dtpag).
// Each statement ends in " and " so that Filtro completes its WHERE clause.
void TdmAnexo_I::Incluir_Conta2(const QString& Filtro, const QString& Codigo, const QString& coluna,
                                const QString& Titulo, const QDate& Inicio, const QDate& Fim,
                                ClientDataset& Atualiza) {
    Query1.close();
    Money valor;
    if (!Filtro.isEmpty()) {
        const bool caixa = Codigo.left(2) == QLatin1String("31");
        const QString saldo = QStringLiteral(
            "select Cast(sum(ordcai.CREDI)-SUM(ordcai.DEBIT) as Numeric(14,2)) as valor from "
            "ORDCAI  inner join descon on descon.conta=ordcai.conta where  ");
        QString sql;
        if (&Atualiza == &qrReceita)
            sql = caixa ? saldo + "ordcai.dtlan<'" + DataSql(Inicio) + "' and "
                        : "select Cast(sum(varec) as Numeric(14,2)) as valor from receit  inner "
                          "join recdis on recdis.ficha=receit.ficha where receit.dtlan>='" +
                              DataSql(Inicio) + "' and receit.dtlan<='" + DataSql(Fim) + "' and ";
        else
            sql = caixa ? saldo + "ordcai.dtlan<='" + DataSql(Fim) + "' and "
                        : "select Cast(sum(a.vapag) as Numeric(14,2)) as valor from viewvapag a "
                          "inner join desdis on desdis.ficha=a.ficha where a.dtpag>='" +
                              DataSql(Inicio) + "' and a.dtpag<='" + DataSql(Fim) + "' and ";
        Query1.setCommandText(sql + Filtro);
        Query1.open();
        valor = Query1.fieldByName(QStringLiteral("VALOR")).asMoney();
        Query1.close();
    }
    PoeLinha(Atualiza, Codigo, Titulo, coluna.toInt(), valor);
}

// Overwrites VALOR2 of receipts row 242 and payments row 232 with sums over commitments and their
// payments, replacing the journal amounts. Only rows that exist are changed. The month enters as
// text, so with MesReferencia 0 no record's month matches.
void TdmAnexo_I::corrige_empenhos_a_pagar() {
    const QString m = QString::number(MesReferencia());
    if (qrReceita.locate(QStringLiteral("BALCO"), QStringLiteral("242"))) {
        // Commitments of month m still open at its end: the amount committed in m, less direct
        // payments (SUBEM=0) and sub-commitment payments made in m on commitments dated in m. For
        // example, 1,000 committed, 600 paid directly and 150 through sub-commitments give 250.
        const Money empenhado = Soma(
            "SELECT SUM(CAST(DP.VADEM AS NUMERIC(14,2))) AS NOMES FROM DESPES DP INNER JOIN "
            "DESDIS DD ON DD.FICHA=DP.FICHA WHERE DD.EXTRA='N' AND EXTRACT(MONTH FROM DP.DATAE)=" +
            m);
        const Money pago = Soma(
            "SELECT SUM(CAST(DP.VAPAG AS NUMERIC(14,2))) AS NOMES FROM DESPES DP INNER JOIN "
            "DESDIS DD ON DD.FICHA=DP.FICHA WHERE DP.SUBEM=0 AND DD.EXTRA='N' AND EXTRACT(MONTH "
            "FROM DP.DTPAG)=" +
            m + " AND EXTRACT(MONTH FROM DP.DATAE)=" + m);
        const Money pagoSub = Soma(
            "SELECT SUM(CAST(DS.VAPAG AS NUMERIC(14,2))) AS NOMES FROM DESSUB DS INNER JOIN "
            "DESPES DP ON DP.PKEMP=DS.PKEMP INNER JOIN DESDIS DD ON DD.FICHA=DP.FICHA WHERE "
            "DD.EXTRA='N'   AND EXTRACT(MONTH FROM DS.DTPAG)= " +
            m + "  AND EXTRACT(MONTH FROM DP.DATAE)= " + m);
        qrReceita.edit();
        PoeValor(qrReceita, "VALOR2", empenhado - pago - pagoSub);
        qrReceita.post();
    }
    if (qrDespesa.locate(QStringLiteral("BALCO"), QStringLiteral("232"))) {
        // Payments made in month m on commitments dated in earlier months, direct and through
        // sub-commitments added together.
        const Money pago = Soma(
            "SELECT SUM(CAST(DP.VAPAG AS NUMERIC(14,2))) AS NOMES FROM DESPES DP INNER JOIN "
            "DESDIS DD ON DD.FICHA=DP.FICHA WHERE DP.SUBEM=0   AND (DD.EXTRA='N')   AND "
            "EXTRACT(MONTH FROM DP.DTPAG)=" +
            m + "  AND EXTRACT(MONTH FROM DP.DATAE)<" + m);
        const Money pagoSub = Soma(
            "SELECT SUM(CAST(DS.VAPAG AS NUMERIC(14,2))) AS NOMES FROM DESSUB DS INNER JOIN "
            "DESPES DP ON DP.PKEMP = DS.PKEMP INNER JOIN DESDIS DD ON DD.FICHA=DP.FICHA WHERE "
            "DD.EXTRA='N'   AND EXTRACT(MONTH FROM DS.DTPAG)=" +
            m + "  AND EXTRACT(MONTH FROM DS.DATAE)<" + m);
        qrDespesa.edit();
        PoeValor(qrDespesa, "VALOR2", pago + pagoSub);
        qrDespesa.post();
    }
}

// Walks the records by index with valueAt, without moving the cursor. With a code list, only
// records whose trimmed BALCO is listed count: {"241","242","243","244"} with VALOR2 of 100, 250,
// 30 and 20 gives 400.
Money TdmAnexo_I::SomaValor(ClientDataset& tabela, const char* campo, const QStringList& codigos) {
    Money total;
    for (int i = 0; i < tabela.recordCount(); ++i) {
        if (!codigos.isEmpty() && !codigos.contains(tabela.valueAt(i, 0).toString().trimmed()))
            continue;
        total += platform::sql::valueToMoney(
            tabela.valueAt(i, tabela.fieldByName(QString::fromLatin1(campo)).index()));
    }
    return total;
}

// Sums the group column over every row of each side, replacing whatever TotRec and TotDes held,
// and writes both totals into the report's two total labels.
void TdmAnexo_I::Totais() {
    TotRec = SomaValor(qrReceita, "VALOR3");
    TotDes = SomaValor(qrDespesa, "VALOR3");
    const QString mascara = QStringLiteral("#,0.00;-#0,0.00");
    relatorio.label(QStringLiteral("ppLabel14"))
        .setCaption(platform::report::formatValue(QVariant::fromValue(TotRec), mascara));
    relatorio.label(QStringLiteral("ppLabel15"))
        .setCaption(platform::report::formatValue(QVariant::fromValue(TotDes), mascara));
}

void TdmAnexo_I::anexoI_financeiro_orcamentario() {
    const QDate inicio = LeData(DTAINICIO);
    const QDate fim = LeData(DTAFIM);
    Cliente(QStringLiteral("mexer"));
    TotRec = Money();
    TotDes = Money();
    CriaTabela(qrReceita);
    for (const Linha& l : kReceitasOrcamentario)
        Incluir_Conta(U8(l.filtro), U8(l.codigo), U8(l.titulo), inicio, fim, qrReceita);

    CriaTabela(qrDespesa);
    Incluir_Conta(QStringLiteral("211%"), QStringLiteral("21"), U8("ORÇAMENTÁRIO"), inicio, fim,
                  qrDespesa);
    for (int f = 1; f <= 28; ++f) {
        // f is zero-padded to two digits, so f=7 gives "211107" and the title kFuncoes[6]. With no
        // %, the code used as filter matches exactly one account.
        const QString codigo = QStringLiteral("2111%1").arg(f, 2, 10, QLatin1Char('0'));
        Incluir_Conta(codigo, codigo, U8(kFuncoes[f - 1]), inicio, fim, qrDespesa);
    }
    for (const Linha& l : kDespesasExtra)
        Incluir_Conta(U8(l.filtro), U8(l.codigo), U8(l.titulo), inicio, fim, qrDespesa);

    // Must come after both sides are built, since it edits rows 242 and 232. It must also come
    // before the roll-up below, which sums their VALOR2.
    corrige_empenhos_a_pagar();

    // The extra-budget groups add their sub-groups, "Empenhos a Pagar" included.
    TotRec = SomaValor(qrReceita, "VALOR2", {"241", "242", "243", "244"});
    // Group 24 already holds a journal amount from Incluir_Conta; replacing VALOR3 with the
    // sub-group sum keeps it in step with the corrected 242.
    if (qrReceita.locate(QStringLiteral("BALCO"), QStringLiteral("24"))) {
        qrReceita.edit();
        PoeValor(qrReceita, "VALOR3", TotRec);
        qrReceita.post();
    }
    TotDes = SomaValor(qrDespesa, "VALOR2", {"231", "232", "233", "234"});
    if (qrDespesa.locate(QStringLiteral("BALCO"), QStringLiteral("23"))) {
        qrDespesa.edit();
        PoeValor(qrDespesa, "VALOR3", TotDes);
        qrDespesa.post();
    }
    Totais();
}

// The receipts come from the fixed revenue groups, each extra-budget revenue record received in
// the period, and the opening balances. The payments come from one row per government function
// (TIPO "F") or per non-zero group, each extra-budget record paid in the period, and the closing
// balances. Blank rows separate the blocks.
void TdmAnexo_I::anexoI_financeiro_funcao_ou_grupo(const QString& TIPO) {
    const QDate inicio = LeData(DTAINICIO);
    const QDate fim = LeData(DTAFIM);
    Cliente(QStringLiteral("mexer"));
    TotRec = Money();
    TotDes = Money();
    // The shared scratch query; the row callbacks run while cadaLinha walks it, so they must not
    // reuse it. Incluir_Conta2 queries through Query1 instead.
    platform::sql::Query& aux = shell::dm->qrAtualiza;
    // The rows a scratch statement lists, each given to `linha`.
    const auto cadaLinha = [&aux](const QString& sql, const std::function<void()>& linha) {
        aux.close();
        aux.setSql(sql);
        aux.open();
        for (; !aux.eof(); aux.next()) linha();
        aux.close();
    };
    const auto texto = [&aux](const char* campo) {
        return aux.fieldByName(QString::fromLatin1(campo)).asString().trimmed();
    };

    CriaTabela(qrReceita);
    for (const Linha2& l : kReceitasOrcamentarias2)
        Incluir_Conta2(U8(l.filtro), U8(l.codigo), U8(l.coluna), U8(l.titulo), inicio, fim,
                       qrReceita);
    cadaLinha(
        "select distinct recdis.ficha,rectab.nomre from recdis inner join receit on "
        "receit.ficha=recdis.ficha inner join rectab on rectab.codre=recdis.codre where "
        "receit.dtlan>='" +
            DataSql(inicio) + "' and  receit.dtlan<='" + DataSql(fim) + "' AND RECDIS.EXTRA='S' ",
        [&] {
            Incluir_Conta2(
                "recdis.ficha=" +
                    QString::number(aux.fieldByName(QStringLiteral("FICHA")).asInteger()),
                QStringLiteral("999"), QStringLiteral("2"), "  " + texto("NOMRE"), inicio, fim,
                qrReceita);
        });
    Incluir_Conta2({}, {}, QStringLiteral("2"), {}, inicio, fim, qrReceita);
    // kSaldos2's first row has no title, so the side's caption fills it. Incluir_Conta2 reads the
    // cash book before Inicio for qrReceita and up to Fim otherwise, giving opening and closing
    // balances.
    const auto saldos = [&](ClientDataset& lado, const char* titulo) {
        for (const Linha2& l : kSaldos2)
            Incluir_Conta2(U8(l.filtro), U8(l.codigo), U8(l.coluna),
                           l.titulo ? U8(l.titulo) : U8(titulo), inicio, fim, lado);
    };
    saldos(qrReceita, "SALDO MES ANTERIOR");

    CriaTabela(qrDespesa);
    // Code "0000" with a condition on every non-extra payment gives the budget group total in
    // column 3.
    Incluir_Conta2(QStringLiteral("desdis.extra='N'"), QStringLiteral("0000"), QStringLiteral("3"),
                   U8("ORÇAMENTÁRIO"), inicio, fim, qrDespesa);
    if (TIPO == QLatin1String("F")) {
        cadaLinha(
            QStringLiteral("select distinct tabfuncao.funcao,tabfuncao.nome from tabfuncao "), [&] {
                const QString funcao = texto("FUNCAO");
                // Aspas doubles any quote, so a value a'b enters the statement as 'a''b'. The code
                // joins "0000" to the value: funcao "04" gives "000004".
                Incluir_Conta2("desdis.funcao='" + Aspas(funcao) + "'", "0000" + funcao,
                               QStringLiteral("2"), "  " + texto("NOME"), inicio, fim, qrDespesa);
            });
    } else {
        cadaLinha(QStringLiteral("select distinct tabGRUPO.GRUPO,tabGRUPO.nome from tabGRUPO "
                                 "WHERE GRUPO<>0 "),
                  [&] {
                      const QString grupo = texto("GRUPO");
                      Incluir_Conta2("desdis.GRUPO='" + Aspas(grupo) + "'", "0000" + grupo,
                                     QStringLiteral("2"), "  " + texto("NOME"), inicio, fim,
                                     qrDespesa);
                  });
        for (int i = 0; i < 9; ++i)
            Incluir_Conta2({}, {}, QStringLiteral("2"), {}, inicio, fim, qrDespesa);
    }
    Incluir_Conta2({}, {}, QStringLiteral("2"), {}, inicio, fim, qrDespesa);
    Incluir_Conta2(QStringLiteral("desdis.extra='S'"), QStringLiteral("99"), QStringLiteral("3"),
                   U8("EXTRA-ORÇAMENTÁRIA"), inicio, fim, qrDespesa);
    // One row per extra-budget payment record paid in the period, titled with its unit's name,
    // under code "9900".
    cadaLinha(
        "select distinct desdis.ficha,tabunidade.nome from desdis inner join tabunidade "
        "on tabunidade.codlo=desdis.codlo inner join viewvapag on "
        "viewvapag.ficha=desdis.ficha where viewvapag.dtpag>='" +
            DataSql(inicio) + "' and  viewvapag.dtpag<='" + DataSql(fim) +
            "' AND DESDIS.EXTRA='S' ",
        [&] {
            Incluir_Conta2(
                "desdis.ficha=" +
                    QString::number(aux.fieldByName(QStringLiteral("FICHA")).asInteger()),
                QStringLiteral("9900"), QStringLiteral("2"), "  " + texto("NOME"), inicio, fim,
                qrDespesa);
        });
    Incluir_Conta2({}, {}, QStringLiteral("2"), {}, inicio, fim, qrDespesa);
    saldos(qrDespesa, "SALDO MES SEGUINTE");
    Totais();
}

void TdmAnexo_I::relatorioBeforePrint() {
    PreencheRotulos(relatorio, MesRefPeriodo(DTAINICIO, DTAFIM), Assinaturas::Tres);
}

void TdmAnexo_I::PreparaLayout(const QString& titulo, bool comColuna1) {
    relatorio.loadLayout(QStringLiteral(":/forms/reports/TdmAnexo_I.json"));
    relatorio.label(QStringLiteral("Titulo")).setCaption(titulo);
    // Column 1 is never filled by the function and group variants.
    relatorio.label(QStringLiteral("ppLabel3")).setVisible(comColuna1);
    relatorio.label(QStringLiteral("ppLabel7")).setVisible(comColuna1);
}

// Rebuilds qrLinhas with eight fields: the name and three amounts of the receipts, then the same
// for the payments. destino advances even after a side runs out, so each value keeps its own
// field; with 40 receipt rows and 45 payment rows, records 41 to 45 carry payments only. The sides
// are closed after the preview, so a new build must recreate them through CriaTabela.
void TdmAnexo_I::Mostra() {
    // Row i of both sides on one record; the shorter side ends in empty rows.
    qrLinhas.close();
    qrLinhas.fieldDefs().clear();
    for (const char* lado : {"R", "D"}) {
        qrLinhas.addField(
            Campo((QByteArray(lado) + "NOME_CONTA").constData(), FieldType::String, 40));
        for (const char* v : {"VALOR1", "VALOR2", "VALOR3"})
            qrLinhas.addField(Campo((QByteArray(lado) + v).constData(), FieldType::Money));
    }
    qrLinhas.createDataSet();
    const int linhas = std::max(qrReceita.recordCount(), qrDespesa.recordCount());
    for (int i = 0; i < linhas; ++i) {
        qrLinhas.append();
        int destino = 0;
        for (ClientDataset* lado : {&qrReceita, &qrDespesa})
            for (int campo = 1; campo <= 4; ++campo, ++destino)
                if (i < lado->recordCount())
                    qrLinhas.setFieldValue(destino, lado->valueAt(i, campo));
        qrLinhas.post();
    }
    qrLinhas.first();
    qrReceita.first();
    qrDespesa.first();

    relatorioBeforePrint();
    relatorio.setPipeline(QStringLiteral("ppDBPipeline1"), qrLinhas);
    CarregaLayout(relatorio, QStringLiteral("ORVIK_FrmAnexo_I.RTM"));
    Visualiza(relatorio);
    qrLinhas.close();
    qrReceita.close();
    qrDespesa.close();
}
