// Two copies of the program, each with a profile of its own, on one data folder: as two machines
// see a folder kept in step. The folder's watcher is the real one; its news comes with the event
// loop, and the settling goes by the fake clocks.

#include "../acquaintances/AcquaintanceFiles.h"
#include "../reminders/ReminderFiles.h"
#include "acquaintances/Sviatky.h"
#include "app/App.h"
#include "app/Main.h"
#include "platform/core/Registry.h"
#include "platform/fakes/TestPlatform.h"
#include "platform/gui/RecordList.h"
#include "reminders/Moznosti.h"
#include "reminders/Upozor.h"
#include "reminders/Zapisnik.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Kind = FakeDialogs::Kind;
using reminderfiles::daily;

QDateTime at(int h, int m, int s, int ms = 0) {
    return QDateTime(QDate(2027, 1, 4), QTime(h, m, s, ms));
}

struct Machine {
    TestPlatform tp;
    std::unique_ptr<App> app;

    void start(const QString& data) {
        tp.registry.createKey(regkeys::program);
        tp.registry.writeInteger(regkeys::program, regkeys::firstRunValue, 0);
        tp.registry.writeString(regkeys::program, regkeys::pathValue, data);
        tp.clock.set(at(12, 0, 0));
        app = std::make_unique<App>(tp.platform, QStringList{});
        app->createWindows();
        app->showMainWindow();
        QApplication::processEvents();
        tp.dialogs.clear();
    }
    ~Machine() {
        if (!app) return;
        app->upoz->hide();
        app->pozn->hide();
        app.reset();
    }

    void tickAt(const QDateTime& t) {
        // What the watcher has seen so far reaches the model.
        QApplication::processEvents();
        tp.clock.set(t);
        app->Form1->Timer1Timer();
    }
    // The tick's seconds from `from` on, for `seconds` seconds.
    void tickThrough(const QDateTime& from, int seconds) {
        for (int s = 0; s <= seconds; ++s) tickAt(from.addSecs(s));
    }

    Tpozn& list() { return *app->pozn; }
    void openList() { app->openReminderList(); }
    void add(const QString& text, const QString& time) {
        app->model.reminders.append(daily(text, time));
        app->model.remindersEdited(app->model.reminders.count() - 1);
    }
    void deleteFirst() {
        list().ListBox1->setCurrentRow(0);
        list().Button4Click();
    }
    QStringList lines() const {
        QStringList out;
        for (int i = 0; i < app->pozn->ListBox1->count(); ++i) out << app->pozn->ListBox1->text(i);
        return out;
    }
    QList<FakeDialogs::Shown> choices() const {
        QList<FakeDialogs::Shown> out;
        for (const auto& s : tp.dialogs.shown)
            if (s.kind == Kind::Choice) out.append(s);
        return out;
    }
};

class TwoMachines : public ::testing::Test {
protected:
    // Both machines anew, on a new folder holding records.
    void start(const QList<ReminderTable::Record>& records = {}) {
        second_.reset();
        first_.reset();
        first_ = std::make_unique<Machine>();
        second_ = std::make_unique<Machine>();
        data = first().tp.setUpProfile();
        reminderfiles::writeRecords(data, records);
        first().start(data);
        second().start(data);
    }
    void TearDown() override {
        second_.reset();
        first_.reset();
    }
    QStringList onDisk() const {
        ReminderTable t;
        t.load(data);
        return t.poz.toList();
    }

    QString data;
    std::unique_ptr<Machine> first_;
    std::unique_ptr<Machine> second_;
    Machine& first() { return *first_; }
    Machine& second() { return *second_; }
};

TEST_F(TwoMachines, AReminderSavedOnOneOpensAtItsSecondOnTheOther) {
    start();
    first().openList();
    first().add(QStringLiteral(u"Z prvého počítača"), QStringLiteral("12:00:10"));
    first().list().Button1Click();
    ASSERT_FALSE(first().list().isVisible());

    for (int s = 1; s < 10; ++s) {
        second().tickAt(at(12, 0, s));
        ASSERT_FALSE(second().app->upoz->isVisible()) << "opened early, at second " << s;
    }
    second().tickAt(at(12, 0, 10));
    EXPECT_TRUE(second().app->upoz->isVisible());
    EXPECT_EQ(second().app->upoz->Label1->text(), QStringLiteral(u"Z prvého počítača"));
    EXPECT_TRUE(second().tp.dialogs.texts(Kind::Choice).isEmpty());
    // The first one's own save opened nothing twice and asked nothing.
    first().tickThrough(at(12, 0, 1), 9);
    EXPECT_TRUE(first().app->upoz->isVisible());
    EXPECT_TRUE(first().tp.dialogs.shown.isEmpty());
}

TEST_F(TwoMachines, AListOpenWithoutChangesFollowsTheOtherMachine) {
    start({daily(QStringLiteral(u"Ráno"), QStringLiteral("08:00:00"))});
    second().openList();
    first().openList();
    first().add(QStringLiteral(u"Večer"), QStringLiteral("20:00:00"));
    first().list().Button1Click();
    second().tickThrough(at(12, 0, 1), 3);
    EXPECT_EQ(second().lines(), (QStringList{QStringLiteral(u"Ráno"), QStringLiteral(u"Večer")}));
    EXPECT_TRUE(second().tp.dialogs.shown.isEmpty());
}

// A record open in the editor does not move under it: the set from outside waits for the editor.
TEST_F(TwoMachines, ASetArrivingWhileTheEditorIsOpenWaitsForIt) {
    start({daily(QStringLiteral(u"Ráno"), QStringLiteral("08:00:00"))});
    second().openList();
    second().app->openReminderEditor(1);
    first().openList();
    first().add(QStringLiteral(u"Večer"), QStringLiteral("20:00:00"));
    first().list().Button1Click();
    second().tickThrough(at(12, 0, 1), 5);
    EXPECT_EQ(second().app->model.reminders.count(), 1);
    EXPECT_TRUE(second().tp.dialogs.shown.isEmpty());
    second().app->reminderEditor().closeForm();
    second().tickAt(at(12, 0, 7));
    EXPECT_EQ(second().lines(), (QStringList{QStringLiteral(u"Ráno"), QStringLiteral(u"Večer")}));
}

// A set arriving while the other list holds unsaved changes is offered, never merged: each way
// through the two questions ends with what was chosen, and nothing lost unasked.
TEST_F(TwoMachines, AChangeArrivingWhileTheListIsChangedIsAskedAbout) {
    struct Case {
        const char* name;
        QList<int> answers;  // while editing, then at the save
        QStringList list;    // what the second list shows afterwards
        QStringList files;
        bool open;  // the second list still open
    };
    const QString ráno = QStringLiteral(u"Ráno"), večer = QStringLiteral(u"Večer");
    const QList<Case> cases{
        {"load the new set", {0}, {ráno, večer}, {ráno, večer}, true},
        {"keep editing, then cancel the save", {1, 2}, {}, {ráno, večer}, true},
        {"keep editing, then load theirs at the save", {1, 0}, {ráno, večer}, {ráno, večer}, true},
        {"keep editing, then save mine over theirs", {1, 1}, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start({daily(ráno, QStringLiteral("08:00:00"))});
        second().openList();
        second().deleteFirst();
        ASSERT_TRUE(second().app->model.hasEdits(Model::Reminders));
        first().openList();
        first().add(večer, QStringLiteral("20:00:00"));
        first().list().Button1Click();

        second().tp.dialogs.chooseAnswers = c.answers;
        second().tickThrough(at(12, 0, 1), 5);
        ASSERT_EQ(second().choices().size(), 1) << "asked once, as the set settled";
        EXPECT_EQ(second().choices().front().buttons.size(), 2);
        EXPECT_TRUE(second().choices().front().text.contains(
            QStringLiteral(u"Počet pripomienok v súboroch: 2, v tomto okne: 0")))
            << second().choices().front().text.toStdString();
        if (c.answers.size() > 1) {
            second().list().Button1Click();
            ASSERT_EQ(second().choices().size(), 2) << "the save asks again";
            EXPECT_EQ(second().choices().back().buttons,
                      (QStringList{QStringLiteral(u"&Načítať ich"), QStringLiteral(u"Uložiť &moje"),
                                   QStringLiteral(u"&Zrušiť")}));
            EXPECT_EQ(second().choices().back().chosenDefault, 2) << "Enter changes nothing";
        }
        EXPECT_EQ(second().list().isVisible(), c.open);
        if (c.open) {
            EXPECT_EQ(second().lines(), c.list);
        }
        EXPECT_EQ(onDisk(), c.files);
    }
}

// Both save within the same second, the second without having seen the first's save: it is
// asked, and its answer decides; without an answer nothing is written.
TEST_F(TwoMachines, BothSavingWithinASecondLoseNothingUnasked) {
    for (int answer : {0, 1, 2}) {
        SCOPED_TRACE(answer);
        start();
        first().openList();
        second().openList();
        first().add(QStringLiteral(u"Prvý"), QStringLiteral("09:00:00"));
        second().add(QStringLiteral(u"Druhý"), QStringLiteral("10:00:00"));
        first().list().Button1Click();
        second().tp.clock.set(at(12, 0, 0, 500));
        second().tp.dialogs.chooseAnswers = {answer};
        second().list().Button1Click();
        ASSERT_EQ(second().choices().size(), 1);
        EXPECT_TRUE(second().choices().front().text.contains(
            QStringLiteral(u"v súboroch: 1, pri načítaní: 0, v tomto okne: 1")))
            << second().choices().front().text.toStdString();
        const QStringList expected = answer == 1 ? QStringList{QStringLiteral(u"Druhý")}
                                                 : QStringList{QStringLiteral(u"Prvý")};
        EXPECT_EQ(onDisk(), expected);
        EXPECT_EQ(second().list().isVisible(), answer != 1);
        if (answer != 1) {
            EXPECT_EQ(second().lines(), QStringList{answer == 0 ? QStringLiteral(u"Prvý")
                                                                : QStringLiteral(u"Druhý")});
        }
        // The first follows whatever was kept.
        first().tickThrough(at(12, 0, 1), 3);
        EXPECT_EQ(first().app->model.reminders.poz.toList(), expected);
        EXPECT_TRUE(first().tp.dialogs.shown.isEmpty());
    }
}

// The acquaintances' list asks the same two questions.
TEST_F(TwoMachines, TheAcquaintancesListAsksBeforeEitherSideIsLost) {
    start();
    acquaintancefiles::writeRecords(
        data, {acquaintancefiles::person(QStringLiteral(u"Jana"), QStringLiteral(u"Nová"))});
    second().app->openAcquaintanceList();
    ASSERT_EQ(second().app->sviat->ListBox1->count(), 1);
    second().app->sviat->ListBox1->setCurrentRow(0);
    second().app->sviat->Button3Click();  // deleted, not saved
    first().app->openAcquaintanceList();
    first().app->model.acquaintances.append(
        acquaintancefiles::person(QStringLiteral(u"Ján"), QStringLiteral(u"Starý")));
    first().app->model.acquaintancesEdited(1);
    first().app->sviat->Button5Click();

    second().tp.dialogs.chooseAnswers = {1, 1};  // keep editing, then save mine
    second().tickThrough(at(12, 0, 1), 5);
    EXPECT_EQ(second().app->sviat->ListBox1->count(), 0) << "not replaced unasked";
    second().app->sviat->Button5Click();
    ASSERT_EQ(second().choices().size(), 2);
    EXPECT_TRUE(second().choices().at(0).text.startsWith(QStringLiteral(u"Sviatky známych")));
    EXPECT_TRUE(second().choices().at(1).text.contains(
        QStringLiteral(u"Počet záznamov v súboroch: 2, pri načítaní: 1, v tomto okne: 0")))
        << second().choices().at(1).text.toStdString();
    EXPECT_FALSE(second().app->sviat->isVisible());
    AcquaintanceTable files;
    files.load(data);
    EXPECT_EQ(files.count(), 0);
    second().app->sviat->hide();
    first().app->sviat->hide();
}

}  // namespace
