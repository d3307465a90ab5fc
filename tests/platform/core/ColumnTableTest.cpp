#include "TableFixtures.h"

#include "platform/core/ColumnTable.h"
#include "platform/core/FileError.h"
#include "platform/core/FileOps.h"
#include "platform/core/PlatformError.h"
#include "platform/core/StringList.h"
#include "platform/fakes/FakeFileOps.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

using namespace tablefixtures;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

std::string describe(const QMap<QString, QByteArray>& files) {
    std::string out;
    for (auto it = files.begin(); it != files.end(); ++it)
        out += it.key().toStdString() + "=" + it.value().toHex().toStdString() + " ";
    return out;
}

// A data folder inside a temporary folder, so that a marker naming "../x" has somewhere to point.
struct Folder {
    QTemporaryDir root;
    QString path = root.filePath(QStringLiteral("data_pozn"));
    Folder() { QDir().mkpath(path); }
    QString file(const QString& name) const { return path + QLatin1Char('/') + name; }
};

void saveContent(const QString& folder, const Content& content, FileOps* ops = nullptr) {
    ColumnTable t(layout(), ops);
    fill(t, content);
    t.save(folder);
}

// The same without waiting for the disk, for the tests that save hundreds of times.
void quickSave(const QString& folder, const Content& content) {
    FakeFileOps ops;
    saveContent(folder, content, &ops);
}

}  // namespace

TEST(ColumnTable, SaveWritesTheExactFileFormatAndLoadReadsItBack) {
    Folder dir;
    saveContent(dir.path, oldContent());
    EXPECT_EQ(snapshot(dir.path),
              (QMap<QString, QByteArray>{
                  {QStringLiteral("poz.dat"), "Zub\xE1r\r\nObed\r\n"},
                  {QStringLiteral("c.dat"), "8:00:00\r\n\r\n\r\n\r\n\r\n12:00:00\r\n\r\n\r\n"},
                  {QStringLiteral("aktivne.dat"), "1\r\n1\r\n"},
                  {QStringLiteral("ps.dat"), "0\r\n1\r\n"},
              }));
    ColumnTable loaded(layout());
    EXPECT_EQ(loaded.load(dir.path).message, QString());
    EXPECT_EQ(contentOf(loaded), oldContent());
    EXPECT_EQ(loaded.recordCount(), 2);
}

// Files this large are split in pieces on several threads: the pieces must come together as the
// file was, and a save must write it back unchanged.
TEST(ColumnTable, ALargeTableLoadsAsItWasSaved) {
    Folder dir;
    Content content(4);
    for (int r = 0; r < 40000; ++r) {
        content[0].append(QStringLiteral(u"Zubár č. %1").arg(r));
        for (int line = 0; line < 4; ++line)
            content[1].append(line == r % 4 ? QStringLiteral("%1:00:00").arg(r % 24) : QString());
        content[2].append(QStringLiteral("1"));
        content[3].append(QString::number(r % 2));
    }
    saveContent(dir.path, content);
    const auto files = snapshot(dir.path);
    ColumnTable loaded(layout());
    EXPECT_EQ(loaded.load(dir.path).message, QString());
    loaded.save(dir.path);
    EXPECT_EQ(snapshot(dir.path), files);
    EXPECT_EQ(contentOf(loaded), content);
}

// A table this large has its files written by several threads at once: one that cannot be
// written (a folder in the way of its temporary) fails the save as a whole, the old set stays,
// and every temporary the save made goes, while what it did not make stays.
TEST(ColumnTable, AFileOfALargeSaveThatCannotBeWrittenLeavesTheOldSet) {
    for (const char* planted : {"poz.dat.new", "ps.dat.new"}) {
        SCOPED_TRACE(planted);
        Folder dir;
        saveContent(dir.path, oldContent());
        ASSERT_TRUE(QDir().mkdir(dir.file(QString::fromLatin1(planted))));
        const auto before = snapshot(dir.path);
        Content content(4);
        for (int r = 0; r < 20000; ++r) {
            content[0].append(QStringLiteral(u"Zubár č. %1").arg(r));
            for (int line = 0; line < 4; ++line) content[1].append(QStringLiteral("8:00:00"));
            content[2].append(QStringLiteral("1"));
            content[3].append(QString::number(r % 2));
        }
        ColumnTable t(layout());
        fill(t, content);
        EXPECT_THROW(t.save(dir.path), PlatformError);
        EXPECT_EQ(snapshot(dir.path), before);
        EXPECT_TRUE(QFileInfo(dir.file(QString::fromLatin1(planted))).isDir());
    }
}

// A long column of notes is encoded in pieces side by side: the file is the same as one made
// line by line, from texts in memory, from texts still in a loaded file's bytes, and from a mix.
TEST(ColumnTable, ALongColumnOfNotesIsWrittenLineForLine) {
    Folder dir;
    Content content(4);
    for (int r = 0; r < 150000; ++r) {
        // Every tenth note is one that many share.
        content[0].append(r % 10 ? QStringLiteral(u"Poznámka č. %1 – Šťastný").arg(r)
                                 : QStringLiteral(u"Obed"));
        for (int line = 0; line < 4; ++line) content[1].append(QString());
        content[2].append(QStringLiteral("1"));
        content[3].append(QStringLiteral("0"));
    }
    const QByteArray expected = stringlist::join(content[0]);
    ColumnTable t(layout());
    fill(t, content);
    t.save(dir.path);
    EXPECT_EQ(bytesOf(dir.file(QStringLiteral("poz.dat"))), expected);

    ColumnTable loaded(layout());
    loaded.load(dir.path);
    QFile::remove(dir.file(QStringLiteral("poz.dat")));
    loaded.save(dir.path);
    EXPECT_EQ(bytesOf(dir.file(QStringLiteral("poz.dat"))), expected) << "undecoded";
    QStringList read, wanted;
    for (int r = 0; r < 150000; r += 3) {
        read.append(loaded.column(0).at(r));
        wanted.append(content[0].at(r));
    }
    EXPECT_EQ(read, wanted);
    QFile::remove(dir.file(QStringLiteral("poz.dat")));
    loaded.save(dir.path);
    EXPECT_EQ(bytesOf(dir.file(QStringLiteral("poz.dat"))), expected) << "partly decoded";
}

TEST(ColumnTable, AnEmptyTableIsASetOfEmptyFiles) {
    Folder dir;
    saveContent(dir.path, oldContent());
    ColumnTable t(layout());
    t.save(dir.path);
    const auto files = snapshot(dir.path);
    EXPECT_EQ(files.size(), 4);
    for (const QByteArray& bytes : files) EXPECT_TRUE(bytes.isEmpty());
    ColumnTable loaded(layout());
    fill(loaded, oldContent());
    EXPECT_EQ(loaded.load(dir.path).message, QString());
    EXPECT_EQ(loaded.recordCount(), 0);
    for (int i = 0; i < loaded.columnCount(); ++i) EXPECT_TRUE(loaded.column(i).isEmpty());
}

TEST(ColumnTable, TrailingEmptyValuesKeepTheirLines) {
    Folder dir;
    Content content = newContent();  // ps ends with an empty value, c with three
    saveContent(dir.path, content);
    EXPECT_EQ(bytesOf(dir.file(QStringLiteral("ps.dat"))), QByteArray("1\r\n0\r\n\r\n"));
    ColumnTable loaded(layout());
    EXPECT_EQ(loaded.load(dir.path).message, QString());
    EXPECT_EQ(contentOf(loaded), content);
}

TEST(ColumnTable, ColumnsByStem) {
    ColumnTable t(layout());
    EXPECT_EQ(t.indexOf(u"c"), 1);
    EXPECT_EQ(t.indexOf(u"ps"), 3);
    EXPECT_EQ(t.indexOf(u"c.dat"), -1);
    EXPECT_EQ(t.indexOf(u"x"), -1);
    t.column(u"aktivne").append(QStringLiteral("1"));
    EXPECT_EQ(t.column(2), QStringList{QStringLiteral("1")});
    EXPECT_THROW(t.column(u"nic"), std::logic_error);
}

TEST(ColumnTable, ASubsetSaveWritesOnlyThoseFiles) {
    Folder dir;
    saveContent(dir.path, oldContent());
    // Different bytes in the files that must not be touched show that they are not rewritten.
    writeBytes(dir.file(QStringLiteral("poz.dat")), "ina\r\ninb\r\n");
    const QByteArray c = bytesOf(dir.file(QStringLiteral("c.dat")));

    ColumnTable t(layout());
    fill(t, deactivatedContent());
    t.save(dir.path, deactivationColumns());
    EXPECT_EQ(snapshot(dir.path),
              (QMap<QString, QByteArray>{{QStringLiteral("poz.dat"), "ina\r\ninb\r\n"},
                                         {QStringLiteral("c.dat"), c},
                                         {QStringLiteral("aktivne.dat"), "1\r\n0\r\n"},
                                         {QStringLiteral("ps.dat"), "0\r\n0\r\n"}}));
}

TEST(ColumnTable, UnequalColumnsInMemoryStillGiveFilesThatAgree) {
    Folder dir;
    ColumnTable t(layout());
    fill(t, oldContent());
    t.column(0).append(QStringLiteral("tretia"));  // three texts, two of everything else
    t.save(dir.path);
    ColumnTable loaded(layout());
    EXPECT_EQ(loaded.load(dir.path).message, QString());
    EXPECT_EQ(loaded.recordCount(), 3);
    EXPECT_EQ(loaded.column(1).size(), 12);
    EXPECT_EQ(loaded.column(3), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QString()}));
}

TEST(ColumnTable, FilesOfDifferentLengthsArePaddedAndNamed) {
    struct Case {
        const char* name;
        QMap<QString, QByteArray> files;
        int records;
        QStringList shortFiles;
    };
    const Case cases[] = {
        {"one column short",
         {{QStringLiteral("poz.dat"), "a\r\nb\r\nc\r\n"},
          {QStringLiteral("c.dat"), "1\r\n\r\n\r\n\r\n2\r\n\r\n\r\n\r\n3\r\n\r\n\r\n\r\n"},
          {QStringLiteral("aktivne.dat"), "1\r\n1\r\n"},
          {QStringLiteral("ps.dat"), "0\r\n0\r\n0\r\n"}},
         3,
         {QStringLiteral("aktivne.dat")}},
        {"an empty file and a short four-line column",
         {{QStringLiteral("poz.dat"), "a\r\nb\r\n"},
          {QStringLiteral("c.dat"), "1\r\n\r\n\r\n\r\n2\r\n"},
          {QStringLiteral("aktivne.dat"), ""},
          {QStringLiteral("ps.dat"), "0\r\n0\r\n"}},
         2,
         {QStringLiteral("c.dat"), QStringLiteral("aktivne.dat")}},
        {"the four-line column is the longest, by a part of a record",
         {{QStringLiteral("poz.dat"), "a\r\n"},
          {QStringLiteral("c.dat"), "1\r\n\r\n\r\n\r\n2\r\n"},
          {QStringLiteral("aktivne.dat"), "1\r\n"},
          {QStringLiteral("ps.dat"), "0\r\n"}},
         2,
         {QStringLiteral("poz.dat"), QStringLiteral("c.dat"), QStringLiteral("aktivne.dat"),
          QStringLiteral("ps.dat")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder dir;
        for (auto it = c.files.begin(); it != c.files.end(); ++it)
            writeBytes(dir.file(it.key()), it.value());
        ColumnTable t(layout());
        const QString warning = t.load(dir.path).message;
        EXPECT_EQ(t.recordCount(), c.records);
        for (int i = 0; i < t.columnCount(); ++i) {
            const QStringList original = stringlist::split(c.files.value(t.columnFile(i).fileName));
            const QStringList column = t.column(i).toList();
            ASSERT_EQ(column.size(), c.records * t.columnFile(i).linesPerRecord) << i;
            // Nothing is dropped: the file's lines come first, then empty values.
            EXPECT_EQ(column.mid(0, original.size()), original) << i;
            for (qsizetype k = original.size(); k < column.size(); ++k)
                EXPECT_TRUE(column.at(k).isEmpty()) << i;
        }
        EXPECT_TRUE(warning.startsWith(
            QStringLiteral(u"Súbory tabuľky v priečinku „%1“ nemajú rovnaký počet riadkov")
                .arg(dir.path)))
            << warning.toStdString();
        EXPECT_TRUE(
            warning.endsWith(QStringLiteral(u"Chýbajúce hodnoty boli doplnené prázdnymi.")));
        for (const ColumnTable::ColumnFile& s : layout())
            EXPECT_EQ(warning.contains(s.fileName), c.shortFiles.contains(s.fileName))
                << s.fileName.toStdString() << ": " << warning.toStdString();
        // The files themselves are not changed by a load.
        for (auto it = c.files.begin(); it != c.files.end(); ++it)
            EXPECT_EQ(bytesOf(dir.file(it.key())), it.value());
    }
}

TEST(ColumnTable, AFileThatCannotBeReadIsNamedWithItsCauseAndTheOthersLoad) {
    struct Case {
        const char* name;
        QString file;
        std::function<void(const QString& path)> spoil;
        QString cause;
    };
    const Case cases[] = {
        {"missing", QStringLiteral("c.dat"), [](const QString& p) { QFile::remove(p); },
         QStringLiteral(u"Súbor alebo priečinok neexistuje.")},
        {"a folder in its place", QStringLiteral("c.dat"),
         [](const QString& p) {
             QFile::remove(p);
             QDir().mkdir(p);
         },
         QStringLiteral(u"Je to priečinok, nie súbor.")},
        // Opening a FIFO without a writer would wait forever.
        {"a FIFO in its place", QStringLiteral("ps.dat"),
         [](const QString& p) {
             QFile::remove(p);
             ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
         },
         QStringLiteral(u"Nie je to obyčajný súbor (je to napríklad rúra alebo zariadenie).")},
        // A file of nothing but line ends would otherwise become a million records in every
        // column.
        {"more records than a table may hold", QStringLiteral("poz.dat"),
         [](const QString& p) { writeBytes(p, QByteArray(ColumnTable::maxRecords + 1, '\r')); },
         QStringLiteral(u"Obsahuje viac ako 1 000 000 záznamov.")},
        // The same in a file that is split in pieces on several threads.
        {"more records than a table may hold, in pieces", QStringLiteral("poz.dat"),
         [](const QString& p) {
             writeBytes(p, QByteArray("x\r\n").repeated(ColumnTable::maxRecords + 1));
         },
         QStringLiteral(u"Obsahuje viac ako 1 000 000 záznamov.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder dir;
        saveContent(dir.path, newContent());
        c.spoil(dir.file(c.file));
        const auto files = snapshot(dir.path);
        ColumnTable t(layout());
        fill(t, oldContent());
        const ColumnTable::LoadReport report = t.load(dir.path);
        EXPECT_EQ(report.unreadNames(), QStringList{c.file});
        EXPECT_EQ(report.message,
                  QStringLiteral(u"Súbor „%1“ sa nedá načítať. %2\nOstatné súbory sa načítali; "
                                 u"namiesto hodnôt, ktoré sa nenačítali, sú prázdne hodnoty.")
                      .arg(dir.file(c.file), c.cause));
        for (int i = 0; i < t.columnCount(); ++i) {
            if (t.columnFile(i).fileName == c.file)
                EXPECT_EQ(t.column(i), QStringList(newContent().at(i).size(), QString()));
            else
                EXPECT_EQ(t.column(i), newContent().at(i));
        }
        EXPECT_EQ(snapshot(dir.path), files);
    }
}

TEST(ColumnTable, AReadErrorIsNamedWithItsCause) {
    Folder dir;
    saveContent(dir.path, oldContent());
    FakeFileOps probe;
    ColumnTable(layout(), &probe).load(dir.path);
    const int readOfC = int(probe.log().indexOf(u"read "_s + dir.file(u"c.dat"_s))) + 1;
    ASSERT_GT(readOfC, 0);
    FakeFileOps ops;
    ops.inject(readOfC, FakeFileOps::Fault::FailOnce, EIO);
    ColumnTable t(layout(), &ops);
    const ColumnTable::LoadReport report = t.load(dir.path);
    EXPECT_TRUE(report.message.startsWith(
        u"Súbor „%1“ sa nedá načítať. Nastala chyba vstupu/výstupu."_s.arg(dir.file(u"c.dat"_s))))
        << report.message.toStdString();
    EXPECT_EQ(t.column(0), oldContent().at(0));
    EXPECT_EQ(t.column(1).size(), 8);
}

// Out of memory at any step of a load once showed only "std::bad_alloc": the message names the
// table and says that nothing was written, memory keeps what it held, and the files are as they
// were.
TEST(ColumnTable, ALoadOutOfMemorySaysSoAndChangesNothing) {
    Folder dir;
    saveContent(dir.path, oldContent());
    const auto files = snapshot(dir.path);
    FakeFileOps probe;
    ColumnTable(layout(), &probe).load(dir.path);
    ASSERT_GT(probe.count(), 4);
    for (int k = 1; k <= probe.count(); ++k) {
        SCOPED_TRACE(probe.log().at(k - 1).toStdString());
        FakeFileOps ops;
        ops.inject(k, FakeFileOps::Fault::OutOfMemory);
        ColumnTable t(layout(), &ops, u"Pripomienky"_s);
        fill(t, newContent());
        try {
            t.load(dir.path);
            ADD_FAILURE() << "the load did not fail";
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.message(),
                      u"Pripomienky sa nepodarilo načítať z priečinka „%1“, lebo nie je dosť "
                      u"pamäte. Nič sa nezapísalo; súbory zostávajú, ako boli."_s.arg(dir.path));
        }
        EXPECT_EQ(contentOf(t), newContent());
        EXPECT_EQ(snapshot(dir.path), files);
    }
}

TEST(ColumnTable, AMissingFolderIsNamedOnceAndSavingIntoItFails) {
    ColumnTable t(layout());
    fill(t, oldContent());
    QTemporaryDir root;
    const QString gone = root.filePath(QStringLiteral("nie"));
    const ColumnTable::LoadReport report = t.load(gone);
    EXPECT_EQ(report.message, QStringLiteral(u"Súbory tabuľky v priečinku „%1“ sa nedajú "
                                             u"načítať. Súbor alebo priečinok neexistuje.")
                                  .arg(gone));
    EXPECT_EQ(report.unread.size(), 4);
    EXPECT_EQ(t.recordCount(), 0);
    fill(t, oldContent());
    try {
        t.save(gone);
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.message(), QStringLiteral(u"Súbor „%1/poz.dat“ sa nedá zapísať. Súbor alebo "
                                              u"priečinok neexistuje.")
                                   .arg(gone));
    }
    EXPECT_FALSE(QFileInfo::exists(gone));
}

TEST(ColumnTable, StrayFilesOfAnUncommittedSaveAreRemovedAndOthersLeftAlone) {
    Folder dir;
    saveContent(dir.path, oldContent());
    const auto old = snapshot(dir.path);
    writeBytes(dir.file(QStringLiteral("poz.dat.new")), "cudzie\r\n");
    writeBytes(dir.file(QStringLiteral(".tolvena-commit.tmp")), "polovica");
    writeBytes(dir.file(QStringLiteral("poznamky.txt.new")), "moje");
    ColumnTable t(layout());
    EXPECT_EQ(t.load(dir.path).message, QString());
    EXPECT_EQ(contentOf(t), oldContent());
    auto expected = old;
    expected.insert(QStringLiteral("poznamky.txt.new"), "moje");
    EXPECT_EQ(snapshot(dir.path), expected);
}

// ---------------------------------------------------------------------------------------------
// Interruptions: every operation of a save (and of a recovery) in turn fails or stops the
// process; afterwards a load must find the set all-old or all-new, byte for byte.

namespace {

enum class SaveKind { All, Deactivation };

const char* kindName(SaveKind k) { return k == SaveKind::All ? "all" : "deactivation"; }

void PrintTo(SaveKind k, std::ostream* os) { *os << kindName(k); }

const char* faultName(FakeFileOps::Fault f) {
    switch (f) {
        case FakeFileOps::Fault::FailOnce:
            return "fail-once";
        case FakeFileOps::Fault::FailFromThenOn:
            return "fail-from-then-on";
        case FakeFileOps::Fault::Stop:
            return "stop";
        case FakeFileOps::Fault::OutOfMemory:
            return "out-of-memory";
        case FakeFileOps::Fault::None:
            break;
    }
    return "none";
}

Content targetContent(SaveKind kind) {
    return kind == SaveKind::All ? newContent() : deactivatedContent();
}

void runSave(ColumnTable& t, SaveKind kind, const QString& folder) {
    if (kind == SaveKind::All)
        t.save(folder);
    else
        t.save(folder, deactivationColumns());
}

struct Sets {
    QMap<QString, QByteArray> before;
    QMap<QString, QByteArray> after;
};

Sets expectedSets(SaveKind kind) {
    Folder dir;
    quickSave(dir.path, oldContent());
    Sets s;
    s.before = snapshot(dir.path);
    ColumnTable t(layout());
    fill(t, targetContent(kind));
    runSave(t, kind, dir.path);
    s.after = snapshot(dir.path);
    return s;
}

// Operations a save of this kind makes when nothing goes wrong, and the number of the one that
// renames the marker into place.
struct SaveShape {
    int operations = 0;
    int commit = 0;
};

SaveShape shapeOf(SaveKind kind) {
    Folder dir;
    quickSave(dir.path, oldContent());
    FakeFileOps ops;
    ColumnTable t(layout(), &ops);
    fill(t, targetContent(kind));
    runSave(t, kind, dir.path);
    SaveShape shape;
    shape.operations = ops.count();
    for (int i = 0; i < ops.log().size(); ++i) {
        if (ops.log().at(i).startsWith(QStringLiteral("rename ")) &&
            ops.log().at(i).endsWith(QLatin1Char('/') + ColumnTable::markerName()))
            shape.commit = i + 1;
    }
    return shape;
}

// Leaves the folder as a save of the kind leaves it when the process dies at operation k.
void stopSaveAt(const Folder& dir, SaveKind kind, int k) {
    quickSave(dir.path, oldContent());
    FakeFileOps ops;
    ops.inject(k, FakeFileOps::Fault::Stop);
    ColumnTable t(layout(), &ops);
    fill(t, targetContent(kind));
    EXPECT_THROW(runSave(t, kind, dir.path), FakeFileOps::Stopped);
}

// Loads with the real file layer and checks that files and memory are one whole set.
void expectWholeSet(const Folder& dir, const Sets& sets, SaveKind kind, bool mustBeNew,
                    const std::string& where) {
    FakeFileOps ops;
    ColumnTable loaded(layout(), &ops);
    fill(loaded, {{QStringLiteral("x")}, {}, {}, {}});
    QString warning;
    ASSERT_NO_THROW(warning = loaded.load(dir.path).message) << where;
    EXPECT_EQ(warning, QString()) << where;
    const auto files = snapshot(dir.path);
    const bool isNew = files == sets.after;
    const bool isOld = files == sets.before;
    ASSERT_TRUE(isNew || isOld) << where << ": " << describe(files);
    if (mustBeNew) {
        EXPECT_TRUE(isNew) << where << ": a committed or finished save was lost";
    }
    EXPECT_EQ(contentOf(loaded), isNew ? targetContent(kind) : oldContent()) << where;
}

}  // namespace

void PrintTo(FakeFileOps::Fault f, std::ostream* os) { *os << faultName(f); }

namespace {

class Interrupted : public ::testing::TestWithParam<std::tuple<SaveKind, FakeFileOps::Fault>> {};

}  // namespace

TEST_P(Interrupted, SaveLeavesAWholeSet) {
    const auto [kind, fault] = GetParam();
    const Sets sets = expectedSets(kind);
    ASSERT_NE(sets.before, sets.after);
    const SaveShape shape = shapeOf(kind);
    ASSERT_GT(shape.commit, 0);
    for (int k = 1; k <= shape.operations; ++k) {
        const std::string where = std::string("operation ") + std::to_string(k);
        Folder dir;
        quickSave(dir.path, oldContent());
        FakeFileOps ops;
        ops.inject(k, fault);
        ColumnTable t(layout(), &ops);
        fill(t, targetContent(kind));
        bool finished = false;
        bool unconfirmed = false;  // said to be written, with a step after the commit failed
        bool failed = false;       // said not to be written
        try {
            runSave(t, kind, dir.path);
            finished = true;
        } catch (const UnconfirmedWrite& e) {
            unconfirmed = true;
            EXPECT_TRUE(e.message().startsWith(
                u"Nová verzia súborov tabuľky v priečinku „%1“ je zapísaná, ale "_s.arg(dir.path)))
                << where << ": " << e.message().toStdString();
        } catch (const PlatformError&) {
            failed = true;
        } catch (const FakeFileOps::Stopped&) {
            EXPECT_EQ(fault, FakeFileOps::Fault::Stop);
        }
        if (fault == FakeFileOps::Fault::Stop) {
            EXPECT_FALSE(finished) << where;
        }
        const bool committed = QFileInfo::exists(dir.file(ColumnTable::markerName()));
        expectWholeSet(dir, sets, kind, finished || committed || unconfirmed, where);
        // Every failure after the commit says the set is written; none before it does.
        if (fault != FakeFileOps::Fault::Stop) {
            EXPECT_EQ(unconfirmed || finished, k > shape.commit || finished) << where;
        }
        if (failed) {
            EXPECT_EQ(snapshot(dir.path), sets.before) << where << ": reported unwritten";
        }

        // After one failed operation, saving again works.
        if (fault == FakeFileOps::Fault::FailOnce) {
            ASSERT_NO_THROW(runSave(t, kind, dir.path)) << where;
            expectWholeSet(dir, sets, kind, true, where + ", saved again");
        }
    }
}

TEST_P(Interrupted, RecoveryOfACommittedSaveLeavesTheNewSet) {
    const auto [kind, fault] = GetParam();
    const Sets sets = expectedSets(kind);
    const SaveShape shape = shapeOf(kind);
    // Every point after the commit at which the saving process can die, and then every point
    // at which the process that recovers can fail or die as well.
    for (int p = shape.commit + 1; p <= shape.operations; ++p) {
        int recoveryOperations = 0;
        {
            Folder dir;
            stopSaveAt(dir, kind, p);
            FakeFileOps ops;
            ColumnTable t(layout(), &ops);
            t.load(dir.path);
            recoveryOperations = ops.count();
        }
        for (int j = 1; j <= recoveryOperations; ++j) {
            const std::string where = "save stopped at " + std::to_string(p) +
                                      ", load interrupted at " + std::to_string(j);
            Folder dir;
            stopSaveAt(dir, kind, p);
            FakeFileOps ops;
            ops.inject(j, fault);
            ColumnTable t(layout(), &ops);
            bool loaded = false;
            ColumnTable::LoadReport report;
            try {
                report = t.load(dir.path);
                loaded = true;
            } catch (const PlatformError&) {
            } catch (const FakeFileOps::Stopped&) {
            }
            if (loaded) {
                // A file whose read failed holds empty values and is named; the others are new.
                const QStringList unread = report.unreadNames();
                for (int i = 0; i < t.columnCount(); ++i) {
                    const QStringList want = targetContent(kind).at(i);
                    if (unread.contains(t.columnFile(i).fileName))
                        EXPECT_EQ(t.column(i).toList().join(QString()), QString()) << where;
                    else
                        EXPECT_EQ(t.column(i), want) << where;
                }
                EXPECT_EQ(report.message.isEmpty(), unread.isEmpty()) << where;
            }
            expectWholeSet(dir, sets, kind, true, where);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKindAndFault, Interrupted,
                         ::testing::Combine(::testing::Values(SaveKind::All,
                                                              SaveKind::Deactivation),
                                            ::testing::Values(FakeFileOps::Fault::FailOnce,
                                                              FakeFileOps::Fault::FailFromThenOn,
                                                              FakeFileOps::Fault::Stop)),
                         [](const auto& info) {
                             std::string name = std::string(kindName(std::get<0>(info.param))) +
                                                "_" + faultName(std::get<1>(info.param));
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// ---------------------------------------------------------------------------------------------
// A marker that does not describe the files exactly is never followed.

namespace {

QByteArray sha256Hex(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The marker's lines without its closing checksum line.
QList<QByteArray> markerBody(const QByteArray& marker) {
    QList<QByteArray> lines = marker.split('\n');
    while (!lines.isEmpty() && (lines.last().isEmpty() || lines.last().startsWith("sum ")))
        lines.removeLast();
    return lines;
}

QByteArray signedMarker(const QList<QByteArray>& body) {
    const QByteArray text = body.join('\n') + '\n';
    return text + "sum " + sha256Hex(text) + '\n';
}

// Edits the first "file" line of the named file.
QList<QByteArray> editEntry(QList<QByteArray> body, const QByteArray& file,
                            const std::function<void(QList<QByteArray>&)>& edit) {
    for (QByteArray& line : body) {
        QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 5 && fields.at(0) == "file" && fields.at(1) == file) {
            edit(fields);
            line = fields.join(' ');
            break;
        }
    }
    return body;
}

}  // namespace

TEST(ColumnTableMarker, OneThatDoesNotDescribeTheFilesIsDiscarded) {
    using Edit = std::function<QByteArray(const QByteArray&)>;
    struct Case {
        const char* name;
        Edit edit;
    };
    const Case cases[] = {
        {"a checksum digit changed, not re-signed",
         [](const QByteArray& m) {
             QByteArray out = m;
             const qsizetype at = out.indexOf("poz.dat ") + 30;
             out[at] = out.at(at) == '0' ? '1' : '0';
             return out;
         }},
        {"the closing checksum changed",
         [](const QByteArray& m) {
             QByteArray out = m;
             out[out.size() - 2] = out.at(out.size() - 2) == 'a' ? 'b' : 'a';
             return out;
         }},
        {"a file's checksum of other content",
         [](const QByteArray& m) {
             return signedMarker(editEntry(markerBody(m), "poz.dat",
                                           [](auto& f) { f[4] = sha256Hex("something else"); }));
         }},
        {"a file's size changed",
         [](const QByteArray& m) {
             return signedMarker(editEntry(markerBody(m), "ps.dat", [](auto& f) {
                 f[3] = QByteArray::number(f.at(3).toInt() + 1);
             }));
         }},
        {"a line count that does not fit the record count",
         [](const QByteArray& m) {
             return signedMarker(editEntry(markerBody(m), "ps.dat", [](auto& f) {
                 f[2] = QByteArray::number(f.at(2).toInt() + 1);
             }));
         }},
        {"a file name the table does not have",
         [](const QByteArray& m) {
             return signedMarker(
                 editEntry(markerBody(m), "ps.dat", [](auto& f) { f[1] = "xyz.dat"; }));
         }},
        {"a name leading out of the folder",
         [](const QByteArray& m) {
             return signedMarker(
                 editEntry(markerBody(m), "ps.dat", [](auto& f) { f[1] = "../ps.dat"; }));
         }},
        {"a name with a backslash",
         [](const QByteArray& m) {
             return signedMarker(
                 editEntry(markerBody(m), "ps.dat", [](auto& f) { f[1] = "sub\\ps.dat"; }));
         }},
        {"a file named twice",
         [](const QByteArray& m) {
             QList<QByteArray> body = markerBody(m);
             body.append(body.last());
             return signedMarker(body);
         }},
        {"another format version",
         [](const QByteArray& m) {
             QList<QByteArray> body = markerBody(m);
             body[0].replace(" 1", " 2");
             return signedMarker(body);
         }},
        {"cut in half", [](const QByteArray& m) { return m.left(m.size() / 2); }},
        {"empty", [](const QByteArray&) { return QByteArray(); }},
        {"not a marker at all",
         [](const QByteArray&) { return QByteArray("\x00\xff garbage\n", 11); }},
    };
    const SaveShape shape = shapeOf(SaveKind::All);
    const Sets sets = expectedSets(SaveKind::All);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder dir;
        // Just committed: the marker is in place, no file has been moved yet.
        stopSaveAt(dir, SaveKind::All, shape.commit + 1);
        const QString markerPath = dir.file(ColumnTable::markerName());
        const QByteArray marker = bytesOf(markerPath);
        ASSERT_TRUE(marker.contains("file ps.dat "));
        // Bait outside the folder and under a foreign name, so that following the marker shows.
        const QString outside = dir.root.filePath(QStringLiteral("ps.dat"));
        writeBytes(outside + QStringLiteral(".new"),
                   bytesOf(dir.file(QStringLiteral("ps.dat.new"))));
        writeBytes(dir.file(QStringLiteral("xyz.dat.new")),
                   bytesOf(dir.file(QStringLiteral("ps.dat.new"))));
        writeBytes(markerPath, c.edit(marker));

        ColumnTable t(layout());
        ASSERT_NO_THROW(t.load(dir.path));
        EXPECT_EQ(contentOf(t), oldContent());
        auto expected = sets.before;
        expected.insert(QStringLiteral("xyz.dat.new"),
                        bytesOf(dir.file(QStringLiteral("xyz.dat.new"))));
        EXPECT_EQ(snapshot(dir.path), expected) << describe(snapshot(dir.path));
        EXPECT_FALSE(QFileInfo::exists(outside));
        EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral(".new")));
    }
}

TEST(ColumnTableMarker, AnUntouchedMarkerIsFollowed) {
    // The same setting as above without an edit: shows that the cases there fail for their edit.
    const SaveShape shape = shapeOf(SaveKind::All);
    Folder dir;
    stopSaveAt(dir, SaveKind::All, shape.commit + 1);
    ColumnTable t(layout());
    EXPECT_EQ(t.load(dir.path).message, QString());
    EXPECT_EQ(contentOf(t), newContent());
    EXPECT_EQ(snapshot(dir.path), expectedSets(SaveKind::All).after);
}
