#pragma once

#include "platform/core/Column.h"
#include "platform/core/FileOps.h"
#include "platform/core/StringList.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <mutex>
#include <vector>

// A table kept as a fixed set of column files in one folder, one file per field, one value per
// record per line (a column may hold several lines per record). The set is saved as a unit: after a
// crash at any point the files are all-old or all-new, never a mix (a commit marker is rolled
// forward or discarded at the next load).
class ColumnTable {
public:
    struct ColumnFile {
        QString fileName;        // e.g. "poz.dat"; the column's name is the stem, "poz"
        int linesPerRecord = 1;  // "c.dat" of the reminders holds 4
    };

    // fileOps: the file layer; nullptr uses the real file system. Tests pass one that fails or
    // stops after a chosen operation. title: what the messages call the table, as the subject of
    // "... sa nepodarilo načítať" ("Pripomienky"); empty for "Tabuľku".
    explicit ColumnTable(QList<ColumnFile> columns, FileOps* fileOps = nullptr,
                         QString title = QString());

    int columnCount() const;
    const ColumnFile& columnFile(int index) const;
    int indexOf(QStringView stem) const;  // -1 when there is no such column

    Column& column(int index);
    const Column& column(int index) const;
    Column& column(QStringView stem);  // throws std::logic_error for an unknown stem
    const Column& column(QStringView stem) const;

    // Number of records: the lines of the first column divided by its lines per record.
    int recordCount() const;

    // The most records a table may hold: a file with more is not taken in (a file of nothing but
    // line ends would otherwise cost gigabytes), and a save of more writes nothing.
    static constexpr qsizetype maxRecords = 1'000'000;
    // The largest column file: one larger is not taken in either, before any of it is read, and
    // a save that would write one writes nothing.
    static constexpr qint64 maxFileSize = stringlist::maxFileSize;

    // What one file of the set held when it was read or written: enough to tell later whether
    // the file on disk is still the same one. Compared only with digests made by this process.
    struct FileDigest {
        QString fileName;
        qint64 size = -1;     // -1: the file could not be read
        QByteArray checksum;  // a 64-bit hash of the bytes, in hex
        qint64 lines = 0;
        bool operator==(const FileDigest&) const = default;
    };
    using SetDigest = QList<FileDigest>;

    // The set as it is on disk now.
    struct DiskState {
        SetDigest digest;  // in the order of the columns
        // A commit marker is there: a save is under way (ours cut short, or another machine's
        // arriving through a folder kept in step).
        bool commitPending = false;
        // Every file read and all of them agree on the number of records, with no commit under
        // way: the set is not arriving file by file.
        bool whole() const;
        qint64 records = 0;  // when whole
    };
    // A file whose stamp (FileOps::stamp) is the one it had when its digest was last made here is
    // not read again, unless that stamp is too young to be trusted; a file layer that gives no
    // stamps has every file read.
    DiskState diskState(const QString& folder) const;

    // The marker names the machine that wrote it (its machine id): only a marker of this machine
    // is a save of ours that was cut short. One that came from another machine through a synced
    // folder belongs to a save still arriving, and is left alone for ten minutes from its time.
    static QByteArray machineTag();

    // What a load found besides the records.
    struct LoadReport {
        struct Unread {
            QString fileName;
            int error = 0;  // errno, or a code of FileError.h
        };
        QList<Unread> unread;    // files that could not be read: their columns hold empty values
        QStringList shortFiles;  // files with fewer records than the longest, padded
        QString message;         // a Slovak text naming all of it; empty when there is nothing
        SetDigest digest;        // the files as they were read, in the order of the columns
        // Another machine's save is still arriving: the files read may be half old, half new.
        bool foreignCommit = false;
        QStringList unreadNames() const;
    };

    // Replaces every column with its file in folder (folder + "/" + fileName). First finishes or
    // discards a save that was interrupted; when that cannot be done, a PlatformError is thrown
    // and memory keeps its old content. A file that cannot be read (or holds more than maxRecords
    // records, or more than maxFileSize bytes) does not stop the others: its column is filled with
    // empty values. Columns shorter than the longest are padded with empty values. Nothing is
    // written.
    // A load that runs out of memory throws a PlatformError that says so, naming the table.
    LoadReport load(const QString& folder);

    // Writes every column to its file, as one set. Throws PlatformError naming the file and the
    // cause on failure: before the set is committed the files then keep their old content; after
    // it, the next load or save completes the new set, and the error is an UnconfirmedWrite
    // (FileError.h): the save is done. Columns of unequal length are written padded to the
    // longest. Gives the digests of the files written.
    SetDigest save(const QString& folder) const;

    // Writes only the named columns, as one set (the other files are not touched).
    SetDigest save(const QString& folder, const QList<int>& columns) const;

    // Empties every column in memory (nothing is written).
    void clear();

    // Finishes or discards a save of this table's files in folder that was interrupted; load and
    // save do it first. For a caller that reads one of the files by itself. Throws PlatformError
    // when a file of a committed set cannot be read or moved into place. Gives false, touching
    // nothing, when the marker there is another machine's.
    bool recover(const QString& folder) const;

    // A file of a sync engine (Syncthing's temporaries and conflict copies, its .stfolder and
    // .stignore; Nextcloud's lock files and conflict copies): never read as a column, never
    // removed.
    static bool isSyncEngineFile(const QString& name);

    // The name of the commit marker kept in the folder while a save is in progress.
    static QString markerName();

    // The question to ask before a table whose load could not read unreadFiles is saved over
    // its files in folder: it names those files, whose content the save would replace.
    static QString replaceQuestion(const QString& folder, const QStringList& unreadFiles);

private:
    QList<ColumnFile> layout;
    // std::vector, not QList: callers keep references to the columns, and an implicitly shared
    // list could move them on a detach.
    std::vector<Column> columns;
    FileOps* ops;
    QString title;

    // The digests diskState made, by file path, with the stamp the file had before and after it
    // was read. diskState runs its files on several workers, and may run while a save of a copy
    // goes on elsewhere: the entries are taken under the mutex. A copy or a move begins empty.
    struct StampCache {
        struct Entry {
            FileStamp stamp;
            FileDigest digest;
        };
        std::mutex mutex;
        QHash<QString, Entry> entries;

        StampCache() = default;
        StampCache(const StampCache&) {}
        StampCache& operator=(const StampCache&) {
            const std::lock_guard<std::mutex> guard(mutex);
            entries.clear();
            return *this;
        }
    };
    mutable StampCache stamps;

    FileDigest digestOfFile(const QString& folder, const QString& fileName) const;
    LoadReport loadFiles(const QString& folder);
};
