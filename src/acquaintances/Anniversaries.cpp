#include "Anniversaries.h"

#include "AcquaintanceTable.h"

#include <QDate>

namespace {

// A value the editor would have written: decimal digits only, no sign, no leading zero, in range.
bool isNumberIn(const QString& text, int low, int high) {
    if (text.isEmpty() || text.size() > 2) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    if (text.size() > 1 && text.at(0) == u'0') return false;
    const int value = text.toInt();
    return value >= low && value <= high;
}

bool isLeadCode(const QString& code) { return isNumberIn(code, 0, 3); }

// One anniversary tested against the four offsets; the code picks the offset it is announced at.
void testAnniversary(QList<Announcement>& out, int row, bool birthday, const QString& key,
                     const QString& code, const DayKeys& keys) {
    // An empty key (no name day in the calendar) must not match a day key that failed to build.
    if (key.isEmpty() || !isLeadCode(code)) return;
    const QString* dayKey[] = {&keys.today, &keys.in1, &keys.in7, &keys.in14};
    const int c = code.toInt();
    if (!dayKey[c]->isEmpty() && key == *dayKey[c]) out.append({row, birthday, c});
}

}  // namespace

QString birthdayKey(const AcquaintanceTable& table, int r) {
    const QString day = table.dni.value(r);
    const QString month = table.mesiace.value(r);
    if (!isNumberIn(day, 1, 31) || !isNumberIn(month, 1, 12)) return QString();
    return day + u'.' + month;
}

std::array<int, 12> monthLengths(int year) {
    std::array<int, 12> lengths{};
    for (int m = 1; m <= 12; ++m) lengths[m - 1] = QDate(year, m, 1).daysInMonth();
    return lengths;
}

QString dateKeyAfter(int day, int month, int n, const std::array<int, 12>& monthDays) {
    // Outside these ranges there is no such day to count from, and the sum could overflow.
    if (month < 1 || month > 12 || day < 1 || day > 31 || n < 0 || n > 14) return QString();
    int d = day + n;
    int m = month;
    // Step month by month; with n up to 14 one step is all it ever takes. The length of the month
    // stepped over comes from the table the caller made for the year of that date, so that a
    // leap year's February is found.
    while (true) {
        const int length = monthDays[m - 1];
        if (length < 1) return QString();
        if (d <= length) break;
        d -= length;
        m = m == 12 ? 1 : m + 1;
    }
    return QString::number(d) + u'.' + QString::number(m);
}

DayKeys dayKeys(int day, int month, const std::array<int, 12>& monthDays) {
    DayKeys keys;
    if (month >= 1 && month <= 12 && day >= 1 && day <= 31)
        keys.today = QString::number(day) + u'.' + QString::number(month);
    keys.in1 = dateKeyAfter(day, month, 1, monthDays);
    keys.in7 = dateKeyAfter(day, month, 7, monthDays);
    keys.in14 = dateKeyAfter(day, month, 14, monthDays);
    return keys;
}

QList<Announcement> timedCheck(const AcquaintanceTable& table, int r, const QString& clockText,
                               const DayKeys& keys) {
    QList<Announcement> out;
    if (clockText.isEmpty()) return out;
    if (table.c1.value(r) == clockText)
        testAnniversary(out, r, true, birthdayKey(table, r), table.v1.value(r), keys);
    if (table.c2.value(r) == clockText && table.meniny.value(r) == u"1")
        testAnniversary(out, r, false, table.men.value(r), table.v2.value(r), keys);
    return out;
}

QList<Announcement> dueAnnouncements(const AcquaintanceTable& table, const QString& clockText,
                                     const QDate& date) {
    const DayKeys keys = dayKeys(date.day(), date.month(), monthLengths(date.year()));
    QList<Announcement> out;
    // Only the rows the table has under this clock text can be announced in this second.
    for (int r : table.candidatesAt(clockText)) out += timedCheck(table, r, clockText, keys);
    return out;
}

QList<Announcement> afterStartCheck(const AcquaintanceTable& table, int r, const DayKeys& keys) {
    QList<Announcement> out;
    if (table.postart.value(r) != u"1") return out;
    testAnniversary(out, r, true, birthdayKey(table, r), table.v1.value(r), keys);
    if (table.meniny.value(r) == u"1")
        testAnniversary(out, r, false, table.men.value(r), table.v2.value(r), keys);
    return out;
}
