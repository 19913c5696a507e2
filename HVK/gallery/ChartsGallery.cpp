/*
 * Shows the chart component with made-up data, one view model per case, all created together by
 * the page's model. Charts with plain points get them directly; the performance, loading and
 * failing charts get a provider whose publisher answers, stays silent or fails. The performance
 * chart reports its latest value back through a binding, and a caption shows it. After
 * construction the model schedules a second load for all the charts on the main queue. The body
 * then lays the charts out, two with a period that can change and the rest with a fixed one.
 */
#include "ChartsGallery.h"
#include "DemoCaption.h"
#include "GalleryHelpers.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/UI/ChartView.h"
#include "dispatch/MainQueue.h"
#include "foundation/Calendar.h"
#include "foundation/TimeZone.h"
#include "reactive/Reactive.h"
#include "ui/Views.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace hvk::gallery {

namespace {

// Goes through text to round to two decimals, so the points hold plain cent amounts. Day 1 of the
// custody account, 104,055 plus a ripple of about 149.3065, becomes 104204.31. Text that does not
// parse gives 0.
Decimal chartsGalleryDecimal(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return Decimal::parse(buf).value_or(Decimal(0));
}

/// A custody account over three months: a slow rise with ripples, and its deposits beside it.
std::vector<ChartPoint> custodyPoints() {
    std::vector<ChartPoint> points;
    // Days are added as 86,400 seconds, which stays at noon because UTC has no clock changes. The
    // 90 points run from 2 January to 31 March 2024.
    auto start = galleryNoon(Calendar::utc(), 2024, 1, 2);
    for (int i = 0; i < 90; ++i) {
        // A rise of 55 a day with a wave of 900 either way that repeats about every 38 days, so
        // the line also falls at times.
        double value = 104000 + i * 55 + 900 * std::sin(i / 6.0);
        // The integer division is intended: `i / 30` is 0, 1 or 2, so deposits jump from 103,500
        // to 104,700 on day 30 and to 105,900 on day 60.
        double deposits = 103500 + (i / 30) * 1200;
        points.push_back({start.addingTimeInterval(86400.0 * i), chartsGalleryDecimal(value),
                          chartsGalleryDecimal(deposits)});
    }
    return points;
}

/// A portfolio's performance in percent, falling below zero and recovering.
std::vector<ChartPoint> performancePoints() {
    std::vector<ChartPoint> points;
    // One value for each month, placed on its 15th: January 0.4, the low of -2.1 in March, above
    // zero again from June. The count has to match the 12 of the loop.
    const double values[] = {0.4, -0.8, -2.1, -1.6, -0.2, 0.9, 1.7, 1.1, 2.4, 3.0, 2.6, 3.4};
    for (int i = 0; i < 12; ++i)
        points.push_back({galleryNoon(Calendar::utc(), 2024, i + 1, 15), chartsGalleryDecimal(values[i])});
    return points;
}

class ChartsGalleryModel : public ObservableObject {
public:
    using PointsProvider = ChartViewModel::PointsProvider;

    ChartsGalleryModel() {
        custody = std::make_shared<ChartViewModel>(custodyPoints(), false, ChartPeriod::threeMonths);

        PointsProvider::Configuration configuration;
        // `Just` cannot fail, so its failure type is changed to the `Error` the provider's
        // publishers carry.
        performanceProvider = std::make_shared<PointsProvider>(
            configuration, [](const Void&) { return Just(performancePoints()).setFailureType<Error>(); });
        // The binding holds a bare `this`. A shared pointer would form a cycle, as the model owns
        // this view model and the view model owns the binding. In return, the view model must not
        // write to the binding once the model is gone.
        performance = std::make_shared<ChartViewModel>(
            performanceProvider, true, ChartPeriod::oneYear,
            Binding<std::optional<Decimal>>([this] { return latest.value(); },
                                            [this](std::optional<Decimal> v) { latest = std::move(v); }));

        onePoint = std::make_shared<ChartViewModel>(
            std::vector<ChartPoint>{{galleryNoon(Calendar::utc(), 2024, 3, 1), Decimal(2500)}}, false, ChartPeriod::oneMonth);
        // Six days with the same 1,000: highest and lowest value are equal, so the chart has a
        // value range of zero to scale.
        std::vector<ChartPoint> flat;
        for (int i = 0; i < 6; ++i)
            flat.push_back({galleryNoon(Calendar::utc(), 2024, 3, 1 + i), Decimal(1000)});
        equalValues = std::make_shared<ChartViewModel>(flat, false, ChartPeriod::oneMonth);
        // In date order the points are 3 and 10 January, then 2 and 20 May, with 113 days between
        // the middle two. They are passed out of order on purpose.
        unsorted = std::make_shared<ChartViewModel>(
            std::vector<ChartPoint>{{galleryNoon(Calendar::utc(), 2024, 5, 20), Decimal(3200)},
                                    {galleryNoon(Calendar::utc(), 2024, 1, 3), Decimal(1200)},
                                    {galleryNoon(Calendar::utc(), 2024, 5, 2), Decimal(2900)},
                                    {galleryNoon(Calendar::utc(), 2024, 1, 10), Decimal(1500)}},
            false, ChartPeriod::yearToDate);

        // A load that never ends, also not by the loader's time-out (30 s), after which the chart
        // would show the failure instead: a page opened on a busy machine may take longer to show.
        auto endless = configuration;
        // `endless` is a copy, so the other loaders keep the ordinary time-out.
        endless.timeout = std::chrono::hours(24 * 365);
        // `Empty` with false neither sends a value nor completes. With true it would finish at
        // once and the loading state would end.
        auto never = std::make_shared<PointsProvider>(endless, [](const Void&) {
            return Empty<std::vector<ChartPoint>, Error>(false);
        });
        loading = std::make_shared<ChartViewModel>(never, false, ChartPeriod::oneMonth,
                                                   Binding<std::optional<Decimal>>::constant(std::nullopt));
        // Fails as soon as it is subscribed to, so the failure view needs no waiting for a real
        // time-out.
        auto failing = std::make_shared<PointsProvider>(configuration, [](const Void&) {
            return Fail<std::vector<ChartPoint>>(Error(APIError::timeout()));
        });
        failed = std::make_shared<ChartViewModel>(failing, false, ChartPeriod::oneMonth,
                                                  Binding<std::optional<Decimal>>::constant(std::nullopt));
        // An empty list is a successful answer, which makes this a different case from the failed
        // and the loading chart.
        empty = std::make_shared<ChartViewModel>(std::vector<ChartPoint>{}, false, ChartPeriod::oneMonth);

        // The gallery runs logged out, and a provider made then is emptied once right after it is
        // made (the end of a session): the charts load again after that has happened.
        std::weak_ptr<ChartViewModel::PointsProvider> loaders[] = {
            custody->provider.value(),     performanceProvider, onePoint->provider.value(),
            equalValues->provider.value(), unsorted->provider.value(), loading->provider.value(),
            failed->provider.value(),      empty->provider.value()};
        auto queue = MainQueue::scheduler();
        std::vector<std::weak_ptr<ChartViewModel::PointsProvider>> all(std::begin(loaders), std::end(loaders));
        // Two rounds through the queue: the inner task lines up behind whatever was queued before
        // the outer one ran. With a single round, work queued by an earlier task could still come
        // after the reload.
        queue->schedule([queue, all] {
            // The loaders are held weakly, so a page closed in the meantime is not kept alive, and
            // loaders that are gone are skipped.
            queue->schedule([all] {
                for (const auto& weak : all)
                    if (auto loader = weak.lock())
                        loader->reload(true);
            });
        });
    }

    // Declared before the view models and so destroyed after them, which keeps it valid for the
    // binding inside `performance` during destruction.
    Published<std::optional<Decimal>> latest{this, std::nullopt};
    std::shared_ptr<PointsProvider> performanceProvider;
    std::shared_ptr<ChartViewModel> custody, performance, onePoint, equalValues, unsorted, loading, failed, empty;
};

// The identifier goes on the chart alone, without its title. The fixed height gives all charts the
// same room inside the scroll view.
AnyView chartsGallerySection(std::string title, std::string id, AnyView chart) {
    return VStack({.alignment = HAlign::leading, .spacing = 4},
                  {
                      Text(std::move(title)).font(Font::headline).padding(Edges::horizontal, 16),
                      chart.frame(FrameSpec{.height = 240}).accessibilityIdentifier(std::move(id)),
                  });
}

// Looks the period up in the table of its JSON names, so button texts and identifiers use the same
// short names. A period missing from the table gives an empty string.
std::string periodLabel(ChartPeriod period) {
    for (const auto& [value, raw] : json::RawValues<ChartPeriod>::cases)
        if (value == period)
            return std::string(raw);
    return "";
}

} // namespace

AnyView ChartsGallery::body(ViewContext& cx) const {
    auto model = cx.stateObject([] { return std::make_shared<ChartsGalleryModel>(); });
    // The period buttons drive this state, which belongs to the performance chart; the custody
    // chart has its own, so a choice for one leaves the other alone.
    auto& period = cx.state<ChartPeriod>(ChartPeriod::oneYear);
    auto& custodyPeriod = cx.state<ChartPeriod>(ChartPeriod::threeMonths);
    std::vector<AnyView> periodButtons;
    // The action captures `period` as a handle to the page's state, so assigning to the copy
    // changes the state itself. The button whose period equals the current one is drawn bold.
    for (auto p : allChartPeriods)
        periodButtons.push_back(Button(periodLabel(p), [period, p] { period = p; })
                                    .font(*period == p ? Font::body.bold() : Font::body)
                                    .accessibilityIdentifier("chart_period_" + periodLabel(p)));
    // Written by the performance chart through its binding; until that happens the caption says
    // "none".
    auto latest = model->latest.value();
    // For charts without a picker: the period is the one their view model was made with, and a
    // constant binding ignores attempts to change it.
    auto fixed = [](const std::shared_ptr<ChartViewModel>& m) {
        return AnyView(ChartView(m, Binding<ChartPeriod>::constant(m->selectedSegment.value())));
    };
    return ScrollView({VStack(
                          {.alignment = HAlign::leading, .spacing = 20},
                          {
                              chartsGallerySection("Custody account, 90 days, with deposits", "chart_custody",
                                                   AnyView(ChartView(model->custody, custodyPeriod.binding()))),
                              HStack({.spacing = 8}, periodButtons)
                                  .padding(Edges::horizontal, 16)
                                  .accessibilityIdentifier("chart_period"),
                              chartsGallerySection(
                                  "Performance in percent, below and above zero", "chart_performance",
                                  AnyView(ChartView(model->performance, period.binding()))),
                              caption("Latest value: " + (latest ? latest->description() : std::string("none")),
                                      "chart_latest")
                                  .padding(Edges::horizontal, 16),
                              chartsGallerySection("One point", "chart_one_point", fixed(model->onePoint)),
                              chartsGallerySection("Equal values", "chart_equal", fixed(model->equalValues)),
                              chartsGallerySection("Unsorted dates with a gap", "chart_unsorted",
                                                   fixed(model->unsorted)),
                              chartsGallerySection("Loading", "chart_loading", fixed(model->loading)),
                              chartsGallerySection("Failed", "chart_failed", fixed(model->failed)),
                              chartsGallerySection("Nothing to show", "chart_empty", fixed(model->empty)),
                          })
                          .padding(Edges::vertical, 16)})
        .background(ColorAssets::backgroundDefault())
        .navigationTitle("Charts")
        .accessibilityIdentifier("charts_gallery");
}

} // namespace hvk::gallery
