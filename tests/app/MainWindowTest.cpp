// The clock window: creation, layout, tray, start minimised, closing and the fixed position.

#include "MainSession.h"

#include "platform/gui/Controls.h"
#include "platform/core/IniFile.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

QStringList settingsLines(const QString& data) {
    QFile file(data + QStringLiteral("/vestrany.ini"));
    if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("<missing>")};
    QStringList lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString l = cp1250::decode(line).trimmed();
        if (!l.isEmpty()) lines << l;
    }
    return lines;
}

// --- creation ---

TEST(MainCreation, PlacedInTheBottomRightCornerOfTheScreen) {
    struct Case {
        QSize screen;
        QPoint at;
    };
    for (const Case& c : {Case{{1024, 768}, {910, 554}}, Case{{1920, 1080}, {1806, 866}}}) {
        MainSession s;  // first run: no saved place replaces the corner
        s.tp.shell.screen = c.screen;
        s.create();
        EXPECT_EQ(s.form().pos(), c.at);
    }
}

TEST(MainCreation, FolderKnownAndTimerFollowTheProgramKey) {
    struct Case {
        const char* name;
        void (*prepare)(MainSession&);
        bool known;
    };
    const Case cases[] = {
        {"NoKey", [](MainSession&) {}, false},
        {"KeyAndFolder", [](MainSession& s) { s.setUpProfile(); }, true},
        {"KeyWithoutPath",
         [](MainSession& s) {
             s.tp.registry.createKey(regkeys::program);
             s.tp.registry.writeInteger(regkeys::program, regkeys::firstRunValue, 0);
         },
         false},
        {"PathOfAFolderThatIsGone",
         [](MainSession& s) {
             s.setUpProfile();
             s.tp.registry.writeString(regkeys::program, regkeys::pathValue,
                                       s.tp.root + QStringLiteral("/gone"));
         },
         false},
    };
    for (const Case& c : cases) {
        MainSession s;
        c.prepare(s);
        s.create();
        EXPECT_EQ(s.app->model.folderKnown(), c.known) << c.name;
        EXPECT_EQ(s.form().Timer1->isActive(), c.known) << c.name;
        EXPECT_EQ(s.form().Timer1->interval(), 1000);
        EXPECT_TRUE(s.form().MinimizeAllowed);
    }
}

TEST(MainCreation, DataPathIsReadFromTheKey) {
    MainSession s;
    const QString data = s.setUpProfile();
    s.create();
    EXPECT_EQ(s.app->model.dataPath(), data);
}

TEST(MainLayout, ClockWindowLooksAsDesigned) {
    MainSession s;
    s.create();
    TForm1& f = s.form();
    EXPECT_EQ(f.windowTitle(), QStringLiteral(u"Tolvena"));
    EXPECT_EQ(f.size(), QSize(109, 161));
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(f.Label1->toolTip(), QStringLiteral(u"Aktuálny čas"));
    EXPECT_EQ(f.Label2->toolTip(), QStringLiteral(u"Aktuálny dátum"));
    EXPECT_EQ(f.Label3->toolTip(), QStringLiteral(u"Deň v týždni"));
    EXPECT_EQ(f.Label1->font().pixelSize(), 19);
    // The time changes every second; a label overlapping it would be repainted with it.
    EXPECT_FALSE(f.Label1->geometry().intersects(f.Label2->geometry()));
    EXPECT_FALSE(f.Label2->geometry().intersects(f.Label3->geometry()));
    EXPECT_EQ(f.SpeedButton1->text(), QStringLiteral(u"&Pripomienky"));
    EXPECT_EQ(f.SpeedButton2->text(), QStringLiteral(u"&Sviatky známych"));
    EXPECT_EQ(f.SpeedButton3->text(), QStringLiteral(u"&Nastavenia"));
    EXPECT_EQ(f.SpeedButton3->geometry(), QRect(4, 130, 101, 25));
    EXPECT_EQ(f.SpeedButton3->font().pixelSize(), 13);
    for (QPushButton* b : {f.SpeedButton1, f.SpeedButton2, f.SpeedButton3}) {
        EXPECT_FALSE(b->isEnabled());  // until a data folder is in force
        EXPECT_TRUE(b->isFlat());
        EXPECT_TRUE(b->font().bold());
    }
    EXPECT_EQ(s.tp.trayIcon.hint, QStringLiteral(u"Tolvena 1.7"));
    EXPECT_FALSE(s.tp.trayIcon.shown);
}

// The widest stretch, from 100 down to 70 in steps of 2, at which the caption fits; 70 if none.
int stepwiseStretch(QFont font, const QString& caption, int room) {
    for (int stretch = 100; stretch > 70; stretch -= 2) {
        font.setStretch(stretch);
        if (QFontMetrics(font).horizontalAdvance(caption) <= room) return stretch;
    }
    return 70;
}

TEST(MainLayout, CaptionsAreNarrowedJustEnoughToFit) {
    for (const char16_t* caption : {u"&Pripomienky", u"&Sviatky známych", u"&Nastavenia"}) {
        for (int width : {120, 101, 90, 80, 70, 60, 30}) {
            QPushButton button(QString::fromUtf16(caption));
            button.setFont(controls::tahoma(11, true));
            button.resize(width, 25);
            const QFont before = button.font();
            controls::fitCaption(&button);
            QString plain = QString::fromUtf16(caption);
            plain.remove(u'&');
            EXPECT_EQ(button.font().stretch(), stepwiseStretch(before, plain, width - 6))
                << QString::fromUtf16(caption).toStdString() << " in " << width;
        }
    }
}

TEST(MainLayout, TrayMenuHasItsItemsInOrder) {
    MainSession s;
    s.create();
    QMenu* menu = s.form().PopupMenu1;
    QStringList captions;
    for (QAction* a : menu->actions()) captions << a->text();
    const QString divider = QStringLiteral(u"---------------------------");
    EXPECT_EQ(captions,
              (QStringList{
                  QStringLiteral(u"Zobraziť"), divider, QStringLiteral(u"Rýchla pripomienka"),
                  QStringLiteral(u"Najbližšie dni"), QStringLiteral(u"Exportovať do kalendára..."),
                  divider, QStringLiteral(u"Vymazať všetky poznámky"),
                  QStringLiteral(u"Vymazať všetky sviatky"), divider, QStringLiteral(u"Koniec")}));
    EXPECT_EQ(menu->defaultAction(), s.form().Zobrazi1);
    EXPECT_TRUE(s.form().Zobrazi1->font().bold());
    for (QAction* d : {s.form().N1, s.form().N2, s.form().N4}) EXPECT_FALSE(d->isEnabled());
}

// --- the tray menu ---

TEST(MainTray, DeleteItemsFollowTheTablesWhenTheMenuOpens) {
    struct Case {
        int reminders;
        int people;
    };
    for (const Case& c : {Case{0, 0}, Case{0, 1}, Case{2, 0}, Case{1, 3}}) {
        MainSession s;
        s.setUpProfile();
        QList<ReminderRow> reminders(c.reminders);
        QList<PersonRow> people(c.people);
        s.writeReminders(reminders);
        s.writePeople(people);
        s.start();
        s.tp.trayIcon.onMenuAboutToShow();
        EXPECT_EQ(s.form().Vymazavtkypoznmky1->isEnabled(), c.reminders > 0)
            << c.reminders << "/" << c.people;
        EXPECT_EQ(s.form().Vymazavetkysviatky1->isEnabled(), c.people > 0)
            << c.reminders << "/" << c.people;
    }
}

TEST(MainTray, DeleteAllItemsRunTheListWindowsDeleteAll) {
    MainSession s;
    s.setUpProfile();
    s.writeReminders({ReminderRow{}, ReminderRow{}});
    s.writePeople({PersonRow{}});
    s.start();
    s.tp.dialogs.confirmAnswers = {true, true};
    s.form().Vymazavtkypoznmky1->trigger();
    s.form().Vymazavetkysviatky1->trigger();
    EXPECT_EQ(s.app->model.reminders.count(), 0);
    EXPECT_EQ(s.app->model.acquaintances.count(), 0);
    EXPECT_EQ(s.tp.dialogs.texts(FakeDialogs::Kind::Confirm).size(), 2);
}

// Without a tray the clock window is the only way to the menu, so it opens on a right click,
// also on a label or button of the window, with the delete items set as for the tray.
TEST(MainTray, RightClickOnTheClockWindowOpensTheTrayMenu) {
    for (bool trayAvailable : {false, true}) {
        SCOPED_TRACE(trayAvailable);
        MainSession s;
        s.tp.trayIcon.trayAvailable = trayAvailable;
        s.setUpProfile();
        s.writeReminders({ReminderRow{}});
        s.start();
        QMenu* menu = s.form().PopupMenu1;
        s.form().Vymazavtkypoznmky1->setEnabled(false);
        s.form().Vymazavetkysviatky1->setEnabled(true);
        for (QWidget* target :
             {static_cast<QWidget*>(&s.form()), static_cast<QWidget*>(s.form().Label1),
              static_cast<QWidget*>(s.form().SpeedButton2)}) {
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    target->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(target, &click);
            EXPECT_TRUE(menu->isVisible()) << target->metaObject()->className();
            EXPECT_TRUE(s.form().Vymazavtkypoznmky1->isEnabled());
            EXPECT_FALSE(s.form().Vymazavetkysviatky1->isEnabled());
            menu->hide();
        }
        EXPECT_TRUE(s.form().Rchlapoznmka1->isEnabled());
    }
}

// --- minimise and restore ---

enum class Way { DoubleClick, MenuItem, SecondInstance };

class MinimiseRestoreTest : public ::testing::TestWithParam<std::tuple<bool, Way>> {};

TEST_P(MinimiseRestoreTest, TrayAndTaskbarClockFollowTheTable) {
    const auto [option, way] = GetParam();
    MainSession s;
    s.setUpProfile();
    s.start();
    s.setHideClockOption(option);
    s.clearClockCalls();

    s.form().showMinimized();  // the window's minimise button
    QApplication::processEvents();
    EXPECT_FALSE(s.form().isVisible());
    EXPECT_TRUE(s.form().inTray());
    EXPECT_TRUE(s.tp.trayIcon.shown);
    EXPECT_EQ(s.clockCalls(), option ? QList<bool>{true} : QList<bool>{});

    s.clearClockCalls();
    switch (way) {
        case Way::DoubleClick:
            s.tp.trayIcon.onDoubleClick();
            break;
        case Way::MenuItem:
            s.form().Zobrazi1->trigger();
            break;
        case Way::SecondInstance:
            s.form().RestoreRequested();
            break;
    }
    QApplication::processEvents();
    EXPECT_TRUE(s.form().isVisible());
    EXPECT_FALSE(s.form().isMinimized());
    EXPECT_FALSE(s.form().inTray());
    EXPECT_FALSE(s.tp.trayIcon.shown);
    EXPECT_EQ(s.clockCalls(), option ? QList<bool>{false} : QList<bool>{});

    // A restore while already on screen changes nothing harmful.
    s.clearClockCalls();
    s.form().Zobrazi1->trigger();
    EXPECT_TRUE(s.form().isVisible());
    EXPECT_FALSE(s.tp.trayIcon.shown);
}

INSTANTIATE_TEST_SUITE_P(All, MinimiseRestoreTest,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(Way::DoubleClick, Way::MenuItem,
                                                              Way::SecondInstance)));

TEST(MainTray, HandlersRunTwiceGiveTheSameResult) {
    MainSession s;
    s.setUpProfile();
    s.start();
    s.setHideClockOption(true);
    s.form().TrayIcon1Minimize();
    s.form().TrayIcon1Minimize();
    EXPECT_TRUE(s.tp.trayIcon.shown);
    EXPECT_FALSE(s.form().isVisible());
    s.form().restoreApplication();
    s.form().TrayIcon1Restore();
    EXPECT_TRUE(s.form().isVisible());
    EXPECT_FALSE(s.tp.trayIcon.shown);
    EXPECT_EQ(s.clockCalls().last(), false);
}

TEST(MainTray, WithoutATrayMinimisingStaysAnOrdinaryMinimise) {
    for (bool option : {true, false}) {
        MainSession s;
        s.tp.trayIcon.trayAvailable = false;
        s.setUpProfile();
        s.start();
        s.setHideClockOption(option);
        s.clearClockCalls();
        s.form().showMinimized();
        QApplication::processEvents();
        EXPECT_TRUE(s.form().isVisible()) << option;  // its taskbar button stays
        EXPECT_TRUE(s.form().isMinimized());
        EXPECT_FALSE(s.form().inTray());
        EXPECT_FALSE(s.tp.trayIcon.shown);
        EXPECT_EQ(s.clockCalls(), option ? QList<bool>{true} : QList<bool>{});
        // Back through the window manager (the taskbar button).
        s.clearClockCalls();
        s.form().setWindowState(Qt::WindowNoState);
        QApplication::processEvents();
        EXPECT_EQ(s.clockCalls(), option ? QList<bool>{false} : QList<bool>{});
        // And a second start still brings it back when it is minimised.
        s.form().showMinimized();
        QApplication::processEvents();
        s.form().RestoreRequested();
        EXPECT_FALSE(s.form().isMinimized());
        EXPECT_TRUE(s.form().isVisible());
    }
}

TEST(MainTray, AlertBringsTheWindowBackFromTheTray) {
    MainSession s;
    s.setUpProfile();
    s.at(dt(2007, 3, 5, 7, 0, 0));
    s.writeReminders({ReminderRow{}});
    s.start();
    s.setHideClockOption(true);
    s.form().showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(s.form().inTray());
    s.clearClockCalls();
    s.tickAt(dt(2007, 3, 5, 8, 0, 0));
    EXPECT_TRUE(s.form().isVisible());
    EXPECT_FALSE(s.tp.trayIcon.shown);
    EXPECT_FALSE(s.clockCalls().isEmpty());
    EXPECT_FALSE(s.clockCalls().contains(true));  // only hidden again
}

// --- start minimised ---

struct MinCase {
    const char* name;
    QStringList arguments;
    bool somethingShownAtStart;
    bool toTray;
};

void PrintTo(const MinCase& c, std::ostream* os) { *os << c.name; }

class StartMinimisedTest : public ::testing::TestWithParam<MinCase> {};

TEST_P(StartMinimisedTest, FirstPaintDecides) {
    const MinCase& c = GetParam();
    MainSession s;
    s.setUpProfile();
    if (c.somethingShownAtStart) {
        ReminderRow r;
        r.ps = QStringLiteral(u"1");
        s.writeReminders({r});
    }
    s.start(c.arguments);
    s.form().FormPaint();
    QApplication::processEvents();
    EXPECT_EQ(s.form().isVisible(), !c.toTray);
    EXPECT_EQ(s.tp.trayIcon.shown, c.toTray);
    EXPECT_EQ(s.app->upoz->isVisible(), c.somethingShownAtStart);
    // Only the first paint decides.
    s.form().restoreApplication();
    s.form().FormPaint();
    QApplication::processEvents();
    EXPECT_TRUE(s.form().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, StartMinimisedTest,
    ::testing::Values(
        MinCase{"Min", {QStringLiteral(u"/min")}, false, true},
        MinCase{"MinWithAReminderShown", {QStringLiteral(u"/min")}, true, false},
        MinCase{"NoArgument", {}, false, false},
        MinCase{"CapitalLetters", {QStringLiteral(u"/MIN")}, false, false},
        MinCase{"MixedCase", {QStringLiteral(u"/Min")}, false, false},
        MinCase{"SecondArgument", {QStringLiteral(u"x"), QStringLiteral(u"/min")}, false, false},
        MinCase{"WithMoreText", {QStringLiteral(u"/minimize")}, false, false},
        MinCase{"FirstOfTwo", {QStringLiteral(u"/min"), QStringLiteral(u"x")}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartMinimised, AnnouncementAtStartKeepsTheWindowOnScreen) {
    MainSession s;
    s.setUpProfile();
    s.at(dt(2007, 3, 5, 9, 0, 0));
    PersonRow p;
    p.postart = QStringLiteral(u"1");
    s.writePeople({p});
    s.start({QStringLiteral(u"/min")});
    s.form().FormPaint();
    QApplication::processEvents();
    EXPECT_TRUE(s.app->narod->isVisible());
    EXPECT_TRUE(s.form().isVisible());
}

TEST(StartMinimised, RealFirstPaintSendsTheWindowToTheTray) {
    MainSession s;
    s.setUpProfile();
    s.start({QStringLiteral(u"/min")});
    QTRY_VERIFY_WITH_TIMEOUT(!s.form().FirstPaint, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!s.form().isVisible(), 5000);
    EXPECT_TRUE(s.tp.trayIcon.shown);
}

TEST(StartMinimised, WithoutATrayTheWindowIsMinimised) {
    MainSession s;
    s.tp.trayIcon.trayAvailable = false;
    s.setUpProfile();
    s.start({QStringLiteral(u"/min")});
    s.form().FormPaint();
    QApplication::processEvents();
    EXPECT_TRUE(s.form().isMinimized());
    EXPECT_TRUE(s.form().isVisible());
    EXPECT_FALSE(s.tp.trayIcon.shown);
}

TEST(StartMinimised, ATrayThatComesUpAfterTheStartStillTakesTheWindow) {
    MainSession s;
    s.tp.trayIcon.trayAvailable = false;  // the panel is not up yet at log-on
    s.setUpProfile();
    s.start({QStringLiteral(u"/min")});
    s.form().FormPaint();
    QApplication::processEvents();
    ASSERT_TRUE(s.form().isMinimized());
    s.tp.trayIcon.trayAvailable = true;
    QTRY_VERIFY_WITH_TIMEOUT(s.tp.trayIcon.shown, 5000);
    EXPECT_FALSE(s.form().isVisible());
}

// --- the three buttons ---

TEST(MainButtons, EachOpensItsWindowAndDisablesTheClockWindow) {
    struct Case {
        const char* name;
        void (TForm1::*click)();
        QWidget* (*window)(App&);
    };
    const Case cases[] = {
        {"Reminders", &TForm1::SpeedButton1Click, [](App& a) -> QWidget* { return a.pozn; }},
        {"Acquaintances", &TForm1::Button1Click, [](App& a) -> QWidget* { return a.sviat; }},
        {"Settings", &TForm1::Button2Click, [](App& a) -> QWidget* { return a.nastavenia; }},
    };
    for (const Case& c : cases) {
        MainSession s;
        s.setUpProfile();
        s.start();
        (s.form().*c.click)();
        EXPECT_FALSE(s.form().isEnabled()) << c.name;
        EXPECT_TRUE(c.window(*s.app)->isVisible()) << c.name;
    }
}

// --- closing ---

TEST(MainClose, RefusedWhileNoFolderIsInForce) {
    MainSession s;  // a first run: the welcome has not been confirmed
    s.start();
    s.form().Koniec1->trigger();
    EXPECT_TRUE(s.form().isVisible());
    EXPECT_EQ(s.tp.dialogs.texts(FakeDialogs::Kind::Information),
              QStringList{QStringLiteral(u"Musíte najskôr zadať nejakú cestu!")});
    EXPECT_FALSE(QFile::exists(s.tp.root + QStringLiteral("/data/vestrany.ini")));
    EXPECT_FALSE(s.form().close());  // the close box likewise
    EXPECT_EQ(s.tp.shell.programEnds, 0);
}

TEST(MainClose, WritesTheFiveSettingsInOrderAndShowsTheTaskbarClock) {
    struct Case {
        bool hideClock, fixed, history;
    };
    for (const Case& c : {Case{true, false, true}, Case{false, true, false}}) {
        MainSession s;
        s.setUpProfile();
        s.start();
        s.app->nastavenia->CheckBox1->setChecked(c.hideClock);
        s.app->nastavenia->CheckBox2->setChecked(c.fixed);
        s.app->nastavenia->CheckBox3->setChecked(c.history);
        s.form().MoveWindow(true);
        s.form().move(300, 200);
        s.clearClockCalls();
        s.form().Koniec1->trigger();
        EXPECT_FALSE(s.form().isVisible());
        EXPECT_EQ(s.tp.shell.programEnds, 1);
        EXPECT_EQ(s.clockCalls(), QList<bool>{true});
        EXPECT_EQ(
            settingsLines(s.data),
            (QStringList{QStringLiteral("[Pozicia]"), QStringLiteral("top=200"),
                         QStringLiteral("left=300"), QStringLiteral("[Pozicia-pocitac-jany]"),
                         QStringLiteral("top=200"), QStringLiteral("left=300"),
                         QStringLiteral("[hod]"), QStringLiteral("hod=%1").arg(c.hideClock ? 1 : 0),
                         QStringLiteral("[MoveWindow]"),
                         QStringLiteral("MoveWindow=%1").arg(c.fixed ? 0 : 1),
                         QStringLiteral("[historicke]"),
                         QStringLiteral("udalosti=%1").arg(c.history ? 1 : 0),
                         QStringLiteral("[kalendar]"), QStringLiteral("tolvena.ics=0")}));
    }
}

TEST(MainClose, SavedPlaceComesBackAtTheNextStart) {
    MainSession s;
    s.setUpProfile();
    s.start();
    s.form().move(123, 45);
    s.form().Koniec1->trigger();
    s.app.reset();
    s.start();
    EXPECT_EQ(s.form().pos(), QPoint(123, 45));
}

TEST(MainClose, UnwritableSettingsAreReportedAndTheProgramStillEnds) {
    MainSession s;
    s.setUpProfile();
    s.start();
    QDir().mkdir(s.data + QStringLiteral("/vestrany.ini"));  // a folder where the file belongs
    s.clearClockCalls();
    s.form().Koniec1->trigger();
    EXPECT_EQ(s.tp.dialogs.texts(FakeDialogs::Kind::Error).size(), 1);
    EXPECT_EQ(s.clockCalls(), QList<bool>{true});
    EXPECT_FALSE(s.form().isVisible());
    EXPECT_EQ(s.tp.shell.programEnds, 1);
}

// --- the fixed window ---

TEST(MainMove, FixedWindowIsPutBackAfterAMoveFromOutside) {
    MainSession s;
    s.setUpProfile();
    s.start();
    QWindow* w = s.form().windowHandle();
    ASSERT_NE(w, nullptr);
    const QPoint home = s.form().pos();

    s.form().MoveWindow(false);
    EXPECT_FALSE(s.form().movable());
    w->setFramePosition(home + QPoint(-200, -100));  // what the window manager does for a drag
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(s.form().pos(), home);

    // The program itself may still place it (the saved place, for example).
    s.form().move(400, 300);
    QApplication::processEvents();
    EXPECT_EQ(s.form().pos(), QPoint(400, 300));
    w->setFramePosition(QPoint(10, 10));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(s.form().pos(), QPoint(400, 300));

    s.form().MoveWindow(true);
    EXPECT_TRUE(s.form().movable());
    w->setFramePosition(QPoint(20, 30));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(s.form().pos(), QPoint(20, 30));
}

TEST(MainMove, SettingsFileCanFixTheWindowAtStart) {
    MainSession s;
    s.setUpProfile();
    s.writeSettings(
        QStringLiteral("[Pozicia]\r\ntop=300\r\nleft=500\r\n[MoveWindow]\r\nMoveWindow=0\r\n"));
    s.start();
    EXPECT_FALSE(s.form().movable());
    // Fixed where the saved place put it, although that place was applied after the fixing.
    EXPECT_EQ(s.form().pos(), QPoint(500, 300));
    s.form().windowHandle()->setFramePosition(QPoint(0, 0));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(s.form().pos(), QPoint(500, 300));
    MainSession t;
    t.setUpProfile();
    t.writeSettings(QStringLiteral("[MoveWindow]\r\nMoveWindow=7\r\n"));
    t.start();
    EXPECT_TRUE(t.form().movable());
}

}  // namespace
