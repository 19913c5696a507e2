#pragma once
// The layout that the chart blocks of a custody account and of a position share: the period
// picker, the spinner while a load runs, a page per period with the chart (or the trend's error
// and its retry) and the summary, and the performance error cell under the pages.
#include "VestrelAccounts/Custody/CustodyModels.h"
#include "VestrelAccounts/Models/CustodyPerformance.h"
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Models/ChartPeriod.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/ChartViewModel.h"
#include "dispatch/Scheduler.h"
#include "reactive/Sources.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
struct VeslApiAccountsProtocol;
}

namespace hvk::custodycharts {

struct AssetMultiChartBlock {
    Binding<ChartPeriod> selectedChartPeriod;
    bool isLoading = false;
    const std::optional<std::vector<ChartPoint>>* chartData = nullptr;
    bool assetTrendsFailed = false;
    std::optional<AssetTrendsResponse> assetTrendsResponse;
    std::optional<PerformanceResponse> performanceResponse;
    bool showPerformanceError = false;
    std::function<void()> retry;
    std::optional<std::string> currency;
    SchedulerPtr scheduler;
    /// The block's accessibility identifier; its picker's is this with "_period".
    std::string identifier;
};

AnyView assetMultiChartBlock(const AssetMultiChartBlock& block);

/// A chart model over `points` that has them from the start (a retry answers them again).
std::shared_ptr<ChartViewModel> fixedChartModel(const std::vector<ChartPoint>& points, ChartPeriod period,
                                                SchedulerPtr scheduler);

/// The prominent capsule retry button ("generic_retry" with the circling arrow).
AnyView retryButton(std::function<void()> action);

/// The app's accounts client, resolved once on first use; none in a process without one.
std::shared_ptr<VeslApiAccountsProtocol> sharedClient();
/// Asked at once, within the default time-out, no retries, answered on `scheduler`.
template <class P> typename P::Configuration chartConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = scheduler;
    return configuration;
}
/// What a load without a client answers: a failure, so the block shows its error.
template <class T> AnyPublisher<T, Error> noClient() {
    return Fail<T>(Error(APIError::timeout()));
}

/// The duration that asks the back-end for `period`.
AssetTrendsRequest::Duration duration(ChartPeriod period);
/// "YTD", "1M", "3M", "1Y", "5Y".
std::string periodText(ChartPeriod period);
/// Each entry of the series as a point (date, balance), in the answer's order.
std::vector<ChartPoint> chartPoints(const AssetTrendsResponse& response);

} // namespace hvk::custodycharts
