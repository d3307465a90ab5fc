// A window larger than the screen it opens on: a table of windows and scales on a 1920×1080
// screen with a 40 px panel.

#include "platform/core/ScreenFit.h"

#include <gtest/gtest.h>

namespace {

// The usable part of the screen in logical pixels at a scale.
QRect usableAt(double scale) { return QRect(0, 0, int(1920 / scale), int(1040 / scale)); }

// Every window keeps its layout where it fits with its frame and scrolls, never past the
// screen, where it does not.
TEST(ScreenFit, AWindowLargerThanTheScreenScrollsWithinIt) {
    const QMargins frame(1, 20, 1, 1);
    const struct {
        const char* name;
        QSize client;
        double scale;
        bool scrolls;
    } cases[] = {
        {"the editor at 1", {373, 566}, 1.0, false}, {"the editor at 1.5", {373, 566}, 1.5, false},
        {"the editor at 2", {373, 566}, 2.0, true},  {"the list at 2", {674, 233}, 2.0, false},
        {"the clock at 2", {109, 161}, 2.0, false},  {"a wide window at 2", {1000, 300}, 2.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect usable = usableAt(c.scale);
        const screenfit::Fit fit = screenfit::fitOnScreen(c.client, frame, usable);
        EXPECT_EQ(fit.scrolls, c.scrolls);
        if (!c.scrolls) {
            EXPECT_EQ(fit.client, c.client);
        }
        EXPECT_LE(fit.client.width() + 2, usable.width());
        EXPECT_LE(fit.client.height() + 21, usable.height());
        EXPECT_LE(fit.client.width(), c.client.width());
        EXPECT_LE(fit.client.height(), c.client.height());
    }
}

}  // namespace
