// Reminders and birthdays are personal: what the program creates only its owner may read, under
// any umask; a file a save replaces keeps the mode it had, and a folder the person made is never
// changed. (Modes are read with stat: the tests run as root, who is refused nothing.)
#include "TableFixtures.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/ColumnTable.h"
#include "platform/core/DesktopRegistry.h"
#include "platform/core/Environment.h"
#include "platform/core/FileOps.h"
#include "platform/core/Registry.h"
#include "platform/fakes/FakeFileOps.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace tablefixtures;

namespace {

// The umask for the scope of one test, the one before it back at its end.
struct Umask {
    explicit Umask(mode_t mask) : before(::umask(mask)) {}
    ~Umask() { ::umask(before); }
    mode_t before;
};

unsigned modeOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 07777;
    return st.st_mode & 0777;
}

void setMode(const QString& path, unsigned mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

}  // namespace

TEST(FileModes, ANewFileIsPrivateAndAReplacedOneKeepsItsMode) {
    for (const mode_t mask : {mode_t(022), mode_t(0), mode_t(0277)}) {
        SCOPED_TRACE(mask);
        Umask umask(mask);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"vestrany.ini"_s);
        writeFileAtomically(path, "new");
        EXPECT_EQ(modeOf(path), 0600u);
        // The person chose who may read it: a save keeps that.
        for (const unsigned chosen : {0640u, 0644u, 0400u}) {
            setMode(path, chosen);
            writeFileAtomically(path, "again");
            EXPECT_EQ(modeOf(path), chosen);
        }
        // A link planted in the file's place lends the new file no mode of its own.
        const QString outside = dir.filePath(u"outside"_s);
        writeFileAtomically(outside, "keep");
        setMode(outside, 0666);
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(outside, path));
        writeFileAtomically(path, "settings");
        EXPECT_EQ(modeOf(path), 0600u);
        EXPECT_EQ(modeOf(outside), 0666u);
    }
}

TEST(FileModes, ATableSaveMakesItsFilesPrivateAndKeepsTheModeOfThoseItReplaces) {
    Umask umask(022);
    QTemporaryDir root;
    const QString folder = root.filePath(u"data_pozn"_s);
    ASSERT_TRUE(makeFolder(folder));
    FakeFileOps fake;
    for (FileOps* ops : {static_cast<FileOps*>(nullptr), static_cast<FileOps*>(&fake)}) {
        SCOPED_TRACE(ops ? "fake file layer" : "real file layer");
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(folder + u'/' + name);
        ColumnTable t(layout(), ops);
        fill(t, oldContent());
        t.save(folder);
        for (const ColumnTable::ColumnFile& f : layout())
            EXPECT_EQ(modeOf(folder + u'/' + f.fileName), 0600u) << f.fileName.toStdString();
        setMode(folder + u"/poz.dat"_s, 0640);
        fill(t, newContent());
        t.save(folder, {0, 2});
        EXPECT_EQ(modeOf(folder + u"/poz.dat"_s), 0640u);
        EXPECT_EQ(modeOf(folder + u"/aktivne.dat"_s), 0600u);
    }
}

TEST(FileModes, FoldersTheProgramMakesArePrivateAndThePersonsAreLeftAlone) {
    for (const mode_t mask : {mode_t(022), mode_t(0277)}) {
        SCOPED_TRACE(mask);
        Umask umask(mask);
        QTemporaryDir dir;
        const QString mine = dir.filePath(u"moje"_s);
        ASSERT_EQ(::mkdir(QFile::encodeName(mine).constData(), 0755), 0);
        setMode(mine, 0755);
        EXPECT_EQ(makeFolder(mine).error, EEXIST);
        EXPECT_TRUE(makeFolderPath(mine));
        EXPECT_EQ(modeOf(mine), 0755u);

        const QString deep = mine + u"/a/b"_s;
        EXPECT_TRUE(makeFolderPath(deep));
        EXPECT_EQ(modeOf(mine + u"/a"_s), 0700u);
        EXPECT_EQ(modeOf(deep), 0700u);
        EXPECT_EQ(modeOf(mine), 0755u);
        EXPECT_EQ(makeFolder(dir.filePath(u"nie/c"_s)).error, ENOENT);
    }
}

// ~/.config/tolvena and the autostart folder, made for the store file and the entry.
TEST(FileModes, TheStoreFileAndTheAutostartEntryArePrivate) {
    Umask umask(022);
    QTemporaryDir dir;
    Environment env;
    env.configHome = dir.filePath(u"config"_s);
    const std::unique_ptr<Registry> registry = makeDesktopRegistry(env);
    registry->writeString(regkeys::program, u"PATH"_s, u"/home/jana/Tolvena"_s);
    registry->writeString(regkeys::run, regkeys::runValue, u"\"/usr/bin/tolvena\" /min"_s);
    EXPECT_EQ(modeOf(env.configHome), 0700u);
    EXPECT_EQ(modeOf(env.configHome + u"/tolvena"_s), 0700u);
    EXPECT_EQ(modeOf(env.registryFile()), 0600u);
    EXPECT_EQ(modeOf(env.configHome + u"/autostart"_s), 0700u);
    EXPECT_EQ(modeOf(env.autostartFile()), 0600u);
}
