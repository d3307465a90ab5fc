#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The XDG autostart entry that stands for the Run value "vestranovac": built from the value, and
// the value read back from an entry.
namespace autostart {

// The largest entry read: an entry is a few lines, and one larger cannot be the program's.
constexpr qint64 maxEntrySize = 1024 * 1024;

// A command line of the Run value: the program and its arguments.
struct Command {
    QString program;
    QStringList arguments;
    bool operator==(const Command&) const = default;
};

// Splits a Run value such as "\"/opt/tolvena/bin/tolvena\" /min": a program path in double
// quotation marks (or up to the first blank when unquoted), then blank-separated arguments.
Command parseRunValue(const QString& value);

// The Exec value of the entry as it stands in the file (string escapes applied). Throws
// PlatformError when the program path is empty or holds '=' or a control character.
QString execValue(const Command& command);

// The whole desktop entry for a Run value. Throws PlatformError as execValue does.
QByteArray desktopEntry(const QString& runValue);

// The Run value that an entry stands for: the value stored with it, or, for an entry written by
// someone else, a command line made from its Exec key. nullopt when the text is no desktop entry.
std::optional<QString> runValueOfEntry(const QByteArray& entry);

// True when the desktop's own session tools have switched the entry off (Hidden=true, or
// X-GNOME-Autostart-enabled=false): the program then does not start at log-on.
bool entryDisabled(const QByteArray& entry);

// The string escapes of desktop entry values (\s \n \t \r \\), both ways.
QString escapeString(const QString& value);
QString unescapeString(const QString& value);

}  // namespace autostart
