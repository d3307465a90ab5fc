#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include <functional>

class QFileSystemWatcher;
class QSocketNotifier;
class QTimer;

// A Unix-domain stream socket on a path, with plain bytes on it and no framing, which is what a
// QLocalSocket speaks too: a copy of the program built on that still talks to this one.
namespace localsocket {

// A connected, non-blocking descriptor, or -1 with errno set. While the listener's queue is full
// it waits in it until the deadline; with retryUnreachable it tries again until then while nobody
// listens on the path (yet).
int connectTo(const QString& path, QDeadlineTimer deadline, bool retryUnreachable);

// Writes all of bytes before the deadline; false when that fails (errno set).
bool sendAll(int fd, const QByteArray& bytes, QDeadlineTimer deadline);

enum class Answer { Given, Closed, None };

// Waits for the other side to say something after a message: Given when it did, Closed when it
// hung up (or failed) without a word, None when it was still silent at the deadline.
Answer awaitAnswer(int fd, QDeadlineTimer deadline);

// Reads until the peer has sent exactly answer and closed, or the deadline passes; false when
// something else came.
bool expectAnswer(int fd, const QByteArray& answer, QDeadlineTimer deadline);

}  // namespace localsocket

// Listens on a socket file that only this user may use and signals each connection that sends
// exactly the expected bytes, answering it with the answer bytes first. It never blocks:
// readiness comes from socket notifiers, and while all is well no timer runs.
class LocalListener : public QObject {
    Q_OBJECT
public:
    LocalListener(const QByteArray& expected, const QByteArray& answer, QObject* parent = nullptr);
    ~LocalListener() override;

    // Takes requests too: prefix, the payload's length in decimal and a line end, then the
    // payload, at most maxPayload bytes. Each whole one goes to handle, and when that takes it
    // (returns true) the sender is told "ok" and a line end; anything longer, shorter or different
    // is dropped unanswered.
    void acceptRequests(const QByteArray& prefix, qsizetype maxPayload,
                        std::function<bool(const QByteArray& payload)> handle);

    // Replaces whatever lies at path (a stale socket file, a link: never followed) with a new
    // socket file, and does so again whenever something else takes its place there (a file
    // planted, the socket cleaned away). False when it could not be made.
    bool listen(const QString& path);

signals:
    void received();

private:
    class Connection;

    void acceptPending();
    void backOff();
    void dropped();
    bool bindAt(const QByteArray& target);
    void checkSocketFile();

    QByteArray expected;
    QByteArray answer;
    QByteArray requestPrefix;
    qsizetype maxRequest = 0;
    std::function<bool(const QByteArray&)> handleRequest;
    int listenFd = -1;
    // The socket file made, known by its device and inode, so that only it is removed at the end.
    QByteArray socketFile;
    quint64 socketDevice = 0;
    quint64 socketInode = 0;
    QSocketNotifier* notifier = nullptr;
    // Watches the socket file's path for anything that takes its place.
    QFileSystemWatcher* watcher = nullptr;
    // Armed only after accepting failed for want of descriptors or memory.
    QTimer* retry = nullptr;
    int retryDelayMs = 0;
    int connections = 0;  // connections held now
};
