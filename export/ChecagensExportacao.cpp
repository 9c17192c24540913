/*
 * Runs the checks that come before an export. Each verifica* method clears the module's messages
 * and queries the database through the shared scratch query qrAtualiza or a client dataset. It
 * returns true when the run may go on. Otherwise it leaves an error, a question or an auxiliary
 * text on the module and, for the checks with a listing, fills that report's header and leaves its
 * dataset open. Codes typed on the screen pass NumeroValido before any SQL sees them.
 * verificaTipoEntidade sets TIPOENTIDADE, which verificaPagtoChequeConta reads to define the
 * entity filter that verificaOrdenadores and verificaContas then apply.
 */
#include "export/ChecagensExportacao.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <limits>

#include "export/FormataCampos.h"
#include "export/TdmGeraArquivoTxt.h"
#include "platform/report/Format.h"
#include "platform/sql/Errors.h"
#include "shell/BaseDados.h"

using platform::report::Band;
using platform::report::Report;
using platform::report::Row;
using platform::sql::ClientDataset;
using platform::sql::FieldDef;
using platform::sql::FieldType;
using platform::sql::Money;
using platform::sql::Query;

namespace {

// The code as a whole number that fits the database's INTEGER columns, written in digits;
// empty when the text is anything else.
QString NumeroValido(const QString& texto) {
    // The text is trimmed first, so " 0042 " is accepted and comes back as "42".
    const QString t = sagres::TextoAparado(texto);
    // At most ten digits keeps toULongLong far from overflow, so the range test below is exact; a
    // sign, blank or separator fails the digit loop.
    if (t.isEmpty() || t.size() > 10) return {};
    for (const QChar c : t)
        if (c < u'0' || c > u'9') return {};
    const qulonglong n = t.toULongLong();
    // The largest qint32 is the bound: "2147483647" passes, while "2147483648" and "9999999999"
    // come back empty.
    if (n > qulonglong(std::numeric_limits<qint32>::max())) return {};
    return QString::number(n);
}

// The code as SQL receives it; a check reached with an invalid code (check 1 refuses them)
// stops with a conversion error instead of pasting the text into a statement.
QString Numero(const QString& texto, const QString& oQue) {
    const QString n = NumeroValido(texto);
    // Every check that pastes an entity or unit code into SQL goes through here, so a bad code
    // throws before the statement is built.
    if (n.isEmpty())
        throw platform::sql::ConversionError(
            QStringLiteral("%1 \"%2\" não é um número inteiro válido!").arg(oQue, texto));
    return n;
}

QString Entidade(const TCamposValidacao& c) {
    return Numero(c.Empresa, QStringLiteral("O código da entidade"));
}

QString Unidade(const TCamposValidacao& c) {
    return Numero(c.Unidade, QStringLiteral("O código da unidade gestora"));
}

// The single scratch query shared by the checks; each use closes it before setting new SQL.
Query& qrAtualiza() { return shell::dm->qrAtualiza; }

// Closes the scratch query, runs `sql` and leaves it open on its first row.
Query& Abre(Query& q, const QString& sql) {
    q.close();
    q.setSql(sql);
    q.open();
    return q;
}

qlonglong Contagem(Query& q, const QString& sql, const char* campo) {
    Abre(q, sql);
    // Reads the count before closing, since the field is gone once the query is closed.
    const qlonglong n = q.fieldByName(QString::fromLatin1(campo)).asInteger();
    q.close();
    return n;
}

// A total of the journal or the accounts module, NULL as zero, written with two decimals and
// thousands separators ("1.234,50"). A total beyond the range of an exact amount (one stored
// amount of 10^15 is enough) is read as its exact text and written the same way, so that the
// totals are still confronted and shown; the amount itself is refused by its file.
QString Total(const QString& sql) {
    Query& q = Abre(qrAtualiza(), sql);
    // Taken as a raw value, not as a Money, so an out-of-range total keeps its exact text for
    // formatValue.
    platform::sql::Value total = q.fieldByName(QStringLiteral("TOTAL")).value();
    q.close();
    // An empty SUM (no rows in the period) becomes a zero amount, so both sides format as "0,00"
    // and still compare equal.
    if (!total.isValid() || total.isNull()) total = QVariant::fromValue(Money());
    return platform::report::formatValue(total, QStringLiteral("#,##0.00"));
}

// A string field of the given width, used to declare the columns of the bank-account working
// tables.
FieldDef Texto(const char* nome, int tamanho) {
    FieldDef f;
    f.name = QString::fromLatin1(nome);
    f.type = FieldType::String;
    f.size = tamanho;
    return f;
}

// The budget units of the commitments still payable at a date whose previous unit
// CODLO_ANT no longer exists.
QString SqlUnidadesDeRestos(const QString& data) {
    // `data` is pasted as a SQL expression, not bound: it can be a quoted literal or an expression
    // such as kDataExercicio, which the database evaluates.
    return QStringLiteral(
               "SELECT DISTINCT  D.EMPRESA,  CAST('EMPENHO' AS VARCHAR(60)) AS \"TIPO\",  "
               "CAST(P.NEMPG AS VARCHAR(30)) AS \"CHAVE\",  CAST(P.CODLO_ANT AS VARCHAR(30)) AS "
               "\"VALOR\",  CAST('CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL' "
               "AS VARCHAR(250)) AS \"ERRO\",  CAST('ALTERE O EMPENHO DE RESTOS A PAGAR "
               "INFORMANDO UMA UNIDADE EXISTENTE' AS VARCHAR(250)) AS \"SOLUCAO\" FROM "
               "CALCULA_APAGAR(") +
           data +
           QStringLiteral(
               ") C INNER JOIN DESDIS D ON D.FICHA = C.FICHA INNER JOIN DESPES P ON P.PKEMP = "
               "C.PKEMP WHERE P.CODLO_ANT NOT IN(SELECT T.CODLO FROM TABUNIDADE T) ORDER BY 1, 2");
}

// The database builds '01.01.' followed by the exercise from CADCLI, so this check needs no year
// from the screen.
const QString kDataExercicio = QStringLiteral("'01.01.'||(SELECT MEXER FROM CADCLI)");

// Commitments of accounts starting 3211 dated inside the exercise year with a positive amount; any
// row fails check 13.
const QString kSqlRestos = QStringLiteral(
    "SELECT D.EMPRESA, A.NEMPG, A.DATAE, A.VADEM, A.ANO_RESTO FROM DESPES A INNER JOIN DESDIS D "
    "ON D.FICHA = A.FICHA WHERE D.BALCO LIKE '3211%' AND EXTRACT(YEAR FROM A.DATAE) = (SELECT "
    "MEXER FROM CADCLI) AND A.VADEM > 0 ORDER BY D.EMPRESA, A.NEMPG");

// Starts with \r so it reads as a new line when appended to the error text.
const QString kDiarioTce = QStringLiteral(
    "\rEntre no módulo contas, no menu \"Conta Corrente\" - \"Ordem de pagamento\" - \"Efetuar "
    "Rateio dos cheques p/ empenhos\"!");

}  // namespace

ChecagensExportacao::ChecagensExportacao(TdmGeraArquivoTxt& modulo) : m_(modulo) {
    // The statement behind cdsRESTOS; verificaRestos reopens it to run it again.
    dspRESTOS.setSql(kSqlRestos);

    RelErro.loadLayout(QStringLiteral(":/forms/export/RelErro.json"));
    RelErro.setPipeline(QStringLiteral("cdsErro"), cdsErro);
    ppReport.loadLayout(QStringLiteral(":/forms/export/ppReport.json"));
    ppReport.setPipeline(QStringLiteral("cdsCheques"), cdsCheques);
    RelRestos.loadLayout(QStringLiteral(":/forms/export/RelRestos.json"));
    RelRestos.setPipeline(QStringLiteral("cdsRESTOS"), cdsRESTOS);
    RelContas.loadLayout(QStringLiteral(":/forms/export/RelContas.json"));
    RelContas.setPipeline(QStringLiteral("cdsXMLConta"), cdsXMLConta);

    // Every other row of the carried-over commitments is shaded.
    RelRestos.beforePrint = [this] { linhaRestos_ = 0; };
    // The counter is reset before each print and incremented after every detail row, so rows 1, 3,
    // 5 stay plain and rows 2, 4, 6 are shaded.
    RelRestos.onBeforePrint(QStringLiteral("ppDetailBand1"), [this](Band&, const Row&) {
        RelRestos.element<platform::report::Shape>(QStringLiteral("shpSombra"))
            .setVisible(linhaRestos_++ % 2 == 1);
    });
    // Builds the two working tables now so RelContas has a dataset to bind to before
    // verificaContas first runs.
    criaContas();
}

void ChecagensExportacao::LimparMensagens() { m_.LimparMensagens(); }

// The entity header of RelErro, RelRestos and RelContas, from the entity's settings.
void ChecagensExportacao::preencheCabecalho(Report& relatorio) {
    ClientDataset& cliente = shell::dm->qrCliente;
    // Opened only when closed; the labels read the current row of the entity settings.
    if (!cliente.active()) cliente.open();
    relatorio.label(QStringLiteral("lblExercicio")).setCaption("Exercício: " + m_.Mexer);
    relatorio.label(QStringLiteral("lblEntidade"))
        .setCaption(cliente.fieldByName(QStringLiteral("CLNT1")).asString());
    relatorio.label(QStringLiteral("lblEndereco"))
        .setCaption(cliente.fieldByName(QStringLiteral("ENDERE")).asString());
    relatorio.label(QStringLiteral("lblCNPJ"))
        .setCaption(cliente.fieldByName(QStringLiteral("CGC")).asString());
}

// ---------------------------------------------------------------------------- 1 and 2

bool ChecagensExportacao::verificaCamposObrigatorios() {
    // The tests run in screen order and the first one that fails sets the message and the focus,
    // so only one problem is reported per call.
    LimparMensagens();
    try {
        const TCamposValidacao& c = m_.camposValidacao;
        // Returns false so that each test can end with `return falha(...)`; an empty focus name
        // leaves the focus where it is.
        auto falha = [this](const QString& erro, const QString& foco) {
            m_.SetMsgErro(erro);
            m_.SetComponenteFocus(foco);
            return false;
        };
        if (c.MesSagresIndex == -1)
            return falha(QStringLiteral("Escolha o Mês de Referência !"),
                         QStringLiteral("cboMesSAGRES"));
        // The exercise must have exactly four characters, as in "2024"; there is no control to
        // focus for it.
        if (m_.Mexer.size() != 4) return falha("O Exercício (" + m_.Mexer + ") não é Válido!", {});
        // The raw text is tested for emptiness, while NumeroValido below trims it, so a code made
        // only of blanks fails as invalid rather than empty.
        if (c.Empresa.isEmpty())
            return falha(QStringLiteral("Entidade Contábil, Não Pode Ficar Vazio!"),
                         QStringLiteral("edEmpresa"));
        if (NumeroValido(c.Empresa).isEmpty())
            return falha(QStringLiteral("Entidade Contábil Inválida! Informe o Código Numérico "
                                        "da Entidade."),
                         QStringLiteral("edEmpresa"));
        // A reference whose first two characters are "==" is refused even if a month index is set.
        if (c.MesSagres.left(2) == u"==")
            return falha(QStringLiteral("Selecione uma Referência Válida!"),
                         QStringLiteral("cboMesSAGRES"));
        if (sagres::TextoAparado(c.Unidade).isEmpty())
            return falha(QStringLiteral("Unidade Gestora, Não Pode Ficar Vazio!"),
                         QStringLiteral("edUnidade"));
        if (NumeroValido(c.Unidade).isEmpty())
            return falha(QStringLiteral("Unidade Gestora Inválida! Informe o Código Numérico do "
                                        "SAGRES."),
                         QStringLiteral("edUnidade"));
        return true;
    } catch (const std::exception& e) {
        m_.SetMsgErro(QString::fromUtf8(e.what()));
        return false;
    }
}

bool ChecagensExportacao::verificaCompetencia13() {
    LimparMensagens();
    // Only reference 13 needs this; every other month passes at once.
    if (m_.camposValidacao.MesSagres.left(2) != u"13") return true;
    Query& q =
        Abre(qrAtualiza(),
             "SELECT * FROM CONDIA_TCE WHERE IE IN (33,34) AND DATAE = '31.12." + m_.Mexer + "'");
    const bool fechado = !q.isEmpty();
    q.close();
    if (!fechado)
        m_.SetMsgErro(QStringLiteral(
            "Efetue a Finalização do Diário antes de efetuar o envio da Referência 13 (Final "
            "Anual)!"));
    return fechado;
}

// ---------------------------------------------------------------------------- 3

// Opens cdsErro on the budget units of the commitments payable at `data`; true when none.
bool ChecagensExportacao::unidadesDeRestos(const QString& data) {
    cdsErro.close();
    // cdsErro stays open on failure so RelErro can print the rows found.
    cdsErro.setCommandText(SqlUnidadesDeRestos(data));
    cdsErro.open();
    if (cdsErro.isEmpty()) return true;
    preencheCabecalho(RelErro);
    return false;
}

bool ChecagensExportacao::verificaUnidadeOrcamentaria() {
    LimparMensagens();
    // The export looks only at the commitments still payable when the exercise began.
    if (unidadesDeRestos(kDataExercicio)) return true;
    m_.SetMsgErro(
        QStringLiteral("Foi Encontrado Problemas nas Unidades Orçamentárias de Restos a Pagar!"));
    m_.SetMsgPergunta(QStringLiteral(
        "Foi Encontrado Problemas nos Códigos de Unidades Orçamentárias!, Deseja Interromper a "
        "Exportação?"));
    return false;
}

// The button looks at the same commitments as the export: those still payable when the
// exercise began.
bool ChecagensExportacao::verificaInconsistenciaUnidadeOrcamentaria() {
    LimparMensagens();
    // On demand the list reaches back to the commitments still payable on 1 January 2010.
    if (!unidadesDeRestos(QStringLiteral("'01.01.2010'"))) return false;
    m_.SetMsgAux(
        QStringLiteral("Nenhuma Inconsistência Referente as Unidades Orçamentárias Encontrada!"));
    return true;
}

// ---------------------------------------------------------------------------- 4 to 7

bool ChecagensExportacao::verificaTabelasVazias() {
    LimparMensagens();
    struct Cadastro {
        const char* sql;
        const char* campo;
        bool falhaComLinhas;  // the revenue check fails on rows, the registers on none
        const char* erro;
    };
    // Checked in this order, and the first that fails stops the check. The three registers fail
    // when they have no rows; the revenue table fails when any valid row has an origin code
    // starting 1111.
    static const Cadastro cadastros[] = {
        {"SELECT COUNT(*) TOT FROM MALDO_AGENTEPOLITICO", "TOT", false,
         "Não foi Encontrado Nenhum Agente Político Cadastrado, Cadastre-os antes de "
         "Continuar!\rAcesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Agentes Políticos\""},
        {"SELECT COUNT(*) TOT FROM MALDO_ORDENADOR", "TOT", false,
         "Não foi Encontrado Nenhum Ordenador de Despesa Cadastrado, Cadastre-os antes de "
         "Continuar!\rAcesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Ordenadores de "
         "Despesas\""},
        {"SELECT COUNT(*) TOT FROM MALDO_GESTOR", "TOT", false,
         "Não foi Encontrado Nenhum Gestor Cadastrado, Cadastre-os antes de Continuar!\rAcesse o "
         "Menu \"Cadastros Auxiliares\" > \"Cadastro de Gestores\""},
        {"SELECT  COUNT(*) AS TOT_REC FROM RECTAB R WHERE (R.VALIDO = 'S') AND (R.CODRE_ORIGEM "
         "LIKE '1111%')",
         "TOT_REC", true,
         "A tabela da Receita Está DESATUALIZADA!, Para Corrigir Acesse:\"\rNo Módulo Contas o "
         "Menu \"Cadastros Auxiliares\" > \"Tabela da Receita\" >> Clique em \"ATUALIZAR "
         "RECEITA\""},
    };
    for (const Cadastro& c : cadastros) {
        const qlonglong n = Contagem(qrAtualiza(), QString::fromUtf8(c.sql), c.campo);
        if (c.falhaComLinhas ? n > 0 : n == 0) {
            m_.SetMsgErro(QString::fromUtf8(c.erro));
            return false;
        }
    }
    return true;
}

bool ChecagensExportacao::verificaOrdemPagamento() {
    LimparMensagens();
    // The left join with ID IS NULL keeps the paid order payments of the entity and period that
    // have no split row at all.
    Query& q = Abre(
        qrAtualiza(),
        "SELECT ORDPAG.ORDPG,ORDPAG.ORDPGSEQ,ORDPAG.EMPRESA FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO "
        "RP ON RP.ORDPG=ORDPAG.ORDPG  WHERE    ID IS NULL  AND ORDPAG.COMP='S' AND ORDPAG.EMPRESA "
        "= " +
            Entidade(m_.camposValidacao) + " " + "AND ORDPAG.DTPAG>=" + m_.sDtIni +
            " AND ORDPAG.DTPAG<=" + m_.sDtFim);
    const bool vazio = q.isEmpty();
    if (!vazio) {
        m_.SetMsgErro("Foram encontrados alguns pagamentos sem especificação do empenho!" +
                      kDiarioTce);
        // Only the first order found is named; the fields are read before the query is closed.
        m_.SetMsgAux(
            "Se o Rateio já foi efetuado. Então verifique um possível problema com a ORDEM "
            "DE PAGAMENTO N." +
            q.fieldByName(QStringLiteral("ORDPGSEQ")).asString() +
            " ENTIDADE:" + q.fieldByName(QStringLiteral("EMPRESA")).asString() + "!");
    }
    q.close();
    return vazio;
}

// Per commitment, the split of the period against what was paid in the period. A commitment
// with split rows and no payment at all is reported too: its paid total counts as zero.
bool ChecagensExportacao::verificaRateioPagamento() {
    LimparMensagens();
    const QString& ini = m_.sDtIni;
    const QString& fim = m_.sDtFim;
    // The paid total of a commitment within the period; COALESCE makes a commitment with no
    // payment count as zero. The expression is pasted three times into the statement below.
    const QString pago =
        "COALESCE((SELECT SUM(A.VAPAG) FROM DESSUB A WHERE A.PKEMP=B.PKEMP AND "
        "A.DTPAG>=" +
        ini + " AND A.DTPAG<=" + fim + " ),0)";
    // Split rows of the period are grouped per commitment, leaving out item '99999'. Both sides
    // are cast to NUMERIC(14,2) before comparing, so a split of 100.00 against 60.00 paid is
    // reported with DIF 40.00, while sub-cent differences are not.
    Query& q = Abre(qrAtualiza(), "SELECT B.PKEMP,b.nempg,SUM(B.VALOR) RATEIO," + pago +
                                      " DESSUB,SUM(B.VALOR) -" + pago +
                                      " DIF FROM RATEIO_PAGAMENTO B WHERE  B.DTLAN>=" + ini +
                                      " AND B.DTLAN<=" + fim +
                                      " AND ITEM <> '99999' GROUP BY 1,2 HAVING CAST(SUM(B.VALOR) "
                                      "AS NUMERIC(14,2)) <>CAST(" +
                                      pago + " AS  NUMERIC(14,2)) ");
    const bool vazio = q.isEmpty();
    if (!vazio) {
        m_.SetMsgErro("Foram encontrados alguns Empenhos com problemas no rateio de pagamento!" +
                      kDiarioTce);
        m_.SetMsgAux(
            "Se o Rateio já foi efetuado. Então verifique um possível problema com o "
            "empenho N. " +
            q.fieldByName(QStringLiteral("NEMPG")).asString() + "!");
    }
    q.close();
    return vazio;
}

bool ChecagensExportacao::verificaTipoEntidade() {
    LimparMensagens();
    Query& q = Abre(qrAtualiza(),
                    "SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = " + Entidade(m_.camposValidacao));
    // No row for the entity leaves TIPOENTIDADE empty, and a blank TIPO is trimmed to empty too;
    // both fail the check.
    m_.TIPOENTIDADE = q.eof()
                          ? QString()
                          : sagres::TextoAparado(q.fieldByName(QStringLiteral("TIPO")).asString());
    q.close();
    if (!m_.TIPOENTIDADE.isEmpty()) return true;
    m_.SetMsgErro(QStringLiteral(
        "Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro Auxiliares\" "
        "- \"Entidades Contábeis\" - \"TIPO DE ENTIDADE\""));
    return false;
}

// ---------------------------------------------------------------------------- 8

bool ChecagensExportacao::verificaPagtoChequeConta() {
    LimparMensagens();
    cdsCheques.close();
    const TCamposValidacao& c = m_.camposValidacao;

    // a. The entity filter of the run. A city hall (types 1 and 8) exports every entity that
    //    shares its unit code: a code that no entity carries would leave that list empty, so
    //    it stops the run with a message. Any other entity exports itself alone.
    const bool porUnidade =
        (m_.TIPOENTIDADE == u"1" || m_.TIPOENTIDADE == u"8") && !c.CheckEmpresaAtivado;
    if (porUnidade) {
        const QString unidade = Unidade(c);
        Query& q =
            Abre(qrAtualiza(),
                 "SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = " + unidade + " order BY 1");
        const bool semEntidade = q.eof();
        q.close();
        if (semEntidade) {
            m_.SetMsgErro("Nenhuma Entidade Contábil Possui o Código SAGRES " + unidade +
                          " (Unidade Gestora)!\rPara Corrigir Acesse o Menu \"Relacionamento "
                          "das Tabelas\" item \"Relacionamento das Entidades Contábeis (ZENP - "
                          "SAGRES)\"");
            return false;
        }
    }
    // Defined only after the unit test passes, so the filter never rests on a unit code that no
    // entity carries.
    m_.DefineFiltroEmpresa();

    // b. The commitment-number format, kept by the module for the writers of the run.
    Abre(qrAtualiza(),
         QStringLiteral("SELECT COALESCE(FORMATO_EMP, 'P') AS \"FORMATO_EMP\" FROM CADCLI"));
    // A NULL format falls back to 'P'; the module keeps it for the writers of the run.
    m_.DefineFormatoEmpenho(qrAtualiza().fieldByName(QStringLiteral("FORMATO_EMP")).asString());
    qrAtualiza().close();

    // c. Instalments of the period paid with several cheques or accounts.
    cdsCheques.close();
    // Groups split rows per unit, order, entity, commitment, instalment and year, and keeps groups
    // with more than one row, i.e. an instalment paid with several cheques or accounts. Rows
    // marked CHEQN 'DESCONTO' are not counted, and the inner joins drop splits whose commitment
    // lacks a supplier, account or link code.
    cdsCheques.setCommandText(
        "SELECT C.CODLO, A.ORDPG, A.EMPRESA, A.NEMPG, A.NUMSUB, EXTRACT(YEAR FROM A.DTLAN), "
        "COUNT(*)  FROM RATEIO_PAGAMENTO A         INNER JOIN DESPES B ON B.PKEMP = A.PKEMP      "
        "   INNER JOIN DESFOR D ON D.CODIF = B.CODIF         INNER JOIN DESDIS C ON C.FICHA = "
        "B.FICHA         INNER JOIN DESCON E ON E.CONTA = A.CONTA         INNER JOIN VINCODIGO G "
        "ON B.VINGRUPO = G.VINGRUPO AND B.VINCODIGO = G.VINCODIGO  WHERE      (A.DTLAN >= " +
        m_.sDtIni + " AND A.DTLAN <= " + m_.sDtFim + ") " + " AND (B.VADEM > 0) " +
        " AND (A.CHEQN <> 'DESCONTO') " + m_.FiltroEmpresa(QStringLiteral("A")) +
        " GROUP BY 1, 2, 3, 4, 5, 6 " + " HAVING COUNT(*) > 1");
    cdsCheques.open();
    // On failure cdsCheques stays open for ppReport.
    if (cdsCheques.isEmpty()) return true;
    m_.SetMsgErro(QStringLiteral(
        "Reveja os pagamentos efetuado com vários cheque ou várias \rcontas numa mesma ordem de "
        "pagamento. Faça uma parcela para \rcada cheque e/ou conta individualmente.\r\rA seguir "
        "será demostrado um relatório com as Ordens de pagamentos que \restão nessa situação"));
    m_.SetMsgPergunta(QStringLiteral("Deseja interromper a exportação dos Arquivos ?"));
    return false;
}

// ---------------------------------------------------------------------------- 9 to 12

bool ChecagensExportacao::verificaLancamentosDiario() {
    LimparMensagens();
    // Journal entries with IE 1 to 4 inside the period.
    const qlonglong n = Contagem(qrAtualiza(),
                                 "SELECT COUNT(*) AS TOT FROM CONDIA_TCE P WHERE (P.IE IN "
                                 "(1,2,3,4)) AND (P.DATAE >= " +
                                     m_.sDtIni + " AND P.DATAE <= " + m_.sDtFim + ")",
                                 "TOT");
    if (n > 0) return true;
    // Only a question is set, so the caller may ask to continue instead of stopping.
    m_.SetMsgPergunta(QStringLiteral(
        "Não Encontrados os lançamentos iniciais/mensais do Diário,\r\né Importante efetuar os "
        "lançamentos iniciais/mensais antes de gerar os Arquivos!\r\n\r\nMesmo assim Deseja "
        "Continuar ?"));
    return false;
}

bool ChecagensExportacao::verificaDataFinal() {
    LimparMensagens();
    // sDtFim holds a quoted 'dd.mm.yyyy' literal; quotes are removed and dots turned to slashes so
    // that '31.03.2024' parses as 31/03/2024.
    QString f = m_.sDtFim;
    f.remove(u'\'');
    const QDate fim = QDate::fromString(f.replace(u'.', u'/'), QStringLiteral("dd/MM/yyyy"));
    if (!fim.isValid())
        throw platform::sql::ConversionError(
            QStringLiteral("'%1' não é uma data válida").arg(m_.sDtFim));
    // The last date of the routine entries, IE 4 to 31.
    Query& q = Abre(qrAtualiza(), QStringLiteral("SELECT MAX(DATAE) AS \"DATA\" FROM CONDIA_TCE "
                                                 "WHERE IE > 3 AND IE < 32"));
    const QDate ultima = q.fieldByName(QStringLiteral("DATA")).asDate();
    q.close();
    // Only months are compared: a last entry on 10.03 passes for a period ending 31.03. A journal
    // with no such entry gives a NULL, an invalid date, and leads to the question.
    if (ultima.isValid() && ultima.month() >= fim.month()) return true;
    m_.SetMsgPergunta(QStringLiteral(
        "A data final informada para geração dos arquivos é maior que a ultima data encontrada "
        "nos\rlançamentos do Diário [ZENP], esses arquivos só poderão ser gerados no período "
        "informado após\refetuar os lançamentos de rotina para o mesmo período!\r\n\r\nMesmo "
        "assim Deseja Continuar ?"));
    return false;
}

bool ChecagensExportacao::verificaRelacionamentoEntidades() {
    LimparMensagens();
    // An entity with a NULL or zero unit code counts as unrelated.
    const qlonglong n = Contagem(qrAtualiza(),
                                 QStringLiteral("SELECT COUNT(*) AS QTD FROM TABEMPRESA WHERE "
                                                "(TABEMPRESA.CODAUDESP IS NULL) or "
                                                "(TABEMPRESA.CODAUDESP = 0)"),
                                 "QTD");
    if (n == 0) return true;
    m_.SetMsgErro(QStringLiteral(
        "Existem Entidades sem o Relacionamento com os Códigos do SAGRES \rPara Corrigir Acesse o "
        "Menu \"Relacionamento das Tabelas\" item \"Relacionamento das Entidades Contábeis (ZENP "
        "- SAGRES)\""));
    return false;
}

bool ChecagensExportacao::verificaOrdenadores() {
    LimparMensagens();
    // First stage: ordinators whose start month is the period's month and that have no unit.
    // MesDoPeriodo is pasted unquoted into the comparison.
    const qlonglong semUnidade =
        Contagem(qrAtualiza(),
                 "SELECT COUNT(*) TOT FROM MALDO_ORDENADOR O INNER JOIN MALDO_AGENTEPOLITICO A ON "
                 "O.CODIGO_AG = A.CODIGO WHERE     ((EXTRACT (MONTH FROM O.DTINI)) = " +
                     m_.MesDoPeriodo() + ") " + "AND ((O.UNIDADE IS NULL) OR (O.UNIDADE = ''))",
                 "TOT");
    if (semUnidade > 0) {
        m_.SetMsgErro(QStringLiteral(
            "Existem Ordenadores e ou Gestores Com Preenchimento Incorreto!\ras colunas \"COD\" e "
            "\"UNIDADE\" devem ficar preenchidas, verifique\rPara Corrigir Acesse o Menu "
            "\"Cadastros Auxiliares\" itens:\r     \"Cadastro de Ordenadores de Despesas (por "
            "Unidade Orçamentária)\"\r     \"Cadastro de Gestores (por Unidade Orçamentária)\""));
        return false;
    }
    ClientDataset& cds = shell::dm->cdsAux;
    cds.close();
    // Second stage: units of positive non-extra commitments of the period for which more than one
    // ordinator's interval covers the commitment date, limited by the run's entity filter.
    cds.setCommandText(
        "SELECT DISTINCT   B.EMPRESA,   B.CODLO AS UNIDADE FROM   DESPES A   INNER JOIN DESDIS B "
        "    ON B.FICHA      = A.FICHA WHERE       (A.VADEM > 0)   AND (B.EXTRA = 'N')   AND "
        "(A.DATAE >= " +
        m_.sDtIni + " AND A.DATAE <= " + m_.sDtFim + ") " +
        m_.FiltroEmpresaColuna(QStringLiteral("B.EMPRESA")) + "  AND (SELECT COUNT(*) " +
        "             FROM MALDO_ORDENADOR Z " +
        "             INNER JOIN MALDO_AGENTEPOLITICO X ON Z.CODIGO_AG = X.CODIGO " +
        "                WHERE " + "                    (A.DATAE >= Z.DTINI) " +
        "                AND (A.DATAE <= Z.DTFIM) " +
        "                AND (Z.UNIDADE = B.CODLO)) > 1");
    cds.open();
    QString unidades;
    // The unit list is built and isEmpty read before closing, because the dataset's rows are gone
    // after close.
    for (cds.first(); !cds.eof(); cds.next())
        unidades += "[" + cds.fieldByName(QStringLiteral("UNIDADE")).asString() + "] ";
    const bool vazio = cds.isEmpty();
    cds.close();
    if (vazio) return true;
    m_.SetMsgErro(
        "Existem mais de um Ordenador de Despesa para a(s) Unidade(s) listadas "
        "abaixo:\r\n\r\n" +
        unidades + "\r\n\r\n" +
        "Corrija nesse módulo em \"Cadastro\" >\"Ordenadores por Unidade Orçamentária\"" +
        "\r\n\r\n" + "Operação será cancelada!");
    return false;
}

// ---------------------------------------------------------------------------- 13 to 15

bool ChecagensExportacao::verificaRestos() {
    LimparMensagens();
    cdsRESTOS.close();
    // Closed and reopened so the query runs again on every call.
    cdsRESTOS.open();
    if (cdsRESTOS.isEmpty()) return true;
    m_.SetMsgErro(QStringLiteral(
        "Existem Restos à Pagar com Data do Empenho Dentro do Exercício Atual!\rSerá Necessário "
        "Corrigir Essas Informações Antes de Continuar\r\rSerá Exibido a Seguir uma Lista com "
        "Todos Esses Empenhos Relacionados\rNão é Recomendado Continuar Sem Corrigir Esse "
        "Problema!"));
    m_.SetMsgPergunta(QStringLiteral(
        "Foi Encontrado Problemas nos Restos à Pagar!, Deseja Interromper a Exportação?"));
    // The header is filled only on failure, for the list of commitments that follows.
    preencheCabecalho(RelRestos);
    return false;
}

bool ChecagensExportacao::CONFRONTA_RECEITA_CONTAS_CONDIA_TCE() {
    const QString e = Entidade(m_.camposValidacao);
    // The accounts module's non-extra revenue of the entity in the period.
    const QString contas = Total(
        "SELECT CAST(SUM(VAREC) AS NUMERIC(14,2)) TOTAL FROM RECEIT INNER JOIN RECDIS ON "
        "RECDIS.FICHA=RECEIT.FICHA WHERE RECEIT.DTLAN>=" +
        m_.sDtIni + " AND RECEIT.DTLAN<=" + m_.sDtFim + " AND EXTRA='N' AND RECDIS.EMPRESA = " + e);
    // Credits minus debits on journal accounts 6212 and 6213, leaving out IE 32 to 34; the entity
    // is compared to UG as quoted text.
    const QString diario = Total(
        "SELECT CAST(SUM(CREDI)-SUM(DEBIT) AS NUMERIC(14,2)) TOTAL FROM CONDIA_TCE WHERE DATAE>=" +
        m_.sDtIni + " AND DATAE<=" + m_.sDtFim +
        " AND ((BALCO LIKE '6212%') OR (BALCO LIKE '6213%'))AND IE NOT IN ('32','33','34') AND "
        "UG = '" +
        e + "'");
    // The two totals are compared as formatted text, so totals equal to the cent match.
    if (contas == diario) return true;
    m_.SetMsgErro(
        "Receitas orçamentárias lançadas no periodo não estão atualizadas no diário "
        "Razão.\rEfetue novamente no diário razão os lançamentos de rotina do periodo! "
        "\r\r----------------TOTAL ORÇAMENTÁRIO DE RECEITAS---------------\rMÓDULO "
        "CONTAS           = " +
        contas + "\r" + "MÓDULO DIÁRIO-PCASP = " + diario + "\r" +
        "-------------------------------------------------------------");
    return false;
}

bool ChecagensExportacao::CONFRONTA_DESPESA_CONTAS_CONDIA_TCE() {
    const QString e = Entidade(m_.camposValidacao);
    // The commitments' total against the journal's debits minus credits on accounts starting
    // 52292, again leaving out IE 32 to 34.
    const QString contas = Total(
        "SELECT SUM(DESPES.VADEM)TOTAL FROM DESPES INNER JOIN DESDIS ON "
        "DESDIS.FICHA=DESPES.FICHA WHERE DESPES.DATAE>=" +
        m_.sDtIni + " AND DESPES.DATAE<=" + m_.sDtFim + " AND EXTRA='N' " +
        " AND VADEM<>0 AND DESDIS.EMPRESA = " + e);
    const QString diario =
        Total("SELECT SUM(DEBIT)-SUM(CREDI) TOTAL FROM CONDIA_TCE WHERE DATAE>=" + m_.sDtIni +
              " AND DATAE<=" + m_.sDtFim +
              " AND BALCO LIKE '52292%' AND IE NOT IN ('32','33','34') AND UG = " + e);
    if (contas == diario) return true;
    m_.SetMsgErro(
        "Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão atualizadas no "
        "diário Razão. \rEfetue novamente no diário razão os lançamentos de rotina do "
        "periodo!\r\r-------------TOTAL ORÇAMENTÁRIO DE DESPESAS "
        "EMPENHADAS-----------\rMÓDULO CONTAS           = " +
        contas + "\r" + "MÓDULO DIÁRIO-PCASP = " + diario + "\r" +
        "-----------------------------------------------------------------");
    return false;
}

// ---------------------------------------------------------------------------- 16 and 17

bool ChecagensExportacao::verificaBalancete() {
    LimparMensagens();
    const QString mes = m_.MesDoPeriodo();
    // The entities sharing the unit code are walked in the module's cdsAux while each count uses a
    // scratch query, so the counts never move the loop's cursor.
    ClientDataset& entidades = m_.cdsAux;
    entidades.close();
    entidades.setCommandText("SELECT EMPRESA FROM TABEMPRESA WHERE CODAUDESP = " +
                             Unidade(m_.camposValidacao) + " order by 1");
    entidades.open();
    QStringList semBalancete;
    for (entidades.first(); !entidades.eof(); entidades.next()) {
        const QString g =
            QString::number(entidades.fieldByName(QStringLiteral("EMPRESA")).asInteger());
        const qlonglong balancete =
            Contagem(qrAtualiza(),
                     "SELECT COUNT(*) AS TOT FROm CONPLA_TCE_MES WHERE CONPLA_TCE_MES.MES = '" +
                         mes + "' AND CONPLA_TCE_MES.UG = " + g,
                     "TOT");
        // The journal count runs only when the month has no balance rows; an entity with no
        // routine entries (IE above 3) is not listed.
        if (balancete == 0 &&
            Contagem(shell::dm->qrAux,
                     "SELECT COUNT(*) AS TOT FROm CONDIA_TCE WHERE IE > 3 AND UG = " + g,
                     "TOT") > 0)
            semBalancete << g;
    }
    entidades.close();
    if (semBalancete.isEmpty()) return true;
    m_.SetMsgErro("Não foi encontrado o Balancete Mensal para a(s) entidade(s): \r(" +
                  semBalancete.join(QStringLiteral(", ")) + ")" + "\r" + "\r" +
                  "Recalcule os Balancetes no Diário antes de Gerar o Arquivos para o SAGRES");
    return false;
}

// The two working tables of the bank-account check, rebuilt empty.
void ChecagensExportacao::criaContas() {
    // The filter left by an earlier verificaContas is removed before the table is rebuilt.
    cdsXMLConta.setFilter(nullptr);
    cdsXMLConta.close();
    cdsXMLConta.fieldDefs() = {Texto("sagres", 60), Texto("conta", 60),   Texto("contac", 60),
                               Texto("banco", 10),  Texto("agencia", 10), Texto("recur", 60),
                               Texto("empresa", 10)};
    // The index on the normalised number lets locate find an earlier account with the same number
    // and orders the report by number.
    cdsXMLConta.addIndex(QStringLiteral("sagres"), {QStringLiteral("sagres")});
    cdsXMLConta.createDataSet();
    cdsXMLConta.setIndexName(QStringLiteral("sagres"));
    cdsXMLContaErro.close();
    cdsXMLContaErro.fieldDefs() = {Texto("sagres", 60)};
    cdsXMLContaErro.createDataSet();
}

bool ChecagensExportacao::verificaContas() {
    LimparMensagens();
    // Rebuilding empties both tables, so accounts from an earlier call are never counted as
    // duplicates.
    criaContas();
    ClientDataset& contas = m_.cdsAux;
    contas.close();
    // Accounts whose BALCO_TCE starts with 111110100 are left out; the run's entity filter
    // applies.
    contas.setCommandText(
        "SELECT  DESCON.CONTA, DESCON.BANCO, DESCON.AGENCIA, DESCON.RECUR,  DESCON.BALCO_TCE, "
        "DESCON.EMPRESA, DESCON.CONTAC, DESCON.CLASSPI,  TABEMPRESA.CODAUDESP FROM DESCON INNER "
        "JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESCON.EMPRESA WHERE DESCON.BALCO_TCE NOT LIKE "
        "'111110100%' " +
        m_.FiltroEmpresa(QStringLiteral("DESCON")));
    contas.open();
    QSet<QString> duplicadas;
    for (contas.first(); !contas.eof(); contas.next()) {
        const QString conta = contas.fieldByName(QStringLiteral("CONTA")).asString();
        // Accounts are compared by this normalised 12-digit number, not by the text typed, so two
        // spellings of one number collide.
        const QString k = sagres::CampoNumerico(sagres::FormataNumeroComDigito(conta), 12);
        // Looked up before appending: the first account of a number is not logged in
        // cdsXMLContaErro, while each later one is.
        if (cdsXMLConta.locate(QStringLiteral("sagres"), k)) {
            cdsXMLContaErro.append();
            cdsXMLContaErro.fieldByName(QStringLiteral("sagres")).setValue(k);
            cdsXMLContaErro.post();
            duplicadas.insert(k);
        }
        // Every account is appended, duplicated or not, so the report below can show all accounts
        // that share a number.
        cdsXMLConta.append();
        auto campo = [&](const char* destino, const char* origem) {
            cdsXMLConta.fieldByName(QString::fromLatin1(destino))
                .setValue(contas.fieldByName(QString::fromLatin1(origem)).asString());
        };
        cdsXMLConta.fieldByName(QStringLiteral("sagres")).setValue(k);
        campo("conta", "CONTA");
        campo("contac", "CONTAC");
        campo("banco", "BANCO");
        campo("agencia", "AGENCIA");
        campo("recur", "RECUR");
        campo("empresa", "EMPRESA");
        cdsXMLConta.post();
    }
    contas.close();
    if (duplicadas.isEmpty()) return true;

    // Every account of a duplicated number, in the order of the number.
    const int iSagres = cdsXMLConta.fieldIndex(QStringLiteral("sagres"));
    // The filter keeps the rows whose number is in the duplicated set, so both the first account
    // and its repeats appear.
    cdsXMLConta.setFilter([duplicadas, iSagres](const ClientDataset& ds) {
        return duplicadas.contains(platform::sql::valueToString(ds.fieldValue(iSagres)));
    });
    cdsXMLConta.first();
    if (cdsXMLConta.isEmpty()) return true;
    m_.SetMsgErro(QStringLiteral(
        "Foram encontrado contas bancárias em duplicidade, é de estrema importância eliminar essa "
        "duplicidade, \rpara tanto será necessário alterar uma ou mais contas para que assim "
        "possam ficar diferentes.\r\rA seguir será demostrado um relatório com as contas "
        "bancárias que \restão nessa situação"));
    m_.SetMsgPergunta(QStringLiteral("Deseja interromper a exportação dos Arquivos ?"));
    preencheCabecalho(RelContas);
    return false;
}
