#pragma once
// Prints a benchmark's figure beside a reference measured in the same run: the figure's loop is timed as a
// whole, then the reference runs as many times, and the counters give both per iteration and their ratio.
//
//     PairedReference paired(state);
//     for (auto _ : state) { Figure(); }
//     paired.Against([&] { Reference(); });   // counters figure_ns, ref_ns, x_ref
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

class PairedReference {
public:
    // Starts the figure's clock; make it right before the benchmark loop.
    explicit PairedReference(benchmark::State& state) : state_(state), start_(Clock::now()) {}

    template <class Reference>
    void Against(Reference&& reference) {
        const double figure = Seconds(Clock::now() - start_);
        const std::int64_t iterations = static_cast<std::int64_t>(state_.iterations());
        const auto begin = Clock::now();
        for (std::int64_t i = 0; i < iterations; ++i) {
            reference();
            benchmark::ClobberMemory();
        }
        const double referenceSeconds = Seconds(Clock::now() - begin);
        const double n = iterations > 0 ? static_cast<double>(iterations) : 1.0;
        state_.counters["figure_ns"] = figure / n * 1e9;
        state_.counters["ref_ns"] = referenceSeconds / n * 1e9;
        state_.counters["x_ref"] = referenceSeconds > 0 ? figure / referenceSeconds : 0.0;
    }

private:
    using Clock = std::chrono::steady_clock;
    static double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

    benchmark::State& state_;
    const Clock::time_point start_;
};
