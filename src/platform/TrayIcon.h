#pragma once

#include <QString>
#include <functional>

class QMenu;

// The notification-area icon. When the desktop has no tray, available() is false and the program
// keeps its window as the control surface.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;
    virtual bool available() const = 0;
    virtual void setHint(const QString& hint) = 0;
    virtual void setMenu(QMenu* menu) = 0;  // shown on a right click
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isShown() const = 0;
    std::function<void()> onDoubleClick;
    std::function<void()> onMenuAboutToShow;
};
