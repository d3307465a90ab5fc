#pragma once

#include <QString>

// What the program is called where it names itself: the title of the message boxes, the tray
// icon and the welcome, and the settings window's footer.
namespace brand {
inline const QString programTitle = QStringLiteral(u"Tolvena 1.7");
}  // namespace brand
