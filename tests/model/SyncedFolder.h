#pragma once

// A data folder as a sync engine keeps it: another machine's files arrive one by one, each written
// as the engine's temporary beside it and renamed into place.

#include "../reminders/ReminderFiles.h"

#include <QFile>
#include <QMap>

namespace syncedfolder {

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("write");
    file.write(bytes);
}

// Puts one file of a reminder set into place the way Syncthing does.
inline void arrive(const QString& dataPath, const QString& stem, const QByteArray& bytes) {
    const QString folder = reminderfiles::folder(dataPath);
    const QString temp =
        folder + QStringLiteral("/.syncthing.") + stem + QStringLiteral(".dat.tmp");
    QFile file(temp);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("temp");
    file.write(bytes);
    file.close();
    const QString target = reminderfiles::path(dataPath, stem);
    QFile::remove(target);
    if (!QFile::rename(temp, target)) throw std::runtime_error("rename");
}

// The files of records, in the order they are to arrive.
inline QList<std::pair<QString, QByteArray>> filesOf(const QList<ReminderTable::Record>& records) {
    QList<std::pair<QString, QByteArray>> files;
    const QMap<QString, QByteArray> all = reminderfiles::bytesOfRecords(records);
    for (auto it = all.begin(); it != all.end(); ++it) files.append({it.key(), it.value()});
    return files;
}

}  // namespace syncedfolder
