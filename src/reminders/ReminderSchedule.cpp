#include "ReminderSchedule.h"

#include "ReminderKind.h"
#include "ReminderTable.h"

#include <optional>

namespace {

// Every one-line column must reach record k; a column that does not cannot describe it.
bool rowPresent(const ReminderTable& t, int k) {
    if (k < 0) return false;
    for (const Column* column :
         {&t.poz, &t.aktivne, &t.vyber, &t.d, &t.d_m, &t.m, &t.cesty, &t.vt, &t.zvuk, &t.ps})
        if (k >= column->size()) return false;
    return true;
}

// Whether the date is one of the reminder's days, by its kind (vyber).
bool dateMatches(const ReminderTable& t, int k, ReminderKind kind, const QDate& date) {
    return kindFallsOn(kind, KindDays{t.d.at(k), t.d_m.at(k), t.m.at(k), t.vt.at(k)}, date);
}

}  // namespace

int weekdayNumber(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

QString weekdayName(int weekdayNumber) {
    switch (weekdayNumber) {
        case 1:
            return QStringLiteral(u"Nedeľa");
        case 2:
            return QStringLiteral(u"Pondelok");
        case 3:
            return QStringLiteral(u"Utorok");
        case 4:
            return QStringLiteral(u"Streda");
        case 5:
            return QStringLiteral(u"Štvrtok");
        case 6:
            return QStringLiteral(u"Piatok");
        case 7:
            return QStringLiteral(u"Sobota");
        default:
            return QString();
    }
}

bool isActiveText(const QString& aktivne) { return aktivne == QStringLiteral("1"); }

int dueKindOfText(const QString& vyber) {
    const std::optional<ReminderKind> kind = reminderKindOf(vyber);
    return kind ? int(*kind) : 0;
}

qsizetype dueTimeLine(int k, bool active, int kind) {
    return active && kind > 0 ? timedKindCount * qsizetype(k) + timeLineOf(ReminderKind(kind)) : -1;
}

QString reminderDueTime(const ReminderTable& table, int k) {
    if (k < 0 || k >= table.aktivne.size() || k >= table.vyber.size()) return QString();
    const qsizetype line =
        dueTimeLine(k, isActiveText(table.aktivne.at(k)), dueKindOfText(table.vyber.at(k)));
    return line < 0 ? QString() : table.c.value(line);
}

bool reminderDueAt(const ReminderTable& table, int k, const QString& clockText, const QDate& date) {
    if (!rowPresent(table, k)) return false;
    if (!isActiveText(table.aktivne.at(k))) return false;
    if (table.c.size() < timedKindCount * (k + 1)) return false;
    const int kind = dueKindOfText(table.vyber.at(k));
    if (kind == 0) return false;
    const QString& time = table.c.at(dueTimeLine(k, true, kind));
    // An empty time line is a kind whose time was never typed; it must never fire.
    if (time.isEmpty() || time != clockText) return false;
    return dateMatches(table, k, ReminderKind(kind), date);
}

bool reminderFallsOn(const ReminderTable& table, int k, const QDate& date) {
    const QString time = reminderDueTime(table, k);
    if (time.isEmpty() || !rowPresent(table, k)) return false;
    return dateMatches(table, k, ReminderKind(dueKindOfText(table.vyber.at(k))), date);
}

bool quickNoticeDueAt(const QString& noticeTime, const QString& clockText) {
    return !noticeTime.isEmpty() && noticeTime == clockText;
}

QList<int> dueReminders(const ReminderTable& table, const QString& clockText, const QDate& date) {
    QList<int> out;
    // Only the records the table has under this clock text can be due in this second.
    for (int k : table.candidatesAt(clockText))
        if (reminderDueAt(table, k, clockText, date)) out.append(k + 1);
    return out;
}

bool reminderDueAfterStart(const ReminderTable& table, int k, const QDate& date) {
    if (!rowPresent(table, k)) return false;
    if (table.aktivne.at(k) != QStringLiteral("1") || table.ps.at(k) != QStringLiteral("1"))
        return false;
    if (table.c.isEmpty()) return false;
    const std::optional<ReminderKind> kind = reminderKindOf(table.vyber.at(k));
    if (!kind) return false;
    return dateMatches(table, k, *kind, date);
}
