#include "CommandLine.h"

#include "acquaintances/AcquaintanceTable.h"
#include "exchange/ICalendarExport.h"
#include "exchange/VCardImport.h"
#include "platform/core/ColumnText.h"
#include "platform/core/PlatformError.h"
#include "platform/core/Registry.h"
#include "profile/DataFolder.h"
#include "reminders/ReminderTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace commandline {

namespace {

const QString helpHint = QStringLiteral(u"Pomoc: tolvena --help");

Request refused(const QString& why) { return {Action::Refused, {}, why + u'\n' + helpHint}; }

// The data folder in force, or the reason there is none.
struct Folder {
    QString path;
    QString refusal;
};

Folder dataFolder(Registry& registry) {
    if (!registry.keyExists(regkeys::program))
        return {QString(), QStringLiteral(u"Tolvena ešte nemá priečinok s údajmi: spustite ju raz "
                                          u"bez volieb a vyberte ho.")};
    const datafolder::FolderText folder = datafolder::checkFolderText(
        registry.readString(regkeys::program, regkeys::pathValue), QDir::homePath());
    if (!folder.usable())
        return {QString(), QStringLiteral(u"Priečinok s údajmi sa nedá použiť: ") + folder.refusal};
    if (!QFileInfo(folder.path).isDir())
        return {QString(), QStringLiteral(u"Priečinok s údajmi „%1“ neexistuje.").arg(folder.path)};
    return {folder.path, QString()};
}

Outcome failure(const QString& message) { return {1, QString(), message + u'\n'}; }

QString unreadRefusal(const QStringList& unread) {
    return QStringLiteral(u"Súbory %1 sa nedali načítať; aby sa neprepísali, nič sa nezapísalo.")
        .arg(unread.join(QStringLiteral(", ")));
}

}  // namespace

Request parse(const QStringList& arguments, const QString& workingDir) {
    const QString first = arguments.value(0);
    // "/min" and every start that names no option keep their meaning.
    if (!first.startsWith(u"-")) return {};
    const QStringList rest = arguments.mid(1);
    const auto absolute = [&](const QString& file) {
        return QDir::cleanPath(QDir(workingDir).absoluteFilePath(file));
    };
    if (first == u"--help" || first == u"-h") return {Action::Help, {}, {}};
    if (first == u"--version") return {Action::Version, {}, {}};
    if (first == u"--import-vcard") {
        if (rest.isEmpty())
            return refused(QStringLiteral(u"Voľba --import-vcard potrebuje aspoň jeden súbor."));
        Request r{Action::ImportVCard, {}, {}};
        for (const QString& file : rest) r.files << absolute(file);
        return r;
    }
    if (first == u"--export-ics") {
        if (rest.size() != 1)
            return refused(QStringLiteral(u"Voľba --export-ics potrebuje práve jeden súbor."));
        return {Action::ExportIcs, {absolute(rest.first())}, {}};
    }
    return refused(QStringLiteral(u"Neznáma voľba „%1“.").arg(first));
}

QString helpText() {
    return QStringLiteral(
        u"Použitie: tolvena [/min | VOĽBA]\n"
        u"\n"
        u"Bez volieb spustí Tolvena; /min ju spustí v oblasti oznámení.\n"
        u"\n"
        u"  --import-vcard SÚBOR...  načíta známych z vizitiek vCard (.vcf) do priečinka\n"
        u"                           s údajmi; preskočí tých, čo už v zozname sú, a vizitky\n"
        u"                           bez dátumu narodenia\n"
        u"  --export-ics SÚBOR       zapíše narodeniny, meniny a pripomienky do kalendára\n"
        u"                           iCalendar (.ics)\n"
        u"  --help                   vypíše túto pomoc\n"
        u"  --version                vypíše verziu\n"
        u"\n"
        u"Keď Tolvena beží, import a export odovzdá bežiacemu programu: import tam otvorí\n"
        u"náhľad vizitiek. Pri chybe skončí s kódom 1, pri zlej voľbe s kódom 2.\n");
}

QString versionText() { return QStringLiteral(u"Tolvena 1.7\n"); }

Outcome importCards(Registry& registry, const QStringList& files, const NameDayCalendar& calendar,
                    const TimeFormat& timeFormat, const QString& announceTime,
                    const QDateTime& now) {
    // Every file is read before anything is written: one bad file imports nothing.
    QList<vcard::Card> cards;
    QStringList errors;
    for (const QString& file : files) {
        vcard::FileCards read = vcard::readFile(file);
        if (!read.ok())
            errors << read.error;
        else
            cards += read.cards;
    }
    if (!errors.isEmpty())
        return failure(errors.join(u'\n') + QStringLiteral(u"\nNič sa nenačítalo."));
    // The column files could not hold the desktop's clock text of the time: no one imported
    // would ever be announced.
    if (const QString refusal = columntext::unstorableTimeMessage(announceTime); !refusal.isEmpty())
        return failure(refusal + QStringLiteral(u"\nNič sa nenačítalo."));

    const Folder folder = dataFolder(registry);
    if (!folder.refusal.isEmpty()) return failure(folder.refusal);
    Outcome out;
    try {
        AcquaintanceTable table;
        const QString warning = table.load(folder.path);
        if (!table.unreadFiles().isEmpty()) return failure(unreadRefusal(table.unreadFiles()));
        if (!warning.isEmpty()) out.errors = warning + u'\n';
        const QList<vcardimport::Row> rows =
            vcardimport::plan(cards, table, calendar, announceTime);
        const QList<AcquaintanceTable::Record> chosen = vcardimport::checkedRecords(rows);
        if (!chosen.isEmpty()) {
            for (const AcquaintanceTable::Record& r : chosen) table.append(r);
            table.save(folder.path);
            ReminderTable reminders;
            reminders.load(folder.path);
            // The people are saved; a calendar file that cannot follow is said, not undone.
            try {
                icalexport::refreshDataFolderCalendar(folder.path, reminders, table, timeFormat,
                                                      now);
            } catch (const PlatformError& e) {
                out.errors += e.message() + u'\n';
            }
        }
        out.output = vcardimport::summary(rows) + u'\n';
    } catch (const PlatformError& e) {
        return failure(e.message() + QStringLiteral(u"\nNič sa nenačítalo."));
    }
    return out;
}

Outcome exportCalendar(Registry& registry, const QString& file, const TimeFormat& timeFormat,
                       const QDateTime& now) {
    const Folder folder = dataFolder(registry);
    if (!folder.refusal.isEmpty()) return failure(folder.refusal);
    try {
        AcquaintanceTable people;
        ReminderTable reminders;
        people.load(folder.path);
        reminders.load(folder.path);
        QStringList unread = people.unreadFiles() + reminders.unreadFiles();
        // A calendar without the people that could not be read would tell a calendar that
        // subscribes to it that they are gone.
        if (!unread.isEmpty()) return failure(unreadRefusal(unread));
        icalexport::writeCalendar(file, reminders, people, timeFormat, now);
        return {0,
                QStringLiteral(u"Kalendár je zapísaný do „%1“ (známych: %2, pripomienok: %3).\n")
                    .arg(file)
                    .arg(people.count())
                    .arg(reminders.count()),
                QString()};
    } catch (const PlatformError& e) {
        return failure(e.message());
    }
}

QByteArray encode(const Request& request) {
    QByteArray out = request.action == Action::ImportVCard ? "import-vcard" : "export-ics";
    for (const QString& file : request.files) out += '\0' + QFile::encodeName(file);
    return out;
}

std::optional<Request> decode(const QByteArray& bytes) {
    QList<QByteArray> parts = bytes.split('\0');
    const QByteArray kind = parts.takeFirst();
    Request r;
    if (kind == "import-vcard" && !parts.isEmpty())
        r.action = Action::ImportVCard;
    else if (kind == "export-ics" && parts.size() == 1)
        r.action = Action::ExportIcs;
    else
        return std::nullopt;
    for (const QByteArray& part : parts) {
        const QString file = QFile::decodeName(part);
        // Only what a sender of this program makes: absolute paths.
        if (file.isEmpty() || !QDir::isAbsolutePath(file)) return std::nullopt;
        r.files << file;
    }
    return r;
}

}  // namespace commandline
