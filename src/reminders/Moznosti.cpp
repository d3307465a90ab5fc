#include "Moznosti.h"

#include "app/App.h"
#include "platform/Platform.h"

Tmozn::Tmozn(App& app) : Form(app.platform.dialogs), app(app) {}

void Tmozn::setAddMode() {}
void Tmozn::setEditMode(int) {}
void Tmozn::Button1Click() {}
void Tmozn::Button2Click() {}
void Tmozn::FormShow() {}
void Tmozn::FormClose() {}
