#include "Form.h"

#include "Dialogs.h"
#include "PlatformError.h"

#include <QCloseEvent>
#include <QShowEvent>

void runGuarded(Dialogs& dialogs, const std::function<void()>& handler) {
    QString error;
    try {
        handler();
    } catch (const PlatformError& e) {
        error = e.message();
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    } catch (...) {
        error = QStringLiteral(u"Neznáma chyba.");
    }
    if (!error.isEmpty()) dialogs.errorReport(error);
}

Form::Form(Dialogs& dialogs, QWidget* parent) : QWidget(parent), dlg(dialogs) {}

void Form::setFixedClientSize(int width, int height) { setFixedSize(width, height); }

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show is the window manager restoring a minimised window, not a show by the
    // program: FormShow is only for the way from hidden to visible.
    if (!event->spontaneous()) guard([this] { FormShow(); });
}

void Form::closeEvent(QCloseEvent* event) {
    bool allowed = false;
    guard([&] { allowed = FormCloseQuery(); });
    if (!allowed) {
        event->ignore();
        return;
    }
    guard([this] { FormClose(); });
    event->accept();
}
