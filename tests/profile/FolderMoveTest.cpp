#include "acquaintances/AcquaintanceTable.h"
#include "platform/core/FileOps.h"
#include "platform/core/IniFile.h"
#include "platform/core/PlatformError.h"
#include "platform/core/Registry.h"
#include "platform/core/StoreFile.h"
#include "platform/fakes/FakeFileOps.h"
#include "profile/DataFolder.h"
#include "reminders/ReminderTable.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using Tree = QMap<QString, QByteArray>;  // relative path -> bytes, every file below a folder

Tree tree(const QString& folder) {
    Tree files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files[QDir(folder).relativeFilePath(path)] = file.readAll();
    }
    return files;
}

Tree withoutNote(Tree files) {
    files.remove(datafolder::moveNote);
    return files;
}

void fillReminders(ReminderTable& table, const QString& text) {
    ReminderTable::Record r;
    r.poz = text;
    r.c = {u"0"_s, u"08:00:00"_s, u"0"_s, u"0"_s};
    r.aktivne = u"1"_s;
    r.vyber = u"1"_s;
    r.vt = u"týždeň"_s;
    table.append(r);
}

void fillPeople(AcquaintanceTable& table, const QString& name) {
    AcquaintanceTable::Record p;
    p.mena = name;
    p.priezviska = u"Šťastná"_s;
    p.dni = u"5"_s;
    p.mesiace = u"3"_s;
    table.append(p);
}

// The store file's file layer: the fixture's counted operations, with the sync of the store's
// folder failing when asked (an fsync of ~/.config/tolvena that fails, or a folder that cannot be
// opened for it). The sync is still counted, so the other faults fall where they did.
class StoreOps final : public FileOps {
public:
    explicit StoreOps(FakeFileOps& inner) : inner(inner) {}
    bool syncFails = false;

    FileRead read(const QString& path, qint64 limit) override { return inner.read(path, limit); }
    FileResult create(const QString& path, const QByteArray& content,
                      const QString& replacing) override {
        return inner.create(path, content, replacing);
    }
    FileResult rename(const QString& from, const QString& to) override {
        return inner.rename(from, to);
    }
    FileResult remove(const QString& path) override { return inner.remove(path); }
    bool exists(const QString& path) override { return inner.exists(path); }
    FileResult syncFolder(const QString& folder) override {
        const FileResult synced = inner.syncFolder(folder);
        return syncFails ? FileResult{EIO} : synced;
    }
    QStringList list(const QString& folder) override { return inner.list(folder); }

private:
    FakeFileOps& inner;
};

// An old data folder holding saved tables, and other tables in memory that the move must write.
struct MoveFixture : ::testing::Test {
    QTemporaryDir root;
    QString from = root.filePath(u"Stary"_s);
    QString to = root.filePath(u"Novy"_s);
    FakeFileOps ops;
    ReminderTable reminders{&ops};
    AcquaintanceTable people{&ops};
    Tree oldTree;
    Tree expectedNew;  // what the new folder must hold

    QString storePath = root.filePath(u"config/registry.ini"_s);
    StoreOps storeOps{ops};
    StoreFileRegistry store{storePath, &storeOps};

    QStringList events;
    std::optional<Tree> oldTreeWhenRecorded;
    QStringList logWhenRecorded;  // the file operations before the record
    std::function<void()> failSettings = [] {};
    std::function<void()> failRecord = [] {};

    void SetUp() override {
        datafolder::create(from);
        {
            ReminderTable saved;
            fillReminders(saved, u"Uložená"_s);
            saved.save(from);
            AcquaintanceTable savedPeople;
            fillPeople(savedPeople, u"Uložená"_s);
            savedPeople.save(from);
            IniFile(from + u"/vestrany.ini"_s).writeInteger(u"Pozicia"_s, u"top"_s, 1);
        }
        oldTree = tree(from);
        recordOld();

        // Memory differs from the files: unsaved changes go with the move.
        fillReminders(reminders, u"Zubár o ôsmej"_s);
        fillReminders(reminders, u"Čaj"_s);
        fillPeople(people, u"Ľudmila"_s);
        QTemporaryDir reference;
        datafolder::create(reference.path());
        reminders.writeTo(reference.path(), &FileOps::real());
        people.writeTo(reference.path(), &FileOps::real());
        IniFile ini(reference.filePath(u"vestrany.ini"_s));
        writeSettings(ini);
        expectedNew = tree(reference.path());
    }

    // PATH as the next start reads it.
    QString recorded() const {
        return StoreFileRegistry(storePath).readString(regkeys::program, u"PATH"_s);
    }
    void recordOld() const {
        StoreFileRegistry(storePath).writeString(regkeys::program, u"PATH"_s, from);
    }

    // Puts the old folder back as SetUp made it (plain writes: many runs need it).
    void restoreOld() const {
        QDir(from).removeRecursively();
        for (auto it = oldTree.cbegin(); it != oldTree.cend(); ++it) {
            const QString path = from + u'/' + it.key();
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot restore");
            file.write(it.value());
        }
    }

    static void writeSettings(IniFile& ini) {
        ini.writeInteger(u"Pozicia"_s, u"top"_s, 100);
        ini.writeInteger(u"Pozicia"_s, u"left"_s, 200);
        ini.writeBool(u"hod"_s, u"hod"_s, false);
        ini.writeBool(u"MoveWindow"_s, u"MoveWindow"_s, true);
        ini.writeBool(u"historicke"_s, u"udalosti"_s, false);
    }

    datafolder::MoveSteps steps() {
        datafolder::MoveSteps s;
        s.writeTables = [this](const QString& dataPath) {
            events << u"tables"_s;
            reminders.writeTo(dataPath);
            people.writeTo(dataPath);
        };
        s.writeSettings = [this](IniFile& ini) {
            events << u"settings"_s;
            failSettings();
            writeSettings(ini);
        };
        s.recordFolder = [this](const QString& dataPath) {
            events << u"record"_s;
            failRecord();
            oldTreeWhenRecorded = tree(from);
            logWhenRecorded = ops.log();
            store.writeString(regkeys::program, u"PATH"_s, dataPath);
        };
        s.recordedFolder = [this] { return store.readString(regkeys::program, u"PATH"_s); };
        s.takeUp = [this](const QString&) { events << u"takeUp"_s; };
        return s;
    }

    // Before each run of a loop: the old folder in force, nothing at the new place.
    void startRun() {
        QDir(to).removeRecursively();
        restoreOld();
        recordOld();
        events.clear();
        ops.resetCount();
    }

    // The next start: the folder PATH names, settled and loaded as the program does it.
    QString nextStart() const {
        const QString inForce = recorded();
        datafolder::settleUnfinishedMove(inForce);
        ReminderTable().load(inForce);
        AcquaintanceTable().load(inForce);
        return inForce;
    }

    datafolder::MoveResult move(const QString& target) {
        return datafolder::move(from, target, steps(), ops);
    }
};

TEST_F(MoveFixture, WritesTheTablesFromMemoryRecordsTheFolderThenRemovesTheOldOne) {
    const datafolder::MoveResult result = move(to);
    EXPECT_FALSE(result.oldFolderLeft);
    EXPECT_TRUE(result.recordUnsure.isEmpty());
    // Neither the marker nor the note is left.
    EXPECT_EQ(tree(to), expectedNew);
    EXPECT_FALSE(QFileInfo::exists(from));
    EXPECT_EQ(recorded(), to);
    // Nothing of the old folder went before the new one was recorded.
    ASSERT_TRUE(oldTreeWhenRecorded);
    EXPECT_EQ(withoutNote(*oldTreeWhenRecorded), oldTree);
    EXPECT_EQ(events, (QStringList{u"tables"_s, u"settings"_s, u"record"_s, u"takeUp"_s}));
}

// A power loss right after the record must not take back what it names: every folder the move
// made, and the one holding the new folder, is synced before the store file is written.
TEST_F(MoveFixture, EveryFolderTheMoveMadeAndItsParentAreSyncedBeforeTheRecord) {
    move(to);
    for (const QString& folder : {to + u"/data_pozn"_s, to + u"/data_mena"_s, to, root.path()}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_TRUE(logWhenRecorded.contains(u"sync "_s + folder));
    }
}

TEST_F(MoveFixture, WhatIsNotTheProgramsOwnStaysAndWithItTheOldFolder) {
    const struct {
        const char* name;
        QString userFile;  // relative to the old folder; empty: none
        QString target;
    } cases[] = {
        {"a file of the user's", u"poznamky.txt"_s, {}},
        {"a file of the user's among the tables", u"data_pozn/moje.dat"_s, {}},
        {"the new folder inside the old one", {}, u"Sub"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(from).removeRecursively();
        QDir(to).removeRecursively();
        datafolder::create(from);
        recordOld();
        if (!c.userFile.isEmpty()) {
            QFile file(from + u'/' + c.userFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("moje");
        }
        const QString target = c.target.isEmpty() ? to : from + u'/' + c.target;
        EXPECT_TRUE(move(target).oldFolderLeft);
        EXPECT_EQ(tree(target), expectedNew);
        EXPECT_EQ(recorded(), target);
        // Of the old folder only what was not the program's own is left.
        QStringList left;
        for (const QString& file : tree(from).keys())
            if (c.target.isEmpty() || !file.startsWith(c.target + u'/')) left.append(file);
        EXPECT_EQ(left, c.userFile.isEmpty() ? QStringList{} : QStringList{c.userFile});
    }
}

TEST_F(MoveFixture, AFailureBeforeTheFolderIsRecordedLosesNothingAndLeavesNoTrace) {
    QFile plainFile(root.filePath(u"subor"_s));
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    const struct {
        const char* name;
        QString target;
        bool settingsFail, recordFails;
        const char* reason;
    } cases[] = {
        {"parent missing", root.filePath(u"nie/je/Novy"_s), false, false, "neexistuje"},
        {"parent is a file", root.filePath(u"subor/Novy"_s), false, false, "nie je priečinok"},
        {"settings file not written", to, true, false, "vestrany.ini"},
        {"PATH not written", to, false, true, "registra"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        failSettings = [&] {
            if (c.settingsFail)
                throw PlatformError(u"Súbor „%1“ sa nedá zapísať."_s.arg(to + u"/vestrany.ini"_s));
        };
        failRecord = [&] {
            if (c.recordFails) throw PlatformError(u"Hodnotu sa nepodarilo uložiť do registra."_s);
        };
        events.clear();
        try {
            move(c.target);
            ADD_FAILURE() << "the move went through";
        } catch (const PlatformError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.reason)))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(u"údaje zostávajú v „%1“"_s.arg(from)));
            EXPECT_TRUE(e.message().contains(u"tú istú cestu môžete zadať znova"_s));
        }
        EXPECT_FALSE(QFileInfo::exists(c.target));
        EXPECT_EQ(tree(from), oldTree);
        EXPECT_EQ(recorded(), from);
        EXPECT_FALSE(events.contains(u"takeUp"_s));
        // Nothing of the failed attempt stands in the way of the same path.
        if (&c == &cases[std::size(cases) - 1]) {
            failSettings = [] {};
            failRecord = [] {};
            EXPECT_FALSE(move(to).oldFolderLeft);
            EXPECT_EQ(tree(to), expectedNew);
            return;
        }
    }
}

// Every file operation of the move failing in turn (a full disk, a file that cannot be removed),
// then again with every sync of the store's folder failing: PATH names a whole folder at the
// next start, and what the move says is what happened.
TEST_F(MoveFixture, AnyFailedFileOperationLeavesOneWholeFolderInForce) {
    for (const bool storeSyncFails : {false, true}) {
        SCOPED_TRACE(storeSyncFails ? "the store's sync fails" : "the store's sync works");
        storeOps.syncFails = storeSyncFails;
        int moved = 0, oldFolderLeft = 0, failed = 0, unsure = 0, unknown = 0;
        for (int k = 1;; ++k) {
            SCOPED_TRACE(k);
            startRun();
            ops.inject(k, FakeFileOps::Fault::FailOnce);
            std::optional<datafolder::MoveResult> result;
            QString message;
            try {
                result = move(to);
            } catch (const PlatformError& e) {
                message = e.message();
            }
            const bool faultHit = ops.count() >= k;
            ops.clearFault();

            const QString inForce = nextStart();
            if (inForce == to) {
                EXPECT_EQ(tree(to), expectedNew);
            } else {
                EXPECT_EQ(inForce, from);
                EXPECT_EQ(tree(from), oldTree);
                EXPECT_FALSE(QFileInfo::exists(to));
            }
            if (result && result->recordUnsure.isEmpty()) {
                ++moved;
                EXPECT_EQ(inForce, to);
                EXPECT_FALSE(storeSyncFails);
                if (result->oldFolderLeft) ++oldFolderLeft;
            } else if (result) {
                // Recorded, maybe not durably: the old folder stays whole for a power loss.
                ++unsure;
                EXPECT_EQ(inForce, to);
                EXPECT_TRUE(result->oldFolderLeft);
                EXPECT_EQ(withoutNote(tree(from)), oldTree);
                EXPECT_TRUE(result->recordUnsure.contains(u"Tolvena už používa „%1“"_s.arg(to)))
                    << result->recordUnsure.toStdString();
            } else if (message.contains(u"Nedá sa zistiť"_s)) {
                // The record could not be read back: both folders stayed for the start.
                ++unknown;
                EXPECT_EQ(withoutNote(tree(from)), oldTree);
            } else {
                ++failed;
                EXPECT_EQ(inForce, from) << message.toStdString();
                EXPECT_TRUE(message.contains(u"údaje zostávajú v „%1“"_s.arg(from)))
                    << message.toStdString();
            }
            if (!faultHit) break;
        }
        std::printf(
            "%s: %d moved (%d with the old folder left), %d recorded unsure, %d unknown, "
            "%d failed\n",
            storeSyncFails ? "store sync failing" : "store sync working", moved, oldFolderLeft,
            unsure, unknown, failed);
        EXPECT_GT(failed, 0);
        if (storeSyncFails) {
            EXPECT_GT(unsure, 0);
        } else {
            EXPECT_GT(oldFolderLeft, 0);
        }
    }
}

// The process dying at every operation of the move, also with the store's folder sync failing:
// the next start finds PATH naming a whole folder, and nothing the move was making left beside
// the old one.
TEST_F(MoveFixture, AMoveCutShortAnywhereIsSettledAtTheNextStart) {
    for (const bool storeSyncFails : {false, true}) {
        SCOPED_TRACE(storeSyncFails ? "the store's sync fails" : "the store's sync works");
        storeOps.syncFails = storeSyncFails;
        int oldInForce = 0, newInForce = 0;
        for (int k = 1;; ++k) {
            SCOPED_TRACE(k);
            startRun();
            ops.inject(k, FakeFileOps::Fault::Stop);
            bool stopped = false;
            try {
                move(to);
            } catch (const FakeFileOps::Stopped&) {
                stopped = true;
            } catch (const PlatformError&) {
            }
            ops.clearFault();

            const QString inForce = nextStart();
            if (inForce == from) {
                ++oldInForce;
                EXPECT_EQ(tree(from), oldTree);
                EXPECT_FALSE(QFileInfo::exists(to));
            } else {
                ++newInForce;
                EXPECT_EQ(inForce, to);
                EXPECT_EQ(tree(to), expectedNew);
            }
            if (!stopped) break;
        }
        std::printf("%d crash points left the old folder in force, %d the new one\n", oldInForce,
                    newInForce);
        EXPECT_GT(oldInForce, 0);
        EXPECT_GT(newInForce, 0);
    }
}

// A folder that a move cut short left is reused when the same path is typed again; a folder that
// holds anything else is never touched.
TEST_F(MoveFixture, OnlyAFolderHoldingNothingButAMovesOwnFilesIsTakenForUnfinished) {
    const auto leaveUnfinished = [&] {
        QDir(to).removeRecursively();
        ops.resetCount();
        ops.inject(60, FakeFileOps::Fault::Stop);
        ASSERT_THROW(move(to), FakeFileOps::Stopped);
        ops.clearFault();
        ASSERT_TRUE(QFileInfo::exists(to + u'/' + datafolder::moveMarker));
        ASSERT_EQ(recorded(), from);
    };
    leaveUnfinished();
    EXPECT_TRUE(datafolder::isUnfinishedMove(to, from));
    EXPECT_FALSE(datafolder::isUnfinishedMove(to, to));  // never the folder in force
    ops.resetCount();
    EXPECT_FALSE(move(to).oldFolderLeft);
    EXPECT_EQ(tree(to), expectedNew);
    EXPECT_EQ(recorded(), to);

    const struct {
        const char* name;
        QString extra;  // relative to the unfinished folder
        bool folder;
    } others[] = {
        {"a file of the user's", u"moje.txt"_s, false},
        {"a file among the tables", u"data_pozn/moje.dat"_s, false},
        {"another folder", u"Fotky"_s, true},
        {"a folder among the tables", u"data_mena/ine"_s, true},
    };
    for (const auto& c : others) {
        SCOPED_TRACE(c.name);
        QDir(to).removeRecursively();
        restoreOld();
        recordOld();
        leaveUnfinished();
        const QString extra = to + u'/' + c.extra;
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(extra));
        } else {
            QFile file(extra);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("moje");
        }
        const Tree before = tree(to);
        EXPECT_FALSE(datafolder::isUnfinishedMove(to, from));
        datafolder::settleUnfinishedMove(from);
        EXPECT_EQ(tree(to), before);
        EXPECT_TRUE(QFileInfo::exists(extra));
    }
}

}  // namespace
