#include "StringList.h"

#include "AtomicFile.h"
#include "Cp1250.h"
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

}  // namespace

QStringList split(const QByteArray& fileBytes) {
    const char* data = fileBytes.constData();
    const qsizetype n = fileBytes.size();
    // One pass to count the lines, so that the list is allocated once. Counted without branches
    // on LF alone, which every usual file ends its lines with; a file of lone CRs grows the list.
    qsizetype count = 0;
    for (qsizetype i = 0; i < n; ++i) count += data[i] == '\n';
    if (n > 0 && data[n - 1] != '\n') ++count;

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

QByteArray join(const QStringList& lines) {
    // A line break inside a value would shift every later record of the column against the
    // other columns, so it is written as a blank.
    return cp1250::encodeLines(lines);
}

QStringList load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PlatformError(QStringLiteral(u"Súbor „%1“ sa nedá načítať.").arg(path));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw PlatformError(QStringLiteral(u"Súbor „%1“ sa nedá načítať.").arg(path));
    return split(bytes);
}

void save(const QString& path, const QStringList& lines) { writeFileAtomically(path, join(lines)); }

}  // namespace stringlist
