#include "StringList.h"

#include "AtomicFile.h"
#include "Cp1250.h"
#include "FileError.h"
#include "FileOps.h"
#include "PlatformError.h"

#include <QFile>
#include <QHash>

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

}  // namespace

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
