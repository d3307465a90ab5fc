#include "WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace placement {

namespace {

qint64 area(const QRect& r) { return r.isEmpty() ? 0 : qint64(r.width()) * r.height(); }

// How far apart two rectangles are (0 when they touch or overlap), squared.
qint64 gap(const QRect& a, const QRect& b) {
    const qint64 dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const qint64 dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return dx * dx + dy * dy;
}

int clampStart(int start, int length, int areaStart, int areaLength) {
    // Never past the far edge, and never before the near one: a window larger than the area
    // keeps its title bar (top-left) reachable.
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

bool fullyVisible(const QRect& frame, const QList<QRect>& screens) {
    qint64 shown = 0;
    for (const QRect& s : screens) shown += area(frame.intersected(s));
    return shown >= area(frame);
}

QPoint reachablePosition(const QRect& frame, const QList<QRect>& screens) {
    if (screens.isEmpty() || fullyVisible(frame, screens)) return frame.topLeft();
    const QRect* best = nullptr;
    qint64 bestShown = 0;
    for (const QRect& s : screens) {
        const qint64 shown = area(frame.intersected(s));
        if (shown > bestShown) {
            bestShown = shown;
            best = &s;
        }
    }
    if (!best) {
        qint64 bestGap = std::numeric_limits<qint64>::max();
        for (const QRect& s : screens) {
            const qint64 g = gap(frame, s);
            if (g < bestGap) {
                bestGap = g;
                best = &s;
            }
        }
    }
    return {clampStart(frame.x(), frame.width(), best->x(), best->width()),
            clampStart(frame.y(), frame.height(), best->y(), best->height())};
}

QPoint cascadedPosition(QPoint centred, QSize window, const QList<QPoint>& taken, QSize screen,
                        int step) {
    QPoint at = centred;
    const auto fitsScreen = [&](QPoint p) {
        return !screen.isValid() || (p.x() + window.width() <= screen.width() &&
                                     p.y() + window.height() <= screen.height());
    };
    // A corner less than a step away hides the one under it as well as the same corner would
    // (windows of other sizes centred on the same point).
    const auto covers = [&](QPoint p) {
        return std::any_of(taken.cbegin(), taken.cend(), [&](QPoint q) {
            return std::abs(q.x() - p.x()) < step && std::abs(q.y() - p.y()) < step;
        });
    };
    // Each step past a taken corner; as many steps as there are windows at most.
    for (int i = 0; i <= taken.size() && covers(at); ++i) {
        const QPoint next = at + QPoint(step, step);
        if (!fitsScreen(next)) break;
        at = next;
    }
    return at;
}

namespace {

// The usable part in device pixels, where the saved place lives.
QRect devicePixels(const QRect& available, double scale) {
    const auto px = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
    return QRect(px(available.x()), px(available.y()), px(available.width()),
                 px(available.height()));
}

// One axis: the window at `start`, `length` long, in an area from `areaStart`, `areaLength`
// long, moved to another area of the same kind keeping its gap to the nearer end.
int keepNearerGap(int start, int length, int areaStart, int areaLength, int toStart, int toLength) {
    const int nearGap = start - areaStart;
    const int farGap = areaStart + areaLength - (start + length);
    if (farGap < nearGap) return toStart + toLength - farGap - length;
    return toStart + nearGap;
}

}  // namespace

QPoint savedPlace(const QRect& frame, const QRect& available, double scale) {
    if (available.isEmpty() || scale <= 0) return frame.topLeft();
    const QRect device = devicePixels(available, scale);
    return {keepNearerGap(frame.x(), frame.width(), available.x(), available.width(), device.x(),
                          device.width()),
            keepNearerGap(frame.y(), frame.height(), available.y(), available.height(), device.y(),
                          device.height())};
}

QPoint restoredPlace(QPoint saved, QSize frame, const QRect& available, double scale) {
    if (available.isEmpty() || scale <= 0) return saved;
    const QRect device = devicePixels(available, scale);
    return {keepNearerGap(saved.x(), frame.width(), device.x(), device.width(), available.x(),
                          available.width()),
            keepNearerGap(saved.y(), frame.height(), device.y(), device.height(), available.y(),
                          available.height())};
}

}  // namespace placement
