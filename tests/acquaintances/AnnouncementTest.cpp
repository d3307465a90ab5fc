#include "AcquaintanceFiles.h"
#include "acquaintances/Nar.h"
#include "acquaintances/Sviatky.h"
#include "app/App.h"
#include "app/Main.h"
#include "platform/fakes/TestPlatform.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;
namespace af = acquaintancefiles;
using Record = AcquaintanceTable::Record;

namespace {

// The whole program on the fake platform, with the acquaintances written to the data folder
// before it starts.
struct Program {
    TestPlatform tp;
    QString data;
    std::unique_ptr<App> app;

    Program(const QList<Record>& people, const QDateTime& start) {
        data = tp.setUpProfile();
        af::writeRecords(data, people);
        tp.clock.set(start);
        app = std::make_unique<App>(tp.platform, QStringList{});
        app->createWindows();
        app->showMainWindow();
    }
    // One timer tick at t, entering the way the timer does.
    void tickAt(const QDateTime& t) {
        tp.clock.set(t);
        app->Form1->guard([this] { app->Form1->Timer1Timer(); });
    }
    Tnarod& narod() const { return *app->narod; }
    bool shown() const { return app->narod->isVisible(); }
    QString sentence() const {
        return narod().Label1->text() + u'|' + narod().Label2->text() + u'|' +
               narod().Label3->text();
    }
    void ok() { narod().SpeedButton1->click(); }
    // OK, and the next waiting announcement takes the window.
    void okAndNext() {
        ok();
        QApplication::processEvents();
    }
};

QDateTime at(int y, int m, int d, int h, int min, int s) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

const char* const leadTexts[] = {"má dnes", "má zajtra", "má o týždeň", "má o dva týždne"};

// Birthday 10 May at 8:00; the day each code announces it.
const QDate birthdayLeadDays[] = {QDate(2023, 5, 10), QDate(2023, 5, 9), QDate(2023, 5, 3),
                                  QDate(2023, 4, 26)};

TEST(Announcement, EachBirthdayCodeAtItsSecondAndNotAtAnother) {
    for (int code = 0; code <= 3; ++code) {
        SCOPED_TRACE(code);
        Record r = af::person(u"Jana"_s, u"Nováková"_s);
        r.v1 = QString::number(code);
        const QDate day = birthdayLeadDays[code];
        Program p({r}, QDateTime(day, QTime(7, 59, 58)));
        p.tickAt(QDateTime(day, QTime(7, 59, 59)));
        EXPECT_FALSE(p.shown());
        p.tickAt(QDateTime(day, QTime(8, 0, 0)));
        ASSERT_TRUE(p.shown());
        EXPECT_EQ(p.sentence(),
                  u"Jana Nováková|"_s + QString::fromUtf8(leadTexts[code]) + u"|NARODENINY"_s);
        EXPECT_FALSE(p.app->Form1->isEnabled());
        p.ok();
        EXPECT_FALSE(p.shown());
        EXPECT_TRUE(p.app->Form1->isEnabled());
        p.tickAt(QDateTime(day, QTime(8, 0, 1)));
        EXPECT_FALSE(p.shown());
        // The day before its day, at the same time: nothing.
        p.tickAt(QDateTime(day.addDays(-1), QTime(8, 0, 0)));
        EXPECT_FALSE(p.shown());
    }
}

TEST(Announcement, EachNameDayCodeAtItsSecondOnlyWithTheNameDayFlag) {
    const QDate leadDays[] = {QDate(2023, 6, 24), QDate(2023, 6, 23), QDate(2023, 6, 17),
                              QDate(2023, 6, 10)};
    for (int code = 0; code <= 3; ++code) {
        for (const char* flag : {"1", "0"}) {
            SCOPED_TRACE(testing::Message() << "code " << code << " meniny " << flag);
            Record r = af::person(u"Ján"_s, u"Kováč"_s);
            r.men = u"24.6"_s;
            r.v2 = QString::number(code);
            r.meniny = QString::fromLatin1(flag);
            const QDate day = leadDays[code];
            Program p({r}, QDateTime(day, QTime(9, 29, 58)));
            p.tickAt(QDateTime(day, QTime(9, 29, 59)));
            EXPECT_FALSE(p.shown());
            p.tickAt(QDateTime(day, QTime(9, 30, 0)));
            if (flag[0] == '0') {
                EXPECT_FALSE(p.shown());
                continue;
            }
            ASSERT_TRUE(p.shown());
            EXPECT_EQ(p.sentence(),
                      u"Ján Kováč|"_s + QString::fromUtf8(leadTexts[code]) + u"|MENINY"_s);
            p.ok();
            p.tickAt(QDateTime(day, QTime(9, 30, 1)));
            EXPECT_FALSE(p.shown());
        }
    }
}

TEST(Announcement, ALeapDayBirthdayOnlyInALeapYear) {
    Record r = af::person(u"Radomír"_s, u"Horák"_s);
    r.dni = u"29"_s;
    r.mesiace = u"2"_s;
    r.v1 = u"0"_s;
    {
        Program p({r}, at(2023, 2, 28, 7, 59, 59));
        p.tickAt(at(2023, 2, 28, 8, 0, 0));
        p.tickAt(at(2023, 3, 1, 8, 0, 0));
        EXPECT_FALSE(p.shown());
    }
    {
        Program p({r}, at(2024, 2, 29, 7, 59, 59));
        p.tickAt(at(2024, 2, 29, 8, 0, 0));
        EXPECT_TRUE(p.shown());
    }
}

TEST(Announcement, ARunIntoALeapYearFindsTheLeapDay) {
    // Started in a common year; the day after 28 February 2024 is the 29th all the same.
    Record r = af::person(u"Radomír"_s, u"Horák"_s);
    r.dni = u"29"_s;
    r.mesiace = u"2"_s;
    r.v1 = u"1"_s;
    Program p({r}, at(2023, 12, 31, 12, 0, 0));
    p.tickAt(at(2024, 2, 28, 8, 0, 0));
    ASSERT_TRUE(p.shown());
    EXPECT_EQ(p.sentence(), u"Radomír Horák|má zajtra|NARODENINY"_s);
}

TEST(Announcement, TwoDueInOneTickOpenInTurnAndANameDayComesAfterTheBirthday) {
    Record jana = af::person(u"Jana"_s, u"Nováková"_s);
    jana.v1 = u"0"_s;
    Record jan = af::person(u"Ján"_s, u"Kováč"_s);
    jan.v1 = u"0"_s;
    {
        Program p({jana, jan}, at(2023, 5, 10, 7, 59, 59));
        p.tickAt(at(2023, 5, 10, 8, 0, 0));
        EXPECT_EQ(p.sentence(), u"Jana Nováková|má dnes|NARODENINY"_s);
        EXPECT_EQ(p.narod().Label5->text(), u"Ďalšie v poradí: 1"_s);
        p.okAndNext();
        EXPECT_EQ(p.sentence(), u"Ján Kováč|má dnes|NARODENINY"_s);
        EXPECT_FALSE(p.narod().Label5->isVisible());
    }
    jana.men = u"10.5"_s;
    jana.meniny = u"1"_s;
    jana.v2 = u"0"_s;
    jana.c2 = jana.c1;
    {
        Program p({jana}, at(2023, 5, 10, 7, 59, 59));
        p.tickAt(at(2023, 5, 10, 8, 0, 0));
        EXPECT_EQ(p.sentence(), u"Jana Nováková|má dnes|NARODENINY"_s);
        p.okAndNext();
        EXPECT_EQ(p.sentence(), u"Jana Nováková|má dnes|MENINY"_s);
    }
}

TEST(Announcement, TheSoundRepeatsUntilOkAndIsNotCutOff) {
    Record r = af::person(u"Jana"_s, u"Nováková"_s);
    r.v1 = u"0"_s;
    r.zvk = u"1"_s;
    r.cest = u"/hudba/zvonček.wav"_s;
    Program p({r}, at(2023, 5, 10, 7, 59, 59));
    EXPECT_FALSE(p.narod().PlaySound);
    p.tickAt(at(2023, 5, 10, 8, 0, 0));
    ASSERT_TRUE(p.shown());
    EXPECT_EQ(p.tp.mediaPlayer.commands,
              (QStringList{u"wait"_s, u"file:/hudba/zvonček.wav"_s, u"open"_s}));
    EXPECT_TRUE(p.narod().PlaySound);
    EXPECT_TRUE(p.narod().Timer1->isActive());
    EXPECT_EQ(p.narod().Timer1->interval(), 1000);
    p.narod().Timer1Timer();
    p.narod().Timer1Timer();
    EXPECT_EQ(p.tp.mediaPlayer.plays, 2);
    p.ok();
    EXPECT_FALSE(p.narod().PlaySound);
    EXPECT_FALSE(p.narod().Timer1->isActive());
    p.narod().Timer1Timer();
    EXPECT_EQ(p.tp.mediaPlayer.plays, 2);
    EXPECT_FALSE(p.tp.mediaPlayer.commands.contains(u"close"_s));
    EXPECT_TRUE(p.tp.mediaPlayer.isOpen());
}

TEST(Announcement, ASilentAnnouncementStopsTheRepeatOfAnEarlierOne) {
    Record loud = af::person(u"Jana"_s, u"Nováková"_s);
    loud.v1 = u"0"_s;
    loud.zvk = u"1"_s;
    loud.cest = u"/hudba/zvonček.wav"_s;
    Record quiet = af::person(u"Ján"_s, u"Kováč"_s);
    quiet.v1 = u"0"_s;
    quiet.c1 = u"08:00:01"_s;
    Program p({loud, quiet}, at(2023, 5, 10, 7, 59, 59));
    p.tickAt(at(2023, 5, 10, 8, 0, 0));
    EXPECT_TRUE(p.narod().PlaySound);
    p.tickAt(at(2023, 5, 10, 8, 0, 1));
    p.okAndNext();
    EXPECT_EQ(p.sentence(), u"Ján Kováč|má dnes|NARODENINY"_s);
    EXPECT_FALSE(p.narod().PlaySound);
}

TEST(Announcement, ASoundThatCannotBeOpenedIsReportedAndTheOthersStillShow) {
    Record bad = af::person(u"Jana"_s, u"Nováková"_s);
    bad.v1 = u"0"_s;
    bad.zvk = u"1"_s;
    bad.cest = u"/hudba/pokazený.wav"_s;
    Record next = af::person(u"Ján"_s, u"Kováč"_s);
    next.v1 = u"0"_s;
    Program p({bad, next}, at(2023, 5, 10, 7, 59, 59));
    p.tp.mediaPlayer.failing.insert(bad.cest);
    p.tickAt(at(2023, 5, 10, 8, 0, 0));
    QApplication::processEvents();
    const QStringList errors = p.tp.dialogs.texts(FakeDialogs::Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.at(0).contains(u"pokazený.wav"_s)) << qPrintable(errors.at(0));
    // The failing one is shown without sound; the one after it in the same second waits.
    ASSERT_TRUE(p.shown());
    EXPECT_EQ(p.sentence(), u"Jana Nováková|má dnes|NARODENINY"_s);
    EXPECT_FALSE(p.narod().PlaySound);
    EXPECT_FALSE(p.app->Form1->isEnabled());
    p.okAndNext();
    EXPECT_EQ(p.sentence(), u"Ján Kováč|má dnes|NARODENINY"_s);
    p.tickAt(at(2023, 5, 10, 8, 0, 1));
    QApplication::processEvents();
    EXPECT_EQ(p.tp.dialogs.texts(FakeDialogs::Kind::Error).size(), 1);
}

TEST(Announcement, ShowingItKeepsAMinimisedStartOnTheScreen) {
    Record r = af::person(u"Jana"_s, u"Nováková"_s);
    r.v1 = u"0"_s;
    Program p({r}, at(2023, 5, 10, 7, 59, 59));
    EXPECT_TRUE(p.app->Form1->MinimizeAllowed);
    p.tickAt(at(2023, 5, 10, 8, 0, 0));
    EXPECT_FALSE(p.app->Form1->MinimizeAllowed);
}

TEST(Announcement, ALaterAnnouncementWaitsItsTurn) {
    Record a = af::person(u"Jana"_s, u"Nováková"_s);
    a.v1 = u"0"_s;
    Record b = af::person(u"Ján"_s, u"Kováč"_s);
    b.v1 = u"0"_s;
    b.c1 = u"08:00:05"_s;
    Program p({a, b}, at(2023, 5, 10, 7, 59, 59));
    p.tickAt(at(2023, 5, 10, 8, 0, 0));
    p.tickAt(at(2023, 5, 10, 8, 0, 5));
    EXPECT_EQ(p.sentence(), u"Jana Nováková|má dnes|NARODENINY"_s);
    EXPECT_EQ(p.narod().waitingCount(), 1);
    p.okAndNext();
    EXPECT_TRUE(p.shown());
    EXPECT_EQ(p.sentence(), u"Ján Kováč|má dnes|NARODENINY"_s);
    EXPECT_FALSE(p.app->Form1->isEnabled());
    p.okAndNext();
    EXPECT_FALSE(p.shown());
    EXPECT_TRUE(p.app->Form1->isEnabled());
}

TEST(Announcement, RowsTheEditorNeverWritesAreSkippedQuietly) {
    Record broken = af::person(u"Chybný"_s, u""_s);
    broken.dni = u"x"_s;
    broken.v1 = u"9"_s;
    broken.meniny = u"1"_s;
    broken.men = u""_s;
    broken.c2 = u""_s;
    Record good = af::person(u"Jana"_s, u"Nováková"_s);
    good.v1 = u"0"_s;
    Program p({broken, good}, at(2023, 5, 10, 7, 59, 59));
    p.tickAt(at(2023, 5, 10, 8, 0, 0));
    EXPECT_TRUE(p.tp.dialogs.shown.isEmpty());
    EXPECT_EQ(p.sentence(), u"Jana Nováková|má dnes|NARODENINY"_s);
}

TEST(Announcement, AfterStartWhateverTheTimeOnlyWhenMarked) {
    Record r = af::person(u"Jana"_s, u"Nováková"_s);
    r.v1 = u"0"_s;
    r.c1 = u"23:00:00"_s;
    r.postart = u"1"_s;
    {
        Program p({r}, at(2023, 5, 10, 10, 15, 0));
        ASSERT_TRUE(p.shown());
        EXPECT_EQ(p.sentence(), u"Jana Nováková|má dnes|NARODENINY"_s);
        EXPECT_FALSE(p.app->Form1->MinimizeAllowed);
    }
    {
        Program p({r}, at(2023, 5, 11, 10, 15, 0));
        EXPECT_FALSE(p.shown());
    }
    r.postart = u"0"_s;
    {
        Program p({r}, at(2023, 5, 10, 10, 15, 0));
        EXPECT_FALSE(p.shown());
    }
    Record n = af::person(u"Ján"_s, u"Kováč"_s);
    n.men = u"24.6"_s;
    n.v2 = u"2"_s;
    n.meniny = u"1"_s;
    n.postart = u"1"_s;
    {
        Program p({n}, at(2023, 6, 17, 6, 0, 0));
        EXPECT_EQ(p.sentence(), u"Ján Kováč|má o týždeň|MENINY"_s);
    }
}

TEST(Announcement, TheWindowIsBlackFramelessOnTopAndCentred) {
    Record r = af::person(u"Jana"_s, u"Nováková"_s);
    r.v1 = u"0"_s;
    Program p({r}, at(2023, 5, 10, 7, 59, 59));
    p.tickAt(at(2023, 5, 10, 8, 0, 0));
    Tnarod& w = p.narod();
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.size(), QSize(304, 219));
    EXPECT_EQ(w.pos(), QPoint((1024 - 304) / 2, (768 - 219) / 2));
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(w.Label1->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    EXPECT_EQ(w.Label3->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(w.SpeedButton1->geometry(), QRect(112, 184, 81, 25));
}

}  // namespace

namespace {

// Whether the label shows its whole text: every word within the width, every line within the
// height, at the label's font.
bool readWhole(const QLabel& label) {
    const QRect room = label.contentsRect();
    const QRect needed =
        QFontMetrics(label.font())
            .boundingRect(room, Qt::TextWordWrap | label.alignment(), label.text());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

TEST(Announcement, ALongNameWrapsOrShrinksToBeReadWhole) {
    Record longName = af::person(u"Maximiliána"_s, u"Hohenzollernová-Szentgyörgyiová"_s);
    Record shortName = af::person(u"Eva"_s, u"Malá"_s);
    for (Record* r : {&longName, &shortName}) {
        r->v1 = u"0"_s;
        r->c1 = u"08:00:00"_s;
    }
    shortName.c1 = u"08:00:01"_s;
    Program p({longName, shortName}, at(2023, 5, 10, 7, 59, 59));
    p.tickAt(at(2023, 5, 10, 8, 0, 0));
    const QLabel& name = *p.narod().Label1;
    EXPECT_EQ(name.text(), u"Maximiliána Hohenzollernová-Szentgyörgyiová"_s);
    EXPECT_TRUE(readWhole(name)) << name.font().pixelSize();
    EXPECT_LT(name.font().pixelSize(), 24);
    EXPECT_TRUE(name.font().bold());
    // The next announcement of a short name is as large as designed again.
    p.tickAt(at(2023, 5, 10, 8, 0, 1));
    p.okAndNext();
    EXPECT_EQ(name.text(), u"Eva Malá"_s);
    EXPECT_EQ(name.font().pixelSize(), 24);
    EXPECT_TRUE(readWhole(name));
}

}  // namespace
