#pragma once

#include <QList>

class QWidget;

// What the program asks of the window manager for its own windows, beyond what Qt offers: on X11
// (also XWayland) through the window manager's own protocols; elsewhere what Qt can do.
namespace windowmanager {

// Raises a newly opened (or reopened) window above the program's other windows, also when it is
// already visible, without taking the keyboard from where the user is typing. Always-on-top
// windows share one layer, in which a window manager ignores a plain raise from a program.
void bringToFront(QWidget* window);

// The windows brought to the front in this run, in that order, the latest last (for tests).
QList<QWidget*> broughtToFront();

// Tells the window manager whether the user may move the window (the Motif hints' functions with
// or without move, which openbox, xfwm4 and KWin honour). Needs the window's native window; a
// window manager that ignores the hints still lets the user move it.
void setMovable(QWidget* window, bool movable);

// Tells the window manager that a window of fixed size has no resize and no maximise (the Motif
// hints' functions and decorations; Qt lists a resize for every framed window). Needs the
// window's native window; call it before the window is mapped, as a window manager reads the
// decorations when it takes the window on.
void advertiseFixedSize(QWidget* window);

// Whether the window manager puts title-bar buttons on a window that the window has not got and
// no hint takes away. Openbox (3.5 and later) lets no hint drop minimise or close from a window
// that it frames and lets the user focus, and in its title layout it draws every button between
// the title and a button the window has, so a window that cannot maximise still shows a maximise
// button between minimise and close. Such a window is better off drawing its own title.
bool forcesTitleButtons();

// Tells the window manager to draw the window's border and no title bar: the window draws its
// own (the Motif hints' decorations). Like advertiseFixedSize, before the window is mapped.
void leaveTitleToWindow(QWidget* window);

}  // namespace windowmanager
