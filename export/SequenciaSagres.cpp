#include "export/SequenciaSagres.h"

#include <algorithm>

namespace sagres {

const std::vector<ArquivoSagres>& ArquivosSagres() {
    using enum Argumentos;
    // Several captions end with a blank; it belongs to the caption.
    static const std::vector<ArquivoSagres> tabela{
        {1, "Orcamento", "1. ORCAMENTO", A, 1, 0},
        {2, "UnidadeOrcamentaria", "2. UNIDADE ORCAMENTARIA", A, 2, 0},
        {3, "Programas", "3. PROGRAMAS", A, 3, 0},
        {4, "Acao", "4. AÇÃO", A, 4, 0},
        {5, "Dotacao", "5. DOTAÇÃO", A, 5, 0},
        {6, "ElencoContas", "6. ELENCO CONTA CONTABIL", B, 6, 0},
        {7, "CadastroContas", "7. CADASTRO DE CONTA BANCÁRIA", A, 7, 0},
        {8, "RelacionamentoReceitaOrcamentaria", "8. RELACIONAMENTO RECEITA ORÇAMENTÁRIA", B, 8, 0},
        {11, "PrevisaoReceita", "11. RECEITA PREVISTA ", B, 9, 0},
        {12, "AtualizacaoOrcamentaria", "12. ATUALIZACAO ORCAMENTARIA ", A, 10, 0},
        {13, "NormaAtualizacao", "13. NORMA ATUALIZAÇÃO ", A, 11, 0},
        {14, "Empenhos", "14. EMPENHOS ", A, 12, 0},
        {15, "EmpenhoEstorno", "15. EMPENHO ESTORNO ", A, 13, 0},
        {16, "EmpenhoReforco", "16. EMPENHO REFORÇO", A, 14, 0},
        {17, "Liquidacao", "17. LIQUIDACAO ", B, 15, 0},
        {18, "Pagamentos", "18. PAGAMENTOS ", B, 16, 0},
        {19, "ItemPagamento", "19. ITENS DOS PAGAMENTOS ", B, 17, 0},
        {20, "Retencao", "20. RETENCAO ", B, 18, 0},
        {21, "ReceitaOrcamentaria", "21. RECEITAORCAMENTARIA", B, 19, 0},
        {22, "ReceitaExtra", "22. RECEITAEXTRA", B, 20, 0},
        {23, "DespesaExtra", "23. DESPESAEXTRA", A, 21, 0},
        {24, "RestosInscritos", "24. RESTOSINSCRITOS", A, 22, 0},
        {25, "EstornoRestos", "25. ESTORNO DE RESTOS", B, 23, 0},
        {26, "PagamentosRestos", "26. PAGAMENTOSRESTOS", A, 24, 0},
        {27, "ItemPagamentosRestos", "27. ITEM PAGAMENTOS RESTOS", A, 25, 0},
        {28, "RetencaoRestos", "28. RETENCAORESTOS", B, 26, 0},
        {29, "ConciliacaoBancaria", "29. CONCILIACAOBANCARIA", B, 27, 0},
        {30, "SaldoInicial", "30. SALDOINICIAL", B, 28, 0},
        {31, "SaldoMensal", "31. SALDOMENSAL", B, 29, 0},
        {32, "Fornecedores", "32. FORNECEDORES", D, 30, 0},
        {33, "PagamentoEstorno", "33. PAGAMENTO ESTORNO", B, 31, 0},
        {34, "LiquidacaoEstorno", "34. LIQUIDACAO ESTORNO", B, 32, 0},
        {35, "PagamentoRestoEstorno", "35. PAGAMENTOS RESTO ESTORNO", A, 33, 0},
        {36, "AgentePolitico", "36. AGENTE POLITICO", A, 34, 0},
        {37, "Ordenador", "37. ORDENADOR", B, 35, 0},
        {38, "Gestor", "38. GESTOR", B, 36, 0},
        {39, "TecnicoResponsavel", "39. TÉCNICO RESPONSÁVEL", A, 37, 0},
        {40, "TransferenciaRecebida", "40. TRANSFERENCIAS RECEBIDAS", B, 38, 0},
        {41, "TransferenciaConcedida", "41. TRANSFERENCIAS CONCEDIDAS", B, 39, 0},
        {42, "RelacionamentoFonteRecurso", "42. RELACIONAMENTO DAS FONTES DE RECURSO", A, 40, 0},
        {43, "LiquidacaoRestos", "43. LIQUIDACAO DE RESTOS ", B, 41, 0},
        {44, "LiquidacaoRestosEstorno", "44. LIQUIDACAO ESTORNO", B, 42, 0},
        {45, "SaldosContasContabeis", "45. SALDOS DAS CONTAS CONTÁBEIS", A, 45, 1},
        {46, "SaldosContasCorrentes", "46. SALDOS DAS CONTAS CORRENTES", B, 46, 2},
        {47, "RemuneracaoAgentesEletivos", "47. REMUNERAÇÃO AGENTES ELETIVOS", B, 0, 3},
        {48, "ContribuicaoPrevidenciaria", "48. CONTRIBUIÇÃO PREVIDÊNCIARIA", B, 0, 0},
        {49, "DividaFundada", "49. DÍVIDA FUNDADA", B, 0, 4},
        {50, "DividaFundadaOutraOperacao", "50. DÍVIDA FUNDADA OUTRAS OPERAÇÕES", B, 0, 5},
        {51, "ContribuicaoPrevidenciariaPatronal", "51. CONTRIBUIÇÃO PREVIDÊNCIARIA PATRONAL", C,
         43, 0},
        {52, "ContribuicaoPrevidenciariaSegurado", "52. CONTRIBUIÇÃO PREVIDÊNCIARIA SEGURADO", C,
         44, 0},
    };
    return tabela;
}

std::vector<ArquivoSagres> SequenciaDaReferencia(bool anual) {
    std::vector<ArquivoSagres> seq;
    for (const ArquivoSagres& a : ArquivosSagres())
        if ((anual ? a.lugar13 : a.lugarMes) > 0) seq.push_back(a);
    std::sort(seq.begin(), seq.end(), [anual](const ArquivoSagres& x, const ArquivoSagres& y) {
        return anual ? x.lugar13 < y.lugar13 : x.lugarMes < y.lugarMes;
    });
    return seq;
}

}  // namespace sagres
