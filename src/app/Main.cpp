#include "Main.h"

#include "App.h"
#include "platform/IniFile.h"
#include "platform/Platform.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

TForm1::TForm1(App& app) : Form(app.platform.dialogs), app(app) {}
TForm1::~TForm1() = default;

void TForm1::UkazPozn(int) {}
void TForm1::UkazQuick(const QString&) {}
void TForm1::UkazNar(int, bool, int) {}
QString TForm1::spojnar(int) const { return QString(); }
QString TForm1::ZaXDni(int) const { return QString(); }
void TForm1::restoreApplication() {}
void TForm1::Hodiny(bool) {}
void TForm1::MoveWindow(bool) {}
void TForm1::Timer1Timer() {}
void TForm1::TrayIcon1Minimize() {}
void TForm1::TrayIcon1Restore() {}
void TForm1::PopupMenu1Popup() {}
void TForm1::Zobrazi1Click() {}
void TForm1::Vymazavtkypoznmky1Click() {}
void TForm1::Vymazavetkysviatky1Click() {}
void TForm1::Koniec1Click() {}
void TForm1::SpeedButton1Click() {}
void TForm1::Button1Click() {}
void TForm1::Button2Click() {}
void TForm1::RestoreRequested() {}
void TForm1::FormShow() {}
bool TForm1::FormCloseQuery() { return true; }
void TForm1::FormClose() {}
