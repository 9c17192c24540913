// The reversal files: reversed payments (PagamentoEstorno.txt) and liquidations
// (LiquidacaoEstorno.txt) of the exercise's commitments, and reversed payments of
// carried-over commitments (PagamentoRestoEstorno.txt). A reversal is a payment split row
// with a negative VALOR or a liquidation with a negative VADEM; the records carry the
// reversed amount and the fixed history "NADA INFORMADO". The commitment number and the year
// of its date are written as in the other commitment files: the number reshaped by the run's
// commitment-number format (TipoNEMPG), the year "1899" for an empty date.
#include "export/EmpenhoComum.h"
#include "export/EscritorSagres.h"
#include "export/FormataCampos.h"
#include "export/TdmGeraArquivoTxt.h"
#include "platform/sql/ClientDataset.h"

using platform::sql::ClientDataset;

namespace {

using sagres::Escrita;
namespace campo = sagres::campo;

sagres::Campo Historico() {
    return campo::Simples(150, [](const Escrita&) { return QStringLiteral("NADA INFORMADO"); });
}

// Records of files 33 and 34: commitment year, unit, commitment, sub-commitment, the
// reversal's date and its amount without sign.
sagres::Registro RegistroEstorno(const QString& formato, const char* data) {
    return {
        campo::Zeros(),
        sagres::CampoAno("DTEMP"),
        campo::Codigo(10, "UNIDADE"),
        sagres::CampoEmpenho(7, QStringLiteral("NEMPG"), formato),
        campo::Numero(7, "NUMSUB"),
        campo::Data(data),
        campo::Valor("VALOR"),
        Historico(),
        campo::Zeros(),
    };
}

}  // namespace

// Reversed payments of ordinary budget lines, not carried over, summed per commitment date,
// unit, commitment, sub-commitment and payment date. Only the discounts are left out: a
// reversal without a cheque number is sent like any other.
void TdmGeraArquivoTxt::PagamentoEstorno(QWidget*, QWidget*) {
    const sagres::Leiaute leiaute{
        .numero = 33,
        .arquivo = QStringLiteral("PagamentoEstorno.txt"),
        .sql =
            [this] {
                return QStringLiteral(
                           "SELECT DISTINCT    B.DATAE \"DTEMP\", C.CODLO AS UNIDADE, A.NEMPG, "
                           "A.NUMSUB, A.DTLAN, (SUM(A.VALOR)*-1) AS \"VALOR\"  FROM "
                           "RATEIO_PAGAMENTO A         INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                           "        INNER JOIN DESFOR D ON D.CODIF = B.CODIF         INNER JOIN "
                           "DESDIS C ON C.FICHA = B.FICHA         INNER JOIN DESCON E ON E.CONTA "
                           "= A.CONTA         INNER JOIN VINCODIGO G ON B.VINGRUPO = G.VINGRUPO "
                           "AND B.VINCODIGO = G.VINCODIGO  WHERE      (A.DTLAN >= ") +
                       sDtIni + " AND A.DTLAN <= " + sDtFim + ") " + " AND (C.EXTRA = 'N') " +
                       " AND (A.VALOR < 0) " + " AND (A.CHEQN <> 'DESCONTO' OR A.CHEQN IS NULL) " +
                       " AND (NOT C.BALCO LIKE '3211%' OR C.BALCO IS NULL) " +
                       FiltroEmpresa(QStringLiteral("C")) +
                       " GROUP BY B.DATAE, C.CODLO, A.NEMPG, A.NUMSUB, A.DTLAN";
            },
        .registro = RegistroEstorno(TipoNEMPG, "DTLAN"),
    };
    Escreve(leiaute, nullptr);
}

// Reversed liquidations of ordinary budget lines, not carried over, summed per unit,
// commitment date, commitment, sub-commitment and liquidation date; each liquidation row
// counts once.
void TdmGeraArquivoTxt::LiquidacaoEstorno(QWidget*, QWidget*) {
    const sagres::Leiaute leiaute{
        .numero = 34,
        .arquivo = QStringLiteral("LiquidacaoEstorno.txt"),
        .sql =
            [this] {
                return QStringLiteral(
                           "SELECT DISTINCT       B.CODLO AS UNIDADE,       D.DATAE AS "
                           "\"DTEMP\", D.NEMPG, A.NUMSUB,       A.DATAE AS \"DTLIQ\",       "
                           "SUM(A.VADEM*-1) AS \"VALOR\"  FROM VIEWLIQ A    INNER JOIN DESPES D "
                           "         ON D.PKEMP      = A.PKEMP    INNER JOIN DESDIS B          "
                           "ON B.FICHA      = D.FICHA    INNER JOIN DESFOR C          ON "
                           "C.CODIF      = D.CODIF  WHERE      (A.DATAE >= ") +
                       sDtIni + " AND A.DATAE <= " + sDtFim + ") " +
                       " AND (NOT B.BALCO LIKE '3211%' OR B.BALCO IS NULL) " +
                       " AND (A.VADEM < 0) " + " AND (B.EXTRA = 'N') " +
                       FiltroEmpresa(QStringLiteral("B")) + " GROUP BY 1,2,3,4,5";
            },
        .registro = RegistroEstorno(TipoNEMPG, "DTLIQ"),
    };
    Escreve(leiaute, nullptr);
}

// Reversed payments of carried-over commitments that belong to a sub-commitment, one record
// per payment row in commitment order; the payment identifier is that of a payment of the
// sub-commitment the reversal names. A fund link without the court's code is reported once
// per commitment and the record is written anyway.
void TdmGeraArquivoTxt::PagamentoRestoEstorno(ClientDataset& cdsXML_Erros, QWidget*, QWidget*) {
    const sagres::Leiaute leiaute{
        .numero = 35,
        .arquivo = QStringLiteral("PagamentoRestoEstorno.txt"),
        .sql =
            [this] {
                return QStringLiteral(
                           "SELECT DISTINCT  (SELECT FIRST 1 P.ID FROM RATEIO_PAGAMENTO P WHERE "
                           "P.PKEMP = S.PKEMP AND P.NUMSUB = S.NUMSUBA) AS ID,  A.ORDPG, A.ITEM, "
                           "A.PKEMP, A.NEMPG, A.NUMSUB, A.DESCO, A.ANULA, A.CONTA, B.DATAE,  "
                           "A.CHEQN, (A.VALOR*-1) AS VALOR, A.DTLAN, A.EMPRESA, "
                           "COALESCE(B.CODLO_ANT, C.CODLO) AS UNIDADE, E.BALCO, E.EMPRESA,  CASE "
                           "WHEN    A.NUMSUB = 0 THEN      (SELECT FIRST 1 G.DOCUM FROM DESPES G "
                           "WHERE G.PKEMP = A.PKEMP)    ELSE      (SELECT FIRST 1 H.DOC FROM "
                           "DESSUB H WHERE H.PKEMP = A.PKEMP)  END AS NRNOTA, G.VINCODIGO_TCE  "
                           "FROM RATEIO_PAGAMENTO A         INNER JOIN DESPES B ON B.PKEMP = "
                           "A.PKEMP         INNER JOIN DESFOR D ON D.CODIF = B.CODIF         "
                           "INNER JOIN DESDIS C ON C.FICHA = B.FICHA         INNER JOIN DESCON E "
                           "ON E.CONTA = A.CONTA         INNER JOIN DESSUB S ON S.PKEMP = "
                           "A.PKEMP AND S.NUMSUB = A.NUMSUB         INNER JOIN VINCODIGO G ON "
                           "B.VINGRUPO = G.VINGRUPO AND B.VINCODIGO = G.VINCODIGO  WHERE      "
                           "(A.DTLAN >= ") +
                       sDtIni + " AND A.DTLAN <= " + sDtFim + ")" + " AND (A.VALOR < 0) " +
                       " AND (C.BALCO LIKE '3211%') " + FiltroEmpresa(QStringLiteral("C")) +
                       " ORDER BY 5";
            },
        .valida =
            [](Escrita& e) {
                if (sagres::SomenteDigitos(e.texto("VINCODIGO_TCE")).trimmed().isEmpty())
                    e.erro(QStringLiteral("ESTORNO PAGAMENTOS RESTOS"),
                           "EMPENHO: " + e.texto("NEMPG"),
                           QStringLiteral("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO "
                                          "PREENCHIDOS"),
                           QStringLiteral("INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS "
                                          "TABELAS\"> \"RELACIONAMENTO DOS VINCULOS DE "
                                          "APLICAÇÃO\""));
            },
        .registro =
            {
                campo::Zeros(),
                sagres::CampoAno("DATAE"),
                campo::Codigo(10, "UNIDADE"),
                sagres::CampoEmpenho(10, QStringLiteral("NEMPG"), TipoNEMPG),
                campo::Numero(7, "ID"),
                campo::Data("DTLAN"),
                campo::ValorComSinal("VALOR"),
                Historico(),
                campo::Zeros(),
            },
    };
    Escreve(leiaute, &cdsXML_Erros);
}
