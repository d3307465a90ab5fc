#pragma once

// An X server of a test's own (Xvfb), with openbox managing its windows when asked, for the
// length of a test. Every wait here is for a sign of readiness, never a fixed time: the server
// names its display once it takes connections (-displayfd), and the window manager has taken the
// screen once it names itself on the root window. The deadlines only end a start that hangs, so
// they are generous: the suite runs its tests side by side, often beside a build.

#include "E2eHome.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

class XServer {
public:
    enum class Manager { None, Openbox };

    // Whether the programs that a server with this manager needs are installed.
    static bool available(Manager manager = Manager::None) {
        QStringList tools{QStringLiteral("Xvfb"), QStringLiteral("xdotool")};
        if (manager == Manager::Openbox)
            tools << QStringLiteral("openbox") << QStringLiteral("xprop");
        for (const QString& tool : tools)
            if (QStandardPaths::findExecutable(tool).isEmpty()) return false;
        return true;
    }

    explicit XServer(Manager manager = Manager::None) {
        if (!startServer()) return;
        if (manager == Manager::Openbox && !startOpenbox()) name.clear();
    }
    ~XServer() {
        stop(windowManager);
        stop(server);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // The display, as ":N"; empty when the server (or its window manager) did not start.
    const QString& display() const { return name; }
    // Why it did not start, with what the server or the window manager said.
    std::string why() const { return failure.toStdString(); }

    // What the server keeps in /tmp while it runs: its socket. A server that picks its display
    // itself holds it by the socket alone and makes no lock file.
    QString socket() const { return QStringLiteral("/tmp/.X11-unix/X") + name.mid(1); }
    QString lockFile() const { return QStringLiteral("/tmp/.X%1-lock").arg(name.mid(1)); }

    // Runs an X client on this display and gives the lines of its standard output.
    QStringList run(const QString& program, const QStringList& arguments) const {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(program, arguments);
        if (!p.waitForFinished(30000)) stop(p);
        return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
    QStringList xdotool(const QStringList& arguments) const {
        return run(QStringLiteral("xdotool"), arguments);
    }
    QString rootProperty(const char* property) const {
        return run(QStringLiteral("xprop"), {QStringLiteral("-root"), QLatin1String(property)})
            .join(u' ');
    }

    // The shown windows whose title is exactly title.
    QStringList windows(const QString& title) const {
        return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                        QStringLiteral("--name"), u'^' + title + u'$'});
    }
    bool waitForWindow(const QString& title, int ms = 30000) const {
        const QDeadlineTimer deadline(ms);
        for (;;) {
            if (!windows(title).isEmpty()) return true;
            if (deadline.hasExpired()) return false;
            QThread::msleep(50);
        }
    }

private:
    static constexpr int readyMs = 60000;

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), name);
        return env;
    }

    // Xvfb on a display number of its own, which it writes to standard output once it takes
    // connections (-displayfd). The number is drawn from a wide range rather than left to Xvfb:
    // Xvfb would take the lowest free one, often one that a server of a test beside this one has
    // just given up, and a server that ends removes its socket file after it has let go of the
    // display, so the file of the new one could go with it (openbox then cannot connect).
    bool startServer() {
        // What it says goes to a file: a pipe that nobody reads while the test runs would fill
        // with its warnings (one lot at every new keymap) and stop the server.
        server.setStandardErrorFile(logs.filePath(QStringLiteral("Xvfb.log")));
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int number = 1000 + QRandomGenerator::global()->bounded(29000);
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) ||
                QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            // -noreset: Xvfb resets whenever its last client leaves (an xdotool run, a program
            // that ended) and drops a client that connects meanwhile.
            server.start(
                QStringLiteral("Xvfb"),
                {QStringLiteral(":%1").arg(number), QStringLiteral("-displayfd"),
                 QStringLiteral("1"), QStringLiteral("-noreset"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                 QStringLiteral("tcp")});
            if (!server.waitForStarted(readyMs)) return fail(QStringLiteral("Xvfb did not start"));
            QByteArray said;
            const QDeadlineTimer deadline(readyMs);
            while (!said.contains('\n') && server.state() == QProcess::Running &&
                   !deadline.hasExpired()) {
                server.waitForReadyRead(100);
                said += server.readAllStandardOutput();
            }
            if (said.trimmed() == QByteArray::number(number)) {
                name = QStringLiteral(":%1").arg(number);
                return true;
            }
            // Another server holds the number (Xvfb ends at once then), or it hangs.
            stop(server);
        }
        return fail(QStringLiteral("Xvfb started on none of 20 displays"), "Xvfb.log");
    }

    // Openbox has taken the screen once it names its check window on the root window.
    bool startOpenbox() {
        windowManager.setProcessEnvironment(environment());
        windowManager.setProcessChannelMode(QProcess::MergedChannels);
        windowManager.setStandardOutputFile(logs.filePath(QStringLiteral("openbox.log")));
        windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!windowManager.waitForStarted(readyMs))
            return fail(QStringLiteral("openbox did not start"));
        const QDeadlineTimer deadline(readyMs);
        for (;;) {
            const QString check = rootProperty("_NET_SUPPORTING_WM_CHECK");
            if (check.contains(u'#')) return true;
            if (deadline.hasExpired()) {
                stop(windowManager);
                return fail(QStringLiteral("openbox did not take the screen of %1 in %2 s (xprop: "
                                           "%3)")
                                .arg(name)
                                .arg(readyMs / 1000)
                                .arg(check),
                            "openbox.log");
            }
            // Waiting for its end is the pause between looks, and sees an end at once.
            if (windowManager.state() != QProcess::Running || windowManager.waitForFinished(50))
                return fail(QStringLiteral("openbox ended before it took the screen of ") + name,
                            "openbox.log");
        }
    }

    // log: the file that the server or the window manager writes to.
    bool fail(const QString& what, const char* log) {
        QFile file(logs.filePath(QLatin1String(log)));
        const QByteArray said = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        return fail(what + QStringLiteral("; it said: ") + QString::fromLocal8Bit(said).trimmed());
    }
    bool fail(const QString& what) {
        failure = what;
        return false;
    }

    QTemporaryDir logs;
    QProcess server;
    QProcess windowManager;
    QString name;
    QString failure;
};
