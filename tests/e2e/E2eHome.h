#pragma once

// A temporary home for a run of the real program: its own HOME, config and runtime folders, and
// the event log that the program writes when TOLVENA_TEST_LOG is set.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

// What the program logs once its windows are up.
inline const QString started = QStringLiteral("started");

class Home {
public:
    Home() {
        for (const char* d : {"home", "config", "runtime"})
            QDir().mkpath(dir.filePath(QLatin1String(d)));
        QFile::setPermissions(dir.filePath(QStringLiteral("runtime")), QFileDevice::ReadOwner |
                                                                           QFileDevice::WriteOwner |
                                                                           QFileDevice::ExeOwner);
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    QString logPath() const { return dir.filePath(QStringLiteral("events.log")); }

    QStringList events() const {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Waits a little for the log to hold `event` `times` times.
    bool waitFor(const QString& event, int times = 1, int ms = 15000) const {
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            if (events().count(event) >= times) return true;
            QThread::msleep(20);
        }
        return false;
    }

    // Starts the program; display: an X display to run on, or empty for the offscreen platform.
    // channels: where its output goes (standard error is passed through unless told).
    std::unique_ptr<QProcess> start(
        const QString& display = QString(),
        QProcess::ProcessChannelMode channels = QProcess::ForwardedErrorChannel) const {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
        if (display.isEmpty()) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(QStringLiteral("DISPLAY"), display);
        }
        env.insert(QStringLiteral("TOLVENA_TEST_LOG"), logPath());
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(channels);
        p->start(QStringLiteral(TOLVENA_EXECUTABLE), QStringList{});
        p->waitForStarted(10000);
        return p;
    }

    // Runs the program with arguments and no display at all, as a script does, and waits for it.
    std::unique_ptr<QProcess> run(const QStringList& arguments) const {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(dir.path());
        p->start(QStringLiteral(TOLVENA_EXECUTABLE), arguments);
        p->waitForFinished(30000);
        return p;
    }

private:
    QTemporaryDir dir;
};

// Ends a process as a session's end does, with SIGTERM, so that it can clean up after itself (an
// X server removes its lock file and socket); SIGKILL only for one that does not end.
inline void stop(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (p.waitForFinished(10000)) return;
    p.kill();
    p.waitForFinished(10000);
}
