#include "platform/core/DesktopRegistry.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/AutostartEntry.h"
#include "platform/core/Environment.h"
#include "platform/core/FileError.h"
#include "platform/core/FileOps.h"
#include "platform/core/PlatformError.h"
#include "platform/core/StoreFile.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

using storefile::normalKey;

QString fold(const QString& s) { return s.toCaseFolded(); }

class DesktopRegistry : public Registry {
public:
    DesktopRegistry(const Environment& e, FileOps* fileOps)
        : env(e), ops(fileOps ? fileOps : &FileOps::real()), store(env.registryFile(), ops) {
        removeStrayTemporaries(env.registryFile(), ops);
        removeStrayTemporaries(env.autostartFile(), ops);
    }

    bool keyExists(const QString& key) override {
        const QString k = normalKey(key);
        for (const QString& mapped : {regkeys::run, regkeys::shellFolders, regkeys::explorer}) {
            const QString m = normalKey(mapped);
            if (m == k || m.startsWith(k + QLatin1Char('\\'))) return true;
        }
        return store.keyExists(key);
    }

    void createKey(const QString& key) override {
        if (keyExists(key)) return;
        store.createKey(key);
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
        return store.valueExists(key, name);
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
        return store.readString(key, name);
    }

    qint32 readInteger(const QString& key, const QString& name, qint32 def) override {
        if (mapping(key, name) != Mapped::None) return def;
        return store.readInteger(key, name, def);
    }

    void writeString(const QString& key, const QString& name, const QString& value) override {
        switch (mapping(key, name)) {
            case Mapped::Run:
                writeRunValue(name, value);
                return;
            case Mapped::Documents:
            case Mapped::Login:
                throw readOnly(name);
            case Mapped::None:
                break;
        }
        store.writeString(key, name, value);
    }

    void writeInteger(const QString& key, const QString& name, qint32 value) override {
        switch (mapping(key, name)) {
            case Mapped::Run:
                throw StoreFileRegistry::setFailed(name, QStringLiteral(u"Hodnota musí byť text."));
            case Mapped::Documents:
            case Mapped::Login:
                throw readOnly(name);
            case Mapped::None:
                break;
        }
        store.writeInteger(key, name, value);
    }

    bool deleteValue(const QString& key, const QString& name) override {
        switch (mapping(key, name)) {
            case Mapped::Run: {
                const QString file = env.autostartFile();
                const FileResult removed = ops->remove(file);
                if (removed.error == ENOENT) return false;
                // A silent failure here would leave the program starting at every log-on while the
                // user believes it no longer does.
                if (!removed)
                    throw PlatformError(fileerror::withCause(
                        QStringLiteral(u"Nepodarilo sa odstrániť hodnotu „%1“: súbor "
                                       u"„%2“ sa nedá zmazať.")
                            .arg(name, fileerror::shown(file)),
                        removed.error));
                ops->syncFolder(QFileInfo(file).absolutePath());
                return true;
            }
            case Mapped::Documents:
            case Mapped::Login:
                return false;
            case Mapped::None:
                break;
        }
        return store.deleteValue(key, name);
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

    static PlatformError readOnly(const QString& name) {
        return StoreFileRegistry::setFailed(name, QStringLiteral(u"Táto hodnota sa dá iba čítať."));
    }

    void writeRunValue(const QString& name, const QString& value) {
        QByteArray entry;
        try {
            entry = autostart::desktopEntry(value);
        } catch (const PlatformError& e) {
            throw StoreFileRegistry::setFailed(name, e.message());
        }
        const QString file = env.autostartFile();
        const QString folder = QFileInfo(file).absolutePath();
        if (!makeFolderPath(folder))
            throw StoreFileRegistry::setFailed(
                name,
                QStringLiteral(u"Priečinok „%1“ sa nedá vytvoriť.").arg(fileerror::shown(folder)));
        try {
            writeFileAtomically(file, entry, ops);
        } catch (const UnconfirmedWrite& e) {
            throw StoreFileRegistry::valueSetUnconfirmed(name, e.message());
        } catch (const PlatformError& e) {
            throw StoreFileRegistry::setFailed(name, e.message());
        }
    }

    std::optional<QByteArray> runEntry() const {
        const FileRead entry = ops->read(env.autostartFile(), autostart::maxEntrySize);
        if (entry.missing()) return std::nullopt;
        if (!entry)
            throw PlatformError(
                fileerror::withCause(QStringLiteral(u"Súbor „%1“ sa nedá prečítať.")
                                         .arg(fileerror::shown(env.autostartFile())),
                                     entry.error, autostart::maxEntrySize));
        return entry.bytes;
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

    Environment env;
    FileOps* ops;
    StoreFileRegistry store;
};

}  // namespace

std::unique_ptr<Registry> makeDesktopRegistry(const Environment& env, FileOps* fileOps) {
    return std::make_unique<DesktopRegistry>(env, fileOps);
}
