#include "Privitanie.h"
#include "platform/gui/Controls.h"

#include "DataFolder.h"
#include "app/App.h"
#include "app/Brand.h"
#include "platform/core/FileError.h"
#include "platform/core/Platform.h"
#include "app/WindowRegistry.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace {

using controls::tahoma;

}  // namespace

TUvod::TUvod(App& app) : Form(app.platform.dialogs), app(app) {
    // No buttons in the title bar: the welcome ends only through OK.
    setUpWindow(QStringLiteral(u"Vitajte!"), Frame::TitleOnly, 13, QSize(405, 147));
    guard([this] { FormCreate(); });
}

void TUvod::buildControls() {
    // Made when the welcome first opens: most starts never show it, and its controls (the large
    // bold greeting's font above all) would cost every start the time before the clock is up.
    if (Label1) return;
    Label1 = new QLabel(QStringLiteral(u"Víta vás program ") + brand::programTitle, this);
    Label1->setFont(tahoma(27, true));
    Label1->setGeometry(8, 8, 389, 33);
    Label2 = new QLabel(this);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setGeometry(8, 48, 393, 49);
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(8, 112, 313, 24);
    Edit1->setAccessibleName(QStringLiteral(u"Priečinok s údajmi"));
    // The OK icon comes with the first show: looking it up in the icon theme costs the start of
    // every later run, which never shows this window, several milliseconds.
    BitBtn2 = new QPushButton(QStringLiteral(u"OK"), this);
    BitBtn2->setGeometry(328, 112, 75, 25);
    BitBtn2->setDefault(true);

    controls::centreOnScreen(this, app.platform.shell.screenSize());

    connectGuarded(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // A default button presses itself on Enter only inside a dialog; this window is not one.
    connectGuarded(Edit1, &QLineEdit::returnPressed, this, [this] { BitBtn2Click(); });
}

void TUvod::FormCreate() {
    Registry& registry = app.platform.registry;
    registry.createKey(regkeys::program);
    if (!registry.valueExists(regkeys::program, regkeys::firstRunValue))
        registry.writeInteger(regkeys::program, regkeys::firstRunValue, 1);
    if (registry.readInteger(regkeys::program, regkeys::firstRunValue, 0) != 0) {
        registry.writeInteger(regkeys::program, regkeys::firstRunValue, 0);
        openWelcome();
        return;
    }

    // A profile without a folder (the welcome never confirmed) or whose folder has gone would run
    // with nothing to load and nowhere to save: it gets the welcome again.
    const Model::RecordedFolder& recorded = app.model.recordedFolder();
    if (!recorded.usable) {
        openWelcome();
        return;
    }
    if (!recorded.exists) {
        app.platform.dialogs.information(
            QStringLiteral(
                u"Priečinok s údajmi „%1“ sa nenašiel. Zvoľte, kde sa majú odkladať súbory.")
                .arg(datafolder::shown(recorded.path)));
        missingFolder = recorded.path;
        openWelcome();
        return;
    }

    enterService(recorded.path);
}

void TUvod::openWelcome() {
    buildControls();
    // Nothing may be loaded from, or saved to, a folder that is not set up yet.
    app.model.leaveService();

    Registry& registry = app.platform.registry;
    Edit1->setText(datafolder::proposedFolder(
        registry.readString(regkeys::shellFolders, regkeys::personalValue)));
    Label2->setText(QStringLiteral(u"Pri prvom spustení je potrebné zvoliť, kde sa majú odkladať "
                                   u"súbory pre používateľa ") +
                    registry.readString(regkeys::explorer, regkeys::logonUserValue));
    show();
}

void TUvod::fitGreeting() {
    // Where Tahoma is missing its stand-in runs wider; the greeting shrinks rather than lose its
    // end. Every size tried loads a font of its own, which only a shown welcome needs.
    QFont greeting = Label1->font();
    while (greeting.pixelSize() > 16 &&
           QFontMetrics(greeting).horizontalAdvance(Label1->text()) > 389)
        greeting.setPixelSize(greeting.pixelSize() - 1);
    Label1->setFont(greeting);
    greetingFitted = true;
}

void TUvod::FormShow() {
    if (!greetingFitted) fitGreeting();
    if (BitBtn2->icon().isNull())
        BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    raise();
    activateWindow();
    Edit1->setFocus();
}

void TUvod::BitBtn2Click() {
    if (setUpDone) return;
    const datafolder::FolderText typed = datafolder::checkTypedFolder(Edit1->text());
    const QString& path = typed.path;

    if (!missingFolder.isEmpty() && datafolder::sameFolder(path, missingFolder) &&
        datafolder::holdsTables(path)) {
        takeUpFoundFolder(datafolder::cleaned(path));
        return;
    }

    QString refusal = typed.refusal;
    if (refusal.isEmpty() && datafolder::exists(path))
        // Also a file of that name: the setup would otherwise fail on it half-way.
        refusal = QStringLiteral(u"Zadaná cesta už existuje. Zadajte inú!");
    if (!refusal.isEmpty()) {
        app.platform.dialogs.warning(refusal);
        Edit1->setFocus();
        return;
    }
    setUpFolder(path);
}

void TUvod::setUpFolder(const QString& path) {
    // A failure raises before anything is recorded: the welcome stays open for another folder.
    datafolder::create(path);
    // A PATH written whose durability is not confirmed is in force all the same: the welcome
    // staying open would refuse the folder it has just made.
    writeThen(
        [&] { app.platform.registry.writeString(regkeys::program, regkeys::pathValue, path); },
        [&] { bringIntoService(path); });
}

void TUvod::takeUpFoundFolder(const QString& path) {
    // The folder is the recorded one, with the user's tables in it: nothing is created, and the
    // tables are read as at a normal start.
    missingFolder.clear();
    bringIntoService(path);
    app.createLaterWindows();
    app.loadReminders();
    app.loadAcquaintances();
}

void TUvod::bringIntoService(const QString& path) {
    enterService(path);
    setUpDone = true;
    closeForm();
}

void TUvod::enterService(const QString& path) {
    // The folder's options come with it: the clock window's place, the taskbar clock and the rest.
    app.model.enterService(path, app.platform.shell.screenSize());
}

// Only the confirmed setup ends the welcome; a close from the window manager (Alt+F4) would
// leave the program without a data folder.
bool TUvod::FormCloseQuery() { return setUpDone; }

void TUvod::FormClose() {}

[[maybe_unused]] static const bool PrivitanieEntered =
    windowregistry::enter<TUvod>(QStringLiteral("TUvod"), windowregistry::AtStart, 30);
