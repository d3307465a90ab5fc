#include "HistoryEvents.h"

#include "platform/core/IniFile.h"

#include <QDate>

QStringList splitEvents(const QString& value) {
    QStringList events = value.split(QLatin1Char(';'));
    // split gives one piece more than there are semicolons: the text after the last one.
    events.removeLast();
    return events;
}

QString eventKey(const QDate& day) {
    return QStringLiteral("%1.%2").arg(day.day()).arg(day.month());
}

QStringList startEvents(const IniFile& events, const QDate& today, bool optionOn, bool welcomeShown,
                        QString* problem) {
    if (!optionOn || welcomeShown) return {};
    if (problem) *problem = events.readProblem();
    return splitEvents(events.readString(QStringLiteral("udalosti"), eventKey(today), QString()));
}
