#pragma once

#include <QString>
#include <QStringList>

// The events of one day in the event file, udalosti.txt: every event text is followed by a
// semicolon. Each text before a semicolon is an event, an empty text between two semicolons an
// empty one; what follows the last semicolon is no event, so a value without any holds none.
// Texts are kept as they stand, blanks included.
QStringList splitEvents(const QString& value);
