#include "FileOps.h"

#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

class RealFileOps final : public FileOps {
public:
    std::optional<QByteArray> read(const QString& path) override {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) return std::nullopt;
        return bytes;
    }

    bool writeDurably(const QString& path, const QByteArray& content) override {
        const QByteArray name = QFile::encodeName(path);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) return false;
        const char* p = content.constData();
        qsizetype left = content.size();
        bool ok = true;
        while (left > 0) {
            const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ok = false;
                break;
            }
            p += n;
            left -= n;
        }
        if (ok && ::fsync(fd) != 0) ok = false;
        if (::close(fd) != 0) ok = false;
        return ok;
    }

    bool rename(const QString& from, const QString& to) override {
        return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) ==
               0;
    }

    bool remove(const QString& path) override {
        return ::unlink(QFile::encodeName(path).constData()) == 0;
    }

    bool exists(const QString& path) override { return QFileInfo::exists(path); }

    bool syncFolder(const QString& folder) override { return ::syncFolder(folder); }

    QStringList list(const QString& folder) override {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
};

}  // namespace

FileOps& FileOps::real() {
    static RealFileOps ops;
    return ops;
}
