// Server-side render of a chart of 1,000 points to HTML: layout, curve, axes and the spec the
// page draws, as in one frame of a drag across the chart.
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/UI/ChartView.h"
#include "di/Container.h"
#include "dispatch/ImmediateScheduler.h"
#include "dispatch/TestScheduler.h"
#include "ui/Chart.h"
#include "ui/HtmlRenderer.h"
#include "ui/ViewHost.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
using namespace hvk;

std::vector<ChartPoint> thousandPoints() {
    std::vector<ChartPoint> points;
    auto start = Date::fromTimeIntervalSince1970(1704067200); // 1 January 2024
    for (int i = 0; i < 1000; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", 100000 + i * 12.5 + 2500 * std::sin(i / 17.0));
        points.push_back({start.addingTimeInterval(86400.0 * i), *Decimal::parse(text), std::nullopt});
    }
    return points;
}

std::shared_ptr<ChartViewModel> chartModel() {
    if (!Container::shared().optional<FontProvider>())
        registerFontProvider(Container::shared());
    // The points load through the model's provider, on a clock of its own.
    auto clock = std::make_shared<TestScheduler>();
    auto model = std::make_shared<ChartViewModel>(thousandPoints(), false, ChartPeriod::maximum, clock);
    clock->advance();
    // Logged out, as here, a new provider is emptied once right after it is made (the end of a
    // session): load again after that.
    model->provider.value()->reload(true);
    clock->advance();
    model->touchedIndex = 500; // the point mark and the value box are drawn too
    return model;
}

struct ChartScreen {
    std::shared_ptr<ChartViewModel> model;
    AnyView body() const {
        return AnyView(ChartView(model, Binding<ChartPeriod>::constant(ChartPeriod::maximum)))
            .frame(FrameSpec{.height = 260});
    }
};

void renderChartOfThousandPoints(benchmark::State& state) {
    auto scheduler = std::make_shared<ImmediateScheduler>();
    auto model = chartModel();
    if (model->data.value().size() != 1000)
        state.SkipWithError("the chart did not get its points");
    ViewHost host(ChartScreen{model}, scheduler);
    std::size_t bytes = 0;
    for (auto _ : state) {
        host.render();
        auto html = renderHtml(host.tree());
        bytes = html.size();
        benchmark::DoNotOptimize(html);
    }
    state.counters["html_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(renderChartOfThousandPoints)->Unit(benchmark::kMillisecond);

// The chart layer alone: scales, ticks, monotone curve and area, and the spec.
void layoutChartOfThousandPoints(benchmark::State& state) {
    std::vector<ChartDatum> data;
    for (const auto& p : thousandPoints())
        data.push_back({p.date, p.value.doubleValue()});
    ChartContent content;
    content.marks = {LineMark{data, {.lineWidth = 2.5, .interpolation = ChartInterpolation::monotone()}},
                     AreaMark{data, {.opacity = 0.5, .interpolation = ChartInterpolation::monotone()}}};
    content.xAxis.label = [](Date d) { return std::to_string(static_cast<long long>(d.timeIntervalSince1970())); };
    content.yAxis.label = [](double v) { return std::to_string(static_cast<long long>(v)); };
    for (auto _ : state) {
        auto layout = layoutChart(content, {358, 220});
        benchmark::DoNotOptimize(layout.spec.data());
    }
}
BENCHMARK(layoutChartOfThousandPoints)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
