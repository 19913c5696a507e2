#pragma once
// `CustodyAccountMultiChartView`: the value of a custody account over a chosen period, from the
// asset-trend call, with the period picker under the chart.
#include "VestrelCore/Models/ChartPeriod.h"
#include "VestrelCore/UI/ChartViewModel.h"
#include "dispatch/Scheduler.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include "ui/StateObjectFactory.h"

namespace hvk {

struct VeslApiAccountsProtocol;
struct AssetTrendsResponse;

class CustodyAccountMultiChartViewModel : public ObservableObject {
public:
    /// With the accounts client of the container (asked when a trend loads) and the main queue.
    explicit CustodyAccountMultiChartViewModel(std::string accountId);
    CustodyAccountMultiChartViewModel(std::string accountId, std::shared_ptr<VeslApiAccountsProtocol> api,
                                      SchedulerPtr scheduler);

    const std::string accountId;
    /// Changing it loads the trend of the new period.
    Published<ChartPeriod> selectedPeriod{this, ChartPeriod::yearToDate};
    /// The chart of the selected period; a new one for every period.
    Published<std::shared_ptr<ChartViewModel>> chart{this, nullptr};

    void select(ChartPeriod period);
    /// The points of an asset-trend answer, in its order.
    static std::vector<ChartPoint> chartPoints(const AssetTrendsResponse& response);

private:
    std::shared_ptr<ChartViewModel> makeChart(ChartPeriod period) const;

    std::shared_ptr<VeslApiAccountsProtocol> api_;
    SchedulerPtr scheduler_;
};

struct CustodyAccountMultiChartView {
    std::string accountId;
    /// Makes the view model on first display; absent: one from `accountId` on the app's client.
    StateObjectFactory<CustodyAccountMultiChartViewModel> makeViewModel = nullptr;

    bool operator==(const CustodyAccountMultiChartView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
