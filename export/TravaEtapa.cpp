#include "export/TravaEtapa.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <chrono>

#include "platform/sql/Errors.h"
#include "platform/sql/Query.h"
#include "platform/sql/ScriptRunner.h"

namespace sagres {

namespace {

using platform::sql::Connection;
using platform::sql::ConnectionParams;
using platform::sql::DatabaseError;

constexpr long kTabelaDesconhecida = 335544580;  // isc_dsql_relation_err: "Table unknown"
constexpr long kTabelaExistente = 336068740;     // isc_dyn_dup_table: "Table ... already exists"
constexpr long kSemPermissao = 335544352;        // isc_no_priv: "no permission for ... access"
constexpr long kSemPrivilegio = 335545094;  // isc_dyn_no_priv: "no privilege for this operation"

QString Mensagem(const QString& atividade, const std::optional<DonoEtapa>& dono) {
    return QStringLiteral("Outra estação está ") + atividade + DaGeracao(dono) +
           QStringLiteral(".\r\rAguarde o término dela e gere os arquivos novamente.");
}

QString MensagemSemPermissao(const QStringList& tabelas, const QString& usuario) {
    const bool uma = tabelas.size() == 1;
    QString nomes = tabelas.join(QStringLiteral(", "));
    if (!uma) nomes.replace(nomes.lastIndexOf(QStringLiteral(", ")), 2, QStringLiteral(" e "));
    return (uma ? QStringLiteral("Falta nesta base de dados a tabela %1, que a geração dos "
                                 "arquivos usa, e o usuário %2 não tem permissão para criá-la."
                                 "\r\rPeça ao responsável pela base de dados que a crie ou que "
                                 "permita a esse usuário criar tabelas.")
                : QStringLiteral("Faltam nesta base de dados as tabelas %1, que a geração dos "
                                 "arquivos usa, e o usuário %2 não tem permissão para criá-las."
                                 "\r\rPeça ao responsável pela base de dados que as crie ou que "
                                 "permita a esse usuário criar tabelas."))
        .arg(nomes, usuario);
}

// The table a statement of the script acts on: the name after TABLE, INTO or ON.
QString TabelaDoComando(const QString& comando) {
    static const QRegularExpression nome(QStringLiteral(R"(\b(?:TABLE|INTO|ON)\s+"?(\w+))"),
                                         QRegularExpression::CaseInsensitiveOption);
    return nome.match(comando).captured(1).toUpper();
}

bool Existe(Connection& c, const QString& tabela) {
    platform::sql::Query q(&c);
    q.setSql(
        QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :TABELA"));
    q.setParam(QStringLiteral("TABELA"), tabela);
    q.open();
    const bool existe = q.fieldValue(0).toLongLong() > 0;
    q.close();
    return existe;
}

// Creates the tables of the script that the database lacks, on an attachment of its own: each
// statement of a missing table (its CREATE, then its rows) in a transaction of its own,
// committed at once, so that every attachment sees the table. A table another workstation
// created meanwhile, or a row it put, is theirs and no error.
void CriaTabelasAusentes(const ConnectionParams& parametros) {
    QFile arquivo(QString::fromLatin1(TravaEtapa::kScriptTabelas));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            "O programa não traz o script das tabelas ORVIK_TRAVA e ORVIK_TRAVA_DONO.");
    const QList<platform::sql::ScriptStatement> comandos =
        platform::sql::splitScript(QString::fromUtf8(arquivo.readAll()));

    Connection c;
    c.params() = parametros;
    c.open();
    QStringList ausentes;
    for (const platform::sql::ScriptStatement& s : comandos) {
        static const QRegularExpression criacao(QStringLiteral(R"(^CREATE\s+TABLE\b)"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QString tabela = TabelaDoComando(s.text);
        if (criacao.match(s.text).hasMatch() && !Existe(c, tabela)) ausentes << tabela;
    }
    for (const platform::sql::ScriptStatement& s : comandos) {
        const QString tabela = TabelaDoComando(s.text);
        if (!ausentes.contains(tabela)) continue;
        c.startTransaction();
        try {
            c.execute(s.text);
            c.commit();
        } catch (const DatabaseError& e) {
            if (c.inTransaction()) c.rollback();
            if (e.hasCode(kTabelaExistente) || e.duplicateKey()) {
                ausentes.removeAll(tabela);
                continue;
            }
            if (e.hasCode(kSemPrivilegio) || e.hasCode(kSemPermissao))
                throw EtapaIndisponivel(MensagemSemPermissao(ausentes, parametros.userName));
            throw;
        }
    }
    c.close();
}

// Runs `passo`; when a table it uses is missing, creates the missing tables and runs it once
// more.
template <class Passo>
void ComTabelas(const ConnectionParams& parametros, Passo&& passo) {
    try {
        passo();
    } catch (const DatabaseError& e) {
        if (!e.hasCode(kTabelaDesconhecida)) throw;
        CriaTabelasAusentes(parametros);
        passo();
    }
}

// `reserva` attached to the database `principal` reaches, its transactions waiting one slice.
void PreparaReserva(const Connection& principal, Connection& reserva) {
    const ConnectionParams& p = principal.params();
    if (reserva.connected() &&
        (reserva.params().database != p.database || reserva.params().userName != p.userName))
        reserva.close();
    if (!reserva.connected()) reserva.params() = p;
    reserva.params().lockTimeout = TravaEtapa::kFatiaSegundos;
    reserva.open();
}

}  // namespace

QString DaGeracao(const std::optional<DonoEtapa>& dono) {
    if (!dono) return {};
    return QStringLiteral(" na geração dos arquivos da entidade %1, mês %2")
        .arg(dono->empresa, QString(dono->referencia).replace(u'.', u'/'));
}

TravaEtapa::TravaEtapa(platform::sql::Connection& principal, platform::sql::Connection& reserva,
                       const QString& etapa, const DonoEtapa& dono, const QString& atividade,
                       int esperaSegundos, const Aguarda& aguarda)
    : conexao_(reserva) {
    principal.open();
    PreparaReserva(principal, conexao_);
    const QDeadlineTimer prazo(std::chrono::seconds(std::max(esperaSegundos, 0)));
    for (;;) {
        bool tomou = false;
        try {
            ComTabelas(conexao_.params(), [&] { tomou = Toma(etapa); });
        } catch (const DatabaseError& e) {
            // Held by another run; or a table still missing once this run made what it could:
            // another workstation is creating it and has not committed yet (this run's own
            // creation waited a slice for it).
            if (!e.updateConflict() && !e.hasCode(kTabelaDesconhecida)) throw;
            // A slice spent in vain: the wait goes on until its end, told to the run.
            const std::optional<DonoEtapa> outro = Dono(etapa);
            if (prazo.hasExpired()) throw EtapaOcupada(Mensagem(atividade, outro), outro);
            if (aguarda) aguarda(outro);
            continue;
        }
        if (tomou) break;
        CriaLinha(etapa);
    }

    // Which run holds the step, committed at once so that every other run can read it.
    try {
        ComTabelas(conexao_.params(), [&] {
            platform::sql::Query r(&principal);
            r.setSql(QStringLiteral(
                "UPDATE OR INSERT INTO ORVIK_TRAVA_DONO (ETAPA, EMPRESA, REFERENCIA) "
                "VALUES (:ETAPA, :EMPRESA, :REFERENCIA) MATCHING (ETAPA)"));
            r.setParam(QStringLiteral("ETAPA"), etapa);
            r.setParam(QStringLiteral("EMPRESA"), dono.empresa);
            r.setParam(QStringLiteral("REFERENCIA"), dono.referencia);
            r.exec();
        });
    } catch (...) {
        Solta();
        throw;
    }
}

TravaEtapa::~TravaEtapa() { Solta(); }

// Lets the step go. An attachment that cannot even roll back is closed, so that the run's next
// step attaches anew (the server lets the row go with the old attachment).
void TravaEtapa::Solta() noexcept {
    try {
        if (conexao_.inTransaction()) conexao_.rollback();
    } catch (...) {
        try {
            conexao_.close();
        } catch (...) {
        }
    }
}

// `sql` on the attachment of the holds with the step's key as :ETAPA; the rows it changed.
long long TravaEtapa::NaEtapa(const QString& sql, const QString& etapa) {
    platform::sql::Query q(&conexao_);
    q.setSql(sql);
    q.setParam(QStringLiteral("ETAPA"), etapa);
    return q.exec();
}

// The step's row, changed and never committed: held until the rollback. False, with nothing
// held, when the database has no row for the step.
bool TravaEtapa::Toma(const QString& etapa) {
    conexao_.startTransaction();
    try {
        if (NaEtapa(QStringLiteral("UPDATE ORVIK_TRAVA SET ETAPA = ETAPA WHERE ETAPA = :ETAPA"),
                    etapa) > 0)
            return true;
    } catch (...) {
        if (conexao_.inTransaction()) conexao_.rollback();
        throw;
    }
    conexao_.rollback();
    return false;
}

// The step's row, committed on its own; one another workstation put meanwhile is as good.
void TravaEtapa::CriaLinha(const QString& etapa) {
    conexao_.startTransaction();
    try {
        NaEtapa(QStringLiteral("INSERT INTO ORVIK_TRAVA (ETAPA) VALUES (:ETAPA)"), etapa);
        conexao_.commit();
    } catch (const DatabaseError& e) {
        if (conexao_.inTransaction()) conexao_.rollback();
        if (!e.duplicateKey() && !e.updateConflict()) throw;
    }
}

// The run another workstation recorded as the holder; none when it recorded nothing (or when
// the table of holders is not there yet).
std::optional<DonoEtapa> TravaEtapa::Dono(const QString& etapa) {
    platform::sql::Query q(&conexao_);
    q.setSql(
        QStringLiteral("SELECT EMPRESA, REFERENCIA FROM ORVIK_TRAVA_DONO WHERE ETAPA = :ETAPA"));
    q.setParam(QStringLiteral("ETAPA"), etapa);
    try {
        q.open();
    } catch (const DatabaseError& e) {
        if (e.hasCode(kTabelaDesconhecida)) return std::nullopt;
        throw;
    }
    if (q.isEmpty()) return std::nullopt;
    DonoEtapa d{q.fieldByName(QStringLiteral("EMPRESA")).asString().trimmed(),
                q.fieldByName(QStringLiteral("REFERENCIA")).asString().trimmed()};
    q.close();
    if (d.empresa.isEmpty() && d.referencia.isEmpty()) return std::nullopt;
    return d;
}

}  // namespace sagres
