#pragma once

#include <QString>

#include <optional>

// A reminder's schedule kind, as vyber.dat keeps it: the text "0" to "4".
enum class ReminderKind {
    Inactive = 0,
    EveryDay = 1,
    Weekday = 2,    // d.dat: the weekday number
    DayOfYear = 3,  // d_m.dat and m.dat: day and month, both from 0
    DayClass = 4,   // vt.dat: work days or weekend days
};

// The kinds with a time: each has its clock text on a line of its own in c.dat.
inline constexpr int timedKindCount = 4;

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
