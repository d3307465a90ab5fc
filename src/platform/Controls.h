#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QFrame;
class QLabel;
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

// Narrows the button's font until its caption fits (down to 70 % width): Tahoma's stand-ins run
// wider than the captions were laid out for.
void fitCaption(QPushButton* button);

// Sets a word-wrapped label's text at the largest pixel size, from largest down to smallest,
// at which it fits the label whole: every word on the width and every line in the height.
void setFittedText(QLabel* label, const QString& text, int largest, int smallest);

}  // namespace controls
