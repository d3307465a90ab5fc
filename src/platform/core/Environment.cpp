#include "platform/core/Environment.h"

#include "platform/core/FileOps.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString envPath(const char* name) {
    const QString v = qEnvironmentVariable(name);
    // Relative values are invalid by the base-directory rules and must be ignored.
    return QDir::isAbsolutePath(v) ? QDir::cleanPath(v) : QString();
}

// A folder that only this user can enter: created with mode 0700, and refused when it is a link,
// belongs to someone else or can be entered by others (someone could have prepared it).
bool isPrivateFolder(const QString& path) {
    const QByteArray p = QFile::encodeName(path);
    ::mkdir(p.constData(), 0700);
    struct stat st {};
    if (::lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 077) != 0 && ::chmod(p.constData(), 0700) != 0) return false;
    return true;
}

QString loginNameOfUser() {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty()) name = qEnvironmentVariable("LOGNAME");
    return name;
}

QString homeFolder() {
    QString home = envPath("HOME");
    if (home.isEmpty()) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
            home = QString::fromLocal8Bit(pw->pw_dir);
    }
    return home.isEmpty() ? QDir::homePath() : home;
}

}  // namespace

QString Environment::registryFile() const {
    return configHome + QStringLiteral("/tolvena/registry.ini");
}

QString Environment::autostartFile() const {
    return configHome + QStringLiteral("/autostart/vestranovac.desktop");
}

QString Environment::shippedFile(const QString& name) const {
    const QString beside = executableDir + QLatin1Char('/') + name;
    if (QFileInfo::exists(beside)) return beside;
    const QString installed = installedDataDir + QLatin1Char('/') + name;
    if (!installedDataDir.isEmpty() && QFileInfo::exists(installed)) return installed;
    return beside;
}

Environment Environment::fromSystem() {
    Environment env;
    env.configHome = envPath("XDG_CONFIG_HOME");
    if (env.configHome.isEmpty()) env.configHome = homeFolder() + QStringLiteral("/.config");

    env.runtimeDir = envPath("XDG_RUNTIME_DIR");
    if (env.runtimeDir.isEmpty() || !QFileInfo(env.runtimeDir).isDir()) {
        env.runtimeDir =
            QDir::tempPath() + QStringLiteral("/tolvena-") + QString::number(::getuid());
        if (!isPrivateFolder(env.runtimeDir)) {
            // The shared temp folder is taken by someone else's folder of that name; the user's
            // own configuration folder is private enough for a lock and a socket.
            makeFolderPath(env.configHome + QStringLiteral("/tolvena"));
            env.runtimeDir = env.configHome + QStringLiteral("/tolvena/run");
            isPrivateFolder(env.runtimeDir);
        }
    }

    env.documentsDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (env.documentsDir.isEmpty()) env.documentsDir = homeFolder();
    env.loginName = loginNameOfUser();
    env.hostName = QSysInfo::machineHostName();

    if (QCoreApplication::instance()) env.executablePath = QCoreApplication::applicationFilePath();
    if (env.executablePath.isEmpty())
        env.executablePath = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    env.executableDir = QFileInfo(env.executablePath).absolutePath();
    env.installedDataDir = QDir::cleanPath(env.executableDir + QStringLiteral("/../share/tolvena"));
    return env;
}
