#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window goes so that the user can reach it, whatever screens there are now: a saved
// place from a monitor that was unplugged or a larger resolution is brought back on screen.
namespace placement {

// Whether the frame lies wholly on the screens' usable parts (screens do not overlap).
bool fullyVisible(const QRect& frame, const QList<QRect>& screens);

// The top-left corner for a window's frame: where it is when it is fully visible; otherwise
// moved, by as little as it takes, into the usable part of the screen that shows most of it (the
// nearest one when none shows any). A window that went off past the bottom-right corner so ends
// in the bottom-right corner, where the clock window belongs. A frame larger than the screen keeps
// its top-left corner on it. With no screens the frame stays where it is.
QPoint reachablePosition(const QRect& frame, const QList<QRect>& screens);

// Where a window opens that is centred at `centred` when windows of its kind already sit at the
// places `taken`: moved down and right by `step` until no corner of theirs is within a step of
// its own, so that
// each can be seen, and never past the screen's bottom-right (then it stays at the last place
// that fits).
QPoint cascadedPosition(QPoint centred, QSize window, const QList<QPoint>& taken, QSize screen,
                        int step = 24);

// The clock window's place as the settings file keeps it (Left and Top), and back. On a screen
// at scale 1 it is the frame's top-left corner as it is; at another scale it is the place the
// frame would have at scale 1 on the same screen with the same distance (in logical pixels) to
// the nearer edge of the usable part, left or right and top or bottom. So the window comes back
// to the same corner when the scale has changed since. scale: device pixels per logical pixel.
QPoint savedPlace(const QRect& frame, const QRect& available, double scale);
QPoint restoredPlace(QPoint saved, QSize frame, const QRect& available, double scale);

}  // namespace placement
