#include "AcquaintanceEditorSession.h"
#include "acquaintances/Nar.h"
#include "platform/gui/RecordList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace af = acquaintancefiles;
namespace tx = editortexts;
using Record = AcquaintanceTable::Record;
using Kind = FakeDialogs::Kind;
using Session = AcquaintanceEditorSession;

namespace {

// What an untouched editor in add mode stores besides what a case fills in.
Record untouched() {
    Record r;
    r.mena = tx::placeholderName;
    r.dni = u"1"_s;
    r.mesiace = u"1"_s;
    r.v1 = u"0"_s;
    r.v2 = u"0"_s;
    r.meniny = u"0"_s;
    r.postart = u"0"_s;
    r.cest = tx::noSound;
    r.zvk = u"0"_s;
    return r;
}

struct AddCase {
    const char* name;
    std::function<void(Session&)> fill;
    std::function<void(Record&)> expect;
};

const AddCase addCases[] = {
    {"a calendar name, its name day announced",
     [](Session& s) {
         s.pickName(u"Žofia"_s);
         s.editor().priez->setText(u"Nováková"_s);
         s.pickMonth(4);
         s.editor().ComboBox2->setCurrentIndex(9);
         s.editor().ComboBox5->setCurrentIndex(2);
         s.editor().Edit2->setText(u"8:5"_s);
         s.editor().CheckBox1->setChecked(true);
         s.editor().ComboBox6->setCurrentIndex(1);
         s.editor().Edit3->setText(u"19:30:15"_s);
     },
     [](Record& r) {
         r.mena = u"Žofia"_s;
         r.priezviska = u"Nováková"_s;
         r.dni = u"10"_s;
         r.mesiace = u"5"_s;
         r.v1 = u"2"_s;
         r.v2 = u"1"_s;
         r.c1 = u"08:05:00"_s;
         r.c2 = u"19:30:15"_s;
         r.meniny = u"1"_s;
         r.men = u"15.5"_s;
     }},
    {"a typed name the calendar lacks, with a sound and after start",
     [](Session& s) {
         s.app->nastavenia->TCHstart->setChecked(true);
         s.typeName(u"Kevin"_s);
         s.pickMonth(11);
         s.editor().ComboBox2->setCurrentIndex(30);
         s.editor().ComboBox5->setCurrentIndex(3);
         s.editor().Edit2->setText(u"23:59"_s);
         s.editor().CheckBox3->setChecked(true);
         s.tp.dialogs.openFileAnswers = {u"/hudba/zvonček.wav"_s};
         s.editor().Button3Click();
         s.editor().CheckBox2->setChecked(true);
     },
     [](Record& r) {
         r.mena = u"Kevin"_s;
         r.dni = u"31"_s;
         r.mesiace = u"12"_s;
         r.v1 = u"3"_s;
         r.c1 = u"23:59:00"_s;
         r.postart = u"1"_s;
         r.cest = u"/hudba/zvonček.wav"_s;
         r.zvk = u"1"_s;
     }},
    // The name-day lead and time are written as they stand, and so is the name day, although it
    // is not announced.
    {"a calendar name, its name day not announced",
     [](Session& s) {
         s.typeName(u"ján"_s);
         s.editor().Edit2->setText(u"7:00"_s);
         s.editor().ComboBox6->setCurrentIndex(3);
         s.editor().Edit3->setText(u"6:00"_s);
     },
     [](Record& r) {
         r.mena = u"ján"_s;
         r.c1 = u"07:00:00"_s;
         r.v2 = u"3"_s;
         r.c2 = u"06:00:00"_s;
         r.men = u"24.6"_s;
     }},
    {"an empty name, a sound file kept although unticked",
     [](Session& s) {
         s.typeName(QString());
         s.editor().priez->setText(u"Bezmenný"_s);
         s.editor().Edit2->setText(u"12:00"_s);
         s.editor().CheckBox3->setChecked(true);
         s.tp.dialogs.openFileAnswers = {u"/z/a.wav"_s};
         s.editor().Button3Click();
         s.editor().CheckBox3->setChecked(false);
     },
     [](Record& r) {
         r.mena = QString();
         r.priezviska = u"Bezmenný"_s;
         r.c1 = u"12:00:00"_s;
         r.cest = u"/z/a.wav"_s;
     }},
};

Record expected(const AddCase& c) {
    Record r = untouched();
    c.expect(r);
    return r;
}

TEST(AcquaintanceEditorAdd, WritesTheThirteenColumnsAndTheListLineAtTheEnd) {
    for (const AddCase& c : addCases) {
        SCOPED_TRACE(c.name);
        Session s({af::person(u"Jana"_s, u"Malá"_s)});
        s.openAdd();
        c.fill(s);
        s.ok();

        ASSERT_EQ(s.table().count(), 2) << s.tp.dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(af::fieldsOf(s.table().record(1)), af::fieldsOf(expected(c)));
        EXPECT_EQ(af::fieldsOf(s.table().record(0)),
                  af::fieldsOf(af::person(u"Jana"_s, u"Malá"_s)));
        EXPECT_EQ(s.lines().size(), 2);
        EXPECT_EQ(s.lines().value(1), s.table().listLine(1));
        EXPECT_EQ(s.list().ListBox1->currentRow(), 1);
        EXPECT_FALSE(s.editor().isVisible());
        EXPECT_TRUE(s.list().isEnabled());
        EXPECT_TRUE(s.tp.dialogs.texts(Kind::Error).isEmpty());
    }
}

TEST(AcquaintanceEditorAdd, TheListLineShowsTheMonthsName) {
    Session s;
    s.openAdd();
    s.pickName(u"Žofia"_s);
    s.editor().priez->setText(u"Nováková"_s);
    s.pickMonth(4);
    s.editor().ComboBox2->setCurrentIndex(4);
    s.editor().Edit2->setText(u"8:00"_s);
    s.ok();
    EXPECT_EQ(s.lines(), QStringList{u"Žofia Nováková - 5.máj"_s});
    // What a list needs a row for is offered now, the tray's delete-all too.
    EXPECT_TRUE(s.list().Button2->isEnabled());
    EXPECT_TRUE(s.list().Button3->isEnabled());
    EXPECT_TRUE(s.list().Button6->isEnabled());
    EXPECT_TRUE(s.app->Form1->Vymazavetkysviatky1->isEnabled());
}

TEST(AcquaintanceEditorEdit, ShowsTheRecordAndWritesItBackUnchanged) {
    Record stored = af::person(u"Žofia"_s, u"Nováková"_s);
    stored.meniny = u"1"_s;
    stored.v2 = u"3"_s;
    stored.zvk = u"1"_s;
    stored.cest = u"/z/zvon.wav"_s;
    stored.men = u"15.5"_s;
    Session s({stored});
    s.openEdit(0);
    Tmozn_sviat& e = s.editor();

    EXPECT_TRUE(e.isVisible());
    EXPECT_FALSE(s.list().isEnabled());
    EXPECT_EQ(e.windowTitle(), u"Pridať meno"_s);
    EXPECT_EQ(e.Label3->text(), u"Upraviť údaje"_s);
    EXPECT_EQ(e.mena->currentText(), u"Žofia"_s);
    EXPECT_EQ(e.priez->text(), u"Nováková"_s);
    EXPECT_EQ(e.ComboBox2->currentText(), u"10"_s);
    EXPECT_EQ(e.ComboBox3->currentText(), u"máj"_s);
    EXPECT_EQ(e.ComboBox5->currentText(), u"Týždeň vopred"_s);
    EXPECT_EQ(e.ComboBox6->currentText(), u"Dva týždne vopred"_s);
    EXPECT_EQ(e.Edit2->text(), u"08:00:00"_s);
    EXPECT_EQ(e.Edit3->text(), u"09:30:00"_s);
    EXPECT_EQ(e.Label10->text(), u"/z/zvon.wav"_s);
    EXPECT_TRUE(e.CheckBox1->isChecked());
    EXPECT_TRUE(e.GroupBox1->isEnabled());
    EXPECT_TRUE(e.Edit3->isEnabled());
    EXPECT_TRUE(e.CheckBox3->isChecked());
    EXPECT_TRUE(e.Button4->isEnabled());
    EXPECT_FALSE(e.CheckBox2->isChecked());
    EXPECT_EQ(e.Label2->text(), u"Žofia má meniny 15.5"_s);
    EXPECT_FALSE(e.Edit3->isHidden());

    s.ok();
    EXPECT_EQ(af::fieldsOf(s.table().record(0)), af::fieldsOf(stored));
}

TEST(AcquaintanceEditorEdit, TheEditedLineKeepsItsPlaceAndTheOthersStay) {
    const Record first = af::person(u"Jana"_s, u"Malá"_s);
    const Record third = af::person(u"Ema"_s, u"Veľká"_s);
    Session s({first, af::person(u"Ján"_s, u"Kováč"_s), third});
    s.openEdit(1);
    s.editor().priez->setText(u"Kováčik"_s);
    s.pickMonth(0);
    s.editor().ComboBox2->setCurrentIndex(19);
    s.ok();

    EXPECT_EQ(s.lines(), (QStringList{u"Jana Malá - 10.máj"_s, u"Ján Kováčik - 20.január"_s,
                                      u"Ema Veľká - 10.máj"_s}));
    EXPECT_EQ(s.list().ListBox1->currentRow(), 1);
    Record edited = af::person(u"Ján"_s, u"Kováčik"_s);
    edited.dni = u"20"_s;
    edited.mesiace = u"1"_s;
    edited.men = u"24.6"_s;  // looked up again as the editor opened
    EXPECT_EQ(af::fieldsOf(s.table().record(1)), af::fieldsOf(edited));
    EXPECT_EQ(af::fieldsOf(s.table().record(0)), af::fieldsOf(first));
    EXPECT_EQ(af::fieldsOf(s.table().record(2)), af::fieldsOf(third));
}

TEST(AcquaintanceEditorEdit, CancelLeavesTheRecordAsItWas) {
    const Record stored = af::person(u"Jana"_s, u"Malá"_s);
    Session s({stored});
    s.openEdit(0);
    s.editor().priez->setText(u"Iná"_s);
    s.editor().Edit2->setText(u"99"_s);
    s.ok();  // refused
    ASSERT_TRUE(s.editor().isVisible());
    s.editor().Button2Click();
    EXPECT_EQ(af::fieldsOf(s.table().record(0)), af::fieldsOf(stored));
    EXPECT_EQ(s.lines(), QStringList{u"Jana Malá - 10.máj"_s});
}

TEST(AcquaintanceEditorEdit, AddingAfterEditingStartsFromTheDefaults) {
    Record stored = af::person(u"Žofia"_s, u"Nováková"_s);
    stored.meniny = u"1"_s;
    stored.zvk = u"1"_s;
    stored.cest = u"/z/zvon.wav"_s;
    Session s({stored});
    s.openEdit(0);
    s.editor().Button2Click();
    s.openAdd();
    Tmozn_sviat& e = s.editor();
    EXPECT_EQ(e.Label3->text(), u"Pridať údaje"_s);
    EXPECT_EQ(e.mena->currentText(), tx::placeholderName);
    EXPECT_EQ(e.priez->text(), QString());
    EXPECT_EQ(e.ComboBox3->currentText(), u"január"_s);
    EXPECT_EQ(e.ComboBox2->currentText(), u"1"_s);
    EXPECT_EQ(e.ComboBox5->currentIndex(), 0);
    EXPECT_EQ(e.ComboBox6->currentIndex(), 0);
    EXPECT_EQ(e.Edit2->text(), QString());
    EXPECT_EQ(e.Edit3->text(), QString());
    EXPECT_EQ(e.Label10->text(), tx::noSound);
    EXPECT_FALSE(e.CheckBox1->isChecked());
    EXPECT_FALSE(e.GroupBox1->isEnabled());
    EXPECT_FALSE(e.CheckBox3->isChecked());
    EXPECT_FALSE(e.Button3->isEnabled());
    // The placeholder is looked up like any name.
    EXPECT_EQ(e.Label2->text(), tx::notInCalendar);
    EXPECT_TRUE(e.Edit3->isHidden());
}

// --- the name and its name day ---

TEST(AcquaintanceEditorName, TheBoxOffersTheCalendarsNamesInSlovakOrder) {
    Session s;
    s.openAdd();
    QStringList items;
    for (int i = 0; i < s.editor().mena->count(); ++i) items << s.editor().mena->itemText(i);
    EXPECT_EQ(items, (QStringList{u"Adam"_s, u"Cyril"_s, u"Čestmír"_s, u"Hana"_s, u"Chrudoš"_s,
                                  u"Ivan"_s, u"Ján"_s, u"Zuzana"_s, u"Žofia"_s}));
    EXPECT_EQ(s.editor().mena->currentText(), tx::placeholderName);
}

TEST(AcquaintanceEditorName, EveryChangeOfTheNameLooksItUp) {
    Session s;
    s.openAdd();
    Tmozn_sviat& e = s.editor();
    const QList<QWidget*> nameDayControls{e.Label9, e.ComboBox6, e.Label7, e.Edit3};
    const struct {
        const char16_t* name;
        bool picked;
        const char16_t* line;
        const char16_t* key;
    } cases[] = {
        {u"Žofia", true, u"Žofia má meniny 15.5", u"15.5"},
        {u"Kevin", false, u"Zadané meno sa nenachádza v slovenskom kalendári", u""},
        {u"CHRUDOŠ", false, u"CHRUDOŠ má meniny 20.1", u"20.1"},
        {u"", false, u"Žiadne meno nie je vybraté...", u""},
        {u"Čestmír", true, u"Čestmír má meniny 1.3", u"1.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
        if (c.picked)
            s.pickName(QString::fromUtf16(c.name));
        else
            s.typeName(QString::fromUtf16(c.name));
        EXPECT_EQ(e.Label2->text(), QString::fromUtf16(c.line));
        EXPECT_EQ(e.datumMenin, QString::fromUtf16(c.key));
        for (QWidget* w : nameDayControls) EXPECT_EQ(w->isHidden(), *c.key == 0) << w;
        EXPECT_FALSE(e.Label2->isHidden());
    }
}

// Inline completion fills in the rest of a name after the typed letters; the name day shown and
// stored must be the one of the name the box then holds.
TEST(AcquaintanceEditorName, ACompletedNameIsTheOneLookedUp) {
    Session s;
    s.openAdd();
    Tmozn_sviat& e = s.editor();
    QLineEdit* edit = e.mena->lineEdit();
    // The completer works for the field that has the focus.
    QApplication::setActiveWindow(&e);
    e.mena->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), e.mena);
    edit->selectAll();
    for (const QString& letter : {u"Ž"_s, u"o"_s}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, letter);
        QApplication::sendEvent(edit, &press);
    }
    const QString shown = e.mena->currentText();
    ASSERT_EQ(shown, u"Žofia"_s);
    EXPECT_EQ(e.datumMenin, shown == u"Žofia"_s ? u"15.5"_s : QString());
    e.Edit2->setText(u"8:00"_s);
    s.ok();
    ASSERT_EQ(s.table().count(), 1);
    EXPECT_EQ(s.table().mena.value(0), shown);
    EXPECT_EQ(s.table().men.value(0), shown == u"Žofia"_s ? u"15.5"_s : QString());
}

TEST(AcquaintanceEditorName, TheNameDayCheckBoxEnablesItsGroupAndLeavesVisibilityAlone) {
    Session s;
    s.openAdd();
    Tmozn_sviat& e = s.editor();
    const QList<QWidget*> group{e.GroupBox1, e.Label2, e.ComboBox6, e.Label7, e.Edit3, e.Label9};
    for (bool on : {true, false, true}) {
        e.CheckBox1->setChecked(on);
        for (QWidget* w : group) EXPECT_EQ(w->isEnabled(), on) << w;
        EXPECT_TRUE(e.Edit3->isHidden());  // the placeholder is not in the calendar
    }
    s.pickName(u"Ján"_s);
    EXPECT_FALSE(e.Edit3->isHidden());
    EXPECT_TRUE(e.Edit3->isEnabled());
}

TEST(AcquaintanceEditorSound, TheTickEnablesTheSoundGroupAndKeepsThePath) {
    Session s;
    s.openAdd();
    Tmozn_sviat& e = s.editor();
    e.Label10->setText(u"/a.wav"_s);
    for (bool on : {true, false}) {
        e.CheckBox3->setChecked(on);
        for (QWidget* w :
             std::initializer_list<QWidget*>{e.GroupBox5, e.Label10, e.Button3, e.Button4})
            EXPECT_EQ(w->isEnabled(), on) << w;
        EXPECT_EQ(e.Label10->text(), u"/a.wav"_s);
    }
}

// --- the day list ---

TEST(AcquaintanceEditorDays, TheDayListFollowsTheMonth) {
    const struct {
        int from;
        int day;
        int to;
        int days;
        const char* shown;
    } cases[] = {
        {2, 30, 3, 30, "30"},  // 31 March, then April
        {2, 30, 1, 29, "29"},  // 31 March, then February
        {3, 29, 1, 29, "29"},  // 30 April, then February
        {1, 28, 2, 31, "29"},  // 29 February, then March
        {0, 14, 1, 29, "15"},  // 15 January, then February
        {1, 0, 11, 31, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from * 100 + c.day);
        Session s;
        s.openAdd();
        s.pickMonth(c.from);
        s.editor().ComboBox2->setCurrentIndex(c.day);
        s.pickMonth(c.to);
        ASSERT_EQ(s.editor().ComboBox2->count(), c.days);
        EXPECT_EQ(s.editor().ComboBox2->itemText(c.days - 1), QString::number(c.days));
        EXPECT_EQ(s.editor().ComboBox2->currentText(), QString::fromUtf8(c.shown));
    }
}

TEST(AcquaintanceEditorDays, EditingA31MarchBirthdayAfterFebruaryShows31) {
    Record born = af::person(u"Ján"_s, u"Kováč"_s);
    born.dni = u"31"_s;
    born.mesiace = u"3"_s;
    Session s({born});
    s.openAdd();
    s.pickMonth(1);
    ASSERT_EQ(s.editor().ComboBox2->count(), 29);
    s.editor().Button2Click();

    s.openEdit(0);
    EXPECT_EQ(s.editor().ComboBox3->currentText(), u"marec"_s);
    EXPECT_EQ(s.editor().ComboBox2->count(), 31);
    EXPECT_EQ(s.editor().ComboBox2->currentText(), u"31"_s);
    s.ok();
    EXPECT_EQ(s.table().dni.value(0), u"31"_s);
    EXPECT_EQ(s.table().mesiace.value(0), u"3"_s);

    // Adding after February offers the 31 days of January again.
    s.openAdd();
    s.pickMonth(1);
    s.editor().Button2Click();
    s.openAdd();
    EXPECT_EQ(s.editor().ComboBox2->count(), 31);
    EXPECT_EQ(s.editor().ComboBox2->currentText(), u"1"_s);
}

TEST(AcquaintanceEditorDays, SettingTheMonthFromCodeDoesNotRebuildTheDays) {
    Session s;
    s.openAdd();
    s.editor().ComboBox3->setCurrentIndex(1);
    EXPECT_EQ(s.editor().ComboBox2->count(), 31);
}

// --- closing ---

TEST(AcquaintanceEditorClose, EveryWayOfClosingEnablesTheListAgain) {
    const struct {
        const char* name;
        std::function<void(Session&)> close;
        int people;
    } ways[] = {
        {"OK",
         [](Session& s) {
             s.editor().Edit2->setText(u"8:00"_s);
             s.typeName(u"Ema"_s);
             s.editor().Button1->click();
         },
         1},
        {"Zrušiť", [](Session& s) { s.editor().Button2->click(); }, 0},
        {"close box", [](Session& s) { EXPECT_TRUE(s.editor().closeForm()); }, 0},
        {"Escape in the name box",
         [](Session& s) {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(s.editor().mena->lineEdit(), &press);
         },
         0},
        {"Escape in a time field",
         [](Session& s) {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(s.editor().Edit2, &press);
         },
         0},
        {"Enter in a time field",
         [](Session& s) {
             s.editor().Edit2->setText(u"8:00"_s);
             s.typeName(u"Ema"_s);
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QApplication::sendEvent(s.editor().Edit2, &press);
         },
         1},
        {"Enter on Zrušiť",
         [](Session& s) {
             s.editor().Edit2->setText(u"8:00"_s);
             s.typeName(u"Ema"_s);
             s.editor().Button2->setFocus();
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QApplication::sendEvent(s.editor().Button2, &press);
         },
         0},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        Session s;
        s.openAdd();
        ASSERT_TRUE(s.editor().isVisible());
        ASSERT_FALSE(s.list().isEnabled());
        w.close(s);
        EXPECT_FALSE(s.editor().isVisible());
        EXPECT_TRUE(s.list().isEnabled());
        EXPECT_TRUE(s.list().isVisible());
        EXPECT_EQ(s.table().count(), w.people);
    }
}

// --- from the list window ---

TEST(AcquaintanceEditorFromTheList, AddEditAndTheDoubleClickOpenIt) {
    Session s({af::person(u"Jana"_s, u"Malá"_s), af::person(u"Ján"_s, u"Kováč"_s)});
    s.openList();
    ASSERT_FALSE(s.list().Button1->isHidden());
    ASSERT_FALSE(s.list().Button2->isHidden());

    s.list().Button1->click();
    EXPECT_TRUE(s.editor().isVisible());
    EXPECT_FALSE(s.list().isEnabled());
    EXPECT_EQ(s.editor().Label3->text(), u"Pridať údaje"_s);
    s.editor().Button2Click();

    s.list().ListBox1->setCurrentRow(1);
    s.list().Button2->click();
    EXPECT_EQ(s.editor().Label3->text(), u"Upraviť údaje"_s);
    EXPECT_EQ(s.editor().mena->currentText(), u"Ján"_s);
    s.editor().Button2Click();

    s.list().ListBox1->setCurrentRow(0);
    QWidget* viewport = s.list().ListBox1->viewport();
    const QPoint onFirst = s.list().ListBox1->visualRowRect(0).center();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, onFirst, viewport->mapToGlobal(onFirst),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &dbl);
    EXPECT_TRUE(s.editor().isVisible());
    EXPECT_EQ(s.editor().mena->currentText(), u"Jana"_s);
    EXPECT_TRUE(s.tp.dialogs.shown.isEmpty());
}

TEST(AcquaintanceEditorFromTheList, EditWithoutASelectionSaysSoAndOpensNothing) {
    Session s({af::person(u"Jana"_s, u"Malá"_s)});
    s.openList();
    s.list().ListBox1->clearSelection();
    s.list().ListBox1->setCurrentRow(-1);
    s.list().Button2->click();
    // A double click on the empty part of the list, with nothing selected.
    QWidget* viewport = s.list().ListBox1->viewport();
    const QPoint empty(10, viewport->height() - 5);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, empty, viewport->mapToGlobal(empty),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &dbl);
    EXPECT_EQ(s.tp.dialogs.texts(Kind::Plain), (QStringList{tx::noSelection, tx::noSelection}));
    EXPECT_FALSE(s.editor().isVisible());
    EXPECT_TRUE(s.list().isEnabled());
}

QByteArray fileOf(const Session& s, const char* stem) {
    return af::readFile(s.data, QString::fromLatin1(stem));
}

// The road of one person from the clock window's button to the thirteen files, announced by the
// tick before and after the save.
TEST(AcquaintanceEditorThroughTheList, APersonReachesTheFilesAndIsAnnounced) {
    Session s;
    s.openList();
    s.list().Button1->click();
    Tmozn_sviat& e = s.editor();
    s.pickName(u"Žofia"_s);
    e.priez->setText(u"Ďurišová"_s);
    s.pickMonth(4);
    e.ComboBox2->setCurrentIndex(9);  // 10 May
    e.ComboBox5->setCurrentIndex(2);  // a week ahead: 3 May
    e.Edit2->setText(u"8:00"_s);
    e.Button1->click();
    ASSERT_FALSE(e.isVisible());

    // In force at once, unsaved.
    s.tp.clock.set(QDateTime(QDate(2023, 5, 3), QTime(8, 0, 0)));
    s.app->Form1->guard([&s] { s.app->Form1->Timer1Timer(); });
    ASSERT_TRUE(s.app->narod->isVisible());
    EXPECT_EQ(s.app->narod->Label1->text(), u"Žofia Ďurišová"_s);
    EXPECT_EQ(s.app->narod->Label2->text(), u"má o týždeň"_s);
    s.app->narod->SpeedButton1Click();

    s.list().Button5->click();  // "U&ložiť zmeny"
    EXPECT_FALSE(s.list().isVisible());
    EXPECT_EQ(fileOf(s, "mena"), QByteArray("\x8e"
                                            "ofia\r\n"));
    EXPECT_EQ(fileOf(s, "priezviska"), QByteArray("\xcf"
                                                  "uri\x9aov\xe1\r\n"));
    EXPECT_EQ(fileOf(s, "dni"), QByteArray("10\r\n"));
    EXPECT_EQ(fileOf(s, "mesiace"), QByteArray("5\r\n"));
    EXPECT_EQ(fileOf(s, "v1"), QByteArray("2\r\n"));
    EXPECT_EQ(fileOf(s, "v2"), QByteArray("0\r\n"));
    EXPECT_EQ(fileOf(s, "c1"), QByteArray("08:00:00\r\n"));
    EXPECT_EQ(fileOf(s, "c2"), QByteArray("\r\n"));
    EXPECT_EQ(fileOf(s, "meniny"), QByteArray("0\r\n"));
    EXPECT_EQ(fileOf(s, "postart"), QByteArray("0\r\n"));
    EXPECT_EQ(fileOf(s, "cest"), QByteArray("\x8eiaden zvuk nie je na\xe8\xedtan\xfd...\r\n"));
    EXPECT_EQ(fileOf(s, "zvk"), QByteArray("0\r\n"));
    EXPECT_EQ(fileOf(s, "men"), QByteArray("15.5\r\n"));
    EXPECT_TRUE(s.tp.dialogs.texts(Kind::Error).isEmpty());
}

}  // namespace
