#include "AcquaintanceTable.h"

#include <algorithm>

namespace {

QList<ColumnTable::ColumnFile> acquaintanceColumns() {
    QList<ColumnTable::ColumnFile> layout;
    for (const char16_t* name :
         {u"mena.dat", u"priezviska.dat", u"dni.dat", u"mesiace.dat", u"v1.dat", u"v2.dat",
          u"c1.dat", u"c2.dat", u"meniny.dat", u"postart.dat", u"cest.dat", u"zvk.dat", u"men.dat"})
        layout.append({QString::fromUtf16(name), 1});
    return layout;
}

void setAt(Column& column, int row, const QString& value) {
    while (column.size() <= row) column.append(QString());
    column[row] = value;
}

}  // namespace

AcquaintanceTable::AcquaintanceTable(FileOps* fileOps)
    : table(acquaintanceColumns(), fileOps),
      mena(table.column(0)),
      priezviska(table.column(1)),
      dni(table.column(2)),
      mesiace(table.column(3)),
      v1(table.column(4)),
      v2(table.column(5)),
      c1(table.column(6)),
      c2(table.column(7)),
      meniny(table.column(8)),
      postart(table.column(9)),
      cest(table.column(10)),
      zvk(table.column(11)),
      men(table.column(12)),
      ops(fileOps) {}

QString AcquaintanceTable::folder(const QString& dataPath) {
    return dataPath + QStringLiteral("/data_mena");
}

QString AcquaintanceTable::load(const QString& dataPath) {
    ColumnTable::LoadReport report;
    try {
        // A load that fails as a whole leaves memory as it was; none of it can be taken for what
        // the files hold.
        report = table.load(folder(dataPath));
    } catch (...) {
        unread.clear();
        for (int i = 0; i < table.columnCount(); ++i) unread.append(table.columnFile(i).fileName);
        throw;
    }
    dueTimes.clear();
    dueTimesStale = true;
    unread = report.unreadNames();
    digest = report.digest;
    return report.message;
}

void AcquaintanceTable::save(const QString& dataPath) {
    digest = table.save(folder(dataPath));
    unread.clear();
}

ColumnTable::DiskState AcquaintanceTable::diskState(const QString& dataPath) const {
    return table.diskState(folder(dataPath));
}

void AcquaintanceTable::writeTo(const QString& dataPath, FileOps* ops) const {
    if (!ops) {
        table.save(folder(dataPath));
        return;
    }
    ColumnTable files(acquaintanceColumns(), ops);
    for (int i = 0; i < table.columnCount(); ++i) files.column(i) = table.column(i);
    files.save(folder(dataPath));
}

void AcquaintanceTable::clear() {
    table.clear();
    dueTimes.clear();
    dueTimesStale = false;
}

void AcquaintanceTable::indexAll() const {
    dueTimes.clear();
    dueTimesStale = false;
    const int rows = static_cast<int>(std::max(c1.size(), c2.size()));
    // Each distinct time is looked up once: thousands of people share a few.
    const auto numberOf = [this](const QString& time) { return dueTimes.numberOf(time); };
    PerText<int> first(c1, numberOf), second(c2, numberOf);
    std::vector<int> numbers;
    numbers.reserve(2 * std::size_t(rows));
    for (int r = 0; r < rows; ++r) {
        numbers.push_back(r < c1.size() ? first(r) : -1);
        numbers.push_back(r < c2.size() ? second(r) : -1);
    }
    dueTimes.appendRows(numbers);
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
    if (dueTimesStale) indexAll();
    QList<int> rows = dueTimes.rows(clockText);
    // The tick goes as far as the first column does.
    while (!rows.isEmpty() && rows.last() >= count()) rows.removeLast();
    return rows;
}

void AcquaintanceTable::clearAll(const QString& dataPath) {
    AcquaintanceTable empty(ops);
    empty.save(dataPath);
    digest = empty.digest;
    clear();
    unread.clear();
}

QString AcquaintanceTable::replaceQuestion(const QString& dataPath) const {
    return ColumnTable::replaceQuestion(folder(dataPath), unread);
}

void AcquaintanceTable::append(const Record& r) {
    // Pad first so that the new record lands on the same row in every column.
    const int row = count();
    replace(row, r);
}

void AcquaintanceTable::replace(int row, const Record& r) {
    if (row < 0) return;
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
