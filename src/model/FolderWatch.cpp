#include "FolderWatch.h"

#include <QDir>
#include <QFileInfo>

FolderWatch::FolderWatch() {
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, this,
                     [this](const QString& path) { folderChanged(path); });
    // A file written in place changes without its folder changing.
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, this,
                     [this](const QString& path) { folderChanged(QFileInfo(path).path()); });
}

void FolderWatch::watch(const QStringList& folders) {
    stop();
    for (const QString& f : folders) watched.append(QDir::cleanPath(f));
    states = QList<State>(folders.size());
    for (int i = 0; i < watched.size(); ++i) addPaths(i);
}

void FolderWatch::stop() {
    const QStringList paths = watcher.directories() + watcher.files();
    if (!paths.isEmpty()) watcher.removePaths(paths);
    watched.clear();
    states.clear();
}

void FolderWatch::addPaths(int index) {
    const QString& folder = watched.at(index);
    if (!QFileInfo(folder).isDir()) return;
    QStringList paths{folder};
    // A file replaced by a rename is a new file: its watch went with the old one.
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        paths.append(dir.filePath(name));
    QStringList fresh;
    const QStringList known = watcher.directories() + watcher.files();
    for (const QString& p : paths)
        if (!known.contains(p)) fresh.append(p);
    if (!fresh.isEmpty()) watcher.addPaths(fresh);
}

void FolderWatch::folderChanged(const QString& path) {
    noteChange(static_cast<int>(watched.indexOf(QDir::cleanPath(path))));
}

void FolderWatch::noteChange(int index) {
    if (index < 0 || index >= states.size()) return;
    states[index].changed = true;
}

QList<int> FolderWatch::settled(qint64 nowMs) {
    QList<int> still;
    for (int i = 0; i < states.size(); ++i) {
        State& s = states[i];
        if (s.changed) {
            s.changed = false;
            s.waiting = true;
            s.lastSeen = nowMs;
            addPaths(i);
            continue;
        }
        if (s.waiting && nowMs - s.lastSeen >= settleMs) {
            s.waiting = false;
            still.append(i);
        }
    }
    return still;
}
