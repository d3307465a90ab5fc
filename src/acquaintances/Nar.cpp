#include "Nar.h"

#include "Sviatky.h"
#include "app/App.h"
#include "app/Main.h"
#include "platform/Platform.h"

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
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(true);
    label->setFont(font);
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

QString valueAt(const QStringList& column, int row) {
    return row >= 0 && row < column.size() ? column.at(row) : QString();
}

}  // namespace

Tnarod::Tnarod(App& app) : Form(app.platform.dialogs), app(app) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Narodeniny"));
    setFixedClientSize(304, 219);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);

    Label1 = makeLabel(this, 0, 0, 305, 65, Qt::yellow, 24);
    Label2 = makeLabel(this, -1, 69, 305, 49, Qt::white, 19);
    Label3 = makeLabel(this, -1, 112, 305, 65, Qt::red, 24);

    SpeedButton1 = new QPushButton(QStringLiteral("OK"), this);
    SpeedButton1->setGeometry(112, 184, 81, 25);
    SpeedButton1->setFlat(true);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    QFont buttonFont(QStringLiteral("Tahoma"));
    buttonFont.setPixelSize(11);
    SpeedButton1->setFont(buttonFont);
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

void Tnarod::announce(int r, bool birthday, int code) {
    const AcquaintanceTable& table = app.sviat->table;
    Label1->setText(valueAt(table.mena, r) + u' ' + valueAt(table.priezviska, r));
    Label2->setText(leadText(code));
    Label3->setText(birthday ? QStringLiteral("NARODENINY") : QStringLiteral("MENINY"));
    if (valueAt(table.zvk, r) == u"1") {
        MediaPlayer& player = app.platform.mediaPlayer;
        player.setWait(true);
        player.setFileName(valueAt(table.cest, r));
        // A file that cannot be played ends the announcement here: the window stays as it was.
        player.open();
        PlaySound = true;
    } else {
        PlaySound = false;
    }
    app.Form1->setEnabled(false);
    app.Form1->restoreApplication();
    if (!isVisible()) {
        const QSize screen = app.platform.shell.screenSize();
        if (screen.isValid())
            move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    }
    show();
}

void Tnarod::Timer1Timer() {
    if (PlaySound) app.platform.mediaPlayer.play();
}

void Tnarod::SpeedButton1Click() { closeForm(); }

void Tnarod::FormShow() {
    Timer1->start();
    app.Form1->MinimizeAllowed = false;
}

void Tnarod::FormClose() {
    Timer1->stop();
    app.Form1->setEnabled(true);
    // The sound that is playing runs to its end; only the repeating stops.
    PlaySound = false;
}
