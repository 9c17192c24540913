// Every pre-export check over one demo database: each row changes the fixture (database rows
// or the run's choices), runs one check and compares the outcome with the texts the screen
// would show.

#include <functional>

#include "checks_fixture.h"
#include "platform/sql/Errors.h"

using checks_test::U8;

namespace {

using Checagem = bool (ChecagensExportacao::*)();

// What the screen makes of the result (see ChecagensExportacao.h): the run goes on, stops,
// asks the user, or warns and goes on.
enum class Resultado { Passa, Para, Pergunta, Aviso };

// One table row, one parametrised case: the fixture changes, the check to call, and the exact
// state the module's four message fields must have afterwards.
struct Caso {
    // Printed by PrintTo and turned into the gtest case name by NomeDoCaso, so it must stay
    // distinct after that mapping.
    const char* nome;
    // Pointer to a member of ChecagensExportacao, called on the fixture's instance through .* in
    // the test body.
    Checagem checagem;
    const char* alteracao;                            // SQL run on the demo first ("" none)
    std::function<void(TdmGeraArquivoTxt&)> escolha;  // change of the run's choices
    int mes;                                          // reference (3 = March 2018, 13 = yearly)
    // Only Passa is compared with the return value. The other three results are told apart by the
    // expected texts alone.
    Resultado esperado;
    // Expected MsgErro, MsgPergunta, MsgAux and ComponenteFocus. An empty QString means the check
    // must leave that field empty, not just untouched.
    QString erro, pergunta, aux, foco;
};

// Without this, gtest would print the whole struct byte by byte in failure messages. Only the row
// name is shown.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

// The texts of the checks, as the screen shows them.
const QString kMes = U8("Escolha o Mês de Referência !");
// These texts are compared with exact equality, so every accent, space and \r or \r\n must match
// what the check builds.
const QString kEmpresaVazia = U8("Entidade Contábil, Não Pode Ficar Vazio!");
const QString kEmpresaInvalida =
    U8("Entidade Contábil Inválida! Informe o Código Numérico da Entidade.");
const QString kReferencia = U8("Selecione uma Referência Válida!");
const QString kUnidadeVazia = U8("Unidade Gestora, Não Pode Ficar Vazio!");
const QString kUnidadeInvalida =
    U8("Unidade Gestora Inválida! Informe o Código Numérico do SAGRES.");
const QString kFinal13 =
    U8("Efetue a Finalização do Diário antes de efetuar o envio da Referência 13 (Final Anual)!");
const QString kUnidadesErro =
    U8("Foi Encontrado Problemas nas Unidades Orçamentárias de Restos a Pagar!");
const QString kUnidadesPergunta =
    U8("Foi Encontrado Problemas nos Códigos de Unidades Orçamentárias!, Deseja Interromper a "
       "Exportação?");
// Expected in MsgAux of a passing on-demand check, not as an error.
const QString kUnidadesNenhuma =
    U8("Nenhuma Inconsistência Referente as Unidades Orçamentárias Encontrada!");
const QString kAgentes =
    U8("Não foi Encontrado Nenhum Agente Político Cadastrado, Cadastre-os antes de Continuar!\r"
       "Acesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Agentes Políticos\"");
const QString kOrdenadores =
    U8("Não foi Encontrado Nenhum Ordenador de Despesa Cadastrado, Cadastre-os antes de Continuar!"
       "\rAcesse o Menu \"Cadastros Auxiliares\" > \"Cadastro de Ordenadores de Despesas\"");
const QString kGestores = U8(
    "Não foi Encontrado Nenhum Gestor Cadastrado, Cadastre-os antes de Continuar!\rAcesse o Menu "
    "\"Cadastros Auxiliares\" > \"Cadastro de Gestores\"");
const QString kReceita =
    U8("A tabela da Receita Está DESATUALIZADA!, Para Corrigir Acesse:\"\rNo Módulo Contas o Menu "
       "\"Cadastros Auxiliares\" > \"Tabela da Receita\" >> Clique em \"ATUALIZAR RECEITA\"");
const QString kOrdem =
    U8("Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no módulo contas, "
       "no menu \"Conta Corrente\" - \"Ordem de pagamento\" - \"Efetuar Rateio dos cheques p/ "
       "empenhos\"!");
const QString kRateio =
    U8("Foram encontrados alguns Empenhos com problemas no rateio de pagamento!\rEntre no módulo "
       "contas, no menu \"Conta Corrente\" - \"Ordem de pagamento\" - \"Efetuar Rateio dos cheques "
       "p/ empenhos\"!");
// Used as MsgAux in the split cases of check 6, whose altered rows all belong to commitment number
// 1.
const QString kRateioEmpenho1 =
    U8("Se o Rateio já foi efetuado. Então verifique um possível problema com o empenho N. 1!");
const QString kTipo =
    U8("Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro Auxiliares\" - "
       "\"Entidades Contábeis\" - \"TIPO DE ENTIDADE\"");
const QString kCheques = U8(
    "Reveja os pagamentos efetuado com vários cheque ou várias \rcontas numa mesma ordem de "
    "pagamento. Faça uma parcela para \rcada cheque e/ou conta individualmente.\r\rA seguir será "
    "demostrado um relatório com as Ordens de pagamentos que \restão nessa situação");
// The question asked after the report texts of checks 8 and 17.
const QString kInterromper = U8("Deseja interromper a exportação dos Arquivos ?");
const QString kSemEntidade =
    U8("Nenhuma Entidade Contábil Possui o Código SAGRES 9999 (Unidade Gestora)!\rPara Corrigir "
       "Acesse o Menu \"Relacionamento das Tabelas\" item \"Relacionamento das Entidades Contábeis "
       "(ZENP - SAGRES)\"");
// Checks 9 and 10 put their text only in MsgPergunta, with MsgErro left empty, as the rows for
// them expect.
const QString kLancamentos =
    U8("Não Encontrados os lançamentos iniciais/mensais do Diário,\r\né Importante efetuar os "
       "lançamentos iniciais/mensais antes de gerar os Arquivos!\r\n\r\nMesmo assim Deseja "
       "Continuar ?");
const QString kDataFinal =
    U8("A data final informada para geração dos arquivos é maior que a ultima data encontrada nos\r"
       "lançamentos do Diário [ZENP], esses arquivos só poderão ser gerados no período informado "
       "após\refetuar os lançamentos de rotina para o mesmo período!\r\n\r\nMesmo assim Deseja "
       "Continuar ?");
const QString kRelacionamento = U8(
    "Existem Entidades sem o Relacionamento com os Códigos do SAGRES \rPara Corrigir Acesse o Menu "
    "\"Relacionamento das Tabelas\" item \"Relacionamento das Entidades Contábeis (ZENP - "
    "SAGRES)\"");
const QString kOrdenadorSemUnidade =
    U8("Existem Ordenadores e ou Gestores Com Preenchimento Incorreto!\ras colunas \"COD\" e "
       "\"UNIDADE\" devem ficar preenchidas, verifique\rPara Corrigir Acesse o Menu \"Cadastros "
       "Auxiliares\" itens:\r     \"Cadastro de Ordenadores de Despesas (por Unidade "
       "Orçamentária)\"\r     \"Cadastro de Gestores (por Unidade Orçamentária)\"");
// unidades is the bracketed list exactly as the check writes it, each code followed by one space.
// For example, "[0200201] [0200301] " gives two units.
QString OrdenadoresDuplos(const char* unidades) {
    return U8("Existem mais de um Ordenador de Despesa para a(s) Unidade(s) listadas abaixo:\r\n"
              "\r\n") +
           U8(unidades) +
           U8("\r\n\r\nCorrija nesse módulo em \"Cadastro\" >\"Ordenadores por Unidade "
              "Orçamentária\"\r\n\r\nOperação será cancelada!");
}
const QString kRestos =
    U8("Existem Restos à Pagar com Data do Empenho Dentro do Exercício Atual!\rSerá Necessário "
       "Corrigir Essas Informações Antes de Continuar\r\rSerá Exibido a Seguir uma Lista com Todos "
       "Esses Empenhos Relacionados\rNão é Recomendado Continuar Sem Corrigir Esse Problema!");
const QString kRestosPergunta =
    U8("Foi Encontrado Problemas nos Restos à Pagar!, Deseja Interromper a Exportação?");
// The amounts are in the Brazilian format, with a dot for thousands and a comma for decimals. For
// example, Receitas("185.420,75", "185.320,75") is the 100.00 gap made by raising FICHA 701's
// revenue.
QString Receitas(const char* contas, const char* diario) {
    return U8("Receitas orçamentárias lançadas no periodo não estão atualizadas no diário Razão.\r"
              "Efetue novamente no diário razão os lançamentos de rotina do periodo! \r\r"
              "----------------TOTAL ORÇAMENTÁRIO DE RECEITAS---------------\r"
              "MÓDULO CONTAS           = ") +
           U8(contas) + U8("\rMÓDULO DIÁRIO-PCASP = ") + U8(diario) +
           U8("\r-------------------------------------------------------------");
}
// Same layout as Receitas. For example, the row that sets commitment 7002 to 3900 expects
// 16.400,00 in the accounts module against 16.300,00 in the journal.
QString Despesas(const char* contas, const char* diario) {
    return U8("Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão atualizadas no "
              "diário Razão. \rEfetue novamente no diário razão os lançamentos de rotina do "
              "periodo!\r\r-------------TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-----------\r"
              "MÓDULO CONTAS           = ") +
           U8(contas) + U8("\rMÓDULO DIÁRIO-PCASP = ") + U8(diario) +
           U8("\r-----------------------------------------------------------------");
}
// entidades is the comma-and-space list of entity numbers, for example "1, 3" when two entities
// share a unit code.
QString Balancete(const char* entidades) {
    return U8("Não foi encontrado o Balancete Mensal para a(s) entidade(s): \r(") + U8(entidades) +
           U8(")\r\rRecalcule os Balancetes no Diário antes de Gerar o Arquivos para o SAGRES");
}
const QString kContas =
    U8("Foram encontrado contas bancárias em duplicidade, é de estrema importância eliminar essa "
       "duplicidade, \rpara tanto será necessário alterar uma ou mais contas para que assim possam "
       "ficar diferentes.\r\rA seguir será demostrado um relatório com as contas bancárias que \r"
       "estão nessa situação");

// Choice change for rows that keep the demo's choices as they are.
const auto kNada = [](TdmGeraArquivoTxt&) {};

// Rows of the demo's tables that the cases add.
const char* kRestoSemUnidade = "UPDATE DESPES SET CODLO_ANT = '0299901' WHERE PKEMP = 7004";
// Lowers split row 7001 to 10000 and adds a second split row, item 2 with cheque 000103, to the
// same order and instalment, so one instalment is paid by two cheques.
const char* kSegundoCheque =
    "UPDATE RATEIO_PAGAMENTO SET VALOR = 10000 WHERE ID = 7001;"
    "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN, "
    "VALOR, DTLAN) VALUES (7003, 7001, 2, 7001, 1, 1, 1, '60871-2', '000103', 2500, '2018-03-20')";
// Adds two bank accounts of entity 1 that the rows for check 17 expect to be reported as
// duplicates.
const char* kContasDuplicadas =
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE, EMPRESA, CONTAC, CLASSPI) "
    "VALUES ('12345-6', '001', '1234', 'BB OBRAS', '111110201', 1, '1234-12345-6', '1');"
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE, EMPRESA, CONTAC, CLASSPI) "
    "VALUES ('0123456', '104', '0567', 'CEF CONVÊNIOS', '111110202', 1, '0567-0123456', '1')";
// Adds two authorizers for unit 0200201 whose periods overlap in March 2018 (1 to 31 March inside
// 1 February to 30 June), which is the case check 12 must refuse.
const char* kDoisOrdenadores =
    "INSERT INTO MALDO_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
    "VALUES (0, 3, '0200201', '2018-03-01', '2018-03-31');"
    "INSERT INTO MALDO_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
    "VALUES (0, 1, '0200201', '2018-02-01', '2018-06-30')";

using C = ChecagensExportacao;
using R = Resultado;

// clang-format off
const Caso kCasos[] = {
    // 1. Required choices; the first missing one wins.
    {"1 demo", &C::verificaCamposObrigatorios, "", kNada, 3, R::Passa, {}, {}, {}, {}},
    {"1 sem mes", &C::verificaCamposObrigatorios, "",
     [](TdmGeraArquivoTxt& m) { m.camposValidacao.MesSagresIndex = -1; }, 3, R::Para, kMes, {}, {},
     "cboMesSAGRES"},
    {"1 sem mes nem entidade", &C::verificaCamposObrigatorios, "",
     [](TdmGeraArquivoTxt& m) { m.camposValidacao.MesSagresIndex = -1; m.camposValidacao.Empresa.clear(); },
     3, R::Para, kMes, {}, {}, "cboMesSAGRES"},
    {"1 exercicio", &C::verificaCamposObrigatorios, "",
     [](TdmGeraArquivoTxt& m) { m.Mexer = "18"; }, 3, R::Para, U8("O Exercício (18) não é Válido!"),
     {}, {}, {}},
    {"1 sem entidade", &C::verificaCamposObrigatorios, "",
     [](TdmGeraArquivoTxt& m) { m.camposValidacao.Empresa.clear(); }, 3, R::Para, kEmpresaVazia, {},
     {}, "edEmpresa"},
    {"1 entidade com texto", &C::verificaCamposObrigatorios, "",
     [](TdmGeraArquivoTxt& m) { m.camposValidacao.Empresa = "1) OR (1=1"; }, 3, R::Para,
     kEmpresaInvalida, {}, {}, "edEmpresa"},
    {"1 referencia separador", &C::verificaCamposObrigatorios, "",
     [](TdmGeraArquivoTxt& m) { m.camposValidacao.MesSagres = "==== MENSAL ===="; }, 3, R::Para,
     kReferencia, {}, {}, "cboMesSAGRES"},
    {"1 sem unidade", &C::verificaCamposObrigatorios, "",
     [](TdmGeraArquivoTxt& m) { m.camposValidacao.Unidade = "  "; }, 3, R::Para, kUnidadeVazia, {},
     {}, "edUnidade"},
    {"1 unidade com texto", &C::verificaCamposObrigatorios, "",
     [](TdmGeraArquivoTxt& m) { m.camposValidacao.Unidade = "1101 OR 1=1"; }, 3, R::Para,
     kUnidadeInvalida, {}, {}, "edUnidade"},
    {"1 unidade grande demais", &C::verificaCamposObrigatorios, "",
     [](TdmGeraArquivoTxt& m) { m.camposValidacao.Unidade = "99999999999"; }, 3, R::Para,
     kUnidadeInvalida, {}, {}, "edUnidade"},

    // 2. The yearly reference needs the journal closed on 31 December.
    {"2 mes", &C::verificaCompetencia13, "", kNada, 3, R::Passa, {}, {}, {}, {}},
    {"2 anual sem encerramento", &C::verificaCompetencia13, "", kNada, 13, R::Para, kFinal13, {},
     {}, {}},
    {"2 anual encerrado", &C::verificaCompetencia13,
     "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) "
     "VALUES (1, '621200000', '2018-12-31', 33, 185320.75, 0)",
     kNada, 13, R::Passa, {}, {}, {}, {}},

    // 3. Budget units of the commitments carried over.
    {"3 demo", &C::verificaUnidadeOrcamentaria, "", kNada, 3, R::Passa, {}, {}, {}, {}},
    {"3 unidade inexistente", &C::verificaUnidadeOrcamentaria, kRestoSemUnidade, kNada, 3,
     R::Pergunta, kUnidadesErro, kUnidadesPergunta, {}, {}},
    {"3 unidade inexistente mas pago em 2017", &C::verificaUnidadeOrcamentaria,
     "UPDATE DESPES SET CODLO_ANT = '0299901' WHERE PKEMP = 7004;"
     "UPDATE DESSUB SET VAPAG = 2000, DTPAG = '2017-12-28' WHERE PKEMP = 7004",
     kNada, 3, R::Passa, {}, {}, {}, {}},
    {"3 botao demo", &C::verificaInconsistenciaUnidadeOrcamentaria, "", kNada, 3, R::Passa, {}, {},
     kUnidadesNenhuma, {}},
    // On demand the list is of the commitments still payable on 1 January 2010: a 2017
    // commitment is not among them, one of 2009 is.
    {"3 botao unidade inexistente de 2017", &C::verificaInconsistenciaUnidadeOrcamentaria,
     kRestoSemUnidade, kNada, 3, R::Passa, {}, {}, kUnidadesNenhuma, {}},
    {"3 botao unidade inexistente de 2009", &C::verificaInconsistenciaUnidadeOrcamentaria,
     "UPDATE DESPES SET CODLO_ANT = '0299901', DATAE = '2009-06-01' WHERE PKEMP = 7004", kNada, 3,
     R::Para, {}, {}, {}, {}},

    // 4. Registers and the revenue table.
    {"4 demo", &C::verificaTabelasVazias, "", kNada, 3, R::Passa, {}, {}, {}, {}},
    {"4 sem agentes", &C::verificaTabelasVazias, "DELETE FROM MALDO_AGENTEPOLITICO", kNada, 3,
     R::Para, kAgentes, {}, {}, {}},
    {"4 sem agentes nem ordenadores", &C::verificaTabelasVazias,
     "DELETE FROM MALDO_ORDENADOR; DELETE FROM MALDO_AGENTEPOLITICO", kNada, 3, R::Para, kAgentes,
     {}, {}, {}},
    {"4 sem ordenadores", &C::verificaTabelasVazias, "DELETE FROM MALDO_ORDENADOR", kNada, 3,
     R::Para, kOrdenadores, {}, {}, {}},
    {"4 sem gestores", &C::verificaTabelasVazias, "DELETE FROM MALDO_GESTOR", kNada, 3, R::Para,
     kGestores, {}, {}, {}},
    {"4 receita desatualizada", &C::verificaTabelasVazias,
     "INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, VALIDO) "
     "VALUES ('1111.02.00.00', 'IMPOSTO TERRITORIAL RURAL', '11110200', 'S')",
     kNada, 3, R::Para, kReceita, {}, {}, {}},
    {"4 codigo antigo invalido", &C::verificaTabelasVazias,
     "INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, VALIDO) "
     "VALUES ('1111.02.00.00', 'IMPOSTO TERRITORIAL RURAL', '11110200', 'N')",
     kNada, 3, R::Passa, {}, {}, {}, {}},

    // 5. Payment orders of the chosen entity without split.
    {"5 demo", &C::verificaOrdemPagamento, "", kNada, 3, R::Passa, {}, {}, {}, {}},
    {"5 ordem sem rateio", &C::verificaOrdemPagamento,
     "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) "
     "VALUES (7003, 3, 1, 'S', '2018-03-25')",
     kNada, 3, R::Pergunta, kOrdem, {},
     U8("Se o Rateio já foi efetuado. Então verifique um possível problema com a ORDEM DE "
     "PAGAMENTO N.3 ENTIDADE:1!"),
     {}},
    {"5 ordem sem rateio de outra entidade", &C::verificaOrdemPagamento,
     "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) "
     "VALUES (7003, 1, 2, 'S', '2018-03-25')",
     kNada, 3, R::Passa, {}, {}, {}, {}},
    {"5 ordem sem rateio de abril", &C::verificaOrdemPagamento,
     "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG) "
     "VALUES (7003, 3, 1, 'S', '2018-04-02')",
     kNada, 3, R::Passa, {}, {}, {}, {}},

    // 6. Split against payments, every entity.
    {"6 demo", &C::verificaRateioPagamento, "", kNada, 3, R::Passa, {}, {}, {}, {}},
    {"6 rateio diferente", &C::verificaRateioPagamento,
     "UPDATE RATEIO_PAGAMENTO SET VALOR = 12000 WHERE ID = 7001", kNada, 3, R::Pergunta, kRateio,
     {}, kRateioEmpenho1, {}},
    {"6 rateio sem pagamento", &C::verificaRateioPagamento,
     "UPDATE DESSUB SET VAPAG = NULL, DTPAG = NULL WHERE PKEMP = 7001", kNada, 3, R::Pergunta,
     kRateio, {}, kRateioEmpenho1, {}},
    {"6 pagamento em abril", &C::verificaRateioPagamento,
     "UPDATE DESSUB SET DTPAG = '2018-04-02' WHERE PKEMP = 7001", kNada, 3, R::Pergunta, kRateio,
     {}, kRateioEmpenho1, {}},
    {"6 item 99999 fora", &C::verificaRateioPagamento,
     "UPDATE RATEIO_PAGAMENTO SET VALOR = 12000, ITEM = 99999 WHERE ID = 7001", kNada, 3, R::Passa,
     {}, {}, {}, {}},

    // 7. Type of the chosen entity.
    {"7 demo", &C::verificaTipoEntidade, "", kNada, 3, R::Passa, {}, {}, {}, {}},
    {"7 sem tipo", &C::verificaTipoEntidade, "UPDATE TABEMPRESA SET TIPO = NULL WHERE EMPRESA = 1",
     kNada, 3, R::Para, kTipo, {}, {}, {}},

    // 8. Instalments paid with several cheques or accounts; the entity filter.
    {"8 demo", &C::verificaPagtoChequeConta, "", kNada, 3, R::Passa, {}, {}, {}, {}},
    {"8 dois cheques", &C::verificaPagtoChequeConta, kSegundoCheque, kNada, 3, R::Pergunta,
     kCheques, kInterromper, {}, {}},
    {"8 dois cheques da camara", &C::verificaPagtoChequeConta,
     "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN, "
     "VALOR, DTLAN) VALUES (7003, 7009, 1, 7003, 1, 1, 2, '38814-0', '000201', 450, '2018-03-28');"
     "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN, "
     "VALOR, DTLAN) VALUES (7004, 7009, 2, 7003, 1, 1, 2, '38814-0', '000202', 500, '2018-03-28')",
     kNada, 3, R::Passa, {}, {}, {}, {}},
    {"8 desconto", &C::verificaPagtoChequeConta,
     "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, EMPRESA, CONTA, CHEQN, "
     "VALOR, DTLAN) VALUES (7003, 7001, 2, 7001, 1, 1, 1, '41235-7', 'DESCONTO', 0, '2018-03-20')",
     kNada, 3, R::Passa, {}, {}, {}, {}},
    {"8 unidade sem entidade", &C::verificaPagtoChequeConta, kSegundoCheque,
     [](TdmGeraArquivoTxt& m) { m.camposValidacao.Unidade = "9999"; }, 3, R::Para, kSemEntidade, {},
     {}, {}},
    // Only a city hall's run lists the entities of its unit code; the chamber, or a city hall
    // exporting itself alone, goes on with its own entity.
    {"8 unidade sem entidade, camara", &C::verificaPagtoChequeConta, "",
     [](TdmGeraArquivoTxt& m) {
         // Entity 2 is the chamber. Together with an unknown unit code, the check must still pass
         // because it uses its own entity.
         m.camposValidacao.Empresa = "2";
         m.camposValidacao.Unidade = "9999";
     },
     3, R::Passa, {}, {}, {}, {}},
    {"8 unidade sem entidade, so a prefeitura", &C::verificaPagtoChequeConta, "",
     [](TdmGeraArquivoTxt& m) {
         // The same unknown unit code as in the failing row above, but with no split change and
         // the single-entity switch on, so the city hall goes on with its own entity.
         m.camposValidacao.Unidade = "9999";
         m.camposValidacao.CheckEmpresaAtivado = true;
     },
     3, R::Passa, {}, {}, {}, {}},

    // 9 and 10. Journal entries of the period.
    {"9 demo", &C::verificaLancamentosDiario, "", kNada, 3, R::Passa, {}, {}, {}, {}},
    {"9 abril", &C::verificaLancamentosDiario, "", kNada, 4, R::Pergunta, {}, kLancamentos, {}, {}},
    {"10 demo", &C::verificaDataFinal, "", kNada, 3, R::Passa, {}, {}, {}, {}},
    {"10 fevereiro", &C::verificaDataFinal, "", kNada, 2, R::Passa, {}, {}, {}, {}},
    {"10 abril", &C::verificaDataFinal, "", kNada, 4, R::Pergunta, {}, kDataFinal, {}, {}},
    {"10 sem rotina", &C::verificaDataFinal, "DELETE FROM CONDIA_TCE WHERE IE > 3", kNada, 3,
     R::Pergunta, {}, kDataFinal, {}, {}},

    // 11. Every entity has its SAGRES code.
    {"11 demo", &C::verificaRelacionamentoEntidades, "", kNada, 3, R::Passa, {}, {}, {}, {}},
    {"11 codigo zero", &C::verificaRelacionamentoEntidades,
     "UPDATE TABEMPRESA SET CODAUDESP = 0 WHERE EMPRESA = 3", kNada, 3, R::Para, kRelacionamento,
     {}, {}, {}},
    {"11 codigo nulo", &C::verificaRelacionamentoEntidades,
     "UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 2", kNada, 3, R::Para, kRelacionamento,
     {}, {}, {}},

    // 12. Expense authorizers.
    {"12 demo", &C::verificaOrdenadores, "", kNada, 3, R::Passa, {}, {}, {}, {}},
    {"12 ordenador sem unidade", &C::verificaOrdenadores,
     "INSERT INTO MALDO_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
     "VALUES (0, 3, NULL, '2018-03-01', '2018-12-31')",
     kNada, 3, R::Para, kOrdenadorSemUnidade, {}, {}, {}},
    {"12 ordenador sem unidade de fevereiro", &C::verificaOrdenadores,
     "INSERT INTO MALDO_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
     "VALUES (0, 3, '', '2018-02-01', '2018-12-31')",
     kNada, 3, R::Passa, {}, {}, {}, {}},
    {"12 dois ordenadores", &C::verificaOrdenadores, kDoisOrdenadores, kNada, 3, R::Para,
     OrdenadoresDuplos("[0200201] "), {}, {}, {}},
    {"12 dois ordenadores em duas unidades", &C::verificaOrdenadores,
     "INSERT INTO MALDO_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
     "VALUES (0, 3, '0200201', '2018-03-01', '2018-03-31');"
     "INSERT INTO MALDO_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
     "VALUES (0, 1, '0200201', '2018-02-01', '2018-06-30');"
     "INSERT INTO MALDO_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
     "VALUES (0, 3, '0200301', '2018-03-01', '2018-03-31');"
     "INSERT INTO MALDO_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
     "VALUES (0, 1, '0200301', '2018-02-01', '2018-06-30')",
     kNada, 3, R::Para, OrdenadoresDuplos("[0200201] [0200301] "), {}, {}, {}},
    {"12 dois ordenadores so na camara", &C::verificaOrdenadores,
     "INSERT INTO MALDO_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
     "VALUES (0, 2, '0100101', '2018-03-01', '2018-03-31');"
     "INSERT INTO MALDO_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
     "VALUES (0, 2, '0100101', '2018-02-01', '2018-06-30')",
     kNada, 3, R::Passa, {}, {}, {}, {}},

    // 13. Carried-over commitments dated in the exercise.
    {"13 demo", &C::verificaRestos, "", kNada, 3, R::Passa, {}, {}, {}, {}},
    {"13 resto de 2018", &C::verificaRestos,
     "UPDATE DESPES SET DATAE = '2018-01-15' WHERE PKEMP = 7004", kNada, 3, R::Pergunta, kRestos,
     kRestosPergunta, {}, {}},

    // 14 and 15. Accounts module against the journal, chosen entity only.
    {"14 demo", &C::CONFRONTA_RECEITA_CONTAS_CONDIA_TCE, "", kNada, 3, R::Passa, {}, {}, {}, {}},
    {"14 sem movimento", &C::CONFRONTA_RECEITA_CONTAS_CONDIA_TCE, "", kNada, 4, R::Passa, {}, {},
     {}, {}},
    {"14 receita diferente", &C::CONFRONTA_RECEITA_CONTAS_CONDIA_TCE,
     "UPDATE RECEIT SET VAREC = 185420.75 WHERE FICHA = 701", kNada, 3, R::Aviso,
     Receitas("185.420,75", "185.320,75"), {}, {}, {}},
    {"14 receita sem diario", &C::CONFRONTA_RECEITA_CONTAS_CONDIA_TCE,
     "DELETE FROM CONDIA_TCE WHERE BALCO LIKE '621%'", kNada, 3, R::Aviso, Receitas("185.320,75",
     "0,00"), {}, {}, {}},
    {"14 receita extra fora", &C::CONFRONTA_RECEITA_CONTAS_CONDIA_TCE,
     "UPDATE RECEIT SET VAREC = 999 WHERE FICHA = 702", kNada, 3, R::Passa, {}, {}, {}, {}},
    {"15 demo", &C::CONFRONTA_DESPESA_CONTAS_CONDIA_TCE, "", kNada, 3, R::Passa, {}, {}, {}, {}},
    {"15 sem movimento", &C::CONFRONTA_DESPESA_CONTAS_CONDIA_TCE, "", kNada, 4, R::Passa, {}, {},
     {}, {}},
    {"15 empenho diferente", &C::CONFRONTA_DESPESA_CONTAS_CONDIA_TCE,
     "UPDATE DESPES SET VADEM = 3900 WHERE PKEMP = 7002", kNada, 3, R::Aviso, Despesas("16.400,00",
     "16.300,00"), {}, {}, {}},
    {"15 empenho da camara fora", &C::CONFRONTA_DESPESA_CONTAS_CONDIA_TCE,
     "UPDATE DESPES SET VADEM = 1 WHERE PKEMP = 7003", kNada, 3, R::Passa, {}, {}, {}, {}},

    // 16. Monthly trial balances of the entities of the unit code.
    {"16 demo", &C::verificaBalancete, "", kNada, 3, R::Passa, {}, {}, {}, {}},
    {"16 sem balancete", &C::verificaBalancete,
     "DELETE FROM CONPLA_TCE_MES WHERE UG = 1 AND MES = '03'", kNada, 3, R::Para, Balancete("1"),
     {}, {}, {}},
    {"16 unidade de duas entidades", &C::verificaBalancete,
     "UPDATE TABEMPRESA SET CODAUDESP = 1101 WHERE EMPRESA = 3;"
     "DELETE FROM CONPLA_TCE_MES WHERE MES = '03'",
     kNada, 3, R::Para, Balancete("1, 3"), {}, {}, {}},
    {"16 entidade sem diario", &C::verificaBalancete,
     "DELETE FROM CONPLA_TCE_MES WHERE UG = 1; DELETE FROM CONDIA_TCE WHERE UG = 1 AND IE > 3",
     kNada, 3, R::Passa, {}, {}, {}, {}},

    // 17. Bank accounts SAGRES would see twice.
    {"17 demo", &C::verificaContas, "", kNada, 3, R::Passa, {}, {}, {}, {}},
    {"17 contas duplicadas", &C::verificaContas, kContasDuplicadas, kNada, 3, R::Pergunta, kContas,
     kInterromper, {}, {}},
    {"17 duplicada com o caixa", &C::verificaContas,
     "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE, EMPRESA, CONTAC, CLASSPI) "
     "VALUES ('12345-6', '001', '1234', 'BB OBRAS', '111110201', 1, NULL, '1');"
     "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE, EMPRESA, CONTAC, CLASSPI) "
     "VALUES ('0123456', NULL, NULL, 'CAIXA', '111110100', 1, NULL, '1')",
     kNada, 3, R::Passa, {}, {}, {}, {}},
    {"17 duplicada com a camara", &C::verificaContas,
     "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE, EMPRESA, CONTAC, CLASSPI) "
     "VALUES ('12345-6', '001', '1234', 'BB OBRAS', '111110201', 1, NULL, '1');"
     "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE, EMPRESA, CONTAC, CLASSPI) "
     "VALUES ('0123456', '001', '1234', 'BB CÂMARA 2', '111110201', 2, NULL, '1')",
     kNada, 3, R::Passa, {}, {}, {}, {}},
};
// clang-format on

using Checagens = checks_test::ChecagensTest;

// Parametrised fixture: each instance gets one row of kCasos through GetParam().
class ChecagensCasos : public Checagens, public ::testing::WithParamInterface<Caso> {};

TEST_P(ChecagensCasos, ResultadoETextos) {
    const Caso& c = GetParam();
    // The alteration runs only when the text is non-empty. Testing the first character skips "".
    if (*c.alteracao) altera(U8(c.alteracao));
    // The row's choice change runs after the month is set, so its lambda decides the fields it
    // touches.
    mes(c.mes);
    c.escolha(modulo());
    ChecagensExportacao& k = checagens();
    // As on the screen, check 8 reads the entity type of check 7, and checks 12 and 17 read
    // the entity filter of check 8.
    const bool usaFiltro =
        c.checagem == &C::verificaOrdenadores || c.checagem == &C::verificaContas;
    // ASSERT_TRUE stops the case if a prerequisite fails on the altered fixture. Rows for checks
    // 12 and 17 must therefore leave checks 7 and 8 passing, and rows for check 8 must leave check
    // 7 passing.
    if (usaFiltro || c.checagem == &C::verificaPagtoChequeConta) {
        ASSERT_TRUE(k.verificaTipoEntidade());
    }
    if (usaFiltro) {
        ASSERT_TRUE(k.verificaPagtoChequeConta());
    }
    // A text left by an earlier check must not leak into this one's result.
    const QString anterior = QStringLiteral("anterior");
    // Every field starts as "anterior", so a row expecting an empty field proves the check cleared
    // or never set it rather than inheriting a value.
    modulo().SetMsgErro(anterior);
    modulo().SetMsgPergunta(anterior);
    modulo().SetComponenteFocus(anterior);
    modulo().SetMsgAux(anterior);
    // For these two checks, the fields are emptied instead of seeded. The seeded "anterior" would
    // otherwise survive, and their rows' empty expectations would fail.
    if (c.checagem == &C::CONFRONTA_RECEITA_CONTAS_CONDIA_TCE ||
        c.checagem == &C::CONFRONTA_DESPESA_CONTAS_CONDIA_TCE)
        k.LimparMensagens();  // the two comparisons leave the fields as they find them

    // Calls the row's check through the member pointer on the same instance that ran the
    // prerequisites.
    const bool passou = (k.*c.checagem)();

    // Para, Pergunta and Aviso all return false. Only Passa returns true.
    EXPECT_EQ(passou, c.esperado == R::Passa);
    // Each field is compared in full. For example, a Pergunta row with an empty erro requires
    // MsgErro to be exactly empty.
    EXPECT_EQ(modulo().MsgErro(), c.erro);
    EXPECT_EQ(modulo().MsgPergunta(), c.pergunta);
    EXPECT_EQ(modulo().MsgAux(), c.aux);
    EXPECT_EQ(modulo().ComponenteFocus(), c.foco);
    // A question always comes with something to ask or a hint for the dialog's second answer.
    if (c.esperado == R::Pergunta) {
        // Fails only when both are empty, so either text alone is enough.
        EXPECT_FALSE(modulo().MsgPergunta().isEmpty() && modulo().MsgAux().isEmpty());
    }
}

// Builds the gtest case name, which must hold only letters, digits and underscores. Every other
// character becomes '_', so "8 unidade sem entidade, camara" gives
// "8_unidade_sem_entidade__camara".
std::string NomeDoCaso(const ::testing::TestParamInfo<Caso>& info) {
    std::string n;
    // The cast to uchar keeps isalnum's argument non-negative for bytes above 127, where a plain
    // char would be negative.
    for (const char ch : std::string(info.param.nome)) n += std::isalnum(uchar(ch)) ? ch : '_';
    return n;
}

// Runs one test per row, named Demo/ChecagensCasos.ResultadoETextos/ followed by the row's mapped
// name.
INSTANTIATE_TEST_SUITE_P(Demo, ChecagensCasos, ::testing::ValuesIn(kCasos), NomeDoCaso);

// A check reached with a code that is not a whole number never pastes it into a statement.
TEST_F(Checagens, CodigosInvalidosNaoChegamAoSql) {
    // An entity code that is not a whole number must make each check that reads it throw before
    // any statement runs.
    modulo().camposValidacao.Empresa = QStringLiteral("1 OR 1=1");
    EXPECT_THROW(checagens().verificaTipoEntidade(), platform::sql::ConversionError);
    EXPECT_THROW(checagens().verificaOrdemPagamento(), platform::sql::ConversionError);
    EXPECT_THROW(checagens().CONFRONTA_RECEITA_CONTAS_CONDIA_TCE(), platform::sql::ConversionError);
    // Restores a valid entity so the checks that read the unit code can be reached.
    modulo().camposValidacao.Empresa = QStringLiteral("1");
    ASSERT_TRUE(checagens().verificaTipoEntidade());  // a city hall: its unit code is read
    // A trailing character is enough to make the unit code invalid.
    modulo().camposValidacao.Unidade = QStringLiteral("1101)");
    EXPECT_THROW(checagens().verificaPagtoChequeConta(), platform::sql::ConversionError);
    EXPECT_THROW(checagens().verificaBalancete(), platform::sql::ConversionError);
}

// What is still to pay per commitment at a date: committed (with reversals and
// reinforcements) less paid; liquidated and unpaid; not yet liquidated.
TEST_F(Checagens, CalculaApagar) {
    // Commitment 7101 is committed at 1000 on 1 February, reinforced by 300 on 10 February and
    // reversed by 200 on 10 April. Sub-commitment 1 is 600, liquidated 15 February and paid 450 on
    // 20 February. Sub-commitment 2 is 400, liquidated 15 May and paid 400 on 20 May.
    altera(
        U8("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, REFORCO) "
           "VALUES (7101, NULL, 10, 701, 701, '2018-02-01', 1000, NULL);"
           "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, REFORCO) "
           "VALUES (7102, 7101, 10, 701, 701, '2018-02-10', 300, 'S');"
           "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, REFORCO) "
           "VALUES (7103, 7101, 10, 701, 701, '2018-04-10', -200, NULL);"
           "INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG) "
           "VALUES (7101, 1, 600, '2018-02-15', 450, '2018-02-20');"
           "INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG) "
           "VALUES (7101, 2, 400, '2018-05-15', 400, '2018-05-20');"
           // Without sub-commitments: liquidated whole on DTLIQ, paid VAPAG on DTPAG.
           "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, DTLIQ, VAPAG, DTPAG) "
           "VALUES (7201, 11, 702, 702, '2018-02-01', 900, '2018-02-10', 300, '2018-03-01');"
           // 7004 of the demo fully paid in January.
           "UPDATE DESSUB SET VAPAG = 2000, DTPAG = '2018-01-05' WHERE PKEMP = 7004"));
    // One lookup: commitment, date passed to CALCULA_APAGAR, and the expected first row.
    struct Esperado {
        int pkemp;
        const char* data;
        const char* linha;  // FICHA;CODIF;VADEM;PROCESSADO;NPROCESSADO, "" for no row
    };
    // The 28.02 row traced: 1000 + 300 committed, less 450 paid, gives 850. Liquidated 600 less
    // paid 450 leaves 150 processed, and 1300 less 600 liquidated leaves 700 not processed. On
    // 31.05, 1100 less 850 paid gives 250, with 150 and 100. For 7201, the 10.02 and 01.03 rows
    // show that the liquidation and payment dates count on the day itself. When nothing is left to
    // pay, as with 7004 on 31.01, no row is expected, and none comes before DATAE either.
    const Esperado casos[] = {
        {7101, "31.01.2018", ""},
        {7101, "01.02.2018", "701;701;1000.00;0.00;1000.00"},
        {7101, "28.02.2018", "701;701;850.00;150.00;700.00"},
        {7101, "30.04.2018", "701;701;650.00;150.00;500.00"},
        {7101, "31.05.2018", "701;701;250.00;150.00;100.00"},
        {7201, "05.02.2018", "702;702;900.00;0.00;900.00"},
        {7201, "10.02.2018", "702;702;900.00;900.00;0.00"},
        {7201, "01.03.2018", "702;702;600.00;600.00;0.00"},
        {7004, "01.01.2018", "704;701;2000.00;2000.00;0.00"},
        {7004, "31.01.2018", ""},
    };
    // The module's shared auxiliary query is closed before each new statement and again at the
    // end, so it is left closed.
    platform::sql::Query& q = shell::dm->qrAux;
    for (const Esperado& e : casos) {
        q.close();
        // The date goes in quoted as dd.mm.yyyy text, and the commitment number goes in through
        // arg() as an integer.
        q.setSql(QStringLiteral("SELECT FICHA, CODIF, VADEM, PROCESSADO, NPROCESSADO FROM "
                                "CALCULA_APAGAR('%1') WHERE PKEMP = %2")
                     .arg(U8(e.data))
                     .arg(e.pkemp));
        q.open();
        QStringList v;
        // Only the first row is read. With no row, eof() is true at once, the list stays empty and
        // joins to "", which matches the empty expected line.
        for (int i = 0; !q.eof() && i < q.fieldCount(); ++i)
            v << platform::sql::valueToString(q.fieldValue(i));
        // On failure, the commitment and date are streamed so the failing lookup can be
        // identified.
        EXPECT_EQ(v.join(u';'), U8(e.linha)) << e.pkemp << " " << e.data;
    }
    q.close();
}

}  // namespace
