#pragma once

#include <QDate>
#include <QString>

#include <optional>

// A reminder's schedule kind, as vyber.dat keeps it: the text "0" to "4". What a kind means (the
// days it falls on, how the list describes it, its calendar rule) is its row of the table in
// ReminderKind.cpp; its controls are its group in the editor.
enum class ReminderKind {
    Inactive = 0,
    EveryDay = 1,
    Weekday = 2,    // d.dat: the weekday number
    DayOfYear = 3,  // d_m.dat and m.dat: day and month, both from 0
    DayClass = 4,   // vt.dat: work days or weekend days
};
inline constexpr ReminderKind lastReminderKind = ReminderKind::DayClass;

// The kinds with a time, every kind but Inactive: each has its clock text on a line of its own in
// c.dat, so a kind more is a line more per record there.
inline constexpr int timedKindCount = int(lastReminderKind);

// The kind a stored text names (a decimal "0" to "4"), or none.
std::optional<ReminderKind> reminderKindOf(const QString& vyber);
QString storedText(ReminderKind kind);
// The line among a record's timedKindCount lines of c.dat with the time of kind (not Inactive).
inline constexpr int timeLineOf(ReminderKind kind) { return int(kind) - 1; }

// The words vt.dat keeps for the two day classes of ReminderKind::DayClass.
namespace dayclass {
inline const QString workDays = QStringLiteral(u"týždeň");
inline const QString weekend = QStringLiteral(u"víkend");
}  // namespace dayclass

// The values of one record that say which of its kind's days it falls on, as stored.
struct KindDays {
    QString d;
    QString d_m;
    QString m;
    QString vt;
};

// Whether a record of kind with these values falls on date, whatever the time. Values a kind
// cannot calculate with (no number, out of their column's range) name no day.
bool kindFallsOn(ReminderKind kind, const KindDays& days, const QDate& date);

// How the list words a schedule: the phrase after "sa spúšťa " and, when the values allow it, the
// words of the next occurrence ("dnes", "zajtra", "29.2.2028", ...).
struct KindSchedule {
    QString phrase;
    std::optional<QString> when;
};
// The schedule of a record of kind (not Inactive) with these values and the clock text time, seen
// on today; notYet says the time is still to come today. None when the values name no schedule.
std::optional<KindSchedule> describeKind(ReminderKind kind, const KindDays& days,
                                         const QString& time, const QDate& today, bool notYet);

// The iCalendar RRULE of a record of kind with these values, or empty when it has none.
QString calendarRule(ReminderKind kind, const KindDays& days);
