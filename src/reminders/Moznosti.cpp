#include "Moznosti.h"
#include "platform/gui/Controls.h"

#include "ReminderKind.h"
#include "app/App.h"
#include "platform/core/ColumnText.h"
#include "platform/core/Platform.h"
#include "platform/core/PlatformError.h"
#include "app/WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <functional>

namespace {

using controls::tahoma;

const QString noTimeText = QStringLiteral(u"Nie je zadaný žiaden čas");
const QString badTimeText = QStringLiteral(u"Chyba! Zlé zadanie času...\n(Správne: HH:MM:SS)");
const QString noReminderText = QStringLiteral(u"Nie je zadaná nijaká pripomienka!");
const QString& weekText = dayclass::workDays;
const QString& weekendText = dayclass::weekend;

constexpr int clientWidth = 373;
constexpr int boxLeft = 8;
constexpr int boxWidth = clientWidth - 2 * boxLeft;
constexpr int rowY = 17;  // top of the controls inside a group box
constexpr int fieldHeight = 21;
// A group box for each kind with a time, one below the other, and below them the sound group,
// the after-start box and the buttons: a kind more makes the window taller.
constexpr int firstKindBoxTop = 122;
constexpr int kindBoxHeight = 48;
constexpr int kindBoxStep = kindBoxHeight + 14;
constexpr int soundBoxHeight = 112;
constexpr int belowKindBoxes = soundBoxHeight + 10 + 41 + 25 + 8;
constexpr int clientHeight = firstKindBoxTop + timedKindCount * kindBoxStep + belowKindBoxes;

// A time field that reports being left only after the line edit has handled the focus loss itself,
// so that the text the check selects for correction stays selected.
class TimeField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void(Qt::FocusReason)> left;

protected:
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        if (left) left(event->reason());
    }
};

QLabel* label(QWidget* parent, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->resize(l->sizeHint());
    return l;
}

// Lays out one row of a group box from the left; labels keep their natural width. Where a wider
// stand-in font would push the row past the box, the combo boxes give up the difference.
void row(std::initializer_list<std::pair<QWidget*, int>> widgets) {
    constexpr int gap = 6;
    constexpr int available = boxWidth - 2 * 10;
    QList<int> widths;
    int total = -gap;
    int flexible = 0;
    for (auto [w, width] : widgets) {
        widths.append(width > 0 ? width : w->sizeHint().width());
        total += widths.last() + gap;
        if (qobject_cast<QComboBox*>(w)) flexible += widths.last();
    }
    const int overflow = qMax(0, total - available);
    int x = 10;
    int i = 0;
    for (auto [w, width] : widgets) {
        int wd = widths[i++];
        if (overflow > 0 && flexible > 0 && qobject_cast<QComboBox*>(w))
            wd -= (overflow * wd + flexible - 1) / flexible;
        const int h = qobject_cast<QLabel*>(w) ? w->sizeHint().height() : fieldHeight;
        w->setGeometry(x, rowY + (fieldHeight - h) / 2, wd, h);
        x += wd + gap;
    }
}

QGroupBox* groupBox(QWidget* parent, int y, int height) {
    auto* box = new QGroupBox(parent);
    box->setGeometry(boxLeft, y, boxWidth, height);
    return box;
}

}  // namespace

Tmozn::Tmozn(App& app) : Form(app.platform.dialogs), app(app) {
    setUpWindow(QStringLiteral(u"Možnosti"), Frame::Closable, 13, QSize(clientWidth, clientHeight));
    setAccessibleRole(QAccessible::Dialog);
    buildNoteField();
    const int soundTop = buildKindGroups();
    buildSoundGroup(soundTop);
    buildButtons();
    controls::centreOnScreen(this, app.platform.shell.screenSize());

    connectHandlers();
    Label9->setEnabled(false);
    Button3->setEnabled(false);
    Button4->setEnabled(false);
    postarte->setEnabled(false);
    guard([this] { FormCreate(); });
}

void Tmozn::buildNoteField() {
    nadpis = new QLabel(this);
    nadpis->setFont(tahoma(13, true));
    nadpis->setAlignment(Qt::AlignCenter);
    nadpis->setGeometry(boxLeft, 8, boxWidth, 20);

    Label10 = new QLabel(QStringLiteral(u"Pripomienka:"), this);
    Label10->setFont(tahoma(13, true));
    Label10->setGeometry(boxLeft, 36, boxWidth, 16);
    poznamka = new QLineEdit(this);
    poznamka->setMaxLength(140);
    poznamka->setGeometry(boxLeft, 54, boxWidth, fieldHeight);
    Label10->setBuddy(poznamka);
}

int Tmozn::buildKindGroups() {
    // Each kind's radio button sits on the top edge of its group box; the buttons are children of
    // the window, not of the boxes, so that disabling a box never disables its button and all
    // of them stay one exclusive group.
    auto kindButtonOn = [this](const QString& caption, QGroupBox* box) {
        auto* button = new QRadioButton(caption, this);
        button->setAutoFillBackground(true);
        const QSize hint = button->sizeHint();
        if (box) {
            button->setGeometry(box->x() + 8, box->y() - hint.height() / 2, hint.width() + 4,
                                hint.height());
            button->raise();
        }
        return button;
    };

    RadioButton4 = kindButtonOn(QStringLiteral(u"&Pripomienka je neaktívna"), nullptr);
    RadioButton4->setGeometry(boxLeft, 86, RadioButton4->sizeHint().width() + 4,
                              RadioButton4->sizeHint().height());
    kindGroups.push_back({.kind = ReminderKind::Inactive, .button = RadioButton4});

    // Room for the longest clock text of this desktop and a little air.
    const int timeWidth =
        qMax(72, controls::clockFieldWidth(fontMetrics(), app.platform.timeFormat));
    int y = firstKindBoxTop;
    // A kind with a time: its box, with its button on it, below the last. The controls of its row
    // follow, then its time field, in the order the Tab key takes them.
    auto kindBox = [&](const QString& caption, QRadioButton*& button) {
        QGroupBox* box = groupBox(this, y, kindBoxHeight);
        button = kindButtonOn(caption, box);
        y += kindBoxStep;
        return box;
    };

    GroupBox3 = kindBox(QStringLiteral(u"Z&obrazovať každý deň"), RadioButton1);
    Label6 = label(GroupBox3, QStringLiteral(u"Čas: "));
    casy1 = new TimeField(GroupBox3);
    row({{Label6, 0}, {casy1, timeWidth}});
    kindGroups.push_back(
        {.kind = ReminderKind::EveryDay, .button = RadioButton1, .box = GroupBox3, .time = casy1});

    GroupBox1 = kindBox(QStringLiteral(u"Zo&brazovať len konkrétny deň v týždni"), RadioButton2);
    Label1 = label(GroupBox1, QStringLiteral(u"Zobrazovať vždy v:"));
    dni = new QComboBox(GroupBox1);
    dni->addItems({QStringLiteral(u"Pondelok"), QStringLiteral(u"Utorok"),
                   QStringLiteral(u"Streda"), QStringLiteral(u"Štvrtok"), QStringLiteral(u"Piatok"),
                   QStringLiteral(u"Sobota"), QStringLiteral(u"Nedeľa")});
    Label4 = label(GroupBox1, QStringLiteral(u"o:"));
    casy2 = new TimeField(GroupBox1);
    row({{Label1, 0}, {dni, 100}, {Label4, 0}, {casy2, timeWidth}});
    kindGroups.push_back({
        .kind = ReminderKind::Weekday,
        .button = RadioButton2,
        .box = GroupBox1,
        .time = casy2,
        .reset = [this] { dni->setCurrentIndex(0); },
        .load =
            [this](const ReminderTable::Record& record) {
                static const QStringList weekdays{QStringLiteral("2"), QStringLiteral("3"),
                                                  QStringLiteral("4"), QStringLiteral("5"),
                                                  QStringLiteral("6"), QStringLiteral("7"),
                                                  QStringLiteral("1")};
                if (const int index = int(weekdays.indexOf(record.d)); index >= 0)
                    dni->setCurrentIndex(index);
            },
        .store =
            [this](ReminderTable::Record& record) {
                // dni lists Monday first; the column counts Sunday as day 1.
                const int weekday = dni->currentIndex();
                record.d = QString::number(weekday == 6 ? 1 : weekday + 2);
            },
    });

    GroupBox2 = kindBox(QStringLiteral(u"Zob&razovať len konkrétny deň v roku"), RadioButton3);
    Label3 = label(GroupBox2, QStringLiteral(u"Deň:"));
    ComboBox2 = new QComboBox(GroupBox2);
    Label2 = label(GroupBox2, QStringLiteral(u"Mesiac:"));
    ComboBox1 = new QComboBox(GroupBox2);
    ComboBox1->addItems({QStringLiteral(u"Január"), QStringLiteral(u"Február"),
                         QStringLiteral(u"Marec"), QStringLiteral(u"Apríl"), QStringLiteral(u"Máj"),
                         QStringLiteral(u"Jún"), QStringLiteral(u"Júl"), QStringLiteral(u"August"),
                         QStringLiteral(u"September"), QStringLiteral(u"Október"),
                         QStringLiteral(u"November"), QStringLiteral(u"December")});
    Label5 = label(GroupBox2, QStringLiteral(u"o:"));
    casy3 = new TimeField(GroupBox2);
    row({{Label3, 0},
         {ComboBox2, 52},
         {Label2, 0},
         {ComboBox1, 100},
         {Label5, 0},
         {casy3, timeWidth}});
    kindGroups.push_back({
        .kind = ReminderKind::DayOfYear,
        .button = RadioButton3,
        .box = GroupBox2,
        .time = casy3,
        .reset =
            [this] {
                ComboBox1->setCurrentIndex(0);
                controls::rebuildDayList(ComboBox2, 0);
                ComboBox2->setCurrentIndex(0);
            },
        .load =
            [this](const ReminderTable::Record& record) {
                // A value that is not a number selects nothing, as one outside the list does;
                // the editor then still shows the record it will write.
                const int month = columntext::number(record.m).value_or(-1);
                ComboBox1->setCurrentIndex(month >= 0 && month < ComboBox1->count() ? month : -1);
                controls::rebuildDayList(ComboBox2, ComboBox1->currentIndex());
                const int day = columntext::number(record.d_m).value_or(-1);
                ComboBox2->setCurrentIndex(day >= 0 && day < ComboBox2->count() ? day : -1);
            },
        .store =
            [this](ReminderTable::Record& record) {
                record.d_m = QString::number(ComboBox2->currentIndex());
                record.m = QString::number(ComboBox1->currentIndex());
            },
    });

    GroupBox4 = kindBox(QStringLiteral(u"Zobr&azovať v pracovný/víkendový deň"), RadioButton5);
    Label7 = label(GroupBox4, QStringLiteral(u"Zobrazovať cez"));
    ComboBox3 = new QComboBox(GroupBox4);
    ComboBox3->addItems({weekText, weekendText});
    Label8 = label(GroupBox4, QStringLiteral(u"o:"));
    casy4 = new TimeField(GroupBox4);
    row({{Label7, 0}, {ComboBox3, 90}, {Label8, 0}, {casy4, timeWidth}});
    kindGroups.push_back({
        .kind = ReminderKind::DayClass,
        .button = RadioButton5,
        .box = GroupBox4,
        .time = casy4,
        .reset = [this] { ComboBox3->setCurrentIndex(0); },
        .load =
            [this](const ReminderTable::Record& record) {
                ComboBox3->setCurrentIndex(record.vt == weekText ? 0 : 1);
            },
        .store = [this](ReminderTable::Record& record) { record.vt = ComboBox3->currentText(); },
    });

    Q_ASSERT(kindGroups.size() == std::size_t(timedKindCount) + 1);
    for (std::size_t i = 0; i < kindGroups.size(); ++i) {
        const KindGroup& g = kindGroups[i];
        Q_ASSERT(g.kind == ReminderKind(i) && (g.kind == ReminderKind::Inactive) == !g.time);
        if (!g.time) continue;
        static_cast<TimeField*>(g.time)->left = [this, kind = g.kind](Qt::FocusReason reason) {
            casyExit(group(kind), reason);
        };
        // Its label is only "o:"; the group says which kind it belongs to.
        g.time->setAccessibleName(QStringLiteral(u"Čas"));
    }
    fitTimeFields();
    return y;
}

void Tmozn::buildSoundGroup(int y) {
    GroupBox5 = groupBox(this, y, soundBoxHeight);
    CheckBox1 = new QCheckBox(QStringLiteral(u"&Upozornenie zvukom"), this);
    CheckBox1->setAutoFillBackground(true);
    CheckBox1->setGeometry(GroupBox5->x() + 8, y - CheckBox1->sizeHint().height() / 2,
                           CheckBox1->sizeHint().width() + 4, CheckBox1->sizeHint().height());
    CheckBox1->raise();
    Label9 = new QLabel(noSoundText, GroupBox5);
    Label9->setWordWrap(true);
    Label9->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label9->setGeometry(10, 18, boxWidth - 20, 50);
    Button3 = new QPushButton(QStringLiteral(u"Načítať zvuk..."), GroupBox5);
    Button4 = new QPushButton(QStringLiteral(u"Prehrať zvuk"), GroupBox5);
    const int soundButtonWidth =
        qMax(120, qMax(Button3->sizeHint().width(), Button4->sizeHint().width()));
    Button3->setGeometry(10, 76, soundButtonWidth, 25);
    Button4->setGeometry(10 + soundButtonWidth + 8, 76, soundButtonWidth, 25);
    y += soundBoxHeight + 10;

    postarte = new QCheckBox(
        QStringLiteral(u"Zobrazo&vať pripomienku aj po štarte počítača v daný deň"), this);
    controls::fitFont(postarte, boxWidth);
    postarte->setGeometry(boxLeft, y, boxWidth, postarte->sizeHint().height());
}

void Tmozn::buildButtons() {
    // Speed buttons: they never take the focus, so pressing O&K does not first leave a time field.
    auto speedButton = [this](const QString& caption, int right) {
        return controls::speedButton(this, QRect(right - 80, clientHeight - 8 - 25, 80, 25),
                                     caption);
    };
    Button1 = speedButton(QStringLiteral(u"O&K"), clientWidth - 8);
    Button2 = speedButton(QStringLiteral(u"&Zrušiť"), clientWidth - 8 - 80 - 6);
    Button1->setFont(tahoma(13, true));
}

void Tmozn::connectHandlers() {
    // RadioButton1Click and the others are these for their named buttons.
    for (const KindGroup& g : kindGroups) {
        connectGuarded(g.button, &QRadioButton::toggled, this,
                       [this, kind = g.kind, button = g.button] {
                           if (button->isChecked()) choose(kind);
                       });
    }
    connectGuarded(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connectGuarded(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connectGuarded(postarte, &QCheckBox::toggled, this, [this] { postarteClick(); });
    connectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connectGuarded(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    controls::keepOnOneLine(poznamka);
}

Tmozn::~Tmozn() {
    // The window's own destruction moves the focus out of a time field; by then this editor is
    // gone, so a field must not report being left.
    for (const KindGroup& g : kindGroups)
        if (g.time) static_cast<TimeField*>(g.time)->left = nullptr;
}

void Tmozn::FormCreate() {
    RadioButton4->setChecked(true);
    vsetkof();
    for (const KindGroup& g : kindGroups)
        if (g.reset) g.reset();
}

void Tmozn::fitTimeFields() {
    // A clock text with an AM/PM marker ("02:30:00 PM") is longer than eight characters, and
    // cutting it would store a text that the tick never produces.
    for (const KindGroup& g : kindGroups)
        if (g.time) controls::fitClockField(g.time, app.platform.timeFormat);
}

void Tmozn::setAddMode() { editing = false; }

void Tmozn::setEditMode(int number) {
    editing = true;
    recordNumber = number;
}

const Tmozn::KindGroup& Tmozn::group(ReminderKind kind) const { return kindGroups.at(int(kind)); }

const Tmozn::KindGroup* Tmozn::timedGroup(int n) const {
    for (const KindGroup& g : kindGroups)
        if (g.time && timeLineOf(g.kind) == n - 1) return &g;
    return nullptr;
}

QRadioButton* Tmozn::kindButton(ReminderKind kind) const { return group(kind).button; }

QLineEdit* Tmozn::timeField(ReminderKind kind) const { return group(kind).time; }

void Tmozn::vsetkof() {
    // Disabling the field that has the focus moves the focus on; that is not the user leaving
    // the field (a kind chosen by its shortcut), and O&K still checks what it holds. A box takes
    // the labels, lists and time field in it along.
    const QScopedValueRollback busy(checkingTime, true);
    for (const KindGroup& g : kindGroups)
        if (g.box) g.box->setEnabled(false);
    postarte->setEnabled(false);
}

void Tmozn::choose(ReminderKind kind) {
    vsetkof();
    // Only a kind with a time can be shown after the start as well.
    if (QGroupBox* box = group(kind).box) {
        box->setEnabled(true);
        postarte->setEnabled(true);
    }
}

void Tmozn::RadioButton4Click() { choose(ReminderKind::Inactive); }
void Tmozn::RadioButton1Click() { choose(ReminderKind::EveryDay); }
void Tmozn::RadioButton2Click() { choose(ReminderKind::Weekday); }
void Tmozn::RadioButton3Click() { choose(ReminderKind::DayOfYear); }
void Tmozn::RadioButton5Click() { choose(ReminderKind::DayClass); }

void Tmozn::ComboBox1Change() { controls::rebuildDayList(ComboBox2, ComboBox1->currentIndex()); }

void Tmozn::casyExit(const KindGroup& g, Qt::FocusReason reason) {
    // Leaving the field for another control of this window, not the window losing the focus to a
    // message box or another program; and not the moves of the focus that the checks make.
    if (checkingTime || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    guard([this, &g] { checkTime(g); });
}

void Tmozn::timeError(const KindGroup& g) {
    app.platform.dialogs.information(badTimeText);
    g.button->setChecked(true);
    g.time->setFocus();
    g.time->selectAll();
}

void Tmozn::kcasy(int n) {
    if (const KindGroup* g = timedGroup(n)) checkTime(*g);
}

void Tmozn::checkTime(const KindGroup& g) {
    const QScopedValueRollback busy(checkingTime, true);
    QLineEdit* field = g.time;
    if (field->text().isEmpty()) return;
    if (const auto time = app.platform.timeFormat.parse(field->text()))
        field->setText(app.platform.timeFormat.clockText(*time));
    else
        timeError(g);
}

bool Tmozn::kontrola() {
    const QScopedValueRollback busy(checkingTime, true);
    bool ok = true;
    for (const KindGroup& g : kindGroups) {
        if (ok && g.time && g.button->isChecked() && g.time->text().isEmpty()) {
            app.platform.dialogs.information(noTimeText);
            g.time->setFocus();
            ok = false;
        }
    }
    for (const KindGroup& g : kindGroups) {
        if (!ok || !g.time || g.time->text().isEmpty()) continue;
        if (const auto time = app.platform.timeFormat.parse(g.time->text())) {
            g.time->setText(app.platform.timeFormat.clockText(*time));
        } else {
            timeError(g);
            ok = false;
        }
    }
    if (CheckBox1->isChecked() && soundchoice::isNone(Label9->text())) {
        app.platform.dialogs.information(noSoundText);
        Button3Click();
        ok = false;
    }
    if (poznamka->text().isEmpty() || poznamka->text() == QStringLiteral(" ")) {
        app.platform.dialogs.information(noReminderText);
        poznamka->setFocus();
        ok = false;
    }
    return ok;
}

// Column files are code page 1250, one value a line: a value they cannot hold would come back
// as '?' or split the record, so it is refused before anything is stored.
bool Tmozn::storable() {
    const QScopedValueRollback busy(checkingTime, true);
    if (const QString refusal =
            columntext::unstorableMessage(QStringLiteral(u"Text pripomienky"), poznamka->text());
        !refusal.isEmpty()) {
        app.platform.dialogs.information(refusal);
        poznamka->setFocus();
        return false;
    }
    for (const KindGroup& g : kindGroups) {
        if (!g.time) continue;
        if (const QString refusal = columntext::unstorableTimeMessage(g.time->text());
            !refusal.isEmpty()) {
            app.platform.dialogs.information(refusal);
            g.button->setChecked(true);
            g.time->setFocus();
            return false;
        }
    }
    if (const QString refusal = soundchoice::unstorablePathMessage(Label9->text());
        !refusal.isEmpty()) {
        app.platform.dialogs.information(refusal);
        if (Button3->isEnabled())
            Button3->setFocus();
        else
            CheckBox1->setFocus();
        return false;
    }
    return true;
}

void Tmozn::CheckBox1Click() {
    const bool on = CheckBox1->isChecked();
    Label9->setEnabled(on);
    Button3->setEnabled(on);
    Button4->setEnabled(on);
}

void Tmozn::Button3Click() {
    if (const QString path = soundchoice::choose(app.platform.dialogs); !path.isEmpty())
        Label9->setText(path);
}

void Tmozn::Button4Click() {
    if (soundchoice::isNone(Label9->text())) {
        app.platform.dialogs.information(noSoundText);
        Button3Click();
        return;
    }
    soundchoice::preview(app.platform.mediaPlayer, Label9->text());
}

void Tmozn::postarteClick() {
    if (postarte->isChecked() && !app.offerAutostart()) postarte->setChecked(false);
}

void Tmozn::Button1Click() {
    if (!kontrola()) return;
    if (!storable()) return;

    ReminderTable::Record record;
    ReminderKind kind = ReminderKind::Inactive;
    // Every kind's values are kept, the chosen kind's and the others'.
    for (const KindGroup& g : kindGroups) {
        if (g.button->isChecked()) kind = g.kind;
        if (g.time) record.c[timeLineOf(g.kind)] = g.time->text();
        if (g.store) g.store(record);
    }
    record.vyber = storedText(kind);
    record.aktivne = RadioButton4->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    record.zvuk = CheckBox1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    record.ps = postarte->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    record.cesty = Label9->text();
    record.poz = poznamka->text();

    ReminderTable& table = app.model.reminders;
    if (editing && (recordNumber < 1 || recordNumber > table.count())) {
        // The table was emptied meanwhile (the tray's delete-all): the editor stays open with
        // what was typed, and "&Zrušiť" leaves it.
        app.platform.dialogs.information(QStringLiteral(
            u"Upravovaná pripomienka medzitým zo zoznamu zmizla, zmeny sa nedajú uložiť."));
        return;
    }
    closeForm();

    if (editing) {
        table.replace(recordNumber - 1, record);
        app.model.remindersEdited(recordNumber - 1);
    } else {
        table.append(record);
        app.model.remindersEdited(table.count() - 1);
    }
}

void Tmozn::Button2Click() { closeForm(); }

void Tmozn::keyPressEvent(QKeyEvent* event) {
    // The editor is a dialog: Escape cancels and Enter confirms, whichever control has the keys
    // (the fields and lists pass both on; an open list's popup keeps them).
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    if (plain && key == Qt::Key_Escape) {
        event->accept();
        guard([this] { Button2Click(); });
        return;
    }
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        guard([this] { confirmByKey(); });
        return;
    }
    Form::keyPressEvent(event);
}

void Tmozn::confirmByKey() {
    // Enter on another button presses that button, as it does in a dialog.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button != Button1) {
        button->click();
        return;
    }
    // A click on O&K first takes the focus from the time field, which checks and tidies it; a
    // time refused there keeps the editor open with the field ready for correction.
    for (const KindGroup& g : kindGroups) {
        if (!g.time || focusWidget() != g.time) continue;
        checkTime(g);
        if (!g.time->text().isEmpty() && !app.platform.timeFormat.parse(g.time->text())) return;
    }
    Button1Click();
}

void Tmozn::FormShow() {
    fitTimeFields();
    if (!editing) {
        nadpis->setText(QStringLiteral(u"Pridať pripomienku"));
        poznamka->setMaxLength(140);
        poznamka->clear();
        RadioButton4->setChecked(true);
        for (const KindGroup& g : kindGroups) {
            if (g.time) g.time->clear();
            if (g.reset) g.reset();
        }
        CheckBox1->setChecked(false);
        Label9->setText(noSoundText);
        postarte->setChecked(false);
        poznamka->setFocus();
        return;
    }

    const ReminderTable& table = app.model.reminders;
    const int k = recordNumber - 1;
    if (k < 0 || k >= table.count())
        throw PlatformError(QStringLiteral(u"Pripomienka č. %1 neexistuje.").arg(recordNumber));
    const ReminderTable::Record record = table.record(k);

    for (const KindGroup& g : kindGroups) {
        if (g.load) g.load(record);
        if (g.time) g.time->setText(record.c.value(timeLineOf(g.kind)));
    }
    CheckBox1->setChecked(record.zvuk == QStringLiteral("1"));
    postarte->setChecked(record.ps == QStringLiteral("1"));
    // A longer text written by something else is shown whole, so that O&K does not cut it.
    poznamka->setMaxLength(qMax(140, int(record.poz.size())));
    poznamka->setText(record.poz);
    // Only the exact stored texts: " 2" or "02" checks no kind, as it always has.
    const std::optional<ReminderKind> kind = reminderKindOf(record.vyber);
    if (kind && storedText(*kind) == record.vyber) group(*kind).button->setChecked(true);
    nadpis->setText(QStringLiteral(u"Pripomienka č. ") + QString::number(recordNumber));
    Label9->setText(record.cesty.isEmpty() ? noSoundFromFile : record.cesty);
    poznamka->setFocus();
}

void Tmozn::FormClose() { app.releaseReminderList(); }

[[maybe_unused]] static const bool MoznostiEntered =
    windowregistry::enter<Tmozn>(QStringLiteral("Tmozn"), windowregistry::AtFirstOpening, 10);
