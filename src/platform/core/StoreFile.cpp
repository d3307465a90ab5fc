#include "platform/core/StoreFile.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/FileError.h"
#include "platform/core/FileOps.h"

#include <QDir>
#include <QFileInfo>

namespace storefile {

namespace {

QString hexCode(char16_t u, int digits, const QString& marker) {
    return QLatin1Char('%') + marker +
           QString::number(u, 16).rightJustified(digits, QLatin1Char('0')).toUpper();
}

// Every character that could be mistaken for the file's own layout (line breaks and other
// control characters, '=', brackets, a comment sign, blanks at either end, '%' itself) is
// written as %XX, or %uXXXX beyond U+00FF; so is a lone UTF-16 surrogate, which UTF-8 cannot
// carry.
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

QString decode(QStringView text) {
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

QString fold(const QString& s) { return s.toCaseFolded(); }

const QString nameSpecials = QStringLiteral("=[];#");
const QString keySpecials = QStringLiteral("[]");

}  // namespace

QString storedKeyName(const QString& key) {
    QString k = key;
    while (k.endsWith(QLatin1Char('\\'))) k.chop(1);
    if (!k.startsWith(QLatin1Char('\\'))) k.prepend(QLatin1Char('\\'));
    return k;
}

QString normalKey(const QString& key) { return fold(storedKeyName(key)); }

Store Store::parse(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    // Editors on some desktops put a byte order mark before the first line.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    Store store;
    qsizetype current = -1;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QStringView t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
            continue;
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            const QString name = decode(t.mid(1, t.size() - 2).trimmed());
            store.ensureKey(name);
            current = store.keyIndex.value(normalKey(name));
            continue;
        }
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        if (eq <= 0 || current < 0) continue;
        Value v;
        v.name = decode(t.left(eq).trimmed());
        const QStringView raw = t.mid(eq + 1).trimmed();
        bool ok = false;
        if (raw.startsWith(QStringLiteral("dword:"))) {
            const qint32 i = raw.mid(6).trimmed().toInt(&ok);
            if (ok) {
                v.isInteger = true;
                v.integer = i;
            }
        }
        if (!ok) v.text = decode(raw.startsWith(QStringLiteral("sz:")) ? raw.mid(3) : raw);
        // The later of two lines of one name counts, spelling and all.
        Key& key = store.keyList[current];
        QHash<QString, qsizetype>& index = store.valueIndex[current];
        const QString n = fold(v.name);
        const auto it = index.constFind(n);
        if (it != index.constEnd()) {
            key.values[*it] = v;
        } else {
            index.insert(n, key.values.size());
            key.values.append(v);
        }
    }
    return store;
}

QByteArray Store::format() const {
    QString text = QStringLiteral(
        u"; Tolvena: hodnoty registra tohto používateľa (HKEY_CURRENT_USER).\n"
        u"; sz: text, dword: 32-bitové celé číslo; %XX je znak zapísaný jeho kódom.\n");
    for (const Key& k : keyList) {
        text += QLatin1Char('\n');
        text += QLatin1Char('[') + encode(k.name, keySpecials) + QStringLiteral("]\n");
        for (const Value& v : k.values) {
            text += encode(v.name, nameSpecials) + QLatin1Char('=');
            text += v.isInteger ? QStringLiteral("dword:") + QString::number(v.integer)
                                : QStringLiteral("sz:") + encode(v.text, QString());
            text += QLatin1Char('\n');
        }
    }
    return text.toUtf8();
}

const Key* Store::key(const QString& path) const {
    const auto it = keyIndex.constFind(normalKey(path));
    return it == keyIndex.constEnd() ? nullptr : &keyList.at(*it);
}

Key* Store::findKey(const QString& path) {
    const auto it = keyIndex.constFind(normalKey(path));
    return it == keyIndex.constEnd() ? nullptr : &keyList[*it];
}

bool Store::hasKeyOrBelow(const QString& path) const {
    const QString k = normalKey(path);
    if (keyIndex.contains(k)) return true;
    const QString below = k + QLatin1Char('\\');
    for (auto it = keyIndex.constBegin(); it != keyIndex.constEnd(); ++it)
        if (it.key().startsWith(below)) return true;
    return false;
}

Key& Store::ensureKey(const QString& path) {
    const QString k = normalKey(path);
    const auto it = keyIndex.constFind(k);
    if (it != keyIndex.constEnd()) return keyList[*it];
    keyIndex.insert(k, keyList.size());
    keyList.append(Key{storedKeyName(path), {}});
    valueIndex.append(QHash<QString, qsizetype>());
    return keyList.last();
}

const Value* Store::value(const QString& keyPath, const QString& name) const {
    const auto k = keyIndex.constFind(normalKey(keyPath));
    if (k == keyIndex.constEnd()) return nullptr;
    const auto v = valueIndex.at(*k).constFind(fold(name));
    return v == valueIndex.at(*k).constEnd() ? nullptr : &keyList.at(*k).values.at(*v);
}

void Store::setValue(const QString& keyPath, const Value& value) {
    ensureKey(keyPath);
    const qsizetype at = keyIndex.value(normalKey(keyPath));
    Key& key = keyList[at];
    QHash<QString, qsizetype>& index = valueIndex[at];
    const QString n = fold(value.name);
    const auto it = index.constFind(n);
    if (it == index.constEnd()) {
        index.insert(n, key.values.size());
        key.values.append(value);
        return;
    }
    // The name keeps the spelling it was first written with.
    Value& stored = key.values[*it];
    const QString kept = stored.name;
    stored = value;
    stored.name = kept;
}

bool Store::removeValue(const QString& keyPath, const QString& name) {
    const auto k = keyIndex.constFind(normalKey(keyPath));
    if (k == keyIndex.constEnd()) return false;
    const qsizetype at = *k;
    const auto v = valueIndex.at(at).constFind(fold(name));
    if (v == valueIndex.at(at).constEnd()) return false;
    keyList[at].values.removeAt(*v);
    indexValues(at);
    return true;
}

void Store::indexValues(qsizetype keyAt) {
    QHash<QString, qsizetype>& index = valueIndex[keyAt];
    index.clear();
    const QList<Value>& values = keyList.at(keyAt).values;
    for (qsizetype i = 0; i < values.size(); ++i) index.insert(fold(values.at(i).name), i);
}

}  // namespace storefile

using storefile::Store;
using storefile::Value;

StoreFileRegistry::StoreFileRegistry(QString file, FileOps* fileOps)
    : path(std::move(file)), ops(fileOps ? fileOps : &FileOps::real()) {}

UnconfirmedWrite StoreFileRegistry::valueSetUnconfirmed(const QString& name,
                                                        const QString& reason) {
    return UnconfirmedWrite(QStringLiteral(u"Hodnota „%1“ je nastavená.\n%2").arg(name, reason));
}

PlatformError StoreFileRegistry::setFailed(const QString& name, const QString& reason) {
    return PlatformError(
        QStringLiteral(u"Nepodarilo sa nastaviť údaje hodnoty „%1“.\n%2").arg(name, reason));
}

Store StoreFileRegistry::load() const {
    const FileRead file = ops->read(path, maxFileSize);
    if (file.missing()) return {};
    if (!file)
        throw PlatformError(fileerror::withCause(
            QStringLiteral(u"Súbor registra „%1“ sa nedá prečítať.").arg(fileerror::shown(path)),
            file.error, maxFileSize));
    return Store::parse(file.bytes);
}

void StoreFileRegistry::save(const Store& store, const QString& message) const {
    try {
        const QString folder = QFileInfo(path).absolutePath();
        if (!makeFolderPath(folder))
            throw PlatformError(
                QStringLiteral(u"Priečinok „%1“ sa nedá vytvoriť.").arg(fileerror::shown(folder)));
        writeFileAtomically(path, store.format(), ops);
    } catch (const UnconfirmedWrite&) {
        throw;  // the change is made: no "Nepodarilo sa" before it
    } catch (const PlatformError& e) {
        if (message.isEmpty()) throw;
        throw PlatformError(message + QLatin1Char('\n') + e.message());
    }
}

bool StoreFileRegistry::keyExists(const QString& key) {
    if (storefile::normalKey(key) == QStringLiteral("\\")) return true;
    return load().hasKeyOrBelow(key);
}

void StoreFileRegistry::createKey(const QString& key) {
    Store store = load();
    if (store.hasKeyOrBelow(key)) return;
    store.ensureKey(key);
    save(store,
         QStringLiteral(u"Nepodarilo sa vytvoriť kľúč „%1“.").arg(storefile::storedKeyName(key)));
}

bool StoreFileRegistry::valueExists(const QString& key, const QString& name) {
    return load().value(key, name) != nullptr;
}

QString StoreFileRegistry::readString(const QString& key, const QString& name) {
    const Store store = load();
    const Value* v = store.value(key, name);
    if (!v) return QString();
    return v->isInteger ? QString::number(v->integer) : v->text;
}

qint32 StoreFileRegistry::readInteger(const QString& key, const QString& name, qint32 def) {
    const Store store = load();
    const Value* v = store.value(key, name);
    return v && v->isInteger ? v->integer : def;
}

void StoreFileRegistry::writeString(const QString& key, const QString& name, const QString& value) {
    Value v;
    v.name = name;
    v.text = value;
    write(key, v);
}

void StoreFileRegistry::writeInteger(const QString& key, const QString& name, qint32 value) {
    Value v;
    v.name = name;
    v.isInteger = true;
    v.integer = value;
    write(key, v);
}

void StoreFileRegistry::write(const QString& key, const Value& value) {
    Store store;
    try {
        store = load();
    } catch (const PlatformError& e) {
        // Writing over a store that could not be read would lose every value in it.
        throw setFailed(value.name, e.message());
    }
    store.setValue(key, value);
    try {
        save(store, QString());
    } catch (const UnconfirmedWrite& e) {
        throw valueSetUnconfirmed(value.name, e.message());
    } catch (const PlatformError& e) {
        throw setFailed(value.name, e.message());
    }
}

bool StoreFileRegistry::deleteValue(const QString& key, const QString& name) {
    Store store = load();
    if (!store.removeValue(key, name)) return false;
    save(store, QStringLiteral(u"Nepodarilo sa odstrániť hodnotu „%1“.").arg(name));
    return true;
}
