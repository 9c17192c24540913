#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/sql/Connection.h"

namespace sagres {

// The steps of the export that change rows every run of the database changes too: the runs take
// each of them in turn, whatever workstation they run on. The key of each is its row of
// ORVIK_TRAVA.
namespace etapa {
// January's export-reference dates of the registers and the bank accounts' classification.
inline constexpr char kCadastros[] = "CADASTROS_REFERENCIA";
// The supplier staging of SAGRES_FORNECEDOR and the suppliers file.
inline constexpr char kFornecedores[] = "SAGRES_FORNECEDOR";
// The balances of ORVIK_SALDO_CC and the subsidiary-account balances file.
inline constexpr char kSaldosContaCorrente[] = "ORVIK_SALDO_CC";
// The journal lock (TABEMPRESA.TRAVADIARIO) of a run that succeeded.
inline constexpr char kTravaDiario[] = "TRAVADIARIO";
}  // namespace etapa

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

// " na geração dos arquivos da entidade 2, mês 06/2018" for the run that holds a step; empty
// when it did not record itself.
QString DaGeracao(const std::optional<DonoEtapa>& dono);

// A step of the export that the runs on one database take one at a time, whatever
// workstation they run on: while the object lives, its run holds the step, and another run
// that asks for it waits until this one lets go, for at most `esperaSegundos`. The hold is a row
// of ORVIK_TRAVA that a transaction on `reserva`, an attachment the run keeps for its holds,
// keeps locked; the object ends that transaction by rolling it back, also when the run fails,
// and a run that dies lets go with its attachment. Once the step is held, the run is recorded
// in ORVIK_TRAVA_DONO through `principal` (outside any transaction of it), so that a run that
// waits can name it.
//
// The wait goes in slices of a second (Firebird's lock timeout): after each slice spent in vain
// `aguarda` is told which run holds the step (when it recorded itself), so that the screen can
// say so and stay alive; it may throw to end the wait (a cancelled run), and nothing is held then.
//
// The two tables come with the schema of new databases; a database made before them gets
// them from the first run that needs them, through the same script (kScriptTabelas), each
// missing table created and committed in a transaction of its own. A workstation that finds
// another creating them at the same moment leaves it to the other and asks for the step again.
// A step without its row in ORVIK_TRAVA gets it, committed, before it is taken.
class TravaEtapa {
public:
    using Aguarda = std::function<void(const std::optional<DonoEtapa>& dono)>;

    // `atividade` completes "Outra estação está ..." in the message of EtapaOcupada (e.g.
    // "gravando os fornecedores desta base de dados"). Opens `reserva` with the parameters of
    // `principal` when it is closed or reaches another database. Throws EtapaOcupada when the
    // wait runs out, EtapaIndisponivel when the tables are missing and the database's user may
    // not create them, whatever `aguarda` throws; any other database error as it comes.
    TravaEtapa(platform::sql::Connection& principal, platform::sql::Connection& reserva,
               const QString& etapa, const DonoEtapa& dono, const QString& atividade,
               int esperaSegundos, const Aguarda& aguarda = {});
    ~TravaEtapa();
    TravaEtapa(const TravaEtapa&) = delete;
    TravaEtapa& operator=(const TravaEtapa&) = delete;

    // Seconds of one slice of the wait: the lock timeout of the transactions on `reserva`.
    static constexpr int kFatiaSegundos = 1;

    // The script of the schema that creates the tables (a resource of the program).
    static constexpr const char* kScriptTabelas = ":/db/schema/zenp/370-travas-exportacao.sql";

private:
    long long NaEtapa(const QString& sql, const QString& etapa);
    bool Toma(const QString& etapa);
    void Solta() noexcept;
    void CriaLinha(const QString& etapa);
    std::optional<DonoEtapa> Dono(const QString& etapa);

    platform::sql::Connection& conexao_;
};

}  // namespace sagres
