#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <optional>

// The outcome of one file operation: 0 when it succeeded, else the errno of its failure (or one of
// the codes of FileError.h).
struct FileResult {
    int error = 0;
    bool ok() const { return error == 0; }
    explicit operator bool() const { return ok(); }
};

// The bytes of a file that was read, or why it could not be.
struct FileRead {
    QByteArray bytes;
    int error = 0;
    bool ok() const { return error == 0; }
    // Nothing is there: no such file, or a part of the path that is no folder.
    bool missing() const { return error == ENOENT || error == ENOTDIR; }
    explicit operator bool() const { return ok(); }
};

// Which file a path named at one moment and how it stood then: two equal stamps of a path mean
// that nothing wrote it, renamed another file onto it or changed its size in between, as far as
// the stamp's clock can tell. The change time counts as much as the rest: a sync engine gives a
// file the sender's modification time, but a write or a rename into place here always moves the
// change time, which no program can set.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;  // since the epoch
    qint64 changedNs = 0;
    // The system clock just after the stamp was taken; not part of what is compared.
    qint64 takenNs = 0;

    bool sameAs(const FileStamp& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modifiedNs == other.modifiedNs && changedNs == other.changedNs;
    }
};

// The file operations that durable saves are built from. The real one goes to the file system; a
// test one can fail or stop after a chosen operation, to show that every interruption leaves a
// consistent set of files.
class FileOps {
public:
    virtual ~FileOps() = default;
    // A whole regular file of at most limit bytes: a larger one is refused with EFBIG before any
    // of it is read, so that no file can take more memory than its kind may need. Anything else
    // (a FIFO, a device, a folder) is refused without waiting on it.
    virtual FileRead read(const QString& path, qint64 limit) = 0;
    // Creates path as a new file, never an existing one and never through a symbolic link (someone
    // else may write the folder), writes content, flushes and fsyncs it. Its permissions are those
    // of the regular file that `replacing` names, so that a file a save replaces keeps the mode
    // it had; without one (no such file, empty, a link) only its owner may read and write it,
    // 0600, whatever the umask: the data are personal.
    virtual FileResult create(const QString& path, const QByteArray& content,
                              const QString& replacing) = 0;
    virtual FileResult rename(const QString& from, const QString& to) = 0;  // replaces `to`
    virtual FileResult remove(const QString& path) = 0;  // a link itself, not what it points to
    virtual bool exists(const QString& path) = 0;
    virtual FileResult syncFolder(const QString& folder) = 0;
    virtual QStringList list(const QString& folder) = 0;  // file names (not paths) in folder
    // The stamp of the file path names now (following a link; on a network file system as its
    // server has it), or nothing when it cannot be told: the caller must then read the file.
    virtual std::optional<FileStamp> stamp(const QString& path) {
        (void)path;
        return std::nullopt;
    }

    // Whether read (and stamp) may be called from several threads at once.
    virtual bool readsFromAnyThread() const { return false; }
    // Whether create, rename and remove may be called from several threads at once.
    virtual bool writesFromAnyThread() const { return false; }

    // The shared real file system.
    static FileOps& real();
};

// The permission bits create gives a file that replaces the one named `replacing`.
unsigned newFileMode(const QString& replacing);

// Creates path as a file of that mode, never an existing one, never through a link, whatever the
// umask, and writes content; fsyncs it when sync is true. 0 or the errno of the failure; a file
// it made is removed again when it fails.
int createFileWithMode(const QString& path, const QByteArray& content, unsigned mode, bool sync);

// Creates one folder, that only its owner may enter (0700) whatever the umask; a folder that is
// there already, made by the person or by an earlier start, is left as it is (EEXIST).
FileResult makeFolder(const QString& path);
// The same for every missing folder of path, from the top down (0 when path is a folder).
FileResult makeFolderPath(const QString& path);

// Reads a whole regular file as FileOps::read does; a file larger than limit bytes is refused
// with EFBIG before it is read.
FileRead readRegularFile(const QString& path, qint64 limit);
