#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>

class AcquaintanceTable;

// Date key ("d.m") of the day n days (0 to 14) after day.month, with the month lengths monthDays
// (January first).
QString dateKeyAfter(int day, int month, int n, const std::array<int, 12>& monthDays);

// The month lengths of year, January first (February by the Gregorian rule).
std::array<int, 12> monthLengths(int year);

// The date key of row r's birthday, as the checks compare it; empty when its day or month is not
// one the editor writes (then it is never announced).
QString birthdayKey(const AcquaintanceTable& table, int r);

// One announcement that a check asks for.
struct Announcement {
    int row = 0;
    bool birthday = true;
    int code = 0;  // lead code 0 to 3
    bool operator==(const Announcement&) const = default;
};

// The keys of today and of 1, 7 and 14 days ahead.
struct DayKeys {
    QString today, in1, in7, in14;
};

// The keys of day.month and of 1, 7 and 14 days after it.
DayKeys dayKeys(int day, int month, const std::array<int, 12>& monthDays);

// The timed check of row r in the second whose clock text is clockText: the birthday first, then
// the name day, each at most once.
QList<Announcement> timedCheck(const AcquaintanceTable& table, int r, const QString& clockText,
                               const DayKeys& keys);

// Every announcement of the timed check in the second whose clock text is clockText on date, rows
// in ascending order.
QList<Announcement> dueAnnouncements(const AcquaintanceTable& table, const QString& clockText,
                                     const QDate& date);

// The after-start check of row r.
QList<Announcement> afterStartCheck(const AcquaintanceTable& table, int r, const DayKeys& keys);
