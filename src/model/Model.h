#pragma once

#include "FolderWatch.h"
#include "Options.h"
#include "acquaintances/AcquaintanceTable.h"
#include "app/TickSchedule.h"
#include "reminders/ReminderTable.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <exception>
#include <functional>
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
    // The machine's host name, whose own place for the clock window the settings file keeps.
    void setMachineName(const QString& name) { machine = name; }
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
    // The two tables, as the watch, the saves and the questions number them.
    enum TableId { Reminders = 0, Acquaintances = 1 };
    // Each load gives the warning to show (files that could not be read, or short), else empty.
    QString loadReminders();
    QString loadAcquaintances();
    // Loads the table as loadReminders/loadAcquaintances do, unless memory holds exactly what its
    // files hold: nothing changed since its last load (which read every file) or its last save,
    // and the files on disk are the very ones. A list that reloads its table at every opening or
    // closing then costs a look at the files instead of a load of every record.
    QString loadUnlessCurrent(TableId table);
    // Saves the table as memory holds it now. With background saves the files are written on a
    // thread of their own from a copy of the columns, so that the windows go on meanwhile;
    // without, before this returns. Either way its end comes as saveFinished, and a failure is
    // kept for throwSaveFailure (memory keeps every change then). A save under way is waited for
    // first: two saves never write at once.
    void saveReminders();
    void saveAcquaintances();
    // The program's way; the tests' default is the save done before saveReminders returns.
    void setBackgroundSaves(bool on) { background = on; }
    // A save started and not yet ended (saveFinished has not come for it).
    bool saving() const { return current != nullptr; }
    bool saving(TableId table) const;
    // Ends the save under way, waiting for its writing: a committed set is memory's, and
    // saveFinished is told. Everything that reads or writes a table's files, or changes the
    // folder, does this first; so does the program's end. Gives false when that save failed.
    bool waitForSave();
    // Throws what made the table's last save fail, and forgets it; nothing after a save that
    // succeeded.
    void throwSaveFailure(TableId table);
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

    // --- the folder kept in step with other machines ---
    // How a table's files on disk stand against what memory was loaded from or last saved.
    struct OutsideChange {
        bool changed = false;   // the files are not those memory came from
        bool whole = false;     // and they are a whole set, not one still arriving
        bool arriving = false;  // a save of another machine is still coming in
        qint64 onDisk = 0;      // records in the files (of the first file, when not whole)
        qint64 loaded = 0;      // records when memory was loaded or saved
        int inMemory = 0;       // records in memory now
    };
    OutsideChange outsideChange(TableId table) const;
    // Memory holds changes to the table that are not saved (a list window's), set by the *Edited
    // operations, cleared by a load, a save or a clear, and by editsDropped (the window closed
    // without saving them).
    bool hasEdits(TableId table) const { return edited[table]; }
    void editsDropped(TableId table);
    // The tick's look at the folder, once a second (nowMs: the clock's time): every table whose
    // files changed from outside and have settled into a whole set is loaded at once when memory
    // holds no unsaved changes to it, so that the same second's check of what is due sees it;
    // otherwise outsideChangeWhileEdited asks the window that holds the changes, again at every
    // look until it answers. Gives the warnings of the loads.
    QStringList checkFolder(qint64 nowMs);
    // The window answered "keep editing": the set now on disk is not offered again (a save still
    // asks).
    void keepEditing(TableId table);
    // An editor of the table is open (hold) or closed: a record it edits must not move under it,
    // so a set from outside is loaded when it closes (or asked about, once it left changes).
    void holdTable(TableId table, bool hold);
    // Loads the table when its files changed from outside and are whole, memory holding no
    // unsaved changes; gives the load's warning. For a window that shows the files as it opens.
    QString loadIfChangedOutside(TableId table);
    // Loads the table's files, changed elsewhere: the reminders keep their keys by what they
    // are, not where they stand. Gives the load's warning.
    QString loadChanged(TableId table);
    FolderWatch& folderWatch() { return watch; }
    // The questions of a list window about an outside change, with their buttons (the last one
    // changes nothing). While editing: load the new set, or keep editing. Before a save: load
    // theirs, or save mine over it, or cancel (no loading a set still arriving).
    enum Answer { LoadTheirs, KeepMine, Cancel };
    struct Question {
        QString text;
        QStringList buttons;
        QList<Answer> answers;  // what each button means
        int defaultButton = 0;
    };
    Question editingQuestion(TableId table, const OutsideChange& change) const;
    Question saveQuestion(TableId table, const OutsideChange& change) const;
    // What the button pressed means (Cancel for none).
    static Answer answerOf(const Question& question, int pressed);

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
    // A save of the table ended (TableId): memory took the set as saved, or throwSaveFailure
    // tells why not (or what the commit left unconfirmed).
    void saveFinished(int table);
    // The table's files changed from outside into a whole set while memory holds unsaved
    // changes to it: the window that holds them asks what to do.
    void outsideChangeWhileEdited(int table);

private:
    struct Save;

    FileOps* ops;
    RecordedFolder recorded;
    QString folder;
    bool known = false;
    bool chosen = false;
    std::unique_ptr<IniFile> settings;
    Options opts;
    QString machine;
    FolderWatch watch;
    bool edited[2] = {false, false};
    // Memory is the table's files as its last load read them whole or its last save wrote them,
    // unchanged since. Cleared by every change of memory, also one the list gives up.
    bool matchesFiles[2] = {false, false};
    // An editor is open on the table: a set from outside waits until it closes.
    bool held[2] = {false, false};
    // A whole set from outside waits to be loaded (or for the window's answer), and the one the
    // window declined.
    bool waiting[2] = {false, false};
    ColumnTable::SetDigest waitingDigest[2];
    ColumnTable::SetDigest declined[2];

    // The save under way, its failure once ended, and whether saves go to a thread.
    std::unique_ptr<Save> current;
    std::exception_ptr failed[2];
    bool background = false;

    void startSave(TableId table);
    // Copies the table of the save under way and writes it, on a thread of its own or here.
    void copyAndWrite(bool onThread);
    // The writer of the save under way is done (its way back, queued from its thread).
    void saveWritten();
    // Runs a step of a save that the event loop called.
    static void fromLoop(const std::function<void()>& step);
    bool endSave();

    ColumnTable::DiskState diskState(TableId table) const;
    const ColumnTable::SetDigest& loadedDigest(TableId table) const;
    void settledFromOutside(TableId table);
};
