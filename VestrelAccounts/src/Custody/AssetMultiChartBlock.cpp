/*
 * Builds a block with a period picker above swipeable pages, one per period, each with a summary
 * and, when in view, a chart. Picker and pages share the selected period: the picker uses the enum
 * value, the pages use its text as their tag, and a binding converts between the two. The block
 * does no loading itself; it draws the data, responses and flags it is given. Loading replaces the
 * pages with a spinner, a trends failure shows a retry button inside a page, and a performance
 * failure adds a cell below the pages.
 */
#include "AssetMultiChartBlock.h"

#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelAccounts/Custody/AssetChartView.h"
#include "VestrelAccounts/Custody/ChartSummaryView.h"
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ErrorCell.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"
#include "ui/Paging.h"
#include "ui/Shapes.h"
#include "ui/Views.h"
#include "json/CodingKeys.h"

#include <limits>
#include <utility>

namespace hvk::custodycharts {

namespace {

// The least height of the whole block, and also the height limit of the spinner, so that the block
// does not collapse while it loads.
constexpr double blockHeight = 400;
// What the block leaves the chart beside the picker and the four rows of the summary.
constexpr double chartHeight = 210;
constexpr double infinite = std::numeric_limits<double>::infinity();

class RetryButtonStyle final : public ButtonStyle {
public:
    AnyView makeBody(const Configuration& configuration, ViewContext&) const override {
        return configuration.label.padding(Edges::horizontal, 14)
            .padding(Edges::vertical, 7)
            .foregroundColor(ColorAssets::componentsButtonPrimaryOn())
            .background(Capsule().fill(ColorAssets::componentsButtonPrimaryFill()))
            .opacity(configuration.isPressed ? 0.7 : 1);
    }
};

// The inverse of periodText(), found by comparing the texts of the known periods. A text that
// matches none gives nullopt, which the page binding ignores.
std::optional<ChartPeriod> periodOf(const std::string& text) {
    for (auto period : allChartPeriods)
        if (periodText(period) == text)
            return period;
    return std::nullopt;
}

// Existing chart data wins over a failure: the page in view then keeps its chart but drops the
// summary. Without data a failure leaves the error text and the retry button. A page out of view
// normally holds just its summary.
AnyView page(const AssetMultiChartBlock& block, ChartPeriod period) {
    std::vector<AnyView> items;
    // Only the page in view draws the chart: the others come into view by a swipe, which chooses
    // their period and so reloads and shows the spinner first. Five charts of 1,300 points each
    // would otherwise be drawn, and sent again with every change of the screen.
    const bool inView = block.selectedChartPeriod.get() == period;
    // chartData has two levels that can be empty, so both are tested before the double
    // dereference. An empty list of points passes the test, and the chart then shows its own
    // notice.
    if (block.chartData && *block.chartData && inView)
        items.push_back(AnyView(AssetChartView{fixedChartModel(**block.chartData, period, block.scheduler),
                                               block.selectedChartPeriod, block.currency})
                            .frame(FrameSpec{.height = chartHeight, .maxWidth = infinite}));
    else if (block.assetTrendsFailed)
        items.push_back(VStack({.alignment = HAlign::center, .spacing = 20},
                               {Text(L10n::generic_error_message()), retryButton(block.retry)})
                            .frame(FrameSpec{.maxWidth = infinite, .maxHeight = infinite})
                            .accessibilityIdentifier(block.identifier + "_error"));
    if (!block.assetTrendsFailed)
        items.push_back(AnyView(ChartSummaryView{block.assetTrendsResponse, block.performanceResponse}));
    return VStack({.alignment = HAlign::center, .spacing = 0}, std::move(items))
        .frame(FrameSpec{.maxWidth = infinite, .maxHeight = infinite, .alignment = Alignment::top});
}

} // namespace

// The lookup runs once, on the first call, and its result is kept for the life of the process,
// even if nothing was found. The client must therefore be registered before anything calls this.
std::shared_ptr<VeslApiAccountsProtocol> sharedClient() {
    static const auto client = Container::shared().optional<VeslApiAccountsProtocol>();
    return client;
}

// Also used by the status view of AssetChartView, so a change of look shows in both places.
AnyView retryButton(std::function<void()> action) {
    return Button(std::move(action), Label(L10n::generic_retry(), Image::system("arrow.clockwise")))
        .buttonStyle(std::make_shared<RetryButtonStyle>())
        .tint(ColorAssets::componentsButtonPrimaryFill());
}

// Translates the period of the picker into the one the request understands. The return after the
// switch is reached just by a value outside the enum and falls back to the year to date.
AssetTrendsRequest::Duration duration(ChartPeriod period) {
    switch (period) {
    case ChartPeriod::yearToDate:
        return AssetTrendsRequest::Duration::yearToDate;
    case ChartPeriod::oneMonth:
        return AssetTrendsRequest::Duration::oneMonth;
    case ChartPeriod::threeMonths:
        return AssetTrendsRequest::Duration::threeMonths;
    case ChartPeriod::oneYear:
        return AssetTrendsRequest::Duration::oneYear;
    case ChartPeriod::maximum:
        return AssetTrendsRequest::Duration::max;
    }
    return AssetTrendsRequest::Duration::yearToDate;
}

// Uses the enum's number as an index into the table of raw values, so the enumerators must count
// up from zero in the table's order. The text serves as picker label, page tag and search key of
// periodOf(), so it must differ from period to period.
std::string periodText(ChartPeriod period) {
    return std::string(json::RawValues<ChartPeriod>::cases[static_cast<std::size_t>(period)].second);
}

// The second value stays empty, so the chart draws one line for these points. Their order is that
// of the response; nothing is sorted here.
std::vector<ChartPoint> chartPoints(const AssetTrendsResponse& response) {
    std::vector<ChartPoint> points;
    points.reserve(response.timeSeries.size());
    for (const auto& entry : response.timeSeries)
        points.push_back({entry.date, entry.balance, std::nullopt});
    return points;
}

// Wraps points that are already loaded in a model that normally expects a provider. The provider
// answers a reload with its own copy of the points, so the chart's reload calls cause no network
// traffic.
std::shared_ptr<ChartViewModel> fixedChartModel(const std::vector<ChartPoint>& points, ChartPeriod period,
                                                SchedulerPtr scheduler) {
    ChartViewModel::PointsProvider::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    // The caller can pass its own scheduler; null means the main queue.
    configuration.scheduler = scheduler ? std::move(scheduler) : MainQueue::scheduler();
    auto provider = std::make_shared<ChartViewModel::PointsProvider>(
        configuration, [points](const Void&) { return Just(points).setFailureType<Error>(); });
    // Drawn at once: a model made while the block draws must not start empty.
    provider->output = std::optional<std::vector<ChartPoint>>(points);
    return std::make_shared<ChartViewModel>(provider, false, period,
                                            Binding<std::optional<Decimal>>::constant(std::nullopt));
}

// The block is passed by reference and used just while the views are built; closures that live on
// take copies of what they need from it.
AnyView assetMultiChartBlock(const AssetMultiChartBlock& block) {
    std::vector<PickerItem<ChartPeriod>> periods;
    for (auto period : allChartPeriods)
        periods.push_back({period, periodText(period)});
    // A new period slides the selection over with the default animation, as a swipe does.
    auto picker = Picker("", block.selectedChartPeriod, periods)
                      .pickerStyle(PickerStyle::segmented)
                      .animation(Animation::defaultAnimation(), block.selectedChartPeriod.get())
                      .frame(FrameSpec{.maxWidth = infinite})
                      .accessibilityIdentifier(block.identifier + "_period");

    // A copy of the binding, not of the period, so the closures read the current choice each time
    // and write back to the same source.
    auto selected = block.selectedChartPeriod;
    // A tap on the picker changes the period, and the getter then names the page to show. A swipe
    // goes the other way: the setter receives the page's tag and stores the period it stands for,
    // which moves the picker.
    Binding<std::string> pageSelection([selected] { return periodText(selected.get()); },
                                       [selected](const std::string& tag) {
                                           if (auto period = periodOf(tag))
                                               selected.set(*period);
                                       });
    std::vector<Tab> tabs;
    // A page exists for each period even out of view, so that a swipe has somewhere to go; page()
    // keeps the chart out of those not chosen.
    for (auto period : allChartPeriods)
        tabs.push_back({periodText(period), AnyView(), page(block, period)});
    std::vector<AnyView> stack{TabView(pageSelection, std::move(tabs))
                                   .tabViewStyle(TabViewStyle::page, IndexDisplayMode::never)
                                   .foregroundColor(ColorAssets::standardMain500Semi())
                                   .frame(FrameSpec{.maxWidth = infinite, .maxHeight = infinite})
                                   .accessibilityIdentifier(block.identifier + "_pages")};
    // Performance figures load apart from the trends, so their failure adds a cell and leaves the
    // chart usable.
    if (block.showPerformanceError)
        stack.push_back(
            AnyView(ErrorCell{
                        .image = Image::asset(std::string(Asset::Icons::Indicators::Warning::filled30)),
                        .imageBackground = ColorAssets::backgroundDefault(),
                        .title = L10n::general_custody_account_performance_data_loading_error_title(),
                        .description = L10n::general_custody_account_performance_data_loading_error_message(),
                    })
                .padding(Edges::vertical, 3)
                .accessibilityIdentifier(block.identifier + "_performance_error"));
    auto pages = VStack({.alignment = HAlign::center, .spacing = 0}, std::move(stack))
                     .frame(FrameSpec{.maxWidth = infinite, .maxHeight = infinite});
    // Only the pages give way to the spinner. The picker is stacked above either one, so the
    // period stays visible and can be changed while loading.
    auto content = block.isLoading ? HStack({Spacer(), ProgressView(), Spacer()})
                                         .frame(FrameSpec{.maxWidth = infinite, .maxHeight = blockHeight})
                                         .accessibilityIdentifier(block.identifier + "_loading")
                                   : pages;
    // At least the design's height, and as tall as the summary needs at large text sizes, where
    // its labels stand above their values: a fixed height would cut its last rows off.
    return VStack({.alignment = HAlign::center, .spacing = 0}, {picker, content})
        .frame(FrameSpec{.maxWidth = infinite, .minHeight = blockHeight})
        .accessibilityIdentifier(block.identifier);
}

} // namespace hvk::custodycharts
