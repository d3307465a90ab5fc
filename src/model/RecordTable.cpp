#include "RecordTable.h"

RecordTable::RecordTable(QString folderName, const QList<ColumnTable::ColumnFile>& layout,
                         FileOps* fileOps)
    : table(layout, fileOps), ops(fileOps), folderName(std::move(folderName)), layout(layout) {}

QString RecordTable::replaceQuestion(const QString& dataPath) const {
    return ColumnTable::replaceQuestion(folderIn(dataPath), unread);
}

void RecordTable::writeTo(const QString& dataPath, FileOps* fileOps) const {
    if (!fileOps || fileOps == ops) {
        table.save(folderIn(dataPath));
        return;
    }
    ColumnTable files(layout, fileOps);
    for (int i = 0; i < table.columnCount(); ++i) files.column(i) = table.column(i);
    files.save(folderIn(dataPath));
}

ColumnTable::LoadReport RecordTable::loadFiles(const QString& dataPath) {
    ColumnTable::LoadReport report;
    try {
        report = table.load(folderIn(dataPath));
    } catch (...) {
        unread.clear();
        for (int i = 0; i < table.columnCount(); ++i) unread.append(table.columnFile(i).fileName);
        throw;
    }
    unread = report.unreadNames();
    return report;
}

void RecordTable::saveFiles(const QString& dataPath) {
    table.save(folderIn(dataPath));
    unread.clear();
}

void RecordTable::writeEmptyFiles(const QString& dataPath) const {
    emptyCopy().save(folderIn(dataPath));
}

ColumnTable RecordTable::emptyCopy() const { return ColumnTable(layout, ops); }
