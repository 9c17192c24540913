/*
 * Feeds the shell's error handling one thrown error after another and compares the message boxes
 * it records (caption, icon, owner, buttons and text) with the Portuguese text expected for each.
 * The fixture installs the handling, points the program folder at an empty temporary directory and
 * clears any termination request. Roda throws each case into platform::handleCurrentException, and
 * Verifica then demands exactly one box. Later tests call shell::TrataErroBanco and
 * shell::TrataErroGravacao directly, where one message can yield several boxes, and read
 * platform::terminationRequested to see which errors end the program. The last test raises
 * platform/sql's own errors against a real temporary database.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Money.h"
#include "platform/sql/Query.h"
#include "platform/sql/Value.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Termination.h"
#include "shell/AppException.h"
#include "shell/PeriodoMes.h"
#include "support/DbFixture.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace platform::dialogs;
using platform::sql::ConversionError;
using platform::sql::DatabaseError;
using platform::sql::DatasetError;

namespace {

const QString kAtencao = QString::fromUtf8("Atenção");
const QString kEstrutura = "ERRO DE ESTRUTURA";
// The middle part shared by the structure-error texts below; \r is the line break inside these
// messages.
const QString kAtualize = QString::fromUtf8(
    "Atualize a estrutura dos arquivos!!!\rComo: \"Módulo Principal\"- Menu "
    "\"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r");

// tmp is declared before folder so the directory exists when the override is pointed at it.
class Tratamento : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    platform::ProgramFolderOverride folder{tmp.path()};  // no ZENP.INI: no database anywhere
    MessageBoxRecorder boxes;

    void SetUp() override {
        // Clearing the request here and in TearDown keeps one test's termination from being seen
        // by the next.
        shell::AtivaTratamentoExcecao();
        platform::clearTerminationRequest();
    }
    void TearDown() override { platform::clearTerminationRequest(); }
};

// One case: a label for the failure message, a function that throws, and the caption, icon and
// text of the box expected.
struct Linha {
    const char* nome;
    std::function<void()> lanca;
    QString titulo;
    Icon icone;
    QString texto;
};

// An ASSERT in a helper returns only from the helper, so a wrong box count skips this case's other
// checks while Roda goes on to the next case.
void Verifica(const MessageBoxRecorder& boxes, const Linha& l) {
    ASSERT_EQ(boxes.boxes().size(), 1u) << l.nome;
    const ShownBox& b = boxes.boxes()[0];
    EXPECT_EQ(b.caption, l.titulo) << l.nome;
    EXPECT_EQ(b.icon, l.icone) << l.nome;
    EXPECT_EQ(b.text, l.texto) << l.nome;
    // Every box raised through the exception handler is expected to be owned by the application
    // and to carry a single Ok button.
    EXPECT_EQ(b.owner, Owner::Kind::Application) << l.nome;
    EXPECT_EQ(b.buttons, Buttons::Ok) << l.nome;
}

void Roda(MessageBoxRecorder& boxes, const std::vector<Linha>& linhas) {
    for (const Linha& l : linhas) {
        // Cleared before each case so that Verifica sees only the boxes this throw produced.
        boxes.clear();
        try {
            l.lanca();
        } catch (...) {
            platform::handleCurrentException();
        }
        Verifica(boxes, l);
    }
}

template <class E>
std::function<void()> Erro(const char* texto) {
    // The text is converted to QString once and captured, so each call throws a new E with the
    // same message.
    return [t = QString::fromUtf8(texto)] { throw E(t); };
}
std::function<void()> Fb(long codigo, const char* texto) {
    // A DatabaseError with one code; every case made here passes the same -901.
    return [=] { throw DatabaseError(QString::fromUtf8(texto), codigo, -901); };
}

// A Firebird error with its whole status vector, the first code first.
std::function<void()> FbCodigos(std::vector<long> codigos, const char* texto) {
    // The list must not be empty, since front() supplies the code given to the constructor; the
    // loop then adds every code, the first one included.
    return [=] {
        DatabaseError e(QString::fromUtf8(texto), codigos.front(), -901);
        for (long c : codigos) e.addCode(c);
        throw e;
    };
}

QString U8(const char* s) { return QString::fromUtf8(s); }

// Each DatasetError is matched by its text, so close wordings lead to different boxes. "Key
// violation" alone gets a Warning icon and a fixed text, while "Key violation on table X" gets the
// primary-key text with the original message appended. Field names are read from between the
// quotes, so "X must have a value", which has no quotes, leaves the name empty. With no "File:" in
// the text, case 12 shows the remainder " does not exist" after the arrow.
TEST_F(Tratamento, DatasetErrorsByText) {
    const Icon I = Icon::Information;
    Roda(boxes,
         {
             {"1", Erro<DatasetError>("sqlAux: Field 'NOME' not found"), kEstrutura, I,
              U8("O Campo \"NOME\" não foi encontrado na tabela sqlAux!! \r") + kAtualize +
                  U8("Caso a atualização não resolver o problema, atualize a \"Definição das "
                     "tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no "
                     "site.")},
             {"1 sem nome de tabela", Erro<DatasetError>("Field 'X' not found"), kEstrutura, I,
              U8("O Campo \"X\" não foi encontrado na tabela !! \r") + kAtualize +
                  U8("Caso a atualização não resolver o problema, atualize a \"Definição das "
                     "tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no "
                     "site.")},
             {"2", Erro<DatasetError>("Field 'VALOR' is not of the expected type"), kEstrutura, I,
              U8("O Tipo do Campo \"VALOR\" foi modificado !!  \rAtualize a estrutura dos "
                 "arquivos!!!\rEntre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção "
                 "da Base de Dados\" - \"Correção da Estrutura\"!!!\r\rCaso a atualização não "
                 "resolver o problema, atualize a \"Definição das tabelas\" pela internet no "
                 "site.")},
             {"3", Erro<DatasetError>("Key violation"), kAtencao, Icon::Warning,
              U8("Não foi possível inserir este Registro. Violação de Chave!!")},
             {"4", Erro<DatasetError>("Master has detail records. Cannot delete or modify."),
              kAtencao, I,
              U8("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
                 "cadastro(s).\r\rVerifique e tente novamente...")},
             {"5", Erro<DatasetError>("'31/02/2018' is not a valid date"), kAtencao, I,
              U8("Data inválida, favor redigitá-la.")},
             {"6", Erro<DatasetError>("Field 'NOME' must have a value"), kAtencao, I,
              U8("O Campo 'NOME' deve ser preenchido!!")},
             {"7", Erro<DatasetError>("Record locked by another user."), kAtencao, I,
              U8("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\r"
                 "Verifique, ou tente mais tarde.")},
             {"8", Erro<DatasetError>("Record/Key deleted"), kAtencao, I,
              U8("Este registro foi excluído por outro usuário!!")},
             {"9", Erro<DatasetError>("Field value required. Field: NOME"), kAtencao, I,
              U8("O Campo NOME deve ser preenchido!!")},
             {"10", Erro<DatasetError>("Cannot perform this operation on a closed dataset"),
              kAtencao, I, U8("Um Arquivo utilizado por esta janela não está Aberto!!")},
             {"11", Erro<DatasetError>("There is no default printer currently selected"), kAtencao,
              I, U8("ATENÇÃO! Não existe impressora instala ou definida como padrão.")},
             {"12", Erro<DatasetError>("Table does not exist. File: CLIENTES.DB"), kAtencao, I,
              U8("O Arquivo não existe. -> CLIENTES.DB")},
             {"12 sem File:", Erro<DatasetError>("Table does not exist"), kAtencao, I,
              U8("O Arquivo não existe. ->  does not exist")},
             {"13", Erro<DatasetError>("Dataset not in edit or insert mode"), kAtencao, I,
              U8("O Arquivo não está em modo edição ou inserção!!")},
             {"14", Erro<DatasetError>("Cannot focus a disabled or invisible window"), kAtencao, I,
              U8("Não é possível focar uma janela invisível ou inexistente!!")},
             {"15", Erro<DatasetError>("Cannot perform this operation on an empty dataset"),
              kAtencao, I, U8("Operação inválida em uma tabela vazia!!")},
             {"16", Erro<DatasetError>("Circular datalinks are not allowed"), kAtencao, I,
              U8("Ocorreu um Circular Datalink!!")},
             {"17", Erro<DatasetError>("'1,2,3' is not a valid floating point value"), kAtencao, I,
              U8("Número inválido favor redigitá-lo!")},
             {"18", Erro<DatasetError>("Key violation on table X"), kAtencao, I,
              U8("Violação de chave primária! Código já existe! Verifique! \rKey violation on "
                 "table X")},
             {"19", Erro<DatasetError>("Invalid input value.  Use escape key to abandon changes"),
              kAtencao, I,
              U8("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para "
                 "retornar o conteúdo anterior")},
             {"20",
              Erro<DatasetError>("'150' is not a valid value for field 'PercConsumo'. The "
                                 "allowed range is 0 to 100"),
              kAtencao, I,
              U8("O Valor Informado de: <'150'%> é Inválido!!  O Valor do Campo  <Percentual de "
                 "Consumo>  deve estar entre  <0>  e  <100%>")},
             {"20 perda",
              Erro<DatasetError>("'-1' is not a valid value for field 'PercPerda'. The "
                                 "allowed range is 0 to 50"),
              kAtencao, I,
              U8("O Valor Informado de: <'-1'%> é Inválido!!  O Valor do Campo  <Percentual da "
                 "Perda>  deve estar entre  <0>  e  <50%>")},
             {"20 sem faixa", Erro<DatasetError>("'5' is not a valid value for field 'X'"),
              kAtencao, I,
              U8("O Valor Informado de: <'5'%> é Inválido!!  O Valor do Campo  <>  deve estar "
                 "entre  <>  e  <5' is not a valid value for field 'X'%>")},
             {"6 nome curto", Erro<DatasetError>("X must have a value"), kAtencao, I,
              U8("O Campo  deve ser preenchido!!")},
             {"21", Erro<DatasetError>("unable to complete network request"), kAtencao, I,
              U8("FALHA DE CONEXÃO. TENTE NOVAMENTE!!unable to complete network request")},
             {"22", Erro<DatasetError>("Qualquer outra coisa"), kAtencao, I,
              U8("Qualquer outra coisa")},
         });
}

TEST_F(Tratamento, EmptyDatasetErrorShowsNothing) {
    // A DatasetError with no text is expected to raise no box at all.
    platform::handleException(DatasetError(""));
    EXPECT_TRUE(boxes.boxes().empty());
}

// Each code has its own text. The test expects the error's own message appended after that text
// for two codes and not for the other two, so "com mensagem" ends in "Ativainvalid database
// handle", with no separator between them.
TEST_F(Tratamento, FirebirdStatusCodes) {
    const Icon I = Icon::Information;
    Roda(boxes,
         {
             {"sem mensagem", Fb(335544665, "violation of PRIMARY or UNIQUE KEY"), kAtencao, I,
              U8("Chave Primária já existente. Regitro não pode ser duplicado")},
             {"com mensagem", Fb(335544324, "invalid database handle"), kAtencao, I,
              U8("Endereço inválido para o Banco de dados. Conexão não está Ativainvalid "
                 "database handle")},
             {"rede", Fb(335544721, "Unable to complete network request to host \"srv\"."),
              kAtencao, I,
              U8("O servidor de rede selecionado no SetupServer não foi encontrado Unable to "
                 "complete network request to host \"srv\".")},
             {"suporte", Fb(335544404, "database file appears corrupt"), kAtencao, I,
              U8("Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando "
                 "e contate\rseu representante ou o suporte técnico.")},
         });
}

// These codes have no text of their own, so the message text decides. After "-Table unknown" or
// "-Column unknown", the next line with its leading dash removed is taken as the name: "-TABELA_X"
// gives TABELA_X. Text that matches no branch falls to the generic "O seguinte erro ocorreu" box.
TEST_F(Tratamento, FirebirdCodesWithoutAMessageGoOnToTheTextBranches) {
    const Icon I = Icon::Information;
    Roda(
        boxes,
        {
            {"tabela",
             Fb(335544569,
                "Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-TABELA_X\n-At "
                "line 1, column 15"),
             kEstrutura, I,
             U8("A Tabela \"TABELA_X\" não foi encontrada no banco de dados !! \r") + kAtualize +
                 U8("Caso a atualização não resolver o problema, atualize a \"Definição das "
                    "tabelas\"-\"TABDEF\" pelo atualizador automático ou pela internet no site. ")},
            {"coluna",
             Fb(335544569,
                "Dynamic SQL Error\n-SQL error code = -206\n-Column unknown\n-NOMEX\n-At line "
                "1, column 8"),
             kEstrutura, I,
             U8("O Campo \"NOMEX\" não foi encontrado na tabela !! \r") + kAtualize +
                 U8("Caso a atualização não resolver o problema, atualize a \"Definição das "
                    "tabelas\"-\"TABDEF\" através do módulo \"atualizador automático via "
                    "internet\" ou pelo site.")},
            {"conexao", Fb(335544726, "Error reading data from the connection."), kAtencao, I,
             U8("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede")},
            {"outro", Fb(335544569, "Dynamic SQL Error\n-Token unknown"), kAtencao, I,
             U8("O seguinte erro ocorreu...\rErro:Dynamic SQL Error\n-Token unknown")},
        });
}

// Firebird's codes of a lost connection show the connection message (the code's own one where
// it has one); a row held by another transaction shows the update-conflict text whatever code
// comes first, and the program goes on; a deadlock the lock manager found ends the program.
TEST_F(Tratamento, LostConnectionsConflictsAndDeadlocks) {
    // Several cases pass more than one code. "espera esgotada" starts with the same code as the
    // lone deadlock further down, yet it is told as a conflict, which the codes that follow it in
    // the list must decide.
    const Icon I = Icon::Information;
    const QString conflito =
        U8("A atualização atual conflita com outro processo na rede\rO Registro pode estar "
           "sendo atualizado por outro Usuário");
    Roda(boxes,
         {
             {"conexao encerrada", FbCodigos({335544856, 335545069}, "connection shutdown"),
              kAtencao, I, U8("FALHA DE CONEXÃO. TENTE NOVAMENTE!!connection shutdown")},
             {"erro de escrita", FbCodigos({335544727}, "Error writing data to the connection."),
              kAtencao, I,
              U8("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Error writing data to the connection.")},
             {"rede como segundo codigo",
              FbCodigos({335544721, 335544722}, "Unable to complete network request to host"),
              kAtencao, I,
              U8("O servidor de rede selecionado no SetupServer não foi encontrado Unable to "
                 "complete network request to host")},
             {"espera esgotada",
              FbCodigos({335544336, 335544451, 335545096},
                        "deadlock\n-update conflicts with concurrent update\n-concurrent "
                        "transaction number is 14"),
              kAtencao, I, conflito},
             {"sem espera",
              FbCodigos({335544345, 335544451}, "lock conflict on no wait transaction"), kAtencao,
              I, conflito},
             {"tempo de bloqueio", FbCodigos({335544510}, "lock time-out on wait transaction"),
              kAtencao, I, conflito},
         });
    // None of the six cases above requested termination; only the lone deadlock below does.
    EXPECT_FALSE(platform::terminationRequested());

    boxes.clear();
    platform::handleException(
        DatabaseError("deadlock", 335544336, -913));  // no row named: the lock manager's own
    // The termination box carries a Warning icon and ends with the error's own message, here
    // "deadlock".
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].icon, Icon::Warning);
    EXPECT_EQ(boxes.boxes()[0].text,
              U8("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se "
                 "persistir o problema entre em contato com seu representante ou suporte "
                 "técnico, informando o problema abaixo.\r\rDescrição do problema: \rdeadlock"));
    EXPECT_TRUE(platform::terminationRequested());
}

// A ConversionError's own text follows the "Data ou Número Inválido" prefix. A plain
// std::runtime_error is matched by text as well: "TABLE UNKNOWN: XYZ", with no following line,
// takes the rest of the same line as the name, keeping its leading space, so the box shows " XYZ"
// in quotes.
TEST_F(Tratamento, OtherKinds) {
    const Icon I = Icon::Information;
    Roda(
        boxes,
        {
            {"conversao com texto proprio", Erro<ConversionError>("Ano inválido: 20x8"), kAtencao,
             I,
             U8("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da "
                "faixa permitida! O seguinte Erro Ocorreu:Ano inválido: 20x8")},
            {"generico", [] { throw std::runtime_error("Não é possível criar o diretório: /x/"); },
             kAtencao, I,
             U8("O seguinte erro ocorreu...\rErro:Não é possível criar o diretório: /x/")},
            {"tabela sem linha seguinte", [] { throw std::runtime_error("TABLE UNKNOWN: XYZ"); },
             kEstrutura, I,
             U8("A Tabela \" XYZ\" não foi encontrada no banco de dados !! \r") + kAtualize +
                 U8("Caso a atualização não resolver o problema, atualize a \"Definição das "
                    "tabelas\"-\"TABDEF\" pelo atualizador automático ou pela internet no site. ")},
            {"conexao perdida", [] { throw std::runtime_error("Unable to complete request"); },
             kAtencao, I, U8("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete request")},
        });
}

TEST_F(Tratamento, ProgramAbortEndsQuietly) {
    // platform::guarded turns ProgramAbort into a quiet termination request that carries the exit
    // code, 3, and shows no box.
    platform::guarded([] { throw platform::ProgramAbort(3); });
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_TRUE(platform::terminationRequested());
    EXPECT_EQ(platform::terminationExitCode(), 3);
}

// ---- the database-error translator, texts that need no database ----

struct Caixa {
    QString titulo;
    Icon icone;
    Owner::Kind dono;
    QString texto;
};

// Boxes are compared in the order they were raised, owner included: the TrataErroBanco boxes below
// have no owner, unlike the handler's boxes.
void Confere(const MessageBoxRecorder& boxes, const std::vector<Caixa>& esperadas,
             const char* nome) {
    ASSERT_EQ(boxes.boxes().size(), esperadas.size()) << nome;
    for (size_t i = 0; i < esperadas.size(); ++i) {
        EXPECT_EQ(boxes.boxes()[i].caption, esperadas[i].titulo) << nome << i;
        EXPECT_EQ(boxes.boxes()[i].icon, esperadas[i].icone) << nome << i;
        EXPECT_EQ(boxes.boxes()[i].owner, esperadas[i].dono) << nome << i;
        EXPECT_EQ(boxes.boxes()[i].text, esperadas[i].texto) << nome << i;
    }
}

// Followed by a newline and the constraint name cut from the message.
const QString kFk = U8(
    "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou "
    "excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:");
// Followed by the whole message in upper case.
const QString kPk =
    U8("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
       "cancelada.\r");

TEST_F(Tratamento, TrataErroBancoTexts) {
    struct Caso {
        const char* nome;
        QString mensagem;
        std::vector<Caixa> caixas;
    };
    // The name runs from "FK_" up to and including the next quote, so this message gives
    // "\nFK_ITEM\"" after kFk.
    const QString fk = "violation of FOREIGN KEY constraint \"FK_ITEM\" on table \"ITEM\"";
    // Gives two boxes in order. The FK name stops at the first quote, giving "FK_A \"". The PK box
    // then shows the whole message upper-cased, "FK_A \"X\" AND PK_B".
    const QString ambos = "FK_A \"x\" and PK_B";
    // The lower-case "fk_" still matches; with no quote after it, the name runs to the end of the
    // text.
    const QString semAspas = "erro fk_sem_aspas no fim";
    const std::vector<Caso> casos = {
        {"fk", fk, {{"Erro", Icon::Error, Owner::Kind::None, kFk + "\nFK_ITEM\""}}},
        {"fk sem aspas",
         semAspas,
         {{"Erro", Icon::Error, Owner::Kind::None, kFk + "\nfk_sem_aspas no fim"}}},
        {"fk e pk",
         ambos,
         {{"Erro", Icon::Error, Owner::Kind::None, kFk + "\nFK_A \""},
          {"Erro", Icon::Error, Owner::Kind::None, kPk + "FK_A \"X\" AND PK_B"}}},
        {"indice unico",
         "attempt to store duplicate value (visible to active transactions) in unique index "
         "\"IDX\"",
         {{"Erro", Icon::Error, Owner::Kind::None,
           kPk + "ATTEMPT TO STORE DUPLICATE VALUE (VISIBLE TO ACTIVE TRANSACTIONS) IN UNIQUE "
                 "INDEX \"IDX\""}}},
        {"anulado",
         "exception 1\nVALOR_MENOR_ANULADO\n\"valor\" ok",
         {{"Erro", Icon::Error, Owner::Kind::None,
           U8("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo "
              "devido já existir uma anulação! \rA Operação será cancelada.\r\r Checagem:") +
               "\nVALOR_MENOR_ANULADO\n\""}}},
        {"obrigatorio",
         "Field 'NOME' must have a value",
         {{"Erro", Icon::Error, Owner::Kind::None,
           U8("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor")}}},
        {"coluna",
         "Column unknown\nX",
         {{"Erro", Icon::Error, Owner::Kind::None,
           U8("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar "
              "Atualização do TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio "
              "Anterior\r\rErro Campo Não Encontrado:COLUMN UNKNOWN\nX")}}},
        {"nenhum",
         "algo deu errado",
         {{"Erro", Icon::Error, Owner::Kind::None, "Ocorreram Problemas...\ralgo deu errado"}}},
        // The blocked-database check needs the entity database; without one the
        // look-up fails and the final message follows.
        {"bloqueado sem base",
         U8("Operação não permitida, banco de dados bloqueado!"),
         {{"Erro", Icon::Error, Owner::Kind::None,
           U8("Ocorreram Problemas...\rOperação não permitida, banco de dados bloqueado!")}}},
    };
    for (const Caso& c : casos) {
        boxes.clear();
        // Each of these texts is expected to be handled, with true returned and the listed boxes
        // shown.
        EXPECT_TRUE(shell::TrataErroBanco(c.mensagem)) << c.nome;
        Confere(boxes, c.caixas, c.nome);
        EXPECT_FALSE(platform::terminationRequested()) << c.nome;
    }
}

// Saving a record another workstation holds: the lock wait's "deadlock" with its update-conflict
// code is a conflict, told as such, and the program goes on; a deadlock of the lock manager
// still ends it.
TEST_F(Tratamento, SavingAHeldRecordIsAConflictNotTheEnd) {
    // The same "deadlock" code is a conflict when the further code is added to the error, and ends
    // the program when that code is missing.
    const QString conflito =
        U8("A atualização atual conflita com outro processo na rede\rO Registro pode estar "
           "sendo atualizado por outro Usuário");
    DatabaseError espera(
        "deadlock\n-update conflicts with concurrent update\n-concurrent transaction number is 14",
        335544336, -913);
    espera.addCode(335544451);
    EXPECT_TRUE(shell::TrataErroGravacao(espera));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, conflito);
    EXPECT_FALSE(platform::terminationRequested());

    boxes.clear();
    EXPECT_TRUE(shell::TrataErroGravacao(DatabaseError("deadlock", 335544336, -913)));
    EXPECT_TRUE(platform::terminationRequested());
    platform::clearTerminationRequest();
}

TEST_F(Tratamento, DeadlockEndsTheProgramAfterTheOtherSteps) {
    // The text also says "update conflicts with concurrent update", but TrataErroBanco gets only
    // text and no codes, and here it still ends the program.
    const QString m = "deadlock\nupdate conflicts with concurrent update\nFK_X";
    EXPECT_TRUE(shell::TrataErroBanco(m));
    // The termination box comes first, with the whole message after "Descrição do problema:"; the
    // FK step still runs afterwards, so a second box follows.
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].caption, kAtencao);
    EXPECT_EQ(boxes.boxes()[0].icon, Icon::Warning);
    EXPECT_EQ(boxes.boxes()[0].owner, Owner::Kind::Application);
    EXPECT_EQ(boxes.boxes()[0].text,
              U8("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se "
                 "persistir o problema entre em contato com seu representante ou suporte "
                 "técnico, informando o problema abaixo.\r\rDescrição do problema: \r") +
                  m);
    EXPECT_EQ(boxes.boxes()[1].text, kFk + "\nFK_X");
    EXPECT_TRUE(platform::terminationRequested());
}

// The platform's own errors, raised by platform/sql itself (a conversion, a dataset misused, a
// number or a text the database refuses for its column), reach the user in Portuguese only:
// the handler tells them by their kind, whatever the platform's wording.
TEST_F(Tratamento, PlatformErrorsAreToldInPortuguese) {
    using namespace platform::sql;
    // A temporary installation of this test's own, separate from the fixture's empty folder,
    // supplies the entity database that the refused statements run against.
    testsupport::TempInstallation inst;
    auto banco = testsupport::TempInstallation::connectionTo(inst.entityDatabase());
    banco->open();
    // A statement the database refuses for the value bound to its parameter.
    const auto recusa = [&banco](const char* sql, const Value& valor) {
        return [&banco, sql, valor] {
            Query q(banco.get());
            q.setSql(QString::fromLatin1(sql));
            q.setParam("V", valor);
            q.exec();
        };
    };
    // An in-memory dataset with a required text field NOME.
    const auto tabela = [] {
        // A new dataset for each call, with one required text field of size 10, so no case sees
        // the rows or state of another.
        auto t = std::make_shared<ClientDataset>();
        FieldDef nome;
        nome.name = "NOME";
        nome.size = 10;
        nome.required = true;
        t->fieldDefs() = {nome};
        t->createDataSet();
        return t;
    };
    const QString conversao =
        U8("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
           "permitida! O seguinte Erro Ocorreu:");
    // The text expected for any value the database refuses for its column, integer or text alike.
    const QString truncado = U8("Expressão numérica inválida ou string truncada. Contate Suporte");
    const Icon I = Icon::Information;
    // Money traced: fromScaled(100000000000000000, -2) gives 10^15 with two decimals and is
    // already out of range. Each operand 9 × 10^14 is built without error, but their sum of 1.8 ×
    // 10^15 is refused. A 20-digit integer, beyond the 64-bit range, is told as not a valid
    // integer, the same as "abc". PeriodoMes(3, 10000) names its first day as '01/03/10000', and
    // FinalAnual(0) names '31/12/0'.
    Roda(
        boxes,
        {
            {"inteiro", [] { valueToInteger(Value(QString("abc"))); }, kAtencao, I,
             conversao + U8("'abc' não é um número inteiro válido")},
            {"inteiro longo demais", [] { valueToInteger(Value(QString("99999999999999999999"))); },
             kAtencao, I, conversao + U8("'99999999999999999999' não é um número inteiro válido")},
            {"numero", [] { valueToFloat(Value(QString("1,2,3"))); }, kAtencao, I,
             conversao + U8("'1,2,3' não é um número válido")},
            {"valor", [] { Money::parse("12x"); }, kAtencao, I,
             conversao + U8("'12x' não é um valor válido")},
            {"valor fora da faixa", [] { Money::fromScaled(100000000000000000, -2); }, kAtencao, I,
             conversao + U8("'1000000000000000.00' está fora da faixa permitida para valores")},
            {"soma fora da faixa",
             [] {
                 (void)(Money::fromScaled(900000000000000, 0) +
                        Money::fromScaled(900000000000000, 0));
             },
             kAtencao, I, conversao + U8("o resultado está fora da faixa permitida para valores")},
            {"data", [] { valueToDate(Value(QString("31/02/2018"))); }, kAtencao, I,
             conversao + U8("'31/02/2018' não é uma data válida")},
            // A month period of a year the calendar cannot hold names the day it stands for.
            {"mes de ano inexistente", [] { shell::PeriodoMes(3, 10000); }, kAtencao, I,
             conversao + U8("'01/03/10000' não é uma data válida")},
            {"final anual de ano inexistente", [] { shell::PeriodoMes::FinalAnual(0); }, kAtencao,
             I, conversao + U8("'31/12/0' não é uma data válida")},
            {"logico", [] { valueToBool(Value(QString("talvez"))); }, kAtencao, I,
             conversao + U8("'talvez' não é um valor lógico válido")},
            // Copied as its base class on the way (as a transaction's failure is), the
            // conversion keeps its kind.
            {"conversao copiada",
             [] {
                 try {
                     valueToInteger(Value(QString("abc")));
                 } catch (const Error& e) {
                     // Error(e) keeps only the base part of the caught exception, yet the expected
                     // box still carries the conversion prefix.
                     throw Error(e);
                 }
             },
             kAtencao, I, conversao + U8("'abc' não é um número inteiro válido")},
            {"campo inexistente", [&tabela] { tabela()->fieldByName("CPF"); }, kEstrutura, I,
             U8("O Campo \"CPF\" não foi encontrado na tabela !! \r") + kAtualize +
                 U8("Caso a atualização não resolver o problema, atualize a \"Definição das "
                    "tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet "
                    "no site.")},
            {"campo obrigatorio",
             [&tabela] {
                 auto t = tabela();
                 // Appending a row and posting it with NOME still empty breaks the required flag.
                 t->append();
                 t->post();
             },
             kAtencao, I, U8("O Campo 'NOME' deve ser preenchido!!")},
            {"fora de edicao", [&tabela] { tabela()->fieldByName("NOME").setValue(QString("X")); },
             kAtencao, I, U8("O Arquivo não está em modo edição ou inserção!!")},
            {"consulta fechada", [&banco] { Query(banco.get()).next(); }, kAtencao, I,
             U8("Um Arquivo utilizado por esta janela não está Aberto!!")},
            {"inteiro alem da coluna",
             recusa("UPDATE TABEMPRESA SET CODAUDESP = :V WHERE EMPRESA = 2",
                    Value(qlonglong(99999999999))),
             kAtencao, I, truncado},
            {"texto alem da coluna",
             recusa("UPDATE TABEMPRESA SET NOME = :V WHERE EMPRESA = 2", Value(QString(81, 'X'))),
             kAtencao, I, truncado},
        });
    // Closed before inst, which holds the database file, goes out of scope.
    banco->close();
}

}  // namespace
