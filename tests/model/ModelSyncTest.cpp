// Two models on one data folder, as two machines see a folder kept in step: what one saves the
// other loads once the files have settled, never a set half arrived, and never its own save.

#include "SyncedFolder.h"
#include "model/Model.h"
#include "platform/core/ColumnTable.h"
#include "platform/core/PlatformError.h"
#include "platform/core/Sha256.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using reminderfiles::daily;
using Records = QList<ReminderTable::Record>;

QStringList texts(const ReminderTable& t) { return t.poz.toList(); }

class TwoModels : public ::testing::Test {
protected:
    void SetUp() override {
        data = dir.path() + QStringLiteral("/data");
        QDir().mkpath(reminderfiles::folder(data));
        QDir().mkpath(data + QStringLiteral("/data_mena"));
        reminderfiles::writeRecords(data, before);
        for (Model* m : {&here, &there}) {
            m->enterService(data, QSize(1024, 768));
            m->loadReminders();
            m->loadAcquaintances();
        }
        QObject::connect(&here, &Model::remindersChanged,
                         [this] { loads.append(texts(here.reminders)); });
    }

    // The tick's look at `at` seconds, after the watcher has told of a change (the real watcher
    // needs an event loop, which these tests do not run).
    void look(qint64 at, bool changed = true) {
        if (changed) here.folderWatch().noteChange(Model::Reminders);
        warnings += here.checkFolder(at * 1000);
    }

    QTemporaryDir dir;
    QString data;
    Records before{daily(QStringLiteral("Ráno"), QStringLiteral("08:00:00"))};
    Model here;
    Model there;
    QList<QStringList> loads;  // the reminders of every load `here` made
    QStringList warnings;
};

TEST_F(TwoModels, WhatTheOtherSavesIsLoadedOnceTheFolderIsStill) {
    there.reminders.append(daily(QStringLiteral("Večer"), QStringLiteral("20:00:00")));
    there.saveReminders();

    look(100);
    look(101, false);
    EXPECT_TRUE(loads.isEmpty()) << "two seconds have not passed since the change was seen";
    look(102, false);
    ASSERT_EQ(loads.size(), 1);
    EXPECT_EQ(loads.front(), (QStringList{QStringLiteral("Ráno"), QStringLiteral("Večer")}));
    EXPECT_FALSE(here.outsideChange(Model::Reminders).changed);
    // What is due is asked of the loaded table.
    EXPECT_EQ(here.dueInRun(QStringLiteral("20:00:00"), QDate(2027, 1, 4)).size(), 1);
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(TwoModels, ItsOwnSaveIsNoChangeFromOutside) {
    here.reminders.append(daily(QStringLiteral("Obed"), QStringLiteral("12:00:00")));
    here.remindersEdited(1);
    here.saveReminders();
    loads.clear();
    look(100);
    look(103, false);
    EXPECT_TRUE(loads.isEmpty());
    EXPECT_FALSE(here.outsideChange(Model::Reminders).changed);
}

// The other machine's set comes a file at a time, seconds apart, longer than the settle delay:
// every load made meanwhile is of the old set or of the new one, whole.
TEST_F(TwoModels, FilesArrivingOneByOneAreNeverLoadedTorn) {
    const Records after{daily(QStringLiteral("Ráno"), QStringLiteral("08:00:00")),
                        daily(QStringLiteral("Večer"), QStringLiteral("20:00:00"))};
    qint64 t = 100;
    for (const auto& [stem, bytes] : syncedfolder::filesOf(after)) {
        syncedfolder::arrive(data, stem, bytes);
        look(t);
        look(t + 3, false);
        t += 5;
        for (const QStringList& l : loads) EXPECT_EQ(l.size(), 2) << "a torn set was loaded";
        EXPECT_EQ(here.reminders.count(), here.reminders.c.size() / 4);
    }
    ASSERT_EQ(loads.size(), 1);
    EXPECT_EQ(here.reminders.record(1).c.value(0), QStringLiteral("20:00:00"));
    EXPECT_EQ(reminderfiles::snapshot(data), reminderfiles::bytesOfRecords(after));
    // The sync engine's temporaries were never taken for anything.
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(TwoModels, UnsavedChangesAreAskedAboutNotOverwritten) {
    int asked = 0;
    QObject::connect(&here, &Model::outsideChangeWhileEdited, [&](int) { ++asked; });
    here.reminders.remove(0);
    here.remindersEdited(-1);
    loads.clear();

    there.reminders.append(daily(QStringLiteral("Večer"), QStringLiteral("20:00:00")));
    there.saveReminders();
    look(100);
    look(102, false);
    EXPECT_TRUE(loads.isEmpty()) << "memory with unsaved changes is never replaced unasked";
    EXPECT_EQ(asked, 1);
    look(103, false);
    EXPECT_EQ(asked, 2) << "asked again until answered";

    const Model::OutsideChange change = here.outsideChange(Model::Reminders);
    EXPECT_TRUE(change.changed);
    EXPECT_TRUE(change.whole);
    EXPECT_EQ(change.onDisk, 2);
    EXPECT_EQ(change.loaded, 1);
    EXPECT_EQ(change.inMemory, 0);
    const Model::Question q = here.saveQuestion(Model::Reminders, change);
    EXPECT_EQ(q.buttons.size(), 3);
    EXPECT_EQ(Model::answerOf(q, 1), Model::KeepMine);
    EXPECT_TRUE(q.text.contains(QStringLiteral(u"v súboroch: 2, pri načítaní: 1, v tomto okne: 0")))
        << q.text.toStdString();

    here.keepEditing(Model::Reminders);
    look(104, false);
    EXPECT_EQ(asked, 2) << "the set declined is not offered again";
    // A further change from outside is.
    there.reminders.append(daily(QStringLiteral("Noc"), QStringLiteral("23:00:00")));
    there.saveReminders();
    look(110);
    look(112, false);
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(loads.isEmpty());
}

// Another machine put a reminder in front: the reminders here are found by what they are, by an
// alert's deactivation before the new set is loaded and by the keys after it.
TEST_F(TwoModels, RemindersAreFollowedByWhatTheyAreNotWhereTheyStood) {
    const auto ranoAt8 = daily(QStringLiteral("Ráno"), QStringLiteral("08:00:00"));
    const auto obed = daily(QStringLiteral("Obed"), QStringLiteral("12:00:00"));
    const auto nove = daily(QStringLiteral("Nové"), QStringLiteral("07:00:00"));
    reminderfiles::writeRecords(data, {ranoAt8, obed});
    here.loadReminders();
    there.loadReminders();
    loads.clear();
    const quint64 ranoKey = here.reminders.keyOf(0), obedKey = here.reminders.keyOf(1);
    there.reminders.remove(0);
    there.reminders.append(nove);
    there.reminders.append(ranoAt8);
    there.saveReminders();  // [Obed, Nové, Ráno]

    // "Ráno" fires here and is deactivated from its alert before the folder has settled.
    here.deactivateReminder(0);
    ReminderTable files;
    files.load(data);
    EXPECT_EQ(files.poz.toList(), (QStringList{QStringLiteral("Obed"), QStringLiteral("Nové"),
                                               QStringLiteral("Ráno")}));
    EXPECT_EQ(files.aktivne.toList(),
              (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")}));

    look(100);
    look(102, false);
    ASSERT_EQ(loads.size(), 1);
    EXPECT_EQ(here.reminders.indexOfKey(obedKey), 0);
    EXPECT_EQ(here.reminders.indexOfKey(ranoKey), 2) << "deactivated, it is still the same one";
    EXPECT_NE(here.reminders.keyOf(1), ranoKey);
    EXPECT_NE(here.reminders.keyOf(1), obedKey);
}

// A marker that came from another machine with half its files: nothing is moved, removed or
// loaded, and a save waits rather than mixing the two sets.
TEST_F(TwoModels, AnotherMachinesSaveStillArrivingIsLeftAlone) {
    const QString folder = reminderfiles::folder(data);
    const QMap<QString, QByteArray> next =
        reminderfiles::bytesOfRecords({daily(QStringLiteral("A"), QStringLiteral("09:00:00")),
                                       daily(QStringLiteral("B"), QStringLiteral("10:00:00"))});
    QByteArray body = "tolvena-column-commit 1\nrecords 2\nmachine other-machine\n";
    for (auto it = next.begin(); it != next.end(); ++it)
        body += "file " + it.key().toLatin1() + ".dat " +
                QByteArray::number(it.key() == QStringLiteral("c") ? 8 : 2) + ' ' +
                QByteArray::number(it.value().size()) + ' ' + sha256::hex(it.value()) + '\n';
    const QByteArray marker = body + "sum " + sha256::hex(body) + '\n';
    syncedfolder::writeBytes(folder + QStringLiteral("/.tolvena-commit"), marker);
    // Only poz's new content has come, as the .new of the other machine's save.
    syncedfolder::writeBytes(folder + QStringLiteral("/poz.dat.new"),
                             next.value(QStringLiteral("poz")));
    const auto files = [&] { return QDir(folder).entryList(QDir::Files | QDir::Hidden); };
    const QStringList present = files();
    const QMap<QString, QByteArray> old = reminderfiles::snapshot(data);

    look(100);
    look(103, false);
    EXPECT_TRUE(loads.isEmpty());
    EXPECT_TRUE(here.outsideChange(Model::Reminders).arriving);
    EXPECT_EQ(Model::answerOf(
                  here.saveQuestion(Model::Reminders, here.outsideChange(Model::Reminders)), 0),
              Model::Cancel)
        << "a save over a set still arriving is not offered";
    here.loadReminders();  // as at a start
    EXPECT_EQ(files(), present);
    EXPECT_EQ(reminderfiles::snapshot(data), old);
    here.saveReminders();
    EXPECT_THROW(here.throwSaveFailure(Model::Reminders), PlatformError);
    EXPECT_EQ(files(), present);

    // The other machine's save is whole here: its files in place, its marker gone.
    QFile::remove(folder + QStringLiteral("/poz.dat.new"));
    for (auto it = next.begin(); it != next.end(); ++it)
        syncedfolder::arrive(data, it.key(), it.value());
    QFile::remove(folder + QStringLiteral("/.tolvena-commit"));
    loads.clear();
    look(200);
    look(202, false);
    ASSERT_EQ(loads.size(), 1);
    EXPECT_EQ(loads.front(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

// A marker of another machine that has stood for long is a save cut short there: it is finished
// here, or no save could ever be made again.
TEST_F(TwoModels, AnotherMachinesMarkerLeftForLongIsRecovered) {
    const QString folder = reminderfiles::folder(data);
    const QMap<QString, QByteArray> next =
        reminderfiles::bytesOfRecords({daily(QStringLiteral("A"), QStringLiteral("09:00:00"))});
    QByteArray body = "tolvena-column-commit 1\nrecords 1\nmachine other-machine\n";
    for (auto it = next.begin(); it != next.end(); ++it) {
        body += "file " + it.key().toLatin1() + ".dat " +
                QByteArray::number(it.key() == QStringLiteral("c") ? 4 : 1) + ' ' +
                QByteArray::number(it.value().size()) + ' ' + sha256::hex(it.value()) + '\n';
        syncedfolder::writeBytes(folder + u'/' + it.key() + QStringLiteral(".dat.new"), it.value());
    }
    const QString markerPath = folder + QStringLiteral("/.tolvena-commit");
    syncedfolder::writeBytes(markerPath, body + "sum " + sha256::hex(body) + '\n');
    {
        QFile marker(markerPath);
        ASSERT_TRUE(marker.open(QIODevice::ReadWrite));
        ASSERT_TRUE(marker.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                       QFileDevice::FileModificationTime));
    }
    here.loadReminders();
    EXPECT_EQ(here.reminders.poz.toList(), QStringList{QStringLiteral("A")});
    EXPECT_FALSE(QFile::exists(markerPath));
    EXPECT_EQ(reminderfiles::snapshot(data), next);
}

// The sync engines' own files beside the columns are neither read nor removed, by a load or a
// save.
TEST(SyncEngineFiles, AreLeftAlone) {
    QTemporaryDir dir;
    const QString data = dir.path();
    QDir().mkpath(reminderfiles::folder(data));
    reminderfiles::writeRecords(data, {daily(QStringLiteral("Ráno"), QStringLiteral("08:00:00"))});
    const QStringList theirs{QStringLiteral(".syncthing.poz.dat.tmp"),
                             QStringLiteral("poz.sync-conflict-20270102-120000-ABCDEFG.dat"),
                             QStringLiteral(".stignore"),
                             QStringLiteral(".~lock.poz.dat#"),
                             QStringLiteral("poz_conflict-20270102-120000.dat"),
                             QStringLiteral("poz (conflicted copy 2027-01-02 120000).dat"),
                             QStringLiteral("poz.dat.ABCdef12.tmp.sync-conflict-1")};
    for (const QString& name : theirs) {
        EXPECT_TRUE(ColumnTable::isSyncEngineFile(name)) << name.toStdString();
        syncedfolder::writeBytes(reminderfiles::folder(data) + u'/' + name, "x\r\n");
    }
    QDir().mkpath(reminderfiles::folder(data) + QStringLiteral("/.stfolder"));
    for (const char* ours : {"poz.dat", "poz.dat.new", ".tolvena-commit", "poz.dat.ABCdef12.tmp"})
        EXPECT_FALSE(ColumnTable::isSyncEngineFile(QLatin1String(ours))) << ours;

    ReminderTable table;
    EXPECT_TRUE(table.load(data).isEmpty());
    EXPECT_EQ(table.poz.toList(), QStringList{QStringLiteral("Ráno")});
    table.save(data);
    for (const QString& name : theirs)
        EXPECT_TRUE(QFile::exists(reminderfiles::folder(data) + u'/' + name)) << name.toStdString();
    EXPECT_TRUE(QDir(reminderfiles::folder(data) + QStringLiteral("/.stfolder")).exists());
}

}  // namespace
