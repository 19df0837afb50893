// Cost of the bus's hot path: a broadcast to one listener, each beside calling the same std::function
// directly (x_ref is broadcast / direct call, measured in the same run).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "bench/PairedReference.hpp"
#include "core/bus/Messenger.hpp"

namespace {

enum class BENCH_EVENT { VALUE = 0, RECORD = 1 };
CLIENT_EVENT_ENUM(BENCH_EVENT, "BENCH_EVENT", VALUE, RECORD)

struct Payload {
    int level = 0;
};

long long g_sum = 0;

void Accumulate(int v) {
    benchmark::DoNotOptimize(g_sum += v);
}

// One listener under `key`, broadcast with a running value, against the listener called directly.
void BroadcastValue(benchmark::State& state, EventKey key) {
    const Messenger<int>::Handler listener = [](int v) { Accumulate(v); };
    const std::function<void(int)> direct = [](int v) { Accumulate(v); };
    Messenger<int>::AddListener(key, listener, nullptr);
    int i = 0;
    PairedReference paired(state);
    for (auto _ : state) {
        Messenger<int>::Broadcast(key, ++i);
    }
    paired.Against([&] { direct(++i); });
    Messenger<int>::RemoveListener(key, listener);
}

void BM_BroadcastEnumKey(benchmark::State& state) {
    BroadcastValue(state, BENCH_EVENT::VALUE);
}
BENCHMARK(BM_BroadcastEnumKey);

// A text key is looked up once per call site, then recognised by where its text lives.
void BM_BroadcastTextKey(benchmark::State& state) {
    const Messenger<int>::Handler listener = [](int v) { Accumulate(v); };
    const std::function<void(int)> direct = [](int v) { Accumulate(v); };
    Messenger<int>::AddListener("InstantTrainHero", listener, nullptr);
    int i = 0;
    PairedReference paired(state);
    for (auto _ : state) {
        Messenger<int>::Broadcast("InstantTrainHero", ++i);
    }
    paired.Against([&] { direct(++i); });
    Messenger<int>::RemoveListener("InstantTrainHero", listener);
}
BENCHMARK(BM_BroadcastTextKey);

// Records travel as shared pointers; each listener call copies the pointer, and so does the reference.
void BM_BroadcastRecord(benchmark::State& state) {
    const Messenger<std::shared_ptr<Payload>>::Handler listener = [](std::shared_ptr<Payload> p) {
        Accumulate(p->level);
    };
    const std::function<void(std::shared_ptr<Payload>)> direct = [](std::shared_ptr<Payload> p) {
        Accumulate(p->level);
    };
    Messenger<std::shared_ptr<Payload>>::AddListener(BENCH_EVENT::RECORD, listener, nullptr);
    const auto record = std::make_shared<Payload>(Payload{3});
    PairedReference paired(state);
    for (auto _ : state) {
        Messenger<std::shared_ptr<Payload>>::Broadcast(BENCH_EVENT::RECORD, record);
    }
    paired.Against([&] { direct(record); });
    Messenger<std::shared_ptr<Payload>>::RemoveListener(BENCH_EVENT::RECORD, listener);
}
BENCHMARK(BM_BroadcastRecord);

}  // namespace

BENCHMARK_MAIN();
