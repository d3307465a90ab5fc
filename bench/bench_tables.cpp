// What a second of the program costs: the tick tests every reminder and every acquaintance, and a
// save writes a whole table as one set.
#include "acquaintances/AcquaintanceTable.h"
#include "acquaintances/Anniversaries.h"
#include "reminders/ReminderSchedule.h"
#include "reminders/ReminderTable.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

ReminderTable::Record reminder(int i) {
    ReminderTable::Record r;
    r.poz = QStringLiteral(u"Pripomienka č. %1").arg(i);
    r.c = {QStringLiteral("08:00:00"), QStringLiteral("09:00:00"), QStringLiteral("10:00:00"),
           QStringLiteral("11:00:00")};
    r.aktivne = QStringLiteral("1");
    r.vyber = QString::number(1 + i % 4);
    r.d = QString::number(1 + i % 7);
    r.d_m = QString::number(i % 28);
    r.m = QString::number(i % 12);
    r.vt = (i % 2) ? QStringLiteral(u"týždeň") : QStringLiteral(u"víkend");
    r.zvuk = QStringLiteral("0");
    r.cesty = QStringLiteral(u"Žiaden zvuk nie je načítaný...");
    r.ps = QStringLiteral("0");
    return r;
}

AcquaintanceTable::Record person(int i) {
    AcquaintanceTable::Record p;
    p.mena = QStringLiteral("Jana");
    p.priezviska = QStringLiteral(u"Nováková");
    p.dni = QString::number(1 + i % 28);
    p.mesiace = QString::number(1 + i % 12);
    p.v1 = QString::number(i % 4);
    p.v2 = QString::number(i % 4);
    p.c1 = QStringLiteral("08:00:00");
    p.c2 = QStringLiteral("09:00:00");
    p.meniny = QStringLiteral("1");
    p.postart = QStringLiteral("0");
    p.cest = QStringLiteral(u"Žiaden zvuk nie je načítaný...");
    p.zvk = QStringLiteral("0");
    p.men = QStringLiteral("5.3");
    return p;
}

// One second's schedule tests over n reminders and n acquaintances.
void BM_TickTests(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ReminderTable reminders;
    AcquaintanceTable people;
    for (int i = 0; i < n; ++i) {
        reminders.append(reminder(i));
        people.append(person(i));
    }
    const QDate date(2007, 3, 5);
    const QString clock = QStringLiteral("08:00:00");
    const auto lengths = monthLengths(date.year());
    const DayKeys keys{dateKeyAfter(5, 3, 0, lengths), dateKeyAfter(5, 3, 1, lengths),
                       dateKeyAfter(5, 3, 7, lengths), dateKeyAfter(5, 3, 14, lengths)};
    for (auto _ : state) {
        int due = 0;
        for (int k = 0; k < reminders.count(); ++k) due += reminderDueAt(reminders, k, clock, date);
        for (int r = 0; r < people.count(); ++r) due += timedCheck(people, r, clock, keys).size();
        benchmark::DoNotOptimize(due);
    }
    state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_TickTests)->Arg(100)->Arg(1000)->Arg(10000);

// Saving and loading the reminder table as one durable set of eleven files.
void BM_SaveLoadReminders(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    ReminderTable table;
    for (int i = 0; i < n; ++i) table.append(reminder(i));
    const QString data = dir.path();
    QDir().mkpath(ReminderTable::folder(data));
    table.save(data);
    for (auto _ : state) {
        table.save(data);
        benchmark::DoNotOptimize(table.load(data));
    }
}
BENCHMARK(BM_SaveLoadReminders)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
