#include "platform/core/IniFile.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Cp1250.h"
#include "platform/core/FileError.h"
#include "platform/core/FileOps.h"
#include "platform/core/PlatformError.h"
#include "platform/core/StringList.h"

#include <limits>
#include <optional>

namespace {

// The profile readers this format comes from hand back at most this many characters of a value.
constexpr qsizetype kMaxValue = 2047;

struct Lines {
    QStringList lines;
    int error = 0;  // why the file could not be read; ENOENT when there is none
};

Lines readLines(FileOps& ops, const QString& path) {
    const FileRead file = ops.read(path, IniFile::maxFileSize);
    if (!file) return {{}, file.error};
    return {stringlist::split(file.bytes), 0};
}

// The name of a section header line, or nullopt for any other line.
std::optional<QString> sectionName(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return std::nullopt;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0) return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

struct KeyValue {
    QString key;
    QString value;
};

std::optional<KeyValue> keyValue(const QString& line) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return std::nullopt;
    const QString key = line.left(eq).trimmed();
    if (key.isEmpty()) return std::nullopt;
    return KeyValue{key, line.mid(eq + 1).trimmed()};
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Lines [begin, end) of the first section of that name, after its header; begin < 0 when absent.
struct Range {
    qsizetype header = -1;
    qsizetype begin = -1;
    qsizetype end = -1;
};

Range findSection(const QStringList& lines, const QString& section) {
    Range r;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = sectionName(lines.at(i));
        if (!name) continue;
        if (r.begin >= 0) {
            r.end = i;
            return r;
        }
        if (sameName(*name, section)) {
            r.header = i;
            r.begin = i + 1;
        }
    }
    if (r.begin >= 0) r.end = lines.size();
    return r;
}

// A stored value loses the quotes that enclose it, as the classic profile readers do.
QString unquote(const QString& value) {
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

// Names and values are one line each: a line break would start a new key or section in the file.
QString oneLine(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

std::optional<int> parseDecimal(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-'))) {
        negative = t.at(i) == QLatin1Char('-');
        ++i;
    }
    if (i == t.size()) return std::nullopt;
    qint64 value = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > qint64(1) << 31) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

void setEntry(QStringList& lines, const QString& section, const QString& key,
              const QString& value) {
    const QString entry = oneLine(key) + QLatin1Char('=') + oneLine(value);
    const Range r = findSection(lines, section);
    if (r.begin < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append(QString());
        lines.append(QLatin1Char('[') + oneLine(section) + QLatin1Char(']'));
        lines.append(entry);
        return;
    }
    qsizetype insertAt = r.begin;
    for (qsizetype i = r.begin; i < r.end; ++i) {
        const std::optional<KeyValue> kv = keyValue(lines.at(i));
        if (kv && sameName(kv->key, key)) {
            lines[i] = entry;
            return;
        }
        if (!lines.at(i).trimmed().isEmpty()) insertAt = i + 1;
    }
    lines.insert(insertAt, entry);
}

}  // namespace

IniFile::IniFile(QString p, FileOps* fileOps)
    : path(std::move(p)), ops(fileOps ? fileOps : &FileOps::real()) {}

void IniFile::removeStrayTemporaries() { ::removeStrayTemporaries(path, ops); }

QString IniFile::readProblem() const {
    const FileRead file = ops->read(path, maxFileSize);
    if (file || file.missing()) return QString();
    return fileerror::readError(path, file.error, maxFileSize).message();
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const QStringList lines = readLines(*ops, path).lines;
    const Range r = findSection(lines, section);
    if (r.begin < 0) return def;
    for (qsizetype i = r.begin; i < r.end; ++i) {
        const std::optional<KeyValue> kv = keyValue(lines.at(i));
        if (kv && sameName(kv->key, key)) return unquote(kv->value).left(kMaxValue);
    }
    return def;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    const QString text = readString(section, key, QString());
    return parseDecimal(text).value_or(def);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

QList<std::pair<QString, QString>> IniFile::readSection(const QString& section) const {
    QList<std::pair<QString, QString>> out;
    const QStringList lines = readLines(*ops, path).lines;
    const Range r = findSection(lines, section);
    for (qsizetype i = r.begin; i >= 0 && i < r.end; ++i) {
        if (const std::optional<KeyValue> kv = keyValue(lines.at(i)))
            out.append({kv->key, unquote(kv->value).left(kMaxValue)});
    }
    return out;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    writeStrings({{section, key, value}});
}

void IniFile::writeStrings(const QList<Entry>& entries) {
    const Lines file = readLines(*ops, path);
    // A file that is there but cannot be read must not be replaced by one holding this key only.
    if (file.error != 0 && file.error != ENOENT)
        throw PlatformError(fileerror::withCause(
            QStringLiteral(u"Súbor „%1“ sa nedá zapísať, lebo sa nedá prečítať.")
                .arg(fileerror::shown(path)),
            file.error, maxFileSize));
    QStringList lines = file.lines;
    for (const Entry& e : entries) setEntry(lines, e.section, e.key, e.value);
    // A value written as it stands leaves the file alone: a data folder kept in step between
    // machines then changes only where something did.
    if (file.error == 0 && lines == file.lines) return;
    writeFileAtomically(path, stringlist::join(lines), ops);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
