/*
 * Draws a view model's points as a line chart and drives the loading of those points.
 * `ChartView::body` takes the model's state, converts the points to plotted numbers, picks axis
 * labels and lays the interaction layers and a status message over the chart. Percentages are
 * plotted as fractions, so the plotting and the y axis labels have to agree on the factor of 100.
 * Loads are requested by writing the provider's `input`, from the retry button, when the view's
 * task runs and when the selected period changes.
 */
#include "VestrelCore/UI/ChartView.h"

#include "VestrelCore/UI/ChartLayers.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "foundation/DateFormatter.h"
#include "foundation/Locale.h"
#include "foundation/NumberFormatter.h"
#include "foundation/TimeZone.h"
#include "ui/Chart.h"
#include "ui/Compositing.h"
#include "ui/Gestures.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace hvk {

namespace chart {

// Chooses by the period first and then by how the dates spread. `b` and `c` cannot both hold, but
// below two points both are false, so `!b` does not imply `c`.
std::string xAxisDateTemplate(const ChartViewModel& model) {
    const bool a = model.spansSeveralMonths(), b = model.isMultiYear(), c = model.isSingleYear();
    switch (model.selectedSegment.value()) {
    case ChartPeriod::yearToDate:
        // Days appear only when the dates cross a year's end with few points outside the first
        // month, as with 30 December, 31 December and 2 January.
        return a || !b || c ? "MMM" : "MMMd";
    case ChartPeriod::oneMonth:
        return "MMMd";
    case ChartPeriod::threeMonths:
        // Months alone are used only within one year; points from November to February get days as
        // well.
        return a && !b ? "MMM" : "MMMd";
    case ChartPeriod::oneYear:
        return b ? "MMMyyyy" : "yyyy";
    case ChartPeriod::maximum:
        // A whole day as every other screen writes one (`dayMonthYearText`), the value box above included.
        if (!(a || !b || c))
            return "dd MMM yyyy";
        // Many points from March to September of one year give "MMMyyyy", many points over three
        // years give "yyyy". Three points in two different years have already returned a whole day
        // above.
        return a && c ? "MMMyyyy" : "yyyy";
    }
    // Reached only when the segment holds a value that none of the cases names.
    return "MMMd";
}

namespace {

// Turns a failed conversion into an empty optional, so that an axis value without a decimal form
// costs one label and no exception leaves the label callback.
std::optional<Decimal> chartDecimalOf(double v) {
    try {
        return Decimal::fromDouble(v);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// `multiplier` bridges the two scales in use: 100 for a plotted fraction, 1 for a value that is
// already a percentage. Both 0.125 with 100 and 12.5 with 1 come out as 12.5 percent.
std::string chartPercentText(const Decimal& number, int multiplier) {
    NumberFormatter f;
    f.numberStyle = NumberFormatter::Style::percent;
    f.multiplier = multiplier;
    f.minimumFractionDigits = 0;
    f.maximumFractionDigits = 2;
    return f.string(number);
}

std::unique_ptr<DateFormatter> chartTemplateFormatter(const std::string& pattern) {
    auto f = std::make_unique<DateFormatter>();
    f->setLocale(Locale::current());
    f->setTimeZone(TimeZone::current());
    // The pattern names the fields wanted; the locale decides their order and punctuation, so it
    // is set beforehand.
    f->setLocalizedDateFormatFromTemplate(pattern);
    return f;
}

} // namespace

std::string yAxisLabel(double plotted, bool isRelative) {
    auto number = chartDecimalOf(plotted);
    if (!number)
        return "";
    // Undoes the division by 100 that `ChartView::body` applied before plotting. Amounts were
    // plotted undivided and are shown below without decimals.
    if (isRelative)
        return chartPercentText(*number, 100);
    NumberFormatter f;
    f.numberStyle = NumberFormatter::Style::decimal;
    f.minimumFractionDigits = 0;
    f.maximumFractionDigits = 0;
    f.usesGroupingSeparator = true;
    return f.string(*number);
}

// Takes the model's own value, not the plotted one, hence the multiplier of 1.
std::string valueText(const Decimal& value, bool isRelative) {
    if (isRelative)
        return chartPercentText(value, 1);
    NumberFormatter f;
    f.numberStyle = NumberFormatter::Style::currency;
    f.currencyCode = "CHF";
    return f.string(value);
}

// The day as the summary under the chart and the rest of the app write it, so one chart shows
// one date style.
std::string dateText(Date date) {
    return dayMonthYearText(date);
}

} // namespace chart

namespace {

// The prominent bordered look of the retry button: a filled capsule in the tint colour.
class ChartRetryButtonStyle final : public ButtonStyle {
public:
    AnyView makeBody(const Configuration& configuration, ViewContext&) const override {
        return configuration.label.padding(Edges::horizontal, 14)
            .padding(Edges::vertical, 7)
            .foregroundColor(ColorAssets::componentsButtonPrimaryOn())
            .background(Capsule().fill(ColorAssets::componentsButtonPrimaryFill()))
            .opacity(configuration.isPressed ? 0.7 : 1);
    }
};

// `divisor` is 100 for percentages and 1 for amounts; the caller uses the same one for both lines,
// so they share a scale.
ChartDatum plottedDatum(Date date, const Decimal& value, double divisor) {
    return {date, value.doubleValue() / divisor};
}

// The order of the checks sets the priority: loading hides an earlier error, and an error hides
// the message for an empty chart. Without a provider only that last message can appear.
AnyView chartStatusContent(const std::shared_ptr<ChartViewModel::PointsProvider>& provider, bool empty) {
    if (provider && provider->isLoading.value())
        return ProgressView();
    if (provider && provider->hasError.value()) {
        // The button's action holds the provider weakly, so a button still on screen does not keep
        // it alive.
        std::weak_ptr<ChartViewModel::PointsProvider> weak = provider;
        return VStack({.alignment = HAlign::center, .spacing = 20},
                      {
                          Text(L10n::generic_error_message()),
                          Button(
                              [weak] {
                                  if (auto loader = weak.lock()) // also while a load runs
                                      loader->input = std::optional<Void>(Void{});
                              },
                                 Label(L10n::generic_retry(), Image::system("arrow.clockwise")))
                              .buttonStyle(std::make_shared<ChartRetryButtonStyle>())
                              .tint(ColorAssets::componentsButtonPrimaryFill()),
                      });
    }
    if (empty)
        return Text(L10n::generic_no_content_error());
    return AnyView();
}

} // namespace

AnyView ChartView::body(ViewContext& cx) const {
    // A missing model is replaced by one with an empty fixed list, so the rest of the body can use
    // `model` without a null check.
    auto model = cx.stateObject([this] {
        return viewModel ? viewModel : std::make_shared<ChartViewModel>(std::vector<ChartPoint>{}, false,
                                                                        ChartPeriod::yearToDate);
    });
    auto provider = model->provider.value();
    // The loading and error flags belong to the provider, not the model, so it is observed
    // separately for the status message to follow them.
    if (provider)
        cx.observedObject(provider);

    const auto& points = model->data.value();
    const double divisor = model->isRelative ? 100 : 1;
    // 19 points still get the cardinal curve, 20 the monotone one, which does not swing beyond
    // neighbouring points.
    auto curve = points.size() < 20 ? ChartInterpolation::cardinal(0.7) : ChartInterpolation::monotone();

    // `main` keeps one entry per point in the same order, so an index into `points` fits it too.
    // `second` skips points without a second value, so its indexes do not line up.
    std::vector<ChartDatum> main, second;
    main.reserve(points.size());
    for (const auto& p : points) {
        main.push_back(plottedDatum(p.date, p.value, divisor));
        if (p.value2)
            second.push_back(plottedDatum(p.date, *p.value2, divisor));
    }
    ChartContent content;
    content.marks.push_back(LineMark{main, {.lineWidth = 2.5, .roundCapsAndJoins = true, .interpolation = curve}});
    content.marks.push_back(AreaMark{main, {.opacity = 0.5, .interpolation = curve}});
    if (!second.empty())
        content.marks.push_back(
            LineMark{second, {.lineWidth = 2.5, .roundCapsAndJoins = true, .color = ColorAssets::standardAccent500()}});
    // `touchedIndex` can outlast the list it was found in, so it is checked against the current
    // points before it is used on `main`.
    if (auto i = model->touchedIndex.value(); i && *i < points.size())
        content.marks.push_back(PointMark{.at = main[*i],
                                          .diameter = 15,
                                          .outline = Color::rgba(1, 1, 1),
                                          .outlineWidth = 2});

    const bool relative = model->isRelative;
    content.yAxis = {.label = [relative](double v) { return chart::yAxisLabel(v, relative); },
                     .font = Typography::bodyRegularXXS()};
    // Made once per body and shared by copies of the label closure, so the labels of one axis do
    // not each build a formatter.
    std::shared_ptr<const DateFormatter> xFormatter = chart::chartTemplateFormatter(chart::xAxisDateTemplate(*model));
    content.xAxis = {.preset = AxisPreset::aligned,
                     .label = [xFormatter](Date d) { return xFormatter->string(d); },
                     .font = Typography::bodyRegularXXS()};
    // The default style has no `pointFill`, so the overlay draws no circle here; the ring on the
    // touched point is the `PointMark` above.
    content.overlay = [model](const ChartProxy& proxy) {
        return chart::interactionOverlay(model, proxy, {});
    };

    // A copy of the binding lets the closures below work without referring to this view.
    auto period = selectedChartPeriod;
    return Chart(std::move(content))
        .padding()
        .overlay(ZStack({chartStatusContent(provider, points.empty()).font(Typography::bodyRegularS()).padding()})
                     .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity}),
                 Alignment::center)
        .task([model, period] {
            auto loader = model->provider.value();
            // Starts a load only for the chart of the selected period, and only when it has no
            // points and none is on its way.
            if (loader && period.get() == model->selectedSegment.value() && model->data.value().empty() &&
                !loader->isLoading.value())
                loader->input = std::optional<Void>(Void{});
            return AnyCancellable();
        })
        .onChange<ChartPeriod>(period.get(), [model](const ChartPeriod&, const ChartPeriod& now) {
            auto loader = model->provider.value();
            // Unlike the task above, this does not ask whether points are present, so coming back
            // to a period loads it again.
            if (loader && now == model->selectedSegment.value() && !loader->isLoading.value())
                loader->input = std::optional<Void>(Void{});
        });
}

} // namespace hvk
