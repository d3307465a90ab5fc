#include "AtomicFile.h"

#include "PlatformError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

PlatformError writeError(const QString& path) {
    return PlatformError(QStringLiteral(u"Súbor „%1“ sa nedá zapísať.").arg(path));
}

}  // namespace

void writeFileAtomically(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    // Writing in place would leave a torn file after a crash; failing is better.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) throw writeError(path);
    if (file.write(content) != content.size() || !file.flush()) {
        file.cancelWriting();
        throw writeError(path);
    }
    // QSaveFile syncs on commit but ignores the result; an fsync error means the data may never
    // reach the disk, and a second fsync would falsely succeed, so it is checked once, here.
    if (::fsync(file.handle()) != 0) {
        file.cancelWriting();
        throw writeError(path);
    }
    if (!file.commit()) throw writeError(path);
    if (!syncFolder(QFileInfo(path).absolutePath())) throw writeError(path);
}

bool syncFolder(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int rc = ::fsync(fd);
    // Some file systems cannot sync a folder at all; their renames are as durable as they get.
    if (rc != 0 && (errno == EINVAL || errno == ENOTSUP)) rc = 0;
    const int closed = ::close(fd);
    return rc == 0 && closed == 0;
}
