#include "Settings.h"
#include "platform/gui/Controls.h"

#include "app/App.h"
#include "app/Brand.h"
#include "DataFolder.h"
#include "platform/core/IniFile.h"
#include "platform/core/Platform.h"
#include "platform/core/PlatformError.h"
#include "app/WindowRegistry.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

using controls::bevelLine;
using controls::speedButton;
using controls::tahoma;

const QString runValueGoneQuestion =
    QStringLiteral(u"Znemožníte tým zobrazovanie pripomienok po štarte počítača. Pokračovať?");
const QString autostartQuestion = QStringLiteral(
    u"Je treba aktivovať funkciu \"Spúšťať Tolvena po štarte počítača\"\n"
    u"Má sa táto funkcia aktivovať?");
const QString moveCaption = QStringLiteral(u"&Presunúť");
const QString okCaption = QStringLiteral(u"OK");

const QString autostartNotRemoved = QStringLiteral(
    u"Spúšťanie Tolvena po štarte počítača sa nepodarilo vypnúť. Skontrolujte, či "
    u"môžete meniť priečinok automatického spúšťania, a skúste to znova.");

QCheckBox* checkBox(QWidget* parent, int x, int y, const QString& caption, const QString& hint,
                    bool checked) {
    auto* box = new QCheckBox(caption, parent);
    box->setGeometry(x, y, 200, 17);
    box->setToolTip(hint);
    box->setChecked(checked);
    return box;
}

// The captions were laid out for Tahoma; a desktop without it draws a wider face, so a control
// grows to its caption as far as its neighbour leaves room.
void fitWidth(QWidget* control, int room) {
    control->resize(std::max(control->width(), std::min(control->sizeHint().width(), room)),
                    control->height());
}

}  // namespace

Tnastavenia::Tnastavenia(App& app) : Form(app.platform.dialogs), app(app) {
    setUpWindow(QStringLiteral(u"Nastavenia"), Frame::Closable, 11, QSize(439, 143));
    setAccessibleRole(QAccessible::Dialog);

    buildOptionBoxes();
    buildFolderRow();
    buildFooter();
    setTabOrder(TCHstart, CheckBox1);
    setTabOrder(CheckBox1, CheckBox2);
    setTabOrder(CheckBox2, CheckBox3);
    setTabOrder(CheckBox3, CheckBox4);
    setTabOrder(CheckBox4, Edit1);
    setTabOrder(Edit1, Button1);

    controls::centreOnScreen(this, app.platform.shell.screenSize());

    connectHandlers();
    guard([this] { FormCreate(); });
}

void Tnastavenia::buildOptionBoxes() {
    CheckBox1 =
        checkBox(this, 6, 8, QStringLiteral(u"Schovávať &hodiny"),
                 QStringLiteral(u"Hodiny sú vidieť len ak je Tolvena minimalizovaný"), true);
    TCHstart =
        checkBox(this, 6, 27, QStringLiteral(u"Spúšťať &Tolvena po štarte počítača"),
                 QStringLiteral(u"Spustí Tolvena hneď po prihlásení do systému. Táto voľba je "
                                u"nutná, ak chcete zobrazovať pripomienky po štarte počítača."),
                 false);
    CheckBox2 = checkBox(this, 230, 8, QStringLiteral(u"Zafixovať hlavné &okno"),
                         QStringLiteral(u"Hlavným oknom sa nebude dať hýbať"), true);
    CheckBox3 = checkBox(this, 230, 27, QStringLiteral(u"Zobrazovať &historické udalosti"),
                         QStringLiteral(u"Zobrazuje historické udalosti"), true);
    CheckBox4 = checkBox(this, 6, 46, QStringLiteral(u"Udržiavať &kalendár tolvena.ics"),
                         QStringLiteral(u"Po každom uložení zapíše do priečinka s údajmi súbor "
                                        u"tolvena.ics, ktorý môže odoberať kalendár"),
                         false);

    fitWidth(CheckBox1, 224);
    fitWidth(TCHstart, 224);
    fitWidth(CheckBox2, 439 - 230);
    fitWidth(CheckBox3, 439 - 230);
    fitWidth(CheckBox4, 439 - 6);
}

void Tnastavenia::buildFolderRow() {
    Label3 = new QLabel(this);
    Label3->move(8, 67);

    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(8, 83, 361, 21);
    Edit1->setEnabled(false);
    Edit1->setAccessibleName(QStringLiteral(u"Priečinok s údajmi"));

    Button1 = new QPushButton(moveCaption, this);
    Button1->setGeometry(376, 83, 57, 21);
}

void Tnastavenia::buildFooter() {
    // The program and its version; there is no maker's address to offer.
    Label1 = new QLabel(brand::programTitle, this);
    Label1->setGeometry(8, 115, 101, 13);

    fitWidth(Label1, 240 - 8);

    SpeedButton1 = speedButton(this, QRect(245, 111, 90, 25), QStringLiteral(u"&Nastaviť čas"));
    SpeedButton2 = speedButton(this, QRect(342, 111, 91, 25), QStringLiteral(u"&Zavrieť"));
    QFont closeFont(QStringLiteral("MS Sans Serif"));
    closeFont.setPixelSize(11);
    closeFont.setBold(true);
    SpeedButton2->setFont(closeFont);

    Bevels = {bevelLine(this, Qt::Horizontal, 240, 109, 197),
              bevelLine(this, Qt::Horizontal, 240, 136, 197),
              bevelLine(this, Qt::Vertical, 243, 106, 33),
              bevelLine(this, Qt::Vertical, 335, 106, 33),
              bevelLine(this, Qt::Vertical, 340, 106, 33),
              bevelLine(this, Qt::Vertical, 433, 106, 33)};
}

void Tnastavenia::connectHandlers() {
    connectGuarded(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connectGuarded(CheckBox2, &QCheckBox::toggled, this, [this] { takeOptions(); });
    connectGuarded(CheckBox3, &QCheckBox::toggled, this, [this] { takeOptions(); });
    connectGuarded(CheckBox4, &QCheckBox::toggled, this, [this] { CheckBox4Click(); });
    connectGuarded(&app.model, &Model::optionsChanged, this, [this] { showOptions(); });
    connectGuarded(TCHstart, &QCheckBox::toggled, this, [this] { TCHstartClick(); });
    // Every change of the text, also one made by the program, makes the move the default.
    connectGuarded(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connectGuarded(Button1, &QPushButton::clicked, this, [this] { ButtonXlick(); });
    connectGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connectGuarded(SpeedButton2, &QPushButton::clicked, this, [this] { Button3Click(); });
}

Tnastavenia::~Tnastavenia() = default;

void Tnastavenia::FormCreate() {
    Registry& registry = app.platform.registry;
    registry.createKey(regkeys::run);
    // Checking the box rewrites the entry, so a moved executable is started from its new place.
    TCHstart->setChecked(registry.valueExists(regkeys::run, regkeys::runValue));
    showOptions();
}

void Tnastavenia::showOptions() {
    // Each box runs its handler when its state changes, as a click would; the boxes set here
    // one by one are not taken back into the options half-way.
    const QScopedValueRollback<bool> showing(showingOptions, true);
    const Options options = app.model.options();
    CheckBox1->setChecked(options.hideTaskbarClock);
    CheckBox2->setChecked(!options.windowMovable);
    CheckBox3->setChecked(options.historicEvents);
    CheckBox4->setChecked(options.keepCalendarFile);
}

void Tnastavenia::takeOptions() {
    if (showingOptions) return;
    Options options = app.model.options();
    options.hideTaskbarClock = CheckBox1->isChecked();
    options.windowMovable = !CheckBox2->isChecked();
    options.historicEvents = CheckBox3->isChecked();
    options.keepCalendarFile = CheckBox4->isChecked();
    app.model.setOptions(options);
}

void Tnastavenia::FormShow() {
    Registry& registry = app.platform.registry;
    registry.createKey(regkeys::run);
    // An entry removed by someone else unchecks the box, which asks at once whether to keep it so.
    TCHstart->setChecked(registry.valueExists(regkeys::run, regkeys::runValue));

    Edit1->setText(registry.readString(regkeys::program, regkeys::pathValue));

    Label3->setText(QStringLiteral(u"Súbory pripomienkovača pre používateľa ") +
                    registry.readString(regkeys::explorer, regkeys::logonUserValue));
    Label3->adjustSize();
}

void Tnastavenia::FormClose() {
    // The clock window is fixed or freed as the window closes, not at each click of the box.
    app.setClockWindowMovable(app.model.options().windowMovable);
    app.setClockWindowEnabled(true);
}

QString Tnastavenia::autostartCommand() const {
    return QLatin1Char('"') + app.platform.environment.executablePath + QStringLiteral("\" /min");
}

void Tnastavenia::TCHstartClick() {
    Registry& registry = app.platform.registry;
    registry.createKey(regkeys::run);
    if (TCHstart->isChecked()) {
        registry.writeString(regkeys::run, regkeys::runValue, autostartCommand());
        return;
    }
    if (!dialogs().confirm(runValueGoneQuestion)) {
        TCHstart->setChecked(true);
        return;
    }
    try {
        registry.deleteValue(regkeys::run, regkeys::runValue);
    } catch (const PlatformError&) {
        // Whether the entry is gone is checked below, whatever the store said.
    }
    // A box that says off while the entry still starts the program would be a lie: say so and
    // show the entry as it is.
    if (registry.valueExists(regkeys::run, regkeys::runValue)) {
        {
            const QSignalBlocker blocker(TCHstart);
            TCHstart->setChecked(true);
        }
        dialogs().warning(autostartNotRemoved);
    }
}

bool Tnastavenia::offerAutostart() {
    if (TCHstart->isChecked()) return true;
    if (!dialogs().confirm(autostartQuestion)) return false;
    TCHstart->setChecked(true);
    return TCHstart->isChecked();
}

void Tnastavenia::CheckBox1Click() {
    takeOptions();
    app.showTaskbarClock(!CheckBox1->isChecked());
}

void Tnastavenia::CheckBox4Click() {
    if (showingOptions) return;
    takeOptions();
    // Written at once, so that the next save already keeps the file; switched on, the file is
    // made now rather than at the next save.
    app.model.saveOption(&Options::keepCalendarFile);
    if (CheckBox4->isChecked()) app.model.noteTablesWritten();
}

void Tnastavenia::Edit1Change() { Button1->setDefault(true); }

void Tnastavenia::ButtonXlick() {
    if (Button1->text() != okCaption) {
        dialogs().information(QStringLiteral(u"Napíšte novú cestu..."));
        Edit1->setEnabled(true);
        Edit1->setFocus();
        Button1->setText(okCaption);
        return;
    }
    const datafolder::FolderText typed = datafolder::checkTypedFolder(Edit1->text());
    QString refusal = typed.refusal;
    // Also a file of that name, which the move would fail on half-way; but not what a move cut
    // short left there, which the move clears away.
    if (refusal.isEmpty() && datafolder::exists(typed.path) &&
        !datafolder::isUnfinishedMove(typed.path, app.model.dataPath()))
        refusal = QStringLiteral(u"Zadaná cesta už existuje. Zadajte inú!");
    // The move deletes the old files, so a file the start could not read would be lost with them
    // without the question a save asks first.
    const QStringList unread =
        app.model.reminders.unreadFiles() + app.model.acquaintances.unreadFiles();
    if (refusal.isEmpty() && !unread.isEmpty())
        refusal = QStringLiteral(
                      u"Dáta sa teraz nedajú presunúť: súbory %1 sa pri poslednom "
                      u"načítaní nepodarilo prečítať a presunom by sa ich obsah "
                      u"stratil. Zoznam najprv uložte, alebo súbory opravte a Tolvena "
                      u"spustite znova.")
                      .arg(unread.join(QStringLiteral(", ")));
    if (!refusal.isEmpty()) {
        dialogs().warning(refusal);
        Edit1->setFocus();
        return;
    }
    Edit1->setEnabled(false);
    Button1->setText(moveCaption);
    moveDataFolder(typed.path);
}

void Tnastavenia::moveDataFolder(const QString& to) {
    Model& model = app.model;
    // The old folder's files are written as its last step, and removed once the move is done.
    model.waitForSave();
    datafolder::MoveSteps steps;
    steps.writeTables = [&model](const QString& dataPath) {
        model.reminders.writeTo(dataPath);
        model.acquaintances.writeTo(dataPath);
    };
    steps.writeSettings = [this](IniFile& settings) {
        app.model.writeOptionsTo(settings, app.clockWindowPosition());
    };
    steps.recordFolder = [this](const QString& dataPath) {
        app.platform.registry.writeString(regkeys::program, regkeys::pathValue, dataPath);
    };
    steps.recordedFolder = [this] {
        return app.platform.registry.readString(regkeys::program, regkeys::pathValue);
    };
    steps.takeUp = [this, &model](const QString& dataPath) {
        model.enterService(dataPath, app.platform.shell.screenSize());
        model.reminders.markSaved();
    };

    datafolder::MoveResult result;
    try {
        result = datafolder::move(model.dataPath(), to, steps, model.files());
    } catch (const PlatformError&) {
        // At rest again, on the folder still in force; the user starts over.
        Edit1->setText(model.dataPath());
        throw;
    }
    Edit1->setText(to);
    model.noteTablesWritten();
    if (!result.recordUnsure.isEmpty()) {
        dialogs().warning(result.recordUnsure);
        return;
    }
    if (result.oldFolderLeft)
        dialogs().information(
            QStringLiteral(u"Staré súbory sa nepodarilo odstrániť, môžete ich zmazať ručne."));
    dialogs().information(QStringLiteral(u"Súbory úspešne presunuté."));
}

void Tnastavenia::Button1Click() {
    // Where no settings window comes up, the user learns the way that works on every desktop.
    // The answer may come later, from the event loop; by then the window may be gone.
    app.platform.shell.openDateTimeSettings([form = QPointer<Tnastavenia>(this)](bool opened) {
        if (!opened && form)
            form->guard([form] {
                form->dialogs().information(QStringLiteral(
                    u"Toto prostredie nemá vlastné nastavenie dátumu a času, ktoré by sa dalo "
                    u"otvoriť.\n\nČas nastavíte v termináli príkazom timedatectl (vyžiada si "
                    u"heslo správcu), napríklad:\ntimedatectl set-time \"2027-01-02 12:00\"\n\n"
                    u"Ak je zapnutá automatická synchronizácia času, najprv ju vypnite príkazom "
                    u"timedatectl set-ntp false."));
            });
    });
}

void Tnastavenia::Button3Click() { closeForm(); }

void Tnastavenia::keyPressEvent(QKeyEvent* event) {
    // Outside a dialog Qt gives a default button no Enter of its own; the window does it, as a
    // dialog would: only for an enabled default button and a plain Enter.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && plain && Button1->isDefault() && Button1->isEnabled()) {
        Button1->click();
        return;
    }
    // Escape closes the window, as "&Zavrieť" does.
    if (event->key() == Qt::Key_Escape && plain) {
        event->accept();
        guard([this] { Button3Click(); });
        return;
    }
    Form::keyPressEvent(event);
}

// No start shows it: it is made once the clock window is on screen.
[[maybe_unused]] static const bool SettingsEntered = windowregistry::enter<Tnastavenia>(
    QStringLiteral("Tnastavenia"), windowregistry::AfterFirstPaint, 4);
