// The real program, started twice in one temporary home: one instance per user, the second
// start refused and the first brought back, and a run that was killed not blocking the next.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class Home {
public:
    Home() {
        for (const char* d : {"home", "config", "runtime"}) QDir().mkpath(dir.filePath(QLatin1String(d)));
        QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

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

    std::unique_ptr<QProcess> start() const {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TOLVENA_TEST_LOG"), logPath());
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(TOLVENA_EXECUTABLE), QStringList{});
        p->waitForStarted(10000);
        return p;
    }

private:
    QTemporaryDir dir;
};

const QString started = QStringLiteral("started");
const QString restore = QStringLiteral("restore");
const QString refused = QStringLiteral(u"message: Tolvena je už spustený");

void stop(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.kill();
    p.waitForFinished(10000);
}

TEST(SingleInstanceE2e, SecondStartIsRefusedAndBringsTheFirstBack) {
    Home home;
    auto first = home.start();
    ASSERT_TRUE(home.waitFor(started)) << home.events().join(u' ').toStdString();

    auto second = home.start();
    ASSERT_TRUE(second->waitForFinished(15000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);

    EXPECT_TRUE(home.waitFor(restore)) << home.events().join(u' ').toStdString();
    const QStringList events = home.events();
    EXPECT_EQ(events.count(refused), 1);
    EXPECT_EQ(events.count(started), 1);  // the second never got as far as its windows
    EXPECT_EQ(first->state(), QProcess::Running);

    // And again: each later start brings the same first instance back.
    auto third = home.start();
    ASSERT_TRUE(third->waitForFinished(15000));
    EXPECT_EQ(third->exitCode(), 0);
    EXPECT_TRUE(home.waitFor(restore, 2));
    EXPECT_EQ(first->state(), QProcess::Running);
    stop(*first);
}

TEST(SingleInstanceE2e, KilledRunDoesNotBlockTheNextStart) {
    Home home;
    auto first = home.start();
    ASSERT_TRUE(home.waitFor(started));
    first->kill();  // no chance to remove its lock or socket
    ASSERT_TRUE(first->waitForFinished(10000));

    auto next = home.start();
    ASSERT_TRUE(home.waitFor(started, 2)) << home.events().join(u' ').toStdString();
    EXPECT_EQ(next->state(), QProcess::Running);
    EXPECT_FALSE(home.events().contains(refused));

    // The new run is the one instance now: a further start is refused and restores it.
    auto later = home.start();
    ASSERT_TRUE(later->waitForFinished(15000));
    EXPECT_EQ(later->exitCode(), 0);
    EXPECT_TRUE(home.waitFor(restore));
    EXPECT_EQ(home.events().count(refused), 1);
    stop(*next);
}

}  // namespace
