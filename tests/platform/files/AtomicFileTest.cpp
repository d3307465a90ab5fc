#include "platform/AtomicFile.h"
#include "platform/PlatformError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

}  // namespace

TEST(AtomicFile, ReplacesTheContentAndLeavesNothingElseInTheFolder) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vestrany.ini"));
    writeFileAtomically(path, "first, longer content");
    writeFileAtomically(path, "second");
    EXPECT_EQ(contentOf(path), QByteArray("second"));
    writeFileAtomically(path, QByteArray());
    EXPECT_EQ(contentOf(path), QByteArray());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("vestrany.ini")});
    EXPECT_TRUE(syncFolder(dir.path()));
}

TEST(AtomicFile, AFailureNamesTheFileAndKeepsTheOldContent) {
    QTemporaryDir dir;
    const QString inMissingFolder = dir.filePath(QStringLiteral("chyba/poz.dat"));
    try {
        writeFileAtomically(inMissingFolder, "x");
        FAIL() << "wrote into a missing folder";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.message(), QStringLiteral(u"Súbor „%1“ sa nedá zapísať.").arg(inMissingFolder));
    }
    EXPECT_FALSE(syncFolder(dir.filePath(QStringLiteral("chyba"))));

    // A folder standing where the file should be is not replaced.
    const QString folderInTheWay = dir.filePath(QStringLiteral("c.dat"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("c.dat")));
    EXPECT_THROW(writeFileAtomically(folderInTheWay, "x"), PlatformError);
    EXPECT_TRUE(QFileInfo(folderInTheWay).isDir());
}

TEST(AtomicFile, AFolderThatCannotBeWrittenKeepsTheOldContent) {
    if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("poz.dat"));
    writeFileAtomically(path, "old");
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_THROW(writeFileAtomically(path, "new"), PlatformError);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(contentOf(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("poz.dat")});
}
