// The real program, started twice in one temporary home: one instance per user, the second
// start refused and the first brought back, and a run that was killed not blocking the next.

#include "E2eHome.h"

#include <gtest/gtest.h>

namespace {

const QString restore = QStringLiteral("restore");
const QString refused = QStringLiteral(u"message: Tolvena je už spustený");

TEST(SingleInstanceE2e, SecondStartIsRefusedAndBringsTheFirstBack) {
    Home home;
    auto first = home.start();
    ASSERT_TRUE(home.waitFor(started)) << home.events().join(u' ').toStdString();

    auto second = home.start();
    ASSERT_TRUE(second->waitForFinished(15000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);

    EXPECT_TRUE(home.waitFor(restore)) << home.events().join(u' ').toStdString();
    const QStringList events = home.events();
    EXPECT_EQ(events.count(refused), 1);
    EXPECT_EQ(events.count(started), 1);  // the second never got as far as its windows
    EXPECT_EQ(first->state(), QProcess::Running);

    // And again: each later start brings the same first instance back.
    auto third = home.start();
    ASSERT_TRUE(third->waitForFinished(15000));
    EXPECT_EQ(third->exitCode(), 0);
    EXPECT_TRUE(home.waitFor(restore, 2));
    EXPECT_EQ(first->state(), QProcess::Running);
    stop(*first);
}

TEST(SingleInstanceE2e, KilledRunDoesNotBlockTheNextStart) {
    Home home;
    auto first = home.start();
    ASSERT_TRUE(home.waitFor(started));
    first->kill();  // no chance to remove its lock or socket
    ASSERT_TRUE(first->waitForFinished(10000));

    auto next = home.start();
    ASSERT_TRUE(home.waitFor(started, 2)) << home.events().join(u' ').toStdString();
    EXPECT_EQ(next->state(), QProcess::Running);
    EXPECT_FALSE(home.events().contains(refused));

    // The new run is the one instance now: a further start is refused and restores it.
    auto later = home.start();
    ASSERT_TRUE(later->waitForFinished(15000));
    EXPECT_EQ(later->exitCode(), 0);
    EXPECT_TRUE(home.waitFor(restore));
    EXPECT_EQ(home.events().count(refused), 1);
    stop(*next);
}

// A regular file in place of the running one's socket used to make a later start say that
// Tolvena runs while nothing came to the front.
TEST(SingleInstanceE2e, AFileInPlaceOfTheSocketStillLetsTheSecondStartRestore) {
    Home home;
    auto first = home.start();
    ASSERT_TRUE(home.waitFor(started)) << home.events().join(u' ').toStdString();
    const QString socket = home.path(QStringLiteral("runtime/Vestrany.socket"));
    ASSERT_TRUE(QFile::remove(socket));
    QFile planted(socket);
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.close();

    auto second = home.start();
    ASSERT_TRUE(second->waitForFinished(15000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(home.waitFor(restore)) << home.events().join(u' ').toStdString();
    EXPECT_EQ(home.events().count(refused), 1);
    EXPECT_EQ(first->state(), QProcess::Running);
    stop(*first);
}

}  // namespace
