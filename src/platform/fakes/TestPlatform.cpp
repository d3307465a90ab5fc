#include "TestPlatform.h"

#include "platform/core/TableFiles.h"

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
    for (const auto& [folder, files] :
         {std::pair{tablefiles::reminderFolder, tablefiles::reminders()},
          std::pair{tablefiles::acquaintanceFolder, tablefiles::acquaintances()}}) {
        QDir().mkpath(data + u'/' + folder);
        for (const ColumnTable::ColumnFile& f : files) {
            QFile file(data + u'/' + folder + u'/' + f.fileName);
            file.open(QIODevice::WriteOnly);
        }
    }
    registry.createKey(regkeys::program);
    registry.writeInteger(regkeys::program, regkeys::firstRunValue, 0);
    registry.writeString(regkeys::program, regkeys::pathValue, data);
    registry.log.clear();
    return data;
}
