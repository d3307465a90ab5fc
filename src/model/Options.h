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
    // [Pozicia] top and left: where the clock window was at the last end.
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

// Where the clock window goes when the settings file has no place for it: the bottom-right
// corner of a screen of that size.
QPoint defaultClockPosition(const QSize& screen);

// Reads every option, each with its default where the file lacks it; the clock window's default
// place is the corner of screen.
Options readOptions(const IniFile& ini, const QSize& screen);
// Writes every option; the clock window's place is the one given, not the one read.
void writeOptions(IniFile& ini, const Options& options, const QPoint& clockPosition);
// Writes the one flag `member` (an Options member) as it is in options.
void writeOption(IniFile& ini, const Options& options, bool Options::*member);
