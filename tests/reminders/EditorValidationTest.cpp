#include "EditorSession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using Kind = FakeDialogs::Kind;

QLineEdit* field(Tmozn& e, int n) {
    return n == 1 ? e.casy1 : n == 2 ? e.casy2 : n == 3 ? e.casy3 : e.casy4;
}
QRadioButton* kind(Tmozn& e, int n) {
    return n == 1   ? e.RadioButton1
           : n == 2 ? e.RadioButton2
           : n == 3 ? e.RadioButton3
                    : e.RadioButton5;
}

// --- leaving a time field ---

TEST(EditorTimeField, AReadableTimeBecomesAClockText) {
    const struct {
        const char* typed;
        const char* clock;
    } cases[] = {
        {"8:30", "08:30:00"},     {"7:5", "07:05:00"},     {"23:59:59", "23:59:59"},
        {"0:00", "00:00:00"},     {"09:15:3", "09:15:03"}, {"2:30 PM", "14:30:00"},
        {"12:00 am", "00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        for (int n = 1; n <= 4; ++n) {
            EditorSession s;
            s.openAdd();
            kind(s.editor(), n)->setChecked(true);
            field(s.editor(), n)->setText(QString::fromUtf8(c.typed));
            EditorSession::leave(field(s.editor(), n));
            EXPECT_EQ(field(s.editor(), n)->text(), QString::fromUtf8(c.clock)) << "field " << n;
            EXPECT_TRUE(s.tp.dialogs.shown.isEmpty());
        }
    }
}

// Every unreadable text gets the one message, selects the field's kind (whatever was selected),
// and puts the focus back into the field with its text selected for correction.
TEST(EditorTimeField, AnUnreadableTimeIsRefusedInPlace) {
    const char* typed[] = {"25:00",    "14",   "ab:cd", "12:60", "8:30:60",
                           "#%&*!@?)", "8.30", ":30",   "-1:00"};
    for (const char* t : typed) {
        SCOPED_TRACE(t);
        for (int n = 1; n <= 4; ++n) {
            EditorSession s;
            s.openAdd();
            Tmozn& e = s.editor();
            // Typed while its kind was selected; another kind is selected now.
            e.RadioButton4->setChecked(true);
            field(e, n)->setText(QString::fromUtf8(t));

            EditorSession::leave(field(e, n));

            EXPECT_EQ(s.tp.dialogs.texts(), QStringList{badTime}) << "field " << n;
            EXPECT_TRUE(kind(e, n)->isChecked()) << "field " << n;
            EXPECT_EQ(e.focusWidget(), field(e, n)) << "field " << n;
            EXPECT_EQ(field(e, n)->text(), QString::fromUtf8(t));
            EXPECT_EQ(field(e, n)->selectedText(), QString::fromUtf8(t));
        }
    }
}

TEST(EditorTimeField, ChoosingAnotherKindByItsShortcutChecksNothingYet) {
    EditorSession s;
    s.openAdd();
    Tmozn& e = s.editor();
    e.RadioButton2->setChecked(true);
    QApplication::setActiveWindow(&e);
    e.casy2->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), e.casy2);
    e.casy2->setText(QStringLiteral("99"));

    // What Alt+R does: the other kind's button is clicked while the time field has the focus;
    // disabling the field moves the focus on.
    e.RadioButton3->click();
    QApplication::processEvents();

    EXPECT_TRUE(s.tp.dialogs.shown.isEmpty()) << s.tp.dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(e.RadioButton3->isChecked());
    EXPECT_TRUE(e.casy3->isEnabled());
    EXPECT_FALSE(e.casy2->isEnabled());
    // The bad time is still caught by O&K, which selects its kind again.
    e.poznamka->setText(QStringLiteral("Text"));
    e.casy3->setText(QStringLiteral("8:00"));
    e.Button1Click();
    EXPECT_EQ(s.tp.dialogs.texts(), QStringList{badTime});
    EXPECT_TRUE(e.RadioButton2->isChecked());
    EXPECT_TRUE(e.casy2->isEnabled());
}

// Notes, for every focus-out of a watched field, whether its window was still a whole editor.
class FocusOutWatch : public QObject {
public:
    QList<bool> editorWhole;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut)
            editorWhole.append(dynamic_cast<Tmozn*>(static_cast<QWidget*>(watched)->window()) !=
                               nullptr);
        return false;
    }
};

TEST(EditorTimeField, TheProgramsEndWithTheFieldInUseRunsNoCheckOnAHalfGoneEditor) {
    EditorSession s;
    s.openAdd();
    Tmozn& e = s.editor();
    e.RadioButton1->setChecked(true);
    QApplication::setActiveWindow(&e);
    e.casy1->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), e.casy1);
    e.casy1->setText(QStringLiteral("99"));  // a time the check would refuse
    FocusOutWatch watch;
    e.casy1->installEventFilter(&watch);

    s.app.reset();  // what the end of the program does with the editor still open

    EXPECT_FALSE(watch.editorWhole.contains(false));
    EXPECT_TRUE(s.tp.dialogs.shown.isEmpty()) << s.tp.dialogs.texts().join(u'|').toStdString();
}

TEST(EditorTimeField, LeavingAnEmptyFieldSaysNothing) {
    EditorSession s;
    s.openAdd();
    s.editor().RadioButton1->setChecked(true);
    EditorSession::leave(s.editor().casy1);
    EXPECT_TRUE(s.tp.dialogs.shown.isEmpty());
}

TEST(EditorTimeField, TheWindowLosingTheFocusIsNotLeavingTheField) {
    EditorSession s;
    s.openAdd();
    s.editor().RadioButton1->setChecked(true);
    s.editor().casy1->setText(QStringLiteral("25:00"));
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(s.editor().casy1, &out);
    EXPECT_TRUE(s.tp.dialogs.shown.isEmpty());
}

// A clock text with a marker is longer than eight characters; it must neither be cut when the
// field is left nor when a stored one is shown again.
TEST(EditorTimeField, ATwelveHourClockTextFitsWhole) {
    EditorSession s;
    s.tp.timeFormat = TimeFormat(QStringLiteral("%I:%M:%S %p"), QLatin1Char(':'),
                                 QStringLiteral("AM"), QStringLiteral("PM"));
    s.openAdd();
    Tmozn& e = s.editor();
    e.poznamka->setText(QStringLiteral("Text"));
    e.RadioButton1->setChecked(true);
    e.casy1->setText(QStringLiteral("14:30"));
    EditorSession::leave(e.casy1);
    EXPECT_EQ(e.casy1->text(), QStringLiteral("02:30:00 PM"));
    e.Button1Click();
    ASSERT_EQ(s.table().count(), 1);
    EXPECT_EQ(s.table().c.value(0), QStringLiteral("02:30:00 PM"));

    s.openEdit(1);
    EXPECT_EQ(e.casy1->text(), QStringLiteral("02:30:00 PM"));
    e.casy1->selectAll();
    e.casy1->insert(QStringLiteral("11:59:59 AM"));
    EXPECT_EQ(e.casy1->text(), QStringLiteral("11:59:59 AM"));
}

TEST(EditorTimeField, HoldsAtMostEightCharacters) {
    EditorSession s;
    for (QLineEdit* f : {s.editor().casy1, s.editor().casy2, s.editor().casy3, s.editor().casy4})
        EXPECT_EQ(f->maxLength(), 8);
    EXPECT_EQ(s.editor().poznamka->maxLength(), 140);
}

// --- O&K: the validation ---

TEST(EditorValidation, OnePressCanShowTheTimeSoundAndTextMessagesInOrder) {
    EditorSession s;
    s.openAdd();
    Tmozn& e = s.editor();
    e.RadioButton1->setChecked(true);
    e.CheckBox1->setChecked(true);

    e.Button1Click();

    EXPECT_EQ(s.tp.dialogs.texts(), QStringList({noTime, placeholder, wavFilter, noText}));
    EXPECT_EQ(e.focusWidget(), e.poznamka);
    EXPECT_EQ(s.table().count(), 0);
    EXPECT_TRUE(e.isVisible());
}

TEST(EditorValidation, TheMissingTimeOfTheSelectedKindComesBeforeAnyTimeCheck) {
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EditorSession s;
        s.openAdd();
        Tmozn& e = s.editor();
        e.poznamka->setText(QStringLiteral("Text"));
        for (int other = 1; other <= 4; ++other)
            if (other != n) field(e, other)->setText(QStringLiteral("99:99"));
        kind(e, n)->setChecked(true);

        e.Button1Click();

        EXPECT_EQ(s.tp.dialogs.texts(), QStringList{noTime});
        EXPECT_TRUE(kind(e, n)->isChecked());
        EXPECT_EQ(e.focusWidget(), field(e, n));
        EXPECT_EQ(s.table().count(), 0);
    }
}

// A field of a kind that is not selected still has to hold a time: its kind becomes selected and
// only the first such field is reported.
TEST(EditorValidation, AnInvalidTimeOfAnotherKindBlocksAndSelectsItsKind) {
    const struct {
        QRadioButton* Tmozn::*selected;
        QStringList fields;
        int reported;
    } cases[] = {
        {&Tmozn::RadioButton4,
         {QString(), QStringLiteral("14"), QString(), QStringLiteral("xx")},
         2},
        {&Tmozn::RadioButton1,
         {QStringLiteral("8:00"), QString(), QStringLiteral("99:99"), QString()},
         3},
        {&Tmozn::RadioButton5,
         {QStringLiteral("25:00"), QString(), QString(), QStringLiteral("7:00")},
         1},
        {&Tmozn::RadioButton2,
         {QString(), QStringLiteral("7:00"), QString(), QStringLiteral("#$%&*!@?")},
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported);
        EditorSession s;
        s.openAdd();
        Tmozn& e = s.editor();
        e.poznamka->setText(QStringLiteral("Text"));
        for (int n = 1; n <= 4; ++n) field(e, n)->setText(c.fields[n - 1]);
        (e.*c.selected)->setChecked(true);

        e.Button1Click();

        EXPECT_EQ(s.tp.dialogs.texts(), QStringList{badTime});
        EXPECT_TRUE(kind(e, c.reported)->isChecked());
        EXPECT_EQ(e.focusWidget(), field(e, c.reported));
        EXPECT_EQ(field(e, c.reported)->selectedText(), c.fields[c.reported - 1]);
        EXPECT_EQ(s.table().count(), 0);
        EXPECT_TRUE(e.isVisible());
    }
}

TEST(EditorValidation, EveryTimeIsNormalisedOnOk) {
    EditorSession s;
    s.openAdd();
    Tmozn& e = s.editor();
    e.poznamka->setText(QStringLiteral("Text"));
    e.RadioButton2->setChecked(true);
    e.casy1->setText(QStringLiteral("1:2"));
    e.casy2->setText(QStringLiteral("9:5"));
    e.casy3->setText(QStringLiteral("23:0:9"));
    e.Button1Click();
    ASSERT_EQ(s.table().count(), 1);
    EXPECT_EQ(s.table().c, QStringList({QStringLiteral("01:02:00"), QStringLiteral("09:05:00"),
                                        QStringLiteral("23:00:09"), QString()}));
}

TEST(EditorValidation, ASoundFileChosenAfterTheWarningStillNeedsAnotherOk) {
    EditorSession s;
    s.openAdd();
    Tmozn& e = s.editor();
    e.poznamka->setText(QStringLiteral("Text"));
    e.CheckBox1->setChecked(true);
    s.tp.dialogs.openFileAnswers = {QStringLiteral("/z/a.wav")};

    e.Button1Click();
    EXPECT_EQ(s.tp.dialogs.texts(), QStringList({placeholder, wavFilter}));
    EXPECT_EQ(e.Label9->text(), QStringLiteral("/z/a.wav"));
    EXPECT_EQ(s.table().count(), 0);

    e.Button1Click();
    ASSERT_EQ(s.table().count(), 1);
    EXPECT_EQ(s.table().cesty.value(0), QStringLiteral("/z/a.wav"));
}

TEST(EditorValidation, BothPlaceholdersCountAsNoFileOnlyWithTheTick) {
    const struct {
        const char* caption;
        bool ticked;
        bool passes;
    } cases[] = {
        {"Žiaden zvuk nie je načítaný...", true, false},
        {"Žiaden zvuk nie je načítaný", true, false},
        {"Žiaden zvuk nie je načítaný...", false, true},
        {"/z/a.wav", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EditorSession s;
        s.openAdd();
        s.editor().poznamka->setText(QStringLiteral("Text"));
        s.editor().CheckBox1->setChecked(c.ticked);
        s.editor().Label9->setText(QString::fromUtf8(c.caption));
        s.editor().Button1Click();
        EXPECT_EQ(s.table().count(), c.passes ? 1 : 0);
        EXPECT_EQ(s.tp.dialogs.texts().contains(placeholder), !c.passes);
    }
}

TEST(EditorValidation, OneBlankIsNoTextButTwoAre) {
    const struct {
        const char* text;
        bool passes;
    } cases[] = {{"", false}, {" ", false}, {"  ", true}, {"a", true}, {" a", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EditorSession s;
        s.openAdd();
        s.editor().poznamka->setText(QString::fromUtf8(c.text));
        s.editor().Button1Click();
        EXPECT_EQ(s.table().count(), c.passes ? 1 : 0);
        EXPECT_EQ(s.tp.dialogs.texts(), c.passes ? QStringList() : QStringList{noText});
        if (!c.passes) {
            EXPECT_EQ(s.editor().focusWidget(), s.editor().poznamka);
        }
    }
}

// --- the day list ---

TEST(EditorDayList, FollowsTheChosenMonthAndKeepsTheDayWherePossible) {
    const struct {
        int month;
        int days;
    } months[] = {{0, 31}, {1, 29}, {2, 31}, {3, 30}, {5, 30}, {8, 30}, {10, 30}, {11, 31}};
    for (const auto& m : months) {
        for (int day : {-1, 0, 14, 28, 29, 30}) {
            SCOPED_TRACE(
                QStringLiteral("month %1 day index %2").arg(m.month).arg(day).toStdString());
            EditorSession s;
            s.openAdd();
            Tmozn& e = s.editor();
            e.RadioButton3->setChecked(true);
            e.ComboBox2->setCurrentIndex(day);
            e.ComboBox1->setCurrentIndex(m.month);
            emit e.ComboBox1->activated(m.month);
            ASSERT_EQ(e.ComboBox2->count(), m.days);
            EXPECT_EQ(e.ComboBox2->itemText(m.days - 1), QString::number(m.days));
            EXPECT_EQ(e.ComboBox2->currentIndex(), day < 0 ? -1 : qMin(day, m.days - 1));
        }
    }
}

TEST(EditorDayList, SettingTheMonthFromCodeDoesNotRebuildIt) {
    EditorSession s;
    s.openAdd();
    s.editor().ComboBox1->setCurrentIndex(1);
    EXPECT_EQ(s.editor().ComboBox2->count(), 31);
}

TEST(EditorDayList, Editing30AprilAfterFebruaryRebuildsForApril) {
    EditorSession s;
    s.openAdd();
    s.editor().RadioButton3->setChecked(true);
    s.editor().ComboBox1->setCurrentIndex(1);
    emit s.editor().ComboBox1->activated(1);
    ASSERT_EQ(s.editor().ComboBox2->count(), 29);
    s.editor().Button2Click();

    ReminderTable::Record r;
    r.poz = QStringLiteral(u"Výročie");
    r.c = QStringList{QString(), QString(), QStringLiteral("10:00:00"), QString()};
    r.aktivne = QStringLiteral("1");
    r.vyber = QStringLiteral("3");
    r.d = QStringLiteral("2");
    r.d_m = QStringLiteral("29");
    r.m = QStringLiteral("3");
    r.vt = QStringLiteral(u"týždeň");
    r.zvuk = QStringLiteral("0");
    r.ps = QStringLiteral("0");
    r.cesty = placeholder;
    s.putRecord(r);
    s.openEdit(1);
    EXPECT_EQ(s.editor().ComboBox1->currentText(), QStringLiteral(u"Apríl"));
    EXPECT_EQ(s.editor().ComboBox2->count(), 30);
    EXPECT_EQ(s.editor().ComboBox2->currentText(), QStringLiteral("30"));
    s.editor().Button2Click();

    s.editor().ComboBox1->setCurrentIndex(1);
    emit s.editor().ComboBox1->activated(1);
    s.editor().Button2Click();
    s.openAdd();
    EXPECT_EQ(s.editor().ComboBox1->currentIndex(), 0);
    EXPECT_EQ(s.editor().ComboBox2->count(), 31);
    EXPECT_EQ(s.editor().ComboBox2->currentIndex(), 0);
}

// --- the autostart question ---

TEST(EditorAutostart, TickingAfterStartAsksOnlyWhileAutostartIsOff) {
    const struct {
        const char* name;
        bool autostartOn;
        bool yes;
        bool asked;
        bool ticked;
    } cases[] = {
        {"off, Yes", false, true, true, true},
        {"off, No", false, false, true, false},
        {"already on", true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorSession s;
        s.app->nastavenia->TCHstart->setChecked(c.autostartOn);
        s.openAdd();
        s.editor().RadioButton1->setChecked(true);
        s.tp.dialogs.clear();
        s.tp.dialogs.confirmAnswers = {c.yes};

        s.editor().postarte->setChecked(true);

        EXPECT_EQ(s.tp.dialogs.texts(Kind::Confirm),
                  c.asked ? QStringList{autostartQuestion} : QStringList());
        EXPECT_EQ(s.editor().postarte->isChecked(), c.ticked);
        EXPECT_EQ(s.app->nastavenia->TCHstart->isChecked(), c.ticked);
        EXPECT_EQ(s.tp.registry.valueExists(regkeys::run, regkeys::runValue), c.ticked);
    }
}

TEST(EditorAutostart, UntickingAsksNothing) {
    EditorSession s;
    s.openAdd();
    s.editor().RadioButton1->setChecked(true);
    s.editor().postarte->setChecked(true);
    s.tp.dialogs.clear();
    s.editor().postarte->setChecked(false);
    EXPECT_TRUE(s.tp.dialogs.shown.isEmpty());
}

TEST(EditorAutostart, EditingAnAfterStartReminderAsksAsItOpens) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        EditorSession s;
        ReminderTable::Record r;
        r.poz = QStringLiteral(u"Lieky");
        r.c = QStringList{QStringLiteral("08:00:00"), QString(), QString(), QString()};
        r.aktivne = QStringLiteral("1");
        r.vyber = QStringLiteral("1");
        r.d = QStringLiteral("2");
        r.d_m = QStringLiteral("0");
        r.m = QStringLiteral("0");
        r.vt = QStringLiteral(u"týždeň");
        r.zvuk = QStringLiteral("0");
        r.ps = QStringLiteral("1");
        r.cesty = placeholder;
        s.putRecord(r);
        s.tp.dialogs.confirmAnswers = {yes};

        s.openEdit(1);
        EXPECT_EQ(s.tp.dialogs.texts(Kind::Confirm), QStringList{autostartQuestion});
        EXPECT_EQ(s.editor().postarte->isChecked(), yes);

        s.editor().Button1Click();
        EXPECT_EQ(s.table().ps.value(0), yes ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(s.tp.registry.valueExists(regkeys::run, regkeys::runValue), yes);
    }
}

// --- values the column files cannot hold ---

TEST(EditorStorable, LineBreaksInTheTextBecomeBlanks) {
    const struct {
        const char16_t* pasted;
        const char16_t* stored;
    } cases[] = {
        {u"Kúpiť\nmlieko", u"Kúpiť mlieko"},
        {u"Kúpiť\r\nmlieko", u"Kúpiť mlieko"},
        {u"Kúpiť\rmlieko\n", u"Kúpiť mlieko "},
        {u"a\u2028b\u2029c", u"a b c"},
    };
    for (const auto& c : cases) {
        EditorSession s;
        s.openAdd();
        s.editor().poznamka->insert(QString::fromUtf16(c.pasted));
        EXPECT_EQ(s.editor().poznamka->text(), QString::fromUtf16(c.stored));
        s.editor().Button1Click();
        ASSERT_EQ(s.table().count(), 1);
        EXPECT_EQ(s.table().poz.value(0), QString::fromUtf16(c.stored));
    }
}

TEST(EditorStorable, ASingleLineBreakIsOneBlankAndSoNoText) {
    EditorSession s;
    s.openAdd();
    s.editor().poznamka->setText(QStringLiteral("\n"));
    s.editor().Button1Click();
    EXPECT_EQ(s.tp.dialogs.texts(), QStringList{noText});
    EXPECT_EQ(s.table().count(), 0);
}

TEST(EditorStorable, TextTheCodePageCannotHoldIsRefusedNamingTheCharacters) {
    EditorSession s;
    s.openAdd();
    s.editor().poznamka->setText(QStringLiteral(u"Stretnutie ж s Ωmegou ж 😀"));
    s.editor().Button1Click();

    ASSERT_EQ(s.tp.dialogs.texts().size(), 1);
    EXPECT_EQ(
        s.tp.dialogs.texts().first(),
        QStringLiteral(u"Text pripomienky obsahuje znaky, ktoré sa nedajú uložiť: „ж“, „Ω“, „😀“."));
    EXPECT_EQ(s.editor().focusWidget(), s.editor().poznamka);
    EXPECT_EQ(s.table().count(), 0);
    EXPECT_TRUE(s.editor().isVisible());
}

TEST(EditorStorable, SlovakTextAndTheCodePagesPunctuationAreStoredAsTyped) {
    const QString text =
        QStringLiteral(u"Ďakujem, že ľúbiš čučoriedky – za 5 € „áno“ ôňäéíóúýťšŕĺ");
    EditorSession s;
    s.openAdd();
    s.editor().poznamka->setText(text);
    s.editor().Button1Click();
    ASSERT_EQ(s.table().count(), 1);
    EXPECT_EQ(s.table().poz.value(0), text);
}

TEST(EditorStorable, ASoundPathTheFilesCannotHoldIsRefused) {
    const struct {
        const char16_t* path;
        const char16_t* named;
    } cases[] = {
        {u"/hudba/日本.wav", u"„日“, „本“"},
        {u"/hudba/a\nb.wav", u"zalomenie riadka"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.path).toStdString());
        // Chosen in the file dialog: refused there, the caption keeps the earlier file.
        {
            EditorSession s;
            s.openAdd();
            s.editor().CheckBox1->setChecked(true);
            s.editor().Label9->setText(QStringLiteral("/z/dobry.wav"));
            s.tp.dialogs.openFileAnswers = {QString::fromUtf16(c.path)};
            s.editor().Button3Click();
            EXPECT_EQ(s.editor().Label9->text(), QStringLiteral("/z/dobry.wav"));
            ASSERT_EQ(s.tp.dialogs.texts(Kind::Information).size(), 1);
            EXPECT_TRUE(
                s.tp.dialogs.texts(Kind::Information)
                    .first()
                    .startsWith(
                        QStringLiteral(u"Cesta k zvuku obsahuje znaky, ktoré sa nedajú uložiť: ") +
                        QString::fromUtf16(c.named)));
        }
        // Already in the caption at O&K: nothing is stored.
        {
            EditorSession s;
            s.openAdd();
            s.editor().poznamka->setText(QStringLiteral("Text"));
            s.editor().CheckBox1->setChecked(true);
            s.editor().Label9->setText(QString::fromUtf16(c.path));
            s.editor().Button1Click();
            EXPECT_EQ(s.table().count(), 0);
            EXPECT_TRUE(s.editor().isVisible());
            ASSERT_EQ(s.tp.dialogs.texts().size(), 1);
            EXPECT_TRUE(s.tp.dialogs.texts().first().startsWith(
                QStringLiteral(u"Cesta k zvuku obsahuje znaky, ktoré sa nedajú uložiť: ") +
                QString::fromUtf16(c.named)));
        }
    }
}

}  // namespace

namespace {

// A desktop whose AM/PM markers are outside the code page: the clock text could not be stored
// and would never equal the tick's text again.
TEST(EditorStorable, AClockTextTheFilesCannotHoldIsRefused) {
    EditorSession s;
    s.tp.timeFormat = TimeFormat(QStringLiteral("%I:%M:%S %p"), QLatin1Char(':'),
                                 QStringLiteral(u"上午"), QStringLiteral(u"下午"));
    s.openAdd();
    Tmozn& e = s.editor();
    e.poznamka->setText(QStringLiteral("Text"));
    e.RadioButton4->setChecked(true);
    e.casy3->setText(QStringLiteral("14:00"));

    e.Button1Click();

    ASSERT_EQ(s.tp.dialogs.texts().size(), 1) << s.table().c.toList().join(u'|').toStdString();
    EXPECT_TRUE(s.tp.dialogs.texts().first().startsWith(
        QStringLiteral(u"Čas „02:00:00 下午“ obsahuje znaky, ktoré sa nedajú uložiť: „下“, „午“.")))
        << s.tp.dialogs.texts().first().toStdString();
    EXPECT_TRUE(e.RadioButton3->isChecked());
    EXPECT_EQ(e.focusWidget(), e.casy3);
    EXPECT_EQ(s.table().count(), 0);
}

}  // namespace
