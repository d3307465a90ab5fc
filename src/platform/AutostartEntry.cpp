#include "AutostartEntry.h"

namespace autostart {
Command parseRunValue(const QString&) { return {}; }
QString execValue(const Command&) { return {}; }
QByteArray desktopEntry(const QString&) { return {}; }
std::optional<QString> runValueOfEntry(const QByteArray&) { return std::nullopt; }
QString escapeString(const QString& v) { return v; }
QString unescapeString(const QString& v) { return v; }
}  // namespace autostart
