#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class Form;
class QComboBox;
class QFontMetrics;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TimeFormat;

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

// Puts a window's client area (the window without its frame) at a place on the screen, the same
// at every opening.
void placeClientArea(QWidget* window, QPoint topLeft);

// Places a window "centred on the screen": its size centred in a screen of the given size (the
// shell's screenSize()). A screen of no size leaves the window where it is.
void centreOnScreen(QWidget* window, const QSize& screen);

// Narrows the button's font until its caption fits (down to 70 % width): Tahoma's stand-ins run
// wider than the captions were laid out for.
void fitCaption(QPushButton* button);

// Sets a word-wrapped label's text at the largest pixel size, from largest down to smallest,
// at which it fits the label whole: every word on the width and every line in the height. Where no
// size fits because a word is wider than the label, that word may break between any two
// characters (the label's text then holds zero-width spaces).
void setFittedText(QLabel* label, const QString& text, int largest, int smallest);

// Shrinks the control's font, down to 9 pixels, until its caption fits the width.
void fitFont(QWidget* control, int width);

// A field whose text becomes one value of a column file: a pasted line break turns into a blank
// at once, so the value never splits its record.
void keepOnOneLine(QLineEdit* field);
// The same once, for a caller that needs the text clean before it reads it; true when it changed.
bool removeLineBreaks(QLineEdit* field);

// A time field holds the longest clock text of the desktop's format, never fewer than eight
// characters, so that a stored clock text is shown and stored again whole.
void fitClockField(QLineEdit* field, const TimeFormat& format);
// The width a time field needs to show the longest clock text in the given font.
int clockFieldWidth(const QFontMetrics& metrics, const TimeFormat& format);

// Fills a day list with "1" up to the days of the month (0 for January) in a date without a
// year, so February offers its 29th. The day selected before stays selected, or the month's last
// day where the month is shorter; no selection stays none.
void rebuildDayList(QComboBox* days, int month);

// A line of small white text across a window, centred, hidden until it has something to say
// (when a missed alert was due, how many wait their turn).
QLabel* noteLine(QWidget* parent, int y, int width);

// Gives every control of the window that has no caption of its own an accessible name, so that a
// screen reader can say what it is: its hint, else the label before it on its row (for a group
// without a title, the caption of the button in it; for a list, the window's title). A name the
// program set stays; the ones given here follow the labels when called again.
void nameControls(QWidget* window);

}  // namespace controls
