#pragma once
// `PositionMultiChartView`: the chart block of one position of a custody account: the period
// picker, a page per period with the position's asset trend, the summary of trend and
// performance figures, and the performance error cell. Unlike the custody account's block, a
// reload empties the chart and the figures first, so nothing of an earlier period is shown.
#include "VestrelAccounts/Custody/CustodyModels.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/ChartPeriod.h"
#include "VestrelCore/UI/ChartViewModel.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct VeslApiAccountsProtocol;

class PositionMultiChartViewModel : public ObservableObject {
public:
    using AssetTrendsProvider = Provider<PositionAssetTrendsRequestParameters, AssetTrendsResponse>;
    using PerformanceProvider = Provider<PositionPerformanceRequestParameters, PerformanceResponse>;

    /// On the app's accounts client (resolved once for all position charts) and the main queue.
    /// `currency`: the currency of the position's balances (its value's), for the selected
    /// point's label; none labels the bare number.
    PositionMultiChartViewModel(std::string custodyAccountId, std::string positionId,
                                std::optional<std::string> currency = std::nullopt);
    PositionMultiChartViewModel(std::string custodyAccountId, std::string positionId,
                                std::optional<std::string> currency,
                                std::shared_ptr<VeslApiAccountsProtocol> api, SchedulerPtr scheduler);
    ~PositionMultiChartViewModel() override;

    Published<std::shared_ptr<AssetTrendsProvider>> positionAssetTrendsProvider;
    Published<std::shared_ptr<PerformanceProvider>> positionPerformanceProvider;
    Published<ChartPeriod> selectedChartPeriod{this, ChartPeriod::yearToDate};
    /// Every assignment also sets `chartData` and, for an answer, asks for its performance.
    Published<std::optional<AssetTrendsResponse>> assetTrendsResponse{this, std::nullopt};
    Published<std::optional<PerformanceResponse>> performanceResponse{this, std::nullopt};
    Published<std::optional<std::vector<ChartPoint>>> chartData{this, std::nullopt};
    Published<bool> assetTrendsIsLoading{this, false};
    Published<bool> performanceIsLoading{this, false};

    const std::string custodyAccountId;
    const std::string positionId;
    const std::optional<std::string> currency;
    CancellableSet cancellables;

    PositionAssetTrendsRequestParameters assetTrendsRequestParameters() const;
    PositionPerformanceRequestParameters performanceRequestParameters() const;
    /// The performance failed while the trend did not.
    bool showPerformanceError() const;

    /// Empties the chart (so no performance is asked for it), then loads the selected period.
    void reloadAssetTrends();
    /// Empties the figures, then asks for them from the trend's start date.
    void loadPerformance();
    /// What the picker and the page swipes write: a new period reloads.
    void select(ChartPeriod period);

private:
    void bindAssetTrendsLoading();
    void bindPerformanceLoading();
    void bindAssetTrends();
    void bindPerformance();
    void applyAssetTrends();
};

struct PositionMultiChartView {
    std::string custodyAccountId;
    std::string positionId;
    std::optional<std::string> currency = std::nullopt;
    /// Makes the view model on first display; absent: one from the ids on the app's client.
    StateObjectFactory<PositionMultiChartViewModel> makeViewModel = nullptr;

    bool operator==(const PositionMultiChartView&) const = default;
    AnyView body(ViewContext& cx) const;

    static constexpr const char* identifier = "position_chart";
};

} // namespace hvk
