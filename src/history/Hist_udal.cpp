#include "Hist_udal.h"
#include "platform/gui/Controls.h"

#include "HistoryEvents.h"
#include "app/App.h"
#include "platform/core/IniFile.h"
#include "platform/core/Platform.h"
#include "platform/core/PlatformError.h"
#include "platform/gui/WindowManager.h"
#include "app/WindowRegistry.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>

namespace {

using controls::tahoma;

void setTextColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Button, Qt::black);
    control->setPalette(palette);
}

// Whether a window that comes over the program's others (an alert, an announcement, a message)
// is open besides this one.
bool anotherBroughtToFront(const QWidget* window) {
    const QList<QWidget*> front = windowmanager::broughtToFront();
    return std::any_of(front.begin(), front.end(),
                       [window](const QWidget* w) { return w != window && w->isVisible(); });
}

}  // namespace

Thist::Thist(App& app) : Form(app.platform.dialogs), app(app) {
    setUpWindow(QStringLiteral(u"Historické udalosti"), Frame::Borderless, 11, QSize(304, 244));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);

    Label2 = new QLabel(QStringLiteral(u"Historická udalosť na dnešok:"), this);
    Label2->setGeometry(8, 8, 248, 23);
    Label2->setFont(tahoma(19));
    setTextColour(Label2, Qt::red);
    // Tahoma's stand-ins run wider; the heading shrinks rather than lose its end.
    controls::fitFont(Label2, 304 - 8 - 8);
    Label2->resize(std::min(Label2->sizeHint().width(), 304 - 16), 23);

    Label1 = new QLabel(this);
    Label1->setGeometry(8, 32, 289, 169);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(tahoma(19, true));
    setTextColour(Label1, Qt::yellow);

    CheckBox1 = new QCheckBox(QStringLiteral(u"Zobrazovať historické udalosti"), this);
    CheckBox1->setGeometry(8, 216, 169, 17);
    CheckBox1->setFont(tahoma(11));
    CheckBox1->setChecked(true);
    setTextColour(CheckBox1, Qt::white);
    controls::fitFont(CheckBox1, 216 - 8 - 4);
    CheckBox1->resize(std::max(169, std::min(CheckBox1->sizeHint().width(), 216 - 8 - 4)), 17);

    SpeedButton1 = new QPushButton(QStringLiteral(u"OK"), this);
    SpeedButton1->setGeometry(216, 208, 81, 25);
    SpeedButton1->setFlat(true);
    SpeedButton1->setFont(tahoma(11, true));
    setTextColour(SpeedButton1, Qt::white);
    connectGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });

    controls::centreOnScreen(this, app.platform.shell.screenSize());

    guard([this] { FormCreate(); });
}

void Thist::FormCreate() {
    const IniFile file(app.platform.environment.shippedFile(QStringLiteral("udalosti.txt")));
    const bool optionOn = app.model.options().historicEvents;
    const bool welcomeShown = app.welcomeShown();
    QString problem;
    events = startEvents(file, app.platform.clock.now().date(), optionOn, welcomeShown, &problem);
    // Said once the clock is on the screen, not in its way.
    if (!problem.isEmpty())
        QTimer::singleShot(0, this,
                           [this, problem] { guard([&] { dialogs().warning(problem); }); });
    if (!events.isEmpty()) show();
}

void Thist::FormShow() {
    app.keepClockWindowShown();
    if (!events.isEmpty()) {
        const auto n = static_cast<quint32>(events.size());
        Label1->setText(events.at(static_cast<qsizetype>(QRandomGenerator::global()->bounded(n))));
    }
    fitEventText();
    SpeedButton1->setFocus();
    // Shown while the windows are still being created: the main window comes up after it and
    // would take the keyboard, so the event window takes it back once the start is over. Not from
    // an alert or announcement opened at the start, though: those are newer and stay on top.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isVisible() || anotherBroughtToFront(this)) return;
            raise();
            activateWindow();
        },
        Qt::QueuedConnection);
}

void Thist::fitEventText() {
    // The events are written to fit at the full size; should a stand-in face run wider, the text
    // shrinks rather than lose its end.
    QFont font = tahoma(19, true);
    const QRect room(0, 0, Label1->width(), Label1->height());
    while (font.pixelSize() > 11) {
        const QRect needed = QFontMetrics(font).boundingRect(
            room, Qt::AlignCenter | Qt::TextWordWrap, Label1->text());
        if (needed.width() <= room.width() && needed.height() <= room.height()) break;
        font.setPixelSize(font.pixelSize() - 1);
    }
    Label1->setFont(font);
}

void Thist::SpeedButton1Click() {
    // The option goes first: should the file refuse the write, the choice is still written with
    // the other settings at the end.
    Options options = app.model.options();
    options.historicEvents = CheckBox1->isChecked();
    app.model.setOptions(options);
    try {
        app.model.saveOption(&Options::historicEvents);
    } catch (const PlatformError& error) {
        dialogs().errorReport(error.message());
    }
    hide();
}

void Thist::keyPressEvent(QKeyEvent* event) {
    // No title bar and no dialog around it: Enter is the window's own way to OK.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        guard([this] { SpeedButton1Click(); });
        return;
    }
    Form::keyPressEvent(event);
}

// It decides at its creation whether it comes up: after the clock window is on screen, so that the
// clock comes first, and before the start-up pass, whose alerts and announcements are newer and
// come over it; the decision about "/min", which its showing changes, comes after both.
[[maybe_unused]] static const bool Hist_udalEntered =
    windowregistry::enter<Thist>(QStringLiteral("Thist"), windowregistry::AfterFirstPaint, 6);
