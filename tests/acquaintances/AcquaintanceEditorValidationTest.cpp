#include "AcquaintanceEditorSession.h"
#include "platform/gui/RecordList.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace af = acquaintancefiles;
namespace tx = editortexts;
using Record = AcquaintanceTable::Record;
using Kind = FakeDialogs::Kind;
using Session = AcquaintanceEditorSession;

namespace {

// --- OK's checks, in their order ---

struct Refusal {
    const char* name;
    std::function<void(Session&)> fill;
    QString message;
    QWidget* (*focus)(Tmozn_sviat&);
};

QWidget* nameBox(Tmozn_sviat& e) { return e.mena; }
QWidget* birthdayTime(Tmozn_sviat& e) { return e.Edit2; }
QWidget* nameDayTime(Tmozn_sviat& e) { return e.Edit3; }

// Each case also breaks every later check, so only the first failing one may speak.
const Refusal refusals[] = {
    {"the placeholder name",
     [](Session& s) {
         s.editor().priez->setText(u"Malá"_s);
         s.editor().CheckBox1->setChecked(true);
         s.editor().CheckBox3->setChecked(true);
     },
     tx::noNameChosen, nameBox},
    {"no birthday time",
     [](Session& s) {
         s.typeName(u"Jana"_s);
         s.editor().priez->setText(u"Malá"_s);
         s.editor().CheckBox1->setChecked(true);
         s.editor().CheckBox3->setChecked(true);
     },
     tx::noTime, birthdayTime},
    // Before the birthday time is read: "25:00" is not reported yet.
    {"no name-day time while the name day is announced",
     [](Session& s) {
         s.typeName(u"Kevin"_s);
         s.editor().Edit2->setText(u"25:00"_s);
         s.editor().CheckBox1->setChecked(true);
         s.editor().CheckBox3->setChecked(true);
     },
     tx::noTime, nameDayTime},
    {"a birthday time that is no time",
     [](Session& s) {
         s.typeName(u"Jana"_s);
         s.editor().Edit2->setText(u"8"_s);
         s.editor().Edit3->setText(u"ab"_s);
         s.editor().CheckBox3->setChecked(true);
     },
     tx::badTime, birthdayTime},
    // Read although the name day is not announced, and the name lacks one.
    {"a name-day time that is no time",
     [](Session& s) {
         s.typeName(u"Kevin"_s);
         s.editor().Edit2->setText(u"7:30"_s);
         s.editor().Edit3->setText(u"8:60"_s);
         s.editor().CheckBox3->setChecked(true);
     },
     tx::badTime, nameDayTime},
};

TEST(AcquaintanceEditorCheck, TheFirstFailingCheckSpeaksMovesTheFocusAndClearsNothing) {
    for (const Refusal& c : refusals) {
        SCOPED_TRACE(c.name);
        Session s;
        s.openAdd();
        Tmozn_sviat& e = s.editor();
        c.fill(s);
        const QString name = e.mena->currentText();
        const QString surname = e.priez->text();
        const QString time = e.Edit2->text();
        QWidget* focusAtMessage = nullptr;
        s.tp.dialogs.whileShown = [&](const FakeDialogs::Shown&) {
            focusAtMessage = e.focusWidget();
        };

        s.ok();

        ASSERT_EQ(s.tp.dialogs.shown.size(), 1) << s.tp.dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(s.tp.dialogs.shown.at(0).kind, Kind::Plain);
        EXPECT_EQ(s.tp.dialogs.shown.at(0).text, c.message);
        QWidget* field = c.focus(e);
        QLineEdit* edit = field == e.mena ? e.mena->lineEdit() : static_cast<QLineEdit*>(field);
        EXPECT_EQ(e.focusWidget(), field);
        EXPECT_EQ(edit->selectedText(), edit->text());
        EXPECT_FALSE(field->isHidden());
        EXPECT_TRUE(field->isEnabled());
        // The name-day time takes the focus before its bad time is reported.
        if (field == e.Edit3 && c.message == tx::badTime) {
            EXPECT_EQ(focusAtMessage, e.Edit3);
        }
        EXPECT_EQ(e.mena->currentText(), name);
        EXPECT_EQ(e.priez->text(), surname);
        EXPECT_EQ(e.Edit2->text().isEmpty(), time.isEmpty());
        EXPECT_EQ(s.table().count(), 0);
        EXPECT_TRUE(e.isVisible());
    }
}

TEST(AcquaintanceEditorCheck, ATimeThatReadsIsShownNormalisedWhenALaterCheckRefuses) {
    Session s;
    s.openAdd();
    Tmozn_sviat& e = s.editor();
    s.typeName(u"Jana"_s);
    e.Edit2->setText(u"8:5"_s);
    e.Edit3->setText(u"25:00"_s);
    s.ok();
    EXPECT_EQ(s.tp.dialogs.texts(), QStringList{tx::badTime});
    EXPECT_EQ(e.Edit2->text(), u"08:05:00"_s);
    EXPECT_EQ(e.Edit3->text(), u"25:00"_s);
}

TEST(AcquaintanceEditorCheck, ASoundTickedWithoutAFileOpensTheDialogAndNeedsAnotherOk) {
    Session s;
    s.openAdd();
    Tmozn_sviat& e = s.editor();
    s.typeName(u"Jana"_s);
    e.Edit2->setText(u"8:00"_s);
    e.CheckBox3->setChecked(true);
    s.tp.dialogs.openFileAnswers = {u"/z/a.wav"_s};

    s.ok();
    EXPECT_EQ(s.tp.dialogs.texts(), (QStringList{tx::noSound, tx::wavFilter}));
    EXPECT_EQ(e.Label10->text(), u"/z/a.wav"_s);
    EXPECT_EQ(s.table().count(), 0);
    EXPECT_TRUE(e.isVisible());

    s.ok();
    ASSERT_EQ(s.table().count(), 1);
    EXPECT_EQ(s.table().cest.value(0), u"/z/a.wav"_s);
    EXPECT_EQ(s.table().zvk.value(0), u"1"_s);
}

// --- values the column files cannot hold ---

TEST(AcquaintanceEditorStorable, APastedLineBreakBecomesABlank) {
    Session s;
    s.openAdd();
    Tmozn_sviat& e = s.editor();
    e.mena->lineEdit()->selectAll();
    e.mena->lineEdit()->insert(u"Mária\r\nTerézia"_s);
    e.priez->insert(u"Nová\nková\u2028"_s);
    EXPECT_EQ(e.mena->currentText(), u"Mária Terézia"_s);
    EXPECT_EQ(e.priez->text(), u"Nová ková "_s);
    EXPECT_EQ(e.Label2->text(), tx::notInCalendar);
    e.Edit2->setText(u"8:00"_s);
    s.ok();
    ASSERT_EQ(s.table().count(), 1);
    EXPECT_EQ(s.table().mena.value(0), u"Mária Terézia"_s);
    EXPECT_EQ(s.table().priezviska.value(0), u"Nová ková "_s);
}

TEST(AcquaintanceEditorStorable, ACharacterTheCodePageLacksIsRefusedNamingTheField) {
    const struct {
        const char16_t* name;
        const char16_t* surname;
        const char16_t* message;
        bool nameFocused;
    } cases[] = {
        {u"漢", u"Malá", u"Meno obsahuje znaky, ktoré sa nedajú uložiť: „漢“.", true},
        {u"Jana", u"Nagy 😀 ж 😀", u"Priezvisko obsahuje znaky, ktoré sa nedajú uložiť: „😀“, „ж“.",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.message).toStdString());
        Session s;
        s.openAdd();
        Tmozn_sviat& e = s.editor();
        s.typeName(QString::fromUtf16(c.name));
        e.priez->setText(QString::fromUtf16(c.surname));
        e.Edit2->setText(u"8:00"_s);
        s.ok();
        EXPECT_EQ(s.tp.dialogs.texts(), QStringList{QString::fromUtf16(c.message)});
        EXPECT_EQ(e.focusWidget(),
                  c.nameFocused ? static_cast<QWidget*>(e.mena) : static_cast<QWidget*>(e.priez));
        EXPECT_EQ(e.mena->currentText(), QString::fromUtf16(c.name));
        EXPECT_EQ(e.priez->text(), QString::fromUtf16(c.surname));
        EXPECT_EQ(s.table().count(), 0);
        EXPECT_TRUE(e.isVisible());
    }
}

TEST(AcquaintanceEditorStorable, CentralEuropeanLettersAndTheEuroAreStoredAsTyped) {
    Session s;
    s.openAdd();
    s.typeName(u"Győző"_s);
    s.editor().priez->setText(u"Ďurčanská-Öllős 5 €"_s);
    s.editor().Edit2->setText(u"8:00"_s);
    s.ok();
    ASSERT_EQ(s.table().count(), 1);
    EXPECT_EQ(s.table().mena.value(0), u"Győző"_s);
    EXPECT_EQ(s.table().priezviska.value(0), u"Ďurčanská-Öllős 5 €"_s);
}

// A desktop whose AM/PM markers lie outside the code page: the clock text could not be stored and
// would never equal the tick's text again.
TEST(AcquaintanceEditorStorable, AClockTextTheFilesCannotHoldIsRefused) {
    Session s;
    s.tp.timeFormat = TimeFormat(u"%I:%M:%S %p"_s, QLatin1Char(':'), u"上午"_s, u"下午"_s);
    s.openAdd();
    s.typeName(u"Jana"_s);
    s.editor().Edit2->setText(u"14:00"_s);
    s.ok();
    ASSERT_EQ(s.tp.dialogs.texts().size(), 1);
    EXPECT_TRUE(s.tp.dialogs.texts().first().startsWith(
        u"Čas „02:00:00 下午“ obsahuje znaky, ktoré sa nedajú uložiť: „下“, „午“."_s))
        << s.tp.dialogs.texts().first().toStdString();
    EXPECT_EQ(s.editor().focusWidget(), s.editor().Edit2);
    EXPECT_EQ(s.table().count(), 0);
}

// --- what the files may hold that no editor writes ---

TEST(AcquaintanceEditorEdit, StoredNumbersThatStandForNoEntryLeaveTheirListsAsTheyWere) {
    Record good = af::person(u"Jana"_s, u"Malá"_s);  // 10 May, a week ahead
    good.v2 = u"1"_s;
    Record bad = af::person(u"Ján"_s, u"Kováč"_s);
    bad.dni = u"40"_s;
    bad.mesiace = u"x"_s;
    bad.v1 = u"9"_s;
    bad.v2 = u"-1"_s;
    Record april31 = af::person(u"Ema"_s, u"Veľká"_s);
    april31.dni = u"31"_s;
    april31.mesiace = u"4"_s;
    Session s({good, bad, april31});
    s.openEdit(0);
    s.editor().Button2Click();

    s.openEdit(1);
    Tmozn_sviat& e = s.editor();
    EXPECT_TRUE(e.isVisible());
    EXPECT_TRUE(s.tp.dialogs.shown.isEmpty()) << s.tp.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(e.ComboBox3->currentText(), u"máj"_s);
    EXPECT_EQ(e.ComboBox2->currentText(), u"10"_s);
    EXPECT_EQ(e.ComboBox5->currentText(), u"Týždeň vopred"_s);
    EXPECT_EQ(e.ComboBox6->currentText(), u"Deň vopred"_s);
    EXPECT_EQ(e.mena->currentText(), u"Ján"_s);
    s.ok();
    EXPECT_EQ(s.table().dni.value(1), u"10"_s);
    EXPECT_EQ(s.table().mesiace.value(1), u"5"_s);
    EXPECT_EQ(s.table().v1.value(1), u"2"_s);
    EXPECT_EQ(s.table().v2.value(1), u"1"_s);

    // 31 April: the month is taken, the day the list cannot offer is not.
    s.openEdit(2);
    EXPECT_EQ(e.ComboBox3->currentText(), u"apríl"_s);
    EXPECT_EQ(e.ComboBox2->currentText(), u"10"_s);
}

TEST(AcquaintanceEditorEdit, AnEmptySoundPathShowsThePlaceholder) {
    Record r = af::person(u"Jana"_s, u"Malá"_s);
    r.cest = QString();
    r.zvk = u"1"_s;
    Session s({r});
    s.openEdit(0);
    EXPECT_EQ(s.editor().Label10->text(), u"Žiaden zvuk nie je načítaný"_s);
    s.tp.dialogs.openFileAnswers = {QString()};
    s.ok();
    EXPECT_EQ(s.tp.dialogs.texts(), (QStringList{tx::noSound, tx::wavFilter}));
    EXPECT_EQ(s.table().zvk.value(0), u"1"_s);
    EXPECT_EQ(s.table().cest.value(0), QString());
}

// The tray's delete-all while the editor is open.
TEST(AcquaintanceEditorEdit, APersonRemovedMeanwhileIsRefusedAndTheEditorStays) {
    Session s({af::person(u"Jana"_s, u"Malá"_s)});
    s.openEdit(0);
    s.tp.dialogs.confirmAnswers = {true};
    s.app->Form1->Vymazavetkysviatky1Click();
    ASSERT_EQ(s.table().count(), 0);
    s.tp.dialogs.clear();
    s.editor().priez->setText(u"Malá-Nová"_s);

    s.ok();

    EXPECT_EQ(
        s.tp.dialogs.texts(Kind::Information),
        QStringList{u"Upravovaná osoba medzitým zo zoznamu zmizla, zmeny sa nedajú uložiť."_s});
    EXPECT_EQ(s.table().count(), 0);
    EXPECT_EQ(s.table().men.size(), 0);
    EXPECT_EQ(s.list().ListBox1->count(), 0);
    EXPECT_TRUE(s.editor().isVisible());
    EXPECT_EQ(s.editor().priez->text(), u"Malá-Nová"_s);
    s.editor().Button2Click();
    EXPECT_TRUE(s.list().isEnabled());
}

// --- the sound preview ---

TEST(AcquaintanceEditorSound, PreviewPlaysTheChosenFileOnTheSharedPlayer) {
    Session s;
    s.openAdd();
    s.editor().CheckBox3->setChecked(true);
    s.editor().Label10->setText(u"/z/zvon.wav"_s);
    s.editor().Button4->click();
    EXPECT_EQ(s.tp.mediaPlayer.commands,
              (QStringList{u"close"_s, u"file:/z/zvon.wav"_s, u"open"_s, u"play"_s}));
}

TEST(AcquaintanceEditorSound, PreviewWithoutAFileAsksForOne) {
    Session s;
    s.openAdd();
    s.editor().CheckBox3->setChecked(true);
    s.tp.dialogs.openFileAnswers = {u"/z/novy.wav"_s};
    s.editor().Button4->click();
    EXPECT_EQ(s.tp.dialogs.texts(), (QStringList{tx::noSound, tx::wavFilter}));
    EXPECT_EQ(s.editor().Label10->text(), u"/z/novy.wav"_s);
    EXPECT_TRUE(s.tp.mediaPlayer.commands.isEmpty());
}

TEST(AcquaintanceEditorSound, AFileThatCannotBeOpenedIsReportedOnceAndTheEditorGoesOn) {
    Session s;
    s.openAdd();
    Tmozn_sviat& e = s.editor();
    s.typeName(u"Jana"_s);
    e.Edit2->setText(u"8:00"_s);
    e.CheckBox3->setChecked(true);
    e.Label10->setText(u"/z/pokazeny.wav"_s);
    s.tp.mediaPlayer.failing.insert(u"/z/pokazeny.wav"_s);

    e.Button4->click();

    ASSERT_EQ(s.tp.dialogs.shown.size(), 1);
    EXPECT_EQ(s.tp.dialogs.shown.at(0).kind, Kind::Error);
    EXPECT_TRUE(s.tp.dialogs.shown.at(0).text.contains(u"/z/pokazeny.wav"_s));
    EXPECT_FALSE(s.tp.mediaPlayer.isOpen());
    EXPECT_TRUE(e.isVisible());
    e.Button1->click();
    EXPECT_EQ(s.table().cest.value(0), u"/z/pokazeny.wav"_s);
}

TEST(AcquaintanceEditorSound, AChosenPathTheFilesCannotHoldIsRefusedInTheDialog) {
    Session s;
    s.openAdd();
    s.editor().CheckBox3->setChecked(true);
    s.editor().Label10->setText(u"/z/dobry.wav"_s);
    s.tp.dialogs.openFileAnswers = {u"/hudba/日本.wav"_s};
    s.editor().Button3->click();
    EXPECT_EQ(s.editor().Label10->text(), u"/z/dobry.wav"_s);
    ASSERT_EQ(s.tp.dialogs.texts(Kind::Information).size(), 1);
    EXPECT_TRUE(
        s.tp.dialogs.texts(Kind::Information)
            .first()
            .startsWith(u"Cesta k zvuku obsahuje znaky, ktoré sa nedajú uložiť: „日“, „本“."_s));
}

// --- the autostart question ---

TEST(AcquaintanceEditorAutostart, AfterStartAsksOnlyWhileAutostartIsOff) {
    const struct {
        const char* name;
        bool autostartOn;
        bool yes;
        bool asked;
        bool checked;
    } cases[] = {
        {"off, Yes", false, true, true, true},
        {"off, No", false, false, true, false},
        {"already on", true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.app->nastavenia->TCHstart->setChecked(c.autostartOn);
        s.openAdd();
        s.tp.dialogs.clear();
        s.tp.dialogs.confirmAnswers = {c.yes};

        s.editor().CheckBox2->setChecked(true);

        EXPECT_EQ(s.tp.dialogs.texts(Kind::Confirm),
                  c.asked ? QStringList{tx::autostartQuestion} : QStringList());
        EXPECT_EQ(s.editor().CheckBox2->isChecked(), c.checked);
        EXPECT_EQ(s.app->nastavenia->TCHstart->isChecked(), c.checked);
        EXPECT_EQ(s.tp.registry.valueExists(regkeys::run, regkeys::runValue), c.checked);
        // Unchecking asks nothing.
        s.tp.dialogs.clear();
        s.editor().CheckBox2->setChecked(false);
        EXPECT_TRUE(s.tp.dialogs.shown.isEmpty());
    }
}

TEST(AcquaintanceEditorAutostart, EditingAnAfterStartPersonAsksBeforeTheEditorShows) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        Record r = af::person(u"Jana"_s, u"Malá"_s);
        r.postart = u"1"_s;
        Session s({r});
        s.tp.dialogs.confirmAnswers = {yes};
        bool shownAtQuestion = true;
        s.tp.dialogs.whileShown = [&](const FakeDialogs::Shown&) {
            shownAtQuestion = s.editor().isVisible();
        };

        s.openEdit(0);

        EXPECT_EQ(s.tp.dialogs.texts(Kind::Confirm), QStringList{tx::autostartQuestion});
        EXPECT_FALSE(shownAtQuestion);
        EXPECT_TRUE(s.editor().isVisible());
        EXPECT_EQ(s.editor().CheckBox2->isChecked(), yes);
        s.ok();
        EXPECT_EQ(s.table().postart.value(0), yes ? u"1"_s : u"0"_s);
        EXPECT_EQ(s.tp.registry.valueExists(regkeys::run, regkeys::runValue), yes);
    }
}

// --- the time fields ---

TEST(AcquaintanceEditorTime, TheFieldsHoldTheLongestClockTextAndAStoredLongerOneWhole) {
    Session s;
    s.openAdd();
    EXPECT_EQ(s.editor().Edit2->maxLength(), 8);
    EXPECT_EQ(s.editor().Edit3->maxLength(), 8);
    s.editor().Button2Click();

    Record r = af::person(u"Jana"_s, u"Malá"_s);
    r.c1 = u"02:30:00 PM"_s;
    s.table().append(r);
    s.list().refreshList();
    s.tp.timeFormat = TimeFormat(u"%I:%M:%S %p"_s, QLatin1Char(':'), u"AM"_s, u"popoludní"_s);
    s.openAdd();
    EXPECT_EQ(s.editor().Edit2->maxLength(), 18);
    s.editor().Button2Click();

    s.tp.timeFormat = TimeFormat(u"%H:%M:%S"_s, QLatin1Char(':'), u"AM"_s, u"PM"_s);
    s.openEdit(0);
    EXPECT_EQ(s.editor().Edit2->text(), u"02:30:00 PM"_s);
    s.ok();
    EXPECT_EQ(s.table().c1.value(0), u"14:30:00"_s);
}

}  // namespace
