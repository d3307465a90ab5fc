#pragma once

// The whole application on the fake platform, with a profile whose reminder files hold the
// records a test gives.

#include "ReminderFiles.h"
#include "app/App.h"
#include "app/Main.h"
#include "platform/fakes/TestPlatform.h"
#include "reminders/Upozor.h"
#include "reminders/Zapisnik.h"
#include "platform/gui/RecordList.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class ReminderApp : public ::testing::Test {
public:
    // Before the application starts; tests change it in their constructor.
    QList<ReminderTable::Record> records;
    // Run on the data folder once the files are written, before the program starts.
    std::function<void(const QString& data)> beforeStart;

    void start() {
        data = tp.setUpProfile();
        reminderfiles::writeRecords(data, records);
        if (beforeStart) beforeStart(data);
        app = std::make_unique<App>(tp.platform, QStringList{});
        app->createWindows();
        app->showMainWindow();
        // The start-up pass loads the table; load it here too so these tests do not hang on it.
        app->loadReminders();
        startMessages = tp.dialogs.texts();
        ASSERT_FALSE(app->upoz->isVisible()) << "no reminder of these tests is shown after start";
        tp.dialogs.clear();
        tp.mediaPlayer.commands.clear();
    }

    void TearDown() override {
        // Hide every window before the application goes, as at exit.
        if (app) {
            app->upoz->hide();
            app->pozn->hide();
        }
        app.reset();
    }

    ReminderTable& table() { return app->model.reminders; }
    QStringList listLines() const {
        QStringList lines;
        for (int i = 0; i < app->pozn->ListBox1->count(); ++i)
            lines << app->pozn->ListBox1->text(i);
        return lines;
    }
    void removeReminderFolder() { QDir(data + QStringLiteral("/data_pozn")).removeRecursively(); }

    TestPlatform tp;
    QString data;
    QStringList startMessages;  // what the start said before the dialogs were cleared
    std::unique_ptr<App> app;
};
