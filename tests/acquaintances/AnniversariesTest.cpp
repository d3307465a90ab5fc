#include "AcquaintanceFiles.h"
#include "acquaintances/AcquaintanceTable.h"
#include "acquaintances/Anniversaries.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// ---- the key of the day n days ahead ----

struct AheadCase {
    int year, month, day, n;
    const char* expected;
};

class DateKeyAfterTest : public ::testing::TestWithParam<AheadCase> {};

TEST_P(DateKeyAfterTest, GivesTheKeyOfTheDayNDaysLater) {
    const AheadCase& c = GetParam();
    EXPECT_EQ(dateKeyAfter(c.day, c.month, c.n, monthLengths(c.year)),
              QString::fromLatin1(c.expected))
        << c.day << "." << c.month << "." << c.year << " + " << c.n;
}

INSTANTIATE_TEST_SUITE_P(
    MonthAndYearEnds, DateKeyAfterTest,
    ::testing::Values(AheadCase{2023, 1, 30, 1, "31.1"}, AheadCase{2023, 1, 31, 1, "1.2"},
                      AheadCase{2023, 2, 28, 1, "1.3"},   // common year
                      AheadCase{2024, 2, 28, 1, "29.2"},  // leap year
                      AheadCase{2024, 2, 29, 1, "1.3"},
                      AheadCase{2100, 2, 28, 1, "1.3"},   // a century that is not a leap year
                      AheadCase{2000, 2, 28, 1, "29.2"},  // one that is
                      AheadCase{2023, 12, 31, 1, "1.1"}, AheadCase{2023, 12, 25, 7, "1.1"},
                      AheadCase{2023, 12, 20, 14, "3.1"}, AheadCase{2023, 12, 31, 14, "14.1"},
                      AheadCase{2023, 11, 18, 14, "2.12"}, AheadCase{2023, 6, 20, 14, "4.7"},
                      AheadCase{2023, 7, 25, 14, "8.8"}, AheadCase{2023, 4, 30, 1, "1.5"},
                      AheadCase{2023, 4, 24, 7, "1.5"}, AheadCase{2024, 2, 22, 7, "29.2"},
                      AheadCase{2023, 2, 22, 7, "1.3"}, AheadCase{2024, 2, 15, 14, "29.2"},
                      AheadCase{2023, 2, 15, 14, "1.3"}, AheadCase{2024, 2, 17, 14, "2.3"},
                      AheadCase{2023, 2, 17, 14, "3.3"}, AheadCase{2023, 3, 1, 0, "1.3"},
                      AheadCase{2023, 5, 3, 7, "10.5"}));

TEST(DateKeyAfter, AgreesWithTheCalendarForEveryDayOfTwoYears) {
    for (int year : {2023, 2024}) {
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
            for (int n : {0, 1, 7, 14}) {
                const QDate ahead = d.addDays(n);
                const QString expected =
                    QString::number(ahead.day()) + u'.' + QString::number(ahead.month());
                ASSERT_EQ(dateKeyAfter(d.day(), d.month(), n, monthLengths(year)), expected)
                    << d.toString(Qt::ISODate).toStdString() << " + " << n;
            }
        }
    }
}

TEST(DateKeyAfter, ADateThatCannotBeOnGivesNoKey) {
    const auto lengths = monthLengths(2023);
    EXPECT_TRUE(dateKeyAfter(1, 0, 1, lengths).isEmpty());
    EXPECT_TRUE(dateKeyAfter(1, 13, 1, lengths).isEmpty());
    EXPECT_TRUE(dateKeyAfter(0, 5, 1, lengths).isEmpty());
    // A day no month has, or more days ahead than any check asks for: no sum is made of them.
    EXPECT_TRUE(dateKeyAfter(2147483647, 5, 14, lengths).isEmpty());
    EXPECT_TRUE(dateKeyAfter(1, 5, 2147483647, lengths).isEmpty());
    // A month-length table that was never filled in must not loop forever.
    std::array<int, 12> unfilled{31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    EXPECT_TRUE(dateKeyAfter(28, 2, 1, unfilled).isEmpty());
}

TEST(MonthLengths, FebruaryFollowsTheGregorianRule) {
    EXPECT_EQ(monthLengths(2023)[1], 28);
    EXPECT_EQ(monthLengths(2024)[1], 29);
    EXPECT_EQ(monthLengths(1900)[1], 28);
    EXPECT_EQ(monthLengths(2000)[1], 29);
    std::array<int, 12> common{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    EXPECT_EQ(monthLengths(2023), common);
    common[1] = 29;
    EXPECT_EQ(monthLengths(2024), common);
}

// ---- the checks ----

DayKeys keysOf(const QDate& d) { return dayKeys(d.day(), d.month(), monthLengths(d.year())); }

AcquaintanceTable tableWith(const AcquaintanceTable::Record& r) {
    AcquaintanceTable t;
    t.append(r);
    return t;
}

// Birthday 10 May; the day each code announces it on.
struct LeadCase {
    int code;
    QDate announcedOn;
};
const LeadCase birthdayLeads[] = {{0, QDate(2023, 5, 10)},
                                  {1, QDate(2023, 5, 9)},
                                  {2, QDate(2023, 5, 3)},
                                  {3, QDate(2023, 4, 26)}};

TEST(TimedCheck, EachBirthdayCodeAnnouncesOnItsDayAtItsSecondOnly) {
    for (const LeadCase& lead : birthdayLeads) {
        auto r = acquaintancefiles::person(u"Jana"_s, u"Nováková"_s);
        r.v1 = QString::number(lead.code);
        const AcquaintanceTable t = tableWith(r);
        SCOPED_TRACE(lead.code);
        EXPECT_EQ(timedCheck(t, 0, u"08:00:00"_s, keysOf(lead.announcedOn)),
                  (QList<Announcement>{{0, true, lead.code}}));
        EXPECT_TRUE(timedCheck(t, 0, u"08:00:01"_s, keysOf(lead.announcedOn)).isEmpty());
        EXPECT_TRUE(timedCheck(t, 0, u"07:59:59"_s, keysOf(lead.announcedOn)).isEmpty());
        // The name-day time does not announce a birthday.
        EXPECT_TRUE(timedCheck(t, 0, u"09:30:00"_s, keysOf(lead.announcedOn)).isEmpty());
        // On the days the other codes stand for, nothing.
        for (const LeadCase& other : birthdayLeads) {
            if (other.code == lead.code) continue;
            EXPECT_TRUE(timedCheck(t, 0, u"08:00:00"_s, keysOf(other.announcedOn)).isEmpty())
                << "announced on the day of code " << other.code;
        }
    }
}

TEST(TimedCheck, EachNameDayCodeAnnouncesOnItsDayAtItsSecondOnly) {
    // Name day 1 January: the lead days fall in the year before.
    const LeadCase nameDayLeads[] = {{0, QDate(2024, 1, 1)},
                                     {1, QDate(2023, 12, 31)},
                                     {2, QDate(2023, 12, 25)},
                                     {3, QDate(2023, 12, 18)}};
    for (const LeadCase& lead : nameDayLeads) {
        auto r = acquaintancefiles::person(u"Alexandra"_s, u""_s);
        r.men = u"1.1"_s;
        r.meniny = u"1"_s;
        r.v2 = QString::number(lead.code);
        const AcquaintanceTable t = tableWith(r);
        SCOPED_TRACE(lead.code);
        EXPECT_EQ(timedCheck(t, 0, u"09:30:00"_s, keysOf(lead.announcedOn)),
                  (QList<Announcement>{{0, false, lead.code}}));
        EXPECT_TRUE(timedCheck(t, 0, u"09:30:01"_s, keysOf(lead.announcedOn)).isEmpty());
        EXPECT_TRUE(timedCheck(t, 0, u"08:00:00"_s, keysOf(lead.announcedOn)).isEmpty());
        for (const LeadCase& other : nameDayLeads) {
            if (other.code == lead.code) continue;
            EXPECT_TRUE(timedCheck(t, 0, u"09:30:00"_s, keysOf(other.announcedOn)).isEmpty());
        }
    }
}

TEST(TimedCheck, TheNameDayOnlyWhenItsFlagIsExactlyOne) {
    for (const QString& flag : {u"0"_s, u""_s, u"01"_s, u"1 "_s, u"true"_s}) {
        auto r = acquaintancefiles::person(u"Ján"_s, u"Kováč"_s);
        r.men = u"24.6"_s;
        r.meniny = flag;
        for (int code = 0; code <= 3; ++code) {
            AcquaintanceTable tc = tableWith(r);
            tc.v2[0] = QString::number(code);
            for (QDate d(2023, 6, 1); d <= QDate(2023, 6, 30); d = d.addDays(1))
                ASSERT_TRUE(timedCheck(tc, 0, u"09:30:00"_s, keysOf(d)).isEmpty())
                    << qPrintable(flag) << " code " << code << " " << qPrintable(d.toString());
        }
    }
}

TEST(TimedCheck, BirthdayAndNameDayAtTheSameSecondComeBirthdayFirst) {
    auto r = acquaintancefiles::person(u"Peter"_s, u"Malý"_s);
    r.dni = u"29"_s;
    r.mesiace = u"6"_s;
    r.v1 = u"0"_s;
    r.men = u"29.6"_s;
    r.meniny = u"1"_s;
    r.v2 = u"0"_s;
    r.c2 = r.c1;
    EXPECT_EQ(timedCheck(tableWith(r), 0, u"08:00:00"_s, keysOf(QDate(2023, 6, 29))),
              (QList<Announcement>{{0, true, 0}, {0, false, 0}}));
}

// 29 February, with every code: announced once in a leap year, never in a common one.
TEST(TimedCheck, ALeapDayBirthdayOnlyInLeapYears) {
    for (int code = 0; code <= 3; ++code) {
        auto r = acquaintancefiles::person(u"Radomír"_s, u"Horák"_s);
        r.dni = u"29"_s;
        r.mesiace = u"2"_s;
        r.v1 = QString::number(code);
        const AcquaintanceTable t = tableWith(r);
        for (int year : {2023, 2024, 2100}) {
            QList<QDate> announced;
            for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
                if (!timedCheck(t, 0, u"08:00:00"_s, keysOf(d)).isEmpty()) announced << d;
            }
            const int offsets[] = {0, 1, 7, 14};
            const QList<QDate> expected =
                QDate::isLeapYear(year) ? QList<QDate>{QDate(year, 2, 29).addDays(-offsets[code])}
                                        : QList<QDate>{};
            EXPECT_EQ(announced, expected) << "code " << code << " in " << year;
        }
    }
}

TEST(TimedCheck, ValuesTheEditorNeverWritesNeverMatch) {
    struct Bad {
        const char* what;
        QString dni, mesiace, v1;
    };
    const Bad cases[] = {
        {"day not a number", u"x"_s, u"5"_s, u"0"_s},
        {"day with a leading zero", u"010"_s, u"5"_s, u"0"_s},
        {"empty day", u""_s, u"5"_s, u"0"_s},
        {"day out of range", u"32"_s, u"5"_s, u"0"_s},
        {"month out of range", u"10"_s, u"13"_s, u"0"_s},
        {"month zero", u"10"_s, u"0"_s, u"0"_s},
        {"month with a blank", u"10"_s, u" 5"_s, u"0"_s},
        {"code out of range", u"10"_s, u"5"_s, u"4"_s},
        {"negative code", u"10"_s, u"5"_s, u"-1"_s},
        {"code not a number", u"10"_s, u"5"_s, u"x"_s},
        {"empty code", u"10"_s, u"5"_s, u""_s},
    };
    for (const Bad& b : cases) {
        auto r = acquaintancefiles::person(u"Jana"_s, u""_s);
        r.dni = b.dni;
        r.mesiace = b.mesiace;
        r.v1 = b.v1;
        const AcquaintanceTable t = tableWith(r);
        for (QDate d(2023, 4, 20); d <= QDate(2023, 5, 31); d = d.addDays(1))
            ASSERT_TRUE(timedCheck(t, 0, u"08:00:00"_s, keysOf(d)).isEmpty()) << b.what;
    }
}

TEST(TimedCheck, AnEmptyNameDayNeverMatchesEvenWithoutDayKeys) {
    auto r = acquaintancefiles::person(u"Xaver"_s, u""_s);
    r.meniny = u"1"_s;
    r.men = QString();
    r.c2 = QString();
    const AcquaintanceTable t = tableWith(r);
    EXPECT_TRUE(timedCheck(t, 0, QString(), DayKeys{}).isEmpty());
    EXPECT_TRUE(timedCheck(t, 0, u"09:30:00"_s, keysOf(QDate(2023, 1, 1))).isEmpty());
    EXPECT_TRUE(afterStartCheck(t, 0, DayKeys{}).isEmpty());
}

TEST(TimedCheck, ShortColumnsAndRowsPastTheEndAreSafe) {
    AcquaintanceTable t;
    t.append(acquaintancefiles::person(u"Jana"_s, u""_s));
    t.v1.clear();
    t.c1.clear();
    t.men.clear();
    const DayKeys keys = keysOf(QDate(2023, 5, 3));
    EXPECT_TRUE(timedCheck(t, 0, u"08:00:00"_s, keys).isEmpty());
    EXPECT_TRUE(timedCheck(t, 5, u"08:00:00"_s, keys).isEmpty());
    EXPECT_TRUE(timedCheck(t, -1, u"08:00:00"_s, keys).isEmpty());
    EXPECT_TRUE(afterStartCheck(t, 3, keys).isEmpty());
}

TEST(AfterStartCheck, AnnouncesWhateverTheTimeWhenMarked) {
    auto r = acquaintancefiles::person(u"Jana"_s, u"Nováková"_s);
    r.v1 = u"0"_s;
    r.postart = u"1"_s;
    r.c1 = u"23:59:59"_s;
    EXPECT_EQ(afterStartCheck(tableWith(r), 0, keysOf(QDate(2023, 5, 10))),
              (QList<Announcement>{{0, true, 0}}));
    EXPECT_TRUE(afterStartCheck(tableWith(r), 0, keysOf(QDate(2023, 5, 11))).isEmpty());
    r.postart = u"0"_s;
    EXPECT_TRUE(afterStartCheck(tableWith(r), 0, keysOf(QDate(2023, 5, 10))).isEmpty());
}

TEST(AfterStartCheck, TheNameDayNeedsBothFlags) {
    struct Flags {
        const char *postart, *meniny;
        bool announced;
    };
    for (const Flags f : {Flags{"1", "1", true}, Flags{"1", "0", false}, Flags{"0", "1", false},
                          Flags{"0", "0", false}}) {
        auto r = acquaintancefiles::person(u"Ján"_s, u""_s);
        r.men = u"24.6"_s;
        r.v2 = u"1"_s;
        r.postart = QString::fromLatin1(f.postart);
        r.meniny = QString::fromLatin1(f.meniny);
        const auto found = afterStartCheck(tableWith(r), 0, keysOf(QDate(2023, 6, 23)));
        const QList<Announcement> expected =
            f.announced ? QList<Announcement>{{0, false, 1}} : QList<Announcement>{};
        EXPECT_EQ(found, expected) << "postart " << f.postart << " meniny " << f.meniny;
    }
}

}  // namespace
