// Writers of the files about commitments carried over from earlier exercises (restos a pagar):
// "RestosInscritos.txt" (the carried-over commitments with their open balances, January only),
// "EstornoRestos.txt" (their reversals), "PagamentosRestos.txt" (their payments),
// "ItemPagamentosRestos.txt" (the payments item by item), "RetencaoRestos.txt" (the amounts
// withheld on them), "LiquidacaoRestos.txt" (their liquidations) and
// "LiquidacaoRestosEstorno.txt" (the reversals of those liquidations). A carried-over
// commitment is one whose budget allocation (DESDIS) has an account BALCO beginning with 3211.
#include <QSet>
#include <optional>

#include "export/EmpenhoComum.h"
#include "export/EscritorSagres.h"
#include "export/FormataCampos.h"
#include "export/TdmGeraArquivoTxt.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/Query.h"
#include "shell/BaseDados.h"

using platform::sql::ClientDataset;

namespace sagres {

namespace {

// Reads the literal as Latin-1, so each byte of the C string becomes exactly one character, and
// the length of the result equals the byte count.
QString Fixo(const char* texto) { return QString::fromLatin1(texto); }

// A field of fixed text.
Campo Constante(const char* texto) {
    // The field's width is the text's own length, so Constante("000000") makes a field six wide
    // that writes those same six characters on every row.
    const QString t = Fixo(texto);
    // The lambda captures the text by value, so the field keeps working after this function
    // returns.
    return campo::Simples(int(t.size()), [t](const Escrita&) { return t; });
}

// ------------------------------------------------------------ carried-over commitments

const QString kTipoRestos = QStringLiteral("RESTOS INSCRITOS");
// Shared opening of the corrective hints below; several of them append a more specific instruction
// after a comma.
const QString kCorrijaEmpenhos =
    QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\"");

// Runs for each row of RestosInscritos.txt. It fills the derived columns that the record reads
// (ORDENADOR, CREDOR, MODALIDADE_LIC, NUM_LICITACAO, TIPO_EMPENHO, HISTORICO, SUB) and adds an
// error row through e.erro for each problem. It uses the element and sub-element tables held in
// `tabelas`.
void ValidaRestoInscrito(Escrita& e, const TabelasEmpenho& tabelas) {
    const QString nempg = e.texto("NEMPG");
    const QString unidade = e.texto("UNIDADE");
    // Label that names the commitment in most error rows; NEMPG is used as it stands here, unlike
    // the empty-unit error, which passes it through IdOuVazio.
    const QString idEmpenho = "EMPENHO: " + nempg + "  - ENTIDADE: " + e.texto("EMPRESA");
    const QString erroUnidade = QStringLiteral("EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA");
    const QString corrijaUnidade =
        kCorrijaEmpenhos + QStringLiteral(", ALTERE E CORRIJA A UNIDADE ORÇAMENTÁRIA");

    // AG_CPF comes from a subquery that may find no authorizer. It is reduced to digits and
    // trimmed, so a NULL or punctuation-only value ends up empty.
    const QString cpf = TextoAparado(SomenteDigitos(e.texto("AG_CPF")));
    // An empty CPF is stored as empty instead of being given to CampoNumerico; otherwise it is
    // padded to the 11 digits of the ORDENADOR field.
    e.define("ORDENADOR", cpf.isEmpty() ? QString() : CampoNumerico(cpf, 11));

    // Parsed before any check; only its `numero` is used, when NUM_LICITACAO is built.
    const NumeroLicitacao licitacao = LeNumeroLicitacao(e.texto("NUMLIC"));

    const QString elemento = e.texto("ELEMENTO");
    // The classification from category, group, modality and element decides how the creditor is
    // identified. It also appears in the sub-element error text.
    const QString classificacao = ClassificacaoElemento(e.texto("CATEGORIA"), e.texto("GRUPO"),
                                                        e.texto("MODALIDADE"), elemento);
    // An empty unit does not start with "99", so after this error it still goes through the
    // creditor and program checks in the else branch.
    if (unidade.isEmpty())
        e.erro(kTipoRestos,
               "EMPENHO: " + TdmGeraArquivoTxt::IdOuVazio(nempg) +
                   "  - ENTIDADE: " + e.texto("EMPRESA"),
               erroUnidade, corrijaUnidade);
    if (unidade.startsWith(u"99")) {
        // A unit of the "99" series is no unit of the budget: only its own error row, and
        // no creditor is written for it.
        e.erro(kTipoRestos, idEmpenho, erroUnidade, corrijaUnidade);
        e.define("CREDOR", QString());
    } else {
        // The creditor is derived from the classification, the document number INSMF, the supplier
        // code and the exercise. Only `identificacao` and `invalido` are used.
        const Credor credor = IdentificaCredor(classificacao, e.texto("INSMF"), e.texto("CODIF"),
                                               tabelas.exercicio, ArquivoEmpenho::Restos);
        e.define("CREDOR", credor.identificacao);
        // The error is keyed by the supplier code, not by the commitment, so it names the supplier
        // record that needs correcting.
        if (credor.invalido)
            e.erro(kTipoRestos, e.texto("CODIF"), QStringLiteral("CPF/CNPJ CREDOR INVALIDO"),
                   QStringLiteral(
                       "INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));
        // The missing-authorizer error is keyed by the unit. Every commitment of such a unit adds
        // one of these rows.
        if (cpf.isEmpty())
            e.erro(kTipoRestos, unidade, QStringLiteral("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"),
                   QStringLiteral("INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> "
                                  "\"CADASTRO DE ORDENADORES DE DESPESA"));
        const QString projativ = e.texto("PROJATIV");
        // Any one of the four parts of the program code being empty is enough. FUNCAO, SUBFUNCAO,
        // PROGRAMA and PROJATIV are fixed slices of CFPRO_ANT in the query.
        if (e.texto("FUNCAO").isEmpty() || e.texto("SUBFUNCAO").isEmpty() ||
            e.texto("PROGRAMA").isEmpty() || projativ.isEmpty())
            e.erro(kTipoRestos, idEmpenho,
                   QStringLiteral("EMPENHO - FUNCAO, SUB, PROG,PROJATIV IVALIDO"),
                   kCorrijaEmpenhos);
        // PROJATIV_VALID comes from the LEFT JOIN on TABPROJATIV and is empty when no row matches.
        // An empty PROJATIV therefore raises both this error and the one above, with a message
        // that tells the two cases apart.
        if (e.texto("PROJATIV_VALID").isEmpty())
            e.erro(kTipoRestos, idEmpenho,
                   projativ.isEmpty()
                       ? QStringLiteral("EMPENHO - PROJETO ATIVIDADE NAO PODE SER VAZIO")
                       : "EMPENHO - PROJETO ATIVIDADE INVALIDO(" + projativ + ")",
                   kCorrijaEmpenhos);
    }

    // Modality, licitation number and commitment type are set for every row, including "99" units,
    // because the record always writes them.
    const QString modalidade = ModalidadeLicitacao(e.texto("LICIT"), ArquivoEmpenho::Restos);
    e.define("MODALIDADE_LIC", modalidade);
    e.define("NUM_LICITACAO",
             CampoNumeroLicitacao(licitacao.numero, modalidade, ArquivoEmpenho::Restos));
    e.define("TIPO_EMPENHO", TipoEmpenho(e.texto("TPEM"), ArquivoEmpenho::Restos));

    // Checked against the element table loaded for the exercise, whatever the unit.
    if (tabelas.elementoInvalido(elemento))
        e.erro(kTipoRestos, idEmpenho, QStringLiteral("ELEMENTO DE DESPESA INVÁLIDO"),
               kCorrijaEmpenhos + QStringLiteral(", ALTERE E CORRIJA O ELEMENTO DE DESPESA"));

    // The history is stored trimmed, so both the emptiness check and the length check below see
    // the text without surrounding blanks.
    const QString historico = TextoAparado(HistoricoEmpenho(e.texto("PRODU")));
    e.define("HISTORICO", historico);
    const QString corrijaHistorico =
        kCorrijaEmpenhos + QStringLiteral(", ALTERE E CORRIJA O HISTORICO DE DESPESA");
    // Two separate checks: empty text gives the mandatory-field error, while non-empty text
    // shorter than kHistoricoMinimo gives the too-short error.
    if (historico.isEmpty())
        e.erro(kTipoRestos, idEmpenho, QStringLiteral("HISTÓRICO É DE PREENCHIMENTO OBRIGATÓRIO"),
               corrijaHistorico);
    else if (historico.size() < kHistoricoMinimo)
        e.erro(kTipoRestos, idEmpenho, QStringLiteral("HISTÓRIO MENOR QUE 50 CARACTERES"),
               corrijaHistorico);

    // The sub-element code comes from DESDOBRO, the last two-character slice of CATEC_ANT. When
    // the exercise has no sub-element table it is written unchecked.
    QString sub = SubElemento(e.texto("DESDOBRO"));
    if (tabelas.temSubElementos) {
        // Valido keeps the code, Generico replaces it with "999", and Invalido keeps the given
        // code but adds an error row keyed by NEMPG.
        switch (tabelas.subElementos.confere(elemento, sub)) {
            case TabelaSubElementos::Situacao::Valido:
                break;
            case TabelaSubElementos::Situacao::Generico:
                sub = QStringLiteral("999");
                break;
            case TabelaSubElementos::Situacao::Invalido:
                e.erro(kTipoRestos, nempg,
                       "SUBELEMENTO INFORMADO NO EMPENHO - [" + classificacao + " (" + sub +
                           ") ] " + QStringLiteral("NÃO É VÁLIDO"),
                       QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS"));
                break;
        }
    }
    // Set after the switch so that the record's 3-wide SUB field gets the "999" replacement when
    // it applies.
    e.define("SUB", sub);
}

// Layout 24. The lambdas keep references to `m` and `tabelas`, so both must outlive the Escreve
// call, which RestosInscritos ensures by holding `tabelas` on its stack. The comLinhas step loads
// the tables into `tabelas` with TabelasEmpenho::Le, and ValidaRestoInscrito reads them.
Leiaute LeiauteRestosInscritos(TdmGeraArquivoTxt& m, const QString& formato,
                               TabelasEmpenho& tabelas) {
    return {
        .numero = 24,
        .arquivo = QStringLiteral("RestosInscritos.txt"),
        // Sent once a year, with the balances open when the exercise began.
        .opcao = [&m]() -> std::optional<QString> {
            // For any period whose month is not "01" this returns "1"; only a January period
            // returns no value.
            if (m.MesDoPeriodo() != u"01") return QStringLiteral("1");
            return std::nullopt;
        },
        .sql =
            [&m] {
                // Balances come from CALCULA_APAGAR at the start date, limited to allocations with
                // BALCO 3211 and positive VADEM. CFPRO_ANT is cut at fixed positions (1-2, 4-6,
                // 8-11, 13-16), and CATEC_ANT at 1, 3, 5-6, 8-9 and 11-12. E.TIPO 1 and 2 pass
                // through, 3 or 4 become '9', and anything else gives NULL. The first 22 columns,
                // up to TIPO_ACAO, are grouped by position, so adding or moving a column before
                // the sums means renumbering the GROUP BY.
                return QStringLiteral(
                           "SELECT "
                           "  D.CODLO_ANT AS UNIDADE, B.EMPRESA, "
                           "  SUBSTRING(COALESCE(D.CFPRO_ANT, '') FROM 1 FOR 2) AS FUNCAO, "
                           "  SUBSTRING(COALESCE(D.CFPRO_ANT, '') FROM 4 FOR 3) AS SUBFUNCAO, "
                           "  SUBSTRING(COALESCE(D.CFPRO_ANT, '') FROM 8 FOR 4) AS PROGRAMA, "
                           "  SUBSTRING(COALESCE(D.CFPRO_ANT, '') FROM 13 FOR 4) AS PROJATIV, "
                           "  E.PROJATIV AS \"PROJATIV_VALID\", "
                           "  SUBSTRING(COALESCE(D.CATEC_ANT, '') FROM 1 FOR 1) AS CATEGORIA, "
                           "  SUBSTRING(COALESCE(D.CATEC_ANT, '') FROM 3 FOR 1) AS GRUPO, "
                           "  SUBSTRING(COALESCE(D.CATEC_ANT, '') FROM 5 FOR 2) AS MODALIDADE, "
                           "  SUBSTRING(COALESCE(D.CATEC_ANT, '') FROM 8 FOR 2) AS ELEMENTO, "
                           "  SUBSTRING(COALESCE(D.CATEC_ANT, '') FROM 11 FOR 2) AS DESDOBRO, "
                           "  D.LICIT, COALESCE(D.PROCLIC, '') AS \"NUMLIC\", D.NEMPG, D.TPEM, "
                           "  D.DATAE, F.INSMF, F.CODIF, "
                           "  (B.VINGRUPO||B.VINCODIGO) AS VINCODIGO_TCE, D.REFORCO, "
                           "  CASE "
                           "    WHEN E.TIPO = '1' THEN '1' "
                           "    WHEN E.TIPO = '2' THEN '2' "
                           "    WHEN E.TIPO IN (3,4) THEN '9' "
                           "  END AS \"TIPO_ACAO\", "
                           "  CAST(0 AS INTEGER) AS \"EMP_REFORCO\", "
                           "  (SELECT FIRST 1 H.PRODU FROM DESPES H "
                           "    WHERE H.NEMPG = D.NEMPG AND H.CODLO_ANT = D.CODLO_ANT) AS "
                           "\"PRODU\", "
                           // The unit's expense authorizer when the exercise began; a term
                           // still open has no final date.
                           "  (SELECT FIRST 1 X.CPF FROM MALDO_ORDENADOR Z "
                           "    INNER JOIN MALDO_AGENTEPOLITICO X ON Z.CODIGO_AG = X.CODIGO "
                           "    WHERE (Z.DTINI <= ") +
                       m.sDtIni + ") AND (Z.DTFIM >= " + m.sDtIni +
                       QStringLiteral(
                           " OR Z.DTFIM IS NULL) AND (Z.UNIDADE = D.CODLO_ANT) "
                           "    ORDER BY Z.DTINI DESC) AS \"AG_CPF\", "
                           "  SUM(D.VADEM) AS VADEM, "
                           "  SUM(A.PROCESSADO) AS PROCESSADO, "
                           "  SUM(A.NPROCESSADO) AS NPROCESSADO "
                           "FROM CALCULA_APAGAR(") +
                       m.sDtIni +
                       QStringLiteral(
                           ") A "
                           "  INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                           "  INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
                           "  INNER JOIN DESFOR F ON F.CODIF = A.CODIF "
                           "  INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO "
                           "                        AND V.VINCODIGO = B.VINCODIGO "
                           "  LEFT JOIN TABPROJATIV E "
                           "    ON E.PROJATIV = SUBSTRING(COALESCE(D.CFPRO_ANT, '') FROM 13 FOR 4) "
                           "WHERE (B.BALCO LIKE '3211%') AND (A.VADEM > 0) ") +
                       m.FiltroEmpresa(QStringLiteral("B")) +
                       QStringLiteral(
                           "GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,"
                           "21,22");
            },
        .comLinhas = [&m, &tabelas](Escrita&) { tabelas = TabelasEmpenho::Le(m); },
        .valida = [&tabelas](Escrita& e) { ValidaRestoInscrito(e, tabelas); },
        .registro =
            {
                campo::Zeros(),
                CampoAno("DATAE"),
                campo::Codigo(10, "UNIDADE"),
                campo::Numero(2, "FUNCAO"),
                campo::Numero(3, "SUBFUNCAO"),
                campo::Numero(4, "PROGRAMA"),
                campo::Numero(6, "PROJATIV"),
                campo::Numero(1, "TIPO_ACAO"),
                Constante("000000"),
                campo::Numero(1, "CATEGORIA"),
                campo::Numero(1, "GRUPO"),
                campo::Numero(2, "MODALIDADE"),
                campo::Numero(2, "ELEMENTO"),
                campo::Simples(3, "SUB"),
                campo::Numero(2, "MODALIDADE_LIC"),
                CampoEmpenho(10, "NEMPG", formato),
                campo::Simples(1, "TIPO_EMPENHO"),
                campo::Data("DATAE"),
                campo::Valor("VADEM"),
                campo::Simples(kLarguraHistorico, "HISTORICO"),
                campo::Simples(14, "CREDOR"),
                campo::Simples(6, "VINCODIGO_TCE"),
                campo::Valor("PROCESSADO"),
                campo::Valor("NPROCESSADO"),
                campo::Simples(11, "ORDENADOR"),
                campo::Simples(9, "NUM_LICITACAO"),
                campo::Numero(2, "ELEMENTO"),
                Constante("00000000"),
                campo::Zeros(),
            },
    };
}

// ----------------------------------------------------------- reversals of commitments

Leiaute LeiauteEstornoRestos(TdmGeraArquivoTxt& m, const QString& formato) {
    // Layout 25, with no validation step (EstornoRestos passes no error dataset). Each negative
    // DESPES row in the period is a reversal. Its original commitment is found through PKEMPA, and
    // that commitment supplies NUMEST and the DATAE used for the record's year.
    return {
        .numero = 25,
        .arquivo = QStringLiteral("EstornoRestos.txt"),
        .sql =
            [&m] {
                // VADEM is negated, so a reversal of -150.00 is written as 150.00. DISTINCT merges
                // reversal rows whose selected columns are all equal.
                return QStringLiteral(
                           "SELECT DISTINCT A.CODLO_ANT AS UNIDADE, "
                           "  (SELECT D.NEMPG FROM DESPES D WHERE D.PKEMP = A.PKEMPA) AS NUMEST, "
                           "  (SELECT D.DATAE FROM DESPES D WHERE D.PKEMP = A.PKEMPA) AS DATAE, "
                           "  (SELECT D.DTLIQ FROM DESPES D WHERE D.PKEMP = A.PKEMPA) AS DTLIQ, "
                           "  A.NEMPG, A.DATAE AS DATAEST, (A.VADEM*-1) AS VALOR, A.PRODU, "
                           "  A.DTLIQ AS DTLIQEST "
                           "FROM DESPES A "
                           "  INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                           "WHERE (A.VADEM < 0) AND (A.DATAE >= ") +
                       m.sDtIni + " AND A.DATAE <= " + m.sDtFim + ")" +
                       m.FiltroEmpresa(QStringLiteral("B")) +
                       QStringLiteral(" AND (B.BALCO LIKE '3211%') ");
            },
        .registro =
            {
                campo::Zeros(),
                CampoAno("DATAE"),
                campo::Codigo(10, "UNIDADE"),
                CampoEmpenho(10, "NUMEST", formato),
                CampoEmpenho(7, "NEMPG", formato),
                campo::Data("DATAEST"),
                campo::Valor("VALOR"),
                campo::Texto(120,
                             [](const Escrita& e) {
                                 // Empty PRODU gets a fixed text. Otherwise line breaks are
                                 // removed and the text is cleaned, then cut to 120 characters,
                                 // which is exactly the width of this field.
                                 const QString produ = e.texto("PRODU");
                                 if (produ.isEmpty()) return QStringLiteral("NAO INFORMADO");
                                 return LimpaTexto(RemoveQuebraLinha(produ)).left(120);
                             }),
                Constante("0"),
                campo::Zeros(),
            },
    };
}

// ------------------------------------------------------------------------ payments

const QString kTipoPagamentos = QStringLiteral("PAGAMENTOSRESTOS");
// Differs from kTipoPagamentos only by a space; each file tags its error rows with its own label.
const QString kTipoItens = QStringLiteral("PAGAMENTOS RESTOS");
const QString kSemUnidade = QStringLiteral("UNINADE NÃO INFORMADA NO CADASTRO DO EMPENHO");
const QString kCorrijaUnidade =
    QStringLiteral("INFORME NO MÓDULO CONTAS \"DESPESA\"> \"EMPENHO\"> CAMPO \"LOCAL\"");

// The conditions of the payments of carried-over commitments in the period, for the payments
// through accounts outside the cash group 3111 (`caixa` false) or inside it.
QString CondicaoPagamentos(const TdmGeraArquivoTxt& m, bool caixa) {
    // Builds the shared WHERE clause with the period on DTLAN, the company filter on C, BALCO 3211
    // on the allocation and positive values. `caixa` adds either BALCO 3111 on the account or its
    // negation. NOT LIKE on a NULL BALCO is unknown, so the IS NULL branch puts such rows in the
    // non-cash half; without it they would appear in neither half.
    return "WHERE (A.DTLAN >= " + m.sDtIni + " AND A.DTLAN <= " + m.sDtFim + ")" +
           m.FiltroEmpresa(QStringLiteral("C")) +
           QStringLiteral(" AND (C.BALCO LIKE '3211%') AND (A.VALOR > 0) ") +
           (caixa ? QStringLiteral(" AND (D.BALCO LIKE '3111%') ")
                  : QStringLiteral(" AND (NOT D.BALCO LIKE '3111%' OR D.BALCO IS NULL) "));
}

// The inner join on DESCON drops any payment row whose CONTA has no account entry, so those rows
// never reach either half of the union.
const QString kJuncoesPagamentos = QStringLiteral(
    " FROM RATEIO_PAGAMENTO A "
    "  INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
    "  INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
    "  INNER JOIN DESCON D ON A.CONTA = D.CONTA ");

// Layout 26: one line per distinct unit, commitment, payment ID, commitment date and payment date.
Leiaute LeiautePagamentosRestos(TdmGeraArquivoTxt& m, const QString& formato) {
    return {
        .numero = 26,
        .arquivo = QStringLiteral("PagamentosRestos.txt"),
        .sql =
            [&m] {
                // Both halves select the same columns in the same order so that the UNION ALL
                // lines up. DISTINCT works within each half only, and ORDER BY 2 sorts the
                // combined rows by NEMPG.
                const QString colunas = QStringLiteral(
                    "SELECT DISTINCT B.CODLO_ANT AS UNIDADE, A.NEMPG, A.ID, B.DATAE, A.DTLAN");
                return colunas + kJuncoesPagamentos + CondicaoPagamentos(m, false) + " UNION ALL " +
                       colunas + kJuncoesPagamentos + CondicaoPagamentos(m, true) + " ORDER BY 2";
            },
        .valida =
            [](Escrita& e) {
                // A unit code with no digits at all counts as missing. This is the only check of
                // the payments file.
                if (TextoAparado(SomenteDigitos(e.texto("UNIDADE"))).isEmpty())
                    e.erro(kTipoPagamentos, "EMPENHO: " + e.texto("NEMPG"), kSemUnidade,
                           kCorrijaUnidade);
            },
        .registro =
            {
                campo::Zeros(),
                CampoAno("DATAE"),
                campo::Codigo(10, "UNIDADE"),
                CampoEmpenho(10, "NEMPG", formato),
                campo::Numero(7, "ID"),
                campo::Data("DTLAN"),
                campo::Zeros(),
            },
    };
}

// The previous row of the items file: an item number counts the rows of one payment.
struct ItemAnterior {
    // Key of the row last written (unit, NEMPG, payment ID) and the item number it received.
    QString unidade, nempg, id;
    int item = 0;
};

// Layout 27. `anterior` is shared by every call of valida in one run and must start empty, which
// ItemPagamentosRestos ensures by creating a new one each time.
Leiaute LeiauteItemPagamentosRestos(TdmGeraArquivoTxt& m, const QString& formato,
                                    ItemAnterior& anterior) {
    return {
        .numero = 27,
        .arquivo = QStringLiteral("ItemPagamentosRestos.txt"),
        .sql =
            [&m] {
                // The note number comes from the commitment itself when NUMSUB is 0, otherwise
                // from its DESSUB row. FIRST 1 keeps each subquery to a single value.
                const QString nota = QStringLiteral(
                    " CASE WHEN A.NUMSUB = 0 THEN "
                    "   (SELECT FIRST 1 G.DOCUM FROM DESPES G WHERE G.PKEMP = A.PKEMP) "
                    " ELSE "
                    "   (SELECT FIRST 1 H.DOC FROM DESSUB H WHERE H.PKEMP = A.PKEMP) "
                    " END AS NRNOTA, (B.VINGRUPO||B.VINCODIGO) AS VINCODIGO_TCE ");
                // The extra join on VINCODIGO leaves out any payment whose allocation has no
                // matching binding pair. In the cash half of the query below, CONTA is replaced by
                // twelve zeros and CLASSPI by '1'.
                const QString juncoes =
                    kJuncoesPagamentos + QStringLiteral(
                                             "  INNER JOIN VINCODIGO V "
                                             "    ON V.VINGRUPO = B.VINGRUPO "
                                             "   AND V.VINCODIGO = B.VINCODIGO ");
                // The rows of one payment come together, so that their items are numbered
                // one after another.
                return QStringLiteral(
                           "SELECT DISTINCT B.CODLO_ANT AS UNIDADE, A.NEMPG, A.ID, A.DTLAN, "
                           "  A.VALOR, A.CONTA, D.BALCO, A.CHEQN, B.DATAE, D.CLASSPI, ") +
                       nota + juncoes + CondicaoPagamentos(m, false) +
                       QStringLiteral(
                           " UNION ALL "
                           "SELECT DISTINCT B.CODLO_ANT AS UNIDADE, A.NEMPG, A.ID, A.DTLAN, "
                           "  A.VALOR, CAST('000000000000' AS VARCHAR(12)) AS CONTA, D.BALCO, "
                           "  A.CHEQN, B.DATAE, CAST('1' AS VARCHAR(2)), ") +
                       nota + juncoes + CondicaoPagamentos(m, true) + " ORDER BY 2, 1, 3";
            },
        .comLinhas =
            [&m](Escrita& e) {
                // Records every payment ID of this file in m.IdsPagamentosRestos.
                // PagamentoDaRetencao later matches withholdings against that set, so the
                // withholdings file finds a payment only if this file ran first in the same run.
                ClientDataset& cds = e.dados();
                for (cds.first(); !cds.eof(); cds.next())
                    m.IdsPagamentosRestos.insert(cds.fieldByName("ID").asInteger());
            },
        .valida =
            [&anterior](Escrita& e) {
                // Both checks below add error rows but do not stop the row from being numbered and
                // written.
                const QString id = "EMPENHO: " + e.texto("NEMPG");
                if (TextoAparado(SomenteDigitos(e.texto("VINCODIGO_TCE"))).isEmpty())
                    e.erro(kTipoItens, id,
                           QStringLiteral("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO "
                                          "PREENCHIDOS"),
                           QStringLiteral("INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS "
                                          "TABELAS\"> \"RELACIONAMENTO DOS VINCULOS DE "
                                          "APLICAÇÃO\""));
                if (TextoAparado(SomenteDigitos(e.texto("UNIDADE"))).isEmpty())
                    e.erro(kTipoItens, id, kSemUnidade, kCorrijaUnidade);

                // The item number of `atual` stays 0; only its key is compared.
                const ItemAnterior atual{e.texto("UNIDADE"), e.texto("NEMPG"), e.texto("ID")};
                // This relies on the query's ORDER BY 2, 1, 3, which brings the rows of one
                // payment together. For example, rows (U1, E5, 7), (U1, E5, 7), (U1, E5, 8) get
                // items 1, 2, 1.
                const bool mesmoPagamento = atual.unidade == anterior.unidade &&
                                            atual.nempg == anterior.nempg &&
                                            atual.id == anterior.id;
                // Saved before the record is written, so the next row compares against this one.
                anterior = {atual.unidade, atual.nempg, atual.id,
                            mesmoPagamento ? anterior.item + 1 : 1};
                e.define("ITEM", QString::number(anterior.item));
                // Accounts with BALCO exactly 311101 are written as twelve zeros; any other CONTA
                // is trimmed and padded to 12 digits.
                e.define("CONTA_BANCO", e.texto("BALCO") == u"311101"
                                            ? QStringLiteral("000000000000")
                                            : CampoNumerico(TextoAparado(e.texto("CONTA")), 12));
            },
        .registro =
            {
                campo::Zeros(),
                CampoAno("DATAE"),
                campo::Codigo(10, "UNIDADE"),
                CampoEmpenho(10, "NEMPG", formato),
                campo::Numero(7, "ID"),
                campo::ValorComSinal("VALOR"),
                campo::Simples(12, "CONTA_BANCO"),
                campo::Numero(6, "CHEQN"),
                Constante("00000000000"),
                Constante("000"),
                Constante("000000"),
                Constante("000000000000"),
                campo::Numero(6, "VINCODIGO_TCE"),
                campo::Simples(1, "CLASSPI"),
                campo::Numero(7, "ITEM"),
                campo::Zeros(),
            },
    };
}

// -------------------------------------------------------------------- withholdings

// The first payment of the commitment in the period that the items file wrote in this run;
// empty when there is none.
QString PagamentoDaRetencao(TdmGeraArquivoTxt& m, qlonglong pkemp) {
    // With no IDs recorded by the items file, every withholding gets an empty payment without
    // running a query.
    if (m.IdsPagamentosRestos.isEmpty()) return {};
    // Uses the module's shared cdsAux2. It is closed before and after use, so nothing else can
    // count on its earlier contents.
    ClientDataset& q = m.cdsAux2;
    q.close();
    // Same period, company, 3211 and positive-value filters as CondicaoPagamentos, but without the
    // cash split and limited to this commitment. There is no ORDER BY, so "first" follows the
    // order in which the database returns rows.
    q.setCommandText(
        "SELECT R.ID FROM RATEIO_PAGAMENTO R INNER JOIN DESPES B ON B.PKEMP = R.PKEMP "
        "INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN DESCON D ON R.CONTA = D.CONTA "
        "WHERE (R.DTLAN >= " +
        m.sDtIni + " AND R.DTLAN <= " + m.sDtFim + ") " + m.FiltroEmpresa(QStringLiteral("C")) +
        "AND (C.BALCO LIKE '3211%') AND (R.VALOR > 0) AND (R.PKEMP = " + QString::number(pkemp) +
        ")");
    q.open();
    QString id;
    // The loop stops at the first match; when no ID matches, the result stays empty.
    for (q.first(); !q.eof() && id.isEmpty(); q.next()) {
        const qlonglong candidato = q.fieldByName("ID").asInteger();
        // For example, if the query returns IDs 12 and 15 and the set holds only 15, the result is
        // "15".
        if (m.IdsPagamentosRestos.contains(candidato)) id = QString::number(candidato);
    }
    q.close();
    return id;
}

// Kind of withholding by the revenue code of the commitment's withholdings: "1" for 1113.05,
// "2" for 1112.04, "5" for any other.
QString TipoRetencao(qlonglong pkemp) {
    // Uses the shared qrAtualiza query of the data module and closes it afterwards, so any open
    // result it held is discarded.
    platform::sql::Query& q = shell::dm->qrAtualiza;
    q.close();
    q.setSql(
        "SELECT D.CODRE FROM RECEIT A LEFT JOIN RECDIS D ON D.FICHA = A.FICHA "
        "WHERE A.PKEMP = " +
        QString::number(pkemp));
    q.open();
    // Only the first row and the first seven characters count, so "1113.05.01" becomes "1113.05"
    // and the result is "1". No row, or an empty code, gives "5".
    const QString codre = q.eof() ? QString() : q.fieldByName("CODRE").asString().left(7);
    q.close();
    if (codre == u"1113.05") return QStringLiteral("1");
    if (codre == u"1112.04") return QStringLiteral("2");
    return QStringLiteral("5");
}

// Layout 28: one line per commitment whose withholdings in the period do not add up to zero.
Leiaute LeiauteRetencaoRestos(TdmGeraArquivoTxt& m, const QString& formato) {
    return {
        .numero = 28,
        .arquivo = QStringLiteral("RetencaoRestos.txt"),
        .sql =
            [&m] {
                // TIPOLANC is '1' for a positive total and '2' for a negative one. For example,
                // 100 and -30 give 70 and '1'. HAVING drops zero totals, so TIPOLANC is never
                // NULL. Although DESDIS is a LEFT JOIN, the BALCO condition keeps only rows that
                // have an allocation.
                return QStringLiteral(
                           "SELECT DISTINCT B.CODLO_ANT AS UNIDADE, B.NEMPG, A.PKEMP, B.DATAE, "
                           "  SUM(A.VAREC) AS VAREC, "
                           "  CASE WHEN SUM(A.VAREC) > 0 THEN '1' "
                           "       WHEN SUM(A.VAREC) < 0 THEN '2' END AS \"TIPOLANC\" "
                           "FROM RECEIT A "
                           "  INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                           "  LEFT JOIN DESDIS C ON C.FICHA = B.FICHA "
                           "  LEFT JOIN RECDIS D ON D.FICHA = A.FICHA "
                           "WHERE (A.DTLAN >= ") +
                       m.sDtIni + " AND A.DTLAN <= " + m.sDtFim + ")" +
                       m.FiltroEmpresa(QStringLiteral("C")) +
                       QStringLiteral(
                           " AND (C.BALCO LIKE '3211%') "
                           "GROUP BY B.CODLO_ANT, B.NEMPG, A.PKEMP, B.DATAE "
                           "HAVING SUM(A.VAREC) <> 0");
            },
        .valida =
            [&m](Escrita& e) {
                // Each row runs two more queries, one for the payment and one for the kind of
                // withholding, so the file's cost grows with its number of lines.
                const qlonglong pkemp = e.inteiro("PKEMP");
                e.define("PAGAMENTO", PagamentoDaRetencao(m, pkemp));
                e.define("TIPO_RETENCAO", TipoRetencao(pkemp));
            },
        .registro =
            {
                campo::Zeros(),
                CampoAno("DATAE"),
                campo::Codigo(10, "UNIDADE"),
                CampoEmpenho(10, "NEMPG", formato),
                campo::Numero(7, "PAGAMENTO"),
                campo::Valor("VAREC"),
                campo::Numero(2, "TIPO_RETENCAO"),
                campo::Numero(1, "TIPOLANC"),
                campo::Zeros(),
            },
    };
}

// -------------------------------------------------------------------- liquidations

Leiaute LeiauteLiquidacaoRestos(TdmGeraArquivoTxt& m, const QString& formato) {
    // Layout 43: positive VIEWLIQ rows in the period for 3211 allocations, summed per commitment,
    // sub number, liquidation date, history and binding.
    return {
        .numero = 43,
        .arquivo = QStringLiteral("LiquidacaoRestos.txt"),
        .sql =
            [&m] {
                // The year is taken from the commitment's own date P.DATAE, not from the
                // liquidation date. Because PRODU is part of the grouping, two liquidations on the
                // same day with different histories become separate lines.
                return QStringLiteral(
                           "SELECT EXTRACT(YEAR FROM P.DATAE) AS ANOEMPENHO, "
                           "  P.CODLO_ANT AS UNIDADE, P.NEMPG, A.NUMSUB, A.DATAE, A.PRODU, "
                           "  (B.VINGRUPO||B.VINCODIGO) AS VINCODIGO_TCE, "
                           "  SUM(A.VADEM) AS VALOR "
                           "FROM VIEWLIQ A "
                           "  INNER JOIN DESPES P ON P.PKEMP = A.PKEMP "
                           "  INNER JOIN DESDIS B ON B.FICHA = P.FICHA "
                           "  INNER JOIN DESFOR C ON C.CODIF = P.CODIF "
                           "  INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO "
                           "                        AND V.VINCODIGO = B.VINCODIGO "
                           "WHERE (A.DATAE >= ") +
                       m.sDtIni + " AND A.DATAE <= " + m.sDtFim + ")" +
                       QStringLiteral("AND (B.BALCO LIKE '3211%') AND (A.VADEM > 0) ") +
                       m.FiltroEmpresa(QStringLiteral("B")) +
                       QStringLiteral(
                           "GROUP BY EXTRACT(YEAR FROM P.DATAE), P.CODLO_ANT, P.NEMPG, A.NUMSUB, "
                           "A.DATAE, A.PRODU, (B.VINGRUPO||B.VINCODIGO) ");
            },
        .registro =
            {
                campo::Zeros(),
                campo::Simples(4, "ANOEMPENHO"),
                campo::Codigo(10, "UNIDADE"),
                CampoEmpenho(10, "NEMPG", formato),
                campo::Numero(7, "NUMSUB"),
                campo::Data("DATAE"),
                campo::Valor("VALOR"),
                Constante("9"),
                campo::Simples(44, [](const Escrita&) { return CampoNumerico("0", 44); }),
                campo::Simples(6, "VINCODIGO_TCE"),
                campo::Simples(kLarguraHistorico,
                               [](const Escrita& e) {
                                   // Unlike the carried-over commitments file, the history is not
                                   // trimmed here. An empty result is replaced by a fixed text.
                                   const QString h = HistoricoEmpenho(e.texto("PRODU"));
                                   return h.isEmpty() ? QStringLiteral("NADA INFORMADO") : h;
                               }),
                campo::Zeros(),
            },
    };
}

Leiaute LeiauteLiquidacaoRestosEstorno(TdmGeraArquivoTxt& m, const QString& formato) {
    // Layout 44. Negative VIEWLIQ rows are negated and summed per unit, commitment date,
    // commitment, sub number and liquidation date. For example, -40 and -10 on the same key give a
    // VALOR of 50.
    return {
        .numero = 44,
        .arquivo = QStringLiteral("LiquidacaoRestosEstorno.txt"),
        // Each reversal row of VIEWLIQ is summed once.
        .sql =
            [&m] {
                // GROUP BY 1,2,3,4,5 refers to the first five selected columns, so their order
                // must stay as written.
                return QStringLiteral(
                           "SELECT DISTINCT D.CODLO_ANT AS UNIDADE, D.DATAE AS \"DTEMP\", "
                           "  D.NEMPG, A.NUMSUB, A.DATAE AS \"DTLIQ\", "
                           "  SUM(A.VADEM*-1) AS \"VALOR\" "
                           "FROM VIEWLIQ A "
                           "  INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
                           "  INNER JOIN DESDIS B ON B.FICHA = D.FICHA "
                           "  INNER JOIN DESFOR C ON C.CODIF = D.CODIF "
                           "WHERE (A.DATAE >= ") +
                       m.sDtIni + " AND A.DATAE <= " + m.sDtFim + ") " +
                       QStringLiteral(" AND (B.BALCO LIKE '3211%') AND (A.VADEM < 0) ") +
                       m.FiltroEmpresa(QStringLiteral("B")) + QStringLiteral(" GROUP BY 1,2,3,4,5");
            },
        .registro =
            {
                campo::Zeros(),
                CampoAno("DTEMP"),
                campo::Codigo(10, "UNIDADE"),
                CampoEmpenho(10, "NEMPG", formato),
                campo::Numero(7, "NUMSUB"),
                campo::Data("DTLIQ"),
                campo::Valor("VALOR"),
                campo::Simples(150,
                               [](const Escrita&) { return QStringLiteral("NADA INFORMADO"); }),
                campo::Zeros(),
            },
    };
}

}  // namespace

}  // namespace sagres

// ------------------------------------------------------------- the module's writer methods

void TdmGeraArquivoTxt::RestosInscritos(ClientDataset& cdsXML_Erros, QWidget*, QWidget*) {
    // The tables live here because the layout's lambdas hold a reference to them for the whole
    // Escreve call.
    sagres::TabelasEmpenho tabelas;
    const sagres::Leiaute leiaute = sagres::LeiauteRestosInscritos(*this, TipoNEMPG, tabelas);
    Escreve(leiaute, &cdsXML_Erros);
}

// No error dataset is passed, matching the layout's lack of a validation step.
void TdmGeraArquivoTxt::EstornoRestos(QWidget*, QWidget*) {
    Escreve(sagres::LeiauteEstornoRestos(*this, TipoNEMPG), nullptr);
}

void TdmGeraArquivoTxt::PagamentosRestos(ClientDataset& cdsXML_Erros, QWidget*, QWidget*) {
    Escreve(sagres::LeiautePagamentosRestos(*this, TipoNEMPG), &cdsXML_Erros);
}

// Clearing first keeps IDs from an earlier run out of the set that RetencaoRestos consults. A
// fresh `anterior` makes the first row start at item 1.
void TdmGeraArquivoTxt::ItemPagamentosRestos(ClientDataset& cdsXML_Erros, QWidget*, QWidget*) {
    IdsPagamentosRestos.clear();
    sagres::ItemAnterior anterior;
    const sagres::Leiaute leiaute = sagres::LeiauteItemPagamentosRestos(*this, TipoNEMPG, anterior);
    Escreve(leiaute, &cdsXML_Erros);
}

// Payment numbers here depend on IdsPagamentosRestos, which ItemPagamentosRestos fills when it
// runs earlier in the same run.
void TdmGeraArquivoTxt::RetencaoRestos(QWidget*, QWidget*) {
    Escreve(sagres::LeiauteRetencaoRestos(*this, TipoNEMPG), nullptr);
}

// Writes without an error dataset, because the layout has no validation step.
void TdmGeraArquivoTxt::LiquidacaoRestos(QWidget*, QWidget*) {
    Escreve(sagres::LeiauteLiquidacaoRestos(*this, TipoNEMPG), nullptr);
}

// Writes without an error dataset, as for the liquidations file.
void TdmGeraArquivoTxt::LiquidacaoRestosEstorno(QWidget*, QWidget*) {
    Escreve(sagres::LeiauteLiquidacaoRestosEstorno(*this, TipoNEMPG), nullptr);
}
