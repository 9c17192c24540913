/*
 * Exercises IniFile on real files in a temporary folder. It reads sections, keys and file names
 * without regard to case and gives defaults for anything absent. It writes while keeping comments,
 * key order and each file's own line ends, and it deletes keys and sections. Text is Windows-1252,
 * with valid UTF-8 also accepted, and a write into a folder that does not exist fails with an
 * error. The fixture writes raw bytes and reads them back, so every check compares the exact file
 * content.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/IniFile.h"
#include "platform/text/Windows1252.h"

using platform::IniFile;

namespace {

// Each test gets its own temporary folder, removed with the fixture, so files never carry over
// between tests.
class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name = "ZENP.INI") const { return dir.filePath(name); }
    // ASSERT_TRUE inside a void helper returns only from the helper; the calling test goes on.
    void write(const QByteArray& bytes, const QString& name = "ZENP.INI") {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A missing or unreadable file reads as empty bytes instead of failing.
    QByteArray read(const QString& name = "ZENP.INI") const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(IniFileTest, SectionsAndKeysIgnoreCaseAndValuesAreTrimmed) {
    write(
        "; comentario\r\n[ZENP]\r\nAno=2018\r\n  DLL =  libfbclient.so.2  \r\n"
        "Servidor=\"srv \"\r\n[Outra]\r\nAno=1999\r\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readString("zenp", "ano"), "2018");
    EXPECT_EQ(ini.readString("ZENP", "ANO"), "2018");
    EXPECT_EQ(ini.readString("Zenp", "dll"), "libfbclient.so.2");
    EXPECT_EQ(ini.readString("ZENP", "Servidor"), "srv ");  // quotes removed, inner blank kept
    EXPECT_EQ(ini.readString("outra", "ano"), "1999");
    EXPECT_TRUE(ini.sectionExists("zenp"));
    EXPECT_TRUE(ini.valueExists("ZENP", "dll"));
    EXPECT_FALSE(ini.valueExists("ZENP", "comentario"));
    // Keys come back in file order and spelled as written in the file, not as requested.
    EXPECT_EQ(ini.readSection("ZENP"), (QStringList{"Ano", "DLL", "Servidor"}));
    EXPECT_EQ(ini.readSections(), (QStringList{"ZENP", "Outra"}));
}

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheDefault) {
    IniFile missing(path("NADA.INI"));
    EXPECT_EQ(missing.readString("ZENP", "Ano", "x"), "x");
    EXPECT_EQ(missing.readString("ZENP", "Ano"), "");
    // Bare LF line ends here, unlike the CRLF of the first test, so both kinds are read.
    write("[ZENP]\nAno=\nNum=0x1F\nRuim=12a\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readString("ZENP", "Ano", "padrao"), "");  // present but empty: empty
    EXPECT_EQ(ini.readString("ZENP", "Falta", "padrao"), "padrao");
    EXPECT_EQ(ini.readString("Falta", "Ano", "padrao"), "padrao");
    // 0x1F is read as hexadecimal: 1*16 + 15 = 31.
    EXPECT_EQ(ini.readInteger("ZENP", "Num", 0), 31);
    // "12a" is not a whole number, so the default 7 comes back, not 12.
    EXPECT_EQ(ini.readInteger("ZENP", "Ruim", 7), 7);
    // Num reads as 31, which counts as true; Ano is empty, which gives false, the same as the
    // default passed.
    EXPECT_TRUE(ini.readBool("ZENP", "Num", false));
    EXPECT_FALSE(ini.readBool("ZENP", "Ano", false));
}

TEST_F(IniFileTest, WritingKeepsCommentsOrderAndLineEnds) {
    write("; cabecalho\r\n[ZENP]\r\nAno=2017\r\n; nota\r\nDLL=x\r\n\r\n[ORVIK_2014]\r\nA=1\r\n");
    IniFile ini(path());
    ini.writeString("zenp", "ANO", "2018");    // existing key keeps its spelling and place
    ini.writeString("ZENP", "Novo", "valor");  // new key at the end of its section
    ini.writeString("Nova Secao", "K", "v");   // new section at the end of the file
    // The new key lands after DLL=x but before the blank line that ends the section, and every
    // added line uses the file's CRLF.
    EXPECT_EQ(read(),
              QByteArray("; cabecalho\r\n[ZENP]\r\nAno=2018\r\n; nota\r\nDLL=x\r\n"
                         "Novo=valor\r\n\r\n[ORVIK_2014]\r\nA=1\r\n[Nova Secao]\r\nK=v\r\n"));
    EXPECT_EQ(ini.readString("nova secao", "k"), "v");
}

TEST_F(IniFileTest, WritingCreatesTheFileAndKeepsUnixLineEnds) {
    IniFile fresh(path("NOVO.INI"));
    fresh.writeString("ORVIK_2014", "Pasta", "/tmp/saida");
    // A file created from nothing gets CRLF line ends.
    EXPECT_EQ(read("NOVO.INI"), QByteArray("[ORVIK_2014]\r\nPasta=/tmp/saida\r\n"));

    write("[A]\nx=1\n", "UNIX.INI");
    IniFile unix(path("UNIX.INI"));
    unix.writeInteger("A", "y", 2);
    // The appended line uses LF because the existing file does.
    EXPECT_EQ(read("UNIX.INI"), QByteArray("[A]\nx=1\ny=2\n"));
}

TEST_F(IniFileTest, DeleteKeyAndEraseSection) {
    write("[A]\nx=1\ny=2\n[B]\nz=3\n");
    IniFile ini(path());
    ini.deleteKey("a", "X");
    ini.eraseSection("b");
    // Erasing B removes its header and every key under it; deleting x leaves y where it was.
    EXPECT_EQ(read(), QByteArray("[A]\ny=2\n"));
}

TEST_F(IniFileTest, TextIsWindows1252AndUtf8IsAcceptedWhenValid) {
    // A lone E3 byte is not valid UTF-8, so the file is read as Windows-1252.
    write("[A]\nNome=Jo\xE3o\n");  // Windows-1252
    EXPECT_EQ(IniFile(path()).readString("A", "Nome"), QString::fromUtf8("João"));
    write("[A]\nNome=Jo\xC3\xA3o\n");  // UTF-8
    EXPECT_EQ(IniFile(path()).readString("A", "Nome"), QString::fromUtf8("João"));
    IniFile ini(path());
    ini.writeString("A", "Cidade", QString::fromUtf8("Petrolândia"));
    // After a write the whole file is Windows-1252, including the Nome value that was read from
    // UTF-8.
    EXPECT_EQ(read(), QByteArray("[A]\nNome=Jo\xE3o\nCidade=Petrol\xE2ndia\n"));
}

TEST_F(IniFileTest, FileNameIsFoundWithoutRegardToCase) {
    write("[ZENP]\nAno=2018\n", "ZENP.INI");
    EXPECT_EQ(IniFile(path("Zenp.ini")).readString("ZENP", "Ano"), "2018");
    // fileName reports the name as it exists on disk, not the spelling that was asked for.
    EXPECT_EQ(IniFile(path("Zenp.ini")).fileName(), path("ZENP.INI"));
}

TEST_F(IniFileTest, WriteIntoMissingFolderFailsWithAClearError) {
    // The constructor sits outside the try: only the write is expected to fail on the missing
    // folder.
    IniFile ini(dir.filePath("naoexiste/X.INI"));
    try {
        ini.writeString("A", "b", "c");
        // Reached only if writeString returned without throwing.
        FAIL() << "no error";
    } catch (const platform::IniError& e) {
        EXPECT_TRUE(
            e.message().startsWith(QString::fromUtf8("Não foi possível gravar o arquivo ")));
    }
}

}  // namespace
