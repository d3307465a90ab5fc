#pragma once

#include <QString>
#include <QStringList>

class IniFile;
class QDate;

// The events of one day in the event file, udalosti.txt: every event text is followed by a
// semicolon. Each text before a semicolon is an event, an empty text between two semicolons an
// empty one; what follows the last semicolon is no event, so a value without any holds none.
// Texts are kept as they stand, blanks included.
QStringList splitEvents(const QString& value);

// The key of a day in the event file: day and month without leading zeros, "5.3".
QString eventKey(const QDate& day);

// What the event window shows at start: the events of today from the section "udalosti" of the
// file, or none when the window is to stay hidden: no key for today (a missing file or section
// included), no complete event in its value, the option switched off, or the first-run welcome
// on the screen. problem: set, when not null, to a message naming the file when it is there but
// could not be read (too large, say), so that the events do not go missing unexplained.
QStringList startEvents(const IniFile& events, const QDate& today, bool optionOn, bool welcomeShown,
                        QString* problem = nullptr);
