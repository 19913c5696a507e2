#pragma once
// `TradingMultiChartViewModel`: a portfolio's relative performance per chart period, one
// provider per page; each load asks for the portfolio's asset trends from the period's start
// (weekly points for five years, daily ones otherwise) and plots them as the back-end sent them.
#include "VestrelCore/Models/ChartPeriod.h"
#include "VestrelCore/Models/Portfolio.h"
#include "VestrelCore/UI/ChartViewModel.h"
#include "VestrelTrading/Models/PortfolioAssetTrendsResponse.h"
#include "dispatch/Scheduler.h"
#include "foundation/Date.h"
#include "foundation/Decimal.h"
#include "foundation/Error.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class TradingMultiChartViewModel : public ObservableObject {
public:
    using Points = std::vector<ChartPoint>;
    using PointsProvider = ChartViewModel::PointsProvider;

    /// What a load needs; absent members are the app's own (the trading client of the dependency
    /// container, shared by every multi-chart; the clock; the main queue).
    struct Services {
        std::function<AnyPublisher<PortfolioAssetTrendsResponse, Error>(
            std::string portfolioId, Date startDate, AssetTrendsRequest::Periodicity periodicity)>
            assetTrends;
        std::function<Date()> now;
        SchedulerPtr scheduler;
    };

    TradingMultiChartViewModel(Portfolio portfolio, ChartPeriod selectedChartPeriod,
                               std::optional<Decimal> selection, Services services = {});
    ~TradingMultiChartViewModel() override = default;

    Published<Portfolio> portfolio;
    Published<ChartPeriod> selectedChartPeriod;
    /// Each page's chart writes the performance of its latest point here.
    Published<std::optional<Decimal>> selection;

    /// A new provider without input for `period`'s page: it loads once its input is set.
    virtual std::shared_ptr<PointsProvider> chartProvider(ChartPeriod period);
    /// The asset trends of the current portfolio from `period`'s start, as chart points in the
    /// answer's order.
    virtual AnyPublisher<Points, Error> loadPerformancePoints(ChartPeriod period);

    /// Weekly for five years, daily for the shorter periods.
    static AssetTrendsRequest::Periodicity periodicity(ChartPeriod period);

private:
    Services services_;
};

} // namespace hvk
