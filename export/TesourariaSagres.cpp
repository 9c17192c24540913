// Writers of the treasury files: layout 29 ConciliacaoBancaria (the open reconciliation items
// of the bank accounts in the period), 30 SaldoInicial (the initial balance of every bank
// account and of the cash accounts) and 31 SaldoMensal (the balance of every bank account at
// the end of the period, then one record with the total of the cash accounts). An account
// whose BALCO begins with "3111" is a cash account: it is sent only within totals, under the
// account number "000000000000" and the account class "1".

#include "export/TesourariaSagres.h"

#include <memory>

#include "export/EscritorSagres.h"
#include "export/FormataCampos.h"
#include "export/TdmGeraArquivoTxt.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/ExactAmount.h"
#include "platform/sql/Query.h"
#include "shell/BaseDados.h"

using platform::sql::ClientDataset;
using platform::sql::ExactAmount;
using sagres::Escrita;
using sagres::Leiaute;
namespace campo = sagres::campo;

namespace {

const QString kContaCaixa = QStringLiteral("000000000000");

// The bank account number, trimmed, as a number of 12.
sagres::Campo ContaBancaria() {
    return campo::Numero(12,
                         [](const Escrita& e) { return sagres::TextoAparado(e.texto("CONTA")); });
}

// Balance of one account in the cash book up to the end of the period: credits minus debits,
// an account without credits or without debits counting the other side alone. The account is
// bound as a parameter. Exact, also beyond the range of Money: the record that carries it
// refuses what its field cannot hold.
ExactAmount SaldoNoLivroCaixa(const QString& dtFim, const QString& conta) {
    platform::sql::Query& q = shell::dm->qrAtualiza;
    q.close();
    q.setSql(
        "SELECT (COALESCE(SUM(B.CREDI),0)- COALESCE(SUM(B.DEBIT),0)) AS VALOR FROM ORDCAI B "
        "WHERE B.DTLAN <= " +
        dtFim + " AND B.CONTA = :CONTA");
    q.setParam(QStringLiteral("CONTA"), conta);
    q.open();
    const ExactAmount valor =
        q.eof() ? ExactAmount() : ExactAmount::of(q.fieldByName("VALOR").value());
    q.close();
    return valor;
}

}  // namespace

namespace sagres {

QString DataDaPendencia(const QDate& dtlan, const QString& sDtFim) {
    return DataValida(dtlan) ? DataDDMMAAAA(dtlan) : CampoNumerico(sDtFim, 8);
}

}  // namespace sagres

// ---------------------------------------------------------------- 29 ConciliacaoBancaria

void TdmGeraArquivoTxt::ConciliacaoBancaria(QWidget*, QWidget*) {
    const Leiaute leiaute{
        .numero = 29,
        .arquivo = "ConciliacaoBancaria.txt",
        .sql =
            [this] {
                return "SELECT DISTINCT A.CONTA,  CASE A.GRUPO    WHEN 0 THEN '1'    WHEN 1 THEN "
                       "'2'    WHEN 2 THEN '5'    WHEN 3 THEN '3'    WHEN 4 THEN '4'  END AS  "
                       "GRUPO,  A.NOME, A.DTLAN, A.CHEQN, (A.CREDI+A.DEBIT) AS VALOR, A.SALDO, "
                       "B.BALCO, B.CLASSPI  FROM CONCILIA(" +
                       sDtFim +
                       ") A "
                       " INNER JOIN DESCON B ON B.CONTA = A.CONTA "
                       " WHERE "
                       "     (NOT B.BALCO LIKE '3111%' OR B.BALCO IS NULL) "
                       " AND (A.DTLAN >= " +
                       sDtIni + " AND A.DTLAN <= " + sDtFim +
                       ") "
                       " AND (((A.GRUPO > 0) AND (A.GRUPO < 5)) AND (CAST((A.CREDI+A.DEBIT) AS "
                       "NUMERIC(14,2)) <> 0)) " +
                       FiltroEmpresa("B") + "ORDER BY A.CONTA, A.DTLAN, A.GRUPO DESC";
            },
        .registro =
            {
                campo::Zeros(),
                ContaBancaria(),
                // Every row is written, so the record's sequence is the count so far plus one.
                campo::Numero(8, [](const Escrita& e) { return QString::number(e.linhas() + 1); }),
                campo::Simples(1, "GRUPO"),
                campo::Simples(150,
                               [](const Escrita& e) {
                                   const QString nome = sagres::LimpaTexto(e.texto("NOME"));
                                   return nome.isEmpty() ? QStringLiteral("SEM DESCRICAO") : nome;
                               }),
                campo::Simples(8,
                               [this](const Escrita& e) {
                                   return sagres::DataDaPendencia(e.data("DTLAN"), sDtFim);
                               }),
                campo::Simples(11, [](const Escrita&) { return QStringLiteral("00000000000"); }),
                campo::Valor("VALOR"),
                campo::Simples(1, "CLASSPI"),
                // A cheque ("1") when the cheque number holds a digit, another document ("4").
                campo::Simples(1,
                               [](const Escrita& e) {
                                   return sagres::SomenteDigitos(e.texto("CHEQN")).isEmpty()
                                              ? QStringLiteral("4")
                                              : QStringLiteral("1");
                               }),
                campo::Zeros(),
            },
    };
    Escreve(leiaute, nullptr);
}

// ----------------------------------------------------------------------- 30 SaldoInicial

void TdmGeraArquivoTxt::SaldoInicial(QWidget*, QWidget*) {
    const Leiaute leiaute{
        .numero = 30,
        .arquivo = "SaldoInicial.txt",
        .opcao = [this]() -> std::optional<QString> {
            if (camposValidacao.CheckInicialAtivado) return QStringLiteral("3");
            return std::nullopt;
        },
        .sql =
            [this] {
                const QString filtro = FiltroEmpresa("A");
                return "SELECT DISTINCT A.CONTA, A.BALCO, A.CLASSPI, "
                       "CAST(COALESCE(SUM(A.SALDOINICIAL), 0.00) AS NUMERIC(14,2)) AS "
                       "SALDOINICIAL FROM DESCON A      WHERE   (NOT A.BALCO LIKE '3111%' OR "
                       "A.BALCO IS NULL) " +
                       filtro +
                       " GROUP BY 1, 2, 3 "
                       "UNION ALL "
                       "SELECT CAST('000000000000' AS VARCHAR(12)), A.BALCO, CAST('1' AS "
                       "VARCHAR(2)), CAST(COALESCE(SUM(A.SALDOINICIAL), 0.00) AS NUMERIC(14,2)) "
                       "AS SALDOINICIAL FROM DESCON A "
                       "     WHERE "
                       "  A.BALCO LIKE '3111%' " +
                       filtro + " GROUP BY 1, 2, 3";
            },
        .registro =
            {
                campo::Zeros(),
                ContaBancaria(),
                campo::Valor("SALDOINICIAL"),
                campo::Simples(1, "CLASSPI"),
                campo::Zeros(),
            },
    };
    Escreve(leiaute, nullptr);
}

// ------------------------------------------------------------------------ 31 SaldoMensal

void TdmGeraArquivoTxt::SaldoMensal(QWidget*, QWidget*) {
    auto totalCaixa = std::make_shared<ExactAmount>();
    const Leiaute leiaute{
        .numero = 31,
        .arquivo = "SaldoMensal.txt",
        // Bank accounts opened up to the end of the period (a null BALCO or DTLAN leaves the
        // account out).
        .sql =
            [this] {
                return "SELECT DISTINCT A.CONTA, A.BALCO, A.CLASSPI  FROM DESCON A WHERE "
                       "A.BALCO NOT LIKE '3111%'  AND A.DTLAN <= " +
                       sDtFim + " " + FiltroEmpresa("A");
            },
        .valida =
            [this](Escrita& e) {
                e.define("VALOR",
                         SaldoNoLivroCaixa(sDtFim, e.dados().fieldByName("CONTA").asString())
                             .toString());
            },
        .registro =
            {
                campo::Zeros(),
                ContaBancaria(),
                campo::Valor("VALOR"),
                campo::Simples(1, "CLASSPI"),
                campo::Zeros(),
            },
        // After the bank accounts, the total of the cash accounts, signed; none when there is
        // no cash account, nor when no bank account was written.
        .depois =
            [this, totalCaixa](Escrita& e) {
                if (e.linhas() == 0) return;
                ClientDataset& caixas = cdsValida;
                caixas.close();
                caixas.setCommandText(
                    "SELECT DISTINCT A.CONTA, A.BALCO FROM DESCON A    WHERE    A.BALCO LIKE "
                    "'3111%' " +
                    FiltroEmpresa("A"));
                caixas.open();
                const bool semCaixa = caixas.isEmpty();
                *totalCaixa = ExactAmount();
                for (caixas.first(); !caixas.eof(); caixas.next())
                    *totalCaixa +=
                        SaldoNoLivroCaixa(sDtFim, caixas.fieldByName("CONTA").asString());
                caixas.close();
                if (semCaixa) return;
                e.gravaRegistro({
                    campo::Zeros(),
                    campo::Simples(12, [](const Escrita&) { return kContaCaixa; }),
                    campo::ValorComSinal(
                        {QStringLiteral("VALOR"),
                         [totalCaixa](const Escrita&) { return totalCaixa->money(); }}),
                    campo::Simples(1, [](const Escrita&) { return QStringLiteral("1"); }),
                    campo::Zeros(),
                });
            },
    };
    Escreve(leiaute, nullptr);
}
