#include "ReminderFiles.h"
#include "SampleWeek.h"
#include "reminders/ReminderKind.h"
#include "reminders/ReminderSchedule.h"
#include "reminders/ReminderTable.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct DueCase {
    const char* name;
    QString aktivne;
    QString vyber;
    QStringList c;  // the record's four time lines
    QString d;
    QString d_m;
    QString m;
    QString vt;
    QString clock;
    QDate date;
    bool due;
};

// One record with every value the editor would write, then the case's own.
void fill(ReminderTable& table, const DueCase& tc) {
    ReminderTable::Record r = reminderfiles::daily(u"Pripomienka"_s, QString());
    r.aktivne = tc.aktivne;
    r.vyber = tc.vyber;
    r.c = tc.c;
    r.d = tc.d;
    r.d_m = tc.d_m;
    r.m = tc.m;
    r.vt = tc.vt;
    table.append(r);
}

const QStringList at730{u"07:30:00"_s, u""_s, u""_s, u""_s};
const QStringList line2at8{u""_s, u"08:00:00"_s, u""_s, u""_s};
const QStringList line3at8{u""_s, u""_s, u"08:00:00"_s, u""_s};
const QStringList line4at8{u""_s, u""_s, u""_s, u"08:00:00"_s};
const QStringList allAt8{u"08:00:00"_s, u"08:00:00"_s, u"08:00:00"_s, u"08:00:00"_s};

const DueCase dueCases[] = {
    // Every day: its own line, at exactly that second.
    {"Daily_AtItsSecond", u"1"_s, u"1"_s, at730, u"2"_s, u"0"_s, u"0"_s, u"týždeň"_s, u"07:30:00"_s,
     sunday, true},
    {"Daily_OneSecondLater", u"1"_s, u"1"_s, at730, u"2"_s, u"0"_s, u"0"_s, u"týždeň"_s,
     u"07:30:01"_s, sunday, false},
    {"Daily_EmptyTimeLine_OthersMatch",
     u"1"_s,
     u"1"_s,
     {u""_s, u"08:00:00"_s, u"08:00:00"_s, u"08:00:00"_s},
     u"2"_s,
     u"0"_s,
     u"0"_s,
     u"týždeň"_s,
     u"08:00:00"_s,
     monday,
     false},
    // One weekday: 1 is Sunday, 2 Monday; only its own time line counts.
    {"Weekday_Monday_OnMonday", u"1"_s, u"2"_s, line2at8, u"2"_s, u"0"_s, u"0"_s, u"týždeň"_s,
     u"08:00:00"_s, monday, true},
    {"Weekday_Monday_OnTuesday", u"1"_s, u"2"_s, line2at8, u"2"_s, u"0"_s, u"0"_s, u"týždeň"_s,
     u"08:00:00"_s, tuesday, false},
    {"Weekday_Monday_OnSunday", u"1"_s, u"2"_s, line2at8, u"2"_s, u"0"_s, u"0"_s, u"týždeň"_s,
     u"08:00:00"_s, sunday, false},
    {"Weekday_Sunday_OnSunday", u"1"_s, u"2"_s, line2at8, u"1"_s, u"0"_s, u"0"_s, u"týždeň"_s,
     u"08:00:00"_s, sunday, true},
    {"Weekday_Sunday_OnMonday", u"1"_s, u"2"_s, line2at8, u"1"_s, u"0"_s, u"0"_s, u"týždeň"_s,
     u"08:00:00"_s, monday, false},
    {"Weekday_Saturday_OnSaturday", u"1"_s, u"2"_s, line2at8, u"7"_s, u"0"_s, u"0"_s, u"týždeň"_s,
     u"08:00:00"_s, saturday, true},
    {"Weekday_OnlyDailyLineMatches",
     u"1"_s,
     u"2"_s,
     {u"08:00:00"_s, u"09:00:00"_s, u""_s, u""_s},
     u"2"_s,
     u"0"_s,
     u"0"_s,
     u"týždeň"_s,
     u"08:00:00"_s,
     monday,
     false},
    // One day of the year, counted from 0: 28/1 is 29 February, 4/2 is 5 March.
    {"DayOfYear_29Feb_LeapYear", u"1"_s, u"3"_s, line3at8, u"2"_s, u"28"_s, u"1"_s, u"týždeň"_s,
     u"08:00:00"_s, QDate(2008, 2, 29), true},
    {"DayOfYear_29Feb_OtherLeapYear", u"1"_s, u"3"_s, line3at8, u"2"_s, u"28"_s, u"1"_s,
     u"týždeň"_s, u"08:00:00"_s, QDate(2012, 2, 29), true},
    {"DayOfYear_29Feb_On1MarchOfCommonYear", u"1"_s, u"3"_s, line3at8, u"2"_s, u"28"_s, u"1"_s,
     u"týždeň"_s, u"08:00:00"_s, QDate(2007, 3, 1), false},
    {"DayOfYear_29Feb_On28Feb", u"1"_s, u"3"_s, line3at8, u"2"_s, u"28"_s, u"1"_s, u"týždeň"_s,
     u"08:00:00"_s, QDate(2007, 2, 28), false},
    {"DayOfYear_5March_OnItsDay", u"1"_s, u"3"_s, line3at8, u"2"_s, u"4"_s, u"2"_s, u"týždeň"_s,
     u"08:00:00"_s, monday, true},
    {"DayOfYear_5March_NextDay", u"1"_s, u"3"_s, line3at8, u"2"_s, u"4"_s, u"2"_s, u"týždeň"_s,
     u"08:00:00"_s, tuesday, false},
    {"DayOfYear_5March_SameDayOtherMonth", u"1"_s, u"3"_s, line3at8, u"2"_s, u"4"_s, u"2"_s,
     u"týždeň"_s, u"08:00:00"_s, QDate(2007, 4, 5), false},
    {"DayOfYear_5March_WrongLine", u"1"_s, u"3"_s, line2at8, u"2"_s, u"4"_s, u"2"_s, u"týždeň"_s,
     u"08:00:00"_s, monday, false},
    {"DayOfYear_DayBeyondItsColumn", u"1"_s, u"3"_s, line3at8, u"2"_s, u"2147483647"_s,
     u"-2147483648"_s, u"týždeň"_s, u"08:00:00"_s, monday, false},
    // Work days or weekend.
    {"Weekend_OnSaturday", u"1"_s, u"4"_s, line4at8, u"2"_s, u"0"_s, u"0"_s, u"víkend"_s,
     u"08:00:00"_s, saturday, true},
    {"Weekend_OnSunday", u"1"_s, u"4"_s, line4at8, u"2"_s, u"0"_s, u"0"_s, u"víkend"_s,
     u"08:00:00"_s, sunday, true},
    {"Weekend_OnFriday", u"1"_s, u"4"_s, line4at8, u"2"_s, u"0"_s, u"0"_s, u"víkend"_s,
     u"08:00:00"_s, friday, false},
    {"Weekend_OnMonday", u"1"_s, u"4"_s, line4at8, u"2"_s, u"0"_s, u"0"_s, u"víkend"_s,
     u"08:00:00"_s, monday, false},
    {"WorkDays_OnMonday", u"1"_s, u"4"_s, line4at8, u"2"_s, u"0"_s, u"0"_s, u"týždeň"_s,
     u"08:00:00"_s, monday, true},
    {"WorkDays_OnFriday", u"1"_s, u"4"_s, line4at8, u"2"_s, u"0"_s, u"0"_s, u"týždeň"_s,
     u"08:00:00"_s, friday, true},
    {"WorkDays_OnSaturday", u"1"_s, u"4"_s, line4at8, u"2"_s, u"0"_s, u"0"_s, u"týždeň"_s,
     u"08:00:00"_s, saturday, false},
    {"WorkDays_OnSunday", u"1"_s, u"4"_s, line4at8, u"2"_s, u"0"_s, u"0"_s, u"týždeň"_s,
     u"08:00:00"_s, sunday, false},
    {"OtherDayClass_OnMonday", u"1"_s, u"4"_s, line4at8, u"2"_s, u"0"_s, u"0"_s, u"tyzden"_s,
     u"08:00:00"_s, monday, false},
    {"OtherDayClass_OnSaturday", u"1"_s, u"4"_s, line4at8, u"2"_s, u"0"_s, u"0"_s, u"vikend"_s,
     u"08:00:00"_s, saturday, false},
    {"WorkDays_WrongTime", u"1"_s, u"4"_s, line4at8, u"2"_s, u"0"_s, u"0"_s, u"týždeň"_s,
     u"08:00:01"_s, monday, false},
    // Inactive, whatever the kind says.
    {"NotActive_KindDaily", u"0"_s, u"1"_s, allAt8, u"2"_s, u"4"_s, u"2"_s, u"týždeň"_s,
     u"08:00:00"_s, monday, false},
    {"ActiveEmpty_KindDaily", u""_s, u"1"_s, allAt8, u"2"_s, u"4"_s, u"2"_s, u"týždeň"_s,
     u"08:00:00"_s, monday, false},
    {"Active_KindInactive", u"1"_s, u"0"_s, allAt8, u"2"_s, u"4"_s, u"2"_s, u"týždeň"_s,
     u"08:00:00"_s, monday, false},
    {"Active_KindBeyondFour", u"1"_s, u"5"_s, allAt8, u"2"_s, u"4"_s, u"2"_s, u"týždeň"_s,
     u"08:00:00"_s, monday, false},
    {"Active_KindNegative", u"1"_s, u"-1"_s, allAt8, u"2"_s, u"4"_s, u"2"_s, u"týždeň"_s,
     u"08:00:00"_s, monday, false},
    // Values that are no numbers: skipped, never an error.
    {"KindNotANumber", u"1"_s, u"x"_s, allAt8, u"2"_s, u"4"_s, u"2"_s, u"týždeň"_s, u"08:00:00"_s,
     monday, false},
    {"KindEmpty", u"1"_s, u""_s, allAt8, u"2"_s, u"4"_s, u"2"_s, u"týždeň"_s, u"08:00:00"_s, monday,
     false},
    {"WeekdayNotANumber", u"1"_s, u"2"_s, allAt8, u"pondelok"_s, u"4"_s, u"2"_s, u"týždeň"_s,
     u"08:00:00"_s, monday, false},
    {"WeekdayEmpty", u"1"_s, u"2"_s, allAt8, u""_s, u"4"_s, u"2"_s, u"týždeň"_s, u"08:00:00"_s,
     monday, false},
    {"DayNotANumber", u"1"_s, u"3"_s, allAt8, u"2"_s, u"4."_s, u"2"_s, u"týždeň"_s, u"08:00:00"_s,
     monday, false},
    {"MonthNotANumber", u"1"_s, u"3"_s, allAt8, u"2"_s, u"4"_s, u"marec"_s, u"týždeň"_s,
     u"08:00:00"_s, monday, false},
    {"MonthEmpty", u"1"_s, u"3"_s, allAt8, u"2"_s, u"4"_s, u""_s, u"týždeň"_s, u"08:00:00"_s,
     monday, false},
};

class DueAt : public ::testing::TestWithParam<DueCase> {};

TEST_P(DueAt, OpensOnlyInItsSecondAndDay) {
    const DueCase& tc = GetParam();
    ReminderTable table;
    fill(table, tc);
    EXPECT_EQ(reminderDueAt(table, 0, tc.clock, tc.date), tc.due);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DueAt, ::testing::ValuesIn(dueCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DueAtTable, RecordsAreTestedByTheirOwnLinesOfC) {
    // Three records: each kind's line is found at 4k + kind - 1 of its own record.
    ReminderTable table;
    table.append(reminderfiles::daily(u"a"_s, u"06:00:00"_s));
    auto second = reminderfiles::daily(u"b"_s, QString());
    second.vyber = u"4"_s;
    second.c = {u"07:00:00"_s, u""_s, u""_s, u"09:00:00"_s};
    table.append(second);
    table.append(reminderfiles::daily(u"c"_s, u"07:00:00"_s));

    EXPECT_TRUE(reminderDueAt(table, 0, u"06:00:00"_s, monday));
    EXPECT_FALSE(reminderDueAt(table, 1, u"07:00:00"_s, monday));
    EXPECT_TRUE(reminderDueAt(table, 1, u"09:00:00"_s, monday));
    EXPECT_TRUE(reminderDueAt(table, 2, u"07:00:00"_s, monday));
    EXPECT_FALSE(reminderDueAt(table, 2, u"06:00:00"_s, monday));
}

TEST(DueAtTable, RecordsThatCannotBeTestedAreNeverDue) {
    ReminderTable table;
    table.append(reminderfiles::daily(u"a"_s, u"08:00:00"_s));
    table.append(reminderfiles::daily(u"b"_s, u"08:00:00"_s));
    ASSERT_TRUE(reminderDueAt(table, 1, u"08:00:00"_s, monday));

    // c with fewer than four lines for the last record.
    table.c.removeLast();
    EXPECT_FALSE(reminderDueAt(table, 1, u"08:00:00"_s, monday));
    EXPECT_TRUE(reminderDueAt(table, 0, u"08:00:00"_s, monday));
    EXPECT_FALSE(reminderDueAfterStart(table, 5, monday));

    // Indexes outside the table, and a column too short for the record.
    EXPECT_FALSE(reminderDueAt(table, 2, u"08:00:00"_s, monday));
    EXPECT_FALSE(reminderDueAt(table, -1, u"08:00:00"_s, monday));
    table.vt.removeLast();
    EXPECT_FALSE(reminderDueAt(table, 1, u"08:00:00"_s, monday));
}

struct AfterStartCase {
    const char* name;
    QString aktivne;
    QString ps;
    QString vyber;
    QString d;
    QString d_m;
    QString m;
    QString vt;
    QDate date;
    bool shown;
};

const AfterStartCase afterStartCases[] = {
    {"Daily_AnyDay", u"1"_s, u"1"_s, u"1"_s, u"2"_s, u"0"_s, u"0"_s, u"týždeň"_s, sunday, true},
    {"Daily_NotMarked", u"1"_s, u"0"_s, u"1"_s, u"2"_s, u"0"_s, u"0"_s, u"týždeň"_s, sunday, false},
    {"Daily_Inactive", u"0"_s, u"1"_s, u"1"_s, u"2"_s, u"0"_s, u"0"_s, u"týždeň"_s, sunday, false},
    {"Monday_OnMonday", u"1"_s, u"1"_s, u"2"_s, u"2"_s, u"0"_s, u"0"_s, u"týždeň"_s, monday, true},
    {"Monday_OnTuesday", u"1"_s, u"1"_s, u"2"_s, u"2"_s, u"0"_s, u"0"_s, u"týždeň"_s, tuesday,
     false},
    {"Sunday_OnSunday", u"1"_s, u"1"_s, u"2"_s, u"1"_s, u"0"_s, u"0"_s, u"týždeň"_s, sunday, true},
    {"DayOfYear_OnItsDay", u"1"_s, u"1"_s, u"3"_s, u"2"_s, u"4"_s, u"2"_s, u"týždeň"_s, monday,
     true},
    {"DayOfYear_OtherDay", u"1"_s, u"1"_s, u"3"_s, u"2"_s, u"4"_s, u"2"_s, u"týždeň"_s, tuesday,
     false},
    {"DayOfYear_29Feb_Leap", u"1"_s, u"1"_s, u"3"_s, u"2"_s, u"28"_s, u"1"_s, u"týždeň"_s,
     QDate(2008, 2, 29), true},
    {"Weekend_OnSunday", u"1"_s, u"1"_s, u"4"_s, u"2"_s, u"0"_s, u"0"_s, u"víkend"_s, sunday, true},
    {"Weekend_OnFriday", u"1"_s, u"1"_s, u"4"_s, u"2"_s, u"0"_s, u"0"_s, u"víkend"_s, friday,
     false},
    {"WorkDays_OnFriday", u"1"_s, u"1"_s, u"4"_s, u"2"_s, u"0"_s, u"0"_s, u"týždeň"_s, friday,
     true},
    {"WorkDays_OnSaturday", u"1"_s, u"1"_s, u"4"_s, u"2"_s, u"0"_s, u"0"_s, u"týždeň"_s, saturday,
     false},
    {"KindInactive", u"1"_s, u"1"_s, u"0"_s, u"2"_s, u"0"_s, u"0"_s, u"týždeň"_s, monday, false},
    {"KindNotANumber", u"1"_s, u"1"_s, u"?"_s, u"2"_s, u"0"_s, u"0"_s, u"týždeň"_s, monday, false},
    {"WeekdayNotANumber", u"1"_s, u"1"_s, u"2"_s, u"po"_s, u"0"_s, u"0"_s, u"týždeň"_s, monday,
     false},
    {"DayNotANumber", u"1"_s, u"1"_s, u"3"_s, u"2"_s, u""_s, u"2"_s, u"týždeň"_s, monday, false},
    // Outside the columns' ranges: never a day, and never calculated with (a day was added to
    // them, which overflowed for the largest).
    {"DayBeyondItsColumn", u"1"_s, u"1"_s, u"3"_s, u"2"_s, u"2147483647"_s, u"2"_s, u"týždeň"_s,
     monday, false},
    {"MonthBeyondItsColumn", u"1"_s, u"1"_s, u"3"_s, u"2"_s, u"4"_s, u"2147483647"_s, u"týždeň"_s,
     monday, false},
    {"DayAndMonthNegative", u"1"_s, u"1"_s, u"3"_s, u"2"_s, u"-2147483648"_s, u"-2147483648"_s,
     u"týždeň"_s, monday, false},
};

class AfterStart : public ::testing::TestWithParam<AfterStartCase> {};

TEST_P(AfterStart, ShownOnItsDayWhateverTheTime) {
    const AfterStartCase& tc = GetParam();
    ReminderTable table;
    // The time lines are all empty: the pass does not look at them.
    ReminderTable::Record r = reminderfiles::daily(u"Pripomienka"_s, QString());
    r.aktivne = tc.aktivne;
    r.ps = tc.ps;
    r.vyber = tc.vyber;
    r.d = tc.d;
    r.d_m = tc.d_m;
    r.m = tc.m;
    r.vt = tc.vt;
    table.append(r);
    EXPECT_EQ(reminderDueAfterStart(table, 0, tc.date), tc.shown);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AfterStart, ::testing::ValuesIn(afterStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AfterStartTable, NeedsTheTimeColumn) {
    ReminderTable table;
    auto r = reminderfiles::daily(u"a"_s, u"08:00:00"_s);
    r.ps = u"1"_s;
    table.append(r);
    ASSERT_TRUE(reminderDueAfterStart(table, 0, monday));
    table.c.clear();
    EXPECT_FALSE(reminderDueAfterStart(table, 0, monday));
}

TEST(Weekdays, NumbersAndNamesFromSundayToSaturday) {
    const struct {
        QDate date;
        int number;
        QString name;
    } days[] = {
        {QDate(2007, 3, 4), 1, u"Nedeľa"_s},  {QDate(2007, 3, 5), 2, u"Pondelok"_s},
        {QDate(2007, 3, 6), 3, u"Utorok"_s},  {QDate(2007, 3, 7), 4, u"Streda"_s},
        {QDate(2007, 3, 8), 5, u"Štvrtok"_s}, {QDate(2007, 3, 9), 6, u"Piatok"_s},
        {QDate(2007, 3, 10), 7, u"Sobota"_s},
    };
    for (const auto& day : days) {
        SCOPED_TRACE(day.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(weekdayNumber(day.date), day.number);
        EXPECT_EQ(weekdayName(day.number), day.name);
    }
    EXPECT_EQ(weekdayName(0), QString());
    EXPECT_EQ(weekdayName(8), QString());
}

}  // namespace

TEST(ReminderKindText, NamesTheFiveStoredKindsAndNothingElse) {
    for (int n = 0; n <= 4; ++n) {
        const std::optional<ReminderKind> kind = reminderKindOf(QString::number(n));
        ASSERT_TRUE(kind) << n;
        EXPECT_EQ(storedText(*kind), QString::number(n));
    }
    for (const char* text : {"5", "-1", "x", "", "2147483648"})
        EXPECT_FALSE(reminderKindOf(QString::fromLatin1(text))) << text;
    EXPECT_EQ(timeLineOf(ReminderKind::EveryDay), 0);
    EXPECT_EQ(timeLineOf(ReminderKind::DayClass), timedKindCount - 1);
}
