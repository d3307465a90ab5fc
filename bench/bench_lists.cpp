// What a person's actions on the two lists cost at 1,000, 100,000 and 1,000,000 records, from the
// click to the last change on screen (the list laid out and painted): opening the reminder list,
// adding, changing and deleting a reminder as the editor's OK and the list's delete do, and
// opening the acquaintance list. Compare the
// 100,000 figures with the 1,000 ones (the target is at most 3 times), and the 1,000,000 ones
// with 100 ms (a frozen window).
#include "BenchData.h"

#include "acquaintances/Sviatky.h"
#include "app/App.h"
#include "app/Main.h"
#include "platform/fakes/TestPlatform.h"
#include "platform/gui/RecordList.h"
#include "reminders/Zapisnik.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

struct ListSession {
    TestPlatform tp;
    std::unique_ptr<App> app;

    explicit ListSession(int n) {
        const QString data = tp.setUpProfile();
        ReminderTable reminders;
        AcquaintanceTable people;
        for (int i = 0; i < n; ++i) {
            reminders.append(bench::reminder(i, QStringLiteral("08:00:00")));
            people.append(bench::person(i, QStringLiteral("08:00:00"), 1 + i % 28, 1 + i % 12));
        }
        reminders.save(data);
        people.save(data);
        // A person's files are older than this start; files written a moment ago are read at
        // every look until they are two seconds old (their change time cannot be set back, so
        // the session waits that out once).
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
        app = std::make_unique<App>(tp.platform, QStringList());
        app->createWindows();
        app->showMainWindow();
        app->loadReminders();
        app->loadAcquaintances();
        QApplication::processEvents();
    }

    ~ListSession() {
        for (Form* w : {static_cast<Form*>(app->pozn), static_cast<Form*>(app->sviat)}) w->hide();
    }
};

// The list comes up and is painted; the close (which reads the files again) is not timed.
template <typename Window>
void openAndPaint(benchmark::State& state, Window* window) {
    for (auto _ : state) {
        window->show();
        window->repaint();
        state.PauseTiming();
        window->hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_OpenReminderList(benchmark::State& state) {
    ListSession s(static_cast<int>(state.range(0)));
    openAndPaint(state, s.app->pozn);
}

void BM_OpenAcquaintanceList(benchmark::State& state) {
    ListSession s(static_cast<int>(state.range(0)));
    openAndPaint(state, s.app->sviat);
}

// What the editor's OK does to the list: a record more, selected and shown.
void BM_AddReminder(benchmark::State& state) {
    ListSession s(static_cast<int>(state.range(0)));
    s.app->pozn->show();
    s.app->pozn->repaint();
    ReminderTable& table = s.app->model.reminders;
    int i = 0;
    for (auto _ : state) {
        table.append(bench::reminder(i++, QStringLiteral("09:00:00")));
        s.app->model.remindersEdited(table.count() - 1);
        s.app->pozn->repaint();
    }
}

// What the editor's OK after a change does, and the list's delete: one record changed (or gone)
// in the middle of the list, selected and shown.
void BM_ChangeReminder(benchmark::State& state) {
    ListSession s(static_cast<int>(state.range(0)));
    s.app->pozn->show();
    s.app->pozn->repaint();
    ReminderTable& table = s.app->model.reminders;
    int i = 0;
    for (auto _ : state) {
        const int k = table.count() / 2;
        table.replace(k, bench::reminder(i++, QStringLiteral("10:00:00")));
        s.app->model.remindersEdited(k);
        s.app->pozn->repaint();
    }
}

// The list's delete: the record in the middle taken away, and the list shown again.
template <typename Window, typename Table>
void deleteFromTheMiddle(benchmark::State& state, ListSession& s, Window* window, Table& table,
                         void (Model::*edited)(int)) {
    window->show();
    window->repaint();
    for (auto _ : state) {
        const int k = table.count() / 2;
        table.remove(k);
        (s.app->model.*edited)(k);
        window->repaint();
    }
}

void BM_DeleteReminder(benchmark::State& state) {
    ListSession s(static_cast<int>(state.range(0)));
    deleteFromTheMiddle(state, s, s.app->pozn, s.app->model.reminders, &Model::remindersEdited);
}

void BM_DeleteAcquaintance(benchmark::State& state) {
    ListSession s(static_cast<int>(state.range(0)));
    deleteFromTheMiddle(state, s, s.app->sviat, s.app->model.acquaintances,
                        &Model::acquaintancesEdited);
}

BENCHMARK(BM_OpenReminderList)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddReminder)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeReminder)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
// Each iteration takes a record away: 200 of them leave most of the 1,000.
BENCHMARK(BM_DeleteReminder)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteAcquaintance)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAcquaintanceList)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
