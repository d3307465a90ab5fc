#include "platform/core/FileOps.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/FileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

class RealFileOps final : public FileOps {
public:
    FileRead read(const QString& path, qint64 limit) override {
        return readRegularFile(path, limit);
    }
    bool readsFromAnyThread() const override { return true; }
    bool writesFromAnyThread() const override { return true; }

    FileResult create(const QString& path, const QByteArray& content,
                      const QString& replacing) override {
        return {createFileWithMode(path, content, newFileMode(replacing), true)};
    }

    FileResult rename(const QString& from, const QString& to) override {
        if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
            return {errno};
        return {};
    }

    FileResult remove(const QString& path) override {
        if (::unlink(QFile::encodeName(path).constData()) != 0) return {errno};
        return {};
    }

    bool exists(const QString& path) override { return QFileInfo::exists(path); }

    FileResult syncFolder(const QString& folder) override { return ::syncFolder(folder); }

    std::optional<FileStamp> stamp(const QString& path) override {
        // AT_STATX_FORCE_SYNC: a network file system would otherwise answer from attributes it
        // cached for up to a minute, and a change another machine made meanwhile would go unseen
        // (a read's open asks the server). Nothing changes for a local one.
        struct statx st {};
        constexpr unsigned wanted = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME;
        if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_STATX_FORCE_SYNC, wanted,
                    &st) != 0 ||
            (st.stx_mask & wanted) != wanted)
            return std::nullopt;
        timespec now{};
        if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return std::nullopt;
        const auto ns = [](qint64 seconds, qint64 nanoseconds) {
            return seconds * 1'000'000'000 + nanoseconds;
        };
        FileStamp s;
        s.device = (quint64(st.stx_dev_major) << 32) | st.stx_dev_minor;
        s.inode = st.stx_ino;
        s.size = static_cast<qint64>(st.stx_size);
        s.modifiedNs = ns(st.stx_mtime.tv_sec, st.stx_mtime.tv_nsec);
        s.changedNs = ns(st.stx_ctime.tv_sec, st.stx_ctime.tv_nsec);
        s.takenNs = ns(now.tv_sec, now.tv_nsec);
        return s;
    }

    QStringList list(const QString& folder) override {
        // Read straight from the folder: every load looks at it first, and QDir's listing, which
        // makes a file info for every entry, took longer than reading a small table.
        QStringList names;
        DIR* const dir = ::opendir(QFile::encodeName(folder).constData());
        if (!dir) return names;
        const int fd = ::dirfd(dir);
        while (const dirent* entry = ::readdir(dir)) {
            const char* const name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
            bool directory = entry->d_type == DT_DIR;
            if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
                // As a file it stands for, or for none (a link that leads nowhere).
                struct stat st {};
                directory = ::fstatat(fd, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
            }
            if (!directory) names.append(QFile::decodeName(name));
        }
        ::closedir(dir);
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace

FileOps& FileOps::real() {
    static RealFileOps ops;
    return ops;
}

unsigned newFileMode(const QString& replacing) {
    struct stat st {};
    // lstat: a link planted in the file's place lends it no mode.
    if (!replacing.isEmpty() && ::lstat(QFile::encodeName(replacing).constData(), &st) == 0 &&
        S_ISREG(st.st_mode))
        return st.st_mode & 0777;
    return 0600;
}

int createFileWithMode(const QString& path, const QByteArray& content, unsigned mode, bool sync) {
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL makes a planted file or link at this name a failure instead of a target. The umask
    // can only take bits away from 0600; fchmod then gives the file exactly its mode.
    const int fd =
        ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    int error = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 ? 0 : errno;
    const char* p = content.constData();
    qsizetype left = content.size();
    while (error == 0 && left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        p += n;
        left -= n;
    }
    if (error == 0 && sync && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    // The file is this call's own (it was created exclusively), so a failed one goes.
    if (error != 0) ::unlink(name.constData());
    return error;
}

FileResult makeFolder(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0) return {errno};
    // The umask may have taken the owner's own bits; only a folder made here is changed.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {errno};
    struct stat st {};
    int error = ::fstat(fd, &st) == 0 ? 0 : errno;
    if (error == 0 && (st.st_mode & 0777) != 0700 && ::fchmod(fd, 0700) != 0) error = errno;
    ::close(fd);
    return {error};
}

FileResult makeFolderPath(const QString& path) {
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(clean).isDir()) return {};
    const QString parent = QFileInfo(clean).absolutePath();
    if (parent != clean) {
        if (const FileResult up = makeFolderPath(parent); !up) return up;
    }
    const FileResult made = makeFolder(clean);
    if (made.error == EEXIST && QFileInfo(clean).isDir()) return {};  // made meanwhile
    return made;
}

FileRead readRegularFile(const QString& path, qint64 limit) {
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO without a writer, or some devices, would otherwise wait forever.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {{}, errno};
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {{}, errno};
    if (S_ISDIR(st.st_mode)) return {{}, EISDIR};
    if (!S_ISREG(st.st_mode)) return {{}, fileerror::notRegularFile};
    if (st.st_size > limit) return {{}, EFBIG};

    FileRead result;
    if (st.st_size > 0) {
        // Read straight into place: a table's files are read at every start.
        result.bytes.resize(static_cast<qsizetype>(st.st_size));
        qsizetype have = 0;
        while (have < result.bytes.size()) {
            const ssize_t n = ::read(fd, result.bytes.data() + have,
                                     static_cast<size_t>(result.bytes.size() - have));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return {{}, errno};
            if (n == 0) break;
            have += n;
        }
        result.bytes.truncate(have);
        if (have < st.st_size) return result;  // it shrank while it was read
    }
    // Whatever the file has beyond the size it had (it may be growing, or report no size).
    char chunk[64 * 1024];
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {{}, errno};
        if (n == 0) break;
        result.bytes.append(chunk, static_cast<qsizetype>(n));
        // A file that grows while it is read is held to the same limit.
        if (result.bytes.size() > limit) return {{}, EFBIG};
    }
    return result;
}
