// What the store file costs with many values in one key: a write reads and rewrites the whole
// file, and a read parses it, so both should grow with the number of values, not its square.
#include "platform/core/Environment.h"
#include "platform/core/DesktopRegistry.h"
#include "platform/core/Registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString key = QStringLiteral(u"\\Software\\Kelborvandix\\Tolvena 1.7");

struct Store {
    QTemporaryDir dir;
    Environment env;
    std::unique_ptr<Registry> registry;

    explicit Store(int values) {
        env.configHome = dir.path();
        registry = makeDesktopRegistry(env);
        registry->createKey(key);
        // Written once as a whole, so that setting up a large store does not itself take long.
        QByteArray text = "[\\Software\\Kelborvandix\\Tolvena 1.7]\n";
        for (int i = 0; i < values; ++i)
            text += "Hodnota" + QByteArray::number(i) + "=sz:text " + QByteArray::number(i) + '\n';
        QFile f(env.registryFile());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
    }
};

void BM_StoreWrite(benchmark::State& state) {
    Store store(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state)
        store.registry->writeString(key, QStringLiteral("PATH"), QString::number(i++));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StoreWrite)
    ->RangeMultiplier(4)
    ->Range(625, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_StoreRead(benchmark::State& state) {
    Store store(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.registry->readString(key, QStringLiteral("PATH")));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StoreRead)
    ->RangeMultiplier(4)
    ->Range(625, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
