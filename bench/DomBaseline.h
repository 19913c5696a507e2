#pragma once
// What the decoding benchmarks share: simdjson's DOM parse of the same bytes as the baseline (parse
// only, nothing built), and the report of a decoder's speed against it. On a shared machine
// single runs scatter; with --benchmark_repetitions=N (and
// --benchmark_enable_random_interleaving=true) the best and the median of each are compared.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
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
            auto it = run.counters.find("bytes_per_second");
            if (it != run.counters.end())
                speeds_[run.run_name.function_name].push_back(it->second.value);
        }
    }

    /// Bytes per second of the named benchmark's runs; none when it did not run.
    const std::vector<double>& speeds(const std::string& name) { return speeds_[name]; }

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
    std::map<std::string, std::vector<double>> speeds_;
};

} // namespace hvk::bench
