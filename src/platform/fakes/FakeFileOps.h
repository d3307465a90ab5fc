#pragma once

#include "platform/core/FileOps.h"

#include <QStringList>

// A file layer over the real file system that counts its operations and can fail or stop at a
// chosen one, to show that an interruption anywhere leaves a consistent set of files.
class FakeFileOps : public FileOps {
public:
    // Thrown by a stopped operation: it stands for the process dying there, so nothing after it
    // runs. Deliberately not a std::exception, so no ordinary handler catches it.
    struct Stopped {
        int operation;
    };

    enum class Fault {
        None,
        FailOnce,        // operation k fails, later ones succeed
        FailFromThenOn,  // operation k and every later one fail
        Stop,            // operation k throws Stopped
        OutOfMemory,     // operation k throws std::bad_alloc, as an allocation there would
    };

    // Operations are counted from 1; a failed one reports error (EIO unless told). A failed or
    // stopped write leaves the first half of the content in the file, as a write cut short
    // would. Writes and folder syncs do not fsync: the fake stands for a process that dies, not
    // for a machine that loses power.
    void inject(int operation, Fault fault, int error = EIO);
    void clearFault();
    void resetCount();

    int count() const { return operations; }
    // One line per operation: "write /path", "rename /a -> /b", ...
    const QStringList& log() const { return entries; }

    FileRead read(const QString& path, qint64 limit) override;
    FileResult create(const QString& path, const QByteArray& content,
                      const QString& replacing) override;
    FileResult rename(const QString& from, const QString& to) override;
    FileResult remove(const QString& path) override;
    bool exists(const QString& path) override;
    FileResult syncFolder(const QString& folder) override;
    QStringList list(const QString& folder) override;

private:
    enum class Outcome { Run, Fail, Stop };
    Outcome next(const QString& entry);

    int operations = 0;
    int faultAt = 0;
    Fault fault = Fault::None;
    int faultError = EIO;
    QStringList entries;
};
