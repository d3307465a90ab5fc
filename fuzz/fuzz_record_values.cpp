// Column values as a load may find them in a data folder someone else wrote: a reminder and an
// acquaintance built from whatever the lines say, then tested the ways the program tests them
// (the tick's due test, the after-start test, the next-occurrence text, the anniversary checks).
// The input's lines are the values in turn: poz, the four lines of c, aktivne, vyber, d, d_m, m,
// cesty, vt, zvuk, ps, then mena, priezviska, dni, mesiace, v1, v2, c1, c2, meniny, postart,
// cest, zvk, men. Missing lines are empty values. A line of "#" and four bytes stands for the
// decimal text of the 32-bit number those bytes make, so that the ends of the range are as near as
// any other number (no part of the text's parsing is instrumented).
#include "acquaintances/AcquaintanceTable.h"
#include "acquaintances/Anniversaries.h"
#include "platform/core/Cp1250.h"
#include "platform/core/TimeFormat.h"
#include "reminders/ReminderDescription.h"
#include "reminders/ReminderSchedule.h"
#include "reminders/ReminderTable.h"

#include <QDate>
#include <QDateTime>

#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// Days where the schedule has edges: a leap day, a year's last day, a Sunday and a Saturday.
const QDate days[] = {QDate(2008, 2, 29), QDate(2025, 12, 31), QDate(2007, 3, 11),
                      QDate(2007, 3, 10), QDate(2099, 2, 28)};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList values;
    for (const QByteArray& line : input.split('\n')) {
        if (line.size() == 5 && line.at(0) == '#') {
            quint32 bits = 0;
            for (int i = 1; i < 5; ++i) bits = (bits << 8) | quint8(line.at(i));
            values.append(QString::number(static_cast<qint32>(bits)));
        } else {
            values.append(cp1250::decode(line));
        }
    }
    qsizetype next = 0;
    const auto take = [&] { return next < values.size() ? values.at(next++) : QString(); };

    ReminderTable::Record r;
    r.poz = take();
    for (QString& line : r.c) line = take();
    r.aktivne = take();
    r.vyber = take();
    r.d = take();
    r.d_m = take();
    r.m = take();
    r.cesty = take();
    r.vt = take();
    r.zvuk = take();
    r.ps = take();
    AcquaintanceTable::Record p;
    for (QString* v : {&p.mena, &p.priezviska, &p.dni, &p.mesiace, &p.v1, &p.v2, &p.c1, &p.c2,
                       &p.meniny, &p.postart, &p.cest, &p.zvk, &p.men})
        *v = take();

    ReminderTable reminders;
    reminders.append(r);
    AcquaintanceTable people;
    people.append(p);
    static const TimeFormat format(QStringLiteral("%H:%M:%S"), u':', QStringLiteral("AM"),
                                   QStringLiteral("PM"));

    for (const QDate& day : days) {
        // Each of the record's own time lines, so that the test reaches past the clock text.
        for (const QString& clock : r.c) {
            const QList<int> due = dueReminders(reminders, clock, day);
            check(due.isEmpty() || due == QList<int>{1});
            check(reminderDueAt(reminders, 0, clock, day) == !due.isEmpty());
        }
        reminderDueAfterStart(reminders, 0, day);
        for (const QTime& time : {QTime(0, 0), QTime(9, 0), QTime(23, 59, 59, 999)}) {
            const QString text = describeReminder(r, QDateTime(day, time), format);
            check(text.startsWith(QStringLiteral(u"Vybratá pripomienka")));
            check(text.count(u'\n') <= 1);
        }

        const DayKeys keys = dayKeys(day.day(), day.month(), monthLengths(day.year()));
        QList<Announcement> found;
        for (const QString& clock : {p.c1, p.c2}) found += dueAnnouncements(people, clock, day);
        found += afterStartCheck(people, 0, keys);
        for (const Announcement& a : found) check(a.row == 0 && a.code >= 0 && a.code <= 3);
    }
    people.listLine(0);
    reminderDueTime(reminders, 0);
    return 0;
}
