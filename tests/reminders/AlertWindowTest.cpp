#include "ReminderApp.h"
#include "platform/gui/Form.h"
#include "platform/gui/RecordList.h"

#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;
using reminderfiles::daily;
using reminderfiles::readFile;
using reminderfiles::snapshot;
using Kind = FakeDialogs::Kind;

namespace {

const QString wav = u"/zvuky/budik.wav"_s;

class AlertWindow : public ReminderApp {
protected:
    AlertWindow() {
        auto withSound = daily(u"Zavolať mame"_s, u"09:00:00"_s);
        withSound.zvuk = u"1"_s;
        withSound.cesty = wav;
        // Marked for after start, but on Sundays only: the start on a Monday does not show it.
        withSound.vyber = u"2"_s;
        withSound.d = u"1"_s;
        withSound.c = {u""_s, u"09:00:00"_s, u""_s, u""_s};
        withSound.ps = u"1"_s;
        auto third = daily(u"Obed"_s, u"12:00:00"_s);
        records = {daily(u"Ranná káva"_s, u"08:00:00"_s), withSound, third};
    }

    Tupoz* alert() { return app->upoz; }
    QColor textColour() { return alert()->Label1->palette().color(QPalette::WindowText); }
    int plays() { return int(tp.mediaPlayer.commands.count(u"play"_s)); }
    // The alert opened as the tick opens it: an error ends up in the standard report.
    void openGuarded(int n) {
        runGuarded(tp.dialogs, [this, n] { alert()->openReminder(n); });
    }

    void expectReminderButtons() {
        EXPECT_TRUE(alert()->SpeedButton1->isVisible());
        EXPECT_TRUE(alert()->SpeedButton2->isVisible());
        EXPECT_FALSE(alert()->SpeedButton3->isVisible());
    }
    void expectQuickButtons() {
        EXPECT_FALSE(alert()->SpeedButton1->isVisible());
        EXPECT_FALSE(alert()->SpeedButton2->isVisible());
        EXPECT_TRUE(alert()->SpeedButton3->isVisible());
    }
};

TEST_F(AlertWindow, Layout) {
    start();
    Tupoz* w = alert();
    EXPECT_EQ(w->size(), QSize(304, 219));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(w->Label1->geometry(), QRect(0, 0, 304, 185));
    EXPECT_TRUE(w->Label1->wordWrap());
    EXPECT_EQ(w->Label1->alignment(), Qt::AlignCenter);
    EXPECT_EQ(w->Label1->font().pixelSize(), 23);
    EXPECT_EQ(w->Label1->font().family(), u"Tahoma"_s);
    EXPECT_EQ(w->SpeedButton1->text(), u"&Deaktivovať pripomienku"_s);
    EXPECT_EQ(w->SpeedButton2->text(), u"&Zobraziť aj nabudúce"_s);
    EXPECT_EQ(w->SpeedButton3->text(), u"OK"_s);
    EXPECT_EQ(w->SpeedButton1->geometry(), QRect(8, 191, 137, 25));
    EXPECT_EQ(w->SpeedButton2->geometry(), QRect(160, 191, 137, 25));
    EXPECT_EQ(w->SpeedButton3->geometry(), QRect(104, 192, 97, 25));
    for (QPushButton* b : {w->SpeedButton1, w->SpeedButton2, w->SpeedButton3}) {
        EXPECT_TRUE(b->isFlat());
        EXPECT_EQ(b->palette().color(QPalette::ButtonText), QColor(Qt::white));
        EXPECT_EQ(b->font().pixelSize(), 11);
    }
    // The timer waits for the alert to be shown.
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 1000);
    EXPECT_EQ(textColour(), QColor(255, 255, 0));
}

TEST_F(AlertWindow, AReminderShowsItsTextDisablesTheMainWindowAndRepeatsItsSound) {
    start();
    app->Form1->MinimizeAllowed = true;
    alert()->openReminder(2);
    EXPECT_TRUE(alert()->isVisible());
    EXPECT_EQ(alert()->pos(), QPoint((1024 - 304) / 2, (768 - 219) / 2));  // centred
    EXPECT_EQ(alert()->Label1->text(), u"Zavolať mame"_s);
    EXPECT_EQ(alert()->RecordNo, 2);
    EXPECT_EQ(alert()->Mode, 1);
    expectReminderButtons();
    EXPECT_FALSE(app->Form1->isEnabled());
    EXPECT_FALSE(app->Form1->MinimizeAllowed);
    EXPECT_EQ(tp.mediaPlayer.commands, (QStringList{u"wait"_s, u"file:"_s + wav, u"open"_s}));
    EXPECT_TRUE(alert()->PlaySound);
    EXPECT_TRUE(alert()->Timer1->isActive());

    // The sound starts at the window's next tick and is played again at each one.
    alert()->Timer1Timer();
    alert()->Timer1Timer();
    EXPECT_EQ(plays(), 2);

    const auto files = snapshot(data);
    alert()->Button1Click();  // "&Zobraziť aj nabudúce"
    EXPECT_FALSE(alert()->isVisible());
    EXPECT_TRUE(app->Form1->isEnabled());
    EXPECT_FALSE(alert()->PlaySound);
    EXPECT_FALSE(alert()->Timer1->isActive());
    alert()->Timer1Timer();
    EXPECT_EQ(plays(), 2);
    EXPECT_EQ(snapshot(data), files);
    EXPECT_EQ(table().aktivne[1], u"1"_s);
    EXPECT_TRUE(tp.dialogs.shown.isEmpty());
}

TEST_F(AlertWindow, AReminderWithoutSoundStaysSilent) {
    start();
    alert()->openReminder(1);
    EXPECT_FALSE(alert()->PlaySound);
    alert()->Timer1Timer();
    EXPECT_TRUE(tp.mediaPlayer.commands.isEmpty());
}

TEST_F(AlertWindow, DeactivateWritesTheThreeColumnsOfItsRecordAndCloses) {
    start();
    const auto before = snapshot(data);
    alert()->openReminder(2);
    alert()->Button2Click();
    EXPECT_FALSE(alert()->isVisible());
    EXPECT_TRUE(app->Form1->isEnabled());
    auto after = snapshot(data);
    EXPECT_EQ(after.take(u"aktivne"_s), QByteArray("1\r\n0\r\n1\r\n"));
    EXPECT_EQ(after.take(u"vyber"_s), QByteArray("1\r\n0\r\n1\r\n"));
    EXPECT_EQ(after.take(u"ps"_s), QByteArray("0\r\n0\r\n0\r\n"));
    EXPECT_EQ(before.value(u"ps"_s), QByteArray("0\r\n1\r\n0\r\n"));
    for (auto it = after.begin(); it != after.end(); ++it)
        EXPECT_EQ(it.value(), before.value(it.key())) << it.key().toStdString();
    EXPECT_EQ(table().aktivne[1], u"0"_s);
    EXPECT_EQ(table().vyber[1], u"0"_s);
    EXPECT_EQ(table().ps[1], u"0"_s);
}

TEST_F(AlertWindow, ALaterAlertWaitsItsTurnAndDeactivationActsOnTheShownOne) {
    start();
    alert()->openReminder(1);
    alert()->openReminder(3);
    EXPECT_EQ(alert()->Label1->text(), u"Ranná káva"_s);
    EXPECT_EQ(alert()->RecordNo, 1);
    EXPECT_EQ(alert()->waitingCount(), 1);
    EXPECT_TRUE(alert()->Label3->isVisible());
    EXPECT_EQ(alert()->Label3->text(), u"Ďalšie v poradí: 1"_s);
    alert()->Button2Click();
    EXPECT_EQ(readFile(data, u"aktivne"_s), QByteArray("0\r\n1\r\n1\r\n"));
    QApplication::processEvents();
    ASSERT_TRUE(alert()->isVisible());
    EXPECT_EQ(alert()->Label1->text(), u"Obed"_s);
    EXPECT_EQ(alert()->RecordNo, 3);
    EXPECT_FALSE(alert()->Label3->isVisible());
    EXPECT_FALSE(app->Form1->isEnabled());
    alert()->Button2Click();
    EXPECT_EQ(readFile(data, u"aktivne"_s), QByteArray("0\r\n1\r\n0\r\n"));
    QApplication::processEvents();
    EXPECT_FALSE(alert()->isVisible());
    EXPECT_TRUE(app->Form1->isEnabled());
}

TEST_F(AlertWindow, AWaitingReminderDeletedMeanwhileIsSkipped) {
    start();
    alert()->openReminder(1);
    alert()->openReminder(2);
    alert()->openReminder(3);
    table().remove(1);
    alert()->Button1Click();
    QApplication::processEvents();
    EXPECT_EQ(alert()->Label1->text(), u"Obed"_s);
    EXPECT_EQ(alert()->RecordNo, 2);  // its record number now
}

TEST_F(AlertWindow, ASoundThatCannotBeOpenedIsReportedOnceAndTheAlertStaysSilent) {
    const struct {
        const char* name;
        QString path;
        bool failing;
    } cases[] = {
        {"not a WAV", wav, true},
        {"no path", u""_s, false},
        {"placeholder", u"Žiaden zvuk nie je načítaný..."_s, false},
    };
    start();
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        tp.dialogs.clear();
        tp.mediaPlayer.commands.clear();
        tp.mediaPlayer.failing.clear();
        if (tc.failing) tp.mediaPlayer.failing.insert(tc.path);
        table().cesty[1] = tc.path;
        // A sounding alert is open and the failing one waits behind it: when it opens, the
        // earlier sound must not keep going.
        table().cesty[0] = u"/zvuky/iny.wav"_s;
        table().zvuk[0] = u"1"_s;
        alert()->openReminder(1);
        ASSERT_TRUE(alert()->PlaySound);
        openGuarded(2);
        EXPECT_TRUE(tp.dialogs.shown.isEmpty());
        alert()->Button1Click();
        QApplication::processEvents();

        EXPECT_EQ(tp.dialogs.texts(Kind::Error).size(), 1);
        EXPECT_EQ(tp.dialogs.shown.size(), 1);
        EXPECT_TRUE(alert()->isVisible());
        EXPECT_EQ(alert()->Label1->text(), u"Zavolať mame"_s);
        EXPECT_EQ(alert()->RecordNo, 2);
        EXPECT_FALSE(app->Form1->isEnabled());
        EXPECT_FALSE(alert()->PlaySound);
        const int before = plays();
        alert()->Timer1Timer();
        EXPECT_EQ(plays(), before);

        table().zvuk[0] = u"0"_s;
        alert()->Button1Click();
        EXPECT_TRUE(app->Form1->isEnabled());
    }
}

TEST_F(AlertWindow, AQuickReminderWaitsBehindAReminder) {
    start();
    alert()->openReminder(1);
    alert()->openQuick(u"Čaj"_s);
    EXPECT_EQ(alert()->Label1->text(), u"Ranná káva"_s);
    EXPECT_EQ(alert()->Label3->text(), u"Ďalšie v poradí: 1"_s);
    expectReminderButtons();
    alert()->Button2Click();
    EXPECT_EQ(readFile(data, u"aktivne"_s), QByteArray("0\r\n1\r\n1\r\n"));
    QApplication::processEvents();
    EXPECT_EQ(alert()->Label1->text(), u"Čaj"_s);
    EXPECT_EQ(alert()->Mode, 2);
    expectQuickButtons();
    EXPECT_TRUE(app->Form1->isEnabled());
}

TEST_F(AlertWindow, AReminderWaitsBehindAQuickReminder) {
    start();
    alert()->openQuick(u"Čaj"_s);
    EXPECT_TRUE(alert()->isVisible());
    expectQuickButtons();
    EXPECT_TRUE(app->Form1->isEnabled());
    EXPECT_TRUE(tp.mediaPlayer.commands.isEmpty());

    const auto files = snapshot(data);
    alert()->openReminder(3);
    EXPECT_EQ(alert()->Label1->text(), u"Čaj"_s);
    EXPECT_TRUE(app->Form1->isEnabled());
    alert()->SpeedButton3Click();
    EXPECT_EQ(snapshot(data), files);
    QApplication::processEvents();
    ASSERT_TRUE(alert()->isVisible());
    EXPECT_EQ(alert()->Label1->text(), u"Obed"_s);
    EXPECT_EQ(alert()->RecordNo, 3);
    EXPECT_FALSE(app->Form1->isEnabled());
    expectReminderButtons();
}

// A text is shown whole: at the alert's own size where it fits, a long one smaller, and a word
// wider than the window (a 120-character address) broken across lines instead of cut off.
TEST_F(AlertWindow, EveryTextFitsTheWindowWhole) {
    const QString address = u"https://"_s + QString(100, u'a') + u".example/x/y/z"_s;
    const struct {
        QString text;
        bool ownSize;
    } cases[] = {
        {u"Čaj"_s, true},
        {(u"Zavolať mame a potom ísť na poštu "_s).repeated(8), false},
        {u"Adresa: "_s + address.left(120), true},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        alert()->openQuick(c.text);
        QLabel* label = alert()->Label1;
        const QString shown = label->text();
        EXPECT_EQ(QString(shown).remove(QChar(u'\u200B')), c.text);
        EXPECT_EQ(label->font().pixelSize() == 23, c.ownSize);
        const QRect room = label->contentsRect();
        const QRect needed = QFontMetrics(label->font())
                                 .boundingRect(room, Qt::TextWordWrap | label->alignment(), shown);
        EXPECT_LE(needed.width(), room.width());
        EXPECT_LE(needed.height(), room.height());
        alert()->SpeedButton3->click();
    }
}

TEST_F(AlertWindow, AMissedReminderSaysWhenItWasDue) {
    start();
    alert()->openReminder(1, u"zmeškané o 08:00:00"_s);
    EXPECT_TRUE(alert()->Label2->isVisible());
    EXPECT_EQ(alert()->Label2->text(), u"zmeškané o 08:00:00"_s);
    alert()->openReminder(3);
    alert()->Button1Click();
    QApplication::processEvents();
    EXPECT_FALSE(alert()->Label2->isVisible());
}

TEST_F(AlertWindow, TheBlinkAlternatesRedAndYellow) {
    start();
    const QColor red(255, 0, 0), yellow(255, 255, 0);
    ASSERT_EQ(textColour(), yellow);
    ASSERT_FALSE(alert()->isRed());
    const QColor expected[] = {red, yellow, red, yellow, red};
    for (const QColor& colour : expected) {
        alert()->blink();
        EXPECT_EQ(textColour(), colour);
        EXPECT_EQ(alert()->isRed(), colour == red);
    }
    // Anything but pure red becomes red.
    QPalette palette = alert()->Label1->palette();
    palette.setColor(QPalette::WindowText, QColor(254, 0, 0));
    alert()->Label1->setPalette(palette);
    EXPECT_FALSE(alert()->isRed());
    alert()->blink();
    EXPECT_EQ(textColour(), red);
}

TEST_F(AlertWindow, ADeactivationThatCannotBeWrittenIsReportedAndTheAlertStays) {
    start();
    alert()->openReminder(2);
    removeReminderFolder();
    alert()->SpeedButton1->click();  // through the guard, as a user's click
    EXPECT_EQ(tp.dialogs.texts(Kind::Error).size(), 1);
    EXPECT_TRUE(alert()->isVisible());
    EXPECT_FALSE(app->Form1->isEnabled());
    EXPECT_EQ(table().aktivne[1], u"1"_s);
}

TEST_F(AlertWindow, DeactivationWhileTheListHoldsUnsavedChanges) {
    start();
    alert()->openReminder(3);
    // The list window is open meanwhile: the first reminder is deleted and one added, unsaved.
    app->pozn->show();
    app->pozn->ListBox1->setCurrentRow(0);
    app->pozn->Button4Click();
    table().append(daily(u"Pridaná"_s, u"13:00:00"_s));

    alert()->Button2Click();

    // The shown reminder is the one deactivated, in memory (now record 2) and in the files
    // (still record 3), and the files still describe the three saved reminders.
    EXPECT_EQ(table().poz, (QStringList{u"Zavolať mame"_s, u"Obed"_s, u"Pridaná"_s}));
    EXPECT_EQ(table().aktivne, (QStringList{u"1"_s, u"0"_s, u"1"_s}));
    QList<ReminderTable::Record> expected = records;
    expected[2].aktivne = expected[2].vyber = expected[2].ps = u"0"_s;
    EXPECT_EQ(snapshot(data), reminderfiles::bytesOfRecords(expected));

    // Closing the list without saving gives back the saved three, the deactivation kept.
    app->pozn->cancelClick();
    EXPECT_EQ(table().poz, (QStringList{u"Ranná káva"_s, u"Zavolať mame"_s, u"Obed"_s}));
    EXPECT_EQ(table().aktivne, (QStringList{u"1"_s, u"1"_s, u"0"_s}));
}

TEST_F(AlertWindow, AReminderDeletedSinceItWasShownIsNotMistakenForAnother) {
    start();
    alert()->openReminder(2);
    app->pozn->show();
    app->pozn->ListBox1->setCurrentRow(1);
    app->pozn->Button4Click();
    const auto files = snapshot(data);
    alert()->Button2Click();
    EXPECT_FALSE(alert()->isVisible());
    EXPECT_EQ(table().aktivne, (QStringList{u"1"_s, u"1"_s}));
    EXPECT_EQ(snapshot(data), files);
}

// The scheduler's tick, entered as its timer enters it.
void tick(ReminderApp& t) {
    runGuarded(t.tp.dialogs, [&t] { t.app->Form1->Timer1Timer(); });
}

TEST_F(AlertWindow, TwoRemindersDueInTheSameTickOpenInTurn) {
    start();
    ReminderTable::Record first = table().record(0);
    first.c[0] = u"12:00:00"_s;  // the first now shares the third's time
    table().replace(0, first);
    tick(*this);
    EXPECT_TRUE(alert()->isVisible());
    EXPECT_EQ(alert()->Label1->text(), u"Ranná káva"_s);
    EXPECT_EQ(alert()->RecordNo, 1);
    EXPECT_EQ(alert()->waitingCount(), 1);
    EXPECT_TRUE(tp.dialogs.shown.isEmpty());
    alert()->Button2Click();
    QApplication::processEvents();
    EXPECT_EQ(alert()->Label1->text(), u"Obed"_s);
    alert()->Button2Click();
    EXPECT_EQ(table().aktivne, (QStringList{u"0"_s, u"1"_s, u"0"_s}));
}

TEST_F(AlertWindow, ABadSoundInTheTickIsReportedOnceAndTheAlertStaysOpen) {
    start();
    tp.clock.set(QDateTime(QDate(2007, 3, 5), QTime(11, 59, 59)));
    tick(*this);
    ReminderTable::Record due = table().record(1);
    due.vyber = u"1"_s;
    due.c[0] = u"12:00:00"_s;
    table().replace(1, due);
    tp.mediaPlayer.failing.insert(wav);
    for (int second = 0; second < 3; ++second) {
        tp.clock.advanceSeconds(1);
        tick(*this);
        alert()->Timer1Timer();
    }
    QApplication::processEvents();
    EXPECT_EQ(tp.dialogs.texts(Kind::Error).size(), 1);
    EXPECT_TRUE(alert()->isVisible());
    // The failing reminder is shown, silent, and the third of the same second waits its turn.
    EXPECT_EQ(alert()->Label1->text(), u"Zavolať mame"_s);
    EXPECT_FALSE(app->Form1->isEnabled());
    EXPECT_FALSE(alert()->PlaySound);
    EXPECT_EQ(plays(), 0);
    EXPECT_EQ(alert()->waitingCount(), 1);
    alert()->Button1Click();
    QApplication::processEvents();
    EXPECT_EQ(alert()->Label1->text(), u"Obed"_s);
    EXPECT_EQ(tp.dialogs.texts(Kind::Error).size(), 1);
}

}  // namespace
