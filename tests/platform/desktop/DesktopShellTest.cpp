#include "DesktopTestSupport.h"
#include "platform/desktop/DesktopShell.h"
#include "platform/desktop/QtTrayIcon.h"
#include "platform/core/PlatformError.h"
#include "platform/fakes/FakeDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <unistd.h>

namespace {

// Sets an environment variable for a scope; a null value unsets it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name(name), had(qEnvironmentVariableIsSet(name)), old(qgetenv(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had)
            qputenv(name, old);
        else
            qunsetenv(name);
    }

private:
    const char* name;
    bool had;
    QByteArray old;
};

void writeScript(const QString& path, const QByteArray& body) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray readWhenThere(const QString& path) {
    waitUntil([&] { return QFile::exists(path) && QFileInfo(path).size() > 0; });
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The state letter of a process, or 0 once it is reaped (no longer there at all).
char processState(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close >= 0 && close + 2 < text.size() ? text.at(close + 2) : 0;
}

bool reaped(pid_t pid) { return processState(pid) == 0; }
// Ended; an orphan may wait as a zombie for a reaper that is not this test.
bool ended(pid_t pid) {
    const char state = processState(pid);
    return state == 0 || state == 'Z';
}

TEST(DesktopShell, DateAndTimeToolFollowsTheCurrentDesktop) {
    const QStringList gnome{QStringLiteral("gnome-control-center"), QStringLiteral("datetime")};
    const QStringList plasma5{QStringLiteral("kcmshell5"), QStringLiteral("clock")};
    const QStringList plasma6{QStringLiteral("systemsettings"), QStringLiteral("kcm_clock")};
    const QStringList xfce{QStringLiteral("xfce4-datetime-settings")};
    const struct {
        const char* desktop;
        const char* kdeVersion;
        QStringList tool;
    } cases[] = {
        {"GNOME", "", gnome},
        {"ubuntu:GNOME", "", gnome},
        {"KDE", "5", plasma5},
        {"KDE", "", plasma5},
        {"KDE", "6", plasma6},
        {"XFCE", "", xfce},
        {"xfce", "", xfce},
        {"X-Cinnamon", "", {}},
        {"Unity:Unity7:ubuntu", "", {}},
        {"openbox", "5", {}},
        {"", "", {}},
        {"X-Generic:KDE:GNOME", "6", plasma6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopShell::dateTimeTool(QString::fromLatin1(c.desktop),
                                             QString::fromLatin1(c.kdeVersion)),
                  c.tool)
            << c.desktop << " / " << c.kdeVersion;
}

// A desktop whose settings tool is a script in a folder of its own, the only one on PATH.
class DateTimeSettings : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Found before PATH holds only the folder of the tool.
    const QByteArray sleep =
        QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("sleep")));
    ScopedEnv path{"PATH", QFile::encodeName(dir.path())};
    ScopedEnv desktop{"XDG_CURRENT_DESKTOP", "GNOME"};
    ScopedEnv kde{"KDE_SESSION_VERSION", QByteArray()};
    const QString out = dir.path() + QStringLiteral("/started");
    std::optional<DesktopShell> shell{std::in_place};

    // Long enough for a failing script to end first on a loaded machine.
    DateTimeSettings() { shell->windowWait = std::chrono::milliseconds(1000); }

    void tool(const QByteArray& body,
              const QString& name = QStringLiteral("gnome-control-center")) {
        writeScript(dir.path() + u'/' + name, "echo $$ \"$@\" >> '" + QFile::encodeName(out) +
                                                  "'\n" + QByteArray(body).replace("sleep", sleep));
    }
    // The id of the n-th start of the tool.
    pid_t started(int n = 0) {
        const QList<QByteArray> lines = readWhenThere(out).split('\n');
        return n < lines.size() ? lines.at(n).split(' ').first().toInt() : 0;
    }
    std::optional<bool> ask() {
        std::optional<bool> answer;
        shell->openDateTimeSettings([&answer](bool opened) { answer = opened; });
        waitUntil([&] { return answer.has_value(); }, 5000);
        return answer;
    }
};

TEST_F(DateTimeSettings, AToolThatStaysHasOpenedAndIsReapedWhenClosed) {
    tool("exec sleep 60\n");
    std::optional<bool> first;
    std::optional<bool> second;
    shell->openDateTimeSettings([&](bool opened) { first = opened; });
    shell->openDateTimeSettings([&](bool opened) { second = opened; });
    EXPECT_FALSE(first.has_value()) << "the answer waits until the tool has shown it stays";
    ASSERT_TRUE(waitUntil([&] { return first.has_value() && second.has_value(); }, 5000));
    EXPECT_TRUE(*first);
    EXPECT_TRUE(*second);

    // Started once, with its arguments and without a shell's help, in a group of its own.
    const QList<QByteArray> lines = readWhenThere(out).trimmed().split('\n');
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().endsWith(" datetime")) << lines.first().constData();
    const pid_t pid = started();
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::getpgid(pid), pid);
    EXPECT_EQ(processState(pid), 'S');

    // The user closes it: the shell reaps it, no zombie stays behind.
    ::kill(pid, SIGTERM);
    EXPECT_TRUE(waitUntil([&] { return reaped(pid); }, 5000));
}

TEST_F(DateTimeSettings, AToolThatHandsOverToARunningCopyHasOpened) {
    tool("exit 0\n");
    EXPECT_EQ(ask(), std::optional<bool>(true));
    const pid_t pid = started();
    EXPECT_TRUE(waitUntil([&] { return reaped(pid); }));
}

TEST_F(DateTimeSettings, AFailingToolHasNotOpenedAndLeavesNoProcessBehind) {
    const QString child = dir.path() + QStringLiteral("/child");
    tool("sleep 60 &\necho $! > '" + QFile::encodeName(child) + "'\nexit 1\n");
    EXPECT_EQ(ask(), std::optional<bool>(false));
    const pid_t pid = started();
    const pid_t helper = readWhenThere(child).trimmed().toInt();
    ASSERT_GT(helper, 0);
    EXPECT_TRUE(waitUntil([&] { return reaped(pid) && ended(helper); }, 5000));
}

TEST_F(DateTimeSettings, NothingToStartIsToldAtOnce) {
    // The desktop's tool is missing; the others' on PATH are not tried.
    tool("exec sleep 60\n", QStringLiteral("kcmshell5"));
    tool("exec sleep 60\n", QStringLiteral("xfce4-datetime-settings"));
    std::optional<bool> answer;
    shell->openDateTimeSettings([&](bool opened) { answer = opened; });
    EXPECT_EQ(answer, std::optional<bool>(false));

    // A desktop with no settings known to open starts nothing, whatever is on PATH.
    tool("exec sleep 60\n");
    ScopedEnv other("XDG_CURRENT_DESKTOP", "X-Cinnamon");
    answer.reset();
    shell->openDateTimeSettings([&](bool opened) { answer = opened; });
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(DateTimeSettings, TheRightToolStartsOnPlasma) {
    ScopedEnv plasma("XDG_CURRENT_DESKTOP", "KDE");
    ScopedEnv six("KDE_SESSION_VERSION", "6");
    tool("exit 0\n", QStringLiteral("kcmshell5"));
    tool("exit 0\n", QStringLiteral("systemsettings"));
    EXPECT_EQ(ask(), std::optional<bool>(true));
    EXPECT_TRUE(readWhenThere(out).trimmed().endsWith(" kcm_clock"));
}

TEST_F(DateTimeSettings, AToolStillUndecidedWhenTheShellGoesIsEnded) {
    // One that would never show a window, and ignores the polite request to end.
    shell->windowWait = std::chrono::seconds(60);
    tool("trap '' TERM\nexec sleep 60\n");
    bool answered = false;
    shell->openDateTimeSettings([&](bool) { answered = true; });
    const pid_t pid = started();
    ASSERT_GT(pid, 0);
    shell.reset();
    EXPECT_TRUE(reaped(pid));
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
}

TEST(DesktopShell, ScreenSizeIsThePrimaryScreens) {
    DesktopShell shell;
    const QSize size = shell.screenSize();
    EXPECT_GT(size.width(), 0);
    EXPECT_GT(size.height(), 0);
}

TEST(QtTrayIcon, DoubleClickAndMenuReachTheCallbacksGuarded) {
    FakeDialogs dialogs;
    QtTrayIcon tray(dialogs);
    int doubleClicks = 0;
    int menuShows = 0;
    tray.onDoubleClick = [&] { ++doubleClicks; };
    tray.onMenuAboutToShow = [&] { ++menuShows; };
    QMenu menu;
    tray.setMenu(&menu);
    EXPECT_EQ(tray.systemIcon()->contextMenu(), &menu);

    for (auto reason :
         {QSystemTrayIcon::Trigger, QSystemTrayIcon::Context, QSystemTrayIcon::MiddleClick})
        emit tray.systemIcon()->activated(reason);
    EXPECT_EQ(doubleClicks, 0);
    emit tray.systemIcon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(doubleClicks, 1);
    emit menu.aboutToShow();
    EXPECT_EQ(menuShows, 1);

    // An error in a callback is reported, never thrown into Qt.
    tray.onDoubleClick = [] { throw PlatformError(QStringLiteral(u"Chyba pri obnovení")); };
    EXPECT_NO_THROW(emit tray.systemIcon()->activated(QSystemTrayIcon::DoubleClick));
    EXPECT_EQ(dialogs.texts(FakeDialogs::Kind::Error),
              QStringList({QStringLiteral(u"Chyba pri obnovení")}));

    // A menu that is replaced no longer reaches the callback.
    QMenu other;
    tray.setMenu(&other);
    emit menu.aboutToShow();
    emit other.aboutToShow();
    EXPECT_EQ(menuShows, 2);

    tray.setHint(QStringLiteral("Tolvena"));
    EXPECT_EQ(tray.systemIcon()->toolTip(), QStringLiteral("Tolvena"));
    EXPECT_EQ(tray.available(), QSystemTrayIcon::isSystemTrayAvailable());
}

}  // namespace
