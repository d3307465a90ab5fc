// The signals that end a session: the first asks for an orderly end, and should that stall, the
// next one ends the program at once (a session that waits on a program that does not end cannot
// log out).
#include "app/EndSignals.h"
#include "platform/desktop/QtDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <functional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(EndSignals, TheFirstSignalAsksForAnEndAndTheNextEndsAtOnce) {
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sig);
        int pair[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A program whose orderly end never comes: it waits and never reads its pipe.
            if (!endsignals::installHandlers(pair[1])) ::_exit(2);
            const char ready = 0;
            [[maybe_unused]] const auto w = ::write(pair[1], &ready, 1);
            while (true) ::pause();
        }
        char byte = -1;
        ASSERT_EQ(::read(pair[0], &byte, 1), 1);  // the handlers are in place
        ASSERT_EQ(byte, 0);

        ASSERT_EQ(::kill(child, sig), 0);
        ASSERT_EQ(::read(pair[0], &byte, 1), 1);  // the first signal asked for the end
        EXPECT_EQ(byte, 1);
        ::usleep(50 * 1000);
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the first signal ended it at once";

        ASSERT_EQ(::kill(child, sig), 0);
        // The second ends it (within a few seconds; it is killed otherwise, and the test fails).
        pid_t ended = 0;
        for (int i = 0; i < 300 && ended == 0; ++i) {
            ended = ::waitpid(child, &status, WNOHANG);
            if (ended == 0) ::usleep(10 * 1000);
        }
        if (ended == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << "the second signal was ignored";
        } else {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), sig);
        }
        ::close(pair[0]);
        ::close(pair[1]);
    }
}

// A log-out during the start, before there is a window to end in order, must not kill the
// program outright (its instance lock would stay behind): the end waits for the watch.
TEST(EndSignals, ASignalDuringTheStartIsActedOnOnceTheWatchIsInPlace) {
    endsignals::catchFromNow();
    ASSERT_EQ(::raise(SIGTERM), 0);  // a handler that is not in place ends the test here
    QObject context;
    int ends = 0;
    endsignals::watch(&context, [&ends] { ++ends; });
    QTRY_COMPARE(ends, 1);
    QTest::qWait(50);
    EXPECT_EQ(ends, 1);
}

// Should a box stay open, it is closed after a while so that the test fails instead of hanging.
class Rescue {
public:
    Rescue() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            while (QWidget* open = QApplication::activeModalWidget()) {
                stayedOpen = true;
                open->hide();
            }
        });
        timer.start(5000);
    }
    bool stayedOpen = false;

private:
    QTimer timer;
};

// A session's end while a box waits for its answer used to leave the box open and the program
// running until the session gave up on it. The real boxes, each answered as a refusal.
TEST(EndSignals, ASignalRefusesTheOpenBoxAndEndsAfterIt) {
    QtDialogs dialogs(QStringLiteral("Tolvena"));
    const struct {
        const char* name;
        std::function<bool()> ask;  // true when the answer was a refusal
    } cases[] = {
        {"a question", [&] { return !dialogs.confirm(QStringLiteral(u"Uložiť?")); }},
        {"a deletion", [&] { return !dialogs.confirmDeletion(QStringLiteral(u"Zmazať?")); }},
        {"the file dialog",
         [&] {
             return dialogs.openFile(QStringLiteral(u"Zvuky (*.wav)"), QStringLiteral("wav"))
                 .isEmpty();
         }},
        {"an error report",
         [&] {
             dialogs.errorReport(QStringLiteral(u"Chyba"));
             return true;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        endsignals::catchFromNow();
        QObject context;
        int ends = 0;
        bool openAtTheEnd = true;
        endsignals::watch(&context, [&] {
            ++ends;
            openAtTheEnd = QApplication::activeModalWidget() != nullptr;
        });
        Rescue rescue;
        // Once the box waits for its answer.
        QTimer::singleShot(0, [] { ::raise(SIGTERM); });
        EXPECT_TRUE(c.ask());
        EXPECT_FALSE(rescue.stayedOpen);
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(openAtTheEnd) << "the end ran under the open box";
        // A handler that goes on after the refusal and asks again gets a refusal at once.
        EXPECT_TRUE(c.ask());
        EXPECT_FALSE(rescue.stayedOpen);
        EXPECT_EQ(ends, 1);
    }
}

// The start's own box (a data folder that has gone) opens before there is anything to end in
// order: the signal refuses it, and the end follows once the watch is in place.
TEST(EndSignals, ASignalDuringABoxOfTheStartRefusesItAndEndsLater) {
    QtDialogs dialogs(QStringLiteral("Tolvena"));
    endsignals::catchFromNow();
    Rescue rescue;
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    EXPECT_FALSE(dialogs.confirm(QStringLiteral(u"Priečinok sa nenašiel.")));
    dialogs.information(QStringLiteral(u"A ďalšie"));  // returns without an answer
    EXPECT_FALSE(rescue.stayedOpen);

    QObject context;
    int ends = 0;
    endsignals::watch(&context, [&ends] { ++ends; });
    EXPECT_EQ(ends, 0);  // from the loop, not from within the start
    QTRY_COMPARE(ends, 1);
}

}  // namespace
