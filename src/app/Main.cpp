#include "Main.h"
#include "platform/gui/Controls.h"

#include "App.h"
#include "Brand.h"
#include "WindowPlacement.h"
#include "acquaintances/Anniversaries.h"
#include "platform/core/IniFile.h"
#include "platform/core/Platform.h"
#include "platform/core/PlatformError.h"
#include "platform/gui/WindowManager.h"
#include "reminders/ReminderSchedule.h"
#include "app/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPalette>
#include <QMenu>
#include <QMoveEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <cstdio>

namespace {

using controls::tahoma;

const QString divider = QStringLiteral(u"---------------------------");

}  // namespace

TForm1::TForm1(App& app) : Form(app.platform.dialogs), app(app), schedule(app.platform.timeFormat) {
    buildControls();
    buildTrayMenu();
    QObject::connect(&app.model, &Model::serviceChanged, this,
                     [this](bool inService) { guard([&] { serviceChanged(inService); }); });
    QObject::connect(&app.model, &Model::remindersChanged, this, [this] {
        Vymazavtkypoznmky1->setEnabled(this->app.model.reminders.count() > 0);
    });
    QObject::connect(&app.model, &Model::acquaintancesChanged, this, [this] {
        Vymazavetkysviatky1->setEnabled(this->app.model.acquaintances.count() > 0);
    });
    guard([this] { FormCreate(); });
}

TForm1::~TForm1() {
    TrayIcon& tray = app.platform.trayIcon;
    tray.onDoubleClick = nullptr;
    tray.onMenuAboutToShow = nullptr;
    app.platform.shell.onScreensChanged = nullptr;
}

void TForm1::buildControls() {
    // Close and minimise only; always on top, as the clock window is meant to stay visible.
    setUpWindow(QStringLiteral(u"Tolvena"), Frame::Clock, 11, QSize(109, 161));

    auto makeLabel = [this](int x, int y, int w, int h, int pixels, const QString& hint) {
        auto* label = new QLabel(this);
        label->setGeometry(x, y, w, h);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(tahoma(pixels));
        label->setToolTip(hint);
        return label;
    };
    // 24 px, not 25: a time label reaching into the date label's first row repainted the date
    // too at every second.
    Label1 = makeLabel(0, 0, 113, 24, 19, QStringLiteral(u"Aktuálny čas"));
    Label2 = makeLabel(0, 24, 113, 16, 13, QStringLiteral(u"Aktuálny dátum"));
    Label3 = makeLabel(0, 40, 109, 16, 13, QStringLiteral(u"Deň v týždni"));
    keepClockReadable();

    auto makeButton = [this](int y, const QString& caption, int pixels) {
        auto* button = new QPushButton(caption, this);
        button->setGeometry(4, y, 101, 25);
        button->setFlat(true);
        button->setFont(tahoma(pixels, true));
        button->setEnabled(false);
        button->setFocusPolicy(Qt::TabFocus);
        controls::fitCaption(button);
        return button;
    };
    SpeedButton1 = makeButton(62, QStringLiteral(u"&Pripomienky"), 11);
    SpeedButton2 = makeButton(96, QStringLiteral(u"&Sviatky známych"), 11);
    SpeedButton3 = makeButton(130, QStringLiteral(u"&Nastavenia"), 13);
    connectGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connectGuarded(SpeedButton2, &QPushButton::clicked, this, [this] { Button1Click(); });
    connectGuarded(SpeedButton3, &QPushButton::clicked, this, [this] { Button2Click(); });

    Bevel1 = controls::bevelLine(this, Qt::Horizontal, 0, 60, 110);
    Bevel2 = controls::bevelLine(this, Qt::Horizontal, 0, 87, 110);
    Bevel3 = controls::bevelLine(this, Qt::Horizontal, 0, 94, 110);
    Bevel4 = controls::bevelLine(this, Qt::Horizontal, 0, 121, 110);
    Bevel5 = controls::bevelLine(this, Qt::Horizontal, 0, 128, 110);
    Bevel6 = controls::bevelLine(this, Qt::Horizontal, 0, 155, 110);
    Bevel7 = controls::bevelLine(this, Qt::Vertical, 2, 57, 104);
    Bevel8 = controls::bevelLine(this, Qt::Vertical, 105, 57, 104);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    Timer1->setTimerType(Qt::PreciseTimer);
    connectTimerGuarded(Timer1, this, [this] { Timer1Timer(); });
}

void TForm1::buildTrayMenu() {
    PopupMenu1 = new QMenu(this);
    Zobrazi1 = PopupMenu1->addAction(QStringLiteral(u"Zobraziť"));
    QFont bold = PopupMenu1->font();
    bold.setBold(true);
    Zobrazi1->setFont(bold);
    PopupMenu1->setDefaultAction(Zobrazi1);
    N1 = PopupMenu1->addAction(divider);
    Rchlapoznmka1 = PopupMenu1->addAction(QStringLiteral(u"Rýchla pripomienka"));
    Najblizsie1 = PopupMenu1->addAction(QStringLiteral(u"Najbližšie dni"));
    Export1 = PopupMenu1->addAction(QStringLiteral(u"Exportovať do kalendára..."));
    N2 = PopupMenu1->addAction(divider);
    Vymazavtkypoznmky1 = PopupMenu1->addAction(QStringLiteral(u"Vymazať všetky poznámky"));
    Vymazavetkysviatky1 = PopupMenu1->addAction(QStringLiteral(u"Vymazať všetky sviatky"));
    N4 = PopupMenu1->addAction(divider);
    Koniec1 = PopupMenu1->addAction(QStringLiteral(u"Koniec"));
    for (QAction* d : {N1, N2, N4}) d->setEnabled(false);
    // The windows' menu entries name the item they follow by these names.
    const std::pair<QAction*, const char16_t*> named[] = {
        {Zobrazi1, u"Zobrazi1"},
        {N1, u"N1"},
        {Rchlapoznmka1, u"Rchlapoznmka1"},
        {Najblizsie1, u"Najblizsie1"},
        {Export1, u"Export1"},
        {N2, u"N2"},
        {Vymazavtkypoznmky1, u"Vymazavtkypoznmky1"},
        {Vymazavetkysviatky1, u"Vymazavetkysviatky1"},
        {N4, u"N4"},
        {Koniec1, u"Koniec1"}};
    for (const auto& [action, name] : named) action->setObjectName(QString::fromUtf16(name));
    addWindowEntries();

    connectGuarded(Zobrazi1, &QAction::triggered, this, [this] { Zobrazi1Click(); });
    connectGuarded(Rchlapoznmka1, &QAction::triggered, this, [this] { Rchlapoznmka1Click(); });
    connectGuarded(Najblizsie1, &QAction::triggered, this, [this] { Najblizsie1Click(); });
    connectGuarded(Export1, &QAction::triggered, this, [this] { Export1Click(); });
    connectGuarded(Vymazavtkypoznmky1, &QAction::triggered, this,
                   [this] { Vymazavtkypoznmky1Click(); });
    connectGuarded(Vymazavetkysviatky1, &QAction::triggered, this,
                   [this] { Vymazavetkysviatky1Click(); });
    connectGuarded(Koniec1, &QAction::triggered, this, [this] { Koniec1Click(); });

    TrayIcon& tray = app.platform.trayIcon;
    tray.setHint(brand::programTitle);
    tray.onDoubleClick = [this] { guard([this] { Zobrazi1Click(); }); };
    tray.onMenuAboutToShow = [this] { guard([this] { PopupMenu1Popup(); }); };

    app.platform.shell.onScreensChanged = [this] { guard([this] { keepWindowsWithinReach(); }); };
}

void TForm1::addWindowEntries() {
    // The last entry put after each item, so that entries after the same one keep their order.
    QHash<QString, QAction*> lastAfter;
    for (const windowregistry::Window& window : windowregistry::all()) {
        if (!window.menu) continue;
        const QString& after = window.menu->after;
        QAction* previous = lastAfter.value(after);
        if (!previous) previous = PopupMenu1->findChild<QAction*>(after);
        if (!previous)
            qFatal("The menu entry of %s follows %s, which the menu does not have",
                   qUtf8Printable(window.name), qUtf8Printable(after));
        const QList<QAction*> actions = PopupMenu1->actions();
        const qsizetype next = actions.indexOf(previous) + 1;
        auto* entry = new QAction(window.menu->caption, PopupMenu1);
        entry->setObjectName(window.name);
        PopupMenu1->insertAction(next < actions.size() ? actions[next] : nullptr, entry);
        const QString name = window.name;
        connectGuarded(entry, &QAction::triggered, this, [this, name] { app.openWindow(name); });
        lastAfter.insert(after, entry);
    }
}

void TForm1::FormCreate() {
    move(defaultClockPosition(app.platform.shell.screenSize()));
    fixedPos = pos();
    app.model.readRecordedFolder(app.platform.registry);
    if (app.model.folderKnown()) Timer1->start();
    MinimizeAllowed = true;
}

bool TForm1::hideClockOption() const { return app.model.options().hideTaskbarClock; }

void TForm1::UkazPozn(int n, const QString& note) { app.showReminderAlert(n, note); }

void TForm1::UkazQuick(const QString& text, const QString& note) { app.showQuickAlert(text, note); }

void TForm1::UkazNar(int r, bool birthday, int code, const QString& note) {
    app.announce(r, birthday, code, note);
}

QString TForm1::spojnar(int r) const {
    const AcquaintanceTable& t = app.model.acquaintances;
    return t.dni.value(r) + QLatin1Char('.') + t.mesiace.value(r);
}

QString TForm1::ZaXDni(int n) const {
    // The month lengths of the year being computed, not of the year the program started in.
    return dateKeyAfter(CurDay, CurMonth, n, monthLengths(CurYear));
}

void TForm1::serviceChanged(bool inService) {
    if (inService) {
        if (!Timer1->isActive()) Timer1->start();
        // Saved so that a change of the scale factor since keeps the window in its corner.
        move(placement::restoredPlace(app.model.options().clockPosition, frameGeometry().size(),
                                      app.platform.shell.availableGeometries().value(0),
                                      devicePixelRatioF()));
        if (app.model.options().windowMovable != canMove)
            MoveWindow(app.model.options().windowMovable);
    } else {
        Timer1->stop();
    }
    for (QPushButton* button : {SpeedButton1, SpeedButton2, SpeedButton3})
        button->setEnabled(inService);
}

void TForm1::writeSettings(IniFile& ini) const {
    app.model.writeOptionsTo(
        ini,
        placement::savedPlace(frameGeometry(), app.platform.shell.availableGeometries().value(0),
                              devicePixelRatioF()));
}

void TForm1::Hodiny(bool show) { app.platform.shell.setTaskbarClockVisible(show); }

void TForm1::keepWindowsWithinReach() {
    const QList<QRect> screens = app.platform.shell.availableGeometries();
    // Hidden windows too: the clock window in the tray comes back where it was, and a list
    // window opens where it was placed at start.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* form = dynamic_cast<Form*>(widget);
        if (!form) continue;
        const QRect frame = form->frameGeometry();
        const QPoint place = placement::reachablePosition(frame, screens);
        if (place != frame.topLeft()) form->move(place);
    }
}

void TForm1::MoveWindow(bool movable) {
    canMove = movable;
    // Window managers that honour it then refuse every move, Alt+drag included; for the others
    // the window is moved back (moveEvent).
    windowmanager::setMovable(this, movable);
    fixedPos = pos();
    lastRefused.reset();
}

void TForm1::moveEvent(QMoveEvent* event) {
    Form::moveEvent(event);
    // This desktop has no system menu to take the Move command from, so a fixed window is put
    // back whenever something outside the program (the user dragging it, the window manager)
    // moved it. Moves made by the program itself arrive as non-spontaneous events.
    if (!event->spontaneous()) {
        fixedPos = pos();
        return;
    }
    if (canMove || !isVisible()) return;
    if (pos() == fixedPos) {
        lastRefused.reset();  // the put-back took effect
        return;
    }
    if (lastRefused && *lastRefused == pos()) {
        // Moved to the same place again before the put-back took effect: the window manager insists
        // (keeping the window inside the work area, for example). Fighting it would never end.
        fixedPos = pos();
        lastRefused.reset();
        return;
    }
    lastRefused = pos();
    move(fixedPos);
}

void TForm1::decodeDate(const QDate& date) {
    CurYear = static_cast<quint16>(date.year());
    CurMonth = static_cast<quint16>(date.month());
    CurDay = static_cast<quint16>(date.day());
}

void TForm1::fillLabels(const QString& clockText, const QDate& date) {
    Label2->setText(QStringLiteral(u"%1.%2.%3").arg(date.day()).arg(date.month()).arg(date.year()));
    Label1->setText(clockText);
    Label3->setText(weekdayName(weekdayNumber(date)));
}

QString TForm1::todayKey() const { return QStringLiteral(u"%1.%2").arg(CurDay).arg(CurMonth); }

void TForm1::Timer1Timer() {
    if (!app.windowsCreated) return;
    // A table another machine changed is loaded before what is due is looked for in it; a
    // failure there is reported on its own and the clock goes on.
    runGuardedReportingLater(dialogs(), this, [this] { app.checkFolder(); });
    const QList<TickSecond> seconds = schedule.advance(
        app.platform.clock.now().toMSecsSinceEpoch(),
        [this](const QString& clockText, const QDate& date) {
            return app.model.dueInRun(clockText, date);
        },
        [this] { return app.model.clockTextsInUse(); });
    for (const TickSecond& second : seconds) handleSecond(second);
}

void TForm1::handleSecond(const TickSecond& second) {
    TickTime = second.time;
    decodeDate(second.date);
    fillLabels(second.clockText, second.date);
    app.blinkAlert();
    for (const Opening& opening : second.openings) openDue(opening, second.date);
}

void TForm1::openDue(const Opening& opening, const QDate& today) {
    const QString note = opening.run.missed ? missedNote(opening.run, today) : QString();
    const DueItem& item = opening.item;
    // One record's failure (a sound file that cannot be opened) is reported on its own; the other
    // records of the same second still open.
    runGuardedReportingLater(dialogs(), this, [&] {
        switch (item.kind) {
            case DueItem::Kind::Reminder:
                UkazPozn(item.number, note);
                break;
            case DueItem::Kind::QuickNotice:
                UkazQuick(app.model.quickText, note);
                break;
            case DueItem::Kind::Announcement:
                UkazNar(item.number, item.birthday, item.code, note);
                break;
        }
    });
}

void TForm1::FormShow() {
    // The window manager reads the hints when it maps the window.
    windowmanager::setMovable(this, canMove);
    // The saved place is applied by now; the window shows within reach, and again once the
    // window manager has framed it.
    keepWindowsWithinReach();
    QTimer::singleShot(0, this, [this] { guard([this] { keepWindowsWithinReach(); }); });
    // Later shows (back from the tray) are not a start.
    if (startupPassDone) return;
    startupPassDone = true;

    const QDateTime now = app.platform.clock.now();
    TickTime = now.time();
    const QDate date = now.date();
    decodeDate(date);
    fillLabels(app.platform.timeFormat.clockText(TickTime), date);
    if (app.passAfterFirstPaint)
        // Should no paint come, the later windows and the pass still come, well before the first
        // tick.
        QTimer::singleShot(500, this, [this] { guard([this] { finishStart(); }); });
    if (!app.model.folderKnown()) return;
    // The start's own second is the first tick's to handle.
    schedule.start(now.toMSecsSinceEpoch());
    if (app.passAfterFirstPaint) {
        passPending = true;
        return;
    }
    startupPass();
}

void TForm1::finishStart() {
    if (!app.windowsCreated) {
        app.createLaterWindows();
        // Made after the show's check: they are to be within reach as every other window is.
        keepWindowsWithinReach();
    }
    runPendingPass();
}

void TForm1::runPendingPass() {
    if (!passPending) return;
    passPending = false;
    // The acquaintances' load waited with the pass; a failure there still lets the pass go on.
    guard([this] { app.loadAcquaintances(); });
    startupPass();
}

void TForm1::startupPass() {
    const QDate date(CurYear, CurMonth, CurDay);
    const DayKeys keys{todayKey(), ZaXDni(1), ZaXDni(7), ZaXDni(14)};

    app.loadReminders();
    if (hideClockOption()) Hodiny(false);

    ReminderTable& reminders = app.model.reminders;
    // As in the tick, one record's failure does not keep the others from view.
    for (int n = 1; n <= reminders.count(); ++n)
        if (reminderDueAfterStart(reminders, n - 1, date))
            runGuardedReportingLater(dialogs(), this, [&] { UkazPozn(n); });

    const AcquaintanceTable& people = app.model.acquaintances;
    for (int r = 0; r < people.count(); ++r)
        for (const Announcement& a : afterStartCheck(people, r, keys))
            runGuardedReportingLater(dialogs(), this, [&] { UkazNar(a.row, a.birthday, a.code); });
}

void TForm1::restoreApplication() {
    bringBack();
    if (isVisible()) {
        raise();
        // A disabled clock window waits for the window open over it, which keeps the keyboard.
        if (isEnabled()) activateWindow();
    }
}

void TForm1::bringBack() {
    const bool away = trayed || isMinimized();
    if (away) {
        ++ownStateChange;
        setWindowState(windowState() & ~Qt::WindowMinimized);
        trayed = false;
        show();
        --ownStateChange;
        TrayIcon1Restore();
    }
}

void TForm1::TrayIcon1Minimize() {
    if (hideClockOption()) Hodiny(true);
    TrayIcon& tray = app.platform.trayIcon;
    // Without a tray there is nothing to bring the window back from, so it stays an ordinary
    // minimised window with its taskbar button.
    if (!tray.available()) return;
    trayed = true;
    if (isVisible()) hide();
    if (!tray.isShown()) tray.show();
}

void TForm1::TrayIcon1Restore() {
    if (hideClockOption()) Hodiny(false);
    TrayIcon& tray = app.platform.trayIcon;
    if (tray.isShown()) tray.hide();
}

void TForm1::keepClockReadable() {
    // The window is disabled while another window of the program is open over it; the clock
    // must stay as readable as ever meanwhile, in the desktop's colours of the moment.
    for (QLabel* label : {Label1, Label2, Label3}) {
        if (!label) continue;
        QPalette colours = palette();
        colours.setColor(QPalette::Disabled, QPalette::WindowText,
                         colours.color(QPalette::Active, QPalette::WindowText));
        label->setPalette(colours);
    }
}

void TForm1::changeEvent(QEvent* event) {
    Form::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) keepClockReadable();
    if (event->type() != QEvent::WindowStateChange || ownStateChange > 0) return;
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    const bool wasMinimised = before.testFlag(Qt::WindowMinimized);
    const bool minimised = windowState().testFlag(Qt::WindowMinimized);
    if (!wasMinimised && minimised) {
        // Hiding a window from inside its own state change confuses some window managers (the
        // window cannot be mapped again); going to the tray waits for the event to finish.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isMinimized() && !trayed) guard([this] { TrayIcon1Minimize(); });
            },
            Qt::QueuedConnection);
    } else if (wasMinimised && !minimised && !trayed) {
        guard([this] { TrayIcon1Restore(); });
    }
}

void TForm1::paintEvent(QPaintEvent* event) {
    Form::paintEvent(event);
    guard([this] { FormPaint(); });
}

void TForm1::FormPaint() {
    if (FirstPaint && app.passAfterFirstPaint) {
        // The clock is on screen: now the later windows and the pass, and after them the
        // decision about "/min", which depends on what the pass showed.
        FirstPaint = false;
        QMetaObject::invokeMethod(
            this,
            [this] {
                guard([this] { finishStart(); });
                guard([this] {
                    if (app.arguments.value(0) == QStringLiteral(u"/min") && MinimizeAllowed)
                        startMinimised();
                });
            },
            Qt::QueuedConnection);
        return;
    }
    if (FirstPaint && app.arguments.value(0) == QStringLiteral(u"/min") && MinimizeAllowed)
        // Hiding the window in the middle of its own paint is left to the next turn of the loop.
        QMetaObject::invokeMethod(
            this, [this] { guard([this] { startMinimised(); }); }, Qt::QueuedConnection);
    FirstPaint = false;
}

void TForm1::startMinimised() {
    ++ownStateChange;
    setWindowState(windowState() | Qt::WindowMinimized);
    --ownStateChange;
    TrayIcon1Minimize();
    // At log-on the panel's tray often comes up after the programs that start with the session:
    // the window waits a while for it before it stays an ordinary minimised window.
    if (!trayed) waitForTray(30);
}

void TForm1::waitForTray(int triesLeft) {
    if (triesLeft <= 0) return;
    QTimer::singleShot(1000, this, [this, triesLeft] {
        guard([this, triesLeft] {
            if (trayed || !isMinimized()) return;
            if (app.platform.trayIcon.available())
                TrayIcon1Minimize();
            else
                waitForTray(triesLeft - 1);
        });
    });
}

void TForm1::PopupMenu1Popup() {
    app.createLaterWindows();
    Vymazavtkypoznmky1->setEnabled(app.model.reminders.count() > 0);
    Vymazavetkysviatky1->setEnabled(app.model.acquaintances.count() > 0);
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    // Where the desktop has no tray its menu could never be opened; the clock window offers the
    // same menu on every desktop.
    event->accept();
    guard([this] { PopupMenu1Popup(); });
    PopupMenu1->popup(event->globalPos());
}

void TForm1::Zobrazi1Click() { restoreApplication(); }

void TForm1::Rchlapoznmka1Click() { app.openQuickNotice(); }

void TForm1::Najblizsie1Click() { app.showUpcoming(); }

void TForm1::Export1Click() { app.exportCalendar(); }

void TForm1::Vymazavtkypoznmky1Click() { app.deleteAllReminders(); }

void TForm1::Vymazavetkysviatky1Click() { app.deleteAllAcquaintances(); }

void TForm1::Koniec1Click() { closeForm(); }

void TForm1::SpeedButton1Click() { app.openReminderList(); }

void TForm1::Button1Click() { app.openAcquaintanceList(); }

void TForm1::Button2Click() { app.openSettings(); }

void TForm1::RestoreRequested() {
    restoreApplication();
    raise();
    activateWindow();
    // A welcome that was minimised is the one way into service: a later start brings it back too.
    app.bringWelcomeBack();
}

void TForm1::endSession() {
    // The session goes whatever happens; a save under way is waited for, and one that failed can
    // only be told on the error output (its box is refused with every other at this end).
    if (!app.model.waitForSave())
        std::fprintf(
            stderr, "tolvena: %s\n",
            QStringLiteral(u"zmeny v zozname sa nepodarilo uložiť").toLocal8Bit().constData());
    try {
        if (IniFile* ini = app.model.settingsFile()) writeSettings(*ini);
    } catch (const PlatformError& e) {
        std::fprintf(stderr, "tolvena: %s\n", e.message().toLocal8Bit().constData());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tolvena: %s\n", e.what());
    }
    finish();
}

bool TForm1::FormCloseQuery() {
    // A save under way ends first; one that failed keeps the program, and with it the changes in
    // their list, which says why.
    if (!app.model.waitForSave()) return false;
    if (app.model.inService()) return true;
    app.platform.dialogs.information(QStringLiteral(u"Musíte najskôr zadať nejakú cestu!"));
    return false;
}

void TForm1::FormClose() {
    // A settings file that cannot be written is reported, but the program still ends: stopping
    // here would leave it running with no window and no tray icon.
    runGuarded(app.platform.dialogs, [this] {
        if (IniFile* ini = app.model.settingsFile()) writeSettings(*ini);
    });
    finish();
}

void TForm1::finish() {
    // Its set must be whole on disk before the program goes.
    app.model.waitForSave();
    Hodiny(true);
    app.platform.trayIcon.hide();
    app.platform.shell.endProgram();
}

[[maybe_unused]] static const bool MainEntered =
    windowregistry::enter<TForm1>(QStringLiteral("TForm1"), windowregistry::AtStart, 10);
