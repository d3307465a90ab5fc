// The clock window's tick, handler alone, on a whole application over the fake platform: the
// idle second that matters (nothing due among 10,000 reminders and 10,000 acquaintances) and a
// busy one (ten of each due every second).
#include "BenchData.h"

#include "acquaintances/Anniversaries.h"
#include "acquaintances/Sviatky.h"
#include "app/App.h"
#include "app/Main.h"
#include "platform/fakes/TestPlatform.h"
#include "reminders/ReminderSchedule.h"
#include "reminders/Zapisnik.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const QDate benchDay(2007, 3, 5);  // a Monday

struct TickSession {
    TestPlatform tp;
    std::unique_ptr<App> app;
    QTime windowStart;
    int windowSeconds = 0;
    bool freshEachPass = false;
    QDateTime now;

    // Records whose times cycle through `spread` seconds from dueFrom; the tick runs over the
    // `windowSeconds` seconds from windowStart, then from windowStart again (the clock set back:
    // no gap to open as missed), so every iteration is a second of the same kind. What the window
    // opened is not opened again that day, so a bench of openings starts each pass on a fresh
    // application (freshEachPass), made outside the timing.
    TickSession(int n, QTime dueFrom, int spread, QTime start, int seconds, bool freshEachPass)
        : windowStart(start), windowSeconds(seconds), freshEachPass(freshEachPass) {
        const QString data = tp.setUpProfile();
        ReminderTable reminders;
        AcquaintanceTable people;
        for (int i = 0; i < n; ++i) {
            const QString time = bench::clockText(dueFrom.addSecs(i % spread));
            reminders.append(bench::reminder(i, time));
            people.append(bench::person(i, time, benchDay.day(), benchDay.month()));
        }
        reminders.save(data);
        people.save(data);
        tp.clock.set(QDateTime(benchDay, start));
        makeApp();
        now = QDateTime(benchDay, start);
    }

    void makeApp() {
        app.reset();
        app = std::make_unique<App>(tp.platform, QStringList());
        app->createWindows();
        app->showMainWindow();
        QApplication::processEvents();
    }

    // A fresh application just before the window: its first tick (which makes the tables' clock
    // indexes) is the second before it.
    void startPass() {
        tp.clock.set(QDateTime(benchDay, windowStart.addSecs(-1)));
        makeApp();
        app->Form1->Timer1Timer();
    }

    // The moments to come, worked out ahead in batches: local-time arithmetic costs about as much
    // as the handler itself, and the harness's share is not the handler's.
    std::vector<QDateTime> ahead;
    std::size_t next = 0;

    void prepare() {
        ahead.clear();
        next = 0;
        while (ahead.size() < 4096) {
            now = now.addSecs(1);
            if (now.time() >= windowStart.addSecs(windowSeconds) || now.time() < windowStart)
                now = QDateTime(benchDay, windowStart);
            ahead.push_back(now);
        }
    }

    void tick(benchmark::State& state) {
        if (next == ahead.size()) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
        }
        if (freshEachPass && ahead[next].time() == windowStart) {
            state.PauseTiming();
            startPass();
            state.ResumeTiming();
        }
        tp.clock.set(ahead[next++]);
        app->Form1->Timer1Timer();
    }
};

void BM_TickNoneDue(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Everything is due in the evening; the tick runs in the small hours.
    TickSession s(n, QTime(20, 0, 0), 3600, QTime(3, 0, 0), 3600, false);
    if (s.app->model.reminders.count() != n || s.app->model.acquaintances.count() != n)
        state.SkipWithError("the tables did not load");
    s.prepare();
    for (auto _ : state) s.tick(state);
}
BENCHMARK(BM_TickNoneDue)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TickSomeDue(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Ten reminders (of mixed kinds) and ten acquaintances at every second of the window.
    const int spread = std::max(1, n / 10);
    TickSession s(n, QTime(12, 0, 0), spread, QTime(12, 0, 0), spread, true);
    s.prepare();
    for (auto _ : state) s.tick(state);
}
BENCHMARK(BM_TickSomeDue)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The first tick after a sleep of gapHours, with nothing due in the gap, and the first tick
// right after the load (which takes the clock indexes the load has a worker make, waiting for
// them if they are not made yet).
void BM_TickAfterGap(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int gapHours = static_cast<int>(state.range(1));
    // Due in the last half hour of the day, after the longest gap ends (23:30): a gap over the
    // due times would open every record as missed.
    TickSession s(n, QTime(23, 31, 0), 1700, QTime(0, 30, 0), 1, false);
    for (auto _ : state) {
        state.PauseTiming();
        s.tp.clock.set(QDateTime(benchDay, QTime(0, 30, 0)));
        s.app->Form1->Timer1Timer();
        s.tp.clock.set(QDateTime(benchDay, QTime(0, 30, 0)).addSecs(3600 * gapHours));
        state.ResumeTiming();
        s.app->Form1->Timer1Timer();
    }
}
// A million records take long to make, and each iteration ticks (or loads) once more untimed:
// a fixed number of iterations.
BENCHMARK(BM_TickAfterGap)
    ->Args({10000, 2})
    ->Args({1000000, 2})
    ->Args({1000000, 23})
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);

void BM_FirstTickAfterLoad(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TickSession s(n, QTime(20, 0, 0), 3600, QTime(0, 30, 0), 1, false);
    for (auto _ : state) {
        state.PauseTiming();
        s.app->loadReminders();
        s.app->loadAcquaintances();
        s.tp.clock.set(QDateTime(benchDay, QTime(0, 30, 0)));
        state.ResumeTiming();
        s.app->Form1->Timer1Timer();
    }
}
BENCHMARK(BM_FirstTickAfterLoad)
    ->Arg(10000)
    ->Arg(1000000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The same tick as the start has it: the start-up pass looks at every record for what is due
// after the start between the loads and the first tick (untimed here).
void BM_FirstTickAfterStartUp(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TickSession s(n, QTime(20, 0, 0), 3600, QTime(0, 30, 0), 1, false);
    const DayKeys keys = dayKeys(benchDay.day(), benchDay.month(), monthLengths(benchDay.year()));
    for (auto _ : state) {
        state.PauseTiming();
        s.app->loadAcquaintances();
        s.app->loadReminders();
        int due = 0;
        const ReminderTable& reminders = s.app->model.reminders;
        for (int k = 0; k < reminders.count(); ++k)
            due += reminderDueAfterStart(reminders, k, benchDay);
        const AcquaintanceTable& people = s.app->model.acquaintances;
        for (int r = 0; r < people.count(); ++r) due += afterStartCheck(people, r, keys).size();
        benchmark::DoNotOptimize(due);
        s.tp.clock.set(QDateTime(benchDay, QTime(0, 30, 0)));
        state.ResumeTiming();
        s.app->Form1->Timer1Timer();
    }
}
BENCHMARK(BM_FirstTickAfterStartUp)->Arg(1000000)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform warns at every raise of an alert; the figures are what matters.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
