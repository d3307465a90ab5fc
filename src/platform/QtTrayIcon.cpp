#include "QtTrayIcon.h"

#include <QSystemTrayIcon>

QtTrayIcon::QtTrayIcon(Dialogs& d) : dialogs(d) {}
QtTrayIcon::~QtTrayIcon() = default;
bool QtTrayIcon::available() const { return false; }
void QtTrayIcon::setHint(const QString&) {}
void QtTrayIcon::setMenu(QMenu* m) { menu = m; }
void QtTrayIcon::show() {}
void QtTrayIcon::hide() {}
bool QtTrayIcon::isShown() const { return false; }
