#pragma once

#include <QSize>
#include <QString>

// What the program asks of the desktop shell.
class Shell {
public:
    virtual ~Shell() = default;
    // Show or hide the taskbar's clock. This desktop has no such clock to hide, so the real shell
    // does nothing; the fake records every call.
    virtual void setTaskbarClockVisible(bool visible) = 0;
    // Opens a web address in the user's browser; false when nothing could open it.
    virtual bool openUrl(const QString& url) = 0;
    // Size of the whole primary screen in pixels.
    virtual QSize screenSize() const = 0;
    // Opens the desktop's date and time settings when the desktop has them; false otherwise.
    virtual bool openDateTimeSettings() = 0;
    // Ends the program: its message loop returns once the running handler is done.
    virtual void endProgram() = 0;
};
