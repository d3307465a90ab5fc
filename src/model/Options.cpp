#include "Options.h"

#include "platform/core/IniFile.h"

QPoint defaultClockPosition(const QSize& screen) {
    return {screen.width() - 114, screen.height() - 214};
}

QString machinePositionSection(const QString& machine) {
    if (machine.isEmpty()) return QString();
    QString name = machine.left(64);
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'-' && c != u'_')
            c = u'_';
    return positionSection.toString() + u'-' + name;
}

Options readOptions(const IniFile& ini, const QSize& screen, const QString& machine) {
    const Options defaults;
    Options options;
    for (const OptionFlag& flag : optionFlags)
        options.*flag.member =
            ini.readBool(flag.section.toString(), flag.key.toString(), defaults.*flag.member);
    const QPoint corner = defaultClockPosition(screen);
    const QString shared = positionSection.toString();
    const QPoint fallback(ini.readInteger(shared, QStringLiteral("left"), corner.x()),
                          ini.readInteger(shared, QStringLiteral("top"), corner.y()));
    const QString own = machinePositionSection(machine);
    options.clockPosition = own.isEmpty()
                                ? fallback
                                : QPoint(ini.readInteger(own, QStringLiteral("left"), fallback.x()),
                                         ini.readInteger(own, QStringLiteral("top"), fallback.y()));
    return options;
}

void writeOptions(IniFile& ini, const Options& options, const QPoint& clockPosition,
                  const QString& machine) {
    const QString shared = positionSection.toString();
    const QString own = machinePositionSection(machine);
    const bool sharedMissing = ini.readSection(shared).isEmpty();
    QList<IniFile::Entry> entries;
    for (const QString& section : {shared, own}) {
        if (section.isEmpty() || (section == shared && !own.isEmpty() && !sharedMissing)) continue;
        entries.append({section, QStringLiteral("top"), QString::number(clockPosition.y())});
        entries.append({section, QStringLiteral("left"), QString::number(clockPosition.x())});
    }
    for (const OptionFlag& flag : optionFlags)
        entries.append({flag.section.toString(), flag.key.toString(),
                        options.*flag.member ? QStringLiteral("1") : QStringLiteral("0")});
    // One write: a failure cannot leave some settings written and the rest not.
    ini.writeStrings(entries);
}

void writeOption(IniFile& ini, const Options& options, bool Options::*member) {
    for (const OptionFlag& flag : optionFlags)
        if (flag.member == member)
            ini.writeBool(flag.section.toString(), flag.key.toString(), options.*member);
}
