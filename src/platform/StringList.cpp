#include "StringList.h"

#include "AtomicFile.h"
#include "Cp1250.h"
#include "FileError.h"
#include "FileOps.h"
#include "PlatformError.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <cstring>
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
// with a cheap hash, since every line of a file asks it once.
class SeenBytes {
public:
    // The number of bytes seen before, or nullopt.
    std::optional<std::uint32_t> find(QByteArrayView bytes) const {
        for (std::size_t i = slotOf(bytes);; i = (i + 1) & (kSlots - 1)) {
            const Entry& e = entries[i];
            if (!e.data) return std::nullopt;
            if (e.size == bytes.size() && std::memcmp(e.data, bytes.data(), e.size) == 0)
                return e.id;
        }
    }
    // Remembers bytes (not seen before) under id, while there is room.
    void add(QByteArrayView bytes, std::uint32_t id) {
        if (count >= Column::maxShared) return;
        std::size_t i = slotOf(bytes);
        while (entries[i].data) i = (i + 1) & (kSlots - 1);
        // An empty line has no bytes of its own to point at; any pointer but null marks the slot.
        entries[i] = {bytes.isEmpty() ? "" : bytes.data(), static_cast<std::uint32_t>(bytes.size()),
                      id};
        ++count;
    }

private:
    static_assert(Column::maxShared * 2 <= 2048);
    static constexpr std::size_t kSlots = 2048;  // never more than half full
    struct Entry {
        const char* data = nullptr;  // looks into the file's bytes
        std::uint32_t size = 0;
        std::uint32_t id = 0;
    };

    static std::size_t slotOf(QByteArrayView bytes) {
        // The first and the last eight bytes (fewer for a shorter line) and the length.
        std::uint64_t head = 0, tail = 0;
        const auto n = static_cast<std::size_t>(bytes.size());
        if (n > 0) std::memcpy(&head, bytes.data(), std::min<std::size_t>(n, 8));
        if (n > 8) std::memcpy(&tail, bytes.data() + n - 8, 8);
        const std::uint64_t h = (head * 0x9E3779B97F4A7C15ULL) ^ (tail * 0xC2B2AE3D27D4EB4FULL) ^ n;
        return static_cast<std::size_t>((h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ULL >> 53);
    }

    std::vector<Entry> entries = std::vector<Entry>(kSlots);
    qsizetype count = 0;
};

// The same lines as a column: a line whose bytes came before in the file takes the number of
// their text, without decoding them again.
Column splitColumnCounted(const char* data, qsizetype n, qsizetype count) {
    Column column;
    column.reserve(count);
    SeenBytes seen;
    QByteArrayView previous;
    std::uint32_t previousId = 0;
    const char* const end = data + n;
    const char* p = data;
    while (p < end) {
        const char* const e = lineEnd(p, end);
        const QByteArrayView bytes(p, e - p);
        if (bytes.size() > Column::maxSharedLength) {
            column.appendText(cp1250::decode(bytes));
        } else {
            // Many columns repeat one value line after line: the line before is asked first.
            std::optional<std::uint32_t> id;
            if (previous.data() && previous.size() == bytes.size() &&
                std::memcmp(previous.data(), bytes.data(),
                            static_cast<std::size_t>(bytes.size())) == 0)
                id = previousId;
            else
                id = seen.find(bytes);
            if (id) {
                column.appendNumber(*id);
            } else {
                id = column.appendText(cp1250::decode(bytes));
                seen.add(bytes, *id);
            }
            previous = bytes.isEmpty() ? QByteArrayView("") : bytes;
            previousId = *id;
        }
        if (e == end) break;
        p = e + ((*e == '\r' && e + 1 < end && e[1] == '\n') ? 2 : 1);
    }
    return column;
}

}  // namespace

std::optional<Column> splitColumn(const QByteArray& fileBytes, qsizetype maxLines) {
    const qsizetype n = fileBytes.size();
    const qsizetype count = countLines(fileBytes.constData(), n);
    if (count > maxLines) return std::nullopt;
    return splitColumnCounted(fileBytes.constData(), n, count);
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
