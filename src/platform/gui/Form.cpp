#include "platform/gui/Form.h"

#include "platform/gui/Controls.h"
#include "platform/gui/WindowManager.h"

#include "platform/core/Dialogs.h"
#include "platform/core/PlatformError.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QTimer>

namespace {

// Runs the handler; the text of the error it raised, or empty.
QString errorOf(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const PlatformError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral(u"Neznáma chyba.");
    }
    return QString();
}

}  // namespace

void runGuarded(Dialogs& dialogs, const std::function<void()>& handler) {
    const QString error = errorOf(handler);
    if (!error.isEmpty()) dialogs.errorReport(error);
}

void runGuardedReportingLater(Dialogs& dialogs, QObject* context,
                              const std::function<void()>& handler) {
    const QString error = errorOf(handler);
    if (!error.isEmpty())
        QTimer::singleShot(0, context, [&dialogs, error] { dialogs.errorReport(error); });
}

Form::Form(Dialogs& dialogs, QWidget* parent) : QWidget(parent), dlg(dialogs) {}

void Form::setFixedClientSize(int width, int height) { setFixedSize(width, height); }

void Form::setUpWindow(const QString& title, Frame frame, int fontPixels, QSize client) {
    setWindowTitle(title);
    switch (frame) {
        case Frame::Closable:
            setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
            break;
        case Frame::TitleOnly:
            setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            break;
        case Frame::Borderless:
            setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
            break;
        case Frame::OnTopDialog:
            setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
            break;
        case Frame::Clock:
            setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
            break;
    }
    if (fontPixels > 0) setFont(controls::tahoma(fontPixels));
    setFixedClientSize(client.width(), client.height());
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The native window exists by now and is mapped right after this event.
    if (!event->spontaneous()) windowmanager::advertiseFixedSize(this);
    // A spontaneous show is the window manager restoring a minimised window, not a show by the
    // program: FormShow is only for the way from hidden to visible.
    if (!event->spontaneous()) guard([this] { FormShow(); });
}

void Form::closeEvent(QCloseEvent* event) {
    // A disabled window waits for the window opened over it; the window manager still offers its
    // close box, which must not pull the table away from under that window.
    if (event->spontaneous() && !isEnabled()) {
        event->ignore();
        return;
    }
    bool allowed = false;
    guard([&] { allowed = FormCloseQuery(); });
    if (!allowed) {
        event->ignore();
        return;
    }
    guard([this] { FormClose(); });
    event->accept();
}
