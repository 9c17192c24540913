#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/sql/ClientDataset.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"

namespace shell {

// What an audit-log row says was done; each value writes its word into LOG_DB.ACAO.
enum class TAcao {
    acIncluiu,
    acAlterou,
    acExcluiu,
    acExecutou,
    acEntrou,
    acSaiu,
    acSQL,
    acErro,
    acMsg,
    acLayout
};
QString PalavraAcao(TAcao acao);

// One field of a changed record as an update hands it over: its definition,
// the value it was read with and the value it was given. An absent value is
// unassigned (an inserted row has no old values; a modification leaves the
// new value of an untouched field unassigned); an invalid Value is NULL.
struct CampoDelta {
    platform::sql::FieldDef Campo;
    std::optional<platform::sql::Value> OldValue;
    std::optional<platform::sql::Value> NewValue;
};
// The fields of one changed record, in field order.
using DeltaRegistro = std::vector<CampoDelta>;

// The family's audit log: turns record changes, log-ins, log-outs and free
// texts into rows of LOG_DB on the connection it is bound to, inside whatever
// transaction the caller has open. One instance lives from start-up to exit
// (dmNewLog, never bound); every base data module owns one bound to its connection.
class TdmNewLog {
public:
    TdmNewLog();
    TdmNewLog(const TdmNewLog&) = delete;
    TdmNewLog& operator=(const TdmNewLog&) = delete;

    platform::sql::Query qrPK;       // key columns of a table (parameter TABELA)
    platform::sql::Query sqlLog;     // the INSERT into LOG_DB
    TAcao _Acao = TAcao::acIncluiu;  // kept for callers; the module does not read it

    platform::sql::Connection* ConexaoProjeto() const { return FCnxProjeto; }
    // Binds qrPK and sqlLog to the connection.
    void setConexaoProjeto(platform::sql::Connection* conexao);

    // A record change: key line, header and the old and new values of its fields.
    void Log(const QString& Usuario, const QString& Tabela, const DeltaRegistro& Delta,
             platform::sql::UpdateKind Tipo);
    void Log_Login(const QString& Usuario);
    void Log_Login_Erro(const QString& Usuario);
    void Log_Login_Completo(const QString& Usuario, const QString& Computador, const QString& IP,
                            const QString& UsuarioWindows);
    // Never fails: any error is swallowed.
    void Log_Logout(const QString& Usuario) noexcept;
    void Log_SQL(const QString& Usuario, const QString& Texto, TAcao Acao);

private:
    void Grava(const QString& Usuario, const QString& Acao, const platform::sql::Value& Tabela,
               const QString& Texto);
    QString TextoLogin(const QString& Computador, const QString& IP,
                       const QString& UsuarioWindows) const;

    platform::sql::Connection* FCnxProjeto = nullptr;
    QString vPlataforma;  // extra text of the family's other builds; always empty here
};

// The audit logger created at start-up; null before and after.
extern TdmNewLog* dmNewLog;

}  // namespace shell
