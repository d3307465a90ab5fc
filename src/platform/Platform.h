#pragma once

#include "Clock.h"
#include "Dialogs.h"
#include "Environment.h"
#include "MediaPlayer.h"
#include "Registry.h"
#include "Shell.h"
#include "TimeFormat.h"
#include "TrayIcon.h"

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
