#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

#include "platform/sql/Connection.h"

namespace sagres {

// The run that holds a step: the entity as typed on the export screen and the reference
// month as "MM.yyyy".
struct DonoEtapa {
    QString empresa;
    QString referencia;
};

// A step of the export that this run cannot take. The message, in Portuguese, says why and
// what the user can do.
class EtapaIndisponivel : public std::runtime_error {
public:
    explicit EtapaIndisponivel(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// The step stayed with another run for longer than the wait. The message names that run
// when it recorded itself.
class EtapaOcupada : public EtapaIndisponivel {
public:
    EtapaOcupada(const QString& mensagem, std::optional<DonoEtapa> dono)
        : EtapaIndisponivel(mensagem), dono_(std::move(dono)) {}
    const std::optional<DonoEtapa>& dono() const { return dono_; }

private:
    std::optional<DonoEtapa> dono_;
};

// A step of the export that the runs on one database take one at a time, whatever
// workstation they run on: while the object lives, its run holds the step, and another run
// that asks for it waits (Firebird's lock wait, bounded by `esperaSegundos`) until this one
// lets go. The hold is a row of ORVIK_TRAVA that a transaction on an attachment of the
// object's own keeps locked; the object ends that transaction by rolling it back, also when
// the run fails, and a run that dies lets go with its attachment. Once the step is held, the
// run is recorded in ORVIK_TRAVA_DONO through `principal` (outside any transaction of it), so
// that a run that waited in vain can name it.
//
// The two tables come with the schema of new databases; a database made before them gets
// them from the first run that needs them, through the same script (kScriptTabelas), each
// missing table created and committed in a transaction of its own. A workstation that finds
// another creating them at the same moment leaves it to the other and asks for the step again.
class TravaEtapa {
public:
    // `atividade` completes "Outra estação está ..." in the message of EtapaOcupada (e.g.
    // "gravando os fornecedores desta base de dados"). Throws EtapaOcupada when the wait runs
    // out, EtapaIndisponivel when the tables are missing and the database's user may not
    // create them; any other database error as it comes.
    TravaEtapa(platform::sql::Connection& principal, const QString& etapa, const DonoEtapa& dono,
               const QString& atividade, int esperaSegundos);
    ~TravaEtapa();
    TravaEtapa(const TravaEtapa&) = delete;
    TravaEtapa& operator=(const TravaEtapa&) = delete;

    // The script of the schema that creates the tables (a resource of the program).
    static constexpr const char* kScriptTabelas = ":/db/schema/zenp/370-travas-exportacao.sql";

private:
    void Toma(const QString& etapa);
    std::optional<DonoEtapa> Dono(const QString& etapa);

    platform::sql::Connection conexao_;
};

}  // namespace sagres
