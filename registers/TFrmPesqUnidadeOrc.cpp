/*
 * Lists the budget units in use in the current exercise. MontaConsulta turns the search mode and
 * text into a " AND ..." filter, reads the exercise year from the settings dataset, and has
 * UnidadesEmUso join three selects with UNION, each carrying the same filter. The filter's
 * parameters are merged into the Consulta with INICIO. On show, focus goes to the search text.
 */
#include "registers/TFrmPesqUnidadeOrc.h"

#include <QDate>
#include <QLineEdit>

#include "platform/ui/ExceptionHook.h"
#include "shell/BaseDados.h"
#include "shell/funcoes.h"

TFrmPesqUnidadeOrc::TFrmPesqUnidadeOrc(QWidget* parent)
    : TFrmPesquisaCadastro(
          parent, QString::fromUtf8("Pesquisa Unidade Orçamentária"),
          {{{}, 50}, {"UNIDADE", 90}, {QString::fromUtf8("DESCRIÇÃO DA UNIDADE"), 400}}) {}

void TFrmPesqUnidadeOrc::showEvent(QShowEvent* event) {
    TFrmPesquisaCadastro::showEvent(event);
    // This runs after the base showEvent, so the focus set here is the one that holds.
    MaskEdit1->setFocus();
}

int TFrmPesqUnidadeOrc::AnoExercicio() {
    platform::sql::ClientDataset& cliente = shell::dm->qrCliente;
    // The settings dataset is opened only for this read and closed right after.
    cliente.close();
    cliente.open();
    // QString::toInt gives 0 for text that is not a whole number, so a blank or non-numeric
    // "mexer" yields year 0.
    const int ano = cliente.fieldByName("mexer").asString().trimmed().toInt();
    cliente.close();
    return ano;
}

TFrmPesquisaCadastro::Consulta TFrmPesqUnidadeOrc::UnidadesEmUso(int ano, const QString& filtro,
                                                                 bool soCadastradas) {
    Consulta c;
    // Three selects: units with allocations that are not extra-budgetary, units named by
    // commitments' CODLO_ANT, and units of commitments with VADEM > 0 in CALCULA_APAGAR whose
    // BALCO starts with 3211. In the last two, the first two characters of CODLO_ANT stand as
    // PODER. `filtro` is pasted straight before each "UNION" and "ORDER BY", so it must begin and
    // end with a space. It may name T, D and E, the aliases present in all three selects.
    c.sql =
        "SELECT DISTINCT T.PODER, T.CODLO, T.NOME FROM TABUNIDADE T INNER JOIN DESDIS D ON "
        "D.CODLO = T.CODLO INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE D.EXTRA = 'N' "
        "AND ((NOT T.CODLO IS NULL) AND (T.CODLO<>''))" +
        filtro +
        "UNION SELECT DISTINCT CAST(SUBSTRING(P.CODLO_ANT FROM 1 FOR 2) AS VARCHAR(2)), "
        "P.CODLO_ANT, T.NOME FROM DESPES P INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT LEFT "
        "JOIN DESDIS D ON D.FICHA = P.FICHA LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE "
        "((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT<>''))" +
        filtro +
        "UNION SELECT DISTINCT CAST(SUBSTRING(P.CODLO_ANT FROM 1 FOR 2) AS VARCHAR(2)), "
        "P.CODLO_ANT, T.NOME FROM CALCULA_APAGAR(:INICIO) C INNER JOIN DESDIS D ON D.FICHA = "
        "C.FICHA INNER JOIN DESPES P ON P.PKEMP = C.PKEMP " +
        QString(soCadastradas ? "INNER" : "LEFT") +
        " JOIN TABUNIDADE T ON T.CODLO = "
        "P.CODLO_ANT LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE (D.BALCO LIKE "
        "'3211%') AND (C.VADEM > 0) AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT<>''))" +
        filtro + "ORDER BY 1";
    // INICIO is January 1 of `ano`, the date passed to CALCULA_APAGAR.
    c.params.emplace_back("INICIO", QDate(ano, 1, 1));
    return c;
}

TFrmPesquisaCadastro::Consulta TFrmPesqUnidadeOrc::MontaConsulta(Modo modo,
                                                                 const QString& texto) const {
    // With blank text, `filtro` stays empty and no parameter is added.
    QString filtro;
    std::vector<std::pair<QString, QVariant>> params;
    if (!texto.trimmed().isEmpty()) {
        switch (modo) {
            case Codigo:
                // Compared as a longer text: a prefix longer than any code finds nothing.
                filtro = " AND T.CODLO STARTING WITH CAST(:CODLO AS VARCHAR(255)) ";
                // The trimmed text is bound here, while the name modes below pass `texto`
                // untrimmed to FiltroLike.
                params.emplace_back("CODLO", texto.trimmed());
                break;
            case ComecaCom:
                filtro = " AND " + funcoes::FiltroLike("T.NOME", texto) + " ";
                break;
            case Contem:
                filtro = " AND " + funcoes::FiltroLike("T.NOME", ";" + texto) + " ";
                break;
        }
    }
    // false makes the last select LEFT JOIN TABUNIDADE, so a payable whose unit is not registered
    // still gives a row, with a NULL name.
    Consulta c = UnidadesEmUso(AnoExercicio(), filtro, false);
    // CODLO, when present, joins INICIO in one list; BitBtn3Click binds each parameter by its
    // name.
    c.params.insert(c.params.begin(), params.begin(), params.end());
    return c;
}
