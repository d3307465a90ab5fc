#include "ICalendarExport.h"

#include "acquaintances/AcquaintanceTable.h"
#include "acquaintances/Anniversaries.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/IniFile.h"
#include "platform/core/PlatformError.h"
#include "profile/DataFolder.h"
#include "platform/core/Sha256.h"
#include "platform/core/TimeFormat.h"
#include "reminders/ReminderKind.h"
#include "reminders/ReminderSchedule.h"
#include "reminders/ReminderTable.h"

#include <QHash>
#include <QTime>

#include <libical/ical.h>

namespace icalexport {

namespace {

// Every event starts in 2000: a leap year, so that a 29 February starts there too, and a fixed
// year, so that the same data always give the same calendar.
constexpr int firstYear = 2000;

const int leadDays[] = {0, 1, 7, 14};
const char* const leadTexts[] = {"má dnes", "má zajtra", "má o týždeň", "má o dva týždne"};

// Owns a component until it is handed on.
struct Component {
    icalcomponent* c;
    explicit Component(icalcomponent* made) : c(made) {}
    ~Component() {
        if (c) icalcomponent_free(c);
    }
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    icalcomponent* release() {
        icalcomponent* out = c;
        c = nullptr;
        return out;
    }
};

icaltimetype dateOf(const QDate& date) {
    icaltimetype t = icaltime_null_date();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    return t;
}

// A local time wherever the calendar is shown ("floating"), as the program's own clock texts are.
icaltimetype localTimeOf(const QDate& date, const QTime& time) {
    icaltimetype t = icaltime_null_time();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    t.hour = time.hour();
    t.minute = time.minute();
    t.second = time.second();
    return t;
}

icaltimetype utcOf(const QDateTime& stamp) {
    return icaltime_from_timet_with_zone(static_cast<time_t>(stamp.toSecsSinceEpoch()), 0,
                                         icaltimezone_get_utc_timezone());
}

// A text as iCalendar may hold it: no control characters (RFC 5545 allows none in a TEXT value,
// and a NUL would end it early); a column file may hold them, and a card brought them.
QByteArray icalText(const QString& text) {
    QString clean = text;
    for (QChar& c : clean)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0)) c = u' ';
    return clean.toUtf8();
}

std::optional<int> number(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return n;
}

// "d.m" to a day and month that some year has.
std::optional<QDate> keyDate(const QString& key) {
    const qsizetype dot = key.indexOf(u'.');
    if (dot < 0) return std::nullopt;
    const auto d = number(key.left(dot));
    const auto m = number(key.mid(dot + 1));
    if (!d || !m || !QDate::isValid(firstYear, *m, *d)) return std::nullopt;
    return QDate(firstYear, *m, *d);
}

std::optional<QTime> timeOf(const QString& clockText, const TimeFormat& format) {
    if (clockText.isEmpty()) return std::nullopt;
    return format.parse(clockText);
}

class Builder {
public:
    Builder(const QDateTime& stamp) : calendar(icalcomponent_new_vcalendar()), stamp(utcOf(stamp)) {
        icalcomponent_add_property(calendar.c, icalproperty_new_version("2.0"));
        icalcomponent_add_property(calendar.c,
                                   icalproperty_new_prodid("-//Kelborvandix//Tolvena 1.7//SK"));
        icalcomponent_add_property(calendar.c, icalproperty_new_calscale("GREGORIAN"));
        icalproperty* name = icalproperty_new_x("Tolvena");
        icalproperty_set_x_name(name, "X-WR-CALNAME");
        icalcomponent_add_property(calendar.c, name);
    }

    // An all-day event on day.month of every year it exists in.
    void anniversary(const QString& what, const QString& summary, const QDate& day, int lead,
                     std::optional<QTime> time, const QString& name, const QString& which) {
        Component event(icalcomponent_new_vevent());
        start(event.c, what, summary);
        icalcomponent_add_property(event.c, icalproperty_new_dtstart(dateOf(day)));
        icalcomponent_add_property(event.c, icalproperty_new_dtend(dateOf(day.addDays(1))));
        icalcomponent_add_property(event.c, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        rule(
            event.c,
            QStringLiteral("FREQ=YEARLY;BYMONTH=%1;BYMONTHDAY=%2").arg(day.month()).arg(day.day()));
        if (time && lead >= 0 && lead <= 3)
            alarm(event.c, -leadDays[lead] * 86400 + time->msecsSinceStartOfDay() / 1000,
                  name + u' ' + QString::fromUtf8(leadTexts[lead]) + u' ' + which);
        icalcomponent_add_component(calendar.c, event.release());
    }

    void reminder(const QString& what, const QString& text, const QDate& first, const QTime& time,
                  const QString& rrule) {
        Component event(icalcomponent_new_vevent());
        start(event.c, what, text);
        icalcomponent_add_property(event.c, icalproperty_new_dtstart(localTimeOf(first, time)));
        rule(event.c, rrule);
        alarm(event.c, 0, text);
        icalcomponent_add_component(calendar.c, event.release());
    }

    QByteArray text() {
        char* out = icalcomponent_as_ical_string_r(calendar.c);
        const QByteArray bytes(out);
        icalmemory_free_buffer(out);
        return bytes;
    }

private:
    void start(icalcomponent* event, const QString& what, const QString& summary) {
        icalcomponent_add_property(event, icalproperty_new_uid(uid(what).constData()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
        icalcomponent_add_property(event, icalproperty_new_summary(icalText(summary).constData()));
    }

    void rule(icalcomponent* event, const QString& rrule) {
        const icalrecurrencetype r = icalrecurrencetype_from_string(rrule.toLatin1().constData());
        icalcomponent_add_property(event, icalproperty_new_rrule(r));
    }

    void alarm(icalcomponent* event, int secondsFromStart, const QString& description) {
        Component a(icalcomponent_new_valarm());
        icalcomponent_add_property(a.c, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icaltriggertype trigger{};
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_from_int(secondsFromStart);
        icalcomponent_add_property(a.c, icalproperty_new_trigger(trigger));
        icalcomponent_add_property(a.c,
                                   icalproperty_new_description(icalText(description).constData()));
        icalcomponent_add_component(event, a.release());
    }

    // The same data twice (a person entered twice) must not give one UID to two events.
    QByteArray uid(const QString& what) {
        QByteArray id = sha256::hex(what.toUtf8()).left(32);
        const int seen = uses[id]++;
        if (seen > 0) id += '-' + QByteArray::number(seen + 1);
        return id + "@tolvena";
    }

    Component calendar;
    icaltimetype stamp;
    QHash<QByteArray, int> uses;
};

QString joined(std::initializer_list<QString> parts) {
    QStringList list(parts);
    // A separator no column value holds: every value is one line.
    return list.join(u'\n');
}

// The RRULE of reminder k's schedule, or empty when it has none the program fires on.
QString scheduleRule(const ReminderTable& t, int k) {
    const std::optional<ReminderKind> kind = reminderKindOf(t.vyber.value(k));
    if (!kind) return QString();
    return calendarRule(*kind, KindDays{t.d.value(k), t.d_m.value(k), t.m.value(k), t.vt.value(k)});
}

}  // namespace

QByteArray calendar(const ReminderTable& reminders, const AcquaintanceTable& people,
                    const TimeFormat& timeFormat, const QDateTime& stamp) {
    Builder out(stamp);
    for (int r = 0; r < people.count(); ++r) {
        const QString name = (people.mena.value(r) + u' ' + people.priezviska.value(r)).trimmed();
        const QString birthday = birthdayKey(people, r);
        if (const auto day = keyDate(birthday)) {
            out.anniversary(joined({QStringLiteral("narodeniny"), people.mena.value(r),
                                    people.priezviska.value(r), birthday}),
                            QStringLiteral(u"Narodeniny: ") + name, *day,
                            number(people.v1.value(r)).value_or(-1),
                            timeOf(people.c1.value(r), timeFormat), name,
                            QStringLiteral(u"NARODENINY"));
        }
        if (people.meniny.value(r) != u"1") continue;
        const QString nameDay = people.men.value(r);
        if (const auto day = keyDate(nameDay)) {
            out.anniversary(
                joined({QStringLiteral("meniny"), people.mena.value(r), people.priezviska.value(r),
                        nameDay}),
                QStringLiteral(u"Meniny: ") + name, *day, number(people.v2.value(r)).value_or(-1),
                timeOf(people.c2.value(r), timeFormat), name, QStringLiteral(u"MENINY"));
        }
    }
    for (int k = 0; k < reminders.count(); ++k) {
        const QString rrule = scheduleRule(reminders, k);
        const QString clockText = reminderDueTime(reminders, k);
        const auto time = timeOf(clockText, timeFormat);
        if (rrule.isEmpty() || !time) continue;
        // The first day of the schedule is the event's start: a start off the schedule would be
        // an occurrence of its own.
        QDate first(firstYear, 1, 1);
        while (!reminderFallsOn(reminders, k, first) && first.year() < firstYear + 8)
            first = first.addDays(1);
        if (first.year() >= firstYear + 8) continue;
        out.reminder(
            joined({QStringLiteral("pripomienka"), reminders.poz.value(k), rrule, clockText}),
            reminders.poz.value(k), first, *time, rrule);
    }
    return out.text();
}

void writeCalendar(const QString& path, const ReminderTable& reminders,
                   const AcquaintanceTable& people, const TimeFormat& timeFormat,
                   const QDateTime& stamp) {
    writeFileAtomically(path, calendar(reminders, people, timeFormat, stamp));
}

bool keepsDataFolderCalendar(const QString& dataPath) {
    try {
        return IniFile(dataPath + u'/' + datafolder::settingsFile)
            .readBool(keepCurrentSection, keepCurrentKey, false);
    } catch (const PlatformError&) {
        return false;
    }
}

void refreshDataFolderCalendar(const QString& dataPath, const ReminderTable& reminders,
                               const AcquaintanceTable& people, const TimeFormat& timeFormat,
                               const QDateTime& stamp) {
    if (!keepsDataFolderCalendar(dataPath)) return;
    writeCalendar(dataPath + u'/' + dataFolderFile, reminders, people, timeFormat, stamp);
}

}  // namespace icalexport
