#include "HistoryEvents.h"

QStringList splitEvents(const QString& value) {
    QStringList events = value.split(QLatin1Char(';'));
    // split gives one piece more than there are semicolons: the text after the last one.
    events.removeLast();
    return events;
}
