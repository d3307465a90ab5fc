#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class AcquaintanceTable;
class ReminderTable;
class TimeFormat;

// The tables as an iCalendar (RFC 5545) calendar that Thunderbird, Evolution or GNOME Calendar
// can import or subscribe to. Each event falls on exactly the days on which the program itself
// announces or shows it:
//  - a birthday: an all-day event every year (29 February only in leap years, as the program
//    announces it), with an alarm at the birthday's time on the day or 1, 7 or 14 days before,
//    as the person's lead says;
//  - a name day, when it is switched on: the same with the name-day key, time and lead;
//  - an active reminder: an event at its time of day on every day of its schedule (every day,
//    its weekday, its day of the year, the work days or the weekend), with an alarm at its time.
// A person or reminder the program never announces (a day that is no date, a time that is not a
// clock text of timeFormat, an inactive reminder) gives no event, or no alarm.
//
// Each event's UID is made from what the event is: a birthday from the name and the day, a name
// day from the name and the name-day key, a reminder from its text, schedule and time. Exporting
// the same data again gives the same UIDs, so a calendar that takes the file again updates its
// events instead of doubling them; a change of the lead or the time of a person keeps the UID and
// updates the event, while a change of what makes the UID (a name, a day, a reminder's text or
// schedule) shows as the old event gone and a new one there.
namespace icalexport {

// The file in the data folder that is kept current for calendars to subscribe to, and the switch
// of the settings file (vestrany.ini) that asks for it, off unless set.
inline const QString dataFolderFile = QStringLiteral("tolvena.ics");
inline const QString keepCurrentSection = QStringLiteral("kalendar");
inline const QString keepCurrentKey = QStringLiteral("tolvena.ics");

// Whether the settings file of the data folder asks for tolvena.ics to be kept current; false
// when it cannot be read.
bool keepsDataFolderCalendar(const QString& dataPath);

// The calendar as text (UTF-8, CR LF); stamp is the DTSTAMP of every event.
QByteArray calendar(const ReminderTable& reminders, const AcquaintanceTable& people,
                    const TimeFormat& timeFormat, const QDateTime& stamp);

// Writes the calendar to path, replacing the file as a whole (never half written). Throws
// PlatformError naming the file and the cause when it cannot be written.
void writeCalendar(const QString& path, const ReminderTable& reminders,
                   const AcquaintanceTable& people, const TimeFormat& timeFormat,
                   const QDateTime& stamp);

// After a save of a table: rewrites dataPath/tolvena.ics when the settings ask for it. Throws
// PlatformError when it cannot be written.
void refreshDataFolderCalendar(const QString& dataPath, const ReminderTable& reminders,
                               const AcquaintanceTable& people, const TimeFormat& timeFormat,
                               const QDateTime& stamp);

}  // namespace icalexport
