/*
 * Builds the statement of funds tied to health and education from the block table kBlocos.
 * Instrucao turns the blocks of one statement number into selects joined by UNION ALL. imprime
 * runs statements 1 and 2 under SAÚDE and 3 under EDUCAÇÃO, passing each result to
 * GravarRegistrosAnexoXVIII. That function copies every row into atual_ and calls
 * IncluirRegistroAnexoXVIII, which adds it to a matching line of cdsAuxAnexoXVIII or appends a new
 * one. The folded lines are ordered by group and kind and printed, and ComMovimento decides the
 * no-movement message.
 */
#include "reports/uDm_Anexo_XVIII.h"

#include <QScopeGuard>
#include <exception>

#include "platform/sql/Errors.h"
#include "shell/BaseDados.h"
#include "shell/funcoes.h"

using platform::sql::FieldType;
using platform::sql::Money;

namespace {

// How a block's expense sub-selects keep to the budget lines.
enum class Extra {
    Coalesce,  // coalesce(Y.EXTRA, 'N') = 'N'
    Igual      // Y.EXTRA = 'N' (a line whose EXTRA is null is left out)
};

// One block of a statement: a select over the fund links whose court source code meets
// `fontes`, or, without patterns, one fixed row of zeros.
struct Bloco {
    int instrucao;        // 1 and 2 health, 3 education
    const char* tipo;     // the kind of source
    int id;               // its place in the group
    const char* nome;     // the line's name; nullptr: the fund link's own name
    const char* padroes;  // revenue codes (without dots) the transfers match; nullptr: fixed row
    Extra extra;
    const char* fontes;  // condition on A.VINCODIGO_TCE
};

// The revenue patterns shared by seven SUS blocks. TextoBloco splits the list on commas and trims
// each pattern.
const char* const kSus = "17180311%, 1321%";

// clang-format off
const Bloco kBlocos[] = {
    {1, "SUS", 1, "SUS - Atenção Básica", kSus, Extra::Coalesce, "IN('212')"},
    {1, "SUS", 1, "SUS - Atenção de média e alta complexidade - Teto Financeiro", kSus, Extra::Coalesce, "IN('213')"},
    {1, "SUS", 1, "SUS - Atenção de média e alta complexidade", kSus, Extra::Coalesce, "IN('214')"},
    {1, "SUS", 1, "SUS - Vigilância em saúde", kSus, Extra::Coalesce, "IN('215')"},
    {1, "SUS", 1, "SUS - Assistência farmacêutica", kSus, Extra::Coalesce, "IN('216')"},
    {1, "SUS", 1, "SUS - Gestao do SUS", kSus, Extra::Coalesce, "IN('217')"},
    {1, "SUS", 1, "SUS - Investimentos na rede de serviços saúde", "24180311%", Extra::Coalesce, "IN('218')"},
    {1, "SUS", 1, "SUS - SUS - Outras / Não regulamentadas por bloco de financiamento", kSus, Extra::Coalesce, "IN('219')"},
    {1, "SUS", 2, "SUS - Saúde da Família", nullptr, Extra::Coalesce, nullptr},
    {2, "CONVÊNIOS", 3, nullptr, "17281011%, 17181011%, 1321%, 24181011%, 24280311%", Extra::Igual, "= '220'"},
    {2, "OUTROS RECURSOS VINCULADOS", 4, nullptr, "16300111%, 21180121%, 21280121%, 13410211%, 17189911%, 24181011%, 1321%", Extra::Igual, "IN ('211', '290')"},
    {2, "OUTROS RECURSOS VINCULADOS", 4, nullptr, "16300111%", Extra::Igual, "IN ('221')"},
    {2, "OUTROS RECURSOS VINCULADOS", 4, nullptr, "21180121%", Extra::Igual, "IN ('230')"},
    {2, "OUTROS RECURSOS VINCULADOS", 4, nullptr, "171802%", Extra::Igual, "IN ('240')"},
    {3, "FNDE", 1, "FNDE", nullptr, Extra::Coalesce, nullptr},
    {3, "FNDE", 2, "FNDE - Salário Educação", "17180511%, 1321%, 175801%", Extra::Coalesce, "= '115'"},
    {3, "FNDE", 3, "FNDE - PNAE", "17180531%, 77180531%, 1321%, 175801%", Extra::Coalesce, "= '117'"},
    {3, "FNDE", 4, nullptr, "1758021%, 17180521%, 77180521%, 17180541%, 77180541%, 17180591%, 77180591%, 1321%, 175801%", Extra::Coalesce, "IN('112','113','114','116','118','119')"},
    {3, "CONVÊNIOS", 5, nullptr, "17181021%, 17281021%, 17381021%, 24281021%, 24280511%, 24381021%, 1321%, 175801%", Extra::Igual, "IN('120')"},
    {3, "OUTROS RECURSOS VINCULADOS", 6, nullptr, "21280111%, 21180111%, 13410211%, 24180511%, 24181021%, 24280511%, 17381091%, 17389911%, 1321%, 175801%", Extra::Igual, "IN('121','130','140','190')"},
};
// clang-format on

QString U8(const char* s) { return QString::fromUtf8(s); }

// The text of an error, as the data-access layer words it.
QString TextoDoErro(const std::exception& e) {
    // An error of the data-access layer gives its own message; any other exception gives what(),
    // read in the local 8-bit encoding. Both are trimmed.
    const auto* erro = dynamic_cast<const platform::sql::Error*>(&e);
    return (erro ? erro->message() : QString::fromLocal8Bit(e.what())).trimmed();
}

QString Literal(const QString& texto) {
    // Doubles every single quote inside the text and wraps it in quotes, so O'Neil becomes
    // 'O''Neil'.
    return u'\'' + QString(texto).replace(u'\'', "''") + u'\'';
}

// A sum of the fund link's movement, restricted to the budget lines and the period.
QString Soma(const QString& valor, const QString& origem, const QString& vinculo,
             const QString& condicao, const QString& data, const QString& ini, const QString& fim) {
    // The link columns are matched on the alias named by vinculo: RECDIS (Y) for revenue, DESPES
    // (Z) for expenses. COALESCE makes a fund link without movement sum to 0.00 instead of null.
    return "(SELECT CAST(COALESCE(SUM(" + valor + "),0.00) AS NUMERIC(14,2)) FROM " + origem +
           " WHERE " + vinculo + ".VINGRUPO = A.VINGRUPO AND " + vinculo +
           ".VINCODIGO = A.VINCODIGO AND " + condicao + " AND " + data + " BETWEEN " + ini +
           " AND " + fim + ")";
}

QString TextoBloco(const Bloco& b, const QString& ini, const QString& fim) {
    // TIPO and ID are written as quoted text, so ID 4 comes back as the string '4'.
    const QString cabeca =
        "SELECT '" + U8(b.tipo) + "' AS TIPO, '" + QString::number(b.id) + "' AS ID, ";
    // A block without patterns yields exactly one row from rdb$database, with VINCODIGO_TCE '0',
    // its fixed name and four zero amounts. Statements 1 and 3 each hold one such block.
    if (!b.padroes)
        return cabeca + "'0' AS VINCODIGO_TCE, '" + U8(b.nome) +
               "' AS VINCODIGONOME, CAST(0.00 AS NUMERIC(14,2)) AS RECEITA_TRANSF, "
               "CAST(0.00 AS NUMERIC(14,2)) AS EMPENHADO, CAST(0.00 AS NUMERIC(14,2)) AS "
               "LIQUIDADO, CAST(0.00 AS NUMERIC(14,2)) AS PAGO from rdb$database";

    QStringList codigos;
    // "17180311%, 1321%" becomes two REPLACE(Y.CODRE,'.','') LIKE tests joined by "or". Dots are
    // stripped from the revenue code before matching, so the patterns carry none.
    for (const QString& p : QString::fromLatin1(b.padroes).split(u','))
        codigos << "REPLACE(Y.CODRE,'.','') LIKE '" + p.trimmed() + "'";
    // Only the three expense sums follow the block's Extra rule; the revenue sum always uses the
    // coalesce form.
    const QString despesa =
        b.extra == Extra::Coalesce ? "coalesce(Y.EXTRA, 'N') = 'N'" : "Y.EXTRA = 'N'";
    // A null name takes each fund link's own name, so one block can give several lines.
    const QString nome = b.nome ? "'" + U8(b.nome) + "'" : QStringLiteral("A.VINCODIGONOME");
    // The block's condition is appended as it stands: "IN('212')" gives "WHERE A.VINCODIGO_TCE
    // IN('212')".
    return cabeca + "A.VINCODIGO_TCE, " + nome + " AS VINCODIGONOME, " +
           Soma("Z.VAREC", "RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA", "Y",
                "coalesce(Y.EXTRA, 'N') = 'N' AND (" + codigos.join(" or ") + ")", "Z.DTLAN", ini,
                fim) +
           " AS RECEITA_TRANSF, " +
           Soma("Z.VADEM", "DESPES Z INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA", "Z", despesa,
                "Z.DATAE", ini, fim) +
           " AS EMPENHADO, " +
           Soma("V.VADEM",
                "VIEWLIQ V INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP INNER JOIN DESDIS Y ON "
                "Y.FICHA = Z.FICHA",
                "Z", despesa, "V.DATAE", ini, fim) +
           " AS LIQUIDADO, " +
           Soma("V.VAPAG",
                "VIEWVAPAG V INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP INNER JOIN DESDIS Y ON "
                "Y.FICHA = Z.FICHA",
                "Z", despesa, "V.DTPAG", ini, fim) +
           " AS PAGO FROM VINCODIGO A WHERE A.VINCODIGO_TCE " + QString::fromLatin1(b.fontes);
}

// Group names. IncluirRegistroAnexoXVIII gives IDGRUPO 1 to SAÚDE and 2 to any other group.
const char* const kSaude = "SAÚDE";
const char* const kEducacao = "EDUCAÇÃO";

}  // namespace

QString TdmAnexo_XVIII::Instrucao(int numero, const QString& inicio, const QString& fim) {
    // The bounds are read as dates and written back, so nothing but a date reaches the text.
    const QString ini = Literal(LeData(inicio).toString(QStringLiteral("dd.MM.yyyy")));
    const QString f = Literal(LeData(fim).toString(QStringLiteral("dd.MM.yyyy")));
    QStringList blocos;
    // Statement 1 gathers nine blocks, statement 2 five and statement 3 six; a number with no
    // block gives an empty text.
    for (const Bloco& b : kBlocos)
        if (b.instrucao == numero) blocos << TextoBloco(b, ini, f);
    return blocos.join(QStringLiteral(" UNION ALL "));
}

TdmAnexo_XVIII::Resultado TdmAnexo_XVIII::IncluirRegistroAnexoXVIII(const QString& Grupo) {
    Resultado r;
    platform::sql::ClientDataset& cds = cdsAuxAnexoXVIII;
    try {
        // The group is part of the key: a health line and an education line of the same
        // kind and name stay apart.
        if (cds.locate(
                {QStringLiteral("GRUPO"), QStringLiteral("TIPO"), QStringLiteral("VINCODIGONOME")},
                {Grupo, atual_.tipo, atual_.nome})) {
            // Lines match on group, kind and name. Two rows of "OUTROS RECURSOS VINCULADOS" with
            // one name and receipts 100 and 50 end as one line of 150. The line keeps the ID and
            // VINCODIGO_TCE of the row that appended it.
            cds.edit();
            PoeValor(cds, "RECEITA_TRANSF", Valor(cds, "RECEITA_TRANSF") + atual_.receita);
            PoeValor(cds, "EMPENHADO", Valor(cds, "EMPENHADO") + atual_.empenhado);
            PoeValor(cds, "LIQUIDADO", Valor(cds, "LIQUIDADO") + atual_.liquidado);
            PoeValor(cds, "PAGO", Valor(cds, "PAGO") + atual_.pago);
        } else {
            cds.append();
            cds.fieldByName(QStringLiteral("GRUPO")).setValue(Grupo);
            cds.fieldByName(QStringLiteral("IDGRUPO")).setValue(Grupo == U8(kSaude) ? 1 : 2);
            cds.fieldByName(QStringLiteral("TIPO")).setValue(atual_.tipo);
            cds.fieldByName(QStringLiteral("ID")).setValue(atual_.id);
            cds.fieldByName(QStringLiteral("VINCODIGO_TCE")).setValue(atual_.tce);
            cds.fieldByName(QStringLiteral("VINCODIGONOME")).setValue(atual_.nome);
            PoeValor(cds, "RECEITA_TRANSF", atual_.receita);
            PoeValor(cds, "EMPENHADO", atual_.empenhado);
            PoeValor(cds, "LIQUIDADO", atual_.liquidado);
            PoeValor(cds, "PAGO", atual_.pago);
        }
        cds.post();
    } catch (const std::exception& e) {
        // A failed step can leave the record in edit or insert; cancelling drops the half-written
        // amounts before the failure is reported.
        if (cds.state() != platform::sql::DatasetState::Browse &&
            cds.state() != platform::sql::DatasetState::Inactive)
            cds.cancel();
        r.sucesso = false;
        const QString causa = TextoDoErro(e);
        r.mensagem = U8("Erro gravando registros do Anxo XVIII \r\r(") +
                     "Erro gravando registros do Anexo XVIII, Grupo : " + Grupo + "\r\r(" + causa +
                     "))";
    }
    return r;
}

TdmAnexo_XVIII::Resultado TdmAnexo_XVIII::GravarRegistrosAnexoXVIII(const QString& Grupo) {
    Resultado r;
    platform::sql::ClientDataset& q = qrAnexoXVIII;
    try {
        for (q.first(); !q.eof(); q.next()) {
            // Reset per row, since IncluirRegistroAnexoXVIII reads nothing but atual_.
            atual_ = {};
            atual_.tipo = q.fieldByName(QStringLiteral("TIPO")).asString().trimmed();
            // ID arrives as quoted text such as '4' and becomes 4; text that is not a number gives
            // 0.
            atual_.id = int(q.fieldByName(QStringLiteral("ID")).asString().trimmed().toInt());
            atual_.tce = q.fieldByName(QStringLiteral("VINCODIGO_TCE")).asString();
            atual_.nome = q.fieldByName(QStringLiteral("VINCODIGONOME")).asString().trimmed();
            // Zero and negative sums leave the amount at zero.
            const auto positivo = [&q](const char* campo) {
                const Money v = Valor(q, campo);
                return v > Money() ? v : Money();
            };
            atual_.receita = positivo("RECEITA_TRANSF");
            atual_.empenhado = positivo("EMPENHADO");
            atual_.liquidado = positivo("LIQUIDADO");
            atual_.pago = positivo("PAGO");
            const Resultado inclusao = IncluirRegistroAnexoXVIII(Grupo);
            // The inclusion's message is shown here and the remaining rows of this statement are
            // skipped.
            if (!inclusao.sucesso) {
                funcoes::Mensagem(inclusao.mensagem, funcoes::TipoMensagem::Erro);
                break;
            }
        }
    } catch (const std::exception& e) {
        // Failures while moving through or reading the statement's rows land here, with the group
        // in the message.
        r.sucesso = false;
        r.mensagem = "Erro gravando registros do Anexo XVIII, Grupo : " + Grupo + "\r\r(" +
                     TextoDoErro(e) + ")";
    }
    return r;
}

bool TdmAnexo_XVIII::ComMovimento() {
    platform::sql::ClientDataset& cds = cdsAuxAnexoXVIII;
    // Reads the values by row index without moving the cursor and stops at the first non-zero
    // amount; no lines gives false.
    for (int i = 0; i < cds.recordCount(); ++i)
        for (const char* campo : {"RECEITA_TRANSF", "EMPENHADO", "LIQUIDADO", "PAGO"})
            if (!platform::sql::valueToMoney(
                     cds.valueAt(i, cds.fieldIndex(QString::fromLatin1(campo))))
                     .isZero())
                return true;
    return false;
}

void TdmAnexo_XVIII::imprime() {
    platform::sql::ClientDataset& cds = cdsAuxAnexoXVIII;
    // Runs on every exit, so the client query, the statement and the folded lines close even when
    // a step throws.
    const auto fecha = qScopeGuard([this, &cds] {
        shell::dm->qrCliente.close();
        qrAnexoXVIII.close();
        cds.close();
    });

    relatorio.loadLayout(QStringLiteral(":/forms/reports/TdmAnexo_XVIII.json"));
    relatorio.label(QStringLiteral("Titulo"))
        .setCaption(U8("DEMONSTRATIVO DOS RECURSOS VINCULADOS ÀS FUNÇÕES EDUCAÇÃO E SAÚDE POR "
                       "FONTE DE RECURSOS"));
    // The bounds print as given, joined by " á ", in the PeriodoRef label.
    PreencheRotulos(relatorio, DTAINICIO + U8(" á ") + DTAFIM, Assinaturas::Duas,
                    QStringLiteral("PeriodoRef"));

    const QString instrucoes[] = {Instrucao(1, DTAINICIO, DTAFIM), Instrucao(2, DTAINICIO, DTAFIM),
                                  Instrucao(3, DTAINICIO, DTAFIM)};

    // Closed and redefined before createDataSet, so each run starts from an empty table.
    cds.close();
    cds.fieldDefs() = {
        Campo("GRUPO", FieldType::String, 10),        Campo("IDGRUPO", FieldType::Integer),
        Campo("TIPO", FieldType::String, 30),         Campo("ID", FieldType::Integer),
        Campo("VINCODIGO_TCE", FieldType::String, 4), Campo("VINCODIGONOME", FieldType::String, 40),
        Campo("RECEITA_TRANSF", FieldType::Money),    Campo("EMPENHADO", FieldType::Money),
        Campo("LIQUIDADO", FieldType::Money),         Campo("PAGO", FieldType::Money)};
    cds.createDataSet();

    // Statements 1 and 2 fold into the same SAÚDE group, so lines of equal kind and name from both
    // add up.
    const char* const grupos[] = {kSaude, kSaude, kEducacao};
    for (int i = 0; i < 3; ++i) {
        qrAnexoXVIII.close();
        qrAnexoXVIII.setCommandText(instrucoes[i]);
        qrAnexoXVIII.open();
        // A statement without rows is skipped. A failing one shows its message, and the loop goes
        // on to the next.
        if (qrAnexoXVIII.isEmpty()) continue;
        const Resultado r = GravarRegistrosAnexoXVIII(U8(grupos[i]));
        if (!r.sucesso) funcoes::Mensagem(r.mensagem, funcoes::TipoMensagem::Erro);
    }
    // Health before education, then by the kind's place in the group.
    cds.setIndexFieldNames(QStringLiteral("IDGRUPO;ID"));
    cds.first();

    relatorio.setPipeline(QStringLiteral("ppDBPipelineAuxAnexoXVIII"), cds);
    // The built-in layout leaves ppVariable1 unbound; a user layout binds it. Every
    // statement holds a fixed row, so the folded lines are never empty: a period without
    // movement is one whose lines hold no amount.
    if (CarregaLayout(relatorio, QStringLiteral("ORVIK_FrmAnexo_XVIII.RTM"))) {
        // Evaluated once, after all folding, and captured by value.
        const bool semMovimento = !ComMovimento();
        relatorio.onCalc(
            QStringLiteral("ppVariable1"),
            [semMovimento](platform::report::Variable& v, const platform::report::Row&) {
                v.setValue(semMovimento ? U8("Sem Movimento no Período") : QString());
            });
    }
    Visualiza(relatorio);
}
