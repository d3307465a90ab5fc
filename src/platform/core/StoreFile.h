#pragma once

#include "platform/core/FileError.h"
#include "platform/core/PlatformError.h"
#include "platform/core/Registry.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class FileOps;

// The format of the registry's store file: "[key path]" lines, each followed by its values as
// "name=sz:text" or "name=dword:number", UTF-8, with every character that could be taken for the
// layout written as %XX (%uXXXX beyond U+00FF). Key paths and value names match without regard to
// case; every lookup is by a hash of the folded name, so a file of n values costs O(n) to read or
// write.
namespace storefile {

struct Value {
    QString name;
    bool isInteger = false;
    qint32 integer = 0;
    QString text;
};

struct Key {
    QString name;  // the path as first written, with one leading backslash and none at the end
    QList<Value> values;
};

class Store {
public:
    // Any bytes: lines that cannot be understood are passed over, as someone editing the file by
    // hand may leave them. A key or value that comes twice takes the later one.
    static Store parse(const QByteArray& bytes);
    QByteArray format() const;

    const QList<Key>& keys() const { return keyList; }
    const Key* key(const QString& path) const;
    // The key itself or one below it exists.
    bool hasKeyOrBelow(const QString& path) const;
    Key& ensureKey(const QString& path);
    const Value* value(const QString& key, const QString& name) const;
    // Creates the key when missing; a value that exists keeps the spelling of its name.
    void setValue(const QString& key, const Value& value);
    bool removeValue(const QString& key, const QString& name);

private:
    Key* findKey(const QString& path);
    void indexValues(qsizetype keyAt);

    QList<Key> keyList;
    QHash<QString, qsizetype> keyIndex;           // folded path -> keyList position
    QList<QHash<QString, qsizetype>> valueIndex;  // per key: folded name -> position
};

// A key path as compared: one leading backslash, none at the end, case folded.
QString normalKey(const QString& key);
// A key path as stored: one leading backslash, none at the end, spelling kept.
QString storedKeyName(const QString& key);

}  // namespace storefile

// The registry kept in the store file alone: every key and value lives there. Each call reads the
// file; each change replaces it whole and atomically. A file that is there but cannot be read is
// never written over: the change is refused with the reason.
class StoreFileRegistry : public Registry {
public:
    // ops: the file layer; nullptr for the real file system.
    explicit StoreFileRegistry(QString path, FileOps* ops = nullptr);

    // The largest store file read: it holds a folder path and a flag. One larger cannot be read
    // and is never written over.
    static constexpr qint64 maxFileSize = 4 * 1024 * 1024;

    bool keyExists(const QString& key) override;
    void createKey(const QString& key) override;
    bool valueExists(const QString& key, const QString& name) override;
    QString readString(const QString& key, const QString& name) override;
    qint32 readInteger(const QString& key, const QString& name, qint32 def) override;
    void writeString(const QString& key, const QString& name, const QString& value) override;
    void writeInteger(const QString& key, const QString& name, qint32 value) override;
    bool deleteValue(const QString& key, const QString& name) override;

    // The message of a failed write of the value called name.
    static PlatformError setFailed(const QString& name, const QString& reason);
    // The same for a write whose value is in place though its durability is not confirmed.
    static UnconfirmedWrite valueSetUnconfirmed(const QString& name, const QString& reason);

private:
    storefile::Store load() const;
    // message: what to say before the file layer's own words; empty keeps those alone.
    void save(const storefile::Store& store, const QString& message) const;
    void write(const QString& key, const storefile::Value& value);

    QString path;
    FileOps* ops;
};
