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

// Marks a folder that a move is making, inside it, from its creation until the move is recorded:
// a folder that holds it and nothing but the move's own files is a move's unfinished work.
inline const QString moveMarker = QStringLiteral(".tolvena-move");
// In the folder a move leaves: the path of the folder it is making (one line), so that the next
// start finds what a move cut short left behind.
inline const QString moveNote = QStringLiteral(".tolvena-move-to");

// What moving the data folder needs from the program, apart from the files themselves.
struct MoveSteps {
    // Writes both tables from memory into the data folder given, each as one set.
    std::function<void(const QString& dataPath)> writeTables;
    // Writes every setting into the settings file given.
    std::function<void(IniFile& settings)> writeSettings;
    // Records the data folder for the next start ("PATH").
    std::function<void(const QString& dataPath)> recordFolder;
    // Reads the data folder recorded for the next start back ("PATH"): after a failed record it
    // tells whether the store file was replaced all the same.
    std::function<QString()> recordedFolder;
    // The program takes up the data folder given, at once.
    std::function<void(const QString& dataPath)> takeUp;
};

struct MoveResult {
    // The old folder is still there: other files in it, a file that could not be deleted, or
    // its files kept because the record may not have reached the disk (recordUnsure).
    bool oldFolderLeft = false;
    // Not empty when the move was recorded but the record's sync failed: what to tell the user.
    // The new folder is whole and in use; the old one keeps its files.
    QString recordUnsure;
};

// Moves the data folder from `from` to `to`, which must not exist yet (its parent must), or be a
// move's unfinished work (isUnfinishedMove), which is cleared first. The tables and the settings
// are written into `to` from memory, the folders made durable, `to` is recorded and taken up, and
// only then are the old folder's own files deleted and its folders removed where empty.
//
// The replacing of the store file is the commit. A failure before it removes what the move made
// in `to` and throws a PlatformError saying what failed and that the data stay in `from`; nothing
// else changes then. A record whose store file was replaced but not synced is a move done
// (recordUnsure), which keeps the old files. A failed record that cannot be read back either
// leaves both folders for the next start to settle (settleUnfinishedMove) and throws.
// ops: the file layer for the markers, the syncs and the deletions.
// The folders are taken by value: the steps change what the caller passed (the main window's
// DataPath, when the program takes up the new folder).
MoveResult move(QString from, QString to, const MoveSteps& steps, FileOps& ops);

// Whether folder is what a move cut short left behind: a folder (not a link) that holds the move
// marker and nothing but the move's own files (the tables' files and their unfinished saves, the
// settings file and its temporaries). The folder in force never is one.
bool isUnfinishedMove(const QString& folder, const QString& inForce);

// At start, with the folder in force: ends what a move cut short left. A marker in that folder
// is a move that was recorded before its marker went: the marker goes. A note in it names the
// folder a move out of it was making: that folder goes when it is the move's unfinished work (or
// empty), then the note. Failures are passed over; what stays is tried again at the next start.
// Nothing that is not a move's own file inside a marked folder is ever removed.
void settleUnfinishedMove(const QString& inForce, FileOps* ops = nullptr);

}  // namespace datafolder
