#pragma once

#include "app/WindowRegistry.h"
#include "model/Model.h"

#include <QPoint>
#include <QStringList>
#include <memory>
#include <vector>

class Exchange;
class Form;
struct Platform;
class TForm1;
class Tnastavenia;
class TUvod;
class Tpozn;
class Tupoz;
class Tmozn;
class Tsviat;
class Tmozn_sviat;
class Tnarod;
class Thist;
class TQuickNotice;

// The application: the platform it runs on, its command line, the model its windows share and the
// windows, each created once and kept until exit. It makes the windows that their units enter in
// the window registry (app/WindowRegistry.h), in their order. It is the one unit that knows the
// windows it has operations for: a window asks another for something through the operations
// below or opens it by its name, never through its header.
class App {
public:
    App(Platform& platform, QStringList arguments);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Creates the start's windows in their order (the main window first); what each does at
    // creation (reading the profile, the first-run welcome) happens here. With
    // passAfterFirstPaint the other windows (the settings, the event of the day, the lists, the
    // alert, the announcement, the quick reminder) are left to createLaterWindows.
    void createWindows();
    // Creates the windows left for later, once; the main window does it right after its first
    // paint, and every way into one of them that could come sooner does it first.
    void createLaterWindows();
    // Shows the main window as the message loop starts: its show runs the start-up pass.
    void showMainWindow();
    // The editors, made at their first opening: most runs never open one, and each costs the
    // start and the memory of a window full of controls (the acquaintances' editor a name-day
    // calendar too).
    Tmozn& reminderEditor();
    Tmozn_sviat& acquaintanceEditor();

    // --- any window, by the name its unit entered ---
    // The window, made first where it is not yet: the later windows all at once, as at their
    // first use, a window made at its first opening alone. A name no unit entered is the
    // program's error, raised as such.
    Form& window(const QString& name);
    // The window when it has been made, else null.
    Form* madeWindow(const QString& name) const;
    // Opens the window as its entry says (shown, raised and activated unless it says otherwise),
    // the later windows made first, as every way into a window does.
    void openWindow(const QString& name);
    // The names of the windows made so far, in the order they were made.
    QStringList windowNames() const;

    // --- what one window asks of another ---
    void openReminderList();
    void openAcquaintanceList();
    void openSettings();
    void openQuickNotice();
    // recordNumber: the 1-based record to edit, 0 to add one.
    void openReminderEditor(int recordNumber);
    // row: the person to edit, -1 to add one.
    void openAcquaintanceEditor(int row);
    // The editors are done: their list takes the keyboard again.
    void releaseReminderList();
    void releaseAcquaintanceList();
    // A window over the open acquaintance list holds it until it closes.
    void holdAcquaintanceList();
    bool acquaintanceListShown() const;
    // The tray menu's delete-all items, with the lists' own question.
    void deleteAllReminders();
    void deleteAllAcquaintances();
    // The alert (n: the 1-based record number) and the announcement, with why it comes late.
    void showReminderAlert(int n, const QString& note);
    void showQuickAlert(const QString& text, const QString& note);
    void blinkAlert();
    void announce(int row, bool birthday, int code, const QString& note);
    // The loads of the tables from the folder in service, each warning shown.
    void loadReminders();
    void loadAcquaintances();
    // Loads a table whose files changed elsewhere, its warning shown.
    void loadChanged(Model::TableId table);
    // The tick's look at the data folder for tables changed from outside, each warning shown.
    void checkFolder();
    // Asks a model question and gives the answer.
    Model::Answer ask(const Model::Question& question);
    // The questions of a list window about its table changed from outside (another machine's
    // save). While the list holds unsaved changes: load the new set, or keep editing. Before the
    // list saves: true when the save may go on (nothing changed, or "save mine" answered); the
    // other machine's set is loaded when so answered. Only one such question is open at a time.
    void askAboutOutsideChange(Model::TableId table);
    bool mayOverwriteOutsideChange(Model::TableId table);
    // Centres one of the black windows that open by themselves (the event of the day, the alert,
    // the announcement), a step down and right of each of the others that is on screen, so that
    // one opened over another does not hide it.
    void placeNotice(Form* window);
    // Asks to switch autostart on where an editor needs it; true when it is on afterwards.
    bool offerAutostart();
    bool welcomeShown() const;
    void bringWelcomeBack();
    // Contacts in, the calendar out and the next days (the acquaintance list's buttons and the
    // clock window's menu); made at the first use.
    Exchange& exchange();
    void importContacts();
    void exportCalendar();
    void showUpcoming();

    // --- the clock window, for the windows over it ---
    // Back from the tray or a minimise, not to the front.
    void clockWindowBack();
    // The tray icon gives way to the window (and the taskbar clock hides where it is to).
    void clockWindowOutOfTray();
    void setClockWindowEnabled(bool enabled);
    // Something was shown at the start: a start with "/min" keeps the window on screen.
    void keepClockWindowShown();
    void showTaskbarClock(bool show);
    void setClockWindowMovable(bool movable);
    QPoint clockWindowPosition() const;

    Platform& platform;
    QStringList arguments;  // without the program name
    Model model;
    // Set once every window exists. A message box shown while the windows are created runs the
    // event loop, so the tick may come before the later windows do; so does the first paint.
    bool windowsCreated = false;
    // Set before the windows are made: the windows the start does not show and the start-up
    // pass, with the loads of both tables, wait for the clock window's first paint, so that the
    // clock is on screen first. Without it (the tests' way) every window but the editors is made at
    // once and the pass runs when the window is shown.
    bool passAfterFirstPaint = false;

    // The windows App has operations for, each set as it is made.
    TForm1* Form1 = nullptr;
    Tnastavenia* nastavenia = nullptr;
    TUvod* Uvod = nullptr;
    Tpozn* pozn = nullptr;
    Tupoz* upoz = nullptr;
    Tsviat* sviat = nullptr;
    Tnarod* narod = nullptr;
    Thist* hist = nullptr;
    TQuickNotice* QuickNotice = nullptr;

private:
    struct MadeWindow {
        QString name;
        Form* window;
    };
    // Makes one window, keeps it for the end and sets its pointer below, if it has one.
    Form* make(const windowregistry::Window& entry);
    void makeStage(windowregistry::Made made);
    void keepTyped(Form* window);

    std::vector<MadeWindow> windows;  // in the order of creation
    // Reached only through reminderEditor() and acquaintanceEditor(), which make them.
    Tmozn* mozn = nullptr;
    Tmozn_sviat* mozn_sviat = nullptr;
    std::unique_ptr<Exchange> exchangeUnit;
    bool askingAboutOutsideChange = false;
};
