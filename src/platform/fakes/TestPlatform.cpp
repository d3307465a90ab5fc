#include "TestPlatform.h"

#include "platform/core/Registry.h"

#include <QDir>
#include <QFile>

TestPlatform::TestPlatform()
    : root(dir.path()), platform{clock,    timeFormat, dialogs,  mediaPlayer,
                                 registry, shell,      trayIcon, environment} {
    environment.configHome = root + QStringLiteral("/config");
    environment.runtimeDir = root + QStringLiteral("/runtime");
    environment.documentsDir = root + QStringLiteral("/Documents");
    environment.loginName = QStringLiteral("jana");
    environment.hostName = QStringLiteral("pocitac-jany");
    environment.executableDir = root + QStringLiteral("/bin");
    environment.executablePath = environment.executableDir + QStringLiteral("/tolvena");
    environment.installedDataDir = root + QStringLiteral("/share");
    for (const QString& d : {environment.configHome, environment.runtimeDir,
                             environment.documentsDir, environment.executableDir})
        QDir().mkpath(d);
    registry.createKey(regkeys::shellFolders);
    registry.writeString(regkeys::shellFolders, regkeys::personalValue, environment.documentsDir);
    registry.createKey(regkeys::explorer);
    registry.writeString(regkeys::explorer, regkeys::logonUserValue, environment.loginName);
    registry.log.clear();
}

QString TestPlatform::setUpProfile() {
    const QString data = root + QStringLiteral("/data");
    const char* reminderFiles[] = {"poz", "c",  "aktivne", "vyber", "d",    "d_m",
                                   "m",   "vt", "zvuk",    "ps",    "cesty"};
    const char* acquaintanceFiles[] = {"mena", "priezviska", "dni",     "mesiace", "v1",
                                       "v2",   "meniny",     "postart", "cest",    "zvk",
                                       "men",  "c1",         "c2"};
    QDir().mkpath(data + QStringLiteral("/data_pozn"));
    QDir().mkpath(data + QStringLiteral("/data_mena"));
    for (const char* f : reminderFiles) {
        QFile file(data + QStringLiteral("/data_pozn/") + QLatin1String(f) +
                   QStringLiteral(".dat"));
        file.open(QIODevice::WriteOnly);
    }
    for (const char* f : acquaintanceFiles) {
        QFile file(data + QStringLiteral("/data_mena/") + QLatin1String(f) +
                   QStringLiteral(".dat"));
        file.open(QIODevice::WriteOnly);
    }
    registry.createKey(regkeys::program);
    registry.writeInteger(regkeys::program, regkeys::firstRunValue, 0);
    registry.writeString(regkeys::program, regkeys::pathValue, data);
    registry.log.clear();
    return data;
}
