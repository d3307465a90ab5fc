#include "DesktopTestSupport.h"
#include "platform/desktop/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <future>

namespace {

const QString name = QStringLiteral("Vestrany");

class SingleInstanceTest : public ::testing::Test {
protected:
    QString socketPath() const { return dir.path() + QStringLiteral("/Vestrany.socket"); }
    QString lockPath() const { return dir.path() + QStringLiteral("/Vestrany.lock"); }

    QTemporaryDir dir;
};

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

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

// A link planted where the socket goes is replaced itself; what it points to stays untouched.
TEST_F(SingleInstanceTest, APlantedLinkAtTheSocketIsNotFollowed) {
    const QString target = dir.path() + QStringLiteral("/cudzi");
    writeFile(target, "nechaj ma");
    ASSERT_TRUE(QFile::link(target, socketPath()));

    SingleInstance first(name, dir.path());
    int restores = 0;
    QObject::connect(&first, &SingleInstance::restoreRequested, [&] { ++restores; });
    ASSERT_TRUE(first.tryBecomeFirst());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(socketPath()).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "nechaj ma");
    // Nothing but the socket is left behind in the folder.
    QStringList entries =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    entries.sort();
    EXPECT_EQ(entries, QStringList({QStringLiteral("Vestrany.lock"),
                                    QStringLiteral("Vestrany.socket"), QStringLiteral("cudzi")}));

    SingleInstance second(name, dir.path());
    EXPECT_TRUE(second.sendRestore());
    EXPECT_TRUE(waitUntil([&] { return restores == 1; }));
}

// A copy of the program built on QtNetwork's local server may be the one running, and a later
// start must still bring it back: the same socket file, the same bytes.
TEST_F(SingleInstanceTest, ARunningCopyOnQtsLocalServerIsRestored) {
    QLocalServer older;
    older.setSocketOptions(QLocalServer::UserAccessOption);
    ASSERT_TRUE(older.listen(socketPath()));
    QByteArray received;
    bool closed = false;
    QObject::connect(&older, &QLocalServer::newConnection, [&] {
        QLocalSocket* socket = older.nextPendingConnection();
        QObject::connect(socket, &QLocalSocket::readyRead,
                         [&, socket] { received += socket->readAll(); });
        QObject::connect(socket, &QLocalSocket::disconnected, [&] { closed = true; });
    });

    SingleInstance later(name, dir.path());
    auto sent = std::async(std::launch::async, [&] { return later.sendRestore(); });
    // It gives no answer: the later start waits for one a while, then takes the message as
    // delivered, since the connection stays open.
    EXPECT_TRUE(waitUntil([&] { return closed; }, 6000));
    EXPECT_TRUE(sent.get());
    EXPECT_EQ(received, QByteArray("Vestrany\n"));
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

TEST_F(SingleInstanceTest, ARequestArrivesWholeAndNothingElseCountsAsOne) {
    SingleInstance first(name, dir.path());
    QList<QByteArray> requests;
    int restores = 0;
    bool taking = false;
    first.setRequestHandler([&](const QByteArray& payload) {
        requests << payload;
        return taking;
    });
    QObject::connect(&first, &SingleInstance::restoreRequested, [&] { ++restores; });
    ASSERT_TRUE(first.tryBecomeFirst());

    const QByteArray payload("import-vcard\0/home/jana/kontakty.vcf", 37);
    // The sender waits for its answer while the first instance's loop must run: from a thread.
    const auto send = [&](const QByteArray& bytes) {
        auto sent = std::async(std::launch::async,
                               [&] { return SingleInstance(name, dir.path()).sendRequest(bytes); });
        waitUntil(
            [&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        return sent.get();
    };
    // A request that is not taken is no success for its sender.
    EXPECT_FALSE(send(payload));
    taking = true;
    EXPECT_TRUE(send(payload));
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.last(), payload);
    SingleInstance later(name, dir.path());
    EXPECT_FALSE(later.sendRequest(QByteArray(SingleInstance::maxRequestBytes + 1, 'x')));

    const QByteArray wrong[] = {
        QByteArray("Vestrany request 5\nabc"),          // shorter than it says
        QByteArray("Vestrany request 2\nabc"),          // longer
        QByteArray("Vestrany request -1\n"),            // no length
        QByteArray("Vestrany request 99999999\n"),      // beyond the bound
        QByteArray("Vestrany request 12345678901\n"),   // too many digits
        QByteArray("Vestrany requests 1\nx"),           // another word
        QByteArray("Vestrany\nVestrany request 1\nx"),  // a restore with more after it
    };
    for (const QByteArray& m : wrong) {
        QLocalSocket client;
        client.connectToServer(socketPath());
        ASSERT_TRUE(client.waitForConnected(1000));
        client.write(m);
        client.waitForBytesWritten(200);
        waitUntil([&] { return client.state() == QLocalSocket::UnconnectedState; }, 300);
        client.abort();
    }
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(requests.size(), 2);
    EXPECT_EQ(restores, 0);

    // The restore message is the same as ever.
    EXPECT_TRUE(later.sendRestore());
    EXPECT_TRUE(waitUntil([&] { return restores == 1; }));
}

// An hour ago, for a lock file left by a run long gone; a link itself, not what it points to.
void backdate(const QString& path) {
    const timeval old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::lutimes(QFile::encodeName(path).constData(), old), 0);
}

// A lock file that cannot be read as a lock used to block every start for good: QLockFile finds
// no process in it to be gone. With nobody holding it and nobody answering, it is a leftover.
TEST_F(SingleInstanceTest, AnUnreadableLockOfNoInstanceIsTakenOver) {
    const struct {
        const char* name;
        std::function<void(const QString& lock, const QString& dir)> plant;
    } cases[] = {
        {"empty", [](const QString& lock, const QString&) { writeFile(lock, {}); }},
        {"garbage", [](const QString& lock, const QString&) { writeFile(lock, "x\x01\xff\n"); }},
        {"a link to nowhere",
         [](const QString& lock, const QString& dir) {
             ASSERT_TRUE(QFile::link(dir + QStringLiteral("/nikde"), lock));
         }},
        {"a link to a lock of a live process",
         [](const QString& lock, const QString& dir) {
             const QString target = dir + QStringLiteral("/iny");
             writeFile(target, QByteArray::number(::getpid()) + "\nTolvena\n" +
                                   QSysInfo::machineHostName().toUtf8() + '\n');
             ASSERT_TRUE(QFile::link(target, lock));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir run;
        const QString lock = run.path() + QStringLiteral("/Vestrany.lock");
        c.plant(lock, run.path());
        backdate(lock);
        SingleInstance first(name, run.path());
        EXPECT_TRUE(first.tryBecomeFirst());
        EXPECT_TRUE(first.failure().isEmpty());
        EXPECT_FALSE(QFileInfo(lock).isSymLink());
        // It is a real lock now: the next start is refused.
        SingleInstance second(name, run.path());
        EXPECT_FALSE(second.tryBecomeFirst());
        EXPECT_TRUE(second.failure().isEmpty());
    }
}

TEST_F(SingleInstanceTest, AnUnreadableLockIsKeptWhileSomeoneMayStillHoldIt) {
    writeFile(lockPath(), "x");
    // Just made: the lock of an instance that has not written it yet looks like this.
    SingleInstance early(name, dir.path());
    EXPECT_FALSE(early.tryBecomeFirst());
    EXPECT_TRUE(QFile::exists(lockPath()));

    // An instance answers on the socket.
    backdate(lockPath());
    QLocalServer running;
    ASSERT_TRUE(running.listen(socketPath()));
    SingleInstance later(name, dir.path());
    EXPECT_FALSE(later.tryBecomeFirst());
    EXPECT_TRUE(later.failure().isEmpty());
    EXPECT_TRUE(QFile::exists(lockPath()));
    running.close();
    ASSERT_TRUE(QFile::remove(lockPath()));

    // A live instance whose socket file was cleaned away and whose lock was garbled in place
    // still holds the lock itself.
    SingleInstance live(name, dir.path());
    ASSERT_TRUE(live.tryBecomeFirst());
    ASSERT_TRUE(QFile::remove(socketPath()));
    writeFile(lockPath(), "x");
    backdate(lockPath());
    SingleInstance next(name, dir.path());
    EXPECT_FALSE(next.tryBecomeFirst());
    EXPECT_TRUE(next.failure().isEmpty());
}

// A lock that cannot be made is no sign of another instance, and says why it failed.
TEST_F(SingleInstanceTest, ALockThatCannotBeMadeSaysWhatFailed) {
    const QString notAFolder = dir.path() + QStringLiteral("/subor");
    writeFile(notAFolder, "x");
    SingleInstance first(name, notAFolder);
    EXPECT_FALSE(first.tryBecomeFirst());
    EXPECT_EQ(first.failure(),
              QStringLiteral(u"Tolvena sa nedá spustiť: súbor zámku „%1/Vestrany.lock“ "
                             u"sa nedá vytvoriť. Časť cesty nie je priečinok.")
                  .arg(notAFolder));
}

// Connections that say nothing, from another process (so that they hold none of this process's
// file descriptors), until the returned process is ended.
pid_t holdConnections(const QString& socketPath, int count) {
    const QByteArray path = QFile::encodeName(socketPath);
    const pid_t child = ::fork();
    if (child != 0) return child;
    // Only system calls here: the child of a threaded process may do little else.
    for (int i = 0; i < count; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0) break;
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    }
    ::pause();
    ::_exit(0);
}

int openDescriptors() {
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

// Many connections at once used to make the first instance reach its file-descriptor limit,
// close its server and delete the socket for good; later starts could not reach it again.
TEST_F(SingleInstanceTest, ManyConnectionsAtTheDescriptorLimitDoNotEndTheListening) {
    SingleInstance first(name, dir.path());
    int restores = 0;
    QObject::connect(&first, &SingleInstance::restoreRequested, [&] { ++restores; });
    ASSERT_TRUE(first.tryBecomeFirst());
    // One restore at the usual limit first. UndefinedBehaviorSanitizer checks a type's first
    // member call with the help of a pipe, which a process at its descriptor limit cannot open,
    // and then reports a sound object as one of the wrong type (the whole binary, run after
    // other tests, has made those checks before).
    {
        SingleInstance warm(name, dir.path());
        EXPECT_FALSE(warm.tryBecomeFirst());
        auto sent = std::async(std::launch::async, [&] { return warm.sendRestore(); });
        EXPECT_TRUE(waitUntil([&] { return restores == 1; }));
        EXPECT_TRUE(sent.get());
    }

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // Room for a few connections only, fewer than the instance would otherwise hold.
    rlimit tight = saved;
    tight.rlim_cur = rlim_t(openDescriptors() + 4);
    const pid_t flood = holdConnections(socketPath(), 200);
    ASSERT_GT(flood, 0);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    waitUntil([] { return false; }, 1500);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    ::kill(flood, SIGKILL);
    ::waitpid(flood, nullptr, 0);

    // A later start is another process, so the first goes on taking connections while it waits:
    // the queue is still full of the flood's until the first gets round to them.
    SingleInstance later(name, dir.path());
    EXPECT_FALSE(later.tryBecomeFirst());
    auto sent = std::async(std::launch::async, [&] { return later.sendRestore(); });
    EXPECT_TRUE(waitUntil([&] { return restores == 2; }));
    EXPECT_TRUE(sent.get());
}

// Silent senders holding every connection the instance keeps must not cost a real restore: it
// waits in the queue until they are dropped, instead of being closed unread.
TEST_F(SingleInstanceTest, ARestoreSentWhileSilentSendersHoldEveryConnectionArrives) {
    SingleInstance first(name, dir.path());
    int restores = 0;
    QObject::connect(&first, &SingleInstance::restoreRequested, [&] { ++restores; });
    ASSERT_TRUE(first.tryBecomeFirst());
    const pid_t silent = holdConnections(socketPath(), 8);
    ASSERT_GT(silent, 0);
    // Until the instance has taken them all.
    waitUntil([] { return false; }, 300);

    SingleInstance later(name, dir.path());
    EXPECT_FALSE(later.tryBecomeFirst());
    auto sent = std::async(std::launch::async, [&] { return later.sendRestore(); });
    // The silent ones are dropped when their time for a message is up, two seconds.
    EXPECT_TRUE(waitUntil([&] { return restores == 1; }, 5000));
    EXPECT_TRUE(sent.get());
    ::kill(silent, SIGKILL);
    ::waitpid(silent, nullptr, 0);
}

}  // namespace

namespace {

// A client of the same user that connects and hangs up again as fast as it can, from another
// process, until the returned process is ended.
pid_t hammerConnections(const QString& socketPath) {
    const QByteArray path = QFile::encodeName(socketPath);
    const pid_t child = ::fork();
    if (child != 0) return child;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    while (true) {
        // Not blocking: while the queue is full it tries again at once.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (fd < 0) continue;
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::close(fd);
    }
}

// Such a client takes each place in the queue as soon as it is free, while the first instance's
// loop turns only now and then: a later start must still get its restore through, or it tells
// the user that Tolvena runs with no Tolvena to be seen.
TEST_F(SingleInstanceTest, ARestoreArrivesWhileAClientReconnectsAsFastAsItCan) {
    SingleInstance first(name, dir.path());
    int restores = 0;
    QObject::connect(&first, &SingleInstance::restoreRequested, [&] { ++restores; });
    ASSERT_TRUE(first.tryBecomeFirst());
    pid_t hammers[4];
    for (pid_t& hammer : hammers) {
        hammer = hammerConnections(socketPath());
        ASSERT_GT(hammer, 0);
    }
    for (int start = 1; start <= 4; ++start) {
        SCOPED_TRACE(start);
        SingleInstance later(name, dir.path());
        EXPECT_FALSE(later.tryBecomeFirst());
        auto sent = std::async(std::launch::async, [&] { return later.sendRestore(); });
        // The first instance has more to do than listen: its loop turns a few times a second.
        while (sent.wait_for(std::chrono::milliseconds(200)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(sent.get());
        EXPECT_TRUE(waitUntil([&] { return restores == start; }, 8000));
        EXPECT_EQ(restores, start);
    }
    for (const pid_t hammer : hammers) {
        ::kill(hammer, SIGKILL);
        ::waitpid(hammer, nullptr, 0);
    }
}

// Anything but the instance's live socket at its path (a regular file, a folder, a socket
// nobody listens on) says nothing about a running instance: the one holding the lock puts its
// socket back, and a later start waits for that instead of giving up unheard.
TEST_F(SingleInstanceTest, ASocketPathThatIsNoLiveSocketIsTakenBack) {
    const struct {
        const char* name;
        std::function<void(const QString& path)> plant;
    } cases[] = {
        {"a regular file", [](const QString& path) { writeFile(path, "x"); }},
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }},
        {"nothing", [](const QString&) {}},
        {"a socket of nobody's",
         [](const QString& path) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un addr{};
             addr.sun_family = AF_UNIX;
             const QByteArray bytes = QFile::encodeName(path);
             std::memcpy(addr.sun_path, bytes.constData(), size_t(bytes.size()));
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
             ::close(fd);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir run;
        const QString socket = run.path() + QStringLiteral("/Vestrany.socket");
        SingleInstance first(name, run.path());
        int restores = 0;
        QObject::connect(&first, &SingleInstance::restoreRequested, [&] { ++restores; });
        ASSERT_TRUE(first.tryBecomeFirst());
        ASSERT_TRUE(QFile::remove(socket));
        c.plant(socket);

        SingleInstance later(name, run.path());
        EXPECT_FALSE(later.tryBecomeFirst());
        auto sent = std::async(std::launch::async, [&] { return later.sendRestore(); });
        EXPECT_TRUE(waitUntil([&] { return restores == 1; }, 8000));
        EXPECT_TRUE(sent.get());
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(socket).constData(), &st), 0);
        EXPECT_TRUE(S_ISSOCK(st.st_mode));
        EXPECT_EQ(st.st_mode & 077, 0u);
    }
}

}  // namespace
