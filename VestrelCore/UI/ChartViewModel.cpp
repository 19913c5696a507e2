/*
 * Keeps a chart's points in step with a provider and answers questions about their dates. The
 * constructor copies the output already there, installs the hook that passes the last value to
 * `selection`, then subscribes, so that later loads reach `data` and through it `selection`. A
 * fixed list is wrapped in a provider and takes the same path. The date questions read `data`,
 * while `index` searches the provider's output.
 */
#include "VestrelCore/UI/ChartViewModel.h"

#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"

#include <algorithm>

namespace hvk {

namespace {

// Returns a copy, and an empty list as long as the provider has no output.
std::vector<ChartPoint> currentPoints(const ChartViewModel::PointsProvider& provider) {
    const auto& output = provider.output.value();
    return output ? *output : std::vector<ChartPoint>{};
}

std::shared_ptr<ChartViewModel::PointsProvider> fixedPointsProvider(std::vector<ChartPoint> data,
                                                                    SchedulerPtr scheduler) {
    ChartViewModel::PointsProvider::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    // Used when the caller passes no scheduler.
    configuration.scheduler = scheduler ? std::move(scheduler) : MainQueue::scheduler();
    auto provider = std::make_shared<ChartViewModel::PointsProvider>(
        configuration, [data = std::move(data)](const Void&) { return Just(data).setFailureType<Error>(); });
    // Starts the load before a view model exists. Output that is ready by then is copied by the
    // constructor; later output arrives through the subscription.
    provider->loadIfNeeded();
    return provider;
}

// Gives the years of the earliest and the latest date, whatever the order of the points. Below two
// points it is empty, which makes both year questions answer no.
std::vector<int> sortedYears(const std::vector<ChartPoint>& data) {
    std::vector<Date> dates;
    dates.reserve(data.size());
    for (const auto& p : data)
        dates.push_back(p.date);
    std::sort(dates.begin(), dates.end());
    if (dates.size() < 2)
        return {};
    const auto& calendar = sharedGregorianCalendar();
    return {calendar.component(CalendarComponent::year, dates.front()),
            calendar.component(CalendarComponent::year, dates.back())};
}

} // namespace

ChartViewModel::ChartViewModel(std::shared_ptr<PointsProvider> provider, bool isRelative,
                               ChartPeriod selectedSegment, Binding<std::optional<Decimal>> selection)
    : provider(this, provider)
    , data(this, provider ? currentPoints(*provider) : std::vector<ChartPoint>{})
    , selectedSegment(this, selectedSegment)
    , selection(std::move(selection))
    , isRelative(isRelative)
    , lifetime_(std::make_shared<ChartViewModel*>(this)) {
    // The first assignment above does not count; every later one does.
    data.setDidSet([this](const std::vector<ChartPoint>&) {
        const auto& points = data.value();
        // An empty list leaves `selection` at its last value.
        if (!points.empty())
            this->selection.set(points.back().value);
    });
    // Comes after the hook, so an assignment made by the subscription already reaches `selection`.
    // A call from a constructor runs this class's version, not an override in a derived class.
    subscribeToProvider();
}

// The provider is needed even for a fixed list, because `index` finds points only in a provider's
// output.
ChartViewModel::ChartViewModel(std::vector<ChartPoint> data, bool isRelative, ChartPeriod selectedSegment,
                               SchedulerPtr scheduler)
    : ChartViewModel(fixedPointsProvider(std::move(data), std::move(scheduler)), isRelative, selectedSegment,
                     Binding<std::optional<Decimal>>::constant(std::nullopt)) {}

ChartViewModel::~ChartViewModel() {
    // Ends the subscriptions while the members are still intact.
    cancellables.clear();
}

void ChartViewModel::subscribeToProvider() {
    auto source = provider.value();
    if (!source)
        return;
    // The token stands in for a weak pointer to the model, which a constructor cannot obtain from
    // itself; it expires with the model.
    std::weak_ptr<ChartViewModel*> weak = lifetime_;
    std::weak_ptr<PointsProvider> weakProvider = source;
    // Watches the loading flag but takes the points from the output, so the output has to be in
    // place when the flag reports the end of a load.
    source->isLoading.publisher()
        .sink([weak, weakProvider](bool) {
            auto self = weak.lock();
            auto loader = weakProvider.lock();
            if (!self || !loader)
                return;
            (*self)->data = currentPoints(*loader);
        })
        .store(cancellables);
}

// Not the opposite of `isSingleYear`: with one point or none, both are false.
bool ChartViewModel::isMultiYear() const {
    auto years = sortedYears(data.value());
    return years.size() == 2 && years[0] != years[1];
}

bool ChartViewModel::isSingleYear() const {
    auto years = sortedYears(data.value());
    return years.size() == 2 && years[0] == years[1];
}

bool ChartViewModel::spansSeveralMonths() const {
    const auto& points = data.value();
    if (points.size() < 4)
        return false;
    const auto& calendar = sharedGregorianCalendar();
    const auto reference = points.front().date;
    // Counts points, not months. With two points in January, three in February are too few and a
    // fourth makes it true.
    int outside = 0;
    for (const auto& p : points) {
        if (!calendar.isDate(p.date, reference, CalendarComponent::month) && ++outside >= 4)
            return true;
    }
    return false;
}

// Takes the first match in list order, which is the nearest later point only if the output ascends
// by date. With points on 1, 5 and 9 May, 3 May gives index 1 and 10 May gives none.
std::optional<std::size_t> ChartViewModel::index(Date date) const {
    auto source = provider.value();
    if (!source || !source->output.value())
        return std::nullopt;
    const auto& output = *source->output.value();
    for (std::size_t i = 0; i < output.size(); ++i)
        if (!(output[i].date < date))
            return i;
    return std::nullopt;
}

} // namespace hvk
