#include "App.h"

#include <QScopedValueRollback>
#include <stdexcept>

#include "Exchange.h"
#include "Main.h"
#include "WindowPlacement.h"
#include "acquaintances/Nar.h"
#include "acquaintances/Pridatmeno.h"
#include "acquaintances/Sviatky.h"
#include "history/Hist_udal.h"
#include "platform/core/Platform.h"
#include "platform/gui/Controls.h"
#include "profile/Privitanie.h"
#include "profile/Settings.h"
#include "reminders/Moznosti.h"
#include "reminders/Qn.h"
#include "reminders/Upozor.h"
#include "reminders/Zapisnik.h"

App::App(Platform& platform, QStringList arguments)
    : platform(platform), arguments(std::move(arguments)) {
    model.setMachineName(platform.environment.hostName);
    // Every write of a table keeps the calendar file of the data folder current, where asked.
    QObject::connect(&model, &Model::tablesWritten, [this] {
        if (Form1) Form1->guard([this] { exchange().afterSave(); });
    });
}

App::~App() {
    exchangeUnit.reset();
    // A window that is deleted while it is shown gives up the focus from inside its own
    // destruction, where a focus handler would run on a window that is half gone; hidden while
    // every window is still whole, none is left with the focus.
    for (const MadeWindow& made : windows) made.window->hide();
    // Later windows read earlier ones while they go, so they go first.
    for (auto made = windows.rbegin(); made != windows.rend(); ++made) delete made->window;
}

Form* App::make(const windowregistry::Window& entry) {
    Form* window = entry.make(*this);
    windows.push_back({entry.name, window});
    keepTyped(window);
    return window;
}

void App::makeStage(windowregistry::Made made) {
    for (const windowregistry::Window& entry : windowregistry::all())
        if (entry.made == made) make(entry);
}

namespace {

template <typename W>
bool keepAs(W*& member, Form* window) {
    auto* typed = dynamic_cast<W*>(window);
    if (typed) member = typed;
    return typed;
}

}  // namespace

void App::keepTyped(Form* window) {
    keepAs(Form1, window) || keepAs(nastavenia, window) || keepAs(Uvod, window) ||
        keepAs(hist, window) || keepAs(pozn, window) || keepAs(upoz, window) ||
        keepAs(sviat, window) || keepAs(narod, window) || keepAs(QuickNotice, window) ||
        keepAs(mozn, window) || keepAs(mozn_sviat, window);
}

void App::createWindows() {
    // The order matters: each window reads at its creation what the earlier ones have settled
    // (the data folder, the options, the profile). The event window decides at its creation
    // whether it comes up, which it must do before the start-up pass and the decision about
    // "/min": with the pass after the first paint it is among the later windows, made before it.
    makeStage(windowregistry::AtStart);
    if (!passAfterFirstPaint) createLaterWindows();
}

void App::createLaterWindows() {
    if (windowsCreated) return;
    makeStage(windowregistry::AfterFirstPaint);
    windowsCreated = true;
}

void App::showMainWindow() { Form1->show(); }

Tmozn& App::reminderEditor() {
    if (!mozn) window(QStringLiteral("Tmozn"));
    return *mozn;
}

Tmozn_sviat& App::acquaintanceEditor() {
    if (!mozn_sviat) window(QStringLiteral("Tmozn_sviat"));
    return *mozn_sviat;
}

Form* App::madeWindow(const QString& name) const {
    for (const MadeWindow& made : windows)
        if (made.name == name) return made.window;
    return nullptr;
}

Form& App::window(const QString& name) {
    const windowregistry::Window* entry = windowregistry::find(name);
    if (!entry)
        throw std::logic_error(
            QStringLiteral(u"Program nepozná okno %1.").arg(name).toLocal8Bit().toStdString());
    if (entry->made == windowregistry::AfterFirstPaint) createLaterWindows();
    if (Form* made = madeWindow(name)) return *made;
    return *make(*entry);
}

void App::openWindow(const QString& name) {
    createLaterWindows();
    Form& opened = window(name);
    if (const windowregistry::Window* entry = windowregistry::find(name); entry->open) {
        entry->open(*this, opened);
        return;
    }
    opened.show();
    opened.raise();
    opened.activateWindow();
}

QStringList App::windowNames() const {
    QStringList names;
    for (const MadeWindow& made : windows) names << made.name;
    return names;
}

void App::openReminderList() {
    createLaterWindows();
    Form1->setEnabled(false);
    pozn->show();
}

void App::openAcquaintanceList() {
    createLaterWindows();
    Form1->setEnabled(false);
    sviat->show();
}

void App::openSettings() {
    // The settings window's move writes both tables.
    createLaterWindows();
    Form1->setEnabled(false);
    nastavenia->show();
}

void App::openQuickNotice() {
    createLaterWindows();
    QuickNotice->open();
}

void App::openReminderEditor(int recordNumber) {
    Tmozn& editor = reminderEditor();
    pozn->setEnabled(false);
    model.holdTable(Model::Reminders, true);
    if (recordNumber > 0)
        editor.setEditMode(recordNumber);
    else
        editor.setAddMode();
    editor.show();
}

void App::openAcquaintanceEditor(int row) {
    Tmozn_sviat& editor = acquaintanceEditor();
    sviat->setEnabled(false);
    model.holdTable(Model::Acquaintances, true);
    if (row >= 0)
        editor.openForEditing(row);
    else
        editor.openForAdding();
}

void App::releaseReminderList() {
    pozn->setEnabled(true);
    model.holdTable(Model::Reminders, false);
}

void App::releaseAcquaintanceList() {
    sviat->setEnabled(true);
    model.holdTable(Model::Acquaintances, false);
}

void App::holdAcquaintanceList() { sviat->setEnabled(false); }

bool App::acquaintanceListShown() const { return sviat && sviat->isVisible(); }

void App::deleteAllReminders() {
    createLaterWindows();
    pozn->zmazatClick();
}

void App::deleteAllAcquaintances() {
    createLaterWindows();
    sviat->Button6Click();
}

void App::showReminderAlert(int n, const QString& note) { upoz->openReminder(n, note); }

void App::showQuickAlert(const QString& text, const QString& note) { upoz->openQuick(text, note); }

void App::blinkAlert() { upoz->blink(); }

void App::announce(int row, bool birthday, int code, const QString& note) {
    narod->announce(row, birthday, code, note);
}

void App::loadReminders() {
    const QString warning = model.loadReminders();
    if (!warning.isEmpty()) platform.dialogs.warning(warning);
}

void App::loadAcquaintances() {
    const QString warning = model.loadAcquaintances();
    if (!warning.isEmpty()) platform.dialogs.warning(warning);
}

void App::loadChanged(Model::TableId table) {
    const QString warning = model.loadChanged(table);
    if (!warning.isEmpty()) platform.dialogs.warning(warning);
}

void App::checkFolder() {
    for (const QString& warning : model.checkFolder(platform.clock.now().toMSecsSinceEpoch()))
        platform.dialogs.warning(warning);
}

Model::Answer App::ask(const Model::Question& question) {
    return Model::answerOf(
        question, platform.dialogs.choose(question.text, question.buttons, question.defaultButton));
}

void App::askAboutOutsideChange(Model::TableId table) {
    if (askingAboutOutsideChange) return;
    const QScopedValueRollback<bool> asking(askingAboutOutsideChange, true);
    if (ask(model.editingQuestion(table, model.outsideChange(table))) == Model::LoadTheirs)
        loadChanged(table);
    else
        model.keepEditing(table);
}

bool App::mayOverwriteOutsideChange(Model::TableId table) {
    if (askingAboutOutsideChange) return false;
    const Model::OutsideChange change = model.outsideChange(table);
    if (!change.changed) return true;
    const QScopedValueRollback<bool> asking(askingAboutOutsideChange, true);
    switch (ask(model.saveQuestion(table, change))) {
        case Model::LoadTheirs:
            loadChanged(table);
            return false;
        case Model::KeepMine:
            return true;
        case Model::Cancel:
            break;
    }
    return false;
}

void App::placeNotice(Form* window) {
    const QSize screen = platform.shell.screenSize();
    if (!screen.isValid()) return;
    const QPoint centred((screen.width() - window->width()) / 2,
                         (screen.height() - window->height()) / 2);
    QList<QPoint> taken;
    for (const Form* other : std::initializer_list<const Form*>{hist, upoz, narod})
        if (other && other != window && other->isVisible())
            taken.append(other->geometry().topLeft());
    controls::placeClientArea(window,
                              placement::cascadedPosition(centred, window->size(), taken, screen));
}

bool App::offerAutostart() {
    createLaterWindows();
    return nastavenia->offerAutostart();
}

bool App::welcomeShown() const { return Uvod && Uvod->isVisible(); }

void App::bringWelcomeBack() {
    if (!welcomeShown()) return;
    Uvod->showNormal();
    Uvod->raise();
    Uvod->activateWindow();
}

void App::clockWindowBack() { Form1->bringBack(); }

void App::clockWindowOutOfTray() { Form1->TrayIcon1Restore(); }

void App::setClockWindowEnabled(bool enabled) { Form1->setEnabled(enabled); }

void App::keepClockWindowShown() { Form1->MinimizeAllowed = false; }

void App::showTaskbarClock(bool show) { Form1->Hodiny(show); }

void App::setClockWindowMovable(bool movable) { Form1->MoveWindow(movable); }

QPoint App::clockWindowPosition() const { return Form1->pos(); }

Exchange& App::exchange() {
    if (!exchangeUnit) exchangeUnit = std::make_unique<Exchange>(*this);
    return *exchangeUnit;
}

void App::importContacts() { exchange().chooseAndImport(); }

void App::exportCalendar() { exchange().chooseAndExport(); }

void App::showUpcoming() { exchange().showUpcoming(); }
