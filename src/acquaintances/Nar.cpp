#include "Nar.h"

#include "AcquaintanceTable.h"
#include "app/App.h"
#include "platform/gui/Controls.h"
#include "platform/core/Platform.h"
#include "platform/core/PlatformError.h"
#include "platform/gui/WindowManager.h"
#include "app/WindowRegistry.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

namespace {

QLabel* makeLabel(QWidget* parent, int x, int y, int w, int h, const QColor& colour, int pixels) {
    auto* label = new QLabel(parent);
    label->setGeometry(x, y, w, h);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setFont(controls::tahoma(pixels, true));
    return label;
}

QString leadText(int code) {
    switch (code) {
        case 0:
            return QStringLiteral(u"má dnes");
        case 1:
            return QStringLiteral(u"má zajtra");
        case 2:
            return QStringLiteral(u"má o týždeň");
        case 3:
            return QStringLiteral(u"má o dva týždne");
        default:
            return QString();
    }
}

}  // namespace

Tnarod::Tnarod(App& app) : Form(app.platform.dialogs), app(app) {
    setUpWindow(QStringLiteral("Narodeniny"), Frame::Borderless, 0, QSize(304, 219));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);

    Label1 = makeLabel(this, 0, 0, 305, 65, Qt::yellow, 24);
    Label2 = makeLabel(this, -1, 69, 305, 49, Qt::white, 19);
    Label3 = makeLabel(this, -1, 112, 305, 65, Qt::red, 24);

    Label4 = controls::noteLine(this, 2, 305);
    Label5 = controls::noteLine(this, 164, 305);

    SpeedButton1 = controls::speedButton(this, QRect(112, 184, 81, 25), QStringLiteral("OK"));
    SpeedButton1->setFont(controls::tahoma(11));
    QPalette buttonPalette = SpeedButton1->palette();
    buttonPalette.setColor(QPalette::ButtonText, Qt::white);
    buttonPalette.setColor(QPalette::Button, Qt::black);
    SpeedButton1->setPalette(buttonPalette);
    connectGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connectTimerGuarded(Timer1, this, [this] { Timer1Timer(); });
    // Runs only while the announcement is on screen (FormShow to FormClose).
}

void Tnarod::announce(int r, bool birthday, int code, const QString& note) {
    const Waiting a{r, birthday, code, note};
    if (isVisible()) {
        waiting.append(a);
        updateInfo(Label4->text());
        // The waiting count it shows has changed; it comes over whatever opened since.
        windowmanager::bringToFront(this);
        return;
    }
    showAnnouncement(a);
}

void Tnarod::showAnnouncement(const Waiting& a) {
    const AcquaintanceTable& table = app.model.acquaintances;
    const int r = a.row;
    // A long name wraps, and shrinks where wrapping is not enough, so that it is read whole.
    controls::setFittedText(Label1, table.mena.value(r) + u' ' + table.priezviska.value(r), 24, 10);
    Label2->setText(leadText(a.code));
    Label3->setText(a.birthday ? QStringLiteral("NARODENINY") : QStringLiteral("MENINY"));
    updateInfo(a.note);
    // A sound that cannot be played is reported, but the announcement is still shown, silent.
    QString soundError;
    PlaySound = false;
    if (table.zvk.value(r) == u"1") {
        MediaPlayer& player = app.platform.mediaPlayer;
        player.setWait(true);
        player.setFileName(table.cest.value(r));
        try {
            player.open();
            PlaySound = true;
        } catch (const PlatformError& e) {
            soundError = e.message();
        }
    }
    app.setClockWindowEnabled(false);
    // Back from the tray but not to the front: the announcement opens over the clock window.
    app.clockWindowBack();
    if (!isVisible()) app.placeNotice(this);
    show();
    // Over the program's other always-on-top windows: a new announcement must not wait behind an
    // alert opened since.
    windowmanager::bringToFront(this);
    if (!soundError.isEmpty()) throw PlatformError(soundError);
}

void Tnarod::updateInfo(const QString& note) {
    Label4->setText(note);
    Label4->setVisible(!note.isEmpty());
    Label5->setText(QStringLiteral(u"Ďalšie v poradí: %1").arg(waiting.size()));
    Label5->setVisible(!waiting.isEmpty());
}

void Tnarod::Timer1Timer() {
    if (PlaySound) app.platform.mediaPlayer.play();
}

void Tnarod::SpeedButton1Click() { closeForm(); }

void Tnarod::FormShow() {
    Timer1->start();
    app.keepClockWindowShown();
}

void Tnarod::FormClose() {
    Timer1->stop();
    app.setClockWindowEnabled(true);
    // The sound that is playing runs to its end; only the repeating stops.
    PlaySound = false;
    // The next announcement opens once this one is hidden.
    if (!waiting.isEmpty())
        QTimer::singleShot(0, this, [this] {
            guard([this] {
                if (!isVisible() && !waiting.isEmpty()) showAnnouncement(waiting.takeFirst());
            });
        });
}

[[maybe_unused]] static const bool NarEntered =
    windowregistry::enter<Tnarod>(QStringLiteral("Tnarod"), windowregistry::AfterFirstPaint, 40);
