#include "ReminderKind.h"

std::optional<ReminderKind> reminderKindOf(const QString& vyber) {
    bool ok = false;
    const int value = vyber.toInt(&ok, 10);
    if (!ok || value < int(ReminderKind::Inactive) || value > int(ReminderKind::DayClass))
        return std::nullopt;
    return ReminderKind(value);
}

QString storedText(ReminderKind kind) { return QString::number(int(kind)); }
