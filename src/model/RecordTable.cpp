#include "RecordTable.h"

#include "platform/core/FileError.h"
#include "platform/core/Workers.h"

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
        writtenDigest = table.save(folderIn(dataPath));
        return;
    }
    ColumnTable files(layout, fileOps, title);
    for (int i = 0; i < table.columnCount(); ++i) files.column(i) = table.column(i);
    writtenDigest = files.save(folderIn(dataPath));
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
    digest = report.digest;
    return report;
}

void RecordTable::saveFiles(const QString& dataPath, const std::function<void()>& done) {
    // A save cut short after its commit leaves the set whole on disk; the next check of the
    // folder reads its digests again.
    writeThen([&] { digest = table.save(folderIn(dataPath)); },
              [&] {
                  unread.clear();
                  if (done) done();
              });
}

RecordTable::Snapshot RecordTable::snapshot(const QString& dataPath) const {
    Snapshot save{emptyCopy(), folderIn(dataPath), {}, false, nullptr};
    // The window waits for the copy, whose line numbers at a million records take tens of
    // megabytes of fresh memory: each column is copied on a worker of its own.
    workers::forEach(
        static_cast<std::size_t>(table.columnCount()),
        [&](std::size_t i) { save.files.column(int(i)) = table.column(int(i)); },
        table.recordCount() < 10'000);
    return save;
}

void RecordTable::Snapshot::write() noexcept {
    try {
        written = files.save(folder);
        committed = true;
    } catch (const UnconfirmedWrite&) {
        committed = true;
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    // The copy goes where it was written: its texts may be the last references to many.
    [[maybe_unused]] const ColumnTable gone = std::move(files);
}

bool RecordTable::takeWritten(const Snapshot& save, const std::function<void()>& done) {
    if (!save.committed) return false;
    // As for saveFiles: a set whose last steps failed is read again at the next look.
    if (!save.failure) digest = save.written;
    unread.clear();
    if (done) done();
    return true;
}

void RecordTable::writeEmptyFiles(const QString& dataPath) {
    digest = emptyCopy().save(folderIn(dataPath));
}

ColumnTable::DiskState RecordTable::diskState(const QString& dataPath) const {
    return table.diskState(folderIn(dataPath));
}

ColumnTable RecordTable::emptyCopy() const { return ColumnTable(layout, ops, title); }
