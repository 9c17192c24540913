#include "export/TravaEtapa.h"

#include "platform/sql/Errors.h"
#include "platform/sql/Query.h"

namespace sagres {

namespace {

QString Mensagem(const QString& atividade, const std::optional<DonoEtapa>& dono) {
    QString texto = QStringLiteral("Outra estação está ") + atividade;
    if (dono)
        texto += QStringLiteral(" na geração dos arquivos da entidade %1, mês %2")
                     .arg(dono->empresa, QString(dono->referencia).replace(u'.', u'/'));
    return texto + QStringLiteral(".\r\rAguarde o término dela e gere os arquivos novamente.");
}

}  // namespace

TravaEtapa::TravaEtapa(platform::sql::Connection& principal, const QString& etapa,
                       const DonoEtapa& dono, const QString& atividade, int esperaSegundos) {
    principal.open();
    conexao_.params() = principal.params();
    conexao_.params().lockTimeout = esperaSegundos;
    conexao_.open();
    conexao_.startTransaction();
    try {
        // The step's row, changed and never committed: held until the rollback.
        platform::sql::Query q(&conexao_);
        q.setSql(QStringLiteral(
            "UPDATE OR INSERT INTO ORVIK_TRAVA (ETAPA) VALUES (:ETAPA) MATCHING (ETAPA)"));
        q.setParam(QStringLiteral("ETAPA"), etapa);
        q.exec();
    } catch (const platform::sql::DatabaseError& e) {
        if (conexao_.inTransaction()) conexao_.rollback();
        if (!e.updateConflict()) throw;
        const std::optional<DonoEtapa> outro = Dono(etapa);
        throw EtapaOcupada(Mensagem(atividade, outro), outro);
    }

    // Which run holds the step, committed at once so that every other run can read it.
    platform::sql::Query r(&principal);
    r.setSql(
        QStringLiteral("UPDATE OR INSERT INTO ORVIK_TRAVA_DONO (ETAPA, EMPRESA, REFERENCIA) "
                       "VALUES (:ETAPA, :EMPRESA, :REFERENCIA) MATCHING (ETAPA)"));
    r.setParam(QStringLiteral("ETAPA"), etapa);
    r.setParam(QStringLiteral("EMPRESA"), dono.empresa);
    r.setParam(QStringLiteral("REFERENCIA"), dono.referencia);
    r.exec();
}

TravaEtapa::~TravaEtapa() {
    try {
        if (conexao_.inTransaction()) conexao_.rollback();
        conexao_.close();
    } catch (...) {
        // The attachment goes with the object; the server lets the row go with it.
    }
}

std::optional<DonoEtapa> TravaEtapa::Dono(const QString& etapa) {
    platform::sql::Query q(&conexao_);
    q.setSql(
        QStringLiteral("SELECT EMPRESA, REFERENCIA FROM ORVIK_TRAVA_DONO WHERE ETAPA = :ETAPA"));
    q.setParam(QStringLiteral("ETAPA"), etapa);
    q.open();
    if (q.isEmpty()) return std::nullopt;
    DonoEtapa d{q.fieldByName(QStringLiteral("EMPRESA")).asString().trimmed(),
                q.fieldByName(QStringLiteral("REFERENCIA")).asString().trimmed()};
    q.close();
    if (d.empresa.isEmpty() && d.referencia.isEmpty()) return std::nullopt;
    return d;
}

}  // namespace sagres
