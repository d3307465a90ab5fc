#pragma once

#include <QString>

// The per-user registry (HKEY_CURRENT_USER). Keys are full paths from the root with a leading
// backslash, e.g. "\Software\Kelborvandix\Tolvena 1.7"; key and value names match without regard
// to case. Writes throw PlatformError when they cannot be stored.
class Registry {
public:
    virtual ~Registry() = default;

    virtual bool keyExists(const QString& key) = 0;
    virtual void createKey(const QString& key) = 0;
    virtual bool valueExists(const QString& key, const QString& name) = 0;
    // A missing key or value reads as the empty text.
    virtual QString readString(const QString& key, const QString& name) = 0;
    // A missing value, or one that is not a 32-bit integer, reads as def.
    virtual qint32 readInteger(const QString& key, const QString& name, qint32 def) = 0;
    // Creates the key when missing.
    virtual void writeString(const QString& key, const QString& name, const QString& value) = 0;
    virtual void writeInteger(const QString& key, const QString& name, qint32 value) = 0;
    // Returns false when nothing was deleted.
    virtual bool deleteValue(const QString& key, const QString& name) = 0;
};

namespace regkeys {
inline const QString program = QStringLiteral(u"\\Software\\Kelborvandix\\Tolvena 1.7");
// The program key's values: the data folder, and whether the first-run welcome is still to come.
inline const QString pathValue = QStringLiteral(u"PATH");
inline const QString firstRunValue = QStringLiteral(u"FirstRun");
inline const QString run = QStringLiteral(u"\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
inline const QString shellFolders =
    QStringLiteral(u"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
inline const QString explorer =
    QStringLiteral(u"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer");
inline const QString runValue = QStringLiteral(u"vestranovac");
inline const QString personalValue = QStringLiteral(u"personal");
inline const QString logonUserValue = QStringLiteral(u"Logon User Name");
}  // namespace regkeys
