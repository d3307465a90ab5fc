#include "DesktopTestSupport.h"
#include "../../support/WavBuilder.h"
#include "platform/core/PlatformError.h"
#include "platform/desktop/QtMediaPlayer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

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
    // Opening a FIFO without a writer, as a plain open does, waits forever.
    const QString fifo = dir.path() + QStringLiteral("/fifo.wav");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Reading and converting this much would keep the clock standing for seconds.
    const QString huge = file(QStringLiteral("huge.wav"), good);
    ASSERT_TRUE(QFile::resize(huge, QtMediaPlayer::maxFileSize + 1));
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
        {fifo, u"Nie je to obyčajný súbor (je to napríklad rúra alebo zariadenie)."},
        {huge, u"Súbor je príliš veľký (najviac 32 MB)."},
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
    if (!player.hasOutput()) {
        // CI starts a sound server (scripts/sound-server.sh) and asks for this test to run.
        if (qEnvironmentVariableIsSet("TOLVENA_REQUIRE_SOUND"))
            FAIL() << "no audio output, though TOLVENA_REQUIRE_SOUND is set";
        GTEST_SKIP() << "no audio output on this machine";
    }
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

// An alarm repeats for as long as its alert is open: every repetition plays to its end and the
// next one starts, well past the handful after which a reused output fell silent.
TEST_F(QtMediaPlayerTest, KeepsRepeatingWhileAsked) {
    player.setFileName(file(QStringLiteral("tick.wav"), wav::pcm16(8000, 800)));  // 0.1 s
    player.open();
    player.play();
    if (!player.hasOutput()) GTEST_SKIP() << "no audio output on this machine";
    for (int repetition = 1; repetition <= 10; ++repetition) {
        ASSERT_EQ(player.timesStarted(), repetition);
        ASSERT_TRUE(waitUntil([&] { return !player.isPlaying(); }, 5000))
            << "repetition " << repetition << " never ended";
        player.play();
    }
}

// The alert plays its sound again at the first tick after a repetition has ended, so the end must
// be known from the samples played, not from the server's view of its output, which follows its
// latency: at its default (a null output takes two seconds at a time) a half-second sound
// repeated every three seconds instead of every second.
TEST_F(QtMediaPlayerTest, ARepetitionEndsSoonAfterItsSamplesHaveBeenPlayed) {
    player.setFileName(file(QStringLiteral("beep.wav"), wav::pcm16(8000, 2400)));  // 0.3 s
    player.open();
    player.play();
    if (!player.hasOutput()) {
        if (qEnvironmentVariableIsSet("TOLVENA_REQUIRE_SOUND"))
            FAIL() << "no audio output, though TOLVENA_REQUIRE_SOUND is set";
        GTEST_SKIP() << "no audio output on this machine";
    }
    // The first is heard once the server has taken on the new connection's latency, which a null
    // output does only at the end of the two seconds it has taken already.
    ASSERT_TRUE(waitUntil([&] { return !player.isPlaying(); }, 5000));
    for (int repetition = 2; repetition <= 5; ++repetition) {
        SCOPED_TRACE(repetition);
        player.play();
        QElapsedTimer sinceStart;
        sinceStart.start();
        ASSERT_EQ(player.timesStarted(), repetition);
        ASSERT_TRUE(waitUntil([&] { return !player.isPlaying(); }, 5000));
        // The samples last 0.3 s; what is left is the way to the output and back.
        EXPECT_LT(sinceStart.elapsed(), 1200);
    }
}

}  // namespace

namespace {

// A sound server of the test's own: pulseaudio with a silent sink, listening on one socket.
class SoundServer {
public:
    explicit SoundServer(const QString& socket) : socket(socket) {}
    ~SoundServer() {
        server.terminate();
        if (!server.waitForFinished(5000)) server.kill();
        server.waitForFinished(5000);
    }
    bool start() {
        QDir().mkpath(runtime.path() + QStringLiteral("/pulse"));
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), runtime.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), runtime.path() + QStringLiteral("/pulse"));
        env.remove(QStringLiteral("PULSE_SERVER"));
        server.setProcessEnvironment(env);
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start(
            QStringLiteral("pulseaudio"),
            {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
             QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
             QStringLiteral("--load=module-null-sink"),
             QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") +
                 socket});
        return server.waitForStarted(5000) &&
               waitUntil([&] { return QFile::exists(socket); }, 10000);
    }

private:
    QString socket;
    QTemporaryDir runtime;
    QProcess server;
};

// A log-in where the sound server comes up after the program: Qt's backend has given up on it,
// and the next alert is heard all the same.
TEST_F(QtMediaPlayerTest, ASoundServerStartedLaterIsHeardAtTheNextAlert) {
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
        GTEST_SKIP() << "needs pulseaudio (scripts/deps.sh)";
    const QString socket = dir.path() + QStringLiteral("/native");
    // The server the other tests play on is named again at the end: the player connects anew
    // for each alert, so it would find none.
    struct PutBack {
        bool was = qEnvironmentVariableIsSet("PULSE_SERVER");
        QByteArray value = qgetenv("PULSE_SERVER");
        ~PutBack() { was ? qputenv("PULSE_SERVER", value) : qunsetenv("PULSE_SERVER"); }
    } putBack;
    qputenv("PULSE_SERVER", (QStringLiteral("unix:") + socket).toUtf8());
    const QString path = file(QStringLiteral("short.wav"), wav::pcm16(8000, 1600));  // 0.2 s
    player.setFileName(path);
    player.open();
    player.play();
    if (player.hasOutput()) {
        GTEST_SKIP() << "Qt had reached a sound server before this test";
    }
    EXPECT_FALSE(player.isPlaying());

    SoundServer server(socket);
    ASSERT_TRUE(server.start()) << "pulseaudio did not start";
    player.open();  // the next alert
    player.play();
    EXPECT_TRUE(player.hasOutput());
    EXPECT_EQ(player.timesStarted(), 1);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(waitUntil([&] { return !player.isPlaying(); }, 5000)) << "never ended";
    player.play();  // ended: from the beginning again
    EXPECT_EQ(player.timesStarted(), 2);
    player.close();  // at once, mid-sound
    EXPECT_FALSE(player.isPlaying());
}

}  // namespace
