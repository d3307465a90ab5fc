#pragma once

#include "Options.h"
#include "acquaintances/AcquaintanceTable.h"
#include "app/TickSchedule.h"
#include "reminders/ReminderTable.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

class FileOps;
class IniFile;
class Registry;

// The data the windows share: both tables, the options, the quick reminder and the data folder in
// service. Windows change it through its operations and hear of every change through its
// signals, so none of them needs to know which other window shows the same data.
class Model : public QObject {
    Q_OBJECT

public:
    // fileOps: the file layer of both tables and of the folder checks; nullptr for the real one.
    explicit Model(FileOps* fileOps = nullptr);
    ~Model() override;

    ReminderTable reminders;
    AcquaintanceTable acquaintances;
    // The file layer the tables use, for what works on their folders besides them.
    FileOps& files() const;

    // --- the data folder ---
    // Reads PATH from the program key: the one place that decides whether the folder recorded
    // there can be used. It is then known (folderKnown), not yet in service. Gives what was read:
    // the path, and whether it is a usable folder text and whether that folder exists.
    struct RecordedFolder {
        QString path;
        bool usable = false;  // a folder text at all
        bool exists = false;  // and the folder is there
    };
    const RecordedFolder& readRecordedFolder(Registry& registry);
    // What the last readRecordedFolder found.
    const RecordedFolder& recordedFolder() const { return recorded; }
    // The folder read at the start could be used: the start loads from it.
    bool folderKnown() const { return known; }
    // A folder is in service: the tables load from it and save to it, the settings file is its.
    bool inService() const { return !folder.isEmpty() && chosen; }
    const QString& dataPath() const { return folder; }
    // Puts the folder into service: the settings file of that folder is opened and its options
    // read (screen: for the clock window's default place).
    void enterService(const QString& path, const QSize& screen);
    // No folder is in force (the welcome waits for one).
    void leaveService();
    // The settings file of the folder in service, or nullptr.
    IniFile* settingsFile() const { return settings.get(); }

    // --- the options ---
    const Options& options() const { return opts; }
    void setOptions(const Options& options);
    // Writes the one flag (an Options member) into the settings file of the folder in service.
    void saveOption(bool Options::*member) const;
    // Writes every option into ini, with the clock window's place as given.
    void writeOptionsTo(IniFile& ini, const QPoint& clockPosition) const;

    // --- the quick reminder: not saved, kept while the program runs ---
    QString quickText;
    QString quickTime;  // a clock text, empty while none is set

    // --- the tables ---
    // Each load gives the warning to show (files that could not be read, or short), else empty.
    QString loadReminders();
    QString loadAcquaintances();
    void saveReminders();
    void saveAcquaintances();
    // Writes the empty files, then empties memory.
    void clearReminders();
    void clearAcquaintances();
    void deactivateReminder(int index);
    // The tables were written by other means (the data folder's move).
    void noteTablesWritten() { emit tablesWritten(); }
    // A change made in memory through the table's own methods (an editor's OK, a deleted line):
    // row is the record to select afterwards, -1 for none.
    void remindersEdited(int row);
    void acquaintancesEdited(int row);

    // --- what is due ---
    // Everything due in a run of equal clock texts, in opening order.
    QList<DueItem> dueInRun(const QString& clockText, const QDate& date) const;
    // Every clock text something is set for.
    QSet<QString> clockTextsInUse() const;

signals:
    // The table's records changed; row: the one to select, -1 for none.
    void remindersChanged(int row);
    void acquaintancesChanged(int row);
    void serviceChanged(bool inService);
    void optionsChanged();
    // A table's files were written: a save, a delete-all, a deactivation, a move.
    void tablesWritten();

private:
    FileOps* ops;
    RecordedFolder recorded;
    QString folder;
    bool known = false;
    bool chosen = false;
    std::unique_ptr<IniFile> settings;
    Options opts;
};
