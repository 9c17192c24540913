#pragma once

#include <QString>
#include <memory>

#include "pcasp/IPCASP.h"
#include "platform/sql/ClientDataset.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"

namespace shell {

// Windows file names the connection handlers record for the client library
// and the SQL driver; the library actually loaded is the one the key DLL of
// ZENP.INI names, or the system's when that names a Windows library.
struct BibliotecasConexao {
    QString driver;   // e.g. "dbexpida.dll" (no driver file exists here)
    QString cliente;  // the key DLL, or the handler's fallback name
};

// Seconds a change waits for a record another workstation holds before it fails
// with the update-conflict error, so a held record never freezes the program.
inline constexpr int EsperaRegistroBloqueado = 5;

// Whether the previous exercise's database is connected for the reports that read it and,
// when it is not, why, in the words shown to the user.
struct ExercicioAnterior {
    bool conectado = false;
    bool encontrado = false;  // its file is in the previous exercise's folder
    QString motivo;  // empty when connected, e.g. "a base de dados ... não foi encontrada"
};

// The central data module: the three connections, the entity's settings row,
// the scratch queries every screen borrows and the register datasets. One
// instance, reached through `dm`, lives for the whole run.
class Tdm {
public:
    // Builds the module and runs DataModuleCreate. A platform::ProgramAbort
    // (a fatal before-connect message was shown) leaves the constructor;
    // any other error there is handed to the global handler and the module
    // is kept, as start-up goes on to the schema gate.
    Tdm();
    ~Tdm();
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;

    // Connections.
    platform::sql::Connection Conexao;       // entity database of the exercise
    platform::sql::Connection ConexaoAnt;    // previous exercise, see AbreExercicioAnterior
    platform::sql::Connection ConexaoPCASP;  // PCASP reference database
    BibliotecasConexao BibConexao, BibConexaoAnt, BibConexaoPCASP;

    // Connects ConexaoAnt, unless it already is, when the previous exercise's database is in
    // its folder and opens; it then stays connected until the program ends. A database that is
    // missing or does not open leaves it closed, without a message: the report that asked
    // tells the user what it printed without it. The reports that read the previous exercise
    // open it only through here.
    ExercicioAnterior AbreExercicioAnterior();

    // Scratch members: close, set the text, open or execute.
    platform::sql::Query qrAux;
    platform::sql::Query qrAtualiza;
    platform::sql::Query sqlAux;
    platform::sql::ClientDataset cdsAux;  // provider dspAux on sqlAux

    // Entity settings (the single CADCLI row) and the entities.
    platform::sql::Query sqlCliente;
    platform::sql::ClientDataset qrCliente;
    platform::sql::Query sqlEntidade;
    platform::sql::ClientDataset CdsEntidade;

    // Registers edited by the register screens; parameter CODIGO.
    platform::sql::Query sqlAGENTE, sqlORDENADOR, sqlGESTOR, sqlRESPO;
    platform::sql::ClientDataset cdsAGENTE, cdsORDENADOR, cdsGESTOR, cdsRESPO;
    platform::sql::Query sqlORVIK_CPP, sqlORVIK_CPS;
    platform::sql::ClientDataset cdsORVIK_CPP, cdsORVIK_CPS;

    // PCASP reference access, used by the PCASP service's data access.
    platform::sql::Query sqlPCASP;
    platform::sql::ClientDataset cdsPCASP;
    platform::sql::Query QrPcasp;

    // Declared by the module; no operation of the program uses them.
    platform::sql::Query sqlAux2, sqlAuxAnt, sqlCadCli, sqlESTAT, sqlLANC, sqlPLANO, sqlCC,
        sqlFORNECEDOR;
    platform::sql::ClientDataset cdsAux2, cdsAuxAnt, cdsXML, cdsCadCli, cdsESTAT, cdsLANC, cdsPLANO,
        cdsCC, cdsFORNECEDOR;
    platform::sql::Query qrLANC, qrDEL_LANC;

    // The PCASP rules service of the entity's state and exercise, built when
    // the module is created and kept for the whole run (null when building it
    // failed).
    std::unique_ptr<pcasp::IPCASP> PCASP_OBJ;

    // Unit texts that nothing sets: always empty.
    QString getZENP_Empresa() const { return {}; }
    QString getZENP_Usuario() const { return {}; }
    QString getZENP_Codigo() const { return {}; }

    // Event handlers.
    void DataModuleCreate();
    void ConexaoBeforeConnect(platform::sql::Connection& c);
    void ConexaoAntBeforeConnect(platform::sql::Connection& c);
    void ConexaoPCASPBeforeConnect(platform::sql::Connection& c);

private:
    void CriaServicoPCASP(const QString& Estado, const QString& Exercicio);
};

// The central data module; null before it is created and after it is gone.
extern Tdm* dm;

// The transaction a register screen begins on dm->Conexao and later commits
// or rolls back; inactive otherwise.
class TransacaoRegistro {
public:
    void Inicia(platform::sql::Connection& c);
    void Confirma();
    void Desfaz();
    bool Ativa() const { return conexao_ != nullptr; }

private:
    platform::sql::Connection* conexao_ = nullptr;
};
extern TransacaoRegistro TransacaoGlobal;

// Upper-case program name, stored by the export screen to name its grid layouts.
extern QString NomeSistema;

// Schema gate: VERSAO.NROSCRIPT must be at least 10353. When it is not and
// Mostrar is set, explains it in a box. Closes dm->qrAux.
bool VerificaVersaoBanco(bool Mostrar);

// Number of the last day of month Mes of year Ano (Mes 0: December of the year before).
quint16 UltimoDiaMes(quint16 Mes, quint16 Ano);

// "(<p>EMPRESA=1 OR <p>EMPRESA=3)" for the entities of group Grupo, empty
// text when the group has none. Grupo must be a whole number
// (platform::sql::ConversionError otherwise). Leaves dm->qrAux open.
QString FiltroEmpresasGrupo(const QString& Prefixo, const QString& Grupo);

// True when an entity of type 2 matches; Filtro is an SQL condition built by
// the program ("" or "AND ..."). Leaves dm->qrAux open.
bool ExisteEmpresaTipo2(const QString& Filtro);

// Start-up: creates the central data module and runs the schema gate.
struct Inicio {
    std::unique_ptr<Tdm> modulo;
    bool continua = false;  // gate passed: the main window may be created
    int codigoSaida = 0;    // exit code when it may not
};
Inicio IniciaPrograma();

}  // namespace shell
