/*
 * Tests the data module base TdmBase and the central module shell::Tdm on a temporary demo
 * installation. The fixture points the program folder at that installation, records message boxes
 * and creates the central module, which must register itself as the global dm; modules built
 * afterwards bind their query datasets and logger to dm's connection. Tests cover that binding and
 * rebinding, LimparMsgs, FormataComMascara under Brazilian number settings, and _Salvar, which
 * applies the named datasets in one transaction and either fills the packet and succeeds, or keeps
 * nothing, leaves the packet as it was and reports an error in Portuguese.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <memory>

#include "platform/ProgramFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/sql/Errors.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Termination.h"
#include "shell/BaseDados.h"
#include "shell/uDm_Base.h"
#include "support/DbFixture.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using platform::sql::Connection;
using platform::sql::Money;
using platform::sql::Query;
using platform::sql::Value;
using shell::dm;
using shell::tCondicao;
using shell::TdmBase;

namespace {

// A report module as descendants are written: datasets declared as members.
class TdmRelatorio : public TdmBase {
public:
    // Each Consulta registers itself with the module under the name given, with an optional SQL
    // text.
    Consulta sqlCliente{this, "sqlCliente", "SELECT CLNT1 FROM CADCLI"};
    Consulta qrTotais{this, "qrTotais"};
    Consulta sqlAgente{this, "sqlAgente", "SELECT * FROM MALDO_AGENTEPOLITICO"};
    // A Conjunto draws its rows through the Consulta given, here sqlAgente.
    Conjunto cdsAgente{this, "cdsAgente", sqlAgente};
    Consulta sqlConfig{this, "sqlConfig", "SELECT * FROM CONFIG_ZENP"};
    Conjunto cdsConfig{this, "cdsConfig", sqlConfig};

    TdmRelatorio() {
        // Key flags name the columns that identify a row: CODIGO, and MODULO with PARAMETRO.
        cdsAgente.fieldDefs() = {Chave("CODIGO"), Texto("NOME")};
        cdsConfig.fieldDefs() = {Texto("MODULO", true), Texto("PARAMETRO", true), Texto("VALOR")};
    }

private:
    static platform::sql::FieldDef Chave(const QString& nome) {
        platform::sql::FieldDef f;
        f.name = nome;
        f.type = platform::sql::FieldType::Integer;
        f.key = true;
        return f;
    }
    // The type keeps the FieldDef default; only name and key flag are set.
    static platform::sql::FieldDef Texto(const QString& nome, bool chave = false) {
        platform::sql::FieldDef f;
        f.name = nome;
        f.key = chave;
        return f;
    }
};

// The central data module on a fresh demo installation, as at start-up.
class ModuloBase : public ::testing::Test {
protected:
    testsupport::TempInstallation inst;
    // Redirects program-folder lookups to the temporary installation; declared after `inst`, so it
    // is built after it and destroyed before it.
    platform::ProgramFolderOverride folder{inst.programDir()};
    platform::dialogs::MessageBoxRecorder boxes;
    // Held by pointer so TearDown can destroy it before the installation and so one test can
    // destroy it early.
    std::unique_ptr<shell::Tdm> central;

    void SetUp() override {
        // Clears any termination request left by an earlier test so it does not carry into this
        // one.
        platform::clearTerminationRequest();
        central = std::make_unique<shell::Tdm>();
        // Constructing the central module sets the global dm, which later modules bind to.
        ASSERT_EQ(dm, central.get());
    }
    void TearDown() override {
        // Destroyed first, so it no longer uses the installation's database when the members are
        // torn down; then global state is cleared again.
        central.reset();
        platform::clearTerminationRequest();
        platform::setExceptionHandler({});
    }
    // Runs a one-value query on the central connection, such as a COUNT(*), and returns its first
    // column.
    qlonglong conta(const QString& sql) {
        Query q(&dm->Conexao);
        q.setSql(sql);
        q.open();
        return q.fieldValue(0).toLongLong();
    }
};

TEST_F(ModuloBase, EveryQueryDatasetOfADescendantWorksOnTheCentralConnection) {
    TdmRelatorio m;
    EXPECT_EQ(m.Conexao(), &dm->Conexao);
    EXPECT_EQ(m._Log.ConexaoProjeto(), &dm->Conexao);
    QStringList nomes;
    for (const TdmBase::Consulta* c : m.Consultas()) {
        nomes << c->Name();
        EXPECT_EQ(c->connection(), &dm->Conexao) << c->Name().toStdString();
    }
    // The four datasets of TdmBase come first, then the descendant's in declaration order;
    // Conjuntos are not in this list.
    EXPECT_EQ(nomes, QStringList({"sqlAux", "sqlValida", "sqlBusca", "sqlAtualiza", "sqlCliente",
                                  "qrTotais", "sqlAgente", "sqlConfig"}));
    ASSERT_EQ(m.Conjuntos().size(), 2u);
    // Lookup ignores case, so CDSAGENTE finds cdsAgente; an unknown name gives null.
    EXPECT_EQ(m.FindConjunto("CDSAGENTE"), &m.cdsAgente);
    EXPECT_EQ(m.FindConjunto("cdsNada"), nullptr);

    m.sqlCliente.open();
    EXPECT_FALSE(m.sqlCliente.fieldByName("CLNT1").asString().isEmpty());
    m.cdsAgente.open();
    EXPECT_TRUE(m.cdsAgente.active());

    // A dataset moved to the previous exercise's connection comes back with
    // the next binding, and a new connection takes every dataset and the logger.
    m.qrTotais.setConnection(&dm->ConexaoAnt);
    m.SetConexao(&dm->Conexao);
    EXPECT_EQ(m.qrTotais.connection(), &dm->Conexao);
    Connection outra;
    m.SetConexao(&outra);
    for (const TdmBase::Consulta* c : m.Consultas()) EXPECT_EQ(c->connection(), &outra);
    EXPECT_EQ(m._Log.ConexaoProjeto(), &outra);
}

TEST_F(ModuloBase, WithoutTheCentralModuleNothingIsBound) {
    // With dm null when the module is built, nothing gets a connection and opening a query throws.
    central.reset();
    ASSERT_EQ(dm, nullptr);
    TdmRelatorio m;
    EXPECT_EQ(m.Conexao(), nullptr);
    EXPECT_EQ(m._Log.ConexaoProjeto(), nullptr);
    for (const TdmBase::Consulta* c : m.Consultas()) EXPECT_EQ(c->connection(), nullptr);
    EXPECT_THROW(m.sqlCliente.open(), platform::sql::Error);
}

TEST_F(ModuloBase, LimparMsgsEmptiesTheSevenTextsOnly) {
    TdmBase m;
    EXPECT_EQ(m.Condicao(), tCondicao::tIndefinida);
    EXPECT_FALSE(m.Incluindo());
    EXPECT_FALSE(m.Alterando());
    m.SetMsgSucesso("ok");
    m.SetMsgErro("erro");
    m.SetMsgPergunta("continua?");
    m.SetComponenteFocus("edData");
    m.SetTabFocus("tsGeral");
    m.SetTabFocus2("tsInterna");
    m.SetComponenteClick("btnGeraArq");
    m.SetCondicao(tCondicao::tIncluindo);
    m.Erros = 3;
    // Starts the transaction helper so the test can check that LimparMsgs leaves it running.
    m.TD.Inicia(dm->Conexao);
    EXPECT_TRUE(m.Incluindo());

    // Clears the seven message and focus texts but leaves condition, error count and transaction
    // as they were.
    m.LimparMsgs();
    for (const QString& t : {m.MsgSucesso(), m.MsgErro(), m.MsgPergunta(), m.ComponenteFocus(),
                             m.TabFocus(), m.TabFocus2(), m.ComponenteClick()})
        EXPECT_EQ(t, "");
    EXPECT_EQ(m.Condicao(), tCondicao::tIncluindo);
    EXPECT_EQ(m.Erros, 3);
    EXPECT_TRUE(m.TD.Ativa());
    // Undoes the transaction started above so it does not outlive the test.
    m.TD.Desfaz();
    m.SetCondicao(tCondicao::tAlterando);
    EXPECT_TRUE(m.Alterando());
    // The Zenp_ texts start empty on a fresh module.
    EXPECT_EQ(m.Zenp_Empresa(), "");
    EXPECT_EQ(m.Zenp_Usuario(), "");
    EXPECT_EQ(m.Zenp_Codigo(), "");
}

TEST(FormataComMascara, NumbersWithThousandsSeparatorsUnderBrazilianSettings) {
    const QLocale antes;
    // The default locale decides the separators; it is restored at the end.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    struct Caso {
        const char* mascara;
        Value valor;
        const char* esperado;
    } casos[] = {
        {"0.00", 1234.5, "1.234,50"},
        {"0.00", -3, "-3,00"},
        {"0.00", -1234567.891, "-1.234.567,89"},
        {"0.00", Value(), "0,00"},                               // unassigned
        {"0.00", Value(QMetaType(QMetaType::QString)), "0,00"},  // null
        {"0", 1234567, "1.234.567"},
        {"0", Value(), "0"},
        {"0", 999.6, "1.000"},
        {"0.00", Value::fromValue(Money::fromUnits(12345678901234)), "1.234.567.890,12"},
        {"0.00", QString("1500.25"), "1.500,25"},
        {"0.000", 0.5, "0,500"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TdmBase::FormataComMascara(c.mascara, c.valor), c.esperado)
            << c.mascara << " " << c.valor.toString().toStdString();
    QLocale::setDefault(antes);
}

TEST_F(ModuloBase, SalvarAppliesEveryNamedDatasetInOneTransaction) {
    TdmRelatorio m;
    // The appended and posted row stays pending in the dataset until _Salvar applies it.
    m.cdsAgente.open();
    m.cdsAgente.append();
    m.cdsAgente.fieldByName("CODIGO").setValue(901);
    m.cdsAgente.fieldByName("NOME").setValue(QString::fromUtf8("Cícero Gomes"));
    m.cdsAgente.post();
    m.cdsConfig.open();  // nothing pending

    QByteArray pacote;
    // Datasets are named as strings and looked up on the module; on success the packet holds the
    // applied data, here including code 901.
    const shell::ResultadoSalvar r = m._Salvar({"cdsAgente", "cdsConfig"}, pacote);
    EXPECT_TRUE(r.Sucesso) << r.Erro.toStdString();
    EXPECT_TRUE(r.Erro.isEmpty());
    EXPECT_TRUE(pacote.contains("901"));
    // The save closes every dataset it was given and ends the transaction.
    EXPECT_FALSE(m.cdsAgente.active());
    EXPECT_FALSE(m.cdsConfig.active());
    EXPECT_FALSE(m.TD.Ativa());
    EXPECT_FALSE(dm->Conexao.inTransaction());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MALDO_AGENTEPOLITICO WHERE CODIGO = 901"), 1);
}

// A refused update undoes the whole save and is reported as a failure.
TEST_F(ModuloBase, SalvarReportsFailureAndKeepsNothingWhenAnUpdateIsRefused) {
    // A row with key X, Y already exists, so the same key appended to cdsConfig is refused;
    // cdsAgente is listed first, yet its row is not kept.
    dm->Conexao.execute(
        "INSERT INTO CONFIG_ZENP (MODULO, PARAMETRO, VALOR) VALUES ('X', 'Y', '1')");
    TdmRelatorio m;
    m.cdsAgente.open();
    m.cdsAgente.append();
    m.cdsAgente.fieldByName("CODIGO").setValue(902);
    m.cdsAgente.post();
    m.cdsConfig.open();
    m.cdsConfig.append();  // same key as the row above
    m.cdsConfig.fieldByName("MODULO").setValue("X");
    m.cdsConfig.fieldByName("PARAMETRO").setValue("Y");
    m.cdsConfig.post();

    QByteArray pacote = "anterior";
    const shell::ResultadoSalvar r = m._Salvar({"cdsAgente", "cdsConfig"}, pacote);
    EXPECT_FALSE(r.Sucesso);
    EXPECT_TRUE(r.Erro.contains("PRIMARY or UNIQUE KEY", Qt::CaseInsensitive))
        << r.Erro.toStdString();
    // On failure the packet keeps its earlier contents.
    EXPECT_EQ(pacote, "anterior");
    EXPECT_FALSE(m.cdsAgente.active());
    EXPECT_FALSE(m.cdsConfig.active());
    EXPECT_FALSE(m.TD.Ativa());
    EXPECT_FALSE(dm->Conexao.inTransaction());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MALDO_AGENTEPOLITICO WHERE CODIGO = 902"), 0);
}

// An amount the database keeps beyond the money range (an old or foreign NUMERIC row) cannot go
// into the packet: the save is refused in Portuguese, by its kind, and nothing of it is kept.
// An amount at the edge of the range is carried exactly.
TEST_F(ModuloBase, SalvarRefusesAnAmountBeyondTheMoneyRange) {
    dm->Conexao.execute(
        "CREATE TABLE T_VALORES (CODIGO INTEGER NOT NULL PRIMARY KEY, VALOR NUMERIC(18, 2))");
    struct Caso {
        const char* valor;
        const char* erro;  // null: saved, the packet carrying `noPacote`
        const char* noPacote;
    };
    // Amounts past the range on either side are refused, down to one cent past the edge; the
    // largest and smallest accepted amounts travel with four decimals.
    const Caso casos[] = {
        {"1000000000000000.00", "'1000000000000000.00' está fora da faixa permitida para valores",
         nullptr},
        {"-1000000000000000.00", "'-1000000000000000.00' está fora da faixa permitida para valores",
         nullptr},
        {"922337203685477.59", "'922337203685477.59' está fora da faixa permitida para valores",
         nullptr},
        {"-922337203685477.59", "'-922337203685477.59' está fora da faixa permitida para valores",
         nullptr},
        {"922337203685477.58", nullptr, "VALOR=\"922337203685477.5800\""},
        {"-922337203685477.58", nullptr, "VALOR=\"-922337203685477.5800\""},
    };
    // A module local to the test over the table created above.
    struct TdmValores : TdmBase {
        Consulta sqlValores{this, "sqlValores", "SELECT CODIGO, VALOR FROM T_VALORES"};
        Conjunto cdsValores{this, "cdsValores", sqlValores};
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        dm->Conexao.execute("DELETE FROM T_VALORES");
        // Row 1 holds the amount under test; the appended row 2 carries an amount well inside the
        // range, so only the stored row can cause a refusal.
        dm->Conexao.execute(QStringLiteral("INSERT INTO T_VALORES VALUES (1, %1)").arg(c.valor));
        TdmValores m;
        m.cdsValores.open();
        m.cdsValores.append();
        m.cdsValores.fieldByName("CODIGO").setValue(2);
        m.cdsValores.fieldByName("VALOR").setValue(Value::fromValue(Money::fromUnits(50000)));
        m.cdsValores.post();

        QByteArray pacote = "anterior";
        const shell::ResultadoSalvar r = m._Salvar({"cdsValores"}, pacote);
        // Checked on both outcomes: the dataset is closed and no transaction is left open.
        EXPECT_FALSE(m.cdsValores.active());
        EXPECT_FALSE(m.TD.Ativa());
        EXPECT_FALSE(dm->Conexao.inTransaction());
        if (c.erro) {
            EXPECT_FALSE(r.Sucesso);
            EXPECT_EQ(r.Erro, QString::fromUtf8(c.erro));
            EXPECT_EQ(pacote, "anterior");
            EXPECT_EQ(conta("SELECT COUNT(*) FROM T_VALORES WHERE CODIGO = 2"), 0);
        } else {
            EXPECT_TRUE(r.Sucesso) << r.Erro.toStdString();
            EXPECT_TRUE(pacote.contains(c.noPacote)) << pacote.toStdString();
            EXPECT_EQ(conta("SELECT COUNT(*) FROM T_VALORES WHERE CODIGO = 2"), 1);
        }
    }
}

TEST_F(ModuloBase, SalvarRefusesAnUnknownDatasetBeforeWriting) {
    TdmRelatorio m;
    m.cdsAgente.open();
    m.cdsAgente.append();
    m.cdsAgente.fieldByName("CODIGO").setValue(903);
    m.cdsAgente.post();
    QByteArray pacote;
    // The unknown name is caught before anything is written, so the valid cdsAgente row is not
    // saved either.
    const shell::ResultadoSalvar r = m._Salvar({"cdsAgente", "cdsInexistente"}, pacote);
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(r.Erro,
              QString::fromUtf8("O módulo não tem o conjunto de dados \"cdsInexistente\"."));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MALDO_AGENTEPOLITICO WHERE CODIGO = 903"), 0);
}

TEST_F(ModuloBase, StartUpModulesLiveUntilTheEnd) {
    {
        // Constructing ModulosDeInicio points the globals dmBase and dmNewLog at its members;
        // leaving the scope sets them back to null.
        shell::ModulosDeInicio modulos;
        ASSERT_EQ(shell::dmBase, &modulos.Base);
        ASSERT_EQ(shell::dmNewLog, &modulos.Log);
        EXPECT_EQ(shell::dmBase->Conexao(), &dm->Conexao);
        // The start-up logger is never bound: it writes nothing.
        EXPECT_EQ(shell::dmNewLog->ConexaoProjeto(), nullptr);
    }
    EXPECT_EQ(shell::dmBase, nullptr);
    EXPECT_EQ(shell::dmNewLog, nullptr);
}

}  // namespace
