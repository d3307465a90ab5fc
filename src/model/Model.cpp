#include "Model.h"

#include "acquaintances/Anniversaries.h"
#include "platform/core/FileError.h"
#include "platform/core/FileOps.h"
#include "platform/core/IniFile.h"
#include "platform/core/TableFiles.h"
#include "platform/core/Registry.h"
#include "profile/DataFolder.h"
#include "reminders/ReminderSchedule.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

#include <atomic>
#include <cstdio>
#include <optional>
#include <system_error>
#include <thread>

// A save under way: the copy of the table's columns being written, and the thread writing it.
struct Model::Save {
    explicit Save(TableId table) : table(table) {}

    TableId table;
    // The copy of the columns, once taken, or why it could not be (no memory for it).
    std::optional<RecordTable::Snapshot> files;
    std::exception_ptr copyFailed;
    bool begun() const { return files || copyFailed; }
    std::thread writer;
    std::atomic<bool> written = false;  // the writer is done
    // The table's records were changed since the copy: they stay unsaved after it.
    bool editedSince = false;
};
Model::Model(FileOps* fileOps) : reminders(fileOps), acquaintances(fileOps), ops(fileOps) {}

Model::~Model() {
    // The writer reads nothing of the model but its own copy; the set it writes must still be
    // whole on disk when the program goes, and one asked for is written.
    if (!current) return;
    if (!current->begun()) copyAndWrite(false);
    if (current->writer.joinable()) current->writer.join();
}

FileOps& Model::files() const { return ops ? *ops : FileOps::real(); }

const Model::RecordedFolder& Model::readRecordedFolder(Registry& registry) {
    recorded = RecordedFolder();
    known = false;
    if (!registry.keyExists(regkeys::program)) return recorded;
    const datafolder::FolderText text = datafolder::checkFolderText(
        registry.readString(regkeys::program, regkeys::pathValue), QDir::homePath());
    recorded.path = text.path;
    recorded.usable = text.usable();
    recorded.exists = recorded.usable && QFileInfo(text.path).isDir();
    // A key without a usable folder (the welcome never confirmed, a text that is no folder, or
    // the folder removed since) cannot be loaded from; the welcome takes over as on a first run.
    if (recorded.exists) {
        // What a move cut short by a crash left behind goes before the folder is used.
        datafolder::settleUnfinishedMove(recorded.path);
        folder = recorded.path;
        known = true;
    }
    return recorded;
}

void Model::enterService(const QString& path, const QSize& screen) {
    waitForSave();
    matchesFiles[Reminders] = matchesFiles[Acquaintances] = false;
    folder = path;
    watch.watch({ReminderTable::folder(path), AcquaintanceTable::folder(path)});
    settings = std::make_unique<IniFile>(path + u'/' + datafolder::settingsFile);
    chosen = true;
    // A write of the settings cut short by a crash leaves its temporary in the data folder.
    settings->removeStrayTemporaries();
    opts = readOptions(*settings, screen, machine);
    emit serviceChanged(true);
    emit optionsChanged();
}

void Model::leaveService() {
    waitForSave();
    matchesFiles[Reminders] = matchesFiles[Acquaintances] = false;
    known = false;
    chosen = false;
    folder.clear();
    settings.reset();
    watch.stop();
    emit serviceChanged(false);
}

void Model::setOptions(const Options& options) {
    if (options == opts) return;
    opts = options;
    emit optionsChanged();
}

void Model::saveOption(bool Options::*member) const {
    if (settings) writeOption(*settings, opts, member);
}

void Model::writeOptionsTo(IniFile& ini, const QPoint& clockPosition) const {
    writeOptions(ini, opts, clockPosition, machine);
}

QString Model::loadReminders() {
    waitForSave();
    matchesFiles[Reminders] = false;
    const QString warning = reminders.load(folder);
    matchesFiles[Reminders] = warning.isEmpty() && reminders.unreadFiles().isEmpty();
    edited[Reminders] = waiting[Reminders] = false;
    emit remindersChanged(-1);
    return warning;
}

QString Model::loadAcquaintances() {
    waitForSave();
    matchesFiles[Acquaintances] = false;
    const QString warning = acquaintances.load(folder);
    matchesFiles[Acquaintances] = warning.isEmpty() && acquaintances.unreadFiles().isEmpty();
    edited[Acquaintances] = waiting[Acquaintances] = false;
    emit acquaintancesChanged(-1);
    return warning;
}

void Model::saveReminders() { startSave(Reminders); }

void Model::saveAcquaintances() { startSave(Acquaintances); }

bool Model::saving(TableId table) const { return current && current->table == table; }

void Model::startSave(TableId table) {
    waitForSave();
    failed[table] = nullptr;
    current = std::make_unique<Save>(table);
    if (!background) {
        copyAndWrite(false);
        endSave();
        return;
    }
    // The copy is taken at the next turn of the loop: the click that asked for the save may
    // have read the whole set from disk already (the question about an outside change), and
    // the window must not wait for both in one turn.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!current || current->begun()) return;
            copyAndWrite(true);
            if (current->copyFailed) fromLoop([this] { endSave(); });
        },
        Qt::QueuedConnection);
}

void Model::fromLoop(const std::function<void()>& step) {
    // Nothing may cross the event loop; the windows' handlers of saveFinished and tablesWritten
    // catch their own errors, so what comes here is the model's own running out of memory.
    try {
        step();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tolvena: %s\n", e.what());
    }
}

void Model::copyAndWrite(bool onThread) {
    Save* const save = current.get();
    try {
        save->files.emplace(save->table == Reminders ? reminders.snapshot(folder)
                                                     : acquaintances.snapshot(folder));
    } catch (...) {
        save->copyFailed = std::current_exception();
        return;
    }
    if (onThread) {
        try {
            save->writer = std::thread([this, save] {
                save->files->write();
                save->written.store(true, std::memory_order_release);
                // Back on the model's thread, to a slot that takes nothing from this one but
                // through the thread's join.
                QMetaObject::invokeMethod(this, &Model::saveWritten, Qt::QueuedConnection);
            });
            return;
        } catch (const std::system_error&) {
            // No thread to be had: the save is written here.
        }
    }
    save->files->write();
}

void Model::saveWritten() {
    // waitForSave may have ended that save already, and another may be under way.
    if (current && current->written.load(std::memory_order_acquire))
        fromLoop([this] { endSave(); });
}

bool Model::waitForSave() { return current ? endSave() : true; }

bool Model::endSave() {
    if (!current->begun()) copyAndWrite(false);
    // Taken off first: what saveFinished starts (another save, a load) finds none under way.
    const std::unique_ptr<Save> save = std::move(current);
    if (save->writer.joinable()) save->writer.join();
    const TableId table = save->table;
    const bool taken = save->files && (table == Reminders ? reminders.takeSaved(*save->files)
                                                          : acquaintances.takeSaved(*save->files));
    // A save committed is done, also when a step after the commit reports a failure.
    if (taken) {
        if (!save->editedSince) edited[table] = false;
        matchesFiles[table] = !save->editedSince;
        waiting[table] = false;
    }
    failed[table] = save->files ? save->files->failure : save->copyFailed;
    // Read before the handlers, which take the failure.
    const bool ok = !failed[table];
    if (taken) emit tablesWritten();
    emit saveFinished(table);
    return ok;
}

void Model::throwSaveFailure(TableId table) {
    if (const std::exception_ptr failure = std::exchange(failed[table], nullptr))
        std::rethrow_exception(failure);
}

void Model::clearReminders() {
    waitForSave();
    matchesFiles[Reminders] = false;
    reminders.clearAll(folder);
    edited[Reminders] = waiting[Reminders] = false;
    emit remindersChanged(-1);
    emit tablesWritten();
}

void Model::clearAcquaintances() {
    waitForSave();
    matchesFiles[Acquaintances] = false;
    acquaintances.clearAll(folder);
    edited[Acquaintances] = waiting[Acquaintances] = false;
    emit acquaintancesChanged(-1);
    emit tablesWritten();
}

void Model::deactivateReminder(int index) {
    // The deactivation writes to the saved set, which a save under way is replacing.
    waitForSave();
    // Memory takes the change also where the files could not (another reminder in its place).
    matchesFiles[Reminders] = false;
    reminders.deactivate(index, folder);
    emit tablesWritten();
}

void Model::remindersEdited(int row) {
    edited[Reminders] = true;
    matchesFiles[Reminders] = false;
    if (saving(Reminders) && current->files) current->editedSince = true;
    emit remindersChanged(row);
}

void Model::acquaintancesEdited(int row) {
    edited[Acquaintances] = true;
    matchesFiles[Acquaintances] = false;
    if (saving(Acquaintances) && current->files) current->editedSince = true;
    emit acquaintancesChanged(row);
}

void Model::editsDropped(TableId table) { edited[table] = false; }

ColumnTable::DiskState Model::diskState(TableId table) const {
    return table == Reminders ? reminders.diskState(folder) : acquaintances.diskState(folder);
}

const ColumnTable::SetDigest& Model::loadedDigest(TableId table) const {
    return table == Reminders ? reminders.loadedDigest() : acquaintances.loadedDigest();
}

namespace {

// The records of a set by its first file's lines.
qint64 recordsOf(const ColumnTable::SetDigest& digest, Model::TableId table) {
    if (digest.isEmpty()) return 0;
    // The first file's lines, record by record, as a load counts them.
    const auto& layout =
        table == Model::Reminders ? tablefiles::reminders() : tablefiles::acquaintances();
    return digest.front().lines / layout.front().linesPerRecord;
}

}  // namespace

Model::OutsideChange Model::outsideChange(TableId table) const {
    OutsideChange change;
    if (!inService()) return change;
    const ColumnTable::DiskState state = diskState(table);
    // A file that cannot be read now tells nothing of another machine: the save meets it and
    // says why.
    const ColumnTable::SetDigest& loaded = loadedDigest(table);
    for (qsizetype i = 0; i < state.digest.size(); ++i)
        if (state.digest.at(i).size >= 0 &&
            (i >= loaded.size() || state.digest.at(i) != loaded.at(i)))
            change.changed = true;
    change.whole = state.whole();
    change.arriving = state.commitPending;
    change.onDisk = state.whole() ? state.records : recordsOf(state.digest, table);
    change.loaded = recordsOf(loadedDigest(table), table);
    change.inMemory = table == Reminders ? reminders.count() : acquaintances.count();
    return change;
}

QString Model::loadChanged(TableId table) {
    waitForSave();
    if (table == Acquaintances) return loadAcquaintances();
    matchesFiles[Reminders] = false;
    const QString warning = reminders.loadChanged(folder);
    matchesFiles[Reminders] = warning.isEmpty() && reminders.unreadFiles().isEmpty();
    edited[Reminders] = waiting[Reminders] = false;
    emit remindersChanged(-1);
    return warning;
}

QString Model::loadUnlessCurrent(TableId table) {
    waitForSave();
    if (inService() && matchesFiles[table]) {
        const ColumnTable::DiskState state = diskState(table);
        if (state.whole() && state.digest == loadedDigest(table)) {
            edited[table] = waiting[table] = false;
            return QString();
        }
    }
    return table == Reminders ? loadReminders() : loadAcquaintances();
}

QString Model::loadIfChangedOutside(TableId table) {
    waitForSave();
    if (!inService() || edited[table] || held[table]) return QString();
    const ColumnTable::DiskState state = diskState(table);
    if (!state.whole() || state.digest == loadedDigest(table)) return QString();
    return loadChanged(table);
}

void Model::settledFromOutside(TableId table) {
    const ColumnTable::DiskState state = diskState(table);
    // A set still arriving is looked at again when its next file comes.
    if (!state.whole()) return;
    // What this program saved itself, or the same bytes again.
    waiting[table] = state.digest != loadedDigest(table);
    waitingDigest[table] = state.digest;
}

QStringList Model::checkFolder(qint64 nowMs) {
    QStringList warnings;
    if (!inService()) return warnings;
    for (int index : watch.settled(nowMs)) settledFromOutside(TableId(index));
    for (TableId table : {Reminders, Acquaintances}) {
        // Its files are this program's own save, changing under way.
        if (!waiting[table] || saving(table)) continue;
        if (!edited[table] && !held[table]) {
            waiting[table] = false;
            // Looked at again: it may have changed once more since it settled.
            if (const QString warning = loadIfChangedOutside(table); !warning.isEmpty())
                warnings.append(warning);
        } else if (edited[table] && waitingDigest[table] != declined[table]) {
            emit outsideChangeWhileEdited(table);
        }
    }
    return warnings;
}

namespace {

QString tableTitle(Model::TableId table) {
    return table == Model::Reminders ? QStringLiteral(u"Pripomienky")
                                     : QStringLiteral(u"Sviatky známych");
}

QString countNoun(Model::TableId table) {
    return table == Model::Reminders ? QStringLiteral(u"pripomienok") : QStringLiteral(u"záznamov");
}

}  // namespace

Model::Question Model::editingQuestion(TableId table, const OutsideChange& change) const {
    Question q;
    q.text =
        QStringLiteral(
            u"%1 sa medzitým zmenili mimo tohto okna, napríklad na inom počítači, s ktorým "
            u"máte priečinok s údajmi spoločný. Počet %2 v súboroch: %3, v tomto okne: %4. "
            u"Zmeny v tomto okne ešte nie sú uložené.\n\n„Načítať nové“ zobrazí %5 zo "
            u"súborov; vaše neuložené zmeny sa stratia.\n„Upravovať ďalej“ ponechá vaše "
            u"zmeny; pri uložení sa program spýta znova.")
            .arg(tableTitle(table), countNoun(table))
            .arg(change.onDisk)
            .arg(change.inMemory)
            .arg(table == Reminders ? QStringLiteral(u"pripomienky") : QStringLiteral(u"záznamy"));
    q.buttons = {QStringLiteral(u"&Načítať nové"), QStringLiteral(u"&Upravovať ďalej")};
    q.answers = {LoadTheirs, KeepMine};
    q.defaultButton = 1;
    return q;
}

Model::Question Model::saveQuestion(TableId table, const OutsideChange& change) const {
    const QString where =
        table == Reminders ? ReminderTable::folder(folder) : AcquaintanceTable::folder(folder);
    Question q;
    q.text = QStringLiteral(
                 u"%1 v priečinku „%2“ sa od načítania zmenili mimo tohto okna, "
                 u"napríklad na inom počítači, s ktorým máte priečinok s údajmi "
                 u"spoločný. Počet %3 v súboroch: %4, pri načítaní: %5, v tomto okne: "
                 u"%6.")
                 .arg(tableTitle(table), where, countNoun(table))
                 .arg(change.onDisk)
                 .arg(change.loaded)
                 .arg(change.inMemory);
    if (change.arriving) {
        // Its files are not this machine's to write beside: the save waits until they are all here.
        q.text += QStringLiteral(
            u"\nIný počítač ich práve ukladá a jeho súbory ešte prichádzajú, a tak sa teraz nedajú "
            u"ani načítať, ani prepísať. Nič sa neuloží; o chvíľu môžete uložiť znova.");
        q.buttons = {QStringLiteral(u"&Zrušiť")};
        q.answers = {Cancel};
        q.defaultButton = 0;
        return q;
    }
    if (!change.whole) {
        q.text += QStringLiteral(
            u"\nSúbory ešte nie sú celé (prichádzajú z iného počítača), a tak sa teraz nedajú "
            u"načítať.\n\n„Uložiť moje“ uloží údaje z tohto okna; zmeny v súboroch sa stratia.\n"
            u"„Zrušiť“ nič neuloží; o chvíľu môžete uložiť znova.");
        q.buttons = {QStringLiteral(u"Uložiť &moje"), QStringLiteral(u"&Zrušiť")};
        q.answers = {KeepMine, Cancel};
        q.defaultButton = 1;
        return q;
    }
    q.text += QStringLiteral(
        u"\n\n„Načítať ich“ zobrazí údaje zo súborov; vaše zmeny sa stratia.\n„Uložiť moje“ "
        u"uloží údaje z tohto okna; zmeny v súboroch sa stratia.\n„Zrušiť“ nič neuloží ani "
        u"nenačíta.");
    q.buttons = {QStringLiteral(u"&Načítať ich"), QStringLiteral(u"Uložiť &moje"),
                 QStringLiteral(u"&Zrušiť")};
    q.answers = {LoadTheirs, KeepMine, Cancel};
    q.defaultButton = 2;
    return q;
}

Model::Answer Model::answerOf(const Question& question, int pressed) {
    return question.answers.value(pressed, Cancel);
}

void Model::keepEditing(TableId table) { declined[table] = waitingDigest[table]; }

void Model::holdTable(TableId table, bool hold) { held[table] = hold; }

QList<DueItem> Model::dueInRun(const QString& clockText, const QDate& date) const {
    QList<DueItem> due;
    for (int n : dueReminders(reminders, clockText, date))
        due.append(DueItem{DueItem::Kind::Reminder, n});
    if (quickNoticeDueAt(quickTime, clockText)) due.append(DueItem{DueItem::Kind::QuickNotice, 0});
    for (const Announcement& a : dueAnnouncements(acquaintances, clockText, date))
        due.append(DueItem{DueItem::Kind::Announcement, a.row, a.birthday, a.code});
    return due;
}

QSet<QString> Model::clockTextsInUse() const {
    // From the tables' clock indexes, which hold each text once: a gap costs the few distinct
    // times in use, not a look at every record.
    QSet<QString> texts;
    for (const QString& t : reminders.dueClockTexts()) texts.insert(t);
    for (const QString& t : acquaintances.dueClockTexts()) texts.insert(t);
    if (!quickTime.isEmpty()) texts.insert(quickTime);
    return texts;
}
