/*
 * SQL text and field layouts for the commitment status reports. Condicoes and CondicaoCategoria
 * give " AND …" fragments that Eventos, Descricao and DescricaoAnual append to their WHERE
 * clauses. DefineEventos gives the event dataset the fields that Eventos selects.
 * DescricaoEmpenhos adds calculated text fields to that dataset. Carrega must fill its cache from
 * a description dataset first, and each event row then looks up its own PKEMP there.
 */
#include "reports/SituacaoEmpenhos.h"

#include <stdexcept>

#include "reports/TdmAnexo.h"
#include "shell/PeriodoMes.h"

QString SituacaoEmpenhos::Condicoes(int tipo) {
    switch (tipo) {
        case Orcamentarios:
            return QStringLiteral(" AND DESDIS.EXTRA='N'");
        case ExtraOrcamentarios:
            return QStringLiteral(" AND DESDIS.EXTRA='S' AND DESDIS.BALCO NOT LIKE '3211%'");
        case RestosAPagar:
            return QStringLiteral(" AND DESDIS.EXTRA='S' AND DESDIS.BALCO LIKE '3211%'");
        case Todos:
            return {};
        default:
            // A type outside the four cases throws instead of returning an unfiltered clause.
            throw std::invalid_argument("tipo de empenho desconhecido");
    }
}

QString SituacaoEmpenhos::CondicaoCategoria(const QString& categoria) {
    // A blank category adds no clause, so :CATEGORIA appears in the SQL only when a category is
    // given.
    if (categoria.trimmed().isEmpty()) return {};
    return QStringLiteral(
        " AND COALESCE(DESPES.CATEC, DESPES.CATEC_ANT) LIKE CAST(:CATEGORIA AS VARCHAR(40))");
}

QString EspacoParaSublinhado(const QString& texto) { return QString(texto).replace(u' ', u'_'); }

QString SituacaoEmpenhos::PadraoCategoria(const QString& categoria) {
    // In LIKE, '_' matches any single character and '%' any tail. So "33 90" becomes "33_90%",
    // which also matches "33.90…".
    return EspacoParaSublinhado(categoria) + u'%';
}

QString SituacaoEmpenhos::Eventos(const QString& condicoes) {
    // :FIM goes to CALCULA_SITUACAO and :INICIO is the lower bound on DATAE. V, L and P are the
    // per-group sums of VADEM, VALIQ and VAPAG.
    return QStringLiteral(
               "SELECT A.PKEMP,DESPES.NEMPG,A.NUMSUB,A.DATAE,SUM(A.VADEM)V,SUM(A.VALIQ)L,"
               "SUM(A.VAPAG)P FROM CALCULA_SITUACAO(:FIM)A "
               "INNER JOIN DESPES ON DESPES.PKEMP=A.PKEMP "
               "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
               "WHERE A.DATAE>=:INICIO") +
           condicoes +
           QStringLiteral(" GROUP BY A.PKEMP,DESPES.NEMPG,A.NUMSUB,A.DATAE ORDER BY DESPES.NEMPG");
}

QString SituacaoEmpenhos::Descricao(const QString& condicoes) {
    return QStringLiteral(
               "SELECT DESPES.PKEMP,DESPES.TPEM,DESFOR.INSMF,DESFOR.NOME,DESDIS.PODER,"
               "DESDIS.ORGAO,DESDIS.UNIDADE,DESDIS.FUNCAO,DESDIS.SUBFUNCAO,DESDIS.PROGRAMA,"
               "DESDIS.PROJATIV, DESPES.ELEMENTO,DESPES.DESDOBRO,DESPES.VINGRUPO,"
               "DESPES.VINCODIGO,DESPES.PRODU FROM DESPES "
               "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
               "INNER JOIN DESFOR ON DESFOR.CODIF=DESPES.CODIF "
               "WHERE DESPES.DATAE<=:FIM") +
           condicoes;
}

QString SituacaoEmpenhos::DescricaoAnual(const QString& condicoes) {
    return QStringLiteral(
               "SELECT DESPES.PKEMP,DESPES.TPEM,DESFOR.INSMF,DESFOR.NOME,DESDIS.PODER,"
               "DESDIS.ORGAO,DESDIS.UNIDADE,DESDIS.FUNCAO,DESDIS.SUBFUNCAO,DESDIS.PROGRAMA,"
               "DESDIS.PROJATIV,DESPES.ELEMENTO,DESPES.DESDOBRO,DESPES.VINGRUPO,"
               "DESPES.VINCODIGO,CAST(SUBSTRING(DESPES.PRODU FROM 1 FOR 255) AS VARCHAR(255)) "
               "\"PRODU\",DESPES.PROCLIC AS NUMLIC,DESPES.CONTRATO,RATEIO_PAGAMENTO.CHEQN,"
               "DESCON.BANCO,DESCON.AGENCIA,DESCON.CONTA,DESCON.CONTAC FROM DESPES "
               "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
               "INNER JOIN DESFOR ON DESFOR.CODIF=DESPES.CODIF "
               "LEFT JOIN RATEIO_PAGAMENTO ON RATEIO_PAGAMENTO.PKEMP=DESPES.PKEMP "
               "LEFT JOIN DESCON ON DESCON.CONTA=RATEIO_PAGAMENTO.CONTA "
               "WHERE DESPES.DATAE<=:FIM") +
           condicoes;
}

void SituacaoEmpenhos::DefineEventos(platform::sql::ClientDataset& eventos) {
    using platform::sql::FieldType;
    platform::sql::FieldDef nempg = TdmAnexo::Campo("NEMPG", FieldType::Integer);
    nempg.required = true;
    // The names and order match the columns of Eventos. NEMPG is the only field marked required.
    eventos.fieldDefs() = {
        TdmAnexo::Campo("PKEMP", FieldType::Integer),  nempg,
        TdmAnexo::Campo("NUMSUB", FieldType::Integer), TdmAnexo::Campo("DATAE", FieldType::Date),
        TdmAnexo::Campo("V", FieldType::Money),        TdmAnexo::Campo("L", FieldType::Money),
        TdmAnexo::Campo("P", FieldType::Money)};
}

std::pair<QDate, QDate> SituacaoEmpenhos::Periodo(int mes, int ano) {
    // A month outside 1–12 is rejected before the period is built.
    if (!QDate(ano, mes, 1).isValid()) throw std::invalid_argument("mês de referência inválido");
    const shell::PeriodoMes periodo(mes, ano, shell::InicioJaneiro::DiaSegundo);
    return {periodo.inicio(), periodo.fim()};
}

std::vector<DescricaoEmpenhos::Campo> DescricaoEmpenhos::Comuns(int historico) {
    std::vector<Campo> r;
    // Fourteen fields of width 20, then PRODU with the caller's width. This order is also the
    // order of each cached value list.
    for (const char* nome :
         {"TPEM", "INSMF", "NOME", "PODER", "ORGAO", "UNIDADE", "FUNCAO", "SUBFUNCAO", "PROGRAMA",
          "PROJATIV", "ELEMENTO", "DESDOBRO", "VINGRUPO", "VINCODIGO"})
        r.push_back({nome, 20});
    r.push_back({"PRODU", historico});
    return r;
}

void DescricaoEmpenhos::Liga(platform::sql::ClientDataset& eventos) {
    // Each description field is added as a calculated field, so its value comes from onCalcFields
    // rather than from the query.
    for (const Campo& c : campos_) {
        platform::sql::FieldDef f;
        f.name = QString::fromLatin1(c.nome);
        f.size = c.largura;
        f.calculated = true;
        eventos.addField(f);
    }
    eventos.onCalcFields = [this](platform::sql::ClientDataset& ds) {
        const QStringList valores =
            linhas_.value(int(ds.fieldByName(QStringLiteral("PKEMP")).asInteger()));
        for (size_t i = 0; i < campos_.size(); ++i)
            ds.fieldByName(QString::fromLatin1(campos_[i].nome))
                .setValue(valores.value(qsizetype(i)).left(campos_[i].largura));
    };
}

void DescricaoEmpenhos::Carrega(platform::sql::Dataset& descricao) {
    linhas_.clear();
    for (descricao.first(); !descricao.eof(); descricao.next()) {
        const int pkemp = int(descricao.fieldByName(QStringLiteral("PKEMP")).asInteger());
        // Only the first row of each PKEMP is cached, so later rows of the same commitment are
        // ignored.
        if (linhas_.contains(pkemp)) continue;
        QStringList valores;
        for (const Campo& c : campos_)
            valores << descricao.fieldByName(QString::fromLatin1(c.nome)).asString();
        linhas_.insert(pkemp, valores);
    }
}
