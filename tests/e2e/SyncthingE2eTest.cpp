// Two machines kept in step by the real sync engine: two Syncthing instances from the system, on
// 127.0.0.1 only (static addresses, no discovery, no relays), keep two data folders in step, and
// a reminder added in one copy of the program opens in the other. Skipped where Syncthing is not
// installed.

#include "../reminders/ReminderFiles.h"
#include "app/App.h"
#include "app/Main.h"
#include "platform/core/Registry.h"
#include "platform/fakes/TestPlatform.h"
#include "reminders/Upozor.h"
#include "reminders/Zapisnik.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A port on 127.0.0.1 that was free a moment ago.
int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// One Syncthing instance with a home of its own, ended (killed if need be) when it goes.
struct Engine {
    QString home;
    QString folder;  // the folder it keeps in step
    QString id;
    int listenPort = 0;
    int guiPort = 0;
    QProcess process;

    ~Engine() {
        if (process.state() == QProcess::NotRunning) return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    bool generate(const QString& program) {
        QProcess p;
        p.start(program,
                {QStringLiteral("generate"), QStringLiteral("--home=") + home,
                 QStringLiteral("--no-default-folder"), QStringLiteral("--skip-port-probing")});
        if (!p.waitForFinished(20000) || p.exitCode() != 0) return false;
        const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Device ID: ([A-Z0-9-]+)")).match(out);
        id = m.captured(1);
        listenPort = freePort();
        guiPort = freePort();
        return !id.isEmpty() && listenPort > 0 && guiPort > 0;
    }

    // dial: this engine connects to e; otherwise it waits for e to connect (with no discovery,
    // "dynamic" is an address it cannot dial).
    static QString deviceXml(const Engine& e, bool dial) {
        return QStringLiteral(
                   "  <device id=\"%1\" name=\"%1\" compression=\"metadata\" "
                   "introducer=\"false\">\n"
                   "    <address>%2</address>\n"
                   "  </device>\n")
            .arg(e.id, dial ? QStringLiteral("tcp://127.0.0.1:%1").arg(e.listenPort)
                            : QStringLiteral("dynamic"));
    }

    // Only one of the two dials the other: two engines that connect to each other at once may
    // each drop the other's connection, and a loaded machine then misses the deadline.
    void writeConfig(const Engine& peer, bool dialPeer) {
        const QString xml =
            QStringLiteral(
                "<configuration version=\"36\">\n"
                "  <folder id=\"tolvena\" label=\"tolvena\" path=\"%1\" type=\"sendreceive\"\n"
                "      rescanIntervalS=\"10\" fsWatcherEnabled=\"true\" fsWatcherDelayS=\"1\"\n"
                "      ignorePerms=\"false\" autoNormalize=\"true\">\n"
                "    <filesystemType>basic</filesystemType>\n"
                "    <device id=\"%2\"></device>\n"
                "    <device id=\"%3\"></device>\n"
                "    <minDiskFree unit=\"%\">0</minDiskFree>\n"
                "    <markerName>.stfolder</markerName>\n"
                "  </folder>\n")
                .arg(folder, id, peer.id) +
            deviceXml(*this, false) + deviceXml(peer, dialPeer) +
            QStringLiteral(
                "  <gui enabled=\"true\" tls=\"false\">\n"
                "    <address>127.0.0.1:%1</address>\n"
                "    <apikey>tolvena-e2e-key</apikey>\n"
                "  </gui>\n"
                "  <options>\n"
                "    <listenAddress>tcp://127.0.0.1:%2</listenAddress>\n"
                "    <globalAnnounceEnabled>false</globalAnnounceEnabled>\n"
                "    <localAnnounceEnabled>false</localAnnounceEnabled>\n"
                "    <relaysEnabled>false</relaysEnabled>\n"
                "    <natEnabled>false</natEnabled>\n"
                "    <startBrowser>false</startBrowser>\n"
                "    <urAccepted>-1</urAccepted>\n"
                "    <autoUpgradeIntervalH>0</autoUpgradeIntervalH>\n"
                "    <crashReportingEnabled>false</crashReportingEnabled>\n"
                "    <reconnectionIntervalS>1</reconnectionIntervalS>\n"
                "    <minHomeDiskFree unit=\"%\">0</minHomeDiskFree>\n"
                "  </options>\n"
                "</configuration>\n")
                .arg(guiPort)
                .arg(listenPort);
        QFile file(home + QStringLiteral("/config.xml"));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(xml.toUtf8());
    }

    bool start(const QString& program) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("STNOUPGRADE"), QStringLiteral("1"));
        env.insert(QStringLiteral("STNORESTART"), QStringLiteral("1"));
        process.setProcessEnvironment(env);
        process.setStandardOutputFile(home + QStringLiteral("/log.txt"));
        process.setStandardErrorFile(home + QStringLiteral("/log.txt"), QIODevice::Append);
        process.start(program, {QStringLiteral("serve"), QStringLiteral("--home=") + home,
                                QStringLiteral("--no-browser"), QStringLiteral("--no-restart"),
                                QStringLiteral("--no-upgrade")});
        return process.waitForStarted(10000);
    }

    QString log() const {
        QFile file(home + QStringLiteral("/log.txt"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

// One copy of the program on its machine's data folder.
struct Machine {
    TestPlatform tp;
    std::unique_ptr<App> app;

    void start(const QString& data) {
        tp.registry.createKey(regkeys::program);
        tp.registry.writeInteger(regkeys::program, regkeys::firstRunValue, 0);
        tp.registry.writeString(regkeys::program, regkeys::pathValue, data);
        tp.clock.set(QDateTime(QDate(2027, 1, 4), QTime(12, 0, 0)));
        app = std::make_unique<App>(tp.platform, QStringList{});
        app->createWindows();
        app->showMainWindow();
        QApplication::processEvents();
    }
    ~Machine() {
        if (!app) return;
        app->upoz->hide();
        app->pozn->hide();
        app.reset();
    }
    void tick() {
        QApplication::processEvents();
        tp.clock.advanceSeconds(1);
        app->Form1->Timer1Timer();
    }
};

bool wholeTables(const QString& data) {
    return QDir(data + QStringLiteral("/data_pozn")).entryList({QStringLiteral("*.dat")}).size() ==
               11 &&
           QDir(data + QStringLiteral("/data_mena")).entryList({QStringLiteral("*.dat")}).size() ==
               13;
}

TEST(SyncthingE2e, AReminderAddedOnOneMachineOpensOnTheOther) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("syncthing"));
    if (program.isEmpty()) GTEST_SKIP() << "syncthing is not installed";
    // Everything below is bounded so that the whole test stays within a minute.
    const QDeadlineTimer deadline(55000);

    QTemporaryDir dir;
    Machine desk;
    const QString deskData = desk.tp.setUpProfile();
    const QString laptopData = dir.filePath(QStringLiteral("laptop-data"));
    QDir().mkpath(laptopData);
    Engine a, b;
    a.home = dir.filePath(QStringLiteral("st-a"));
    b.home = dir.filePath(QStringLiteral("st-b"));
    a.folder = deskData;
    b.folder = laptopData;
    for (Engine* e : {&a, &b}) {
        QDir().mkpath(e->folder + QStringLiteral("/.stfolder"));
        ASSERT_TRUE(e->generate(program)) << "syncthing generate failed";
    }
    a.writeConfig(b, false);
    b.writeConfig(a, true);
    ASSERT_TRUE(a.start(program));
    ASSERT_TRUE(b.start(program));

    // The laptop's folder receives the desk's empty tables first.
    while (!wholeTables(laptopData) && !deadline.hasExpired()) QThread::msleep(100);
    ASSERT_TRUE(wholeTables(laptopData)) << "the folders did not come into step\n"
                                         << a.log().toStdString() << b.log().toStdString();
    desk.start(deskData);
    Machine laptop;
    laptop.start(laptopData);

    desk.app->openReminderList();
    desk.app->model.reminders.append(
        reminderfiles::daily(QStringLiteral(u"Z druhého počítača"), QStringLiteral("12:05:00")));
    desk.app->model.remindersEdited(0);
    desk.app->pozn->Button1Click();
    ASSERT_FALSE(desk.app->pozn->isVisible());

    // The laptop's clock goes a second per turn while the engines carry the save over.
    while (laptop.app->model.reminders.count() == 0 && !deadline.hasExpired()) {
        laptop.tick();
        desk.tick();
        QThread::msleep(200);
    }
    ASSERT_EQ(laptop.app->model.reminders.count(), 1)
        << a.log().toStdString() << b.log().toStdString();
    EXPECT_TRUE(laptop.tp.dialogs.shown.isEmpty());
    laptop.tp.clock.set(QDateTime(QDate(2027, 1, 4), QTime(12, 4, 58)));
    laptop.app->Form1->Timer1Timer();
    EXPECT_FALSE(laptop.app->upoz->isVisible());
    laptop.tick();
    laptop.tick();
    EXPECT_TRUE(laptop.app->upoz->isVisible());
    EXPECT_EQ(laptop.app->upoz->Label1->text(), QStringLiteral(u"Z druhého počítača"));
    // Syncthing's marker was left alone, and no save of the one met a change of the other.
    for (const QString& data : {deskData, laptopData}) {
        EXPECT_TRUE(QDir(data + QStringLiteral("/.stfolder")).exists());
        for (const char* table : {"/data_pozn", "/data_mena"})
            EXPECT_TRUE(QDir(data + QLatin1String(table))
                            .entryList({QStringLiteral("*sync-conflict*")}, QDir::Files)
                            .isEmpty());
    }
    EXPECT_EQ(reminderfiles::snapshot(laptopData), reminderfiles::snapshot(deskData));
}

}  // namespace
