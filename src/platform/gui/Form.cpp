#include "platform/gui/Form.h"

#include "platform/gui/Controls.h"
#include "platform/gui/WindowManager.h"

#include "platform/core/Dialogs.h"
#include "platform/core/ScreenFit.h"
#include "platform/core/PlatformError.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>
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

// A plain top-level widget is a "filler" to a screen reader; a window of the program reports the
// role it has, its title as its name, and names its controls first.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(Form* form) : QAccessibleWidget(form, form->accessibleRole()) {
        controls::nameControls(form);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* formAccessible(const QString&, QObject* object) {
    auto* form = dynamic_cast<Form*>(object);
    return form ? new FormAccessible(form) : nullptr;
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

Form::Form(Dialogs& dialogs, QWidget* parent) : QWidget(parent), dlg(dialogs) {
    static const bool installed = [] {
        QAccessible::installFactory(formAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void Form::setFixedClientSize(int width, int height) {
    designedClient = QSize(width, height);
    if (scroller) {
        scroller->widget()->setFixedSize(designedClient);
        fitToScreen();
        return;
    }
    setFixedSize(width, height);
}

void Form::fitToScreen() {
    const QScreen* on = screen();
    if (!on || !designedClient.isValid()) return;
    const QRect available = on->availableGeometry();
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // Before the window manager has framed it the frame is not known yet: a title bar's worth.
    if (frame.isNull() && !(windowFlags() & Qt::FramelessWindowHint))
        frame = QMargins(2, qMax(8, 24 / qMax(1, qRound(devicePixelRatioF()))), 2, 2);
    const screenfit::Fit fit = screenfit::fitOnScreen(designedClient, frame, available);
    if (!fit.scrolls && !scroller) return;
    if (!scroller) {
        // The controls keep their places and their order; only the area that shows them is
        // smaller than they are.
        auto* content = new QWidget;
        content->setFixedSize(designedClient);
        for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isWindow()) continue;
            const bool hidden = control->isHidden();
            control->setParent(content);
            control->setVisible(!hidden);
        }
        scroller = new QScrollArea(this);
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidget(content);
        scroller->show();
    }
    QSize client = fit.client;
    // Room beside the content for the scroll bar of the side that scrolls, where the screen has it.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (client.height() < designedClient.height())
        client.setWidth(
            qMin(designedClient.width() + bar, available.width() - frame.left() - frame.right()));
    if (client.width() < designedClient.width())
        client.setHeight(
            qMin(client.height() + bar, available.height() - frame.top() - frame.bottom()));
    setFixedSize(client);
    scroller->setGeometry(rect());
    if (!fit.scrolls) return;
    // Wholly on the screen, title bar included.
    const QRect outer(pos(), client.grownBy(frame));
    const int x = qBound(available.left(), outer.left(), available.right() + 1 - outer.width());
    const int y = qBound(available.top(), outer.top(), available.bottom() + 1 - outer.height());
    setGeometry(QRect(QPoint(x + frame.left(), y + frame.top()), client));
}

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
    switch (frame) {
        case Frame::Closable:
        case Frame::Clock:
            role = QAccessible::Window;
            break;
        case Frame::Borderless:
            role = QAccessible::AlertMessage;
            break;
        case Frame::TitleOnly:
        case Frame::OnTopDialog:
            role = QAccessible::Dialog;
            break;
    }
    if (fontPixels > 0) setFont(controls::tahoma(fontPixels));
    setFixedClientSize(client.width(), client.height());
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show is the window manager restoring a minimised window, not a show by the
    // program: FormShow is only for the way from hidden to visible.
    if (event->spontaneous()) return;
    // The native window exists by now and is mapped right after this event.
    windowmanager::advertiseFixedSize(this);
    guard([this] { FormShow(); });
    // After FormShow, which may lay the window out or change the labels a name is taken from.
    controls::nameControls(this);
    fitToScreen();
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
