#include "Registry.h"

#include "AtomicFile.h"
#include "AutostartEntry.h"
#include "Environment.h"
#include "PlatformError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString hexCode(char16_t u, int digits, const QString& marker) {
    return QLatin1Char('%') + marker +
           QString::number(u, 16).rightJustified(digits, QLatin1Char('0')).toUpper();
}

// Text of the store file. Every character that could be mistaken for the file's own layout
// (line breaks and other control characters, '=', brackets, a comment sign, blanks at either
// end, '%' itself) is written as %XX, or %uXXXX beyond U+00FF; so is a lone UTF-16 surrogate,
// which UTF-8 cannot carry.
QString encode(const QString& text, const QString& special) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // Blanks at either end would be lost to the trimming that hand-edited lines get.
        const bool edgeBlank = c.isSpace() && (i == 0 || i == text.size() - 1);
        if (u == u'%' || u < 0x20 || u == 0x7f || edgeBlank || special.contains(c)) {
            out += u < 0x100 ? hexCode(u, 2, QString()) : hexCode(u, 4, QStringLiteral("u"));
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (c.isSurrogate()) {
            out += hexCode(u, 4, QStringLiteral("u"));
        } else {
            out += c;
        }
    }
    return out;
}

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

QString decode(const QString& text) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        if (i + 5 < n && text.at(i + 1) == QLatin1Char('u')) {
            int v = 0;
            bool ok = true;
            for (qsizetype k = i + 2; k < i + 6 && ok; ++k) {
                const int h = hexValue(text.at(k));
                ok = h >= 0;
                v = v * 16 + h;
            }
            if (ok) {
                out += QChar(char16_t(v));
                i += 5;
                continue;
            }
        }
        if (i + 2 < n) {
            const int hi = hexValue(text.at(i + 1));
            const int lo = hexValue(text.at(i + 2));
            if (hi >= 0 && lo >= 0) {
                out += QChar(char16_t(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        // A percent sign without a code, as someone editing the file by hand may leave it.
        out += c;
    }
    return out;
}

}  // namespace

namespace {

struct StoredValue {
    QString name;
    bool isInteger = false;
    qint32 integer = 0;
    QString text;
};

struct StoredKey {
    QString name;
    QList<StoredValue> values;
};

QString fold(const QString& s) { return s.toCaseFolded(); }

// Key paths compare without regard to case, a trailing backslash or a missing leading one.
QString normalKey(const QString& key) {
    QString k = key;
    while (k.endsWith(QLatin1Char('\\'))) k.chop(1);
    if (!k.startsWith(QLatin1Char('\\'))) k.prepend(QLatin1Char('\\'));
    return fold(k);
}

QString storedKeyName(const QString& key) {
    QString k = key;
    while (k.endsWith(QLatin1Char('\\'))) k.chop(1);
    if (!k.startsWith(QLatin1Char('\\'))) k.prepend(QLatin1Char('\\'));
    return k;
}

const QString nameSpecials = QStringLiteral("=[];#");
const QString keySpecials = QStringLiteral("[]");

class DesktopRegistry : public Registry {
public:
    explicit DesktopRegistry(const Environment& e) : env(e) {}

    bool keyExists(const QString& key) override {
        const QString k = normalKey(key);
        if (k == QStringLiteral("\\")) return true;
        for (const QString& mapped : {regkeys::run, regkeys::shellFolders, regkeys::explorer}) {
            const QString m = normalKey(mapped);
            if (m == k || m.startsWith(k + QLatin1Char('\\'))) return true;
        }
        for (const StoredKey& sk : load()) {
            const QString s = normalKey(sk.name);
            if (s == k || s.startsWith(k + QLatin1Char('\\'))) return true;
        }
        return false;
    }

    void createKey(const QString& key) override {
        if (keyExists(key)) return;
        QList<StoredKey> keys = load();
        keys.append(StoredKey{storedKeyName(key), {}});
        save(keys, QStringLiteral(u"Nepodarilo sa vytvoriť kľúč „%1“.").arg(storedKeyName(key)));
    }

    bool valueExists(const QString& key, const QString& name) override {
        switch (mapping(key, name)) {
            case Mapped::Run:
                return runEntryInForce();
            case Mapped::Documents:
                return !env.documentsDir.isEmpty();
            case Mapped::Login:
                return !env.loginName.isEmpty();
            case Mapped::None:
                break;
        }
        return find(load(), key, name).has_value();
    }

    QString readString(const QString& key, const QString& name) override {
        switch (mapping(key, name)) {
            case Mapped::Run:
                return readRunValue();
            case Mapped::Documents:
                return env.documentsDir;
            case Mapped::Login:
                return env.loginName;
            case Mapped::None:
                break;
        }
        const auto v = find(load(), key, name);
        if (!v) return QString();
        return v->isInteger ? QString::number(v->integer) : v->text;
    }

    qint32 readInteger(const QString& key, const QString& name, qint32 def) override {
        if (mapping(key, name) != Mapped::None) return def;
        const auto v = find(load(), key, name);
        return v && v->isInteger ? v->integer : def;
    }

    void writeString(const QString& key, const QString& name, const QString& value) override {
        StoredValue v;
        v.name = name;
        v.text = value;
        write(key, v);
    }

    void writeInteger(const QString& key, const QString& name, qint32 value) override {
        StoredValue v;
        v.name = name;
        v.isInteger = true;
        v.integer = value;
        write(key, v);
    }

    bool deleteValue(const QString& key, const QString& name) override {
        switch (mapping(key, name)) {
            case Mapped::Run: {
                const QString file = env.autostartFile();
                if (!QFileInfo::exists(file) && !QFileInfo(file).isSymLink()) return false;
                // A silent failure here would leave the program starting at every log-on while the
                // user believes it no longer does.
                if (!QFile::remove(file))
                    throw PlatformError(
                        QStringLiteral(u"Nepodarilo sa odstrániť hodnotu „%1“: súbor "
                                       u"„%2“ sa nedá zmazať.")
                            .arg(name, file));
                syncFolder(QFileInfo(file).absolutePath());
                return true;
            }
            case Mapped::Documents:
            case Mapped::Login:
                return false;
            case Mapped::None:
                break;
        }
        QList<StoredKey> keys = load();
        const QString k = normalKey(key);
        const QString n = fold(name);
        for (StoredKey& sk : keys) {
            if (normalKey(sk.name) != k) continue;
            const auto removed =
                sk.values.removeIf([&](const StoredValue& v) { return fold(v.name) == n; });
            if (removed == 0) return false;
            save(keys, QStringLiteral(u"Nepodarilo sa odstrániť hodnotu „%1“.").arg(name));
            return true;
        }
        return false;
    }

private:
    enum class Mapped { None, Run, Documents, Login };

    static Mapped mapping(const QString& key, const QString& name) {
        const QString k = normalKey(key);
        const QString n = fold(name);
        if (k == normalKey(regkeys::run) && n == fold(regkeys::runValue)) return Mapped::Run;
        if (k == normalKey(regkeys::shellFolders) && n == fold(regkeys::personalValue))
            return Mapped::Documents;
        if (k == normalKey(regkeys::explorer) && n == fold(regkeys::logonUserValue))
            return Mapped::Login;
        return Mapped::None;
    }

    static std::optional<StoredValue> find(const QList<StoredKey>& keys, const QString& key,
                                           const QString& name) {
        const QString k = normalKey(key);
        const QString n = fold(name);
        for (const StoredKey& sk : keys) {
            if (normalKey(sk.name) != k) continue;
            for (const StoredValue& v : sk.values)
                if (fold(v.name) == n) return v;
        }
        return std::nullopt;
    }

    static PlatformError setFailed(const QString& name, const QString& reason) {
        return PlatformError(
            QStringLiteral(u"Nepodarilo sa nastaviť údaje hodnoty „%1“.\n%2").arg(name, reason));
    }

    void write(const QString& key, const StoredValue& value) {
        switch (mapping(key, value.name)) {
            case Mapped::Run:
                writeRunValue(value);
                return;
            case Mapped::Documents:
            case Mapped::Login:
                throw setFailed(value.name, QStringLiteral(u"Táto hodnota sa dá iba čítať."));
            case Mapped::None:
                break;
        }
        QList<StoredKey> keys;
        try {
            keys = load();
        } catch (const PlatformError& e) {
            // Writing over a store that could not be read would lose every value in it.
            throw setFailed(value.name, e.message());
        }
        const QString k = normalKey(key);
        StoredKey* target = nullptr;
        for (StoredKey& sk : keys)
            if (normalKey(sk.name) == k) target = &sk;
        if (!target) {
            keys.append(StoredKey{storedKeyName(key), {}});
            target = &keys.last();
        }
        const QString n = fold(value.name);
        bool replaced = false;
        for (StoredValue& v : target->values) {
            if (fold(v.name) == n) {
                // The name keeps the spelling it was first written with.
                const QString kept = v.name;
                v = value;
                v.name = kept;
                replaced = true;
            }
        }
        if (!replaced) target->values.append(value);
        try {
            save(keys, QString());
        } catch (const PlatformError& e) {
            throw setFailed(value.name, e.message());
        }
    }

    void writeRunValue(const StoredValue& value) {
        if (value.isInteger) throw setFailed(value.name, QStringLiteral(u"Hodnota musí byť text."));
        QByteArray entry;
        try {
            entry = autostart::desktopEntry(value.text);
        } catch (const PlatformError& e) {
            throw setFailed(value.name, e.message());
        }
        const QString file = env.autostartFile();
        const QString folder = QFileInfo(file).absolutePath();
        if (!QDir().mkpath(folder))
            throw setFailed(value.name,
                            QStringLiteral(u"Priečinok „%1“ sa nedá vytvoriť.").arg(folder));
        try {
            writeFileAtomically(file, entry);
        } catch (const PlatformError& e) {
            throw setFailed(value.name, e.message());
        }
    }

    std::optional<QByteArray> runEntry() const {
        QFile f(env.autostartFile());
        if (!f.exists()) return std::nullopt;
        if (!f.open(QIODevice::ReadOnly))
            throw PlatformError(QStringLiteral(u"Súbor „%1“ sa nedá prečítať.").arg(f.fileName()));
        return f.readAll();
    }

    // An entry that the desktop's session tools switched off starts nothing at log-on, so it
    // counts as no value; otherwise the next start would switch it on again behind the user.
    bool runEntryInForce() const {
        const auto entry = runEntry();
        return entry && !autostart::entryDisabled(*entry);
    }

    QString readRunValue() const {
        const auto entry = runEntry();
        if (!entry || autostart::entryDisabled(*entry)) return QString();
        return autostart::runValueOfEntry(*entry).value_or(QString());
    }

    QList<StoredKey> load() const {
        QFile f(env.registryFile());
        if (!f.exists()) return {};
        if (!f.open(QIODevice::ReadOnly))
            throw PlatformError(
                QStringLiteral(u"Súbor registra „%1“ sa nedá prečítať.").arg(f.fileName()));
        QString text = QString::fromUtf8(f.readAll());
        // Editors on some desktops put a byte order mark before the first line.
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        QList<StoredKey> keys;
        StoredKey* current = nullptr;
        for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
            const QStringView t = line.trimmed();
            if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
                continue;
            if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
                const QString name =
                    storedKeyName(decode(t.mid(1, t.size() - 2).trimmed().toString()));
                current = nullptr;
                for (StoredKey& sk : keys)
                    if (normalKey(sk.name) == normalKey(name)) current = &sk;
                if (!current) {
                    keys.append(StoredKey{name, {}});
                    current = &keys.last();
                }
                continue;
            }
            const qsizetype eq = t.indexOf(QLatin1Char('='));
            if (eq <= 0 || !current) continue;
            StoredValue v;
            v.name = decode(t.left(eq).trimmed().toString());
            const QStringView raw = t.mid(eq + 1).trimmed();
            bool ok = false;
            if (raw.startsWith(QStringLiteral("dword:"))) {
                const qint32 i = raw.mid(6).trimmed().toInt(&ok);
                if (ok) {
                    v.isInteger = true;
                    v.integer = i;
                }
            }
            if (!ok)
                v.text =
                    decode((raw.startsWith(QStringLiteral("sz:")) ? raw.mid(3) : raw).toString());
            const QString n = fold(v.name);
            current->values.removeIf([&](const StoredValue& o) { return fold(o.name) == n; });
            current->values.append(v);
        }
        return keys;
    }

    // message: what to say instead of the file layer's own words; empty keeps those.
    void save(const QList<StoredKey>& keys, const QString& message) const {
        QString text = QStringLiteral(
            u"; Tolvena: hodnoty registra tohto používateľa (HKEY_CURRENT_USER).\n"
            u"; sz: text, dword: 32-bitové celé číslo; %XX je znak zapísaný jeho kódom.\n");
        for (const StoredKey& sk : keys) {
            text += QLatin1Char('\n');
            text += QLatin1Char('[') + encode(sk.name, keySpecials) + QStringLiteral("]\n");
            for (const StoredValue& v : sk.values) {
                text += encode(v.name, nameSpecials) + QLatin1Char('=');
                text += v.isInteger ? QStringLiteral("dword:") + QString::number(v.integer)
                                    : QStringLiteral("sz:") + encode(v.text, QString());
                text += QLatin1Char('\n');
            }
        }
        const QString file = env.registryFile();
        try {
            const QString folder = QFileInfo(file).absolutePath();
            if (!QDir().mkpath(folder))
                throw PlatformError(
                    QStringLiteral(u"Priečinok „%1“ sa nedá vytvoriť.").arg(folder));
            writeFileAtomically(file, text.toUtf8());
        } catch (const PlatformError& e) {
            if (message.isEmpty()) throw;
            throw PlatformError(message + QLatin1Char('\n') + e.message());
        }
    }

    Environment env;
};

}  // namespace

std::unique_ptr<Registry> makeDesktopRegistry(const Environment& env) {
    return std::make_unique<DesktopRegistry>(env);
}
