#pragma once

#include "platform/core/ColumnTable.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

class FileOps;

// What both tables are: a fixed set of column files in one folder of the data folder, loaded and
// saved as one set, and the files its last load could not read, which a save would replace.
class RecordTable {
public:
    const QStringList& unreadFiles() const { return unread; }
    // The question to ask before a save replaces the files the last load could not read.
    QString replaceQuestion(const QString& dataPath) const;
    // Writes the table as memory holds it into another data folder, as one set, and changes
    // nothing here; fileOps: the file layer, nullptr for the table's own.
    void writeTo(const QString& dataPath, FileOps* fileOps = nullptr) const;
    // The files as the last load read them or the last save wrote them: a change on disk since
    // (another machine's save, through a folder kept in step) shows against it.
    const ColumnTable::SetDigest& loadedDigest() const { return digest; }
    ColumnTable::DiskState diskState(const QString& dataPath) const;

    // The table's folder in dataPath.
    QString folderIn(const QString& dataPath) const { return dataPath + u'/' + folderName; }

    // A save whose writing runs on another thread while memory goes on: the columns as they stood
    // when it was asked for (a copy that shares their texts, each copy read by one thread only),
    // and what came of writing them.
    struct Snapshot {
        ColumnTable files;
        QString folder;
        ColumnTable::SetDigest written;
        bool committed = false;  // the set is the table's, also when failure says a step after
        std::exception_ptr failure;
        // Writes the set; on any thread, once. Throws nothing: what failed is kept in failure.
        void write() noexcept;
    };
    Snapshot snapshot(const QString& dataPath) const;

protected:
    // title: the table as the messages name it ("Pripomienky").
    RecordTable(QString folderName, const QList<ColumnTable::ColumnFile>& layout, FileOps* fileOps,
                QString title);
    ~RecordTable() = default;
    RecordTable(const RecordTable&) = delete;
    RecordTable& operator=(const RecordTable&) = delete;
    // A move keeps the columns where they are: a table's column references stay bound to them.
    RecordTable(RecordTable&&) = default;

    // Replaces the columns with the files of dataPath. A load that fails as a whole throws before
    // memory is touched and counts every file as unread: none of memory can be taken for what
    // they hold.
    ColumnTable::LoadReport loadFiles(const QString& dataPath);
    // done runs once the set is committed, also when a step after the commit failed (the error
    // is thrown on after it).
    void saveFiles(const QString& dataPath, const std::function<void()>& done = {});
    // After a snapshot's write, on the thread the table lives on: a committed set is memory's
    // saved state (done runs then, as for saveFiles); gives whether it was committed.
    bool takeWritten(const Snapshot& save, const std::function<void()>& done = {});
    // Writes the table's files empty; memory is the caller's to empty afterwards, so that a write
    // that fails changes nothing.
    void writeEmptyFiles(const QString& dataPath);
    // A table of the same files, empty, for a change that goes to the files alone.
    ColumnTable emptyCopy() const;

    // After a writeTo into the folder now in force: its files are the ones memory was saved to.
    void adoptWritten() { digest = writtenDigest; }

    ColumnTable table;  // the columns in memory
    QStringList unread;
    FileOps* ops;
    ColumnTable::SetDigest digest;
    mutable ColumnTable::SetDigest writtenDigest;  // of the last writeTo

private:
    QString folderName;
    QList<ColumnTable::ColumnFile> layout;
    QString title;
};
