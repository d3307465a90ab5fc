#include "StringList.h"

#include "AtomicFile.h"
#include "Cp1250.h"
#include "FileError.h"
#include "FileOps.h"

namespace stringlist {

QStringList split(const QByteArray& fileBytes) {
    QStringList lines;
    const char* data = fileBytes.constData();
    const qsizetype n = fileBytes.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            lines.append(cp1250::decode(QByteArray(data + start, i - start)));
            i += (c == '\r' && i + 1 < n && data[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n) lines.append(cp1250::decode(QByteArray(data + start, n - start)));
    return lines;
}

std::optional<QStringList> split(const QByteArray& fileBytes, qsizetype maxLines) {
    const char* data = fileBytes.constData();
    const qsizetype n = fileBytes.size();
    qsizetype lines = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 == n || data[i + 1] != '\n'))) {
            if (++lines > maxLines) return std::nullopt;
        }
    }
    if (n > 0 && data[n - 1] != '\r' && data[n - 1] != '\n' && ++lines > maxLines)
        return std::nullopt;
    return split(fileBytes);
}

QByteArray join(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) {
        // A line break inside a value would shift every later record of the column against the
        // other columns, so it is written as a blank.
        QString value = line;
        value.replace(QLatin1Char('\r'), QLatin1Char(' '));
        value.replace(QLatin1Char('\n'), QLatin1Char(' '));
        out.append(cp1250::encode(value));
        out.append("\r\n", 2);
    }
    return out;
}

QStringList load(const QString& path) {
    const FileRead file = readRegularFile(path);
    if (!file) throw fileerror::readError(path, file.error);
    return split(file.bytes);
}

void save(const QString& path, const QStringList& lines) { writeFileAtomically(path, join(lines)); }

}  // namespace stringlist
