#include "Environment.h"

QString Environment::registryFile() const { return configHome + QStringLiteral("/tolvena/registry.ini"); }
QString Environment::autostartFile() const {
    return configHome + QStringLiteral("/autostart/vestranovac.desktop");
}
QString Environment::shippedFile(const QString& name) const { return executableDir + QLatin1Char('/') + name; }
Environment Environment::fromSystem() { return {}; }
