#pragma once

#include "platform/ColumnTable.h"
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

    QStringList& mena;
    QStringList& priezviska;
    QStringList& dni;
    QStringList& mesiace;
    QStringList& v1;
    QStringList& v2;
    QStringList& c1;
    QStringList& c2;
    QStringList& meniny;
    QStringList& postart;
    QStringList& cest;
    QStringList& zvk;
    QStringList& men;

    int count() const { return mena.size(); }

    // dataPath + "/data_mena".
    static QString folder(const QString& dataPath);

    // load returns a warning text when the files disagreed in length (padded), else empty.
    QString load(const QString& dataPath);
    void save(const QString& dataPath);
    void clear();  // memory only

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
    void indexAll();
    void reindex(int row);

    ClockIndex dueTimes{2};  // each row under its c1 and its c2
};
