#pragma once

#include "platform/core/ColumnTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>

// A small table shaped like the reminders (one column of four lines per record) and two
// contents that differ in every file, in their record counts and in their sizes.
namespace tablefixtures {

inline QList<ColumnTable::ColumnFile> layout() {
    return {{QStringLiteral("poz.dat"), 1},
            {QStringLiteral("c.dat"), 4},
            {QStringLiteral("aktivne.dat"), 1},
            {QStringLiteral("ps.dat"), 1}};
}

using Content = QList<QStringList>;

inline Content oldContent() {
    return {{QStringLiteral(u"Zubár"), QStringLiteral(u"Obed")},
            {QStringLiteral("8:00:00"), QString(), QString(), QString(), QString(),
             QStringLiteral("12:00:00"), QString(), QString()},
            {QStringLiteral("1"), QStringLiteral("1")},
            {QStringLiteral("0"), QStringLiteral("1")}};
}

inline Content newContent() {
    return {{QStringLiteral(u"Zubár"), QStringLiteral(u"Obed – dlhší"), QStringLiteral(u"Ľudo")},
            {QStringLiteral("8:00:00"), QString(), QString(), QString(), QString(),
             QStringLiteral("12:30:00"), QString(), QString(), QString(), QString(),
             QStringLiteral("18:00:00"), QString()},
            {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")},
            {QStringLiteral("1"), QStringLiteral("0"), QString()}};
}

// The old content with the second record deactivated, written to aktivne and ps only.
inline Content deactivatedContent() {
    Content c = oldContent();
    c[2][1] = QStringLiteral("0");
    c[3][1] = QStringLiteral("0");
    return c;
}

inline const QList<int>& deactivationColumns() {
    static const QList<int> columns{2, 3};
    return columns;
}

inline void fill(ColumnTable& table, const Content& content) {
    for (int i = 0; i < table.columnCount(); ++i) table.column(i) = content.at(i);
}

inline Content contentOf(const ColumnTable& table) {
    Content c;
    for (int i = 0; i < table.columnCount(); ++i) c.append(table.column(i).toList());
    return c;
}

// Every file in the folder, dot files included, with its bytes.
inline QMap<QString, QByteArray> snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    const QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const QString path = QDir(folder).filePath(name);
        QFile f(path);
        if (!QFileInfo(path).isFile())
            files.insert(name, "<not a file>");  // a FIFO would not let go of the reader
        else
            files.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : "<unreadable>");
    }
    return files;
}

}  // namespace tablefixtures
