#include "VCardReader.h"

#include "platform/core/Cp1250.h"
#include "platform/core/FileError.h"
#include "platform/core/FileOps.h"

#include <QByteArrayList>
#include <QDate>
#include <QFile>
#include <QStringDecoder>

#include <sys/stat.h>

namespace vcard {

namespace {

// ISO 8859-2 from 0xA0 on; below that it is ASCII and the C1 controls, as Latin-1 is. Older
// phones set to Central European write it; Qt's own converters know only Latin-1.
constexpr char16_t latin2High[96] = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7, 0x00A8, 0x0160, 0x015E, 0x0164,
    0x0179, 0x00AD, 0x017D, 0x017B, 0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102,
    0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170,
    0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3,
    0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

QString decodeLatin2(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out.append(QChar(b < 0xA0 ? char16_t(b) : latin2High[b - 0xA0]));
    }
    return out;
}

std::optional<QString> strictUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

// The text of a value in the charset its CHARSET names. Without one (the later versions are
// UTF-8 throughout) bytes that are no UTF-8 are taken as code page 1250, which a phone set to
// Slovak writes.
QString decodeText(const QByteArray& bytes, const QByteArray& charset) {
    const QByteArray name = charset.toUpper();
    if (name == "ISO-8859-2" || name == "ISO8859-2" || name == "LATIN2") return decodeLatin2(bytes);
    if (name == "WINDOWS-1250" || name == "CP1250" || name == "CP-1250")
        return cp1250::decode(bytes);
    if (name == "ISO-8859-1" || name == "ISO8859-1" || name == "LATIN1")
        return QString::fromLatin1(bytes);
    if (const auto text = strictUtf8(bytes)) return *text;
    return cp1250::decode(bytes);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

QByteArray decodeQuotedPrintable(const QByteArray& in) {
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '=' && i + 2 < in.size() && hexDigit(in[i + 1]) >= 0 &&
            hexDigit(in[i + 2]) >= 0) {
            out.append(char(hexDigit(in[i + 1]) * 16 + hexDigit(in[i + 2])));
            i += 2;
        } else if (in[i] == '=' && i + 1 == in.size()) {
            // A soft line break the joining of lines left at the very end.
        } else {
            out.append(in[i]);
        }
    }
    return out;
}

// The physical lines of the input, whatever ends them.
QByteArrayList physicalLines(const QByteArray& bytes) {
    QByteArrayList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.append(bytes.mid(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.append(bytes.mid(start));
    return lines;
}

// Where the property's name and parameters end: the first colon outside double quotes.
qsizetype headerEnd(const QByteArray& line) {
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == ':' && !quoted) return i;
    }
    return -1;
}

// Whether a logical line's property is quoted-printable, found as the line grows: its header is
// looked at once, so that a line of many continuations costs no more than its length.
struct HeaderScan {
    qsizetype scanned = 0;
    bool quoted = false;
    bool done = false;
    bool quotedPrintable = false;

    void more(const QByteArray& line) {
        for (; !done && scanned < line.size(); ++scanned) {
            if (line[scanned] == '"') quoted = !quoted;
            if (line[scanned] == ':' && !quoted) {
                done = true;
                quotedPrintable = line.left(scanned).toUpper().contains("QUOTED-PRINTABLE");
            }
        }
    }
};

// Logical lines: a line that starts with a blank or a tab continues the one before (without that
// blank), and a quoted-printable value that ends in "=" goes on in the next line.
QByteArrayList logicalLines(const QByteArray& bytes) {
    QByteArrayList out;
    HeaderScan header;
    bool softBreak = false;
    for (const QByteArray& line : physicalLines(bytes)) {
        if (!out.isEmpty() && softBreak) {
            out.last().chop(1);
            out.last().append(line);
        } else if (!out.isEmpty() && !line.isEmpty() && (line[0] == ' ' || line[0] == '\t')) {
            out.last().append(line.mid(1));
        } else {
            out.append(line);
            header = HeaderScan();
        }
        const QByteArray& current = out.last();
        header.more(current);
        softBreak = header.quotedPrintable && current.endsWith('=');
    }
    return out;
}

QByteArrayList splitOutsideQuotes(const QByteArray& text, char separator) {
    QByteArrayList parts;
    QByteArray part;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (c == separator && !quoted) {
            parts.append(part);
            part.clear();
        } else {
            part.append(c);
        }
    }
    parts.append(part);
    return parts;
}

struct Property {
    QByteArray name;  // upper case, without its group
    QByteArray encoding, charset, valueType, omitYear;
    QByteArray value;  // the raw bytes, transfer encoding undone
};

std::optional<Property> readProperty(const QByteArray& line) {
    const qsizetype end = headerEnd(line);
    if (end <= 0) return std::nullopt;
    const QByteArrayList header = splitOutsideQuotes(line.left(end), ';');
    Property p;
    p.name = header.first().trimmed().toUpper();
    if (const qsizetype dot = p.name.lastIndexOf('.'); dot >= 0) p.name = p.name.mid(dot + 1);
    for (qsizetype i = 1; i < header.size(); ++i) {
        const QByteArray& param = header[i];
        const qsizetype eq = param.indexOf('=');
        QByteArray key = (eq < 0 ? QByteArray() : param.left(eq)).trimmed().toUpper();
        QByteArray value = (eq < 0 ? param : param.mid(eq + 1)).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        const QByteArray upper = value.toUpper();
        // 2.1 lets a parameter stand without its name.
        if (key.isEmpty() && (upper == "QUOTED-PRINTABLE" || upper == "BASE64" || upper == "8BIT" ||
                              upper == "7BIT"))
            key = "ENCODING";
        if (key == "ENCODING") p.encoding = upper;
        if (key == "CHARSET") p.charset = value;
        if (key == "VALUE") p.valueType = upper;
        if (key == "X-APPLE-OMIT-YEAR") p.omitYear = value;
    }
    p.value = line.mid(end + 1);
    if (p.encoding == "QUOTED-PRINTABLE") p.value = decodeQuotedPrintable(p.value);
    return p;
}

// A text value's escapes undone: "\," "\;" "\\" and "\n" (either case) for a line break.
QString unescape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\\' || i + 1 == text.size()) {
            out.append(c);
            continue;
        }
        const QChar next = text.at(++i);
        out.append(next == u'n' || next == u'N' ? QChar(u'\n') : next);
    }
    return out;
}

// text split at each separator that is not escaped; the parts keep their escapes.
QStringList splitUnescaped(const QString& text, QChar separator) {
    QStringList parts;
    QString part;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size()) {
            part.append(c);
            part.append(text.at(++i));
        } else if (c == separator) {
            parts.append(part);
            part.clear();
        } else {
            part.append(c);
        }
    }
    parts.append(part);
    return parts;
}

// The components of a structured value, split at the semicolons that are not escaped.
QStringList components(const QString& text) { return splitUnescaped(text, u';'); }

// A list component ("Jana,Mária") as words.
QString listAsWords(const QString& component) {
    QStringList words;
    for (const QString& word : splitUnescaped(component, u','))
        if (const QString w = unescape(word).trimmed(); !w.isEmpty()) words.append(w);
    return words.join(u' ');
}

bool allDigits(QStringView text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

std::optional<Birthday> readBirthday(const QString& written, const Property& p) {
    if (p.valueType == "TEXT") return std::nullopt;
    QString text = written.trimmed();
    // A time of day after the date plays no part.
    if (const qsizetype t = text.indexOf(u'T', 0, Qt::CaseInsensitive); t >= 0) text.truncate(t);
    if (const qsizetype blank = text.indexOf(u' '); blank >= 0) text.truncate(blank);
    QString year, month, day;
    if (text.startsWith(u"--")) {
        const QString rest = text.mid(2).remove(u'-');
        if (rest.size() != 4 || text.size() > 7 || text.startsWith(u"---")) return std::nullopt;
        month = rest.left(2);
        day = rest.mid(2);
    } else {
        const QString digits = QString(text).remove(u'-');
        const bool dashed = text.size() == 10 && text[4] == u'-' && text[7] == u'-';
        if (digits.size() != 8 || (text.size() != 8 && !dashed)) return std::nullopt;
        year = digits.left(4);
        month = digits.mid(4, 2);
        day = digits.mid(6);
    }
    if (!allDigits(year.isEmpty() ? QStringLiteral("0") : year) || !allDigits(month) ||
        !allDigits(day))
        return std::nullopt;
    Birthday b;
    b.day = day.toInt();
    b.month = month.toInt();
    // A year that stands for none: iOS names the one it writes, and no calendar has a year 0.
    if (!year.isEmpty() && year.toInt() != 0 &&
        !(!p.omitYear.isEmpty() && p.omitYear == year.toLatin1()))
        b.year = year.toInt();
    const bool valid =
        b.year ? QDate::isValid(*b.year, b.month, b.day) : QDate::isValid(2000, b.month, b.day);
    if (!valid) return std::nullopt;
    return b;
}

struct CardBuilder {
    bool haveN = false, haveFN = false, haveBDAY = false;
    QString given, family;
    Card card;

    void take(const Property& p) {
        if (p.encoding == "BASE64" || p.encoding == "B") return;
        if (p.name == "N" && !haveN) {
            haveN = true;
            const QStringList parts = components(decodeText(p.value, p.charset));
            family = listAsWords(parts.value(0));
            given = listAsWords(parts.value(1));
            // Middle names belong to the first name, the way the editor takes a typed one.
            if (const QString more = listAsWords(parts.value(2)); !more.isEmpty())
                given = given.isEmpty() ? more : given + u' ' + more;
        } else if (p.name == "FN" && !haveFN) {
            haveFN = true;
            card.fullName = unescape(decodeText(p.value, p.charset)).trimmed();
        } else if (p.name == "BDAY" && !haveBDAY) {
            haveBDAY = true;
            const QString written = decodeText(p.value, p.charset).trimmed();
            card.birthday = readBirthday(written, p);
            if (!card.birthday)
                card.unreadableBirthday = written.isEmpty() ? QStringLiteral("?") : written;
        }
    }

    // Control characters in a name are no part of it (a tab, a stray NUL of a broken card).
    static QString withoutControls(QString text) {
        for (QChar& c : text)
            if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0)) c = u' ';
        return text.simplified();
    }

    Card finish() {
        given = withoutControls(given);
        family = withoutControls(family);
        card.fullName = withoutControls(card.fullName);
        if (!given.isEmpty() || !family.isEmpty()) {
            card.firstName = given;
            card.surname = family;
        } else {
            QStringList words = card.fullName.split(u' ', Qt::SkipEmptyParts);
            if (words.size() > 1) card.surname = words.takeLast();
            card.firstName = words.join(u' ');
        }
        if (card.fullName.isEmpty()) {
            card.fullName = card.firstName;
            if (!card.surname.isEmpty())
                card.fullName +=
                    (card.fullName.isEmpty() ? QString() : QStringLiteral(" ")) + card.surname;
        }
        return card;
    }
};

bool isBoundary(const Property& p, const char* which) {
    return p.name == which && p.value.trimmed().toUpper() == "VCARD";
}

// UTF-16 (with its byte order mark), which a few Windows programs write, as UTF-8.
QByteArray asUtf8(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                            : QStringDecoder::Utf16BE);
        return QString(decoder.decode(bytes.mid(2))).toUtf8();
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) return bytes.mid(3);
    return bytes;
}

}  // namespace

QList<Card> parse(const QByteArray& input) {
    QList<Card> cards;
    int depth = 0;
    CardBuilder builder;
    for (const QByteArray& line : logicalLines(asUtf8(input))) {
        const std::optional<Property> p = readProperty(line);
        if (!p) continue;
        if (isBoundary(*p, "BEGIN")) {
            // A card inside a card (2.1's AGENT) is someone else's: it is passed over.
            if (++depth == 1) builder = CardBuilder();
        } else if (isBoundary(*p, "END")) {
            if (depth == 0) continue;
            if (--depth == 0) cards.append(builder.finish());
        } else if (depth == 1) {
            builder.take(*p);
        }
    }
    if (depth > 0) cards.append(builder.finish());
    return cards;
}

FileCards readFile(const QString& path) {
    FileCards out;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // Looked at before it is opened: opening a FIFO could wake a writer waiting on the other end.
    if (::stat(name.constData(), &st) != 0) {
        out.error = fileerror::readError(path, errno).message();
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.error =
            fileerror::readError(path, S_ISDIR(st.st_mode) ? EISDIR : fileerror::notRegularFile)
                .message();
        return out;
    }
    if (st.st_size > maxFileBytes) {
        out.error =
            QStringLiteral(u"Súbor „%1“ je na súbor vizitiek príliš veľký (viac ako %2 MB).")
                .arg(path)
                .arg(maxFileBytes / (1024 * 1024));
        return out;
    }
    const FileRead read = readRegularFile(path, maxFileBytes);
    if (!read.ok()) {
        out.error =
            read.error == EFBIG
                ? QStringLiteral(u"Súbor „%1“ je na súbor vizitiek príliš veľký (viac ako %2 MB).")
                      .arg(path)
                      .arg(maxFileBytes / (1024 * 1024))
                : fileerror::readError(path, read.error).message();
        return out;
    }
    const QByteArray bytes = asUtf8(read.bytes);
    if (bytes.trimmed().isEmpty()) {
        out.error =
            QStringLiteral(u"Súbor „%1“ je prázdny, nie sú v ňom žiadne vizitky.").arg(path);
        return out;
    }
    QList<Card> cards = bytes.contains('\0') ? QList<Card>() : parse(bytes);
    if (cards.isEmpty()) {
        out.error = QStringLiteral(
                        u"Súbor „%1“ nie je súbor vizitiek vCard (.vcf): nie je v ňom žiadna "
                        u"vizitka.")
                        .arg(path);
        return out;
    }
    out.cards = std::move(cards);
    return out;
}

}  // namespace vcard
