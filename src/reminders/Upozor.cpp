#include "Upozor.h"
#include "platform/gui/Controls.h"

#include "app/App.h"
#include "platform/core/FileError.h"
#include "platform/core/Platform.h"
#include "platform/core/PlatformError.h"
#include "platform/gui/WindowManager.h"
#include "app/WindowRegistry.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

namespace {

using controls::tahoma;

const QColor red(255, 0, 0);
const QColor yellow(255, 255, 0);

QPushButton* flatButton(QWidget* parent, const QRect& place, const QString& caption) {
    auto* button = controls::speedButton(parent, place, caption);
    button->setFont(tahoma(11));
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Button, Qt::black);
    palette.setColor(QPalette::Window, Qt::black);
    button->setPalette(palette);
    // No padding: the captions fill the narrow buttons, and a wider fallback for Tahoma must
    // not clip them.
    button->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: black; border: none; padding: 0px; }"
        "QPushButton:pressed { background: #303030; }"));
    return button;
}

// What the sound column holds when no file was ever chosen: no file name to open.
bool noSoundFile(const QString& path) {
    return path.trimmed().isEmpty() || path == noSoundText || path == noSoundFromFile;
}

}  // namespace

Tupoz::Tupoz(App& app) : Form(app.platform.dialogs), app(app) {
    setUpWindow(QStringLiteral(u"Upozornenie"), Frame::Borderless, 0, QSize(304, 219));
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::black);
    setPalette(background);
    setAutoFillBackground(true);

    Label1 = new QLabel(this);
    Label1->setGeometry(0, 0, 304, 185);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setFont(tahoma(23));
    Label1->setAutoFillBackground(true);
    setTextColour(yellow);

    Label2 = controls::noteLine(this, 2, 304);
    Label3 = controls::noteLine(this, 168, 304);

    SpeedButton1 =
        flatButton(this, QRect(8, 191, 137, 25), QStringLiteral(u"&Deaktivovať pripomienku"));
    SpeedButton2 =
        flatButton(this, QRect(160, 191, 137, 25), QStringLiteral(u"&Zobraziť aj nabudúce"));
    SpeedButton3 = flatButton(this, QRect(104, 192, 97, 25), QStringLiteral(u"OK"));

    connectGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { Button2Click(); });
    connectGuarded(SpeedButton2, &QPushButton::clicked, this, [this] { Button1Click(); });
    connectGuarded(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connectTimerGuarded(Timer1, this, [this] { Timer1Timer(); });
    // The timer runs only while the alert is on screen (FormShow to FormClose): a hidden alert
    // has no sound to repeat, and an idle program should not wake every second for nothing.
}

void Tupoz::setTextColour(const QColor& colour) {
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Window, Qt::black);
    Label1->setPalette(palette);
}

void Tupoz::showText(const QString& text) {
    // At its own size where it fits; a long text shrinks, and a word wider than the window (an
    // address, a link) breaks rather than being cut off at both sides.
    controls::setFittedText(Label1, text, 23, 12);
}

bool Tupoz::isRed() const { return Label1->palette().color(QPalette::WindowText) == red; }

void Tupoz::blink() { setTextColour(isRed() ? yellow : red); }

void Tupoz::showAlert() {
    if (!isVisible()) app.placeNotice(this);
    show();
    // Over the program's other always-on-top windows, also when it was open already.
    windowmanager::bringToFront(this);
}

void Tupoz::openReminder(int n, const QString& note) {
    ReminderTable& table = app.model.reminders;
    if (n < 1 || n > table.count())
        throw PlatformError(QStringLiteral(u"Pripomienka č. %1 neexistuje.").arg(n));
    if (isVisible()) {
        waiting.append(Waiting{1, table.keyOf(n - 1), QString(), note});
        updateInfo(Label2->text());
        windowmanager::bringToFront(this);  // its waiting count has changed
        return;
    }
    showReminder(n, note);
}

void Tupoz::showReminder(int n, const QString& note) {
    ReminderTable& table = app.model.reminders;
    Mode = 1;
    // Back from the tray but not to the front: the alert opens over the clock window.
    app.clockWindowBack();
    app.clockWindowOutOfTray();
    showAlert();
    const int k = n - 1;
    showText(table.poz.value(k));
    updateInfo(note);
    RecordNo = n;
    shownRecordNo = n;
    shownKey = table.keyOf(k);
    app.setClockWindowEnabled(false);
    // Off until the new sound is open: a sound that fails leaves the alert silent rather than
    // repeating the previous one.
    PlaySound = false;
    if (table.zvuk.value(k) == QStringLiteral("1")) {
        const QString path = table.cesty.value(k);
        if (noSoundFile(path))
            throw PlatformError(
                QStringLiteral(u"Pripomienka „%1“ má zapnutý zvuk, ale nemá vybratý "
                               u"zvukový súbor.")
                    .arg(shortenForMessage(table.poz.value(k), fileerror::shownLength)));
        MediaPlayer& player = app.platform.mediaPlayer;
        player.setWait(true);
        player.setFileName(path);
        player.open();
        PlaySound = true;
    }
}

void Tupoz::openQuick(const QString& text, const QString& note) {
    if (isVisible()) {
        waiting.append(Waiting{2, 0, text, note});
        updateInfo(Label2->text());
        windowmanager::bringToFront(this);  // its waiting count has changed
        return;
    }
    showQuick(text, note);
}

void Tupoz::showQuick(const QString& text, const QString& note) {
    app.clockWindowBack();
    app.clockWindowOutOfTray();
    Mode = 2;
    showAlert();
    showText(text);
    updateInfo(note);
}

void Tupoz::showNext() {
    ReminderTable& table = app.model.reminders;
    while (!waiting.isEmpty() && !isVisible()) {
        const Waiting next = waiting.takeFirst();
        if (next.mode == 2) {
            showQuick(next.text, next.note);
            return;
        }
        // The record is followed through edits made while it waited; one deleted meanwhile has
        // nothing left to show.
        const int index = table.indexOfKey(next.key);
        if (index < 0) continue;
        showReminder(index + 1, next.note);
        return;
    }
}

void Tupoz::updateInfo(const QString& note) {
    Label2->setText(note);
    Label2->setVisible(!note.isEmpty());
    Label3->setText(QStringLiteral(u"Ďalšie v poradí: %1").arg(waiting.size()));
    Label3->setVisible(!waiting.isEmpty());
}

void Tupoz::FormShow() {
    Timer1->start();
    SpeedButton1->setVisible(Mode == 1);
    SpeedButton2->setVisible(Mode == 1);
    SpeedButton3->setVisible(Mode == 2);
    app.keepClockWindowShown();
}

void Tupoz::FormClose() {
    Timer1->stop();
    app.setClockWindowEnabled(true);
    PlaySound = false;
    // The next alert opens once this one is hidden.
    if (!waiting.isEmpty()) QTimer::singleShot(0, this, [this] { guard([this] { showNext(); }); });
}

void Tupoz::Timer1Timer() {
    if (PlaySound) app.platform.mediaPlayer.play();
}

void Tupoz::Button1Click() { closeForm(); }

void Tupoz::Button2Click() {
    ReminderTable& table = app.model.reminders;
    int index = RecordNo - 1;
    if (RecordNo == shownRecordNo && shownKey != 0) {
        // Records added or deleted in the list window since the alert opened move the record;
        // its key still finds it. One that is gone (deleted, or never saved and discarded) has
        // nothing left to deactivate.
        index = table.indexOfKey(shownKey);
    }
    if (index >= 0) app.model.deactivateReminder(index);
    closeForm();
}

void Tupoz::SpeedButton3Click() { closeForm(); }

[[maybe_unused]] static const bool UpozorEntered =
    windowregistry::enter<Tupoz>(QStringLiteral("Tupoz"), windowregistry::AfterFirstPaint, 20);
