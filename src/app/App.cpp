#include "App.h"

#include "Main.h"
#include "acquaintances/Nar.h"
#include "acquaintances/Pridatmeno.h"
#include "acquaintances/Sviatky.h"
#include "platform/Platform.h"
#include "profile/Privitanie.h"
#include "profile/Settings.h"
#include "reminders/Moznosti.h"
#include "reminders/Upozor.h"
#include "reminders/Zapisnik.h"

App::App(Platform& platform, QStringList arguments)
    : platform(platform), arguments(std::move(arguments)) {}

App::~App() {
    // Later windows read earlier ones while they go, so they go first.
    delete narod;
    delete mozn_sviat;
    delete sviat;
    delete mozn;
    delete upoz;
    delete pozn;
    delete Uvod;
    delete nastavenia;
    delete Form1;
}

void App::createWindows() {
    // The order matters: each window reads at its creation what the earlier ones have settled
    // (the data folder, the options, the profile).
    Form1 = new TForm1(*this);
    nastavenia = new Tnastavenia(*this);
    Uvod = new TUvod(*this);
    pozn = new Tpozn(*this);
    upoz = new Tupoz(*this);
    mozn = new Tmozn(*this);
    sviat = new Tsviat(*this);
    mozn_sviat = new Tmozn_sviat(*this);
    narod = new Tnarod(*this);
    windowsCreated = true;
}

void App::showMainWindow() { Form1->show(); }
