/*
 * Turns the exceptions the platform's handler receives into Portuguese message boxes. AppException
 * sorts an error by class and flag: lost connection, update conflict, deadlock, error kind,
 * Firebird status code, dataset or conversion error. Anything left over is matched by its text.
 * TextoDoErro gives any platform error's text in the user's words from kEmPortugues.
 * TrataErroGravacao and TrataErroBanco serve callers that catch save errors themselves;
 * TrataErroBanco matches constraint names and wordings in the server text and reads CADCLI or
 * CONFIG_ZENP over a connection of its own. AtivaTratamentoExcecao creates the single handler
 * instance and registers it.
 */
#include "shell/AppException.h"

#include <QCoreApplication>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/IniFile.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Query.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Termination.h"
#include "shell/BaseDados.h"
#include "shell/Configuracao.h"

namespace shell {

namespace dlg = platform::dialogs;
using platform::sql::ErrorKind;

namespace {

// Position-based text helpers that behave like the ones the messages were
// written for: positions count from 1, a missing text is at position 0, and
// cutting never fails (out-of-range positions and counts are clamped).
qsizetype Pos(const QString& sub, const QString& s) { return s.indexOf(sub) + 1; }

// Example: Copy("abcdef", 2, 3) gives "bcd", an index of 0 is read as 1, and an index of 7 gives
// "".
QString Copy(const QString& s, qsizetype index, qsizetype count) {
    if (index < 1) index = 1;
    if (index > s.size() || count <= 0) return {};
    return s.mid(index - 1, count);
}

// Upper case of the letters a to z only (accented letters keep their case).
QString MaiusculasAZ(const QString& s) {
    QString u = s;
    // Only ASCII letters change, so "é" and "ç" stay lower case; TrataErroBanco relies on this for
    // its accented literals.
    for (QChar& c : u)
        if (c >= 'a' && c <= 'z') c = QChar(c.unicode() - 'a' + 'A');
    return u;
}

// From position `inicio` up to the next line feed (excluded) or the end.
QString AteFimDaLinha(const QString& m, qsizetype inicio, qsizetype maximo = -1) {
    // Takes the rest of the text from `inicio`, cuts it at the first line feed, then cuts it to
    // `maximo` characters when a limit is given.
    QString r = Copy(m, inicio, m.size());
    const qsizetype lf = r.indexOf('\n');
    if (lf >= 0) r.truncate(lf);
    if (maximo >= 0 && r.size() > maximo) r.truncate(maximo);
    return r;
}

// The line after the one holding `marca` in a Firebird message ("-TABELA"
// gives "TABELA"); null when there is none.
QString LinhaSeguinte(const QString& m, const QString& marca) {
    // Example: "Dynamic SQL Error\nTable unknown\n-FOO" gives "FOO". A mark found only on the last
    // line gives a null string, which OutroErro tests with isNull.
    const QStringList linhas = m.split('\n');
    for (qsizetype i = 0; i + 1 < linhas.size(); ++i)
        if (linhas[i].contains(marca, Qt::CaseInsensitive)) {
            QString r = linhas[i + 1].trimmed();
            if (r.startsWith('-')) r.remove(0, 1);
            return r.trimmed();
        }
    return {};
}

const QString kAtencao = QStringLiteral("Atenção");
const QString kErroEstrutura = QStringLiteral("ERRO DE ESTRUTURA");

void Mostra(const QString& texto, const QString& titulo = kAtencao,
            dlg::Icon icone = dlg::Icon::Information) {
    // Every box from Mostra has only an OK button and belongs to the application.
    dlg::show(titulo, texto, icone, dlg::Buttons::Ok, dlg::Owner::application());
}

struct TextoIB {
    const char* texto;
    bool comMensagem;
};

const std::map<long, TextoIB>& TabelaIB() {
    // The table is built once, on the first call, and shared by every path that shows a status
    // code's message.
    static const std::map<long, TextoIB> t = {
        {335544321, {"Expressão numérica inválida ou string truncada. Contate Suporte", false}},
        {335544324, {"Endereço inválido para o Banco de dados. Conexão não está Ativa", true}},
        {335544346, {"Tabelas de Sistema Corrompidas", false}},
        {335544363,
         {"Operação inválida. Transação inválida ou Nula. Reinicie o Computador ", false}},
        {335544375,
         {"O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não "
          "foi instalado\r(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do "
          "Interbase Server não está sendo ativado na inicalização do Windows\rdigite "
          "CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo",
          false}},
        {335544402, {"Internal ERROR. ", true}},
        {335544404,
         {"Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e "
          "contate\rseu representante ou o suporte técnico.",
          false}},
        {335544415, {"Internal ERROR. ", true}},
        {335544451,
         {"A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo "
          "atualizado por outro Usuário",
          false}},
        {335544466,
         {"Este registro não pode ser excluído porque\rExistem outros que dependem dele e que "
          "não foram excluídos",
          false}},
        {335544472,
         {"Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador", true}},
        {335544517, {"Exceção encontrata no banco de dados. ", true}},
        {335544531, {"Voce não pode entrar com um Registro NULO.", false}},
        {335544665, {"Chave Primária já existente. Regitro não pode ser duplicado", false}},
        {335544676, {"Falta de Memória no Servidor Interbase", false}},
        {335544706, {"O Nome do Servidor não foi Encontrado ", true}},
        {335544721, {"O servidor de rede selecionado no SetupServer não foi encontrado ", true}},
        {335544722, {"Erro na Conexão de Rede Local ", true}},
        {335544726, {"Erro Lendo dados da Conexão. Contate o Adminstrador da Rede", false}},
        {335544741,
         {"Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na "
          "\rlocalidade selecionada ou tente mais tarde.",
          false}},
        {335544751,
         {"O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido", false}},
        {335544753, {"Usuário Já Existente no Interbase", false}},
        {335544754, {"Erro Adicionando Usuário", false}},
        {335544755, {"Erro Modificando dados do Usuário", false}},
        {335544756, {"Erro deletando Usuário do Servidor Interbase", false}},
    };
    return t;
}

// The message of a status code that has one (the error's text appended where the
// table says so); false, and nothing shown, for any other code.
bool MostraTextoIB(long codigo, const QString& mensagem) {
    const auto it = TabelaIB().find(codigo);
    if (it == TabelaIB().end()) return false;
    QString texto = QString::fromUtf8(it->second.texto);
    // The error's text is appended with no separator in between.
    if (it->second.comMensagem) texto += mensagem;
    Mostra(texto);
    return true;
}

// The code whose message tells of a record held by another user.
constexpr long kCodigoConflito = 335544451;
// The code of an arithmetic overflow or of a string right truncation.
constexpr long kCodigoTruncado = 335544321;

// Closes and reopens the central connection after a lost connection.
void Reconecta() {
    // Without the central data module there is nothing to reconnect.
    if (!dm) return;
    dm->Conexao.close();
    dm->Conexao.open();
}

const QString kAtualizeComo = QStringLiteral(
    "Atualize a estrutura dos arquivos!!!\rComo: \"Módulo Principal\"- Menu "
    "\"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r");

// The field name that follows "Field '" in a dataset error, up to its closing quote.
QString CampoEntreAspas(const QString& M) {
    // Pos counts from 1, so k + 7 skips the 7 characters of "Field '". Example: "Field 'ABC' not
    // found" gives k 1, a copy from position 8, "ABC' not found", and "ABC" after the cut at the
    // quote.
    const qsizetype k = Pos("Field '", M);
    if (k <= 0) return {};
    QString F = Copy(M, k + 7, M.size());
    // Without a closing quote the rest of the text is kept.
    F.truncate(F.indexOf('\'') < 0 ? F.size() : F.indexOf('\''));
    return F;
}

// The messages of the dataset errors the platform raises itself (by kind) and of the same
// errors told by their text.
constexpr const char* kArquivoFechado = "Um Arquivo utilizado por esta janela não está Aberto!!";
constexpr const char* kForaDeEdicao = "O Arquivo não está em modo edição ou inserção!!";
constexpr const char* kTabelaVazia = "Operação inválida em uma tabela vazia!!";

QString CampoObrigatorio(const QString& nome) {
    return "O Campo " + nome + " deve ser preenchido!!";
}

// Field `F` of dataset `T` is missing from the database.
void CampoNaoEncontrado(const QString& T, const QString& F) {
    // From ErroPorTipo, T is empty, so the message names no table.
    Mostra("O Campo \"" + F + "\" não foi encontrado na tabela " + T + "!! " + "\r" +
               kAtualizeComo +
               "Caso a atualização não resolver o problema, atualize a \"Definição das "
               "tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.",
           kErroEstrutura);
}

// Every kind of the platform's errors in the user's words, "%1" standing for the error's
// subject (the value typed or the field's name); one row per kind, in the enumeration's order,
// so that a kind the platform adds cannot reach the user untranslated.
struct EmPortugues {
    ErrorKind tipo;
    // Only ArithmeticOverflow has a null text; TextoDoErro then shows the truncation message from
    // the status-code table.
    const char* texto;  // null: the text of the Firebird code the kind stands for
};
// The size comes from the platform's list of kinds. A kind added without a row would leave a
// value-initialised row with kind Other at its index, and the check below would then fail to
// compile.
constexpr std::array<EmPortugues, platform::sql::kErrorTexts.size()> kEmPortugues = {{
    {ErrorKind::Other, ""},
    {ErrorKind::InvalidInteger, "'%1' não é um número inteiro válido"},
    {ErrorKind::InvalidFloat, "'%1' não é um número válido"},
    {ErrorKind::InvalidMoney, "'%1' não é um valor válido"},
    {ErrorKind::MoneyOutOfRange, "'%1' está fora da faixa permitida para valores"},
    {ErrorKind::MoneyOverflow, "o resultado está fora da faixa permitida para valores"},
    {ErrorKind::InvalidDate, "'%1' não é uma data válida"},
    {ErrorKind::InvalidDateTime, "'%1' não é uma data e hora válida"},
    {ErrorKind::InvalidTime, "'%1' não é uma hora válida"},
    {ErrorKind::InvalidBoolean, "'%1' não é um valor lógico válido"},
    {ErrorKind::FieldNotFound, "O Campo \"%1\" não foi encontrado"},
    {ErrorKind::FieldRequired, "O Campo '%1' deve ser preenchido!!"},
    {ErrorKind::DatasetClosed, kArquivoFechado},
    {ErrorKind::DatasetNotEditing, kForaDeEdicao},
    {ErrorKind::DatasetEmpty, kTabelaVazia},
    {ErrorKind::ArithmeticOverflow, nullptr},
}};
constexpr bool EmPortuguesNaOrdem() {
    for (std::size_t i = 0; i < kEmPortugues.size(); ++i)
        if (kEmPortugues[i].tipo != ErrorKind(i)) return false;
    return true;
}
static_assert(EmPortuguesNaOrdem(), "every kind of the platform's errors in Portuguese, in order");

// The translator of database errors finds a required field by this mark in the platform's
// wording of it.
constexpr std::string_view kMarcaObrigatorio = "MUST HAVE A VALUE";
// Searches at compile time for the mark in the text, with only a to z raised to upper case; the
// mark is written in upper case already.
constexpr bool ContemMaiusculas(std::string_view texto, std::string_view marca) {
    for (std::size_t i = 0; i + marca.size() <= texto.size(); ++i) {
        bool igual = true;
        for (std::size_t j = 0; j < marca.size() && igual; ++j) {
            char c = texto[i + j];
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
            igual = c == marca[j];
        }
        if (igual) return true;
    }
    return false;
}
// TrataErroBanco looks for kMarcaObrigatorio in upper-cased server text, so this check keeps the
// platform's own wording of a required field inside that match.
static_assert(ContemMaiusculas(platform::sql::errorText(ErrorKind::FieldRequired),
                               kMarcaObrigatorio),
              "the platform's required-field wording carries the translator's mark");

// Dataset errors recognised by a marker in their text, tried in order: the
// first that matches gives the message (caption "Atenção").
struct RegraDataset {
    bool exato;  // the whole text equals the marker; otherwise it contains it
    const char* marca;
    std::function<QString(const QString&)> mensagem;
    dlg::Icon icone = dlg::Icon::Information;
};

std::function<QString(const QString&)> Fixo(const char* texto) {
    // Captures the pointer to a string literal, which lives for the whole program.
    return [texto](const QString&) { return QString::fromUtf8(texto); };
}

const std::vector<RegraDataset>& RegrasDataset() {
    // Order matters. The exact "Key violation" rule comes first and gives the warning box. Any
    // longer text that contains it goes on to the later rule, which appends the whole text.
    static const std::vector<RegraDataset> regras = {
        {true, "Key violation", Fixo("Não foi possível inserir este Registro. Violação de Chave!!"),
         dlg::Icon::Warning},
        {true, "Master has detail records. Cannot delete or modify.",
         Fixo("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
              "cadastro(s).\r\rVerifique e tente novamente...")},
        {false, "a valid date", Fixo("Data inválida, favor redigitá-la.")},
        {false, "must have a value",
         [](const QString& M) {
             // Example: "Field 'NOME' must have a value" gives Pos 14, so Copy(M, 7, 6) is
             // "'NOME'" with its quotes.
             return CampoObrigatorio(Copy(M, 7, Pos("must have a value", M) - 8));
         }},
        {false, "Record locked by another user",
         Fixo("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\r"
              "Verifique, ou tente mais tarde.")},
        {true, "Record/Key deleted", Fixo("Este registro foi excluído por outro usuário!!")},
        {false, "Field value required",
         [](const QString& M) {
             const qsizetype q = Pos("Field:", M);
             return CampoObrigatorio(Copy(M, q + 7, q + 27));
         }},
        {true, "Cannot perform this operation on a closed dataset", Fixo(kArquivoFechado)},
        {false, "There is no default printer currently selected",
         Fixo("ATENÇÃO! Não existe impressora instala ou definida como padrão.")},
        {false, "Table does not exist",
         [](const QString& M) {
             // Pos + 6 skips "File:" and the blank after it.
             return "O Arquivo não existe. -> " + Copy(M, Pos("File:", M) + 6, M.size());
         }},
        {false, "Dataset not in edit or insert mode", Fixo(kForaDeEdicao)},
        {false, "Cannot focus a disable",
         Fixo("Não é possível focar uma janela invisível ou inexistente!!")},
        {false, "empty dataset", Fixo(kTabelaVazia)},
        {false, "Circular datalinks are not", Fixo("Ocorreu um Circular Datalink!!")},
        {false, "is not a valid floating point", Fixo("Número inválido favor redigitá-lo!")},
        {false, "Key violation",
         [](const QString& M) {
             return "Violação de chave primária! Código já existe! Verifique! \r" + M;
         }},
        {false, "Invalid input value.",
         Fixo("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar "
              "o conteúdo anterior")},
    };
    return regras;
}

// Errors of the dataset kind, by their text.
void ErroDeDataset(const QString& M) {
    const QString U = MaiusculasAZ(M);
    // "Field" has to appear with that exact case, while "NOT FOUND" matches in any case.
    if (M.contains("Field") && U.contains("NOT FOUND")) {
        // The table name is the text before "Field" without the two characters just ahead of it.
        // Example: "CADCLI: Field 'X' not found" gives Pos 9 and Copy(M, 1, 6), "CADCLI".
        CampoNaoEncontrado(Copy(M, 1, Pos("Field", M) - 3), CampoEntreAspas(M));
        return;
    }
    if (M.contains("Field") && U.contains("IS NOT OF THE EXPECTED TYPE")) {
        const QString F = CampoEntreAspas(M);
        Mostra("O Tipo do Campo \"" + F +
                   "\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\rEntre no "
                   "\"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
                   "\"Correção da Estrutura\"!!!\r\rCaso a atualização não resolver o problema, "
                   "atualize a \"Definição das tabelas\" pela internet no site.",
               kErroEstrutura);
        return;
    }
    // Only the first rule that matches shows a box.
    for (const RegraDataset& r : RegrasDataset()) {
        if (r.exato ? M == QLatin1String(r.marca) : M.contains(QLatin1String(r.marca))) {
            Mostra(r.mensagem(M), kAtencao, r.icone);
            return;
        }
    }
    // V is the text before the phrase, F the text between the phrase and "The allowed range is", A
    // the text from there up to the first "to", and B the rest. The message shows V and B followed
    // by a percent sign.
    if (M.contains("is not a valid value for field")) {
        const qsizetype p = Pos("is not a valid value for field", M);
        const qsizetype q = Pos("The allowed range is", M);
        const qsizetype t = Pos("to", M);
        const QString V = Copy(M, 1, p - 1).trimmed();
        QString F = Copy(M, p + 32, q - p - 35).trimmed();
        const QString A = Copy(M, q + 20, t - q - 20).trimmed();
        const QString B = Copy(M, t + 2, M.size()).trimmed();
        if (F == "PercConsumo") F = "Percentual de Consumo";
        if (F == "PercPerda") F = "Percentual da Perda";
        Mostra("O Valor Informado de: <" + V + "%> é Inválido!!  O Valor do Campo  <" + F +
               ">  deve estar entre  <" + A + ">  e  <" + B + "%>");
        return;
    }
    // Same handling as a lost connection: a message, then the central connection is closed and
    // opened again.
    if (U.contains("UNABLE TO COMPLETE")) {
        Mostra("FALHA DE CONEXÃO. TENTE NOVAMENTE!!" + M);
        Reconecta();
        return;
    }
    // An empty text shows nothing.
    if (!M.isEmpty()) Mostra(M);
}

// A value that could not be converted; `M` is what went wrong, in the user's words.
void MostraConversao(const QString& M) {
    Mostra(
        "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
        "permitida! O seguinte Erro Ocorreu:" +
        M);
}

// The platform's errors of a kind of their own, whatever their class, told by their kind
// (never by their wording). False for the kinds told elsewhere.
bool ErroPorTipo(const platform::sql::Error& E) {
    const ErrorKind tipo = E.kind();
    // Conversion kinds are told by their Portuguese text before the switch is reached.
    if (platform::sql::isConversion(tipo)) {
        MostraConversao(TextoDoErro(E));
        return true;
    }
    switch (tipo) {
        case ErrorKind::FieldNotFound:
            // No table name is known here, so the message leaves it empty.
            CampoNaoEncontrado({}, E.subject());
            return true;
        case ErrorKind::FieldRequired:
            Mostra(CampoObrigatorio("'" + E.subject() + "'"));
            return true;
        case ErrorKind::DatasetClosed:
            Mostra(kArquivoFechado);
            return true;
        case ErrorKind::DatasetNotEditing:
            Mostra(kForaDeEdicao);
            return true;
        case ErrorKind::DatasetEmpty:
            Mostra(kTabelaVazia);
            return true;
        case ErrorKind::ArithmeticOverflow:
            // The table entry for this code does not append the error's text, so only the fixed
            // message shows.
            MostraTextoIB(kCodigoTruncado, E.message());
            return true;
        default:
            return false;
    }
}

// Any other error, by its text (also Firebird errors without a message of their own).
void OutroErro(const QString& M) {
    const QString U = MaiusculasAZ(M);
    if (U.contains("TABLE UNKNOWN")) {
        // When no line follows the mark, the name is taken from position 15 up to the end of the
        // line.
        QString nome = LinhaSeguinte(M, "Table unknown");
        if (nome.isNull()) nome = AteFimDaLinha(M, 15);
        Mostra("A Tabela \"" + nome + "\" não foi encontrada no banco de dados !! " + "\r" +
                   kAtualizeComo +
                   "Caso a atualização não resolver o problema, atualize a \"Definição das "
                   "tabelas\"-\"TABDEF\" pelo atualizador automático ou pela internet no site. ",
               kErroEstrutura);
        return;
    }
    if (U.contains("COLUMN UNKNOWN")) {
        // Pos + 8 skips "UNKNOWN" and the character after it. Example: "Column unknown\n-NOME"
        // gives the line "-NOME", and "NOME" once the marker is removed.
        QString nome = AteFimDaLinha(M, Pos("UNKNOWN", U) + 8, 19999).trimmed();
        if (nome.startsWith('-')) nome = nome.mid(1).trimmed();  // Firebird's line marker
        Mostra("O Campo \"" + nome + "\" não foi encontrado na tabela !! " + "\r" + kAtualizeComo +
                   "Caso a atualização não resolver o problema, atualize a \"Definição das "
                   "tabelas\"-\"TABDEF\" através do módulo \"atualizador automático via "
                   "internet\" ou pelo site.",
               kErroEstrutura);
        return;
    }
    if (U.contains("UNABLE TO COMPLETE")) {
        Mostra("FALHA DE CONEXÃO. TENTE NOVAMENTE!!" + M);
        Reconecta();
        return;
    }
    Mostra("O seguinte erro ocorreu...\rErro:" + M);
}

// A connection of its own to the entity database, so the look-ups work while
// the central connection is in trouble.
std::unique_ptr<platform::sql::Connection> ConexaoSeparada() {
    // The year and the client library name come from the ZENP section of the ini file.
    const platform::IniFile ini(ArquivoZenpIni());
    const QString ano = ini.readString("ZENP", "Ano");
    auto c = std::make_unique<platform::sql::Connection>();
    auto& p = c->params();
    // The database file is the folder RetornaCaminho gives for "B", then "ZENP", the year and
    // ".FDB".
    p.database = RetornaCaminho("B") + "ZENP" + ano + ".FDB";
    p.userName = UsuarioBanco;
    p.password = SenhaBanco;
    p.sqlDialect = 3;
    p.clientLibrary = BibliotecaClienteFirebird(ini.readString("ZENP", "DLL"));
    return c;
}

QString Valor(platform::sql::Query& q, const QString& campo) {
    // An empty result gives a null string, so a test such as == "S" fails.
    return q.isEmpty() ? QString() : q.fieldByName(campo).asString();
}

// "\n" + the text from `inicio` up to and including the next double quote.
QString CopiaAteAspas(const QString& M, qsizetype inicio) {
    // Example: from the start of VALOR_MENOR_ANULADO in 'VALOR_MENOR_ANULADO" x' the result is a
    // line feed followed by 'VALOR_MENOR_ANULADO"'.
    QString r = Copy(M, inicio, M.size());
    const qsizetype aspas = r.indexOf('"');
    if (aspas >= 0) r.truncate(aspas + 1);
    return "\n" + r;
}

void MostraAntesProcessando(const QString& titulo, const QString& texto) {
    // Pending events run before the modal box opens.
    QCoreApplication::processEvents();
    // The "Atenção" title gives a warning box owned by the application; any other title gives an
    // error box without an owner.
    if (titulo == kAtencao)
        dlg::show(titulo, texto, dlg::Icon::Warning, dlg::Buttons::Ok, dlg::Owner::application());
    else
        dlg::show(titulo, texto, dlg::Icon::Error, dlg::Buttons::Ok, dlg::Owner::none());
}

}  // namespace

namespace {
std::unique_ptr<TfrmAppException>& instancia() {
    // One handler instance is kept for the whole program.
    static std::unique_ptr<TfrmAppException> f;
    return f;
}
}  // namespace

TfrmAppException* frmAppException() { return instancia().get(); }

void AtivaTratamentoExcecao() {
    // Repeated calls reuse the instance but register the handler again.
    if (!instancia()) instancia() = std::make_unique<TfrmAppException>();
    TfrmAppException* f = instancia().get();
    platform::setExceptionHandler([f](const std::exception& e) { f->AppException(e); });
}

namespace {
// The error's own text, as it was raised.
QString TextoBruto(const std::exception& E) {
    if (const auto* s = dynamic_cast<const platform::sql::Error*>(&E)) return s->message();
    if (const auto* i = dynamic_cast<const platform::IniError*>(&E)) return i->message();
    return QString::fromUtf8(E.what());
}
}  // namespace

QString TextoDoErro(const std::exception& E) {
    const auto* s = dynamic_cast<const platform::sql::Error*>(&E);
    // Errors of kind Other, and every error outside the platform's SQL classes, keep their raw
    // text.
    if (!s || s->kind() == ErrorKind::Other) return TextoBruto(E);
    // Indexing by kind works only because the static_assert keeps the rows in the enumeration's
    // order.
    const EmPortugues& p = kEmPortugues[std::size_t(s->kind())];
    if (!p.texto) return QString::fromUtf8(TabelaIB().at(kCodigoTruncado).texto);
    const QString t = QString::fromUtf8(p.texto);
    // "%1" is replaced by the error's subject, such as the value typed or the field's name; texts
    // without it are used as they are.
    return t.contains(QLatin1String("%1")) ? t.arg(s->subject()) : t;
}

bool TrataErroIB(const platform::sql::DatabaseError& E) {
    return MostraTextoIB(E.statusCode(), E.message());
}

void TfrmAppException::AppException(const std::exception& E) {
    const QString M = TextoBruto(E);
    // Database errors are sorted by their flags before the generic kind and class tests below.
    if (const auto* ib = dynamic_cast<const platform::sql::DatabaseError*>(&E)) {
        if (ib->lostConnection()) {
            // The code's own message where it has one, the connection-failure message
            // otherwise; then the central connection is opened anew.
            if (!TrataErroIB(*ib)) Mostra("FALHA DE CONEXÃO. TENTE NOVAMENTE!!" + M);
            Reconecta();
            return;
        }
        if (ib->updateConflict()) {
            // Whatever code comes first (Firebird names a row conflict "deadlock" too), the
            // user is told another workstation holds the record.
            MostraTextoIB(kCodigoConflito, M);
            return;
        }
        if (ib->deadlock()) {
            // TrataErroBanco asks for the program to end only when the text contains "DEADLOCK";
            // otherwise its other checks or its generic message apply.
            TrataErroBanco(M);
            return;
        }
        // The error's kind is tried before its status code.
        if (ErroPorTipo(*ib)) return;
        // A code without a message of its own is not dropped: its text is
        // looked at like any other error's.
        if (!TrataErroIB(*ib)) OutroErro(M);
        return;
    }
    // Platform errors outside the database class are told by their kind first. Kind Other, and
    // kinds ErroPorTipo leaves out, fall to the class tests.
    if (const auto* s = dynamic_cast<const platform::sql::Error*>(&E); s && ErroPorTipo(*s)) return;
    if (dynamic_cast<const platform::sql::DatasetError*>(&E)) {
        ErroDeDataset(M);
        return;
    }
    if (dynamic_cast<const platform::sql::ConversionError*>(&E)) {
        MostraConversao(M);
        return;
    }
    OutroErro(M);
}

// Returns true whenever it shows something. The truncation code is always in the table, and
// TrataErroBanco always returns true.
bool TrataErroGravacao(const platform::sql::Error& E) {
    if (const auto* ib = dynamic_cast<const platform::sql::DatabaseError*>(&E))
        if (ib->updateConflict()) {
            MostraTextoIB(kCodigoConflito, E.message());
            return true;
        }
    // A text longer than its column (or a number beyond its type) that reached the database
    // is told in the handler's words for that code, never in the server's English; so is a
    // value that could not be converted for its column.
    if (E.kind() == ErrorKind::ArithmeticOverflow)
        return MostraTextoIB(kCodigoTruncado, E.message());
    if (platform::sql::isConversion(E.kind())) {
        MostraConversao(TextoDoErro(E));
        return true;
    }
    return TrataErroBanco(E.message());
}

bool TrataErroBanco(const QString& Mensagem) {
    const QString& M = Mensagem;
    const QString U = MaiusculasAZ(M);
    bool resultado = false;

    // All four names have to appear before the configuration is read.
    if (U.contains("UNQ1_DESCON_DETALHE") && U.contains("_RECEIT_DESCON_DETALHE") &&
        U.contains("_DESCSUB") && U.contains("_SUBORD")) {
        std::unique_ptr<platform::sql::Connection> con;
        try {
            con = ConexaoSeparada();
            platform::sql::Query q(con.get());
            // Reads one trimmed value of module CONTAS from CONFIG_ZENP; it is empty when there is
            // no row.
            const auto parametro = [&](const char* nome) {
                q.close();
                q.setSql(QStringLiteral("SELECT A.* FROM CONFIG_ZENP A WHERE A.modulo = 'CONTAS' "
                                        "AND A.parametro = '%1' ")
                             .arg(QLatin1String(nome)));
                q.open();
                const QString v = Valor(q, "VALOR").trimmed();
                q.close();
                return v;
            };
            const QString detalhe = parametro("RECEITA_DETALHE");
            const QString desconto = parametro("CTA_PAG_DESCO");
            // The message shows only when either parameter is "N". Otherwise resultado stays false
            // and the generic message at the end shows, unless a later check matches.
            if (detalhe == "N" || desconto == "N") {
                MostraAntesProcessando(
                    kAtencao,
                    "Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r"
                    "Conforme parametrizado, o sistema está controlando o saldo financeiro do "
                    "desconto pelo Detalhamento da Ficha de Receita. \r\rVerifique se existe "
                    "Detalhamento da Conta Corrente igual o Detalhamento da Ficha de Receita. "
                    "\r\rOBS: Esta verificação ocorre independente do Detalhamento da Conta "
                    "Corrente possuir data de encerramento. \r\rDescrição do problema: \r" +
                        M);
                resultado = true;
            }
            con->close();
        } catch (const std::exception&) {
            if (con) {
                try {
                    con->close();
                } catch (const std::exception&) {
                }
            }
            resultado = false;
        }
    }
    // The checks are not exclusive, so one text can show several boxes in turn.
    if (U.contains("DEADLOCK")) {
        MostraAntesProcessando(
            kAtencao,
            "Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o "
            "problema entre em contato com seu representante ou suporte técnico, informando o "
            "problema abaixo.\r\rDescrição do problema: \r" +
                M);
        resultado = true;
        // Asks for the program to end with code 1 after the message has been shown.
        platform::requestTermination(1);
    }
    if (U.contains("VALOR_MENOR_ANULADO")) {
        MostraAntesProcessando(
            "Erro",
            "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo "
            "devido já existir uma anulação! \rA Operação será cancelada.\r\r Checagem:" +
                CopiaAteAspas(M, Pos("VALOR_MENOR_ANULADO", U)));
        resultado = true;
    }
    if (U.contains("FK_")) {
        MostraAntesProcessando(
            "Erro",
            "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
            "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:" +
                CopiaAteAspas(M, Pos("FK_", U)));
        resultado = true;
    }
    // This box shows the upper-cased text, not the original.
    if (U.contains("UNIQUE INDEX") || U.contains("PK_")) {
        MostraAntesProcessando("Erro",
                               "Atenção!!! \r\rViolação de Chave Primária! Registro já "
                               "Existe...\r\rA Operação será cancelada.\r" +
                                   U);
        resultado = true;
    }
    if (U.contains(QLatin1String(kMarcaObrigatorio.data(), kMarcaObrigatorio.size()))) {
        MostraAntesProcessando(
            "Erro",
            "Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor");
        resultado = true;
    }
    if (U.contains("COLUMN UNKNOWN")) {
        MostraAntesProcessando(
            "Erro",
            "Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar "
            "Atualização do TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio "
            "Anterior\r\rErro Campo Não Encontrado:" +
                U);
        resultado = true;
    }
    // The literals keep ç, ã and ó in lower case because MaiusculasAZ raises only a to z, so they
    // match the upper-cased text.
    if (U.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!")) ||
        U.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
        std::unique_ptr<platform::sql::Connection> con;
        try {
            con = ConexaoSeparada();
            platform::sql::Query q(con.get());
            q.setSql("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI");
            q.open();
            // A "S" block shows who set it and why; any other value shows the raw text. Both count
            // as handled.
            if (Valor(q, "BLOQBANCO") == "S")
                MostraAntesProcessando(
                    "Erro",
                    "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                    "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável pelo "
                    "bloqueio: " +
                        Valor(q, "BLOQNOME") + "\r" +
                        "Mensagem do usuário: " + Valor(q, "BLOQMSG") + "\r" + "\r" + "Erro:" + M);
            else
                MostraAntesProcessando("Erro", M);
            q.close();
            con->close();
            resultado = true;
        } catch (const std::exception&) {
            if (con) {
                try {
                    con->close();
                } catch (const std::exception&) {
                }
            }
            resultado = false;
        }
    }
    // A text that no check matched, or a failed look-up, gets the generic message, so the function
    // always returns true.
    if (!resultado) {
        MostraAntesProcessando("Erro", "Ocorreram Problemas...\r" + M);
        resultado = true;
    }
    return resultado;
}

}  // namespace shell
