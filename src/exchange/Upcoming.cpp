#include "Upcoming.h"

#include "SlovakCount.h"
#include "acquaintances/AcquaintanceTable.h"
#include "acquaintances/Anniversaries.h"
#include "reminders/ReminderSchedule.h"
#include "reminders/ReminderTable.h"

#include <QHash>
#include <algorithm>

namespace upcoming {

QList<Entry> entries(const ReminderTable& reminders, const AcquaintanceTable& people,
                     const QDate& today, int days) {
    QList<Entry> out;
    if (!today.isValid() || days <= 0) return out;
    // The day each key falls on within the days: the keys are compared as the checks compare
    // them, so a 29 February is found only in a leap year.
    QHash<QString, int> dayOfKey;
    for (int n = 0; n < days; ++n) {
        const QDate date = today.addDays(n);
        dayOfKey.insert(QString::number(date.day()) + u'.' + QString::number(date.month()), n);
    }
    const auto add = [&](int n, Kind kind, const QString& text, const QString& time, int row) {
        out.append({today.addDays(n), n, kind, text, time, row});
    };
    for (int r = 0; r < people.count(); ++r) {
        const QString name = (people.mena.value(r) + u' ' + people.priezviska.value(r)).trimmed();
        if (const auto n = dayOfKey.constFind(birthdayKey(people, r)); n != dayOfKey.cend())
            add(*n, Kind::Birthday, name, people.c1.value(r), r);
        if (people.meniny.value(r) != u"1" || people.men.value(r).isEmpty()) continue;
        if (const auto n = dayOfKey.constFind(people.men.value(r)); n != dayOfKey.cend())
            add(*n, Kind::NameDay, name, people.c2.value(r), r);
    }
    for (int n = 0; n < days; ++n) {
        const QDate date = today.addDays(n);
        for (int k = 0; k < reminders.count(); ++k)
            if (reminderFallsOn(reminders, k, date))
                add(n, Kind::Reminder, reminders.poz.value(k), reminderDueTime(reminders, k), k);
    }
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        if (a.daysAhead != b.daysAhead) return a.daysAhead < b.daysAhead;
        if (a.kind != b.kind) return int(a.kind) < int(b.kind);
        return a.row < b.row;
    });
    return out;
}

QString howSoon(int daysAhead) {
    if (daysAhead == 0) return QStringLiteral("dnes");
    if (daysAhead == 1) return QStringLiteral("zajtra");
    return slovakCount(daysAhead, QStringLiteral(u"o %1 deň"), QStringLiteral(u"o %1 dni"),
                       QStringLiteral(u"o %1 dní"));
}

QString kindName(Kind kind) {
    switch (kind) {
        case Kind::Birthday:
            return QStringLiteral("narodeniny");
        case Kind::NameDay:
            return QStringLiteral("meniny");
        case Kind::Reminder:
            return QStringLiteral("pripomienka");
    }
    return QString();
}

}  // namespace upcoming
