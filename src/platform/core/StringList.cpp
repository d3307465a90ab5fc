#include "platform/core/StringList.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Cp1250.h"
#include "platform/core/FileError.h"
#include "platform/core/FileOps.h"
#include "platform/core/PlatformError.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace stringlist {

namespace {

// Most columns hold a handful of distinct values ("0", "1", a few times of day): a value seen
// before in the same file is shared with its earlier copy instead of taking memory of its own.
// Only the first few distinct values are remembered, so a column of all-different texts costs a
// lookup per line and nothing more.
class ValuePool {
public:
    QString take(QByteArrayView bytes) {
        if (bytes.size() > maxLength) return cp1250::decode(bytes);
        const auto found = seen.constFind(bytes);
        if (found != seen.cend()) return found.value();
        QString value = cp1250::decode(bytes);
        if (seen.size() < maxValues) seen.insert(bytes, value);
        return value;
    }

private:
    static constexpr qsizetype maxLength = 64;
    static constexpr qsizetype maxValues = 256;
    // The keys look into the file's bytes, which outlive the pool.
    QHash<QByteArrayView, QString> seen;
};

// The number of lines split() makes: CR LF, LF and a lone CR each end one, and text after the
// last break is one more. Counted without branches, sixteen bytes at a time where the processor
// can, so that a large file costs one fast pass.
qsizetype countLines(const char* data, qsizetype n) {
    if (n == 0) return 0;
    qsizetype count = 0;
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i zero = _mm_setzero_si128();
    while (i + 17 <= n) {
        // Each byte lane counts the line ends at its place, up to 255 blocks before it is
        // added up.
        __m128i counts = zero;
        for (int block = 0; block < 255 && i + 17 <= n; ++block, i += 16) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 1));
            const __m128i loneCr =
                _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(here, cr));
            const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(here, lf), loneCr);
            counts = _mm_sub_epi8(counts, ends);  // a match is all ones: minus one adds one
        }
        const __m128i sums = _mm_sad_epu8(counts, zero);
        count += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    }
#endif
    for (; i + 1 < n; ++i) count += (data[i] == '\n') | ((data[i] == '\r') & (data[i + 1] != '\n'));
    return count + 1;  // the last byte ends a line, or text runs up to the end: one line either way
}

// The first CR or LF from p on, or end.
const char* lineEnd(const char* p, const char* end) {
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; end - p >= 16; p += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int breaks =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, lf), _mm_cmpeq_epi8(chunk, cr)));
        if (breaks != 0) return p + __builtin_ctz(static_cast<unsigned>(breaks));
    }
#endif
    while (p < end && *p != '\r' && *p != '\n') ++p;
    return p;
}

QStringList splitCounted(const char* data, qsizetype n, qsizetype count) {
    QStringList lines;
    lines.reserve(count);
    ValuePool pool;
    const char* const end = data + n;
    const char* p = data;
    while (p < end) {
        const char* const e = lineEnd(p, end);
        lines.append(pool.take(QByteArrayView(p, e - p)));
        if (e == end) break;
        p = e + ((*e == '\r' && e + 1 < end && e[1] == '\n') ? 2 : 1);
    }
    return lines;
}

// The numbers of the short texts a file has shown so far, found by their bytes: an open table
// with a cheap hash, since every line of a file asks it once. It starts small and grows, as most
// columns hold a handful of texts, and remembers up to Column::maxShared of them.
template <typename Key>
class SeenTexts {
public:
    // The number of key (whose hash is hash) if seen before, or nullopt.
    std::optional<std::uint32_t> find(const Key& key, std::uint64_t hash) const {
        for (std::size_t i = slotOf(hash);; i = (i + 1) & mask()) {
            const Entry& e = entries[i];
            if (e.id == kEmpty) return std::nullopt;
            // The hash's low half first: most keys that differ are told apart by it.
            if (e.check == static_cast<std::uint32_t>(hash) && e.key == key) return e.id;
        }
    }
    // Remembers key, not seen before, under id, while there is room.
    void add(const Key& key, std::uint64_t hash, std::uint32_t id) {
        if (count >= Column::maxShared) return;
        if (2 * (count + 1) > qsizetype(entries.size())) grow();
        place({key, id, static_cast<std::uint32_t>(hash)}, hash);
        ++count;
    }

private:
    static constexpr std::uint32_t kEmpty = UINT32_MAX;
    struct Entry {
        Key key{};
        std::uint32_t id = kEmpty;
        std::uint32_t check = 0;
    };

    std::size_t mask() const { return entries.size() - 1; }
    // The hash's top bits pick the slot: its multiplication mixes them best.
    std::size_t slotOf(std::uint64_t hash) const { return static_cast<std::size_t>(hash >> shift); }
    void place(const Entry& entry, std::uint64_t hash) {
        std::size_t i = slotOf(hash);
        while (entries[i].id != kEmpty) i = (i + 1) & mask();
        entries[i] = entry;
        hashes[i] = hash;
    }
    void grow() {
        --shift;
        std::vector<Entry> old = std::exchange(entries, std::vector<Entry>(entries.size() * 2));
        std::vector<std::uint64_t> oldHashes =
            std::exchange(hashes, std::vector<std::uint64_t>(entries.size()));
        for (std::size_t i = 0; i < old.size(); ++i)
            if (old[i].id != kEmpty) place(old[i], oldHashes[i]);
    }

    std::vector<Entry> entries = std::vector<Entry>(16);
    std::vector<std::uint64_t> hashes = std::vector<std::uint64_t>(16);  // kept for growing
    int shift = 64 - 4;                                                  // 16 slots
    qsizetype count = 0;
};

// A line's bytes as a key, looking into the file.
struct LineBytes {
    QByteArrayView bytes;
    bool operator==(const LineBytes& other) const {
        return bytes.size() == other.bytes.size() &&
               std::memcmp(bytes.data(), other.bytes.data(),
                           static_cast<std::size_t>(bytes.size())) == 0;
    }
    std::uint64_t hash() const {
        // The first and the last eight bytes (fewer for a shorter line) and the length.
        std::uint64_t head = 0, tail = 0;
        const auto n = static_cast<std::size_t>(bytes.size());
        if (n > 0) std::memcpy(&head, bytes.data(), std::min<std::size_t>(n, 8));
        if (n > 8) std::memcpy(&tail, bytes.data() + n - 8, 8);
        return mix(head, tail, n);
    }
    static std::uint64_t mix(std::uint64_t a, std::uint64_t b, std::uint64_t n) {
        const std::uint64_t h = (a * 0x9E3779B97F4A7C15ULL) ^ (b * 0xC2B2AE3D27D4EB4FULL) ^ n;
        return (h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ULL;
    }
};

// A line shorter than sixteen bytes as a key: the sixteen bytes it begins with, those from its
// line end on zeroed, and its length. Compared without a byte loop.
struct ShortLine {
    std::uint64_t low = 0, high = 0;
    std::uint32_t size = 0;
    bool operator==(const ShortLine&) const = default;
    std::uint64_t hash() const { return LineBytes::mix(low, high, size); }
};

#ifdef __SSE2__
// 16 bytes of 0xFF and 16 of 0: the sixteen from 16 - n on keep the first n bytes of a chunk.
constexpr unsigned char kKeepMasks[32] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0};
#endif

// Builds a piece of a column line by line from a file's bytes, leaving every text undecoded. A
// line whose bytes came before takes the number of their text.
class PieceBuilder {
public:
    PieceBuilder(const QByteArray& file, qsizetype lines)
        : base(file.constData()), far(file.size() >= qsizetype(Column::Span::decoded)) {
        piece.ids.reserve(static_cast<std::size_t>(lines));
    }

    // A line of any length: the bytes from at, up to its line end.
    void addLine(const char* at, qsizetype size) {
        if (size > Column::maxSharedLength || !lookingUp()) {
            piece.ids.push_back(addNew(at, size));
            return;
        }
        const LineBytes key{QByteArrayView(at, size)};
        const std::uint64_t hash = key.hash();
        std::optional<std::uint32_t> id = seen.find(key, hash);
        counted(!id);
        if (!id) {
            id = addNew(at, size);
            seen.add(key, hash, *id);
        }
        piece.ids.push_back(*id);
    }

#ifdef __SSE2__
    // A line shorter than sixteen bytes, given as the sixteen bytes it begins with, those from
    // its line end on zeroed.
    void addShortLine(const char* at, __m128i kept, int size) {
        if (!lookingUp()) {
            piece.ids.push_back(addNew(at, size));
            return;
        }
        const ShortLine key{
            static_cast<std::uint64_t>(_mm_cvtsi128_si64(kept)),
            static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(kept, kept))),
            static_cast<std::uint32_t>(size)};
        const std::uint64_t hash = key.hash();
        std::optional<std::uint32_t> id = seenShort.find(key, hash);
        counted(!id);
        if (!id) {
            id = addNew(at, size);
            seenShort.add(key, hash, *id);
        }
        piece.ids.push_back(*id);
    }
#endif

    // Another line with the text of the line before.
    void repeatLine() { piece.ids.push_back(piece.ids.back()); }

    Column::Piece finish() { return std::move(piece); }

private:
    // A run of this many lines, each with a text not seen before, is taken for a column of texts
    // that differ from line to line (notes, names): its later lines are not looked up, which would
    // only cost time. A line that repeats a text after that still reads back right; it only has
    // its text for itself.
    static constexpr int kNewInARow = 256;
    bool lookingUp() const { return newInARow < kNewInARow; }
    void counted(bool isNew) { newInARow = isNew ? newInARow + 1 : 0; }

    std::uint32_t addNew(const char* at, qsizetype size) {
        const auto id = static_cast<std::uint32_t>(piece.spans.size());
        const qsizetype offset = at - base;
        if (far && offset + size >= qsizetype(Column::Span::decoded)) {
            // Beyond what a span can say: decoded now instead.
            piece.spans.push_back({});
            piece.decoded.emplace_back(id, cp1250::decode(QByteArrayView(at, size)));
        } else {
            piece.spans.push_back(
                {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(size)});
        }
        return id;
    }

    const char* const base;
    const bool far;  // a file so large that a span cannot say where all of it lies
    Column::Piece piece;
#ifdef __SSE2__
    SeenTexts<ShortLine> seenShort;
#endif
    SeenTexts<LineBytes> seen;
    int newInARow = 0;
};

// Whether the n bytes at a and at b are the same; sixteen bytes from either may be read as long
// as n bytes may.
bool sameBytes(const char* a, const char* b, qsizetype n) {
#ifdef __SSE2__
    const auto chunkAt = [](const char* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    };
    if (n <= 16) {
        const auto equal =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunkAt(a), chunkAt(b))));
        const unsigned wanted = (1u << n) - 1;
        return (equal & wanted) == wanted;
    }
    for (qsizetype i = 0; i < n; i += 16) {
        const qsizetype at = std::min(i, n - 16);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(chunkAt(a + at), chunkAt(b + at))) != 0xFFFF)
            return false;
    }
    return true;
#else
    return std::memcmp(a, b, static_cast<std::size_t>(n)) == 0;
#endif
}

Column::Piece splitColumnCounted(const QByteArray& file, qsizetype from, qsizetype to,
                                 qsizetype count) {
    PieceBuilder builder(file, count);
    const char* p = file.constData() + from;
    const char* const end = file.constData() + to;
    // Sixteen bytes may be read from wherever as many are left in the file.
    const char* const fileEnd = file.constData() + file.size();
    const auto chunkFits = [fileEnd](const char* at) { return fileEnd - at >= 16; };
    // The line before with its line end, while it is a short one: most columns repeat one value
    // line after line, and a line whose bytes up to and with its line end are the same is the
    // same line, without looking for its end.
    const char* previous = nullptr;
    qsizetype previousLength = 0;
    while (p < end) {
        if (previous && chunkFits(p) && end - p >= previousLength &&
            sameBytes(p, previous, previousLength)) {
            builder.repeatLine();
            p += previousLength;
            continue;
        }
        const char* e;
#ifdef __SSE2__
        if (chunkFits(p)) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const auto breaks = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n')),
                                               _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r')))));
            const int size = breaks ? __builtin_ctz(breaks) : 16;
            const qsizetype left = end - p;
            if (breaks && size < left) {
                e = p + size;
            } else if (left <= 16) {
                e = end;  // text after the last line end
            } else {
                e = lineEnd(p + 16, end);
            }
            if (e - p < 16) {
                const __m128i kept = _mm_and_si128(
                    chunk,
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeepMasks + 16 - (e - p))));
                builder.addShortLine(p, kept, static_cast<int>(e - p));
            } else {
                builder.addLine(p, e - p);
            }
        } else {
            // Fewer than sixteen bytes are left in the file, so the line is a short one; they are
            // copied, so as not to read past the file.
            e = lineEnd(p, end);
            char copy[16] = {};
            std::memcpy(copy, p, static_cast<std::size_t>(e - p));
            const __m128i kept = _mm_loadu_si128(reinterpret_cast<const __m128i*>(copy));
            builder.addShortLine(p, kept, static_cast<int>(e - p));
        }
#else
        e = lineEnd(p, end);
        builder.addLine(p, e - p);
#endif
        if (e == end) break;
        // CR LF is one line end, and a lone LF another; a lone CR, whose next line might begin
        // with an LF of its own, is not taken for one to compare with.
        const bool crLf = *e == '\r' && e + 1 < end && e[1] == '\n';
        const qsizetype length = (e - p) + (crLf ? 2 : 1);
        const bool comparable = (crLf || *e == '\n') && e - p <= Column::maxSharedLength;
        previous = comparable ? p : nullptr;
        previousLength = length;
        p += length;
    }
    return builder.finish();
}

}  // namespace

qsizetype lineCount(const QByteArray& fileBytes) {
    return countLines(fileBytes.constData(), fileBytes.size());
}

std::optional<Column> splitColumn(const QByteArray& fileBytes, qsizetype maxLines) {
    std::atomic<qsizetype> linesLeft = maxLines;
    std::optional<Column::Piece> piece =
        splitColumnPiece(fileBytes, 0, fileBytes.size(), linesLeft);
    if (!piece) return std::nullopt;
    std::vector<Column::Piece> pieces;
    pieces.push_back(std::move(*piece));
    return Column::fromPieces(fileBytes, std::move(pieces));
}

QList<qsizetype> pieceStarts(const QByteArray& fileBytes, qsizetype pieceSize) {
    QList<qsizetype> starts{0};
    for (qsizetype at = pieceSize; at < fileBytes.size(); at += pieceSize) {
        const qsizetype lf = fileBytes.indexOf('\n', at);
        if (lf < 0 || lf + 1 >= fileBytes.size()) break;
        starts.append(lf + 1);
        at = lf + 1;
    }
    return starts;
}

std::optional<Column::Piece> splitColumnPiece(const QByteArray& fileBytes, qsizetype from,
                                              qsizetype to, std::atomic<qsizetype>& linesLeft) {
    const qsizetype count = countLines(fileBytes.constData() + from, to - from);
    // Taken from the budget before any line is made.
    if (linesLeft.fetch_sub(count) < count) return std::nullopt;
    return splitColumnCounted(fileBytes, from, to, count);
}

QByteArray joinColumn(const Column& lines) { return cp1250::encodeLines(lines); }

QStringList split(const QByteArray& fileBytes) {
    const qsizetype n = fileBytes.size();
    return splitCounted(fileBytes.constData(), n, countLines(fileBytes.constData(), n));
}

std::optional<QStringList> split(const QByteArray& fileBytes, qsizetype maxLines) {
    const qsizetype n = fileBytes.size();
    const qsizetype count = countLines(fileBytes.constData(), n);
    if (count > maxLines) return std::nullopt;
    return splitCounted(fileBytes.constData(), n, count);
}

QByteArray join(const QStringList& lines) {
    // A line break inside a value would shift every later record of the column against the
    // other columns, so it is written as a blank.
    return cp1250::encodeLines(lines);
}

QStringList load(const QString& path) {
    const FileRead file = readRegularFile(path, maxFileSize);
    if (!file) throw fileerror::readError(path, file.error, maxFileSize);
    return split(file.bytes);
}

void save(const QString& path, const QStringList& lines) { writeFileAtomically(path, join(lines)); }

}  // namespace stringlist
