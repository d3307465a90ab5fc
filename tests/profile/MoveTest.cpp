#include "SettingsSession.h"

#include "acquaintances/Sviatky.h"
#include "platform/core/IniFile.h"
#include "reminders/Zapisnik.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Kind = FakeDialogs::Kind;

const QString askText = u"Napíšte novú cestu..."_s;
const QString movedText = u"Súbory úspešne presunuté."_s;
const QString oldLeftText = u"Staré súbory sa nepodarilo odstrániť, môžete ich zmazať ručne."_s;
const QString existsText = u"Zadaná cesta už existuje. Zadajte inú!"_s;

ReminderTable::Record reminder(const QString& text) {
    ReminderTable::Record r;
    r.poz = text;
    r.c = {u"0"_s, u"08:00:00"_s, u"0"_s, u"0"_s};
    r.aktivne = u"1"_s;
    r.vyber = u"1"_s;
    r.vt = u"týždeň"_s;
    r.zvuk = u"0"_s;
    r.ps = u"0"_s;
    return r;
}

AcquaintanceTable::Record person(const QString& name) {
    AcquaintanceTable::Record p;
    p.mena = name;
    p.priezviska = u"Šťastná"_s;
    p.dni = u"5"_s;
    p.mesiace = u"3"_s;
    p.v1 = p.v2 = p.meniny = p.postart = p.zvk = u"0"_s;
    p.c1 = p.c2 = u"08:00:00"_s;
    return p;
}

QByteArray bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// A started program with one saved reminder and one saved acquaintance, and the settings window
// open.
struct Move : ::testing::Test {
    SettingsSession s;

    void SetUp() override {
        {
            ReminderTable saved;
            saved.append(reminder(u"Uložená"_s));
            saved.save(s.data);
            AcquaintanceTable savedPeople;
            savedPeople.append(person(u"Uložená"_s));
            savedPeople.save(s.data);
        }
        s.start();
        s.app->Form1->Button2Click();
        ASSERT_TRUE(s.settings().isVisible());
    }
    Tnastavenia& w() const { return s.settings(); }
    TForm1& main() const { return *s.app->Form1; }
    QString path() { return s.tp.registry.readString(regkeys::program, u"PATH"_s); }

    // The first click, then the path put into the field and Enter in it.
    void moveTo(const QString& folder) {
        if (w().Button1->text() != u"OK"_s) w().Button1->click();
        w().Edit1->setText(folder);  // QTest types ASCII only
        QTest::keyClick(w().Edit1, Qt::Key_Return);
    }
};

TEST_F(Move, TwoClicksWriteTheTablesFromMemoryIntoTheNewFolderAndUseItAtOnce) {
    // Changes made in memory and never saved go with the move.
    s.app->model.reminders.append(reminder(u"Zubár o ôsmej"_s));
    s.app->model.acquaintances.append(person(u"Ľudmila"_s));
    const QString to = s.tp.root + u"/Nový priečinok"_s;

    w().Button1->click();
    EXPECT_EQ(s.tp.dialogs.texts(), QStringList{askText});
    EXPECT_EQ(w().Button1->text(), u"OK"_s);
    EXPECT_TRUE(w().Edit1->isEnabled());
    EXPECT_EQ(w().Edit1->text(), s.data);
    moveTo(to + u'/');

    EXPECT_EQ(s.tp.dialogs.texts(), (QStringList{askText, movedText}));
    EXPECT_EQ(w().Button1->text(), u"&Presunúť"_s);
    EXPECT_FALSE(w().Edit1->isEnabled());
    EXPECT_EQ(w().Edit1->text(), to);
    EXPECT_EQ(s.app->model.dataPath(), to);
    ASSERT_TRUE(s.app->model.settingsFile());
    EXPECT_EQ(s.app->model.settingsFile()->fileName(), to + u"/vestrany.ini"_s);
    EXPECT_EQ(path(), to);
    EXPECT_FALSE(QFileInfo::exists(s.data));
    EXPECT_EQ(entries(to), (QStringList{u"data_mena"_s, u"data_pozn"_s, u"vestrany.ini"_s}));
    EXPECT_EQ(bytes(to + u"/data_pozn/poz.dat"_s),
              "Ulo\x9E"
              "en\xE1\r\nZub\xE1r o \xF4smej\r\n");
    EXPECT_EQ(bytes(to + u"/data_mena/mena.dat"_s),
              "Ulo\x9E"
              "en\xE1\r\n\xBCudmila\r\n");
    EXPECT_EQ(entries(to + u"/data_pozn"_s).size(), 11);
    EXPECT_EQ(entries(to + u"/data_mena"_s).size(), 13);
    // The settings are in the new folder already, not only at the end of the program.
    EXPECT_TRUE(bytes(to + u"/vestrany.ini"_s).contains("[historicke]\r\nudalosti=1"));

    // The files now are what memory holds: a deactivation reaches the right record of them.
    s.app->model.reminders.deactivate(1, s.app->model.dataPath());
    EXPECT_EQ(bytes(to + u"/data_pozn/aktivne.dat"_s), "1\r\n0\r\n");

    // The next start finds everything in the new folder.
    s.app.reset();
    s.start();
    EXPECT_EQ(s.app->model.dataPath(), to);
    EXPECT_TRUE(s.app->model.folderKnown());
    EXPECT_EQ(s.app->model.reminders.poz, (QStringList{u"Uložená"_s, u"Zubár o ôsmej"_s}));
    EXPECT_EQ(s.app->model.acquaintances.mena, (QStringList{u"Uložená"_s, u"Ľudmila"_s}));
}

TEST_F(Move, WhatTheProgramDidNotMakeStaysInTheOldFolder) {
    const struct {
        const char* name;
        QString userFile;  // in the old folder, empty: none
        bool inside;       // the new folder inside the old one
    } cases[] = {
        {"a file of the user's", u"moje.txt"_s, false},
        {"into a subfolder of the old folder", QString(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString from = s.app->model.dataPath();
        if (!c.userFile.isEmpty()) {
            QFile file(from + u'/' + c.userFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        s.tp.dialogs.clear();
        const QString to = c.inside ? from + u"/Sub"_s : s.tp.root + u"/Iny"_s;
        moveTo(to);
        EXPECT_EQ(s.tp.dialogs.texts(), (QStringList{askText, oldLeftText, movedText}));
        EXPECT_EQ(path(), to);
        EXPECT_EQ(s.app->model.dataPath(), to);
        QStringList left = entries(from);
        left.removeAll(QFileInfo(to).fileName());
        EXPECT_EQ(left, c.userFile.isEmpty() ? QStringList{} : QStringList{c.userFile});
        EXPECT_EQ(bytes(to + u"/data_pozn/poz.dat"_s),
                  "Ulo\x9E"
                  "en\xE1\r\n");
    }
}

TEST_F(Move, AnOldFileThatCannotBeRemovedStaysAndTheMoveStillCompletes) {
    // A folder in poz.dat's place, with something in it, cannot be deleted as a file is.
    const QString stuck = s.data + u"/data_pozn/poz.dat"_s;
    ASSERT_TRUE(QFile::remove(stuck));
    ASSERT_TRUE(QDir().mkpath(stuck + u"/vnutri"_s));
    const QString to = s.tp.root + u"/Novy"_s;
    moveTo(to);
    EXPECT_EQ(s.tp.dialogs.texts(), (QStringList{askText, oldLeftText, movedText}));
    EXPECT_EQ(path(), to);
    EXPECT_EQ(entries(s.data), QStringList{u"data_pozn"_s});
    EXPECT_EQ(entries(s.data + u"/data_pozn"_s), QStringList{u"poz.dat"_s});
    EXPECT_EQ(entries(to + u"/data_pozn"_s).size(), 11);
}

// A move cut short (a crash, a power loss) left its half-made folder; typing the same path again
// takes it, and a marked folder with anything else in it is still refused.
TEST_F(Move, TheFolderOfAMoveCutShortCanBeTypedAgain) {
    const QString to = s.tp.root + u"/Novy"_s;
    const auto leaveHalfMade = [&](const QString& userFile) {
        QDir(to).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(to + u"/data_pozn"_s));
        for (const QString& name : {u".tolvena-move"_s, u"data_pozn/poz.dat.new"_s, userFile}) {
            if (name.isEmpty()) continue;
            QFile file(to + u'/' + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
    };
    leaveHalfMade(u"moje.txt"_s);
    moveTo(to);
    EXPECT_EQ(s.tp.dialogs.texts(Kind::Warning), QStringList{existsText});
    EXPECT_TRUE(QFileInfo::exists(to + u"/moje.txt"_s));
    EXPECT_EQ(path(), s.data);

    leaveHalfMade(QString());
    s.tp.dialogs.clear();
    moveTo(to);
    EXPECT_EQ(s.tp.dialogs.texts(), QStringList{movedText});
    EXPECT_EQ(path(), to);
    EXPECT_EQ(s.app->model.dataPath(), to);
    EXPECT_EQ(entries(to), (QStringList{u"data_mena"_s, u"data_pozn"_s, u"vestrany.ini"_s}));
    EXPECT_EQ(entries(to + u"/data_pozn"_s).size(), 11);
}

TEST_F(Move, RefusedPathsKeepTheFieldOpenForAnother) {
    QDir().mkdir(s.tp.root + u"/prazdny"_s);
    const struct {
        QString typed;
        const char* begins;
    } cases[] = {
        {s.data, "Zadaná cesta už existuje."},
        {s.data + u'/', "Zadaná cesta už existuje."},
        {s.tp.root + u"/prazdny"_s, "Zadaná cesta už existuje."},
        {QString(), "Nie je zadaná žiadna cesta."},
        {u"Tolvena"_s, "Zadajte úplnú cestu k priečinku"},
        {u"~/Tolvena"_s, "Zadajte úplnú cestu k priečinku"},
        {s.tp.root + u"/a\tb"_s, "Cesta nesmie obsahovať"},
    };
    const QStringList before = entries(s.tp.root);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        s.tp.dialogs.clear();
        if (w().Button1->text() != u"OK"_s) w().Button1->click();
        w().Edit1->setText(c.typed);
        QTest::keyClick(w().Edit1, Qt::Key_Return);
        ASSERT_EQ(s.tp.dialogs.texts(Kind::Warning).size(), 1);
        EXPECT_TRUE(
            s.tp.dialogs.texts(Kind::Warning).first().startsWith(QString::fromUtf8(c.begins)));
        EXPECT_EQ(w().Button1->text(), u"OK"_s);
        EXPECT_TRUE(w().Edit1->isEnabled());
        EXPECT_EQ(s.app->model.dataPath(), s.data);
        EXPECT_EQ(entries(s.tp.root), before);
    }
}

TEST_F(Move, AColumnFileTheStartCouldNotReadIsNotLostByAMove) {
    ASSERT_TRUE(QFile::remove(s.data + u"/data_pozn/poz.dat"_s));
    s.app.reset();
    s.tp.dialogs.clear();
    s.start();
    s.app->Form1->Button2Click();
    const QByteArray oldAktivne = bytes(s.data + u"/data_pozn/aktivne.dat"_s);
    const QStringList before = entries(s.tp.root);
    s.tp.dialogs.clear();

    moveTo(s.tp.root + u"/Novy"_s);

    const QStringList warnings = s.tp.dialogs.texts(Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().startsWith(u"Dáta sa teraz nedajú presunúť"_s));
    EXPECT_TRUE(warnings.first().contains(u"poz.dat"_s));
    EXPECT_EQ(s.app->model.dataPath(), s.data);
    EXPECT_EQ(path(), s.data);
    EXPECT_EQ(bytes(s.data + u"/data_pozn/aktivne.dat"_s), oldAktivne);
    EXPECT_EQ(entries(s.tp.root), before);
}

TEST_F(Move, AFailedMoveReportsWhatFailedAndLosesNothing) {
    const struct {
        const char* name;
        QString target;
        bool registryFails;
        const char* reason;
    } cases[] = {
        {"parent missing", s.tp.root + u"/nie/je/Tolvena"_s, false, "neexistuje"},
        {"PATH cannot be written", s.tp.root + u"/Novy"_s, true, "PATH"},
    };
    const QByteArray oldPoz = bytes(s.data + u"/data_pozn/poz.dat"_s);
    const QStringList before = entries(s.tp.root);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.registryFails) s.tp.registry.failingWrites.insert(regkeys::program + u"\\PATH"_s);
        s.tp.dialogs.clear();
        moveTo(c.target);
        s.tp.registry.failingWrites.clear();
        const QStringList errors = s.tp.dialogs.texts(Kind::Error);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.first().contains(QString::fromUtf8(c.reason)))
            << errors.first().toStdString();
        EXPECT_TRUE(errors.first().contains(u"údaje zostávajú v „%1“"_s.arg(s.data)));
        EXPECT_FALSE(s.tp.dialogs.texts().contains(movedText));
        // At rest on the old folder; the user starts over.
        EXPECT_EQ(w().Button1->text(), u"&Presunúť"_s);
        EXPECT_FALSE(w().Edit1->isEnabled());
        EXPECT_EQ(w().Edit1->text(), s.data);
        EXPECT_EQ(s.app->model.dataPath(), s.data);
        EXPECT_EQ(s.app->model.settingsFile()->fileName(), s.data + u"/vestrany.ini"_s);
        EXPECT_EQ(path(), s.data);
        EXPECT_EQ(bytes(s.data + u"/data_pozn/poz.dat"_s), oldPoz);
        EXPECT_EQ(entries(s.tp.root), before);
    }
    // The same path goes through once the fault is gone.
    s.tp.dialogs.clear();
    moveTo(s.tp.root + u"/Novy"_s);
    EXPECT_TRUE(s.tp.dialogs.texts().contains(movedText));
    EXPECT_EQ(s.app->model.dataPath(), s.tp.root + u"/Novy"_s);
}

TEST_F(Move, ClosingAfterTheFirstClickKeepsTheCaptionUntilAMove) {
    w().Button1->click();
    w().SpeedButton2->click();  // "&Zavrieť"
    EXPECT_FALSE(w().isVisible());
    s.app->Form1->Button2Click();
    EXPECT_EQ(w().Button1->text(), u"OK"_s);
    EXPECT_EQ(w().Edit1->text(), s.data);
    s.tp.dialogs.clear();
    w().Button1->click();
    EXPECT_EQ(s.tp.dialogs.texts(), QStringList{existsText});
}

}  // namespace
