// A save written on a thread of its own: the files get the records as they stood when it was
// asked for, memory goes on meanwhile, and the end comes back through the event loop. Built with
// ThreadSanitizer in CI, so the reads and changes of memory during the writing are checked too.

#include "../reminders/ReminderFiles.h"
#include "model/Model.h"
#include "platform/core/PlatformError.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

using reminderfiles::daily;
// Enough records for the copy, the encoding and the writing to be spread over threads.
constexpr int kRecords = 12000;
using Records = QList<ReminderTable::Record>;

class BackgroundSave : public ::testing::Test {
protected:
    BackgroundSave() {
        data = dir.path() + QStringLiteral("/data");
        QDir().mkpath(ReminderTable::folder(data));
        QDir().mkpath(AcquaintanceTable::folder(data));
        model.setBackgroundSaves(true);
        model.enterService(data, QSize(1024, 768));
        for (int i = 0; i < kRecords; ++i) {
            const auto r = daily(QStringLiteral(u"Pripomienka č. %1").arg(i),
                                 QStringLiteral("08:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')));
            records.append(r);
            model.reminders.append(r);
        }
        model.remindersEdited(-1);
        QObject::connect(&model, &Model::saveFinished, [this](int table) { ended.append(table); });
        QObject::connect(&model, &Model::tablesWritten, [this] { ++written; });
    }

    // Saves, the copy of the columns taken at the next turn of the loop as in the program.
    void saveNow() {
        model.saveReminders();
        QCoreApplication::sendPostedEvents(&model, QEvent::MetaCall);
    }

    // Runs the event loop until the save's end has come back.
    void runUntilEnded() {
        while (ended.isEmpty()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    QTemporaryDir dir;
    QString data;
    Model model;
    Records records;
    QList<int> ended;
    int written = 0;
};

TEST_F(BackgroundSave, WritesTheRecordsAsTheyWereWhileMemoryGoesOn) {
    saveNow();
    EXPECT_TRUE(model.saving(Model::Reminders));
    // The tick reads memory meanwhile, and a change made now belongs to the next save.
    QString read;
    for (int i = 0; i < model.reminders.count(); ++i) read = model.reminders.poz.at(i);
    model.reminders.poz[0] = QStringLiteral(u"Zmenená");
    model.remindersEdited(0);
    EXPECT_TRUE(ended.isEmpty()) << "the end comes back through the event loop";

    runUntilEnded();
    EXPECT_EQ(ended, QList<int>{Model::Reminders});
    EXPECT_FALSE(model.saving());
    EXPECT_EQ(written, 1);
    EXPECT_NO_THROW(model.throwSaveFailure(Model::Reminders));
    EXPECT_EQ(reminderfiles::snapshot(data), reminderfiles::bytesOfRecords(records));
    EXPECT_TRUE(model.hasEdits(Model::Reminders)) << "the change made during the save";
    EXPECT_EQ(model.reminders.poz.at(0), QStringLiteral(u"Zmenená"));
}

TEST_F(BackgroundSave, WhatReadsOrWritesTheFilesWaitsForTheSaveUnderWay) {
    const struct {
        const char* name;
        std::function<void(Model&)> next;
        qsizetype recordsAfter;
    } cases[] = {
        {"a load", [](Model& m) { m.loadReminders(); }, kRecords},
        {"a second save", [](Model& m) { m.saveReminders(); }, kRecords},
        {"a delete-all", [](Model& m) { m.clearReminders(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ended.clear();
        saveNow();
        c.next(model);
        model.waitForSave();
        EXPECT_FALSE(ended.isEmpty());
        EXPECT_EQ(ended.front(), Model::Reminders) << "the first save ended before the next step";
        EXPECT_EQ(model.reminders.count(), c.recordsAfter);
        ReminderTable files;
        files.load(data);
        EXPECT_EQ(files.count(), c.recordsAfter);
        EXPECT_EQ(files.poz.toList(), model.reminders.poz.toList());
        // The end that the loop brings later finds the save ended already.
        const qsizetype ends = ended.size();
        QCoreApplication::processEvents();
        EXPECT_EQ(ended.size(), ends);
    }
}

TEST_F(BackgroundSave, AFailedSaveKeepsMemoryUnsavedAndSaysWhy) {
    QDir(ReminderTable::folder(data)).removeRecursively();
    saveNow();
    runUntilEnded();
    EXPECT_EQ(written, 0);
    EXPECT_TRUE(model.hasEdits(Model::Reminders));
    EXPECT_EQ(model.reminders.count(), kRecords);
    EXPECT_THROW(model.throwSaveFailure(Model::Reminders), PlatformError);
    EXPECT_NO_THROW(model.throwSaveFailure(Model::Reminders)) << "told once";

    // The same records save once the folder is back.
    QDir().mkpath(ReminderTable::folder(data));
    ended.clear();
    model.saveReminders();
    EXPECT_TRUE(model.waitForSave());
    EXPECT_EQ(reminderfiles::snapshot(data), reminderfiles::bytesOfRecords(records));
    EXPECT_FALSE(model.hasEdits(Model::Reminders));
}

}  // namespace
