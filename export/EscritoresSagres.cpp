/*
 * Builds the name-to-writer table that decides which layouts a run produces and how each layout's
 * TdmGeraArquivoTxt method is called. Each writer method takes one of four argument lists. The
 * adapters A to D wrap a method pointer into a single Escritor shape, which takes the module and a
 * Controles bundle and picks out the pieces that method needs. Callers look a layout up by name
 * and hand over the module and its controls. Because lists A and D dereference cdsXML_Erros, the
 * bundle must hold an error dataset before any of those writers runs.
 */
#include "export/SequenciaSagres.h"
#include "export/TdmGeraArquivoTxt.h"

namespace sagres {

namespace {

using Modulo = TdmGeraArquivoTxt;
using platform::sql::ClientDataset;

// The four argument lists of the writers, each adapted once: A the error log and both bars;
// B both bars; C the all-files bar; D the error log, the part bar, the status label and the
// all-files bar. A writer's line below names the list its method takes.
template <void (Modulo::*Metodo)(ClientDataset&, QWidget*, QWidget*)>
Escritor A() {
    // The method pointer is a template argument, so the lambda captures nothing, and each
    // instantiation is its own function bound to exactly one method.
    return [](Modulo& m, const Controles& c) { (m.*Metodo)(*c.cdsXML_Erros, c.GParte, c.GTodos); };
}
// The dataset is not passed, so methods of this list cannot report validation errors through the
// run's error log.
template <void (Modulo::*Metodo)(QWidget*, QWidget*)>
Escritor B() {
    return [](Modulo& m, const Controles& c) { (m.*Metodo)(c.GParte, c.GTodos); };
}
// Only the all-files bar reaches these methods; GParte is dropped, so no per-file progress is
// shown for them.
template <void (Modulo::*Metodo)(QWidget*)>
Escritor C() {
    return [](Modulo& m, const Controles& c) { (m.*Metodo)(c.GTodos); };
}
template <void (Modulo::*Metodo)(ClientDataset&, QWidget*, QLabel*, QWidget*)>
Escritor D() {
    // The status label goes between the part bar and the all-files bar, matching the parameter
    // order of the four-argument signature.
    return [](Modulo& m, const Controles& c) {
        (m.*Metodo)(*c.cdsXML_Erros, c.GParte, c.lblStatus, c.GTodos);
    };
}

}  // namespace

// The writers that exist, one line per layout, under the layout's name. A layout that is not
// listed here is left out of the run.
const Escritores& EscritoresConstruidos() {
    // As a function-local static, the table is built on the first call only; C++ makes that
    // construction run once even with concurrent callers.
    static const Escritores escritores{
        {"Orcamento", A<&Modulo::Orcamento>()},
        {"UnidadeOrcamentaria", A<&Modulo::UnidadeOrcamentaria>()},
        {"Programas", A<&Modulo::Programas>()},
        {"Acao", A<&Modulo::Acao>()},
        {"Dotacao", A<&Modulo::Dotacao>()},
        {"ElencoContas", B<&Modulo::ElencoContas>()},
        {"CadastroContas", A<&Modulo::CadastroContas>()},
        {"RelacionamentoReceitaOrcamentaria", B<&Modulo::RelacionamentoReceitaOrcamentaria>()},
        {"PrevisaoReceita", B<&Modulo::PrevisaoReceita>()},
        {"AtualizacaoOrcamentaria", A<&Modulo::AtualizacaoOrcamentaria>()},
        {"NormaAtualizacao", A<&Modulo::NormaAtualizacao>()},
        {"Empenhos", A<&Modulo::Empenhos>()},
        {"EmpenhoEstorno", A<&Modulo::EmpenhoEstorno>()},
        {"EmpenhoReforco", A<&Modulo::EmpenhoReforco>()},
        {"Liquidacao", B<&Modulo::Liquidacao>()},
        {"Pagamentos", B<&Modulo::Pagamentos>()},
        {"ItemPagamento", B<&Modulo::ItemPagamento>()},
        {"Retencao", B<&Modulo::Retencao>()},
        {"RestosInscritos", A<&Modulo::RestosInscritos>()},
        {"EstornoRestos", B<&Modulo::EstornoRestos>()},
        {"PagamentosRestos", A<&Modulo::PagamentosRestos>()},
        {"ItemPagamentosRestos", A<&Modulo::ItemPagamentosRestos>()},
        {"RetencaoRestos", B<&Modulo::RetencaoRestos>()},
        {"LiquidacaoRestos", B<&Modulo::LiquidacaoRestos>()},
        {"LiquidacaoRestosEstorno", B<&Modulo::LiquidacaoRestosEstorno>()},
        {"ReceitaOrcamentaria", B<&Modulo::ReceitaOrcamentaria>()},
        {"ReceitaExtra", B<&Modulo::ReceitaExtra>()},
        {"DespesaExtra", A<&Modulo::DespesaExtra>()},
        {"ConciliacaoBancaria", B<&Modulo::ConciliacaoBancaria>()},
        {"SaldoInicial", B<&Modulo::SaldoInicial>()},
        {"SaldoMensal", B<&Modulo::SaldoMensal>()},
        {"Fornecedores", D<&Modulo::Fornecedores>()},
        {"PagamentoEstorno", B<&Modulo::PagamentoEstorno>()},
        {"LiquidacaoEstorno", B<&Modulo::LiquidacaoEstorno>()},
        {"PagamentoRestoEstorno", A<&Modulo::PagamentoRestoEstorno>()},
        {"AgentePolitico", A<&Modulo::AgentePolitico>()},
        {"Ordenador", B<&Modulo::Ordenador>()},
        {"Gestor", B<&Modulo::Gestor>()},
        {"TecnicoResponsavel", A<&Modulo::TecnicoResponsavel>()},
        {"TransferenciaRecebida", B<&Modulo::TransferenciaRecebida>()},
        {"TransferenciaConcedida", B<&Modulo::TransferenciaConcedida>()},
        {"RelacionamentoFonteRecurso", A<&Modulo::RelacionamentoFonteRecurso>()},
        {"RemuneracaoAgentesEletivos", B<&Modulo::RemuneracaoAgentesEletivos>()},
        {"ContribuicaoPrevidenciaria", B<&Modulo::ContribuicaoPrevidenciaria>()},
        {"DividaFundada", B<&Modulo::DividaFundada>()},
        {"DividaFundadaOutraOperacao", B<&Modulo::DividaFundadaOutraOperacao>()},
        {"ContribuicaoPrevidenciariaPatronal", C<&Modulo::ContribuicaoPrevidenciariaPatronal>()},
        {"ContribuicaoPrevidenciariaSegurado", C<&Modulo::ContribuicaoPrevidenciariaSegurado>()},
        {"SaldosContasContabeis", A<&Modulo::SaldosContasContabeis>()},
        {"SaldosContasCorrentes", B<&Modulo::SaldosContasCorrentes>()},
    };
    // The reference stays valid for the rest of the program, since the static table outlives every
    // caller.
    return escritores;
}

}  // namespace sagres
