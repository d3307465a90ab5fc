#pragma once

#include "platform/Shell.h"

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
    bool openDateTimeSettings() override {
        ++dateTimeSettingsOpened;
        return dateTimeSettingsResult;
    }
    // A real end would make every later event loop of the test binary return at once.
    void endProgram() override { ++programEnds; }

    QList<bool> taskbarClockCalls;  // every call, in order: true show, false hide
    QStringList openedUrls;
    int dateTimeSettingsOpened = 0;
    int programEnds = 0;
    bool dateTimeSettingsResult = true;
    QSize screen{1024, 768};
};
