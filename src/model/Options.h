#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringView>

#include <array>

class IniFile;

// The options kept in the settings file, with the file's sections and keys and each one's
// default in one place: a new option is a member here and a row in optionFlags below.
struct Options {
    bool hideTaskbarClock = true;   // [hod] hod
    bool windowMovable = true;      // [MoveWindow] MoveWindow
    bool historicEvents = true;     // [historicke] udalosti
    bool keepCalendarFile = false;  // [kalendar] tolvena.ics: tolvena.ics kept current
    // Where the clock window was at this machine's last end: [Pozicia-<machine>] top and left, so
    // that machines sharing the data folder (kept in step by a sync engine) each keep their own;
    // [Pozicia] where the machine has none yet.
    QPoint clockPosition;

    bool operator==(const Options&) const = default;
};

// Each flag of Options under its section and key, in the order the file has always been written
// in. The clock window's place is kept under [Pozicia] top and left.
struct OptionFlag {
    bool Options::*member;
    QStringView section;
    QStringView key;
};
inline constexpr std::array optionFlags{
    OptionFlag{&Options::hideTaskbarClock, u"hod", u"hod"},
    OptionFlag{&Options::windowMovable, u"MoveWindow", u"MoveWindow"},
    OptionFlag{&Options::historicEvents, u"historicke", u"udalosti"},
    OptionFlag{&Options::keepCalendarFile, u"kalendar", u"tolvena.ics"},
};

// The clock window's place: this section, or the machine's own (machinePositionSection).
inline constexpr QStringView positionSection = u"Pozicia";

// Where the clock window goes when the settings file has no place for it: the bottom-right
// corner of a screen of that size.
QPoint defaultClockPosition(const QSize& screen);

// Reads every option, each with its default where the file lacks it; the clock window's default
// place is the corner of screen.
// machine: the machine's host name, which names its own place; empty for none.
Options readOptions(const IniFile& ini, const QSize& screen, const QString& machine = QString());
// Writes every option; the clock window's place is the one given, not the one read, into the
// machine's own section, and into [Pozicia] only when the file has none (a machine without a
// place of its own starts there).
void writeOptions(IniFile& ini, const Options& options, const QPoint& clockPosition,
                  const QString& machine = QString());
// The section of the machine's own place: "Pozicia-" and the host name (characters other than
// letters, digits, '.', '-' and '_' as '_'); empty for no host name.
QString machinePositionSection(const QString& machine);
// Writes the one flag `member` (an Options member) as it is in options.
void writeOption(IniFile& ini, const Options& options, bool Options::*member);
