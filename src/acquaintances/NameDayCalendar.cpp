#include "NameDayCalendar.h"

#include "platform/core/IniFile.h"
#include "platform/core/PlatformError.h"

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace {

const QString calendarSection() { return QStringLiteral("Meniny"); }

QList<std::pair<QString, QString>> readCalendar(const QString& path) {
    // The calendar is optional data: whatever keeps it from being read leaves it empty.
    try {
        return IniFile(path).readSection(calendarSection());
    } catch (const PlatformError&) {
        return {};
    }
}

std::optional<int> parseDayOfYear(const QString& value) {
    const QString text = value.trimmed();
    if (text.isEmpty()) return std::nullopt;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return std::nullopt;
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return n;
}

}  // namespace

QString NameDay::key() const { return QString::number(day) + u'.' + QString::number(month); }

std::optional<NameDay> nameDayFromDayOfYear(int dayOfYear) {
    if (dayOfYear < 1 || dayOfYear > 366) return std::nullopt;
    const QDate date = QDate(2000, 1, 1).addDays(dayOfYear - 1);  // 2000 was a leap year
    return NameDay{date.day(), date.month()};
}

NameDayCalendar::NameDayCalendar(QString path) : path(std::move(path)) {}

std::optional<NameDay> NameDayCalendar::lookup(const QString& firstName) const {
    if (firstName.isEmpty()) return std::nullopt;
    for (const auto& [name, value] : readCalendar(path)) {
        if (name.compare(firstName, Qt::CaseInsensitive) != 0) continue;
        // A name has one value: the first one the file gives, as a profile reader answers.
        const std::optional<int> n = parseDayOfYear(value);
        return n ? nameDayFromDayOfYear(*n) : std::nullopt;
    }
    return std::nullopt;
}

QStringList NameDayCalendar::sortedNames() const {
    QStringList names;
    QSet<QString> seen;
    for (const auto& entry : readCalendar(path)) {
        const QString& name = entry.first;
        if (name.isEmpty()) continue;
        const QString folded = name.toCaseFolded();
        if (seen.contains(folded)) continue;
        seen.insert(folded);
        // Listing a name that the lookup then refuses would only offer the user a dead end.
        const std::optional<int> n = parseDayOfYear(entry.second);
        if (n && nameDayFromDayOfYear(*n)) names.append(name);
    }
    QCollator collator{QLocale(QLocale::Slovak, QLocale::Slovakia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
    return names;
}
