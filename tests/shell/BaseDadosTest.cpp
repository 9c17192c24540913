/*
 * Exercises start-up of the shell's data module against a temporary demo installation.
 * IniciaPrograma builds the global module dm, opens the entity database of the configured year and
 * runs the schema gate VerificaVersaoBanco; failures surface as recorded message boxes, a
 * termination request and an exit code. The fixture supplies the installation, points the program
 * folder at it and records every box. Its helpers run SQL on an entity database through a separate
 * connection, delete files and write ZENP keys into the installation's INI. dm, the termination
 * request and the exception handler are process-wide, so each test resets them or builds and drops
 * its own Tdm.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <vector>

#include "pcasp/TPCASP.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/Errors.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Termination.h"
#include "shell/AppException.h"
#include "shell/BaseDados.h"
#include "shell/Configuracao.h"
#include "support/DbFixture.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace platform::dialogs;
using platform::sql::Value;
using shell::dm;

namespace {

// Source literals with accents are UTF-8; converting with fromUtf8 lets them compare equal to the
// texts the program builds.
QString U8(const char* s) { return QString::fromUtf8(s); }

// kGate1 and kGate3 frame the gate's message, and the current script number goes between them:
// kGate1 + "10352" + kGate3 for script 10352, or nothing at all when the number is unknown.
const QString kGate1 =
    U8("Para utilizar essa versão do Gerador TCE! É necessário ATUALIZAR O TABDEF no mínimo para o "
       "script 10353 !\rO script atual do seu banco de dados é ");
const QString kGate3 = U8(".\rO módulo será finalizado!");

// A fresh demo installation that the program runs from; message boxes are
// recorded.
class Inicio : public ::testing::Test {
protected:
    // Members are built in declaration order, so inst exists before folder reads
    // inst.programDir(), and the override is destroyed before inst.
    testsupport::TempInstallation inst;
    platform::ProgramFolderOverride folder{inst.programDir()};
    MessageBoxRecorder boxes;

    // The termination request is global and some tests set it, so it is cleared on both sides of
    // each test.
    void SetUp() override { platform::clearTerminationRequest(); }
    void TearDown() override {
        platform::clearTerminationRequest();
        // Removes the handler that the first configuration look-up installs, so the next test
        // starts without one.
        platform::setExceptionHandler({});
    }
    // Opens its own connection to the entity database of year ano (2018 is the demo's year), runs
    // one statement and closes, so the change lies outside dm's connection and is seen when the
    // code next reads.
    void sql(const QString& texto, int ano = 2018) {
        auto c = testsupport::TempInstallation::connectionTo(inst.entityDatabase(ano));
        c->open();
        c->execute(texto);
        c->close();
    }
    // ASSERT_TRUE in a void helper returns only from the helper on failure; the calling test goes
    // on.
    void apaga(const QString& arquivo) { ASSERT_TRUE(QFile::remove(arquivo)); }
    // Writes one key in section ZENP of the installation's INI; for example zenp("DLL",
    // "libfbclient.so.2") picks the client library the module's connections load.
    void zenp(const QString& chave, const QString& valor) {
        platform::IniFile(inst.iniPath()).writeString("ZENP", chave, valor);
    }
};

// With the unchanged demo, start-up succeeds with exit code 0 and shows no box at all.
TEST_F(Inicio, DemoPassesTheGateSilently) {
    shell::Inicio r = shell::IniciaPrograma();
    EXPECT_TRUE(r.continua);
    EXPECT_EQ(r.codigoSaida, 0);
    ASSERT_TRUE(r.modulo);
    // r.modulo owns the module and dm is a plain global pointer to it; resetting the owner later
    // sets dm back to null.
    EXPECT_EQ(dm, r.modulo.get());
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_TRUE(dm->Conexao.connected());
    EXPECT_EQ(dm->Conexao.params().database, inst.entityDatabase(2018));
    EXPECT_EQ(dm->qrCliente.fieldByName("MEXER").asString(), "2018");
    EXPECT_EQ(dm->qrCliente.fieldByName("EST").asString(), "PE");
    // The start-up queries leave qrAux closed.
    EXPECT_FALSE(dm->qrAux.active());
    // The PCASP service of the entity's state; its reference connection is
    // closed again after the construction queries.
    ASSERT_TRUE(dm->PCASP_OBJ);
    EXPECT_TRUE(dm->PCASP_OBJ->GetUtilizaPcasp());
    EXPECT_FALSE(dm->ConexaoPCASP.connected());
    // The first configuration look-up installed the global handler.
    EXPECT_NE(shell::frmAppException(), nullptr);
    EXPECT_TRUE(platform::hasExceptionHandler());
    // Empty key DLL: the connection records its fallback name and loads the system's library.
    EXPECT_EQ(dm->BibConexao.cliente, "gds32.DLL");
    EXPECT_EQ(dm->Conexao.params().clientLibrary, "");
    r.modulo.reset();
    EXPECT_EQ(dm, nullptr);
}

// The MG customer whose charts up to 2017 key the source of funds by fund group and code is
// named in the module's settings (key CNPJ_FONTE_ANTIGA_MG of [ORVIK_2014] in ORVIKPARAM.INI);
// the PCASP service the data module builds takes it, blanks around it aside, and compares its
// digits with those of the CNPJ the entity's register keeps, however either side is written.
TEST_F(Inicio, CnpjDaFonteAntigaDeMGNosParametros) {
    // The two results FiltroFonte can give: substring when the configured CNPJ does not match the
    // entity's, grupoCodigo when their digits are equal.
    const QString substring =
        " SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||  SUBSTRING(CONDIA_TCE.vingrupo from 2 "
        "for 2) ";
    const QString grupoCodigo = " CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ";
    struct Caso {
        const char* cgc;    // as the entity's register keeps it
        const char* valor;  // nullptr: no key
        QString esperado;
    };
    // The digits must match in full: "104327650001" is a prefix and fails, a missing, empty or
    // all-zero key fails, and two CNPJs with no digits at all ("./-") do not match each other.
    const Caso casos[] = {{"11222333/0001-81", nullptr, substring},
                          {"11222333/0001-81", "", substring},
                          {"11222333/0001-81", "00000000/0000-00", substring},
                          {"11222333/0001-81", "11222333/0001-81", grupoCodigo},
                          {"11222333/0001-81", " 11222333/0001-81 ", grupoCodigo},
                          {"10.432.765/0001-54", "10.432.765/0001-54", grupoCodigo},
                          {"10.432.765/0001-54", "10432765/0001-54", grupoCodigo},
                          {"10.432.765/0001-54", "10432765000154", grupoCodigo},
                          {"10432765000154", "10.432.765/0001-54", grupoCodigo},
                          {"10.432.765/0001-54", "10.432.765/0001-55", substring},
                          {"10.432.765/0001-54", "104327650001", substring},
                          {"./-", "./-", substring}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cgc) + " " + (c.valor ? c.valor : "(sem chave)"));
        // No WHERE clause: every CADCLI row becomes an MG entity of 2017 with the case's CGC.
        sql(QStringLiteral("UPDATE CADCLI SET EST = 'MG', MEXER = '2017', CGC = '%1'")
                .arg(QString::fromLatin1(c.cgc)));
        // The key is written or deleted before the module is built, because the PCASP service is
        // built and reads it while Tdm is constructed.
        platform::IniFile ini(shell::ArquivoParametrosModulo());
        if (c.valor)
            ini.writeString("ORVIK_2014", "CNPJ_FONTE_ANTIGA_MG", QString::fromLatin1(c.valor));
        else
            ini.deleteKey("ORVIK_2014", "CNPJ_FONTE_ANTIGA_MG");
        // A new Tdm for each case, so each case's settings are read again; it is destroyed at the
        // end of the iteration.
        shell::Tdm modulo;
        // PCASP_OBJ holds the service through another type; if the cast fails, ASSERT_NE ends the
        // test.
        const auto* servico = dynamic_cast<const pcasp::TPCASP*>(modulo.PCASP_OBJ.get());
        ASSERT_NE(servico, nullptr);
        EXPECT_EQ(servico->FiltroFonte(), c.esperado);
    }
}

// The gate passes at script 10353 or above; a lower number, a NULL number or an empty VERSAO table
// refuses.
TEST_F(Inicio, SchemaGateRows) {
    struct Caso {
        const char* nome;
        const char* sql;
        bool passa;
        QString atual;
    };
    // atual is what goes between kGate1 and kGate3: the number when it is known, empty for NULL or
    // for no row.
    const Caso casos[] = {
        {"10353", "UPDATE VERSAO SET NROSCRIPT = 10353", true, ""},
        {"10400", "UPDATE VERSAO SET NROSCRIPT = 10400", true, ""},
        {"10352", "UPDATE VERSAO SET NROSCRIPT = 10352", false, "10352"},
        {"nulo", "UPDATE VERSAO SET NROSCRIPT = NULL", false, ""},
        {"vazia", "DELETE FROM VERSAO", false, ""},
    };
    // One module for all cases; only VERSAO changes between them, through the separate connection
    // of sql().
    shell::Tdm modulo;
    for (const Caso& c : casos) {
        sql(c.sql);
        boxes.clear();
        // qrAux is left open before each call to check that the gate closes it (checked after the
        // second call).
        dm->qrAux.setSql("SELECT 1 FROM RDB$DATABASE");
        dm->qrAux.open();
        // With false the gate decides silently; with true a refusal shows exactly one box and a
        // pass shows none.
        EXPECT_EQ(shell::VerificaVersaoBanco(false), c.passa) << c.nome;
        EXPECT_TRUE(boxes.boxes().empty()) << c.nome;
        EXPECT_EQ(shell::VerificaVersaoBanco(true), c.passa) << c.nome;
        EXPECT_FALSE(dm->qrAux.active()) << c.nome;
        if (c.passa) {
            EXPECT_TRUE(boxes.boxes().empty()) << c.nome;
            continue;
        }
        ASSERT_EQ(boxes.boxes().size(), 1u) << c.nome;
        const ShownBox& b = boxes.boxes()[0];
        EXPECT_EQ(b.caption, U8("Atenção"));
        EXPECT_EQ(b.icon, Icon::Information);
        EXPECT_EQ(b.owner, Owner::Kind::Application);
        EXPECT_EQ(b.text, kGate1 + c.atual + kGate3) << c.nome;
    }
}

// A refused gate returns exit code 1 with the module still returned but its connection closed.
TEST_F(Inicio, OldSchemaEndsStartUpAfterTheMessage) {
    sql("UPDATE VERSAO SET NROSCRIPT = 10352");
    shell::Inicio r = shell::IniciaPrograma();
    EXPECT_FALSE(r.continua);
    EXPECT_EQ(r.codigoSaida, 1);  // refused, as the other start-up failures
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, kGate1 + "10352" + kGate3);
    ASSERT_TRUE(r.modulo);
    EXPECT_FALSE(dm->Conexao.connected());
}

// A missing entity database ends start-up before any module is kept: dm stays null and one error
// box is shown.
TEST_F(Inicio, MissingEntityDatabaseEndsTheProgramWithOneMessage) {
    apaga(inst.entityDatabase(2018));
    shell::Inicio r = shell::IniciaPrograma();
    EXPECT_FALSE(r.continua);
    EXPECT_NE(r.codigoSaida, 0);
    EXPECT_FALSE(r.modulo);
    EXPECT_EQ(dm, nullptr);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Erro na Base de Dados");
    EXPECT_EQ(boxes.boxes()[0].icon, Icon::Error);
    EXPECT_EQ(boxes.boxes()[0].owner, Owner::Kind::Application);
    EXPECT_EQ(boxes.boxes()[0].text,
              U8("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
}

// Dropping CADCLI makes a query fail while the module is built; the error is reported in a
// structure-error box, yet the module is returned and start-up continues.
TEST_F(Inicio, AnErrorWhileTheModuleIsCreatedIsReportedAndStartUpGoesOn) {
    sql("DROP TABLE CADCLI");
    shell::Inicio r = shell::IniciaPrograma();
    // Firebird's own text names the table on the line after "Table unknown".
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "ERRO DE ESTRUTURA");
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(
        U8("A Tabela \"CADCLI\" não foi encontrada no banco de dados !! \r")))
        << boxes.boxes()[0].text.toStdString();
    EXPECT_TRUE(r.modulo);
    EXPECT_TRUE(r.continua);  // the gate still ran and passed
}

// Reopening after the file is gone throws ProgramAbort and requests termination with exit code 1;
// a second attempt throws again without showing a second box.
TEST_F(Inicio, MissingEntityDatabaseWhenReconnectingLater) {
    shell::Tdm modulo;
    dm->Conexao.close();
    apaga(inst.entityDatabase(2018));
    EXPECT_THROW(dm->Conexao.open(), platform::ProgramAbort);
    EXPECT_EQ(boxes.boxes().size(), 1u);
    // The end the box announces stands, whoever meets the abort on its way; work that tries
    // the connection again before the program ends is abandoned without a second box.
    EXPECT_TRUE(platform::terminationRequested());
    EXPECT_EQ(platform::terminationExitCode(), 1);
    EXPECT_THROW(dm->Conexao.open(), platform::ProgramAbort);
    EXPECT_EQ(boxes.boxes().size(), 1u);
}

// The previous exercise connection targets the 2017 database and is opened only on demand.
TEST_F(Inicio, PreviousExerciseConnection) {
    shell::Tdm modulo;
    EXPECT_FALSE(dm->ConexaoAnt.connected());  // opened by nothing
    dm->ConexaoAnt.open();
    EXPECT_EQ(dm->ConexaoAnt.params().database, inst.entityDatabase(2017));
    EXPECT_EQ(dm->BibConexaoAnt.cliente, "gds32.DLL");
    EXPECT_EQ(dm->BibConexaoAnt.driver, "dbexpida30.dll");
    EXPECT_TRUE(boxes.boxes().empty());
    dm->ConexaoAnt.close();

    // Missing: a warning, and the attempt goes on (and fails on its own).
    apaga(inst.entityDatabase(2017));
    // The warning comes first; the open then fails on its own with DatabaseError, and termination
    // is not requested.
    EXPECT_THROW(dm->ConexaoAnt.open(), platform::sql::DatabaseError);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, U8("Atençao"));
    EXPECT_EQ(boxes.boxes()[0].icon, Icon::Warning);
    EXPECT_EQ(boxes.boxes()[0].owner, Owner::Kind::Application);
    EXPECT_EQ(boxes.boxes()[0].text,
              U8("Não foi encontrada a Base de Dados do ano Anterior ! Alguns relatórios "
                 "ficarão incompletos sem essas informações!"));
    EXPECT_FALSE(platform::terminationRequested());
}

// The DLL key is written before the module is built, so the main connection loads the configured
// library.
TEST_F(Inicio, ReferenceDatabaseConnection) {
    zenp("DLL", "libfbclient.so.2");
    shell::Tdm modulo;
    EXPECT_EQ(dm->BibConexao.cliente, "libfbclient.so.2");
    EXPECT_EQ(dm->Conexao.params().clientLibrary, "libfbclient.so.2");
    dm->ConexaoPCASP.open();
    EXPECT_EQ(dm->ConexaoPCASP.params().database, inst.pcaspDatabase());
    EXPECT_EQ(dm->ConexaoPCASP.params().serverCharSet, "WIN1252");
    dm->ConexaoPCASP.close();
    zenp("DLL", "");
    // After the key is emptied, reopening the reference connection gives its own fallback name,
    // FBCLIENT.DLL rather than gds32.DLL, so the key is read again when this connection opens.
    dm->ConexaoPCASP.open();
    EXPECT_EQ(dm->BibConexaoPCASP.cliente, "FBCLIENT.DLL");
    dm->ConexaoPCASP.close();
    EXPECT_TRUE(boxes.boxes().empty());

    // A missing reference database is fatal like the entity's, and its box names the file
    // TCE_PCASP.FDB.
    apaga(inst.pcaspDatabase());
    EXPECT_THROW(dm->ConexaoPCASP.open(), platform::ProgramAbort);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Erro na Base de Dados");
    EXPECT_EQ(boxes.boxes()[0].icon, Icon::Error);
    EXPECT_EQ(boxes.boxes()[0].text,
              U8("Base de Dados do sistema não encontrada TCE_PCASP.FDB!!! O Sistema será "
                 "finalizado."));
}

// The second argument is a RetornaCaminho code naming the folder searched: D is the current year's
// folder, DA the previous year's and TD the TABDEF folder, so ZENP2017.FDB is found under DA but
// not under D.
TEST_F(Inicio, ExisteBaseDadosTestsTheFolderOfTheCode) {
    EXPECT_TRUE(shell::ExisteBaseDados("ZENP2018.FDB", "D"));
    EXPECT_TRUE(shell::ExisteBaseDados("ZENP2017.FDB", "DA"));
    EXPECT_TRUE(shell::ExisteBaseDados("TCE_PCASP.FDB", "TD"));
    EXPECT_FALSE(shell::ExisteBaseDados("ZENP2017.FDB", "D"));
    EXPECT_FALSE(shell::ExisteBaseDados("NADA.FDB", "B"));
}

// What the program's log receives (qWarning and the like) while an instance lives.
class LogCapturado {
public:
    // The Qt handler is a plain function with no instance, so lines go to a function-local static
    // list; the constructor clears it and saves the previous handler, which the destructor puts
    // back.
    LogCapturado() : anterior_(qInstallMessageHandler(&LogCapturado::Recebe)) { linhas().clear(); }
    ~LogCapturado() { qInstallMessageHandler(anterior_); }
    QString texto() const { return linhas().join('\n'); }

private:
    static QStringList& linhas() {
        static QStringList l;
        return l;
    }
    // Type and context are ignored; only the message text is kept.
    static void Recebe(QtMsgType, const QMessageLogContext&, const QString& m) { linhas() << m; }
    QtMessageHandler anterior_;
};

// Every way the entity database fails to open keeps the user's message, and the log tells
// support the path tried and the engine's (or the loader's) own reason.
TEST_F(Inicio, EachFailureToOpenTheDatabaseWritesItsCauseToTheLog) {
    using Instalacao = testsupport::TempInstallation;
    struct Caso {
        const char* nome;
        std::function<void(Instalacao&)> prepara;
        // Matched case-insensitively against the whole captured log.
        QString causa;  // a piece of the reason the log must hold
    };
    const std::vector<Caso> casos = {
        {"arquivo ausente", [](Instalacao& i) { QFile::remove(i.entityDatabase(2018)); },
         "No such file or directory"},
        {"bytes ao acaso",
         [](Instalacao& i) {
             // The file exists but holds 8192 bytes of 'Z', so the engine refuses it as a database
             // rather than as a missing file.
             QFile f(i.entityDatabase(2018));
             if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(QByteArray(8192, 'Z'));
         },
         "not a valid database"},
        {"biblioteca cliente errada",
         [](Instalacao& i) {
             platform::IniFile(i.iniPath()).writeString("ZENP", "DLL", "libnaoexiste.so.9");
         },
         "libnaoexiste.so.9"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh installation per case, with the program folder pointed at it for this iteration
        // only, keeps one case's damage from reaching the next.
        Instalacao outra;
        platform::ProgramFolderOverride pasta(outra.programDir());
        c.prepara(outra);
        boxes.clear();
        platform::clearTerminationRequest();  // each case is a start of the program of its own
        // Logging is captured only around this start-up.
        LogCapturado log;
        const shell::Inicio r = shell::IniciaPrograma();
        EXPECT_FALSE(r.continua);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text,
                  U8("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
        // The log must name the exact path that was tried, besides the cause.
        EXPECT_TRUE(log.texto().contains(outra.entityDatabase(2018))) << log.texto().toStdString();
        EXPECT_TRUE(log.texto().contains(c.causa, Qt::CaseInsensitive))
            << log.texto().toStdString();
    }
}

// FiltroEmpresasGrupo reads the group's companies from TABEMPREL through qrAux and joins prefix +
// "EMPRESA=" + code with OR; group 7 gets one row here, blanks around " 7 " are accepted, and an
// unknown group gives empty text.
TEST_F(Inicio, EntityFilterOfAGroup) {
    shell::Tdm modulo;
    sql("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (7, 5)");
    struct Caso {
        const char* prefixo;
        const char* grupo;
        QString esperado;
    };
    const Caso casos[] = {
        {"E.", "1", "(E.EMPRESA=1 OR E.EMPRESA=2 OR E.EMPRESA=3)"},
        {"E.", "2", "(E.EMPRESA=1 OR E.EMPRESA=3)"},
        {"", " 7 ", "(EMPRESA=5)"},
        {"E.", "99", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(shell::FiltroEmpresasGrupo(c.prefixo, c.grupo), c.esperado) << c.grupo;
        // qrAux is left open after the filter is built.
        EXPECT_TRUE(dm->qrAux.active());
    }
    // User text never reaches the SQL.
    for (const char* ruim : {"1 OR 1=1", "", "abc", "1; DELETE FROM TABEMPREL"})
        EXPECT_THROW(shell::FiltroEmpresasGrupo("E.", ruim), platform::sql::ConversionError)
            << ruim;
}

// The argument is added to the search condition: the demo has a type 2 entity, but not with
// EMPRESA = 1, and none once every TIPO 2 becomes 1.
TEST_F(Inicio, ChamberEntityExists) {
    shell::Tdm modulo;
    EXPECT_TRUE(shell::ExisteEmpresaTipo2(""));
    EXPECT_TRUE(dm->qrAux.active());
    EXPECT_FALSE(shell::ExisteEmpresaTipo2("AND EMPRESA = 1"));
    sql("UPDATE TABEMPRESA SET TIPO = 1 WHERE TIPO = 2");
    EXPECT_FALSE(shell::ExisteEmpresaTipo2(""));
}

// The four datasets keyed by the CODIGO parameter start an appended row with CODIGO 0 rather than
// null.
TEST_F(Inicio, RegisterDatasetsOpenAndStartNewRowsAtZero) {
    shell::Tdm modulo;
    for (auto* cds : {&dm->cdsAGENTE, &dm->cdsORDENADOR, &dm->cdsGESTOR, &dm->cdsRESPO}) {
        cds->setParam("CODIGO", Value(qlonglong(1)));
        cds->open();
        cds->append();
        EXPECT_EQ(cds->fieldByName("CODIGO").asInteger(), 0);
        EXPECT_FALSE(cds->fieldByName("CODIGO").isNull());
        cds->cancel();
        cds->close();
    }
    for (auto* cds : {&dm->cdsORVIK_CPP, &dm->cdsORVIK_CPS, &dm->CdsEntidade, &dm->qrCliente}) {
        cds->close();
        cds->open();
        EXPECT_TRUE(cds->active());
        cds->close();
    }
    // CdsEntidade opens without any field definitions.
    EXPECT_EQ(dm->CdsEntidade.fieldDefs().size(), 0u);
    dm->cdsAux.setCommandText("SELECT EMPRESA FROM TABEMPRESA");
    dm->cdsAux.open();
    // The demo installation has three rows in TABEMPRESA.
    EXPECT_EQ(dm->cdsAux.recordCount(), 3);
}

// A null CODIGO makes post throw DatasetError, and the translator shows one "Erro" box asking for
// the required field.
TEST_F(Inicio, RegisterPostErrorGoesToTheTranslatorAndThePostFails) {
    shell::Tdm modulo;
    dm->cdsRESPO.setParam("CODIGO", Value(qlonglong(0)));
    dm->cdsRESPO.open();
    dm->cdsRESPO.append();
    dm->cdsRESPO.fieldByName("CODIGO").clear();
    EXPECT_THROW(dm->cdsRESPO.post(), platform::sql::DatasetError);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Erro");
    EXPECT_EQ(boxes.boxes()[0].text,
              U8("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um "
                 "Valor"));
}

// The duplicate key surfaces only at applyUpdates, which returns 1 failed row and shows the
// translated constraint error.
TEST_F(Inicio, AgentUpdateErrorIsTranslatedAndTheRowKept) {
    shell::Tdm modulo;
    sql("INSERT INTO MALDO_AGENTEPOLITICO (CODIGO, NOME) VALUES (900, 'JOSÉ')");
    dm->cdsAGENTE.setParam("CODIGO", Value(qlonglong(9)));
    dm->cdsAGENTE.open();
    dm->cdsAGENTE.append();
    dm->cdsAGENTE.fieldByName("CODIGO").setValue(Value(qlonglong(900)));  // taken
    dm->cdsAGENTE.fieldByName("NOME").setValue(Value(U8("MARIA")));
    dm->cdsAGENTE.post();
    EXPECT_EQ(dm->cdsAGENTE.applyUpdates(), 1);
    ASSERT_GE(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Erro");
    EXPECT_TRUE(boxes.boxes()[0].text.contains("PK_MALDO_AGENTEPOLITICO"))
        << boxes.boxes()[0].text.toStdString();
    // The insertion is settled with the values the row holds.
    EXPECT_EQ(dm->cdsAGENTE.changeCount(), 0);
    EXPECT_EQ(dm->cdsAGENTE.fieldByName("NOME").asString(), "MARIA");
}

// No Tdm is built here, so the translator reads CONFIG_ZENP without dm's connection.
TEST_F(Inicio, TranslatorReadsTheFamilySettingsOnItsOwnConnection) {
    const QString m =
        "violation of UNQ1_DESCON_DETALHE ... FK_RECEIT_DESCON_DETALHE _DESCSUB _SUBORD";
    shell::TrataErroBanco(m);
    // Both settings "S": only the foreign-key step speaks.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Erro");

    // ' N ' counts as N once trimmed, so the unique-key step also speaks: a warning carrying the
    // original text comes before the foreign-key box.
    sql("UPDATE CONFIG_ZENP SET VALOR = ' N ' WHERE PARAMETRO = 'CTA_PAG_DESCO'");
    boxes.clear();
    EXPECT_TRUE(shell::TrataErroBanco(m));
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].caption, U8("Atenção"));
    EXPECT_EQ(boxes.boxes()[0].icon, Icon::Warning);
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(
        U8("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r")));
    EXPECT_TRUE(boxes.boxes()[0].text.endsWith(U8("Descrição do problema: \r") + m));
}

// With BLOQBANCO 'S' this message gets the maintenance text naming the user who blocked the
// database and that user's message, in a box with no owner.
TEST_F(Inicio, TranslatorOnABlockedDatabase) {
    const QString m = U8("Operação não permitida, banco de dados bloqueado!");
    sql(U8("UPDATE CADCLI SET BLOQBANCO = 'S', BLOQNOME = 'ANA', BLOQMSG = 'Fechamento do mês'"));
    EXPECT_TRUE(shell::TrataErroBanco(m));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Erro");
    EXPECT_EQ(boxes.boxes()[0].owner, Owner::Kind::None);
    EXPECT_EQ(boxes.boxes()[0].text,
              U8("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                 "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável pelo "
                 "bloqueio: ANA\rMensagem do usuário: Fechamento do mês\r\rErro:") +
                  m);
    sql("UPDATE CADCLI SET BLOQBANCO = 'N'");
    boxes.clear();
    // Once unblocked, an unrecognised message is shown as it is and still counts as handled.
    EXPECT_TRUE(shell::TrataErroBanco(U8("Falha catastrófica")));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, U8("Falha catastrófica"));
}

// Error code -902 goes through the global handler: one box, the connection closed and reopened,
// and so the open query closed.
TEST_F(Inicio, LostConnectionIsReopened) {
    shell::Tdm modulo;
    dm->qrAux.setSql("SELECT 1 FROM RDB$DATABASE");
    dm->qrAux.open();
    platform::handleException(
        platform::sql::DatabaseError("Unable to complete network request to host", 0, -902));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text,
              U8("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host"));
    EXPECT_TRUE(dm->Conexao.connected());
    EXPECT_FALSE(dm->qrAux.active());  // the connection was closed in between

    // Reopening runs the checks again: a database gone ends the program quietly.
    boxes.clear();
    apaga(inst.entityDatabase(2018));
    // This error carries no -902 code, and its lower-case "unable to complete" still triggers a
    // reconnect; the reconnect finds the database gone, shows the database error as the second box
    // and requests termination.
    platform::handleException(platform::sql::DatasetError("unable to complete"));
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[1].caption, "Erro na Base de Dados");
    EXPECT_TRUE(platform::terminationRequested());
}

// Desfaz rolls back and Confirma commits what was run on the connection after Inicia; Ativa is
// false after either.
TEST_F(Inicio, GlobalTransactionOfTheRegisters) {
    shell::Tdm modulo;
    EXPECT_FALSE(shell::TransacaoGlobal.Ativa());
    shell::TransacaoGlobal.Inicia(dm->Conexao);
    EXPECT_TRUE(shell::TransacaoGlobal.Ativa());
    dm->Conexao.execute("UPDATE TABEMPRESA SET NOME = 'X' WHERE EMPRESA = 1");
    shell::TransacaoGlobal.Desfaz();
    EXPECT_FALSE(shell::TransacaoGlobal.Ativa());
    dm->qrAux.setSql("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1");
    dm->qrAux.open();
    EXPECT_NE(dm->qrAux.fieldByName("NOME").asString(), "X");
    dm->qrAux.close();
    shell::TransacaoGlobal.Inicia(dm->Conexao);
    dm->Conexao.execute("UPDATE TABEMPRESA SET NOME = 'X' WHERE EMPRESA = 1");
    shell::TransacaoGlobal.Confirma();
    dm->qrAux.open();
    EXPECT_EQ(dm->qrAux.fieldByName("NOME").asString(), "X");
}

// Leap years follow the Gregorian rules (1900 is not one, 2000 is), and month 0 gives 31, like the
// December before.
TEST(UltimoDiaMes, Table) {
    struct Caso {
        quint16 mes, ano, dia;
    };
    for (const Caso& c :
         {Caso{2, 2020, 29}, Caso{2, 2019, 28}, Caso{12, 2018, 31}, Caso{4, 2018, 30},
          Caso{0, 2018, 31}, Caso{1, 2018, 31}, Caso{2, 1900, 28}, Caso{2, 2000, 29}})
        EXPECT_EQ(shell::UltimoDiaMes(c.mes, c.ano), c.dia) << c.mes << "/" << c.ano;
}

// A day the calendar cannot hold (a year outside 1 to 9999, reached by the month asked for or by
// the month after it) is an invalid date naming the day that does not exist, and the user reads
// it in Portuguese in the handler's box, never Qt's English.
TEST(UltimoDiaMes, ADayOutsideTheCalendarIsAnInvalidDateToldInPortuguese) {
    // The subject is the day that does not exist: the first of the month after (12/9999 gives
    // 01/01/10000), or for month 0 the last day of December of the year before (0/1 gives
    // 31/12/0).
    struct Caso {
        quint16 mes, ano;
        const char* dia;
    };
    const Caso casos[] = {
        {3, 0, "01/04/0"},
        {0, 0, "01/01/0"},
        {11, 0, "01/12/0"},
        {12, 9999, "01/01/10000"},
        {6, 10000, "01/07/10000"},
        {0, 1, "31/12/0"},
        {65535, 9999, "01/01/10000"},
        {2, 65535, "01/03/65535"},
    };
    MessageBoxRecorder boxes;
    // Installs the handler that turns the error into the Portuguese box; a plain TEST has no
    // fixture TearDown, so it is removed by hand afterwards.
    shell::AtivaTratamentoExcecao();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.mes) + "/" + std::to_string(c.ano));
        boxes.clear();
        try {
            shell::UltimoDiaMes(c.mes, c.ano);
            // ADD_FAILURE is not fatal, so the box checks below still run.
            ADD_FAILURE() << "no error";
        } catch (const platform::sql::ConversionError& e) {
            EXPECT_EQ(e.kind(), platform::sql::ErrorKind::InvalidDate);
            EXPECT_EQ(e.subject(), QString::fromLatin1(c.dia));
            platform::handleException(e);
        }
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].caption, U8("Atenção"));
        EXPECT_EQ(boxes.boxes()[0].text,
                  U8("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da "
                     "faixa permitida! O seguinte Erro Ocorreu:'") +
                      QString::fromLatin1(c.dia) + U8("' não é uma data válida"));
    }
    platform::setExceptionHandler({});
    // The edges that still are days of the calendar.
    EXPECT_EQ(shell::UltimoDiaMes(11, 9999), 30);
    EXPECT_EQ(shell::UltimoDiaMes(1, 1), 31);
}

}  // namespace
