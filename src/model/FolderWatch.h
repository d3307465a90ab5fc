#pragma once

#include <QFileSystemWatcher>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Tells when the files of a table folder have changed from outside and then stayed still for a
// while: a sync engine (Syncthing, Nextcloud) brings another machine's save file by file, each as
// a temporary and a rename, seconds apart, and a set is not to be read before it is all there.
// The watcher only notes that something happened; the time is the caller's, passed to settled()
// (the tick's second), so that tests drive it with their own clock and nothing waits.
class FolderWatch : public QObject {
    Q_OBJECT

public:
    // How long a folder must stay still after its last change before its set is looked at.
    static constexpr qint64 settleMs = 2000;

    FolderWatch();

    // Watches these folders (and their files), one per table, in place of any watched before.
    void watch(const QStringList& folders);
    void stop();
    const QStringList& folders() const { return watched; }

    // Something in folder number index changed (the watcher's signal, or a caller that knows).
    void noteChange(int index);
    // The folders that have been still for settleMs since their last change, as of nowMs; each
    // is given once for a run of changes.
    QList<int> settled(qint64 nowMs);

private:
    void folderChanged(const QString& path);
    void addPaths(int index);

    struct State {
        bool changed = false;  // noted, not yet seen by settled()
        bool waiting = false;  // seen, waiting to be still
        qint64 lastSeen = 0;   // when settled() last saw a change
    };
    QFileSystemWatcher watcher;
    QStringList watched;
    QList<State> states;
};
