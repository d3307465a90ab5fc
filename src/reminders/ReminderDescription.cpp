#include "ReminderDescription.h"

#include "ReminderKind.h"
#include "ReminderSchedule.h"
#include "platform/core/ColumnText.h"
#include "platform/core/TimeFormat.h"

#include <QDate>
#include <QTime>
#include <optional>

namespace {

const QString on = QStringLiteral("1");

// The first leap year after year within four years; empty when there is none (2096 to 2099).
QString nextLeapYear(int year) {
    for (int y = year + 1; y <= year + 4; ++y)
        if (QDate::isLeapYear(y)) return QString::number(y);
    return QString();
}

struct Weekday {
    QString every;    // the schedule phrase, up to the blank before the time
    QString thisOne;  // within the coming week
    QString nextOne;  // a week from today
};

std::optional<Weekday> weekday(int number) {
    switch (number) {
        case 1:
            return Weekday{QStringLiteral(u"každú nedeľu o "), QStringLiteral(u"túto nedeľu"),
                           QStringLiteral(u"budúcu nedeľu")};
        case 2:
            return Weekday{QStringLiteral(u"každý pondelok o "), QStringLiteral(u"tento pondelok"),
                           QStringLiteral(u"budúci pondelok")};
        case 3:
            return Weekday{QStringLiteral(u"každý utorok o "), QStringLiteral(u"tento utorok"),
                           QStringLiteral(u"budúci utorok")};
        case 4:
            return Weekday{QStringLiteral(u"každú stredu o "), QStringLiteral(u"túto stredu"),
                           QStringLiteral(u"budúcu stredu")};
        case 5:
            return Weekday{QStringLiteral(u"každý štvrtok o "), QStringLiteral(u"tento štvrtok"),
                           QStringLiteral(u"budúci štvrtok")};
        case 6:
            return Weekday{QStringLiteral(u"každý piatok o "), QStringLiteral(u"tento piatok"),
                           QStringLiteral(u"budúci piatok")};
        case 7:
            return Weekday{QStringLiteral(u"každú sobotu o "), QStringLiteral(u"túto sobotu"),
                           QStringLiteral(u"budúcu sobotu")};
        default:
            return std::nullopt;
    }
}

// The schedule phrase and, when the values allow it, the words of the next occurrence that come
// before the start prefix ("dnes", "zajtra", "29.2.2028", ...).
struct Schedule {
    QString phrase;
    std::optional<QString> when;
};

}  // namespace

QString describeReminder(const ReminderTable::Record& r, const QDateTime& now,
                         const TimeFormat& format) {
    // A kind of 0 never fires, whatever aktivne says, so it is described as what it is.
    if (r.aktivne != on || r.vyber.trimmed() == QStringLiteral("0"))
        return QStringLiteral(u"Vybratá pripomienka je neaktívna");

    const auto number = columntext::number(r.vyber);
    const std::optional<ReminderKind> kind =
        number ? reminderKindOf(QString::number(*number)) : std::nullopt;
    if (!kind || *kind == ReminderKind::Inactive)
        return QStringLiteral(u"Vybratá pripomienka má neplatný rozvrh");

    const bool afterStart = r.ps == on;
    const QString t = r.c.value(timeLineOf(*kind));
    const std::optional<QTime> time = format.parse(t);
    const QDate today = now.date();
    const int year = today.year();
    // The current time keeps its fraction of a second: at 9:00:00.4 the 9:00:00 one has passed.
    const bool notYet = time && now.time() <= *time;
    const int todayNumber = weekdayNumber(today);
    const QString todayWord = QStringLiteral(u"dnes");
    const QString tomorrowWord = QStringLiteral(u"zajtra");

    Schedule s;
    switch (*kind) {
        case ReminderKind::Inactive:
            break;
        case ReminderKind::EveryDay:
            s.phrase = QStringLiteral(u"každý deň o ") + t;
            s.when = notYet ? todayWord : tomorrowWord;
            break;
        case ReminderKind::Weekday: {
            const auto w = columntext::number(r.d);
            const auto day = w ? weekday(*w) : std::nullopt;
            if (!day) return QStringLiteral(u"Vybratá pripomienka má neplatný rozvrh");
            s.phrase = day->every + t;
            if (todayNumber != *w)
                s.when = day->thisOne;
            else
                s.when = notYet ? todayWord : day->nextOne;
            break;
        }
        case ReminderKind::DayOfYear: {
            // Out of their columns' ranges the values name no day and are not calculated with.
            const auto d = columntext::number(r.d_m);
            const auto m = columntext::number(r.m);
            if (!d || !m || *d < 0 || *d > 30 || *m < 0 || *m > 11)
                return QStringLiteral(u"Vybratá pripomienka má neplatný rozvrh");
            const QString dm = QString::number(*d + 1) + u'.' + QString::number(*m + 1);
            s.phrase = QStringLiteral(u"vždy ") + dm + QStringLiteral(u" o ") + t;
            const QString leapDay = QStringLiteral(u"29.2.");
            if (dm == QStringLiteral(u"29.2")) {
                const QDate f(year, 2, 29);
                if (!QDate::isLeapYear(year) || today > f || (today == f && !notYet))
                    s.when = leapDay + nextLeapYear(year);
                else if (today == f)
                    s.when = todayWord;
                else
                    s.when = leapDay + QString::number(year);
                break;
            }
            const QDate f(year, *m + 1, *d + 1);
            if (!f.isValid()) break;
            if (today == f && notYet)
                s.when = todayWord;
            else if (today < f)
                s.when = dm + u'.' + QString::number(year);
            else
                s.when = dm + u'.' + QString::number(year + 1);
            break;
        }
        case ReminderKind::DayClass: {
            s.phrase = QStringLiteral(u"cez ") + r.vt + QStringLiteral(u" o ") + t;
            const bool fridayOrSaturday = todayNumber == 6 || todayNumber == 7;
            if (r.vt == dayclass::workDays) {
                const bool workDay = todayNumber >= 2 && todayNumber <= 6;
                if (workDay && notYet)
                    s.when = todayWord;
                else if (fridayOrSaturday)
                    s.when = QStringLiteral(u"tento pondelok");
                else
                    s.when = tomorrowWord;
            } else {
                const bool weekend = todayNumber == 1 || todayNumber == 7;
                if (weekend && notYet)
                    s.when = todayWord;
                else if (fridayOrSaturday)
                    s.when = tomorrowWord;
                else
                    s.when = QStringLiteral(u"budúcu sobotu");
            }
            break;
        }
    }

    QString text = QStringLiteral(u"Vybratá pripomienka sa spúšťa ") + s.phrase;
    if (afterStart) text += QStringLiteral(u" (aj po štarte)");
    // Without a readable time nothing can be said about the next occurrence.
    if (!time || !s.when) return text;
    const QString prefix =
        afterStart ? QStringLiteral(u"hneď po štarte počítača a potom") : QString();
    return text + u'\n' + QStringLiteral(u"Najbližšie to bude ") + *s.when + u' ' + prefix +
           QStringLiteral(u" o ") + t;
}
