#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class LocalListener;
class QLockFile;

// One running instance per user: a lock file in the user's runtime folder marks the first
// instance, which listens on a local socket (user-only access) for the one fixed restore message
// and answers it once taken, and for bounded requests. A later instance sends one of them, waits
// for the answer, and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: "Vestrany"; runtimeDir: the user's runtime folder.
    SingleInstance(const QString& name, const QString& runtimeDir, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock (a stale lock of a crashed run is taken over) and starts listening. False when
    // another instance holds it, or when the lock could not be made: failure() then says why.
    bool tryBecomeFirst();

    // Why the last tryBecomeFirst() could not make the lock (a Slovak message naming the lock
    // file); empty when it failed because another instance holds it.
    const QString& failure() const { return failureText; }

    // From a later instance: tells the first to come to the front, again while the message may
    // not have been taken (the connection dropped unanswered). False when the first could not be
    // reached within a few seconds.
    bool sendRestore();

    // From a later instance: hands a request (at most maxRequestBytes) to the first. True only
    // when the first took it; false when it could not be reached, or did not take it, within a
    // short time.
    bool sendRequest(const QByteArray& payload);
    static constexpr qsizetype maxRequestBytes = 64 * 1024;

    // In the first instance: what takes a request a later one hands over; it returns whether it
    // took it. Without one no request is taken.
    void setRequestHandler(std::function<bool(const QByteArray& payload)> handler);

signals:
    // In the first instance, when a later one has sent the restore message.
    void restoreRequested();

private:
    QString lockPath() const;
    QString socketPath() const;
    // A lock file that holds no lock of a live instance though it cannot be read as one.
    bool unreadableLockIsStale() const;

    QString name;
    QString runtimeDir;
    std::unique_ptr<QLockFile> lock;
    LocalListener* listener = nullptr;
    QString failureText;
    std::function<bool(const QByteArray&)> requestHandler;
};
