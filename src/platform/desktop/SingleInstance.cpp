#include "platform/desktop/SingleInstance.h"

#include "platform/core/FileError.h"
#include "platform/desktop/LocalSocket.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The one message a later instance sends: the instance name and a line end.
QByteArray restoreMessage(const QString& name) { return name.toUtf8() + '\n'; }
// A request: the instance name, " request ", the payload's length, a line end, the payload.
QByteArray requestPrefix(const QString& name) { return name.toUtf8() + " request "; }
// The first instance's answer once it has taken the message.
const QByteArray restoreTaken = QByteArrayLiteral("ok\n");

// How long a later instance keeps trying: the first may hold the lock but not listen yet, or be
// putting back a socket that something else took the place of.
constexpr int connectWindowMs = 5000;
// How long a later instance waits for the answer to one message. A first instance that stays
// silent this long yet keeps the connection open has the message in it and reads it when it
// can: a copy of the program that never answers, or one busy for a moment.
constexpr int answerWindowMs = 2000;
// A new lock is empty for the moment between its creation and its content; one that stays
// unreadable longer than this is no live instance's.
constexpr qint64 unreadableLockGraceMs = 2000;
// How long a probe waits for an instance to take its connection.
constexpr int answerTimeoutMs = 500;

// Whether some process holds the lock file's own lock (QLockFile takes one with flock as it
// creates the file). A link or anything but a regular file cannot be one of those.
bool lockHeld(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// QLockFile says only that it could not make the lock; a lock file made the same way tells the
// cause (0 when that one succeeds).
int lockCreateError(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd =
        ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    const QByteArray probe = QByteArray::number(qint64(::getpid())) + '\n';
    int error = ::write(fd, probe.constData(), size_t(probe.size())) == probe.size() ? 0 : errno;
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    ::close(fd);
    ::unlink(name.constData());
    return error;
}

// Whether an instance answers on the socket.
bool answers(const QString& socketPath) {
    const int fd = localsocket::connectTo(socketPath, QDeadlineTimer(answerTimeoutMs), false);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace

SingleInstance::SingleInstance(const QString& n, const QString& dir, QObject* parent)
    : QObject(parent), name(n), runtimeDir(dir) {}

SingleInstance::~SingleInstance() {
    // The socket goes before the lock, so that no later start finds a socket of nobody's.
    delete listener;
}

QString SingleInstance::lockPath() const {
    return runtimeDir + QLatin1Char('/') + name + QStringLiteral(".lock");
}

QString SingleInstance::socketPath() const {
    return runtimeDir + QLatin1Char('/') + name + QStringLiteral(".socket");
}

bool SingleInstance::unreadableLockIsStale() const {
    const QString path = lockPath();
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
    qint64 pid = 0;
    QString host, app;
    // A readable lock is judged by QLockFile itself, by whether its process runs.
    if (S_ISREG(st.st_mode) && lock->getLockInfo(&pid, &host, &app)) return false;
    const qint64 ageMs = QDateTime::currentMSecsSinceEpoch() - qint64(st.st_mtime) * 1000;
    if (ageMs < unreadableLockGraceMs) return false;
    return !lockHeld(path) && !answers(socketPath());
}

bool SingleInstance::tryBecomeFirst() {
    if (lock && lock->isLocked()) return true;
    failureText.clear();
    QDir().mkpath(runtimeDir);
    lock = std::make_unique<QLockFile>(lockPath());
    // A lock is stale only when its process is gone; age says nothing, the program runs for days.
    lock->setStaleLockTime(0);
    bool locked = lock->tryLock(0);
    // An empty, garbled or linked lock file says nothing about its process, so QLockFile never
    // finds it stale and it would block every start for good; with nobody holding it and nobody
    // answering on the socket it is a leftover.
    if (!locked && lock->error() == QLockFile::LockFailedError && unreadableLockIsStale()) {
        QFile::remove(lockPath());
        locked = lock->tryLock(0);
    }
    if (!locked) {
        const QLockFile::LockError error = lock->error();
        lock.reset();
        if (error == QLockFile::LockFailedError) return false;
        // Nothing runs: saying "already running" would send the user looking for it.
        failureText = fileerror::withCause(
            QStringLiteral(u"Tolvena sa nedá spustiť: súbor zámku „%1“ sa nedá vytvoriť.")
                .arg(lockPath()),
            error == QLockFile::PermissionError ? EACCES : lockCreateError(lockPath()));
        return false;
    }

    // Whoever held the lock before is gone, so a socket file left behind is theirs and stale:
    // the new one takes its place. Without a socket a later start cannot bring this one to the
    // front, but this is still the one instance: the lock decides that.
    listener = new LocalListener(restoreMessage(name), restoreTaken, this);
    connect(listener, &LocalListener::received, this, &SingleInstance::restoreRequested);
    listener->acceptRequests(requestPrefix(name), maxRequestBytes, [this](const QByteArray& p) {
        return requestHandler && requestHandler(p);
    });
    listener->listen(socketPath());
    return true;
}

bool SingleInstance::sendRestore() {
    const QDeadlineTimer deadline(connectWindowMs);
    while (true) {
        const int fd = localsocket::connectTo(socketPath(), deadline, true);
        if (fd < 0) return false;
        localsocket::Answer answer = localsocket::Answer::Closed;
        if (localsocket::sendAll(fd, restoreMessage(name), deadline))
            answer = localsocket::awaitAnswer(fd, QDeadlineTimer(answerWindowMs));
        ::close(fd);
        if (answer != localsocket::Answer::Closed) return true;
        // Hung up without a word: the message may never have been read (the connection was
        // dropped, or the socket put back meanwhile). Restoring twice does no harm; not at all
        // leaves the user with a message that Tolvena runs and no Tolvena to be seen.
        if (deadline.hasExpired()) return false;
    }
}

bool SingleInstance::sendRequest(const QByteArray& payload) {
    if (payload.size() > maxRequestBytes) return false;
    const QDeadlineTimer deadline(connectWindowMs);
    const int fd = localsocket::connectTo(socketPath(), deadline, true);
    if (fd < 0) return false;
    const QByteArray message =
        requestPrefix(name) + QByteArray::number(payload.size()) + '\n' + payload;
    const bool taken = localsocket::sendAll(fd, message, deadline) &&
                       localsocket::expectAnswer(fd, QByteArrayLiteral("ok\n"), deadline);
    ::close(fd);
    return taken;
}

void SingleInstance::setRequestHandler(std::function<bool(const QByteArray& payload)> handler) {
    requestHandler = std::move(handler);
}
