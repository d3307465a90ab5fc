#include "DataFolder.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/ColumnTable.h"
#include "platform/core/FileError.h"
#include "platform/core/FileOps.h"
#include "platform/core/IniFile.h"
#include "platform/core/PlatformError.h"

#include "platform/core/TableFiles.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace datafolder {

const QStringList& reminderFiles() {
    static const QStringList files = tablefiles::names(tablefiles::reminders());
    return files;
}

const QStringList& acquaintanceFiles() {
    static const QStringList files = tablefiles::names(tablefiles::acquaintances());
    return files;
}

namespace {

bool hasControlCharacter(const QString& text) {
    for (char32_t c : text.toUcs4())
        if (QChar::category(c) == QChar::Other_Control || c == 0x2028 || c == 0x2029) return true;
    return false;
}

}  // namespace

FolderText checkFolderText(const QString& text, const QString& homePath) {
    FolderText result{text, QString()};
    QString& path = result.path;
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    if (path.trimmed().isEmpty())
        result.refusal = QStringLiteral(
            u"Nie je zadaná žiadna cesta. Zadajte priečinok, kde sa majú odkladať súbory.");
    else if (hasControlCharacter(path))
        result.refusal = QStringLiteral(
            u"Cesta nesmie obsahovať zalomenie riadka ani iné riadiace znaky. Zadajte inú!");
    else if (!QDir::isAbsolutePath(path))
        result.refusal =
            QStringLiteral(
                u"Zadajte úplnú cestu k priečinku, ktorá začína znakom „/“, napríklad „%1“.")
                .arg(homePath + QStringLiteral(u"/Tolvena"));
    return result;
}

QString shown(const QString& path) {
    return shortenForMessage(QDir::toNativeSeparators(path), fileerror::shownLength);
}

FolderText checkTypedFolder(const QString& text) { return checkFolderText(text, QDir::homePath()); }

QString proposedFolder(const QString& documents) {
    // Without a documents folder (none known, or not made yet) the home folder takes the place of
    // the system drive, so that the proposal can be created as it stands.
    const QString base =
        documents.isEmpty() || !QFileInfo(documents).isDir() ? QDir::homePath() : documents;
    return base + QStringLiteral(u"/Tolvena");
}

QString cleaned(const QString& path) { return QDir::cleanPath(path); }

bool sameFolder(const QString& a, const QString& b) { return cleaned(a) == cleaned(b); }

bool exists(const QString& path) { return QFileInfo::exists(path); }

bool holdsTables(const QString& path) {
    return QFileInfo(path + u'/' + reminderFolder).isDir() &&
           QFileInfo(path + u'/' + acquaintanceFolder).isDir();
}

namespace {

// Why a folder could not be made, said so that the user can act on it.
QString whyNotMade(const QString& folder) {
    const QFileInfo parent(QFileInfo(folder).absolutePath());
    if (!parent.exists())
        return QStringLiteral(u"priečinok „%1“ neexistuje").arg(shown(parent.filePath()));
    if (!parent.isDir())
        return QStringLiteral(u"„%1“ nie je priečinok").arg(shown(parent.filePath()));
    if (!parent.isWritable())
        return QStringLiteral(u"do priečinka „%1“ nemáte prístup na zápis")
            .arg(shown(parent.filePath()));
    if (QFileInfo::exists(folder))
        return QStringLiteral(u"„%1“ nie je priečinok").arg(shown(folder));
    return QStringLiteral(u"priečinok „%1“ sa nepodarilo vytvoriť").arg(shown(folder));
}

void createEmpty(const QString& root, const QString& folder, const QString& name) {
    const QString path = folder + u'/' + name;
    if (!QFileInfo(folder).isDir()) {
        const QString reason = whyNotMade(QFileInfo(root).isDir() ? folder : root);
        throw PlatformError(
            QStringLiteral(u"Súbor „%1“ sa nedá vytvoriť: %2.").arg(shown(path), reason));
    }
    writeFileAtomically(path, QByteArray());
}

}  // namespace

void create(const QString& path) {
    // One level each: a missing parent is not made up, it is named in the error instead.
    makeFolder(path);
    makeFolder(path + u'/' + acquaintanceFolder);
    makeFolder(path + u'/' + reminderFolder);
    for (const QString& name : reminderFiles())
        createEmpty(path, path + u'/' + reminderFolder, name);
    for (const QString& name : acquaintanceFiles())
        createEmpty(path, path + u'/' + acquaintanceFolder, name);
}

namespace {

// The files a move may have left in one of its new folders, its own and those of an unfinished
// save: nothing else is ever removed from there.
QStringList ownFiles(const QStringList& tableFiles) {
    QStringList names;
    for (const QString& name : tableFiles) names << name << name + QStringLiteral(".new");
    names << ColumnTable::markerName() << ColumnTable::markerName() + QStringLiteral(".tmp");
    return names;
}

bool isPlainFile(const QFileInfo& info) { return info.isFile() && !info.isSymLink(); }
bool isPlainFolder(const QFileInfo& info) { return info.isDir() && !info.isSymLink(); }

QFileInfoList entriesOf(const QString& folder) {
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
}

bool sameExistingFolder(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// The marker goes, and with it the folder, only once nothing else is left in it: a folder with
// anything more stays marked as what it is.
void removeMarkerWhenAlone(const QString& to, FileOps& ops) {
    const QFileInfoList left = entriesOf(to);
    if (left.size() == 1 && left.first().fileName() == moveMarker)
        ops.remove(to + u'/' + moveMarker);
    QDir().rmdir(to);
}

// Removes the move's own files from `to` and its table folders, the marker last, so that a
// removal cut short still leaves a marked folder; then the folders, where empty. True when
// nothing of `to` is left.
bool removeMovesFiles(const QString& to, FileOps& ops) {
    const auto removeOwn = [&](const QString& folder, const QStringList& names) {
        for (const QString& name : ops.list(folder))
            if (names.contains(name)) ops.remove(folder + u'/' + name);
        QDir().rmdir(folder);
    };
    removeOwn(to + u'/' + reminderFolder, ownFiles(reminderFiles()));
    removeOwn(to + u'/' + acquaintanceFolder, ownFiles(acquaintanceFiles()));
    for (const QString& name : ops.list(to))
        if (name == settingsFile || isTemporaryOf(settingsFile, name)) ops.remove(to + u'/' + name);
    removeMarkerWhenAlone(to, ops);
    return !QFileInfo::exists(to);
}

// The folder a note names, or empty when it names none (a note cut short has no line end).
QString notedFolder(const QString& folder, FileOps& ops) {
    // A note holds one path; anything longer is none of ours.
    const FileRead note = ops.read(folder + u'/' + moveNote, 64 * 1024);
    if (!note || !note.bytes.endsWith('\n')) return QString();
    const QString path = QString::fromUtf8(note.bytes.chopped(1));
    return QDir::isAbsolutePath(path) ? path : QString();
}

// The folders a move made, deepest last, and the one way to take them back.
struct MadeFolders {
    QStringList folders;

    bool make(const QString& folder) {
        if (!makeFolder(folder)) return false;
        folders.append(folder);
        return true;
    }

    // Removes the move's files from the folders it made and those folders, the marker last;
    // true when nothing of them is left.
    bool undo(const QString& root, FileOps& ops) {
        const QString reminders = root + u'/' + reminderFolder;
        const QString acquaintances = root + u'/' + acquaintanceFolder;
        bool gone = true;
        for (auto it = folders.crbegin(); it != folders.crend(); ++it) {
            QStringList names;
            if (*it == reminders) names = ownFiles(reminderFiles());
            if (*it == acquaintances) names = ownFiles(acquaintanceFiles());
            if (*it == root) names = {settingsFile};
            for (const QString& name : names)
                if (ops.exists(*it + u'/' + name)) ops.remove(*it + u'/' + name);
            if (*it == root)
                removeMarkerWhenAlone(root, ops);
            else
                QDir().rmdir(*it);
            if (QFileInfo::exists(*it)) gone = false;
        }
        folders.clear();
        return gone;
    }
};

// The message of a move that did not happen, after what it made is taken back. The note goes
// with the new folder; while something of that is left, it stays for the next start.
QString notMoved(const PlatformError& error, const QString& from, const QString& to,
                 MadeFolders& made, FileOps& ops) {
    const bool cleared = made.undo(to, ops);
    if (cleared) ops.remove(from + u'/' + moveNote);
    QString text = error.message() + QStringLiteral(
                                         u"\n\nPriečinok s údajmi sa nepresunul, "
                                         u"údaje zostávajú v „%1“.")
                                         .arg(shown(from));
    if (cleared)
        text += QStringLiteral(
                    u" Čo sa v „%1“ stihlo vytvoriť, bolo odstránené, takže tú "
                    u"istú cestu môžete zadať znova.")
                    .arg(shown(to));
    else
        text += QStringLiteral(
                    u" Priečinok „%1“ sa nepodarilo celý odstrániť; zmažte ho "
                    u"ručne alebo zadajte inú cestu.")
                    .arg(shown(to));
    return text;
}

void requireFolder(const QString& root, const QString& folder) {
    if (QFileInfo(folder).isDir()) return;
    throw PlatformError(
        QStringLiteral(u"Priečinok „%1“ sa nedá vytvoriť: %2.")
            .arg(shown(folder), whyNotMade(QFileInfo(root).isDir() ? folder : root)));
}

// fsync of a folder the move made or wrote into: until it is durable, a power loss may take
// what is in it back.
void syncMade(const QString& folder, FileOps& ops) {
    if (const FileResult synced = ops.syncFolder(folder); !synced)
        throw PlatformError(fileerror::withCause(
            QStringLiteral(u"Priečinok „%1“ sa nepodarilo zapísať na disk.").arg(shown(folder)),
            synced.error));
}

}  // namespace

bool isUnfinishedMove(const QString& folder, const QString& inForce) {
    const QFileInfo root(folder);
    if (!isPlainFolder(root) || sameExistingFolder(folder, inForce)) return false;
    if (!isPlainFile(QFileInfo(folder + u'/' + moveMarker))) return false;
    for (const QFileInfo& entry : entriesOf(folder)) {
        const QString name = entry.fileName();
        QStringList own;
        if (name == reminderFolder) own = ownFiles(reminderFiles());
        if (name == acquaintanceFolder) own = ownFiles(acquaintanceFiles());
        if (!own.isEmpty()) {
            if (!isPlainFolder(entry)) return false;
            for (const QFileInfo& file : entriesOf(entry.filePath()))
                if (!isPlainFile(file) || !own.contains(file.fileName())) return false;
            continue;
        }
        const bool ownName =
            name == moveMarker || name == settingsFile || isTemporaryOf(settingsFile, name);
        if (!ownName || !isPlainFile(entry)) return false;
    }
    return true;
}

void settleUnfinishedMove(const QString& inForce, FileOps* fileOps) {
    FileOps& ops = fileOps ? *fileOps : FileOps::real();
    if (inForce.isEmpty()) return;
    // Recorded, so whole: only the marker's removal was cut short.
    if (ops.exists(inForce + u'/' + moveMarker)) {
        ops.remove(inForce + u'/' + moveMarker);
        ops.syncFolder(inForce);
    }
    if (!ops.exists(inForce + u'/' + moveNote)) return;
    const QString target = notedFolder(inForce, ops);
    if (!target.isEmpty() && !sameExistingFolder(target, inForce)) {
        if (isUnfinishedMove(target, inForce)) {
            // Kept for the next start while something of the folder is left.
            if (!removeMovesFiles(target, ops)) return;
        } else if (isPlainFolder(QFileInfo(target)) && entriesOf(target).isEmpty()) {
            // Made, but cut off before its marker was written.
            QDir().rmdir(target);
        }
        ops.syncFolder(QFileInfo(target).absolutePath());
    }
    ops.remove(inForce + u'/' + moveNote);
}

MoveResult move(const QString from, const QString to, const MoveSteps& steps, FileOps& ops) {
    // What a move cut short left here is the move's own, and in the way of this one.
    if (isUnfinishedMove(to, from) && !removeMovesFiles(to, ops))
        throw PlatformError(
            QStringLiteral(u"Priečinok „%1“ zostal po nedokončenom presune a nepodarilo sa ho "
                           u"odstrániť. Zmažte ho ručne alebo zadajte inú cestu.")
                .arg(shown(to)));
    // For the next start, should this move be cut short; without it (a folder that cannot be
    // written) the same path can still be typed again.
    const QString notePath = from + u'/' + moveNote;
    ops.remove(notePath);
    if (ops.create(notePath, to.toUtf8() + '\n', QString())) ops.syncFolder(from);

    MadeFolders made;
    try {
        // One level each: a missing parent is named in the error, not made up.
        if (made.make(to)) {
            const QString marker = to + u'/' + moveMarker;
            if (const FileResult marked = ops.create(marker, QByteArray(), QString()); !marked)
                throw fileerror::writeError(marker, marked.error);
        }
        made.make(to + u'/' + acquaintanceFolder);
        made.make(to + u'/' + reminderFolder);
        requireFolder(to, to + u'/' + reminderFolder);
        requireFolder(to, to + u'/' + acquaintanceFolder);
        steps.writeTables(to);
        IniFile settings(to + u'/' + settingsFile, &ops);
        steps.writeSettings(settings);
        // Every folder the move made, and the one that holds the new folder, is durable before
        // the record names it.
        syncMade(to + u'/' + reminderFolder, ops);
        syncMade(to + u'/' + acquaintanceFolder, ops);
        syncMade(to, ops);
        syncMade(QFileInfo(to).absolutePath(), ops);
    } catch (const PlatformError& error) {
        throw PlatformError(notMoved(error, from, to, made, ops));
    }

    MoveResult result;
    // The commit point: the store file's rename. Until it, the next start finds the old folder
    // whole; from it on, the new one.
    try {
        steps.recordFolder(to);
    } catch (const PlatformError& error) {
        std::optional<QString> recorded;
        try {
            recorded = steps.recordedFolder();
        } catch (const PlatformError&) {
        }
        if (!recorded) {
            // Either folder may be the one named: both stay, marked and noted as they are, for
            // the next start to settle.
            throw PlatformError(
                error.message() +
                QStringLiteral(u"\n\nNedá sa zistiť, či sa nová cesta zapísala. Tolvena zatiaľ "
                               u"používa „%1“. Pri ďalšom spustení použije ten priečinok, "
                               u"ktorý je zapísaný; ak to bude „%1“, nedokončený „%2“ sa "
                               u"odstráni.")
                    .arg(shown(from), shown(to)));
        }
        if (*recorded != to) throw PlatformError(notMoved(error, from, to, made, ops));
        // Replaced but maybe not durable: a power loss may bring back the record of the old
        // folder, so its files stay.
        result.oldFolderLeft = true;
        result.recordUnsure =
            error.message() +
            QStringLiteral(
                u"\n\nPriečinok s údajmi sa napriek tomu presunul: Tolvena už používa "
                u"„%1“. Zápis novej cesty sa však možno nedostal na disk, preto "
                u"súbory v „%2“ zostávajú: keby sa počítač vypol skôr, ako sa zápis "
                u"uloží, Tolvena sa pri ďalšom spustení otvorí s nimi. Keď Tolvena po "
                u"ďalšom spustení použije „%1“, môžete „%2“ zmazať ručne.")
                .arg(shown(to), shown(from));
    }
    // Recorded: the marker and the note have done their work. What of them stays is settled at
    // the next start.
    ops.remove(notePath);
    ops.remove(to + u'/' + moveMarker);
    ops.syncFolder(to);
    steps.takeUp(to);
    if (!result.recordUnsure.isEmpty()) return result;

    // Only the program's own files go; whatever else the user keeps there stays, and with it
    // the folder.
    const auto removeFiles = [&](const QString& folder, const QStringList& names) {
        for (const QString& name : names) ops.remove(folder + u'/' + name);
    };
    removeFiles(from, {settingsFile});
    removeFiles(from + u'/' + reminderFolder, reminderFiles());
    removeFiles(from + u'/' + acquaintanceFolder, acquaintanceFiles());
    QDir().rmdir(from + u'/' + acquaintanceFolder);
    QDir().rmdir(from + u'/' + reminderFolder);
    QDir().rmdir(from);
    result.oldFolderLeft = QFileInfo::exists(from);
    return result;
}

}  // namespace datafolder
