// What the tables cost: the schedule tests of one second, and a table's load and save beside a
// plain read and write (with fsync) of the very same bytes. The file benchmarks time both in
// turn in every iteration and report the medians and their ratio.
#include "BenchData.h"

#include "acquaintances/Anniversaries.h"
#include "model/Model.h"
#include "platform/core/StringList.h"
#include "reminders/ReminderSchedule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <malloc.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The resident memory of this process, in bytes.
double residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One second's schedule tests over n reminders and n acquaintances, record by record.
void BM_TickTestsScan(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ReminderTable reminders;
    AcquaintanceTable people;
    bench::fillUsual(reminders, people, n);
    const QDate date(2007, 3, 5);
    const QString clock = QStringLiteral("12:34:56");
    const auto lengths = monthLengths(date.year());
    const DayKeys keys = dayKeys(5, 3, lengths);
    for (auto _ : state) {
        int due = 0;
        for (int k = 0; k < reminders.count(); ++k) due += reminderDueAt(reminders, k, clock, date);
        for (int r = 0; r < people.count(); ++r) due += timedCheck(people, r, clock, keys).size();
        benchmark::DoNotOptimize(due);
    }
}
BENCHMARK(BM_TickTestsScan)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same second, testing only the records the tables' indexes name.
void BM_TickTestsIndexed(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ReminderTable reminders;
    AcquaintanceTable people;
    bench::fillUsual(reminders, people, n);
    const QDate date(2007, 3, 5);
    const QString clock = QStringLiteral("12:34:56");
    const DayKeys keys = dayKeys(5, 3, monthLengths(date.year()));
    for (auto _ : state) {
        int due = 0;
        for (int k : reminders.candidatesAt(clock)) due += reminderDueAt(reminders, k, clock, date);
        for (int r : people.candidatesAt(clock)) due += timedCheck(people, r, clock, keys).size();
        benchmark::DoNotOptimize(due);
    }
}
BENCHMARK(BM_TickTestsIndexed)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The table's part of a delete in the list: the middle record taken out of the columns, the keys
// and the index, every record due at one time as in bench_lists. 200 deletes leave most of the
// 1,000; compare 100,000 and 1,000,000 with 1,000.
void BM_RemoveReminder(benchmark::State& state) {
    ReminderTable reminders;
    for (int i = 0; i < state.range(0); ++i)
        reminders.append(bench::reminder(i, QStringLiteral("08:00:00")));
    benchmark::DoNotOptimize(reminders.candidatesAt(QStringLiteral("08:00:00")).size());
    for (auto _ : state) reminders.remove(reminders.count() / 2);
}
BENCHMARK(BM_RemoveReminder)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

// The files of a saved table, as a plain program would write them.
struct RawFiles {
    QStringList names;
    QList<QByteArray> contents;

    static RawFiles of(const QString& folder) {
        RawFiles raw;
        for (const QString& name : QDir(folder).entryList(QDir::Files)) {
            QFile f(folder + u'/' + name);
            if (!f.open(QIODevice::ReadOnly)) continue;
            raw.names.append(name);
            raw.contents.append(f.readAll());
        }
        return raw;
    }

    qint64 bytes() const {
        qint64 total = 0;
        for (const QByteArray& c : contents) total += c.size();
        return total;
    }

    void write(const QString& folder) const {
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QByteArray path = QFile::encodeName(folder + u'/' + names.at(i));
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0) continue;
            benchmark::DoNotOptimize(::write(fd, contents.at(i).constData(),
                                             static_cast<size_t>(contents.at(i).size())));
            ::fsync(fd);
            ::close(fd);
        }
    }

    qint64 read(const QString& folder) const {
        qint64 total = 0;
        for (const QString& name : names) {
            QFile f(folder + u'/' + name);
            if (f.open(QIODevice::ReadOnly)) total += f.readAll().size();
        }
        return total;
    }
};

// Files are written next to the build, on the disk a profile lives on, not on a RAM disk.
QString benchFolder() {
    const QString base = qEnvironmentVariable("TOLVENA_BENCH_DIR", QDir::currentPath());
    return base + QStringLiteral("/bench-tables-XXXXXX");
}

void reportRatio(benchmark::State& state, const std::vector<double>& table,
                 const std::vector<double>& raw, qint64 bytes) {
    const double t = median(table);
    const double r = median(raw);
    state.counters["table_ms"] = t * 1e3;
    state.counters["raw_ms"] = r * 1e3;
    state.counters["ratio"] = r > 0 ? t / r : 0;
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

template <typename Table>
void fill(Table& table, int n);

template <>
void fill(ReminderTable& table, int n) {
    for (int i = 0; i < n; ++i) table.append(bench::reminder(i, bench::usualTime(i)));
}

template <>
void fill(AcquaintanceTable& table, int n) {
    for (int i = 0; i < n; ++i)
        table.append(bench::person(i, bench::usualTime(i), 1 + i % 28, 1 + i % 12));
}

template <typename Table>
void BM_Save(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    QTemporaryDir dir(benchFolder());
    const QString data = dir.path();
    QDir().mkpath(Table::folder(data));
    QDir().mkpath(data + QStringLiteral("/raw"));
    Table table;
    fill(table, n);
    table.save(data);
    const RawFiles raw = RawFiles::of(Table::folder(data));
    std::vector<double> tableTimes, rawTimes;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        raw.write(data + QStringLiteral("/raw"));
        const auto t1 = Clock::now();
        table.save(data);
        const auto t2 = Clock::now();
        rawTimes.push_back(seconds(t1 - t0));
        tableTimes.push_back(seconds(t2 - t1));
        state.SetIterationTime(seconds(t2 - t1));
    }
    reportRatio(state, tableTimes, rawTimes, raw.bytes());
}

template <typename Table>
void BM_Load(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    QTemporaryDir dir(benchFolder());
    const QString data = dir.path();
    QDir().mkpath(Table::folder(data));
    {
        Table table;
        fill(table, n);
        table.save(data);
    }
    const RawFiles raw = RawFiles::of(Table::folder(data));
    std::vector<double> tableTimes, rawTimes;
    for (auto _ : state) {
        Table table;
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(raw.read(Table::folder(data)));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(table.load(data));
        const auto t2 = Clock::now();
        rawTimes.push_back(seconds(t1 - t0));
        tableTimes.push_back(seconds(t2 - t1));
        state.SetIterationTime(seconds(t2 - t1));
    }
    reportRatio(state, tableTimes, rawTimes, raw.bytes());
    // What the loaded table keeps on the heap, and the resident memory it adds against the
    // bytes of its files (once its clock index, made on a worker, is taken).
    malloc_trim(0);
    const auto before = mallinfo2().uordblks;
    const double residentBefore = residentBytes();
    {
        auto table = std::make_unique<Table>();
        table->load(data);
        benchmark::DoNotOptimize(table->dueClockTexts());
        state.counters["heap_MiB"] =
            static_cast<double>(mallinfo2().uordblks - before) / (1024.0 * 1024.0);
        state.counters["rss_per_file_byte"] =
            (residentBytes() - residentBefore) / static_cast<double>(raw.bytes());
    }
}

BENCHMARK(BM_Save<ReminderTable>)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save<AcquaintanceTable>)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load<ReminderTable>)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load<AcquaintanceTable>)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// A million records take long to make: a few iterations. table_ms is the whole save as the
// model's writer thread runs it.
BENCHMARK(BM_Save<ReminderTable>)
    ->Arg(1000000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save<AcquaintanceTable>)
    ->Arg(1000000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load<ReminderTable>)
    ->Arg(1000000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load<AcquaintanceTable>)
    ->Arg(1000000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// "Uložiť zmeny" as the program runs it: the look for an outside change (check_ms), then the
// model copies the columns at the next turn of the event loop and writes them on a thread of its
// own, and the end of the save comes back through the loop. gui_block_ms is the longest the GUI
// thread is held, by the click or by any turn of the loop until the save has ended (the median
// over the iterations; gui_block_max_ms the longest of all); total_ms is the save from the click's
// call to its end, beside raw_ms, the same bytes written and synced plainly in the same
// iteration; ratio is total_ms / raw_ms.
template <typename Table>
Table& tableOf(Model& model);
template <>
ReminderTable& tableOf(Model& model) {
    return model.reminders;
}
template <>
AcquaintanceTable& tableOf(Model& model) {
    return model.acquaintances;
}

template <typename Table>
void BM_ModelSave(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "bench_tolvena";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    const int n = static_cast<int>(state.range(0));
    QTemporaryDir dir(benchFolder());
    const QString data = dir.path();
    QDir().mkpath(Table::folder(data));
    QDir().mkpath(data + QStringLiteral("/raw"));
    const bool reminders = std::is_same_v<Table, ReminderTable>;
    const Model::TableId id = reminders ? Model::Reminders : Model::Acquaintances;
    auto model = std::make_unique<Model>();
    model->setBackgroundSaves(true);
    model->enterService(data, QSize(1920, 1080));
    fill(tableOf<Table>(*model), n);
    bool ended = false;
    QObject::connect(model.get(), &Model::saveFinished, [&](int) { ended = true; });
    const auto save = [&] { reminders ? model->saveReminders() : model->saveAcquaintances(); };
    save();
    model->waitForSave();
    const RawFiles raw = RawFiles::of(Table::folder(data));
    std::vector<double> totals, raws, blocks, checks;
    for (auto _ : state) {
        const auto r0 = Clock::now();
        raw.write(data + QStringLiteral("/raw"));
        raws.push_back(seconds(Clock::now() - r0));
        ended = false;
        const auto c0 = Clock::now();
        // The click: the look for an outside change, then the save.
        benchmark::DoNotOptimize(model->outsideChange(id));
        const auto t0 = Clock::now();
        save();
        double longest = seconds(Clock::now() - c0);
        checks.push_back(seconds(t0 - c0));
        while (!ended) {
            const auto p0 = Clock::now();
            QCoreApplication::processEvents();
            longest = std::max(longest, seconds(Clock::now() - p0));
            if (!ended) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const double total = seconds(Clock::now() - t0);
        model->throwSaveFailure(id);
        totals.push_back(total);
        blocks.push_back(longest);
        state.SetIterationTime(total);
    }
    reportRatio(state, totals, raws, raw.bytes());
    state.counters.erase("table_ms");
    state.counters["total_ms"] = median(totals) * 1e3;
    state.counters["gui_block_ms"] = median(blocks) * 1e3;
    state.counters["gui_block_max_ms"] = *std::max_element(blocks.begin(), blocks.end()) * 1e3;
    state.counters["check_ms"] = median(checks) * 1e3;
}
BENCHMARK(BM_ModelSave<ReminderTable>)
    ->Arg(100000)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelSave<AcquaintanceTable>)
    ->Arg(100000)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelSave<ReminderTable>)
    ->Arg(1000000)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelSave<AcquaintanceTable>)
    ->Arg(1000000)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Encoding and decoding alone: the text of a 10,000-record column file.
void BM_Join(benchmark::State& state) {
    ReminderTable table;
    fill(table, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(stringlist::joinColumn(table.poz));
}
BENCHMARK(BM_Join)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Split(benchmark::State& state) {
    ReminderTable table;
    fill(table, static_cast<int>(state.range(0)));
    const QByteArray bytes = stringlist::joinColumn(table.poz);
    for (auto _ : state) benchmark::DoNotOptimize(stringlist::split(bytes));
}
BENCHMARK(BM_Split)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
