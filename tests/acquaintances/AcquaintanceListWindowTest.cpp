#include "AcquaintanceFiles.h"
#include "acquaintances/Nar.h"
#include "acquaintances/Sviatky.h"
#include "app/App.h"
#include "app/Main.h"
#include "platform/fakes/TestPlatform.h"
#include "platform/gui/RecordList.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;
namespace af = acquaintancefiles;
using Record = AcquaintanceTable::Record;
using Kind = FakeDialogs::Kind;

namespace {

const QString noSelection = u"Nie je označené žiadne meno!"_s;
const QString deleteAllQuestion = u"Určite chcete zmazať všetky Údaje?\nAkcia sa nedá vrátiť."_s;

class ListWindow : public ::testing::Test {
protected:
    TestPlatform tp;
    QString data;
    std::unique_ptr<App> app;

    void start(const QList<Record>& people) {
        data = tp.setUpProfile();
        af::writeRecords(data, people);
        startProgram();
    }
    void startProgram() {
        tp.clock.set(QDateTime(QDate(2023, 5, 3), QTime(7, 0, 0)));
        app = std::make_unique<App>(tp.platform, QStringList{});
        app->createWindows();
        app->showMainWindow();
        app->Form1->PopupMenu1Popup();  // the tray menu as the user last saw it
    }
    Tsviat& w() { return *app->sviat; }
    AcquaintanceTable& table() { return app->model.acquaintances; }
    // The main window's "&Sviatky známych", as its click enters.
    void open() {
        app->Form1->guard([this] { app->Form1->Button1Click(); });
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QCoreApplication::sendEvent(w().ListBox1, &press);
    }
    QStringList lines() {
        QStringList out;
        for (int i = 0; i < w().ListBox1->count(); ++i) out << w().ListBox1->text(i);
        return out;
    }
    bool menuItemEnabled() { return app->Form1->Vymazavetkysviatky1->isEnabled(); }
    bool editButtonsEnabled() {
        return w().Button2->isEnabled() && w().Button3->isEnabled() && w().Button6->isEnabled();
    }
    bool editButtonsDisabled() {
        return !w().Button2->isEnabled() && !w().Button3->isEnabled() && !w().Button6->isEnabled();
    }
    void tickAt(const QDateTime& t) {
        tp.clock.set(t);
        app->Form1->guard([this] { app->Form1->Timer1Timer(); });
    }
};

Record withMonth(Record r, const QString& day, const QString& month) {
    r.dni = day;
    r.mesiace = month;
    return r;
}

TEST_F(ListWindow, TheTableIsLoadedAtStartWhenTheProgramKeyExists) {
    start({af::person(u"Jana"_s, u"Nováková"_s), af::person(u"Ján"_s, u""_s)});
    EXPECT_EQ(table().count(), 2);
    EXPECT_EQ(table().priezviska, (QStringList{u"Nováková"_s, u""_s}));
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(tp.dialogs.shown.isEmpty());
}

TEST_F(ListWindow, AFirstStartLoadsNothing) {
    startProgram();
    EXPECT_EQ(table().count(), 0);
    EXPECT_TRUE(tp.dialogs.texts(Kind::Error).isEmpty());
}

TEST_F(ListWindow, FilesOfDifferentLengthsAtStartAreReportedAndStartGoesOn) {
    data = tp.setUpProfile();
    af::writeRecords(data,
                     {af::person(u"Jana"_s, u"Nováková"_s), af::person(u"Ján"_s, u"Kováč"_s)});
    af::writeFile(data, u"priezviska"_s, {u"Nováková"_s});
    startProgram();
    EXPECT_EQ(tp.dialogs.texts(Kind::Warning).size(), 1);
    EXPECT_EQ(table().count(), 2);
    EXPECT_EQ(table().priezviska.size(), 2);
    EXPECT_TRUE(app->Form1->isVisible());
}

TEST_F(ListWindow, AFileThatCannotBeReadAtStartIsReportedAndStartGoesOn) {
    data = tp.setUpProfile();
    af::writeRecords(data, {af::person(u"Jana"_s, u"Nováková"_s)});
    QFile::remove(af::path(data, u"c2"_s));
    startProgram();
    const QStringList warnings = tp.dialogs.texts(Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.at(0).contains(af::path(data, u"c2"_s))) << qPrintable(warnings.at(0));
    EXPECT_EQ(table().count(), 1);
    EXPECT_EQ(table().c2, QStringList{QString()});
    EXPECT_TRUE(app->Form1->isVisible());
}

// The list shows what the load could bring into memory, and a save over the file it could not
// read asks first, naming it.
TEST_F(ListWindow, ASaveOverAFileThatCouldNotBeReadAsksFirst) {
    start({af::person(u"Jana"_s, u"Nováková"_s), af::person(u"Ján"_s, u"Kováč"_s)});
    QFile::remove(af::path(data, u"v1"_s));
    open();
    EXPECT_EQ(tp.dialogs.texts(Kind::Warning).size(), 1);
    EXPECT_EQ(lines(), (QStringList{u"Jana Nováková - 10.máj"_s, u"Ján Kováč - 10.máj"_s}));
    const auto files = af::snapshot(data);
    tp.dialogs.confirmAnswers = {false};
    key(Qt::Key_Return);
    const QStringList asked = tp.dialogs.texts(Kind::Confirm);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains(u"v1.dat"_s)) << qPrintable(asked.first());
    EXPECT_EQ(af::snapshot(data), files);
    EXPECT_TRUE(w().isVisible());

    tp.dialogs.confirmAnswers = {true};
    key(Qt::Key_Return);
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(af::readFile(data, u"v1"_s), QByteArray("\r\n\r\n"));
    EXPECT_EQ(af::readFile(data, u"mena"_s), af::bytesOf({u"Jana"_s, u"Ján"_s}));
}

TEST_F(ListWindow, ShowListsEveryRowAndDisablesTheMainWindow) {
    start({withMonth(af::person(u"Jana"_s, u"Nováková"_s), u"5"_s, u"5"_s),
           withMonth(af::person(u"Ema"_s, u""_s), u"1"_s, u"13"_s)});
    open();
    ASSERT_TRUE(w().isVisible());
    EXPECT_FALSE(app->Form1->isEnabled());
    EXPECT_EQ(lines(), (QStringList{u"Jana Nováková - 5.máj"_s, u"Ema  - 1."_s}));
    EXPECT_TRUE(editButtonsEnabled());
    EXPECT_EQ(w().windowTitle(), u"Sviatky známych"_s);
    EXPECT_EQ(w().size(), QSize(384, 278));
}

TEST_F(ListWindow, DeleteWithoutASelectionSaysSoEvenWhenTheButtonIsDisabled) {
    start({});
    open();
    EXPECT_TRUE(editButtonsDisabled());
    key(Qt::Key_Delete);
    ASSERT_EQ(tp.dialogs.shown.size(), 1);
    EXPECT_EQ(tp.dialogs.shown.at(0).kind, Kind::Plain);
    EXPECT_EQ(tp.dialogs.shown.at(0).text, noSelection);
    EXPECT_EQ(tp.dialogs.shown.at(0).title, u"Tolvena 1.7"_s);
}

TEST_F(ListWindow, DeleteWithALineButNoSelectionSaysSo) {
    start({af::person(u"Jana"_s, u"Nováková"_s)});
    open();
    w().ListBox1->clearSelection();
    w().Button3->click();
    EXPECT_EQ(tp.dialogs.texts(), QStringList{noSelection});
    EXPECT_EQ(table().count(), 1);
}

TEST_F(ListWindow, DeletingOneByOneUntilEmptyDisablesWhatNeedsARow) {
    start({af::person(u"Jana"_s, u"Nováková"_s), af::person(u"Ján"_s, u"Kováč"_s),
           af::person(u"Ema"_s, u"Malá"_s)});
    const auto before = af::snapshot(data);
    open();
    ASSERT_TRUE(menuItemEnabled());
    w().ListBox1->setCurrentRow(1);
    key(Qt::Key_Delete);
    EXPECT_EQ(table().mena, (QStringList{u"Jana"_s, u"Ema"_s}));
    EXPECT_EQ(lines(), (QStringList{u"Jana Nováková - 10.máj"_s, u"Ema Malá - 10.máj"_s}));
    EXPECT_TRUE(editButtonsEnabled());
    EXPECT_TRUE(menuItemEnabled());
    // Nothing is selected afterwards: a second Delete asks instead of removing the next person.
    key(Qt::Key_Delete);
    EXPECT_EQ(table().count(), 2);
    EXPECT_EQ(tp.dialogs.texts(), QStringList{u"Nie je označené žiadne meno!"_s});
    tp.dialogs.clear();
    for (int left = 2; left > 0; --left) {
        w().ListBox1->setCurrentRow(0);
        key(Qt::Key_Delete, Qt::ShiftModifier);
    }
    EXPECT_EQ(table().count(), 0);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(editButtonsDisabled());
    EXPECT_FALSE(menuItemEnabled());
    EXPECT_TRUE(w().Button4->isEnabled());
    EXPECT_TRUE(w().Button5->isEnabled());
    EXPECT_TRUE(tp.dialogs.shown.isEmpty());
    // Nothing was asked and nothing saved.
    EXPECT_EQ(af::snapshot(data), before);
}

TEST_F(ListWindow, DeleteAllAnsweredNoChangesNothing) {
    start({af::person(u"Jana"_s, u"Nováková"_s)});
    const auto before = af::snapshot(data);
    open();
    tp.dialogs.confirmAnswers = {false};
    w().Button6->click();
    EXPECT_EQ(tp.dialogs.texts(Kind::Confirm), QStringList{deleteAllQuestion});
    EXPECT_EQ(lines().size(), 1);
    EXPECT_EQ(table().count(), 1);
    EXPECT_TRUE(editButtonsEnabled());
    EXPECT_TRUE(menuItemEnabled());
    EXPECT_EQ(af::snapshot(data), before);
}

TEST_F(ListWindow, DeleteAllAnsweredYesEmptiesTheFilesAtOnceForGood) {
    start({af::person(u"Jana"_s, u"Nováková"_s), af::person(u"Ján"_s, u"Kováč"_s)});
    open();
    tp.dialogs.confirmAnswers = {true};
    w().Button6->click();
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(table().count(), 0);
    for (const QString& stem : af::stems())
        EXPECT_EQ(af::readFile(data, stem), QByteArray()) << qPrintable(stem);
    EXPECT_TRUE(editButtonsDisabled());
    EXPECT_FALSE(menuItemEnabled());
    EXPECT_TRUE(w().isVisible());
    key(Qt::Key_Escape);
    open();
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(ListWindow, DeleteAllFromTheTrayWorksWithTheWindowClosed) {
    start({af::person(u"Jana"_s, u"Nováková"_s)});
    app->Form1->Vymazavetkysviatky1->trigger();
    EXPECT_EQ(tp.dialogs.texts(Kind::Confirm), QStringList{deleteAllQuestion});
    EXPECT_EQ(table().count(), 0);
    EXPECT_EQ(af::readFile(data, u"mena"_s), QByteArray());
    EXPECT_FALSE(w().isVisible());
    EXPECT_FALSE(menuItemEnabled());
}

TEST_F(ListWindow, EnterSavesAndCloses) {
    start({af::person(u"Jana"_s, u"Nováková"_s), af::person(u"Ján"_s, u""_s)});
    open();
    w().ListBox1->setCurrentRow(0);
    key(Qt::Key_Delete);
    key(Qt::Key_Return);
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(app->Form1->isEnabled());
    EXPECT_EQ(af::readFile(data, u"mena"_s), QByteArray("J\xe1n\r\n"));
    EXPECT_EQ(af::readFile(data, u"priezviska"_s), QByteArray("\r\n"));
    for (const QString& stem : af::stems())
        EXPECT_EQ(af::readFile(data, stem).count("\r\n"), 1) << qPrintable(stem);
    // The keypad's Enter with Ctrl held does the same.
    open();
    key(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_FALSE(w().isVisible());
}

TEST_F(ListWindow, EscapeAndTheCloseBoxCloseWithoutSaving) {
    start({af::person(u"Jana"_s, u"Nováková"_s), af::person(u"Ján"_s, u"Kováč"_s)});
    const auto before = af::snapshot(data);
    open();
    w().ListBox1->setCurrentRow(0);
    key(Qt::Key_Delete);
    key(Qt::Key_Escape, Qt::AltModifier);
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(app->Form1->isEnabled());
    EXPECT_EQ(af::snapshot(data), before);
    // Unsaved, but in force until the window is shown again.
    EXPECT_EQ(table().mena, QStringList{u"Ján"_s});
    open();
    EXPECT_EQ(table().count(), 2);
    EXPECT_TRUE(w().closeForm());
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(app->Form1->isEnabled());
}

TEST_F(ListWindow, ACancelledAddIsAnnouncedUntilTheWindowIsShownAgain) {
    start({});
    open();
    // What the editor's OK does in add mode.
    Record added = af::person(u"Jana"_s, u"Nováková"_s);
    added.v1 = u"2"_s;  // 10 May, a week ahead: announced on 3 May at 8:00
    table().append(added);
    app->model.acquaintancesEdited(0);
    key(Qt::Key_Escape);
    tickAt(QDateTime(QDate(2023, 5, 3), QTime(8, 0, 0)));
    ASSERT_TRUE(app->narod->isVisible());
    EXPECT_EQ(app->narod->Label1->text(), u"Jana Nováková"_s);
    app->narod->SpeedButton1Click();

    open();
    EXPECT_EQ(table().count(), 0);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(editButtonsDisabled());
    key(Qt::Key_Escape);
    tickAt(QDateTime(QDate(2023, 5, 4), QTime(7, 59, 59)));
    tickAt(QDateTime(QDate(2023, 5, 3).addYears(1), QTime(8, 0, 0)));
    EXPECT_FALSE(app->narod->isVisible());
}

TEST_F(ListWindow, ASaveThatFailsKeepsTheWindowOpen) {
    start({af::person(u"Jana"_s, u"Nováková"_s)});
    open();
    // The folder has become a file: nothing can be written into it.
    const QString folder = data + u"/data_mena"_s;
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    key(Qt::Key_Return);
    EXPECT_EQ(tp.dialogs.texts(Kind::Error).size(), 1);
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(app->Form1->isEnabled());
    // Delete-all that cannot save leaves its buttons, the list and the people in memory as they
    // were, so the scheduler still announces them and a later save loses no one.
    const int people = app->model.acquaintances.count();
    const int lines = w().ListBox1->count();
    ASSERT_GT(people, 0);
    tp.dialogs.confirmAnswers = {true};
    w().Button6->click();
    EXPECT_EQ(tp.dialogs.texts(Kind::Error).size(), 2);
    EXPECT_TRUE(w().Button6->isEnabled());
    EXPECT_EQ(app->model.acquaintances.count(), people);
    EXPECT_EQ(w().ListBox1->count(), lines);
}

// The program's own way, the save written on a thread of its own: the window says so and takes
// nothing until the save has ended.
TEST_F(ListWindow, ASaveInTheBackgroundShowsUntilItEnds) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing" : "succeeding");
        start({af::person(u"Jana"_s, u"Nováková"_s), af::person(u"Ján"_s, u"Kováč"_s)});
        app->model.setBackgroundSaves(true);
        open();
        w().ListBox1->setCurrentRow(0);
        w().Button3Click();
        if (fails) QDir(data + u"/data_mena"_s).removeRecursively();
        w().Button5->click();
        EXPECT_EQ(w().Label1->text(), u"Ukladá sa…"_s);
        for (QPushButton* b : {w().Button1, w().Button2, w().Button3, w().Button4, w().Button5,
                               w().Button6, w().Button7, w().Button8})
            EXPECT_FALSE(b->isEnabled());
        key(Qt::Key_Escape);
        w().closeForm();
        EXPECT_TRUE(w().isVisible()) << "nothing ends the window before its save";

        app->model.waitForSave();
        EXPECT_EQ(w().Label1->text(), u"Sviatky známych"_s);
        EXPECT_EQ(w().isVisible(), fails);
        EXPECT_EQ(tp.dialogs.texts(Kind::Error).size(), fails ? 1 : 0);
        EXPECT_EQ(table().count(), 1);
        if (fails) {
            EXPECT_TRUE(editButtonsEnabled());
            EXPECT_TRUE(w().Button5->isEnabled());
            EXPECT_TRUE(app->model.hasEdits(Model::Acquaintances));
        } else {
            AcquaintanceTable files;
            files.load(data);
            EXPECT_EQ(files.mena.toList(), QStringList{u"Ján"_s});
        }
        app.reset();
        tp.dialogs.clear();
    }
}

TEST_F(ListWindow, AShowWhoseLoadFailsStillListsTheRowsInMemory) {
    start({af::person(u"Jana"_s, u"Nováková"_s), af::person(u"Ján"_s, u"Kováč"_s)});
    open();
    key(Qt::Key_Escape);
    table().remove(0);  // an unsaved delete, still in memory
    QFile::remove(af::path(data, u"zvk"_s));
    open();
    EXPECT_EQ(tp.dialogs.texts(Kind::Warning).size(), 1);
    // The list stands for what the table holds, so a delete hits the person selected.
    EXPECT_EQ(lines(), (QStringList{u"Jana Nováková - 10.máj"_s, u"Ján Kováč - 10.máj"_s}));
    w().ListBox1->setCurrentRow(1);
    key(Qt::Key_Delete);
    EXPECT_EQ(table().mena, QStringList{u"Jana"_s});
}

}  // namespace
