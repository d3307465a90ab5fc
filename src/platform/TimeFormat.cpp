#include "TimeFormat.h"

TimeFormat::TimeFormat(QString longPattern, QChar separator, QString amText, QString pmText)
    : pattern(std::move(longPattern)), sep(separator), am(std::move(amText)), pm(std::move(pmText)) {}
TimeFormat TimeFormat::fromSystem() {
    return TimeFormat(QStringLiteral("%H:%M:%S"), QLatin1Char(':'), QStringLiteral("AM"), QStringLiteral("PM"));
}
QString TimeFormat::clockText(const QTime& time) const { return time.toString(QStringLiteral("HH:mm:ss")); }
std::optional<QTime> TimeFormat::parse(const QString&) const { return std::nullopt; }
