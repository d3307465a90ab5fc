#include "platform/desktop/DesktopShell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

DesktopShell::DesktopShell() : context(std::make_unique<QObject>()) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return;
    for (QScreen* screen : QGuiApplication::screens()) watchScreen(screen);
    QObject::connect(app, &QGuiApplication::screenAdded, context.get(), [this](QScreen* screen) {
        watchScreen(screen);
        screensChanged();
    });
    QObject::connect(app, &QGuiApplication::screenRemoved, context.get(),
                     [this] { screensChanged(); });
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, context.get(),
                     [this] { screensChanged(); });
}

DesktopShell::~DesktopShell() = default;

void DesktopShell::watchScreen(QScreen* screen) {
    QObject::connect(screen, &QScreen::availableGeometryChanged, context.get(),
                     [this] { screensChanged(); });
}

void DesktopShell::screensChanged() {
    // The screens settle in several steps (the monitor, then the panels' work area); each step
    // is told, and the last one leaves every window where the user can reach it.
    if (onScreensChanged) onScreensChanged();
}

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

QList<QRect> DesktopShell::availableGeometries() const {
    QList<QRect> out;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) out.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary) out.append(screen->availableGeometry());
    return out;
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
