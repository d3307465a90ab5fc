#include "DesktopShell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

void DesktopShell::setTaskbarClockVisible(bool) {
    // This desktop's panels have no clock window of another program's that could be hidden.
}

bool DesktopShell::openUrl(const QString& url) {
    const QUrl u = QUrl::fromUserInput(url);
    if (!u.isValid()) return false;
    return QDesktopServices::openUrl(u);
}

QSize DesktopShell::screenSize() const {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->geometry().size();
    return QSize(1024, 768);
}

QList<QStringList> DesktopShell::dateTimeTools() {
    return {
        {QStringLiteral("gnome-control-center"), QStringLiteral("datetime")},
        {QStringLiteral("cinnamon-settings"), QStringLiteral("calendar")},
        {QStringLiteral("unity-control-center"), QStringLiteral("datetime")},
        {QStringLiteral("kcmshell6"), QStringLiteral("kcm_clock")},
        {QStringLiteral("kcmshell5"), QStringLiteral("clock")},
        {QStringLiteral("systemsettings"), QStringLiteral("kcm_clock")},
        {QStringLiteral("mate-time-admin")},
        {QStringLiteral("time-admin")},
    };
}

bool DesktopShell::openDateTimeSettings() {
    for (const QStringList& tool : dateTimeTools()) {
        const QString path = QStandardPaths::findExecutable(tool.first());
        if (path.isEmpty()) continue;
        if (QProcess::startDetached(path, tool.mid(1))) return true;
    }
    return false;
}

void DesktopShell::endProgram() {
    // exit, not quit: quit first asks every open window whether it may close, and the welcome
    // refuses, which would keep a session's end from ending the program.
    QCoreApplication::exit(0);
}
