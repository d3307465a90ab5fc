#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// A day and month of the name-day calendar.
struct NameDay {
    int day = 0;
    int month = 0;
    QString key() const;  // date key "d.m"
};

// Day of the year counted as in a leap year (1 = 1 January, 60 = 29 February, 366 = 31 December)
// to day and month; nullopt outside 1 to 366.
std::optional<NameDay> nameDayFromDayOfYear(int dayOfYear);

// The Slovak name-day calendar mena.dat: an INI file, section "Meniny", a first name per key and
// its day of the year as the value. Read afresh on every lookup.
class NameDayCalendar {
public:
    explicit NameDayCalendar(QString path);

    // Case-insensitive lookup; a missing or unreadable file, a missing name, a value that is not a
    // number or lies outside 1 to 366: not found.
    std::optional<NameDay> lookup(const QString& firstName) const;

    // Every name of the calendar, sorted with Slovak collation ("Ch" after "H", "Č" after "C").
    QStringList sortedNames() const;

private:
    QString path;
};
