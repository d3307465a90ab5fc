#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

// One running instance per user: a lock file in the user's runtime folder marks the first
// instance, which listens on a local socket (user-only access) for the one fixed restore message.
// A later instance sends that message and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: "Vestrany"; runtimeDir: the user's runtime folder.
    SingleInstance(const QString& name, const QString& runtimeDir, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock (a stale lock of a crashed run is taken over) and starts listening. False when
    // another instance holds it.
    bool tryBecomeFirst();

    // From a later instance: tells the first to come to the front. False when it could not be
    // reached within a short time.
    bool sendRestore();

signals:
    // In the first instance, when a later one has sent the restore message.
    void restoreRequested();

private:
    QString name;
    QString runtimeDir;
    std::unique_ptr<QLockFile> lock;
    QLocalServer* server = nullptr;
};
