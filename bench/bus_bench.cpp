// Cost of the bus's hot path: a broadcast to one listener against calling the same std::function.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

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

void BM_DirectStdFunction(benchmark::State& state) {
    const std::function<void(int)> listener = [](int v) { Accumulate(v); };
    int i = 0;
    for (auto _ : state) {
        listener(++i);
    }
}
BENCHMARK(BM_DirectStdFunction);

void BM_BroadcastEnumKey(benchmark::State& state) {
    const Messenger<int>::Handler listener = [](int v) { Accumulate(v); };
    Messenger<int>::AddListener(BENCH_EVENT::VALUE, listener, nullptr);
    int i = 0;
    for (auto _ : state) {
        Messenger<int>::Broadcast(BENCH_EVENT::VALUE, ++i);
    }
    Messenger<int>::RemoveListener(BENCH_EVENT::VALUE, listener);
}
BENCHMARK(BM_BroadcastEnumKey);

// Text keys are looked up in the key registry on every broadcast; few events use them.
void BM_BroadcastTextKey(benchmark::State& state) {
    const Messenger<int>::Handler listener = [](int v) { Accumulate(v); };
    Messenger<int>::AddListener("InstantTrainHero", listener, nullptr);
    int i = 0;
    for (auto _ : state) {
        Messenger<int>::Broadcast("InstantTrainHero", ++i);
    }
    Messenger<int>::RemoveListener("InstantTrainHero", listener);
}
BENCHMARK(BM_BroadcastTextKey);

// Records travel as shared pointers; each listener call copies the pointer.
void BM_DirectStdFunctionRecord(benchmark::State& state) {
    const std::function<void(std::shared_ptr<Payload>)> listener = [](std::shared_ptr<Payload> p) {
        Accumulate(p->level);
    };
    const auto record = std::make_shared<Payload>(Payload{3});
    for (auto _ : state) {
        listener(record);
    }
}
BENCHMARK(BM_DirectStdFunctionRecord);

void BM_BroadcastRecord(benchmark::State& state) {
    const Messenger<std::shared_ptr<Payload>>::Handler listener = [](std::shared_ptr<Payload> p) {
        Accumulate(p->level);
    };
    Messenger<std::shared_ptr<Payload>>::AddListener(BENCH_EVENT::RECORD, listener, nullptr);
    const auto record = std::make_shared<Payload>(Payload{3});
    for (auto _ : state) {
        Messenger<std::shared_ptr<Payload>>::Broadcast(BENCH_EVENT::RECORD, record);
    }
    Messenger<std::shared_ptr<Payload>>::RemoveListener(BENCH_EVENT::RECORD, listener);
}
BENCHMARK(BM_BroadcastRecord);

}  // namespace

BENCHMARK_MAIN();
