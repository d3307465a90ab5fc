#include "platform/core/ColumnTable.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Cp1250.h"
#include "platform/core/FileError.h"
#include "platform/core/FileOps.h"
#include "platform/core/PlatformError.h"
#include "platform/core/Sha256.h"
#include "platform/core/StringList.h"
#include "platform/core/Workers.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHashFunctions>
#include <QSysInfo>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

// A save writes every file as <name>.new, makes them durable, and then renames a small marker
// into place: that rename is the commit. The marker lists the files with their line counts, sizes
// and checksums, so that a later load can tell for each file whether its new content is still in
// <name>.new or already in place, and finish the renames. Without a marker, .new files are
// leftovers of a save that never committed and are removed.

namespace {

const QString kMarker = QStringLiteral(".tolvena-commit");
const QString kMarkerTemp = QStringLiteral(".tolvena-commit.tmp");
const QString kNewSuffix = QStringLiteral(".new");
// A file larger than this is split into lines in pieces of about this size, on several threads.
constexpr qsizetype kPieceSize = 128 * 1024;
// A file or column smaller than this is split or prepared on the GUI thread: handing it over
// would take longer.
constexpr qsizetype kSmallFile = 4 * 1024;
constexpr qsizetype kSmallColumn = 500;  // lines
// A table of this many records has its files written by kWriters threads at once, where the file
// layer allows it.
constexpr qsizetype kParallelRecords = 10'000;
constexpr std::size_t kWriters = 3;
// A column of this many lines or more, most with a text of its own, is encoded in pieces of about
// this many lines on several workers.
constexpr qsizetype kEncodePiece = 64 * 1024;
constexpr char kMarkerMagic[] = "tolvena-column-commit 1";
// A marker names a dozen files in a few lines: one larger is none of this program's.
constexpr qint64 kMaxMarker = 64 * 1024;
// Seconds a marker of another machine is waited for: a save arrives within moments; one that
// stands longer was cut short there and would otherwise block every save here.
constexpr qint64 kForeignMarkerPatience = 10 * 60;

QString join(const QString& folder, const QString& name) {
    return folder + QLatin1Char('/') + name;
}

using fileerror::shown;
using fileerror::writeError;

PlatformError readError(const QString& path, int error) {
    return fileerror::readError(path, error, ColumnTable::maxFileSize);
}

// After the commit: the new set is the table's, whatever fails from here on.
UnconfirmedWrite unconfirmedSet(const QString& folder, int error) {
    return UnconfirmedWrite(fileerror::withCause(
        QStringLiteral(u"Nová verzia súborov tabuľky v priečinku „%1“ je zapísaná, ale nepodarilo "
                       u"sa potvrdiť, že je bezpečne uložená na disku; pri výpadku napájania by sa "
                       u"mohla stratiť.")
            .arg(shown(folder)),
        error));
}

UnconfirmedWrite unmovedFile(const QString& folder, const QString& fileName, int error) {
    return UnconfirmedWrite(fileerror::withCause(
        QStringLiteral(u"Nová verzia súborov tabuľky v priečinku „%1“ je zapísaná, ale súbor %2 "
                       u"sa zatiaľ nepodarilo presunúť na jeho miesto; presunie sa pri ďalšom "
                       u"načítaní tabuľky.")
            .arg(shown(folder), fileName),
        error));
}

PlatformError folderWriteError(const QString& folder, int error) {
    return PlatformError(fileerror::withCause(
        QStringLiteral(u"Súbory tabuľky v priečinku „%1“ sa nedajú zapísať.").arg(shown(folder)),
        error));
}

// A read that failed for a reason that says nothing about the file's content (it may be there
// and whole): such a file must not be taken for absent or different. One over the size bound is
// known to differ from every file a save writes.
bool unknownContent(const FileRead& r) {
    return !r.ok() && !r.missing() && r.error != EISDIR && r.error != fileerror::notRegularFile &&
           r.error != EFBIG;
}

QByteArray sha256Hex(const QByteArray& bytes) { return sha256::hex(bytes); }

// A column's file bytes; a long column of notes, whose every line is encoded anew, in pieces side
// by side: it would otherwise be the last file of its save to be ready by far.
QByteArray encodeColumn(const Column& column) {
    const qsizetype n = column.size();
    if (n < 2 * kEncodePiece || column.textCount() <= n / 2 + 4096)
        return stringlist::joinColumn(column);
    const std::size_t count = std::min<std::size_t>(8, static_cast<std::size_t>(n / kEncodePiece));
    std::vector<QByteArray> pieces(count);
    workers::forEach(count, [&](std::size_t k) {
        const auto at = [&](std::size_t p) { return static_cast<qsizetype>(n * p / count); };
        pieces[k] = cp1250::encodeLines(column, at(k), at(k + 1));
    });
    qsizetype total = 0;
    for (const QByteArray& piece : pieces) total += piece.size();
    QByteArray bytes;
    bytes.reserve(total);
    for (QByteArray& piece : pieces) {
        bytes += piece;
        piece = QByteArray();
    }
    return bytes;
}

struct MarkerEntry {
    QString fileName;
    qint64 lines = 0;
    qint64 size = 0;
    QByteArray checksum;  // lower-case hex SHA-256

    bool matches(const QByteArray& content) const {
        return content.size() == size && sha256Hex(content) == checksum;
    }
};

struct Marker {
    qint64 records = 0;
    QByteArray machine;  // empty in a marker written before markers named their machine
    QList<MarkerEntry> entries;
};

// Whether a file is still the one read or written is asked only within this process, against
// its own digests: a fast 64-bit hash with the size does, and keeps the load as fast as it was
// (the marker keeps SHA-256, which a later start checks the files against).
QByteArray quickChecksum(const QByteArray& bytes) {
    return QByteArray::number(
        static_cast<quint64>(qHashBits(bytes.constData(), static_cast<size_t>(bytes.size()), 0)),
        16);
}

// A stamp whose change or modification time is this close to the moment it was taken (or later)
// may be followed by another write within the same tick of the file system's clock, of the same
// size, that leaves every part of it as it was: coarse clocks (FAT, network file systems) tick
// in seconds. Such a file is read until its stamp is older.
constexpr qint64 kYoungStampNs = 2'000'000'000;

bool settled(const FileStamp& stamp) {
    return stamp.changedNs < stamp.takenNs - kYoungStampNs &&
           stamp.modifiedNs < stamp.takenNs - kYoungStampNs;
}

ColumnTable::FileDigest digestOf(const QString& fileName, const FileRead& file) {
    if (!file) return {fileName, -1, {}, 0};
    return {fileName, file.bytes.size(), quickChecksum(file.bytes),
            stringlist::lineCount(file.bytes)};
}

QByteArray formatMarker(const Marker& marker) {
    QByteArray body = kMarkerMagic;
    body += '\n';
    body += "records " + QByteArray::number(marker.records) + '\n';
    body += "machine " + marker.machine + '\n';
    for (const MarkerEntry& e : marker.entries) {
        body += "file " + e.fileName.toLatin1() + ' ' + QByteArray::number(e.lines) + ' ' +
                QByteArray::number(e.size) + ' ' + e.checksum + '\n';
    }
    return body + "sum " + sha256Hex(body) + '\n';
}

bool isDecimal(const QByteArray& text) {
    return !text.isEmpty() && text.size() <= 12 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isHexDigest(const QByteArray& text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// A file name the marker may name: one of the table's own files, nothing that leads elsewhere.
bool isSafeName(const QByteArray& name, const QList<ColumnTable::ColumnFile>& layout) {
    if (name.isEmpty() || name.startsWith('.') || name.contains('/') || name.contains('\\'))
        return false;
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7e)
            return false;
    }
    const QString text = QString::fromLatin1(name);
    return std::any_of(layout.begin(), layout.end(),
                       [&](const ColumnTable::ColumnFile& s) { return s.fileName == text; });
}

// Reads the marker strictly; anything unexpected means it is not to be followed.
std::optional<Marker> parseMarker(const QByteArray& bytes,
                                  const QList<ColumnTable::ColumnFile>& layout) {
    if (bytes.size() > kMaxMarker || !bytes.endsWith('\n')) return std::nullopt;
    const qsizetype sumAt = bytes.lastIndexOf("sum ");
    if (sumAt < 0 || (sumAt > 0 && bytes.at(sumAt - 1) != '\n')) return std::nullopt;
    const QByteArray body = bytes.left(sumAt);
    const QByteArray sum = bytes.mid(sumAt + 4, bytes.size() - sumAt - 5);
    if (!isHexDigest(sum) || sha256Hex(body) != sum) return std::nullopt;

    QList<QByteArray> lines = body.split('\n');
    if (lines.isEmpty() || !lines.last().isEmpty()) return std::nullopt;
    lines.removeLast();
    if (lines.size() < 3 || lines.at(0) != kMarkerMagic) return std::nullopt;

    Marker marker;
    const QList<QByteArray> head = lines.at(1).split(' ');
    if (head.size() != 2 || head.at(0) != "records" || !isDecimal(head.at(1))) return std::nullopt;
    marker.records = head.at(1).toLongLong();

    qsizetype first = 2;
    if (lines.at(2).startsWith("machine ")) {
        marker.machine = lines.at(2).mid(8);
        if (marker.machine.isEmpty()) return std::nullopt;
        ++first;
    }
    for (qsizetype i = first; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines.at(i).split(' ');
        if (f.size() != 5 || f.at(0) != "file" || !isSafeName(f.at(1), layout) ||
            !isDecimal(f.at(2)) || !isDecimal(f.at(3)) || !isHexDigest(f.at(4)))
            return std::nullopt;
        MarkerEntry e;
        e.fileName = QString::fromLatin1(f.at(1));
        e.lines = f.at(2).toLongLong();
        e.size = f.at(3).toLongLong();
        e.checksum = f.at(4);
        if (e.size > ColumnTable::maxFileSize) return std::nullopt;
        const auto file = std::find_if(layout.begin(), layout.end(),
                                       [&](const auto& s) { return s.fileName == e.fileName; });
        if (e.lines != marker.records * file->linesPerRecord) return std::nullopt;
        const bool duplicate = std::any_of(marker.entries.begin(), marker.entries.end(),
                                           [&](const auto& o) { return o.fileName == e.fileName; });
        if (duplicate) return std::nullopt;
        marker.entries.append(e);
    }
    return marker;
}

}  // namespace

ColumnTable::ColumnTable(QList<ColumnFile> columnFiles, FileOps* fileOps, QString name)
    : layout(std::move(columnFiles)),
      columns(layout.size()),
      ops(fileOps ? fileOps : &FileOps::real()),
      title(std::move(name)) {
    for (const ColumnFile& s : layout) {
        if (s.linesPerRecord < 1)
            throw std::logic_error("a column needs at least one line per record");
    }
    if (layout.isEmpty()) throw std::logic_error("a table needs at least one column");
}

int ColumnTable::columnCount() const { return static_cast<int>(layout.size()); }

const ColumnTable::ColumnFile& ColumnTable::columnFile(int index) const { return layout.at(index); }

int ColumnTable::indexOf(QStringView stem) const {
    for (int i = 0; i < layout.size(); ++i) {
        const QString& name = layout.at(i).fileName;
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (QStringView(name).left(dot < 0 ? name.size() : dot) == stem) return i;
    }
    return -1;
}

Column& ColumnTable::column(int index) { return columns.at(static_cast<std::size_t>(index)); }

const Column& ColumnTable::column(int index) const {
    return columns.at(static_cast<std::size_t>(index));
}

Column& ColumnTable::column(QStringView stem) {
    const int i = indexOf(stem);
    if (i < 0) throw std::logic_error("unknown column");
    return column(i);
}

const Column& ColumnTable::column(QStringView stem) const {
    const int i = indexOf(stem);
    if (i < 0) throw std::logic_error("unknown column");
    return column(i);
}

int ColumnTable::recordCount() const {
    if (layout.isEmpty()) return 0;
    return static_cast<int>(columns.front().size() / layout.front().linesPerRecord);
}

void ColumnTable::clear() {
    for (Column& c : columns) c.clear();
}

QString ColumnTable::markerName() { return kMarker; }

QByteArray ColumnTable::machineTag() {
    static const QByteArray tag = [] {
        QByteArray id = QSysInfo::machineUniqueId();
        if (id.isEmpty()) id = QSysInfo::machineHostName().toUtf8();
        QByteArray clean;
        for (char c : id.left(64))
            if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                c == '-' || c == '.' || c == '_')
                clean += c;
        return clean.isEmpty() ? QByteArray("unknown") : clean;
    }();
    return tag;
}

bool ColumnTable::isSyncEngineFile(const QString& name) {
    const auto has = [&](const char* text) { return name.contains(QLatin1String(text)); };
    const auto starts = [&](const char* text) { return name.startsWith(QLatin1String(text)); };
    // Syncthing
    if ((starts(".syncthing.") || starts("~syncthing~")) && name.endsWith(QLatin1String(".tmp")))
        return true;
    if (has(".sync-conflict-") || name == QLatin1String(".stfolder") ||
        name == QLatin1String(".stignore") || name == QLatin1String(".stversions"))
        return true;
    // Nextcloud (and ownCloud): lock files, conflict copies, the client's journal, downloads
    // under way
    return starts(".~lock.") || has("_conflict-") || has(" (conflicted copy ") ||
           starts(".sync_") || starts("._sync_") || starts(".owncloudsync") || has(".~");
}

bool ColumnTable::DiskState::whole() const { return !commitPending && records >= 0; }

ColumnTable::DiskState ColumnTable::diskState(const QString& folder) const {
    DiskState state;
    state.commitPending = ops->exists(join(folder, kMarker));
    // Each file is read and hashed on a worker of its own where the file system may be read from
    // any thread: at a million records the set is over a hundred megabytes, and a save's question
    // about an outside change waits for this on the GUI thread.
    const std::size_t fileCount = static_cast<std::size_t>(layout.size());
    std::vector<FileDigest> digests(fileCount);
    const auto digest = [&](std::size_t i) {
        digests[i] = digestOfFile(folder, layout.at(static_cast<qsizetype>(i)).fileName);
    };
    workers::forEach(fileCount, digest, !ops->readsFromAnyThread());
    qint64 records = -1;
    for (std::size_t i = 0; i < fileCount; ++i) {
        const ColumnFile& s = layout.at(static_cast<qsizetype>(i));
        const FileDigest& d = digests[i];
        state.digest.append(d);
        const qint64 here =
            d.size < 0 || d.lines % s.linesPerRecord != 0 ? -2 : d.lines / s.linesPerRecord;
        if (here == -2 || (records >= 0 && here != records))
            records = -2;
        else if (records == -1)
            records = here;
    }
    state.records = records;
    return state;
}

ColumnTable::FileDigest ColumnTable::digestOfFile(const QString& folder,
                                                  const QString& fileName) const {
    const QString path = join(folder, fileName);
    const std::optional<FileStamp> before = ops->stamp(path);
    const bool trusted = before && settled(*before);
    if (trusted) {
        const std::lock_guard<std::mutex> guard(stamps.mutex);
        const auto it = stamps.entries.constFind(path);
        if (it != stamps.entries.cend() && it->stamp.sameAs(*before)) return it->digest;
    }
    const FileRead file = ops->read(path, maxFileSize);
    FileDigest digest = digestOf(fileName, file);
    // Kept only when the file stood still while it was read: the bytes are then the ones the
    // stamp stands for.
    const std::optional<FileStamp> after = trusted && file ? ops->stamp(path) : std::nullopt;
    const std::lock_guard<std::mutex> guard(stamps.mutex);
    if (after && after->sameAs(*before))
        stamps.entries.insert(path, {*before, digest});
    else
        stamps.entries.remove(path);
    return digest;
}

bool ColumnTable::recover(const QString& folder) const {
    const QString markerPath = join(folder, kMarker);
    QStringList present = ops->list(folder);
    // Asked twice, so that one failed look does not hide a committed set that a new save would
    // then overwrite half of.
    if (present.contains(kMarker) || ops->exists(markerPath)) {
        const FileRead bytes = ops->read(markerPath, kMaxMarker);
        // A marker that cannot be read may still be a commit; only one that is no regular file
        // (someone else's doing) is certainly not.
        if (unknownContent(bytes)) throw readError(markerPath, bytes.error);
        const std::optional<Marker> marker =
            bytes ? parseMarker(bytes.bytes, layout) : std::nullopt;
        // Another machine's save, arriving file by file: its files are not this copy's to move or
        // remove; the set is left as it is until that machine's save is whole here. One that has
        // stood for long (sync engines keep the writer's time) belongs to a save that was cut
        // short there, and is finished or undone here as one of this machine's would be.
        if (marker && !marker->machine.isEmpty() && marker->machine != machineTag() &&
            QFileInfo(markerPath).lastModified().secsTo(QDateTime::currentDateTime()) <
                kForeignMarkerPatience)
            return false;
        if (marker) {
            enum class State { Move, InPlace };
            QList<State> states;
            bool consistent = true;
            for (const MarkerEntry& e : marker->entries) {
                const QString target = join(folder, e.fileName);
                const QString pending = target + kNewSuffix;
                const FileRead next = ops->read(pending, maxFileSize);
                if (next && e.matches(next.bytes)) {
                    states.append(State::Move);
                    continue;
                }
                const FileRead current = ops->read(target, maxFileSize);
                if (current && e.matches(current.bytes)) {
                    states.append(State::InPlace);
                    continue;
                }
                // Only a file that was read and found different proves the marker wrong; one
                // that could not be read says nothing, and discarding the marker on its account
                // could leave half a set in place.
                if (!current && current.error != EFBIG) throw readError(target, current.error);
                if (unknownContent(next) && ops->exists(pending))
                    throw readError(pending, next.error);
                consistent = false;
                break;
            }
            if (consistent) {
                for (qsizetype i = 0; i < marker->entries.size(); ++i) {
                    if (states.at(i) != State::Move) continue;
                    const QString target = join(folder, marker->entries.at(i).fileName);
                    if (const FileResult r = ops->rename(target + kNewSuffix, target); !r)
                        throw writeError(target, r.error);
                    present.removeAll(marker->entries.at(i).fileName + kNewSuffix);
                }
                if (const FileResult r = ops->syncFolder(folder); !r)
                    throw folderWriteError(folder, r.error);
            }
        }
        // A marker left behind after its set is in place, or one that is not to be followed, goes.
        // If it cannot be removed now, the next look finds the same and tries again.
        ops->remove(markerPath);
    }
    for (const ColumnFile& s : layout) {
        const QString stray = s.fileName + kNewSuffix;
        if (present.contains(stray)) ops->remove(join(folder, stray));
        // Temporaries of a single file written whole (the empty files of a new data folder).
        for (const QString& name : present)
            if (!isSyncEngineFile(name) && isTemporaryOf(s.fileName, name))
                ops->remove(join(folder, name));
    }
    if (present.contains(kMarkerTemp)) ops->remove(join(folder, kMarkerTemp));
    return true;
}

QStringList ColumnTable::LoadReport::unreadNames() const {
    QStringList names;
    for (const Unread& u : unread) names.append(u.fileName);
    return names;
}

QString ColumnTable::replaceQuestion(const QString& folder, const QStringList& unreadFiles) {
    const QString names = unreadFiles.join(QStringLiteral(", "));
    if (unreadFiles.size() == 1)
        return QStringLiteral(
                   u"Súbor %1 v priečinku „%2“ sa pri poslednom načítaní nepodarilo prečítať, a "
                   u"tak "
                   u"sú v pamäti namiesto jeho hodnôt prázdne hodnoty. Uložením sa tento súbor "
                   u"nahradí a jeho doterajší obsah sa stratí.\nChcete napriek tomu uložiť?")
            .arg(names, shown(folder));
    return QStringLiteral(
               u"Súbory %1 v priečinku „%2“ sa pri poslednom načítaní nepodarilo prečítať, a tak "
               u"sú v pamäti namiesto ich hodnôt prázdne hodnoty. Uložením sa tieto súbory "
               u"nahradia a ich doterajší obsah sa stratí.\nChcete napriek tomu uložiť?")
        .arg(names, shown(folder));
}

ColumnTable::LoadReport ColumnTable::load(const QString& folder) {
    try {
        return loadFiles(folder);
    } catch (const std::bad_alloc&) {
        // Memory is taken over only at the end, so it still holds what it held; and without
        // this, all the user would see is "std::bad_alloc".
        throw PlatformError(
            QStringLiteral(u"%1 sa nepodarilo načítať z priečinka „%2“, lebo nie je dosť pamäte. "
                           u"Nič sa nezapísalo; súbory zostávajú, ako boli.")
                .arg(title.isEmpty() ? QStringLiteral(u"Tabuľku") : title, shown(folder)));
    }
}

ColumnTable::LoadReport ColumnTable::loadFiles(const QString& folder) {
    LoadReport report;
    report.foreignCommit = !recover(folder);

    // Splitting a file into lines costs many times reading it, so each file is read, split and
    // made a column on a thread of its own (read here when the file system cannot be read from
    // several threads), and a large file is split in pieces, each on a thread. When the first
    // file is small, the table is, and every step stays here, where it is done sooner than
    // handed over.
    const std::size_t fileCount = static_cast<std::size_t>(layout.size());
    std::vector<FileRead> files(fileCount);
    std::vector<std::optional<Column>> loaded(fileCount);
    std::vector<FileDigest> digests(fileCount);
    const auto path = [&](std::size_t i) {
        return join(folder, layout.at(static_cast<qsizetype>(i)).fileName);
    };
    const bool anyThread = ops->readsFromAnyThread();
    // The stamp each file had while it was read, when it stood still and is old enough to be
    // trusted: the digests made here then spare the next look at the set from reading it.
    std::vector<std::optional<FileStamp>> steady(fileCount);
    const auto readFile = [&](std::size_t i) {
        const std::optional<FileStamp> before = ops->stamp(path(i));
        files[i] = ops->read(path(i), maxFileSize);
        if (!before || !settled(*before) || !files[i]) return;
        if (const std::optional<FileStamp> after = ops->stamp(path(i));
            after && after->sameAs(*before))
            steady[i] = before;
    };
    readFile(0);
    const bool here = files[0].bytes.size() < kSmallFile;
    if (!anyThread)
        for (std::size_t i = 1; i < fileCount; ++i) readFile(i);
    workers::forEach(
        fileCount,
        [&](std::size_t i) {
            if (anyThread && i > 0) readFile(i);
            // The lines are counted by the split.
            if (files[i])
                digests[i] = {layout.at(static_cast<qsizetype>(i)).fileName, files[i].bytes.size(),
                              quickChecksum(files[i].bytes), 0};
            else
                digests[i].fileName = layout.at(static_cast<qsizetype>(i)).fileName;
            if (!files[i]) return;
            const QByteArray& bytes = files[i].bytes;
            std::atomic<qsizetype> linesLeft =
                maxRecords * layout.at(static_cast<qsizetype>(i)).linesPerRecord;
            const QList<qsizetype> starts = stringlist::pieceStarts(bytes, kPieceSize);
            std::vector<std::optional<Column::Piece>> pieces(
                static_cast<std::size_t>(starts.size()));
            workers::forEach(
                pieces.size(),
                [&](std::size_t k) {
                    const qsizetype to = k + 1 < pieces.size()
                                             ? starts.at(static_cast<qsizetype>(k + 1))
                                             : bytes.size();
                    pieces[k] = stringlist::splitColumnPiece(
                        bytes, starts.at(static_cast<qsizetype>(k)), to, linesLeft);
                },
                here);
            std::vector<Column::Piece> whole;
            whole.reserve(pieces.size());
            for (std::optional<Column::Piece>& piece : pieces) {
                if (!piece) return;
                whole.push_back(std::move(*piece));
            }
            loaded[i] = Column::fromPieces(bytes, std::move(whole));
        },
        here);
    std::vector<bool> read(fileCount);
    for (std::size_t i = 0; i < fileCount; ++i) {
        read[i] = loaded[i].has_value();
        if (read[i])
            digests[i].lines = loaded[i]->size();
        else if (files[i])
            digests[i].lines = stringlist::lineCount(files[i].bytes);
        if (read[i]) continue;
        loaded[i].emplace();
        report.unread.append({layout.at(static_cast<qsizetype>(i)).fileName,
                              files[i] ? int(fileerror::tooManyRecords) : files[i].error});
    }
    files.clear();
    {
        const std::lock_guard<std::mutex> guard(stamps.mutex);
        for (std::size_t i = 0; i < fileCount; ++i) {
            if (steady[i])
                stamps.entries.insert(path(i), {*steady[i], digests[i]});
            else
                stamps.entries.remove(path(i));
        }
    }
    for (FileDigest& d : digests) report.digest.append(std::move(d));

    qsizetype records = 0;
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        const qsizetype per = layout.at(static_cast<qsizetype>(i)).linesPerRecord;
        records = std::max(records, (loaded[i]->size() + per - 1) / per);
    }
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        const ColumnFile& s = layout.at(static_cast<qsizetype>(i));
        const qsizetype want = records * s.linesPerRecord;
        Column& column = *loaded[i];
        if (column.size() < want) {
            if (read[i]) report.shortFiles.append(s.fileName);
            column.reserve(want);
            while (column.size() < want) column.append(QString());
        }
    }

    for (std::size_t i = 0; i < loaded.size(); ++i) columns[i] = std::move(*loaded[i]);

    QStringList lines;
    const bool noneRead = report.unread.size() == layout.size();
    const bool oneCause = std::all_of(
        report.unread.begin(), report.unread.end(),
        [&](const LoadReport::Unread& u) { return u.error == report.unread.front().error; });
    if (noneRead && oneCause && layout.size() > 1) {
        // A missing or unreadable folder: one line for it rather than one for every file.
        lines.append(fileerror::withCause(
            QStringLiteral(u"Súbory tabuľky v priečinku „%1“ sa nedajú načítať.")
                .arg(shown(folder)),
            report.unread.front().error, maxFileSize));
    } else {
        for (const LoadReport::Unread& u : report.unread)
            lines.append(readError(join(folder, u.fileName), u.error).message());
        if (!report.unread.isEmpty() && !noneRead)
            lines.append(QStringLiteral(
                u"Ostatné súbory sa načítali; namiesto hodnôt, ktoré sa nenačítali, sú prázdne "
                u"hodnoty."));
    }
    if (!report.shortFiles.isEmpty())
        lines.append(QStringLiteral(u"Súbory tabuľky v priečinku „%1“ nemajú rovnaký počet riadkov "
                                    u"(kratšie: %2). Chýbajúce hodnoty boli doplnené prázdnymi.")
                         .arg(shown(folder), report.shortFiles.join(QStringLiteral(", "))));
    report.message = lines.join(QLatin1Char('\n'));
    return report;
}

ColumnTable::SetDigest ColumnTable::save(const QString& folder) const {
    QList<int> all;
    for (int i = 0; i < columnCount(); ++i) all.append(i);
    return save(folder, all);
}

ColumnTable::SetDigest ColumnTable::save(const QString& folder, const QList<int>& which) const {
    QList<int> chosen;
    for (int i : which) {
        if (i < 0 || i >= columnCount()) throw std::logic_error("column index out of range");
        if (!chosen.contains(i)) chosen.append(i);
    }
    if (chosen.isEmpty()) return {};

    // An earlier save that committed but did not finish must be in place first: this save reuses
    // the same .new names and the same marker. Another machine's save arriving meanwhile holds
    // those names: writing now would fail on them or mix the two sets.
    if (!recover(folder))
        throw PlatformError(
            QStringLiteral(u"Súbory tabuľky v priečinku „%1“ práve prichádzajú z iného počítača "
                           u"(ich ukladanie tam ešte nie je celé). Nič sa nezapísalo; skúste "
                           u"uložiť o chvíľu znova.")
                .arg(folder));

    // The columns in memory should agree; should they not, the files are still written with
    // equal record counts, padded with empty values, so that they never disagree on disk.
    qsizetype records = 0;
    for (int i = 0; i < columnCount(); ++i) {
        const qsizetype per = layout.at(i).linesPerRecord;
        records = std::max(records, (column(i).size() + per - 1) / per);
    }

    if (records > maxRecords)
        throw PlatformError(
            QStringLiteral(u"Tabuľka v priečinku „%1“ má viac ako 1 000 000 záznamov; nič sa "
                           u"nezapísalo.")
                .arg(shown(folder)));

    // A column's bytes take about as long to make as the disk takes to make a file durable, and
    // no column needs another's: each is encoded on a worker, and written as soon as it is ready,
    // whichever comes first, while the others are still encoded; its checksums are made on a
    // worker while it is written. (Should no worker be had, the work is done here, in order.)
    const std::size_t count = static_cast<std::size_t>(chosen.size());
    std::vector<workers::Task<QByteArray>> encoded;
    encoded.reserve(count);
    for (int i : chosen) {
        const qsizetype missing = records * layout.at(i).linesPerRecord - column(i).size();
        encoded.push_back(workers::run(
            [this, i, missing] {
                QByteArray bytes = encodeColumn(column(i));
                // A padded line is an empty value, which is written as nothing but its line end.
                for (qsizetype k = 0; k < missing; ++k) bytes += "\r\n";
                return bytes;
            },
            column(i).size() + missing < kSmallColumn));
    }
    struct Sums {
        QByteArray checksum;  // for the marker
        FileDigest digest;    // for this process
    };
    std::vector<std::optional<workers::Task<Sums>>> sums(count);
    std::vector<QByteArray> bytes(count);
    std::vector<qint64> sizes(count);
    // A column's checksums are begun as soon as its bytes are there, written or not, so that the
    // last file written is not waited for.
    const auto take = [&](std::size_t k) {
        bytes[k] = encoded[k].get();
        sizes[k] = bytes[k].size();
        sums[k].emplace(workers::run(
            [content = bytes[k], name = layout.at(chosen.at(qsizetype(k))).fileName] {
                return Sums{
                    sha256Hex(content),
                    {name, content.size(), quickChecksum(content), stringlist::lineCount(content)}};
            },
            bytes[k].size() < kSmallColumn * 8));
    };

    SetDigest written;
    QStringList created;  // the temporaries this save made
    const auto abandon = [&] {
        for (const QString& path : created) ops->remove(path);
        ops->remove(join(folder, kMarkerTemp));
    };

    // Each temporary is created anew (never an existing file, never through a link): a file or
    // link planted under its name makes the save fail rather than write elsewhere. Where the file
    // layer may be written from several threads, a large table's files are written by a few at
    // once: the disk makes several files durable in less time than one after another.
    std::vector<std::size_t> left(count);
    for (std::size_t k = 0; k < count; ++k) left[k] = k;
    std::mutex mutex;  // left, created, the checksum jobs begun, and failure
    std::exception_ptr failure;
    // Takes the next column to write, its bytes there; false when none is left or a writer failed.
    const auto next = [&](std::unique_lock<std::mutex>& lock, std::size_t& k) {
        for (;;) {
            if (failure || left.empty()) return false;
            for (std::size_t j : left)
                if (!sums[j] && encoded[j].ready()) take(j);
            auto it = std::find_if(left.begin(), left.end(),
                                   [&](std::size_t j) { return sums[j].has_value(); });
            if (it != left.end()) {
                k = *it;
                left.erase(it);
                return true;
            }
            // None is ready: one that no worker has begun is encoded here, else one is waited for
            // a moment.
            it = std::find_if(left.begin(), left.end(),
                              [&](std::size_t j) { return !encoded[j].begun(); });
            if (it != left.end()) {
                k = *it;
                left.erase(it);
                lock.unlock();
                take(k);
                lock.lock();
                return true;
            }
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            lock.lock();
        }
    };
    const auto write = [&](std::size_t k) {
        const int c = chosen.at(static_cast<qsizetype>(k));
        const QString target = join(folder, layout.at(c).fileName);
        // A file the load would refuse is not written: the set would not come back.
        if (sizes[k] > maxFileSize)
            throw PlatformError(
                QStringLiteral(u"Súbor „%1“ by bol väčší ako %2; nič sa nezapísalo.")
                    .arg(shown(target), fileerror::sizeText(maxFileSize)));
        const FileResult r = ops->create(target + kNewSuffix, bytes[k], target);
        bytes[k].clear();
        {
            // One that was already there is not this save's to remove.
            const std::lock_guard<std::mutex> guard(mutex);
            if (r || r.error != EEXIST) created.append(target + kNewSuffix);
        }
        if (!r) throw writeError(target, r.error);
    };
    // Writes the files still to be taken, the lock held only while taking one.
    const auto drain = [&](std::unique_lock<std::mutex>& lock) {
        for (std::size_t k; next(lock, k);) {
            lock.unlock();
            write(k);
            lock.lock();
        }
    };

    std::vector<std::thread> helpers;
    if (ops->writesFromAnyThread() && records >= kParallelRecords) {
        for (std::size_t h = 0; h < std::min<std::size_t>(count - 1, kWriters - 1); ++h) {
            try {
                helpers.emplace_back([&] {
                    std::unique_lock<std::mutex> lock(mutex);
                    try {
                        drain(lock);
                    } catch (...) {
                        if (!lock.owns_lock()) lock.lock();
                        if (!failure) failure = std::current_exception();
                    }
                });
            } catch (const std::system_error&) {
                break;
            }
        }
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        try {
            drain(lock);
        } catch (const PlatformError&) {
            if (helpers.empty()) {
                if (lock.owns_lock()) lock.unlock();
                abandon();
                throw;
            }
            if (!lock.owns_lock()) lock.lock();
            if (!failure) failure = std::current_exception();
        } catch (...) {
            if (helpers.empty()) throw;
            if (!lock.owns_lock()) lock.lock();
            if (!failure) failure = std::current_exception();
        }
    }
    for (std::thread& helper : helpers) helper.join();
    if (failure) {
        abandon();
        std::rethrow_exception(failure);
    }

    Marker marker;
    marker.records = records;
    marker.machine = machineTag();
    for (std::size_t k = 0; k < count; ++k) {
        const int c = chosen.at(static_cast<qsizetype>(k));
        Sums sum = sums[k]->get();
        marker.entries.append({layout.at(c).fileName, records * layout.at(c).linesPerRecord,
                               sizes[k], std::move(sum.checksum)});
        written.append(std::move(sum.digest));
    }

    // The temporaries' names need not be durable before the marker is: the folder is synced
    // once the marker is in place, and a marker whose files were lost in a crash before that
    // names checksums that no file matches, so the next load discards it and keeps the old set.
    const QString markerPath = join(folder, kMarker);
    const QString markerTemp = join(folder, kMarkerTemp);
    FileResult committed = ops->create(markerTemp, formatMarker(marker), QString());
    if (committed) {
        committed = ops->rename(markerTemp, markerPath);
    }
    if (!committed) {
        abandon();
        throw folderWriteError(folder, committed.error);
    }

    // Committed. The marker's rename must be durable before any file is moved into place, or a
    // crash could keep some moves and lose the marker that finishes the rest. From here on a
    // failure leaves the marker, and the next load or save completes the set.
    if (const FileResult r = ops->syncFolder(folder); !r) throw unconfirmedSet(folder, r.error);
    for (const MarkerEntry& e : marker.entries) {
        const QString target = join(folder, e.fileName);
        if (const FileResult r = ops->rename(target + kNewSuffix, target); !r)
            throw unmovedFile(folder, e.fileName, r.error);
    }
    if (const FileResult r = ops->syncFolder(folder); !r) throw unconfirmedSet(folder, r.error);
    ops->remove(markerPath);
    return written;
}
