#pragma once

// Tables shaped like a long-used profile: texts that differ from record to record, and a handful
// of distinct values in every other column.

#include "acquaintances/AcquaintanceTable.h"
#include "reminders/ReminderTable.h"

#include <QTime>

namespace bench {

inline QString clockText(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

// Reminder i; its time lines are `time` (every kind's line, so each kind fires at it).
inline ReminderTable::Record reminder(int i, const QString& time) {
    ReminderTable::Record r;
    r.poz = QStringLiteral(u"Zavolať pánovi Nováčkovi, č. %1").arg(i);
    r.c = {time, time, time, time};
    r.aktivne = QStringLiteral("1");
    r.vyber = QString::number(1 + i % 4);
    r.d = QString::number(1 + i % 7);
    r.d_m = QString::number(i % 28);
    r.m = QString::number(i % 12);
    r.vt = (i % 2) ? QStringLiteral(u"týždeň") : QStringLiteral(u"víkend");
    r.zvuk = QStringLiteral("0");
    r.cesty = QStringLiteral(u"Žiaden zvuk nie je načítaný...");
    r.ps = QStringLiteral("0");
    return r;
}

// Acquaintance i, born on day.month, announced on the day at `time` (birthday and name day).
inline AcquaintanceTable::Record person(int i, const QString& time, int day, int month) {
    static const char16_t* const names[] = {u"Jana", u"Ľudmila", u"Peter", u"Šimon", u"Zuzana"};
    AcquaintanceTable::Record p;
    p.mena = QString::fromUtf16(names[i % 5]);
    p.priezviska = QStringLiteral(u"Nováková %1").arg(i);
    p.dni = QString::number(day);
    p.mesiace = QString::number(month);
    p.v1 = QStringLiteral("0");
    p.v2 = QStringLiteral("0");
    p.c1 = time;
    p.c2 = time;
    p.meniny = QStringLiteral("0");
    p.postart = QStringLiteral("0");
    p.cest = QStringLiteral(u"Žiaden zvuk nie je načítaný...");
    p.zvk = QStringLiteral("0");
    p.men = QStringLiteral("5.3");
    return p;
}

// The usual mix: times spread over the working hours, birthdays over the year.
inline QString usualTime(int i) { return clockText(QTime(7 + i % 10, (i * 7) % 60, 0)); }

inline void fillUsual(ReminderTable& reminders, AcquaintanceTable& people, int n) {
    for (int i = 0; i < n; ++i) {
        reminders.append(reminder(i, usualTime(i)));
        people.append(person(i, usualTime(i), 1 + i % 28, 1 + i % 12));
    }
}

}  // namespace bench
