#include "ReminderFiles.h"
#include "SampleWeek.h"
#include "reminders/ReminderDescription.h"
#include "reminders/ReminderSchedule.h"

#include "platform/core/TimeFormat.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const TimeFormat hms{u"%H:%M:%S"_s, u':', u"AM"_s, u"PM"_s};
// Hours without a leading zero: " 9:00:00" sorts after "10:30:00" as text but is earlier.
const TimeFormat blankPaddedHours{u"%k:%M:%S"_s, u':', u"AM"_s, u"PM"_s};

const QString scheduled = u"Vybratá pripomienka sa spúšťa "_s;
const QString next = u"\nNajbližšie to bude "_s;
const QString inactive = u"Vybratá pripomienka je neaktívna"_s;
const QString invalid = u"Vybratá pripomienka má neplatný rozvrh"_s;

// A record of the given kind with its time on the kind's line; the rest as the editor writes it.
ReminderTable::Record record(const QString& vyber, const QString& time = u"09:00:00"_s) {
    ReminderTable::Record r = reminderfiles::daily(u"Pripomienka"_s, QString());
    r.vyber = vyber;
    const int kind = vyber.toInt();
    if (kind >= 1 && kind <= 4) r.c[kind - 1] = time;
    return r;
}
ReminderTable::Record weekly(const QString& d) {
    auto r = record(u"2"_s);
    r.d = d;
    return r;
}
ReminderTable::Record yearly(const QString& d_m, const QString& m) {
    auto r = record(u"3"_s);
    r.d_m = d_m;
    r.m = m;
    return r;
}
ReminderTable::Record dayClass(const QString& vt, const QString& time = u"09:00:00"_s) {
    auto r = record(u"4"_s, time);
    r.vt = vt;
    return r;
}
ReminderTable::Record withFlags(ReminderTable::Record r, const QString& aktivne,
                                const QString& ps) {
    r.aktivne = aktivne;
    r.ps = ps;
    return r;
}

struct DescriptionCase {
    const char* name;
    ReminderTable::Record record;
    QDateTime now;
    QString expected;
    const TimeFormat* format = &hms;
};

void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.name; }

QDateTime at(const QDate& date, int h, int m, int s = 0, int ms = 0) {
    return QDateTime(date, QTime(h, m, s, ms));
}

const QString daily9 = scheduled + u"každý deň o 09:00:00"_s;
const QString monday9 = scheduled + u"každý pondelok o 09:00:00"_s;
const QString yearly5March = scheduled + u"vždy 5.3 o 09:00:00"_s;
const QString leapDay9 = scheduled + u"vždy 29.2 o 09:00:00"_s;
const QString workDays9 = scheduled + u"cez týždeň o 09:00:00"_s;
const QString weekend9 = scheduled + u"cez víkend o 09:00:00"_s;

const DescriptionCase cases[] = {
    {"Inactive_EvenMarkedForAfterStart", withFlags(record(u"1"_s), u"0"_s, u"1"_s),
     at(monday, 8, 0), inactive},
    {"Daily_BeforeItsTime", record(u"1"_s), at(monday, 8, 0),
     daily9 + next + u"dnes  o 09:00:00"_s},
    {"Daily_AtItsTimeExactly", record(u"1"_s), at(monday, 9, 0),
     daily9 + next + u"dnes  o 09:00:00"_s},
    {"Daily_WithinItsSecond", record(u"1"_s), at(monday, 9, 0, 0, 400),
     daily9 + next + u"zajtra  o 09:00:00"_s},
    {"Daily_AfterItsTime", record(u"1"_s), at(monday, 10, 0),
     daily9 + next + u"zajtra  o 09:00:00"_s},
    {"AfterStart_PrefixAndSuffix", withFlags(record(u"1"_s), u"1"_s, u"1"_s), at(monday, 8, 0),
     daily9 + u" (aj po štarte)"_s + next + u"dnes hneď po štarte počítača a potom o 09:00:00"_s},
    {"AfterStart_Tomorrow", withFlags(record(u"1"_s), u"1"_s, u"1"_s), at(monday, 10, 0),
     daily9 + u" (aj po štarte)"_s + next + u"zajtra hneď po štarte počítača a potom o 09:00:00"_s},

    // One weekday; on its own day after the time the next one is a week away.
    {"Weekday_ItsDayBeforeTime", weekly(u"2"_s), at(monday, 8, 0),
     monday9 + next + u"dnes  o 09:00:00"_s},
    {"Weekday_ItsDayAfterTime", weekly(u"2"_s), at(monday, 10, 0),
     monday9 + next + u"budúci pondelok  o 09:00:00"_s},
    {"Weekday_OtherDay", weekly(u"2"_s), at(tuesday, 8, 0),
     monday9 + next + u"tento pondelok  o 09:00:00"_s},
    {"Weekday_AfterStart", withFlags(weekly(u"2"_s), u"1"_s, u"1"_s), at(sunday, 10, 0),
     monday9 + u" (aj po štarte)"_s + next +
         u"tento pondelok hneď po štarte počítača a potom o 09:00:00"_s},

    // One day of the year (d_m and m count from 0).
    {"DayOfYear_LaterThisYear", yearly(u"4"_s, u"2"_s), at(QDate(2025, 3, 1), 10, 0),
     yearly5March + next + u"5.3.2025  o 09:00:00"_s},
    {"DayOfYear_PassedThisYear", yearly(u"0"_s, u"1"_s), at(QDate(2025, 3, 1), 8, 0),
     scheduled + u"vždy 1.2 o 09:00:00"_s + next + u"1.2.2026  o 09:00:00"_s},
    {"DayOfYear_ItsDayBeforeTime", yearly(u"4"_s, u"2"_s), at(QDate(2025, 3, 5), 8, 0),
     yearly5March + next + u"dnes  o 09:00:00"_s},
    {"DayOfYear_ItsDayAfterTime", yearly(u"4"_s, u"2"_s), at(QDate(2025, 3, 5), 10, 0),
     yearly5March + next + u"5.3.2026  o 09:00:00"_s},
    {"LeapDay_FromACommonYear", yearly(u"28"_s, u"1"_s), at(QDate(2025, 3, 1), 8, 0),
     leapDay9 + next + u"29.2.2028  o 09:00:00"_s},
    {"LeapDay_EarlierInTheLeapYear", yearly(u"28"_s, u"1"_s), at(QDate(2028, 2, 10), 10, 0),
     leapDay9 + next + u"29.2.2028  o 09:00:00"_s},
    {"LeapDay_OnItBeforeTime", yearly(u"28"_s, u"1"_s), at(QDate(2028, 2, 29), 8, 0),
     leapDay9 + next + u"dnes  o 09:00:00"_s},
    {"LeapDay_OnItAfterTime", yearly(u"28"_s, u"1"_s), at(QDate(2028, 2, 29), 10, 0),
     leapDay9 + next + u"29.2.2032  o 09:00:00"_s},
    {"LeapDay_LaterInTheLeapYear", yearly(u"28"_s, u"1"_s), at(QDate(2028, 3, 1), 8, 0),
     leapDay9 + next + u"29.2.2032  o 09:00:00"_s},
    // 2100 is no leap year, so from 2097 none of the next four years is one.
    {"LeapDay_NoLeapYearWithinFour", yearly(u"28"_s, u"1"_s), at(QDate(2097, 6, 1), 8, 0),
     leapDay9 + next + u"29.2.  o 09:00:00"_s},

    // Work days.
    {"WorkDays_FridayBeforeTime", dayClass(u"týždeň"_s), at(friday, 8, 0),
     workDays9 + next + u"dnes  o 09:00:00"_s},
    {"WorkDays_FridayAfterTime", dayClass(u"týždeň"_s), at(friday, 10, 0),
     workDays9 + next + u"tento pondelok  o 09:00:00"_s},
    {"WorkDays_Saturday", dayClass(u"týždeň"_s), at(saturday, 8, 0),
     workDays9 + next + u"tento pondelok  o 09:00:00"_s},
    {"WorkDays_Sunday", dayClass(u"týždeň"_s), at(sunday, 8, 0),
     workDays9 + next + u"zajtra  o 09:00:00"_s},
    {"WorkDays_WednesdayBeforeTime", dayClass(u"týždeň"_s), at(wednesday, 8, 0),
     workDays9 + next + u"dnes  o 09:00:00"_s},
    {"WorkDays_WednesdayAfterTime", dayClass(u"týždeň"_s), at(wednesday, 10, 30),
     workDays9 + next + u"zajtra  o 09:00:00"_s},
    {"WorkDays_HoursWithoutLeadingZero", dayClass(u"týždeň"_s, u" 9:00:00"_s),
     at(wednesday, 10, 30), scheduled + u"cez týždeň o  9:00:00"_s + next + u"zajtra  o  9:00:00"_s,
     &blankPaddedHours},
    {"WorkDays_HoursWithoutLeadingZeroBeforeTime", dayClass(u"týždeň"_s, u" 9:00:00"_s),
     at(wednesday, 8, 30), scheduled + u"cez týždeň o  9:00:00"_s + next + u"dnes  o  9:00:00"_s,
     &blankPaddedHours},
    // Weekend.
    {"Weekend_Friday", dayClass(u"víkend"_s), at(friday, 8, 0),
     weekend9 + next + u"zajtra  o 09:00:00"_s},
    {"Weekend_SaturdayBeforeTime", dayClass(u"víkend"_s), at(saturday, 8, 0),
     weekend9 + next + u"dnes  o 09:00:00"_s},
    {"Weekend_SaturdayAfterTime", dayClass(u"víkend"_s), at(saturday, 10, 0),
     weekend9 + next + u"zajtra  o 09:00:00"_s},
    {"Weekend_SundayBeforeTime", dayClass(u"víkend"_s), at(sunday, 8, 0),
     weekend9 + next + u"dnes  o 09:00:00"_s},
    {"Weekend_SundayAfterTime", dayClass(u"víkend"_s), at(sunday, 10, 0),
     weekend9 + next + u"budúcu sobotu  o 09:00:00"_s},
    {"Weekend_Wednesday", dayClass(u"víkend"_s), at(wednesday, 8, 0),
     weekend9 + next + u"budúcu sobotu  o 09:00:00"_s},

    // Stored values the description cannot use: the first line only, never an error.
    {"EmptyTime", record(u"1"_s, QString()), at(monday, 8, 0), scheduled + u"každý deň o "_s},
    {"TimeThatIsNoTime", withFlags(record(u"1"_s, u"deväť"_s), u"1"_s, u"1"_s), at(monday, 8, 0),
     scheduled + u"každý deň o deväť (aj po štarte)"_s},
    {"OnlyAnotherKindsLineHasATime",
     [] {
         auto r = record(u"2"_s, QString());
         r.c[0] = u"09:00:00"_s;
         return r;
     }(),
     at(monday, 8, 0), scheduled + u"každý pondelok o "_s},
    {"NoSuchDate", yearly(u"30"_s, u"1"_s), at(monday, 8, 0),
     scheduled + u"vždy 31.2 o 09:00:00"_s},
    // Outside their columns' ranges (d_m 0 to 30, m 0 to 11) they name no day at all; the
    // largest ones overflowed when a day was added to them.
    {"NoSuchMonth", yearly(u"4"_s, u"12"_s), at(monday, 8, 0), invalid},
    {"DayBeyondItsColumn", yearly(u"2147483647"_s, u"2"_s), at(monday, 8, 0), invalid},
    {"MonthBeyondItsColumn", yearly(u"4"_s, u"2147483647"_s), at(monday, 8, 0), invalid},
    {"NegativeDayAndMonth", yearly(u"-2147483648"_s, u"-1"_s), at(monday, 8, 0), invalid},
    {"DayNotANumber", yearly(u"x"_s, u"2"_s), at(monday, 8, 0), invalid},
    {"WeekdayZero", weekly(u"0"_s), at(monday, 8, 0), invalid},
    {"WeekdayEight", weekly(u"8"_s), at(monday, 8, 0), invalid},
    {"WeekdayNotANumber", weekly(u"pondelok"_s), at(monday, 8, 0), invalid},
    {"KindFive", record(u"5"_s), at(monday, 8, 0), invalid},
    {"KindNotANumber", record(u"x"_s), at(monday, 8, 0), invalid},
    // A kind of 0 never fires, also when marked active.
    {"ActiveKindZero", record(u"0"_s), at(monday, 8, 0), inactive},
};

class Description : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(Description, TellsTheScheduleAndTheNextOccurrence) {
    const DescriptionCase& c = GetParam();
    EXPECT_EQ(describeReminder(c.record, c.now, *c.format), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Description, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each weekday's own words: the schedule, the coming one and the one a week away.
TEST(DescriptionWeekdays, EachDayHasItsOwnWords) {
    const struct {
        QString d;
        QString every;
        QString thisOne;
        QString nextOne;
    } days[] = {
        {u"1"_s, u"každú nedeľu"_s, u"túto nedeľu"_s, u"budúcu nedeľu"_s},
        {u"2"_s, u"každý pondelok"_s, u"tento pondelok"_s, u"budúci pondelok"_s},
        {u"3"_s, u"každý utorok"_s, u"tento utorok"_s, u"budúci utorok"_s},
        {u"4"_s, u"každú stredu"_s, u"túto stredu"_s, u"budúcu stredu"_s},
        {u"5"_s, u"každý štvrtok"_s, u"tento štvrtok"_s, u"budúci štvrtok"_s},
        {u"6"_s, u"každý piatok"_s, u"tento piatok"_s, u"budúci piatok"_s},
        {u"7"_s, u"každú sobotu"_s, u"túto sobotu"_s, u"budúcu sobotu"_s},
    };
    const QDate sundayBefore(2007, 3, 4);
    for (const auto& day : days) {
        SCOPED_TRACE(day.d.toStdString());
        const QDate itsDay = sundayBefore.addDays(day.d.toInt() - 1);
        ASSERT_EQ(weekdayNumber(itsDay), day.d.toInt());
        const QString first = scheduled + day.every + u" o 09:00:00"_s;
        EXPECT_EQ(describeReminder(weekly(day.d), at(itsDay.addDays(-1), 10, 0), hms),
                  first + next + day.thisOne + u"  o 09:00:00"_s);
        EXPECT_EQ(describeReminder(weekly(day.d), at(itsDay, 10, 0), hms),
                  first + next + day.nextOne + u"  o 09:00:00"_s);
    }
}

}  // namespace
