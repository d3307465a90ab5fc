#include "EndSignals.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int endSignals[] = {SIGTERM, SIGHUP, SIGINT};
volatile sig_atomic_t wakeFd = -1;
int caughtFd = -1;  // the reading end of the pair the handler writes to
int writeFd = -1;   // and its writing end

void onEndSignal(int) {
    // The first signal asks for an orderly end; the next one is no longer caught.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    for (const int sig : endSignals) sigaction(sig, &fallback, nullptr);
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeFd, &byte, 1);
}

// Answers a modal window as its user would refuse it: a dialog is rejected (a question's "Nie",
// the file dialog's "Zrušiť"), anything else closed.
void refuse(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
    // One that refuses to close must not keep the session's end waiting for it.
    if (window->isVisible()) window->hide();
}

bool isModal(const QObject* object) {
    return object->isWidgetType() && static_cast<const QWidget*>(object)->isWindow() &&
           static_cast<const QWidget*>(object)->isModal();
}

// Once the end is asked for, a modal window that opens (a handler's question after the one
// refused) is refused as soon as its own loop runs: refused while it is being shown, it would
// be hidden before its loop starts, and that loop would never end.
class ModalRefuser : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && isModal(watched)) {
            QPointer<QWidget> window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [window] {
                if (window && window->isVisible()) refuse(window);
            });
        }
        return false;
    }
};

struct EndState {
    QSocketNotifier* notifier = nullptr;
    ModalRefuser* refuser = nullptr;
    bool asked = false;  // a signal has come
    bool ended = false;  // onEnd has run
    QPointer<QObject> context;
    bool watched = false;
    std::function<void()> onEnd;
};

EndState& state() {
    static EndState s;
    return s;
}

void runEnd() {
    EndState& s = state();
    if (s.ended || !s.watched || !s.context) return;
    s.ended = true;
    const std::function<void()> onEnd = s.onEnd;
    onEnd();
}

void closeModalWindows() {
    // Each refusal takes its window off the stack of modal ones; the bound is for one that
    // stays there all the same.
    for (int i = 0; i < 100; ++i) {
        QWidget* window = QApplication::activeModalWidget();
        if (!window) return;
        refuse(window);
    }
}

void caught() {
    EndState& s = state();
    s.notifier->setEnabled(false);
    char byte;
    while (::recv(caughtFd, &byte, 1, MSG_DONTWAIT) > 0) {
    }
    s.asked = true;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        if (!s.refuser) {
            s.refuser = new ModalRefuser(qApp);
            qApp->installEventFilter(s.refuser);
        }
        closeModalWindows();
    }
    runEnd();
}

// The pair and the notifier, made once; the notifier reacts in any event loop, a modal box's too.
bool setUp() {
    EndState& s = state();
    if (caughtFd < 0) {
        int pair[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return false;
        caughtFd = pair[0];
        writeFd = pair[1];
        endsignals::installHandlers(writeFd);
    }
    if (!s.notifier && QCoreApplication::instance()) {
        s.notifier = new QSocketNotifier(caughtFd, QSocketNotifier::Read, qApp);
        QObject::connect(s.notifier, &QSocketNotifier::activated, s.notifier, [] { caught(); });
    }
    return true;
}

}  // namespace

namespace endsignals {

bool installHandlers(int fd) {
    wakeFd = fd;
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int sig : endSignals)
        if (sigaction(sig, &action, nullptr) != 0) return false;
    return true;
}

void catchFromNow() {
    EndState& s = state();
    if (s.ended) {
        // The last end has run: the next signal is a new one to catch.
        installHandlers(writeFd);
        if (s.refuser) qApp->removeEventFilter(s.refuser);
        delete s.refuser;
        s.refuser = nullptr;
        s.asked = s.ended = s.watched = false;
        s.onEnd = nullptr;
        if (s.notifier) s.notifier->setEnabled(true);
        return;
    }
    setUp();
}

void watch(QObject* context, std::function<void()> onEnd) {
    if (!setUp() || !state().notifier) return;
    EndState& s = state();
    s.context = context;
    s.onEnd = std::move(onEnd);
    s.watched = true;
    if (s.asked) QTimer::singleShot(0, context, [] { runEnd(); });
}

}  // namespace endsignals
