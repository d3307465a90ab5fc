#include "platform/desktop/QtTrayIcon.h"

#include "platform/gui/Form.h"

#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

QtTrayIcon::QtTrayIcon(Dialogs& d) : dialogs(d) {}

QtTrayIcon::~QtTrayIcon() = default;

QSystemTrayIcon* QtTrayIcon::systemIcon() const {
    // Making the icon asks the session bus for a tray, which a start that shows only the clock
    // window need not wait for: the icon is made when it is first wanted.
    if (!icon) {
        icon = std::make_unique<QSystemTrayIcon>(QApplication::windowIcon());
        icon->setToolTip(hint);
        QObject::connect(icon.get(), &QSystemTrayIcon::activated, icon.get(),
                         [this](QSystemTrayIcon::ActivationReason reason) {
                             if (reason == QSystemTrayIcon::DoubleClick && onDoubleClick)
                                 runGuarded(dialogs, onDoubleClick);
                         });
        attachMenu();
    }
    return icon.get();
}

bool QtTrayIcon::available() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void QtTrayIcon::setHint(const QString& h) {
    hint = h;
    if (icon) icon->setToolTip(hint);
}

void QtTrayIcon::setMenu(QMenu* m) {
    if (menu && icon) QObject::disconnect(menu, &QMenu::aboutToShow, icon.get(), nullptr);
    menu = m;
    if (icon) attachMenu();
}

void QtTrayIcon::attachMenu() const {
    icon->setContextMenu(menu);
    if (menu)
        QObject::connect(menu, &QMenu::aboutToShow, icon.get(), [this] {
            if (onMenuAboutToShow) runGuarded(dialogs, onMenuAboutToShow);
        });
}

void QtTrayIcon::show() {
    QSystemTrayIcon* shown = systemIcon();
    // The window icon may have been set after this object was made.
    shown->setIcon(QApplication::windowIcon());
    shown->show();
}

void QtTrayIcon::hide() {
    if (icon) icon->hide();
}

bool QtTrayIcon::isShown() const { return icon && icon->isVisible(); }
