#pragma once

#include "VCardReader.h"
#include "acquaintances/AcquaintanceTable.h"

#include <QList>
#include <QString>

class NameDayCalendar;

// What an import of cards would do: one row for each card, with the person it would add.
namespace vcardimport {

enum class Verdict {
    Add,                 // a new person with a birthday
    AlreadyInTable,      // someone of the same name and day is in the table
    AlreadyInFile,       // an earlier card of the same import has the same name and day
    NoBirthday,          // the card gives no birthday
    ImpossibleBirthday,  // its birthday is no day of the calendar ("1990-02-30", "--1340")
    NoName,              // neither N nor FN gives a name
    Unstorable,          // the name holds what the column files cannot (code page 1250, one line)
};

struct Row {
    QString name;  // as the preview shows it
    QString day;   // "14.3.1985", "14.3." without a year, the written value when it is none
    Verdict verdict = Verdict::Add;
    QString reason;                    // why the row is not checked, in Slovak; empty for Add
    bool checked = false;              // what the preview checks at first: Add only
    bool checkable = false;            // a person the table could take: Add and the two duplicates
    AcquaintanceTable::Record record;  // the person to add, for a checkable row
};

// The rows of cards against the table as it stands. Each person gets the editor's defaults for a
// new one, the card's name and birthday, announceTime (a clock text) as the birthday's time, and
// the name day, switched on at the same time, when the calendar knows the first name.
QList<Row> plan(const QList<vcard::Card>& cards, const AcquaintanceTable& table,
                const NameDayCalendar& calendar, const QString& announceTime);

// The records of the checked rows, in order.
QList<AcquaintanceTable::Record> checkedRecords(const QList<Row>& rows);

// A Slovak account of an import that took the checked rows of rows: how many were added, and each
// row passed over with its reason, one a line.
QString summary(const QList<Row>& rows);

}  // namespace vcardimport
