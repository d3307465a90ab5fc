#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The file operations that durable saves are built from. The real one goes to the file system; a
// test one can fail or stop after a chosen operation, to show that every interruption leaves a
// consistent set of files. Every operation returns false (or nullopt) on failure.
class FileOps {
public:
    virtual ~FileOps() = default;
    virtual std::optional<QByteArray> read(const QString& path) = 0;
    // Creates or truncates, writes, flushes and fsyncs.
    virtual bool writeDurably(const QString& path, const QByteArray& content) = 0;
    virtual bool rename(const QString& from, const QString& to) = 0;  // replaces `to`
    virtual bool remove(const QString& path) = 0;
    virtual bool exists(const QString& path) = 0;
    virtual bool syncFolder(const QString& folder) = 0;
    virtual QStringList list(const QString& folder) = 0;  // file names (not paths) in folder

    // The shared real file system.
    static FileOps& real();
};
