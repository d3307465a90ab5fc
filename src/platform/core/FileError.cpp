#include "platform/core/FileError.h"

#include <algorithm>
#include <cerrno>

namespace fileerror {

QString sizeText(qint64 bytes) {
    constexpr qint64 kB = 1024;
    constexpr qint64 MB = 1024 * kB;
    if (bytes >= MB && bytes % MB == 0) return QStringLiteral(u"%1 MB").arg(bytes / MB);
    if (bytes >= kB && bytes % kB == 0) return QStringLiteral(u"%1 kB").arg(bytes / kB);
    return QStringLiteral(u"%1 bajtov").arg(bytes);
}

QString cause(int error, qint64 limit) {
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
            if (limit >= 0)
                return QStringLiteral(
                           u"Súbor má viac ako %1, čo správny súbor tohto druhu nikdy "
                           u"nemá.")
                    .arg(sizeText(limit));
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

QString withCause(const QString& text, int error, qint64 limit) {
    const QString why = cause(error, limit);
    return why.isEmpty() ? text : text + QLatin1Char(' ') + why;
}

QString shown(const QString& text) { return shortenForMessage(text, shownLength); }

PlatformError readError(const QString& path, int error, qint64 limit) {
    return PlatformError(
        withCause(QStringLiteral(u"Súbor „%1“ sa nedá načítať.").arg(shown(path)), error, limit));
}

PlatformError writeError(const QString& path, int error) {
    return PlatformError(
        withCause(QStringLiteral(u"Súbor „%1“ sa nedá zapísať.").arg(shown(path)), error));
}

UnconfirmedWrite unconfirmedWrite(const QString& path, int error) {
    return UnconfirmedWrite(withCause(
        QStringLiteral(u"Nový obsah súboru „%1“ je zapísaný, ale nepodarilo sa potvrdiť, že je "
                       u"bezpečne uložený na disku; pri výpadku napájania by sa mohol stratiť.")
            .arg(shown(path)),
        error));
}

}  // namespace fileerror

QString shortenForMessage(const QString& text, qsizetype most) {
    if (text.size() <= most) return text;
    const QString mark = QStringLiteral(u"…");
    const qsizetype keep = std::max<qsizetype>(most - mark.size(), 0);
    qsizetype tail = keep / 3;
    qsizetype head = keep - tail;
    // A character beyond U+FFFF is two UTF-16 units: neither end may keep half of one.
    if (head > 0 && text.at(head - 1).isHighSurrogate()) --head;
    if (tail > 0 && text.at(text.size() - tail).isLowSurrogate()) --tail;
    return text.left(head) + mark + text.right(tail);
}
