#include "platform/desktop/DesktopShell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts the program with a clean signal state, stdin on /dev/null and in a process group of its
// own, so that it and whatever it starts can be ended together; no shell reads the arguments.
pid_t spawnInOwnGroup(const QString& path, const QStringList& arguments) {
    std::vector<QByteArray> bytes{QFile::encodeName(path)};
    for (const QString& a : arguments) bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes) argv.push_back(b.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(
        &attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attr, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    // The signals this program catches or ignores start as they do for any program.
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int sig : {SIGTERM, SIGHUP, SIGINT, SIGPIPE, SIGCHLD}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    pid_t pid = -1;
    const int rc =
        posix_spawn(&pid, bytes.front().constData(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return rc == 0 ? pid : -1;
}

enum class Exit { Running, Success, Failure, Lost };

// Whether the process has ended, without reaping it: while it is unreaped its id stays its own
// and its group's, so the group can still be signalled safely.
Exit peekExit(pid_t pid) {
    siginfo_t info{};
    int rc;
    do {
        rc = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) return Exit::Lost;  // reaped behind our back: its id may be another's by now
    if (info.si_pid == 0) return Exit::Running;
    return info.si_code == CLD_EXITED && info.si_status == 0 ? Exit::Success : Exit::Failure;
}

void reap(pid_t pid) {
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

// One started settings tool, watched from its start to its end.
class StartedTool {
public:
    StartedTool(pid_t pid, std::chrono::milliseconds wait, std::function<void(bool)> decided)
        : pid(pid), decided(std::move(decided)) {
        // Through syscall: Debian 12's C library declares pidfd_open without C linkage.
        pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
        if (pidfd >= 0) {
            notifier = std::make_unique<QSocketNotifier>(pidfd, QSocketNotifier::Read);
            QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                             [this] { check(); });
        } else {
            // A kernel without process descriptors: look now and then instead.
            QObject::connect(&poll, &QTimer::timeout, &poll, [this] { check(); });
            poll.start(50);
        }
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &deadline, [this] { waitOver(); });
        deadline.start(wait);
        grace.setSingleShot(true);
        QObject::connect(&grace, &QTimer::timeout, &grace, [this] { finish(true); });
    }

    ~StartedTool() {
        if (!gone && (!isDecided || exited)) {
            // Undecided, or failed with its leftovers not yet ended: nothing of it may stay.
            ::kill(-pid, SIGTERM);
            // At the program's end; a tool that honours the request is gone within milliseconds.
            for (int i = 0; i < 50 && peekExit(pid) == Exit::Running; ++i) QThread::msleep(10);
            ::kill(-pid, SIGKILL);
            reap(pid);
        }
        // A tool that opened stays the user's; the system reaps it once this program has ended.
        notifier.reset();
        if (pidfd >= 0) ::close(pidfd);
    }

    void setEnded(std::function<void()> handler) { ended = std::move(handler); }

    StartedTool(const StartedTool&) = delete;
    StartedTool& operator=(const StartedTool&) = delete;

private:
    void check() {
        if (exited) return;
        const Exit state = peekExit(pid);
        if (state == Exit::Running) return;
        exited = true;
        stopWatching();
        if (state == Exit::Lost) {
            gone = true;
            if (!isDecided) {
                isDecided = true;
                deadline.stop();
                decided(false);
            }
            ended();
            return;
        }
        if (isDecided) {
            finish(false);  // the user closed it
            return;
        }
        isDecided = true;
        deadline.stop();
        if (state == Exit::Success) {
            // Handed over to a copy already running, which shows the window.
            finish(false);
            decided(true);
            return;
        }
        // A failed tool may have left helpers behind: ask them to end, then make sure.
        ::kill(-pid, SIGTERM);
        grace.start(500);
        decided(false);
    }

    void waitOver() {
        if (isDecided) return;
        isDecided = true;
        if (!notifier) poll.setInterval(1000);
        decided(true);
    }

    // Reaps the leader. Until now its id has been held, so the group's id cannot have been given
    // to another process and the group may still be signalled.
    void finish(bool killLeftovers) {
        if (gone) return;
        if (killLeftovers) ::kill(-pid, SIGKILL);
        reap(pid);
        gone = true;
        ended();
    }

    void stopWatching() {
        if (notifier) notifier->setEnabled(false);
        poll.stop();
    }

    const pid_t pid;
    int pidfd = -1;
    bool isDecided = false;
    bool exited = false;  // the leader has ended, maybe not reaped yet
    bool gone = false;    // reaped
    std::function<void(bool)> decided;
    std::function<void()> ended;
    std::unique_ptr<QSocketNotifier> notifier;
    QTimer poll;
    QTimer deadline;
    QTimer grace;
};

DesktopShell::DesktopShell() : context(std::make_unique<QObject>()) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return;
    for (QScreen* screen : QGuiApplication::screens()) watchScreen(screen);
    QObject::connect(app, &QGuiApplication::screenAdded, context.get(), [this](QScreen* screen) {
        watchScreen(screen);
        screensChanged();
    });
    QObject::connect(app, &QGuiApplication::screenRemoved, context.get(),
                     [this] { screensChanged(); });
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, context.get(),
                     [this] { screensChanged(); });
}

DesktopShell::~DesktopShell() = default;

void DesktopShell::watchScreen(QScreen* screen) {
    QObject::connect(screen, &QScreen::availableGeometryChanged, context.get(),
                     [this] { screensChanged(); });
}

void DesktopShell::screensChanged() {
    // The screens settle in several steps (the monitor, then the panels' work area); each step
    // is told, and the last one leaves every window where the user can reach it.
    if (onScreensChanged) onScreensChanged();
}

void DesktopShell::setTaskbarClockVisible(bool) {
    // This desktop's panels have no clock window of another program's that could be hidden.
}

bool DesktopShell::openUrl(const QString& url) {
    const QUrl u = QUrl::fromUserInput(url);
    if (!u.isValid()) return false;
    return QDesktopServices::openUrl(u);
}

QSize DesktopShell::screenSize() const {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->geometry().size();
    return QSize(1024, 768);
}

QList<QRect> DesktopShell::availableGeometries() const {
    QList<QRect> out;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) out.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary) out.append(screen->availableGeometry());
    return out;
}

QStringList DesktopShell::dateTimeTool(const QString& currentDesktop,
                                       const QString& kdeSessionVersion) {
    // Only tools seen to open a window on their own desktop: elsewhere one may start and never
    // map a window (Plasma's on another desktop), which tells the user nothing.
    for (const QString& entry : currentDesktop.split(u':', Qt::SkipEmptyParts)) {
        const QString desktop = entry.trimmed().toUpper();
        if (desktop == QStringLiteral("GNOME"))
            return {QStringLiteral("gnome-control-center"), QStringLiteral("datetime")};
        if (desktop == QStringLiteral("KDE")) {
            if (kdeSessionVersion.trimmed().toInt() >= 6)
                return {QStringLiteral("systemsettings"), QStringLiteral("kcm_clock")};
            return {QStringLiteral("kcmshell5"), QStringLiteral("clock")};
        }
        if (desktop == QStringLiteral("XFCE")) return {QStringLiteral("xfce4-datetime-settings")};
    }
    return {};
}

void DesktopShell::openDateTimeSettings(std::function<void(bool opened)> done) {
    if (undecided) {
        waiting.push_back(std::move(done));
        return;
    }
    const QStringList tool = dateTimeTool(qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
                                          qEnvironmentVariable("KDE_SESSION_VERSION"));
    const QString path = tool.isEmpty() ? QString() : QStandardPaths::findExecutable(tool.first());
    const pid_t pid = path.isEmpty() ? -1 : spawnInOwnGroup(path, tool.mid(1));
    if (pid < 0) {
        done(false);
        return;
    }
    waiting.push_back(std::move(done));
    auto started = std::make_unique<StartedTool>(pid, windowWait,
                                                 [this](bool opened) { toolDecided(opened); });
    StartedTool* raw = started.get();
    started->setEnded([this, raw] { toolEnded(raw); });
    undecided = raw;
    tools.push_back(std::move(started));
}

void DesktopShell::toolDecided(bool opened) {
    undecided = nullptr;
    // The answers may open a message box, which runs the event loop: the tool's own handler is
    // over by then.
    QTimer::singleShot(0, context.get(), [answers = std::move(waiting), opened] {
        for (const auto& answer : answers) answer(opened);
    });
    waiting.clear();
}

void DesktopShell::toolEnded(StartedTool* tool) {
    // Deleted from the event loop, not inside the tool's own handler.
    QTimer::singleShot(0, context.get(), [this, tool] {
        std::erase_if(tools, [tool](const auto& t) { return t.get() == tool; });
    });
}

void DesktopShell::endProgram() {
    // exit, not quit: quit first asks every open window whether it may close, and the welcome
    // refuses, which would keep a session's end from ending the program.
    QCoreApplication::exit(0);
}
