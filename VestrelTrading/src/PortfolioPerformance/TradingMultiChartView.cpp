/*
 * Shows a performance chart for each chart period as a page of a tab view, with a segmented picker
 * above. Picker and pages both go through the view model's selectedChartPeriod, so a tap and a
 * swipe keep each other in step. The tab view tags its pages with strings, so a second binding
 * converts between period and text. Each page has a chart model of its own, but they share one
 * selection in the view model.
 */
#include "VestrelTrading/PortfolioPerformance/TradingMultiChartView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/UI/ChartView.h"
#include "ui/Paging.h"
#include "ui/Views.h"
#include "json/CodingKeys.h"

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

// As a maximum width or height this lets a view grow to all the space it is offered.
constexpr double multiChartInfinity = std::numeric_limits<double>::infinity();

// The enum value is the index into the raw value table, so the table must list the periods in the
// order of their values. The text serves as picker label, page tag and identifier, so it has to
// differ between periods.
std::string multiChartPeriodText(ChartPeriod period) {
    return std::string(json::RawValues<ChartPeriod>::cases[static_cast<std::size_t>(period)].second);
}

// Reverses multiChartPeriodText by comparing with the text of each period; unknown text gives
// nullopt.
std::optional<ChartPeriod> multiChartPeriodOf(const std::string& text) {
    for (auto period : allChartPeriods)
        if (multiChartPeriodText(period) == text)
            return period;
    return std::nullopt;
}

/// One page: its chart model, with its provider, is made when the page is first built and kept
/// while the page lives, so a page keeps its last series while another period is on display.
struct TradingChartPage {
    std::shared_ptr<TradingMultiChartViewModel> owner;
    ChartPeriod period;
    Binding<ChartPeriod> selectedChartPeriod;

    AnyView body(ViewContext& cx) const {
        const std::weak_ptr<TradingMultiChartViewModel> weak = owner;
        auto chartModel = cx.stateObject([this, weak] {
            // This binding lives on inside the chart model, so it captures the weak pointer and
            // not the page. Since it reads and writes the owner's field, a value selected on one
            // page is the selection of the others too.
            Binding<std::optional<Decimal>> selection(
                [weak] {
                    auto self = weak.lock();
                    return self ? self->selection.value() : std::nullopt;
                },
                [weak](std::optional<Decimal> value) {
                    if (auto self = weak.lock())
                        self->selection = std::move(value);
                });
            return std::make_shared<ChartViewModel>(owner->chartProvider(period), true, period, selection);
        });
        return AnyView(ChartView(chartModel, selectedChartPeriod))
            .foregroundColor(ColorAssets::standardMain500())
            // The percent labels stand beside the plot's trailing edge: room for them in the row.
            .padding(Edges::trailing, 16)
            .frame(FrameSpec{.maxWidth = multiChartInfinity, .maxHeight = multiChartInfinity})
            .accessibilityIdentifier(std::string(TradingMultiChartView::identifier) + "_page_" +
                                     multiChartPeriodText(period));
    }
};

} // namespace

AnyView TradingMultiChartView::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject(makeViewModel);
    const std::weak_ptr<TradingMultiChartViewModel> weak = viewModel;
    Binding<ChartPeriod> selected(
        [weak] {
            auto self = weak.lock();
            // Year to date stands in only when the model is gone; otherwise the stored period is
            // used.
            return self ? self->selectedChartPeriod.value() : ChartPeriod::yearToDate;
        },
        [weak](ChartPeriod period) {
            if (auto self = weak.lock())
                self->selectedChartPeriod = period;
        });

    std::vector<PickerItem<ChartPeriod>> segments;
    for (auto period : allChartPeriods)
        segments.push_back({period, multiChartPeriodText(period)});
    auto picker = Picker("", selected, segments)
                      .pickerStyle(PickerStyle::segmented)
                      .animation(Animation::defaultAnimation())
                      .accessibilityIdentifier(std::string(identifier) + "_period");

    // Stores nothing itself: it reads and writes through selected. A tag that matches no period is
    // ignored, which leaves the current page chosen.
    Binding<std::string> page([selected] { return multiChartPeriodText(selected.get()); },
                              [selected](const std::string& tag) {
                                  if (auto period = multiChartPeriodOf(tag))
                                      selected.set(*period);
                              });
    std::vector<Tab> tabs;
    // The tags must be the same texts that the page binding returns, or the tab view could not
    // find the selected page. Tabs and picker segments follow the same list and so the same order.
    for (auto period : allChartPeriods)
        tabs.push_back({multiChartPeriodText(period), AnyView(),
                        AnyView(TradingChartPage{viewModel, period, selected})});
    // The page index is never displayed, so the picker is what marks the current period.
    auto pages = TabView(page, std::move(tabs))
                     .tabViewStyle(TabViewStyle::page, IndexDisplayMode::never)
                     .frame(FrameSpec{.maxWidth = multiChartInfinity, .maxHeight = multiChartInfinity})
                     .accessibilityIdentifier(std::string(identifier) + "_pages");
    return VStack({.alignment = HAlign::center, .spacing = 0}, {picker, pages})
        .frame(FrameSpec{.maxWidth = multiChartInfinity, .maxHeight = multiChartInfinity})
        .accessibilityIdentifier(identifier);
}

} // namespace hvk
