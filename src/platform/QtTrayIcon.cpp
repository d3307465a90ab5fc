#include "QtTrayIcon.h"

#include "Form.h"

#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

QtTrayIcon::QtTrayIcon(Dialogs& d) : dialogs(d), icon(std::make_unique<QSystemTrayIcon>()) {
    icon->setIcon(QApplication::windowIcon());
    QObject::connect(icon.get(), &QSystemTrayIcon::activated, icon.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::DoubleClick && onDoubleClick)
                             runGuarded(dialogs, onDoubleClick);
                     });
}

QtTrayIcon::~QtTrayIcon() = default;

bool QtTrayIcon::available() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

void QtTrayIcon::setHint(const QString& hint) { icon->setToolTip(hint); }

void QtTrayIcon::setMenu(QMenu* m) {
    if (menu) QObject::disconnect(menu, &QMenu::aboutToShow, icon.get(), nullptr);
    menu = m;
    icon->setContextMenu(m);
    if (m)
        QObject::connect(m, &QMenu::aboutToShow, icon.get(), [this] {
            if (onMenuAboutToShow) runGuarded(dialogs, onMenuAboutToShow);
        });
}

void QtTrayIcon::show() {
    // The window icon may have been set after this object was made.
    icon->setIcon(QApplication::windowIcon());
    icon->show();
}

void QtTrayIcon::hide() { icon->hide(); }

bool QtTrayIcon::isShown() const { return icon->isVisible(); }
