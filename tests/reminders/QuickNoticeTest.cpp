#include "ReminderApp.h"
#include "reminders/Qn.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using Kind = FakeDialogs::Kind;

namespace {

const QString badTime = u"Chybné zadanie času!\nSprávne: (HH:MM)"_s;

QDateTime at(int day, int h, int m, int s, int ms = 0) {
    return QDateTime(QDate(2007, 3, day), QTime(h, m, s, ms));
}

class QuickNotice : public ReminderApp {
protected:
    TQuickNotice* dialog() { return app->QuickNotice; }

    // Types into the dialog as the user does and presses OK.
    void enter(const QString& text, const QString& time) {
        app->Form1->Rchlapoznmka1->trigger();
        dialog()->LabeledEdit1->setText(text);
        dialog()->LabeledEdit2->setText(time);
        dialog()->Button1->click();
    }

    // One tick at t; true when it opened the quick-reminder alert, which is then closed again so
    // that the next opening can be seen.
    bool tickOpens(const QDateTime& t) {
        tp.clock.set(t);
        app->Form1->Timer1Timer();
        const bool opened = app->upoz->isVisible();
        if (opened) app->upoz->SpeedButton3Click();
        return opened;
    }

    void TearDown() override {
        if (app) dialog()->hide();
        ReminderApp::TearDown();
    }
};

TEST_F(QuickNotice, Layout) {
    start();
    TQuickNotice* w = dialog();
    EXPECT_EQ(w->windowTitle(), u"Rýchle pridanie pripomienky"_s);
    EXPECT_EQ(w->size(), QSize(660, 51));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_NEAR(w->windowOpacity(), 210.0 / 255.0, 0.01);
    EXPECT_EQ(w->LabeledEdit1->geometry(), QRect(8, 24, 497, 21));
    EXPECT_EQ(w->LabeledEdit2->geometry(), QRect(512, 24, 65, 21));
    EXPECT_EQ(w->Button1->geometry(), QRect(584, 24, 73, 25));
    EXPECT_EQ(w->LabeledEdit1Label->text(), u"Pripomienka:"_s);
    EXPECT_EQ(w->LabeledEdit2Label->text(), u"Čas:"_s);
    EXPECT_EQ(w->LabeledEdit1Label->geometry().bottom() + 1 + 3, 24);
    EXPECT_EQ(w->Button1->text(), u"OK"_s);
    EXPECT_TRUE(w->Button1->isDefault());
    EXPECT_EQ(w->LabeledEdit1->maxLength(), 140);
}

TEST_F(QuickNotice, TrayMenuItemOpensTheDialogAndLeavesTheClockEnabled) {
    start();
    ASSERT_TRUE(app->Form1->Rchlapoznmka1->isEnabled());
    app->Form1->Rchlapoznmka1->trigger();
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(dialog()->geometry().topLeft(), QPoint((1024 - 660) / 2, (768 - 51) / 2));  // centred
    EXPECT_TRUE(app->Form1->isEnabled());
}

TEST_F(QuickNotice, FiresAtItsSecondOnceAndAgainTheNextDay) {
    start();
    tp.clock.set(at(5, 14, 0, 0));
    enter(u"Zavolať domov"_s, u"14:30"_s);
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(dialog()->LabeledEdit2->text(), u"14:30:00"_s);
    EXPECT_EQ(app->model.quickTime, u"14:30:00"_s);

    EXPECT_FALSE(tickOpens(at(5, 14, 29, 59)));
    tp.clock.set(at(5, 14, 30, 0, 300));
    app->Form1->Timer1Timer();
    ASSERT_TRUE(app->upoz->isVisible());
    EXPECT_EQ(app->upoz->Label1->text(), u"Zavolať domov"_s);
    EXPECT_EQ(app->upoz->Mode, 2);
    EXPECT_TRUE(app->upoz->SpeedButton3->isVisible());
    EXPECT_FALSE(app->upoz->SpeedButton1->isVisible());
    EXPECT_TRUE(app->Form1->isEnabled()) << "the quick alert leaves the clock window enabled";
    app->upoz->SpeedButton3Click();

    EXPECT_FALSE(tickOpens(at(5, 14, 30, 1)));
    // Nothing is cleared by firing: the next day at the same time it comes again.
    EXPECT_FALSE(tickOpens(at(6, 14, 29, 59)));
    EXPECT_TRUE(tickOpens(at(6, 14, 30, 0)));
    EXPECT_EQ(app->model.quickTime, u"14:30:00"_s);
}

// A late or doubled timer: the due second is handled exactly once.
TEST_F(QuickNotice, SkippedAndDoubledTicksOpenItOnce) {
    const struct {
        const char* name;
        QList<QDateTime> ticks;
    } patterns[] = {
        {"skipped", {at(5, 14, 29, 58, 980), at(5, 14, 30, 1, 10), at(5, 14, 30, 2, 10)}},
        {"doubled", {at(6, 14, 29, 59, 990), at(6, 14, 30, 0, 10), at(6, 14, 30, 0, 990)}},
    };
    start();
    enter(u"Čaj"_s, u"14:30"_s);
    for (const auto& p : patterns) {
        SCOPED_TRACE(p.name);
        int openings = 0;
        for (const QDateTime& t : p.ticks) openings += tickOpens(t);
        EXPECT_EQ(openings, 1);
    }
}

TEST_F(QuickNotice, BadTimesAreRefusedAndThePreviousOneStays) {
    start();
    enter(u"Prvá"_s, u"8:00"_s);
    ASSERT_EQ(app->model.quickTime, u"08:00:00"_s);
    const struct {
        QString typed;
        bool message;
    } refusals[] = {
        {QString(), false},
        {u"25:00"_s, true},
        {u"14"_s, true},
        {u"obed"_s, true},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.typed.toStdString());
        tp.dialogs.clear();
        enter(u"Druhá"_s, r.typed);
        EXPECT_TRUE(dialog()->isVisible()) << "the dialog stays open";
        EXPECT_EQ(dialog()->LabeledEdit2->text(), r.typed);
        EXPECT_EQ(app->model.quickTime, u"08:00:00"_s);
        EXPECT_EQ(app->model.quickText, u"Prvá"_s);
        if (r.message) {
            ASSERT_EQ(tp.dialogs.shown.size(), 1);
            EXPECT_EQ(tp.dialogs.shown[0].kind, Kind::Plain);
            EXPECT_EQ(tp.dialogs.shown[0].title, u"Tolvena 1.7"_s);
            EXPECT_EQ(tp.dialogs.shown[0].text, badTime);
        } else {
            EXPECT_TRUE(tp.dialogs.shown.isEmpty());
        }
    }
    EXPECT_TRUE(tickOpens(at(6, 8, 0, 0)));
    EXPECT_EQ(app->upoz->Label1->text(), u"Prvá"_s);
}

TEST_F(QuickNotice, NoQuickReminderNeverFires) {
    start();
    EXPECT_FALSE(tickOpens(at(5, 0, 0, 0)));
    EXPECT_FALSE(tickOpens(at(5, 0, 0, 1)));
}

TEST_F(QuickNotice, AnEmptyTextStillOpensTheAlert) {
    start();
    enter(QString(), u"13:00"_s);
    EXPECT_FALSE(dialog()->isVisible());
    tp.clock.set(at(5, 13, 0, 0));
    app->Form1->Timer1Timer();
    EXPECT_TRUE(app->upoz->isVisible());
    EXPECT_EQ(app->upoz->Label1->text(), QString());
}

TEST_F(QuickNotice, TheTextStaysOneLineOfAtMost140Characters) {
    start();
    app->Form1->Rchlapoznmka1->trigger();
    QLineEdit* text = dialog()->LabeledEdit1;
    text->insert(u"Kúpiť\nchlieb\r\na mlieko"_s);
    EXPECT_EQ(text->text(), u"Kúpiť chlieb a mlieko"_s);
    text->clear();
    QTest::keyClicks(text, QString(150, u'x'));
    EXPECT_EQ(text->text().size(), 140);
}

TEST_F(QuickNotice, EnterInAFieldPressesOk) {
    start();
    app->Form1->Rchlapoznmka1->trigger();
    dialog()->LabeledEdit1->setText(u"Lieky"_s);
    dialog()->LabeledEdit2->setText(u"21:15"_s);
    QTest::keyClick(dialog()->LabeledEdit2, Qt::Key_Return);
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(app->model.quickTime, u"21:15:00"_s);
    EXPECT_EQ(app->model.quickText, u"Lieky"_s);
}

TEST_F(QuickNotice, EscapeLeavesItSettingNothing) {
    start();
    app->Form1->Rchlapoznmka1->trigger();
    const QString timeBefore = app->model.quickTime;
    dialog()->LabeledEdit1->setText(u"Lieky"_s);
    dialog()->LabeledEdit2->setText(u"21:15"_s);
    QTest::keyClick(dialog()->LabeledEdit1, Qt::Key_Escape);
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(app->model.quickTime, timeBefore);
    EXPECT_TRUE(tp.dialogs.shown.isEmpty());
}

}  // namespace
