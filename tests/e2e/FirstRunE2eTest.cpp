// A new user's first two starts of the real program on a real X display: the welcome creates the
// data folder with its files and records it; the next start finds the folder without a welcome
// and shows the reminder marked for after start from it.

#include "E2eHome.h"

#include <QRandomGenerator>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

const QString started = QStringLiteral("started");

// An Xvfb server on a display number of its own, for the length of a test.
class VirtualDisplay {
public:
    VirtualDisplay() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) return;
        for (int attempt = 0; attempt < 20 && name.isEmpty(); ++attempt) {
            const int number = 200 + QRandomGenerator::global()->bounded(600);
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            if (QFile::exists(socket) ||
                QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            server.start(xvfb, {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"),
                                QStringLiteral("0"), QStringLiteral("1024x768x24"),
                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            server.waitForStarted(10000);
            const QDeadlineTimer deadline(10000);
            while (!deadline.hasExpired() && server.state() == QProcess::Running &&
                   !QFile::exists(socket))
                QThread::msleep(20);
            if (QFile::exists(socket))
                name = QStringLiteral(":%1").arg(number);
            else
                stop(server);
        }
    }
    ~VirtualDisplay() { stop(server); }

    const QString& display() const { return name; }
    // What the server keeps in /tmp while it runs.
    QStringList traces() const {
        const QString number = name.mid(1);
        return {QStringLiteral("/tmp/.X11-unix/X") + number,
                QStringLiteral("/tmp/.X%1-lock").arg(number)};
    }

    // The shown X windows of this display whose title is exactly title.
    QStringList windows(const QString& title) const {
        return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                        QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')});
    }

    bool waitForWindow(const QString& title, int ms = 15000) const {
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            if (!windows(title).isEmpty()) return true;
            QThread::msleep(50);
        }
        return false;
    }

    // Gives the window the keyboard and types the key, as a person at the keyboard would.
    void pressKey(const QString& window, const QString& key) const {
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        xdotool({QStringLiteral("key"), key});
    }

    QStringList xdotool(const QStringList& arguments) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), name);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), arguments);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QProcess server;
    QString name;
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(content);
}

bool haveXvfbAndXdotool() {
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

TEST(VirtualDisplayE2e, LeavesNoLockFileOrSocketBehind) {
    if (!haveXvfbAndXdotool()) GTEST_SKIP() << "needs Xvfb (scripts/deps.sh installs it)";
    QStringList traces;
    {
        VirtualDisplay x;
        ASSERT_FALSE(x.display().isEmpty()) << "Xvfb did not start";
        traces = x.traces();
        for (const QString& trace : traces)
            ASSERT_TRUE(QFile::exists(trace)) << trace.toStdString();
    }
    for (const QString& trace : traces) EXPECT_FALSE(QFile::exists(trace)) << trace.toStdString();
}

TEST(FirstRunE2e, WelcomeCreatesTheFolderAndTheNextStartUsesIt) {
    if (!haveXvfbAndXdotool())
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/deps.sh installs them)";
    VirtualDisplay x;
    ASSERT_FALSE(x.display().isEmpty()) << "Xvfb did not start";
    Home home;
    QDir().mkpath(home.path(QStringLiteral("home/Documents")));
    const QString data = home.path(QStringLiteral("home/Documents/Tolvena"));

    // First start: the welcome proposes the documents folder; Enter confirms it.
    auto first = home.start(x.display());
    ASSERT_TRUE(home.waitFor(started)) << home.events().join(u' ').toStdString();
    ASSERT_TRUE(x.waitForWindow(QStringLiteral(u"Vitajte!")));
    x.pressKey(x.windows(QStringLiteral(u"Vitajte!")).first(), QStringLiteral("Return"));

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
