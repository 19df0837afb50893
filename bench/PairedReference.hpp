#pragma once
// Prints a benchmark's figure beside a reference measured in the same run: the figure's loop is timed as a
// whole, then the reference runs as many times, and the counters give both per iteration and their ratio.
//
//     PairedReference paired(state);
//     for (auto _ : state) { Figure(); }
//     paired.Against([&] { Reference(); });   // counters figure_ns, ref_ns, x_ref
//
// Single-threaded work is timed in the thread's CPU time, so that a busy machine does not count other
// processes' turns; work spread over threads (WALL) in real time.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdint>

class PairedReference {
public:
    enum class Clock { THREAD_CPU, WALL };

    // Starts the figure's clock; make it right before the benchmark loop.
    explicit PairedReference(benchmark::State& state, Clock clock = Clock::THREAD_CPU)
        : state_(state),
          clock_(clock == Clock::WALL ? CLOCK_MONOTONIC : CLOCK_THREAD_CPUTIME_ID),
          start_(Now()) {}

    template <class Reference>
    void Against(Reference&& reference) {
        const double figure = Now() - start_;
        const std::int64_t iterations = static_cast<std::int64_t>(state_.iterations());
        const double begin = Now();
        for (std::int64_t i = 0; i < iterations; ++i) {
            reference();
            benchmark::ClobberMemory();
        }
        const double referenceSeconds = Now() - begin;
        const double n = iterations > 0 ? static_cast<double>(iterations) : 1.0;
        state_.counters["figure_ns"] = figure / n * 1e9;
        state_.counters["ref_ns"] = referenceSeconds / n * 1e9;
        state_.counters["x_ref"] = referenceSeconds > 0 ? figure / referenceSeconds : 0.0;
    }

private:
    double Now() const {
        timespec t{};
        clock_gettime(clock_, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }

    benchmark::State& state_;
    const clockid_t clock_;
    const double start_;
};

// Figure and reference in turns, on the wall clock: each iteration times one figure, then one reference,
// so a machine that changes pace during the run (threads, sockets, other processes) slows both alike.
// The benchmark's own time is the figure's (register it with UseManualTime()).
//
//     TakenInTurns turns(state);
//     for (auto _ : state) { turns.Iteration([&] { Figure(); }, [&] { Reference(); }); }
//     turns.Report();   // counters figure_ns, ref_ns, x_ref
class TakenInTurns {
public:
    explicit TakenInTurns(benchmark::State& state) : state_(state) {}

    template <class Figure, class Reference>
    void Iteration(Figure&& figure, Reference&& reference) {
        const auto start = Clock::now();
        figure();
        const auto middle = Clock::now();
        reference();
        benchmark::ClobberMemory();
        const auto end = Clock::now();
        const double figureSeconds = std::chrono::duration<double>(middle - start).count();
        figure_ += figureSeconds;
        reference_ += std::chrono::duration<double>(end - middle).count();
        state_.SetIterationTime(figureSeconds);
    }

    void Report() {
        const double n = state_.iterations() > 0 ? static_cast<double>(state_.iterations()) : 1.0;
        state_.counters["figure_ns"] = figure_ / n * 1e9;
        state_.counters["ref_ns"] = reference_ / n * 1e9;
        state_.counters["x_ref"] = reference_ > 0 ? figure_ / reference_ : 0.0;
    }

private:
    using Clock = std::chrono::steady_clock;
    benchmark::State& state_;
    double figure_ = 0.0;
    double reference_ = 0.0;
};
