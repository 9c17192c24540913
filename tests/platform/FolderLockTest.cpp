// The folder lock one export run holds while it writes, and the durable replacement of a
// finished file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "platform/DurableFile.h"
#include "platform/FileErrors.h"
#include "platform/FolderLock.h"

namespace {

using platform::FolderLock;

TEST(FolderLock, OneHolderAtATimeAndTheFileGoesWithIt) {
    QTemporaryDir dir;
    const QString trava = dir.filePath(".trava");
    {
        const FolderLock primeira(dir.path(), ".trava");
        EXPECT_EQ(primeira.state(), FolderLock::State::Held);
        EXPECT_TRUE(QFile::exists(trava));
        // Another taker, another open file: refused at once, also when it asks again.
        for (int i = 0; i < 2; ++i) {
            const FolderLock segunda(dir.path(), ".trava");
            EXPECT_EQ(segunda.state(), FolderLock::State::Busy);
        }
        EXPECT_TRUE(QFile::exists(trava));  // a refused taker leaves the holder's file alone
        // Another folder is another lock.
        QTemporaryDir outra;
        EXPECT_EQ(FolderLock(outra.path(), ".trava").state(), FolderLock::State::Held);
    }
    EXPECT_FALSE(QFile::exists(trava));
    EXPECT_EQ(FolderLock(dir.path(), ".trava").state(), FolderLock::State::Held);
    // A lock file a killed holder left behind is taken over.
    QFile(trava).open(QIODevice::WriteOnly);
    EXPECT_EQ(FolderLock(dir.path(), ".trava").state(), FolderLock::State::Held);
}

TEST(FolderLock, AFolderThatDoesNotExistCannotBeLocked) {
    QTemporaryDir dir;
    const FolderLock trava(dir.filePath("nao-existe"), ".trava");
    EXPECT_EQ(trava.state(), FolderLock::State::Unavailable);
    EXPECT_EQ(trava.reason(), platform::textoErroSistema(ENOENT));
}

TEST(ReplaceDurably, ReplacesTheOlderFileOrSaysWhatFailedAndWhy) {
    QTemporaryDir dir;
    const QString escrito = dir.filePath("a.txt.1.parcial");
    const QString final = dir.filePath("a.txt");
    const auto escreve = [](const QString& nome, const QByteArray& bytes) {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    escreve(final, "antigo");
    escreve(escrito, "novo");
    EXPECT_EQ(platform::replaceDurably(escrito, final), QString());
    QFile f(final);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "novo");
    EXPECT_FALSE(QFile::exists(escrito));

    // A folder in the final name's place: the system's own reason, and the file keeps its name.
    ASSERT_TRUE(QFile::remove(final));
    ASSERT_TRUE(QDir().mkpath(final + "/dentro"));
    escreve(escrito, "novo");
    EXPECT_EQ(platform::replaceDurably(escrito, final),
              QString::fromUtf8("não foi possível renomear \"%1\" para \"%2\": %3")
                  .arg(escrito, final, platform::textoErroSistema(EISDIR)));
    EXPECT_TRUE(QFile::exists(escrito));

    // Nothing written under that name.
    EXPECT_EQ(platform::replaceDurably(dir.filePath("nada"), final),
              QString::fromUtf8("a gravação em disco de \"%1\" falhou: %2")
                  .arg(dir.filePath("nada"), platform::textoErroSistema(ENOENT)));
}

}  // namespace
