#pragma once

// Writing and reading the eleven reminder files directly, so that tests of the table check its
// files against bytes they made themselves.

#include "../support/ColumnFiles.h"
#include "reminders/ReminderTable.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

namespace reminderfiles {

inline const QStringList& stems() {
    static const QStringList all{
        QStringLiteral("poz"),   QStringLiteral("c"),     QStringLiteral("aktivne"),
        QStringLiteral("vyber"), QStringLiteral("d"),     QStringLiteral("d_m"),
        QStringLiteral("m"),     QStringLiteral("cesty"), QStringLiteral("vt"),
        QStringLiteral("zvuk"),  QStringLiteral("ps")};
    return all;
}

inline QString folder(const QString& dataPath) { return dataPath + QStringLiteral("/data_pozn"); }
inline QString path(const QString& dataPath, const QString& stem) {
    return columnfiles::path(folder(dataPath), stem);
}
using columnfiles::bytesOf;
inline void writeFile(const QString& dataPath, const QString& stem, const QStringList& lines) {
    columnfiles::writeFile(folder(dataPath), stem, lines);
}
inline QByteArray readFile(const QString& dataPath, const QString& stem) {
    return columnfiles::readFile(folder(dataPath), stem);
}
inline QMap<QString, QByteArray> snapshot(const QString& dataPath) {
    return columnfiles::snapshot(folder(dataPath), stems());
}

inline QMap<QString, QStringList> columnsOf(const QList<ReminderTable::Record>& records) {
    QMap<QString, QStringList> cols;
    for (const QString& stem : stems()) cols[stem];
    for (const auto& r : records) {
        cols[QStringLiteral("poz")] << r.poz;
        for (int i = 0; i < 4; ++i) cols[QStringLiteral("c")] << r.c.value(i);
        cols[QStringLiteral("aktivne")] << r.aktivne;
        cols[QStringLiteral("vyber")] << r.vyber;
        cols[QStringLiteral("d")] << r.d;
        cols[QStringLiteral("d_m")] << r.d_m;
        cols[QStringLiteral("m")] << r.m;
        cols[QStringLiteral("cesty")] << r.cesty;
        cols[QStringLiteral("vt")] << r.vt;
        cols[QStringLiteral("zvuk")] << r.zvuk;
        cols[QStringLiteral("ps")] << r.ps;
    }
    return cols;
}

inline void writeRecords(const QString& dataPath, const QList<ReminderTable::Record>& records) {
    const auto cols = columnsOf(records);
    for (auto it = cols.begin(); it != cols.end(); ++it) writeFile(dataPath, it.key(), it.value());
}

inline QMap<QString, QByteArray> bytesOfRecords(const QList<ReminderTable::Record>& records) {
    QMap<QString, QByteArray> all;
    const auto cols = columnsOf(records);
    for (auto it = cols.begin(); it != cols.end(); ++it) all[it.key()] = bytesOf(it.value());
    return all;
}

// An active every-day reminder at the given time, without sound.
inline ReminderTable::Record daily(const QString& text, const QString& time) {
    ReminderTable::Record r;
    r.poz = text;
    r.c = {time, QString(), QString(), QString()};
    r.aktivne = QStringLiteral("1");
    r.vyber = QStringLiteral("1");
    r.d = QStringLiteral("2");
    r.d_m = QStringLiteral("0");
    r.m = QStringLiteral("0");
    r.cesty = QStringLiteral(u"Žiaden zvuk nie je načítaný...");
    r.vt = QStringLiteral(u"týždeň");
    r.zvuk = QStringLiteral("0");
    r.ps = QStringLiteral("0");
    return r;
}

inline void setColumn(ReminderTable& t, const QString& stem, int k, const QString& value) {
    Column* cols[] = {&t.poz, &t.c,     &t.aktivne, &t.vyber, &t.d, &t.d_m,
                      &t.m,   &t.cesty, &t.vt,      &t.zvuk,  &t.ps};
    (*cols[stems().indexOf(stem)])[k] = value;
}

}  // namespace reminderfiles
