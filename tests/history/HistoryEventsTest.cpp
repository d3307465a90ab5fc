#include "history/HistoryEvents.h"
#include "platform/core/Cp1250.h"
#include "platform/core/IniFile.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// ---- splitting a day's value into its events ----

TEST(SplitEvents, EachTextBeforeASemicolonIsAnEvent) {
    struct Case {
        QString value;
        QStringList events;
    };
    const Case cases[] = {
        {u"1993 – Prvá.;1969 – Druhá.;2004 – Tretia.;"_s,
         {u"1993 – Prvá."_s, u"1969 – Druhá."_s, u"2004 – Tretia."_s}},
        // No semicolon after the last text: that text is dropped.
        {u"1993 – Prvá.;1969 – Druhá."_s, {u"1993 – Prvá."_s}},
        // No semicolon at all: no event, so the window has nothing to pick from.
        {u"1993 – Jediná bez bodkočiarky."_s, {}},
        {QString(), {}},
        // An empty text between two semicolons is an empty event, not skipped.
        {u";"_s, {QString()}},
        {u"A;;B;"_s, {u"A"_s, QString(), u"B"_s}},
        {u";;"_s, {QString(), QString()}},
        // Texts stay as they stand.
        {u" A ; B;"_s, {u" A "_s, u" B"_s}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitEvents(c.value), c.events) << qPrintable(c.value);
}

// ---- whether the window comes up at start, and with what ----

class StartEvents : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(u"udalosti.txt"_s);

    void write(const QString& text) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cp1250::encode(text));
    }
    QStringList on(const QDate& day, bool optionOn = true, bool welcomeShown = false) const {
        return startEvents(IniFile(path), day, optionOn, welcomeShown);
    }
};

TEST_F(StartEvents, ShowsTodaysEventsOnlyWithTheOptionOnAndNoWelcome) {
    write(
        u"[udalosti]\r\n5.3=1953 – Prvá.;1990 – Druhá.;2004 – Tretia.;\r\n"
        u"6.3=Bez bodkočiarky\r\n05.04=1999 – Nula vpredu.;\r\n"_s);
    const QStringList three{u"1953 – Prvá."_s, u"1990 – Druhá."_s, u"2004 – Tretia."_s};
    struct Case {
        QDate day;
        bool optionOn, welcomeShown;
        QStringList events;
    };
    const Case cases[] = {
        {QDate(2007, 3, 5), true, false, three},
        {QDate(2007, 3, 5), false, false, {}},  // switched off
        {QDate(2007, 3, 5), true, true, {}},    // the first-run welcome is up
        {QDate(2007, 3, 7), true, false, {}},   // no key for the day
        {QDate(2007, 3, 6), true, false, {}},   // a value with no complete event
        {QDate(2007, 4, 5), true, false, {}},   // only "5.4" is looked up, never "05.04"
    };
    for (const Case& c : cases)
        EXPECT_EQ(on(c.day, c.optionOn, c.welcomeShown), c.events)
            << qPrintable(c.day.toString(Qt::ISODate)) << ' ' << c.optionOn << c.welcomeShown;
}

TEST_F(StartEvents, TheTwentyNinthOfFebruaryComesOnlyInLeapYears) {
    write(
        u"[udalosti]\r\n28.2=1 – Dvadsiateho ôsmeho.;\r\n29.2=2 – Prestupný deň.;\r\n"
        u"1.3=3 – Prvého marca.;\r\n"_s);
    EXPECT_EQ(on(QDate(2008, 2, 29)), QStringList{u"2 – Prestupný deň."_s});
    // In a common year the day after 28.2 is 1.3; 29.2 is never asked for.
    const QDate common(2007, 2, 28);
    EXPECT_EQ(on(common), QStringList{u"1 – Dvadsiateho ôsmeho."_s});
    EXPECT_EQ(on(common.addDays(1)), QStringList{u"3 – Prvého marca."_s});
    EXPECT_EQ(eventKey(QDate(2100, 2, 28).addDays(1)), u"1.3"_s);
    EXPECT_EQ(eventKey(QDate(2000, 2, 28).addDays(1)), u"29.2"_s);
}

TEST_F(StartEvents, AMissingFileOrSectionShowsNothing) {
    EXPECT_EQ(on(QDate(2007, 3, 5)), QStringList{});
    write(u"[ine]\r\n5.3=1953 – Inde.;\r\n"_s);
    EXPECT_EQ(on(QDate(2007, 3, 5)), QStringList{});
}

// A file of gigabytes once took several times its size in memory at every start: one over the
// bound is not read, and the window says why instead of staying hidden unexplained.
TEST_F(StartEvents, AFileOverItsBoundShowsNothingAndIsNamed) {
    write(u"[udalosti]\r\n5.3=1953 – Prvá.;\r\n"_s);
    QString problem;
    EXPECT_EQ(startEvents(IniFile(path), QDate(2007, 3, 5), true, false, &problem).size(), 1);
    EXPECT_EQ(problem, QString());
    QFile(path).resize(qint64(3) << 30);
    EXPECT_EQ(startEvents(IniFile(path), QDate(2007, 3, 5), true, false, &problem), QStringList{});
    EXPECT_TRUE(
        problem.startsWith(u"Súbor „%1“ sa nedá načítať. Súbor má viac ako 4 MB"_s.arg(path)))
        << problem.toStdString();
}

// ---- the event file that ships with the program ----

class ShippedEvents : public ::testing::Test {
protected:
    const IniFile file{QString::fromUtf8(TOLVENA_SHIPPED_UDALOSTI_TXT)};
    const QString section = u"udalosti"_s;

    // Every date key of a leap year, 1.1 to 31.12 with 29.2.
    static QStringList leapYearKeys() {
        QStringList keys;
        for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1))
            keys.append(u"%1.%2"_s.arg(d.day()).arg(d.month()));
        return keys;
    }
};

TEST_F(ShippedEvents, HasOneKeyForEveryDayOfALeapYear) {
    const QStringList expected = leapYearKeys();
    ASSERT_EQ(expected.size(), 366);
    QStringList keys;
    for (const auto& [key, value] : file.readSection(section)) keys.append(key);
    QStringList missing, unexpected;
    for (const QString& key : expected)
        if (!keys.contains(key)) missing.append(key);
    for (const QString& key : keys)
        if (!expected.contains(key)) unexpected.append(key);
    EXPECT_TRUE(missing.isEmpty()) << "missing: " << qPrintable(missing.join(u' '));
    EXPECT_TRUE(unexpected.isEmpty()) << "unexpected: " << qPrintable(unexpected.join(u' '));
    EXPECT_EQ(keys.size(), 366);  // with nothing missing, a day listed twice makes more
}

TEST_F(ShippedEvents, EveryDayReadsAsWholeNonEmptyEventsThatBeginWithTheirYear) {
    static const QRegularExpression yearFirst(u"^\\d{3,4} – \\S"_s);
    for (const QString& key : leapYearKeys()) {
        const QString value = file.readString(section, key, QString());
        // A missing final semicolon would silently drop the day's last event.
        EXPECT_TRUE(value.endsWith(u';')) << qPrintable(key);
        const QStringList events = splitEvents(value);
        EXPECT_FALSE(events.isEmpty()) << qPrintable(key);
        for (const QString& event : events) {
            EXPECT_FALSE(event.trimmed().isEmpty()) << qPrintable(key);
            EXPECT_FALSE(event.contains(u'\n') || event.contains(u'\r')) << qPrintable(key);
            EXPECT_TRUE(yearFirst.match(event).hasMatch()) << qPrintable(key + u' ' + event);
        }
    }
}

TEST_F(ShippedEvents, IsReadAsCodePage1250) {
    // The en dash and the Slovak letters come out right only when the bytes are CP1250.
    const QStringList events = splitEvents(file.readString(section, u"1.1"_s, QString()));
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.first(), u"1993 – Vznikla samostatná Slovenská republika."_s)
        << qPrintable(events.first());
    EXPECT_TRUE(splitEvents(file.readString(section, u"29.8"_s, QString()))
                    .contains(u"1944 – Vypuklo Slovenské národné povstanie."_s));
}

}  // namespace
