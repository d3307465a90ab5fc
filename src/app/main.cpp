// The process entry: one instance per user, the real desktop platform, the windows, the loop.

#include "App.h"
#include "Brand.h"
#include "CommandLineStart.h"
#include "Exchange.h"
#include "EndSignals.h"
#include "Main.h"
#include "platform/core/Clock.h"
#include "platform/desktop/DesktopShell.h"
#include "platform/core/Environment.h"
#include "platform/gui/Form.h"
#include "platform/core/Platform.h"
#include "platform/core/PlatformError.h"
#include "platform/desktop/QtDialogs.h"
#include "platform/desktop/QtMediaPlayer.h"
#include "platform/desktop/QtTrayIcon.h"
#include "platform/core/DesktopRegistry.h"
#include "platform/core/Registry.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/desktop/SlovakTranslations.h"
#include "platform/core/TimeFormat.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QResource>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Test hook: when TOLVENA_TEST_LOG names a file, the program appends one line per event that an
// end-to-end test waits for ("started", "restore", "box: <text>" as a message box opens,
// "message: <text>"), and a message box shown by a refused second start closes itself after it
// has been logged, so no test waits on a person.
// It stays here because no seam can stand in for it: those tests drive the real program in a
// process of its own, where no fake platform can be put in, and a message box's text cannot be
// read from outside over X. Without the variable none of it runs.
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

// Logs each message box as it opens ("box: <text>"), so that a test can act while one is open.
class BoxLogForTest : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                // Without the invisible joiners that keep a path on one line.
                testLog(QStringLiteral(u"box: ") + QString(box->text()).remove(QChar(0x2060)));
        return false;
    }
};

void logMessageBoxesForTest() {
    if (testLogPath().isEmpty()) return;
    qApp->installEventFilter(new BoxLogForTest(qApp));
}

// The clock window must stay on top in the corner of the screen, which a native Wayland client
// cannot ask for; XWayland can. The user's own choice of platform is kept.
void preferXcbUnderWayland() {
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

void watchEndSignals(TForm1* form) {
    endsignals::watch(form, [form] { form->guard([form] { form->endSession(); }); });
}

// The pixels are compiled in already decoded (resources/make_icon_pixels.py): reading a PNG here
// cost the start its image reader and the PNG library. The panels and title bars show the window
// icon at 64 px at most; the desktop's larger icons are installed apart from the program.
QIcon programIcon() {
    QIcon icon;
    for (const int size : {32, 64}) {
        const QResource pixels(QStringLiteral(u":/tolvena/tolvena-%1.rgba").arg(size));
        // Stored uncompressed (tolvena.qrc), the pixels stay in the executable as long as the
        // image may read them.
        if (pixels.compressionAlgorithm() != QResource::NoCompression ||
            pixels.size() != qint64{size} * size * 4)
            continue;
        const QImage image(pixels.data(), size, size, size * 4, QImage::Format_RGBA8888);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QString describe(const std::exception& e) {
    if (auto* p = dynamic_cast<const PlatformError*>(&e)) return p->message();
    return QString::fromLocal8Bit(e.what());
}

}  // namespace

int main(int argc, char** argv) {
    // The command line's options run without a window, or go to the instance that runs.
    if (const std::optional<int> code = commandline::runFromMain(argc, argv)) return *code;
    preferXcbUnderWayland();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(brand::programTitle);
    QApplication::setDesktopFileName(QStringLiteral(u"tolvena"));
    QApplication::setWindowIcon(programIcon());

    // Qt's own buttons and file dialog speak Slovak whatever the user's locale.
    SlovakTranslations slovak;

    QtDialogs dialogs(brand::programTitle);
    Environment environment = Environment::fromSystem();

    SingleInstance instance(QStringLiteral(u"Vestrany"), environment.runtimeDir);
    if (!instance.tryBecomeFirst()) {
        if (!instance.failure().isEmpty()) {
            closeMessageBoxesForTest();
            dialogs.warning(instance.failure());
            return 1;
        }
        instance.sendRestore();
        closeMessageBoxesForTest();
        dialogs.information(QStringLiteral(u"Tolvena je už spustený"));
        return 0;
    }
    // From here on the instance lock is held; a log-out during the start must let it go.
    endsignals::catchFromNow();
    logMessageBoxesForTest();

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
        app.model.setBackgroundSaves(true);
        app.createWindows();
        trayIcon.setMenu(app.Form1->PopupMenu1);
        QObject::connect(&instance, &SingleInstance::restoreRequested, app.Form1, [&app] {
            testLog(QStringLiteral(u"restore"));
            app.Form1->guard([&app] { app.Form1->RestoreRequested(); });
        });
        commandline::takeRequests(instance, app.exchange(), app);
        app.showMainWindow();
        QTimer::singleShot(0, [] { testLog(QStringLiteral(u"started")); });
        // Last before the loop: a signal caught during the start ends the program from the loop,
        // and an end asked for before the loop runs would not end it.
        watchEndSignals(app.Form1);
        return application.exec();
    } catch (const std::exception& e) {
        dialogs.errorReport(describe(e));
    } catch (...) {
        dialogs.errorReport(QStringLiteral(u"Neznáma chyba."));
    }
    return 0;
}
