// The process entry: one instance per user, the real desktop platform, the windows, the loop.

#include "App.h"
#include "Main.h"
#include "platform/Clock.h"
#include "platform/DesktopShell.h"
#include "platform/Environment.h"
#include "platform/Form.h"
#include "platform/Platform.h"
#include "platform/PlatformError.h"
#include "platform/QtDialogs.h"
#include "platform/QtMediaPlayer.h"
#include "platform/QtTrayIcon.h"
#include "platform/Registry.h"
#include "platform/SingleInstance.h"
#include "platform/TimeFormat.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString programTitle = QStringLiteral(u"Tolvena 1.7");

// Test hook: when TOLVENA_TEST_LOG names a file, the program appends one line per event that an
// end-to-end test waits for ("started", "restore", "message: <text>"), and a message box shown by
// a refused second start closes itself after it has been logged, so no test waits on a person.
QString testLogPath() { return qEnvironmentVariable("TOLVENA_TEST_LOG"); }

void testLog(const QString& line) {
    const QString path = testLogPath();
    if (path.isEmpty()) return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        file.write(line.toUtf8() + '\n');
        file.flush();
    }
}

void closeMessageBoxesForTest() {
    if (testLogPath().isEmpty()) return;
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            testLog(QStringLiteral(u"message: ") + box->text());
            box->done(QMessageBox::Ok);
        }
    });
    timer->start(50);
}

// The clock window must stay on top in the corner of the screen, which a native Wayland client
// cannot ask for; XWayland can. The user's own choice of platform is kept.
void preferXcbUnderWayland() {
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// A log-out ends the session's programs with SIGTERM (SIGHUP when the terminal goes); such an end
// keeps the settings as closing the window does. The signal handler only writes a byte; the loop
// does the rest.
int signalPipe[2] = {-1, -1};

void onEndSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

void watchEndSignals(TForm1* form) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, form);
    QObject::connect(notifier, &QSocketNotifier::activated, form, [form, notifier] {
        notifier->setEnabled(false);
        form->guard([form] { form->endSession(); });
    });
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

QString describe(const std::exception& e) {
    if (auto* p = dynamic_cast<const PlatformError*>(&e)) return p->message();
    return QString::fromLocal8Bit(e.what());
}

}  // namespace

int main(int argc, char** argv) {
    preferXcbUnderWayland();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(programTitle);
    QApplication::setDesktopFileName(QStringLiteral(u"tolvena"));
    QIcon icon;
    for (const char* size : {"32", "64", "256"})
        icon.addFile(QStringLiteral(u":/tolvena/tolvena-%1.png").arg(QLatin1String(size)));
    QApplication::setWindowIcon(icon);

    // Qt's own buttons and file dialog speak Slovak whatever the user's locale.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral(u"qtbase_sk"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    QtDialogs dialogs(programTitle);
    Environment environment = Environment::fromSystem();

    SingleInstance instance(QStringLiteral(u"Vestrany"), environment.runtimeDir);
    if (!instance.tryBecomeFirst()) {
        instance.sendRestore();
        closeMessageBoxesForTest();
        dialogs.information(QStringLiteral(u"Tolvena je už spustený"));
        return 0;
    }

    try {
        SystemClock clock;
        TimeFormat timeFormat = TimeFormat::fromSystem();
        QtMediaPlayer mediaPlayer;
        std::unique_ptr<Registry> registry = makeDesktopRegistry(environment);
        DesktopShell shell;
        QtTrayIcon trayIcon(dialogs);
        Platform platform{clock,     timeFormat, dialogs,  mediaPlayer,
                          *registry, shell,      trayIcon, environment};

        QStringList arguments = QApplication::arguments();
        arguments.removeFirst();
        App app(platform, arguments);
        app.passAfterFirstPaint = true;
        app.createWindows();
        QObject::connect(&instance, &SingleInstance::restoreRequested, app.Form1, [&app] {
            testLog(QStringLiteral(u"restore"));
            app.Form1->guard([&app] { app.Form1->RestoreRequested(); });
        });
        watchEndSignals(app.Form1);
        app.showMainWindow();
        QTimer::singleShot(0, [] { testLog(QStringLiteral(u"started")); });
        return application.exec();
    } catch (const std::exception& e) {
        dialogs.errorReport(describe(e));
    } catch (...) {
        dialogs.errorReport(QStringLiteral(u"Neznáma chyba."));
    }
    return 0;
}
