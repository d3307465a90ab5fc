// The signals that end a session: the first asks for an orderly end, and should that stall, the
// next one ends the program at once (a session that waits on a program that does not end cannot
// log out).
#include "app/EndSignals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QTest>

#include <csignal>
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

}  // namespace
