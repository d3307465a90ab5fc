#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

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
    // The usable part of each screen (without the desktop's panels) in global coordinates, the
    // primary screen first; empty when no screen is known.
    virtual QList<QRect> availableGeometries() const = 0;
    // Runs when a screen comes or goes or the usable part of one changes.
    std::function<void()> onScreensChanged;
    // Opens the desktop's date and time settings where the desktop has some known to work. done
    // gets whether a window came up: at once when there is nothing to start, from the event loop
    // once a started tool has shown that it stays (or has failed). A request while one is still
    // being watched gets the same answer.
    virtual void openDateTimeSettings(std::function<void(bool opened)> done) = 0;
    // Ends the program: its message loop returns once the running handler is done.
    virtual void endProgram() = 0;
};
