#pragma once

// An X server of a test's own (Xvfb), with openbox managing its windows when asked, for the
// length of a test. Every wait here is for a sign of readiness, never a fixed time: the server
// names its display once it takes connections (-displayfd), and the window manager has taken the
// screen once it names itself on the root window. The deadlines only end a start that hangs, so
// they are generous: the suite runs its tests side by side, often beside a build.

#include "E2eHome.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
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

    // Xvfb picks a free display itself and writes its number to standard output once it takes
    // connections: no guessing of free numbers, and no race with a server started beside it.
    bool startServer() {
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1024x768x24"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server.waitForStarted(readyMs)) return fail(QStringLiteral("Xvfb did not start"));
        QByteArray said;
        const QDeadlineTimer deadline(readyMs);
        while (!said.contains('\n')) {
            if (server.state() != QProcess::Running || deadline.hasExpired()) {
                stop(server);
                return fail(QStringLiteral("Xvfb named no display"), server);
            }
            server.waitForReadyRead(100);
            said += server.readAllStandardOutput();
        }
        bool number = false;
        said.trimmed().toInt(&number);
        if (!number) {
            stop(server);
            return fail(QStringLiteral("Xvfb named no display but ") + QString::fromUtf8(said),
                        server);
        }
        name = u':' + QString::fromUtf8(said.trimmed());
        return true;
    }

    // Openbox has taken the screen once it names its check window on the root window.
    bool startOpenbox() {
        windowManager.setProcessEnvironment(environment());
        windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!windowManager.waitForStarted(readyMs))
            return fail(QStringLiteral("openbox did not start"));
        const QDeadlineTimer deadline(readyMs);
        for (;;) {
            if (rootProperty("_NET_SUPPORTING_WM_CHECK").contains(u'#')) return true;
            if (windowManager.state() != QProcess::Running || deadline.hasExpired()) {
                stop(windowManager);
                return fail(QStringLiteral("openbox did not take the screen of ") + name,
                            windowManager);
            }
            QThread::msleep(50);
        }
    }

    bool fail(const QString& what, QProcess& said) {
        return fail(what + QStringLiteral("; it said: ") +
                    QString::fromLocal8Bit(said.readAllStandardError()).trimmed());
    }
    bool fail(const QString& what) {
        failure = what;
        return false;
    }

    QProcess server;
    QProcess windowManager;
    QString name;
    QString failure;
};
