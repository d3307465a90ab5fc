#pragma once

#include "model/RecordTable.h"
#include "platform/core/Workers.h"
#include "schedule/ClockIndex.h"

#include <QString>
#include <QStringList>

#include <optional>

class FileOps;

// The acquaintance table: thirteen parallel columns kept in data_mena, one line per person.
class AcquaintanceTable : public RecordTable {
public:
    explicit AcquaintanceTable(FileOps* fileOps = nullptr);

    Column& mena;
    Column& priezviska;
    Column& dni;
    Column& mesiace;
    Column& v1;
    Column& v2;
    Column& c1;
    Column& c2;
    Column& meniny;
    Column& postart;
    Column& cest;
    Column& zvk;
    Column& men;

    int count() const { return mena.size(); }

    // dataPath + "/data_mena".
    static QString folder(const QString& dataPath);

    // load returns a warning text naming the files that could not be read (their columns hold
    // empty values) or that were shorter than the others (padded), else empty.
    QString load(const QString& dataPath);
    void save(const QString& dataPath);
    // After the write of a snapshot (RecordTable::snapshot): a committed set is the saved state.
    // Gives whether it was committed.
    bool takeSaved(const Snapshot& save) { return takeWritten(save); }
    void clear();  // memory only
    // Writes the empty files, then empties memory (when the files cannot be written, nothing
    // changes).
    void clearAll(const QString& dataPath);

    struct Record {
        QString mena, priezviska, dni, mesiace, v1, v2, c1, c2, meniny, postart, cest, zvk, men;
    };
    void append(const Record& record);
    void replace(int row, const Record& record);
    void remove(int row);
    Record record(int row) const;

    // The rows whose birthday or name-day time is clockText, ascending: every row that the timed
    // check can announce in that second (and maybe a few more). Kept in step with every change
    // made through the methods above.
    const QList<int> candidatesAt(const QString& clockText) const;
    // Every clock text candidatesAt has rows for: the seconds in which something can be due.
    QList<QString> dueClockTexts() const;

    // The list window's line of a row: "Jana Nováková - 5.máj" (no month name for a month that
    // is not 1 to 12).
    QString listLine(int row) const;
    static QString monthName(int month);  // "január" to "december", else empty

private:
    void indexAll() const;
    void takeMadeIndex() const;
    void reindex(int row);

    // Each row under its c1 and its c2. A load has it made on a worker, from copies of c1 and c2
    // (a column is not to be read from two threads at once), and it is taken at the first look
    // or change: at a million people it would hold the first tick up.
    mutable ClockIndex dueTimes{2};
    mutable bool dueTimesStale = false;
    mutable std::optional<workers::Task<ClockIndex>> madeIndex;
};
