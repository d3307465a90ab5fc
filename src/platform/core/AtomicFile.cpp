#include "platform/core/AtomicFile.h"

#include "platform/core/FileError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// "<name>.<8 letters or digits>.tmp": distinct per write, and recognisable for the clean-up.
constexpr int kRandomLength = 8;
const QString kTempSuffix = QStringLiteral(".tmp");

QString randomPart() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString out;
    for (int i = 0; i < kRandomLength; ++i)
        out += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return out;
}

}  // namespace

bool isTemporaryOf(const QString& fileName, const QString& candidate) {
    const qsizetype stem = fileName.size() + 1;
    if (candidate.size() != stem + kRandomLength + kTempSuffix.size()) return false;
    if (!candidate.startsWith(fileName + QLatin1Char('.')) || !candidate.endsWith(kTempSuffix))
        return false;
    for (qsizetype i = stem; i < stem + kRandomLength; ++i) {
        const char16_t c = candidate.at(i).unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

void writeFileAtomically(const QString& path, const QByteArray& content, FileOps* fileOps) {
    FileOps& ops = fileOps ? *fileOps : FileOps::real();
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    QString temp;
    FileResult created;
    // A name taken already (by a planted file, or by chance) is passed over for another.
    for (int attempt = 0; attempt < 5; ++attempt) {
        temp = folder + QLatin1Char('/') + info.fileName() + QLatin1Char('.') + randomPart() +
               kTempSuffix;
        created = ops.create(temp, content, path);
        if (created.error != EEXIST) break;
    }
    if (!created) {
        // A create that failed part-way may have left its file; it is this write's own.
        if (created.error != EEXIST) ops.remove(temp);
        throw fileerror::writeError(path, created.error);
    }
    if (const FileResult moved = ops.rename(temp, path); !moved) {
        ops.remove(temp);
        throw fileerror::writeError(path, moved.error);
    }
    // The new content is in place: only its durability is in doubt.
    if (const FileResult synced = ops.syncFolder(folder); !synced)
        throw fileerror::unconfirmedWrite(path, synced.error);
}

void removeStrayTemporaries(const QString& path, FileOps* fileOps) {
    FileOps& ops = fileOps ? *fileOps : FileOps::real();
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    for (const QString& name : ops.list(folder)) {
        if (isTemporaryOf(info.fileName(), name)) ops.remove(folder + QLatin1Char('/') + name);
    }
}

FileResult syncFolder(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {errno};
    int error = ::fsync(fd) == 0 ? 0 : errno;
    // Some file systems cannot sync a folder at all; their renames are as durable as they get.
    if (error == EINVAL || error == ENOTSUP) error = 0;
    if (::close(fd) != 0 && error == 0) error = errno;
    return {error};
}
