#pragma once
// `CustodyAccountMultiChartView`: the chart block of a custody account: the period picker, a page
// per period with the account's asset trend, the summary of trend and performance figures, and
// the performance error cell. The performance is asked for after each trend, from its start date.
// A reload empties the chart and the figures first, so that a failed reload shows its error
// instead of the chart of the period before.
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

class CustodyAccountMultiChartViewModel : public ObservableObject {
public:
    using AssetTrendsProvider = Provider<CustodyAccountAssetTrendsRequestParameters, AssetTrendsResponse>;
    using PerformanceProvider =
        Provider<AccountPerformanceRequestParameters, CustodyAccountPerformanceResponse>;

    /// On the app's accounts client (resolved once for all custody charts) and the main queue.
    /// `currency`: the account's currency, for the selected point's label; none labels the
    /// bare number.
    explicit CustodyAccountMultiChartViewModel(std::string custodyAccountId,
                                               std::optional<std::string> currency = std::nullopt);
    CustodyAccountMultiChartViewModel(std::string custodyAccountId, std::optional<std::string> currency,
                                      std::shared_ptr<VeslApiAccountsProtocol> api, SchedulerPtr scheduler);
    ~CustodyAccountMultiChartViewModel() override;

    Published<std::shared_ptr<AssetTrendsProvider>> custodyAccountAssetTrendsProvider;
    Published<std::shared_ptr<PerformanceProvider>> custodyAccountPerformanceProvider;
    Published<ChartPeriod> selectedChartPeriod{this, ChartPeriod::yearToDate};
    /// Every assignment also sets `chartData` and, for an answer, asks for its performance.
    Published<std::optional<AssetTrendsResponse>> assetTrendsResponse{this, std::nullopt};
    Published<std::optional<CustodyAccountPerformanceResponse>> performanceResponse{this, std::nullopt};
    Published<std::optional<std::vector<ChartPoint>>> chartData{this, std::nullopt};
    Published<bool> assetTrendsIsLoading{this, false};
    Published<bool> performanceIsLoading{this, false};

    const std::string custodyAccountId;
    const std::optional<std::string> currency;
    CancellableSet cancellables;

    CustodyAccountAssetTrendsRequestParameters assetTrendsRequestParameters() const;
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

struct CustodyAccountMultiChartView {
    std::string accountId;
    std::optional<std::string> currency = std::nullopt;
    /// Makes the view model on first display; absent: one from `accountId` on the app's client.
    StateObjectFactory<CustodyAccountMultiChartViewModel> makeViewModel = nullptr;

    bool operator==(const CustodyAccountMultiChartView&) const = default;
    AnyView body(ViewContext& cx) const;

    static constexpr const char* identifier = "custody_account_chart";
};

} // namespace hvk
