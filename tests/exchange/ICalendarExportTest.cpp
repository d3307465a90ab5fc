#include "acquaintances/Anniversaries.h"
#include "exchange/ICalendarExport.h"
#include "platform/core/PlatformError.h"
#include "platform/core/TimeFormat.h"
#include "reminders/ReminderSchedule.h"
#include "reminders/ReminderTable.h"
#include "../acquaintances/AcquaintanceFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <libical/ical.h>

using namespace Qt::StringLiterals;

namespace {

const TimeFormat hms(u"%H:%M:%S"_s, u':', u"AM"_s, u"PM"_s);
const QDateTime stamp(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC);

AcquaintanceTable::Record person(const QString& first, const QString& last, int day, int month) {
    AcquaintanceTable::Record r = acquaintancefiles::person(first, last);
    r.dni = QString::number(day);
    r.mesiace = QString::number(month);
    return r;
}

ReminderTable::Record reminder(const QString& text, int kind, const QString& time) {
    ReminderTable::Record r;
    r.poz = text;
    r.aktivne = kind == 0 ? u"0"_s : u"1"_s;
    r.vyber = QString::number(kind);
    if (kind > 0) r.c[kind - 1] = time;
    r.d = u"2"_s;
    r.d_m = u"0"_s;
    r.m = u"0"_s;
    r.vt = u"týždeň"_s;
    r.zvuk = u"0"_s;
    r.cesty = u"Žiaden zvuk nie je načítaný..."_s;
    r.ps = u"0"_s;
    return r;
}

class Export : public ::testing::Test {
protected:
    AcquaintanceTable people;
    ReminderTable reminders;

    void SetUp() override {
        auto jana = person(u"Jana"_s, u"Nováková"_s, 14, 3);
        jana.v1 = u"2"_s;  // a week before, at 08:00:00
        jana.meniny = u"1"_s;
        jana.men = u"24.6"_s;
        jana.v2 = u"1"_s;  // the day before, at 09:30:00
        people.append(jana);
        people.append(jana);  // the same person twice
        auto leap = person(u"Lea"_s, u"Priestupná"_s, 29, 2);
        leap.v1 = u"0"_s;
        leap.meniny = u"1"_s;
        leap.men = u"29.2"_s;
        leap.v2 = u"3"_s;
        people.append(leap);
        people.append(person(u"Nikto"_s, u"Neexistujúci"_s, 31, 4));  // no such day
        auto off = person(u"O,Neill; ml."_s, u"\\Anna"_s, 1, 1);
        off.men = u"2.1"_s;  // the name day is off
        people.append(off);

        reminders.append(reminder(u"Lieky"_s, 1, u"07:15:00"_s));
        reminders.append(reminder(u"Smeti, von"_s, 2, u"19:00:00"_s));  // Mondays
        auto leapDay = reminder(u"Priestupný deň"_s, 3, u"12:00:00"_s);
        leapDay.d_m = u"28"_s;
        leapDay.m = u"1"_s;
        reminders.append(leapDay);
        reminders.append(reminder(u"Nový rok"_s, 3, u"00:00:05"_s));
        reminders.append(reminder(u"Práca"_s, 4, u"06:00:00"_s));
        auto weekend = reminder(u"Výlet"_s, 4, u"09:00:00"_s);
        weekend.vt = u"víkend"_s;
        reminders.append(weekend);
        reminders.append(reminder(u"Vypnutá"_s, 0, u"10:00:00"_s));
        auto noDay = reminder(u"Deň deväť"_s, 2, u"10:00:00"_s);
        noDay.d = u"9"_s;
        reminders.append(noDay);
        reminders.append(reminder(u"Bez času"_s, 1, QString()));
    }

    QByteArray text() const { return icalexport::calendar(reminders, people, hms, stamp); }

    // What the program itself announces or fires on each day of year, in read_ics.py's lines.
    QStringList expected(int year) const {
        QStringList lines;
        for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
            const QString key = QString::number(day.day()) + u'.' + QString::number(day.month());
            const QString date = day.toString(u"yyyy-MM-dd"_s);
            for (int r = 0; r < people.count(); ++r) {
                const QString name = people.mena.at(r) + u' ' + people.priezviska.at(r);
                if (birthdayKey(people, r) == key) lines << date + u" Narodeniny: "_s + name;
                if (people.meniny.at(r) == u"1" && people.men.at(r) == key)
                    lines << date + u" Meniny: "_s + name;
            }
            for (int k = 0; k < reminders.count(); ++k)
                if (reminderFallsOn(reminders, k, day))
                    lines << date + u' ' + reminderDueTime(reminders, k) + u' ' +
                                 reminders.poz.at(k);
        }
        // Each alarm at the announcement's time on its day, worded as the announcement reads.
        const QString jana = u"Jana Nováková"_s, lea = u"Lea Priestupná"_s,
                      neill = u"O,Neill; ml. \\Anna"_s;
        const auto alarm = [&](const QString& summary, int seconds, const QString& says) {
            lines << u"alarm "_s + summary + u' ' + QString::number(seconds) + u' ' + says;
        };
        for (int twice = 0; twice < 2; ++twice) {
            alarm(u"Narodeniny: "_s + jana, -7 * 86400 + 8 * 3600,
                  jana + u" má o týždeň NARODENINY"_s);
            alarm(u"Meniny: "_s + jana, -86400 + 9 * 3600 + 1800, jana + u" má zajtra MENINY"_s);
        }
        alarm(u"Narodeniny: "_s + lea, 8 * 3600, lea + u" má dnes NARODENINY"_s);
        alarm(u"Meniny: "_s + lea, -14 * 86400 + 9 * 3600 + 1800,
              lea + u" má o dva týždne MENINY"_s);
        alarm(u"Narodeniny: "_s + neill, -7 * 86400 + 8 * 3600,
              neill + u" má o týždeň NARODENINY"_s);
        for (int k = 0; k < 6; ++k) alarm(reminders.poz.at(k), 0, reminders.poz.at(k));
        lines.sort();
        return lines;
    }
};

// Only the lines that differ, so that a fault shows as the day it is on.
void expectSameLines(const QStringList& actual, const QStringList& expected) {
    for (const QString& line : expected)
        EXPECT_TRUE(actual.contains(line)) << "missing: " << line.toStdString();
    for (const QString& line : actual)
        EXPECT_TRUE(expected.contains(line)) << "not expected: " << line.toStdString();
    EXPECT_EQ(actual.size(), expected.size());
}

// The same lines as read_ics.py, from libical's own parser and recurrence expansion.
QStringList libicalLines(const QByteArray& text, int year, QSet<QString>* uids = nullptr) {
    QStringList lines;
    icalcomponent* calendar = icalparser_parse_string(text.constData());
    EXPECT_NE(calendar, nullptr);
    if (!calendar) return lines;
    EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         event; event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        const QString summary = QString::fromUtf8(icalcomponent_get_summary(event));
        if (uids) {
            const QString uid = QString::fromUtf8(icalcomponent_get_uid(event));
            EXPECT_FALSE(uids->contains(uid)) << uid.toStdString();
            uids->insert(uid);
        }
        const icaltimetype start = icalcomponent_get_dtstart(event);
        icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
        EXPECT_NE(rule, nullptr);
        if (!rule) continue;
        icalrecur_iterator* it = icalrecur_iterator_new(icalproperty_get_rrule(rule), start);
        for (icaltimetype t = icalrecur_iterator_next(it);
             !icaltime_is_null_time(t) && t.year <= year; t = icalrecur_iterator_next(it)) {
            if (t.year < year) continue;
            QString line = QDate(t.year, t.month, t.day).toString(u"yyyy-MM-dd"_s);
            if (!t.is_date)
                line += u' ' + QTime(t.hour, t.minute, t.second).toString(u"HH:mm:ss"_s);
            lines << line + u' ' + summary;
        }
        icalrecur_iterator_free(it);
        for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
             alarm; alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
            const icaltriggertype trigger = icalproperty_get_trigger(
                icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY));
            lines << u"alarm "_s + summary + u' ' +
                         QString::number(icaldurationtype_as_int(trigger.duration)) + u' ' +
                         QString::fromUtf8(icalcomponent_get_description(alarm));
        }
    }
    icalcomponent_free(calendar);
    lines.sort();
    return lines;
}

TEST_F(Export, LibicalFindsEveryEventOnTheProgramsOwnDaysOverALeapYearAndAnother) {
    const QByteArray ics = text();
    ASSERT_TRUE(ics.startsWith("BEGIN:VCALENDAR\r\n")) << ics.left(40).toStdString();
    for (const int year : {2028, 2027}) {
        SCOPED_TRACE(year);
        expectSameLines(libicalLines(ics, year), expected(year));
    }
    // The 29 February events fall only on the leap year's day.
    EXPECT_TRUE(libicalLines(ics, 2028).contains(u"2028-02-29 Narodeniny: Lea Priestupná"_s));
    EXPECT_FALSE(libicalLines(ics, 2027).join(u'\n').contains(u"-02-29"_s));
}

TEST_F(Export, TheSameDataGiveTheSameUidsAndAnEditOfATimeKeepsIt) {
    QSet<QString> first, again, edited;
    libicalLines(text(), 2028, &first);
    libicalLines(text(), 2028, &again);
    // Four birthdays (none for 31 April), three name days, six reminders that can fire.
    EXPECT_EQ(first.size(), 13);
    EXPECT_EQ(first, again);
    people.c1.replace(0, u"10:00:00"_s);
    libicalLines(text(), 2028, &edited);
    EXPECT_EQ(edited, first);
    people.dni.replace(2, u"28"_s);
    edited.clear();
    libicalLines(text(), 2028, &edited);
    EXPECT_EQ((edited - first).size(), 1);
}

TEST_F(Export, ASecondReaderFindsTheSame) {
    const QString python = QStringLiteral(TOLVENA_PYTHON3);
    QProcess probe;
    probe.start(python, {u"-c"_s, u"import icalendar, dateutil.rrule"_s});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        GTEST_SKIP() << "python3-icalendar or python3-dateutil is not installed";

    QTemporaryDir dir;
    const QString path = dir.filePath(icalexport::dataFolderFile);
    icalexport::writeCalendar(path, reminders, people, hms, stamp);
    for (const int year : {2028, 2027}) {
        QProcess reader;
        reader.start(python, {QStringLiteral(TOLVENA_READ_ICS), path, QString::number(year)});
        ASSERT_TRUE(reader.waitForFinished(60000));
        ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
        const QStringList lines =
            QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        SCOPED_TRACE(year);
        expectSameLines(lines, expected(year));
    }
}

TEST(ExportText, ControlCharactersOfAColumnFileDoNotBreakTheCalendar) {
    AcquaintanceTable people;
    ReminderTable reminders;
    people.append(person(QStringLiteral(u"A\u0001\u0000B"), u"C\tD"_s, 1, 2));
    const QStringList lines =
        libicalLines(icalexport::calendar(reminders, people, hms, stamp), 2028);
    EXPECT_TRUE(lines.contains(u"2028-02-01 Narodeniny: A  B C D"_s))
        << lines.join(u'|').toStdString();
}

TEST(ExportFile, AFileThatCannotBeWrittenSaysSoAndLeavesNothing) {
    QTemporaryDir dir;
    AcquaintanceTable people;
    ReminderTable reminders;
    const QString path = dir.filePath(u"missing/tolvena.ics"_s);
    try {
        icalexport::writeCalendar(path, reminders, people, hms, stamp);
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

}  // namespace
