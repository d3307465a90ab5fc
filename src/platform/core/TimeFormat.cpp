#include "platform/core/TimeFormat.h"

#include <langinfo.h>

#include <array>

namespace {

// The composite conversions, spelled out so that the rest only deals with single fields.
QString expandPattern(const QString& pattern) {
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c != QLatin1Char('%') || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        qsizetype j = i + 1;
        // The E and O modifiers ask for alternative numerals or eras; the plain field is meant.
        if (pattern.at(j) == QLatin1Char('E') || pattern.at(j) == QLatin1Char('O')) {
            if (j + 1 >= pattern.size()) {
                out += pattern.mid(i);
                break;
            }
            ++j;
        }
        const QChar conv = pattern.at(j);
        if (conv == QLatin1Char('T'))
            out += QStringLiteral("%H:%M:%S");
        else if (conv == QLatin1Char('R'))
            out += QStringLiteral("%H:%M");
        else if (conv == QLatin1Char('r'))
            out += QStringLiteral("%I:%M:%S %p");
        else {
            out += QLatin1Char('%');
            out += conv;
        }
        i = j;
    }
    return out;
}

bool isHourConversion(QChar c) {
    return c == QLatin1Char('H') || c == QLatin1Char('k') || c == QLatin1Char('I') ||
           c == QLatin1Char('l');
}

QString twoDigits(int v, QChar pad) {
    QString s = QString::number(v);
    if (s.size() < 2) s.prepend(pad);
    return s;
}

QString fromLanginfo(nl_item item) { return QString::fromLocal8Bit(nl_langinfo(item)); }

// A cursor over the typed text; the readers below move it only on success.
struct Scanner {
    const QString& text;
    qsizetype pos = 0;

    bool atEnd() const { return pos >= text.size(); }
    void skipBlanks() {
        while (pos < text.size() && text.at(pos).isSpace()) ++pos;
    }
    // One or two ASCII digits; other digit forms are not read as a time. Typed fields end at
    // a non-digit (strict); fields of a pattern may run into the next one, as in "%H%M".
    std::optional<int> number(bool strict = true) {
        int value = 0;
        qsizetype n = 0;
        while (pos + n < text.size() && n < 2) {
            const QChar c = text.at(pos + n);
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
            value = value * 10 + (c.unicode() - '0');
            ++n;
        }
        if (n == 0) return std::nullopt;
        // A third digit makes the field unreadable rather than being left for the next part.
        if (strict && pos + n < text.size()) {
            const QChar c = text.at(pos + n);
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return std::nullopt;
        }
        pos += n;
        return value;
    }
    bool literal(const QString& s) {
        if (s.isEmpty()) return false;
        if (text.mid(pos, s.size()).compare(s, Qt::CaseInsensitive) != 0) return false;
        pos += s.size();
        return true;
    }
};

// Marker kinds while reading: none yet, morning, afternoon.
enum class Marker { None, Am, Pm };

std::optional<QTime> makeTime(int hour, int minute, int second, Marker marker) {
    if (marker != Marker::None) {
        if (hour < 1 || hour > 12) return std::nullopt;
        hour %= 12;
        if (marker == Marker::Pm) hour += 12;
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return QTime(hour, minute, second);
}

}  // namespace

TimeFormat::TimeFormat(QString longPattern, QChar separator, QString amText, QString pmText)
    : pattern(std::move(longPattern)),
      sep(separator),
      am(std::move(amText)),
      pm(std::move(pmText)) {}

QChar TimeFormat::separatorOf(const QString& longPattern) {
    const QString expanded = expandPattern(longPattern);
    for (qsizetype i = 0; i + 1 < expanded.size(); ++i) {
        if (expanded.at(i) == QLatin1Char('%') && isHourConversion(expanded.at(i + 1))) {
            if (i + 2 < expanded.size() && expanded.at(i + 2) != QLatin1Char('%') &&
                !expanded.at(i + 2).isSpace())
                return expanded.at(i + 2);
            break;
        }
        if (expanded.at(i) == QLatin1Char('%')) ++i;
    }
    return QLatin1Char(':');
}

TimeFormat TimeFormat::fromSystem() {
    QString pattern = fromLanginfo(T_FMT);
    if (pattern.isEmpty()) pattern = QStringLiteral("%H:%M:%S");
    return TimeFormat(pattern, separatorOf(pattern), fromLanginfo(AM_STR), fromLanginfo(PM_STR));
}

QString TimeFormat::longestClockText() const {
    QString longest;
    for (int h = 0; h < 24; ++h) {
        const QString text = clockText(QTime(h, 59, 59));
        if (text.size() > longest.size()) longest = text;
    }
    return longest;
}

QString TimeFormat::clockText(const QTime& time) const {
    const QString expanded = expandPattern(pattern);
    const int h = time.hour();
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    const QChar zero = QLatin1Char('0');
    const QChar blank = QLatin1Char(' ');
    QString out;
    for (qsizetype i = 0; i < expanded.size(); ++i) {
        const QChar c = expanded.at(i);
        if (c != QLatin1Char('%') || i + 1 >= expanded.size()) {
            out += c;
            continue;
        }
        const QChar conv = expanded.at(++i);
        switch (conv.unicode()) {
            case 'H':
                out += twoDigits(h, zero);
                break;
            case 'k':
                out += twoDigits(h, blank);
                break;
            case 'I':
                out += twoDigits(h12, zero);
                break;
            case 'l':
                out += twoDigits(h12, blank);
                break;
            case 'M':
                out += twoDigits(time.minute(), zero);
                break;
            case 'S':
                out += twoDigits(time.second(), zero);
                break;
            case 'p':
                out += h < 12 ? am : pm;
                break;
            case 'P':
                out += (h < 12 ? am : pm).toLower();
                break;
            case '%':
                out += QLatin1Char('%');
                break;
            case 'n':
                out += QLatin1Char('\n');
                break;
            case 't':
                out += QLatin1Char('\t');
                break;
            // Anything else (a time zone name, say) would make the same time of day give different
            // texts over the year, and clock texts are compared for equality: left out.
            default:
                break;
        }
    }
    // A marker that the locale leaves empty must not leave a trailing blank behind; a leading
    // blank is the padding of %k or %l and stays.
    while (out.endsWith(blank)) out.chop(1);
    return out;
}

std::optional<QTime> TimeFormat::parse(const QString& text) const {
    // The markers of the locale, and the English ones that are always understood.
    const std::array<std::pair<QString, Marker>, 4> markers{{{am, Marker::Am},
                                                             {pm, Marker::Pm},
                                                             {QStringLiteral("AM"), Marker::Am},
                                                             {QStringLiteral("PM"), Marker::Pm}}};
    auto readMarker = [&](Scanner& s) {
        // The longest marker first, so that a marker that begins another is not taken for it.
        Marker found = Marker::None;
        qsizetype best = 0;
        for (const auto& [str, kind] : markers) {
            if (str.isEmpty() || str.size() <= best) continue;
            if (s.text.mid(s.pos, str.size()).compare(str, Qt::CaseInsensitive) == 0) {
                found = kind;
                best = str.size();
            }
        }
        s.pos += best;
        return found;
    };

    {
        Scanner s{text};
        s.skipBlanks();
        Marker marker = readMarker(s);
        s.skipBlanks();
        const auto hour = s.number();
        s.skipBlanks();
        bool ok = hour.has_value() && s.literal(QString(sep));
        std::optional<int> minute;
        std::optional<int> second = 0;
        if (ok) {
            s.skipBlanks();
            minute = s.number();
            ok = minute.has_value();
        }
        if (ok) {
            s.skipBlanks();
            const qsizetype before = s.pos;
            if (s.literal(QString(sep))) {
                s.skipBlanks();
                second = s.number();
                ok = second.has_value();
            } else {
                s.pos = before;
            }
        }
        if (ok) {
            s.skipBlanks();
            if (marker == Marker::None) {
                marker = readMarker(s);
                s.skipBlanks();
            }
            if (s.atEnd()) {
                if (auto t = makeTime(*hour, *minute, *second, marker)) return t;
            }
        }
    }

    // A clock text of a pattern that does not read as above (words between the fields, say)
    // still has to read back as the time it shows.
    const QString expanded = expandPattern(pattern);
    Scanner s{text};
    int hour = -1, minute = -1, second = 0;
    bool twelveHour = false;
    Marker marker = Marker::None;
    for (qsizetype i = 0; i < expanded.size(); ++i) {
        const QChar c = expanded.at(i);
        if (c.isSpace()) {
            s.skipBlanks();
            continue;
        }
        if (c != QLatin1Char('%') || i + 1 >= expanded.size()) {
            if (!s.literal(QString(c))) return std::nullopt;
            continue;
        }
        const QChar conv = expanded.at(++i);
        std::optional<int> v;
        switch (conv.unicode()) {
            case 'H':
            case 'k':
            case 'I':
            case 'l':
                s.skipBlanks();
                v = s.number(false);
                if (!v) return std::nullopt;
                hour = *v;
                twelveHour = conv == QLatin1Char('I') || conv == QLatin1Char('l');
                break;
            case 'M':
                v = s.number(false);
                if (!v) return std::nullopt;
                minute = *v;
                break;
            case 'S':
                v = s.number(false);
                if (!v) return std::nullopt;
                second = *v;
                break;
            case 'p':
            case 'P':
                marker = readMarker(s);
                break;
            case '%':
                if (!s.literal(QStringLiteral("%"))) return std::nullopt;
                break;
            default:
                break;
        }
    }
    s.skipBlanks();
    if (!s.atEnd() || hour < 0 || minute < 0) return std::nullopt;
    if (twelveHour && marker == Marker::None) return std::nullopt;
    return makeTime(hour, minute, second, marker);
}
