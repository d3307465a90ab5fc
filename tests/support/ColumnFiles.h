#pragma once

// Writing and reading a table's column files directly, so that tests check the tables and the
// windows against bytes they made themselves.

#include "platform/core/Cp1250.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

namespace columnfiles {

inline QString path(const QString& folder, const QString& stem) {
    return folder + QLatin1Char('/') + stem + QStringLiteral(".dat");
}

// The bytes of a column file holding lines: CP1250, CR LF after every line.
inline QByteArray bytesOf(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) out += cp1250::encode(line) + "\r\n";
    return out;
}

inline void writeFile(const QString& folder, const QString& stem, const QStringList& lines) {
    QDir().mkpath(folder);
    QFile file(path(folder, stem));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytesOf(lines));
}

inline QByteArray readFile(const QString& folder, const QString& stem) {
    QFile file(path(folder, stem));
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return file.readAll();
}

// Every file's bytes, by stem.
inline QMap<QString, QByteArray> snapshot(const QString& folder, const QStringList& stems) {
    QMap<QString, QByteArray> all;
    for (const QString& stem : stems) all[stem] = readFile(folder, stem);
    return all;
}

}  // namespace columnfiles
