// Windows and answers the user can always reach: a saved place off the screens comes back onto
// them, a newly opened alert or announcement comes over the others, and confirmations that delete
// data default to "Nie".

#include "MainSession.h"

#include "acquaintances/Nar.h"
#include "acquaintances/Sviatky.h"
#include "platform/gui/WindowManager.h"
#include "reminders/Upozor.h"
#include "profile/Settings.h"
#include "reminders/Zapisnik.h"

#include <QAction>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Button = FakeDialogs::Button;

const QString deleteReminders =
    QStringLiteral(u"Určite chcete zmazať všetky Pripomienky?\nAkcia sa nedá vrátiť.");
const QString deletePeople =
    QStringLiteral(u"Určite chcete zmazať všetky Údaje?\nAkcia sa nedá vrátiť.");

TEST(ReachableWindows, ASavedPlaceOffTheScreenComesBackAtStart) {
    MainSession s;
    s.setUpProfile();
    // Saved in the corner of a 1920 x 1080 screen; the screen is 1024 x 768 now.
    s.writeSettings(QStringLiteral("[Pozicia]\r\ntop=866\r\nleft=1806\r\n"));
    s.start();
    const QSize frame = s.form().frameGeometry().size();
    EXPECT_EQ(s.form().pos(), QPoint(1024 - frame.width(), 768 - frame.height()));
    // Where the saved place is on the screen, it is kept.
    MainSession t;
    t.setUpProfile();
    t.writeSettings(QStringLiteral("[Pozicia]\r\ntop=300\r\nleft=500\r\n"));
    t.start();
    EXPECT_EQ(t.form().pos(), QPoint(500, 300));
}

TEST(ReachableWindows, WindowsComeBackWhenAMonitorIsUnplugged) {
    MainSession s;
    s.setUpProfile();
    s.tp.shell.screen = QSize(1920, 1080);
    s.tp.shell.available = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    s.writeSettings(QStringLiteral("[Pozicia]\r\ntop=500\r\nleft=2500\r\n"));
    s.start();
    ASSERT_EQ(s.form().pos(), QPoint(2500, 500));
    const QSize frame = s.form().frameGeometry().size();
    s.app->nastavenia->move(2600, 400);  // a hidden window that opens where it was

    s.tp.shell.changeScreens({QRect(0, 0, 1920, 1080)});
    EXPECT_EQ(s.form().pos(), QPoint(1920 - frame.width(), 500));
    EXPECT_EQ(s.app->nastavenia->pos(),
              QPoint(1920 - s.app->nastavenia->frameGeometry().width(), 400));

    // The panel grows at the bottom: the window moves up above it.
    s.tp.shell.changeScreens({QRect(0, 0, 1920, 600)});
    EXPECT_EQ(s.form().pos(), QPoint(1920 - frame.width(), 600 - frame.height()));
}

// Alerts and announcements are all always on top; the one opened last must be the one seen, also
// when its window was open already behind a newer one.
TEST(ReachableWindows, TheNewestAlertOrAnnouncementComesToTheTop) {
    MainSession s;
    s.setUpProfile();
    s.at(dt(2007, 3, 5, 7, 0, 0));
    s.writeReminders({ReminderRow{.poz = QStringLiteral(u"Po štarte"),
                                  .zvuk = QStringLiteral("0"),
                                  .ps = QStringLiteral("1")},
                      ReminderRow{.poz = QStringLiteral(u"Káva"),
                                  .time = QStringLiteral("07:00:05"),
                                  .zvuk = QStringLiteral("0")}});
    s.writePeople({PersonRow{.dni = QStringLiteral("5"),
                             .mesiace = QStringLiteral("3"),
                             .c1 = QStringLiteral("07:00:10"),
                             .postart = QStringLiteral("1")}});
    auto top = [] {
        return windowmanager::broughtToFront().value(windowmanager::broughtToFront().size() - 1);
    };
    s.start();  // after start: the alert, then the announcement
    ASSERT_TRUE(s.app->upoz->isVisible());
    ASSERT_TRUE(s.app->narod->isVisible());
    EXPECT_EQ(top(), s.app->narod);
    // Each can be seen: the newer one a step down and right of the one under it.
    EXPECT_EQ(s.app->narod->pos(), s.app->upoz->pos() + QPoint(24, 24));
    s.tickAt(dt(2007, 3, 5, 7, 0, 5));  // the alert, open behind the announcement, gets a reminder
    EXPECT_EQ(top(), s.app->upoz);
    s.tickAt(dt(2007, 3, 5, 7, 0, 10));  // and the announcement, open behind the alert, a birthday
    EXPECT_EQ(top(), s.app->narod);
    const QList<QWidget*> order = windowmanager::broughtToFront();
    EXPECT_EQ(order.indexOf(s.app->upoz), order.size() - 2);
}

// Enter in a confirmation presses its default button; on a question that empties a table that
// must be "Nie", so the table is still there after a hurried key press.
TEST(DeletingConfirmations, DefaultToNo) {
    const struct {
        const char* way;
        std::function<void(App&)> ask;
        QString question;
    } cases[] = {
        {"tray: Vymazať všetky poznámky", [](App& a) { a.Form1->Vymazavtkypoznmky1->trigger(); },
         deleteReminders},
        {"reminder list: Zmazať všetko",
         [](App& a) {
             a.Form1->SpeedButton1->click();
             a.pozn->zmazat->click();
         },
         deleteReminders},
        {"tray: Vymazať všetky sviatky", [](App& a) { a.Form1->Vymazavetkysviatky1->trigger(); },
         deletePeople},
        {"acquaintance list: Zmazať všetko",
         [](App& a) {
             a.Form1->SpeedButton2->click();
             a.sviat->Button6->click();
         },
         deletePeople},
    };
    for (const auto& c : cases) {
        MainSession s;
        s.setUpProfile();
        s.writeReminders({ReminderRow{}, ReminderRow{}});
        s.writePeople({PersonRow{}});
        s.start();
        s.tp.dialogs.confirmAnswers = {false};  // what Enter answers
        c.ask(*s.app);
        ASSERT_EQ(s.tp.dialogs.shown.size(), 1) << c.way;
        const auto& box = s.tp.dialogs.shown.first();
        EXPECT_EQ(box.kind, FakeDialogs::Kind::Confirm) << c.way;
        EXPECT_EQ(box.text, c.question) << c.way;
        EXPECT_EQ(box.defaultButton, Button::No) << c.way;
        EXPECT_EQ(s.app->model.reminders.count(), 2) << c.way;
        EXPECT_EQ(s.app->model.acquaintances.count(), 1) << c.way;
    }
}

}  // namespace
