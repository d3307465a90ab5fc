#pragma once

#include "FakeClock.h"
#include "FakeDialogs.h"
#include "FakeMediaPlayer.h"
#include "FakeRegistry.h"
#include "FakeShell.h"
#include "FakeTrayIcon.h"
#include "platform/core/Environment.h"
#include "platform/core/Platform.h"
#include "platform/core/TimeFormat.h"

#include <QTemporaryDir>

// A whole fake platform living in a temporary folder: HOME-like folders below it, the fakes, the
// time format "%H:%M:%S" and the clock at 5 March 2007 12:00:00 (a Monday) until a test sets it.
struct TestPlatform {
    TestPlatform();

    QTemporaryDir dir;
    QString root;  // dir.path()
    Environment environment;
    FakeClock clock;
    TimeFormat timeFormat{QStringLiteral("%H:%M:%S"), QLatin1Char(':'), QStringLiteral("AM"),
                          QStringLiteral("PM")};
    FakeDialogs dialogs;
    FakeMediaPlayer mediaPlayer;
    FakeRegistry registry;
    FakeShell shell;
    FakeTrayIcon trayIcon;
    Platform platform;

    // The folder of a set-up profile: root + "/data", written to the program key's PATH with
    // FirstRun 0, the two table folders with their 24 empty files created.
    QString setUpProfile();
};
