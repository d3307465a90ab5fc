#include "Upozor.h"

#include "app/App.h"
#include "platform/Platform.h"

Tupoz::Tupoz(App& app) : Form(app.platform.dialogs), app(app) {}

void Tupoz::openReminder(int) {}
void Tupoz::openQuick(const QString&) {}
void Tupoz::blink() {}
bool Tupoz::isRed() const { return false; }
void Tupoz::Timer1Timer() {}
void Tupoz::Button1Click() {}
void Tupoz::Button2Click() {}
void Tupoz::SpeedButton3Click() {}
void Tupoz::FormShow() {}
void Tupoz::FormClose() {}
