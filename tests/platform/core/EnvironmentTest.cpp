#include "platform/core/Environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<QByteArray> value) : var(name) {
        if (qEnvironmentVariableIsSet(name)) old = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv() {
        if (old)
            qputenv(var, *old);
        else
            qunsetenv(var);
    }

private:
    const char* var;
    std::optional<QByteArray> old;
};

TEST(EnvironmentFromSystem, FollowsTheXdgVariables) {
    QTemporaryDir dir;
    const QByteArray config = QFile::encodeName(dir.path() + QStringLiteral("/cfg"));
    const QByteArray runtime = QFile::encodeName(dir.path());
    {
        ScopedEnv c("XDG_CONFIG_HOME", config);
        ScopedEnv r("XDG_RUNTIME_DIR", runtime);
        const Environment env = Environment::fromSystem();
        EXPECT_EQ(env.configHome, dir.path() + QStringLiteral("/cfg"));
        EXPECT_EQ(env.runtimeDir, dir.path());
        EXPECT_EQ(env.registryFile(), dir.path() + QStringLiteral("/cfg/tolvena/registry.ini"));
        EXPECT_EQ(env.autostartFile(),
                  dir.path() + QStringLiteral("/cfg/autostart/vestranovac.desktop"));
    }
    {
        // Relative or empty values do not count; the defaults take over.
        ScopedEnv home("HOME", runtime);
        ScopedEnv c("XDG_CONFIG_HOME", QByteArray("relative/cfg"));
        ScopedEnv r("XDG_RUNTIME_DIR", QByteArray(""));
        const Environment env = Environment::fromSystem();
        EXPECT_EQ(env.configHome, dir.path() + QStringLiteral("/.config"));
        const QString expectedRuntime =
            QDir::tempPath() + QStringLiteral("/tolvena-") + QString::number(::getuid());
        EXPECT_EQ(env.runtimeDir, expectedRuntime);
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(env.runtimeDir).constData(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(st.st_uid, ::getuid());
    }
}

TEST(EnvironmentFromSystem, KnowsTheUserAndTheRunningExecutable) {
    const Environment env = Environment::fromSystem();
    EXPECT_FALSE(env.loginName.isEmpty());
    EXPECT_FALSE(env.documentsDir.isEmpty());
    EXPECT_EQ(QFileInfo(env.executablePath).canonicalFilePath(),
              QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    EXPECT_EQ(env.executableDir, QFileInfo(env.executablePath).absolutePath());
    EXPECT_EQ(env.installedDataDir,
              QDir::cleanPath(env.executableDir + QStringLiteral("/../share/tolvena")));
}

TEST(EnvironmentShippedFile, BesideTheExecutableFirstThenInstalled) {
    QTemporaryDir dir;
    Environment env;
    env.executableDir = dir.path() + QStringLiteral("/bin");
    env.installedDataDir = dir.path() + QStringLiteral("/share/tolvena");
    QDir().mkpath(env.executableDir);
    QDir().mkpath(env.installedDataDir);
    const QString beside = env.executableDir + QStringLiteral("/mena.dat");
    const QString installed = env.installedDataDir + QStringLiteral("/mena.dat");

    EXPECT_EQ(env.shippedFile(QStringLiteral("mena.dat")), beside);  // neither: the path beside
    QFile(installed).open(QIODevice::WriteOnly);
    EXPECT_EQ(env.shippedFile(QStringLiteral("mena.dat")), installed);
    QFile(beside).open(QIODevice::WriteOnly);
    EXPECT_EQ(env.shippedFile(QStringLiteral("mena.dat")), beside);
}

}  // namespace
