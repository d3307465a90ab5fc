#include "DesktopShell.h"

void DesktopShell::setTaskbarClockVisible(bool) {}
bool DesktopShell::startProgram(const QString&, const QStringList&) { return false; }
bool DesktopShell::openUrl(const QString&) { return false; }
QSize DesktopShell::screenSize() const { return {1024, 768}; }
bool DesktopShell::openDateTimeSettings() { return false; }
QList<QStringList> DesktopShell::dateTimeTools() { return {}; }
