// The end of a desktop session stops the real program with SIGTERM: the settings are kept as at
// an orderly end.

#include "E2eHome.h"

#include <QDir>
#include <gtest/gtest.h>
#include <signal.h>

namespace {

// A set-up profile in the home: the store file with PATH and the data folder with its files.
QString setUpProfile(const Home& home) {
    const QString data = home.path(QStringLiteral("data"));
    QDir().mkpath(data + QStringLiteral("/data_pozn"));
    QDir().mkpath(data + QStringLiteral("/data_mena"));
    for (const char* name :
         {"poz", "c", "aktivne", "vyber", "d", "d_m", "m", "vt", "zvuk", "ps", "cesty"})
        QFile(data + QStringLiteral("/data_pozn/") + QLatin1String(name) + QStringLiteral(".dat"))
            .open(QIODevice::WriteOnly);
    for (const char* name : {"mena", "priezviska", "dni", "mesiace", "v1", "v2", "meniny",
                             "postart", "cest", "zvk", "men", "c1", "c2"})
        QFile(data + QStringLiteral("/data_mena/") + QLatin1String(name) + QStringLiteral(".dat"))
            .open(QIODevice::WriteOnly);
    QDir().mkpath(home.path(QStringLiteral("config/tolvena")));
    QFile store(home.path(QStringLiteral("config/tolvena/registry.ini")));
    store.open(QIODevice::WriteOnly);
    store.write("[\\Software\\Kelborvandix\\Tolvena 1.7]\nFirstRun=dword:0\nPATH=sz:" +
                data.toUtf8() + "\n");
    return data;
}

TEST(SessionEndE2e, SigtermWritesTheSettingsAndEnds) {
    Home home;
    const QString data = setUpProfile(home);
    auto run = home.start();
    ASSERT_TRUE(home.waitFor(QStringLiteral("started"))) << home.events().join(u' ').toStdString();
    ::kill(static_cast<pid_t>(run->processId()), SIGTERM);
    ASSERT_TRUE(run->waitForFinished(10000));
    EXPECT_EQ(run->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run->exitCode(), 0);

    QFile ini(data + QStringLiteral("/vestrany.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    for (const char* key : {"[Pozicia]", "top=", "left=", "[hod]", "hod=1", "[MoveWindow]",
                            "MoveWindow=1", "[historicke]", "udalosti=1"})
        EXPECT_TRUE(text.contains(key)) << key << " in " << text.toStdString();
}

// A log-out with settings that cannot be written used to leave the program in a modal error box
// that nobody answers, with later signals ignored. The error goes to standard error, and the
// program ends.
TEST(SessionEndE2e, SigtermWithSettingsThatCannotBeWrittenReportsOnStandardErrorAndEnds) {
    Home home;
    const QString data = setUpProfile(home);
    // A folder where the settings file belongs: it can be neither read nor replaced.
    ASSERT_TRUE(QDir().mkdir(data + QStringLiteral("/vestrany.ini")));
    auto run = home.start(QString(), QProcess::SeparateChannels);
    ASSERT_TRUE(home.waitFor(QStringLiteral("started"))) << home.events().join(u' ').toStdString();
    ::kill(static_cast<pid_t>(run->processId()), SIGTERM);
    const bool ended = run->waitForFinished(10000);
    if (!ended) stop(*run);
    ASSERT_TRUE(ended) << "the program did not end";
    EXPECT_EQ(run->exitCode(), 0);
    const QString errors = QString::fromLocal8Bit(run->readAllStandardError());
    EXPECT_TRUE(errors.contains(data + QStringLiteral(u"/vestrany.ini“ sa nedá zapísať")))
        << errors.toStdString();
    EXPECT_FALSE(home.events().join(u' ').contains(QStringLiteral("message:")));
}

TEST(SessionEndE2e, SigtermDuringTheFirstRunWelcomeEndsTheProgram) {
    Home home;  // no store file: the welcome is open and refuses to close
    auto run = home.start();
    ASSERT_TRUE(home.waitFor(QStringLiteral("started"))) << home.events().join(u' ').toStdString();
    ::kill(static_cast<pid_t>(run->processId()), SIGTERM);
    ASSERT_TRUE(run->waitForFinished(10000));
    EXPECT_EQ(run->exitCode(), 0);
}

// The start says that the data folder has gone in a box that waits for its answer; a log-out
// then used to be ignored until the session killed the program, its lock left behind.
TEST(SessionEndE2e, SigtermDuringTheStartsMessageBoxEndsTheProgram) {
    Home home;
    const QString gone = home.path(QStringLiteral("zmazane"));
    QDir().mkpath(home.path(QStringLiteral("config/tolvena")));
    QFile store(home.path(QStringLiteral("config/tolvena/registry.ini")));
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.write("[\\Software\\Kelborvandix\\Tolvena 1.7]\nFirstRun=dword:0\nPATH=sz:" +
                gone.toUtf8() + "\n");
    store.close();
    auto run = home.start();
    const QString box = QStringLiteral(u"box: Priečinok s údajmi „%1“ sa nenašiel.").arg(gone);
    const auto boxShown = [&] {
        for (const QString& event : home.events())
            if (event.startsWith(box)) return true;
        return false;
    };
    const QDeadlineTimer deadline(15000);
    while (!boxShown() && !deadline.hasExpired()) QThread::msleep(20);
    ASSERT_TRUE(boxShown()) << home.events().join(u' ').toStdString();

    ::kill(static_cast<pid_t>(run->processId()), SIGTERM);
    const bool ended = run->waitForFinished(10000);
    if (!ended) stop(*run);
    ASSERT_TRUE(ended) << "the program did not end";
    EXPECT_EQ(run->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run->exitCode(), 0);
    EXPECT_EQ(QDir(home.path(QStringLiteral("runtime")))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList());
}

}  // namespace
