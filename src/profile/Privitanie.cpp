#include "Privitanie.h"

#include "app/App.h"
#include "platform/Platform.h"

TUvod::TUvod(App& app) : Form(app.platform.dialogs), app(app) {}

void TUvod::BitBtn2Click() {}
void TUvod::FormShow() {}
bool TUvod::FormCloseQuery() { return true; }
void TUvod::FormClose() {}
