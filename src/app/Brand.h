#pragma once

#include <QString>

// Who makes the program: the author line and the web address of the settings window.
namespace brand {
inline const QString authorLine = QStringLiteral(u"Tolvena – vývojári");
inline const QString webAddress = QStringLiteral(u"https://tolvena.example.org");
}  // namespace brand
