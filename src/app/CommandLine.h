#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class NameDayCalendar;
class Registry;
class TimeFormat;

// The command line for scripts: --help, --version, --import-vcard FILE..., --export-ics FILE. Any
// other start (none, "/min" first, anything that is no option) is the program's usual start.
namespace commandline {

enum class Action { Start, Help, Version, ImportVCard, ExportIcs, Refused };

struct Request {
    Action action = Action::Start;
    QStringList files;  // absolute for the import and the export
    QString refusal;    // for Refused: what is wrong, in Slovak
};

// The arguments without the program's name. Relative files are taken from workingDir.
Request parse(const QStringList& arguments, const QString& workingDir);

QString helpText();
QString versionText();

// What a run prints and ends with.
struct Outcome {
    int exitCode = 0;
    QString output;  // for the standard output
    QString errors;  // for the error output
};

// Without a running instance: imports every card of the files that the preview would check into
// the data folder the registry records, through the table's save, or exports the tables of that
// folder. announceTime: the clock text imported people are announced at. Every failure gives a
// Slovak message and exit code 1, and then nothing is written.
Outcome importCards(Registry& registry, const QStringList& files, const NameDayCalendar& calendar,
                    const TimeFormat& timeFormat, const QString& announceTime,
                    const QDateTime& now);
Outcome exportCalendar(Registry& registry, const QString& file, const TimeFormat& timeFormat,
                       const QDateTime& now);

// The time of day imported people are announced at: the editor leaves the time to the user, and
// a person without one would never be announced.
inline constexpr int importAnnounceHour = 8;

// A request as a running instance receives it, and back; nullopt for bytes that are none.
QByteArray encode(const Request& request);
std::optional<Request> decode(const QByteArray& bytes);

}  // namespace commandline
