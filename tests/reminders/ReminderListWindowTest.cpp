#include "ReminderApp.h"
#include "reminders/Moznosti.h"
#include "platform/gui/RecordList.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>

using namespace Qt::StringLiterals;
using reminderfiles::daily;
using reminderfiles::snapshot;
using Kind = FakeDialogs::Kind;

namespace {

const QString noSelection = u"Nie je vybratá žiadna pripomienka"_s;
const QString deleteAllQuestion =
    u"Určite chcete zmazať všetky Pripomienky?\nAkcia sa nedá vrátiť."_s;

class ListWindow : public ReminderApp {
public:
    ListWindow() {
        records = {daily(u"Prvá"_s, u"08:00:00"_s), daily(u"Druhá"_s, u"09:00:00"_s),
                   daily(u"Tretia"_s, u"10:00:00"_s)};
    }

    // As the main window's "&Pripomienky" opens it.
    void open() {
        app->Form1->setEnabled(false);
        app->pozn->show();
        tp.dialogs.clear();
    }

    void key(int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(app->pozn->ListBox1, &press);
    }

    void select(int row) { app->pozn->ListBox1->setCurrentRow(row); }

    int selectedRow() const { return app->pozn->ListBox1->selectedRow(); }

    void expectButtons(bool any) {
        Tpozn* w = app->pozn;
        EXPECT_EQ(w->Button2->isEnabled(), any);
        EXPECT_EQ(w->Button4->isEnabled(), any);
        EXPECT_EQ(w->zmazat->isEnabled(), any);
        EXPECT_TRUE(w->Button3->isEnabled());
        EXPECT_TRUE(w->cancel->isEnabled());
        EXPECT_TRUE(w->Button1->isEnabled());
    }

    QStringList memoryTexts() const { return app->model.reminders.poz.toList(); }
};

TEST_F(ListWindow, Layout) {
    start();
    Tpozn* w = app->pozn;
    EXPECT_EQ(w->windowTitle(), u"Pripomienky"_s);
    EXPECT_EQ(w->size(), QSize(674, 233));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    const struct {
        QPushButton* button;
        QString caption;
        QString hint;
    } buttons[] = {
        {w->Button3, u"&Pridať"_s, u"Pridať pripomienku"_s},
        {w->Button2, u"&Upraviť"_s, u"Upraviť pripomienku"_s},
        {w->Button4, u"Z&mazať"_s, u"Zmazať vyznačenú pripomienku"_s},
        {w->zmazat, u"Zmazať &všetko"_s, u"Zmazať nenávratne všetky pripomienky"_s},
        {w->cancel, u"&Zrušiť"_s, u"Zavrieť bez uloženia zmien"_s},
        {w->Button1, u"U&ložiť zmeny"_s, u"Uložiť zmeny a zavrieť okno"_s},
    };
    int previousTop = -1;
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.caption.toStdString());
        EXPECT_EQ(b.button->text(), b.caption);
        EXPECT_EQ(b.button->toolTip(), b.hint);
        EXPECT_TRUE(b.button->isFlat());
        EXPECT_GT(b.button->geometry().top(), previousTop);
        EXPECT_GE(b.button->geometry().left(), w->ListBox1->geometry().right());
        EXPECT_LE(b.button->geometry().bottom(), 233);
        previousTop = b.button->geometry().top();
    }
    EXPECT_TRUE(w->Button1->font().bold());
    EXPECT_TRUE(w->Label1->font().bold());
    EXPECT_TRUE(w->popis->wordWrap());
    // Disabled until there is something to edit or delete.
    EXPECT_FALSE(w->Button2->isEnabled());
    EXPECT_FALSE(w->Button4->isEnabled());
    EXPECT_FALSE(w->zmazat->isEnabled());
}

TEST_F(ListWindow, OpensWithTheListOfWhatMemoryHoldsAndTheButtonRule) {
    start();
    // Each line stands for the record in memory at its place, whatever the files hold.
    table().append(daily(u"Len v pamäti"_s, u"11:00:00"_s));
    app->pozn->popis->setText(u"stará"_s);
    open();
    EXPECT_EQ(app->pozn->geometry().topLeft(),
              QPoint((1024 - 674) / 2, (768 - 233) / 2));  // centred
    EXPECT_EQ(listLines(), (QStringList{u"Prvá"_s, u"Druhá"_s, u"Tretia"_s, u"Len v pamäti"_s}));
    EXPECT_EQ(app->pozn->popis->text(), QString());
    expectButtons(true);
}

// The list is a view over the table: at any size it shows every record's line in order, and the
// keyboard, the mouse and the delete key select and act on the same records as a list of items.
struct ListSize {
    int records;
    bool longLastLine;  // wider than the list, which lines are measured by
    // Scrolled by pixels rather than by lines, as some styles have item views scroll.
    bool byPixels = false;
    // Alternate rows and the line under the mouse marked, as some styles draw them.
    bool marked = false;
};

class LargeListWindow : public ListWindow, public ::testing::WithParamInterface<ListSize> {
public:
    LargeListWindow() {
        const int n = GetParam().records;
        records.clear();
        for (int i = 0; i < n; ++i)
            records.append(
                daily(u"Pripomienka %1"_s.arg(i), i % 2 ? u"08:00:00"_s : u"09:30:00"_s));
        if (GetParam().longLastLine && n > 0)
            records.last().poz +=
                u" a potom ešte dlhý text, ktorý sa do riadku zoznamu nezmestí"_s.repeated(3);
    }
};

TEST_P(LargeListWindow, ShowsEveryLineInOrderAndSelectsAsBefore) {
    const int n = GetParam().records;
    start();
    open();
    ASSERT_EQ(app->pozn->ListBox1->count(), n);
    EXPECT_EQ(listLines(), table().poz.toList());
    EXPECT_EQ(selectedRow(), -1);

    select(n - 2);
    key(Qt::Key_Down);  // a selection the user makes describes the record
    EXPECT_EQ(selectedRow(), n - 1);
    EXPECT_TRUE(app->pozn->popis->text().startsWith(
        u"Vybratá pripomienka sa spúšťa každý deň o 08:00:00"_s))
        << app->pozn->popis->text().toStdString();

    RecordList* list = app->pozn->ListBox1;
    select(0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRowRect(1).center());
    EXPECT_EQ(selectedRow(), 1);

    key(Qt::Key_Delete);  // the next record takes the deleted one's place, selected
    EXPECT_EQ(app->pozn->ListBox1->count(), n - 1);
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_EQ(list->text(1), u"Pripomienka 2"_s);
    EXPECT_EQ(table().poz.value(1), u"Pripomienka 2"_s);

    key(Qt::Key_End);  // the last line, scrolled into view, edited by a double click on it
    const int last = n - 2;
    EXPECT_EQ(selectedRow(), last);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRowRect(last).center());
    EXPECT_TRUE(app->reminderEditor().isVisible());
    EXPECT_EQ(app->reminderEditor().poznamka->text(), table().poz.value(last));
    app->reminderEditor().hide();
}

// What the window's list shows and does, pixel for pixel and step for step, is what a plain
// QListView of the same lines in its place shows and does: the same lines at the same places,
// the same current line, selection and scroll position after every key, click, wheel turn and
// scroll, and on screen what its paints and scrolls leave there.
TEST_P(LargeListWindow, ShowsAndMovesAsAPlainListView) {
    start();
    open();
    RecordList* list = app->pozn->ListBox1;
    QListView plain(app->pozn);
    plain.setUniformItemSizes(true);
    plain.setModel(list->model());
    plain.setGeometry(list->geometry());
    app->pozn->activateWindow();
    QApplication::setActiveWindow(app->pozn);
    // A click on a line cut off at the bottom scrolls to it once no double click can follow: not
    // within this test.
    QStyleHints* hints = QGuiApplication::styleHints();
    const int doubleClick = hints->mouseDoubleClickInterval();
    hints->setMouseDoubleClickInterval(1000000);

    struct Seen {
        std::string step;
        QList<int> state;
        QImage drawn;
        QImage screen;
    };
    // Drives one view alone in the window, with the keyboard focus, as the list is there.
    const auto run = [&](QAbstractItemView* view) {
        QList<Seen> seen;
        view->show();
        if (GetParam().byPixels) view->setVerticalScrollMode(QListView::ScrollPerPixel);
        if (GetParam().marked) {
            view->setAlternatingRowColors(true);
            view->setStyleSheet(u"QListView::item:hover { background: #f0c000; }"_s);
        }
        view->setFocus();
        const QModelIndex last = view->model()->index(view->model()->rowCount() - 1, 0);
        const auto look = [&](const std::string& step) {
            QApplication::processEvents();
            Seen now{step, {}, {}, {}};
            now.state << view->currentIndex().row();
            for (const QModelIndex& index : view->selectionModel()->selectedIndexes())
                now.state << index.row();
            for (const QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
                now.state << bar->isVisible() << bar->minimum() << bar->maximum() << bar->value()
                          << bar->pageStep() << bar->singleStep();
            for (const QModelIndex& index :
                 {view->model()->index(1, 0), view->currentIndex(), last}) {
                const QRect rect = view->visualRect(index);
                now.state << rect.x() << rect.y() << rect.width() << rect.height();
            }
            for (int y : {0, 7, 40, view->viewport()->height() - 1})
                now.state << view->indexAt(QPoint(3, y)).row();
            const QPoint at = view->viewport()->mapTo(app->pozn, QPoint());
            const QSize size = view->viewport()->size();
            now.drawn = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            now.screen =
                QGuiApplication::primaryScreen()
                    ->grabWindow(app->pozn->winId(), at.x(), at.y(), size.width(), size.height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
            seen.append(now);
        };
        const auto press = [&](int key, Qt::KeyboardModifiers modifiers = {},
                               const QString& text = QString()) {
            QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
            QApplication::sendEvent(view, &event);
        };
        const auto wheel = [&](int degrees) {
            const QPoint at = view->viewport()->rect().center();
            QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(),
                              QPoint(0, degrees * 8), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(view->viewport(), &event);
        };

        look("opened");
        const struct {
            int key;
            Qt::KeyboardModifiers modifiers;
            const char* name;
        } keys[] = {
            {Qt::Key_Down, {}, "Down"},
            {Qt::Key_Down, {}, "Down again"},
            {Qt::Key_PageDown, {}, "PgDn"},
            {Qt::Key_PageDown, {}, "PgDn again"},
            {Qt::Key_Up, {}, "Up"},
            {Qt::Key_End, {}, "End"},
            {Qt::Key_PageUp, {}, "PgUp at the end"},
            {Qt::Key_PageUp, {}, "PgUp again"},
            {Qt::Key_Down, Qt::ShiftModifier, "Shift+Down"},
            {Qt::Key_Right, {}, "Right"},
            {Qt::Key_Left, {}, "Left"},
            {Qt::Key_Home, {}, "Home"},
            {Qt::Key_PageUp, {}, "PgUp at the top"},
            {Qt::Key_Up, {}, "Up at the top"},
            {Qt::Key_End, Qt::ControlModifier, "Ctrl+End"},
            {Qt::Key_Down, {}, "Down at the end"},
            {Qt::Key_PageDown, {}, "PgDn at the end"},
            {Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home"},
        };
        for (const auto& k : keys) {
            press(k.key, k.modifiers);
            look(k.name);
        }
        press(Qt::Key_P, {}, u"p"_s);
        look("type-ahead");

        const int lineHeight = view->visualRect(view->model()->index(0, 0)).height();
        const int bottom = view->viewport()->rect().bottom();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, lineHeight * 3 / 2));
        look("click on the second line");
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          QPoint(20, lineHeight + 1));
        look("Ctrl+click on the selected line");
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, bottom - 1));
        look("click on the line cut off at the bottom");
        QHoverEvent hover(QEvent::HoverMove, QPointF(20, 2 * lineHeight + 1),
                          view->viewport()->mapToGlobal(QPointF(20, 2 * lineHeight + 1)),
                          QPointF(20, 2 * lineHeight + 1));
        QApplication::sendEvent(view->viewport(), &hover);
        look("mouse over the third line");
        wheel(-15);
        look("wheel down");
        view->verticalScrollBar()->setValue(7);
        look("scroll bar moved");
        view->horizontalScrollBar()->setValue(30);
        look("scrolled sideways");
        press(Qt::Key_PageDown);
        look("PgDn after scrolling");
        wheel(15);
        look("wheel up");
        view->verticalScrollBar()->setValue(1 << 30);
        look("scrolled to the end");
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, lineHeight / 2));
        look("click at the end");
        view->hide();
        return seen;
    };

    const QList<Seen> ours = run(list);
    const QList<Seen> theirs = run(&plain);
    hints->setMouseDoubleClickInterval(doubleClick);
    ASSERT_EQ(ours.size(), theirs.size());
    for (qsizetype i = 0; i < ours.size(); ++i) {
        SCOPED_TRACE(ours[i].step);
        EXPECT_EQ(ours[i].state, theirs[i].state);
        EXPECT_TRUE(ours[i].drawn == theirs[i].drawn);
        EXPECT_TRUE(ours[i].screen == theirs[i].screen);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeListWindow,
                         ::testing::Values(ListSize{4, false}, ListSize{1000, false},
                                           ListSize{1000, true}, ListSize{1000, true, true, true},
                                           ListSize{100000, false}),
                         [](const ::testing::TestParamInfo<ListSize>& info) {
                             return std::to_string(info.param.records) +
                                    (info.param.longLastLine ? "_LongLastLine" : "") +
                                    (info.param.byPixels ? "_ByPixels" : "") +
                                    (info.param.marked ? "_Marked" : "");
                         });

TEST_F(ListWindow, AnEmptyTableOpensWithTheButtonsOff) {
    records.clear();
    start();
    open();
    EXPECT_TRUE(listLines().isEmpty());
    EXPECT_EQ(app->pozn->popis->text(), QString());
    expectButtons(false);
    EXPECT_TRUE(tp.dialogs.shown.isEmpty());
}

TEST_F(ListWindow, DeleteSelectsTheFollowingRecordAndWritesNothing) {
    start();
    open();
    const auto files = snapshot(data);

    select(0);
    app->pozn->Button4Click();
    EXPECT_EQ(listLines(), (QStringList{u"Druhá"_s, u"Tretia"_s}));
    EXPECT_EQ(memoryTexts(), listLines());
    EXPECT_EQ(table().c, (QStringList{u"09:00:00"_s, u""_s, u""_s, u""_s, u"10:00:00"_s, u""_s,
                                      u""_s, u""_s}));
    EXPECT_EQ(selectedRow(), 0);
    expectButtons(true);

    // The last one: nothing follows, nothing is selected.
    select(1);
    app->pozn->Button4Click();
    EXPECT_EQ(listLines(), (QStringList{u"Druhá"_s}));
    EXPECT_EQ(selectedRow(), -1);

    select(0);
    app->pozn->Button4Click();
    EXPECT_TRUE(listLines().isEmpty());
    EXPECT_EQ(table().count(), 0);
    expectButtons(false);
    if (app->Form1->Vymazavtkypoznmky1) {
        EXPECT_FALSE(app->Form1->Vymazavtkypoznmky1->isEnabled());
    }

    EXPECT_EQ(snapshot(data), files);
    EXPECT_TRUE(tp.dialogs.shown.isEmpty());
}

TEST_F(ListWindow, DeletingKeepsTheMenuItemInStepWithTheList) {
    start();
    open();
    ASSERT_NE(app->Form1->Vymazavtkypoznmky1, nullptr);
    select(0);
    app->pozn->Button4Click();
    EXPECT_TRUE(app->Form1->Vymazavtkypoznmky1->isEnabled());
}

TEST_F(ListWindow, WithoutASelectionEveryRouteSaysSo) {
    const struct {
        const char* name;
        std::function<void(ListWindow&)> act;
    } routes[] = {
        {"Upraviť", [](ListWindow& t) { t.app->pozn->Button2Click(); }},
        {"double click on the empty part of the list",
         [](ListWindow& t) {
             QWidget* area = t.app->pozn->ListBox1->viewport();
             const QPointF at(10, area->height() - 5);
             QMouseEvent press(QEvent::MouseButtonPress, at, area->mapToGlobal(at), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
             QMouseEvent release(QEvent::MouseButtonRelease, at, area->mapToGlobal(at),
                                 Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
             QMouseEvent twice(QEvent::MouseButtonDblClick, at, area->mapToGlobal(at),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(area, &press);
             QApplication::sendEvent(area, &release);
             QApplication::sendEvent(area, &twice);
         }},
        {"Zmazať", [](ListWindow& t) { t.app->pozn->Button4Click(); }},
        {"Delete key", [](ListWindow& t) { t.key(Qt::Key_Delete); }},
    };
    start();
    open();
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        tp.dialogs.clear();
        route.act(*this);
        EXPECT_EQ(tp.dialogs.texts(Kind::Information), QStringList{noSelection});
        EXPECT_EQ(tp.dialogs.shown.size(), 1);
        EXPECT_EQ(listLines().size(), 3);
        EXPECT_EQ(table().count(), 3);
        EXPECT_TRUE(app->pozn->isEnabled());
        EXPECT_TRUE(app->pozn->isVisible());
    }
}

TEST_F(ListWindow, KeysActEvenWhenTheButtonsAreDisabled) {
    records.clear();
    start();
    open();
    ASSERT_FALSE(app->pozn->Button4->isEnabled());
    key(Qt::Key_Delete);
    EXPECT_EQ(tp.dialogs.texts(Kind::Information), QStringList{noSelection});
}

TEST_F(ListWindow, DeleteAllAnsweredNoChangesNothing) {
    start();
    open();
    const auto files = snapshot(data);
    tp.dialogs.confirmAnswers = {false};
    app->pozn->zmazatClick();
    EXPECT_EQ(tp.dialogs.texts(Kind::Confirm), QStringList{deleteAllQuestion});
    EXPECT_EQ(snapshot(data), files);
    EXPECT_EQ(table().count(), 3);
    EXPECT_EQ(listLines().size(), 3);
    expectButtons(true);
}

TEST_F(ListWindow, DeleteAllEmptiesEveryFileAtOnceAndCannotBeCancelled) {
    start();
    open();
    select(1);
    app->pozn->ListBox1Click();
    app->pozn->popis->setText(u"opis"_s);
    tp.dialogs.confirmAnswers = {true};
    app->pozn->zmazatClick();
    EXPECT_EQ(tp.dialogs.texts(), QStringList{deleteAllQuestion});
    for (const QString& stem : reminderfiles::stems())
        EXPECT_EQ(reminderfiles::readFile(data, stem), QByteArray()) << stem.toStdString();
    EXPECT_TRUE(listLines().isEmpty());
    EXPECT_EQ(table().count(), 0);
    EXPECT_EQ(app->pozn->popis->text(), QString());
    expectButtons(false);

    app->pozn->cancelClick();
    EXPECT_EQ(table().count(), 0);
}

TEST_F(ListWindow, DeleteAllWorksWhileTheWindowIsHidden) {
    start();
    ASSERT_FALSE(app->pozn->isVisible());
    tp.dialogs.confirmAnswers = {true};
    app->pozn->zmazatClick();
    EXPECT_FALSE(app->pozn->isVisible());
    EXPECT_EQ(table().count(), 0);
    for (const QString& stem : reminderfiles::stems())
        EXPECT_EQ(reminderfiles::readFile(data, stem), QByteArray()) << stem.toStdString();
    if (app->Form1->Vymazavtkypoznmky1) {
        EXPECT_FALSE(app->Form1->Vymazavtkypoznmky1->isEnabled());
    }
}

TEST_F(ListWindow, DeleteAllFromTheTrayMenu) {
    start();
    tp.dialogs.confirmAnswers = {true};
    app->Form1->Vymazavtkypoznmky1Click();
    EXPECT_EQ(tp.dialogs.texts(Kind::Confirm), QStringList{deleteAllQuestion});
    EXPECT_EQ(table().count(), 0);
    EXPECT_EQ(reminderfiles::readFile(data, u"poz"_s), QByteArray());
}

TEST_F(ListWindow, SaveWritesTheChangesAndCloses) {
    start();
    open();
    select(0);
    app->pozn->Button4Click();
    app->pozn->Button1Click();
    EXPECT_FALSE(app->pozn->isVisible());
    EXPECT_TRUE(app->Form1->isEnabled());
    EXPECT_EQ(snapshot(data), reminderfiles::bytesOfRecords(records.mid(1)));
    EXPECT_EQ(memoryTexts(), (QStringList{u"Druhá"_s, u"Tretia"_s}));
    EXPECT_TRUE(tp.dialogs.shown.isEmpty());
}

TEST_F(ListWindow, EnterSavesAndCloses) {
    start();
    open();
    select(2);
    key(Qt::Key_Delete);
    key(Qt::Key_Return);
    EXPECT_FALSE(app->pozn->isVisible());
    EXPECT_EQ(snapshot(data), reminderfiles::bytesOfRecords(records.mid(0, 2)));
}

TEST_F(ListWindow, AFailedSaveKeepsTheWindowOpenAndTheChanges) {
    start();
    open();
    select(0);
    app->pozn->Button4Click();
    removeReminderFolder();
    app->pozn->Button1->click();  // through the guard, as a user's click
    EXPECT_EQ(tp.dialogs.texts(Kind::Error).size(), 1);
    EXPECT_TRUE(app->pozn->isVisible());
    EXPECT_FALSE(app->Form1->isEnabled());
    EXPECT_EQ(memoryTexts(), (QStringList{u"Druhá"_s, u"Tretia"_s}));
}

// The program's own way of saving, on a thread of its own; the parameter: the save fails.
class BackgroundListSave : public ListWindow, public ::testing::WithParamInterface<bool> {
public:
    // Deletes the first reminder and saves, the save left under way.
    void startSaving() {
        start();
        app->model.setBackgroundSaves(true);
        open();
        select(0);
        app->pozn->Button4Click();
        if (GetParam()) removeReminderFolder();
        app->pozn->Button1->click();
    }
};

TEST_P(BackgroundListSave, ShowsUntilItEnds) {
    const bool fails = GetParam();
    startSaving();
    Tpozn* w = app->pozn;
    EXPECT_EQ(w->Label1->text(), u"Ukladá sa…"_s);
    for (QPushButton* b : {w->Button1, w->Button2, w->Button3, w->Button4, w->zmazat, w->cancel})
        EXPECT_FALSE(b->isEnabled());
    key(Qt::Key_Escape);
    key(Qt::Key_Return);
    w->closeForm();
    EXPECT_TRUE(w->isVisible()) << "nothing ends the window before its save";

    app->model.waitForSave();
    EXPECT_EQ(w->Label1->text(), u"Pripomienky"_s);
    EXPECT_EQ(w->isVisible(), fails);
    EXPECT_EQ(tp.dialogs.texts(Kind::Error).size(), fails ? 1 : 0);
    if (fails) {
        expectButtons(true);
        EXPECT_EQ(memoryTexts(), (QStringList{u"Druhá"_s, u"Tretia"_s}));
        EXPECT_TRUE(app->model.hasEdits(Model::Reminders));
    } else {
        EXPECT_EQ(snapshot(data), reminderfiles::bytesOfRecords(records.mid(1)));
    }
}

TEST_P(BackgroundListSave, TheEndWaitsForItAndKeepsOneThatFailed) {
    const bool fails = GetParam();
    startSaving();
    app->Form1->Koniec1Click();
    EXPECT_FALSE(app->model.saving());
    EXPECT_EQ(tp.shell.programEnds, fails ? 0 : 1);
    EXPECT_EQ(app->pozn->isVisible(), fails) << "the changes stay in their list";
    if (!fails) {
        EXPECT_EQ(snapshot(data), reminderfiles::bytesOfRecords(records.mid(1)));
    }
}

INSTANTIATE_TEST_SUITE_P(SucceedsOrFails, BackgroundListSave, ::testing::Bool());

TEST_F(ListWindow, EveryOtherCloseDiscardsTheChanges) {
    const struct {
        const char* name;
        std::function<void(ListWindow&)> close;
    } routes[] = {
        {"Zrušiť", [](ListWindow& t) { t.app->pozn->cancelClick(); }},
        {"Escape", [](ListWindow& t) { t.key(Qt::Key_Escape); }},
        {"close box", [](ListWindow& t) { t.app->pozn->closeForm(); }},
    };
    start();
    const auto files = snapshot(data);
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        open();
        select(1);
        app->pozn->Button4Click();
        table().append(daily(u"Pridaná"_s, u"12:00:00"_s));
        route.close(*this);
        EXPECT_FALSE(app->pozn->isVisible());
        EXPECT_TRUE(app->Form1->isEnabled());
        EXPECT_EQ(memoryTexts(), (QStringList{u"Prvá"_s, u"Druhá"_s, u"Tretia"_s}));
        EXPECT_EQ(table().c.size(), 12);
        EXPECT_EQ(snapshot(data), files);
        EXPECT_TRUE(tp.dialogs.shown.isEmpty());
    }
}

TEST_F(ListWindow, ACloseThatCannotReloadStillReleasesTheMainWindow) {
    start();
    open();
    removeReminderFolder();
    app->pozn->cancel->click();
    const QStringList warnings = tp.dialogs.texts(Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(data + u"/data_pozn"_s))
        << warnings.first().toStdString();
    EXPECT_FALSE(app->pozn->isVisible());
    EXPECT_TRUE(app->Form1->isEnabled());
}

// A column file missing at start: the others load, the list shows what memory holds, and a save
// would replace the missing file only when the user agrees to it.
TEST_F(ListWindow, AFileMissingAtStartIsNamedAndASaveOverItAsksFirst) {
    beforeStart = [](const QString& data) { QFile::remove(reminderfiles::path(data, u"c"_s)); };
    start();
    const QString missing = reminderfiles::path(data, u"c"_s);
    ASSERT_FALSE(startMessages.isEmpty());
    EXPECT_TRUE(startMessages.first().startsWith(
        u"Súbor „%1“ sa nedá načítať. Súbor alebo priečinok neexistuje."_s.arg(missing)))
        << startMessages.first().toStdString();
    EXPECT_EQ(memoryTexts(), (QStringList{u"Prvá"_s, u"Druhá"_s, u"Tretia"_s}));
    EXPECT_EQ(table().c, QStringList(12, QString()));

    open();
    EXPECT_EQ(listLines(), memoryTexts());
    const auto files = snapshot(data);
    tp.dialogs.confirmAnswers = {false};
    key(Qt::Key_Return);
    const QStringList asked = tp.dialogs.texts(Kind::Confirm);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains(u"c.dat"_s)) << asked.first().toStdString();
    EXPECT_TRUE(asked.first().contains(data + u"/data_pozn"_s));
    // The save would replace what could not be read: Enter alone must not agree to it.
    EXPECT_EQ(tp.dialogs.shown.last().defaultButton, FakeDialogs::Button::No);
    EXPECT_EQ(snapshot(data), files);
    EXPECT_TRUE(app->pozn->isVisible());

    tp.dialogs.clear();
    tp.dialogs.confirmAnswers = {true};
    app->pozn->Button1Click();
    EXPECT_FALSE(app->pozn->isVisible());
    EXPECT_EQ(reminderfiles::readFile(data, u"c"_s),
              reminderfiles::bytesOf(QStringList(12, QString())));
    EXPECT_EQ(reminderfiles::readFile(data, u"poz"_s),
              reminderfiles::bytesOf({u"Prvá"_s, u"Druhá"_s, u"Tretia"_s}));

    // Once the files are whole again, a save asks nothing.
    open();
    tp.dialogs.clear();
    app->pozn->Button1Click();
    EXPECT_TRUE(tp.dialogs.texts(Kind::Confirm).isEmpty());
}

TEST_F(ListWindow, FilesOfDifferentLengthsAreReportedWhenLoaded) {
    start();
    reminderfiles::writeFile(data, u"ps"_s, {u"0"_s});
    app->loadReminders();
    const QStringList warnings = tp.dialogs.texts(Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(u"ps.dat"_s)) << warnings.first().toStdString();
    EXPECT_EQ(table().count(), 3);
    EXPECT_EQ(table().ps.size(), 3);
}

TEST_F(ListWindow, AUsersSelectionEnablesEditAndDelete) {
    start();
    open();
    app->pozn->Button2->setEnabled(false);
    app->pozn->Button4->setEnabled(false);
    // A selection set by the program runs no handler.
    select(0);
    EXPECT_FALSE(app->pozn->Button2->isEnabled());
    key(Qt::Key_Down);
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_TRUE(app->pozn->Button2->isEnabled());
    EXPECT_TRUE(app->pozn->Button4->isEnabled());
}

TEST_F(ListWindow, AUsersSelectionDescribesTheReminder) {
    start();
    open();
    table().ps[2] = u"1"_s;  // in memory only, as an editor leaves it before the save
    tp.clock.set(QDateTime(QDate(2007, 3, 5), QTime(9, 30)));
    RecordList* list = app->pozn->ListBox1;
    select(0);
    EXPECT_EQ(app->pozn->popis->text(), QString()) << "a selection by the program says nothing";

    key(Qt::Key_Down);
    EXPECT_EQ(app->pozn->popis->text(),
              u"Vybratá pripomienka sa spúšťa každý deň o 09:00:00\n"
              u"Najbližšie to bude zajtra  o 09:00:00"_s);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRowRect(2).center());
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_EQ(app->pozn->popis->text(),
              u"Vybratá pripomienka sa spúšťa každý deň o 10:00:00 (aj po štarte)\n"
              u"Najbližšie to bude dnes hneď po štarte počítača a potom o 10:00:00"_s);
    EXPECT_TRUE(tp.dialogs.shown.isEmpty());

    // Computed when selected, not refreshed as time passes; reopening the window clears it.
    tp.clock.set(QDateTime(QDate(2007, 3, 5), QTime(11, 0)));
    EXPECT_TRUE(app->pozn->popis->text().contains(u"dnes"_s));
    app->pozn->cancelClick();
    open();
    EXPECT_EQ(app->pozn->popis->text(), QString());
}

TEST_F(ListWindow, AddAndEditOpenTheEditorOverADisabledList) {
    start();
    open();
    app->pozn->Button3Click();
    EXPECT_FALSE(app->pozn->isEnabled());
    EXPECT_TRUE(app->reminderEditor().isVisible());
    app->reminderEditor().hide();
    app->pozn->setEnabled(true);

    select(1);
    app->pozn->ListBox1DblClick();
    EXPECT_FALSE(app->pozn->isEnabled());
    EXPECT_TRUE(app->reminderEditor().isVisible());
    EXPECT_TRUE(tp.dialogs.shown.isEmpty());
    app->reminderEditor().hide();
}

}  // namespace
