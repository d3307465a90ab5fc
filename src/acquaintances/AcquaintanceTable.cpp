#include "AcquaintanceTable.h"

#include "platform/core/TableFiles.h"
#include "platform/core/FileError.h"

#include <algorithm>
#include <array>

namespace {

void setAt(Column& column, int row, const QString& value) {
    while (column.size() <= row) column.append(QString());
    column[row] = value;
}

int indexedRows(const Column& c1, const Column& c2) {
    return static_cast<int>(std::max(c1.size(), c2.size()));
}

// Each row under its c1 and its c2, each distinct time looked up once: thousands of people
// share a few.
ClockIndex dueTimeIndex(const Column& c1, const Column& c2) {
    ClockIndex index(2);
    const int rows = indexedRows(c1, c2);
    const auto numberOf = [&index](const QString& time) { return index.numberOf(time); };
    PerText<int> first(c1, numberOf), second(c2, numberOf);
    std::vector<int> numbers;
    numbers.reserve(2 * std::size_t(rows));
    for (int r = 0; r < rows; ++r) {
        numbers.push_back(r < c1.size() ? first(r) : -1);
        numbers.push_back(r < c2.size() ? second(r) : -1);
    }
    index.appendRows(numbers);
    return index;
}

}  // namespace

AcquaintanceTable::AcquaintanceTable(FileOps* fileOps)
    : RecordTable(tablefiles::acquaintanceFolder, tablefiles::acquaintances(), fileOps,
                  QStringLiteral(u"Sviatky známych")),
      mena(table.column(u"mena")),
      priezviska(table.column(u"priezviska")),
      dni(table.column(u"dni")),
      mesiace(table.column(u"mesiace")),
      v1(table.column(u"v1")),
      v2(table.column(u"v2")),
      c1(table.column(u"c1")),
      c2(table.column(u"c2")),
      meniny(table.column(u"meniny")),
      postart(table.column(u"postart")),
      cest(table.column(u"cest")),
      zvk(table.column(u"zvk")),
      men(table.column(u"men")) {}

QString AcquaintanceTable::folder(const QString& dataPath) {
    return dataPath + u'/' + tablefiles::acquaintanceFolder;
}

QString AcquaintanceTable::load(const QString& dataPath) {
    const ColumnTable::LoadReport report = loadFiles(dataPath);
    madeIndex.reset();
    dueTimes.clear();
    dueTimesStale = true;
    if (count() < ClockIndex::madeOnWorkerFrom) return report.message;
    // The copies go on a worker once the index is made, rather than where it is taken.
    madeIndex.emplace(
        workers::run([first = c1.unsharedCopy(), second = c2.unsharedCopy()]() mutable {
            ClockIndex index = dueTimeIndex(first, second);
            workers::letGoLater(std::array<Column, 2>{std::move(first), std::move(second)});
            return index;
        }));
    return report.message;
}

void AcquaintanceTable::save(const QString& dataPath) { saveFiles(dataPath); }

void AcquaintanceTable::clear() {
    madeIndex.reset();
    table.clear();
    dueTimes.clear();
    dueTimesStale = false;
}

void AcquaintanceTable::indexAll() const {
    dueTimes = dueTimeIndex(c1, c2);
    dueTimesStale = false;
}

void AcquaintanceTable::takeMadeIndex() const {
    if (!madeIndex) return;
    workers::Task<ClockIndex> made = std::move(*madeIndex);
    madeIndex.reset();
    dueTimes = made.get();
    // Made for the rows the load left; should the columns have changed behind the table's back
    // since, it is made afresh at the first look.
    dueTimesStale = dueTimes.rowCount() != indexedRows(c1, c2);
}

void AcquaintanceTable::reindex(int row) {
    if (dueTimesStale) return;
    // Rows padded in on the way to row come first, so that positions agree with the columns.
    while (dueTimes.rowCount() <= row) {
        const int r = dueTimes.rowCount();
        dueTimes.appendRow({c1.value(r), c2.value(r)});
    }
    dueTimes.setRow(row, {c1.value(row), c2.value(row)});
}

const QList<int> AcquaintanceTable::candidatesAt(const QString& clockText) const {
    takeMadeIndex();
    if (dueTimesStale) indexAll();
    QList<int> rows = dueTimes.rows(clockText);
    // The tick goes as far as the first column does.
    while (!rows.isEmpty() && rows.last() >= count()) rows.removeLast();
    return rows;
}

void AcquaintanceTable::clearAll(const QString& dataPath) {
    writeThen([&] { writeEmptyFiles(dataPath); },
              [&] {
                  clear();
                  unread.clear();
              });
}

void AcquaintanceTable::append(const Record& r) {
    // Pad first so that the new record lands on the same row in every column.
    const int row = count();
    replace(row, r);
}

void AcquaintanceTable::replace(int row, const Record& r) {
    if (row < 0) return;
    takeMadeIndex();
    setAt(mena, row, r.mena);
    setAt(priezviska, row, r.priezviska);
    setAt(dni, row, r.dni);
    setAt(mesiace, row, r.mesiace);
    setAt(v1, row, r.v1);
    setAt(v2, row, r.v2);
    setAt(c1, row, r.c1);
    setAt(c2, row, r.c2);
    setAt(meniny, row, r.meniny);
    setAt(postart, row, r.postart);
    setAt(cest, row, r.cest);
    setAt(zvk, row, r.zvk);
    setAt(men, row, r.men);
    reindex(row);
}

void AcquaintanceTable::remove(int row) {
    if (row < 0) return;
    takeMadeIndex();
    for (int i = 0; i < table.columnCount(); ++i) {
        Column& column = table.column(i);
        if (row < column.size()) column.removeAt(row);
    }
    if (!dueTimesStale && row < dueTimes.rowCount()) dueTimes.removeRow(row);
}

AcquaintanceTable::Record AcquaintanceTable::record(int row) const {
    Record r;
    r.mena = mena.value(row);
    r.priezviska = priezviska.value(row);
    r.dni = dni.value(row);
    r.mesiace = mesiace.value(row);
    r.v1 = v1.value(row);
    r.v2 = v2.value(row);
    r.c1 = c1.value(row);
    r.c2 = c2.value(row);
    r.meniny = meniny.value(row);
    r.postart = postart.value(row);
    r.cest = cest.value(row);
    r.zvk = zvk.value(row);
    r.men = men.value(row);
    return r;
}

QString AcquaintanceTable::monthName(int month) {
    static const char16_t* const names[] = {u"január",    u"február", u"marec",    u"apríl",
                                            u"máj",       u"jún",     u"júl",      u"august",
                                            u"september", u"október", u"november", u"december"};
    if (month < 1 || month > 12) return QString();
    return QString::fromUtf16(names[month - 1]);
}

QString AcquaintanceTable::listLine(int row) const {
    bool ok = false;
    const int month = mesiace.value(row).toInt(&ok, 10);
    return mena.value(row) + u' ' + priezviska.value(row) + QStringLiteral(" - ") + dni.value(row) +
           u'.' + (ok ? monthName(month) : QString());
}

QList<QString> AcquaintanceTable::dueClockTexts() const {
    takeMadeIndex();
    if (dueTimesStale) indexAll();
    return dueTimes.texts();
}
