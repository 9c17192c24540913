/*
 * Exercises how the shell turns short codes into database and folder paths from the ZENP.INI keys
 * (year, server, base paths, server OS), and where LocalArquivoIni finds that file. The fixture
 * gives a program folder inside a temporary directory, points XDG_CONFIG_HOME there so per-user
 * copies stay inside it, and unsets USERDOMAIN. The tables show the code grammar by example: a B
 * code gives a database path with a server prefix, K drops the prefix, D gives a local folder, A
 * counts years back and S years forward. Some codes create the folder they name, as the later
 * checks show.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/sql/Errors.h"
#include "shell/Configuracao.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using shell::LocalArquivoIni;
using shell::RetornaCaminho;

namespace {

// A program folder with its ZENP.INI in a temporary directory.
class Configuracao : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // Expected paths are built by appending to prog, so it ends with a slash; tmp is declared
    // first and so exists when prog is built.
    QString prog = tmp.filePath("programa") + "/";
    // Held by pointer so the override starts in SetUp, after the folder exists.
    std::unique_ptr<platform::ProgramFolderOverride> folder;

    void SetUp() override {
        QDir().mkpath(prog);
        folder = std::make_unique<platform::ProgramFolderOverride>(prog);
        qputenv("XDG_CONFIG_HOME", tmp.filePath("config").toUtf8());
        qunsetenv("USERDOMAIN");
    }
    // Adds or replaces keys in the existing file, so later calls change single keys and keep the
    // rest.
    void zenp(const QList<std::pair<QString, QString>>& chaves) {
        platform::IniFile ini(prog + "ZENP.INI");
        for (const auto& [k, v] : chaves) ini.writeString("ZENP", k, v);
    }
    QString dir(const QString& rel) const { return tmp.filePath(rel); }
};

struct Caso {
    const char* codigo;
    QString esperado;
};

TEST_F(Configuracao, ServerModeWithAWindowsServer) {
    const QString share = dir("srv/Zenp_8/Sistemas") + "/";
    zenp({{"Ano", "2018"},
          {"Servidor", "srv"},
          {"Caminho_Base_Dados", "C:\\ZENP_8\\"},
          {"Diretorio_Servidor", share},
          {"ServidorFOTOS", "fotos"},
          {"Caminho_Base_Fotos", "C:\\ZENP_8\\"}});
    const QString arq = share + "ARQ2018/";
    // Year arithmetic from Ano 2018: BA and BA2 or B2A go back 1 and 2 years, BS and bs3 forward 1
    // and 3 (case does not matter), and an unknown code gives empty text.
    const Caso casos[] = {
        {"B", "srv:C:\\ZENP_8\\ARQ2018\\"},
        {"BA", "srv:C:\\ZENP_8\\ARQ2017\\"},
        {"BA2", "srv:C:\\ZENP_8\\ARQ2016\\"},
        {"BS", "srv:C:\\ZENP_8\\ARQ2019\\"},
        {"bs3", "srv:C:\\ZENP_8\\ARQ2021\\"},
        {"B2A", "srv:C:\\ZENP_8\\ARQ2016\\"},
        {"B3A", "srv:C:\\ZENP_8\\ARQ2015\\"},
        {"B4AXX", "srv:C:\\ZENP_8\\ARQ2014\\"},
        {"TB", "srv:C:\\ZENP_8\\TABDEF\\"},
        {"BK", "C:\\ZENP_8\\ARQ2018\\"},
        {"BKA", "C:\\ZENP_8\\ARQ2017\\"},
        {"BKT", "C:\\ZENP_8\\ARQ2018\\TEMP\\"},
        {"BF", "fotos:C:\\ZENP_8\\FOTOS\\ZENPFOTOS.FDB"},
        {"BKF", "C:\\ZENP_8\\FOTOS\\ZENPFOTOS.FDB"},
        {"D", arq},
        {"DA", share + "ARQ2017/"},
        {"DS2", share + "ARQ2020/"},
        {"DF", share + "FOTOS/"},
        {"AP", share},
        {"EXE", dir("srv/Zenp_8") + "/"},
        {"TD", dir("srv/Zenp_8") + "/TABDEF/"},
        {"BKAD", arq + "BCK/"},
        {"BKAB", "C:\\ZENP_8\\ARQ2018\\BCK\\"},
        {"DE", arq + "EXPORTA/"},
        {"DI", arq + "IMPORTA/"},
        {"rtm", share + "RTM/"},
        {"TPD", arq + "TEMP/"},
        {"TPB", "C:\\ZENP_8\\ARQ2018\\TEMP\\"},
        {"XYZ", ""},
    };
    // Resolving these codes also creates the folders they name.
    for (const Caso& c : casos) EXPECT_EQ(RetornaCaminho(c.codigo), c.esperado) << c.codigo;
    // The folders these codes name were created on the way.
    for (const QString& criada : {dir("srv/Zenp_8/TABDEF"), arq + "BCK", arq + "EXPORTA",
                                  arq + "IMPORTA", share + "RTM", arq + "TEMP"})
        EXPECT_TRUE(QFileInfo(criada).isDir()) << criada.toStdString();
}

// With a Linux server the separators are slashes.
TEST_F(Configuracao, ServerModeWithALinuxServer) {
    zenp({{"Ano", "2018"},
          {"Servidor", "srv"},
          {"SO_Servidor", "LINUX"},
          {"Caminho_Base_Dados", "/dados/ZENP_8/"},
          {"Caminho_Base_Fotos", "/dados/fotos/BASE.fdb"},
          {"ServidorFOTOS", "f"}});
    EXPECT_EQ(RetornaCaminho("B"), "srv:/dados/ZENP_8/ARQ2018/");
    EXPECT_EQ(RetornaCaminho("BA"), "srv:/dados/ZENP_8/ARQ2017/");
    EXPECT_EQ(RetornaCaminho("TB"), "srv:/dados/ZENP_8/TABDEF/");
    EXPECT_EQ(RetornaCaminho("BKT"), "/dados/ZENP_8/ARQ2018/TEMP/");
    EXPECT_EQ(RetornaCaminho("BF"), "f:/dados/fotos/BASE.fdb");  // a file name is kept whole
    // Only "LINUX" exactly selects the slash.
    zenp({{"SO_Servidor", "linux"}});
    // Any other spelling gives backslashes; here the closing one follows the configured base path.
    EXPECT_EQ(RetornaCaminho("B"), "srv:/dados/ZENP_8/ARQ2018\\");
}

// The TABDEF keys take priority for TB and TD, and blanks around Diretorio_Servidor_TABDEF are
// trimmed.
TEST_F(Configuracao, ServerModeTabdefKeys) {
    zenp({{"Ano", "2018"},
          {"Servidor", "srv"},
          {"ServidorTABDEF", "tab"},
          {"Caminho_Base_Dados", "C:\\ZENP_8\\"},
          {"Caminho_Base_Dados_TABDEF", "D:\\REF\\"},
          {"Diretorio_Servidor", dir("a") + "/"},
          {"Diretorio_Servidor_TABDEF", "  " + dir("ref") + "  "}});
    EXPECT_EQ(RetornaCaminho("TB"), "tab:D:\\REF\\TABDEF\\");
    EXPECT_EQ(RetornaCaminho("TD"), dir("ref") + "/TABDEF/");
}

// Without Servidor, B, D and BK all give the same local exercise folder; only ARQ2018 is created
// beforehand, so the sub-folders can be made as a last level.
TEST_F(Configuracao, LocalMode) {
    const QString base = dir("ZENP_8") + "/";
    QDir().mkpath(base + "ARQ2018");
    zenp({{"Ano", "2018"}, {"Caminho_Base_Dados", base}});
    const QString arq = base + "ARQ2018/";
    const Caso casos[] = {
        {"B", arq},
        {"D", arq},
        {"BK", arq},
        {"BA", base + "ARQ2017/"},
        {"da3", base + "ARQ2015/"},
        {"B2A", base + "ARQ2016/"},
        {"B4A", base + "ARQ2014/"},
        {"AP", base},
        {"BKAD", arq + "BCK/"},
        {"BKAB", arq + "BCK/"},
        {"TPB", arq + "TEMP/"},
        {"TPD", arq + "TEMP/"},
        {"DE", arq + "EXPORTA/"},
        {"DI", arq + "IMPORTA/"},
        {"RTM", base + "RTM/"},
        {"EXE", base},
    };
    for (const Caso& c : casos) EXPECT_EQ(RetornaCaminho(c.codigo), c.esperado) << c.codigo;
    // Everything else is the TABDEF folder beside the exercise folders.
    for (const char* c : {"TD", "TB", "DS", "BS2", "DF", "BF", "BKF", "BKA", "BKT", "XYZ"})
        EXPECT_EQ(RetornaCaminho(c), base + "TABDEF/") << c;
    // The TABDEF path is given but not created.
    EXPECT_FALSE(QFileInfo::exists(base + "TABDEF"));
}

// The base folder is cut after its Zenp_8 component before TABDEF or the program folder is
// derived.
TEST_F(Configuracao, LocalModeCutsTheBaseFolderAtZenp8) {
    zenp({{"Ano", "2018"}, {"Caminho_Base_Dados", dir("x/Zenp_8/Sistemas") + "/"}});
    EXPECT_EQ(RetornaCaminho("TD"), dir("x/Zenp_8") + "/TABDEF/");
    EXPECT_EQ(RetornaCaminho("EXE"), dir("x/Zenp_8") + "/");
}

// With no file the year is empty, so paths start with bare "ARQ"; counting years from an empty
// year, or a code such as BAX, throws ConversionError.
TEST_F(Configuracao, MissingOrEmptyKeys) {
    // No configuration file: local mode, paths that begin with "ARQ", empty year.
    EXPECT_EQ(RetornaCaminho("B"), "ARQ/");
    EXPECT_EQ(RetornaCaminho("TD"), "/TABDEF/");
    zenp({{"Ano", ""}, {"Caminho_Base_Dados", "/base/"}});
    EXPECT_EQ(RetornaCaminho("D"), "/base/ARQ/");
    EXPECT_THROW(RetornaCaminho("BA"), platform::sql::ConversionError);
    zenp({{"Ano", "2018"}});
    EXPECT_THROW(RetornaCaminho("BAX"), platform::sql::ConversionError);
    // Caminho_Base_Dados written before is still there, and BA1 is one year back like BA.
    EXPECT_EQ(RetornaCaminho("BA1"), "/base/ARQ2017/");
}

// Only the last level is created, so a missing ARQ2018 makes the call throw with the full path in
// its message.
TEST_F(Configuracao, FolderThatCannotBeCreatedIsAnError) {
    const QString base = dir("ZENP_8") + "/";
    zenp({{"Ano", "2018"}, {"Caminho_Base_Dados", base}});
    // "TEMP" is created as the last level only: ARQ2018 does not exist.
    try {
        RetornaCaminho("TPD");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QString::fromUtf8("Não é possível criar o diretório: ") + base + "ARQ2018/TEMP/");
    }
}

// Only "S" after trimming turns the per-user file on; the first such call copies the program's
// ZENP.INI into the user folder.
TEST_F(Configuracao, PerUserConfigurationFile) {
    const QString usuario = dir("config") + "/Quendral/ZENP_8/";
    zenp({{"Ano", "2018"}, {"TERMINAL_SERVICES", "N"}});
    EXPECT_EQ(LocalArquivoIni("ZENP.INI"), prog);

    zenp({{"TERMINAL_SERVICES", "s"}});  // lower case counts as off
    EXPECT_EQ(LocalArquivoIni("ZENP.INI"), prog);

    zenp({{"TERMINAL_SERVICES", " S "}});
    EXPECT_EQ(LocalArquivoIni("ZENP.INI"), usuario);
    EXPECT_EQ(platform::IniFile(usuario + "ZENP.INI").readString("ZENP", "Ano"), "2018");

    // A later call finds the copy and leaves it alone.
    platform::IniFile(usuario + "ZENP.INI").writeString("ZENP", "Ano", "2019");
    EXPECT_EQ(LocalArquivoIni("ZENP.INI"), usuario);
    EXPECT_EQ(platform::IniFile(usuario + "ZENP.INI").readString("ZENP", "Ano"), "2019");
    // RetornaCaminho reads the per-user copy, hence the year 2019.
    EXPECT_EQ(RetornaCaminho("B"), "ARQ2019/");

    // Forcing a copy over an existing one fails: the program folder is used.
    EXPECT_EQ(LocalArquivoIni("ZENP.INI", true), prog);
}

// With USERDOMAIN set, the name of the folder that holds the program folder is inserted into the
// per-user path.
TEST_F(Configuracao, PerUserFolderUnderTheHostingDomain) {
    qputenv("USERDOMAIN", "zivevuzovo");
    zenp({{"TERMINAL_SERVICES", "S"}});
    // The folder that holds the program folder names a sub-folder.
    EXPECT_EQ(LocalArquivoIni("ZENP.INI"),
              dir("config") + "/Quendral/" + QFileInfo(tmp.path()).fileName() + "/ZENP_8/");
    qunsetenv("USERDOMAIN");
}

// When the per-user folder cannot be made, the program folder is used instead.
TEST_F(Configuracao, PerUserModeWithoutAUserFolderUsesTheProgramFolder) {
    zenp({{"TERMINAL_SERVICES", "S"}});
    qputenv("XDG_CONFIG_HOME", "/proc/nao-pode");
    EXPECT_EQ(LocalArquivoIni("ZENP.INI"), prog);
}

// An unset variable and one set to empty both give empty text.
TEST(LeVariavelAmbiente, UnsetAndEmptyGiveEmptyText) {
    qputenv("ORVIK_TESTE_VAR", "valor");
    EXPECT_EQ(shell::LeVariavelAmbiente("ORVIK_TESTE_VAR"), "valor");
    qputenv("ORVIK_TESTE_VAR", "");
    EXPECT_EQ(shell::LeVariavelAmbiente("ORVIK_TESTE_VAR"), "");
    qunsetenv("ORVIK_TESTE_VAR");
    EXPECT_EQ(shell::LeVariavelAmbiente("ORVIK_TESTE_VAR"), "");
}

// Empty text and the Windows client names, in any case, mean the system's library; any other name
// is only trimmed.
TEST(BibliotecaClienteFirebird, WindowsNamesMeanTheSystemLibrary) {
    EXPECT_EQ(shell::BibliotecaClienteFirebird(""), "");
    EXPECT_EQ(shell::BibliotecaClienteFirebird("gds32.DLL"), "");
    EXPECT_EQ(shell::BibliotecaClienteFirebird("FBCLIENT.dll"), "");
    EXPECT_EQ(shell::BibliotecaClienteFirebird(" /opt/fb/lib/libfbclient.so "),
              "/opt/fb/lib/libfbclient.so");
}

}  // namespace
