#include "acquaintances/AcquaintanceTable.h"
#include "platform/core/FileOps.h"
#include "platform/core/IniFile.h"
#include "platform/core/PlatformError.h"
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

    QStringList events;
    QString recorded;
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
            recorded = dataPath;
            oldTreeWhenRecorded = tree(from);
            logWhenRecorded = ops.log();
        };
        s.takeUp = [this](const QString&) { events << u"takeUp"_s; };
        return s;
    }

    datafolder::MoveResult move(const QString& target) {
        return datafolder::move(from, target, steps(), ops);
    }
};

TEST_F(MoveFixture, WritesTheTablesFromMemoryRecordsTheFolderThenRemovesTheOldOne) {
    EXPECT_EQ(move(to), datafolder::MoveResult::Moved);
    EXPECT_EQ(tree(to), expectedNew);
    EXPECT_FALSE(QFileInfo::exists(from));
    EXPECT_EQ(recorded, to);
    // Nothing of the old folder went before the new one was recorded.
    ASSERT_TRUE(oldTreeWhenRecorded);
    EXPECT_EQ(*oldTreeWhenRecorded, oldTree);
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
        if (!c.userFile.isEmpty()) {
            QFile file(from + u'/' + c.userFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("moje");
        }
        const QString target = c.target.isEmpty() ? to : from + u'/' + c.target;
        EXPECT_EQ(move(target), datafolder::MoveResult::OldFolderLeft);
        EXPECT_EQ(tree(target), expectedNew);
        EXPECT_EQ(recorded, target);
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
        recorded.clear();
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
        EXPECT_TRUE(recorded.isEmpty());
        EXPECT_FALSE(events.contains(u"takeUp"_s));
        // Nothing of the failed attempt stands in the way of the same path.
        if (&c == &cases[std::size(cases) - 1]) {
            failSettings = [] {};
            failRecord = [] {};
            EXPECT_EQ(move(to), datafolder::MoveResult::Moved);
            EXPECT_EQ(tree(to), expectedNew);
            return;
        }
    }
}

// Every file operation of the move failing in turn (a full disk, a file that cannot be removed):
// either the old folder is in force and untouched with nothing left in the new place, or the new
// one is in force and whole.
TEST_F(MoveFixture, AnyFailedFileOperationLeavesOneWholeFolderInForce) {
    int oldFolderLeft = 0, failed = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE(k);
        QDir(to).removeRecursively();
        restoreOld();
        recorded.clear();
        ops.resetCount();
        ops.inject(k, FakeFileOps::Fault::FailOnce);
        std::optional<datafolder::MoveResult> result;
        try {
            result = move(to);
        } catch (const PlatformError&) {
            ++failed;
        }
        const bool faultHit = ops.count() >= k;
        ops.clearFault();
        if (result) {
            EXPECT_EQ(recorded, to);
            // A save whose last step failed (its marker not removed) is finished by the next load.
            ReminderTable().load(to);
            AcquaintanceTable().load(to);
            EXPECT_EQ(tree(to), expectedNew);
            if (*result == datafolder::MoveResult::OldFolderLeft) ++oldFolderLeft;
        } else {
            EXPECT_TRUE(recorded.isEmpty());
            EXPECT_FALSE(QFileInfo::exists(to));
            EXPECT_EQ(tree(from), oldTree);
        }
        if (!faultHit) break;
    }
    EXPECT_GT(failed, 0);
    EXPECT_GT(oldFolderLeft, 0);
}

}  // namespace
