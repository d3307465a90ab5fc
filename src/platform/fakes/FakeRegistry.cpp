#include "FakeRegistry.h"

#include "platform/core/FileError.h"
#include "platform/core/PlatformError.h"

bool FakeRegistry::keyExists(const QString& key) { return keys.contains(key.toLower()); }

void FakeRegistry::createKey(const QString& key) { keys[key.toLower()]; }

bool FakeRegistry::valueExists(const QString& key, const QString& name) {
    auto k = keys.constFind(key.toLower());
    return k != keys.constEnd() && k->contains(name.toLower());
}

QString FakeRegistry::readString(const QString& key, const QString& name) {
    if (!valueExists(key, name)) return QString();
    return keys[key.toLower()][name.toLower()].toString();
}

qint32 FakeRegistry::readInteger(const QString& key, const QString& name, qint32 def) {
    if (!valueExists(key, name)) return def;
    const QVariant v = keys[key.toLower()][name.toLower()];
    if (v.typeId() != QMetaType::Int) return def;
    return v.toInt();
}

void FakeRegistry::writeString(const QString& key, const QString& name, const QString& value) {
    if (failingWrites.contains(key + QLatin1Char('\\') + name))
        throw PlatformError(QStringLiteral(u"Nepodarilo sa nastaviť údaje pre „%1“.").arg(name));
    keys[key.toLower()][name.toLower()] = value;
    log.append(key + QLatin1Char('\\') + name + QLatin1Char('=') + value);
    if (unconfirmedWrites.contains(key + QLatin1Char('\\') + name))
        throw UnconfirmedWrite(
            QStringLiteral(u"Hodnota „%1“ je nastavená, ale nepotvrdená.").arg(name));
}

void FakeRegistry::writeInteger(const QString& key, const QString& name, qint32 value) {
    if (failingWrites.contains(key + QLatin1Char('\\') + name))
        throw PlatformError(QStringLiteral(u"Nepodarilo sa nastaviť údaje pre „%1“.").arg(name));
    keys[key.toLower()][name.toLower()] = QVariant(value);
    log.append(key + QLatin1Char('\\') + name + QLatin1Char('=') + QString::number(value));
}

bool FakeRegistry::deleteValue(const QString& key, const QString& name) {
    log.append(QStringLiteral("delete ") + key + QLatin1Char('\\') + name);
    auto k = keys.find(key.toLower());
    if (k == keys.end()) return false;
    return k->remove(name.toLower()) > 0;
}
