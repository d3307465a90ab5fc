#include "model/Options.h"
#include "platform/core/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Options, ANewFileGivesTheDefaultsAndTheCornerOfTheScreen) {
    QTemporaryDir dir;
    const IniFile ini(dir.filePath(u"vestrany.ini"_s));
    const Options options = readOptions(ini, QSize(1920, 1080));
    EXPECT_TRUE(options.hideTaskbarClock);
    EXPECT_TRUE(options.windowMovable);
    EXPECT_TRUE(options.historicEvents);
    EXPECT_EQ(options.clockPosition, QPoint(1920 - 114, 1080 - 214));
}

TEST(Options, AreWrittenUnderTheirOldKeysAndReadBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"vestrany.ini"_s);
    IniFile ini(path);
    Options options;
    options.hideTaskbarClock = false;
    options.historicEvents = false;
    writeOptions(ini, options, QPoint(12, 34));
    EXPECT_EQ(contentOf(path).toStdString(),
              "[Pozicia]\r\ntop=34\r\nleft=12\r\n\r\n[hod]\r\nhod=0\r\n\r\n"
              "[MoveWindow]\r\nMoveWindow=1\r\n\r\n[historicke]\r\nudalosti=0\r\n\r\n"
              "[kalendar]\r\ntolvena.ics=0\r\n");

    Options expected = options;
    expected.clockPosition = QPoint(12, 34);
    EXPECT_EQ(readOptions(ini, QSize(800, 600)), expected);

    options.historicEvents = true;
    writeOption(ini, options, &Options::historicEvents);
    EXPECT_TRUE(readOptions(ini, QSize(800, 600)).historicEvents);
    EXPECT_FALSE(readOptions(ini, QSize(800, 600)).hideTaskbarClock);
}

}  // namespace
