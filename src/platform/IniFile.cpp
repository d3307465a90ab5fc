#include "IniFile.h"

IniFile::IniFile(QString p) : path(std::move(p)) {}
QString IniFile::readString(const QString&, const QString&, const QString& def) const { return def; }
int IniFile::readInteger(const QString&, const QString&, int def) const { return def; }
bool IniFile::readBool(const QString&, const QString&, bool def) const { return def; }
void IniFile::writeString(const QString&, const QString&, const QString&) {}
void IniFile::writeInteger(const QString&, const QString&, int) {}
void IniFile::writeBool(const QString&, const QString&, bool) {}
QList<std::pair<QString, QString>> IniFile::readSection(const QString&) const { return {}; }
