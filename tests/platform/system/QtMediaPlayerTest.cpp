#include "DesktopTestSupport.h"
#include "WavBuilder.h"
#include "platform/PlatformError.h"
#include "platform/QtMediaPlayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class QtMediaPlayerTest : public ::testing::Test {
protected:
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir.path() + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    QtMediaPlayer player;
};

TEST_F(QtMediaPlayerTest, OpenRefusesABadFileNamingItAndTheReason) {
    const QByteArray good = wav::pcm16(8000, 800);
    QDir().mkpath(dir.path() + QStringLiteral("/folder.wav"));
    const struct {
        QString path;
        const char16_t* reason;
    } cases[] = {
        {dir.path() + QStringLiteral("/missing.wav"), u"Súbor neexistuje."},
        {file(QStringLiteral("empty.wav"), QByteArray()), u"Súbor je prázdny."},
        {file(QStringLiteral("cut.wav"), good.left(good.size() / 2)),
         u"Súbor je neúplný (skrátený)."},
        {file(QStringLiteral(u"poznámka.wav"), QByteArray("nie je to zvuk")),
         u"Súbor nie je zvuk vo formáte WAV."},
        {dir.path() + QStringLiteral("/folder.wav"), u"Je to priečinok, nie súbor."},
    };
    for (const auto& c : cases) {
        player.setFileName(c.path);
        try {
            player.open();
            ADD_FAILURE() << "opened " << c.path.toStdString();
        } catch (const PlatformError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral(u"„") + c.path + QStringLiteral(u"“")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf16(c.reason)))
                << e.message().toStdString();
        }
        EXPECT_FALSE(player.isOpen());
        player.play();  // nothing to play: nothing happens
    }
}

TEST_F(QtMediaPlayerTest, OpensPlaysAndClosesAGoodFile) {
    const QString good = file(QStringLiteral("good.wav"), wav::pcm16(8000, 800));
    const QString deep =
        file(QStringLiteral("deep.wav"),
             wav::riff(wav::fmt(1, 2, 44100, 24) + wav::chunk("data", QByteArray(600, '\1'))));
    player.setWait(true);
    for (const QString& path : {good, deep}) {
        player.setFileName(path);
        EXPECT_EQ(player.fileName(), path);
        player.open();
        EXPECT_TRUE(player.isOpen());
        // The sound output is set up at the first play, not before.
        EXPECT_FALSE(player.hasOutput());
        // With or without an audio device, playing says nothing; playing again while it plays
        // or after it ended is allowed.
        EXPECT_NO_THROW(player.play());
        EXPECT_NO_THROW(player.play());
        player.close();
        EXPECT_FALSE(player.isOpen());
        EXPECT_FALSE(player.hasOutput());
    }
}

// The player finds its audio output in the sound module beside the program.
TEST_F(QtMediaPlayerTest, TheSoundModuleIsFound) {
    EXPECT_TRUE(QtMediaPlayer::soundModuleAvailable());
}

TEST_F(QtMediaPlayerTest, OpenClosesTheFileThatWasOpen) {
    player.setFileName(file(QStringLiteral("good.wav"), wav::pcm16(8000, 80)));
    player.open();
    player.play();
    player.setFileName(file(QStringLiteral("bad.wav"), QByteArray("RIFF")));
    EXPECT_THROW(player.open(), PlatformError);
    EXPECT_FALSE(player.isOpen());
    EXPECT_NO_THROW(player.play());
}

}  // namespace

namespace {

// Needs a sound output (a sound server with a null sink will do); skipped on machines without.
TEST_F(QtMediaPlayerTest, RepeatsOnlyAfterTheSoundHasEnded) {
    player.setFileName(file(QStringLiteral("short.wav"), wav::pcm16(8000, 2400)));  // 0.3 s
    player.open();
    player.play();
    if (!player.hasOutput()) GTEST_SKIP() << "no audio output on this machine";
    ASSERT_TRUE(waitUntil([&] { return player.isPlaying(); }, 2000));
    EXPECT_EQ(player.timesStarted(), 1);
    player.play();  // still playing: nothing changes
    EXPECT_EQ(player.timesStarted(), 1);
    ASSERT_TRUE(waitUntil([&] { return !player.isPlaying(); }, 5000));
    player.play();  // ended: from the beginning again
    EXPECT_EQ(player.timesStarted(), 2);
    EXPECT_TRUE(waitUntil([&] { return player.isPlaying(); }, 2000));
    player.close();
    EXPECT_FALSE(player.isPlaying());
}

}  // namespace
