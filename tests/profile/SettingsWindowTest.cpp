#include "SettingsSession.h"

#include "app/Brand.h"
#include "platform/core/IniFile.h"
#include "platform/core/PlatformError.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <optional>

namespace {

using Kind = FakeDialogs::Kind;

const QString question =
    QStringLiteral(u"Znemožníte tým zobrazovanie pripomienok po štarte počítača. Pokračovať?");

// As the main window's "&Nastavenia" does it.
void openSettings(SettingsSession& s) {
    s.app->Form1->Button2Click();
    ASSERT_TRUE(s.settings().isVisible());
}

// What the user was told that is not a plain notice: error reports and warnings.
QStringList complaints(const FakeDialogs& dialogs) {
    return dialogs.texts(Kind::Error) + dialogs.texts(Kind::Warning);
}

TEST(SettingsAutostart, CheckingWritesTheQuotedExecutableAndMin) {
    SettingsSession s;
    s.tp.environment.executablePath = s.tp.root + QStringLiteral("/Moje programy/tolvena");
    s.start();
    ASSERT_FALSE(s.settings().TCHstart->isChecked());
    ASSERT_FALSE(s.runValueExists());

    s.settings().TCHstart->setChecked(true);

    EXPECT_EQ(s.runValue(),
              QLatin1Char('"') + s.tp.root + QStringLiteral("/Moje programy/tolvena\" /min"));
    EXPECT_TRUE(s.tp.dialogs.shown.isEmpty());
}

// The box turned off by the user, or found off at the next showing because someone else removed
// the entry: either way the question comes at once, and only Yes leaves autostart off.
TEST(SettingsAutostart, TurningOffAsksAndOnlyYesRemovesTheEntry) {
    enum class Off { ByUser, RemovedElsewhereThenShown };
    struct Case {
        const char* name;
        Off off;
        bool yes;
    };
    const Case cases[] = {
        {"user, Yes", Off::ByUser, true},
        {"user, No", Off::ByUser, false},
        {"removed elsewhere, Yes", Off::RemovedElsewhereThenShown, true},
        {"removed elsewhere, No", Off::RemovedElsewhereThenShown, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsSession s;
        s.setRunValue(QStringLiteral("\"/old/tolvena\" /min"));
        s.start();
        ASSERT_TRUE(s.settings().TCHstart->isChecked());
        s.tp.registry.log.clear();
        s.tp.dialogs.confirmAnswers = {c.yes};

        if (c.off == Off::ByUser) {
            openSettings(s);
            s.settings().TCHstart->setChecked(false);
        } else {
            s.tp.registry.deleteValue(regkeys::run, regkeys::runValue);
            s.tp.registry.log.clear();
            openSettings(s);
        }

        EXPECT_EQ(s.tp.dialogs.texts(Kind::Confirm), QStringList{question});
        EXPECT_EQ(s.settings().TCHstart->isChecked(), !c.yes);
        EXPECT_EQ(s.runValueExists(), !c.yes);
        if (c.yes) {
            EXPECT_TRUE(s.runWrites().isEmpty());
        } else {
            // Written anew, with the program's own path.
            EXPECT_EQ(s.runWrites(), QStringList{s.runCommand()});
            EXPECT_EQ(s.runValue(), s.runCommand());
        }
        EXPECT_TRUE(complaints(s.tp.dialogs).isEmpty());

        // The answer settles it: showing the window again asks nothing more.
        s.settings().hide();
        s.tp.dialogs.clear();
        s.settings().show();
        EXPECT_TRUE(s.tp.dialogs.shown.isEmpty());
    }
}

TEST(SettingsAutostart, StartRewritesAnExistingEntryWithTheCurrentExecutable) {
    struct Case {
        const char* name;
        std::optional<QString> before;
    };
    const Case cases[] = {
        {"entry of a moved executable", QStringLiteral("\"/old place/tolvena\" /min")},
        {"entry as this one would write it", QString()},  // filled in below
        {"no entry", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsSession s;
        s.tp.environment.executablePath = s.tp.root + QStringLiteral("/new place/tolvena");
        if (c.before) s.setRunValue(c.before->isEmpty() ? s.runCommand() : *c.before);
        s.tp.registry.log.clear();

        s.start();

        EXPECT_EQ(s.settings().TCHstart->isChecked(), c.before.has_value());
        if (c.before) {
            EXPECT_EQ(s.runWrites(), QStringList{s.runCommand()});
            EXPECT_EQ(s.runValue(), s.runCommand());
        } else {
            // Autostart is the user's choice: a start never switches it on by itself.
            EXPECT_TRUE(s.runWrites().isEmpty());
            EXPECT_FALSE(s.runValueExists());
        }

        // Showing the window while the entry is as it was changes nothing and asks nothing.
        s.tp.registry.log.clear();
        openSettings(s);
        EXPECT_TRUE(s.runWrites().isEmpty());
        EXPECT_EQ(s.settings().TCHstart->isChecked(), c.before.has_value());
        EXPECT_TRUE(s.tp.dialogs.texts(Kind::Confirm).isEmpty());
        EXPECT_TRUE(complaints(s.tp.dialogs).isEmpty());
    }
}

TEST(SettingsAutostart, FailedWriteIsReportedAndTheBoxKeepsItsState) {
    const QString failing = regkeys::run + QLatin1Char('\\') + regkeys::runValue;

    {
        SCOPED_TRACE("checked by the user");
        SettingsSession s;
        s.start();
        s.tp.registry.failingWrites = {failing};
        openSettings(s);
        s.tp.dialogs.clear();

        s.settings().TCHstart->setChecked(true);

        ASSERT_EQ(s.tp.dialogs.texts(Kind::Error).size(), 1);
        EXPECT_TRUE(s.tp.dialogs.texts(Kind::Error).first().contains(regkeys::runValue));
        EXPECT_TRUE(s.settings().TCHstart->isChecked());
        EXPECT_FALSE(s.runValueExists());
    }
    {
        SCOPED_TRACE("rewritten at start");
        SettingsSession s;
        s.setRunValue(QStringLiteral("\"/old/tolvena\" /min"));
        // A movable main window in the file: the failed rewrite must not keep the options that
        // follow it from being read.
        s.writeIni("[MoveWindow]\r\nMoveWindow=1\r\n[historicke]\r\nudalosti=0\r\n");
        s.tp.registry.failingWrites = {failing};

        s.start();

        EXPECT_EQ(s.tp.dialogs.texts(Kind::Error).size(), 1);
        EXPECT_TRUE(s.settings().TCHstart->isChecked());
        EXPECT_FALSE(s.settings().CheckBox2->isChecked());
        EXPECT_FALSE(s.settings().CheckBox3->isChecked());
        EXPECT_EQ(s.runValue(), QStringLiteral("\"/old/tolvena\" /min"));
    }
}

// A registry whose deletes of the Run value do nothing, as when the autostart entry cannot be
// removed.
class StickyRunRegistry : public FakeRegistry {
public:
    bool throwOnDelete = false;
    bool deleteValue(const QString& key, const QString& name) override {
        if (key.compare(regkeys::run, Qt::CaseInsensitive) == 0 &&
            name.compare(regkeys::runValue, Qt::CaseInsensitive) == 0) {
            if (throwOnDelete) throw PlatformError(QStringLiteral("cannot remove"));
            return false;
        }
        return FakeRegistry::deleteValue(key, name);
    }
};

TEST(SettingsAutostart, EntryThatCannotBeRemovedIsToldAndShownOn) {
    for (const bool throwing : {false, true}) {
        SCOPED_TRACE(throwing ? "delete throws" : "delete does nothing");
        SettingsSession s;
        StickyRunRegistry registry;
        registry.throwOnDelete = throwing;
        for (const QString& key : {regkeys::program, regkeys::explorer}) registry.createKey(key);
        registry.writeInteger(regkeys::program, regkeys::firstRunValue, 0);
        registry.writeString(regkeys::program, regkeys::pathValue, s.data);
        registry.createKey(regkeys::run);
        registry.writeString(regkeys::run, regkeys::runValue, s.runCommand());
        const Platform& p = s.tp.platform;
        Platform withSticky{p.clock,  p.timeFormat, p.dialogs,  p.mediaPlayer,
                            registry, p.shell,      p.trayIcon, p.environment};
        s.start(withSticky);
        openSettings(s);
        s.tp.dialogs.confirmAnswers = {true};
        registry.log.clear();

        s.settings().TCHstart->setChecked(false);

        EXPECT_TRUE(registry.valueExists(regkeys::run, regkeys::runValue));
        EXPECT_TRUE(s.settings().TCHstart->isChecked());
        EXPECT_EQ(s.tp.dialogs.texts(Kind::Warning).size(), 1);
        EXPECT_TRUE(s.tp.dialogs.texts(Kind::Error).isEmpty());
        // Shown as on without being written again.
        for (const QString& entry : registry.log) EXPECT_FALSE(entry.contains(QLatin1Char('=')));
        // Asked once only; the window shows the truth from now on.
        EXPECT_EQ(s.tp.dialogs.texts(Kind::Confirm).size(), 1);
    }
}

TEST(SettingsOptions, SettingsFileGivesTheOptionsOrTheirDefaultsSilently) {
    struct Case {
        const char* name;
        std::optional<QByteArray> ini;
        bool fixed;    // CheckBox2
        bool history;  // CheckBox3
    };
    const Case cases[] = {
        {"no file", std::nullopt, false, true},
        {"empty file", QByteArray(""), false, true},
        {"only the window position", "[Pozicia]\r\ntop=10\r\nleft=20\r\n", false, true},
        {"texts where integers belong",
         "[MoveWindow]\r\nMoveWindow=ano\r\n[historicke]\r\nudalosti=nie\r\n", false, true},
        {"empty values", "[MoveWindow]\r\nMoveWindow=\r\n[historicke]\r\nudalosti=\r\n", false,
         true},
        {"both off", "[MoveWindow]\r\nMoveWindow=0\r\n[historicke]\r\nudalosti=0\r\n", true, false},
        {"both on", "[MoveWindow]\r\nMoveWindow=1\r\n[historicke]\r\nudalosti=1\r\n", false, true},
        {"another integer is true",
         "[MoveWindow]\r\nMoveWindow=7\r\n[historicke]\r\nudalosti=-3\r\n", false, true},
        {"names in other case", "[movewindow]\r\nMOVEWINDOW=0\r\n[HISTORICKE]\r\nUdalosti=0\r\n",
         true, false},
        {"key in another section", "[hod]\r\nMoveWindow=0\r\nudalosti=0\r\n", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsSession s;
        if (c.ini) s.writeIni(*c.ini);

        s.start();

        EXPECT_EQ(s.settings().CheckBox2->isChecked(), c.fixed);
        EXPECT_EQ(s.settings().CheckBox3->isChecked(), c.history);
        EXPECT_TRUE(complaints(s.tp.dialogs).isEmpty());
        ASSERT_TRUE(s.app->model.settingsFile());
        EXPECT_EQ(s.app->model.settingsFile()->fileName(), s.iniPath());
    }
}

TEST(SettingsOptions, FirstRunTakesTheDefaultsWithoutAnyFile) {
    TestPlatform tp;  // no program key: a first run
    App app(tp.platform, {});
    app.createWindows();

    EXPECT_FALSE(app.model.settingsFile());
    EXPECT_FALSE(app.nastavenia->CheckBox2->isChecked());
    EXPECT_TRUE(app.nastavenia->CheckBox3->isChecked());
    EXPECT_FALSE(app.nastavenia->TCHstart->isChecked());
    EXPECT_TRUE(complaints(tp.dialogs).isEmpty());
}

TEST(SettingsOptions, FixedMainWindowFollowsTheFileAtStartAndTheBoxAtClose) {
    struct Case {
        const char* name;
        QByteArray ini;
        bool movableAtStart;
        bool fixedAtClose;  // the box as the user leaves it
    };
    const Case cases[] = {
        {"fixed in the file, unfixed by the user", "[MoveWindow]\r\nMoveWindow=0\r\n", false,
         false},
        {"movable in the file, fixed by the user", "[MoveWindow]\r\nMoveWindow=1\r\n", true, true},
        {"no key, left as it was", "[Pozicia]\r\ntop=1\r\n", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsSession s;
        s.writeIni(c.ini);
        s.start();
        EXPECT_EQ(s.app->Form1->movable(), c.movableAtStart);
        EXPECT_EQ(s.settings().CheckBox2->isChecked(), !c.movableAtStart);

        openSettings(s);
        s.settings().CheckBox2->setChecked(c.fixedAtClose);
        // The box alone changes nothing until the window closes.
        EXPECT_EQ(s.app->Form1->movable(), c.movableAtStart);
        s.settings().Button3Click();
        EXPECT_EQ(s.app->Form1->movable(), !c.fixedAtClose);
    }
}

TEST(SettingsOptions, HideClockBoxShowsOrHidesTheTaskbarClockAtOnce) {
    SettingsSession s;
    s.start();
    openSettings(s);
    ASSERT_TRUE(s.settings().CheckBox1->isChecked());
    s.tp.shell.taskbarClockCalls.clear();

    s.settings().CheckBox1->setChecked(false);
    EXPECT_EQ(s.tp.shell.taskbarClockCalls, QList<bool>{true});
    s.settings().CheckBox1->setChecked(true);
    EXPECT_EQ(s.tp.shell.taskbarClockCalls, (QList<bool>{true, false}));
    // Only a change counts.
    s.settings().CheckBox1->setChecked(true);
    EXPECT_EQ(s.tp.shell.taskbarClockCalls.size(), 2);
}

TEST(SettingsWindow, ShowingFillsFolderAndUserAndMakesTheMoveDefault) {
    SettingsSession s;
    s.start();
    Tnastavenia& w = s.settings();
    EXPECT_FALSE(w.Button1->isDefault());

    openSettings(s);

    EXPECT_EQ(w.Edit1->text(), s.data);
    EXPECT_FALSE(w.Edit1->isEnabled());
    EXPECT_TRUE(w.Button1->isDefault());
    EXPECT_EQ(w.Label3->text(), QStringLiteral(u"Súbory pripomienkovača pre používateľa jana"));
    EXPECT_GE(w.Label3->width(), w.Label3->sizeHint().width());

    // Each showing reads the values again; a missing one shows nothing.
    w.closeForm();
    s.tp.registry.deleteValue(regkeys::explorer, regkeys::logonUserValue);
    s.tp.registry.writeString(regkeys::program, regkeys::pathValue,
                              s.tp.root + QStringLiteral("/iný"));
    openSettings(s);
    EXPECT_EQ(w.Edit1->text(), s.tp.root + QStringLiteral("/iný"));
    EXPECT_EQ(w.Label3->text(), QStringLiteral(u"Súbory pripomienkovača pre používateľa "));
    EXPECT_TRUE(complaints(s.tp.dialogs).isEmpty());
}

TEST(SettingsWindow, EnterPressesTheDefaultButtonOnlyWhileItIsEnabled) {
    struct Case {
        const char* name;
        bool shown;  // showing fills the folder field, which makes the move the default
        bool enabled;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    };
    const Case cases[] = {
        {"default and enabled", true, true, Qt::NoModifier, 1},
        {"default and enabled, keypad Enter", true, true, Qt::KeypadModifier, 1},
        {"default but disabled", true, false, Qt::NoModifier, 0},
        {"not yet default", false, true, Qt::NoModifier, 0},
        {"with Ctrl", true, true, Qt::ControlModifier, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsSession s;
        s.start();
        Tnastavenia& w = s.settings();
        if (c.shown) openSettings(s);
        w.Button1->setEnabled(c.enabled);
        int clicks = 0;
        QObject::connect(w.Button1, &QPushButton::clicked, [&clicks] { ++clicks; });

        // From a check box: the key reaches the window as it does from any control but the button.
        const Qt::Key key = c.modifiers & Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return;
        QKeyEvent press(QEvent::KeyPress, key, c.modifiers);
        QApplication::sendEvent(w.CheckBox3, &press);

        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST(SettingsWindow, ClosingEnablesTheMainWindowAndOnlyHides) {
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "\"&Zavrieť\"" : "close box");
        SettingsSession s;
        s.start();
        openSettings(s);
        ASSERT_FALSE(s.app->Form1->isEnabled());

        if (byButton)
            s.settings().SpeedButton2->click();
        else
            s.settings().closeForm();

        EXPECT_FALSE(s.settings().isVisible());
        EXPECT_TRUE(s.app->Form1->isEnabled());
        EXPECT_TRUE(complaints(s.tp.dialogs).isEmpty());
    }
}

TEST(SettingsWindow, SetTimeOpensTheDesktopSettingsOrTellsHowTheTimeIsSet) {
    for (const bool available : {true, false}) {
        SCOPED_TRACE(available ? "desktop has them" : "desktop lacks them");
        SettingsSession s;
        s.start();
        openSettings(s);
        s.tp.shell.dateTimeSettingsResult = available;
        s.tp.dialogs.clear();

        s.settings().SpeedButton1->click();

        EXPECT_EQ(s.tp.shell.dateTimeSettingsOpened, 1);
        if (available) {
            EXPECT_TRUE(s.tp.dialogs.shown.isEmpty());
        } else {
            // Nothing came up: the user is told so, and how the time is set instead.
            const QStringList told = s.tp.dialogs.texts(FakeDialogs::Kind::Information);
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(told.first().contains(QStringLiteral(u"nemá vlastné nastavenie")));
            EXPECT_TRUE(told.first().contains(QStringLiteral("timedatectl set-time")));
            EXPECT_EQ(s.tp.dialogs.shown.size(), 1);
        }
        EXPECT_TRUE(s.settings().isVisible());
    }
}

TEST(SettingsWindow, EscapeClosesIt) {
    SettingsSession s;
    s.start();
    openSettings(s);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(s.settings().CheckBox1, &press);
    EXPECT_FALSE(s.settings().isVisible());
}

TEST(SettingsWindow, ShowsNoPlaceholderAndNamesTheDesktopNotWindows) {
    SettingsSession s;
    s.start();
    openSettings(s);
    Tnastavenia& w = s.settings();
    EXPECT_EQ(w.Label1->text(), brand::programTitle);
    // Nothing that looks like a link or an author that is not there.
    for (const QLabel* label : w.findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_FALSE(label->text().contains(QStringLiteral("example")));
        EXPECT_FALSE(label->text().contains(QStringLiteral(u"vývojári")));
        EXPECT_FALSE(label->font().underline());
    }
    EXPECT_FALSE(w.TCHstart->toolTip().contains(QStringLiteral("Windows")));
    EXPECT_TRUE(w.TCHstart->toolTip().contains(QStringLiteral(u"po prihlásení do systému")));
}

TEST(SettingsWindow, EveryCaptionFitsItsControl) {
    SettingsSession s;
    s.start();
    openSettings(s);
    Tnastavenia& w = s.settings();
    EXPECT_EQ(w.size(), QSize(439, 143));
    EXPECT_EQ(w.windowTitle(), QStringLiteral(u"Nastavenia"));
    // Only the close box: the window is neither minimised nor resized on its own.
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    const QList<QWidget*> controls{w.CheckBox1, w.TCHstart, w.CheckBox2,
                                   w.CheckBox3, w.Label1,   w.Label3};
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->property("text").toString().toStdString());
        const QRect place = control->geometry();
        EXPECT_GE(place.width(), control->sizeHint().width());
        EXPECT_TRUE(w.rect().contains(place));
    }
    // A push button's hint carries the style's minimum width; what matters is the caption.
    for (QPushButton* button : {w.Button1, w.SpeedButton1, w.SpeedButton2}) {
        SCOPED_TRACE(button->text().toStdString());
        const QString caption = button->text().remove(QLatin1Char('&'));
        EXPECT_LE(button->fontMetrics().horizontalAdvance(caption), button->width() - 4);
        EXPECT_TRUE(w.rect().contains(button->geometry()));
    }
    // Neighbours do not overlap.
    EXPECT_LE(w.TCHstart->geometry().right(), w.CheckBox3->x());
    EXPECT_LE(w.CheckBox1->geometry().right(), w.CheckBox2->x());
    EXPECT_LE(w.Label1->geometry().right(), w.Bevels[0]->x());
}

TEST(SettingsWindow, TabGoesThroughTheOptionsThenTheFolder) {
    SettingsSession s;
    s.start();
    Tnastavenia& w = s.settings();
    const QList<QWidget*> expected{w.TCHstart,  w.CheckBox1, w.CheckBox2, w.CheckBox3,
                                   w.CheckBox4, w.Edit1,     w.Button1};
    QList<QWidget*> chain;
    QWidget* at = w.TCHstart;
    do {
        if (at->focusPolicy() & Qt::TabFocus) chain.append(at);
        at = at->nextInFocusChain();
    } while (at != w.TCHstart && chain.size() < 20);
    EXPECT_EQ(chain, expected);
}

}  // namespace
