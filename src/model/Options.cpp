#include "Options.h"

#include "platform/core/IniFile.h"

#include <array>

namespace {

struct FlagKey {
    bool Options::*member;
    QStringView section;
    QStringView key;
};

// The flags in the order the file has always been written in.
constexpr std::array flagKeys{
    FlagKey{&Options::hideTaskbarClock, u"hod", u"hod"},
    FlagKey{&Options::windowMovable, u"MoveWindow", u"MoveWindow"},
    FlagKey{&Options::historicEvents, u"historicke", u"udalosti"},
};

constexpr QStringView positionSection = u"Pozicia";

}  // namespace

QPoint defaultClockPosition(const QSize& screen) {
    return {screen.width() - 114, screen.height() - 214};
}

Options readOptions(const IniFile& ini, const QSize& screen) {
    const Options defaults;
    Options options;
    for (const FlagKey& flag : flagKeys)
        options.*flag.member =
            ini.readBool(flag.section.toString(), flag.key.toString(), defaults.*flag.member);
    const QPoint corner = defaultClockPosition(screen);
    const QString section = positionSection.toString();
    options.clockPosition = QPoint(ini.readInteger(section, QStringLiteral("left"), corner.x()),
                                   ini.readInteger(section, QStringLiteral("top"), corner.y()));
    return options;
}

void writeOptions(IniFile& ini, const Options& options, const QPoint& clockPosition) {
    const QString section = positionSection.toString();
    ini.writeInteger(section, QStringLiteral("top"), clockPosition.y());
    ini.writeInteger(section, QStringLiteral("left"), clockPosition.x());
    for (const FlagKey& flag : flagKeys)
        ini.writeBool(flag.section.toString(), flag.key.toString(), options.*flag.member);
}

void writeOption(IniFile& ini, const Options& options, bool Options::*member) {
    for (const FlagKey& flag : flagKeys)
        if (flag.member == member)
            ini.writeBool(flag.section.toString(), flag.key.toString(), options.*member);
}
