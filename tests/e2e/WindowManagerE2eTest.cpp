// The real program under a real window manager (openbox on Xvfb): the window opened last is the
// one on top, and a fixed clock window is one the window manager refuses to move.

#include "E2eHome.h"
#include "XServer.h"

#include "platform/core/Cp1250.h"

#include <QPoint>
#include <QTime>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

namespace {

// The title the program's windows draw themselves under openbox, above their controls.
constexpr int titleHeight = 18;

// Whether done() came true within ms; the check that came true is the answer, as a second one
// may already see a later moment.
bool waitUntil(const std::function<bool()>& done, int ms) {
    const QDeadlineTimer deadline(ms);
    for (;;) {
        if (done()) return true;
        if (deadline.hasExpired()) return false;
        QThread::msleep(50);
    }
}

// Whether done() came true within ms and then stayed true for hold ms on end: what the user is
// left with rather than a passing moment.
bool waitUntilSteady(const std::function<bool()>& done, int hold, int ms) {
    const QDeadlineTimer deadline(ms);
    QDeadlineTimer steady(hold);
    for (;;) {
        if (!done())
            steady.setRemainingTime(hold);
        else if (steady.hasExpired())
            return true;
        if (deadline.hasExpired()) return false;
        QThread::msleep(50);
    }
}

// An X server with openbox managing its windows, and what the tests ask of them.
class ManagedDisplay : public XServer {
public:
    ManagedDisplay() : XServer(Manager::Openbox) {}

    QString property(const QString& window, const char* property) const {
        return run(QStringLiteral("xprop"),
                   {QStringLiteral("-id"), window, QLatin1String(property)})
            .join(u' ');
    }
    QString title(const QString& window) const {
        return xdotool({QStringLiteral("getwindowname"), window}).value(0);
    }
    QString window(const QString& title) const { return windows(title).value(0); }
    // The titles of the managed windows from the bottom of the stack to its top.
    QStringList stack() const {
        const QString list = rootProperty("_NET_CLIENT_LIST_STACKING");
        QStringList titles;
        const qsizetype hash = list.indexOf(u'#');
        if (hash < 0) return titles;
        for (QString id : list.mid(hash + 1).split(u',', Qt::SkipEmptyParts))
            titles << title(id.trimmed());
        return titles;
    }
    // Of the given titles, the one highest in the stack.
    QString topOf(const QStringList& titles) const {
        const QStringList all = stack();
        for (qsizetype i = all.size() - 1; i >= 0; --i)
            if (titles.contains(all.at(i))) return all.at(i);
        return QString();
    }
    QPoint position(const QString& window) const {
        for (const QString& line : xdotool({QStringLiteral("getwindowgeometry"), window})) {
            const QString t = line.trimmed();
            if (!t.startsWith(QStringLiteral("Position:"))) continue;
            const QStringList xy = t.mid(9).section(u' ', 1, 1).split(u',');
            return QPoint(xy.value(0).toInt(), xy.value(1).toInt());
        }
        return QPoint(-1, -1);
    }
    int width(const QString& window) const {
        for (const QString& line : xdotool({QStringLiteral("getwindowgeometry"), window})) {
            const QString t = line.trimmed();
            if (t.startsWith(QStringLiteral("Geometry:")))
                return t.mid(9).trimmed().section(u'x', 0, 0).toInt();
        }
        return -1;
    }
    // What openbox put around the window: left, right, top, bottom.
    QList<int> frameExtents(const QString& window) const {
        QList<int> sides;
        const QString said = property(window, "_NET_FRAME_EXTENTS");
        for (const QString& side : said.section(u'=', 1).split(u',', Qt::SkipEmptyParts))
            sides << side.trimmed().toInt();
        return sides;
    }
    void click(const QString& window, QPoint at) const {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                 QString::number(at.x()), QString::number(at.y()), QStringLiteral("sleep"),
                 QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("1"),
                 QStringLiteral("sleep"), QStringLiteral("0.3")});
    }
    void pressKey(const QString& window, const QString& key) const {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        xdotool({QStringLiteral("key"), key});
    }
    // A drag from the point, with Alt held the move that every window manager offers.
    void drag(const QString& window, QPoint from, QPoint by, bool alt = false) const {
        const QString x = QString::number(by.x()), y = QString::number(by.y());
        const QString pause = QStringLiteral("sleep"), step = QStringLiteral("0.2");
        QStringList steps{QStringLiteral("mousemove"),
                          QStringLiteral("--window"),
                          window,
                          QString::number(from.x()),
                          QString::number(from.y()),
                          pause,
                          step};
        if (alt) steps << QStringLiteral("keydown") << QStringLiteral("alt");
        steps << QStringLiteral("mousedown") << QStringLiteral("1") << pause << step;
        for (int i = 0; i < 2; ++i)
            steps << QStringLiteral("mousemove_relative") << QStringLiteral("--") << x << y << pause
                  << step;
        steps << QStringLiteral("mouseup") << QStringLiteral("1");
        if (alt) steps << QStringLiteral("keyup") << QStringLiteral("alt");
        steps << pause << QStringLiteral("0.5");
        xdotool(steps);
    }
};

void writeColumn(const QString& folder, const char* stem, const QStringList& lines) {
    QDir().mkpath(folder);
    QFile f(folder + u'/' + QLatin1String(stem) + QStringLiteral(".dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString& line : lines) f.write(cp1250::encode(line) + "\r\n");
}

struct Reminder {
    QString text;
    QString time;
    bool afterStart;
};
struct Person {
    QString first;
    QString last;
    QString time;
    bool afterStart;
};

// A profile whose reminders are every day's and whose people have their birthday today.
void writeProfile(const Home& home, const QList<Reminder>& reminders, const QList<Person>& people,
                  const QByteArray& settings = QByteArray()) {
    const QString data = home.path(QStringLiteral("home/Tolvena"));
    QStringList poz, c, one, kind, zero, vt, ps, cesty;
    for (const Reminder& r : reminders) {
        poz << r.text;
        c << r.time << QString() << QString() << QString();
        one << QStringLiteral("1");
        zero << QStringLiteral("0");
        vt << QStringLiteral(u"týždeň");
        ps << (r.afterStart ? QStringLiteral("1") : QStringLiteral("0"));
        cesty << QStringLiteral(u"Žiaden zvuk nie je načítaný...");
    }
    const QString pozn = data + QStringLiteral("/data_pozn");
    writeColumn(pozn, "poz", poz);
    writeColumn(pozn, "c", c);
    writeColumn(pozn, "aktivne", one);
    writeColumn(pozn, "vyber", one);
    writeColumn(pozn, "d", one);
    writeColumn(pozn, "d_m", zero);
    writeColumn(pozn, "m", zero);
    writeColumn(pozn, "vt", vt);
    writeColumn(pozn, "zvuk", zero);
    writeColumn(pozn, "ps", ps);
    writeColumn(pozn, "cesty", cesty);

    QStringList mena, priezviska, dni, mesiace, codes, postart, empty, c1;
    const QDate today = QDate::currentDate();
    for (const Person& p : people) {
        mena << p.first;
        priezviska << p.last;
        dni << QString::number(today.day());
        mesiace << QString::number(today.month());
        codes << QStringLiteral("0");
        postart << (p.afterStart ? QStringLiteral("1") : QStringLiteral("0"));
        empty << QString();
        c1 << p.time;
    }
    const QString mena_ = data + QStringLiteral("/data_mena");
    writeColumn(mena_, "mena", mena);
    writeColumn(mena_, "priezviska", priezviska);
    writeColumn(mena_, "dni", dni);
    writeColumn(mena_, "mesiace", mesiace);
    writeColumn(mena_, "v1", codes);
    writeColumn(mena_, "v2", codes);
    writeColumn(mena_, "meniny", codes);
    writeColumn(mena_, "postart", postart);
    writeColumn(mena_, "cest", empty);
    writeColumn(mena_, "zvk", codes);
    writeColumn(mena_, "men", empty);
    writeColumn(mena_, "c1", c1);
    writeColumn(mena_, "c2", empty);
    if (!settings.isEmpty()) {
        QFile ini(data + QStringLiteral("/vestrany.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(settings);
    }
    QDir().mkpath(home.path(QStringLiteral("config/tolvena")));
    QFile store(home.path(QStringLiteral("config/tolvena/registry.ini")));
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.write("[\\Software\\Kelborvandix\\Tolvena 1.7]\nPATH=sz:" + data.toUtf8() +
                "\nFirstRun=dword:0\n");
}

// The clock text of a moment, as the program compares it (C locale).
QString clockText(const QTime& moment) { return moment.toString(QStringLiteral("HH:mm:ss")); }

TEST(WindowManagerE2e, TheWindowOpenedLastIsOnTop) {
    if (!XServer::available(XServer::Manager::Openbox))
        GTEST_SKIP() << "needs Xvfb, openbox, xdotool and xprop (scripts/deps.sh)";
    ManagedDisplay x;
    ASSERT_FALSE(x.display().isEmpty()) << x.why();
    Home home;
    const QString alert = QStringLiteral("Upozornenie"),
                  announcement = QStringLiteral("Narodeniny"), box = QStringLiteral("Tolvena 1.7");
    // The clock window and the event of the day are always on top too, and open at the start.
    const QStringList ours{alert, announcement, box, QStringLiteral("Tolvena"),
                           QStringLiteral(u"Historické udalosti")};
    // At start an alert, then an announcement over it; then, while both are open, a reminder
    // for the alert and a birthday for the announcement. A busy machine (the suite runs its tests
    // side by side) may take seconds to start or to raise a window, so each is waited for from its
    // own moment, with time to spare, and each must stay on top a while.
    const QTime alertAt = QTime::currentTime().addSecs(8), birthdayAt = alertAt.addSecs(5);
    writeProfile(
        home,
        {{QStringLiteral(u"Po štarte"), QStringLiteral("03:00:00"), true},
         {QStringLiteral(u"Ranná káva"), clockText(alertAt), false}},
        {{QStringLiteral(u"Jana"), QStringLiteral(u"Nováková"), QStringLiteral("03:00:00"), true},
         {QStringLiteral(u"Maximiliána"), QStringLiteral(u"Hohenzollernová-Szentgyörgyiová"),
          clockText(birthdayAt), false}});
    constexpr int hold = 1500;
    auto onTop = [&](const QString& title) {
        return [&x, &ours, title] { return x.topOf(ours) == title; };
    };
    auto onTopFrom = [&](const QTime& moment, const QString& title) {
        return [&x, &ours, moment, title] {
            return QTime::currentTime() >= moment && x.topOf(ours) == title;
        };
    };
    auto untilAfter = [](const QTime& moment) {
        return QTime::currentTime().msecsTo(moment) + 15000;
    };
    auto first = home.start(x.display());
    ASSERT_TRUE(home.waitFor(started)) << home.events().join(u' ').toStdString();
    EXPECT_TRUE(waitUntilSteady(onTop(announcement), hold, QTime::currentTime().msecsTo(alertAt)))
        << x.stack().join(u'|').toStdString();
    EXPECT_TRUE(waitUntilSteady(onTopFrom(alertAt, alert), hold, untilAfter(alertAt)))
        << x.stack().join(u'|').toStdString();
    EXPECT_TRUE(waitUntilSteady(onTopFrom(birthdayAt, announcement), hold, untilAfter(birthdayAt)))
        << x.stack().join(u'|').toStdString();

    // A second start's box comes over them all (this one is not closed by the test hook).
    QProcess second;
    QProcessEnvironment env = first->processEnvironment();
    env.remove(QStringLiteral("TOLVENA_TEST_LOG"));
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(TOLVENA_EXECUTABLE), QStringList{});
    EXPECT_TRUE(waitUntilSteady(onTop(box), hold, 30000)) << x.stack().join(u'|').toStdString();
    stop(second);
    stop(*first);
}

TEST(WindowManagerE2e, AFixedClockWindowIsOneTheWindowManagerWillNotMove) {
    if (!XServer::available(XServer::Manager::Openbox))
        GTEST_SKIP() << "needs Xvfb, openbox, xdotool and xprop (scripts/deps.sh)";
    for (const bool fixed : {true, false}) {
        SCOPED_TRACE(fixed ? "fixed" : "movable");
        ManagedDisplay x;
        ASSERT_FALSE(x.display().isEmpty()) << x.why();
        Home home;
        writeProfile(home, {}, {},
                     fixed ? QByteArray("[MoveWindow]\r\nMoveWindow=0\r\n")
                           : QByteArray("[MoveWindow]\r\nMoveWindow=1\r\n"));
        auto program = home.start(x.display());
        ASSERT_TRUE(home.waitFor(started)) << home.events().join(u' ').toStdString();
        QString clock;
        ASSERT_TRUE(waitUntil(
            [&] { return !(clock = x.window(QStringLiteral("Tolvena"))).isEmpty(); }, 10000));
        QThread::msleep(500);
        EXPECT_EQ(x.property(clock, "_NET_WM_ALLOWED_ACTIONS")
                      .contains(QStringLiteral("_NET_WM_ACTION_MOVE")),
                  !fixed);
        // Alt+drag, and a drag of the title the window draws itself.
        for (const bool alt : {true, false}) {
            SCOPED_TRACE(alt ? "Alt+drag" : "title drag");
            const QPoint before = x.position(clock);
            x.drag(clock, alt ? QPoint(50, 80) : QPoint(30, titleHeight / 2), QPoint(-75, -50),
                   alt);
            const QPoint after = x.position(clock);
            if (fixed)
                EXPECT_EQ(after, before);
            else
                EXPECT_NE(after, before);
        }
        stop(*program);
    }
}

// Openbox puts minimise, maximise and close on every window it frames, whatever the hints say:
// the program's windows take no title bar from it and draw their own, with the buttons that
// work, and so do its message boxes. The clock window keeps its title for the taskbar and
// minimises from its own title.
TEST(WindowManagerE2e, FixedWindowsShowOnlyTheButtonsThatWork) {
    if (!XServer::available(XServer::Manager::Openbox))
        GTEST_SKIP() << "needs Xvfb, openbox, xdotool and xprop (scripts/deps.sh)";
    ManagedDisplay x;
    ASSERT_FALSE(x.display().isEmpty()) << x.why();
    Home home;
    auto program = home.start(x.display());
    ASSERT_TRUE(home.waitFor(started)) << home.events().join(u' ').toStdString();
    const QString welcomeTitle = QStringLiteral(u"Vitajte!"),
                  clockTitle = QStringLiteral("Tolvena");
    ASSERT_TRUE(x.waitForWindow(welcomeTitle));
    ASSERT_TRUE(x.waitForWindow(clockTitle));

    // A border and no title bar of openbox's, so none of its buttons.
    auto expectNoManagerTitle = [&x](const QString& title) {
        SCOPED_TRACE(title.toStdString());
        const QString window = x.window(title);
        const QList<int> extents = x.frameExtents(window);
        ASSERT_EQ(extents.size(), 4) << x.property(window, "_NET_FRAME_EXTENTS").toStdString();
        EXPECT_EQ(extents.at(2), extents.at(3));
        EXPECT_FALSE(x.property(window, "_NET_WM_ALLOWED_ACTIONS")
                         .contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE")));
    };
    expectNoManagerTitle(welcomeTitle);
    expectNoManagerTitle(clockTitle);
    const QString clock = x.window(clockTitle);
    EXPECT_EQ(x.title(clock), clockTitle);
    EXPECT_TRUE(x.property(clock, "_NET_WM_VISIBLE_NAME").contains(u'"' + clockTitle + u'"'))
        << x.property(clock, "_NET_WM_VISIBLE_NAME").toStdString();

    // The welcome's title has nothing to press: a click at its right end leaves it open.
    const QString welcome = x.window(welcomeTitle);
    x.click(welcome, QPoint(x.width(welcome) - titleHeight / 2, titleHeight / 2));
    EXPECT_FALSE(x.windows(welcomeTitle).isEmpty());
    x.pressKey(welcome, QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([&] { return x.windows(welcomeTitle).isEmpty(); }, 15000))
        << home.events().join(u' ').toStdString();

    // Each dialog of the clock window's buttons, closed by its own close button.
    for (const auto& [key, title] : {std::pair{"alt+p", QStringLiteral("Pripomienky")},
                                     std::pair{"alt+s", QStringLiteral(u"Sviatky známych")},
                                     std::pair{"alt+n", QStringLiteral("Nastavenia")}}) {
        SCOPED_TRACE(title.toStdString());
        x.pressKey(clock, QLatin1String(key));
        ASSERT_TRUE(x.waitForWindow(title, 15000));
        expectNoManagerTitle(title);
        const QString dialog = x.window(title);
        x.click(dialog, QPoint(x.width(dialog) - titleHeight / 2, titleHeight / 2));
        EXPECT_TRUE(waitUntil([&] { return x.windows(title).isEmpty(); }, 10000));
    }

    // A message box, a second start's, closed by its own close button, which ends that start.
    QProcess second;
    QProcessEnvironment env = program->processEnvironment();
    env.remove(QStringLiteral("TOLVENA_TEST_LOG"));
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(TOLVENA_EXECUTABLE), QStringList{});
    const QString boxTitle = QStringLiteral("Tolvena 1.7");
    if (x.waitForWindow(boxTitle)) {
        expectNoManagerTitle(boxTitle);
        const QString box = x.window(boxTitle);
        x.click(box, QPoint(x.width(box) - titleHeight / 2, titleHeight / 2));
        EXPECT_TRUE(second.waitForFinished(10000));
    } else {
        ADD_FAILURE() << "no box from a second start";
    }
    stop(second);

    // Minimise, left of close, sends the clock window away (to the tray where there is one).
    x.click(clock, QPoint(x.width(clock) - titleHeight * 3 / 2, titleHeight / 2));
    EXPECT_TRUE(waitUntil([&] { return x.windows(clockTitle).isEmpty(); }, 10000));
    stop(*program);
}

}  // namespace
