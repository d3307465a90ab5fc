// Every file the program reads has a size bound that no honest file reaches: a larger one is
// refused before it is read, named in a message with the bound, and never written over.
#include "TableFixtures.h"

#include "platform/core/AutostartEntry.h"
#include "platform/core/ColumnTable.h"
#include "platform/core/DesktopRegistry.h"
#include "platform/core/Environment.h"
#include "platform/core/FileError.h"
#include "platform/core/FileOps.h"
#include "platform/core/IniFile.h"
#include "platform/core/PlatformError.h"
#include "platform/core/Registry.h"
#include "platform/core/StoreFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

using namespace Qt::StringLiterals;
using namespace tablefixtures;

namespace {

// A file that begins with head and is size bytes long; the rest is a hole, so that a file of
// gigabytes costs the test nothing unless something reads it.
void makeLargeFile(const QString& path, const QByteArray& head, qint64 size) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(head), head.size());
    ASSERT_TRUE(f.resize(size));
}

// The file is as makeLargeFile left it: nothing was written over it.
void expectUntouched(const QString& path, const QByteArray& head, qint64 size) {
    EXPECT_EQ(QFileInfo(path).size(), size) << path.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(head.size()), head) << path.toStdString();
}

QString tooLarge(qint64 limit) {
    return u"Súbor má viac ako %1, čo správny súbor tohto druhu nikdy nemá."_s.arg(
        fileerror::sizeText(limit));
}

QString messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const PlatformError& e) {
        return e.message();
    }
    return u"<no error>"_s;
}

}  // namespace

TEST(FileBounds, ARegularFileIsReadUpToItsBoundAndRefusedBeyondIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"f"_s);
    makeLargeFile(path, "abc", 100);
    EXPECT_EQ(FileOps::real().read(path, 100).bytes.size(), 100);
    const FileRead over = FileOps::real().read(path, 99);
    EXPECT_EQ(over.error, EFBIG);
    EXPECT_TRUE(over.bytes.isEmpty());
    // Gigabytes are refused as soon, from the size alone.
    makeLargeFile(path, "abc", qint64(3) << 30);
    EXPECT_EQ(FileOps::real().read(path, ColumnTable::maxFileSize).error, EFBIG);
}

// The settings file, the store file and the autostart entry: over the bound, each is named with
// the bound, its values are not taken for missing ones, and a write leaves it as it was.
TEST(FileBounds, ASmallFileOverItsBoundIsNamedAndNeverWrittenOver) {
    QTemporaryDir dir;
    Environment env;
    env.configHome = dir.filePath(u"config"_s);
    ASSERT_TRUE(QDir().mkpath(env.configHome + u"/tolvena"_s));
    ASSERT_TRUE(QDir().mkpath(env.configHome + u"/autostart"_s));
    const QString settings = dir.filePath(u"vestrany.ini"_s);

    struct Case {
        const char* name;
        QString path;
        QByteArray head;
        qint64 limit;
        QString readMessage;  // what the read says, "" when it says nothing
        std::function<QString()> read;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"settings file", settings, "[Pozicia]\r\ntop=5\r\n", IniFile::maxFileSize,
         u"Súbor „%1“ sa nedá načítať. %2"_s.arg(settings, tooLarge(IniFile::maxFileSize)),
         [&] {
             IniFile ini(settings);
             const int top = ini.readInteger(u"Pozicia"_s, u"top"_s, 7);
             const QString problem = ini.readProblem();
             if (problem.isEmpty()) return u"top=%1"_s.arg(top);
             return top == 7 ? problem : u"a value read from a refused file"_s;
         },
         [&] { IniFile(settings).writeInteger(u"Pozicia"_s, u"top"_s, 1); }},
        {"store file", env.registryFile(), "[\\Software]\nPATH=sz:/x\n",
         StoreFileRegistry::maxFileSize,
         u"Súbor registra „%1“ sa nedá prečítať. %2"_s.arg(
             env.registryFile(), tooLarge(StoreFileRegistry::maxFileSize)),
         [&] {
             return messageOf(
                 [&] { makeDesktopRegistry(env)->readString(regkeys::program, u"PATH"_s); });
         },
         [&] { makeDesktopRegistry(env)->writeString(regkeys::program, u"PATH"_s, u"/y"_s); }},
        {"autostart entry", env.autostartFile(), "[Desktop Entry]\n", autostart::maxEntrySize,
         u"Súbor „%1“ sa nedá prečítať. %2"_s.arg(env.autostartFile(),
                                                  tooLarge(autostart::maxEntrySize)),
         [&] {
             return messageOf(
                 [&] { makeDesktopRegistry(env)->readString(regkeys::run, regkeys::runValue); });
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At the bound the file is read.
        makeLargeFile(c.path, c.head, c.limit);
        EXPECT_NE(c.read(), c.readMessage);
        makeLargeFile(c.path, c.head, c.limit + 1);
        EXPECT_EQ(c.read(), c.readMessage);
        if (c.write) {
            const QString refusal = messageOf(c.write);
            EXPECT_TRUE(refusal.endsWith(tooLarge(c.limit))) << refusal.toStdString();
        }
        expectUntouched(c.path, c.head, c.limit + 1);
        QFile::remove(c.path);
    }
}

// A column file over the bound is not taken in, as one of too many records is not: its column
// holds empty values, the file is named, and the load writes nothing.
TEST(FileBounds, AColumnFileOverItsBoundIsNotTakenIn) {
    QTemporaryDir root;
    const QString folder = root.filePath(u"data_pozn"_s);
    QDir().mkpath(folder);
    ColumnTable saved(layout());
    fill(saved, oldContent());
    saved.save(folder);
    const QString poz = folder + u"/poz.dat"_s;
    makeLargeFile(poz, "Zubár\r\n", ColumnTable::maxFileSize + 1);

    ColumnTable t(layout());
    const ColumnTable::LoadReport report = t.load(folder);
    EXPECT_EQ(report.unreadNames(), QStringList{u"poz.dat"_s});
    EXPECT_TRUE(report.message.startsWith(
        u"Súbor „%1“ sa nedá načítať. %2\n"_s.arg(poz, tooLarge(ColumnTable::maxFileSize))))
        << report.message.toStdString();
    EXPECT_EQ(t.column(u"poz"), QStringList(2, QString()));
    EXPECT_EQ(t.column(u"aktivne"), oldContent().at(2));
    expectUntouched(poz, "Zubár\r\n", ColumnTable::maxFileSize + 1);
}

// A commit marker is a few lines: one of a gigabyte is none of this program's, and is put
// aside unread as a marker that does not describe the files is.
TEST(FileBounds, AHugeCommitMarkerIsNotFollowedNorRead) {
    QTemporaryDir root;
    const QString folder = root.filePath(u"data_pozn"_s);
    QDir().mkpath(folder);
    ColumnTable saved(layout());
    fill(saved, oldContent());
    saved.save(folder);
    const auto before = snapshot(folder);
    makeLargeFile(folder + u'/' + ColumnTable::markerName(), "tolvena-column-commit 1\n",
                  qint64(1) << 30);

    ColumnTable t(layout());
    EXPECT_EQ(t.load(folder).message, QString());
    EXPECT_EQ(contentOf(t), oldContent());
    EXPECT_EQ(snapshot(folder), before);
}

TEST(FileBounds, AMessageShowsAtMostAFewHundredCharactersOfAValue) {
    const QString pair = u"\U0001F600"_s;  // two UTF-16 units
    const struct {
        QString text;
        qsizetype most;
        QString shown;
    } cases[] = {
        {u"/home/jana"_s, 10, u"/home/jana"_s},
        {u"/home/jana/Tolvena"_s, 10, u"/home/…ena"_s},
        // Neither end keeps half of a character beyond U+FFFF.
        {u"abcd"_s + pair + u"uvwxyz"_s, 8, u"abcd…yz"_s},
        {u"abcdefghij"_s + pair + u"x"_s, 8, u"abcde…x"_s},
        {u"ab"_s + pair + u"cdefgh"_s + pair, 8, u"ab"_s + pair + u"c…"_s + pair},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortenForMessage(c.text, c.most), c.shown) << c.text.toStdString();

    // A path from the store file, however long, comes to a message cut, with its file name.
    const QString path = u"/"_s + QString(1'000'000, u'a') + u"/data_pozn/poz.dat"_s;
    const QString message = fileerror::readError(path, ENOENT).message();
    EXPECT_LE(message.size(), 300);
    EXPECT_TRUE(message.contains(u"a…a"_s)) << message.toStdString();
    EXPECT_TRUE(message.contains(u"a/data_pozn/poz.dat“ sa nedá načítať."_s))
        << message.toStdString();
}
