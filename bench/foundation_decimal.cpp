// Decimal on ordinary amounts: parsing JSON number text, arithmetic, comparison, text.
#include "foundation/Decimal.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

namespace {

// Times parsing, arithmetic with comparison, division and text output as four separate benchmarks;
// operands are parsed before the timed loop unless parsing is what is measured. The third amount
// has 22 digits, more than a 64-bit integer holds.
constexpr std::array<std::string_view, 4> amounts{"1234.56", "-0.05", "12345678901234567890.12", "99.9"};

void parseAmounts(benchmark::State& state) {
    for (auto _ : state) {
        // One iteration is four parses, so the reported time covers the whole set.
        for (const auto text : amounts)
            benchmark::DoNotOptimize(hvk::Decimal::parse(text));
    }
}
BENCHMARK(parseAmounts);

void addMultiplyCompare(benchmark::State& state) {
    // The sum is 1234.635 and the product 92.592, so the comparison gives false.
    const hvk::Decimal a = *hvk::Decimal::parse("1234.56"), b = *hvk::Decimal::parse("0.075");
    for (auto _ : state) {
        const hvk::Decimal sum = a + b;
        const hvk::Decimal product = a * b;
        benchmark::DoNotOptimize(sum < product);
    }
}
BENCHMARK(addMultiplyCompare);

void divide(benchmark::State& state) {
    // 1234.56 / 7 has no finite decimal expansion, so the quotient must be cut off somewhere.
    const hvk::Decimal a = *hvk::Decimal::parse("1234.56"), b = hvk::Decimal(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(a / b);
}
BENCHMARK(divide);

void describe(benchmark::State& state) {
    const hvk::Decimal a = *hvk::Decimal::parse("-12345.678");
    for (auto _ : state)
        benchmark::DoNotOptimize(a.description());
}
BENCHMARK(describe);

} // namespace

BENCHMARK_MAIN();
