// The tick's bookkeeping without any window: which seconds a timer event handles, what opens in
// them, across late, doubled and missing ticks, clocks set back and forward, a time format
// without seconds and the two changes of time in Europe/Bratislava.

#include "app/TickSchedule.h"
#include "platform/core/TimeFormat.h"

#include <QHash>
#include <algorithm>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

using namespace Qt::StringLiterals;

namespace {

const QTimeZone bratislava("Europe/Bratislava");

TimeFormat withSeconds() { return TimeFormat(u"%H:%M:%S"_s, u':', u"AM"_s, u"PM"_s); }

qint64 localMs(const QDate& d, const QTime& t) {
    return QDateTime(d, t, bratislava).toMSecsSinceEpoch();
}

qint64 utcSecond(int y, int mo, int d, int h, int mi, int s) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc()).toSecsSinceEpoch();
}

// Daily reminders by clock text, numbered from 1; records what opened.
struct Harness {
    TimeFormat format = withSeconds();
    TickSchedule schedule{format, bratislava};
    QHash<QString, QList<int>> byText;
    int count = 0;
    // reminder number -> each opening: (the second it was due, missed)
    std::map<int, std::vector<std::pair<qint64, bool>>> opened;
    std::map<int, QDate> openedOn;
    int secondsHandled = 0;

    int add(const QString& clockText) {
        byText[clockText].append(++count);
        return count;
    }
    void tick(qint64 ms) {
        const auto seconds = schedule.advance(
            ms,
            [this](const QString& text, const QDate&) {
                QList<DueItem> due;
                for (int n : byText.value(text)) due.append(DueItem{DueItem::Kind::Reminder, n});
                return due;
            },
            [this] {
                QSet<QString> used;
                for (auto it = byText.cbegin(); it != byText.cend(); ++it) used.insert(it.key());
                return used;
            });
        for (const TickSecond& s : seconds) {
            ++secondsHandled;
            for (const Opening& o : s.openings) {
                opened[o.item.number].emplace_back(o.run.epochSecond, o.run.missed);
                openedOn[o.item.number] = o.run.date;
            }
        }
    }
};

// --- a table of clock paths on an ordinary day ---

// Offsets in seconds from 08:00:00 on Monday 1 March 2027; a reminder sits at every second of
// [-5, 620], of [-7205, -7185] and of [-28830, -28770] (around midnight, -28800).
const QDate day(2027, 3, 1);
const qint64 base = localMs(day, QTime(8, 0, 0));

struct Range {
    qint64 from, to;  // inclusive
    bool contains(qint64 o) const { return o >= from && o <= to; }
};

struct ClockPath {
    const char* name;
    std::vector<qint64> ticks;  // ms after 08:00:00; the program starts at the first
    std::vector<Range> once;    // reminders that open exactly once
    std::vector<Range> missed;  // of those, the ones marked missed
};

void PrintTo(const ClockPath& p, std::ostream* os) { *os << p.name; }

std::vector<qint64> every(qint64 fromMs, qint64 toMs, qint64 stepMs) {
    std::vector<qint64> out;
    for (qint64 t = fromMs; t <= toMs; t += stepMs) out.push_back(t);
    return out;
}

std::vector<qint64> join(std::initializer_list<std::vector<qint64>> parts) {
    std::vector<qint64> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class ClockPathTest : public ::testing::TestWithParam<ClockPath> {};

TEST_P(ClockPathTest, EachReminderOpensAsOftenAsItsSecondCame) {
    Harness h;
    std::map<int, qint64> offsetOf;
    for (const Range r : {Range{-28830, -28770}, Range{-7205, -7185}, Range{-5, 620}})
        for (qint64 o = r.from; o <= r.to; ++o)
            offsetOf[h.add(h.format.clockText(
                QDateTime::fromMSecsSinceEpoch(base + o * 1000, bratislava).time()))] = o;
    const ClockPath& p = GetParam();
    h.schedule.start(base + p.ticks.front());
    for (qint64 t : p.ticks) h.tick(base + t);

    for (const auto& [n, o] : offsetOf) {
        auto in = [o](const std::vector<Range>& rs) {
            return std::any_of(rs.begin(), rs.end(), [o](Range r) { return r.contains(o); });
        };
        const auto& got = h.opened[n];
        ASSERT_EQ(got.size(), in(p.once) ? 1u : 0u) << "reminder at offset " << o;
        if (got.empty()) continue;
        EXPECT_EQ(got.front().first, base / 1000 + o) << "reminder at offset " << o;
        EXPECT_EQ(got.front().second, in(p.missed)) << "reminder at offset " << o;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ClockPathTest,
    ::testing::Values(
        ClockPath{"Steady", every(10, 120'010, 1000), {{0, 120}}, {}},
        // The clock runs fast: each tick finds it 2, 5 or 20 seconds on.
        ClockPath{"TwiceAsFast", every(10, 240'010, 2000), {{0, 240}}, {}},
        ClockPath{"FiveTimesAsFast", every(10, 600'010, 5000), {{0, 600}}, {}},
        ClockPath{"TwentyTimesAsFast", every(10, 600'010, 20'000), {{0, 600}}, {}},
        ClockPath{"SkippedSecond", {10, 980, 2010, 3010, 4010}, {{0, 4}}, {}},
        ClockPath{"DoubledTicks", {10, 990, 1010, 1020, 1990, 2005, 2999, 3000}, {{0, 3}}, {}},
        ClockPath{"StartedJustAfterAFullSecond", {10, 1010}, {{0, 1}}, {}},
        ClockPath{"StoppedFor30s",
                  join({every(10, 10'010, 1000), every(41'010, 50'010, 1000)}),
                  {{0, 50}},
                  {}},
        ClockPath{"StoppedFor90s",
                  join({every(10, 10'010, 1000), every(101'010, 110'010, 1000)}),
                  {{0, 110}},
                  {{11, 100}}},
        ClockPath{"SetBack2s",
                  join({every(10, 20'010, 1000), every(18'500, 30'500, 1000)}),
                  {{0, 30}},
                  {}},
        ClockPath{"SetBack30s",
                  join({every(10, 40'010, 1000), every(10'500, 60'500, 1000)}),
                  {{0, 60}},
                  {}},
        // Set back by more than a catch-up: the seconds come again, and only what was not shown
        // on their day yet opens.
        ClockPath{"SetBack90s",
                  join({every(10, 120'010, 1000), every(30'500, 150'500, 1000)}),
                  {{0, 150}},
                  {}},
        ClockPath{"SetBack10min",
                  join({every(10, 610'010, 1000), every(10'500, 620'500, 1000)}),
                  {{0, 620}},
                  {}},
        ClockPath{"SetBack2h",
                  join({every(10, 20'010, 1000), every(-7'200'000, -7'190'000, 1000)}),
                  {{0, 20}, {-7200, -7190}},
                  {}},
        ClockPath{"SetBack3hAndOnPastWhereItWas",
                  join({every(10, 20'010, 1000), every(-10'799'990, 40'010, 1000)}),
                  {{-7205, -7185}, {-5, 40}},
                  {}},
        // From 23:59:40 to 00:00:20, then back to 23:59:30: yesterday's seconds are remembered
        // too, and the ten before the start open now.
        ClockPath{
            "SetBack50sOverMidnight",
            join({every(-28'819'990, -28'779'990, 1000), every(-28'829'500, -28'759'500, 1000)}),
            {{-28830, -28770}},
            {}},
        // What a gap showed as missed is not shown again when the clock comes back over it.
        ClockPath{"ForwardThenBack",
                  join({every(10, 10'010, 1000), every(310'010, 320'010, 1000),
                        every(100'500, 330'500, 1000)}),
                  {{0, 330}},
                  {{11, 309}}},
        ClockPath{"Forward30s",
                  join({every(10, 10'010, 1000), every(40'010, 50'010, 1000)}),
                  {{0, 50}},
                  {}},
        ClockPath{"Forward5min",
                  join({every(10, 10'010, 1000), every(310'010, 320'010, 1000)}),
                  {{0, 320}},
                  {{11, 309}}},
        ClockPath{"Forward8h",
                  join({every(10, 10'010, 1000), {28'800'010, 28'801'010}}),
                  {{0, 620}},
                  {{11, 620}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TickSchedule, AStepBackGoesOnFromTheClockAndOpensWhatWasMadeMeanwhile) {
    Harness h;
    const int shown = h.add(u"08:00:05"_s);
    h.schedule.start(base);
    h.tick(base + 10'010);
    ASSERT_EQ(h.opened[shown].size(), 1u);
    const int before = h.secondsHandled;
    h.tick(base + 10);  // ten seconds back
    EXPECT_EQ(h.secondsHandled, before + 1);
    EXPECT_EQ(h.schedule.lastHandled(), base / 1000);
    h.tick(base + 500);  // the same second once more handles nothing
    EXPECT_EQ(h.secondsHandled, before + 1);
    const int made = h.add(u"08:00:07"_s);  // set for a time the clock had passed before
    for (qint64 t = 1'010; t <= 12'010; t += 1000) h.tick(base + t);
    EXPECT_EQ(h.opened[shown].size(), 1u);
    ASSERT_EQ(h.opened[made].size(), 1u);
    EXPECT_FALSE(h.opened[made].front().second);
}

TEST(TickSchedule, RemembersWhatTheLatestTwoDaysShowed) {
    Harness h;
    for (int i = 0; i < 10; ++i) h.add(h.format.clockText(QTime(8, 0, i)));
    const qint64 noon = localMs(day, QTime(12, 0, 0));
    h.schedule.start(noon);
    h.tick(noon + 10);
    for (int d = 1; d <= 5; ++d) {
        h.tick(noon + d * 86'400'000LL + 10);  // a day asleep: each shows once, as missed
        EXPECT_EQ(h.opened[1].size(), static_cast<size_t>(d));
        EXPECT_EQ(h.schedule.remembered(), d == 1 ? 10 : 20);
    }
    // Back to the day before: nothing again. Back further: that day is not remembered.
    h.tick(noon + 4 * 86'400'000LL - 14'400'000 + 10);
    h.tick(noon + 4 * 86'400'000LL - 14'380'000 + 10);
    EXPECT_EQ(h.opened[1].size(), 5u);
    h.tick(noon + 2 * 86'400'000LL - 14'400'000 + 10);
    h.tick(noon + 2 * 86'400'000LL - 14'380'000 + 10);
    EXPECT_EQ(h.opened[1].size(), 6u);
    EXPECT_EQ(h.schedule.remembered(), 10);
}

TEST(TickSchedule, AGapOfMoreThanADayShowsTheLastOccurrenceOfEach) {
    Harness h;
    const int early = h.add(u"08:00:05"_s);  // before the wake-up time of the last day
    const int late = h.add(u"09:00:00"_s);   // after it: its last occurrence was the day before
    const int now = h.add(u"08:00:10"_s);    // the wake-up second itself: on time
    h.schedule.start(base);
    h.tick(base + 10);
    h.tick(base + 3 * 86'400'000 + 10'010);  // three days later, at 08:00:10
    ASSERT_EQ(h.opened[early].size(), 1u);
    EXPECT_TRUE(h.opened[early].front().second);
    EXPECT_EQ(h.openedOn[early], day.addDays(3));
    ASSERT_EQ(h.opened[late].size(), 1u);
    EXPECT_EQ(h.openedOn[late], day.addDays(2));
    ASSERT_EQ(h.opened[now].size(), 1u);
    EXPECT_FALSE(h.opened[now].front().second);
}

TEST(TickSchedule, AGapOfMoreThanADayKeepsEachKindOfItemApart) {
    // The quick reminder and the first acquaintance's birthday on the day: two items.
    const DueItem quick{DueItem::Kind::QuickNotice, 0};
    const DueItem birthday{DueItem::Kind::Announcement, 0, true, 0};
    const TimeFormat format = withSeconds();
    TickSchedule schedule(format, bratislava);
    const auto due = [&](const QString& text, const QDate&) {
        if (text == u"09:00:00"_s) return QList<DueItem>{quick};
        if (text == u"10:00:00"_s) return QList<DueItem>{birthday};
        return QList<DueItem>();
    };
    schedule.start(base);
    schedule.advance(base + 10, due, nullptr);
    const QList<TickSecond> seconds = schedule.advance(base + 2 * 86'400'000LL, due, nullptr);
    ASSERT_EQ(seconds.size(), 1);
    QList<DueItem> opened;
    for (const Opening& o : seconds.front().openings) opened.append(o.item);
    EXPECT_EQ(opened, (QList<DueItem>{quick, birthday}));
}

TEST(TickSchedule, AGapOfADayShowsEachOccurrenceOnceInTimeOrder) {
    Harness h;
    const int a = h.add(u"20:00:00"_s);
    const int b = h.add(u"07:00:00"_s);
    h.schedule.start(base);
    h.tick(base + 10);
    h.tick(base + 86'000'000);  // almost a day later
    ASSERT_EQ(h.opened[a].size(), 1u);
    ASSERT_EQ(h.opened[b].size(), 1u);
    EXPECT_LT(h.opened[a].front().first, h.opened[b].front().first);
    EXPECT_EQ(h.openedOn[b], day.addDays(1));
}

TEST(TickSchedule, MissedNoteNamesTheTimeAndADayOtherThanToday) {
    TickRun run{u"08:00:00"_s, day, 0, true};
    EXPECT_EQ(missedNote(run, day), u"zmeškané o 08:00:00"_s);
    EXPECT_EQ(missedNote(run, day.addDays(2)), u"zmeškané 1.3.2027 o 08:00:00"_s);
}

// --- a time format without seconds: one opening per run of equal clock texts ---

TEST(TickSchedule, AFormatWithoutSecondsOpensOncePerRunOfItsText) {
    Harness h;
    h.format = TimeFormat(u"kl. %H.%M"_s, u'.', QString(), QString());
    const int n = h.add(u"kl. 08.00"_s);
    h.schedule.start(base - 61'000);
    for (qint64 t = -60'990; t <= 30'010; t += 1000) h.tick(base + t);
    ASSERT_EQ(h.opened[n].size(), 1u);
    EXPECT_EQ(h.opened[n].front().first, base / 1000);
    // Set back by 25 s within the same minute, then on past it: nothing again.
    for (qint64 t = 5'010; t <= 120'010; t += 1000) h.tick(base + t);
    EXPECT_EQ(h.opened[n].size(), 1u);
    // Set back by three minutes: the minute comes again, but it opened today already.
    for (qint64 t = -60'010; t <= 5'010; t += 1000) h.tick(base + t);
    EXPECT_EQ(h.opened[n].size(), 1u);
}

TEST(TickSchedule, AFormatWithoutSecondsInAGapOpensOnceAtTheRunsFirstSecond) {
    Harness h;
    h.format = TimeFormat(u"kl. %H.%M"_s, u'.', QString(), QString());
    const int n = h.add(u"kl. 08.00"_s);
    h.schedule.start(base - 600'000);
    h.tick(base - 599'990);
    h.tick(base + 600'010);
    ASSERT_EQ(h.opened[n].size(), 1u);
    EXPECT_EQ(h.opened[n].front().first, base / 1000);
    EXPECT_TRUE(h.opened[n].front().second);
}

// --- the two changes of time in Europe/Bratislava, with ticks arriving late across them ---

struct ZoneChange {
    const char* name;
    qint64 fromUtc, toUtc;                                     // the ticks cover this stretch
    std::vector<std::pair<const char16_t*, qint64>> expected;  // clock text -> its one second
};

void PrintTo(const ZoneChange& z, std::ostream* os) { *os << z.name; }

class ZoneChangeTest : public ::testing::TestWithParam<std::tuple<ZoneChange, int>> {};

TEST_P(ZoneChangeTest, EachTimeOfDayOpensOnce) {
    const auto& [change, speed] = GetParam();
    Harness h;
    std::map<int, qint64> expected;
    for (const auto& [text, at] : change.expected) expected[h.add(QString::fromUtf16(text))] = at;
    h.schedule.start(change.fromUtc * 1000);
    // Each tick finds the clock `speed` seconds on, 10 ms past the second, every third one late.
    int k = 0;
    for (qint64 s = change.fromUtc; s <= change.toUtc; s += speed, ++k)
        h.tick(s * 1000 + (k % 3 == 2 ? 990 : 10));
    for (const auto& [n, at] : expected) {
        ASSERT_EQ(h.opened[n].size(), 1u) << "reminder " << n;
        EXPECT_EQ(h.opened[n].front().first, at) << "reminder " << n;
        EXPECT_FALSE(h.opened[n].front().second);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bratislava, ZoneChangeTest,
    ::testing::Combine(::testing::Values(
                           // 31 October 2027: 03:00 CEST becomes 02:00 CET at 01:00 UTC; the hour
                           // repeats and opens at its first occurrence only.
                           ZoneChange{"Autumn",
                                      utcSecond(2027, 10, 30, 23, 58, 0),
                                      utcSecond(2027, 10, 31, 2, 2, 0),
                                      {{u"01:59:59", utcSecond(2027, 10, 30, 23, 59, 59)},
                                       {u"02:00:00", utcSecond(2027, 10, 31, 0, 0, 0)},
                                       {u"02:30:00", utcSecond(2027, 10, 31, 0, 30, 0)},
                                       {u"02:59:59", utcSecond(2027, 10, 31, 0, 59, 59)},
                                       {u"03:00:00", utcSecond(2027, 10, 31, 2, 0, 0)},
                                       {u"03:00:01", utcSecond(2027, 10, 31, 2, 0, 1)}}},
                           // 28 March 2027: 02:00 CET becomes 03:00 CEST at 01:00 UTC; the hour
                           // that never comes opens at the first second after it.
                           ZoneChange{"Spring",
                                      utcSecond(2027, 3, 28, 0, 58, 0),
                                      utcSecond(2027, 3, 28, 1, 2, 0),
                                      {{u"01:59:59", utcSecond(2027, 3, 28, 0, 59, 59)},
                                       {u"02:00:00", utcSecond(2027, 3, 28, 1, 0, 0)},
                                       {u"02:30:00", utcSecond(2027, 3, 28, 1, 0, 0)},
                                       {u"02:59:59", utcSecond(2027, 3, 28, 1, 0, 0)},
                                       {u"03:00:00", utcSecond(2027, 3, 28, 1, 0, 0)},
                                       {u"03:00:01", utcSecond(2027, 3, 28, 1, 0, 1)}}}),
                       ::testing::Values(1, 2, 5, 20)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "At" +
               std::to_string(std::get<1>(info.param)) + "x";
    });

// Started inside the first pass of the repeated hour: a time of that hour opens once, in the
// first pass from the start on, else in the second, on time either way.
struct AutumnStart {
    const char* name;
    QTime startCest;
};

void PrintTo(const AutumnStart& a, std::ostream* os) { *os << a.name; }

class AutumnStartTest : public ::testing::TestWithParam<std::tuple<AutumnStart, int>> {};

TEST_P(AutumnStartTest, EachTimeOfTheRepeatedHourOpensOnce) {
    const auto& [start, speed] = GetParam();
    Harness h;
    // 02:00:00 CEST is 00:00:00 UTC, 02:00:00 CET 01:00:00 UTC.
    const qint64 firstPass = utcSecond(2027, 10, 31, 0, 0, 0);
    const qint64 secondPass = utcSecond(2027, 10, 31, 1, 0, 0);
    const int before = h.add(u"01:59:59"_s);
    std::map<int, int> secondOfHour;
    for (int t = 0; t < 3600; ++t)
        secondOfHour[h.add(h.format.clockText(QTime(2, 0).addSecs(t)))] = t;
    const int after = h.add(u"03:00:00"_s);
    const int startsAt = QTime(2, 0).secsTo(start.startCest);
    h.schedule.start((firstPass + startsAt) * 1000 + 10);
    int k = 0;
    for (qint64 s = firstPass + startsAt; s <= secondPass + 3600 + speed; s += speed, ++k)
        h.tick(s * 1000 + (k % 3 == 2 ? 990 : 10));

    EXPECT_TRUE(h.opened[before].empty());
    for (const auto& [n, t] : secondOfHour) {
        ASSERT_EQ(h.opened[n].size(), 1u) << "02:00:00 + " << t << " s";
        EXPECT_EQ(h.opened[n].front().first, (t < startsAt ? secondPass : firstPass) + t)
            << "02:00:00 + " << t << " s";
        EXPECT_FALSE(h.opened[n].front().second);
    }
    ASSERT_EQ(h.opened[after].size(), 1u);
    EXPECT_EQ(h.opened[after].front().first, secondPass + 3600);
}

INSTANTIATE_TEST_SUITE_P(
    Bratislava, AutumnStartTest,
    ::testing::Combine(::testing::Values(AutumnStart{"At020030", QTime(2, 0, 30)},
                                         AutumnStart{"At022950", QTime(2, 29, 50)},
                                         AutumnStart{"At025945", QTime(2, 59, 45)}),
                       ::testing::Values(1, 20)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "At" +
               std::to_string(std::get<1>(info.param)) + "x";
    });

TEST(TickSchedule, ADayAsleepAcrossTheAutumnChangeShowsTheRepeatedHourOnce) {
    Harness h;
    const int n = h.add(u"02:30:00"_s);
    h.schedule.start(utcSecond(2027, 10, 30, 12, 0, 0) * 1000);
    h.tick(utcSecond(2027, 10, 30, 12, 0, 0) * 1000 + 10);
    h.tick(utcSecond(2027, 10, 31, 8, 0, 0) * 1000 + 10);
    ASSERT_EQ(h.opened[n].size(), 1u);
    EXPECT_EQ(h.opened[n].front().first, utcSecond(2027, 10, 31, 0, 30, 0));
    EXPECT_TRUE(h.opened[n].front().second);
}

TEST(TickSchedule, ADayAsleepAcrossTheSpringChangeShowsTheSkippedHourOnce) {
    Harness h;
    const int n = h.add(u"02:30:00"_s);
    h.schedule.start(utcSecond(2027, 3, 27, 12, 0, 0) * 1000);
    h.tick(utcSecond(2027, 3, 27, 12, 0, 0) * 1000 + 10);
    h.tick(utcSecond(2027, 3, 28, 8, 0, 0) * 1000 + 10);
    ASSERT_EQ(h.opened[n].size(), 1u);
    EXPECT_EQ(h.opened[n].front().first, utcSecond(2027, 3, 28, 1, 0, 0));
}

// --- a whole day of drifting ticks ---

TEST(TickSchedule, ADayOfDriftingTicksOpensEachOfAThousandRemindersOnce) {
    Harness h;
    std::mt19937 random(15);
    std::uniform_int_distribution<int> second(0, 86'399 - 3);
    std::uniform_int_distribution<int> drift(-60, 60);
    std::uniform_int_distribution<int> late(0, 199);
    const QDate june(2027, 6, 15);
    const qint64 midnight = localMs(june, QTime(0, 0));
    for (int i = 0; i < 1000; ++i)
        h.add(h.format.clockText(QTime::fromMSecsSinceStartOfDay(second(random) * 1000)));
    h.schedule.start(midnight);
    for (qint64 k = 0; k < 86'400; ++k) {
        qint64 at = midnight + k * 1000 + drift(random);
        if (late(random) == 0) at += 2000;  // a tick two seconds late
        h.tick(at);
    }
    for (int n = 1; n <= h.count; ++n) {
        ASSERT_EQ(h.opened[n].size(), 1u) << "reminder " << n;
        EXPECT_FALSE(h.opened[n].front().second) << "reminder " << n;
    }
}

}  // namespace
