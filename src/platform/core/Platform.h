#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Environment.h"
#include "platform/core/MediaPlayer.h"
#include "platform/core/Registry.h"
#include "platform/core/Shell.h"
#include "platform/core/TimeFormat.h"
#include "platform/core/TrayIcon.h"

// Everything outside the program that the windows are written against, handed to the application
// at creation: the real desktop in the program, fakes in tests.
struct Platform {
    Clock& clock;
    TimeFormat& timeFormat;
    Dialogs& dialogs;
    MediaPlayer& mediaPlayer;
    Registry& registry;
    Shell& shell;
    TrayIcon& trayIcon;
    Environment& environment;
};
