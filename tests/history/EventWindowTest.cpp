#include "app/App.h"
#include "app/Main.h"
#include "history/Hist_udal.h"
#include "platform/core/Cp1250.h"
#include "platform/core/IniFile.h"
#include "platform/fakes/TestPlatform.h"
#include "profile/Privitanie.h"
#include "profile/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QDir>
#include <QSet>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QStringList marchFifth{u"1953 – Prvá udalosť."_s, u"1990 – Druhá udalosť."_s,
                             u"2004 – Tretia udalosť."_s};

// The program started on 5 March 2007 with an event file beside the executable.
struct EventStart : ::testing::Test {
    TestPlatform tp;
    QString data;
    std::unique_ptr<App> app;

    void SetUp() override {
        QFile file(tp.environment.executableDir + u"/udalosti.txt"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cp1250::encode(u"[udalosti]\r\n5.3="_s + marchFifth.join(u';') + u";\r\n"_s));
    }
    void start(const QStringList& arguments = {}) {
        app = std::make_unique<App>(tp.platform, arguments);
        app->createWindows();
        app->showMainWindow();
    }
    Thist& hist() const { return *app->hist; }
    QString iniPath() const { return data + u"/vestrany.ini"_s; }
};

TEST_F(EventStart, ANormalStartShowsOneOfTodaysEventsAndKeepsTheMainWindowUp) {
    data = tp.setUpProfile();
    start({u"/min"_s});
    ASSERT_TRUE(hist().isVisible());
    EXPECT_TRUE(marchFifth.contains(hist().Label1->text())) << qPrintable(hist().Label1->text());
    EXPECT_TRUE(hist().CheckBox1->isChecked());
    // A start into the tray stays on the screen while the event is shown.
    EXPECT_FALSE(app->Form1->MinimizeAllowed);
}

// An event file of gigabytes took several times its size in memory at every start: one over its
// bound is not read, and the start says so once the clock is up.
TEST_F(EventStart, AnEventFileOverItsBoundIsNamedAndNotShown) {
    const QString events = tp.environment.executableDir + u"/udalosti.txt"_s;
    ASSERT_TRUE(QFile(events).resize(qint64(3) << 30));
    data = tp.setUpProfile();
    start();
    EXPECT_FALSE(hist().isVisible());
    EXPECT_TRUE(tp.dialogs.shown.isEmpty());
    QApplication::processEvents();
    ASSERT_EQ(tp.dialogs.texts().size(), 1);
    EXPECT_TRUE(tp.dialogs.texts().first().startsWith(
        u"Súbor „%1“ sa nedá načítať. Súbor má viac ako 4 MB"_s.arg(events)))
        << tp.dialogs.texts().first().toStdString();
}

TEST_F(EventStart, EveryEventOfTheDayCanComeUp) {
    data = tp.setUpProfile();
    QSet<QString> seen;
    for (int i = 0; i < 60 && seen.size() < marchFifth.size(); ++i) {
        start();
        seen.insert(hist().Label1->text());
        app.reset();
    }
    EXPECT_EQ(seen.size(), marchFifth.size());
}

TEST_F(EventStart, NoWindowOnAFirstRunOrWithTheOptionOff) {
    start();  // first run: the welcome is up
    EXPECT_TRUE(app->Uvod->isVisible());
    EXPECT_FALSE(hist().isVisible());
    EXPECT_TRUE(app->Form1->MinimizeAllowed);
    app.reset();

    data = tp.setUpProfile();
    IniFile(iniPath()).writeBool(u"historicke"_s, u"udalosti"_s, false);
    start();
    EXPECT_FALSE(app->nastavenia->CheckBox3->isChecked());
    EXPECT_FALSE(hist().isVisible());
}

TEST_F(EventStart, OkWithTheBoxClearedSwitchesTheOptionOffAtOnce) {
    data = tp.setUpProfile();
    start();
    ASSERT_TRUE(hist().isVisible());
    hist().CheckBox1->setChecked(false);
    hist().SpeedButton1->click();
    EXPECT_FALSE(hist().isVisible());
    EXPECT_FALSE(app->nastavenia->CheckBox3->isChecked());
    EXPECT_FALSE(IniFile(iniPath()).readBool(u"historicke"_s, u"udalosti"_s, true));
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("[historicke]\r\nudalosti=0"));
}

TEST_F(EventStart, EnterIsOkAndWithTheBoxCheckedKeepsItOn) {
    data = tp.setUpProfile();
    start();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&hist(), &enter);
    EXPECT_FALSE(hist().isVisible());
    EXPECT_TRUE(app->nastavenia->CheckBox3->isChecked());
    EXPECT_TRUE(IniFile(iniPath()).readBool(u"historicke"_s, u"udalosti"_s, false));
    EXPECT_TRUE(tp.dialogs.shown.isEmpty());
}

TEST_F(EventStart, ASettingsFileThatCannotBeWrittenIsReportedAndTheChoiceKept) {
    data = tp.setUpProfile();
    start();
    // A folder in the settings file's place: the write cannot replace it.
    ASSERT_TRUE(QDir().mkdir(iniPath()));
    hist().CheckBox1->setChecked(false);
    hist().SpeedButton1->click();
    EXPECT_EQ(tp.dialogs.texts(FakeDialogs::Kind::Error).size(), 1);
    EXPECT_FALSE(hist().isVisible());
    // Still off in the settings window, so the end of the program writes it with the others.
    EXPECT_FALSE(app->nastavenia->CheckBox3->isChecked());
}

}  // namespace
