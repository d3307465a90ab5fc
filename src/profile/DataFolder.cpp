#include "DataFolder.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/ColumnTable.h"
#include "platform/core/FileError.h"
#include "platform/core/FileOps.h"
#include "platform/core/IniFile.h"
#include "platform/core/PlatformError.h"

#include <QDir>
#include <QFileInfo>

namespace datafolder {

const QStringList& reminderFiles() {
    static const QStringList files{
        QStringLiteral("poz.dat"),   QStringLiteral("c.dat"),    QStringLiteral("aktivne.dat"),
        QStringLiteral("vyber.dat"), QStringLiteral("d.dat"),    QStringLiteral("d_m.dat"),
        QStringLiteral("m.dat"),     QStringLiteral("vt.dat"),   QStringLiteral("zvuk.dat"),
        QStringLiteral("ps.dat"),    QStringLiteral("cesty.dat")};
    return files;
}

const QStringList& acquaintanceFiles() {
    static const QStringList files{
        QStringLiteral("mena.dat"),    QStringLiteral("priezviska.dat"), QStringLiteral("dni.dat"),
        QStringLiteral("mesiace.dat"), QStringLiteral("v1.dat"),         QStringLiteral("v2.dat"),
        QStringLiteral("meniny.dat"),  QStringLiteral("postart.dat"),    QStringLiteral("cest.dat"),
        QStringLiteral("zvk.dat"),     QStringLiteral("men.dat"),        QStringLiteral("c1.dat"),
        QStringLiteral("c2.dat")};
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

namespace {

QString shown(const QString& path) {
    return shortenForMessage(QDir::toNativeSeparators(path), fileerror::shownLength);
}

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

// The folders a move made, deepest last, and the one way to take them back.
struct MadeFolders {
    QStringList folders;

    bool make(const QString& folder) {
        if (!makeFolder(folder)) return false;
        folders.append(folder);
        return true;
    }

    // Removes the move's files from the folders it made and those folders; true when nothing of
    // them is left.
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
            if (!QDir().rmdir(*it)) gone = false;
        }
        folders.clear();
        return gone;
    }
};

void requireFolder(const QString& root, const QString& folder) {
    if (QFileInfo(folder).isDir()) return;
    throw PlatformError(
        QStringLiteral(u"Priečinok „%1“ sa nedá vytvoriť: %2.")
            .arg(shown(folder), whyNotMade(QFileInfo(root).isDir() ? folder : root)));
}

}  // namespace

MoveResult move(const QString from, const QString to, const MoveSteps& steps, FileOps& ops) {
    MadeFolders made;
    try {
        // One level each: a missing parent is named in the error, not made up.
        made.make(to);
        made.make(to + u'/' + acquaintanceFolder);
        made.make(to + u'/' + reminderFolder);
        requireFolder(to, to + u'/' + reminderFolder);
        requireFolder(to, to + u'/' + acquaintanceFolder);
        steps.writeTables(to);
        IniFile settings(to + u'/' + settingsFile);
        steps.writeSettings(settings);
        // The commit point: until the new folder is recorded, the next start finds the old one
        // whole; once it is, the new one is whole.
        steps.recordFolder(to);
    } catch (const PlatformError& error) {
        const bool cleared = made.undo(to, ops);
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
        throw PlatformError(text);
    }
    steps.takeUp(to);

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
    return QFileInfo::exists(from) ? MoveResult::OldFolderLeft : MoveResult::Moved;
}

}  // namespace datafolder
