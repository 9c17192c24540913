/*
 * Writes the commitment layouts 14 (Empenhos.txt), 15 (reversals) and 16 (reinforcements), each as
 * a Leiaute handed to TdmGeraArquivoTxt::Escreve: a number and file name, a builder of its SQL, a
 * per-row validation that defines derived columns and records error rows, and the fields that read
 * those columns. Layout 14 shares an EstadoEmpenhos through a shared_ptr held by its lambdas: the
 * number format is set before the layout is built, the tables are read by comLinhas, and
 * ValidaEmpenho reads both for each row. Layouts 15 and 16 come from one builder driven by a
 * Movimento constant and look up the referred commitment with the shared auxiliary query.
 */
#include "export/EmpenhosSagres.h"

#include <QSet>
#include <array>
#include <memory>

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

const QString kTipoEmpenhos = QStringLiteral("EMPENHOS");
const QString kCorrijaEmpenho =
    QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");

// What layout 14 keeps between its rows.
struct EstadoEmpenhos {
    // Must be set before LeiauteEmpenhos runs: CampoEmpenho copies it when the field list is
    // built, so a later change would not reach the written numbers.
    QString formato;
    TabelasEmpenho tabelas;
};

// Never stops early: every row gets ELEMENTO_DOT, CREDOR, MODALIDADE_LIC, NUM_LICITACAO,
// TIPO_EMPENHO, HISTORICO and SUB defined whatever errors it records, and the field list reads
// those columns by name.
void ValidaEmpenho(Escrita& e, const EstadoEmpenhos& estado) {
    const QString nempg = e.texto("NEMPG");
    const QString idEmpenho = TdmGeraArquivoTxt::IdOuVazio(nempg);
    const QString elemento = e.texto("ELEMENTO");

    const NumeroLicitacao licitacao = LeNumeroLicitacao(e.texto("NUMLIC"));

    if (estado.tabelas.elementoInvalido(elemento))
        e.erro(kTipoEmpenhos, "EMPENHO: " + idEmpenho,
               QStringLiteral("ELEMENTO DE DESPESA INVÁLIDO"),
               QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E "
                              "CORRIJA O ELEMENTO DE DESPESA"));

    const QString dotacao = TextoAparado(e.texto("ELEMENTO_DOTACAO"));
    // A blank or "00" dotation element is written as "99"; any other keeps the untrimmed column
    // text, so " 39" is passed on with its blank.
    e.define("ELEMENTO_DOT", dotacao.isEmpty() || dotacao == u"00" ? QStringLiteral("99")
                                                                   : e.texto("ELEMENTO_DOTACAO"));

    const QString classificacao = ClassificacaoElemento(e.texto("CATEGORIA"), e.texto("GRUPO"),
                                                        e.texto("MODALIDADE"), elemento);
    const Credor credor = IdentificaCredor(classificacao, e.texto("INSMF"), e.texto("CODIF"),
                                           estado.tabelas.exercicio, ArquivoEmpenho::Exercicio);
    e.define("CREDOR", credor.identificacao);
    // This error row is keyed by the supplier code, not by the commitment.
    if (credor.invalido)
        e.erro(
            kTipoEmpenhos, TdmGeraArquivoTxt::IdOuVazio(e.texto("CODIF")),
            QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO"),
            QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));

    // The authorizer's CPF is written with a letter typed in it kept in place, and reported.
    const QString idUnidade = TdmGeraArquivoTxt::IdOuVazio(e.texto("UNIDADE"));
    // Only one of the two authorizer errors per row: a CPF holding a letter is reported as
    // invalid, not as missing.
    if (DocumentoComLetras(e.texto("AG_CPF")))
        e.erro(kTipoEmpenhos, idUnidade, QStringLiteral("CPF DO ORDENADOR DE DESPESA INVALIDO"),
               QStringLiteral("INFORME NESSE MODULO CADASTRO AUXILIARES MENU AGENTES POLITICOS"));
    else if (TextoAparado(SomenteDigitos(e.texto("AG_CPF"))).isEmpty())
        e.erro(kTipoEmpenhos, idUnidade, QStringLiteral("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"),
               QStringLiteral("INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO "
                              "DE ORDENADORES DE DESPESA\""));

    // The modality comes first because the bidding-number field depends on it: "9" blanks the
    // number.
    const QString modalidade = ModalidadeLicitacao(e.texto("LICIT"), ArquivoEmpenho::Exercicio);
    e.define("MODALIDADE_LIC", modalidade);
    e.define("NUM_LICITACAO",
             CampoNumeroLicitacao(licitacao.numero, modalidade, ArquivoEmpenho::Exercicio));

    e.define("TIPO_EMPENHO", TipoEmpenho(e.texto("TPEM"), ArquivoEmpenho::Exercicio));

    QString historico = HistoricoEmpenho(e.texto("PRODU"));
    // The fallback text is fourteen characters long, so an empty history still draws the under-50
    // error row.
    if (historico.isEmpty()) historico = QStringLiteral("NADA INFORMADO");
    e.define("HISTORICO", historico);
    if (historico.size() < kHistoricoMinimo)
        e.erro(kTipoEmpenhos, idEmpenho, QStringLiteral("HISTÓRIO MENOR QUE 50 CARACTERES"),
               kCorrijaEmpenho);

    // The table check is skipped for the generic "999" and when no table was loaded; the
    // sub-element is then written as SubElemento made it, e.g. "07" for DESDOBRO "7".
    QString sub = SubElemento(e.texto("DESDOBRO"));
    if (sub != u"999" && estado.tabelas.temSubElementos) {
        // Compared as numbers, so the padding CampoNumerico adds does not change the outcome.
        switch (estado.tabelas.subElementos.confere(elemento, CampoNumerico(sub, 3))) {
            case TabelaSubElementos::Situacao::Valido:
                break;
            case TabelaSubElementos::Situacao::Generico:
                // An element that accepts the generic sub-element gets "999" without an error row.
                sub = QStringLiteral("999");
                break;
            case TabelaSubElementos::Situacao::Invalido:
                sub = QStringLiteral("999");
                e.erro(kTipoEmpenhos, idEmpenho,
                       "SUBELEMENTO INFORMADO NO EMPENHO - [" + classificacao + " (" + sub +
                           ") ] " + QStringLiteral("NÃO É VÁLIDO"),
                       kCorrijaEmpenho);
                break;
        }
    }
    e.define("SUB", sub);
}

// m is captured by reference in sql and comLinhas, so the module must outlive every use of the
// layout; estado is shared, so the validation sees the tables comLinhas fills.
Leiaute LeiauteEmpenhos(TdmGeraArquivoTxt& m, std::shared_ptr<EstadoEmpenhos> estado) {
    return {
        .numero = 14,
        .arquivo = QStringLiteral("Empenhos.txt"),
        .sql =
            [&m] {
                // Takes positive amounts whose REFORCO is empty or null, so negative rows belong
                // to layout 15 and REFORCO 'S' rows to layout 16, while a positive row with any
                // other REFORCO value is in none of the three. PRODU is the first history of any
                // row with the same NEMPG and FICHA; sDtIni and sDtFim are spliced in as they are.
                return QStringLiteral(
                           "SELECT DISTINCT "
                           "    B.CODLO AS UNIDADE, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, B.PROJATIV, "
                           "    A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, "
                           "    B.ELEMENTO AS ELEMENTO_DOTACAO, A.LICIT, "
                           "    COALESCE(A.PROCLIC, '') AS NUMLIC, A.NEMPG, A.TPEM, A.DATAE, "
                           "    A.VADEM, C.INSMF, O.NUMERO, O.ANO, C.CODIF, "
                           "    (A.VINGRUPO||A.VINCODIGO) AS VINCODIGO_TCE, "
                           "    CASE "
                           "      WHEN E.TIPO = '1' THEN '1' "
                           "      WHEN E.TIPO = '2' THEN '2' "
                           "      WHEN E.TIPO IN (3,4) THEN '9' "
                           "    END AS \"TIPO_ACAO\", "
                           "    (SELECT FIRST 1 H.PRODU FROM DESPES H "
                           "      WHERE H.NEMPG = A.NEMPG AND H.FICHA = A.FICHA) AS \"PRODU\", "
                           // An authorizer whose term is still open has no final date.
                           "    (SELECT FIRST 1 X.CPF FROM MALDO_ORDENADOR Z "
                           "      INNER JOIN MALDO_AGENTEPOLITICO X ON Z.CODIGO_AG = X.CODIGO "
                           "      WHERE (Z.UNIDADE = B.CODLO) AND (Z.DTINI <= A.DATAE) "
                           "        AND (Z.DTFIM >= A.DATAE OR Z.DTFIM IS NULL) "
                           "      ORDER BY Z.DTINI DESC) AS \"AG_CPF\" "
                           "FROM DESPES A "
                           "  INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                           "  INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
                           "  INNER JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO "
                           "                        AND V.VINCODIGO = A.VINCODIGO "
                           "  INNER JOIN TABPROJATIV E ON E.PROJATIV = B.PROJATIV "
                           "  LEFT JOIN CADOBRA O ON O.SEQUENCIAL = A.CODOBRA "
                           "WHERE (A.VADEM > 0) AND (A.REFORCO = '' OR A.REFORCO IS NULL) "
                           "  AND (B.EXTRA = 'N') ") +
                       m.FiltroEmpresa(QStringLiteral("B")) + " AND (A.DATAE >= " + m.sDtIni +
                       " AND A.DATAE <= " + m.sDtFim + ") ORDER BY A.NEMPG";
            },
        .comLinhas = [&m, estado](Escrita&) { estado->tabelas = TabelasEmpenho::Le(m); },
        .valida = [estado](Escrita& e) { ValidaEmpenho(e, *estado); },
        .registro =
            {
                campo::Zeros(),
                campo::Simples(
                    4,
                    [](const Escrita& e) {
                        // The year comes from DATAE itself, left-padded to four: 987 becomes
                        // "0987".
                        return QString::number(e.data("DATAE").year()).rightJustified(4, u'0');
                    }),
                campo::Codigo(10, "UNIDADE"),
                campo::Numero(2, "FUNCAO"),
                campo::Numero(3, "SUBFUNCAO"),
                campo::Numero(4, "PROGRAMA"),
                campo::Numero(6, "PROJATIV"),
                campo::Numero(1, "TIPO_ACAO"),
                campo::Simples(6, [](const Escrita&) { return QStringLiteral("000000"); }),
                campo::Numero(1, "CATEGORIA"),
                campo::Numero(1, "GRUPO"),
                campo::Numero(2, "MODALIDADE"),
                campo::Numero(2, "ELEMENTO_DOT"),
                campo::Simples(3, "SUB"),
                campo::Numero(2, "MODALIDADE_LIC"),
                CampoEmpenho(7, "NEMPG", estado->formato),
                campo::Simples(1, "TIPO_EMPENHO"),
                campo::Data("DATAE"),
                campo::Valor("VADEM"),
                campo::Simples(kLarguraHistorico, "HISTORICO"),
                campo::Simples(14, "CREDOR"),
                campo::Simples(9, "NUM_LICITACAO"),
                campo::Simples(6, "VINCODIGO_TCE"),
                campo::Numero(
                    11,
                    [](const Escrita& e) { return DocumentoSemSeparadores(e.texto("AG_CPF")); }),
                campo::Numero(2, "ELEMENTO"),
                campo::Zeros(),
            },
    };
}

// Reversals (layout 15) and reinforcements (layout 16) share one shape.
struct Movimento {
    int numero;
    const char* arquivo;
    // Spliced into the select; for reversals rows of -100 and -50 sum to -150, written as 150.
    const char* soma;      // the amount column, positive in both files
    const char* condicao;  // which commitment rows are movements
    const char* tipo;      // TIPO of its error rows
    const char* referido;  // the referred commitment, in the error texts
};

const Movimento kEstorno{15,
                         "EmpenhoEstorno.txt",
                         "(SUM(A.VADEM)*-1)",
                         "(A.VADEM < 0)  AND (B.EXTRA = 'N')",
                         "EMPENHO ESTORNO",
                         "EMPENHO ESTORNADO"};
const Movimento kReforco{16,
                         "EmpenhoReforco.txt",
                         "SUM(A.VADEM)",
                         "(A.VADEM > 0)  AND (A.REFORCO = 'S')  AND (B.EXTRA = 'N')",
                         "EMPENHO REFORCO",
                         "EMPENHO REFORÇADO"};

// Looks up the number of the referred commitment (NUMEST) and defines it for the record;
// reports an empty or dangling reference.
void ReferenciaMovimento(Escrita& e, const Movimento& mov, bool temLog) {
    QString numest;
    QString problema;
    // A null key skips the query, and NUMEST then stays empty.
    if (e.nulo("PKEMPA")) {
        problema = QString::fromUtf8(mov.referido) + QStringLiteral(" NÃO INFORMADO");
    } else {
        // qrAux is shared by the module: it is closed before the new SQL and again after reading,
        // so no earlier statement or open cursor carries over.
        platform::sql::Query& q = shell::dm->qrAux;
        q.close();
        q.setSql(QStringLiteral(
            "SELECT DESPES.NEMPG  AS \"NUMEST\" FROM DESPES WHERE DESPES.PKEMP = :PKEMPA"));
        q.setParam(QStringLiteral("PKEMPA"), e.inteiro("PKEMPA"));
        q.open();
        // No commitment with that key: the message carries it, as in "EMPENHO ESTORNADO NÃO
        // ENCONTRADO (CHAVE 42)".
        if (q.eof())
            problema = QString::fromUtf8(mov.referido) + QStringLiteral(" NÃO ENCONTRADO (CHAVE ") +
                       e.texto("PKEMPA") + u')';
        else
            numest = q.fieldByName("NUMEST").asString();
        q.close();
    }
    // Defined in every case; an empty NUMEST is shorter than six characters, so DEVOLVE_NEMPG
    // hands it back empty to the referred-number field.
    e.define("NUMEST", numest);
    if (problema.isEmpty()) return;
    // Without an error dataset the problem is only marked by setting the row's status to "0".
    if (!temLog) {
        e.status() = QStringLiteral("0");
        return;
    }
    // With one, an error row keyed by the movement's own commitment number names the missing
    // reference and adds it to the correction hint.
    e.erro(QString::fromUtf8(mov.tipo),
           "EMPENHO: " + TdmGeraArquivoTxt::IdOuVazio(e.texto("NEMPG")), problema,
           kCorrijaEmpenho + QStringLiteral(", E INFORME O ") + QString::fromUtf8(mov.referido));
}

// mov is captured by reference, which holds because kEstorno and kReforco live for the whole
// program; formato is copied into the two number fields when they are built. The year field reads
// the module's Mexer when each row is written, not DATAE as in layout 14, and there is no
// comLinhas step.
Leiaute LeiauteMovimento(TdmGeraArquivoTxt& m, const Movimento& mov, const QString& formato,
                         bool temLog) {
    return {
        .numero = mov.numero,
        .arquivo = QString::fromUtf8(mov.arquivo),
        .sql =
            [&m, &mov] {
                // Groups by unit, number, date, referred key and FICHA and sums the amounts, so
                // two reinforcements of 100 and 50 sharing all five become one record of 150.
                return QStringLiteral(
                           "SELECT DISTINCT B.CODLO AS UNIDADE, A.NEMPG, A.DATAE, A.PKEMPA, "
                           "  A.FICHA, "
                           "  (SELECT FIRST 1 H.PRODU FROM DESPES H "
                           "    WHERE H.NEMPG = A.NEMPG AND H.FICHA = A.FICHA) AS \"PRODU\", ") +
                       QString::fromUtf8(mov.soma) +
                       QStringLiteral(
                           " AS VADEM "
                           "FROM DESPES A "
                           "  INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                           "  INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
                           "WHERE ") +
                       QString::fromUtf8(mov.condicao) + m.FiltroEmpresa(QStringLiteral("B")) +
                       " AND (A.DATAE >= " + m.sDtIni + " AND A.DATAE <= " + m.sDtFim +
                       ") GROUP BY 1, 2, 3, 4, 5";
            },
        .valida = [&mov, temLog](Escrita& e) { ReferenciaMovimento(e, mov, temLog); },
        .registro =
            {
                campo::Zeros(),
                campo::Simples(4, [&m](const Escrita&) { return m.Mexer; }),
                campo::Codigo(10, "UNIDADE"),
                CampoEmpenho(7, "NUMEST", formato),
                CampoEmpenho(7, "NEMPG", formato),
                campo::Data("DATAE"),
                campo::Valor("VADEM"),
                campo::Simples(150,
                               [](const Escrita& e) {
                                   // HistoricoEmpenho already cleans and cuts to 510; the fallback
                                   // then applies and the text is cut to 150, with no
                                   // minimum-length check here.
                                   QString h = HistoricoEmpenho(e.texto("PRODU"));
                                   if (h.isEmpty()) h = QStringLiteral("NAO INFORMADO");
                                   return LimpaTexto(h).left(150);
                               }),
                campo::Zeros(),
            },
    };
}

void EscreveMovimento(TdmGeraArquivoTxt& m, ClientDataset* cdsXML_Erros, const Movimento& mov) {
    // A null cdsXML_Erros turns the error rows into status marks; the format is read afresh on
    // each call.
    const Leiaute leiaute = LeiauteMovimento(m, mov, m.FormatoEmpenho(), cdsXML_Erros != nullptr);
    m.Escreve(leiaute, cdsXML_Erros);
}

}  // namespace

void EscreveEmpenhos(TdmGeraArquivoTxt& m, ClientDataset& cdsXML_Erros) {
    // Shared so the state lives as long as any lambda of the layout that holds it.
    auto estado = std::make_shared<EstadoEmpenhos>();
    estado->formato = m.FormatoEmpenho();
    const Leiaute leiaute = LeiauteEmpenhos(m, estado);
    m.Escreve(leiaute, &cdsXML_Erros);
}

void EscreveEmpenhoEstorno(TdmGeraArquivoTxt& m, ClientDataset* cdsXML_Erros) {
    EscreveMovimento(m, cdsXML_Erros, kEstorno);
}

void EscreveEmpenhoReforco(TdmGeraArquivoTxt& m, ClientDataset* cdsXML_Erros) {
    EscreveMovimento(m, cdsXML_Erros, kReforco);
}

std::span<const EscritorLeiaute> LeiautesEmpenhos() {
    // Built once; layout 14 goes through the module's Empenhos method while 15 and 16 call the
    // free functions, and all three end in the same writers.
    static const std::array<EscritorLeiaute, 3> escritores{{
        {14, "Empenhos", "Empenhos.txt",
         [](TdmGeraArquivoTxt& m, ClientDataset& erros) { m.Empenhos(erros); }},
        {15, "EmpenhoEstorno", "EmpenhoEstorno.txt",
         [](TdmGeraArquivoTxt& m, ClientDataset& erros) { EscreveEmpenhoEstorno(m, &erros); }},
        {16, "EmpenhoReforco", "EmpenhoReforco.txt",
         [](TdmGeraArquivoTxt& m, ClientDataset& erros) { EscreveEmpenhoReforco(m, &erros); }},
    }};
    // The span points at static storage, so it stays valid after return.
    return escritores;
}

}  // namespace sagres

// ------------------------------------------------------------- the module's writer methods

void TdmGeraArquivoTxt::Empenhos(ClientDataset& cdsXML_Erros, QWidget*, QWidget*) {
    // The widget arguments are ignored.
    sagres::EscreveEmpenhos(*this, cdsXML_Erros);
}

// The reversals and reinforcements report their missing referred commitments in the run's log.
void TdmGeraArquivoTxt::EmpenhoEstorno(ClientDataset& cdsXML_Erros, QWidget*, QWidget*) {
    sagres::EscreveEmpenhoEstorno(*this, &cdsXML_Erros);
}

void TdmGeraArquivoTxt::EmpenhoReforco(ClientDataset& cdsXML_Erros, QWidget*, QWidget*) {
    sagres::EscreveEmpenhoReforco(*this, &cdsXML_Erros);
}
