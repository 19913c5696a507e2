// Cost per value of a typical chain: source -> map -> filter -> sink.
#include "reactive/Reactive.h"

#include <benchmark/benchmark.h>

#include <numeric>

namespace {

// Times the same map, filter and sink chain over a million integers, once with each value sent
// into a subject and once from a publisher over a ready vector. Both report through
// reportPerValue, so their figures compare directly.
constexpr int valueCount = 1'000'000;

void reportPerValue(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * valueCount);
    // kIsRate divides the count by the time and kInvert turns that into seconds per value: a
    // million values in 5 ms give 5 ns.
    state.counters["ns_per_value"] =
        benchmark::Counter(static_cast<double>(state.iterations() * valueCount),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SubjectMapFilterSink(benchmark::State& state) {
    for (auto _ : state) {
        hvk::PassthroughSubject<int> subject;
        // Tripled values stay even only for even inputs, so half pass; they add up to
        // 749,998,500,000, too much for a 32-bit int.
        long long sum = 0;
        auto cancellable = subject.map([](int v) { return v * 3; })
                               .filter([](int v) { return v % 2 == 0; })
                               .sink([&sum](int v) { sum += v; });
        for (int i = 0; i < valueCount; ++i)
            subject.send(i);
        benchmark::DoNotOptimize(sum);
    }
    reportPerValue(state);
}
BENCHMARK(BM_SubjectMapFilterSink)->Unit(benchmark::kMillisecond);

void BM_SequenceMapFilterSink(benchmark::State& state) {
    std::vector<int> values(valueCount);
    std::iota(values.begin(), values.end(), 0);
    auto source = hvk::publisher(values);
    for (auto _ : state) {
        long long sum = 0;
        // Nothing is sent by hand here: reading sum straight after relies on the publisher
        // delivering every value while sink subscribes.
        auto cancellable = source.map([](int v) { return v * 3; })
                               .filter([](int v) { return v % 2 == 0; })
                               .sink([&sum](int v) { sum += v; });
        benchmark::DoNotOptimize(sum);
    }
    reportPerValue(state);
}
BENCHMARK(BM_SequenceMapFilterSink)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
