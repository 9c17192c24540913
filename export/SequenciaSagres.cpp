/*
 * Holds the fixed table of SAGRES layouts and derives from it the ordered file list of one run.
 * ArquivosSagres builds the table once and hands out a reference to it. SequenciaDaReferencia
 * copies the rows whose place in the chosen run is above zero and sorts them by that place. A
 * run's order therefore comes from the place columns, not from the order of the table's rows.
 */
#include "export/SequenciaSagres.h"

#include <algorithm>

namespace sagres {

// The table is a function-local static, built on the first call and kept for the program's life,
// so every caller reads the same rows. Places 1 to 46 of the monthly run and 1 to 5 of the "13"
// run each appear exactly once.
const std::vector<ArquivoSagres>& ArquivosSagres() {
    // Several captions end with a blank; it belongs to the caption.
    static const std::vector<ArquivoSagres> tabela{
        {1, "Orcamento", "1. ORCAMENTO", 1, 0},
        {2, "UnidadeOrcamentaria", "2. UNIDADE ORCAMENTARIA", 2, 0},
        {3, "Programas", "3. PROGRAMAS", 3, 0},
        {4, "Acao", "4. AÇÃO", 4, 0},
        {5, "Dotacao", "5. DOTAÇÃO", 5, 0},
        {6, "ElencoContas", "6. ELENCO CONTA CONTABIL", 6, 0},
        {7, "CadastroContas", "7. CADASTRO DE CONTA BANCÁRIA", 7, 0},
        {8, "RelacionamentoReceitaOrcamentaria", "8. RELACIONAMENTO RECEITA ORÇAMENTÁRIA", 8, 0},
        {11, "PrevisaoReceita", "11. RECEITA PREVISTA ", 9, 0},
        {12, "AtualizacaoOrcamentaria", "12. ATUALIZACAO ORCAMENTARIA ", 10, 0},
        {13, "NormaAtualizacao", "13. NORMA ATUALIZAÇÃO ", 11, 0},
        {14, "Empenhos", "14. EMPENHOS ", 12, 0},
        {15, "EmpenhoEstorno", "15. EMPENHO ESTORNO ", 13, 0},
        {16, "EmpenhoReforco", "16. EMPENHO REFORÇO", 14, 0},
        {17, "Liquidacao", "17. LIQUIDACAO ", 15, 0},
        {18, "Pagamentos", "18. PAGAMENTOS ", 16, 0},
        {19, "ItemPagamento", "19. ITENS DOS PAGAMENTOS ", 17, 0},
        {20, "Retencao", "20. RETENCAO ", 18, 0},
        {21, "ReceitaOrcamentaria", "21. RECEITAORCAMENTARIA", 19, 0},
        {22, "ReceitaExtra", "22. RECEITAEXTRA", 20, 0},
        {23, "DespesaExtra", "23. DESPESAEXTRA", 21, 0},
        {24, "RestosInscritos", "24. RESTOSINSCRITOS", 22, 0},
        {25, "EstornoRestos", "25. ESTORNO DE RESTOS", 23, 0},
        {26, "PagamentosRestos", "26. PAGAMENTOSRESTOS", 24, 0},
        {27, "ItemPagamentosRestos", "27. ITEM PAGAMENTOS RESTOS", 25, 0},
        {28, "RetencaoRestos", "28. RETENCAORESTOS", 26, 0},
        {29, "ConciliacaoBancaria", "29. CONCILIACAOBANCARIA", 27, 0},
        {30, "SaldoInicial", "30. SALDOINICIAL", 28, 0},
        {31, "SaldoMensal", "31. SALDOMENSAL", 29, 0},
        {32, "Fornecedores", "32. FORNECEDORES", 30, 0},
        {33, "PagamentoEstorno", "33. PAGAMENTO ESTORNO", 31, 0},
        {34, "LiquidacaoEstorno", "34. LIQUIDACAO ESTORNO", 32, 0},
        {35, "PagamentoRestoEstorno", "35. PAGAMENTOS RESTO ESTORNO", 33, 0},
        {36, "AgentePolitico", "36. AGENTE POLITICO", 34, 0},
        {37, "Ordenador", "37. ORDENADOR", 35, 0},
        {38, "Gestor", "38. GESTOR", 36, 0},
        {39, "TecnicoResponsavel", "39. TÉCNICO RESPONSÁVEL", 37, 0},
        {40, "TransferenciaRecebida", "40. TRANSFERENCIAS RECEBIDAS", 38, 0},
        {41, "TransferenciaConcedida", "41. TRANSFERENCIAS CONCEDIDAS", 39, 0},
        {42, "RelacionamentoFonteRecurso", "42. RELACIONAMENTO DAS FONTES DE RECURSO", 40, 0},
        {43, "LiquidacaoRestos", "43. LIQUIDACAO DE RESTOS ", 41, 0},
        {44, "LiquidacaoRestosEstorno", "44. LIQUIDACAO ESTORNO", 42, 0},
        {45, "SaldosContasContabeis", "45. SALDOS DAS CONTAS CONTÁBEIS", 45, 1},
        {46, "SaldosContasCorrentes", "46. SALDOS DAS CONTAS CORRENTES", 46, 2},
        {47, "RemuneracaoAgentesEletivos", "47. REMUNERAÇÃO AGENTES ELETIVOS", 0, 3},
        {48, "ContribuicaoPrevidenciaria", "48. CONTRIBUIÇÃO PREVIDÊNCIARIA", 0, 0},
        {49, "DividaFundada", "49. DÍVIDA FUNDADA", 0, 4},
        {50, "DividaFundadaOutraOperacao", "50. DÍVIDA FUNDADA OUTRAS OPERAÇÕES", 0, 5},
        {51, "ContribuicaoPrevidenciariaPatronal", "51. CONTRIBUIÇÃO PREVIDÊNCIARIA PATRONAL", 43,
         0},
        {52, "ContribuicaoPrevidenciariaSegurado", "52. CONTRIBUIÇÃO PREVIDÊNCIARIA SEGURADO", 44,
         0},
    };
    return tabela;
}

// Picks the place column of the chosen run: lugar13 when anual is true, lugarMes otherwise. A row
// whose place there is 0 is dropped, so file 48, zero in both columns, is never in a run.
std::vector<ArquivoSagres> SequenciaDaReferencia(bool anual) {
    std::vector<ArquivoSagres> seq;
    for (const ArquivoSagres& a : ArquivosSagres())
        if ((anual ? a.lugar13 : a.lugarMes) > 0) seq.push_back(a);
    // The sort is needed because places do not follow table order. In the monthly run files 51 and
    // 52 have places 43 and 44, so they come after file 44 (place 42) and before files 45 and 46
    // (places 45 and 46). std::sort is not stable, but no two rows share a place within one run,
    // so the result is fixed.
    std::sort(seq.begin(), seq.end(), [anual](const ArquivoSagres& x, const ArquivoSagres& y) {
        return anual ? x.lugar13 < y.lugar13 : x.lugarMes < y.lugarMes;
    });
    return seq;
}

}  // namespace sagres
