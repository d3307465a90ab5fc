#pragma once

#include "ReminderKind.h"
#include "model/RecordTable.h"
#include "platform/core/SoundChoice.h"
#include "platform/core/Workers.h"
#include "schedule/ClockIndex.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class FileOps;

// The reminder table: eleven parallel columns kept in data_pozn, one line per reminder in each
// (timedKindCount in c). Besides the columns it remembers, for each record in memory, which record
// of the saved files it came from, so that the alert's deactivation can reach the files while
// unsaved changes stay unsaved.
class ReminderTable : public RecordTable {
public:
    explicit ReminderTable(FileOps* fileOps = nullptr);
    ReminderTable(const ReminderTable&) = delete;
    ReminderTable& operator=(const ReminderTable&) = delete;

    Column& poz;
    Column& c;
    Column& aktivne;
    Column& vyber;
    Column& d;
    Column& d_m;
    Column& m;
    Column& cesty;
    Column& vt;
    Column& zvuk;
    Column& ps;

    int count() const { return poz.size(); }

    // The folder of the files: dataPath + "/data_pozn".
    static QString folder(const QString& dataPath);

    // Load all / save all / clear all of the table (clear empties memory and writes the empty
    // files). load returns a warning text naming the files that could not be read (their columns
    // hold empty values) or that were shorter than the others (padded), else empty.
    QString load(const QString& dataPath);
    // The same for a set changed elsewhere (another machine's save): positions say nothing then,
    // so a reminder keeps its key where the same text and schedule are found again.
    QString loadChanged(const QString& dataPath);
    void save(const QString& dataPath);
    // After the write of a snapshot (RecordTable::snapshot), with memory not changed since: a
    // committed set is the saved state. Gives whether it was committed.
    bool takeSaved(const Snapshot& save);
    void clearAll(const QString& dataPath);
    // After writeTo into another data folder: memory is the saved state, once that folder is the
    // one in force.
    void markSaved();

    // One record, in the column order of the editor's mapping.
    struct Record {
        QString poz;
        QStringList c = QStringList(timedKindCount);  // a time line for each kind with one
        QString aktivne, vyber, d, d_m, m, cesty, vt, zvuk, ps;
    };
    void append(const Record& record);
    void replace(int index, const Record& record);
    void remove(int index);
    Record record(int index) const;

    // Sets aktivne, vyber and ps of the record to "0" in memory and in the saved files, writing
    // only those three files. A record that was added since the last save reaches only memory.
    // When a file of the saved table cannot be read, nothing is written or changed and a
    // PlatformError says so.
    void deactivate(int index, const QString& dataPath);

    // The records that can be due in the second whose clock text is clockText, ascending: every
    // record for which reminderDueAt can be true then (and maybe a few more). Kept in step with
    // every change made through the methods above.
    const QList<int> candidatesAt(const QString& clockText) const;
    // Every clock text candidatesAt has rows for: the seconds in which something can be due.
    QList<QString> dueClockTexts() const;

    // The saved record each in-memory record came from (-1 for one added since).
    QList<int> savedRows() const { return origins.toList(); }

    // A key that stays with a record while others are added or deleted before it, and across a
    // reload of the saved record it came from; 0 for an index out of range. indexOfKey gives -1
    // for a record that is gone.
    quint64 keyOf(int index) const { return keys.value(index, 0); }
    int indexOfKey(quint64 key) const;

private:
    void setOff(int index);  // the deactivation in memory
    void keepAsSaved();      // memory is what the files hold now
    void resetOrigins();
    void indexAll() const;
    void takeMadeIndex() const;
    void reindex(int index);

    // Per record, in blocks as the columns keep their lines, so that a delete moves few of them.
    RecordValues<int> origins;
    RecordValues<quint64> keys;
    QList<quint64> savedKeys;  // the key of each record of the files, as last loaded or saved
    quint64 nextKey = 1;
    // Each record under reminderDueTime. A load has it made on a worker, from copies of the
    // columns it reads (a column is not to be read from two threads at once), and it is taken at
    // the first look or change: at a million records it would hold the first tick up.
    mutable ClockIndex dueTimes{1};
    mutable bool dueTimesStale = false;
    mutable std::optional<workers::Task<ClockIndex>> madeIndex;
};
