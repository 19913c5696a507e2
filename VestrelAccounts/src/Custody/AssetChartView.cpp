/*
 * Draws a series of points as a line over a filled area, with an optional second line, axes, a
 * touch overlay and a status text on top. Points, period and units come from the ChartViewModel,
 * whose provider does the loading; the view observes both and asks for a reload when it appears
 * without data or when its period is chosen. Relative values are divided by 100 for plotting,
 * while valueText() formats them undivided. The date labels follow the period together with the
 * span of the data.
 */
#include "VestrelAccounts/Custody/AssetChartView.h"

#include "AssetMultiChartBlock.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ChartLayers.h"
#include "VestrelCore/UI/ChartView.h"
#include "foundation/DateFormatter.h"
#include "foundation/Locale.h"
#include "foundation/NumberFormatter.h"
#include "foundation/TimeZone.h"
#include "ui/Chart.h"
#include "ui/Compositing.h"
#include "ui/Environment.h"
#include "ui/Gestures.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <memory>
#include <utility>
#include <vector>

namespace hvk {

namespace {

// The pattern is a template: it names the fields, and the locale decides their order and
// punctuation. "MMMd" can read "Mar 5" in one locale and "5 Mar" in another.
std::shared_ptr<const DateFormatter> templateFormatter(const std::string& pattern) {
    auto f = std::make_shared<DateFormatter>();
    f->setLocale(Locale::current());
    f->setTimeZone(TimeZone::current());
    f->setLocalizedDateFormatFromTemplate(pattern);
    return f;
}

// With the divisor 100 a relative value of 12.5 is plotted at 0.125; with 1 an amount keeps its
// size.
ChartDatum plotted(Date date, const Decimal& value, double divisor) {
    return {date, value.doubleValue() / divisor};
}

// Loading hides an earlier error, and an error hides the notice about missing content. With points
// present and neither state set, the view is blank and the chart shows through. Without a provider
// just the test for empty data counts.
AnyView statusView(const std::shared_ptr<ChartViewModel::PointsProvider>& provider, bool empty) {
    if (provider && provider->isLoading.value())
        return ProgressView();
    if (provider && provider->hasError.value()) {
        // The button's closure may outlive the provider, so it holds it weakly and a late tap does
        // nothing.
        std::weak_ptr<ChartViewModel::PointsProvider> weak = provider;
        return VStack({.alignment = HAlign::center, .spacing = 20}, {
                                                                        Text(L10n::generic_error_message()),
                                                                        custodycharts::retryButton([weak] {
                                                                            if (auto loader = weak.lock())
                                                                                loader->reload(true);
                                                                        }),
                                                                    });
    }
    if (empty)
        return Text(L10n::generic_no_content_error());
    return AnyView();
}

} // namespace

// Takes the value as the model stores it, not the divided one that is plotted. A relative value is
// formatted as a percentage and ignores the currency; an amount without a currency code falls back
// to a plain number with two decimals, so 1234.5 reads 1,234.50 in an English locale.
std::string AssetChartView::valueText(const Decimal& value, bool isRelative,
                                      const std::optional<std::string>& currency) {
    NumberFormatter f;
    if (isRelative) {
        f.numberStyle = NumberFormatter::Style::percent;
        // The percent style multiplies by 100 by default. The values already are percentages, so a
        // factor of 1 keeps 12.5 at 12.5% instead of 1250%.
        f.multiplier = 1;
        f.minimumFractionDigits = 0;
        f.maximumFractionDigits = 2;
        return f.string(value);
    }
    if (currency && !currency->empty()) {
        f.numberStyle = NumberFormatter::Style::currency;
        f.currencyCode = *currency;
        return f.string(value);
    }
    f.numberStyle = NumberFormatter::Style::decimal;
    f.minimumFractionDigits = 2;
    f.maximumFractionDigits = 2;
    f.usesGroupingSeparator = true;
    return f.string(value);
}

// The period alone does not settle the labels, because the points may cover less than it or cross
// into another year. For the year to date, data within one month is labelled by day, and data over
// several months by month.
std::string AssetChartView::xAxisDateTemplate(const ChartViewModel& model) {
    const bool severalMonths = model.spansSeveralMonths(), severalYears = model.isMultiYear(),
               oneYear = model.isSingleYear();
    switch (model.selectedSegment.value()) {
    case ChartPeriod::yearToDate:
        return severalMonths ? "MMM" : "MMMd";
    case ChartPeriod::oneMonth:
        return "MMMd";
    case ChartPeriod::threeMonths:
        // Month names alone are used just while the data stays within one year; if it touches
        // several years, day and month are shown.
        return severalMonths && !severalYears ? "MMM" : "MMMd";
    case ChartPeriod::oneYear:
        if (severalYears)
            return "MMMyyyy";
        return severalMonths ? "d" : "MMMd";
    case ChartPeriod::maximum:
        // A whole day as every other screen writes one (`dayMonthYearText`), the summary below included.
        if (!severalMonths && severalYears && !oneYear)
            return "dd MMM yyyy";
        if (severalMonths && oneYear)
            return "MMMyyyy";
        if (!severalMonths && oneYear)
            return "MMMd";
        // Left for the longest period when no case above fits, for example with several months and
        // several years, where the year alone is enough.
        return "yyyy";
    }
    return "MMMd";
}

AnyView AssetChartView::body(ViewContext& cx) const {
    // A missing model is replaced by an empty one, so the code below needs no null checks for it.
    auto model = viewModel ? viewModel
                           : std::make_shared<ChartViewModel>(std::vector<ChartPoint>{}, false,
                                                              ChartPeriod::yearToDate);
    cx.observedObject(model);
    auto provider = model->provider.value();
    // Loading and error live in the provider and not in the model, so it has to be observed too,
    // or the status text would not follow them.
    if (provider)
        cx.observedObject(provider);

    const auto& points = model->data.value();
    const double divisor = model->isRelative ? 100 : 1;
    // 19 points still get the cardinal curve, 20 the monotone one. A monotone curve does not swing
    // beyond its points, which matters when they lie close together.
    const auto curve =
        points.size() < 20 ? ChartInterpolation::cardinal(0.7) : ChartInterpolation::monotone();
    // The area and the touched point take the colour the creator sets around the chart.
    const auto fill = cx.environment<ForegroundColorKey>().value_or(ColorAssets::standardMain500Semi());

    // A point without value2 is skipped in the second series, which may therefore be shorter than
    // the first or empty. Both use the same divisor, as they share one y axis.
    std::vector<ChartDatum> main, second;
    main.reserve(points.size());
    for (const auto& p : points) {
        main.push_back(plotted(p.date, p.value, divisor));
        if (p.value2)
            second.push_back(plotted(p.date, *p.value2, divisor));
    }
    ChartContent content;
    content.marks.push_back(LineMark{main,
                                     {.lineWidth = 2.5,
                                      .roundCapsAndJoins = true,
                                      .color = ColorAssets::standardMain500(),
                                      .interpolation = curve}});
    content.marks.push_back(AreaMark{main, {.color = fill, .interpolation = curve}});
    if (!second.empty())
        content.marks.push_back(LineMark{
            second,
            {.lineWidth = 2.5, .roundCapsAndJoins = true, .color = ColorAssets::standardAccent500()}});

    const bool relative = model->isRelative;
    content.yAxis = {.label = [relative](double v) { return chart::yAxisLabel(v, relative); },
                     .font = Typography::bodyMediumXXS()};
    // One formatter is made per pass and shared by the labels, as building one for each label
    // would be costly.
    auto xFormatter = templateFormatter(xAxisDateTemplate(*model));
    content.xAxis = {.preset = AxisPreset::aligned,
                     .label = [xFormatter](Date d) { return xFormatter->string(d); },
                     .font = Typography::bodyMediumXXS()};
    // A local copy lets the closure below work without capturing this, since the view may be gone
    // by the time a point is touched.
    auto shownCurrency = currency;
    chart::SelectionStyle selection{
        .valueText =
            [shownCurrency](const Decimal& value, bool isRelative) {
                return AssetChartView::valueText(value, isRelative, shownCurrency);
            },
        .pointFill = fill,
        .identifier = std::string(AssetChartView::identifier),
    };
    content.overlay = [model, selection](const ChartProxy& proxy) {
        return chart::interactionOverlay(model, proxy, selection);
    };

    auto period = selectedChartPeriod;
    // The padded chart takes the room it is offered, so that the chart measures that room and
    // keeps its axis labels inside it instead of growing from the size it was first drawn at.
    return Chart(std::move(content))
        .padding()
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
        .overlay(ZStack({statusView(provider, points.empty()).font(Typography::bodyRegularS()).padding()})
                     .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity}),
                 Alignment::center)
        .task([model, period] {
            // Loads on appearance just if this chart's period is the chosen one and no points are
            // there yet. A model that starts with its points, as fixedChartModel() makes it, sends
            // nothing here.
            auto loader = model->provider.value();
            if (loader && period.get() == model->selectedSegment.value() && model->data.value().empty())
                loader->reload(false);
            return AnyCancellable();
        })
        .onChange<ChartPeriod>(period.get(),
                               [model](const ChartPeriod&, const ChartPeriod& now) {
                                   auto loader = model->provider.value();
                                   // Several charts can share one period binding, so each compares
                                   // the new period with its own. On a change to one year, the
                                   // chart for one year reloads and the others stay still.
                                   if (loader && now == model->selectedSegment.value())
                                       loader->reload(false);
                               })
        .font(Typography::bodyRegularM())
        .accessibilityIdentifier(identifier);
}

} // namespace hvk
