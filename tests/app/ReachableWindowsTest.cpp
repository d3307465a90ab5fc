// Windows and answers the user can always reach: confirmations that delete data default to "Nie".

#include "MainSession.h"

#include "acquaintances/Sviatky.h"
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
        EXPECT_EQ(s.app->pozn->table.count(), 2) << c.way;
        EXPECT_EQ(s.app->sviat->table.count(), 1) << c.way;
    }
}

}  // namespace
