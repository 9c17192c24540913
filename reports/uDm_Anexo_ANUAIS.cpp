#include "reports/uDm_Anexo_ANUAIS.h"

#include "reports/TdmAnexo.h"

using platform::sql::FieldType;

TdmAnexo_ANUAIS::TdmAnexo_ANUAIS()
    : descricao_({{"TPEM", 20},     {"INSMF", 20},     {"NOME", 20},     {"PODER", 20},
                  {"ORGAO", 20},    {"UNIDADE", 20},   {"FUNCAO", 20},   {"SUBFUNCAO", 20},
                  {"PROGRAMA", 20}, {"PROJATIV", 20},  {"ELEMENTO", 20}, {"DESDOBRO", 20},
                  {"VINGRUPO", 20}, {"VINCODIGO", 20}, {"PRODU", 255},   {"NUMLIC", 7},
                  {"CONTRATO", 7},  {"CHEQN", 8},      {"BANCO", 3},     {"AGENCIA", 6},
                  {"CONTA", 12},    {"CONTAC", 16}}) {
    platform::sql::FieldDef nempg = TdmAnexo::Campo("NEMPG", FieldType::Integer);
    nempg.required = true;
    QSITUACAO.fieldDefs() = {
        TdmAnexo::Campo("PKEMP", FieldType::Integer),  nempg,
        TdmAnexo::Campo("NUMSUB", FieldType::Integer), TdmAnexo::Campo("DATAE", FieldType::Date),
        TdmAnexo::Campo("V", FieldType::Money),        TdmAnexo::Campo("L", FieldType::Money),
        TdmAnexo::Campo("P", FieldType::Money)};
    descricao_.Liga(QSITUACAO);
}

void TdmAnexo_ANUAIS::preparaDadosPlanilha(const QString& Categoria, int Tipo,
                                           const QDate& DataInicial, const QDate& DataFinal) {
    if (!shell::dm->qrCliente.active()) shell::dm->qrCliente.open();
    const QString condicoes =
        SituacaoEmpenhos::Condicoes(Tipo) + SituacaoEmpenhos::CondicaoCategoria(Categoria);
    const bool categoria = !SituacaoEmpenhos::CondicaoCategoria(Categoria).isEmpty();

    QSITUACAO.close();
    LOOKUP.close();
    LOOKUP.setCommandText(SituacaoEmpenhos::DescricaoAnual(condicoes));
    LOOKUP.setParam(QStringLiteral("FIM"), DataFinal);
    if (categoria)
        LOOKUP.setParam(QStringLiteral("CATEGORIA"), SituacaoEmpenhos::PadraoCategoria(Categoria));
    LOOKUP.open();
    descricao_.Carrega(LOOKUP);

    QSITUACAO.setCommandText(SituacaoEmpenhos::Eventos(condicoes));
    QSITUACAO.setParam(QStringLiteral("FIM"), DataFinal);
    QSITUACAO.setParam(QStringLiteral("INICIO"), DataInicial);
    if (categoria)
        QSITUACAO.setParam(QStringLiteral("CATEGORIA"),
                           SituacaoEmpenhos::PadraoCategoria(Categoria));
    QSITUACAO.open();
}
