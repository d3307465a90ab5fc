#include "Sviatky.h"
#include "platform/gui/Controls.h"

#include "app/App.h"
#include "app/Brand.h"
#include "model/LineModel.h"
#include "platform/core/Platform.h"
#include "platform/gui/RecordList.h"
#include "app/WindowRegistry.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

using controls::tahoma;

const QString caption = QStringLiteral(u"Sviatky známych");
const QString savingCaption = QStringLiteral(u"Ukladá sa…");

QPushButton* makeButton(QWidget* parent, const QString& caption, int y, bool bold = false) {
    // Speed buttons never take the focus: the keys belong to the list.
    auto* button = controls::speedButton(parent, QRect(294, y, 86, 25), caption);
    if (bold) button->setFont(tahoma(11, true));
    return button;
}

void makeBevel(QWidget* parent, int y) { controls::bevelLine(parent, Qt::Horizontal, 294, y, 86); }

}  // namespace

Tsviat::Tsviat(App& app) : Form(app.platform.dialogs), app(app), table(app.model.acquaintances) {
    setUpWindow(QStringLiteral(u"Sviatky známych"), Frame::Closable, 11, QSize(384, 278));

    Label1 = new QLabel(caption, this);
    Label1->setGeometry(8, 4, 280, 26);
    Label1->setFont(tahoma(19, true));

    ListBox1 = new RecordList(this);
    ListBox1->setGeometry(8, 34, 282, 236);
    lines = new LineModel([this] { return table.count(); },
                          [this](int row) { return table.listLine(row); }, this);
    ListBox1->setModel(lines);
    controls::routeListKeys(ListBox1, this, [this](int key) { ListBox1KeyDown(key); });
    // Double clicks arrive at the viewport, also on the empty part of the list.
    ListBox1->viewport()->installEventFilter(this);

    makeBevel(this, 30);
    Button1 = makeButton(this, QStringLiteral(u"&Pridať"), 34);
    Button2 = makeButton(this, QStringLiteral(u"&Upraviť"), 61);
    Button3 = makeButton(this, QStringLiteral(u"&Zmazať"), 88);
    Button6 = makeButton(this, QStringLiteral(u"Zmazať &všetko"), 115);
    makeBevel(this, 145);
    Button4 = makeButton(this, QStringLiteral(u"Z&rušiť"), 152);
    Button5 = makeButton(this, QStringLiteral(u"U&ložiť zmeny"), 179, true);
    makeBevel(this, 208);
    Button7 = makeButton(this, QStringLiteral(u"Z v&izitiek..."), 215);
    Button8 = makeButton(this, QStringLiteral(u"Naj&bližšie"), 242);
    makeBevel(this, 271);
    setEditButtonsEnabled(false);

    connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connectGuarded(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connectGuarded(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connectGuarded(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connectGuarded(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connectGuarded(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });

    QObject::connect(&app.model, &Model::acquaintancesChanged, this,
                     [this](int row) { guard([&] { acquaintancesChanged(row); }); });
    QObject::connect(&app.model, &Model::outsideChangeWhileEdited, this, [this](int which) {
        if (which == Model::Acquaintances) guard([&] { outsideChangeWhileEdited(); });
    });
    QObject::connect(&app.model, &Model::saveFinished, this, [this](int which) {
        if (which == Model::Acquaintances && savingHere) guard([this] { saveEnded(); });
    });

    guard([this] {
        // Deferred to the start-up pass when that waits for the clock's first paint.
        if (this->app.model.folderKnown() && !this->app.passAfterFirstPaint)
            this->app.loadAcquaintances();
    });
}

void Tsviat::acquaintancesChanged(int row) {
    if (!following) return;
    refreshList();
    // With no row given nothing stays selected, so a second press of Delete asks for a selection
    // rather than removing the next person too.
    ListBox1->setCurrentRow(row);
}

void Tsviat::refreshList() {
    lines->reset();
    setEditButtonsEnabled(ListBox1->count() > 0);
}

void Tsviat::FormShow() {
    controls::centreOnScreen(this, app.platform.shell.screenSize());
    following = false;
    try {
        if (const QString warning = app.model.loadUnlessCurrent(Model::Acquaintances);
            !warning.isEmpty())
            app.platform.dialogs.warning(warning);
    } catch (...) {
        // The lines must keep standing for the rows in memory, or a delete would hit another
        // person than the one selected.
        refreshList();
        throw;
    }
    refreshList();
    following = true;
    ListBox1->setFocus();
}

bool Tsviat::FormCloseQuery() { return !savingHere; }

void Tsviat::FormClose() {
    following = false;
    // Changes not saved are given up: the files are what the next opening shows.
    app.model.editsDropped(Model::Acquaintances);
    app.setClockWindowEnabled(true);
}

int Tsviat::selectedRow() const { return ListBox1->selectedRow(); }

void Tsviat::setEditButtonsEnabled(bool enabled) {
    Button2->setEnabled(enabled);
    Button3->setEnabled(enabled);
    Button6->setEnabled(enabled);
}

void Tsviat::Button1Click() { app.openAcquaintanceEditor(-1); }

void Tsviat::Button2Click() {
    const int r = selectedRow();
    if (r < 0) {
        app.platform.dialogs.plain(brand::programTitle,
                                   QStringLiteral(u"Nie je označené žiadne meno!"));
        return;
    }
    app.openAcquaintanceEditor(r);
}

void Tsviat::ListBox1DblClick() { Button2Click(); }

void Tsviat::Button3Click() {
    const int r = selectedRow();
    if (r < 0) {
        app.platform.dialogs.plain(brand::programTitle,
                                   QStringLiteral(u"Nie je označené žiadne meno!"));
        return;
    }
    table.remove(r);
    app.model.acquaintancesEdited(-1);
}

void Tsviat::Button6Click() {
    if (!app.platform.dialogs.confirmDeletion(
            QStringLiteral(u"Určite chcete zmazať všetky Údaje?\nAkcia sa nedá vrátiť.")))
        return;
    // The empty files are written first: when they cannot be, the acquaintances stay in memory
    // and on screen, and nothing is lost.
    app.model.clearAcquaintances();
    refreshList();
}

void Tsviat::Button4Click() { closeForm(); }

void Tsviat::Button7Click() { app.importContacts(); }

void Tsviat::Button8Click() { app.showUpcoming(); }

void Tsviat::Button5Click() {
    if (savingHere) return;
    // What the last load could not read is not in memory, and the save would replace it.
    if (!table.unreadFiles().isEmpty() &&
        !app.platform.dialogs.confirmDeletion(table.replaceQuestion(app.model.dataPath())))
        return;
    if (!app.mayOverwriteOutsideChange(Model::Acquaintances)) return;
    showSaving(true);
    try {
        app.model.saveAcquaintances();
    } catch (...) {
        showSaving(false);
        throw;
    }
}

void Tsviat::saveEnded() {
    showSaving(false);
    // A failed save ends here, with the window open and every change still in memory.
    app.model.throwSaveFailure(Model::Acquaintances);
    closeForm();
}

void Tsviat::showSaving(bool on) {
    savingHere = on;
    Label1->setText(on ? savingCaption : caption);
    ListBox1->setEnabled(!on);
    for (QPushButton* button : {Button1, Button4, Button5, Button7, Button8})
        button->setEnabled(!on);
    if (on) {
        setEditButtonsEnabled(false);
    } else {
        setEditButtonsEnabled(ListBox1->count() > 0);
        ListBox1->setFocus();
    }
}

void Tsviat::ListBox1KeyDown(int key) {
    if (savingHere) return;
    switch (key) {
        case Qt::Key_Delete:
            Button3Click();
            break;
        case Qt::Key_Escape:
            Button4Click();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Button5Click();
            break;
        default:
            break;
    }
}

bool Tsviat::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        if (!savingHere) guard([this] { ListBox1DblClick(); });
        return true;
    }
    return Form::eventFilter(watched, event);
}

void Tsviat::outsideChangeWhileEdited() {
    // With the editor open over the list the question waits until the list has the keyboard.
    if (!following || !isEnabled()) return;
    app.askAboutOutsideChange(Model::Acquaintances);
}

[[maybe_unused]] static const bool SviatkyEntered =
    windowregistry::enter<Tsviat>(QStringLiteral("Tsviat"), windowregistry::AfterFirstPaint, 30);
