#include "ReminderTable.h"

#include "ReminderKind.h"
#include "ReminderSchedule.h"

#include "platform/core/FileError.h"
#include "platform/core/PlatformError.h"
#include "platform/core/TableFiles.h"

#include <QMultiHash>
#include <QSet>

#include <algorithm>
#include <numeric>

namespace {

// The columns in the order of tablefiles::reminders().
enum Col { Poz, C, Aktivne, Vyber, D, DM, M, Vt, Zvuk, Ps, Cesty, ColumnCount };

// What tells one reminder from another across a load of a set changed elsewhere: its text and
// its schedule.
template <typename ColumnOf>
QString identity(const ColumnOf& column, qsizetype row) {
    QString text = column(Poz).value(row);
    for (qsizetype i = 0; i < timedKindCount; ++i)
        text += u'\n' + column(C).value(timedKindCount * row + i);
    // Not the kind in vyber, which a deactivation turns off.
    for (int col : {D, DM, M, Vt}) text += u'\n' + column(col).value(row);
    return text;
}

// c.dat has a line per record for each kind with a time: the kinds say how many, so that a kind
// more needs no change to the list of files.
QList<ColumnTable::ColumnFile> columnFiles() {
    QList<ColumnTable::ColumnFile> files = tablefiles::reminders();
    files[C].linesPerRecord = timedKindCount;
    return files;
}

}  // namespace

ReminderTable::ReminderTable(FileOps* fileOps)
    : RecordTable(tablefiles::reminderFolder, columnFiles(), fileOps,
                  QStringLiteral(u"Pripomienky")),
      poz(table.column(Poz)),
      c(table.column(C)),
      aktivne(table.column(Aktivne)),
      vyber(table.column(Vyber)),
      d(table.column(D)),
      d_m(table.column(DM)),
      m(table.column(M)),
      cesty(table.column(Cesty)),
      vt(table.column(Vt)),
      zvuk(table.column(Zvuk)),
      ps(table.column(Ps)) {}

QString ReminderTable::folder(const QString& dataPath) {
    return dataPath + u'/' + tablefiles::reminderFolder;
}

void ReminderTable::resetOrigins() {
    QList<int> rows(count());
    std::iota(rows.begin(), rows.end(), 0);
    origins = RecordValues<int>::fromList(rows);
}

namespace {

// Each of the first `records` records under reminderDueTime, reading each distinct text once:
// thousands of records share a few kinds and times.
ClockIndex dueTimeIndex(const Column& aktivne, const Column& vyber, const Column& c, int records) {
    ClockIndex index(1);
    PerText<bool> active(aktivne, isActiveText);
    PerText<int> kind(vyber, dueKindOfText);
    PerText<int> key(c, [&index](const QString& time) { return index.numberOf(time); });
    std::vector<int> numbers(static_cast<std::size_t>(records), -1);
    for (int k = 0; k < records && k < aktivne.size() && k < vyber.size(); ++k) {
        const qsizetype line = dueTimeLine(k, active(k), kind(k));
        if (line >= 0 && line < c.size()) numbers[std::size_t(k)] = key(line);
    }
    index.appendRows(numbers);
    return index;
}

}  // namespace

void ReminderTable::indexAll() const {
    dueTimes = dueTimeIndex(aktivne, vyber, c, count());
    dueTimesStale = false;
}

void ReminderTable::takeMadeIndex() const {
    if (!madeIndex) return;
    workers::Task<ClockIndex> made = std::move(*madeIndex);
    madeIndex.reset();
    dueTimes = made.get();
    // Made for the records the load left; should the columns have changed behind the table's
    // back since, it is made afresh at the first look.
    dueTimesStale = dueTimes.rowCount() != count();
}

void ReminderTable::reindex(int index) {
    takeMadeIndex();
    if (dueTimesStale) return;
    // The columns are public: should they have grown behind the table's back, it starts over.
    if (dueTimes.rowCount() != count()) return indexAll();
    dueTimes.setRow(index, {reminderDueTime(*this, index)});
}

const QList<int> ReminderTable::candidatesAt(const QString& clockText) const {
    takeMadeIndex();
    if (dueTimesStale) indexAll();
    return dueTimes.rows(clockText);
}

int ReminderTable::indexOfKey(quint64 key) const { return key == 0 ? -1 : int(keys.indexOf(key)); }

QString ReminderTable::load(const QString& dataPath) {
    const ColumnTable::LoadReport report = loadFiles(dataPath);
    // A saved record that is read again is the same reminder as before (an alert may still be
    // showing it), also when memory had deleted it unsaved; so it keeps its key.
    const qsizetype rows = count();
    QList<quint64> newKeys(rows);
    const qsizetype kept = std::min(rows, savedKeys.size());
    std::copy_n(savedKeys.constBegin(), kept, newKeys.begin());
    for (qsizetype row = kept; row < rows; ++row) newKeys[row] = nextKey++;
    keys = RecordValues<quint64>::fromList(newKeys);
    savedKeys = newKeys;
    resetOrigins();
    madeIndex.reset();
    dueTimes.clear();
    dueTimesStale = true;
    if (count() < ClockIndex::madeOnWorkerFrom) return report.message;
    // The copies go on a worker once the index is made, rather than where it is taken.
    madeIndex.emplace(workers::run([active = aktivne.unsharedCopy(), kinds = vyber.unsharedCopy(),
                                    times = c.unsharedCopy(), records = count()]() mutable {
        ClockIndex index = dueTimeIndex(active, kinds, times, records);
        workers::letGoLater(
            std::array<Column, 3>{std::move(active), std::move(kinds), std::move(times)});
        return index;
    }));
    return report.message;
}

QString ReminderTable::loadChanged(const QString& dataPath) {
    const auto here = [this](int col) -> const Column& { return table.column(col); };
    QMultiHash<QString, quint64> before;
    for (qsizetype row = count() - 1; row >= 0 && row < savedKeys.size(); --row)
        before.insert(identity(here, row), savedKeys.at(row));
    const QString warning = load(dataPath);
    // Positions say nothing once another machine has added or deleted records: a reminder keeps
    // its key where the same reminder is found again, and one that is gone takes its key along.
    QSet<quint64> taken;
    for (qsizetype row = 0; row < count(); ++row) {
        quint64 key = 0;
        const QString same = identity(here, row);
        for (auto it = before.find(same); it != before.end() && it.key() == same; ++it)
            if (!taken.contains(it.value())) {
                key = it.value();
                break;
            }
        if (key == 0) key = nextKey++;
        taken.insert(key);
        keys.set(row, key);
    }
    savedKeys = keys.toList();
    return warning;
}

void ReminderTable::save(const QString& dataPath) {
    // A save whose set is committed is done, also when its last step reports a failure.
    saveFiles(dataPath, [this] { keepAsSaved(); });
}

bool ReminderTable::takeSaved(const Snapshot& save) {
    return takeWritten(save, [this] { keepAsSaved(); });
}

void ReminderTable::markSaved() {
    adoptWritten();
    keepAsSaved();
}

void ReminderTable::keepAsSaved() {
    savedKeys = keys.toList();
    resetOrigins();
    unread.clear();
}

void ReminderTable::clearAll(const QString& dataPath) {
    // The files are emptied first: when that fails, memory still holds everything.
    writeThen([&] { writeEmptyFiles(dataPath); },
              [&] {
                  table.clear();
                  origins.clear();
                  keys.clear();
                  savedKeys.clear();
                  unread.clear();
                  madeIndex.reset();
                  dueTimes.clear();
                  dueTimesStale = false;
              });
}

void ReminderTable::append(const Record& record) {
    takeMadeIndex();
    poz.append(record.poz);
    for (int i = 0; i < timedKindCount; ++i) c.append(record.c.value(i));
    aktivne.append(record.aktivne);
    vyber.append(record.vyber);
    d.append(record.d);
    d_m.append(record.d_m);
    m.append(record.m);
    cesty.append(record.cesty);
    vt.append(record.vt);
    zvuk.append(record.zvuk);
    ps.append(record.ps);
    origins.append(-1);
    keys.append(nextKey++);
    if (!dueTimesStale) dueTimes.appendRow({reminderDueTime(*this, count() - 1)});
}

namespace {

// The list on screen is read from the files and memory can hold fewer records (a load that
// failed, a delete-all from the tray while the editor is open): a record that is gone is refused
// rather than written past the end of the columns.
void requireRecord(const ReminderTable& table, int index) {
    if (index < 0 || index >= table.count() || timedKindCount * (index + 1) > table.c.size())
        throw PlatformError(QStringLiteral(u"Pripomienka č. %1 neexistuje.").arg(index + 1));
}

}  // namespace

void ReminderTable::replace(int index, const Record& record) {
    requireRecord(*this, index);
    poz[index] = record.poz;
    for (int i = 0; i < timedKindCount; ++i) c[timedKindCount * index + i] = record.c.value(i);
    aktivne[index] = record.aktivne;
    vyber[index] = record.vyber;
    d[index] = record.d;
    d_m[index] = record.d_m;
    m[index] = record.m;
    cesty[index] = record.cesty;
    vt[index] = record.vt;
    zvuk[index] = record.zvuk;
    ps[index] = record.ps;
    reindex(index);
}

void ReminderTable::remove(int index) {
    requireRecord(*this, index);
    takeMadeIndex();
    aktivne.removeAt(index);
    for (int i = timedKindCount - 1; i >= 0; --i) c.removeAt(timedKindCount * index + i);
    poz.removeAt(index);
    vyber.removeAt(index);
    d.removeAt(index);
    d_m.removeAt(index);
    m.removeAt(index);
    vt.removeAt(index);
    zvuk.removeAt(index);
    ps.removeAt(index);
    cesty.removeAt(index);
    if (index < origins.size()) origins.removeAt(index);
    if (index < keys.size()) keys.removeAt(index);
    if (!dueTimesStale && index < dueTimes.rowCount()) dueTimes.removeRow(index);
}

ReminderTable::Record ReminderTable::record(int index) const {
    Record r;
    r.poz = poz.value(index);
    for (int i = 0; i < timedKindCount; ++i) r.c[i] = c.value(timedKindCount * index + i);
    r.aktivne = aktivne.value(index);
    r.vyber = vyber.value(index);
    r.d = d.value(index);
    r.d_m = d_m.value(index);
    r.m = m.value(index);
    r.cesty = cesty.value(index);
    r.vt = vt.value(index);
    r.zvuk = zvuk.value(index);
    r.ps = ps.value(index);
    return r;
}

void ReminderTable::deactivate(int index, const QString& dataPath) {
    if (index < 0 || index >= count()) return;
    const QString off = QStringLiteral("0");
    int saved = origins.value(index, -1);
    if (saved >= 0) {
        // The files get the change on their own copy of the saved table, so that edits not yet
        // saved in memory stay out of them and the three files keep describing the same records
        // as the other eight. The files are written before memory changes: when the write fails,
        // nothing has changed and the user can try again.
        ColumnTable files = emptyCopy();
        const ColumnTable::LoadReport report = files.load(folder(dataPath));
        // Writing the three files beside ones that could not be read could make them disagree,
        // and writing the whole set would replace what could not be read.
        if (!report.unread.isEmpty())
            throw PlatformError(
                QStringLiteral(u"Pripomienku sa nepodarilo deaktivovať v súboroch.\n") +
                report.message);
        if (report.digest != digest) {
            // The files changed elsewhere since memory was loaded: the record's place there may
            // hold another reminder. Only the same reminder, found once, is changed.
            const auto there = [&files](int col) -> const Column& { return files.column(col); };
            const auto here = [this](int col) -> const Column& { return table.column(col); };
            const QString wanted = identity(here, index);
            saved = -1;
            for (qsizetype row = 0; row < files.column(Poz).size(); ++row) {
                if (identity(there, row) != wanted) continue;
                if (saved >= 0) {
                    saved = -1;
                    break;
                }
                saved = static_cast<int>(row);
            }
        }
        if (saved >= 0 && saved < files.column(Poz).size() &&
            saved < files.column(Aktivne).size() && saved < files.column(Vyber).size() &&
            saved < files.column(Ps).size()) {
            files.column(Aktivne)[saved] = off;
            files.column(Vyber)[saved] = off;
            files.column(Ps)[saved] = off;
            // Memory came from the files as they were: they stay its files with the three
            // written. A set that had changed since stays a change from outside.
            const bool same = report.digest == digest;
            const auto adopt = [&](const ColumnTable::SetDigest& written) {
                if (!same) return;
                for (const ColumnTable::FileDigest& w : written)
                    for (ColumnTable::FileDigest& d : digest)
                        if (d.fileName == w.fileName) d = w;
            };
            try {
                adopt(report.shortFiles.isEmpty()
                          ? files.save(folder(dataPath), {Aktivne, Vyber, Ps})
                          // The files disagreed in length and the load padded them; writing the
                          // padded set whole leaves them agreeing again.
                          : files.save(folder(dataPath)));
            } catch (const UnconfirmedWrite&) {
                // The files hold the change: memory takes it too.
                setOff(index);
                throw;
            }
        }
    }
    setOff(index);
}

void ReminderTable::setOff(int index) {
    const QString off = QStringLiteral("0");
    aktivne[index] = off;
    vyber[index] = off;
    ps[index] = off;
    reindex(index);
}

QList<QString> ReminderTable::dueClockTexts() const {
    takeMadeIndex();
    if (dueTimesStale) indexAll();
    return dueTimes.texts();
}
