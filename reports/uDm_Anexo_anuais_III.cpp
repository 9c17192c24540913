/*
 * Keeps the withholding marks of the revenue lines in the grid Q_FICHA_INSS in step with RECDIS,
 * and builds the yearly expense sheet's query. A click goes through Marca: Coluna picks the mark,
 * Clique works out the four new marks from the ones the grid holds (Atuais), sqlGravaMarcas writes
 * them, and Mostra puts them into the grid's current row. When the write fails, sqlLeMarcas reads
 * the stored marks back and Mostra shows those instead. GERAR_PLANILHA stands apart: it replaces
 * QSITUACAO's statement and opens it.
 */
#include "reports/uDm_Anexo_anuais_III.h"

#include <stdexcept>

#include "platform/sql/Errors.h"
#include "reports/TdmAnexo.h"

using platform::sql::FieldType;

namespace {

// The mark of a grid column; none for the other columns.
QString Tdm_Anexo_anuais_III::Marcas::*Coluna(const QString& coluna) {
    using M = Tdm_Anexo_anuais_III::Marcas;
    if (coluna == QLatin1String("INSS")) return &M::inss;
    if (coluna == QLatin1String("PREV")) return &M::prev;
    if (coluna == QLatin1String("IRRF")) return &M::irrf;
    if (coluna == QLatin1String("ISSQN")) return &M::issqn;
    // The match is exact and case-sensitive, so "inss" also gives null, which Marca and Clique
    // take as a click that changes nothing.
    return nullptr;
}

// The field's value as text, read from the dataset's current row.
QString Campo(platform::sql::Dataset& ds, const char* nome) {
    return ds.fieldByName(QString::fromLatin1(nome)).asString();
}

}  // namespace

Tdm_Anexo_anuais_III::Tdm_Anexo_anuais_III() {
    // The grid's columns: each mark holds one character, and NOMRE holds up to 60.
    Q_FICHA_INSS.fieldDefs() = {TdmAnexo::Campo("INSS", FieldType::String, 1),
                                TdmAnexo::Campo("PREV", FieldType::String, 1),
                                TdmAnexo::Campo("FICHA", FieldType::Integer),
                                TdmAnexo::Campo("NOMRE", FieldType::String, 60),
                                TdmAnexo::Campo("ISSQN", FieldType::String, 1),
                                TdmAnexo::Campo("IRRF", FieldType::String, 1)};
}

Tdm_Anexo_anuais_III::Marcas Tdm_Anexo_anuais_III::Clique(const Marcas& atuais,
                                                          const QString& coluna) {
    QString Marcas::*const campo = Coluna(coluna);
    if (!campo) return atuais;
    // Every mark starts as 'N', so a click always clears the other three: {S,N,N,N} clicked on
    // PREV gives {N,S,N,N}, and clicked on INSS gives all 'N'.
    Marcas r{QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N")};
    // Only an exact "S" counts as set, so an empty or lowercase mark becomes 'S' on the click.
    if (atuais.*campo != QLatin1String("S")) r.*campo = QStringLiteral("S");
    return r;
}

// Read from the grid's current row, in the order of the fields of Marcas.
Tdm_Anexo_anuais_III::Marcas Tdm_Anexo_anuais_III::Atuais() {
    return {Campo(Q_FICHA_INSS, "INSS"), Campo(Q_FICHA_INSS, "PREV"), Campo(Q_FICHA_INSS, "IRRF"),
            Campo(Q_FICHA_INSS, "ISSQN")};
}

// The row is posted and its change log merged, so the new marks become the row's data in the grid.
void Tdm_Anexo_anuais_III::Mostra(const Marcas& m) {
    Q_FICHA_INSS.edit();
    Q_FICHA_INSS.fieldByName(QStringLiteral("INSS")).setValue(m.inss);
    Q_FICHA_INSS.fieldByName(QStringLiteral("PREV")).setValue(m.prev);
    Q_FICHA_INSS.fieldByName(QStringLiteral("IRRF")).setValue(m.irrf);
    Q_FICHA_INSS.fieldByName(QStringLiteral("ISSQN")).setValue(m.issqn);
    Q_FICHA_INSS.post();
    Q_FICHA_INSS.mergeChangeLog();
}

bool Tdm_Anexo_anuais_III::Marca(const QString& coluna) {
    LimparMsgs();
    // With no line or an unknown column there is nothing to write, and the call counts as a
    // success.
    if (!Q_FICHA_INSS.active() || Q_FICHA_INSS.isEmpty()) return true;
    if (!Coluna(coluna)) return true;
    const Marcas novas = Clique(Atuais(), coluna);
    // Kept aside because the failure path needs it to read the line back.
    const int ficha = int(Q_FICHA_INSS.fieldByName(QStringLiteral("FICHA")).asInteger());
    platform::sql::Connection& conexao = shell::dm->Conexao;
    // The transaction is opened and committed here only when none is open; an outer one is left to
    // its owner, neither committed nor rolled back here.
    const bool propria = !conexao.inTransaction();
    try {
        if (propria) conexao.startTransaction();
        sqlGravaMarcas.setParam(QStringLiteral("INSS"), novas.inss);
        sqlGravaMarcas.setParam(QStringLiteral("PREV"), novas.prev);
        sqlGravaMarcas.setParam(QStringLiteral("IRRF"), novas.irrf);
        sqlGravaMarcas.setParam(QStringLiteral("ISSQN"), novas.issqn);
        sqlGravaMarcas.setParam(QStringLiteral("FICHA"), ficha);
        sqlGravaMarcas.exec();
        if (propria) conexao.commit();
    } catch (const std::exception& e) {
        // The rollback happens only on a transaction this call opened that is still open.
        if (propria && conexao.inTransaction()) conexao.rollback();
        // A database error gives its own message; any other exception gives what().
        const auto* erro = dynamic_cast<const platform::sql::Error*>(&e);
        SetMsgErro(QString::fromUtf8("Atenção: O seguinte erro ocorreu: \r\r") +
                   (erro ? erro->message() : QString::fromStdString(e.what())) +
                   QStringLiteral("\r\rOperação Cancelada !!!"));
        // The line shows again what RECDIS holds.
        sqlLeMarcas.close();
        sqlLeMarcas.setParam(QStringLiteral("FICHA"), ficha);
        sqlLeMarcas.open();
        const Marcas gravadas{Campo(sqlLeMarcas, "INSS"), Campo(sqlLeMarcas, "PREV"),
                              Campo(sqlLeMarcas, "IRRF"), Campo(sqlLeMarcas, "ISSQN")};
        sqlLeMarcas.close();
        Mostra(gravadas);
        return false;
    }
    // The grid takes the new marks only once the update has run and, when this call owns the
    // transaction, been committed.
    Mostra(novas);
    return true;
}

namespace {

// The withholdings of the event's commitment and sub-commitment whose revenue line meets
// `condicao`.
QString Retido(const char* condicao) {
    // The subquery is tied to the outer row C by commitment and sub-commitment; with no matching
    // withholding the sum is 0, not null.
    return QStringLiteral(
               "(SELECT COALESCE(SUM(Y.VALOR), 0) FROM DESCSUB Y INNER JOIN RECDIS R ON R.FICHA = "
               "Y.FICHA WHERE Y.PKEMP = C.PKEMP AND Y.NUMSUB = C.NUMSUB AND ") +
           QString::fromLatin1(condicao) + u')';
}

}  // namespace

void Tdm_Anexo_anuais_III::GERAR_PLANILHA(const QDate& DataInicial, const QDate& DataFinal) {
    QSITUACAO.close();
    // Each event's date lands in the column of its kind (DATAE, DTLIQ, DTPAG or DTANULA), and the
    // others are null. For TPEM, any event other than EMPENHO whose type isn't 'OR' becomes 'S',
    // so a LIQUIDACAO of a 'GL' commitment gives 'S', and 'G' comes out only for EMPENHO.
    // VLR_OUTROS sums the withholdings whose line has none of the four marks, with null counting
    // as 'N'. VLR_LIQPG is the payment less its withholdings marked COMP='S'.
    QSITUACAO.setCommandText(
        "SELECT C.NEMPG, C.NUMSUB, CASE WHEN C.LANC = 'EMPENHO' THEN C.DATAE ELSE NULL END AS "
        "DATAE, CASE WHEN C.LANC = 'LIQUIDACAO' THEN C.DATAE ELSE NULL END AS DTLIQ, CASE WHEN "
        "C.LANC = 'PAGAMENTO' THEN C.DATAE ELSE NULL END AS DTPAG, CASE WHEN C.LANC = "
        "'ANULAÇÃO' THEN C.DATAE ELSE NULL END AS DTANULA, CASE WHEN C.LANC <> 'EMPENHO' AND "
        "C.TPEM <> 'OR' THEN 'S' WHEN C.TPEM = 'OR' THEN 'O' WHEN C.TPEM = 'GL' THEN 'G' WHEN "
        "C.TPEM = 'ES' THEN 'E' ELSE C.TPEM END AS TPEM, DF.NOME, DF.INSMF, DF.ENDER, "
        "DF.NUMERO, DF.BAIRRO, DF.COMPL, DF.CEP, DF.CEPCI, DF.UF, CAST(SUBSTRING((CASE WHEN "
        "C.LANC IN ('EMPENHO', 'ANULAÇÃO') THEN (SELECT FIRST 1 D.PRODU FROM DESPES D WHERE "
        "D.PKEMP = C.PKEMP) WHEN C.LANC = 'LIQUIDACAO' THEN (SELECT FIRST 1 V.PRODU FROM "
        "VIEWLIQ V WHERE V.PKEMP = C.PKEMP) WHEN C.LANC = 'PAGAMENTO' THEN (SELECT FIRST 1 "
        "O.PRODU FROM ORDPAG O WHERE O.ORDPG IN (SELECT FIRST 1 S.ORDPG FROM SUBORD S WHERE "
        "C.PKEMP = S.PKEMP)) ELSE NULL END) FROM 1 FOR 255) AS VARCHAR(255)) AS PRODU, DD.CODLO, "
        "DD.CFPRO, DD.CATEC, CASE WHEN C.LANC = 'EMPENHO' THEN C.VADEM ELSE NULL END AS VADEM, "
        "C.VALIQ, CASE WHEN C.LANC = 'PAGAMENTO' THEN C.VAPAG ELSE NULL END AS VAPAG, CASE WHEN "
        "C.LANC = 'ANULAÇÃO' THEN C.VADEM ELSE NULL END AS VANULA, " +
        Retido("R.IRRF = 'S'") + " AS VLR_IRRF, " + Retido("R.ISSQN = 'S'") + " AS VLR_ISSQN, " +
        Retido("R.INSS = 'S'") + " AS VLR_INSS, " + Retido("R.PREV = 'S'") + " AS VLR_PREV, " +
        Retido("COALESCE(R.IRRF, 'N') <> 'S' AND COALESCE(R.ISSQN, 'N') <> 'S' AND "
               "COALESCE(R.INSS, 'N') <> 'S' AND COALESCE(R.PREV, 'N') <> 'S'") +
        " AS VLR_OUTROS, CASE WHEN C.LANC = 'PAGAMENTO' THEN C.VAPAG - (SELECT "
        "COALESCE(SUM(Z.VALOR), 0) FROM DESCSUB Z WHERE Z.PKEMP = C.PKEMP AND Z.NUMSUB = "
        "C.NUMSUB AND Z.COMP = 'S') ELSE NULL END AS VLR_LIQPG, DD.EMPRESA FROM "
        "CALCULA_SITUACAO(:FIM) C LEFT JOIN DESFOR DF ON (C.CODIF = DF.CODIF) LEFT JOIN DESPES "
        "DP ON (C.PKEMP = DP.PKEMP) LEFT JOIN DESDIS DD ON (C.FICHA = DD.FICHA) WHERE DP.DATAE "
        ">= :INI AND COALESCE(C.TPEM, '') <> 'EX' ORDER BY DD.EMPRESA, C.NEMPG, C.FICHA, C.NUMSUB, "
        "C.TPEM, "
        "C.CODIF, C.DATAE");
    // INI bounds the commitment's own date (DP.DATAE), while FIM is the date handed to
    // CALCULA_SITUACAO.
    QSITUACAO.setParam(QStringLiteral("INI"), DataInicial);
    QSITUACAO.setParam(QStringLiteral("FIM"), DataFinal);
    QSITUACAO.open();
}
