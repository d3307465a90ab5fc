#pragma once

#include "platform/core/TableFiles.h"

#include <QString>
#include <QStringList>

#include <functional>

class FileOps;
class IniFile;

// The files of a data folder.
namespace datafolder {

// The names of tablefiles::reminders() and tablefiles::acquaintances().
const QStringList& reminderFiles();
const QStringList& acquaintanceFiles();

inline const QString& reminderFolder = tablefiles::reminderFolder;
inline const QString& acquaintanceFolder = tablefiles::acquaintanceFolder;
inline const QString settingsFile = QStringLiteral("vestrany.ini");

// A folder text, typed or recorded, as a data folder: the path with any trailing "/" removed, or
// the Slovak reason why it cannot be one (empty, relative, "~/..." which nothing here expands, a
// line break or another control character). Whether the folder exists is left to the caller.
struct FolderText {
    QString path;
    QString refusal;
    bool usable() const { return refusal.isEmpty(); }
};
FolderText checkFolderText(const QString& text, const QString& homePath);
// The same for a folder the user typed, with the user's home folder in the example.
FolderText checkTypedFolder(const QString& text);

// A path as the messages show it.
QString shown(const QString& path);
// The welcome's proposal: "Tolvena" in the documents folder, or in the home folder where there
// is none.
QString proposedFolder(const QString& documents);
QString cleaned(const QString& path);
bool sameFolder(const QString& a, const QString& b);
// Anything at path: a folder, a file, a link.
bool exists(const QString& path);
// The folder has both table folders in it.
bool holdsTables(const QString& path);

// Creates the folder path with its two table folders and the 24 empty column files. Throws
// PlatformError naming the first file that cannot be written; what was created before stays.
void create(const QString& path);

// What moving the data folder needs from the program, apart from the files themselves.
struct MoveSteps {
    // Writes both tables from memory into the data folder given, each as one set.
    std::function<void(const QString& dataPath)> writeTables;
    // Writes every setting into the settings file given.
    std::function<void(IniFile& settings)> writeSettings;
    // Records the data folder for the next start ("PATH").
    std::function<void(const QString& dataPath)> recordFolder;
    // The program takes up the data folder given, at once.
    std::function<void(const QString& dataPath)> takeUp;
};

enum class MoveResult { Moved, OldFolderLeft };

// Moves the data folder from `from` to `to`, which must not exist yet (its parent must). The
// tables and the settings are written into `to` from memory, `to` is recorded and taken up, and
// only then are the old folder's own files deleted and its folders removed where empty;
// OldFolderLeft when `from` could not be removed (other files in it, a file that could not be
// deleted). A failure before `to` is recorded removes what the move made in `to` and throws a
// PlatformError saying what failed and that the data stay in `from`; nothing else changes then.
// ops: the file layer for the deletions.
// The folders are taken by value: the steps change what the caller passed (the main window's
// DataPath, when the program takes up the new folder).
MoveResult move(QString from, QString to, const MoveSteps& steps, FileOps& ops);

}  // namespace datafolder
