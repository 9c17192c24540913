/*
 * Writes audit rows into the LOG_DB table. The constructor prepares two queries: qrPK reads a
 * table's primary-key columns from the RDB$ system tables, and sqlLog inserts one log row. sqlLog
 * has the program's path, file name and version written into its SQL text as literals.
 * setConexaoProjeto must bind both queries to a connection before any logging call. Log turns a
 * record's delta into a key line, a header and one line per field. Every public logging method
 * clears vPlataforma and then ends in Grava, which fills sqlLog's parameters and executes it.
 */
#include "shell/uDm_Log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include "orvik_version.h"
#include "platform/System.h"
#include "platform/sql/DisplayFormat.h"
#include "platform/sql/Errors.h"

namespace shell {

// Null until some code assigns a logger; nothing here assigns it.
TdmNewLog* dmNewLog = nullptr;

namespace {

using platform::sql::FieldDef;
using platform::sql::FieldType;
using platform::sql::UpdateKind;
using platform::sql::Value;

// Every line of a log text ends with CR LF, including the last one.
const QString kFimLinha = QStringLiteral("\r\n");

// Returns one row per column of the named table's PRIMARY KEY constraint, and Log reads only CAMPO
// from it. The TABELA comparison is exact, so Log upper-cases the name before binding it.
const QString kSqlPK = QStringLiteral(
    "SELECT C.RDB$RELATION_NAME AS TABELA, I.RDB$FIELD_NAME AS CAMPO,\r\n"
    "       I.RDB$FIELD_POSITION AS POSICAO, F.RDB$FIELD_TYPE AS TIPO,\r\n"
    "       T.RDB$TYPE_NAME AS TIPO_NOME, F.RDB$FIELD_LENGTH AS TAMANHO\r\n"
    "FROM RDB$INDEX_SEGMENTS I\r\n"
    "INNER JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$INDEX_NAME=I.RDB$INDEX_NAME AND\r\n"
    "           C.RDB$RELATION_NAME= :TABELA AND C.RDB$CONSTRAINT_TYPE='PRIMARY KEY'\r\n"
    "LEFT JOIN RDB$RELATION_FIELDS R ON R.RDB$RELATION_NAME=C.RDB$RELATION_NAME AND\r\n"
    "           R.RDB$FIELD_NAME=I.RDB$FIELD_NAME\r\n"
    "LEFT JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME=R.RDB$FIELD_SOURCE\r\n"
    "LEFT JOIN RDB$TYPES T ON T.RDB$TYPE=F.RDB$FIELD_TYPE AND "
    "T.RDB$FIELD_NAME='RDB$FIELD_TYPE'");

// Both an invalid Value and a valid one that holds null count as NULL.
bool Nulo(const Value& v) { return !v.isValid() || v.isNull(); }

// Unassigned, NULL, or nothing to show as plain text.
bool EmBranco(const std::optional<Value>& v) {
    // The short-circuit order keeps an absent optional from being dereferenced, so valueToString
    // only sees a present, non-null value.
    return !v || Nulo(*v) || platform::sql::valueToString(*v).isEmpty();
}

// The text a field value takes in a log line. Numbers are written with "."
// as decimal separator through a fixed locale: the program's own number
// format is left as it is.
QString FormataValorLog(const FieldDef& campo, const std::optional<Value>& valor) {
    // Absent, NULL and empty-text values all print the same way. This is what an insert's old key
    // values show.
    if (EmBranco(valor)) return QStringLiteral("Em branco");
    const Value& v = *valor;
    switch (campo.type) {
        case FieldType::Integer:
            return QString::number(platform::sql::valueToInteger(v));
        case FieldType::Boolean:
            return platform::sql::valueToBool(v) ? QStringLiteral("True") : QStringLiteral("False");
        case FieldType::Float:
        case FieldType::Money:
            return platform::sql::formatNumber(QStringLiteral("0.00###"), v, QLocale::c());
        case FieldType::Date:
            return platform::sql::valueToDate(v).toString(QStringLiteral("dd/MM/yyyy"));
        case FieldType::Time: {
            // A Time field may arrive as a QDateTime; only its time part is printed.
            const QTime t =
                v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
            return t.toString(QStringLiteral("hh:mm:ss"));
        }
        case FieldType::DateTime:
            return platform::sql::valueToDateTime(v).toString(
                QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        case FieldType::String:
        case FieldType::Memo:
        case FieldType::Blob:
            break;
    }
    // String, Memo and Blob fields, and any type the switch does not list, fall through to plain
    // text.
    return platform::sql::valueToString(v);
}

// The user name as LOG_DB keeps it: at most 30 characters, no outer blanks.
QString UsuarioLog(const QString& usuario) { return usuario.trimmed().left(30).trimmed(); }

// A literal in SQL style: trimmed, in single quotes, inner quotes doubled.
QString Literal(const QString& texto) {
    // Used to put fixed text straight into the INSERT statement. Example: "  O'Neil " becomes
    // 'O''Neil'.
    return "'" + QString(texto.trimmed()).replace("'", "''") + "'";
}

// Major, minor, release and build numbers of the program, joined by ".".
QString VersaoArquivo() {
    QStringList partes = QString::fromLatin1(ORVIK_VERSION).split('.', Qt::SkipEmptyParts);
    while (partes.size() < 4) partes << QStringLiteral("0");
    return partes.mid(0, 4).join('.');
}

// A case-insensitive linear search. If a key column is missing from the delta it throws
// FieldNotFound, and Log stops before anything is written.
const CampoDelta& CampoPorNome(const DeltaRegistro& delta, const QString& nome) {
    for (const CampoDelta& c : delta)
        if (c.Campo.name.compare(nome, Qt::CaseInsensitive) == 0) return c;
    throw platform::sql::DatasetError(platform::sql::ErrorKind::FieldNotFound, nome);
}

// An empty list gives an empty string.
QString Linhas(const QStringList& linhas) {
    QString texto;
    for (const QString& l : linhas) texto += l + kFimLinha;
    return texto;
}

}  // namespace

QString PalavraAcao(TAcao acao) {
    switch (acao) {
        case TAcao::acIncluiu:
            return QStringLiteral("INCLUIU");
        case TAcao::acAlterou:
            return QStringLiteral("ALTEROU");
        case TAcao::acExcluiu:
            return QStringLiteral("EXCLUIU");
        case TAcao::acExecutou:
            return QStringLiteral("EXECUTOU");
        case TAcao::acEntrou:
            return QStringLiteral("ENTROU");
        case TAcao::acSaiu:
            return QStringLiteral("SAIU");
        case TAcao::acSQL:
            return QStringLiteral("SQL");
        case TAcao::acErro:
            return QStringLiteral("ERRO");
        case TAcao::acMsg:
            return QStringLiteral("MSG");
        case TAcao::acLayout:
            return QStringLiteral("LAYOUT");
    }
    // Reached only for a value outside the enum; the word is then empty.
    return {};
}

// The path, file name and version are fixed when the object is built. Only USUARIO, ACAO, TABELA,
// LOG and SQL stay as parameters. No connection is set here.
TdmNewLog::TdmNewLog() {
    qrPK.setSql(kSqlPK);
    const QString caminho = QCoreApplication::applicationFilePath();
    sqlLog.close();
    // The SQL trims USUARIO and cuts it to 30 characters again, matching what UsuarioLog does on
    // the client side.
    sqlLog.setSql(
        "INSERT INTO LOG_DB (USUARIO, ACAO, TABELA, LOG, SQL, CAMINHOARQ, NOMEARQ, VERSAOARQ) "
        "VALUES (TRIM(SUBSTRING(TRIM(:USUARIO) FROM 1 FOR 30)), :ACAO, :TABELA, :LOG, :SQL," +
        Literal(caminho) + ", " + Literal(QFileInfo(caminho).fileName()) + ", " +
        Literal(VersaoArquivo()) + ")");
}

// Both queries share the connection, so a log row goes into the same transaction as the change it
// describes.
void TdmNewLog::setConexaoProjeto(platform::sql::Connection* conexao) {
    FCnxProjeto = conexao;
    qrPK.setConnection(conexao);
    sqlLog.setConnection(conexao);
}

// The SQL column is always written as NULL. An invalid Tabela, as the log-in methods pass, leaves
// TABELA NULL. Errors from exec propagate to the caller, except in Log_Logout.
void TdmNewLog::Grava(const QString& Usuario, const QString& Acao, const Value& Tabela,
                      const QString& Texto) {
    sqlLog.setParam("USUARIO", UsuarioLog(Usuario));
    sqlLog.setParam("ACAO", Acao);
    sqlLog.setParam("TABELA", Tabela);
    sqlLog.setParam("LOG", Texto);
    sqlLog.setParam("SQL", Value());
    sqlLog.exec();
}

void TdmNewLog::Log(const QString& Usuario, const QString& Tabela, const DeltaRegistro& Delta,
                    UpdateKind Tipo) {
    // vPlataforma is appended to the header below, so it is cleared first.
    vPlataforma.clear();
    // The upper-cased name is used both for the key lookup and as the value written to TABELA.
    const QString tabela = Tabela.toUpper();

    QStringList chaves;
    // The query is closed before binding so that open reruns it with the new table name.
    qrPK.close();
    qrPK.setParam("TABELA", tabela);
    qrPK.open();
    for (qrPK.first(); !qrPK.eof(); qrPK.next())
        chaves << qrPK.fieldByName("CAMPO").asString().trimmed();
    qrPK.close();

    QString linhaChave;
    // No key rows means the table has no primary key or does not exist. The message replaces the
    // key line, and the field lines are still written.
    if (chaves.isEmpty()) {
        linhaChave = QStringLiteral("Tabela não existe... Erro no processo de LOG");
    } else {
        // Example for key ID with old value 7 and new value 8. A Modify gives "Old PK: ID=7 -> New
        // PK: ID=8", an Insert gives " -> New PK: ID=8" (with a leading space, since linhaChave
        // starts empty), and a Delete gives only "Old PK: ID=7".
        if (Tipo != UpdateKind::Insert) {
            linhaChave = QStringLiteral("Old PK:");
            for (const QString& k : chaves) {
                const CampoDelta& c = CampoPorNome(Delta, k);
                linhaChave += " " + k + "=" + FormataValorLog(c.Campo, c.OldValue);
            }
        }
        if (Tipo != UpdateKind::Delete) {
            const CampoDelta& primeiro = CampoPorNome(Delta, chaves.first());
            // The New PK part needs the first key column's new value to be assigned and non-NULL.
            // A Modify that leaves the key untouched therefore shows only the Old PK part.
            if (primeiro.NewValue && !Nulo(*primeiro.NewValue)) {
                linhaChave += QStringLiteral(" -> New PK:");
                for (const QString& k : chaves) {
                    const CampoDelta& c = CampoPorNome(Delta, k);
                    linhaChave += " " + k + "=" + FormataValorLog(c.Campo, c.NewValue);
                }
            }
        }
    }

    QString cabecalho;
    // With vPlataforma empty, an insert header reads "---[ Registro Incluído ]---".
    switch (Tipo) {
        case UpdateKind::Insert:
            cabecalho = QStringLiteral("---[ Registro Incluído ");
            break;
        case UpdateKind::Modify:
            cabecalho = QStringLiteral("---[ Campo(s) Alterado(s) ");
            break;
        case UpdateKind::Delete:
            cabecalho = QStringLiteral("---[ Registro Excluído ");
            break;
    }
    // The text layout is: key line, blank line, header, blank line, then one line per field in the
    // delta's order.
    QStringList linhas{linhaChave, QString(), cabecalho + vPlataforma + "]---", QString()};

    for (const CampoDelta& c : Delta) {
        const QString& nome = c.Campo.name;
        switch (Tipo) {
            case UpdateKind::Insert:
                // Blank values are left out of insert and delete listings.
                if (!EmBranco(c.NewValue))
                    linhas << nome + "=" + FormataValorLog(c.Campo, c.NewValue);
                break;
            case UpdateKind::Delete:
                if (!EmBranco(c.OldValue))
                    linhas << nome + "=" + FormataValorLog(c.Campo, c.OldValue);
                break;
            case UpdateKind::Modify:
                if (!c.NewValue) break;  // not changed
                // Example: NOME going from Ana to NULL prints "NOME -> Old=Ana -> New=Apagou". A
                // blank old value prints "Em branco".
                linhas << nome + " -> Old=" + FormataValorLog(c.Campo, c.OldValue) + " -> New=" +
                              (EmBranco(c.NewValue) ? QStringLiteral("Apagou")
                                                    : FormataValorLog(c.Campo, c.NewValue));
                break;
        }
    }

    const TAcao acao = Tipo == UpdateKind::Insert   ? TAcao::acIncluiu
                       : Tipo == UpdateKind::Modify ? TAcao::acAlterou
                                                    : TAcao::acExcluiu;
    // The upper-cased table name becomes the TABELA value.
    Grava(Usuario, PalavraAcao(acao), tabela, Linhas(linhas));
}

// Produces two CR LF-terminated lines, one naming the computer and address and one naming the
// operating-system user.
QString TdmNewLog::TextoLogin(const QString& Computador, const QString& IP,
                              const QString& UsuarioWindows) const {
    return "Computador utilizado: " + Computador + " (" + IP + ")" + kFimLinha +
           "Usuário do Windows: " + UsuarioWindows + kFimLinha;
}

void TdmNewLog::Log_Login(const QString& Usuario) {
    vPlataforma.clear();
    // Takes the machine name, address and user from the platform layer. The extra CR LF leaves a
    // blank line at the end, and TABELA stays NULL.
    Grava(Usuario, PalavraAcao(TAcao::acEntrou), Value(),
          TextoLogin(platform::computerName(), platform::hostAddress(), platform::userName()) +
              kFimLinha);
}

void TdmNewLog::Log_Login_Erro(const QString& Usuario) {
    vPlataforma.clear();
    // The action word here is ACESSO, which PalavraAcao never produces. The user name is written
    // both to USUARIO and inside the text.
    Grava(Usuario, QStringLiteral("ACESSO"), Value(),
          TextoLogin(platform::computerName(), platform::hostAddress(), platform::userName()) +
              "Tentativa de acesso com usuário '" + Usuario +
              "' não cadastrado ou senha inválida." + kFimLinha + kFimLinha);
}

// Same as Log_Login, but the caller supplies the machine details.
void TdmNewLog::Log_Login_Completo(const QString& Usuario, const QString& Computador,
                                   const QString& IP, const QString& UsuarioWindows) {
    vPlataforma.clear();
    Grava(Usuario, PalavraAcao(TAcao::acEntrou), Value(),
          TextoLogin(Computador, IP, UsuarioWindows) + kFimLinha);
}

void TdmNewLog::Log_Logout(const QString& Usuario) noexcept {
    try {
        vPlataforma.clear();
        // The logout row has an empty log text.
        Grava(Usuario, PalavraAcao(TAcao::acSaiu), Value(), QString());
    } catch (...) {
        // Leaving the program must not fail because the log could not be written.
    }
}

// Writes the caller's text into LOG under any action word; the SQL column still stays NULL.
void TdmNewLog::Log_SQL(const QString& Usuario, const QString& Texto, TAcao Acao) {
    vPlataforma.clear();
    Grava(Usuario, PalavraAcao(Acao), Value(), Texto);
}

}  // namespace shell
