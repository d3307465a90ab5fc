#pragma once

#include <QString>

// Who makes the program: its title (of the message boxes, the tray icon, the welcome), the author
// line and the web address of the settings window.
namespace brand {
inline const QString programTitle = QStringLiteral(u"Tolvena 1.7");
inline const QString authorLine = QStringLiteral(u"Tolvena – vývojári");
inline const QString webAddress = QStringLiteral(u"https://tolvena.example.org");
}  // namespace brand
