#include "Model.h"

#include "acquaintances/Anniversaries.h"
#include "platform/core/FileOps.h"
#include "platform/core/IniFile.h"
#include "platform/core/Registry.h"
#include "profile/DataFolder.h"
#include "reminders/ReminderSchedule.h"

#include <QDir>
#include <QFileInfo>

Model::Model(FileOps* fileOps) : reminders(fileOps), acquaintances(fileOps), ops(fileOps) {}

Model::~Model() = default;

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
    folder = path;
    settings = std::make_unique<IniFile>(path + u'/' + datafolder::settingsFile);
    chosen = true;
    // A write of the settings cut short by a crash leaves its temporary in the data folder.
    settings->removeStrayTemporaries();
    opts = readOptions(*settings, screen);
    emit serviceChanged(true);
    emit optionsChanged();
}

void Model::leaveService() {
    known = false;
    chosen = false;
    folder.clear();
    settings.reset();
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
    writeOptions(ini, opts, clockPosition);
}

QString Model::loadReminders() {
    const QString warning = reminders.load(folder);
    emit remindersChanged(-1);
    return warning;
}

QString Model::loadAcquaintances() {
    const QString warning = acquaintances.load(folder);
    emit acquaintancesChanged(-1);
    return warning;
}

void Model::saveReminders() {
    reminders.save(folder);
    emit tablesWritten();
}

void Model::saveAcquaintances() {
    acquaintances.save(folder);
    emit tablesWritten();
}

void Model::clearReminders() {
    reminders.clearAll(folder);
    emit remindersChanged(-1);
    emit tablesWritten();
}

void Model::clearAcquaintances() {
    acquaintances.clearAll(folder);
    emit acquaintancesChanged(-1);
    emit tablesWritten();
}

void Model::deactivateReminder(int index) {
    reminders.deactivate(index, folder);
    emit tablesWritten();
}

void Model::remindersEdited(int row) { emit remindersChanged(row); }

void Model::acquaintancesEdited(int row) { emit acquaintancesChanged(row); }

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
