/*
 * Checks that the program folder always ends in a slash and can be replaced for a scope by
 * ProgramFolderOverride, that file lookup ignores case, and that user, machine and host address
 * are found.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ProgramFolder.h"
#include "platform/System.h"

TEST(ProgramFolder, RealFolderEndsWithSlashAndOverrideReplacesIt) {
    EXPECT_EQ(platform::programFolder(), QCoreApplication::applicationDirPath() + "/");
    {
        // The override lasts only while o lives; leaving the block restores the real folder.
        platform::ProgramFolderOverride o("/tmp/instalacao");
        EXPECT_EQ(platform::programFolder(), "/tmp/instalacao/");
    }
    EXPECT_EQ(platform::programFolder(), QCoreApplication::applicationDirPath() + "/");
    // The name of this test executable.
    EXPECT_EQ(platform::programName(), "test_platform");
}

TEST(ProgramFolder, FindsAFileWhoseNameDiffersInCase) {
    QTemporaryDir dir;
    QFile f(dir.filePath("ZENP.INI"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(platform::findFileIgnoringCase(dir.filePath("zenp.ini")), dir.filePath("ZENP.INI"));
    // With no match on disk the path comes back as it was asked.
    EXPECT_EQ(platform::findFileIgnoringCase(dir.filePath("outro.ini")), dir.filePath("outro.ini"));
}

TEST(System, NamesOfUserAndMachine) {
    EXPECT_FALSE(platform::userName().isEmpty());
    EXPECT_FALSE(platform::computerName().isEmpty());
    // The address must not be a loopback 127.x address.
    EXPECT_FALSE(platform::hostAddress().startsWith("127."));
}
