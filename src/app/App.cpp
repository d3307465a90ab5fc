#include "App.h"

#include "Main.h"
#include "acquaintances/Nar.h"
#include "acquaintances/Pridatmeno.h"
#include "acquaintances/Sviatky.h"
#include "history/Hist_udal.h"
#include "platform/core/Platform.h"
#include "profile/Privitanie.h"
#include "profile/Settings.h"
#include "reminders/Moznosti.h"
#include "reminders/Qn.h"
#include "reminders/Upozor.h"
#include "reminders/Zapisnik.h"

App::App(Platform& platform, QStringList arguments)
    : platform(platform), arguments(std::move(arguments)) {}

App::~App() {
    // A window that is deleted while it is shown gives up the focus from inside its own
    // destruction, where a focus handler would run on a window that is half gone; hidden while
    // every window is still whole, none is left with the focus.
    for (Form* window : windows) window->hide();
    // Later windows read earlier ones while they go, so they go first.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) delete *window;
}

void App::createWindows() {
    // The order matters: each window reads at its creation what the earlier ones have settled
    // (the data folder, the options, the profile). The event window decides at its creation
    // whether it comes up, which it must do before the main window is first shown.
    Form1 = create<TForm1>();
    nastavenia = create<Tnastavenia>();
    Uvod = create<TUvod>();
    hist = create<Thist>();
    if (!passAfterFirstPaint) createLaterWindows();
}

void App::createLaterWindows() {
    if (windowsCreated) return;
    pozn = create<Tpozn>();
    upoz = create<Tupoz>();
    sviat = create<Tsviat>();
    narod = create<Tnarod>();
    QuickNotice = create<TQuickNotice>();
    windowsCreated = true;
}

void App::showMainWindow() { Form1->show(); }

Tmozn& App::reminderEditor() {
    if (!mozn) mozn = create<Tmozn>();
    return *mozn;
}

Tmozn_sviat& App::acquaintanceEditor() {
    if (!mozn_sviat) mozn_sviat = create<Tmozn_sviat>();
    return *mozn_sviat;
}
