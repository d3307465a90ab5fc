#include "platform/core/TimeFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>

namespace {

struct Pattern {
    const char* pattern;
    char16_t separator;
    const char16_t* am;
    const char16_t* pm;
};

TimeFormat make(const Pattern& p) {
    return TimeFormat(QString::fromUtf8(p.pattern), QChar(p.separator), QString::fromUtf16(p.am),
                      QString::fromUtf16(p.pm));
}

const Pattern h24{"%H:%M:%S", u':', u"AM", u"PM"};
const Pattern h12{"%I:%M:%S %p", u':', u"AM", u"PM"};
const Pattern r12{"%r", u':', u"dop.", u"odp."};
const Pattern t24{"%T", u':', u"", u""};
const Pattern dotted{"%k.%M.%S", u'.', u"", u""};
const Pattern words{"%H時%M分%S秒", u'時', u"午前", u"午後"};
const Pattern ampmFirst{"%p %l:%M:%S", u':', u"AM", u"PM"};

struct ClockCase {
    Pattern format;
    QTime time;
    const char16_t* expected;
};

class ClockText : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockText, FormatsTheTimeInThePattern) {
    const ClockCase& c = GetParam();
    EXPECT_EQ(make(c.format).clockText(c.time), QString::fromUtf16(c.expected))
        << c.format.pattern << " " << c.time.toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ClockText,
    ::testing::Values(
        ClockCase{h24, QTime(7, 5, 0), u"07:05:00"}, ClockCase{h24, QTime(0, 0, 0), u"00:00:00"},
        ClockCase{h24, QTime(23, 59, 59, 999), u"23:59:59"},
        ClockCase{h12, QTime(0, 30, 0), u"12:30:00 AM"},
        ClockCase{h12, QTime(12, 0, 0), u"12:00:00 PM"},
        ClockCase{h12, QTime(13, 5, 9), u"01:05:09 PM"},
        ClockCase{r12, QTime(11, 59, 59), u"11:59:59 dop."},
        ClockCase{r12, QTime(20, 0, 1), u"08:00:01 odp."},
        ClockCase{t24, QTime(14, 30, 0), u"14:30:00"},
        ClockCase{dotted, QTime(7, 5, 0), u" 7.05.00"},
        ClockCase{dotted, QTime(14, 30, 0), u"14.30.00"},
        ClockCase{words, QTime(7, 5, 0), u"07時05分00秒"},
        ClockCase{ampmFirst, QTime(9, 0, 0), u"AM  9:00:00"},
        // A 12-hour pattern of a locale without markers ends without a dangling blank.
        ClockCase{Pattern{"%I:%M:%S %p", u':', u"", u""}, QTime(13, 5, 9), u"01:05:09"},
        ClockCase{Pattern{"%l:%M %P", u':', u"AM", u"PM"}, QTime(13, 5, 0), u" 1:05 pm"},
        ClockCase{Pattern{"%R", u':', u"", u""}, QTime(14, 30, 59), u"14:30"},
        ClockCase{Pattern{"%H%%%M", u'%', u"", u""}, QTime(8, 9, 0), u"08%09"},
        // A time zone would make one time of day give different texts over the year.
        ClockCase{Pattern{"%H:%M:%S %Z", u':', u"", u""}, QTime(8, 9, 0), u"08:09:00"},
        ClockCase{Pattern{"%OH:%OM:%OS", u':', u"", u""}, QTime(8, 9, 10), u"08:09:10"}));

struct ParseCase {
    Pattern format;
    const char16_t* text;
    std::optional<QTime> expected;
};

class ParseTime : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTime, ReadsTypedTimesByTheRules) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(make(c.format).parse(QString::fromUtf16(c.text)), c.expected)
        << c.format.pattern << " \"" << QString::fromUtf16(c.text).toStdString() << "\"";
}

const std::optional<QTime> refused = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    TwentyFourHour, ParseTime,
    ::testing::Values(
        ParseCase{h24, u"7:5", QTime(7, 5, 0)}, ParseCase{h24, u"14:30", QTime(14, 30)},
        ParseCase{h24, u"14:30:15", QTime(14, 30, 15)}, ParseCase{h24, u"00:00", QTime(0, 0)},
        ParseCase{h24, u"23:59:59", QTime(23, 59, 59)}, ParseCase{h24, u" 8 : 30 ", QTime(8, 30)},
        ParseCase{h24, u"8:30:5", QTime(8, 30, 5)}, ParseCase{h24, u"14", refused},
        ParseCase{h24, u"", refused}, ParseCase{h24, u"   ", refused},
        ParseCase{h24, u"25:00", refused}, ParseCase{h24, u"24:00", refused},
        ParseCase{h24, u"23:60", refused}, ParseCase{h24, u"12:30:60", refused},
        ParseCase{h24, u"abc", refused}, ParseCase{h24, u"ab:cd", refused},
        ParseCase{h24, u"12:30:", refused}, ParseCase{h24, u":30", refused},
        ParseCase{h24, u"12:", refused}, ParseCase{h24, u"1230", refused},
        ParseCase{h24, u"123:00", refused}, ParseCase{h24, u"12:300", refused},
        ParseCase{h24, u"12:30:00:00", refused}, ParseCase{h24, u"x7:5?!#z", refused},
        ParseCase{h24, u"12:30:00x", refused}, ParseCase{h24, u"-1:30", refused},
        ParseCase{h24, u"+1:30", refused}, ParseCase{h24, u"14.30", refused},
        ParseCase{h24, u"1 2:30", refused}, ParseCase{h24, u"\u0663:\u0663\u0660", refused},
        ParseCase{h24, u"\uFF11\uFF12:30", refused}));

INSTANTIATE_TEST_SUITE_P(
    Markers, ParseTime,
    ::testing::Values(
        ParseCase{h24, u"8:30 PM", QTime(20, 30)}, ParseCase{h24, u"8:30 pm", QTime(20, 30)},
        ParseCase{h24, u"8:30PM", QTime(20, 30)}, ParseCase{h24, u"PM 8:30", QTime(20, 30)},
        ParseCase{h24, u"am 8:30", QTime(8, 30)}, ParseCase{h24, u"12:00 AM", QTime(0, 0)},
        ParseCase{h24, u"12:00 PM", QTime(12, 0)}, ParseCase{h24, u"12:59:59 am", QTime(0, 59, 59)},
        ParseCase{h24, u"0:30 AM", refused}, ParseCase{h24, u"13:00 PM", refused},
        ParseCase{h24, u"8:30 PM PM", refused}, ParseCase{h24, u"AM 8:30 PM", refused},
        ParseCase{h24, u"8:30 P", refused}, ParseCase{h24, u"PM", refused},
        ParseCase{h24, u"8 PM", refused}, ParseCase{r12, u"8:30 odp.", QTime(20, 30)},
        ParseCase{r12, u"8:30 ODP.", QTime(20, 30)},
        ParseCase{r12, u"dop. 11:15:00", QTime(11, 15)}, ParseCase{r12, u"8:30 PM", QTime(20, 30)},
        ParseCase{r12, u"8:30 od", refused}));

INSTANTIATE_TEST_SUITE_P(OtherSeparators, ParseTime,
                         ::testing::Values(ParseCase{dotted, u"7.5", QTime(7, 5)},
                                           ParseCase{dotted, u" 7.05.00", QTime(7, 5)},
                                           ParseCase{dotted, u"14.30.15", QTime(14, 30, 15)},
                                           ParseCase{dotted, u"14:30", refused},
                                           ParseCase{dotted, u"14", refused},
                                           ParseCase{dotted, u"7..5", refused},
                                           ParseCase{words, u"7時5", QTime(7, 5)},
                                           ParseCase{words, u"07時05分00秒", QTime(7, 5)},
                                           ParseCase{words, u"07時05分00", refused},
                                           ParseCase{words, u"7:05", refused}));

// Every clock text is read back as the time it shows: the editors store clock texts and read
// them again at OK, so a text that does not read back would block every save.
TEST(TimeFormatRoundTrip, EveryClockTextReadsBackAsItsTime) {
    for (const Pattern& p :
         {h24, h12, r12, t24, dotted, words, ampmFirst, Pattern{"%l:%M:%S %P", u':', u"AM", u"PM"},
          Pattern{"%H%M%S", u':', u"", u""}}) {
        const TimeFormat format = make(p);
        int failures = 0;
        // Every minute of the day, with seconds of one and two digits.
        for (int minute = 0; minute < 24 * 60 && failures < 5; ++minute) {
            for (int second : {0, 9, 10, 59}) {
                const QTime t = QTime(minute / 60, minute % 60, second);
                const QString text = format.clockText(t);
                if (format.parse(text) != t) {
                    ++failures;
                    ADD_FAILURE() << p.pattern << ": \"" << text.toStdString()
                                  << "\" does not read back";
                }
            }
        }
    }
}

// The time fields are sized by it: a field shorter than some clock text would cut it.
TEST(TimeFormatLongest, IsTheLongestClockTextOfTheDay) {
    const struct {
        Pattern format;
        const char16_t* longest;
    } cases[] = {
        {h24, u"00:59:59"},
        {Pattern{"%I:%M:%S %p", u':', u"de.", u"du."}, u"12:59:59 de."},
        {Pattern{"%I:%M:%S %p", u':', u"AM", u"popoludní"}, u"12:59:59 popoludní"},
        {Pattern{"%p %l:%M", u':', u"dopoludnia", u"PM"}, u"dopoludnia 12:59"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(make(c.format).longestClockText(), QString::fromUtf16(c.longest))
            << c.format.pattern;
}

TEST(TimeFormatSeparator, IsTheCharacterBetweenHoursAndMinutes) {
    const struct {
        const char* pattern;
        char16_t expected;
    } cases[] = {{"%H:%M:%S", u':'}, {"%k.%M.%S", u'.'},    {"%r", u':'},
                 {"%T", u':'},       {"%p %I:%M:%S", u':'}, {"%H時%M分%S秒", u'時'},
                 {"%H%M", u':'},     {"%%H-%H.%M", u'.'},   {"", u':'}};
    for (const auto& c : cases)
        EXPECT_EQ(TimeFormat::separatorOf(QString::fromUtf8(c.pattern)), QChar(c.expected))
            << c.pattern;
}

TEST(TimeFormatSystem, TakesTheCLocalesPatternAndMarkers) {
    const char* old = std::setlocale(LC_TIME, nullptr);
    const std::string saved = old ? old : "C";
    std::setlocale(LC_TIME, "C");
    const TimeFormat f = TimeFormat::fromSystem();
    EXPECT_EQ(f.separator(), QLatin1Char(':'));
    EXPECT_EQ(f.amString(), QStringLiteral("AM"));
    EXPECT_EQ(f.pmString(), QStringLiteral("PM"));
    EXPECT_EQ(f.clockText(QTime(7, 5, 3)), QStringLiteral("07:05:03"));
    EXPECT_EQ(f.parse(QStringLiteral("7:5")), QTime(7, 5));
    std::setlocale(LC_TIME, saved.c_str());
}

}  // namespace
