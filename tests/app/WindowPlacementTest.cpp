// Bringing a window back within reach: a table of screens (their usable parts) and saved places.

#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

const QSize clock(114, 185);  // the clock window with its frame
const QRect small(0, 0, 1024, 768);
const QRect wide(0, 0, 1920, 1080);
const QRect right(1920, 0, 1280, 1024);  // a second monitor right of the wide one
const QRect left(-1280, 0, 1280, 1024);  // ... or left of it

TEST(WindowPlacement, BringsTheFrameBackOntoTheScreensThatAreThere) {
    const struct {
        const char* name;
        QList<QRect> screens;
        QPoint saved;
        QSize size;
        QPoint expected;
    } cases[] = {
        {"fully visible: stays", {small}, {910, 554}, clock, {910, 554}},
        {"corner of a larger resolution: the corner of this one",
         {small},
         {1806, 866},
         clock,
         {910, 583}},
        {"far off to the top left", {small}, {-500, -300}, clock, {0, 0}},
        {"partly off the right edge: only as far as needed",
         {small},
         {1000, 100},
         clock,
         {910, 100}},
        {"under a bottom panel: above it", {QRect(0, 0, 1024, 728)}, {910, 554}, clock, {910, 543}},
        {"on the second monitor: stays", {wide, right}, {2500, 500}, clock, {2500, 500}},
        {"second monitor unplugged", {wide}, {2500, 500}, clock, {1806, 500}},
        {"across two monitors, fully visible: stays",
         {wide, right},
         {1860, 100},
         clock,
         {1860, 100}},
        {"across two monitors, partly below the shorter: onto the one showing most",
         {wide, right},
         {1900, 950},
         clock,
         {1920, 839}},
        {"beyond a monitor on the left: the nearest monitor",
         {left, wide},
         {-2000, 200},
         clock,
         {-1280, 200}},
        {"below the left monitor: the nearest",
         {left, wide},
         {-300, 1100},
         clock,
         {-300, 1024 - 185}},
        {"larger than the screen: its top left corner on it",
         {small},
         {100, 100},
         {1200, 900},
         {0, 0}},
        {"no screens known: unchanged", {}, {5000, 5000}, clock, {5000, 5000}},
    };
    for (const auto& c : cases) {
        const QRect frame(c.saved, c.size);
        const QPoint got = placement::reachablePosition(frame, c.screens);
        EXPECT_EQ(got, c.expected) << c.name;
        if (!c.screens.isEmpty() && c.size.width() <= c.screens.first().width()) {
            EXPECT_TRUE(placement::fullyVisible(QRect(got, c.size), c.screens)) << c.name;
        }
    }
}

// The black windows that open by themselves each stay in sight of the others.
TEST(WindowPlacement, ANoticeOpenedOverOthersStepsAsideOfEach) {
    const QSize notice(304, 219);
    const QPoint centre(808, 430);
    const struct {
        const char* name;
        QList<QPoint> taken;
        QSize screen;
        QPoint expected;
    } cases[] = {
        {"alone: centred", {}, {1920, 1080}, centre},
        {"another elsewhere: centred", {{10, 10}}, {1920, 1080}, centre},
        {"one centred: a step down-right", {centre}, {1920, 1080}, centre + QPoint(24, 24)},
        {"two: two steps",
         {centre + QPoint(24, 24), centre},
         {1920, 1080},
         centre + QPoint(48, 48)},
        {"the first closed: its place", {centre + QPoint(24, 24)}, {1920, 1080}, centre},
        {"a taller one centred: a step below its corner",
         {centre - QPoint(0, 12)},
         {1920, 1080},
         centre + QPoint(24, 24)},
        {"no room for a step: stays", {{0, 0}}, {304, 219}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint centred = c.screen == QSize(1920, 1080) ? centre : QPoint(0, 0);
        EXPECT_EQ(placement::cascadedPosition(centred, notice, c.taken, c.screen), c.expected);
    }
}

}  // namespace

namespace {

// The usable part of a 1920×1080 screen with a 40 px panel at the bottom, in logical pixels, at
// each scale.
QRect usableAt(double scale) { return QRect(0, 0, int(1920 / scale), int(1040 / scale)); }

// The clock window saved in a corner at one scale comes back to the same corner at another;
// at scale 1 the saved place is the frame's place as it always was.
TEST(WindowPlacement, TheClockComesBackToItsCornerAtAnyScale) {
    const QSize frame(111, 182);
    const double scales[] = {1.0, 1.5, 2.0};
    const auto inCorner = [&](const char* corner, const QRect& usable) {
        const bool right = corner[1] == 'r', bottom = corner[0] == 'b';
        return QPoint(right ? usable.right() + 1 - frame.width() : usable.x() + 5,
                      bottom ? usable.bottom() + 1 - frame.height() : usable.y() + 5);
    };
    for (const char* corner : {"br", "bl", "tr", "tl"})
        for (const double from : scales)
            for (const double to : scales) {
                SCOPED_TRACE(std::string(corner) + " " + std::to_string(from) + " to " +
                             std::to_string(to));
                const QPoint at = inCorner(corner, usableAt(from));
                const QPoint saved = placement::savedPlace(QRect(at, frame), usableAt(from), from);
                if (from == 1.0) {
                    EXPECT_EQ(saved, at);
                }
                EXPECT_EQ(placement::restoredPlace(saved, frame, usableAt(to), to),
                          inCorner(corner, usableAt(to)));
            }
}

}  // namespace
