#pragma once
// What the decoding benchmarks share: simdjson's DOM parse of the same bytes as the baseline (parse
// only, nothing built), and the report of a decoder's speed against it. On a shared machine
// single runs scatter; with --benchmark_repetitions=N (and
// --benchmark_enable_random_interleaving=true) the best and the median of each are compared, and
// each run's time per iteration is kept for its median and 95th percentile.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace hvk::bench {

/// The baseline's loop: `text` parsed into simdjson's DOM, bytes per second counted.
inline void domParse(benchmark::State& state, const std::string& text) {
    const simdjson::padded_string padded(text);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(padded).get(root))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

/// The console report, keeping every run's bytes per second by benchmark name.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime() *
                                                         secondsPer(run.time_unit) * 1e3);
            auto it = run.counters.find("bytes_per_second");
            if (it != run.counters.end())
                speeds_[run.run_name.function_name].push_back(it->second.value);
        }
    }

    /// Bytes per second of the named benchmark's runs; none when it did not run.
    const std::vector<double>& speeds(const std::string& name) { return speeds_[name]; }

    /// Milliseconds per iteration of the named benchmark's runs, one a repetition.
    const std::vector<double>& milliseconds(const std::string& name) { return times_[name]; }

    /// The nearest-rank percentile `p` (0 to 100); 0 without values.
    static double percentile(std::vector<double> values, double p) {
        if (values.empty())
            return 0;
        std::sort(values.begin(), values.end());
        const auto rank = static_cast<std::size_t>(std::ceil(p / 100 * static_cast<double>(values.size())));
        return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
    }

    /// "name: median, p95 per iteration (n samples)"; nothing when it did not run.
    void printSamples(const std::string& name) {
        const auto& times = milliseconds(name);
        if (times.empty())
            return;
        std::printf("%s: median %.2f ms, p95 %.2f ms per decode (%zu samples)\n", name.c_str(), median(times),
                    percentile(times, 95), times.size());
    }

    static double best(const std::vector<double>& values) {
        return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
    }
    static double median(std::vector<double> values) {
        if (values.empty())
            return 0;
        std::sort(values.begin(), values.end());
        const std::size_t mid = values.size() / 2;
        return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
    }

    /// "best" and "median" lines of the named decoder against the DOM baseline's benchmark;
    /// nothing when either did not run.
    void printRatio(const std::string& decoder, const std::string& baseline, const char* label) {
        const auto& decode = speeds(decoder);
        const auto& dom = speeds(baseline);
        if (best(decode) <= 0 || best(dom) <= 0)
            return;
        std::printf("runs: %zu decode, %zu DOM\n", decode.size(), dom.size());
        std::printf("best:   %s: %.1f MB/s, simdjson DOM parse: %.1f MB/s, ratio: %.3f\n", label,
                    best(decode) / 1e6, best(dom) / 1e6, best(decode) / best(dom));
        std::printf("median: %s: %.1f MB/s, simdjson DOM parse: %.1f MB/s, ratio: %.3f\n", label,
                    median(decode) / 1e6, median(dom) / 1e6, median(decode) / median(dom));
    }

private:
    static double secondsPer(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-9;
        case benchmark::kMicrosecond:
            return 1e-6;
        case benchmark::kMillisecond:
            return 1e-3;
        case benchmark::kSecond:
            return 1;
        }
        return 1;
    }

    std::map<std::string, std::vector<double>> speeds_;
    std::map<std::string, std::vector<double>> times_;
};

} // namespace hvk::bench
