// The desktop's colours: with a dark palette the standard windows follow it and every text stays
// readable on what is behind it; the black windows (alert, announcement, event of the day) keep
// their own colours.

#include "MainSession.h"

#include "acquaintances/Nar.h"
#include "acquaintances/Pridatmeno.h"
#include "acquaintances/Sviatky.h"
#include "history/Hist_udal.h"
#include "profile/Settings.h"
#include "reminders/Moznosti.h"
#include "reminders/Qn.h"
#include "reminders/Upozor.h"
#include "reminders/Zapisnik.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The contrast ratio of two colours as the accessibility guidelines define it (1 to 21).
double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette darkPalette() {
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(90, 170, 255));
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(150, 150, 150));
    return p;
}

// What is behind a control: the colour of the nearest widget that paints its own background.
QColor backgroundOf(const QWidget* w) {
    for (const QWidget* at = w; at; at = at->parentWidget())
        if (at->autoFillBackground() || at->isWindow())
            return at->palette().color(at->backgroundRole());
    return QApplication::palette().color(QPalette::Window);
}

// Every text of the window against its background, at least `least` (4.5 for text, as the
// guidelines ask; disabled controls are left out, as the guidelines leave them). The number of
// texts looked at.
int expectReadable(const QWidget* window, double least = 4.5) {
    int seen = 0;
    SCOPED_TRACE(window->windowTitle().toStdString());
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || !w->isEnabled()) continue;
        QColor fg, bg;
        if (qobject_cast<const QLabel*>(w) || qobject_cast<const QCheckBox*>(w) ||
            qobject_cast<const QRadioButton*>(w)) {
            fg = w->palette().color(QPalette::Active, w->foregroundRole());
            bg = backgroundOf(w);
        } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
            fg = w->palette().color(QPalette::Active, QPalette::ButtonText);
            bg = button->isFlat() ? backgroundOf(w->parentWidget())
                                  : w->palette().color(QPalette::Active, QPalette::Button);
        } else if (qobject_cast<const QLineEdit*>(w)) {
            fg = w->palette().color(QPalette::Active, QPalette::Text);
            bg = w->palette().color(QPalette::Active, QPalette::Base);
        } else {
            continue;
        }
        ++seen;
        const QString name = w->property("text").toString();
        EXPECT_GE(contrast(fg, bg), least)
            << w->metaObject()->className() << " " << name.toStdString() << " "
            << fg.name().toStdString() << " on " << bg.name().toStdString();
    }
    return seen;
}

TEST(DesktopColours, ADarkPaletteIsFollowedAndEveryTextStaysReadable) {
    const QPalette before = QApplication::palette();
    QApplication::setPalette(darkPalette());
    {
        MainSession s;
        s.setUpProfile();
        s.start();
        App& app = *s.app;
        app.createLaterWindows();
        const QList<QWidget*> standard{app.Form1,
                                       app.nastavenia,
                                       app.pozn,
                                       app.sviat,
                                       app.QuickNotice,
                                       &app.reminderEditor(),
                                       &app.acquaintanceEditor()};
        for (QWidget* window : standard) {
            // The standard windows take the desktop's colours.
            EXPECT_EQ(window->palette().color(QPalette::Window), QColor(53, 53, 53))
                << window->windowTitle().toStdString();
            EXPECT_GT(expectReadable(window), 2);
        }
        // The black windows keep their black, and their texts their colours.
        const QList<QWidget*> black{app.hist, app.upoz, app.narod};
        for (QWidget* window : black) {
            EXPECT_EQ(window->palette().color(QPalette::Window), QColor(Qt::black));
            EXPECT_GT(expectReadable(window), 1);
        }
        EXPECT_EQ(app.upoz->Label1->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    }
    QApplication::setPalette(before);
}

// The desktop switching to a dark scheme while the program runs: the clock, disabled under a
// window opened over it, stays readable in the new colours.
TEST(DesktopColours, TheDisabledClockFollowsASwitchToDark) {
    const QPalette before = QApplication::palette();
    {
        MainSession s;
        s.setUpProfile();
        s.start();
        QApplication::setPalette(darkPalette());
        TForm1& clock = *s.app->Form1;
        clock.setEnabled(false);
        for (const QLabel* label : {clock.Label1, clock.Label2, clock.Label3})
            EXPECT_GE(contrast(label->palette().color(QPalette::Disabled, QPalette::WindowText),
                               clock.palette().color(QPalette::Disabled, QPalette::Window)),
                      4.5);
        clock.setEnabled(true);
    }
    QApplication::setPalette(before);
}

}  // namespace
