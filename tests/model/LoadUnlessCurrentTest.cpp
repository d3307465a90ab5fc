// A list reloads its table at every opening or closing; the model skips that load only while
// memory is exactly the files. Every way memory or the files can have moved apart loads them.

#include "SyncedFolder.h"
#include "model/Model.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using reminderfiles::daily;
using Records = QList<ReminderTable::Record>;

class LoadUnlessCurrent : public ::testing::Test {
public:
    void SetUp() override {
        data = dir.path() + QStringLiteral("/data");
        QDir().mkpath(reminderfiles::folder(data));
        QDir().mkpath(data + QStringLiteral("/data_mena"));
        reminderfiles::writeRecords(data,
                                    {daily(QStringLiteral("Ráno"), QStringLiteral("08:00:00"))});
        model.enterService(data, QSize(1024, 768));
        EXPECT_TRUE(model.loadReminders().isEmpty());
        QObject::connect(&model, &Model::remindersChanged, [this](int row) {
            if (row == -1) ++loads;
        });
    }

    void addInMemory(const QString& text) {
        model.reminders.append(daily(text, QStringLiteral("12:00:00")));
        model.remindersEdited(model.reminders.count() - 1);
    }

    QTemporaryDir dir;
    QString data;
    Model model;
    int loads = 0;
};

TEST_F(LoadUnlessCurrent, LoadsWheneverMemoryMayNotBeTheFiles) {
    const struct {
        const char* what;
        std::function<void(LoadUnlessCurrent&)> step;
        bool loads;
        QStringList after;  // the reminders in memory afterwards
    } cases[] = {
        {"nothing changed", [](LoadUnlessCurrent&) {}, false, {u"Ráno"_qs}},
        {"an edit given up",
         [](LoadUnlessCurrent& t) {
             t.addInMemory(u"Obed"_qs);
             t.model.editsDropped(Model::Reminders);
         },
         true,
         {u"Ráno"_qs}},
        {"an edit saved",
         [](LoadUnlessCurrent& t) {
             t.addInMemory(u"Obed"_qs);
             t.model.saveReminders();
         },
         false,
         {u"Ráno"_qs, u"Obed"_qs}},
        {"an edit after the save",
         [](LoadUnlessCurrent& t) {
             t.addInMemory(u"Obed"_qs);
             t.model.saveReminders();
             t.addInMemory(u"Večer"_qs);
         },
         true,
         {u"Ráno"_qs, u"Obed"_qs}},
        {"the files written from outside",
         [](LoadUnlessCurrent& t) {
             reminderfiles::writeRecords(
                 t.data, {daily(u"Cudzia"_qs, u"09:00:00"_qs), daily(u"Ráno"_qs, u"08:00:00"_qs)});
         },
         true,
         {u"Cudzia"_qs, u"Ráno"_qs}},
        {"a deactivation",
         [](LoadUnlessCurrent& t) { t.model.deactivateReminder(0); },
         true,
         {u"Ráno"_qs}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case from memory being the files of one reminder.
        reminderfiles::writeRecords(data, {daily(u"Ráno"_qs, u"08:00:00"_qs)});
        ASSERT_TRUE(model.loadReminders().isEmpty());
        c.step(*this);
        loads = 0;
        EXPECT_TRUE(model.loadUnlessCurrent(Model::Reminders).isEmpty());
        EXPECT_EQ(loads, c.loads ? 1 : 0);
        EXPECT_EQ(model.reminders.poz.toList(), c.after);
        EXPECT_FALSE(model.hasEdits(Model::Reminders));
    }
}

TEST_F(LoadUnlessCurrent, AFileTheLoadCouldNotReadIsTriedAndSaidAgain) {
    const QString c = reminderfiles::path(data, QStringLiteral("c"));
    ASSERT_TRUE(QFile::remove(c));
    ASSERT_TRUE(QDir().mkdir(c));  // there, and no file to read
    EXPECT_FALSE(model.loadReminders().isEmpty());
    EXPECT_FALSE(model.loadUnlessCurrent(Model::Reminders).isEmpty());
    ASSERT_TRUE(QDir().rmdir(c));
    reminderfiles::writeRecords(data, {daily(u"Ráno"_qs, u"08:00:00"_qs)});
    EXPECT_TRUE(model.loadUnlessCurrent(Model::Reminders).isEmpty());
    EXPECT_EQ(model.reminders.poz.toList(), QStringList{u"Ráno"_qs});
}

}  // namespace
