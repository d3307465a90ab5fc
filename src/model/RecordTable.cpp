#include "RecordTable.h"

#include "platform/core/FileError.h"

RecordTable::RecordTable(QString folderName, const QList<ColumnTable::ColumnFile>& layout,
                         FileOps* fileOps, QString title)
    : table(layout, fileOps, title),
      ops(fileOps),
      folderName(std::move(folderName)),
      layout(layout),
      title(std::move(title)) {}

QString RecordTable::replaceQuestion(const QString& dataPath) const {
    return ColumnTable::replaceQuestion(folderIn(dataPath), unread);
}

void RecordTable::writeTo(const QString& dataPath, FileOps* fileOps) const {
    if (!fileOps || fileOps == ops) {
        table.save(folderIn(dataPath));
        return;
    }
    ColumnTable files(layout, fileOps, title);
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

void RecordTable::saveFiles(const QString& dataPath, const std::function<void()>& done) {
    writeThen([&] { table.save(folderIn(dataPath)); },
              [&] {
                  unread.clear();
                  if (done) done();
              });
}

void RecordTable::writeEmptyFiles(const QString& dataPath) const {
    emptyCopy().save(folderIn(dataPath));
}

ColumnTable RecordTable::emptyCopy() const { return ColumnTable(layout, ops, title); }
