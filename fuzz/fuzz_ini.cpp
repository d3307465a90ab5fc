// INI files from outside (the settings file, the name-day calendar, the event list): any bytes
// read without a fault, and a write changes the one key it writes and nothing else.
#include "platform/core/IniFile.h"
#include "platform/core/PlatformError.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <unistd.h>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

QString scratchPath() {
    // A memory-backed folder where there is one: every write of the INI file is synced.
    const QString base =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return base + QStringLiteral("/fuzz_ini_%1.ini").arg(::getpid());
}

QStringList sectionNames(const QByteArray& bytes) {
    QStringList names;
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray t = line.trimmed();
        const qsizetype close = t.indexOf(']');
        if (t.startsWith('[') && close > 0)
            names.append(QString::fromLatin1(t.mid(1, close - 1).trimmed()));
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    static const QString path = scratchPath();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(input) != input.size())
            return 0;
    }
    IniFile ini(path);
    const QStringList sections = sectionNames(input);
    for (const QString& s : sections) {
        for (const auto& [key, value] : ini.readSection(s)) {
            check(!key.isEmpty() && value.size() <= 2047);
            (void)ini.readInteger(s, key, 0);
            (void)ini.readBool(s, key, true);
        }
    }
    (void)ini.readString(QStringLiteral("Meniny"), QStringLiteral(u"Žofia"), QString());

    QList<QList<std::pair<QString, QString>>> before;
    for (const QString& s : sections) before.append(ini.readSection(s));
    try {
        ini.writeInteger(QStringLiteral("Pozicia"), QStringLiteral("top"), 123);
    } catch (const PlatformError&) {
        return 0;
    }
    check(ini.readInteger(QStringLiteral("pozicia"), QStringLiteral("TOP"), 0) == 123);
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (sections.at(i).compare(QStringLiteral("Pozicia"), Qt::CaseInsensitive) == 0) continue;
        check(ini.readSection(sections.at(i)) == before.at(i));
    }
    return 0;
}
