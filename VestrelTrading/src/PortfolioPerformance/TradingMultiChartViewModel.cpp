/*
 * Holds the portfolio, the chosen period and the selected value for the charts, and makes the
 * providers that load their points. A provider's load turns its period into a start date and a
 * periodicity, asks the asset trends service and maps the answer to points. Each call of
 * chartProvider makes a new provider, so the caller has to keep the one it gets.
 */
#include "VestrelTrading/PortfolioPerformance/TradingMultiChartViewModel.h"

#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelTrading/Api/VeslApiTradingProtocol.h"
#include "VestrelTrading/TradingModule.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"

#include <utility>

namespace hvk {

namespace {

AnyPublisher<PortfolioAssetTrendsResponse, Error>
appPortfolioAssetTrends(std::string portfolioId, Date startDate,
                        AssetTrendsRequest::Periodicity periodicity) {
    // The API is asked for at each load and not kept, so a load uses the one current at that time.
    return TradingModule::api()->portfolioAssetTrends(std::move(portfolioId), startDate, periodicity);
}

} // namespace

TradingMultiChartViewModel::TradingMultiChartViewModel(Portfolio portfolio, ChartPeriod selectedChartPeriod,
                                                       std::optional<Decimal> selection, Services services)
    : portfolio(this, std::move(portfolio))
    , selectedChartPeriod(this, selectedChartPeriod)
    , selection(this, std::move(selection))
    , services_(std::move(services)) {
    // Only empty services get a default. Passing a fixed now makes the start dates reproducible.
    if (!services_.assetTrends)
        services_.assetTrends = appPortfolioAssetTrends;
    if (!services_.now)
        services_.now = [] { return Date::now(); };
    if (!services_.scheduler)
        services_.scheduler = MainQueue::scheduler();
}

// Weekly steps are used for the maximum period alone; a period added to the enum would be loaded
// daily unless it is handled here.
AssetTrendsRequest::Periodicity TradingMultiChartViewModel::periodicity(ChartPeriod period) {
    return period == ChartPeriod::maximum ? AssetTrendsRequest::Periodicity::week
                                          : AssetTrendsRequest::Periodicity::day;
}

std::shared_ptr<TradingMultiChartViewModel::PointsProvider>
TradingMultiChartViewModel::chartProvider(ChartPeriod period) {
    PointsProvider::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = services_.scheduler;
    // The provider can outlive this model, and its loader holds a raw this. The token is therefore
    // checked at each load, and an expired one gives an Empty publisher in place of a call on a
    // destroyed object.
    std::weak_ptr<const void> alive = lifetime();
    return std::make_shared<PointsProvider>(
        configuration, [this, alive, period](const Void&) -> AnyPublisher<Points, Error> {
            if (alive.expired())
                return Empty<Points, Error>();
            return loadPerformancePoints(period);
        });
}

AnyPublisher<TradingMultiChartViewModel::Points, Error>
TradingMultiChartViewModel::loadPerformancePoints(ChartPeriod period) {
    // Read once per load, so a reload on a later day works with a later reference date.
    const Date now = services_.now();
    return services_.assetTrends(portfolio.value().id, startDate(period, now), periodicity(period))
        .map([](const PortfolioAssetTrendsResponse& response) {
            Points points;
            points.reserve(response.timeSeries.size());
            // Gives one point per datum in the order of the response, with the third value left
            // unset.
            for (const auto& datum : response.timeSeries)
                points.push_back({datum.date, datum.performance, std::nullopt});
            return points;
        })
        .eraseToAnyPublisher();
}

} // namespace hvk
