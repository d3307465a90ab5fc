#include "DesktopTestSupport.h"
#include "platform/desktop/DesktopShell.h"
#include "platform/desktop/QtTrayIcon.h"
#include "platform/core/PlatformError.h"
#include "platform/fakes/FakeDialogs.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

class ScopedPath {
public:
    explicit ScopedPath(const QString& path) : old(qgetenv("PATH")) {
        qputenv("PATH", QFile::encodeName(path));
    }
    ~ScopedPath() { qputenv("PATH", old); }

private:
    QByteArray old;
};

void writeScript(const QString& path, const QByteArray& body) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray readWhenThere(const QString& path) {
    waitUntil([&] { return QFile::exists(path) && QFileInfo(path).size() > 0; });
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(DesktopShell, OpensTheFirstDateAndTimeToolFound) {
    QTemporaryDir dir;
    DesktopShell shell;
    {
        ScopedPath path(dir.path());
        EXPECT_FALSE(shell.openDateTimeSettings());
    }
    const QString out = dir.path() + QStringLiteral("/started");
    // Two desktops' tools on PATH: the one listed first is started, with its arguments.
    writeScript(dir.path() + QStringLiteral("/time-admin"),
                "echo time-admin \"$@\" > '" + QFile::encodeName(out) + "'\n");
    writeScript(dir.path() + QStringLiteral("/kcmshell5"),
                "echo kcmshell5 \"$@\" > '" + QFile::encodeName(out) + "'\n");
    ScopedPath path(dir.path());
    EXPECT_TRUE(shell.openDateTimeSettings());
    EXPECT_EQ(readWhenThere(out), QByteArray("kcmshell5 clock\n"));
}

TEST(DesktopShell, ScreenSizeIsThePrimaryScreens) {
    DesktopShell shell;
    const QSize size = shell.screenSize();
    EXPECT_GT(size.width(), 0);
    EXPECT_GT(size.height(), 0);
}

TEST(QtTrayIcon, DoubleClickAndMenuReachTheCallbacksGuarded) {
    FakeDialogs dialogs;
    QtTrayIcon tray(dialogs);
    int doubleClicks = 0;
    int menuShows = 0;
    tray.onDoubleClick = [&] { ++doubleClicks; };
    tray.onMenuAboutToShow = [&] { ++menuShows; };
    QMenu menu;
    tray.setMenu(&menu);
    EXPECT_EQ(tray.systemIcon()->contextMenu(), &menu);

    for (auto reason :
         {QSystemTrayIcon::Trigger, QSystemTrayIcon::Context, QSystemTrayIcon::MiddleClick})
        emit tray.systemIcon()->activated(reason);
    EXPECT_EQ(doubleClicks, 0);
    emit tray.systemIcon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(doubleClicks, 1);
    emit menu.aboutToShow();
    EXPECT_EQ(menuShows, 1);

    // An error in a callback is reported, never thrown into Qt.
    tray.onDoubleClick = [] { throw PlatformError(QStringLiteral(u"Chyba pri obnovení")); };
    EXPECT_NO_THROW(emit tray.systemIcon()->activated(QSystemTrayIcon::DoubleClick));
    EXPECT_EQ(dialogs.texts(FakeDialogs::Kind::Error),
              QStringList({QStringLiteral(u"Chyba pri obnovení")}));

    // A menu that is replaced no longer reaches the callback.
    QMenu other;
    tray.setMenu(&other);
    emit menu.aboutToShow();
    emit other.aboutToShow();
    EXPECT_EQ(menuShows, 2);

    tray.setHint(QStringLiteral("Tolvena"));
    EXPECT_EQ(tray.systemIcon()->toolTip(), QStringLiteral("Tolvena"));
    EXPECT_EQ(tray.available(), QSystemTrayIcon::isSystemTrayAvailable());
}

}  // namespace
