// The once-a-second tick and the start-up pass, driven by the fake clock.

#include "MainSession.h"

#include "reminders/Qn.h"

#include <QCoreApplication>
#include <QLabel>
#include <functional>
#include <gtest/gtest.h>

namespace {

class TickTest : public ::testing::Test {
protected:
    MainSession s;
    void SetUp() override {
        s.setUpProfile();
        s.at(dt(2007, 3, 5, 7, 0, 0));  // a Monday
    }
};

TEST_F(TickTest, KindOneOpensAtItsSecondAndNotOneSecondLater) {
    s.writeReminders(
        {ReminderRow{.poz = QStringLiteral(u"Káva"), .time = QStringLiteral(u"07:30:00")}});
    s.start();
    s.tickAt(dt(2007, 3, 5, 7, 29, 59));
    EXPECT_EQ(s.openings(1), 0);
    EXPECT_FALSE(s.app->upoz->isVisible());
    s.tickAt(dt(2007, 3, 5, 7, 30, 0, 400));
    EXPECT_EQ(s.openings(1), 1);
    EXPECT_TRUE(s.app->upoz->isVisible());
    EXPECT_EQ(s.app->upoz->Label1->text(), QStringLiteral(u"Káva"));
    EXPECT_EQ(s.app->upoz->RecordNo, 1);
    s.tickAt(dt(2007, 3, 5, 7, 30, 1, 400));
    EXPECT_EQ(s.openings(1), 1);
}

// A timer that fires late or twice: every second between two ticks is handled exactly once.
struct TickPattern {
    const char* name;
    QList<QDateTime> ticks;
    int expectedOpenings;
};

void PrintTo(const TickPattern& p, std::ostream* os) { *os << p.name; }

class TickPatternTest : public ::testing::TestWithParam<TickPattern> {};

TEST_P(TickPatternTest, DueSecondIsHandledOnce) {
    MainSession s;
    s.setUpProfile();
    s.at(dt(2007, 3, 5, 7, 0, 0));
    s.writeReminders({ReminderRow{.time = QStringLiteral(u"08:00:00")}});
    s.start();
    for (const QDateTime& t : GetParam().ticks) {
        s.tickAt(t);
        s.dismissAll();
    }
    EXPECT_EQ(s.openings(1), GetParam().expectedOpenings);
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, TickPatternTest,
    ::testing::Values(
        TickPattern{"OnTime",
                    {dt(2007, 3, 5, 7, 59, 59), dt(2007, 3, 5, 8, 0, 0), dt(2007, 3, 5, 8, 0, 1)},
                    1},
        // x.98 then (x+2).01: the second in between had no tick of its own.
        TickPattern{"LateTimerSkipsTheSecond",
                    {dt(2007, 3, 5, 7, 59, 58, 980), dt(2007, 3, 5, 8, 0, 1, 10),
                     dt(2007, 3, 5, 8, 0, 2, 10)},
                    1},
        TickPattern{"TwoTicksInTheDueSecond",
                    {dt(2007, 3, 5, 7, 59, 59, 990), dt(2007, 3, 5, 8, 0, 0, 10),
                     dt(2007, 3, 5, 8, 0, 0, 990)},
                    1},
        TickPattern{
            "SixtySecondGapIsCaughtUp", {dt(2007, 3, 5, 7, 59, 5), dt(2007, 3, 5, 8, 0, 5)}, 1},
        // A longer gap (sleep, a stopped process) shows what fell into it, once.
        TickPattern{"SixtyOneSecondGapShowsItAsMissed",
                    {dt(2007, 3, 5, 7, 59, 4), dt(2007, 3, 5, 8, 0, 5), dt(2007, 3, 5, 8, 0, 6)},
                    1},
        TickPattern{"FirstTickLongAfterTheStartShowsItAsMissed", {dt(2007, 3, 5, 8, 0, 1)}, 1},
        // Set back by an hour: the due second comes round again, but it was shown today.
        TickPattern{"ClockSetBackwards",
                    {dt(2007, 3, 5, 8, 0, 0), dt(2007, 3, 5, 8, 0, 1), dt(2007, 3, 5, 7, 0, 1),
                     dt(2007, 3, 5, 7, 59, 59), dt(2007, 3, 5, 8, 0, 0), dt(2007, 3, 5, 8, 0, 1)},
                    1},
        // The next day it is due again.
        TickPattern{"ClockSetBackwardsThenTheNextDay",
                    {dt(2007, 3, 5, 8, 0, 0), dt(2007, 3, 5, 7, 0, 1), dt(2007, 3, 5, 8, 0, 1),
                     dt(2007, 3, 6, 7, 59, 59), dt(2007, 3, 6, 8, 0, 0)},
                    2},
        TickPattern{"ClockSetBackwardsPastTheDueSecond",
                    {dt(2007, 3, 5, 8, 0, 5), dt(2007, 3, 5, 7, 59, 59), dt(2007, 3, 5, 8, 0, 0)},
                    1},
        TickPattern{"SameSecondRepeatedManyTimes",
                    {dt(2007, 3, 5, 8, 0, 0, 1), dt(2007, 3, 5, 8, 0, 0, 2),
                     dt(2007, 3, 5, 8, 0, 0, 3), dt(2007, 3, 5, 8, 0, 0, 999)},
                    1}),
    [](const auto& info) { return std::string(info.param.name); });

// A skipped tick over midnight: each second is tested with its own date, so a Sunday reminder at
// 23:59:59 and a Monday reminder at 00:00:00 both open.
TEST_F(TickTest, CaughtUpSecondsUseTheirOwnDate) {
    s.at(dt(2007, 3, 4, 23, 0, 0));
    s.writeReminders({ReminderRow{.kind = QStringLiteral(u"2"),
                                  .time = QStringLiteral(u"23:59:59"),
                                  .d = QStringLiteral(u"1")},
                      ReminderRow{.kind = QStringLiteral(u"2"),
                                  .time = QStringLiteral(u"00:00:00"),
                                  .d = QStringLiteral(u"2")}});
    s.start();
    s.tickAt(dt(2007, 3, 4, 23, 59, 58));
    s.tickAt(dt(2007, 3, 5, 0, 0, 1));
    s.dismissAll();
    EXPECT_EQ(s.openings(1), 1);
    EXPECT_EQ(s.openings(2), 1);
    EXPECT_EQ(s.form().Label2->text(), QStringLiteral(u"5.3.2007"));
    EXPECT_EQ(s.form().Label3->text(), QStringLiteral(u"Pondelok"));
    EXPECT_EQ(s.form().CurDay, 5);
}

TEST_F(TickTest, LabelsShowTheSecondsTimeDateAndWeekday) {
    s.start();
    struct Case {
        QDateTime at;
        const char16_t* time;
        const char16_t* date;
        const char16_t* weekday;
    };
    const Case cases[] = {
        {dt(2007, 3, 5, 9, 5, 7), u"09:05:07", u"5.3.2007", u"Pondelok"},
        {dt(2007, 3, 6, 0, 0, 0), u"00:00:00", u"6.3.2007", u"Utorok"},
        {dt(2007, 3, 8, 12, 0, 0), u"12:00:00", u"8.3.2007", u"Štvrtok"},
        {dt(2007, 3, 10, 23, 59, 59), u"23:59:59", u"10.3.2007", u"Sobota"},
        {dt(2007, 3, 11, 8, 0, 0), u"08:00:00", u"11.3.2007", u"Nedeľa"},
        {dt(2010, 12, 31, 8, 0, 0), u"08:00:00", u"31.12.2010", u"Piatok"},
    };
    for (const Case& c : cases) {
        s.tickAt(c.at);
        EXPECT_EQ(s.form().Label1->text(), QString::fromUtf16(c.time))
            << c.at.toString().toStdString();
        EXPECT_EQ(s.form().Label2->text(), QString::fromUtf16(c.date));
        EXPECT_EQ(s.form().Label3->text(), QString::fromUtf16(c.weekday));
    }
}

TEST_F(TickTest, BlinkAlternatesWithEverySecondHandled) {
    s.start();
    QDateTime t = dt(2007, 3, 5, 10, 0, 0);
    for (int tick = 1; tick <= 6; ++tick) {
        s.tickAt(t);
        EXPECT_EQ(s.app->upoz->isRed(), tick % 2 == 1) << "tick " << tick;
        // A second tick within the same second changes nothing.
        s.tickAt(t.addMSecs(500));
        EXPECT_EQ(s.app->upoz->isRed(), tick % 2 == 1) << "doubled tick " << tick;
        t = t.addSecs(1);
    }
}

TEST_F(TickTest, SeveralDueInOneSecondOpenInRecordOrderEachInTurn) {
    s.writeReminders({ReminderRow{.poz = QStringLiteral(u"Prvá")},
                      ReminderRow{.poz = QStringLiteral(u"Druhá")}});
    s.start();
    s.tickAt(dt(2007, 3, 5, 8, 0, 0));
    EXPECT_EQ(s.app->upoz->RecordNo, 1);
    EXPECT_EQ(s.app->upoz->Label1->text(), QStringLiteral(u"Prvá"));
    EXPECT_EQ(s.app->upoz->Label3->text(), QStringLiteral(u"Ďalšie v poradí: 1"));
    EXPECT_EQ(s.dismissAll(), (QStringList{QStringLiteral(u"Prvá"), QStringLiteral(u"Druhá")}));
    EXPECT_EQ(s.openings(1), 1);
    EXPECT_EQ(s.openings(2), 1);
}

TEST_F(TickTest, FiveRemindersAndTwoBirthdaysDueTogetherAreEachSeen) {
    QList<ReminderRow> rows;
    for (int i = 1; i <= 5; ++i)
        rows << ReminderRow{.poz = QStringLiteral(u"Pripomienka %1").arg(i),
                            .zvuk = QStringLiteral(u"0")};
    s.writeReminders(rows);
    s.writePeople({PersonRow{}, PersonRow{.mena = QStringLiteral(u"Ján")}});
    s.start();
    s.tickAt(dt(2007, 3, 5, 8, 0, 0));
    EXPECT_EQ(s.app->upoz->Label3->text(), QStringLiteral(u"Ďalšie v poradí: 4"));
    EXPECT_EQ(s.app->narod->Label5->text(), QStringLiteral(u"Ďalšie v poradí: 1"));
    const QStringList seen = s.dismissAll();
    EXPECT_EQ(seen,
              (QStringList{QStringLiteral(u"Pripomienka 1"), QStringLiteral(u"Pripomienka 2"),
                           QStringLiteral(u"Pripomienka 3"), QStringLiteral(u"Pripomienka 4"),
                           QStringLiteral(u"Pripomienka 5"), QStringLiteral(u"Ľudmila Šťastná"),
                           QStringLiteral(u"Ján Šťastná")}));
}

// A time format without seconds: the stored text matches for a whole minute, and what is due
// opens once, at its first second.
TEST_F(TickTest, AFormatWithoutSecondsOpensOncePerMinute) {
    s.tp.timeFormat =
        TimeFormat(QStringLiteral(u"kl. %H.%M"), QLatin1Char('.'), QString(), QString());
    s.writeReminders({ReminderRow{.time = QStringLiteral(u"kl. 08.00")}});
    s.writePeople({PersonRow{.c1 = QStringLiteral(u"kl. 08.00")}});
    s.start();
    int seen = 0;
    for (QDateTime t = dt(2007, 3, 5, 7, 59, 58); t <= dt(2007, 3, 5, 8, 1, 1); t = t.addSecs(1)) {
        s.tickAt(t);
        seen += static_cast<int>(s.dismissAll().size());
    }
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(s.openings(1), 1);
}

TEST_F(TickTest, TheStartsOwnSecondIsHandledByTheFirstTick) {
    s.writeReminders({ReminderRow{}});
    s.at(dt(2007, 3, 5, 8, 0, 0, 10));
    s.start();
    s.tickAt(dt(2007, 3, 5, 8, 0, 1, 10));
    EXPECT_EQ(s.openings(1), 1);
    EXPECT_TRUE(s.app->upoz->Label2->isHidden());  // on time, not missed
}

TEST_F(TickTest, WhatFellIntoAGapOpensMarkedAsMissed) {
    s.writeReminders({ReminderRow{.poz = QStringLiteral(u"Porada")}});
    s.writePeople({PersonRow{.c1 = QStringLiteral(u"08:01:00")}});
    s.start();
    s.tickAt(dt(2007, 3, 5, 7, 59, 0));
    s.tickAt(dt(2007, 3, 5, 8, 5, 0));  // five minutes asleep
    ASSERT_TRUE(s.app->upoz->isVisible());
    EXPECT_EQ(s.app->upoz->Label1->text(), QStringLiteral(u"Porada"));
    EXPECT_TRUE(s.app->upoz->Label2->isVisibleTo(s.app->upoz));
    EXPECT_EQ(s.app->upoz->Label2->text(), QStringLiteral(u"zmeškané o 08:00:00"));
    ASSERT_TRUE(s.app->narod->isVisible());
    EXPECT_EQ(s.app->narod->Label4->text(), QStringLiteral(u"zmeškané o 08:01:00"));
    EXPECT_EQ(s.dismissAll().size(), 2);
    s.tickAt(dt(2007, 3, 5, 8, 5, 1));
    EXPECT_EQ(s.dismissAll().size(), 0);
}

// The clock set back by ten minutes, then on past where it was: a reminder, the quick reminder
// and an anniversary each open once, and nothing is missed on the way.
TEST_F(TickTest, AClockSetBackShowsNothingTwice) {
    s.writeReminders(
        {ReminderRow{.poz = QStringLiteral(u"Porada")},
         ReminderRow{.poz = QStringLiteral(u"Obed"), .time = QStringLiteral(u"08:03:00")}});
    s.writePeople({PersonRow{.c1 = QStringLiteral(u"08:00:01")}});
    s.start();
    s.app->model.quickText = QStringLiteral(u"Zavolať");
    s.app->model.quickTime = QStringLiteral(u"08:00:02");
    QStringList seen;
    auto run = [&](const QDateTime& from, const QDateTime& to) {
        for (QDateTime t = from; t <= to; t = t.addSecs(1)) {
            s.tickAt(t);
            seen << s.dismissAll();
        }
    };
    run(dt(2007, 3, 5, 7, 59, 58), dt(2007, 3, 5, 8, 1, 0));
    run(dt(2007, 3, 5, 7, 51, 0), dt(2007, 3, 5, 8, 4, 0));
    EXPECT_EQ(seen, (QStringList{QStringLiteral(u"Porada"), QStringLiteral(u"Ľudmila Šťastná"),
                                 QStringLiteral(u"Zavolať"), QStringLiteral(u"Obed")}));
}

TEST_F(TickTest, AnniversaryIsAnnouncedAtItsSecondOnce) {
    // Birthday on 10 May, announced a week before at 8:00.
    s.writePeople({PersonRow{.dni = QStringLiteral(u"10"),
                             .mesiace = QStringLiteral(u"5"),
                             .v1 = QStringLiteral(u"2")}});
    s.at(dt(2007, 5, 3, 7, 0, 0));
    s.start();
    s.tickAt(dt(2007, 5, 3, 7, 59, 59));
    EXPECT_FALSE(s.app->narod->isVisible());
    // A late timer skips 08:00:00; the announcement still comes.
    s.tickAt(dt(2007, 5, 3, 8, 0, 1));
    ASSERT_TRUE(s.app->narod->isVisible());
    EXPECT_EQ(s.app->narod->Label1->text(), QStringLiteral(u"Ľudmila Šťastná"));
    EXPECT_EQ(s.app->narod->Label2->text(), QStringLiteral(u"má o týždeň"));
    EXPECT_EQ(s.app->narod->Label3->text(), QStringLiteral(u"NARODENINY"));
}

// Days ahead are counted with the month lengths of the year being computed: a program started in
// 2007 that runs into 2008 still finds 29 February.
TEST_F(TickTest, DaysAheadUseTheYearOfTheTick) {
    s.at(dt(2007, 12, 31, 23, 0, 0));
    s.start();
    struct Case {
        QDateTime at;
        int n;
        const char16_t* key;
    };
    const Case cases[] = {
        {dt(2008, 2, 28, 9, 0, 0), 1, u"29.2"},  {dt(2007, 2, 28, 9, 0, 0), 1, u"1.3"},
        {dt(2008, 2, 20, 9, 0, 0), 14, u"5.3"},  {dt(2100, 2, 28, 9, 0, 0), 1, u"1.3"},
        {dt(2000, 2, 28, 9, 0, 0), 1, u"29.2"},  {dt(2007, 12, 25, 9, 0, 0), 7, u"1.1"},
        {dt(2007, 12, 20, 9, 0, 0), 14, u"3.1"}, {dt(2007, 1, 30, 9, 0, 0), 1, u"31.1"},
        {dt(2007, 1, 31, 9, 0, 0), 1, u"1.2"},   {dt(2007, 11, 18, 9, 0, 0), 14, u"2.12"},
    };
    for (const Case& c : cases) {
        s.tickAt(c.at);
        EXPECT_EQ(s.form().ZaXDni(c.n), QString::fromUtf16(c.key)) << c.at.toString().toStdString();
    }
}

TEST_F(TickTest, BirthdayKeyJoinsDayAndMonth) {
    s.writePeople({PersonRow{.dni = QStringLiteral(u"24"), .mesiace = QStringLiteral(u"6")},
                   PersonRow{.dni = QStringLiteral(u"1"), .mesiace = QStringLiteral(u"1")}});
    s.start();
    EXPECT_EQ(s.form().spojnar(0), QStringLiteral(u"24.6"));
    EXPECT_EQ(s.form().spojnar(1), QStringLiteral(u"1.1"));
}

TEST_F(TickTest, NoTickBeforeTheFolderIsKnown) {
    MainSession fresh;  // no profile: a first run
    fresh.start();
    EXPECT_FALSE(fresh.form().Timer1->isActive());
}

TEST_F(TickTest, AFailingSoundIsReportedOnceAndTheRestOfItsSecondStillOpens) {
    s.writeReminders(
        {ReminderRow{.poz = QStringLiteral(u"Prvá")}, ReminderRow{.poz = QStringLiteral(u"Druhá")},
         ReminderRow{.poz = QStringLiteral(u"Tretia"), .time = QStringLiteral(u"08:00:01")}});
    s.writePeople({PersonRow{}});
    s.tp.mediaPlayer.failing.insert(MainSession::soundOf(1));
    s.start();
    s.tickAt(dt(2007, 3, 5, 7, 59, 59));
    // A late tick: 08:00:00 and 08:00:01 both come now; the first reminder's sound fails.
    s.tickAt(dt(2007, 3, 5, 8, 0, 1));
    EXPECT_FALSE(s.app->upoz->PlaySound);
    EXPECT_EQ(s.app->upoz->Label1->text(), QStringLiteral(u"Prvá"));
    EXPECT_TRUE(s.app->narod->isVisible());
    const QStringList seen = s.dismissAll();
    EXPECT_EQ(s.tp.dialogs.texts(FakeDialogs::Kind::Error).size(), 1);
    EXPECT_EQ(seen, (QStringList{QStringLiteral(u"Prvá"), QStringLiteral(u"Druhá"),
                                 QStringLiteral(u"Tretia"), QStringLiteral(u"Ľudmila Šťastná")}));
    s.tickAt(dt(2007, 3, 5, 8, 0, 1, 500));
    EXPECT_EQ(s.dismissAll().size(), 0);
    EXPECT_EQ(s.tp.dialogs.texts(FakeDialogs::Kind::Error).size(), 1);
}

TEST_F(TickTest, ATickWhileTheWindowsAreStillBeingCreatedWaitsForThem) {
    // The acquaintance files disagree, so their window warns while it is created; the box's loop
    // lets the tick in before the later windows exist.
    s.writeReminders({ReminderRow{}});
    s.writePeople({PersonRow{}});
    writeLines(s.data + QStringLiteral("/data_mena/men.dat"), {});
    int ticksDuringTheWarning = 0;
    s.tp.dialogs.whileShown = [&](const FakeDialogs::Shown& shown) {
        if (shown.kind != FakeDialogs::Kind::Warning) return;
        s.tickAt(dt(2007, 3, 5, 8, 0, 0));
        ++ticksDuringTheWarning;
    };
    s.start();
    EXPECT_EQ(ticksDuringTheWarning, 1);
    EXPECT_EQ(s.openings(1), 0);  // nothing was handled before the windows existed
    s.tp.dialogs.whileShown = nullptr;
    s.tickAt(dt(2007, 3, 6, 8, 0, 0));
    EXPECT_EQ(s.openings(1), 1);
}

TEST_F(TickTest, TheClockGoesOnWhileTheTicksErrorReportIsOpen) {
    s.writeReminders({ReminderRow{}});  // 08:00:00, with a sound that cannot be opened
    s.tp.mediaPlayer.failing.insert(MainSession::soundOf(1));
    s.start();
    s.at(dt(2007, 3, 5, 7, 59, 59));
    // The real timer, so that Qt's own rule holds (no timeout while its handler still runs),
    // but one that is due at every turn of the loop rather than after a second of real time.
    s.form().Timer1->setInterval(0);
    const auto turnTheLoop = [](const std::function<bool()>& done) {
        for (int turn = 0; turn < 50 && !done(); ++turn) QCoreApplication::processEvents();
    };
    QString clockWhileTheBoxIsOpen;
    s.tp.dialogs.whileShown = [&](const FakeDialogs::Shown& shown) {
        if (shown.kind != FakeDialogs::Kind::Error) return;
        s.at(dt(2007, 3, 5, 8, 0, 5));
        // The report's own modal loop.
        turnTheLoop([&] { return s.form().Label1->text() == QStringLiteral("08:00:05"); });
        clockWhileTheBoxIsOpen = s.form().Label1->text();
    };
    s.at(dt(2007, 3, 5, 8, 0, 0));
    turnTheLoop([&] { return !clockWhileTheBoxIsOpen.isEmpty(); });
    EXPECT_EQ(s.tp.dialogs.texts(FakeDialogs::Kind::Error).size(), 1);
    EXPECT_EQ(clockWhileTheBoxIsOpen, QStringLiteral("08:00:05"));
}

// --- the start-up pass ---

struct AfterStartCase {
    const char* name;
    ReminderRow row;
    bool shown;
};

void PrintTo(const AfterStartCase& c, std::ostream* os) { *os << c.name; }

class AfterStartTest : public ::testing::TestWithParam<AfterStartCase> {};

ReminderRow after(QString kind, QString ps = QStringLiteral(u"1")) {
    ReminderRow r;
    r.kind = std::move(kind);
    r.ps = std::move(ps);
    r.time = QStringLiteral(u"03:00:00");  // any time of day: the pass does not look at it
    return r;
}

ReminderRow with(ReminderRow r, void (*change)(ReminderRow&)) {
    change(r);
    return r;
}

TEST_P(AfterStartTest, ShownOnMondayFifthOfMarch) {
    MainSession s;
    s.setUpProfile();
    s.at(dt(2007, 3, 5, 15, 17, 0));  // Monday 5 March
    s.writeReminders({GetParam().row});
    s.start();
    EXPECT_EQ(s.app->upoz->isVisible(), GetParam().shown);
    EXPECT_EQ(s.openings(1), GetParam().shown ? 1 : 0);
    if (GetParam().shown) {
        EXPECT_EQ(s.app->upoz->RecordNo, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AfterStartTest,
    ::testing::Values(AfterStartCase{"EveryDay", after(QStringLiteral(u"1")), true},
                      AfterStartCase{"EveryDayNotMarked",
                                     after(QStringLiteral(u"1"), QStringLiteral(u"0")), false},
                      AfterStartCase{"Monday",
                                     with(after(QStringLiteral(u"2")),
                                          [](ReminderRow& r) { r.d = QStringLiteral(u"2"); }),
                                     true},
                      AfterStartCase{"Tuesday",
                                     with(after(QStringLiteral(u"2")),
                                          [](ReminderRow& r) { r.d = QStringLiteral(u"3"); }),
                                     false},
                      AfterStartCase{"MondayNotMarked",
                                     with(after(QStringLiteral(u"2"), QStringLiteral(u"0")),
                                          [](ReminderRow& r) { r.d = QStringLiteral(u"2"); }),
                                     false},
                      AfterStartCase{"FifthOfMarch",
                                     with(after(QStringLiteral(u"3")),
                                          [](ReminderRow& r) {
                                              r.d_m = QStringLiteral(u"4");
                                              r.m = QStringLiteral(u"2");
                                          }),
                                     true},
                      AfterStartCase{"SixthOfMarch",
                                     with(after(QStringLiteral(u"3")),
                                          [](ReminderRow& r) {
                                              r.d_m = QStringLiteral(u"5");
                                              r.m = QStringLiteral(u"2");
                                          }),
                                     false},
                      AfterStartCase{"WorkDay",
                                     with(after(QStringLiteral(u"4")),
                                          [](ReminderRow& r) { r.vt = QStringLiteral(u"týždeň"); }),
                                     true},
                      AfterStartCase{"Weekend",
                                     with(after(QStringLiteral(u"4")),
                                          [](ReminderRow& r) { r.vt = QStringLiteral(u"víkend"); }),
                                     false},
                      AfterStartCase{"WorkDayNotMarked",
                                     with(after(QStringLiteral(u"4"), QStringLiteral(u"0")),
                                          [](ReminderRow& r) { r.vt = QStringLiteral(u"týždeň"); }),
                                     false},
                      AfterStartCase{"Inactive",
                                     with(after(QStringLiteral(u"1")),
                                          [](ReminderRow& r) { r.aktivne = QStringLiteral(u"0"); }),
                                     false},
                      AfterStartCase{"KindZero", after(QStringLiteral(u"0")), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickTest, PassShowsEachInTurn) {
    s.writeReminders({after(QStringLiteral(u"1")), ReminderRow{.poz = QStringLiteral(u"Nie")},
                      with(after(QStringLiteral(u"1")),
                           [](ReminderRow& r) { r.poz = QStringLiteral(u"Posledná"); })});
    s.start();
    EXPECT_EQ(s.app->upoz->RecordNo, 1);
    EXPECT_EQ(s.dismissAll(),
              (QStringList{QStringLiteral(u"Pripomienka"), QStringLiteral(u"Posledná")}));
    EXPECT_EQ(s.openings(2), 0);
}

TEST_F(TickTest, PassGoesOnPastAReminderWhoseSoundFails) {
    s.writeReminders({after(QStringLiteral(u"1")),
                      with(after(QStringLiteral(u"1")),
                           [](ReminderRow& r) { r.poz = QStringLiteral(u"Druhá"); })});
    s.writePeople({PersonRow{.postart = QStringLiteral(u"1")}});
    s.tp.mediaPlayer.failing.insert(MainSession::soundOf(1));
    s.at(dt(2007, 3, 5, 15, 17, 0));
    s.start();
    EXPECT_EQ(s.dismissAll(), (QStringList{QStringLiteral(u"Pripomienka"), QStringLiteral(u"Druhá"),
                                           QStringLiteral(u"Ľudmila Šťastná")}));
    EXPECT_EQ(s.tp.dialogs.texts(FakeDialogs::Kind::Error).size(), 1);
}

TEST_F(TickTest, PassFillsTheLabelsAndLoadsTheTable) {
    s.writeReminders({ReminderRow{}, ReminderRow{}});
    s.at(dt(2007, 3, 10, 6, 7, 8));
    s.start();
    EXPECT_EQ(s.form().Label1->text(), QStringLiteral(u"06:07:08"));
    EXPECT_EQ(s.form().Label2->text(), QStringLiteral(u"10.3.2007"));
    EXPECT_EQ(s.form().Label3->text(), QStringLiteral(u"Sobota"));
    EXPECT_EQ(s.app->model.reminders.count(), 2);
}

// The program's own start: the clock comes up first, and the windows no start shows and the pass
// with the loads of both tables come after its first paint; "/min" is decided after the pass, by
// what the pass showed.
struct DeferredCase {
    const char* name;
    QStringList arguments;
    bool somethingDue;
    bool toTray;
};

void PrintTo(const DeferredCase& c, std::ostream* os) { *os << c.name; }

class DeferredPassTest : public ::testing::TestWithParam<DeferredCase> {};

TEST_P(DeferredPassTest, RunsAfterTheFirstPaint) {
    const DeferredCase& c = GetParam();
    MainSession s;
    s.setUpProfile();
    s.at(dt(2007, 3, 5, 6, 7, 8));
    ReminderRow r;
    r.ps = c.somethingDue ? QStringLiteral(u"1") : QStringLiteral(u"0");
    s.writeReminders({r});
    PersonRow p;
    p.postart = c.somethingDue ? QStringLiteral(u"1") : QStringLiteral(u"0");
    s.writePeople({p});
    s.app = std::make_unique<App>(s.tp.platform, c.arguments);
    s.app->passAfterFirstPaint = true;
    s.app->createWindows();
    s.app->showMainWindow();
    EXPECT_EQ(s.form().Label1->text(), QStringLiteral(u"06:07:08"));
    EXPECT_EQ(s.app->pozn, nullptr);
    EXPECT_EQ(s.app->sviat, nullptr);

    s.form().FormPaint();
    QApplication::processEvents();
    EXPECT_EQ(s.app->model.reminders.count(), 1);
    EXPECT_EQ(s.app->model.acquaintances.count(), 1);
    EXPECT_EQ(s.app->upoz->isVisible(), c.somethingDue);
    EXPECT_EQ(s.app->narod->isVisible(), c.somethingDue);
    EXPECT_EQ(s.tp.trayIcon.shown, c.toTray);
    EXPECT_EQ(s.form().isVisible(), !c.toTray);
    EXPECT_TRUE(s.tp.dialogs.shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Starts, DeferredPassTest,
    ::testing::Values(DeferredCase{"Plain", {}, true, false},
                      DeferredCase{"MinNothingDue", {QStringLiteral(u"/min")}, false, true},
                      DeferredCase{"MinSomethingDue", {QStringLiteral(u"/min")}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickTest, FirstRunMakesTheLaterWindowsAfterTheFirstPaint) {
    MainSession fresh;
    fresh.app = std::make_unique<App>(fresh.tp.platform, QStringList());
    fresh.app->passAfterFirstPaint = true;
    fresh.app->createWindows();
    fresh.app->showMainWindow();
    EXPECT_FALSE(fresh.app->windowsCreated);
    fresh.form().FormPaint();
    QApplication::processEvents();
    ASSERT_TRUE(fresh.app->windowsCreated);
    EXPECT_FALSE(fresh.app->pozn->isVisible());
    EXPECT_FALSE(fresh.app->model.folderKnown());
}

TEST_F(TickTest, AWayInBeforeTheFirstPaintMakesTheLaterWindows) {
    s.app = std::make_unique<App>(s.tp.platform, QStringList());
    s.app->passAfterFirstPaint = true;
    s.app->createWindows();
    s.app->showMainWindow();
    s.form().SpeedButton1Click();
    ASSERT_TRUE(s.app->windowsCreated);
    EXPECT_TRUE(s.app->pozn->isVisible());
}

TEST_F(TickTest, FirstRunPassFillsOnlyTheLabels) {
    MainSession fresh;
    fresh.at(dt(2007, 3, 5, 6, 7, 8));
    fresh.start();
    EXPECT_EQ(fresh.form().Label1->text(), QStringLiteral(u"06:07:08"));
    EXPECT_EQ(fresh.form().Label3->text(), QStringLiteral(u"Pondelok"));
    EXPECT_FALSE(fresh.app->model.folderKnown());
    EXPECT_EQ(fresh.app->model.reminders.count(), 0);
}

TEST_F(TickTest, PassRunsOnceAlsoWhenTheWindowComesBackFromTheTray) {
    s.writeReminders({after(QStringLiteral(u"1"))});
    s.start();
    EXPECT_EQ(s.openings(1), 1);
    s.app->upoz->closeForm();
    s.form().showMinimized();
    QApplication::processEvents();
    s.form().restoreApplication();
    QApplication::processEvents();
    EXPECT_EQ(s.openings(1), 1);
    EXPECT_FALSE(s.app->upoz->isVisible());
}

TEST_F(TickTest, PassHidesTheTaskbarClockOnlyWithTheOption) {
    for (bool on : {true, false}) {
        MainSession t;
        t.setUpProfile();
        t.writeSettings(on ? QStringLiteral("[hod]\r\nhod=1\r\n")
                           : QStringLiteral("[hod]\r\nhod=0\r\n"));
        t.create();
        t.clearClockCalls();
        t.app->showMainWindow();
        EXPECT_EQ(t.clockCalls(), on ? QList<bool>{false} : QList<bool>{}) << "option " << on;
    }
}

TEST_F(TickTest, AnUnreadableColumnFileIsNamedAndThePassGoesOn) {
    s.writeReminders({after(QStringLiteral(u"1"))});
    s.writePeople({PersonRow{.postart = QStringLiteral(u"1")}});
    QFile::remove(s.data + QStringLiteral("/data_pozn/vt.dat"));
    QDir().mkdir(s.data + QStringLiteral("/data_pozn/vt.dat"));  // a folder where a file belongs
    s.start();
    const QStringList warnings = s.tp.dialogs.texts(FakeDialogs::Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(QStringLiteral("vt.dat")));
    EXPECT_TRUE(s.tp.dialogs.texts(FakeDialogs::Kind::Error).isEmpty());
    EXPECT_TRUE(s.form().isVisible());
    // The other columns are in: the reminder and the anniversary are shown after start.
    EXPECT_EQ(s.openings(1), 1);
    EXPECT_TRUE(s.app->narod->isVisible());
}

struct AnniversaryCase {
    const char* name;
    PersonRow person;
    bool shown;
    const char16_t* how;
    const char16_t* what;
};

void PrintTo(const AnniversaryCase& c, std::ostream* os) { *os << c.name; }

class AfterStartAnniversaryTest : public ::testing::TestWithParam<AnniversaryCase> {};

PersonRow person(void (*change)(PersonRow&)) {
    PersonRow p;
    p.postart = QStringLiteral(u"1");
    p.c1 = QStringLiteral(u"23:00:00");  // whatever c1 holds
    change(p);
    return p;
}

TEST_P(AfterStartAnniversaryTest, AnnouncedAtStart) {
    MainSession s;
    s.setUpProfile();
    s.at(dt(2007, 3, 5, 10, 0, 0));
    s.writePeople({GetParam().person});
    s.start();
    ASSERT_EQ(s.app->narod->isVisible(), GetParam().shown);
    if (!GetParam().shown) return;
    EXPECT_EQ(s.app->narod->Label1->text(), QStringLiteral(u"Ľudmila Šťastná"));
    EXPECT_EQ(s.app->narod->Label2->text(), QString::fromUtf16(GetParam().how));
    EXPECT_EQ(s.app->narod->Label3->text(), QString::fromUtf16(GetParam().what));
}

INSTANTIATE_TEST_SUITE_P(
    People, AfterStartAnniversaryTest,
    ::testing::Values(AnniversaryCase{"BirthdayToday", person([](PersonRow&) {}), true, u"má dnes",
                                      u"NARODENINY"},
                      AnniversaryCase{"BirthdayTomorrow", person([](PersonRow& p) {
                                          p.dni = QStringLiteral(u"6");
                                          p.v1 = QStringLiteral(u"1");
                                      }),
                                      true, u"má zajtra", u"NARODENINY"},
                      AnniversaryCase{"BirthdayInTwoWeeks", person([](PersonRow& p) {
                                          p.dni = QStringLiteral(u"19");
                                          p.v1 = QStringLiteral(u"3");
                                      }),
                                      true, u"má o dva týždne", u"NARODENINY"},
                      AnniversaryCase{"NotMarkedForStart", person([](PersonRow& p) {
                                          p.postart = QStringLiteral(u"0");
                                      }),
                                      false, u"", u""},
                      AnniversaryCase{"NameDayToday", person([](PersonRow& p) {
                                          p.dni = QStringLiteral(u"1");
                                          p.meniny = QStringLiteral(u"1");
                                          p.men = QStringLiteral(u"5.3");
                                      }),
                                      true, u"má dnes", u"MENINY"},
                      AnniversaryCase{"NameDayOff", person([](PersonRow& p) {
                                          p.dni = QStringLiteral(u"1");
                                          p.meniny = QStringLiteral(u"0");
                                          p.men = QStringLiteral(u"5.3");
                                      }),
                                      false, u"", u""},
                      AnniversaryCase{"WrongLeadCode",
                                      person([](PersonRow& p) { p.v1 = QStringLiteral(u"1"); }),
                                      false, u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
