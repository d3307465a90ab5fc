#include "app/App.h"
#include "app/Main.h"
#include "platform/core/IniFile.h"
#include "platform/core/Platform.h"
#include "platform/fakes/TestPlatform.h"
#include "profile/DataFolder.h"
#include "profile/Privitanie.h"
#include "profile/Settings.h"
#include "acquaintances/Sviatky.h"
#include "reminders/Zapisnik.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <unistd.h>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i) *os << ", ";
        PrintTo(list[i], os);
    }
    *os << '}';
}

namespace {

using Kind = FakeDialogs::Kind;

const QString welcomeText = QStringLiteral(
    u"Pri prvom spustení je potrebné zvoliť, kde sa majú odkladať súbory pre používateľa ");
const QString existsWarning = QStringLiteral(u"Zadaná cesta už existuje. Zadajte inú!");

// One start of the program on a profile that the test prepares beforehand.
struct Start {
    explicit Start(TestPlatform& tp) : tp(tp) {
        app = std::make_unique<App>(tp.platform, QStringList{});
        app->createWindows();
        app->showMainWindow();
    }
    TestPlatform& tp;
    std::unique_ptr<App> app;

    TUvod& welcome() const { return *app->Uvod; }
    TForm1& main() const { return *app->Form1; }
    Model& model() const { return app->model; }
    bool buttonsEnabled() const {
        return main().SpeedButton1->isEnabled() && main().SpeedButton2->isEnabled() &&
               main().SpeedButton3->isEnabled();
    }
    bool inService() const {
        return buttonsEnabled() && main().Timer1->isActive() && model().inService();
    }
    bool outOfService() const {
        return !main().SpeedButton1->isEnabled() && !main().SpeedButton2->isEnabled() &&
               !main().SpeedButton3->isEnabled() && !main().Timer1->isActive() &&
               !model().inService() && !model().folderKnown();
    }
    void confirm(const QString& folder) {
        welcome().Edit1->setText(folder);
        welcome().BitBtn2->click();
    }
};

QString pathValue(TestPlatform& tp) {
    return tp.registry.readString(regkeys::program, regkeys::pathValue);
}
bool hasPath(TestPlatform& tp) {
    return tp.registry.valueExists(regkeys::program, regkeys::pathValue);
}

QStringList firstRunWrites(const TestPlatform& tp) {
    QStringList out;
    for (const QString& entry : tp.registry.log)
        if (entry.contains(QStringLiteral("FirstRun"), Qt::CaseInsensitive))
            out.append(entry.section(u'=', -1));
    return out;
}

QStringList entries(const QString& folder) {
    QStringList list =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    list.sort();
    return list;
}

TEST(WelcomeFirstRun, ProposesTheDocumentsFolderAndGreetsTheUser) {
    TestPlatform tp;
    Start s(tp);

    EXPECT_TRUE(s.welcome().isVisible());
    EXPECT_EQ(s.welcome().windowTitle(), QStringLiteral(u"Vitajte!"));
    // The OK button gets its icon when the welcome is shown, not when it is made.
    EXPECT_FALSE(s.welcome().BitBtn2->icon().isNull());
    EXPECT_EQ(s.welcome().Edit1->text(), tp.environment.documentsDir + QStringLiteral("/Tolvena"));
    EXPECT_EQ(s.welcome().Label2->text(), welcomeText + QStringLiteral("jana"));
    EXPECT_EQ(firstRunWrites(tp), QStringList({QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_FALSE(hasPath(tp));
    EXPECT_TRUE(s.outOfService());
    EXPECT_TRUE(tp.dialogs.shown.isEmpty());
}

TEST(WelcomeFirstRun, WithoutDocumentsFolderOrLoginNameFallsBack) {
    TestPlatform tp;
    tp.registry.deleteValue(regkeys::shellFolders, regkeys::personalValue);
    tp.registry.deleteValue(regkeys::explorer, regkeys::logonUserValue);
    Start s(tp);
    EXPECT_EQ(s.welcome().Edit1->text(), QDir::homePath() + QStringLiteral("/Tolvena"));
    EXPECT_EQ(s.welcome().Label2->text(), welcomeText);
}

TEST(WelcomeFirstRun, OkCreatesTheFolderAndBringsTheMainWindowIntoService) {
    TestPlatform tp;
    Start s(tp);
    const QString p = s.welcome().Edit1->text();

    s.welcome().BitBtn2->click();

    EXPECT_TRUE(tp.dialogs.shown.isEmpty()) << tp.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(entries(p), QStringList({QStringLiteral("data_mena"), QStringLiteral("data_pozn")}));
    QStringList reminders = datafolder::reminderFiles();
    reminders.sort();
    QStringList acquaintances = datafolder::acquaintanceFiles();
    acquaintances.sort();
    EXPECT_EQ(entries(p + QStringLiteral("/data_pozn")), reminders);
    EXPECT_EQ(entries(p + QStringLiteral("/data_mena")), acquaintances);
    for (const QString& f : datafolder::reminderFiles())
        EXPECT_EQ(QFileInfo(p + QStringLiteral("/data_pozn/") + f).size(), 0);
    for (const QString& f : datafolder::acquaintanceFiles())
        EXPECT_EQ(QFileInfo(p + QStringLiteral("/data_mena/") + f).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(p + QStringLiteral("/vestrany.ini")));

    EXPECT_EQ(pathValue(tp), p);
    EXPECT_EQ(s.model().dataPath(), p);
    ASSERT_TRUE(s.model().settingsFile());
    EXPECT_EQ(s.model().settingsFile()->fileName(), p + QStringLiteral("/vestrany.ini"));
    EXPECT_TRUE(s.inService());
    EXPECT_FALSE(s.model().folderKnown());
    EXPECT_FALSE(s.welcome().isVisible());
    EXPECT_EQ(s.main().pos(), QPoint(1024 - 114, 768 - 214));
    EXPECT_TRUE(s.app->nastavenia->CheckBox1->isChecked());
}

TEST(WelcomeFirstRun, EnterInTheFolderFieldPressesOk) {
    TestPlatform tp;
    Start s(tp);
    const QString p = tp.root + QStringLiteral("/cez-enter");
    s.welcome().Edit1->setText(p);
    emit s.welcome().Edit1->returnPressed();
    EXPECT_EQ(pathValue(tp), p);
    EXPECT_FALSE(s.welcome().isVisible());
    // A second press that was still on its way finds the setup done, not an existing folder.
    s.welcome().BitBtn2Click();
    EXPECT_TRUE(tp.dialogs.shown.isEmpty()) << tp.dialogs.texts().join(u'|').toStdString();
}

TEST(WelcomeFirstRun, TrailingSlashesAreNotRecorded) {
    TestPlatform tp;
    Start s(tp);
    s.confirm(tp.root + QStringLiteral("/lomka//"));
    EXPECT_EQ(pathValue(tp), tp.root + QStringLiteral("/lomka"));
    EXPECT_TRUE(QFileInfo(tp.root + QStringLiteral("/lomka/data_pozn/poz.dat")).isFile());
}

// A text the welcome refuses: a warning, nothing created or recorded, the welcome stays for
// another try.
TEST(WelcomeFirstRun, RefusesExistingFoldersAndTextsThatAreNoFullPath) {
    TestPlatform tp;
    Start s(tp);
    QDir().mkpath(tp.root + QStringLiteral("/prazdny"));
    QFile file(tp.root + QStringLiteral("/subor"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        QString typed;
        QString warning;  // empty: only its beginning is checked below
        const char* begins;
    } cases[] = {
        {tp.root + QStringLiteral("/prazdny"), existsWarning, ""},
        {tp.environment.documentsDir, existsWarning, ""},
        {tp.root + QStringLiteral("/subor"), existsWarning, ""},
        {QStringLiteral("/"), existsWarning, ""},
        {QString(), QString(), "Nie je zadaná žiadna cesta."},
        {QStringLiteral("   "), QString(), "Nie je zadaná žiadna cesta."},
        {QStringLiteral("Tolvena"), QString(), "Zadajte úplnú cestu k priečinku"},
        {QStringLiteral("~/Tolvena"), QString(), "Zadajte úplnú cestu k priečinku"},
        {tp.root + QStringLiteral("/a\nb"), QString(), "Cesta nesmie obsahovať zalomenie riadka"},
    };
    const QStringList before = entries(tp.root);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        tp.dialogs.clear();
        s.confirm(c.typed);
        ASSERT_EQ(tp.dialogs.texts(Kind::Warning).size(), 1);
        if (!c.warning.isEmpty())
            EXPECT_EQ(tp.dialogs.texts(Kind::Warning).first(), c.warning);
        else
            EXPECT_TRUE(
                tp.dialogs.texts(Kind::Warning).first().startsWith(QString::fromUtf8(c.begins)));
        EXPECT_EQ(tp.dialogs.shown.size(), 1);
        EXPECT_TRUE(s.welcome().isVisible());
        EXPECT_FALSE(hasPath(tp));
        EXPECT_TRUE(s.outOfService());
        EXPECT_EQ(entries(tp.root), before);
        EXPECT_TRUE(entries(tp.root + QStringLiteral("/prazdny")).isEmpty());
    }
}

// The folder cannot be made: the error is reported, nothing is recorded, the welcome stays
// open, and a corrected folder then goes through.
TEST(WelcomeFirstRun, AFolderThatCannotBeCreatedIsReportedAndTheWelcomeStays) {
    struct Case {
        const char* name;
        std::function<QString(TestPlatform&)> prepare;  // returns the folder to type
        const char* reason;
    };
    const Case cases[] = {
        {"parent missing",
         [](TestPlatform& tp) { return tp.root + QStringLiteral("/nie/je/Tolvena"); },
         "neexistuje"},
        {"parent is a file",
         [](TestPlatform& tp) {
             QFile f(tp.root + QStringLiteral("/obycajny"));
             f.open(QIODevice::WriteOnly);
             return tp.root + QStringLiteral("/obycajny/Tolvena");
         },
         "nie je priečinok"},
        {"no write access",
         [](TestPlatform& tp) {
             QDir().mkdir(tp.root + QStringLiteral("/zamknuty"));
             QFile::setPermissions(tp.root + QStringLiteral("/zamknuty"),
                                   QFile::ReadOwner | QFile::ExeOwner);
             return tp.root + QStringLiteral("/zamknuty/Tolvena");
         },
         "nemáte prístup na zápis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "no write access" && geteuid() == 0)
            continue;  // root writes anyway
        TestPlatform tp;
        Start s(tp);
        const QString typed = c.prepare(tp);

        s.confirm(typed);

        ASSERT_EQ(tp.dialogs.texts(Kind::Error).size(), 1);
        const QString error = tp.dialogs.texts(Kind::Error).first();
        EXPECT_TRUE(error.startsWith(QStringLiteral(u"Súbor „") + typed +
                                     QStringLiteral(u"/data_pozn/poz.dat“ sa nedá vytvoriť")))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
        EXPECT_FALSE(hasPath(tp));
        EXPECT_TRUE(s.outOfService());
        EXPECT_TRUE(s.model().dataPath().isEmpty());
        EXPECT_FALSE(s.model().settingsFile());
        EXPECT_TRUE(s.welcome().isVisible());

        tp.dialogs.clear();
        s.confirm(tp.root + QStringLiteral("/opravene"));
        EXPECT_TRUE(tp.dialogs.shown.isEmpty());
        EXPECT_EQ(pathValue(tp), tp.root + QStringLiteral("/opravene"));
        EXPECT_TRUE(s.inService());
        EXPECT_FALSE(s.welcome().isVisible());
        QFile::setPermissions(tp.root + QStringLiteral("/zamknuty"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// PATH written though its durability is not confirmed: the folder is in force and the welcome
// closes, or its next OK would refuse the folder it has just made as one that exists.
TEST(WelcomeFirstRun, APathWrittenButNotConfirmedIsInForce) {
    TestPlatform tp;
    Start s(tp);
    tp.registry.unconfirmedWrites.insert(regkeys::program + u'\\' + regkeys::pathValue);
    const QString folder = tp.root + QStringLiteral("/Tolvena");
    s.confirm(folder);
    EXPECT_EQ(tp.dialogs.texts(Kind::Error),
              QStringList{QStringLiteral(u"Hodnota „PATH“ je nastavená, ale nepotvrdená.")});
    EXPECT_EQ(pathValue(tp), folder);
    EXPECT_TRUE(s.inService());
    EXPECT_EQ(s.model().dataPath(), folder);
    EXPECT_FALSE(s.welcome().isVisible());
}

// Alt+F4 or any close from outside: ignored, nothing created; only a confirmed OK ends it.
TEST(WelcomeFirstRun, ClosingOtherThanByOkIsIgnored) {
    TestPlatform tp;
    Start s(tp);
    const QString proposal = s.welcome().Edit1->text();
    const QStringList before = entries(tp.environment.documentsDir);

    EXPECT_FALSE(s.welcome().closeForm());
    QCloseEvent event;
    QApplication::sendEvent(&s.welcome(), &event);
    EXPECT_FALSE(event.isAccepted());

    EXPECT_TRUE(s.welcome().isVisible());
    EXPECT_EQ(entries(tp.environment.documentsDir), before);
    EXPECT_FALSE(QFileInfo::exists(proposal));
    EXPECT_FALSE(hasPath(tp));
    EXPECT_TRUE(s.outOfService());
    EXPECT_TRUE(tp.dialogs.shown.isEmpty());
}

TEST(WelcomeFirstRun, TheTitleBarHasNoButtons) {
    TestPlatform tp;
    Start s(tp);
    const Qt::WindowFlags flags = s.welcome().windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

// --- later starts ---

TEST(WelcomeLaterStart, AppliesTheFolderAndTheSettingsFile) {
    const struct {
        const char* name;
        QByteArray ini;  // empty: no settings file
        QPoint pos;
        bool hideClock;
    } cases[] = {
        {"no settings file", QByteArray(), QPoint(1024 - 114, 768 - 214), true},
        {"position and clock", "[Pozicia]\r\ntop=100\r\nleft=200\r\n[hod]\r\nhod=0\r\n",
         QPoint(200, 100), false},
        {"only the position", "[Pozicia]\r\ntop=5\r\nleft=7\r\n", QPoint(7, 5), true},
        {"top not a number", "[Pozicia]\r\ntop=vysoko\r\nleft=30\r\n[hod]\r\nhod=3\r\n",
         QPoint(30, 768 - 214), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestPlatform tp;
        const QString data = tp.setUpProfile();
        if (!c.ini.isEmpty()) {
            QFile f(data + QStringLiteral("/vestrany.ini"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.ini);
        }
        Start s(tp);

        EXPECT_FALSE(s.welcome().isVisible());
        EXPECT_TRUE(tp.dialogs.shown.isEmpty()) << tp.dialogs.texts().join(u'|').toStdString();
        EXPECT_TRUE(s.buttonsEnabled());
        EXPECT_TRUE(s.model().inService());
        EXPECT_TRUE(s.model().folderKnown());
        EXPECT_EQ(s.model().dataPath(), data);
        ASSERT_TRUE(s.model().settingsFile());
        EXPECT_EQ(s.model().settingsFile()->fileName(), data + QStringLiteral("/vestrany.ini"));
        EXPECT_EQ(s.main().pos(), c.pos);
        EXPECT_EQ(s.app->nastavenia->CheckBox1->isChecked(), c.hideClock);
        EXPECT_EQ(firstRunWrites(tp), QStringList());
    }
}

// A settings file of gigabytes took several times its size in memory, and the close rewrote it
// whole: one over its bound is not read, its keys take their defaults, and the close writes
// nothing over it and names it.
TEST(WelcomeLaterStart, ASettingsFileOverItsBoundIsNamedAndKept) {
    TestPlatform tp;
    const QString data = tp.setUpProfile();
    const QString ini = data + QStringLiteral("/vestrany.ini");
    const qint64 size = qint64(2) << 30;
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Pozicia]\r\ntop=5\r\nleft=7\r\n");
        ASSERT_TRUE(f.resize(size));
    }
    Start s(tp);
    EXPECT_EQ(s.main().pos(), QPoint(1024 - 114, 768 - 214));
    EXPECT_TRUE(tp.dialogs.shown.isEmpty());
    s.main().close();
    EXPECT_EQ(tp.dialogs.texts(Kind::Error),
              QStringList{QStringLiteral(u"Súbor „%1“ sa nedá zapísať, lebo sa nedá prečítať. "
                                         u"Súbor má viac ako 4 MB, čo správny súbor tohto druhu "
                                         u"nikdy nemá.")
                              .arg(ini)});
    EXPECT_EQ(QFileInfo(ini).size(), size);
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(9), QByteArray("[Pozicia]"));
}

TEST(WelcomeLaterStart, ARecordedFolderWithATrailingSlashIsUsedWithoutIt) {
    TestPlatform tp;
    const QString data = tp.setUpProfile();
    tp.registry.writeString(regkeys::program, QStringLiteral("PATH"), data + QStringLiteral("/"));
    Start s(tp);
    EXPECT_TRUE(s.inService());
    EXPECT_TRUE(s.model().folderKnown());
    EXPECT_EQ(s.model().dataPath(), data);
    EXPECT_EQ(s.model().settingsFile()->fileName(), data + QStringLiteral("/vestrany.ini"));
}

TEST(WelcomeLaterStart, TheSecondStartFindsWhatTheFirstRunSetUp) {
    TestPlatform tp;
    QString p;
    {
        Start first(tp);
        p = first.welcome().Edit1->text();
        first.welcome().BitBtn2->click();
        ASSERT_EQ(pathValue(tp), p);
    }
    tp.dialogs.clear();
    Start second(tp);
    EXPECT_FALSE(second.welcome().isVisible());
    EXPECT_TRUE(second.inService());
    EXPECT_TRUE(second.model().folderKnown());
    EXPECT_EQ(second.model().dataPath(), p);
    EXPECT_TRUE(tp.dialogs.shown.isEmpty());
}

// A profile whose welcome was never confirmed, or whose folder has gone, gets the welcome again;
// nothing is loaded from the missing folder, and the user is told which folder is missing.
TEST(WelcomeLaterStart, WithoutAFolderTheWelcomeRunsAgain) {
    enum Mode { NoPath, FolderGone, NoFullPath };
    const struct {
        const char* name;
        Mode mode;
    } cases[] = {{"no PATH", NoPath},
                 {"PATH of a removed folder", FolderGone},
                 {"PATH that is no full path", NoFullPath}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestPlatform tp;
        const QString data = tp.setUpProfile();
        const bool folderGone = c.mode == FolderGone;
        if (folderGone)
            QDir(data).removeRecursively();
        else if (c.mode == NoPath)
            tp.registry.deleteValue(regkeys::program, regkeys::pathValue);
        else
            tp.registry.writeString(regkeys::program, regkeys::pathValue, QStringLiteral("~/data"));
        tp.registry.log.clear();

        Start s(tp);

        EXPECT_TRUE(s.welcome().isVisible());
        EXPECT_EQ(s.welcome().Edit1->text(),
                  tp.environment.documentsDir + QStringLiteral("/Tolvena"));
        EXPECT_TRUE(s.outOfService());
        EXPECT_TRUE(s.model().dataPath().isEmpty());
        EXPECT_EQ(QFileInfo::exists(data), !folderGone);
        EXPECT_EQ(firstRunWrites(tp), QStringList());
        if (folderGone)
            EXPECT_EQ(
                tp.dialogs.texts(),
                QStringList{QStringLiteral(u"Priečinok s údajmi „%1“ sa nenašiel. Zvoľte, kde sa "
                                           u"majú odkladať súbory.")
                                .arg(data)});
        else
            EXPECT_TRUE(tp.dialogs.shown.isEmpty());
        EXPECT_TRUE(tp.dialogs.texts(Kind::Error).isEmpty());

        tp.dialogs.clear();
        const QString fresh = tp.root + QStringLiteral("/nove");
        s.confirm(fresh);
        EXPECT_TRUE(tp.dialogs.shown.isEmpty());
        EXPECT_EQ(pathValue(tp), fresh);
        EXPECT_TRUE(s.inService());
        EXPECT_FALSE(s.welcome().isVisible());
    }
}

// A PATH of megabytes was laid out whole in the message box, which took seconds and hundreds of
// megabytes.
TEST(WelcomeLaterStart, AVeryLongMissingFolderIsShownCut) {
    TestPlatform tp;
    tp.setUpProfile();
    const QString gone = tp.root + QStringLiteral("/") + QString(1'000'000, u'x');
    tp.registry.writeString(regkeys::program, regkeys::pathValue, gone);
    Start s(tp);
    ASSERT_EQ(tp.dialogs.texts().size(), 1);
    const QString text = tp.dialogs.texts().first();
    EXPECT_LT(text.size(), 400);
    EXPECT_TRUE(text.startsWith(QStringLiteral(u"Priečinok s údajmi „") + tp.root));
    EXPECT_TRUE(text.contains(QStringLiteral(u"x…x")));
    EXPECT_TRUE(text.contains(QStringLiteral(u"x“ sa nenašiel.")));
    EXPECT_TRUE(s.welcome().isVisible());
}

TEST(WelcomeStart, TemporariesOfACrashedSettingsWriteAreRemovedAtStart) {
    TestPlatform tp;
    const QString data = tp.setUpProfile();
    const QString stray = data + QStringLiteral("/vestrany.ini.Q7x2Lm9A.tmp");
    const QString other = data + QStringLiteral("/vestrany.ini.zaloha");
    for (const QString& path : {stray, other}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Start s(tp);
    ASSERT_TRUE(s.inService());
    EXPECT_FALSE(QFileInfo::exists(stray));
    EXPECT_TRUE(QFileInfo::exists(other));
}

TEST(WelcomeMissingFolder, TheRecordedFolderIsTakenUpAgainOnceItIsBack) {
    TestPlatform tp;
    const QString data = tp.setUpProfile();
    // One reminder and one person in the user's folder, which is away at start (a disk not yet
    // mounted).
    for (const auto& [file, line] : {std::pair{"data_pozn/poz.dat", "Zavola\x9d"},
                                     {"data_pozn/c.dat", "08:00:00\r\n\r\n\r\n"},
                                     {"data_pozn/aktivne.dat", "1"},
                                     {"data_pozn/vyber.dat", "1"},
                                     {"data_pozn/d.dat", "2"},
                                     {"data_pozn/d_m.dat", "0"},
                                     {"data_pozn/m.dat", "0"},
                                     {"data_pozn/vt.dat",
                                      "t\xfd\x9e"
                                      "de\xf2"},
                                     {"data_pozn/zvuk.dat", "0"},
                                     {"data_pozn/ps.dat", "0"},
                                     {"data_pozn/cesty.dat", ""},
                                     {"data_mena/mena.dat", "Jana"}}) {
        QFile f(data + QLatin1Char('/') + QLatin1String(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(line) + "\r\n");
    }
    for (const char* file : {"priezviska", "dni", "mesiace", "v1", "v2", "meniny", "postart",
                             "cest", "zvk", "men", "c1", "c2"}) {
        QFile f(data + QStringLiteral("/data_mena/") + QLatin1String(file) +
                QStringLiteral(".dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("\r\n");
    }
    ASSERT_TRUE(QDir().rename(data, data + QStringLiteral(".away")));

    Start s(tp);
    ASSERT_TRUE(s.welcome().isVisible());
    ASSERT_TRUE(s.outOfService());
    tp.dialogs.clear();

    ASSERT_TRUE(QDir().rename(data + QStringLiteral(".away"), data));
    s.confirm(data + QLatin1Char('/'));

    EXPECT_TRUE(tp.dialogs.shown.isEmpty()) << tp.dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(s.inService());
    EXPECT_FALSE(s.welcome().isVisible());
    EXPECT_EQ(s.model().dataPath(), data);
    EXPECT_EQ(pathValue(tp), data);
    EXPECT_EQ(s.app->model.reminders.poz, QStringList{QStringLiteral(u"Zavolať")});
    EXPECT_EQ(s.app->model.acquaintances.mena, QStringList{QStringLiteral(u"Jana")});

    // Any other existing folder is still refused.
    TestPlatform other;
    const QString otherData = other.setUpProfile();
    ASSERT_TRUE(QDir(otherData).removeRecursively());
    Start again(other);
    other.dialogs.clear();
    again.confirm(other.root);
    EXPECT_EQ(other.dialogs.texts(Kind::Warning),
              QStringList{QStringLiteral(u"Zadaná cesta už existuje. Zadajte inú!")});
}

TEST(WelcomeMissingFolder, ALaterStartBringsAMinimisedWelcomeBack) {
    TestPlatform tp;  // a first run
    Start s(tp);
    ASSERT_TRUE(s.welcome().isVisible());
    s.welcome().showMinimized();
    ASSERT_TRUE(s.welcome().isMinimized());
    s.main().RestoreRequested();
    EXPECT_FALSE(s.welcome().isMinimized());
    EXPECT_TRUE(s.welcome().isVisible());
}

}  // namespace
