#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class Form;
class QFrame;
class QPushButton;
class QWidget;

// The few kinds of control every window is laid out from.
namespace controls {

// Tahoma at a pixel size; where Tahoma is missing the desktop's stand-in face is used.
QFont tahoma(int pixels, bool bold = false);

// A flat button that never takes the focus (its mnemonic still presses it), so the keys stay with
// the list or field that drives the window.
QPushButton* speedButton(QWidget* parent, const QRect& place, const QString& caption);

// A sunken bevel line, 2 pixels thick.
QFrame* bevelLine(QWidget* parent, Qt::Orientation orientation, int x, int y, int length);

// The keys with which a list drives its window: Delete, Escape, Return and Enter go to handler,
// inside the window's handler guard, and not to the list; the list handles every other key as
// usual.
void routeListKeys(QWidget* list, Form* form, std::function<void(int key)> handler);

// Places a window "centred on the screen": its size centred in a screen of the given size (the
// shell's screenSize()). A screen of no size leaves the window where it is.
void centreOnScreen(QWidget* window, const QSize& screen);

// Narrows the button's font until its caption fits (down to 70 % width): Tahoma's stand-ins run
// wider than the captions were laid out for.
void fitCaption(QPushButton* button);

}  // namespace controls
