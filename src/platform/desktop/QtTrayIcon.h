#pragma once

#include "platform/core/TrayIcon.h"

#include <QPointer>
#include <memory>

class Dialogs;
class QMenu;
class QSystemTrayIcon;

// The notification-area icon over QSystemTrayIcon, showing the application's window icon.
class QtTrayIcon : public TrayIcon {
public:
    // Errors raised by the callbacks are shown through dialogs' standard error report.
    explicit QtTrayIcon(Dialogs& dialogs);
    ~QtTrayIcon() override;

    bool available() const override;
    void setHint(const QString& hint) override;
    void show() override;
    void hide() override;
    bool isShown() const override;
    // The menu shown on a right click; it may be deleted before this icon.
    void setMenu(QMenu* menu);

    // The icon itself, for tests that send it a click.
    QSystemTrayIcon* systemIcon() const;

private:
    void attachMenu() const;

    Dialogs& dialogs;
    QString hint;
    QPointer<QMenu> menu;
    mutable std::unique_ptr<QSystemTrayIcon> icon;
};
