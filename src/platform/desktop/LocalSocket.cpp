#include "platform/desktop/LocalSocket.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

namespace {

// How long a connection may take to deliver the message before it is dropped, so that a client
// that says nothing cannot hold a connection open.
constexpr int messageTimeoutMs = 2000;
// Connections held at once; later ones wait in the queue until one is dropped. Each holds a file
// descriptor until it is dropped, and many at once would use up the process's share of them. A
// real sender says its message within milliseconds, so a few are plenty.
constexpr int maxConnections = 8;
// Connections waiting to be accepted; the kernel turns away (or holds back) any more.
constexpr int listenBacklog = 16;
// Accepted in one go: a client that reconnects as fast as it is dropped must not keep the event
// loop here.
constexpr int acceptsPerWakeup = 32;
// After accepting fails for want of descriptors, the listener waits this long before it tries
// again, twice as long after each further failure up to the cap, so that a program at its limit
// neither spins nor stays deaf for long once descriptors are free again.
constexpr int firstRetryMs = 50;
constexpr int maxRetryMs = 1000;
// Between tries of a connection that cannot be made yet.
constexpr int connectRetryMs = 50;

bool toAddress(const QByteArray& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

const sockaddr* asSockaddr(const sockaddr_un& address) {
    return reinterpret_cast<const sockaddr*>(&address);
}

int remainingMs(QDeadlineTimer deadline) {
    return int(qBound(qint64(0), deadline.remainingTime(), qint64(60 * 1000)));
}

void sleepMs(int ms) {
    const timespec pause{ms / 1000, long(ms % 1000) * 1000 * 1000};
    ::nanosleep(&pause, nullptr);
}

// Waits until fd is ready for events or the deadline passes; false on the latter (errno set).
bool waitFor(int fd, short events, QDeadlineTimer deadline) {
    while (true) {
        pollfd poll{fd, events, 0};
        const int ready = ::poll(&poll, 1, remainingMs(deadline));
        if (ready > 0) return true;
        if (ready == 0) {
            errno = ETIMEDOUT;
            return false;
        }
        if (errno != EINTR) return false;
    }
}

// Whether path names the same file as the one made, by device and inode; a link is not followed.
bool sameFile(const QByteArray& path, quint64 device, quint64 inode) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && quint64(st.st_dev) == device &&
           quint64(st.st_ino) == inode;
}

}  // namespace

namespace localsocket {

int connectTo(const QString& path, QDeadlineTimer deadline, bool retryUnreachable) {
    sockaddr_un address;
    if (!toAddress(QFile::encodeName(path), address)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    while (true) {
        // Connected blocking, so that while the listener's queue is full this waits in it as any
        // other client does: tried again now and then, it lost every free place to a client that
        // reconnects as fast as it can. The send timeout bounds that wait.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        const int ms = qMax(1, remainingMs(deadline));
        const timeval limit{ms / 1000, (ms % 1000) * 1000};
        int error = ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) == 0 &&
                            ::connect(fd, asSockaddr(address), sizeof address) == 0
                        ? 0
                        : errno;
        if (error == 0) {
            const int flags = ::fcntl(fd, F_GETFL);
            if (flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0) return fd;
            error = errno;
        }
        ::close(fd);
        // A full queue empties as the listener accepts; a listener not there yet may come.
        const bool worthAnotherTry =
            error == EAGAIN || error == EINTR ||
            (retryUnreachable && (error == ENOENT || error == ECONNREFUSED));
        if (!worthAnotherTry || deadline.hasExpired()) {
            errno = error;
            return -1;
        }
        if (error == ENOENT || error == ECONNREFUSED)
            sleepMs(qMin(connectRetryMs, qMax(1, remainingMs(deadline))));
    }
}

bool sendAll(int fd, const QByteArray& bytes, QDeadlineTimer deadline) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL: a listener that has gone must not end this process with SIGPIPE.
        const ssize_t n =
            ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitFor(fd, POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

Answer awaitAnswer(int fd, QDeadlineTimer deadline) {
    while (true) {
        if (!waitFor(fd, POLLIN, deadline))
            return errno == ETIMEDOUT ? Answer::None : Answer::Closed;
        char byte;
        const ssize_t n = ::recv(fd, &byte, 1, 0);
        if (n > 0) return Answer::Given;
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        return Answer::Closed;
    }
}

bool expectAnswer(int fd, const QByteArray& answer, QDeadlineTimer deadline) {
    QByteArray got;
    while (true) {
        char chunk[16];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            got.append(chunk, n);
            if (!answer.startsWith(got)) return false;
            if (got == answer) return true;
        } else if (n == 0) {
            return false;
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!waitFor(fd, POLLIN, deadline)) return false;
        } else {
            return false;
        }
    }
}

}  // namespace localsocket

// One accepted connection: it reads no more than the expected message and one byte beyond, so a
// flood is cut off at once, and it is dropped when the message is complete, wrong, or late.
class LocalListener::Connection : public QObject {
public:
    Connection(int socket, LocalListener* owner)
        : QObject(owner), fd(socket), listener(owner), notifier(socket, QSocketNotifier::Read) {
        connect(&notifier, &QSocketNotifier::activated, this, &Connection::readMore);
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, this, &Connection::drop);
        timer.start(messageTimeoutMs);
    }
    ~Connection() override {
        notifier.setEnabled(false);
        if (fd >= 0) ::close(fd);
    }

private:
    void readMore() {
        const QByteArray& expected = listener->expected;
        QByteArray chunk(wanted(), Qt::Uninitialized);
        const ssize_t n = ::recv(fd, chunk.data(), size_t(chunk.size()), 0);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        // Closed, or failed, before the message was complete.
        if (n <= 0) {
            drop();
            return;
        }
        received.append(chunk.constData(), n);
        if (expected.startsWith(received)) {
            if (received == expected) {
                // The sender waits for this to know that its message was taken; one that hung up
                // already (a copy of the program that did not wait) is no matter.
                const QByteArray& answer = listener->answer;
                [[maybe_unused]] const ssize_t sent = ::send(
                    fd, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
                drop();
                emit listener->received();
            }
            return;
        }
        readRequest();
    }

    // How much to read next: never beyond the end of the message that can still come, plus one
    // byte to see that a sender says more than that.
    qsizetype wanted() const {
        const QByteArray& expected = listener->expected;
        if (expected.startsWith(received)) {
            qsizetype n = expected.size() - received.size() + 1;
            if (!listener->requestPrefix.isEmpty()) n = qMax(n, qsizetype(32));
            return n;
        }
        if (payloadLength >= 0) return headerLength + payloadLength - received.size() + 1;
        return 32;
    }

    void readRequest() {
        const QByteArray& prefix = listener->requestPrefix;
        if (prefix.isEmpty()) {
            drop();
            return;
        }
        if (payloadLength < 0) {
            const qsizetype start = qMin(prefix.size(), received.size());
            if (!received.startsWith(prefix.left(start)) ||
                (received.size() > prefix.size() && !received.startsWith(prefix))) {
                drop();
                return;
            }
            const qsizetype end = received.indexOf('\n', prefix.size());
            // A length has at most nine digits; a header that goes on is no request.
            if (end < 0) {
                if (received.size() > prefix.size() + 10) drop();
                return;
            }
            const QByteArray digits = received.mid(prefix.size(), end - prefix.size());
            bool ok = !digits.isEmpty() && digits.size() <= 9;
            for (char c : digits) ok = ok && c >= '0' && c <= '9';
            const qsizetype length = ok ? digits.toLongLong() : -1;
            if (length < 0 || length > listener->maxRequest) {
                drop();
                return;
            }
            headerLength = end + 1;
            payloadLength = length;
        }
        const qsizetype whole = headerLength + payloadLength;
        if (received.size() > whole) {
            drop();
            return;
        }
        if (received.size() == whole) {
            const QByteArray payload = received.mid(headerLength);
            // Told only once it is taken, so that a sender never reports a request that went
            // nowhere as done. The answer fits any socket buffer: the send does not wait.
            if (listener->handleRequest && listener->handleRequest(payload)) [[maybe_unused]]
                const ssize_t sent = ::send(fd, "ok\n", 3, MSG_NOSIGNAL | MSG_DONTWAIT);
            drop();
        }
    }

    void drop() {
        if (fd < 0) return;
        notifier.setEnabled(false);
        timer.stop();
        ::close(fd);
        fd = -1;
        listener->dropped();
        deleteLater();
    }

    int fd;
    LocalListener* listener;
    QSocketNotifier notifier;
    QTimer timer;
    QByteArray received;
    qsizetype headerLength = 0;
    qsizetype payloadLength = -1;  // not known until the header is whole
};

LocalListener::LocalListener(const QByteArray& message, const QByteArray& reply, QObject* parent)
    : QObject(parent), expected(message), answer(reply) {}

void LocalListener::acceptRequests(const QByteArray& prefix, qsizetype maxPayload,
                                   std::function<bool(const QByteArray&)> handle) {
    requestPrefix = prefix;
    maxRequest = maxPayload;
    handleRequest = std::move(handle);
}

LocalListener::~LocalListener() {
    delete watcher;
    if (listenFd < 0) return;
    notifier->setEnabled(false);
    ::close(listenFd);
    // The socket file goes with the listener, unless something else has taken its place.
    if (sameFile(socketFile, socketDevice, socketInode)) ::unlink(socketFile.constData());
}

bool LocalListener::listen(const QString& path) {
    if (listenFd >= 0) return true;
    if (!bindAt(QFile::encodeName(path))) return false;
    watcher = new QFileSystemWatcher(this);
    watcher->addPath(path);
    connect(watcher, &QFileSystemWatcher::fileChanged, this, &LocalListener::checkSocketFile);
    connect(watcher, &QFileSystemWatcher::directoryChanged, this, &LocalListener::checkSocketFile);
    return true;
}

bool LocalListener::bindAt(const QByteArray& target) {
    sockaddr_un address;
    if (!toAddress(target, address)) return false;

    // The socket is made in a folder of its own that only this user can enter, narrowed to this
    // user there and only then moved into place: at no moment can another user reach it, and the
    // move replaces a stale socket file or a planted link itself, never what a link points to.
    QByteArray folder = target + ".XXXXXX";
    if (!::mkdtemp(folder.data())) return false;
    const QByteArray made = folder + "/s";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    bool ok = fd >= 0 && toAddress(made, address) &&
              ::bind(fd, asSockaddr(address), sizeof address) == 0 &&
              ::chmod(made.constData(), S_IRUSR | S_IWUSR) == 0 && ::listen(fd, listenBacklog) == 0;
    struct stat st {};
    ok = ok && ::lstat(made.constData(), &st) == 0;
    if (ok && ::rename(made.constData(), target) != 0) {
        // An empty folder in its place is taken away too; one that holds anything is not ours
        // to remove.
        ok = (errno == EISDIR || errno == ENOTEMPTY || errno == EEXIST) &&
             ::rmdir(target.constData()) == 0 && ::rename(made.constData(), target) == 0;
    }
    if (!ok) {
        if (fd >= 0) ::close(fd);
        ::unlink(made.constData());
    }
    ::rmdir(folder.constData());
    if (!ok) return false;

    if (listenFd >= 0) {
        // Connections still queued on the socket that lost its place are turned away; their
        // senders heard no answer and try again, on the new one.
        delete notifier;
        ::close(listenFd);
    }
    listenFd = fd;
    socketFile = target;
    socketDevice = st.st_dev;
    socketInode = st.st_ino;
    notifier = new QSocketNotifier(listenFd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &LocalListener::acceptPending);
    if (connections >= maxConnections || (retry && retry->isActive())) notifier->setEnabled(false);
    return true;
}

void LocalListener::checkSocketFile() {
    // A file planted in the socket's place, or the socket removed, would leave every later start
    // unheard while this instance holds the lock: nobody else may listen there, so this one
    // takes the place back.
    if (sameFile(socketFile, socketDevice, socketInode)) return;
    const QString path = QFile::decodeName(socketFile);
    bindAt(socketFile);
    watcher->removePath(path);
    watcher->addPath(path);
}

void LocalListener::acceptPending() {
    for (int i = 0; i < acceptsPerWakeup; ++i) {
        if (connections >= maxConnections) {
            // Not closed unread: a real sender's message may be among them, and the ones held
            // are dropped within messageTimeoutMs (at once when their senders have gone).
            notifier->setEnabled(false);
            return;
        }
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return;
            // Out of descriptors or memory (EMFILE, ENFILE, ENOBUFS, ENOMEM): the connection stays
            // in the queue, and the listener stays open to take it once it can.
            backOff();
            return;
        }
        retryDelayMs = 0;
        ++connections;
        new Connection(fd, this);
    }
}

void LocalListener::dropped() {
    --connections;
    // Accepting resumes, unless it waits for descriptors: the retry turns it on then.
    if (connections < maxConnections && !(retry && retry->isActive())) notifier->setEnabled(true);
}

void LocalListener::backOff() {
    // The queue stays readable, so the notifier would fire again at once.
    notifier->setEnabled(false);
    retryDelayMs = retryDelayMs == 0 ? firstRetryMs : qMin(2 * retryDelayMs, maxRetryMs);
    if (!retry) {
        retry = new QTimer(this);
        retry->setSingleShot(true);
        connect(retry, &QTimer::timeout, this, [this] { notifier->setEnabled(true); });
    }
    retry->start(retryDelayMs);
}
