#include "acquaintances/AcquaintanceTable.h"
#include "platform/core/DesktopRegistry.h"
#include "platform/core/Environment.h"
#include "platform/core/IniFile.h"
#include "platform/core/Registry.h"
#include "profile/DataFolder.h"
#include "reminders/ReminderTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QMap<QString, QByteArray> filesOf(const QString& folder) {
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(folder + u'/' + name);
        file.open(QIODevice::ReadOnly);
        files[name] = file.readAll();
    }
    return files;
}

QString recordedFolder(const Environment& env) {
    return makeDesktopRegistry(env)->readString(regkeys::program, u"PATH"_s);
}

// A real process, killed with SIGKILL at a random moment while it moves the data folder again and
// again: the folder that PATH names afterwards is whole, with every table and the settings.
TEST(FolderMoveCrash, AKilledMoveLeavesTheOldFolderInForceOrTheNewOneWhole) {
    QTemporaryDir root;
    Environment env;
    env.configHome = root.filePath(u"config"_s);
    const QString first = root.filePath(u"d0"_s);
    datafolder::create(first);
    {
        ReminderTable reminders;
        ReminderTable::Record r;
        r.poz = u"Zubár o ôsmej"_s;
        r.c = {u"0"_s, u"08:00:00"_s, u"0"_s, u"0"_s};
        r.aktivne = r.vyber = u"1"_s;
        reminders.append(r);
        r.poz = u"Čaj"_s;
        reminders.append(r);
        reminders.save(first);
        AcquaintanceTable people;
        AcquaintanceTable::Record p;
        p.mena = u"Ľudmila"_s;
        p.dni = u"5"_s;
        p.mesiace = u"3"_s;
        people.append(p);
        people.save(first);
        IniFile(first + u"/vestrany.ini"_s).writeInteger(u"Pozicia"_s, u"top"_s, 123);
        makeDesktopRegistry(env)->writeString(regkeys::program, u"PATH"_s, first);
    }
    const auto reminderFiles = filesOf(first + u"/data_pozn"_s);
    const auto acquaintanceFiles = filesOf(first + u"/data_mena"_s);
    ASSERT_EQ(reminderFiles.size(), 11);
    ASSERT_EQ(acquaintanceFiles.size(), 13);

    QRandomGenerator random(20070305);
    int oldFolderRuns = 0;
    constexpr int kRuns = 25;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(run);
        QProcess mover;
        mover.start(QStringLiteral(FOLDER_MOVER), {root.path()});
        ASSERT_TRUE(mover.waitForStarted(5000));
        ASSERT_TRUE(mover.waitForReadyRead(10000)) << mover.readAllStandardError().toStdString();
        QThread::usleep(random.bounded(60000));
        mover.kill();
        ASSERT_TRUE(mover.waitForFinished(5000));
        ASSERT_EQ(mover.exitStatus(), QProcess::CrashExit)
            << mover.readAllStandardError().toStdString();

        const QString inForce = recordedFolder(env);
        ASSERT_FALSE(inForce.isEmpty());
        // The start settles what the kill left of a move, as the program's does.
        datafolder::settleUnfinishedMove(inForce);
        // A load finishes or discards a table save that the kill cut short.
        ReminderTable().load(inForce);
        AcquaintanceTable().load(inForce);
        EXPECT_EQ(filesOf(inForce + u"/data_pozn"_s), reminderFiles);
        EXPECT_EQ(filesOf(inForce + u"/data_mena"_s), acquaintanceFiles);
        EXPECT_EQ(IniFile(inForce + u"/vestrany.ini"_s).readInteger(u"Pozicia"_s, u"top"_s, 0),
                  123);

        // Of a folder the move was making nothing is left; an old folder whose removal the kill
        // cut short may be. They go before the next run so that every run starts from one.
        QStringList others = QDir(root.path()).entryList({u"d*"_s}, QDir::Dirs);
        others.removeAll(QDir(inForce).dirName());
        for (const QString& other : others) {
            EXPECT_FALSE(QFileInfo::exists(root.filePath(other) + u'/' + datafolder::moveMarker))
                << other.toStdString();
            QDir(root.filePath(other)).removeRecursively();
        }
        if (!others.isEmpty()) ++oldFolderRuns;
    }
    std::printf("%d of %d kills left an old folder besides the one in force\n", oldFolderRuns,
                kRuns);
}

}  // namespace
