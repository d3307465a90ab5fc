// One settings file written at the end by two machines that share the data folder: each keeps
// its own place for the clock window, and neither's write takes the other's keys away.

#include "model/Options.h"
#include "platform/core/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QSize screen(1024, 768);

ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

TEST(SharedSettings, EachMachineKeepsItsOwnClockPlace) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vestrany.ini"));
    // Each machine has its own IniFile, as each program does.
    IniFile desk(path), laptop(path);
    const Options options;
    writeOptions(desk, options, QPoint(1800, 900), QStringLiteral("stolny"));
    writeOptions(laptop, options, QPoint(1200, 600), QStringLiteral("notebook"));
    writeOptions(desk, options, QPoint(1700, 850), QStringLiteral("stolny"));

    EXPECT_EQ(readOptions(desk, screen, QStringLiteral("stolny")).clockPosition, QPoint(1700, 850));
    EXPECT_EQ(readOptions(laptop, screen, QStringLiteral("notebook")).clockPosition,
              QPoint(1200, 600));
    // A third machine starts where the first end put the window.
    EXPECT_EQ(readOptions(desk, screen, QStringLiteral("tablet")).clockPosition, QPoint(1800, 900));
    // The keys the program has always had stay for the files that need them.
    EXPECT_EQ(desk.readInteger(QStringLiteral("Pozicia"), QStringLiteral("top"), 0), 900);
}

TEST(SharedSettings, AnOlderFilesPlaceIsReadUntilTheMachineHasItsOwn) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vestrany.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Pozicia]\r\ntop=100\r\nleft=200\r\n");
    f.close();
    IniFile ini(path);
    EXPECT_EQ(readOptions(ini, screen, QStringLiteral("stolny")).clockPosition, QPoint(200, 100));
    EXPECT_EQ(readOptions(ini, screen).clockPosition, QPoint(200, 100));
    EXPECT_EQ(machinePositionSection(QStringLiteral("môj [pc]")),
              QStringLiteral("Pozicia-m_j__pc_"));
}

TEST(SharedSettings, AWriteOfWhatTheFileHoldsLeavesItUntouched) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vestrany.ini"));
    IniFile ini(path);
    const Options options;
    writeOptions(ini, options, QPoint(10, 20), QStringLiteral("stolny"));
    const ino_t before = inodeOf(path);
    ASSERT_NE(before, 0u);
    writeOptions(ini, options, QPoint(10, 20), QStringLiteral("stolny"));
    EXPECT_EQ(inodeOf(path), before) << "rewritten though nothing changed";
    // A key another machine added meanwhile survives this machine's next write.
    IniFile other(path);
    other.writeInteger(QStringLiteral("Pozicia-notebook"), QStringLiteral("top"), 5);
    writeOptions(ini, options, QPoint(11, 20), QStringLiteral("stolny"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Pozicia-notebook"), QStringLiteral("top"), 0), 5);
}

}  // namespace
