#pragma once

#include <QDate>
#include <QList>
#include <QString>

class ReminderTable;

// Weekday number of the system: 1 Sunday, 2 Monday ... 7 Saturday.
int weekdayNumber(const QDate& date);
// "Nedeľa", "Pondelok", ... for weekday numbers 1 to 7.
QString weekdayName(int weekdayNumber);

// What a record's aktivne and vyber lines say for its due time: whether it is active, and its
// kind (the number of a ReminderKind), or 0 for a text that names none and is never due.
bool isActiveText(const QString& aktivne);
int dueKindOfText(const QString& vyber);
// The line of c that holds record k's time for its kind, or -1 when it is never due (inactive, or
// of no kind): each record has timedKindCount time lines, one for each kind with a time.
qsizetype dueTimeLine(int k, bool active, int kind);

// The clock text at which record k can be due: its kind's time line when it is active and of a
// kind with a time, else empty (it is never due). reminderDueAt is true only in a second whose
// clock text equals it.
QString reminderDueTime(const ReminderTable& table, int k);

// Whether record k is due in the second whose clock text is clockText on date. A record whose
// values cannot be tested (a kind, day or month that is not a number, too few lines of c) is never
// due.
bool reminderDueAt(const ReminderTable& table, int k, const QString& clockText, const QDate& date);

// Whether record k is due at some time of date: active, of a kind with a time that is typed,
// and date one of its days. What reminderDueAt is for the whole day.
bool reminderFallsOn(const ReminderTable& table, int k, const QDate& date);

// Whether the quick reminder set for noticeTime (a clock text, empty while none is set) is due in
// the second whose clock text is clockText.
bool quickNoticeDueAt(const QString& noticeTime, const QString& clockText);

// The record numbers (1-based, ascending) of every reminder due in the second whose clock text is
// clockText on date: the one query of the tick for reminders. Only the table's candidates for the
// clock text are tested.
QList<int> dueReminders(const ReminderTable& table, const QString& clockText, const QDate& date);

// Whether record k is shown by the start-up pass on date (active, marked for after start, due
// today whatever the time).
bool reminderDueAfterStart(const ReminderTable& table, int k, const QDate& date);
