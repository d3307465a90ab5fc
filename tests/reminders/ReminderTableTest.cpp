#include "ReminderFiles.h"
#include "platform/core/FileError.h"
#include "platform/core/PlatformError.h"
#include "platform/fakes/FakeFileOps.h"
#include "reminders/ReminderTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using reminderfiles::bytesOf;
using reminderfiles::daily;
using reminderfiles::readFile;
using reminderfiles::snapshot;
using Record = ReminderTable::Record;

namespace {

class ReminderTableFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        data = dir.path() + u"/data"_s;
        reminderfiles::writeRecords(data, {});
    }

    // Three reminders with values that tell them apart in every column.
    static QList<Record> three() {
        QList<Record> rs;
        for (int i = 0; i < 3; ++i) {
            Record r = daily(u"Pripomienka %1"_s.arg(i), u"0%1:00:00"_s.arg(i + 6));
            r.c = {u"0%1:00:00"_s.arg(i + 6), u"1%1:00:01"_s.arg(i), u"1%1:00:02"_s.arg(i),
                   u"1%1:00:03"_s.arg(i)};
            r.d = QString::number(i + 1);
            r.d_m = QString::number(i + 10);
            r.m = QString::number(i + 3);
            r.cesty = u"/zvuky/%1.wav"_s.arg(i);
            r.vt = i == 1 ? u"víkend"_s : u"týždeň"_s;
            r.zvuk = QString::number(i % 2);
            r.ps = u"1"_s;
            rs << r;
        }
        return rs;
    }

    static void expectRecord(const ReminderTable& t, int k, const Record& r) {
        SCOPED_TRACE(k);
        const Record got = t.record(k);
        EXPECT_EQ(got.poz, r.poz);
        EXPECT_EQ(got.c, r.c);
        EXPECT_EQ(got.aktivne, r.aktivne);
        EXPECT_EQ(got.vyber, r.vyber);
        EXPECT_EQ(got.d, r.d);
        EXPECT_EQ(got.d_m, r.d_m);
        EXPECT_EQ(got.m, r.m);
        EXPECT_EQ(got.cesty, r.cesty);
        EXPECT_EQ(got.vt, r.vt);
        EXPECT_EQ(got.zvuk, r.zvuk);
        EXPECT_EQ(got.ps, r.ps);
    }

    QTemporaryDir dir;
    QString data;
};

TEST_F(ReminderTableFiles, EmptyFilesGiveAnEmptyTable) {
    ReminderTable table;
    table.append(daily(u"stays in memory only"_s, u"08:00:00"_s));
    EXPECT_EQ(table.load(data), QString());
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(table.c.size(), 0);
    EXPECT_TRUE(table.savedRows().isEmpty());
}

TEST_F(ReminderTableFiles, SaveWritesEveryColumnInTheFileFormat) {
    ReminderTable table;
    const QList<Record> rs = three();
    for (const Record& r : rs) table.append(r);
    table.save(data);

    EXPECT_EQ(snapshot(data), reminderfiles::bytesOfRecords(rs));
    EXPECT_EQ(readFile(data, u"poz"_s),
              QByteArray("Pripomienka 0\r\nPripomienka 1\r\nPripomienka 2\r\n"));
    EXPECT_EQ(readFile(data, u"c"_s).count("\r\n"), 12);
    // Code page 1250 on disk.
    EXPECT_EQ(readFile(data, u"vt"_s), QByteArray("t\xFD\x9E"
                                                  "de\xF2\r\nv\xEDkend\r\nt\xFD\x9E"
                                                  "de\xF2\r\n"));
    EXPECT_EQ(table.savedRows(), (QList<int>{0, 1, 2}));
}

TEST_F(ReminderTableFiles, EmptyValuesSurviveSaveAndLoad) {
    // A kind 1 record with only its first time typed, and one whose last values are all empty:
    // the empty lines before the final line end must come back as values.
    Record first = daily(u"Ráno"_s, u"07:30:00"_s);
    Record empties;
    empties.poz = u"Prázdne"_s;
    empties.aktivne = u"0"_s;
    empties.vyber = u"0"_s;
    ReminderTable table;
    table.append(first);
    table.append(empties);
    table.save(data);
    EXPECT_EQ(readFile(data, u"c"_s), QByteArray("07:30:00\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(readFile(data, u"ps"_s), QByteArray("0\r\n\r\n"));

    ReminderTable again;
    EXPECT_EQ(again.load(data), QString());
    ASSERT_EQ(again.count(), 2);
    EXPECT_EQ(again.c.size(), 8);
    expectRecord(again, 0, first);
    expectRecord(again, 1, empties);
}

TEST_F(ReminderTableFiles, DeletingTheMiddleMovesTheLastUp) {
    const QList<Record> rs = three();
    reminderfiles::writeRecords(data, rs);
    ReminderTable table;
    table.load(data);

    table.remove(1);
    ASSERT_EQ(table.count(), 2);
    for (const Column* col : {&table.aktivne, &table.vyber, &table.d, &table.d_m, &table.m,
                              &table.cesty, &table.vt, &table.zvuk, &table.ps})
        EXPECT_EQ(col->size(), 2);
    EXPECT_EQ(table.c.size(), 8);
    expectRecord(table, 0, rs[0]);
    expectRecord(table, 1, rs[2]);
    EXPECT_EQ(table.c.toList().mid(4), rs[2].c);
    // Memory only: the files still hold three.
    EXPECT_EQ(snapshot(data), reminderfiles::bytesOfRecords(rs));

    table.save(data);
    EXPECT_EQ(snapshot(data), reminderfiles::bytesOfRecords({rs[0], rs[2]}));
}

TEST_F(ReminderTableFiles, ReplaceAndAppendChangeOnlyMemory) {
    const QList<Record> rs = three();
    reminderfiles::writeRecords(data, rs);
    ReminderTable table;
    table.load(data);
    Record edited = rs[1];
    edited.poz = u"Zmenená"_s;
    edited.c = {u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    table.replace(1, edited);
    table.append(daily(u"Nová"_s, u"10:00:00"_s));

    expectRecord(table, 0, rs[0]);
    expectRecord(table, 1, edited);
    expectRecord(table, 2, rs[2]);
    expectRecord(table, 3, daily(u"Nová"_s, u"10:00:00"_s));
    EXPECT_EQ(table.savedRows(), (QList<int>{0, 1, 2, -1}));
    EXPECT_EQ(snapshot(data), reminderfiles::bytesOfRecords(rs));
}

TEST_F(ReminderTableFiles, ClearAllEmptiesMemoryAndEveryFile) {
    reminderfiles::writeRecords(data, three());
    ReminderTable table;
    table.load(data);
    table.clearAll(data);
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(table.c.size(), 0);
    for (const QString& stem : reminderfiles::stems())
        EXPECT_EQ(readFile(data, stem), QByteArray()) << stem.toStdString();
}

TEST_F(ReminderTableFiles, FilesOfDifferentLengthsAreReportedAndPadded) {
    const QList<Record> rs = three();
    reminderfiles::writeRecords(data, rs);
    reminderfiles::writeFile(data, u"aktivne"_s, {u"1"_s});
    ReminderTable table;
    const QString warning = table.load(data);
    EXPECT_FALSE(warning.isEmpty());
    EXPECT_TRUE(warning.contains(u"aktivne.dat"_s)) << warning.toStdString();
    ASSERT_EQ(table.count(), 3);
    EXPECT_EQ(table.aktivne, (QStringList{u"1"_s, u""_s, u""_s}));
    EXPECT_EQ(table.c.size(), 12);
}

TEST_F(ReminderTableFiles, WhatALoadCouldNotReadIsRememberedUntilTheFilesAreWritten) {
    const QList<Record> rs = three();
    reminderfiles::writeRecords(data, rs);
    QFile::remove(reminderfiles::path(data, u"c"_s));
    ReminderTable table;
    const QString warning = table.load(data);
    EXPECT_TRUE(warning.contains(reminderfiles::path(data, u"c"_s))) << warning.toStdString();
    EXPECT_EQ(table.unreadFiles(), QStringList{u"c.dat"_s});
    ASSERT_EQ(table.count(), 3);
    EXPECT_EQ(table.poz, (QStringList{rs[0].poz, rs[1].poz, rs[2].poz}));
    EXPECT_EQ(table.c, QStringList(12, QString()));
    EXPECT_TRUE(table.replaceQuestion(data).startsWith(
        u"Súbor c.dat v priečinku „%1“ sa pri poslednom načítaní nepodarilo prečítať"_s.arg(
            data + u"/data_pozn"_s)))
        << table.replaceQuestion(data).toStdString();

    // The alert cannot reach files it could not read whole: it changes nothing and says so.
    EXPECT_THROW(table.deactivate(0, data), PlatformError);
    EXPECT_EQ(table.aktivne[0], u"1"_s);
    EXPECT_EQ(readFile(data, u"c"_s), QByteArray("<missing>"));

    table.save(data);
    EXPECT_TRUE(table.unreadFiles().isEmpty());
    EXPECT_EQ(readFile(data, u"c"_s), bytesOf(QStringList(12, QString())));

    // A load that fails as a whole keeps memory, none of which stands for the files.
    FakeFileOps ops;
    ReminderTable failing(&ops);
    failing.append(daily(u"v pamäti"_s, u"08:00:00"_s));
    QFile marker(data + u"/data_pozn/.tolvena-commit"_s);
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    ops.inject(2, FakeFileOps::Fault::FailFromThenOn);  // after the folder's list: the marker
    EXPECT_THROW(failing.load(data), PlatformError);
    ops.clearFault();
    EXPECT_EQ(failing.poz, QStringList{u"v pamäti"_s});
    EXPECT_EQ(failing.unreadFiles().size(), 11);
    failing.load(data);
    EXPECT_TRUE(failing.unreadFiles().isEmpty());
    EXPECT_EQ(failing.count(), 3);
}

// A load out of memory names the table, and a save afterwards is one to be confirmed: memory does
// not stand for any of the files.
TEST_F(ReminderTableFiles, ALoadOutOfMemoryIsNamedAndLeavesEveryFileUnread) {
    reminderfiles::writeRecords(data, three());
    FakeFileOps ops;
    ReminderTable table(&ops);
    table.append(daily(u"v pamäti"_s, u"08:00:00"_s));
    ops.inject(3, FakeFileOps::Fault::OutOfMemory);
    try {
        table.load(data);
        FAIL() << "the load did not fail";
    } catch (const PlatformError& e) {
        EXPECT_TRUE(e.message().startsWith(
            u"Pripomienky sa nepodarilo načítať z priečinka „%1“, "
            u"lebo nie je dosť pamäte. Nič sa nezapísalo"_s.arg(data + u"/data_pozn"_s)))
            << e.message().toStdString();
    }
    EXPECT_EQ(table.poz, QStringList{u"v pamäti"_s});
    EXPECT_EQ(table.unreadFiles().size(), 11);
}

// A save whose set is committed is done, whichever step after the commit fails: memory takes
// it for the saved table, or a deactivation afterwards would change another record's files.
TEST_F(ReminderTableFiles, ASaveFailingAfterItsCommitIsTakenAsDone) {
    const QList<Record> rs = three();
    FakeFileOps probe;
    {
        reminderfiles::writeRecords(data, rs);
        ReminderTable t(&probe);
        t.load(data);
        probe.resetCount();
        t.save(data);
    }
    int commit = 0;
    for (int i = 0; i < probe.log().size(); ++i)
        if (probe.log().at(i).startsWith(u"rename "_s) &&
            probe.log().at(i).endsWith(u"/.tolvena-commit"_s))
            commit = i + 1;
    ASSERT_GT(commit, 0);
    for (int k = commit + 1; k <= probe.count(); ++k) {
        SCOPED_TRACE(probe.log().at(k - 1).toStdString());
        reminderfiles::writeRecords(data, rs);
        FakeFileOps ops;
        ReminderTable table(&ops);
        table.load(data);
        table.remove(0);
        ops.resetCount();
        ops.inject(k, FakeFileOps::Fault::FailOnce);
        bool unconfirmed = false;
        try {
            table.save(data);
        } catch (const UnconfirmedWrite&) {
            unconfirmed = true;
        }
        ops.clearFault();
        // The marker's removal failing is no failure of the save: the next load removes it.
        if (!probe.log().at(k - 1).startsWith(u"remove "_s)) {
            EXPECT_TRUE(unconfirmed);
        }
        EXPECT_EQ(table.savedRows(), (QList<int>{0, 1}));
        table.deactivate(1, data);
        ReminderTable check;
        check.load(data);
        ASSERT_EQ(check.count(), 2);
        EXPECT_EQ(check.poz, (QStringList{rs[1].poz, rs[2].poz}));
        EXPECT_EQ(check.aktivne, (QStringList{u"1"_s, u"0"_s}));
    }
}

// The alert's deactivation while the list window holds unsaved changes: the files keep describing
// the saved reminders, only the deactivated one changes, and memory keeps the unsaved changes.
TEST_F(ReminderTableFiles, DeactivationReachesTheSavedRecordAndLeavesUnsavedChangesUnsaved) {
    const QList<Record> rs = three();
    reminderfiles::writeRecords(data, rs);
    ReminderTable table;
    table.load(data);

    // Unsaved: the first deleted, the (former) third edited, a new one added.
    table.remove(0);
    Record edited = rs[2];
    edited.poz = u"Upravená, neuložená"_s;
    table.replace(1, edited);
    const Record added = daily(u"Pridaná"_s, u"11:00:00"_s);
    table.append(added);
    ASSERT_EQ(table.savedRows(), (QList<int>{1, 2, -1}));

    table.deactivate(1, data);  // the former third: saved row 2

    QList<Record> expectedFiles = rs;
    expectedFiles[2].aktivne = expectedFiles[2].vyber = expectedFiles[2].ps = u"0"_s;
    EXPECT_EQ(snapshot(data), reminderfiles::bytesOfRecords(expectedFiles));

    Record expectedMemory = edited;
    expectedMemory.aktivne = expectedMemory.vyber = expectedMemory.ps = u"0"_s;
    ASSERT_EQ(table.count(), 3);
    expectRecord(table, 0, rs[1]);
    expectRecord(table, 1, expectedMemory);
    expectRecord(table, 2, added);

    // Discarding the unsaved changes gives back the saved table with the deactivation in it.
    table.load(data);
    ASSERT_EQ(table.count(), 3);
    for (int k = 0; k < 3; ++k) expectRecord(table, k, expectedFiles[k]);
}

TEST_F(ReminderTableFiles, DeactivationWritesOnlyItsThreeFiles) {
    const QList<Record> rs = three();
    reminderfiles::writeRecords(data, rs);
    FakeFileOps ops;
    ReminderTable table(&ops);
    table.load(data);
    table.remove(2);  // unsaved

    ops.resetCount();
    table.deactivate(1, data);
    const QStringList untouched{u"/poz.dat"_s, u"/c.dat"_s,     u"/d.dat"_s,  u"/d_m.dat"_s,
                                u"/m.dat"_s,   u"/cesty.dat"_s, u"/vt.dat"_s, u"/zvuk.dat"_s};
    for (const QString& entry : ops.log()) {
        if (entry.startsWith(u"read"_s) || entry.startsWith(u"exists"_s) ||
            entry.startsWith(u"list"_s))
            continue;
        for (const QString& name : untouched)
            EXPECT_FALSE(entry.contains(name)) << entry.toStdString();
    }
    EXPECT_EQ(readFile(data, u"aktivne"_s), QByteArray("1\r\n0\r\n1\r\n"));
    EXPECT_EQ(readFile(data, u"vyber"_s), QByteArray("1\r\n0\r\n1\r\n"));
    EXPECT_EQ(readFile(data, u"ps"_s), QByteArray("1\r\n0\r\n1\r\n"));
    EXPECT_EQ(table.count(), 2);
}

TEST_F(ReminderTableFiles, DeactivatingARecordAddedSinceTheSaveTouchesNoFile) {
    const QList<Record> rs = three();
    reminderfiles::writeRecords(data, rs);
    ReminderTable table;
    table.load(data);
    table.append(daily(u"Pridaná"_s, u"11:00:00"_s));
    const auto before = snapshot(data);

    table.deactivate(3, data);
    EXPECT_EQ(snapshot(data), before);
    EXPECT_EQ(table.aktivne[3], u"0"_s);
    EXPECT_EQ(table.vyber[3], u"0"_s);
    EXPECT_EQ(table.ps[3], u"0"_s);
    EXPECT_EQ(table.aktivne[0], u"1"_s);
}

TEST_F(ReminderTableFiles, AfterASaveTheRecordsAreTheSavedOnes) {
    reminderfiles::writeRecords(data, three());
    ReminderTable table;
    table.load(data);
    table.remove(0);
    table.append(daily(u"Pridaná"_s, u"11:00:00"_s));
    table.save(data);
    EXPECT_EQ(table.savedRows(), (QList<int>{0, 1, 2}));

    table.deactivate(2, data);  // the one added before the save
    EXPECT_EQ(readFile(data, u"aktivne"_s), QByteArray("1\r\n1\r\n0\r\n"));
}

TEST_F(ReminderTableFiles, AFailedDeactivationChangesNeitherFilesNorMemory) {
    // Every operation of the deactivation, one at a time, made to fail: when it reports the
    // failure, files and memory are as before, and a later try succeeds.
    const QList<Record> rs = three();
    reminderfiles::writeRecords(data, rs);
    FakeFileOps ops;
    ReminderTable table(&ops);
    table.load(data);
    table.append(daily(u"Pridaná"_s, u"11:00:00"_s));
    const auto files = snapshot(data);

    bool succeeded = false;
    for (int k = 1; k < 200 && !succeeded; ++k) {
        SCOPED_TRACE(k);
        ops.resetCount();
        ops.inject(k, FakeFileOps::Fault::FailOnce);
        try {
            table.deactivate(0, data);
            succeeded = true;
        } catch (const PlatformError&) {
            ops.clearFault();
            EXPECT_EQ(table.aktivne[0], u"1"_s);
            EXPECT_EQ(table.vyber[0], u"1"_s);
            EXPECT_EQ(table.ps[0], u"1"_s);
            ReminderTable check;
            check.load(data);  // finishes or discards an interrupted set
            EXPECT_EQ(snapshot(data), files);
        }
    }
    ops.clearFault();
    ASSERT_TRUE(succeeded);
    EXPECT_EQ(table.aktivne[0], u"0"_s);
    EXPECT_EQ(readFile(data, u"aktivne"_s), QByteArray("0\r\n1\r\n1\r\n"));
    EXPECT_EQ(table.count(), 4);
}

TEST_F(ReminderTableFiles, AFailedClearAllKeepsMemoryAndFiles) {
    const QList<Record> rs = three();
    reminderfiles::writeRecords(data, rs);
    FakeFileOps ops;
    ReminderTable table(&ops);
    table.load(data);
    ops.resetCount();
    ops.inject(1, FakeFileOps::Fault::FailFromThenOn);
    EXPECT_THROW(table.clearAll(data), PlatformError);
    ops.clearFault();
    EXPECT_EQ(table.count(), 3);
    EXPECT_EQ(snapshot(data), reminderfiles::bytesOfRecords(rs));
}

TEST_F(ReminderTableFiles, KeysFollowARecordThroughDeletionsAndReloads) {
    reminderfiles::writeRecords(data, three());
    ReminderTable table;
    table.load(data);
    const quint64 third = table.keyOf(2);
    EXPECT_NE(third, 0u);
    EXPECT_NE(table.keyOf(0), table.keyOf(1));

    table.remove(0);
    EXPECT_EQ(table.indexOfKey(third), 1);

    table.append(daily(u"Pridaná"_s, u"11:00:00"_s));
    const quint64 added = table.keyOf(2);
    // Discarding the changes brings the deleted one back and drops the added one.
    table.load(data);
    EXPECT_EQ(table.indexOfKey(third), 2);
    EXPECT_EQ(table.indexOfKey(added), -1);

    // A record deleted unsaved and brought back by the reload is still the same reminder.
    table.remove(2);
    ASSERT_EQ(table.indexOfKey(third), -1);
    table.load(data);
    EXPECT_EQ(table.indexOfKey(third), 2);

    table.clearAll(data);
    EXPECT_EQ(table.indexOfKey(third), -1);
    EXPECT_EQ(table.keyOf(0), 0u);
}

}  // namespace
