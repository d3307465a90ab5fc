#include "Pridatmeno.h"
#include "platform/gui/Controls.h"

#include "app/App.h"
#include "app/Brand.h"
#include "platform/core/ColumnText.h"
#include "platform/core/Platform.h"
#include "platform/core/SoundChoice.h"
#include "app/WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

using controls::tahoma;

const QString addingText = QStringLiteral(u"Pridať údaje");
const QString editingText = QStringLiteral(u"Upraviť údaje");
const QString noNameChosen = QStringLiteral(u"Vyberte meno...");
const QString noNameText = QStringLiteral(u"Žiadne meno nie je vybraté...");
const QString notInCalendarText =
    QStringLiteral(u"Zadané meno sa nenachádza v slovenskom kalendári");
const QString noNameMessage = QStringLiteral(u"Nie je vybraté nijaké meno!");
const QString noTimeMessage = QStringLiteral(u"Nie je zadaný žiaden čas...");
const QString badTimeMessage = QStringLiteral(u"Chyba! Zlé zadanie času...\n(Správne: HH:MM:SS)");

constexpr int clientWidth = 303;
constexpr int clientHeight = 470;
constexpr int margin = 8;
constexpr int fieldHeight = 21;
constexpr int gap = 6;

QLabel* label(QWidget* parent, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->resize(l->sizeHint());
    return l;
}

QComboBox* list(QWidget* parent, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->addItems(items);
    return box;
}

// Centres a label on the row of fields that starts at y.
void placeLabel(QLabel* l, int x, int y) {
    l->move(x, y + (fieldHeight - l->sizeHint().height()) / 2);
}

// "Upozorniť: [lead] o [time]" from x to right: the lead list takes what the rest leaves.
void leadRow(QLabel* caption, QComboBox* lead, QLabel* at, QLineEdit* time, int x, int y, int right,
             int timeWidth) {
    placeLabel(caption, x, y);
    time->setGeometry(right - timeWidth, y, timeWidth, fieldHeight);
    placeLabel(at, time->x() - gap - at->width(), y);
    const int leadX = x + caption->width() + gap;
    lead->setGeometry(leadX, y, at->x() - gap - leadX, fieldHeight);
}

// A check box of the window laid over the top edge of its group box, as the box's caption; not
// the box's child, so that disabling the box leaves the check box usable.
QCheckBox* captionCheckBox(QWidget* window, const QString& caption) {
    auto* check = new QCheckBox(caption, window);
    check->setAutoFillBackground(true);
    return check;
}

void placeOnEdge(QCheckBox* check, const QGroupBox* box) {
    const QSize hint = check->sizeHint();
    check->setGeometry(box->x() + 8, box->y() - hint.height() / 2, hint.width() + 4, hint.height());
    check->raise();
}

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// A stored number that stands for a position of a list, or nullopt when it stands for none.
std::optional<int> position(const QString& value, int offset, int count) {
    const std::optional<int> n = columntext::number(value);
    if (!n || *n - offset < 0 || *n - offset >= count) return std::nullopt;
    return *n - offset;
}

}  // namespace

Tmozn_sviat::Tmozn_sviat(App& app)
    : Form(app.platform.dialogs),
      app(app),
      calendar(app.platform.environment.shippedFile(QStringLiteral("mena.dat"))) {
    setUpWindow(QStringLiteral(u"Pridať meno"), Frame::Closable, 11,
                QSize(clientWidth, clientHeight));
    setAccessibleRole(QAccessible::Dialog);

    buildPersonFields();
    buildNameDayGroup();
    buildSoundGroupAndButtons();
    setTabOrders();
    connectHandlers();

    GroupBox1->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, Label9, ComboBox6, Label7, Edit3})
        w->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Label9, ComboBox6, Label7, Edit3}) w->hide();
    CheckBox3Click();
    guard([this] { FormCreate(); });
}

void Tmozn_sviat::buildPersonFields() {
    Label3 = new QLabel(addingText, this);
    Label3->setFont(tahoma(19, true));

    Label4 = label(this, QStringLiteral(u"Meno:"));
    mena = new QComboBox(this);
    mena->setEditable(true);
    // A typed name is taken as it stands; it never joins the calendar's names in the list.
    mena->setInsertPolicy(QComboBox::NoInsert);
    mena->setMaxVisibleItems(20);
    mena->setEditText(noNameChosen);

    Label5 = label(this, QStringLiteral(u"Priezvisko:"));
    priez = new QLineEdit(this);

    Label6 = label(this, QStringLiteral(u"Dátum narodenia:"));
    ComboBox2 = new QComboBox(this);
    controls::rebuildDayList(ComboBox2, 0);
    ComboBox3 =
        list(this, {QStringLiteral(u"január"), QStringLiteral(u"február"), QStringLiteral(u"marec"),
                    QStringLiteral(u"apríl"), QStringLiteral(u"máj"), QStringLiteral(u"jún"),
                    QStringLiteral(u"júl"), QStringLiteral(u"august"), QStringLiteral(u"september"),
                    QStringLiteral(u"október"), QStringLiteral(u"november"),
                    QStringLiteral(u"december")});

    Label1 = label(this, QStringLiteral(u"Upozorniť:"));
    ComboBox5 =
        list(this, {QStringLiteral(u"V deň narodenín"), QStringLiteral(u"Deň vopred"),
                    QStringLiteral(u"Týždeň vopred"), QStringLiteral(u"Dva týždne vopred")});
    Label8 = label(this, QStringLiteral(u"o"));
    Edit2 = new QLineEdit(this);
    Edit2->setAccessibleName(QStringLiteral(u"Čas upozornenia na narodeniny"));
}

void Tmozn_sviat::buildNameDayGroup() {
    CheckBox1 = captionCheckBox(this, QStringLiteral(u"&Upozorniť aj na meniny"));
    GroupBox1 = new QGroupBox(this);
    Label2 = new QLabel(noNameText, GroupBox1);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label9 = label(GroupBox1, QStringLiteral(u"Upozorniť:"));
    ComboBox6 =
        list(GroupBox1, {QStringLiteral(u"V deň menín"), QStringLiteral(u"Deň vopred"),
                         QStringLiteral(u"Týždeň vopred"), QStringLiteral(u"Dva týždne vopred")});
    Label7 = label(GroupBox1, QStringLiteral(u"o"));
    Edit3 = new QLineEdit(GroupBox1);
    Edit3->setAccessibleName(QStringLiteral(u"Čas upozornenia na meniny"));
    // The box's caption is the check box laid over its frame.
    GroupBox1->setAccessibleName(QStringLiteral(u"Upozorniť aj na meniny"));
}

void Tmozn_sviat::buildSoundGroupAndButtons() {
    CheckBox3 = captionCheckBox(this, QStringLiteral(u"Upozornenie zvukom"));
    GroupBox5 = new QGroupBox(this);
    GroupBox5->setAccessibleName(QStringLiteral(u"Upozornenie zvukom"));
    Label10 = new QLabel(noSoundText, GroupBox5);
    Label10->setWordWrap(true);
    Label10->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Button3 = controls::speedButton(GroupBox5, QRect(), QStringLiteral(u"Načítať zvuk..."));
    Button4 = controls::speedButton(GroupBox5, QRect(), QStringLiteral(u"Prehrať zvuk"));

    CheckBox2 = new QCheckBox(
        QStringLiteral(u"Zo&brazovať poznámku aj po štarte počítača v daný deň"), this);
    Button2 = controls::speedButton(this, QRect(), QStringLiteral(u"&Zrušiť"));
    Button1 = controls::speedButton(this, QRect(), QStringLiteral(u"&OK"));
    Button1->setFont(tahoma(11, true));
}

void Tmozn_sviat::setTabOrders() {
    setTabOrder(mena, priez);
    setTabOrder(priez, ComboBox2);
    setTabOrder(ComboBox2, ComboBox3);
    setTabOrder(ComboBox3, ComboBox5);
    setTabOrder(ComboBox5, Edit2);
    setTabOrder(Edit2, CheckBox1);
    setTabOrder(CheckBox1, ComboBox6);
    setTabOrder(ComboBox6, Edit3);
    setTabOrder(Edit3, CheckBox3);
    setTabOrder(CheckBox3, CheckBox2);
}

void Tmozn_sviat::connectHandlers() {
    // Every change of the name's text by the user, typed, completed or picked, looks it up; the
    // filling for adding and editing sets it without a lookup, and the show looks it up once.
    connectGuarded(mena, &QComboBox::editTextChanged, this, [this] {
        if (!filling) menaChange();
    });
    connectGuarded(ComboBox3, &QComboBox::activated, this, [this] { ComboBox3Change(); });
    connectGuarded(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connectGuarded(CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3Click(); });
    connectGuarded(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
    connectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connectGuarded(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    controls::keepOnOneLine(mena->lineEdit());
    controls::keepOnOneLine(priez);
}

void Tmozn_sviat::layOut() {
    const int right = clientWidth - margin;
    Label3->setGeometry(margin, 6, right - margin, 26);

    // The three labelled fields share one column; the wider stand-in font sets its place.
    const int fieldX = margin + qMax(Label4->width(), qMax(Label5->width(), Label6->width())) + gap;
    constexpr int rowStep = 30;
    int y = 42;
    placeLabel(Label4, margin, y);
    mena->setGeometry(fieldX, y, right - fieldX, fieldHeight);
    y += rowStep;
    placeLabel(Label5, margin, y);
    priez->setGeometry(fieldX, y, right - fieldX, fieldHeight);
    y += rowStep;
    placeLabel(Label6, margin, y);
    ComboBox2->setGeometry(fieldX, y, 48, fieldHeight);
    ComboBox3->setGeometry(fieldX + 48 + gap, y, right - fieldX - 48 - gap, fieldHeight);
    y += rowStep;
    const int timeWidth =
        qMax(64, controls::clockFieldWidth(fontMetrics(), app.platform.timeFormat));
    leadRow(Label1, ComboBox5, Label8, Edit2, margin, y, right, timeWidth);
    y += 44;

    const int boxWidth = right - margin;
    GroupBox1->setGeometry(margin, y, boxWidth, 84);
    placeOnEdge(CheckBox1, GroupBox1);
    // Two lines: the text for a name the calendar lacks is long, and then the row below is hidden.
    Label2->setGeometry(10, 18, boxWidth - 20, 2 * Label2->fontMetrics().lineSpacing() + 2);
    leadRow(Label9, ComboBox6, Label7, Edit3, 10, 52, boxWidth - 10, timeWidth);
    y += 84 + 24;

    GroupBox5->setGeometry(margin, y, boxWidth, 116);
    placeOnEdge(CheckBox3, GroupBox5);
    // Three lines of a long path.
    Label10->setGeometry(10, 18, boxWidth - 20, 3 * Label10->fontMetrics().lineSpacing() + 2);
    const int soundButtonWidth =
        qMax(110, qMax(Button3->sizeHint().width(), Button4->sizeHint().width()));
    Button3->setGeometry(10, 80, soundButtonWidth, 25);
    Button4->setGeometry(10 + soundButtonWidth + gap, 80, soundButtonWidth, 25);
    y += 116 + 12;

    controls::fitFont(CheckBox2, boxWidth);
    CheckBox2->setGeometry(margin, y, boxWidth, CheckBox2->sizeHint().height());

    Button1->setGeometry(right - 75, clientHeight - margin - 25, 75, 25);
    Button2->setGeometry(right - 75 - gap - 75, clientHeight - margin - 25, 75, 25);
}

void Tmozn_sviat::FormCreate() {
    ComboBox2->setCurrentIndex(0);
    ComboBox3->setCurrentIndex(0);
    ComboBox5->setCurrentIndex(0);
    ComboBox6->setCurrentIndex(0);
}

void Tmozn_sviat::fitTimeFields() {
    // Before the fields are filled: a shorter limit would cut the text they hold.
    controls::fitClockField(Edit2, app.platform.timeFormat);
    controls::fitClockField(Edit3, app.platform.timeFormat);
}

void Tmozn_sviat::listCalendarNames() {
    // Sorting with Slovak collation loads the collation data, which the start never needs: the
    // names are listed when the editor first opens.
    if (calendarNamesListed) return;
    calendarNamesListed = true;
    mena->addItems(calendar.sortedNames());
}

void Tmozn_sviat::openForAdding() {
    {
        const QScopedValueRollback busy(filling, true);
        listCalendarNames();
        fitTimeFields();
        editRow = -1;
        Label3->setText(addingText);
        mena->setCurrentIndex(-1);
        mena->setEditText(noNameChosen);
        priez->clear();
        ComboBox3->setCurrentIndex(0);
        controls::rebuildDayList(ComboBox2, 0);
        ComboBox2->setCurrentIndex(0);
        ComboBox5->setCurrentIndex(0);
        ComboBox6->setCurrentIndex(0);
        Edit2->clear();
        Edit3->clear();
        Label10->setText(noSoundText);
        CheckBox3->setChecked(false);
        CheckBox1->setChecked(false);
        CheckBox2->setChecked(false);
    }
    show();
}

void Tmozn_sviat::openForEditing(int row) {
    {
        const QScopedValueRollback busy(filling, true);
        listCalendarNames();
        fitTimeFields();
        const AcquaintanceTable::Record r = app.model.acquaintances.record(row);
        editRow = row;
        Label3->setText(editingText);
        mena->setCurrentIndex(mena->findText(r.mena));
        mena->setEditText(r.mena);
        priez->setText(r.priezviska);
        // A stored value that stands for no entry (not a number, out of range) leaves its list
        // at the entry it shows, so the editor opens whole and OK stores a valid value.
        if (const auto month = position(r.mesiace, 1, ComboBox3->count()))
            ComboBox3->setCurrentIndex(*month);
        controls::rebuildDayList(ComboBox2, ComboBox3->currentIndex());
        if (const auto day = position(r.dni, 1, ComboBox2->count()))
            ComboBox2->setCurrentIndex(*day);
        if (const auto lead = position(r.v1, 0, ComboBox5->count()))
            ComboBox5->setCurrentIndex(*lead);
        if (const auto lead = position(r.v2, 0, ComboBox6->count()))
            ComboBox6->setCurrentIndex(*lead);
        // A stored time longer than this desktop's clock texts is shown whole, not cut.
        Edit2->setMaxLength(qMax(Edit2->maxLength(), int(r.c1.size())));
        Edit2->setText(r.c1);
        Edit3->setMaxLength(qMax(Edit3->maxLength(), int(r.c2.size())));
        Edit3->setText(r.c2);
        Label10->setText(r.cest.isEmpty() ? noSoundFromFile : r.cest);
        CheckBox3->setChecked(r.zvk == u"1");
        CheckBox1->setChecked(r.meniny == u"1");
        CheckBox2->setChecked(r.postart == u"1");
    }
    show();
}

void Tmozn_sviat::FormShow() {
    // Placing the controls measures their texts in fonts of their own, which the start, where
    // the editor is made but not shown, has no use for.
    if (!laidOut) {
        layOut();
        laidOut = true;
    }
    controls::centreOnScreen(this, app.platform.shell.screenSize());
    menaChange();
    focusAndSelect(mena);
}

void Tmozn_sviat::FormClose() { app.releaseAcquaintanceList(); }

void Tmozn_sviat::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        guard([this] { Button2Click(); });
        return;
    }
    // Enter confirms, as in a dialog; on another button it presses that button.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        auto* button = qobject_cast<QPushButton*>(focusWidget());
        guard([this, button] {
            if (button && button != Button1)
                button->click();
            else
                Button1Click();
        });
        return;
    }
    Form::keyPressEvent(event);
}

void Tmozn_sviat::menaChange() {
    for (QWidget* w : std::initializer_list<QWidget*>{Label9, ComboBox6, Label7, Edit3}) w->hide();
    const QString name = mena->currentText();
    if (const std::optional<NameDay> day = calendar.lookup(name)) {
        for (QWidget* w : std::initializer_list<QWidget*>{Label9, ComboBox6, Label7, Edit3})
            w->show();
        datumMenin = day->key();
        Label2->setText(name + QStringLiteral(u" má meniny ") + datumMenin);
    } else {
        Label2->setText(notInCalendarText);
        datumMenin.clear();
    }
    if (name.isEmpty()) Label2->setText(noNameText);
}

void Tmozn_sviat::ComboBox3Change() {
    controls::rebuildDayList(ComboBox2, ComboBox3->currentIndex());
}

void Tmozn_sviat::CheckBox1Click() {
    const bool on = CheckBox1->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{GroupBox1, Label2, ComboBox6, Label7, Edit3, Label9})
        w->setEnabled(on);
}

void Tmozn_sviat::CheckBox3Click() {
    const bool on = CheckBox3->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{GroupBox5, Label10, Button3, Button4})
        w->setEnabled(on);
}

void Tmozn_sviat::CheckBox2Click() {
    if (CheckBox2->isChecked() && !app.offerAutostart()) CheckBox2->setChecked(false);
}

void Tmozn_sviat::Button3Click() {
    if (const QString path = soundchoice::choose(app.platform.dialogs); !path.isEmpty())
        Label10->setText(path);
}

void Tmozn_sviat::Button4Click() {
    if (soundchoice::isNone(Label10->text())) {
        app.platform.dialogs.plain(brand::programTitle, noSoundText);
        Button3Click();
        return;
    }
    soundchoice::preview(app.platform.mediaPlayer, Label10->text());
}

void Tmozn_sviat::focusAndSelect(QWidget* field) {
    field->setFocus();
    if (field == mena)
        mena->lineEdit()->selectAll();
    else if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

void Tmozn_sviat::showNameDayTime() {
    // The group box is its parent: while the name day is off the field could not take the focus,
    // and the time it holds, which blocks OK, could not be corrected.
    GroupBox1->setEnabled(true);
    Edit3->show();
    Edit3->setEnabled(true);
}

bool Tmozn_sviat::vsetkoOK() {
    Dialogs& dialogs = app.platform.dialogs;
    const TimeFormat& format = app.platform.timeFormat;
    if (mena->currentText() == noNameChosen) {
        dialogs.plain(brand::programTitle, noNameMessage);
        focusAndSelect(mena);
        return false;
    }
    if (Edit2->text().isEmpty()) {
        dialogs.plain(brand::programTitle, noTimeMessage);
        focusAndSelect(Edit2);
        return false;
    }
    if (Edit3->text().isEmpty() && CheckBox1->isChecked()) {
        dialogs.plain(brand::programTitle, noTimeMessage);
        showNameDayTime();
        focusAndSelect(Edit3);
        return false;
    }
    if (const auto time = format.parse(Edit2->text())) {
        Edit2->setText(format.clockText(*time));
    } else {
        dialogs.plain(brand::programTitle, badTimeMessage);
        focusAndSelect(Edit2);
        return false;
    }
    if (!Edit3->text().isEmpty()) {
        if (const auto time = format.parse(Edit3->text())) {
            Edit3->setText(format.clockText(*time));
        } else {
            showNameDayTime();
            focusAndSelect(Edit3);
            dialogs.plain(brand::programTitle, badTimeMessage);
            return false;
        }
    }
    if (!CheckBox3->isChecked()) return true;
    if (soundchoice::isNone(Label10->text())) {
        dialogs.plain(brand::programTitle, noSoundText);
        Button3Click();
        return false;
    }
    return true;
}

// Column files are code page 1250, one value a line: a value they cannot hold would come back
// as '?' or split the record, so it is refused before anything is stored.
bool Tmozn_sviat::storable() {
    Dialogs& dialogs = app.platform.dialogs;
    const std::pair<QWidget*, QString> fields[] = {{mena, QStringLiteral(u"Meno")},
                                                   {priez, QStringLiteral(u"Priezvisko")}};
    for (const auto& [field, what] : fields) {
        const QString text = field == mena ? mena->currentText() : priez->text();
        if (const QString refusal = columntext::unstorableMessage(what, text); !refusal.isEmpty()) {
            dialogs.information(refusal);
            focusAndSelect(field);
            return false;
        }
    }
    for (QLineEdit* field : {Edit2, Edit3}) {
        if (const QString refusal = columntext::unstorableTimeMessage(field->text());
            !refusal.isEmpty()) {
            dialogs.information(refusal);
            if (field == Edit3) showNameDayTime();
            focusAndSelect(field);
            return false;
        }
    }
    return true;
}

void Tmozn_sviat::Button1Click() {
    if (!vsetkoOK()) return;
    if (!storable()) return;

    AcquaintanceTable& table = app.model.acquaintances;
    const bool adding = Label3->text() == addingText;
    if (!adding && (editRow < 0 || editRow >= table.count())) {
        // The table was emptied meanwhile (the tray's delete-all): the editor stays open with
        // what was typed, and "&Zrušiť" leaves it.
        app.platform.dialogs.information(QStringLiteral(
            u"Upravovaná osoba medzitým zo zoznamu zmizla, zmeny sa nedajú uložiť."));
        return;
    }

    AcquaintanceTable::Record r;
    r.mena = mena->currentText();
    r.priezviska = priez->text();
    r.dni = QString::number(ComboBox2->currentIndex() + 1);
    r.mesiace = QString::number(ComboBox3->currentIndex() + 1);
    r.v1 = QString::number(ComboBox5->currentIndex());
    r.v2 = QString::number(ComboBox6->currentIndex());
    r.c1 = Edit2->text();
    r.c2 = Edit3->text();
    r.meniny = flag(CheckBox1->isChecked());
    r.postart = flag(CheckBox2->isChecked());
    r.cest = Label10->text();
    r.zvk = flag(CheckBox3->isChecked());
    r.men = datumMenin;

    int row = editRow;
    if (adding) {
        table.append(r);
        row = table.count() - 1;
    } else {
        table.replace(row, r);
    }
    closeForm();
    app.model.acquaintancesEdited(row);
}

void Tmozn_sviat::Button2Click() { closeForm(); }

[[maybe_unused]] static const bool PridatmenoEntered = windowregistry::enter<Tmozn_sviat>(
    QStringLiteral("Tmozn_sviat"), windowregistry::AtFirstOpening, 20);
