#include "StringList.h"

#include "AtomicFile.h"
#include "Cp1250.h"
#include "FileError.h"
#include "FileOps.h"
#include "PlatformError.h"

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
// line whose bytes came before takes the number of their text; many columns repeat one value line
// after line, so the line before is asked first.
class PieceBuilder {
public:
    // For the lines from `from` on in file.
    PieceBuilder(const QByteArray& file, qsizetype lines)
        : base(file.constData()), far(file.size() >= qsizetype(Column::Span::decoded)) {
        piece.ids.reserve(static_cast<std::size_t>(lines));
    }

    // A line of any length: the bytes from at, up to its line end.
    void addLine(const char* at, qsizetype size) {
        previousShortSize = -1;
        if (size > Column::maxSharedLength) {
            piece.ids.push_back(addNew(at, size));
            previousBytes = QByteArrayView();
            return;
        }
        const QByteArrayView bytes(at, size);
        const std::uint64_t hash = LineBytes{bytes}.hash();
        if (previousBytes.data() && previousHash == hash && previousBytes.size() == size &&
            std::memcmp(previousBytes.data(), at, static_cast<std::size_t>(size)) == 0) {
            piece.ids.push_back(previousId);
            return;
        }
        std::optional<std::uint32_t> id = seen.find(LineBytes{bytes}, hash);
        if (!id) {
            id = addNew(at, size);
            seen.add(LineBytes{bytes}, hash, *id);
        }
        piece.ids.push_back(*id);
        previousBytes = size == 0 ? QByteArrayView("") : bytes;
        previousHash = hash;
        previousId = *id;
    }

#ifdef __SSE2__
    // A line shorter than sixteen bytes, given as the sixteen bytes it begins with, those from
    // its line end on zeroed.
    void addShortLine(const char* at, __m128i kept, int size) {
        if (size == previousShortSize &&
            _mm_movemask_epi8(_mm_cmpeq_epi8(kept, previousKept)) == 0xFFFF) {
            piece.ids.push_back(previousId);
            return;
        }
        const ShortLine key{
            static_cast<std::uint64_t>(_mm_cvtsi128_si64(kept)),
            static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(kept, kept))),
            static_cast<std::uint32_t>(size)};
        const std::uint64_t hash = key.hash();
        std::optional<std::uint32_t> id = seenShort.find(key, hash);
        if (!id) {
            id = addNew(at, size);
            seenShort.add(key, hash, *id);
        }
        piece.ids.push_back(*id);
        previousBytes = QByteArrayView();
        previousShortSize = size;
        previousKept = kept;
        previousId = *id;
    }
#endif

    Column::Piece finish() { return std::move(piece); }

private:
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
    __m128i previousKept = _mm_setzero_si128();
#endif
    int previousShortSize = -1;  // none: the line before was no short one
    SeenTexts<LineBytes> seen;
    QByteArrayView previousBytes;
    std::uint64_t previousHash = 0;
    std::uint32_t previousId = 0;
};

// Writes where each line ends in [from, to) (the LF of CR LF, a lone LF, a lone CR) into ends,
// which has room for to - from of them, and gives how many; end is the end of the file, which a CR
// just before `to` looks past. Done sixteen bytes at a time where the processor can: finding the
// ends first keeps each line's work from waiting for the one before.
qsizetype findLineEnds(const char* from, const char* to, const char* end, const char** ends) {
    qsizetype count = 0;
    const char* p = from;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; p + 16 <= to && p + 17 <= end; p += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        const __m128i loneCr = _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(here, cr));
        auto found = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(here, lf), loneCr)));
        for (; found != 0; found &= found - 1) ends[count++] = p + __builtin_ctz(found);
    }
#endif
    for (; p < to; ++p) {
        if (*p == '\n' || (*p == '\r' && (p + 1 == end || p[1] != '\n'))) ends[count++] = p;
    }
    return count;
}

Column::Piece splitColumnCounted(const QByteArray& file, qsizetype from, qsizetype to,
                                 qsizetype count) {
    PieceBuilder builder(file, count);
    const char* const data = file.constData() + from;
    const char* const end = file.constData() + to;
    const auto addLine = [&](const char* start, qsizetype size) {
#ifdef __SSE2__
        if (size < 16) {
            // Near the end of the piece the sixteen bytes are copied, so as not to read past it.
            __m128i chunk;
            if (end - start >= 16) {
                chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start));
            } else {
                char copy[16] = {};
                std::memcpy(copy, start, static_cast<std::size_t>(size));
                chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(copy));
            }
            const __m128i kept = _mm_and_si128(
                chunk, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeepMasks + 16 - size)));
            return builder.addShortLine(start, kept, static_cast<int>(size));
        }
#endif
        builder.addLine(start, size);
    };
    constexpr qsizetype kBlock = 1024;
    const char* ends[kBlock];
    const char* start = data;
    for (const char* block = data; block < end; block += std::min<qsizetype>(kBlock, end - block)) {
        const char* const blockEnd = block + std::min<qsizetype>(kBlock, end - block);
        const qsizetype found = findLineEnds(block, blockEnd, end, ends);
        for (qsizetype k = 0; k < found; ++k) {
            const char* const e = ends[k];
            // The LF of a CR LF ends the line; its CR is no part of it.
            const char* const textEnd = (*e == '\n' && e > start && e[-1] == '\r') ? e - 1 : e;
            addLine(start, textEnd - start);
            start = e + 1;
        }
    }
    // Text after the last line end is a line of its own.
    if (start < end) addLine(start, end - start);
    return builder.finish();
}

}  // namespace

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
    const FileRead file = readRegularFile(path);
    if (!file) throw fileerror::readError(path, file.error);
    return split(file.bytes);
}

void save(const QString& path, const QStringList& lines) { writeFileAtomically(path, join(lines)); }

}  // namespace stringlist
