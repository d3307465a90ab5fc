#pragma once

#include "app/TickSchedule.h"
#include "platform/gui/Form.h"

#include <QDateTime>
#include <QPoint>
#include <QString>
#include <QTime>
#include <memory>
#include <optional>

class App;
class IniFile;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QTimer;
class QFrame;

// The clock window: time, date and weekday, the three buttons, the tray icon with its menu, and
// the once-a-second tick that opens every alert and announcement.
class TForm1 : public Form {
public:
    explicit TForm1(App& app);
    ~TForm1() override;

    // --- state read and written by the other windows ---
    quint16 CurDay = 0;
    quint16 CurMonth = 0;
    quint16 CurYear = 0;
    bool MinimizeAllowed = false;
    QTime TickTime;

    QLabel* Label1 = nullptr;             // time
    QLabel* Label2 = nullptr;             // date
    QLabel* Label3 = nullptr;             // weekday
    QPushButton* SpeedButton1 = nullptr;  // "&Pripomienky"
    QPushButton* SpeedButton2 = nullptr;  // "&Sviatky známych"
    QPushButton* SpeedButton3 = nullptr;  // "&Nastavenia"
    QTimer* Timer1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Zobrazi1 = nullptr;
    QAction* Rchlapoznmka1 = nullptr;
    QAction* Najblizsie1 = nullptr;  // "Najbližšie dni"
    QAction* Export1 = nullptr;      // "Exportovať do kalendára..."
    QAction* Vymazavtkypoznmky1 = nullptr;
    QAction* Vymazavetkysviatky1 = nullptr;
    QAction* Koniec1 = nullptr;
    QAction* N1 = nullptr;  // the three dividers
    QAction* N2 = nullptr;
    QAction* N4 = nullptr;
    QFrame* Bevel1 = nullptr;
    QFrame* Bevel2 = nullptr;
    QFrame* Bevel3 = nullptr;
    QFrame* Bevel4 = nullptr;
    QFrame* Bevel5 = nullptr;
    QFrame* Bevel6 = nullptr;
    QFrame* Bevel7 = nullptr;
    QFrame* Bevel8 = nullptr;

    // The main window has not been painted yet.
    bool FirstPaint = true;

    // --- published methods ---
    // Opens the alert for record number n (1-based); note says when it was missed.
    void UkazPozn(int n, const QString& note = QString());
    // Opens the alert with a quick reminder's text; note: why it comes late, if it does.
    void UkazQuick(const QString& text, const QString& note = QString());
    // Opens the announcement for row r; note says when it was missed.
    void UkazNar(int r, bool birthday, int code, const QString& note = QString());
    QString spojnar(int r) const;  // birthday date key of row r
    QString ZaXDni(int n) const;   // date key n days after CurDay.CurMonth
    // Restores the application when it is minimised or in the tray (which runs TrayIcon1Restore)
    // and brings it to the front.
    void restoreApplication();
    // Restores it as restoreApplication does but leaves the clock window where it is in the
    // stack: for a window about to open over it, which the clock window must not come over once
    // the window manager gets round to activating it.
    void bringBack();
    // Writes the five settings kept at the end (position, hide-clock, fixed window, events).
    void writeSettings(IniFile& ini) const;
    void Hodiny(bool show);  // taskbar clock
    // Moves every window of the program that is not fully on the screens there are now back
    // within them (the clock window's saved place may come from a monitor since unplugged).
    void keepWindowsWithinReach();
    void MoveWindow(bool movable);

    // --- handlers ---
    void Timer1Timer();
    void TrayIcon1Minimize();
    void TrayIcon1Restore();
    void PopupMenu1Popup();
    void Zobrazi1Click();
    void Rchlapoznmka1Click();  // "Rýchla pripomienka"
    void Najblizsie1Click();
    void Export1Click();
    void Vymazavtkypoznmky1Click();
    void Vymazavetkysviatky1Click();
    void Koniec1Click();
    void SpeedButton1Click();
    void Button1Click();  // "&Sviatky známych"
    void Button2Click();  // "&Nastavenia"
    // Every paint: a start with "/min" goes to the tray at the first one.
    void FormPaint();
    // A later instance asked this one to come to the front.
    void RestoreRequested();
    // The desktop session ends (or the program is told to stop): what closing does, without the
    // question, so that the settings are kept as at an orderly end. Nobody may be there to answer
    // a message box, so a failure is written to standard error instead.
    void endSession();

    // In the tray: the window is hidden and the tray icon stands for it.
    bool inTray() const { return trayed; }
    // Whether the window may be moved by the user (MoveWindow).
    bool movable() const { return canMove; }

protected:
    void FormShow() override;  // the start-up pass (or, deferred, its announcement)
    bool FormCloseQuery() override;
    void FormClose() override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A right click anywhere on the window opens the tray menu.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // The clock's labels keep the desktop's text colour while the window is disabled.
    void keepClockReadable();
    void buildControls();
    void finish();  // the end of the program, after the settings
    void buildTrayMenu();
    // The items of the windows whose units ask for one in this menu (app/WindowRegistry.h).
    void addWindowEntries();
    void FormCreate();
    bool hideClockOption() const;
    // One second of the tick: labels, blink, and what opens in it.
    void handleSecond(const TickSecond& second);
    // The model's folder came into service (the tick, the three buttons, the saved place) or
    // went out of it (no folder to load from or save to: no tick, the buttons disabled, and the
    // window refuses to close).
    void serviceChanged(bool inService);
    void openDue(const Opening& opening, const QDate& today);
    void decodeDate(const QDate& date);
    void fillLabels(const QString& clockText, const QDate& date);
    QString todayKey() const;
    void startMinimised();
    void startupPass();
    // What the start leaves until the clock has been painted: the later windows, then the pass.
    void finishStart();
    void runPendingPass();
    void waitForTray(int triesLeft);

    App& app;
    bool startupPassDone = false;
    bool passPending = false;  // shown, the pass waits for the first paint
    bool trayed = false;
    int ownStateChange = 0;  // window state changes made by the program itself
    TickSchedule schedule;   // which seconds the tick has handled
    bool canMove = true;
    QPoint fixedPos;                    // where a fixed window belongs
    std::optional<QPoint> lastRefused;  // a position a fixed window was moved back from
};
