#include "Settings.h"

#include "app/App.h"
#include "platform/IniFile.h"
#include "platform/Platform.h"

#include <QEvent>

Tnastavenia::Tnastavenia(App& app) : Form(app.platform.dialogs), app(app) {}

Tnastavenia::~Tnastavenia() = default;

void Tnastavenia::CheckBox1Click() {}
void Tnastavenia::TCHstartClick() {}
void Tnastavenia::Edit1Change() {}
void Tnastavenia::Button1Click() {}
void Tnastavenia::Button3Click() {}
void Tnastavenia::Label2Click() {}
void Tnastavenia::FormShow() {}
void Tnastavenia::FormClose() {}
bool Tnastavenia::eventFilter(QObject* watched, QEvent* event) { return Form::eventFilter(watched, event); }
