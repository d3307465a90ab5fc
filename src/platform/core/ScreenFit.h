#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// How a window of the program fits the screen it opens on.
namespace screenfit {

// The client size a window gets on a screen whose usable part is `available` (logical pixels, as
// the window's layout is): its own where it fits with its frame, else cut to what fits, and
// then its content scrolls. Never larger than its own size.
struct Fit {
    QSize client;
    bool scrolls = false;
};
Fit fitOnScreen(QSize client, QMargins frame, const QRect& available);

}  // namespace screenfit
