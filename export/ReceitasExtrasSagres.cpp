// Writers of the files of money that came in or went out outside the commitments of the
// expense budget: layout 21 ReceitaOrcamentaria (budget revenue collected per revenue code,
// SAGRES unit and fund), 22 ReceitaExtra (extra-budgetary receipts per court account and code)
// and 23 DespesaExtra (extra-budgetary payments per court account and code). The amounts are
// written without sign; a one-character kind tells receipts ("1") from reversals ("2").

#include <QFileInfo>
#include <QSet>
#include <memory>

#include "export/EscritorSagres.h"
#include "export/FormataCampos.h"
#include "export/TdmGeraArquivoTxt.h"
#include "platform/sql/ClientDataset.h"
#include "shell/Configuracao.h"

using platform::sql::ClientDataset;
using sagres::Escrita;
using sagres::Leiaute;
namespace campo = sagres::campo;

namespace {

// File name of the court's extra-expense code list, looked up in the auxiliary-tables folder
// returned for "TD".
const char* const kArquivoDespesaExtra = "ORVIK_DESPESAEXT_2015.XML";

// Kind of a movement: "1" a receipt (positive), "2" a reversal (zero or negative).
sagres::Campo Natureza(const char* coluna) {
    return campo::Simples(1, [coluna](const Escrita& e) {
        // Compares the named column with a default Money(): 150.00 gives "1", while 0 or -20.00
        // gives "2".
        return e.valor(QString::fromLatin1(coluna)) > platform::sql::Money() ? QStringLiteral("1")
                                                                             : QStringLiteral("2");
    });
}

// The court's account of an extra-budgetary line, zeros to the right up to 20.
sagres::Campo ContaTce() {
    // ZerosDireita pads on the right, so "12345" becomes "12345" followed by fifteen zeros,
    // filling all 20 positions.
    return campo::Simples(
        20, [](const Escrita& e) { return sagres::ZerosDireita(e.texto("BALCO_TCE"), 20); });
}

// The period's condition on a date column, both ends included.
QString NoPeriodo(const TdmGeraArquivoTxt& m, const QString& coluna) {
    // sDtIni and sDtFim already carry their quotes, so they enter the SQL as date literals; the
    // text begins with " AND" and must follow a WHERE.
    return " AND (" + coluna + " >= " + m.sDtIni + " AND " + coluna + " <= " + m.sDtFim + ")";
}

// The court's extra-budgetary expense codes of the auxiliary-tables folder, read anew for each
// run into cdsXML_DESDIS. Without the file the codes are left unchecked.
struct CodigosDespesaExtra {
    // Stays false when the file is missing, which makes the validation of layout 23 accept every
    // code.
    bool carregados = false;
    QSet<QString> codigos;  // CODIGO, trimmed

    void carrega(ClientDataset& cds) {
        // Reset first so that a run without the file does not reuse the codes of an earlier run.
        carregados = false;
        codigos.clear();
        const QString arquivo = shell::RetornaCaminho("TD") + QLatin1String(kArquivoDespesaExtra);
        // Closed even when no file is found, so the dataset does not keep a previous run's list.
        cds.close();
        if (!QFileInfo(arquivo).isFile()) return;
        cds.loadFromFile(arquivo);
        const int iCodigo = cds.fieldIndex(QStringLiteral("CODIGO"));
        // Without a CODIGO column the set stays empty while carregados still becomes true, so
        // every row of layout 23 is then reported.
        if (iCodigo >= 0)
            for (int r = 0; r < cds.recordCount(); ++r)
                codigos.insert(
                    sagres::TextoAparado(platform::sql::valueToString(cds.valueAt(r, iCodigo))));
        cds.first();
        // Set only after the whole list is read, so if loadFromFile throws, carregados stays false
        // and no code is checked.
        carregados = true;
    }
};

}  // namespace

// ---------------------------------------------------------------- 21 ReceitaOrcamentaria

void TdmGeraArquivoTxt::ReceitaOrcamentaria(QWidget*, QWidget*) {
    const Leiaute leiaute{
        .numero = 21,
        .arquivo = "ReceitaOrcamentaria.txt",
        .sql =
            [this] {
                // Computed once and appended to both halves of the union, so both filter the same
                // companies.
                const QString filtro = FiltroEmpresa("E");
                // The first half sums the period's revenue levels from RECEITA_NIVEL, leaving out
                // codes starting with '9510'; the second sums deductions whose referenced code
                // starts with '9510', rewriting the deduction code as '9' followed by its next
                // twelve characters, so 'X12345' becomes '912345'. UNION also drops rows repeated
                // between the halves.
                return "SELECT A.N7 AS CODRE, E.CODAUDESP, "
                       "(R.VINGRUPO||R.VINCODIGO) AS VINCODIGO_TCE, SUM(A.MES) AS VAREC "
                       "FROM RECEITA_NIVEL(" +
                       sDtIni + ", " + sDtFim +
                       ") A "
                       "INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
                       "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                       "INNER JOIN VINCODIGO V ON V.VINGRUPO = R.VINGRUPO "
                       "AND V.VINCODIGO = R.VINCODIGO "
                       "WHERE (R.EXTRA = 'N') AND (A.MES <> 0) "
                       "AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') "
                       "AND (NOT A.N7 IS NULL)" +
                       filtro +
                       " GROUP BY A.N7, E.CODAUDESP, (R.VINGRUPO||R.VINCODIGO) "
                       "UNION "
                       "SELECT CAST('9' || SUBSTRING(D.CODRE FROM 2 FOR 12) AS VARCHAR(15)) "
                       "AS CODRE, E.CODAUDESP, (R.VINGRUPO||R.VINCODIGO) AS VINCODIGO_TCE, "
                       "SUM(A.VAREC) AS VAREC "
                       "FROM RECEIT A "
                       "INNER JOIN RECORC_DEDUCOES D ON D.FICHA = A.FICHADEDUZ "
                       "INNER JOIN RECDIS R ON R.FICHA  = D.FICHA "
                       "INNER JOIN RECTAB T ON T.CODRE  = D.CODRE "
                       "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                       "INNER JOIN VINCODIGO V ON V.VINGRUPO = R.VINGRUPO "
                       "AND V.VINCODIGO = R.VINCODIGO "
                       "WHERE (R.EXTRA = 'N') "
                       "AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') "
                       "AND (T.VALIDO = 'S')" +
                       NoPeriodo(*this, "A.DTLAN") + filtro +
                       " GROUP BY 1, E.CODAUDESP, (R.VINGRUPO||R.VINCODIGO)";
            },
        .registro =
            {
                campo::Zeros(),
                campo::Simples(11,
                               [](const Escrita& e) {
                                   return sagres::ZerosDireita(
                                       sagres::SomenteDigitos(e.texto("CODRE")), 11);
                               }),
                // Deductions (codes 95... and 97...) are always sent as receipts.
                campo::Simples(1,
                               [](const Escrita& e) {
                                   const QString codre = e.texto("CODRE");
                                   // A code starting with "97" is written as "1" even when its
                                   // summed VAREC is negative; other codes follow the sign of the
                                   // sum.
                                   if (codre.startsWith(u"95") || codre.startsWith(u"97"))
                                       return QStringLiteral("1");
                                   return e.valor("VAREC") > platform::sql::Money()
                                              ? QStringLiteral("1")
                                              : QStringLiteral("2");
                               }),
                campo::Valor("VAREC"),
                campo::Numero(6, "CODAUDESP"),
                campo::Simples(6, "VINCODIGO_TCE"),
                campo::Zeros(),
            },
    };
    // No error dataset is passed, as this layout has no validation.
    Escreve(leiaute, nullptr);
}

// ----------------------------------------------------------------------- 22 ReceitaExtra

void TdmGeraArquivoTxt::ReceitaExtra(QWidget*, QWidget*) {
    const Leiaute leiaute{
        .numero = 22,
        .arquivo = "ReceitaExtra.txt",
        .sql =
            [this] {
                // Accounts whose BALCO starts with '3237' get a fixed account; others take the
                // extra's account, then the RECDIS one, then the same fixed value. GROUP BY 1, 2,
                // 3 groups by account, code and unit, and HAVING drops groups that net to zero.
                return "SELECT DISTINCT "
                       "CASE WHEN B.BALCO LIKE '3237%' THEN '451120100' "
                       "ELSE COALESCE(X.BALCO_TCE, B.BALCO_TCE, '451120100') END AS BALCO_TCE, "
                       "B.COD_TCE, E.CODAUDESP, SUM(A.VAREC) AS VAREC "
                       "FROM RECEIT A "
                       "INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                       "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
                       "INNER JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA "
                       "WHERE (B.EXTRA = 'S') AND (B.EXP_TCE = 'S')" +
                       NoPeriodo(*this, "A.DTLAN") + FiltroEmpresa("B") +
                       " GROUP BY 1, 2, 3 HAVING SUM(A.VAREC) <> 0";
            },
        .registro =
            {
                campo::Zeros(),
                ContaTce(),
                Natureza("VAREC"),
                campo::Valor("VAREC"),
                campo::Numero(6, "CODAUDESP"),
                campo::Numero(8, "COD_TCE"),
                campo::Zeros(),
            },
    };
    Escreve(leiaute, nullptr);
}

// ----------------------------------------------------------------------- 23 DespesaExtra

void TdmGeraArquivoTxt::DespesaExtra(ClientDataset& cdsXML_Erros, QWidget*, QWidget*) {
    // The court's codes, read at the start of every run.
    auto codigos = std::make_shared<CodigosDespesaExtra>();
    // Loaded before the layout is built; the shared pointer lets every copy of the validation
    // lambda see the same loaded set.
    codigos->carrega(cdsXML_DESDIS);
    const Leiaute leiaute{
        .numero = 23,
        .arquivo = "DespesaExtra.txt",
        .sql =
            [this] {
                // Unlike layout 22, the COALESCE tries the DESDIS account before the extra's, and
                // lines under '3211' choose between two accounts by RPROC. Amounts come from
                // payments in the period, dated by DTPAG.
                return "SELECT DISTINCT "
                       "CASE "
                       "WHEN B.BALCO LIKE '3237%' THEN '351120100' "
                       "WHEN B.BALCO LIKE '3211%' AND B.RPROC = 'N' THEN '531200000' "
                       "WHEN B.BALCO LIKE '3211%' AND B.RPROC = 'S' THEN '532200000' "
                       "ELSE COALESCE(B.BALCO_TCE, X.BALCO_TCE, '351120100') END AS BALCO_TCE, "
                       "B.COD_TCE, E.CODAUDESP, SUM(A.VAPAG) AS VAPAG "
                       "FROM VIEWVAPAG A "
                       "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                       "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
                       "INNER JOIN EXTRA X ON X.EXTRA = B.FICHA_EXTRA AND X.EMPRESA = B.EMPRESA "
                       "WHERE (B.EXTRA = 'S') AND (B.EXP_TCE = 'S')" +
                       NoPeriodo(*this, "A.DTPAG") + FiltroEmpresa("B") +
                       " GROUP BY 1, 2, 3 HAVING SUM(A.VAPAG) <> 0";
            },
        .valida =
            [codigos](Escrita& e) {
                if (!codigos->carregados) return;
                const QString codTce = e.texto("COD_TCE");
                // Only the digits of COD_TCE are compared with the trimmed list codes, so "12.34"
                // matches "1234"; the error shows the code as stored.
                if (codigos->codigos.contains(sagres::SomenteDigitos(codTce))) return;
                e.erro(24, QStringLiteral("DESPESA EXTRA"), "CÓDIGO TCE: " + codTce,
                       QStringLiteral("CÓDIGO TCE INVÁLIDO"),
                       QStringLiteral("INFORME NO MODULO [ORVIK] MENU \"Relacionamentos SAGRES\" "
                                      "> \"Relacionamento das Despesas Extra\", ALTERE E CORRIJA "
                                      "O CÓDIGO TCE"));
            },
        .registro =
            {
                campo::Zeros(),
                ContaTce(),
                Natureza("VAPAG"),
                campo::Valor("VAPAG"),
                campo::Numero(6, "CODAUDESP"),
                campo::Simples(8, "COD_TCE"),
                campo::Zeros(),
            },
    };
    // The error dataset is passed so that failures raised by the validation land in the run's log.
    Escreve(leiaute, &cdsXML_Erros);
}
