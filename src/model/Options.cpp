#include "Options.h"

#include "platform/core/IniFile.h"

QPoint defaultClockPosition(const QSize& screen) {
    return {screen.width() - 114, screen.height() - 214};
}

Options readOptions(const IniFile& ini, const QSize& screen) {
    const Options defaults;
    Options options;
    for (const OptionFlag& flag : optionFlags)
        options.*flag.member =
            ini.readBool(flag.section.toString(), flag.key.toString(), defaults.*flag.member);
    const QPoint corner = defaultClockPosition(screen);
    const QString section = QStringLiteral("Pozicia");
    options.clockPosition = QPoint(ini.readInteger(section, QStringLiteral("left"), corner.x()),
                                   ini.readInteger(section, QStringLiteral("top"), corner.y()));
    return options;
}

void writeOptions(IniFile& ini, const Options& options, const QPoint& clockPosition) {
    const QString section = QStringLiteral("Pozicia");
    QList<IniFile::Entry> entries{
        {section, QStringLiteral("top"), QString::number(clockPosition.y())},
        {section, QStringLiteral("left"), QString::number(clockPosition.x())}};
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
