#include "platform/core/FileError.h"

#include <cerrno>

namespace fileerror {

QString cause(int error) {
    switch (error) {
        case 0:
            return QString();
        case notRegularFile:
            return QStringLiteral(
                u"Nie je to obyčajný súbor (je to napríklad rúra alebo zariadenie).");
        case tooManyRecords:
            return QStringLiteral(u"Obsahuje viac ako 1 000 000 záznamov.");
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral(u"Na disku nie je miesto.");
        case EACCES:
        case EPERM:
            return QStringLiteral(u"Prístup bol odmietnutý.");
        case EIO:
            return QStringLiteral(u"Nastala chyba vstupu/výstupu.");
        case EROFS:
            return QStringLiteral(u"Súborový systém je len na čítanie.");
        case ENOENT:
            return QStringLiteral(u"Súbor alebo priečinok neexistuje.");
        case ENOTDIR:
            return QStringLiteral(u"Časť cesty nie je priečinok.");
        case EISDIR:
            return QStringLiteral(u"Je to priečinok, nie súbor.");
        case EEXIST:
        case ENOTEMPTY:
            return QStringLiteral(u"V ceste už stojí iný súbor.");
        case ELOOP:
            return QStringLiteral(u"Cesta vedie cez symbolický odkaz.");
        case ENAMETOOLONG:
            return QStringLiteral(u"Názov je príliš dlhý.");
        case EMFILE:
        case ENFILE:
            return QStringLiteral(u"Je otvorených príliš veľa súborov.");
        case EFBIG:
            return QStringLiteral(u"Súbor je príliš veľký.");
        case EBUSY:
        case ETXTBSY:
            return QStringLiteral(u"Súbor sa práve používa.");
        case ENOMEM:
            return QStringLiteral(u"Nie je dosť pamäte.");
        case EXDEV:
            return QStringLiteral(u"Súbor je na inom disku.");
        default:
            return QStringLiteral(u"Systémová chyba č. %1.").arg(error);
    }
}

QString withCause(const QString& text, int error) {
    const QString why = cause(error);
    return why.isEmpty() ? text : text + QLatin1Char(' ') + why;
}

PlatformError readError(const QString& path, int error) {
    return PlatformError(
        withCause(QStringLiteral(u"Súbor „%1“ sa nedá načítať.").arg(path), error));
}

PlatformError writeError(const QString& path, int error) {
    return PlatformError(
        withCause(QStringLiteral(u"Súbor „%1“ sa nedá zapísať.").arg(path), error));
}

}  // namespace fileerror
