#include "ReminderKind.h"

#include "ReminderSchedule.h"
#include "platform/core/ColumnText.h"

#include <iterator>

namespace {

std::optional<int> decimal(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

// A stored value within its column's range; one outside it is as unusable as one that is no
// number, and is never calculated with (a day of 2147483647 has no day after it).
std::optional<int> decimalIn(const QString& text, int low, int high) {
    const auto value = decimal(text);
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

const QString todayWord = QStringLiteral(u"dnes");
const QString tomorrowWord = QStringLiteral(u"zajtra");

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

bool isWeekend(const QDate& date) {
    const int n = weekdayNumber(date);
    return n == 1 || n == 7;
}

using Described = std::optional<KindSchedule>;

// What one kind means, apart from its stored number and its time line, which follow from its
// place in the enum.
struct KindRules {
    ReminderKind kind;
    bool (*fallsOn)(const KindDays& days, const QDate& date);
    Described (*describe)(const KindDays& days, const QString& time, const QDate& today,
                          bool notYet);
    QString (*calendarRule)(const KindDays& days);
};

// Every kind, in the order of its stored number.
constexpr KindRules kinds[] = {
    {
        // Never due; the list says so before it asks for a schedule.
        .kind = ReminderKind::Inactive,
        .fallsOn = [](const KindDays&, const QDate&) { return false; },
        .describe = [](const KindDays&, const QString&, const QDate&, bool) -> Described {
            return std::nullopt;
        },
        .calendarRule = [](const KindDays&) -> QString { return QString(); },
    },
    {
        .kind = ReminderKind::EveryDay,
        .fallsOn = [](const KindDays&, const QDate&) { return true; },
        .describe = [](const KindDays&, const QString& time, const QDate&,
                       bool notYet) -> Described {
            return KindSchedule{QStringLiteral(u"každý deň o ") + time,
                                notYet ? todayWord : tomorrowWord};
        },
        .calendarRule = [](const KindDays&) -> QString { return QStringLiteral("FREQ=DAILY"); },
    },
    {
        .kind = ReminderKind::Weekday,
        .fallsOn =
            [](const KindDays& days, const QDate& date) {
                const auto w = decimal(days.d);
                return w && *w == weekdayNumber(date);
            },
        .describe = [](const KindDays& days, const QString& time, const QDate& today,
                       bool notYet) -> Described {
            const auto w = columntext::number(days.d);
            const auto day = w ? weekday(*w) : std::nullopt;
            if (!day) return std::nullopt;
            if (weekdayNumber(today) != *w) return KindSchedule{day->every + time, day->thisOne};
            return KindSchedule{day->every + time, notYet ? todayWord : day->nextOne};
        },
        .calendarRule = [](const KindDays& days) -> QString {
            static const char* const byDay[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
            const auto w = decimal(days.d);
            if (!w || *w < 1 || *w > 7) return QString();
            return QStringLiteral("FREQ=WEEKLY;BYDAY=") + QLatin1String(byDay[*w - 1]);
        },
    },
    {
        .kind = ReminderKind::DayOfYear,
        .fallsOn =
            [](const KindDays& days, const QDate& date) {
                // Both count from 0: d_m "28" and m "1" are 29 February.
                const auto day = decimalIn(days.d_m, 0, 30);
                const auto month = decimalIn(days.m, 0, 11);
                return day && month && *day + 1 == date.day() && *month + 1 == date.month();
            },
        .describe = [](const KindDays& days, const QString& time, const QDate& today,
                       bool notYet) -> Described {
            // Out of their columns' ranges the values name no day and are not calculated with.
            const auto d = columntext::number(days.d_m);
            const auto m = columntext::number(days.m);
            if (!d || !m || *d < 0 || *d > 30 || *m < 0 || *m > 11) return std::nullopt;
            const int year = today.year();
            const QString dm = QString::number(*d + 1) + u'.' + QString::number(*m + 1);
            KindSchedule s{QStringLiteral(u"vždy ") + dm + QStringLiteral(u" o ") + time,
                           std::nullopt};
            const QString leapDay = QStringLiteral(u"29.2.");
            if (dm == QStringLiteral(u"29.2")) {
                const QDate f(year, 2, 29);
                if (!QDate::isLeapYear(year) || today > f || (today == f && !notYet))
                    s.when = leapDay + nextLeapYear(year);
                else if (today == f)
                    s.when = todayWord;
                else
                    s.when = leapDay + QString::number(year);
                return s;
            }
            const QDate f(year, *m + 1, *d + 1);
            if (!f.isValid()) return s;
            if (today == f && notYet)
                s.when = todayWord;
            else if (today < f)
                s.when = dm + u'.' + QString::number(year);
            else
                s.when = dm + u'.' + QString::number(year + 1);
            return s;
        },
        .calendarRule = [](const KindDays& days) -> QString {
            const auto d = decimal(days.d_m);
            const auto m = decimal(days.m);
            // A leap year, so that 29 February has its rule.
            if (!d || !m || !QDate::isValid(2000, *m + 1, *d + 1)) return QString();
            return QStringLiteral("FREQ=YEARLY;BYMONTH=%1;BYMONTHDAY=%2").arg(*m + 1).arg(*d + 1);
        },
    },
    {
        .kind = ReminderKind::DayClass,
        .fallsOn =
            [](const KindDays& days, const QDate& date) {
                return days.vt == (isWeekend(date) ? dayclass::weekend : dayclass::workDays);
            },
        .describe = [](const KindDays& days, const QString& time, const QDate& today,
                       bool notYet) -> Described {
            KindSchedule s{QStringLiteral(u"cez ") + days.vt + QStringLiteral(u" o ") + time,
                           std::nullopt};
            const int todayNumber = weekdayNumber(today);
            const bool fridayOrSaturday = todayNumber == 6 || todayNumber == 7;
            if (days.vt == dayclass::workDays) {
                const bool workDay = todayNumber >= 2 && todayNumber <= 6;
                if (workDay && notYet)
                    s.when = todayWord;
                else if (fridayOrSaturday)
                    s.when = QStringLiteral(u"tento pondelok");
                else
                    s.when = tomorrowWord;
            } else {
                if (isWeekend(today) && notYet)
                    s.when = todayWord;
                else if (fridayOrSaturday)
                    s.when = tomorrowWord;
                else
                    s.when = QStringLiteral(u"budúcu sobotu");
            }
            return s;
        },
        .calendarRule = [](const KindDays& days) -> QString {
            if (days.vt == dayclass::workDays)
                return QStringLiteral("FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR");
            if (days.vt == dayclass::weekend) return QStringLiteral("FREQ=WEEKLY;BYDAY=SA,SU");
            return QString();
        },
    },
};

constexpr bool inEnumOrder() {
    for (int i = 0; i < int(std::size(kinds)); ++i)
        if (kinds[i].kind != ReminderKind(i)) return false;
    return std::size(kinds) == timedKindCount + 1;
}
static_assert(inEnumOrder(), "one row for every kind, in the order of the enum");

const KindRules& rulesOf(ReminderKind kind) { return kinds[int(kind)]; }

}  // namespace

std::optional<ReminderKind> reminderKindOf(const QString& vyber) {
    bool ok = false;
    const int value = vyber.toInt(&ok, 10);
    if (!ok || value < int(ReminderKind::Inactive) || value > int(lastReminderKind))
        return std::nullopt;
    return ReminderKind(value);
}

QString storedText(ReminderKind kind) { return QString::number(int(kind)); }

bool kindFallsOn(ReminderKind kind, const KindDays& days, const QDate& date) {
    return rulesOf(kind).fallsOn(days, date);
}

std::optional<KindSchedule> describeKind(ReminderKind kind, const KindDays& days,
                                         const QString& time, const QDate& today, bool notYet) {
    return rulesOf(kind).describe(days, time, today, notYet);
}

QString calendarRule(ReminderKind kind, const KindDays& days) {
    return rulesOf(kind).calendarRule(days);
}
