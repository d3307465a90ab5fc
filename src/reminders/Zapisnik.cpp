#include "Zapisnik.h"
#include "platform/gui/Controls.h"

#include "app/App.h"
#include "model/LineModel.h"
#include "platform/core/Platform.h"
#include "platform/gui/RecordList.h"
#include "reminders/ReminderDescription.h"
#include "app/WindowRegistry.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

using controls::tahoma;

const QString caption = QStringLiteral(u"Pripomienky");
const QString savingCaption = QStringLiteral(u"Ukladá sa…");
const QString noSelection = QStringLiteral(u"Nie je vybratá žiadna pripomienka");
const QString deleteAllQuestion =
    QStringLiteral(u"Určite chcete zmazať všetky Pripomienky?\nAkcia sa nedá vrátiť.");

QPushButton* speedButton(QWidget* parent, int row, const QString& caption, const QString& hint) {
    // A speed button never takes the focus away from the list, whose keys drive the window.
    auto* button = controls::speedButton(parent, QRect(544, 8 + row * 37, 122, 33), caption);
    button->setToolTip(hint);
    return button;
}

// The list box: a selection the user makes (by mouse or by keyboard) runs the click handler, while
// one set by the program runs none. Its keys that drive the window never reach it
// (controls::routeListKeys).
class ReminderList : public RecordList {
public:
    ReminderList(Form* form, QWidget* parent) : RecordList(parent), form(form) {}

    std::function<void()> onUserSelection;
    std::function<void()> onDoubleClick;

protected:
    // Also on the empty part of the list, where no item signal comes: without a selection the
    // double click says so, as "&Upraviť" does.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        RecordList::mouseDoubleClickEvent(event);
        form->guard([this] { onDoubleClick(); });
    }

    void keyPressEvent(QKeyEvent* event) override {
        const int before = currentRow();
        RecordList::keyPressEvent(event);
        if (currentRow() != before && selectedRow() >= 0)
            form->guard([this] { onUserSelection(); });
    }

private:
    Form* form;
};

}  // namespace

Tpozn::Tpozn(App& app) : Form(app.platform.dialogs), app(app), table(app.model.reminders) {
    setUpWindow(QStringLiteral(u"Pripomienky"), Frame::Closable, 11, QSize(674, 233));

    Label1 = new QLabel(caption, this);
    Label1->setFont(tahoma(11, true));
    Label1->setGeometry(8, 6, 200, 16);

    auto* list = new ReminderList(this, this);
    controls::routeListKeys(list, this, [this](int key) { ListBox1KeyDown(key); });
    list->onUserSelection = [this] { ListBox1Click(); };
    list->onDoubleClick = [this] { ListBox1DblClick(); };
    ListBox1 = list;
    ListBox1->setGeometry(8, 24, 528, 164);
    lines = new LineModel([this] { return table.count(); },
                          [this](int row) { return table.poz.value(row); }, this);
    ListBox1->setModel(lines);

    popis = new QLabel(this);
    popis->setGeometry(8, 192, 528, 34);
    popis->setWordWrap(true);
    // The text carries stored values (the day class), never markup.
    popis->setTextFormat(Qt::PlainText);
    popis->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Button3 =
        speedButton(this, 0, QStringLiteral(u"&Pridať"), QStringLiteral(u"Pridať pripomienku"));
    Button2 =
        speedButton(this, 1, QStringLiteral(u"&Upraviť"), QStringLiteral(u"Upraviť pripomienku"));
    Button4 = speedButton(this, 2, QStringLiteral(u"Z&mazať"),
                          QStringLiteral(u"Zmazať vyznačenú pripomienku"));
    zmazat = speedButton(this, 3, QStringLiteral(u"Zmazať &všetko"),
                         QStringLiteral(u"Zmazať nenávratne všetky pripomienky"));
    cancel = speedButton(this, 4, QStringLiteral(u"&Zrušiť"),
                         QStringLiteral(u"Zavrieť bez uloženia zmien"));
    Button1 = speedButton(this, 5, QStringLiteral(u"U&ložiť zmeny"),
                          QStringLiteral(u"Uložiť zmeny a zavrieť okno"));
    Button1->setFont(tahoma(11, true));
    Button2->setEnabled(false);
    Button4->setEnabled(false);
    zmazat->setEnabled(false);

    connectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connectGuarded(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connectGuarded(zmazat, &QPushButton::clicked, this, [this] { zmazatClick(); });
    connectGuarded(cancel, &QPushButton::clicked, this, [this] { cancelClick(); });
    connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connectGuarded(ListBox1, &QListView::clicked, this, [this] { ListBox1Click(); });
    QObject::connect(&app.model, &Model::remindersChanged, this,
                     [this](int row) { guard([&] { remindersChanged(row); }); });
    QObject::connect(&app.model, &Model::outsideChangeWhileEdited, this, [this](int which) {
        if (which == Model::Reminders) guard([&] { outsideChangeWhileEdited(); });
    });
    QObject::connect(&app.model, &Model::saveFinished, this, [this](int which) {
        if (which == Model::Reminders && savingHere) guard([this] { saveEnded(); });
    });
}

void Tpozn::remindersChanged(int row) {
    if (!following) return;
    // Without a selection there is nothing to describe.
    if (row < 0) popis->clear();
    refreshList();
    selectRow(row);
    applyButtonRule();
}

int Tpozn::selectedIndex() const { return ListBox1->selectedRow(); }

void Tpozn::selectRow(int row) { ListBox1->setCurrentRow(row); }

void Tpozn::applyButtonRule() {
    const bool any = ListBox1->count() > 0;
    Button2->setEnabled(any);
    Button4->setEnabled(any);
    zmazat->setEnabled(any);
}

void Tpozn::refreshList() { lines->reset(); }

void Tpozn::FormShow() {
    controls::centreOnScreen(this, app.platform.shell.screenSize());
    popis->clear();
    // The files may have changed from outside since they were loaded.
    if (const QString warning = app.model.loadIfChangedOutside(Model::Reminders);
        !warning.isEmpty())
        app.platform.dialogs.warning(warning);
    // The list stands for what memory holds, record by record: a delete or an edit of a line is
    // one of the record that it shows, also when the last load could not read every file.
    refreshList();
    applyButtonRule();
    following = true;
}

bool Tpozn::FormCloseQuery() { return !savingHere; }

void Tpozn::FormClose() {
    following = false;
    struct ReleaseOnExit {
        App& app;
        ~ReleaseOnExit() { app.setClockWindowEnabled(true); }
    } release{app};
    // Changes not saved are given up: memory goes back to the files.
    if (const QString warning = app.model.loadUnlessCurrent(Model::Reminders); !warning.isEmpty())
        app.platform.dialogs.warning(warning);
}

void Tpozn::Button3Click() { app.openReminderEditor(0); }

void Tpozn::Button2Click() {
    const int k = selectedIndex();
    if (k < 0) {
        app.platform.dialogs.information(noSelection);
        return;
    }
    app.openReminderEditor(k + 1);
}

void Tpozn::ListBox1DblClick() { Button2Click(); }

void Tpozn::Button4Click() {
    const int k = selectedIndex();
    if (k < 0) {
        app.platform.dialogs.information(noSelection);
        return;
    }
    if (k >= table.count()) {
        // Memory emptied behind the list (a delete-all from the tray): nothing left to delete.
        app.platform.dialogs.information(noSelection);
        return;
    }
    table.remove(k);
    app.model.remindersEdited(k);
}

void Tpozn::zmazatClick() {
    if (!app.platform.dialogs.confirmDeletion(deleteAllQuestion)) return;
    popis->clear();
    app.model.clearReminders();
    // Also when the list is not shown, it stands for the emptied table at its next opening.
    refreshList();
    applyButtonRule();
}

void Tpozn::Button1Click() {
    if (savingHere) return;
    // What the last load could not read is not in memory, and the save would replace it.
    if (!table.unreadFiles().isEmpty() &&
        !app.platform.dialogs.confirmDeletion(table.replaceQuestion(app.model.dataPath())))
        return;
    if (!app.mayOverwriteOutsideChange(Model::Reminders)) return;
    showSaving(true);
    try {
        app.model.saveReminders();
    } catch (...) {
        showSaving(false);
        throw;
    }
}

void Tpozn::saveEnded() {
    showSaving(false);
    // A failed save ends here, with the window open and every change still in memory.
    app.model.throwSaveFailure(Model::Reminders);
    closeForm();
}

void Tpozn::showSaving(bool on) {
    savingHere = on;
    Label1->setText(on ? savingCaption : caption);
    ListBox1->setEnabled(!on);
    for (QPushButton* button : {Button3, cancel, Button1}) button->setEnabled(!on);
    if (on) {
        for (QPushButton* button : {Button2, Button4, zmazat}) button->setEnabled(false);
    } else {
        applyButtonRule();
        ListBox1->setFocus();
    }
}

void Tpozn::cancelClick() { closeForm(); }

void Tpozn::ListBox1Click() {
    Button2->setEnabled(true);
    Button4->setEnabled(true);
    const int k = selectedIndex();
    // The list comes from poz.dat; a line that memory has no record for has nothing to describe.
    if (k < 0 || k >= table.count()) {
        popis->clear();
        return;
    }
    popis->setText(
        describeReminder(table.record(k), app.platform.clock.now(), app.platform.timeFormat));
}

void Tpozn::ListBox1KeyDown(int key) {
    if (savingHere) return;
    switch (key) {
        case Qt::Key_Delete:
            Button4Click();
            break;
        case Qt::Key_Escape:
            cancelClick();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Button1Click();
            break;
        default:
            break;
    }
}

void Tpozn::outsideChangeWhileEdited() {
    // With the editor open over the list the question waits until the list has the keyboard.
    if (!following || !isEnabled()) return;
    app.askAboutOutsideChange(Model::Reminders);
}

[[maybe_unused]] static const bool ZapisnikEntered =
    windowregistry::enter<Tpozn>(QStringLiteral("Tpozn"), windowregistry::AfterFirstPaint, 10);
