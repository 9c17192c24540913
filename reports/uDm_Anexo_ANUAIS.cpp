/*
 * Prepares the yearly commitments sheet by filling two query datasets. LOOKUP reads every
 * commitment's description up to the end date and hands it to descricao_. QSITUACAO then lists the
 * events between the start and end dates under the same kind and category conditions. The
 * constructor registers QSITUACAO's events and links descricao_ to it, so the descriptions must be
 * loaded before QSITUACAO is reopened.
 */
#include "reports/uDm_Anexo_ANUAIS.h"



TdmAnexo_ANUAIS::TdmAnexo_ANUAIS()
    : descricao_([] {
          // The history of 255 characters, the process and contract, the cheque and account.
          std::vector<DescricaoEmpenhos::Campo> campos = DescricaoEmpenhos::Comuns(255);
          // Adds the process, contract, cheque and bank fields, each with its width, after the
          // common fields.
          campos.insert(campos.end(), {{"NUMLIC", 7},
                                       {"CONTRATO", 7},
                                       {"CHEQN", 8},
                                       {"BANCO", 3},
                                       {"AGENCIA", 6},
                                       {"CONTA", 12},
                                       {"CONTAC", 16}});
          return campos;
      }()) {
    SituacaoEmpenhos::DefineEventos(QSITUACAO);
    descricao_.Liga(QSITUACAO);
}

void TdmAnexo_ANUAIS::preparaDadosPlanilha(const QString& Categoria, int Tipo,
                                           const QDate& DataInicial, const QDate& DataFinal) {
    if (!shell::dm->qrCliente.active()) shell::dm->qrCliente.open();
    const QString condicoes =
        SituacaoEmpenhos::Condicoes(Tipo) + SituacaoEmpenhos::CondicaoCategoria(Categoria);
    // The CATEGORIA parameter is set only when the condition text is not empty, because only then
    // does the SQL contain it.
    const bool categoria = !SituacaoEmpenhos::CondicaoCategoria(Categoria).isEmpty();

    // QSITUACAO is closed before LOOKUP is reloaded and is reopened only after descricao_ has
    // taken the new descriptions.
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
