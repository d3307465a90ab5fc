#include "platform/gui/Form.h"

#include "platform/gui/Controls.h"
#include "platform/gui/WindowManager.h"

#include "platform/core/Dialogs.h"
#include "platform/core/ScreenFit.h"
#include "platform/core/PlatformError.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QWindow>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>
#include <optional>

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

constexpr int stripPixels = 18;
const QString stripName = QStringLiteral("tolvenaTitleStrip");

// The title bar a window draws itself: its title and a button for each thing its frame lets the
// user do, coloured as the window is active or not. A press elsewhere on it moves the window
// through the window manager, which refuses that as it refuses every move of a window that may
// not move. The title is painted rather than a label's: a window disabled while another waits
// over it greys its controls, and its title stays readable.
class TitleStrip : public QWidget {
public:
    // minimise, close: what the buttons do; a button only for what is given.
    TitleStrip(QWidget* window, const std::function<void()>& minimise,
               const std::function<void()>& close)
        : QWidget(window), form(window) {
        setObjectName(stripName);
        setFont(controls::tahoma(11, true));
        if (minimise)
            minimiser =
                button(QStringLiteral(u"\u2013"), QStringLiteral(u"Minimalizovať"), minimise);
        if (close) closer = button(QStringLiteral(u"\u00d7"), QStringLiteral(u"Zavrieť"), close);
        window->installEventFilter(this);
        setGeometry(0, 0, window->width(), stripPixels);
        recolour();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == form) switch (event->type()) {
                case QEvent::WindowTitleChange:
                case QEvent::ActivationChange:
                case QEvent::WindowActivate:
                case QEvent::WindowDeactivate:
                    recolour();
                    break;
                case QEvent::Resize:
                    setGeometry(0, 0, form->width(), stripPixels);
                    break;
                default:
                    break;
            }
        return false;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const bool active = form->isActiveWindow();
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Active,
                                                 active ? QPalette::Highlight : QPalette::Mid));
        const QRect room = captionRoom();
        painter.setPen(textColour());
        painter.drawText(
            room, Qt::AlignLeft | Qt::AlignVCenter,
            fontMetrics().elidedText(form->windowTitle(), Qt::ElideRight, room.width()));
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) pressedAt = event->position().toPoint();
    }
    // Only once the pointer moves with the button held: a move started by a mere click would
    // find the button already up, and the window manager would go on moving the window, and
    // take the keys, until the next click.
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton) || !pressedAt) return;
        if ((event->position().toPoint() - *pressedAt).manhattanLength() <
            QApplication::startDragDistance())
            return;
        pressedAt.reset();
        if (form->windowHandle()) form->windowHandle()->startSystemMove();
    }
    void mouseReleaseEvent(QMouseEvent*) override { pressedAt.reset(); }
    void resizeEvent(QResizeEvent*) override {
        int right = width();
        for (QToolButton* b : {closer, minimiser}) {
            if (!b) continue;
            right -= stripPixels;
            b->setGeometry(right, 0, stripPixels, stripPixels);
        }
    }

private:
    QToolButton* button(const QString& glyph, const QString& name,
                        const std::function<void()>& action) {
        auto* b = new QToolButton(this);
        b->setText(glyph);
        b->setToolTip(name);
        b->setAccessibleName(name);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFont(controls::tahoma(13, true));
        QObject::connect(b, &QToolButton::clicked, form, action);
        return b;
    }

    QColor textColour() const {
        return palette().color(QPalette::Active, form->isActiveWindow() ? QPalette::HighlightedText
                                                                        : QPalette::WindowText);
    }

    void recolour() {
        for (QToolButton* b : {minimiser, closer}) {
            if (!b) continue;
            // A disabled window's buttons keep the grey of disabled buttons.
            QPalette own = b->palette();
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
                own.setColor(group, QPalette::ButtonText, textColour());
            b->setPalette(own);
        }
        update();
    }

    QRect captionRoom() const {
        const int buttons = (minimiser ? 1 : 0) + (closer ? 1 : 0);
        return QRect(4, 0, std::max(0, width() - buttons * stripPixels - 6), stripPixels);
    }

    QWidget* form;
    std::optional<QPoint> pressedAt;
    QToolButton* minimiser = nullptr;
    QToolButton* closer = nullptr;
};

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

int Form::stripHeight() const { return strip ? stripPixels : 0; }

void Form::setFixedClientSize(int width, int height) {
    designedClient = QSize(width, height);
    if (scroller) {
        scroller->widget()->setFixedSize(designedClient);
        fitToScreen();
        return;
    }
    setFixedSize(width, height + stripHeight());
    if (body) body->setFixedSize(designedClient);
}

void Form::moveControlsBelowStrip() {
    if (!strip) return;
    QWidget* into = scroller ? scroller->widget() : body;
    if (!into) {
        body = new QWidget(this);
        body->setGeometry(QRect(QPoint(0, stripHeight()), designedClient));
        body->show();
        into = body;
    }
    // Within one window the focus chain stays as it was: the tab order the window set holds.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow() || control == strip || control == body || control == scroller)
            continue;
        const bool hidden = control->isHidden();
        control->setParent(into);
        control->setVisible(!hidden);
    }
    strip->raise();
}

void giveOwnTitle(QWidget* box) {
    QLayout* layout = box->layout();
    if (!layout || box->findChild<QWidget*>(stripName, Qt::FindDirectChildrenOnly) ||
        !windowmanager::forcesTitleButtons())
        return;
    QMargins margins = layout->contentsMargins();
    margins.setTop(margins.top() + stripPixels);
    layout->setContentsMargins(margins);
    (new TitleStrip(box, nullptr, [box] { box->close(); }))->show();
    windowmanager::leaveTitleToWindow(box);
}

void Form::fitToScreen() {
    const QScreen* on = screen();
    if (!on || !designedClient.isValid()) return;
    const QRect available = on->availableGeometry();
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // Before the window manager has framed it the frame is not known yet: a title bar's worth,
    // or a border's where the window draws its own title.
    if (frame.isNull() && strip)
        frame = QMargins(1, 1, 1, 1);
    else if (frame.isNull() && !(windowFlags() & Qt::FramelessWindowHint))
        frame = QMargins(2, qMax(8, 24 / qMax(1, qRound(devicePixelRatioF()))), 2, 2);
    const int top = stripHeight();
    const QSize whole = designedClient.grownBy(QMargins(0, top, 0, 0));
    const screenfit::Fit fit = screenfit::fitOnScreen(whole, frame, available);
    if (!fit.scrolls && !scroller) return;
    if (!scroller) {
        // The controls keep their places and their order; only the area that shows them is
        // smaller than they are.
        QWidget* content = body;
        if (!content) {
            content = new QWidget;
            for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (control->isWindow() || control == strip) continue;
                const bool hidden = control->isHidden();
                control->setParent(content);
                control->setVisible(!hidden);
            }
        }
        content->setFixedSize(designedClient);
        scroller = new QScrollArea(this);
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidget(content);
        scroller->show();
    }
    QSize client = fit.client;
    // Room beside the content for the scroll bar of the side that scrolls, where the screen has it.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (client.height() < whole.height())
        client.setWidth(
            qMin(whole.width() + bar, available.width() - frame.left() - frame.right()));
    if (client.width() < whole.width())
        client.setHeight(
            qMin(client.height() + bar, available.height() - frame.top() - frame.bottom()));
    setFixedSize(client);
    scroller->setGeometry(rect().adjusted(0, top, 0, 0));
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
    if (frame != Frame::Borderless && !strip && windowmanager::forcesTitleButtons()) {
        std::function<void()> minimise, close;
        if (frame == Frame::Clock) minimise = [this] { guard([this] { showMinimized(); }); };
        if (frame != Frame::TitleOnly) close = [this] { guard([this] { closeForm(); }); };
        strip = new TitleStrip(this, minimise, close);
    }
    setFixedClientSize(client.width(), client.height());
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show is the window manager restoring a minimised window, not a show by the
    // program: FormShow is only for the way from hidden to visible.
    if (event->spontaneous()) return;
    // The native window exists by now and is mapped right after this event.
    windowmanager::advertiseFixedSize(this);
    if (strip) windowmanager::leaveTitleToWindow(this);
    guard([this] { FormShow(); });
    // Also what FormShow added.
    moveControlsBelowStrip();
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
