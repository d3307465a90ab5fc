#pragma once

#include <QString>
#include <functional>

// The notification-area icon. When the desktop has no tray, available() is false and the program
// keeps its window as the control surface. Its menu is a widget and is handed over on the desktop
// side (QtTrayIcon::setMenu); onMenuAboutToShow runs before it opens.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;
    virtual bool available() const = 0;
    virtual void setHint(const QString& hint) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isShown() const = 0;
    std::function<void()> onDoubleClick;
    std::function<void()> onMenuAboutToShow;
};
