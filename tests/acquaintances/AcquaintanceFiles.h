#pragma once

// Writing and reading the thirteen acquaintance files directly, so that tests check the table
// and the windows against bytes they made themselves.

#include "acquaintances/AcquaintanceTable.h"
#include "../support/ColumnFiles.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

namespace acquaintancefiles {

inline const QStringList& stems() {
    static const QStringList all{
        QStringLiteral("mena"),    QStringLiteral("priezviska"), QStringLiteral("dni"),
        QStringLiteral("mesiace"), QStringLiteral("v1"),         QStringLiteral("v2"),
        QStringLiteral("c1"),      QStringLiteral("c2"),         QStringLiteral("meniny"),
        QStringLiteral("postart"), QStringLiteral("cest"),       QStringLiteral("zvk"),
        QStringLiteral("men")};
    return all;
}

inline QString folder(const QString& dataPath) { return dataPath + QStringLiteral("/data_mena"); }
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

// A person as the editor would store one: birthday 10 May announced a week ahead at 8:00, no name
// day, no sound, not after start.
inline AcquaintanceTable::Record person(const QString& first, const QString& last) {
    AcquaintanceTable::Record r;
    r.mena = first;
    r.priezviska = last;
    r.dni = QStringLiteral("10");
    r.mesiace = QStringLiteral("5");
    r.v1 = QStringLiteral("2");
    r.v2 = QStringLiteral("0");
    r.c1 = QStringLiteral("08:00:00");
    r.c2 = QStringLiteral("09:30:00");
    r.meniny = QStringLiteral("0");
    r.postart = QStringLiteral("0");
    r.cest = QStringLiteral(u"Žiaden zvuk nie je načítaný...");
    r.zvk = QStringLiteral("0");
    r.men = QString();
    return r;
}

inline QStringList fieldsOf(const AcquaintanceTable::Record& r) {
    return {r.mena, r.priezviska, r.dni,     r.mesiace, r.v1,  r.v2, r.c1,
            r.c2,   r.meniny,     r.postart, r.cest,    r.zvk, r.men};
}

inline void writeRecords(const QString& dataPath, const QList<AcquaintanceTable::Record>& records) {
    for (int c = 0; c < stems().size(); ++c) {
        QStringList lines;
        for (const auto& r : records) lines << fieldsOf(r).at(c);
        writeFile(dataPath, stems().at(c), lines);
    }
}

}  // namespace acquaintancefiles
