#pragma once

#include "platform/core/ColumnTable.h"
#include "schedule/ClockIndex.h"

#include <QString>
#include <QStringList>

class FileOps;

// The acquaintance table: thirteen parallel columns kept in data_mena, one line per person.
class AcquaintanceTable {
    // Declared before the column references, which are bound to its columns at construction.
    ColumnTable table;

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
    // Writes the table as memory holds it into another data folder, as one set; ops: the file
    // layer, nullptr for the table's own.
    void writeTo(const QString& dataPath, FileOps* ops = nullptr) const;
    void clear();  // memory only
    // Writes the empty files, then empties memory (when the files cannot be written, nothing
    // changes).
    void clearAll(const QString& dataPath);

    // The files as the last load read them or the last save wrote them: a change on disk since
    // (another machine's save, through a folder kept in step) shows against it.
    const ColumnTable::SetDigest& loadedDigest() const { return digest; }
    ColumnTable::DiskState diskState(const QString& dataPath) const;

    // The files whose content is not in memory since the last load could not read them (all of
    // them when the load failed as a whole); empty once a load reads everything or a save has
    // written the files. A save then replaces what could not be read, so it is to be confirmed
    // first with replaceQuestion().
    const QStringList& unreadFiles() const { return unread; }
    QString replaceQuestion(const QString& dataPath) const;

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

    // The list window's line of a row: "Jana Nováková - 5.máj" (no month name for a month that
    // is not 1 to 12).
    QString listLine(int row) const;
    static QString monthName(int month);  // "január" to "december", else empty

private:
    FileOps* ops;
    QStringList unread;
    ColumnTable::SetDigest digest;

    void indexAll() const;
    void reindex(int row);

    // Each row under its c1 and its c2. A load leaves it to be made at the first look: the tick
    // first looks a second after the start, and the first screen needs none of it.
    mutable ClockIndex dueTimes{2};
    mutable bool dueTimesStale = false;
};
