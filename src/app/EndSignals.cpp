#include "EndSignals.h"

#include <QObject>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int endSignals[] = {SIGTERM, SIGHUP, SIGINT};
volatile sig_atomic_t wakeFd = -1;
int caughtFd = -1;  // the reading end of the pair the handler writes to

void onEndSignal(int) {
    // The first signal asks for an orderly end; the next one is no longer caught.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    for (const int sig : endSignals) sigaction(sig, &fallback, nullptr);
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeFd, &byte, 1);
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
    if (caughtFd >= 0) return;
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return;
    caughtFd = pair[0];
    installHandlers(pair[1]);
}

void watch(QObject* context, std::function<void()> onEnd) {
    catchFromNow();
    if (caughtFd < 0) return;
    auto* notifier = new QSocketNotifier(caughtFd, QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context,
                     [notifier, onEnd = std::move(onEnd)] {
                         notifier->setEnabled(false);
                         onEnd();
                     });
}

}  // namespace endsignals
