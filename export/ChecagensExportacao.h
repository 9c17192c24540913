#pragma once

#include <QString>

#include "export/TdmGeraArquivoTxt.h"
#include "platform/report/Report.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/Query.h"
#include "shell/uDm_Base.h"

// The consistency checks the export runs on the family database before any SAGRES file is
// written, with the datasets and the four reports they fill. The export data module owns one
// and the export screen calls the checks in this order, each returning true when all is well:
//
//    1 verificaCamposObrigatorios            stops      FMsgErro, FComponenteFocus
//    2 verificaCompetencia13                 stops      FMsgErro
//    3 verificaUnidadeOrcamentaria           asks       FMsgErro, FMsgPergunta; RelErro
//    4 verificaTabelasVazias                 stops      FMsgErro
//    5 verificaOrdemPagamento                asks       FMsgErro, FMsgAux
//    6 verificaRateioPagamento               asks       FMsgErro, FMsgAux
//    7 verificaTipoEntidade                  stops      FMsgErro            (sets TIPOENTIDADE)
//    8 verificaPagtoChequeConta              asks       FMsgErro, FMsgPergunta; ppReport
//                                            (sets the module's entity filter and
//                                            commitment-number format; stops,
//                                            with FMsgErro only, for a unit code of no entity)
//    9 verificaLancamentosDiario             asks       FMsgPergunta
//   10 verificaDataFinal                     asks       FMsgPergunta
//   11 verificaRelacionamentoEntidades       stops      FMsgErro
//   12 verificaOrdenadores                   stops      FMsgErro
//   13 verificaRestos                        asks       FMsgErro, FMsgPergunta; RelRestos
//   14 CONFRONTA_RECEITA_CONTAS_CONDIA_TCE   warns      FMsgErro
//   15 CONFRONTA_DESPESA_CONTAS_CONDIA_TCE   warns      FMsgErro
//   16 verificaBalancete                     stops      FMsgErro
//   17 verificaContas                        asks       FMsgErro, FMsgPergunta; RelContas
//
// A failing check leaves its texts in the module's message fields (MsgErro, MsgPergunta,
// ComponenteFocus, MsgAux) and, where a report is listed, the report ready to be
// shown (header filled, data open); the screen decides what to show. Every check but the two
// CONFRONTA ones empties the message fields first.
//
// Entity and unit codes reach SQL only as whole numbers: a check that needs one and finds
// anything else throws platform::sql::ConversionError (check 1 refuses such codes first).
// A statement that cannot run raises the database error.
class ChecagensExportacao {
public:
    explicit ChecagensExportacao(TdmGeraArquivoTxt& modulo);
    ChecagensExportacao(const ChecagensExportacao&) = delete;
    ChecagensExportacao& operator=(const ChecagensExportacao&) = delete;

    // The checks, in the screen's order.
    bool verificaCamposObrigatorios();
    bool verificaCompetencia13();
    bool verificaUnidadeOrcamentaria();
    bool verificaTabelasVazias();
    bool verificaOrdemPagamento();
    bool verificaRateioPagamento();
    bool verificaTipoEntidade();
    bool verificaPagtoChequeConta();
    bool verificaLancamentosDiario();
    bool verificaDataFinal();
    bool verificaRelacionamentoEntidades();
    bool verificaOrdenadores();
    bool verificaRestos();
    bool CONFRONTA_RECEITA_CONTAS_CONDIA_TCE();
    bool CONFRONTA_DESPESA_CONTAS_CONDIA_TCE();
    bool verificaBalancete();
    bool verificaContas();

    // The budget-unit check of the button "Verificar Unidade Orçamentária": true with the
    // module's MsgAux set when nothing is wrong; false with RelErro ready otherwise (nothing
    // is asked).
    bool verificaInconsistenciaUnidadeOrcamentaria();

    // Empties the module's message and focus texts and its extra message.
    void LimparMensagens();

private:
    TdmGeraArquivoTxt& m_;

public:
    // Datasets of the checks and of their reports, bound to the module's connection.
    shell::TdmBase::Consulta dspErro{&m_, QStringLiteral("dspErro")};
    shell::TdmBase::Conjunto cdsErro{&m_, QStringLiteral("cdsErro"), dspErro};
    shell::TdmBase::Consulta dspRESTOS{&m_, QStringLiteral("dspRESTOS")};
    shell::TdmBase::Conjunto cdsRESTOS{&m_, QStringLiteral("cdsRESTOS"), dspRESTOS};
    shell::TdmBase::Consulta dspCheques{&m_, QStringLiteral("dspCheques")};
    shell::TdmBase::Conjunto cdsCheques{&m_, QStringLiteral("cdsCheques"), dspCheques};
    platform::sql::ClientDataset cdsXMLConta;      // bank accounts with their SAGRES number
    platform::sql::ClientDataset cdsXMLContaErro;  // the SAGRES numbers found twice

    // Reports: problems found (over cdsErro), payment orders with several cheques (over
    // cdsCheques), carried-over commitments (over cdsRESTOS), duplicated bank accounts (over
    // cdsXMLConta, in the order of the SAGRES number).
    platform::report::Report RelErro;
    platform::report::Report ppReport;
    platform::report::Report RelRestos;
    platform::report::Report RelContas;

private:
    bool unidadesDeRestos(const QString& data);
    void preencheCabecalho(platform::report::Report& relatorio);
    void criaContas();

    int linhaRestos_ = 0;  // detail rows of RelRestos printed so far (every other one shaded)
};
