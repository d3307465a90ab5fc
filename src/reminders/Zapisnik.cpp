#include "Zapisnik.h"

#include "app/App.h"
#include "platform/Platform.h"

#include <QKeyEvent>

Tpozn::Tpozn(App& app) : Form(app.platform.dialogs), app(app) {}

void Tpozn::loadAll() {}
void Tpozn::applyButtonRule(bool) {}
void Tpozn::refreshList() {}
void Tpozn::Button3Click() {}
void Tpozn::Button2Click() {}
void Tpozn::Button4Click() {}
void Tpozn::zmazatClick() {}
void Tpozn::Button1Click() {}
void Tpozn::cancelClick() {}
void Tpozn::ListBox1Click() {}
void Tpozn::ListBox1DblClick() {}
void Tpozn::FormShow() {}
void Tpozn::FormClose() {}
void Tpozn::keyPressEvent(QKeyEvent* event) { Form::keyPressEvent(event); }
