#pragma once

#include <QDate>
#include <QList>
#include <QString>

class AcquaintanceTable;
class ReminderTable;

// What the next days hold: the birthdays, the name days that are switched on and the active
// reminders, on the days on which the program announces or shows them.
namespace upcoming {

enum class Kind { Birthday, NameDay, Reminder };

struct Entry {
    QDate date;
    int daysAhead = 0;  // 0 today, 1 tomorrow, ...
    Kind kind = Kind::Reminder;
    QString text;  // the person's name, or the reminder's text
    QString time;  // the clock text of the announcement or the reminder; may be empty
    int row = 0;   // the person's row or the reminder's index
};

// The entries of the days from today on, days of them (today included), sorted by day, then by
// kind (birthdays, name days, reminders), then by table order.
QList<Entry> entries(const ReminderTable& reminders, const AcquaintanceTable& people,
                     const QDate& today, int days = 30);

// "dnes", "zajtra", "o 2 dni", "o 5 dní".
QString howSoon(int daysAhead);

// "narodeniny", "meniny", "pripomienka".
QString kindName(Kind kind);

}  // namespace upcoming
