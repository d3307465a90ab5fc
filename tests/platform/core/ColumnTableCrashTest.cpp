#include "TableFixtures.h"

#include "platform/core/ColumnTable.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

using namespace tablefixtures;

// A real process, killed with SIGKILL at a random moment while it saves: the set it leaves is
// whole after the next load.
TEST(ColumnTableCrash, AKilledSaverLeavesAWholeSet) {
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("data_pozn"));
    QDir().mkpath(folder);

    QMap<QString, QByteArray> oldSet, newSet;
    {
        QTemporaryDir scratch;
        ColumnTable t(layout());
        fill(t, oldContent());
        t.save(scratch.path());
        oldSet = snapshot(scratch.path());
        fill(t, newContent());
        t.save(scratch.path());
        newSet = snapshot(scratch.path());
        fill(t, oldContent());
        t.save(folder);
    }

    QRandomGenerator random(20070305);
    int caughtMidSave = 0;
    int endedNew = 0;
    constexpr int kRuns = 30;
    for (int run = 0; run < kRuns; ++run) {
        QProcess saver;
        saver.start(QStringLiteral(COLUMN_TABLE_SAVER), {folder});
        ASSERT_TRUE(saver.waitForStarted(5000));
        ASSERT_TRUE(saver.waitForReadyRead(5000)) << saver.readAllStandardError().toStdString();
        QThread::usleep(random.bounded(20000));
        saver.kill();
        ASSERT_TRUE(saver.waitForFinished(5000));
        ASSERT_EQ(saver.exitStatus(), QProcess::CrashExit)
            << saver.readAllStandardError().toStdString();

        if (snapshot(folder).size() != oldSet.size())
            ++caughtMidSave;  // a marker or a .new file was left behind

        ColumnTable loaded(layout());
        ASSERT_EQ(loaded.load(folder).message, QString()) << "run " << run;
        const auto files = snapshot(folder);
        ASSERT_TRUE(files == oldSet || files == newSet) << "run " << run;
        EXPECT_EQ(contentOf(loaded), files == newSet ? newContent() : oldContent())
            << "run " << run;
        endedNew += files == newSet ? 1 : 0;
    }
    RecordProperty("killed_mid_save", caughtMidSave);
    std::printf("%d of %d kills left a save unfinished; %d runs ended with the new set\n",
                caughtMidSave, kRuns, endedNew);
}
