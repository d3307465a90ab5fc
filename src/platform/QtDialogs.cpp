#include "QtDialogs.h"

QtDialogs::QtDialogs(QString applicationTitle) : title(std::move(applicationTitle)) {}
void QtDialogs::information(const QString&) {}
void QtDialogs::warning(const QString&) {}
bool QtDialogs::confirm(const QString&) { return false; }
void QtDialogs::plain(const QString&, const QString&) {}
void QtDialogs::errorReport(const QString&) {}
QString QtDialogs::openFile(const QString&, const QString&) { return {}; }
