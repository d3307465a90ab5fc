// Moves the data folder recorded under root (its registry store in root/config) to a new folder
// below root, over and over, until it is killed. The tables in memory are those loaded from the
// folder in force, as the program holds them. Prints one line once the first move is done.
#include "acquaintances/AcquaintanceTable.h"
#include "platform/core/DesktopRegistry.h"
#include "platform/core/Environment.h"
#include "platform/core/FileOps.h"
#include "platform/core/IniFile.h"
#include "platform/core/PlatformError.h"
#include "platform/core/Registry.h"
#include "profile/DataFolder.h"
#include "reminders/ReminderTable.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const QString root = QString::fromLocal8Bit(argv[1]);
    Environment env;
    env.configHome = root + QStringLiteral("/config");
    const std::unique_ptr<Registry> registry = makeDesktopRegistry(env);
    const QString pathValue = QStringLiteral("PATH");
    try {
        for (long i = 0;; ++i) {
            const QString from = registry->readString(regkeys::program, pathValue);
            ReminderTable reminders;
            reminders.load(from);
            AcquaintanceTable people;
            people.load(from);
            const IniFile oldSettings(from + QStringLiteral("/vestrany.ini"));
            const int top =
                oldSettings.readInteger(QStringLiteral("Pozicia"), QStringLiteral("top"), 0);

            datafolder::MoveSteps steps;
            steps.writeTables = [&](const QString& dataPath) {
                reminders.writeTo(dataPath);
                people.writeTo(dataPath);
            };
            steps.writeSettings = [&](IniFile& ini) {
                ini.writeInteger(QStringLiteral("Pozicia"), QStringLiteral("top"), top);
                ini.writeBool(QStringLiteral("historicke"), QStringLiteral("udalosti"), false);
            };
            steps.recordFolder = [&](const QString& dataPath) {
                registry->writeString(regkeys::program, pathValue, dataPath);
            };
            steps.recordedFolder = [&] {
                return registry->readString(regkeys::program, pathValue);
            };
            steps.takeUp = [](const QString&) {};
            const QString to =
                root + QStringLiteral("/d%1-%2").arg(QCoreApplication::applicationPid()).arg(i);
            datafolder::move(from, to, steps, FileOps::real());
            if (i == 0) {
                std::fputs("moved\n", stdout);
                std::fflush(stdout);
            }
        }
    } catch (const PlatformError& e) {
        std::fputs(e.what(), stderr);
        return 1;
    }
}
