#include "EditorSession.h"
#include "platform/gui/RecordList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

using Kind = FakeDialogs::Kind;
using Record = ReminderTable::Record;

// What an untouched editor in add mode stores for a reminder text.
Record defaults(const QString& text = QStringLiteral(u"Zavolať mame")) {
    Record r;
    r.poz = text;
    r.c = QStringList{QString(), QString(), QString(), QString()};
    r.aktivne = QStringLiteral("0");
    r.vyber = QStringLiteral("0");
    r.d = QStringLiteral("2");
    r.d_m = QStringLiteral("0");
    r.m = QStringLiteral("0");
    r.vt = QStringLiteral(u"týždeň");
    r.zvuk = QStringLiteral("0");
    r.ps = QStringLiteral("0");
    r.cesty = placeholder;
    return r;
}

Record other() {
    Record r = defaults(QStringLiteral(u"Iná pripomienka"));
    r.vyber = QStringLiteral("1");
    r.aktivne = QStringLiteral("1");
    r.c[0] = QStringLiteral("06:00:00");
    return r;
}

// Chooses a month as the user does: the position changes and the day list follows.
void chooseMonth(Tmozn& e, int month) {
    e.ComboBox1->setCurrentIndex(month);
    emit e.ComboBox1->activated(month);
}

struct KindCase {
    const char* name;
    std::function<void(EditorSession&)> fill;
    std::function<void(Record&)> expect;
};

const KindCase kindCases[] = {
    {"inactive", [](EditorSession&) {}, [](Record&) {}},
    {"every day",
     [](EditorSession& s) {
         s.editor().RadioButton1->setChecked(true);
         s.editor().casy1->setText(QStringLiteral("8:30"));
     },
     [](Record& r) {
         r.vyber = QStringLiteral("1");
         r.aktivne = QStringLiteral("1");
         r.c[0] = QStringLiteral("08:30:00");
     }},
    {"Sunday",
     [](EditorSession& s) {
         s.editor().RadioButton2->setChecked(true);
         s.editor().dni->setCurrentIndex(6);
         s.editor().casy2->setText(QStringLiteral("18:05:07"));
     },
     [](Record& r) {
         r.vyber = QStringLiteral("2");
         r.aktivne = QStringLiteral("1");
         r.d = QStringLiteral("1");
         r.c[1] = QStringLiteral("18:05:07");
     }},
    {"Saturday",
     [](EditorSession& s) {
         s.editor().RadioButton2->setChecked(true);
         s.editor().dni->setCurrentIndex(5);
         s.editor().casy2->setText(QStringLiteral("7:00"));
     },
     [](Record& r) {
         r.vyber = QStringLiteral("2");
         r.aktivne = QStringLiteral("1");
         r.d = QStringLiteral("7");
         r.c[1] = QStringLiteral("07:00:00");
     }},
    {"29 February",
     [](EditorSession& s) {
         s.editor().RadioButton3->setChecked(true);
         chooseMonth(s.editor(), 1);
         s.editor().ComboBox2->setCurrentIndex(28);
         s.editor().casy3->setText(QStringLiteral("23:59"));
     },
     [](Record& r) {
         r.vyber = QStringLiteral("3");
         r.aktivne = QStringLiteral("1");
         r.d_m = QStringLiteral("28");
         r.m = QStringLiteral("1");
         r.c[2] = QStringLiteral("23:59:00");
     }},
    {"31 December",
     [](EditorSession& s) {
         s.editor().RadioButton3->setChecked(true);
         chooseMonth(s.editor(), 11);
         s.editor().ComboBox2->setCurrentIndex(30);
         s.editor().casy3->setText(QStringLiteral("12:00:00"));
     },
     [](Record& r) {
         r.vyber = QStringLiteral("3");
         r.aktivne = QStringLiteral("1");
         r.d_m = QStringLiteral("30");
         r.m = QStringLiteral("11");
         r.c[2] = QStringLiteral("12:00:00");
     }},
    {"weekend",
     [](EditorSession& s) {
         s.editor().RadioButton5->setChecked(true);
         s.editor().ComboBox3->setCurrentIndex(1);
         s.editor().casy4->setText(QStringLiteral("0:00"));
     },
     [](Record& r) {
         r.vyber = QStringLiteral("4");
         r.aktivne = QStringLiteral("1");
         r.vt = QStringLiteral(u"víkend");
         r.c[3] = QStringLiteral("00:00:00");
     }},
    {"sound and after start",
     [](EditorSession& s) {
         s.app->nastavenia->TCHstart->setChecked(true);
         s.editor().RadioButton1->setChecked(true);
         s.editor().casy1->setText(QStringLiteral("6:00"));
         s.editor().CheckBox1->setChecked(true);
         s.tp.dialogs.openFileAnswers = {QStringLiteral(u"/hudba/budík ráno.wav")};
         s.editor().Button3Click();
         s.editor().postarte->setChecked(true);
     },
     [](Record& r) {
         r.vyber = QStringLiteral("1");
         r.aktivne = QStringLiteral("1");
         r.c[0] = QStringLiteral("06:00:00");
         r.zvuk = QStringLiteral("1");
         r.cesty = QStringLiteral(u"/hudba/budík ráno.wav");
         r.ps = QStringLiteral("1");
     }},
    {"inactive keeps a sound and the other kinds' times",
     [](EditorSession& s) {
         s.editor().casy1->setText(QStringLiteral("9:5"));
         s.editor().casy4->setText(QStringLiteral("10:00"));
         s.editor().CheckBox1->setChecked(true);
         s.tp.dialogs.openFileAnswers = {QStringLiteral("/z/gong.wav")};
         s.editor().Button3Click();
     },
     [](Record& r) {
         r.c = QStringList{QStringLiteral("09:05:00"), QString(), QString(),
                           QStringLiteral("10:00:00")};
         r.zvuk = QStringLiteral("1");
         r.cesty = QStringLiteral("/z/gong.wav");
     }},
};

Record expected(const KindCase& c) {
    Record r = defaults();
    c.expect(r);
    return r;
}

TEST(EditorAdd, EachKindStoresTheMappedValuesAtTheEnd) {
    for (const KindCase& c : kindCases) {
        SCOPED_TRACE(c.name);
        EditorSession s;
        s.putRecord(other());
        s.openAdd();
        s.editor().poznamka->setText(QStringLiteral(u"Zavolať mame"));
        c.fill(s);

        s.editor().Button1Click();

        ASSERT_EQ(s.table().count(), 2);
        EXPECT_EQ(columns(s.table().record(0)), columns(other()));
        EXPECT_EQ(columns(s.table().record(1)), columns(expected(c)));
        EXPECT_EQ(s.table().c.size(), 8);
        EXPECT_FALSE(s.editor().isVisible());
        EXPECT_TRUE(s.list().isEnabled());
        ASSERT_EQ(s.list().ListBox1->count(), 2);
        EXPECT_EQ(s.list().ListBox1->text(1), QStringLiteral(u"Zavolať mame"));
        EXPECT_EQ(s.list().ListBox1->currentRow(), 1);
        EXPECT_TRUE(s.tp.dialogs.texts(Kind::Information).isEmpty());
    }
}

// Opening a stored record and pressing O&K gives it back unchanged: every control was filled from
// its column. Each case starts from a fresh editor, so nothing carries over from the add.
TEST(EditorEdit, EachKindComesBackUnchanged) {
    for (const KindCase& c : kindCases) {
        SCOPED_TRACE(c.name);
        EditorSession s;
        s.app->nastavenia->TCHstart->setChecked(true);
        const Record stored = expected(c);
        s.putRecord(other());
        s.putRecord(stored);
        s.putRecord(other());
        s.openEdit(2);
        EXPECT_EQ(s.editor().nadpis->text(), QStringLiteral(u"Pripomienka č. 2"));

        s.editor().Button1Click();

        ASSERT_EQ(s.table().count(), 3);
        EXPECT_EQ(columns(s.table().record(1)), columns(stored));
        EXPECT_EQ(columns(s.table().record(0)), columns(other()));
        EXPECT_EQ(columns(s.table().record(2)), columns(other()));
        EXPECT_EQ(s.list().ListBox1->currentRow(), 1);
        EXPECT_TRUE(s.list().isEnabled());
        EXPECT_TRUE(s.tp.dialogs.shown.isEmpty());
    }
}

TEST(EditorEdit, ShowsTheRecordInTheControls) {
    EditorSession s;
    Record r = defaults(QStringLiteral(u"Nedeľný obed"));
    r.vyber = QStringLiteral("2");
    r.aktivne = QStringLiteral("1");
    r.d = QStringLiteral("1");
    r.c = QStringList{QStringLiteral("01:00:00"), QStringLiteral("12:30:00"), QString(),
                      QStringLiteral("04:00:00")};
    r.vt = QStringLiteral(u"víkend");
    r.zvuk = QStringLiteral("1");
    r.cesty = QStringLiteral("/z/obed.wav");
    s.putRecord(r);
    s.openEdit(1);

    Tmozn& e = s.editor();
    EXPECT_TRUE(e.RadioButton2->isChecked());
    EXPECT_EQ(e.dni->currentText(), QStringLiteral(u"Nedeľa"));
    EXPECT_EQ(e.casy1->text(), QStringLiteral("01:00:00"));
    EXPECT_EQ(e.casy2->text(), QStringLiteral("12:30:00"));
    EXPECT_EQ(e.casy3->text(), QString());
    EXPECT_EQ(e.casy4->text(), QStringLiteral("04:00:00"));
    EXPECT_EQ(e.ComboBox3->currentText(), QStringLiteral(u"víkend"));
    EXPECT_TRUE(e.CheckBox1->isChecked());
    EXPECT_TRUE(e.Button3->isEnabled());
    EXPECT_EQ(e.Label9->text(), QStringLiteral("/z/obed.wav"));
    EXPECT_EQ(e.poznamka->text(), QStringLiteral(u"Nedeľný obed"));
    EXPECT_TRUE(e.dni->isEnabled());
    EXPECT_FALSE(e.casy1->isEnabled());
}

TEST(EditorEdit, ChangesOnlyTheEditedRecordAndKeepsTheSelection) {
    EditorSession s;
    s.putRecord(other());
    s.putRecord(other());
    s.openEdit(1);
    s.editor().poznamka->setText(QStringLiteral(u"Zmenená"));
    s.editor().RadioButton5->setChecked(true);
    s.editor().casy4->setText(QStringLiteral("7:15"));

    s.editor().Button1Click();

    Record changed = other();
    changed.poz = QStringLiteral(u"Zmenená");
    changed.vyber = QStringLiteral("4");
    changed.c[3] = QStringLiteral("07:15:00");
    EXPECT_EQ(columns(s.table().record(0)), columns(changed));
    EXPECT_EQ(columns(s.table().record(1)), columns(other()));
    EXPECT_EQ(s.list().ListBox1->text(0), QStringLiteral(u"Zmenená"));
    EXPECT_EQ(s.list().ListBox1->currentRow(), 0);
}

TEST(EditorEdit, EmptySoundPathShowsThePlaceholderWithoutDotsAndStoresIt) {
    EditorSession s;
    Record r = other();
    r.cesty = QString();
    s.putRecord(r);
    s.openEdit(1);
    EXPECT_EQ(s.editor().Label9->text(), QStringLiteral(u"Žiaden zvuk nie je načítaný"));

    s.editor().Button1Click();
    EXPECT_EQ(s.table().cesty.value(0), QStringLiteral(u"Žiaden zvuk nie je načítaný"));
}

// Values no editor writes: the controls they would set keep what they showed, the day and month
// show no selection, and the editor still opens without an error.
TEST(EditorEdit, UnknownValuesLeaveTheirControlsAlone) {
    EditorSession s;
    s.openAdd();
    s.editor().RadioButton1->setChecked(true);
    s.editor().dni->setCurrentIndex(3);
    s.editor().Button2Click();

    Record r = other();
    r.vyber = QStringLiteral("7");
    r.d = QStringLiteral("9");
    r.m = QStringLiteral("x");
    r.d_m = QStringLiteral("40");
    s.putRecord(r);
    s.openEdit(1);

    EXPECT_TRUE(s.editor().RadioButton1->isChecked());
    EXPECT_EQ(s.editor().dni->currentIndex(), 3);
    EXPECT_EQ(s.editor().ComboBox1->currentIndex(), -1);
    EXPECT_EQ(s.editor().ComboBox2->currentIndex(), -1);
    EXPECT_TRUE(s.tp.dialogs.texts(Kind::Error).isEmpty());
}

TEST(EditorEdit, ALongerStoredTextIsNotCut) {
    EditorSession s;
    Record r = other();
    r.poz = QString(150, u'x');
    s.putRecord(r);
    s.openEdit(1);
    s.editor().Button1Click();
    EXPECT_EQ(s.table().poz.value(0), r.poz);

    s.openAdd();
    s.editor().poznamka->insert(QString(150, u'y'));
    EXPECT_EQ(s.editor().poznamka->text(), QString(140, u'y'));
}

TEST(EditorEdit, AddModeAfterEditResetsTheListedControls) {
    EditorSession s;
    s.app->nastavenia->TCHstart->setChecked(true);
    Record r = expected(kindCases[7]);  // sound and after start
    s.putRecord(r);
    s.openEdit(1);
    s.editor().Button2Click();

    s.openAdd();
    Tmozn& e = s.editor();
    EXPECT_EQ(e.nadpis->text(), QStringLiteral(u"Pridať pripomienku"));
    EXPECT_EQ(e.poznamka->text(), QString());
    EXPECT_TRUE(e.RadioButton4->isChecked());
    EXPECT_FALSE(e.casy1->isEnabled());
    for (QLineEdit* f : {e.casy1, e.casy2, e.casy3, e.casy4}) EXPECT_EQ(f->text(), QString());
    EXPECT_FALSE(e.CheckBox1->isChecked());
    EXPECT_FALSE(e.Button3->isEnabled());
    EXPECT_EQ(e.Label9->text(), placeholder);
    EXPECT_FALSE(e.postarte->isChecked());
    EXPECT_FALSE(e.postarte->isEnabled());
}

TEST(EditorCancel, LeavesTheRecordAsItWasAfterAFailedValidation) {
    EditorSession s;
    s.putRecord(other());
    s.openEdit(1);
    s.editor().poznamka->setText(QStringLiteral(" "));
    s.editor().casy1->clear();
    s.editor().Button1Click();
    ASSERT_TRUE(s.editor().isVisible());

    s.editor().Button2Click();

    EXPECT_EQ(columns(s.table().record(0)), columns(other()));
    EXPECT_FALSE(s.editor().isVisible());
    EXPECT_TRUE(s.list().isEnabled());
}

TEST(EditorEdit, ARecordDeletedFromTheTrayMeanwhileIsRefusedAndTheEditorStays) {
    EditorSession s;
    s.putRecord(other());
    s.openEdit(1);
    s.tp.dialogs.confirmAnswers = {true};
    s.app->Form1->Vymazavtkypoznmky1Click();  // the tray's delete-all, while the editor is open
    ASSERT_EQ(s.table().count(), 0);
    s.tp.dialogs.clear();

    s.editor().Button1Click();

    EXPECT_EQ(s.table().count(), 0);
    EXPECT_EQ(s.table().c.size(), 0);
    EXPECT_EQ(s.tp.dialogs.texts(FakeDialogs::Kind::Information),
              QStringList{QStringLiteral(
                  u"Upravovaná pripomienka medzitým zo zoznamu zmizla, zmeny sa nedajú uložiť.")});
    EXPECT_TRUE(s.editor().isVisible());
}

// The editor is a dialog: Escape cancels, Enter confirms, and Enter in a time field checks it first
// as leaving it for O&K does.
TEST(EditorKeys, EscapeCancelsAndEnterConfirmsFromAnyField) {
    const struct {
        const char* name;
        const char* time;
        QLineEdit* (*target)(Tmozn&);
        int key;
        int stored;  // records afterwards
        QStringList messages;
        const char* storedTime;
    } cases[] = {
        {"Escape in the note",
         "8:30",
         [](Tmozn& e) { return e.poznamka; },
         Qt::Key_Escape,
         0,
         {},
         ""},
        {"Escape in a time field",
         "8:30",
         [](Tmozn& e) { return e.casy1; },
         Qt::Key_Escape,
         0,
         {},
         ""},
        {"Enter in the note",
         "8:30",
         [](Tmozn& e) { return e.poznamka; },
         Qt::Key_Return,
         1,
         {},
         "08:30:00"},
        {"Enter in a time field",
         "8:30",
         [](Tmozn& e) { return e.casy1; },
         Qt::Key_Enter,
         1,
         {},
         "08:30:00"},
        {"Enter on a wrong time",
         "25:00",
         [](Tmozn& e) { return e.casy1; },
         Qt::Key_Return,
         0,
         {badTime},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorSession s;
        s.openAdd();
        Tmozn& e = s.editor();
        e.poznamka->setText(QStringLiteral(u"Zavolať mame"));
        e.RadioButton1->setChecked(true);
        e.casy1->setText(QString::fromUtf8(c.time));
        QLineEdit* target = c.target(e);
        target->setFocus();

        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);

        EXPECT_EQ(s.table().count(), c.stored);
        EXPECT_EQ(s.tp.dialogs.texts(), c.messages);
        // Only the refused time keeps the editor open.
        EXPECT_EQ(e.isVisible(), !c.messages.isEmpty());
        if (c.stored) {
            EXPECT_EQ(s.table().record(0).c.value(0), QString::fromUtf8(c.storedTime));
        }
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(e.focusWidget(), e.casy1);
        }
    }
}

TEST(EditorCancel, TheCloseBoxEnablesTheListToo) {
    EditorSession s;
    s.openAdd();
    ASSERT_FALSE(s.list().isEnabled());
    EXPECT_TRUE(s.editor().closeForm());
    EXPECT_TRUE(s.list().isEnabled());
    EXPECT_EQ(s.table().count(), 0);
}

// Which controls each kind enables; everything else of the four schedule groups is disabled.
TEST(EditorKinds, TheSelectedKindEnablesExactlyItsGroup) {
    EditorSession s;
    s.openAdd();
    Tmozn& e = s.editor();
    const QList<QWidget*> group3{e.GroupBox3, e.Label6, e.casy1};
    const QList<QWidget*> group1{e.GroupBox1, e.Label1, e.dni, e.Label4, e.casy2};
    const QList<QWidget*> group2{e.GroupBox2, e.Label3, e.ComboBox2, e.Label2,
                                 e.ComboBox1, e.Label5, e.casy3};
    const QList<QWidget*> group4{e.GroupBox4, e.Label7, e.ComboBox3, e.Label8, e.casy4};
    const QList<QWidget*> all = group3 + group1 + group2 + group4;
    const struct {
        QRadioButton* button;
        QList<QWidget*> enabled;
    } cases[] = {
        {e.RadioButton1, group3}, {e.RadioButton2, group1}, {e.RadioButton3, group2},
        {e.RadioButton5, group4}, {e.RadioButton4, {}},     {e.RadioButton2, group1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->text().toStdString());
        c.button->setChecked(true);
        for (QWidget* w : all) EXPECT_EQ(w->isEnabled(), c.enabled.contains(w)) << w;
        EXPECT_EQ(e.postarte->isEnabled(), c.button != e.RadioButton4);
        EXPECT_TRUE(e.CheckBox1->isEnabled());
    }
}

// Every kind, whether or not it has named controls: choosing it enables its own time field and
// no other, O&K stores its number with its time on its own line of c, and editing the record
// chooses it again with the time back in its field.
TEST(EditorKinds, EveryKindIsStoredAndShownAgain) {
    const QString time = QStringLiteral("07:30:00");
    for (int n = 0; n <= int(lastReminderKind); ++n) {
        SCOPED_TRACE(n);
        const auto kind = ReminderKind(n);
        EditorSession s;
        s.openAdd();
        Tmozn& e = s.editor();
        e.poznamka->setText(QStringLiteral(u"Zavolať mame"));
        e.kindButton(kind)->setChecked(true);
        for (int other = 1; other <= timedKindCount; ++other)
            EXPECT_EQ(e.timeField(ReminderKind(other))->isEnabled(), other == n) << other;
        if (kind != ReminderKind::Inactive) e.timeField(kind)->setText(time);

        e.Button1Click();

        ASSERT_EQ(s.table().count(), 1);
        EXPECT_EQ(s.table().vyber.at(0), storedText(kind));
        ASSERT_EQ(s.table().c.size(), timedKindCount);
        for (int line = 0; line < timedKindCount; ++line)
            EXPECT_EQ(s.table().c.at(line), line == n - 1 ? time : QString()) << line;
        s.openEdit(1);
        EXPECT_TRUE(e.kindButton(kind)->isChecked());
        if (kind != ReminderKind::Inactive) {
            EXPECT_EQ(e.timeField(kind)->text(), time);
        }
    }
}

// The window makes room for every kind's box: they stand one below the other, above the sound
// group, and the buttons stay inside the window.
TEST(EditorKinds, EveryKindsBoxHasItsOwnPlace) {
    EditorSession s;
    Tmozn& e = s.editor();
    int bottom = e.RadioButton4->geometry().bottom();
    for (int n = 1; n <= timedKindCount; ++n) {
        const QRect box = e.timeField(ReminderKind(n))->parentWidget()->geometry();
        EXPECT_GT(box.top(), bottom) << n;
        bottom = box.bottom();
    }
    EXPECT_GT(e.GroupBox5->geometry().top(), bottom);
    EXPECT_TRUE(e.rect().contains(e.Button1->geometry())) << e.height();
}

TEST(EditorSound, TheTickEnablesTheSoundControlsAndKeepsTheCaption) {
    EditorSession s;
    s.openAdd();
    Tmozn& e = s.editor();
    e.Label9->setText(QStringLiteral("/a.wav"));
    for (bool on : {true, false, true}) {
        e.CheckBox1->setChecked(on);
        EXPECT_EQ(e.Label9->isEnabled(), on);
        EXPECT_EQ(e.Button3->isEnabled(), on);
        EXPECT_EQ(e.Button4->isEnabled(), on);
        EXPECT_EQ(e.Label9->text(), QStringLiteral("/a.wav"));
    }
}

TEST(EditorSound, ChoosingAFileSetsTheCaptionAndCancelKeepsIt) {
    EditorSession s;
    s.openAdd();
    s.tp.dialogs.openFileAnswers = {QStringLiteral("/z/prvy.wav"), QString()};
    s.editor().Button3Click();
    EXPECT_EQ(s.editor().Label9->text(), QStringLiteral("/z/prvy.wav"));
    s.editor().Button3Click();
    EXPECT_EQ(s.editor().Label9->text(), QStringLiteral("/z/prvy.wav"));
    EXPECT_EQ(s.tp.dialogs.texts(Kind::OpenFile), QStringList({wavFilter, wavFilter}));
}

TEST(EditorSound, PreviewPlaysTheChosenFileThroughTheSharedPlayer) {
    EditorSession s;
    s.openAdd();
    s.editor().CheckBox1->setChecked(true);
    s.editor().Label9->setText(QStringLiteral("/z/zvon.wav"));
    s.editor().Button4->click();
    EXPECT_EQ(s.tp.mediaPlayer.commands,
              QStringList({QStringLiteral("close"), QStringLiteral("file:/z/zvon.wav"),
                           QStringLiteral("open"), QStringLiteral("play")}));
    EXPECT_EQ(s.tp.mediaPlayer.plays, 1);
}

TEST(EditorSound, PreviewWithoutAFileAsksForOneAndPlaysNothing) {
    EditorSession s;
    s.openAdd();
    s.editor().CheckBox1->setChecked(true);
    s.tp.dialogs.openFileAnswers = {QStringLiteral("/z/novy.wav")};
    s.editor().Button4->click();
    EXPECT_EQ(s.tp.dialogs.texts(), QStringList({placeholder, wavFilter}));
    EXPECT_EQ(s.editor().Label9->text(), QStringLiteral("/z/novy.wav"));
    EXPECT_TRUE(s.tp.mediaPlayer.commands.isEmpty());
}

TEST(EditorSound, APreviewThatCannotPlayIsReportedAndTheEditorGoesOn) {
    EditorSession s;
    s.openAdd();
    s.editor().poznamka->setText(QStringLiteral(u"Zvonček"));
    s.editor().CheckBox1->setChecked(true);
    s.editor().Label9->setText(QStringLiteral("/z/pokazeny.wav"));
    s.tp.mediaPlayer.failing.insert(QStringLiteral("/z/pokazeny.wav"));

    s.editor().Button4->click();

    ASSERT_EQ(s.tp.dialogs.texts(Kind::Error).size(), 1);
    EXPECT_TRUE(
        s.tp.dialogs.texts(Kind::Error).first().contains(QStringLiteral("/z/pokazeny.wav")));
    EXPECT_FALSE(s.tp.mediaPlayer.isOpen());
    EXPECT_TRUE(s.editor().isVisible());
    s.editor().Button1Click();
    EXPECT_EQ(s.table().cesty.value(0), QStringLiteral("/z/pokazeny.wav"));
}

}  // namespace

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The road of a weekly reminder from the clock window's button to the column files.
TEST(EditorThroughTheList, AWeeklyReminderReachesTheFilesOnSave) {
    EditorSession s;
    s.app->Form1->SpeedButton1Click();
    ASSERT_TRUE(s.list().isVisible());
    s.list().Button3Click();
    ASSERT_TRUE(s.editor().isVisible());
    EXPECT_FALSE(s.list().isEnabled());

    Tmozn& e = s.editor();
    e.poznamka->setText(QStringLiteral(u"Porada v pondelok"));
    e.RadioButton2->setChecked(true);
    e.dni->setCurrentIndex(0);
    e.casy2->setText(QStringLiteral("8:00"));
    EditorSession::leave(e.casy2);
    EXPECT_EQ(e.casy2->text(), QStringLiteral("08:00:00"));
    e.Button1->click();

    EXPECT_FALSE(e.isVisible());
    EXPECT_TRUE(s.list().isEnabled());
    s.list().Button1Click();  // "U&ložiť zmeny"

    const QString folder = s.data + QStringLiteral("/data_pozn/");
    EXPECT_EQ(fileBytes(folder + QStringLiteral("poz.dat")), QByteArray("Porada v pondelok\r\n"));
    EXPECT_EQ(fileBytes(folder + QStringLiteral("c.dat")), QByteArray("\r\n08:00:00\r\n\r\n\r\n"));
    EXPECT_EQ(fileBytes(folder + QStringLiteral("vyber.dat")), QByteArray("2\r\n"));
    EXPECT_EQ(fileBytes(folder + QStringLiteral("aktivne.dat")), QByteArray("1\r\n"));
    EXPECT_EQ(fileBytes(folder + QStringLiteral("d.dat")), QByteArray("2\r\n"));
    EXPECT_EQ(fileBytes(folder + QStringLiteral("vt.dat")), QByteArray("t\xFD\x9E"
                                                                       "d"
                                                                       "e\xF2\r\n"));
    EXPECT_EQ(fileBytes(folder + QStringLiteral("cesty.dat")),
              QByteArray("\x8Eiaden zvuk nie je na\xE8\xEDtan\xFD...\r\n"));
    EXPECT_TRUE(s.tp.dialogs.texts(Kind::Error).isEmpty());

    // Opened again for editing through the list: the same reminder.
    s.app->Form1->SpeedButton1Click();
    s.list().ListBox1->setCurrentRow(0);
    s.list().Button2Click();
    EXPECT_EQ(e.nadpis->text(), QStringLiteral(u"Pripomienka č. 1"));
    EXPECT_TRUE(e.RadioButton2->isChecked());
    EXPECT_EQ(e.dni->currentText(), QStringLiteral(u"Pondelok"));
    EXPECT_EQ(e.casy2->text(), QStringLiteral("08:00:00"));
}

}  // namespace
