#include "SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace {

// The one message a later instance sends: the instance name and a line end.
QByteArray restoreMessage(const QString& name) { return name.toUtf8() + '\n'; }

// How long a connection may take to deliver the message before it is dropped, so that a client
// that says nothing cannot hold a connection open.
constexpr int messageTimeoutMs = 2000;
// How long a later instance keeps trying: the first may hold the lock but not listen yet.
constexpr int connectWindowMs = 3000;

}  // namespace

SingleInstance::SingleInstance(const QString& n, const QString& dir, QObject* parent)
    : QObject(parent), name(n), runtimeDir(dir) {}

SingleInstance::~SingleInstance() {
    if (server) server->close();
}

bool SingleInstance::tryBecomeFirst() {
    if (lock && lock->isLocked()) return true;
    QDir().mkpath(runtimeDir);
    lock =
        std::make_unique<QLockFile>(runtimeDir + QLatin1Char('/') + name + QStringLiteral(".lock"));
    // A lock is stale only when its process is gone; age says nothing, the program runs for days.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        lock.reset();
        return false;
    }

    const QString socketPath = runtimeDir + QLatin1Char('/') + name + QStringLiteral(".socket");
    // Whoever held the lock before is gone, so a socket file left behind is theirs and stale.
    QLocalServer::removeServer(socketPath);
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Without a socket a later start cannot bring this one to the front, but this is still the
    // one instance: the lock decides that.
    server->listen(socketPath);

    const QByteArray expected = restoreMessage(name);
    connect(server, &QLocalServer::newConnection, this, [this, expected] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            auto* received = new QByteArray;
            auto* timer = new QTimer(socket);
            timer->setSingleShot(true);
            connect(socket, &QObject::destroyed, this, [received] { delete received; });
            auto drop = [socket] {
                socket->abort();
                socket->deleteLater();
            };
            connect(timer, &QTimer::timeout, socket, drop);
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this,
                    [this, socket, received, expected, drop] {
                        // Never more than the message is read: a flood is cut off at once.
                        received->append(socket->read(expected.size() - received->size() + 1));
                        if (!expected.startsWith(*received)) {
                            drop();
                            return;
                        }
                        if (*received == expected) {
                            drop();
                            emit restoreRequested();
                        }
                    });
            timer->start(messageTimeoutMs);
        }
    });
    return true;
}

bool SingleInstance::sendRestore() {
    const QString socketPath = runtimeDir + QLatin1Char('/') + name + QStringLiteral(".socket");
    const QDeadlineTimer deadline(connectWindowMs);
    QLocalSocket socket;
    while (true) {
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(qMax<qint64>(1, qMin<qint64>(500, deadline.remainingTime()))))
            break;
        socket.abort();
        if (deadline.hasExpired()) return false;
        QThread::msleep(50);
    }
    const QByteArray message = restoreMessage(name);
    if (socket.write(message) != message.size()) return false;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(qMax<qint64>(1, deadline.remainingTime()))) return false;
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(200);
    return true;
}
