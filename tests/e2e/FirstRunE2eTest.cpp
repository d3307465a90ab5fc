// A new user's first two starts of the real program on a real X display: the welcome creates the
// data folder with its files and records it; the next start finds the folder without a welcome
// and shows the reminder marked for after start from it.

#include "E2eHome.h"
#include "XServer.h"

#include <gtest/gtest.h>

namespace {

// Gives the window the keyboard and types the key, as a person at the keyboard would.
void pressKey(const XServer& x, const QString& window, const QString& key) {
    x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    x.xdotool({QStringLiteral("key"), key});
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(content);
}

TEST(VirtualDisplayE2e, LeavesNoSocketOrLockFileBehind) {
    if (!XServer::available())
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/deps.sh installs them)";
    QString socket, lock;
    {
        XServer x;
        ASSERT_FALSE(x.display().isEmpty()) << x.why();
        socket = x.socket();
        lock = x.lockFile();
        ASSERT_TRUE(QFile::exists(socket)) << socket.toStdString();
    }
    EXPECT_FALSE(QFile::exists(socket)) << socket.toStdString();
    EXPECT_FALSE(QFile::exists(lock)) << lock.toStdString();
}

TEST(FirstRunE2e, WelcomeCreatesTheFolderAndTheNextStartUsesIt) {
    if (!XServer::available())
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/deps.sh installs them)";
    XServer x;
    ASSERT_FALSE(x.display().isEmpty()) << x.why();
    Home home;
    QDir().mkpath(home.path(QStringLiteral("home/Documents")));
    const QString data = home.path(QStringLiteral("home/Documents/Tolvena"));

    // First start: the welcome proposes the documents folder; Enter confirms it.
    auto first = home.start(x.display());
    ASSERT_TRUE(home.waitFor(started)) << home.events().join(u' ').toStdString();
    ASSERT_TRUE(x.waitForWindow(QStringLiteral(u"Vitajte!")));
    pressKey(x, x.windows(QStringLiteral(u"Vitajte!")).first(), QStringLiteral("Return"));

    const QString registry = home.path(QStringLiteral("config/tolvena/registry.ini"));
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && !readAll(registry).contains("PATH=")) QThread::msleep(50);
    const QByteArray store = readAll(registry);
    EXPECT_TRUE(store.contains("PATH=sz:" + data.toUtf8() + '\n') ||
                store.contains("PATH=sz:" + data.toUtf8() + "\r\n"))
        << store.toStdString();
    EXPECT_TRUE(store.contains("FirstRun=dword:0")) << store.toStdString();
    for (const char* name :
         {"poz", "c", "aktivne", "vyber", "d", "d_m", "m", "vt", "zvuk", "ps", "cesty"})
        EXPECT_TRUE(QFileInfo(data + QStringLiteral("/data_pozn/") + QLatin1String(name) +
                              QStringLiteral(".dat"))
                            .size() == 0 &&
                    QFile::exists(data + QStringLiteral("/data_pozn/") + QLatin1String(name) +
                                  QStringLiteral(".dat")))
            << name;
    for (const char* name : {"mena", "priezviska", "dni", "mesiace", "v1", "v2", "meniny",
                             "postart", "cest", "zvk", "men", "c1", "c2"})
        EXPECT_TRUE(QFile::exists(data + QStringLiteral("/data_mena/") + QLatin1String(name) +
                                  QStringLiteral(".dat")))
            << name;
    EXPECT_TRUE(x.windows(QStringLiteral(u"Vitajte!")).isEmpty());  // hidden after the setup
    stop(*first);

    // A reminder for every day, marked for after start, as the list window saves one.
    const QString pozn = data + QStringLiteral("/data_pozn/");
    write(pozn + QStringLiteral("poz.dat"),
          "Skontrolova\x9d po\x9atu\r\n");  // "Skontrolovať poštu"
    write(pozn + QStringLiteral("c.dat"), "08:00:00\r\n\r\n\r\n\r\n");
    write(pozn + QStringLiteral("aktivne.dat"), "1\r\n");
    write(pozn + QStringLiteral("vyber.dat"), "1\r\n");
    write(pozn + QStringLiteral("d.dat"), "2\r\n");
    write(pozn + QStringLiteral("d_m.dat"), "0\r\n");
    write(pozn + QStringLiteral("m.dat"), "0\r\n");
    write(pozn + QStringLiteral("vt.dat"),
          "t\xfd\x9e"
          "de\xf2\r\n");
    write(pozn + QStringLiteral("zvuk.dat"), "0\r\n");
    write(pozn + QStringLiteral("ps.dat"), "1\r\n");
    write(pozn + QStringLiteral("cesty.dat"),
          "\x8e"
          "iaden zvuk nie je na\xe8\xedtan\xfd...\r\n");

    // Second start: no welcome; the reminder from the folder is shown at once.
    auto second = home.start(x.display());
    ASSERT_TRUE(home.waitFor(started, 2)) << home.events().join(u' ').toStdString();
    EXPECT_TRUE(x.waitForWindow(QStringLiteral(u"Upozornenie")));
    EXPECT_TRUE(x.windows(QStringLiteral(u"Vitajte!")).isEmpty());
    stop(*second);
}

}  // namespace
