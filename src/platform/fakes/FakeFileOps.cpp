#include "FakeFileOps.h"

#include <new>

namespace {

// The fake stands for a process that dies, not for a machine that loses power: what a dead
// process wrote is in the page cache either way, so the real fsyncs are left out to keep the
// tests that repeat a save at every operation fast. Created as the real layer creates: never
// over an existing file, never through a link, with the same mode.
int createFile(const QString& path, const QByteArray& content, const QString& replacing) {
    return createFileWithMode(path, content, newFileMode(replacing), false);
}

}  // namespace

void FakeFileOps::inject(int operation, Fault f, int error) {
    faultAt = operation;
    fault = f;
    faultError = error;
}

void FakeFileOps::clearFault() {
    faultAt = 0;
    fault = Fault::None;
}

void FakeFileOps::resetCount() {
    operations = 0;
    entries.clear();
}

FakeFileOps::Outcome FakeFileOps::next(const QString& entry) {
    ++operations;
    entries.append(entry);
    if (fault == Fault::None || faultAt <= 0) return Outcome::Run;
    if (operations == faultAt) {
        switch (fault) {
            case Fault::OutOfMemory:
                throw std::bad_alloc();
            case Fault::Stop:
                return Outcome::Stop;
            case Fault::FailOnce:
            case Fault::FailFromThenOn:
                return Outcome::Fail;
            case Fault::None:
                break;
        }
    }
    if (fault == Fault::FailFromThenOn && operations > faultAt) return Outcome::Fail;
    return Outcome::Run;
}

FileRead FakeFileOps::read(const QString& path, qint64 limit) {
    switch (next(QStringLiteral("read ") + path)) {
        case Outcome::Run:
            return FileOps::real().read(path, limit);
        case Outcome::Fail:
            return {{}, faultError};
        case Outcome::Stop:
            break;
    }
    throw Stopped{operations};
}

FileResult FakeFileOps::create(const QString& path, const QByteArray& content,
                               const QString& replacing) {
    switch (next(QStringLiteral("write ") + path)) {
        case Outcome::Run:
            return {createFile(path, content, replacing)};
        case Outcome::Fail:
            createFile(path, content.left(content.size() / 2), replacing);
            return {faultError};
        case Outcome::Stop:
            break;
    }
    createFile(path, content.left(content.size() / 2), replacing);
    throw Stopped{operations};
}

FileResult FakeFileOps::rename(const QString& from, const QString& to) {
    switch (next(QStringLiteral("rename ") + from + QStringLiteral(" -> ") + to)) {
        case Outcome::Run:
            return FileOps::real().rename(from, to);
        case Outcome::Fail:
            return {faultError};
        case Outcome::Stop:
            break;
    }
    throw Stopped{operations};
}

FileResult FakeFileOps::remove(const QString& path) {
    switch (next(QStringLiteral("remove ") + path)) {
        case Outcome::Run:
            return FileOps::real().remove(path);
        case Outcome::Fail:
            return {faultError};
        case Outcome::Stop:
            break;
    }
    throw Stopped{operations};
}

bool FakeFileOps::exists(const QString& path) {
    switch (next(QStringLiteral("exists ") + path)) {
        case Outcome::Run:
            return FileOps::real().exists(path);
        case Outcome::Fail:
            return false;
        case Outcome::Stop:
            break;
    }
    throw Stopped{operations};
}

FileResult FakeFileOps::syncFolder(const QString& folder) {
    switch (next(QStringLiteral("sync ") + folder)) {
        case Outcome::Run:
            return FileOps::real().exists(folder) ? FileResult{} : FileResult{ENOENT};
        case Outcome::Fail:
            return {faultError};
        case Outcome::Stop:
            break;
    }
    throw Stopped{operations};
}

QStringList FakeFileOps::list(const QString& folder) {
    switch (next(QStringLiteral("list ") + folder)) {
        case Outcome::Run:
            return FileOps::real().list(folder);
        case Outcome::Fail:
            return {};
        case Outcome::Stop:
            break;
    }
    throw Stopped{operations};
}
