#pragma once

#include <QList>
#include <QString>

#include <utility>

// An INI (profile) file: "[section]" headers followed by key=value lines, CP1250 text. Section and
// key names match without regard to case. Nothing is cached: every read goes to the file and every
// write replaces the file atomically at once (rewriting what the file holds then, never a copy
// read earlier), creating file, section and key as needed; a write of the value the key already
// holds leaves the file untouched. A missing
// file, section or key reads as the default; so does an integer that is not a decimal number.
class FileOps;

class IniFile {
public:
    // ops: the file layer; nullptr for the real file system.
    explicit IniFile(QString path, FileOps* ops = nullptr);
    const QString& fileName() const { return path; }

    // The largest file read: the settings, the event file and the name-day calendar are a few
    // kB. One larger reads as missing and is never written over.
    static constexpr qint64 maxFileSize = 4 * 1024 * 1024;

    // Why the file is there but cannot be read, as a Slovak message naming it; empty when it
    // can be read or is not there. Its keys then read as their defaults.
    QString readProblem() const;

    QString readString(const QString& section, const QString& key, const QString& def) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    // Read as an integer with default def ? 1 : 0; any integer other than 0 is true.
    bool readBool(const QString& section, const QString& key, bool def) const;

    // Throw PlatformError naming the file and the cause when it cannot be written, or when it is
    // there but cannot be read (replacing it would lose every other key).
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);  // "1" or "0"

    // Several keys in one write of the file, in order, as the writes above one after another
    // would leave it: a failure cannot leave some of them written and the others not.
    struct Entry {
        QString section;
        QString key;
        QString value;
    };
    void writeStrings(const QList<Entry>& entries);

    // Every key=value of a section, in file order (used by the name-day calendar).
    QList<std::pair<QString, QString>> readSection(const QString& section) const;

    // Removes the temporaries of writes of this file that a crash cut short.
    void removeStrayTemporaries();

private:
    QString path;
    FileOps* ops;
};
