#pragma once

#include "platform/Shell.h"

#include <QList>

// Records what was asked of the shell.
class FakeShell : public Shell {
public:
    void setTaskbarClockVisible(bool visible) override { taskbarClockCalls.append(visible); }
    bool startProgram(const QString& program, const QStringList& arguments) override {
        started.append(QStringList{program} + arguments);
        return startResult;
    }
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
    bool openDateTimeSettings() override {
        ++dateTimeSettingsOpened;
        return dateTimeSettingsResult;
    }

    QList<bool> taskbarClockCalls;  // every call, in order: true show, false hide
    QList<QStringList> started;
    QStringList openedUrls;
    int dateTimeSettingsOpened = 0;
    bool startResult = true;
    bool dateTimeSettingsResult = true;
    QSize screen{1024, 768};
    QList<QRect> available;  // empty: the whole of screen
};
