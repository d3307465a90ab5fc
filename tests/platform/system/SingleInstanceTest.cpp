#include "DesktopTestSupport.h"
#include "platform/SingleInstance.h"

#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

const QString name = QStringLiteral("Vestrany");

class SingleInstanceTest : public ::testing::Test {
protected:
    QString socketPath() const { return dir.path() + QStringLiteral("/Vestrany.socket"); }
    QString lockPath() const { return dir.path() + QStringLiteral("/Vestrany.lock"); }

    QTemporaryDir dir;
};

TEST_F(SingleInstanceTest, SecondInstanceIsRefusedAndRestoresTheFirst) {
    SingleInstance first(name, dir.path());
    int restores = 0;
    QObject::connect(&first, &SingleInstance::restoreRequested, [&] { ++restores; });
    ASSERT_TRUE(first.tryBecomeFirst());

    SingleInstance second(name, dir.path());
    EXPECT_FALSE(second.tryBecomeFirst());
    EXPECT_TRUE(second.sendRestore());
    EXPECT_TRUE(waitUntil([&] { return restores == 1; }));

    // Each later start restores once more.
    SingleInstance third(name, dir.path());
    EXPECT_FALSE(third.tryBecomeFirst());
    EXPECT_TRUE(third.sendRestore());
    EXPECT_TRUE(waitUntil([&] { return restores == 2; }));

    // Only this user may talk to the first instance.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(socketPath()).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST_F(SingleInstanceTest, TheLockGoesWithTheFirstInstance) {
    {
        SingleInstance first(name, dir.path());
        ASSERT_TRUE(first.tryBecomeFirst());
    }
    SingleInstance next(name, dir.path());
    EXPECT_TRUE(next.tryBecomeFirst());
    // Another name is another program.
    SingleInstance other(QStringLiteral("Iny"), dir.path());
    EXPECT_TRUE(other.tryBecomeFirst());
}

TEST_F(SingleInstanceTest, LockAndSocketOfACrashedRunAreTakenOver) {
    // A lock file of a process that has ended, written as the lock file format has it.
    QProcess probe;
    probe.start(QStringLiteral("/bin/true"), {});
    ASSERT_TRUE(probe.waitForStarted());
    const qint64 pid = probe.processId();
    probe.waitForFinished();
    {
        QFile lock(lockPath());
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() +
                   '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
    }
    // A socket file left behind, bound once and never unlinked.
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath());
        ASSERT_LT(size_t(path.size()), sizeof addr.sun_path);
        std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ::close(fd);
    }
    ASSERT_TRUE(QFile::exists(socketPath()));

    SingleInstance first(name, dir.path());
    int restores = 0;
    QObject::connect(&first, &SingleInstance::restoreRequested, [&] { ++restores; });
    ASSERT_TRUE(first.tryBecomeFirst());
    SingleInstance second(name, dir.path());
    EXPECT_FALSE(second.tryBecomeFirst());
    EXPECT_TRUE(second.sendRestore());
    EXPECT_TRUE(waitUntil([&] { return restores == 1; }));
}

TEST_F(SingleInstanceTest, OnlyTheExactRestoreMessageCounts) {
    SingleInstance first(name, dir.path());
    int restores = 0;
    QObject::connect(&first, &SingleInstance::restoreRequested, [&] { ++restores; });
    ASSERT_TRUE(first.tryBecomeFirst());

    const QByteArray messages[] = {
        QByteArray("Vestrany"),    // cut short
        QByteArray("vestrany\n"),  // another spelling
        QByteArray("Vestranyx\n"), QByteArray("\nVestrany\n"),
        QByteArray("Hello"),       QByteArray(1 << 20, 'V'),  // a flood
    };
    for (const QByteArray& m : messages) {
        QLocalSocket client;
        client.connectToServer(socketPath());
        ASSERT_TRUE(client.waitForConnected(1000));
        client.write(m);
        client.waitForBytesWritten(200);
        // The first instance drops a wrong sender or waits for the rest; either way no restore.
        waitUntil([&] { return client.state() == QLocalSocket::UnconnectedState; }, 300);
        client.abort();
    }
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(restores, 0);

    // And it still answers a real later instance afterwards.
    SingleInstance later(name, dir.path());
    EXPECT_TRUE(later.sendRestore());
    EXPECT_TRUE(waitUntil([&] { return restores == 1; }));
}

}  // namespace
