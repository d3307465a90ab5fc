#include "platform/core/AtomicFile.h"
#include "platform/core/FileError.h"
#include "platform/core/PlatformError.h"
#include "platform/fakes/FakeFileOps.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

QByteArray bytesIn(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

}  // namespace

TEST(AtomicFile, ReplacesTheContentAndLeavesNothingElseInTheFolder) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vestrany.ini"));
    writeFileAtomically(path, "first, longer content");
    writeFileAtomically(path, "second");
    EXPECT_EQ(bytesIn(path), QByteArray("second"));
    writeFileAtomically(path, QByteArray());
    EXPECT_EQ(bytesIn(path), QByteArray());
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
        EXPECT_EQ(e.message(), QStringLiteral(u"Súbor „%1“ sa nedá zapísať. Súbor alebo priečinok "
                                              u"neexistuje.")
                                   .arg(inMissingFolder));
    }
    EXPECT_FALSE(syncFolder(dir.filePath(QStringLiteral("chyba"))));

    // A folder standing where the file should be is not replaced.
    const QString folderInTheWay = dir.filePath(QStringLiteral("c.dat"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("c.dat")));
    EXPECT_THROW(writeFileAtomically(folderInTheWay, "x"), PlatformError);
    EXPECT_TRUE(QFileInfo(folderInTheWay).isDir());
}

// Every step of a write made to fail in turn, with the cause it would have: the message names
// the file and the cause, and the old content stays with no temporary beside it.
TEST(AtomicFile, AFailedStepNamesItsCauseAndKeepsTheOldContent) {
    const struct {
        int operation;  // 1 create the temporary, 2 rename it, 3 sync the folder
        int error;
        QString cause;
        QByteArray left;
    } cases[] = {
        {1, ENOSPC, QStringLiteral(u"Na disku nie je miesto."), "old"},
        {1, EROFS, QStringLiteral(u"Súborový systém je len na čítanie."), "old"},
        {1, EACCES, QStringLiteral(u"Prístup bol odmietnutý."), "old"},
        {2, EIO, QStringLiteral(u"Nastala chyba vstupu/výstupu."), "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("vestrany.ini"));
        writeFileAtomically(path, "old");
        FakeFileOps ops;
        ops.inject(c.operation, FakeFileOps::Fault::FailOnce, c.error);
        try {
            writeFileAtomically(path, "new", &ops);
            ADD_FAILURE() << "the write did not fail";
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral(u"Súbor „%1“ sa nedá zapísať. %2").arg(path, c.cause));
        }
        EXPECT_EQ(bytesIn(path), c.left);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("vestrany.ini")});
    }
}

// The folder's sync after the rename failing used to say that the file "sa nedá zapísať",
// though its new content was in place: it says what is true, as an error of its own kind.
TEST(AtomicFile, AFailedSyncAfterTheRenameSaysTheContentIsWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vestrany.ini"));
    writeFileAtomically(path, "old");
    FakeFileOps ops;
    ops.inject(3, FakeFileOps::Fault::FailOnce, EIO);
    ASSERT_TRUE(ops.log().isEmpty());
    try {
        writeFileAtomically(path, "new", &ops);
        ADD_FAILURE() << "the write did not fail";
    } catch (const UnconfirmedWrite& e) {
        EXPECT_TRUE(ops.log().last().startsWith(QStringLiteral("sync ")));
        EXPECT_EQ(e.message(),
                  QStringLiteral(u"Nový obsah súboru „%1“ je zapísaný, ale nepodarilo sa "
                                 u"potvrdiť, že je bezpečne uložený na disku; pri výpadku "
                                 u"napájania by sa mohol stratiť. Nastala chyba vstupu/výstupu.")
                      .arg(path));
    }
    EXPECT_EQ(bytesIn(path), QByteArray("new"));
}

// Someone else may write the folder: a link planted in place of the file is replaced, never
// written through, and one planted under a temporary's name is passed over.
TEST(AtomicFile, APlantedLinkIsReplacedNotWrittenThrough) {
    QTemporaryDir dir;
    const QString outside = dir.filePath(QStringLiteral("outside.txt"));
    const QString path = dir.filePath(QStringLiteral("data/vestrany.ini"));
    QDir().mkpath(dir.filePath(QStringLiteral("data")));
    {
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    ASSERT_TRUE(QFile::link(outside, path));
    writeFileAtomically(path, "settings");
    EXPECT_EQ(bytesIn(outside), QByteArray("keep"));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(bytesIn(path), QByteArray("settings"));

    // A temporary's name that is taken already is passed over for another.
    FakeFileOps ops;
    ops.inject(1, FakeFileOps::Fault::FailOnce, EEXIST);
    writeFileAtomically(path, "again", &ops);
    EXPECT_EQ(bytesIn(path), QByteArray("again"));
    EXPECT_EQ(bytesIn(outside), QByteArray("keep"));
}

TEST(AtomicFile, StrayTemporariesOfCrashedWritesAreRemovedAndNothingElse) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vestrany.ini"));
    writeFileAtomically(path, "settings");
    const QStringList strays{QStringLiteral("vestrany.ini.a1B2c3D4.tmp"),
                             QStringLiteral("vestrany.ini.zzzzzzzz.tmp")};
    const QStringList others{
        QStringLiteral("vestrany.ini.tmp"), QStringLiteral("vestrany.ini.a1B2c3D.tmp"),
        QStringLiteral("vestrany.ini.a1B2c3D4.txt"), QStringLiteral("ine.ini.a1B2c3D4.tmp"),
        QStringLiteral("poznamky.txt")};
    for (const QString& name : strays + others) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    removeStrayTemporaries(path);
    QStringList expected = others;
    expected.append(QStringLiteral("vestrany.ini"));
    expected.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

// A folder's listing, which a table's load cleans up after: its files, hidden ones and links
// that lead nowhere too, by name, and no folder, nor a link to one.
TEST(FileOpsList, NamesEveryFileButNoFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = dir.path() + u'/';
    const QString accented = QStringLiteral(u"meniny-č.dat");
    for (const QString& name : {QStringLiteral("b.dat"), QStringLiteral(".tolvena-commit"),
                                QStringLiteral("a.dat.new"), accented}) {
        QFile f(base + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkdir(base + QStringLiteral("folder.dat")));
    ASSERT_EQ(
        ::symlink("folder.dat", QFile::encodeName(base + QStringLiteral("to-folder")).constData()),
        0);
    ASSERT_EQ(::symlink("b.dat", QFile::encodeName(base + QStringLiteral("to-file")).constData()),
              0);
    ASSERT_EQ(
        ::symlink("nowhere", QFile::encodeName(base + QStringLiteral("dangling")).constData()), 0);

    EXPECT_EQ(FileOps::real().list(dir.path()),
              (QStringList{QStringLiteral(".tolvena-commit"), QStringLiteral("a.dat.new"),
                           QStringLiteral("b.dat"), QStringLiteral("dangling"), accented,
                           QStringLiteral("to-file")}));
    EXPECT_TRUE(FileOps::real().list(base + QStringLiteral("missing")).isEmpty());
}
