#pragma once

#include "platform/core/Shell.h"

#include <QList>

// Records what was asked of the shell.
class FakeShell : public Shell {
public:
    void setTaskbarClockVisible(bool visible) override { taskbarClockCalls.append(visible); }
    bool openUrl(const QString& url) override {
        openedUrls.append(url);
        return true;
    }
    QSize screenSize() const override { return screen; }
    QList<QRect> availableGeometries() const override {
        return available.isEmpty() ? QList<QRect>{QRect(QPoint(0, 0), screen)} : available;
    }
    // A monitor plugged in or out, a resolution or a panel changed: as the desktop tells it.
    void changeScreens(const QList<QRect>& screens) {
        available = screens;
        if (onScreensChanged) onScreensChanged();
    }
    // Answers at once with dateTimeSettingsResult, as the real shell does when nothing is there.
    void openDateTimeSettings(std::function<void(bool opened)> done) override {
        ++dateTimeSettingsOpened;
        done(dateTimeSettingsResult);
    }
    // A real end would make every later event loop of the test binary return at once.
    void endProgram() override { ++programEnds; }

    QList<bool> taskbarClockCalls;  // every call, in order: true show, false hide
    QStringList openedUrls;
    int dateTimeSettingsOpened = 0;
    int programEnds = 0;
    bool dateTimeSettingsResult = true;
    QSize screen{1024, 768};
    QList<QRect> available;  // empty: the whole of screen
};
