#include "StringList.h"

#include "AtomicFile.h"
#include "Cp1250.h"
#include "FileError.h"
#include "FileOps.h"
#include "PlatformError.h"

#include <QFile>
#include <QHash>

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
// last break is one more. Counted without branches, so that a large file costs one fast pass.
qsizetype countLines(const char* data, qsizetype n) {
    if (n == 0) return 0;
    qsizetype count = 0;
    for (qsizetype i = 0; i + 1 < n; ++i)
        count += (data[i] == '\n') | ((data[i] == '\r') & (data[i + 1] != '\n'));
    return count + 1;  // the last byte ends a line, or text runs up to the end: one line either way
}

QStringList splitCounted(const char* data, qsizetype n, qsizetype count) {
    QStringList lines;
    lines.reserve(count);
    ValuePool pool;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            lines.append(pool.take(QByteArrayView(data + start, i - start)));
            i += (c == '\r' && i + 1 < n && data[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n) lines.append(pool.take(QByteArrayView(data + start, n - start)));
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
