// Values a field cannot take, typed as a user types them into the entities' SAGRES codes and
// into the political-agents register: the user is told in Portuguese, through the program's
// error handler, and nothing reaches the database.
#include <functional>

#include "components/EDBDate.h"
#include "registers/TFSagreEntidade.h"
#include "registers/TFrmAgPolitico.h"
#include "shell/AppException.h"
#include "support.h"

using namespace cadastros;

namespace {

const QString kConversao =
    U8("Atenção|Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
       "permitida! O seguinte Erro Ocorreu:");
const QString kTruncado = U8("Expressão numérica inválida ou string truncada. Contate Suporte");

class ValoresRecusados : public CadastroTest {
protected:
    void SetUp() override {
        CadastroTest::SetUp();
        shell::AtivaTratamentoExcecao();  // the program's own handler, not the recorder of errors
    }

    // "Código SAGRES" of the second entity typed and left, as the user does.
    void CodigoSagres(const QString& texto) {
        TFSagreEntidade form;
        ASSERT_TRUE(pickers::mostraAtiva(form));
        DigitaNaCelula(*form.DBGrid1, 1, 2, texto);
        // The grid hands the edit back, and then the screen saves it.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    // A new agent with every field valid but `campo` (DBEdit1 the code, EvDBDateEdit1 the
    // date), which takes `texto`; then "&Ok".
    void NovoAgente(const std::function<QWidget*(TFrmAgPolitico&)>& campo, const QString& texto) {
        TFrmAgPolitico form;
        ASSERT_TRUE(pickers::mostraAtiva(form));
        form.BitInsirir->click();
        Digita(form.EvDBDateEdit1, "01022018");
        const std::pair<QLineEdit*, const char*> textos[] = {
            {form.DBEdit9, "11144477735"},
            {form.DBEdit3, "9876543"},
            {form.DBEdit4, "SDS-PE"},
            {form.DBEdit2, "RITA DE CÁSSIA NOVA"},
            {form.DBEdit10, "SÃO BENTO DO AGRESTE"},
            {form.DBEdit5, "PE"},
            {form.DBEdit6, "rita@saobento.pe.gov.br"},
        };
        for (const auto& [edit, valor] : textos) Digita(edit, U8(valor));
        form.RzDBComboBox1->setCurrentIndex(4);
        Digita(campo(form), texto);
        form.BitOk->click();
        // Refused: the form goes on editing the record.
        EXPECT_TRUE(EmEdicao(form));
    }
};

TEST_F(ValoresRecusados, ToldInPortugueseAndNothingWritten) {
    const auto codigo = [](TFrmAgPolitico& f) -> QWidget* { return f.DBEdit1; };
    const auto data = [](TFrmAgPolitico& f) -> QWidget* { return f.EvDBDateEdit1; };
    struct Caso {
        const char* nome;
        std::function<void()> digita;
        std::vector<QString> caixas;  // "caption|text"
    };
    const Caso casos[] = {
        {"codigo sagres com letras",
         [&] { CodigoSagres("abc"); },
         {kConversao + U8("'abc' não é um número inteiro válido")}},
        {"codigo sagres alem de qualquer inteiro",
         [&] { CodigoSagres("99999999999999999999"); },
         {kConversao + U8("'99999999999999999999' não é um número inteiro válido")}},
        {"codigo sagres alem da coluna",
         [&] { CodigoSagres("99999999999"); },
         {U8("ORVIK|Não Foi Possivel Salvar o Relacionamento:\n") + kTruncado}},
        {"codigo do agente com letras",
         [&] { NovoAgente(codigo, "abc"); },
         {kConversao + U8("'abc' não é um número inteiro válido")}},
        {"codigo do agente alem de qualquer inteiro",
         [&] { NovoAgente(codigo, "99999999999999999999"); },
         {kConversao + U8("'99999999999999999999' não é um número inteiro válido")}},
        {"codigo do agente alem da coluna",
         [&] { NovoAgente(codigo, "99999999999"); },
         {U8("Atenção|") + kTruncado}},
        // A date that does not exist is no date: the date edit answers empty, and Ok asks for
        // it first.
        {"data inexistente",
         [&] { NovoAgente(data, "31022018"); },
         {U8("ORVIK|Campo \"Data de Cadastro\" de Preenchimento Obrigatório")}},
    };
    const QString agentes = Um("SELECT COUNT(*) FROM MALDO_AGENTEPOLITICO");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        boxes.clear();
        c.digita();
        EXPECT_EQ(testsupport::Caixas(boxes), c.caixas);
        EXPECT_EQ(Um("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2"), "1102");
        EXPECT_EQ(Um("SELECT COUNT(*) FROM MALDO_AGENTEPOLITICO"), agentes);
        EXPECT_FALSE(shell::dm->Conexao.inTransaction());
    }
}

}  // namespace
