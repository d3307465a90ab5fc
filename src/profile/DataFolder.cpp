#include "DataFolder.h"

#include "platform/AtomicFile.h"
#include "platform/PlatformError.h"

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

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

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
    QDir dir;
    dir.mkdir(path);
    dir.mkdir(path + u'/' + acquaintanceFolder);
    dir.mkdir(path + u'/' + reminderFolder);
    for (const QString& name : reminderFiles())
        createEmpty(path, path + u'/' + reminderFolder, name);
    for (const QString& name : acquaintanceFiles())
        createEmpty(path, path + u'/' + acquaintanceFolder, name);
}

}  // namespace datafolder
