#include "VestrelAccounts/Custody/CustodyAccountMultiChartView.h"

#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelAccounts/Custody/CustodyModels.h"
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Networking/APIError.h"
#include "di/Container.h"
#include "reactive/Sources.h"
#include "VestrelCore/UI/ChartView.h"
#include "dispatch/MainQueue.h"
#include "ui/Views.h"

#include <limits>
#include <utility>

namespace hvk {

namespace {

AssetTrendsRequest::Duration duration(ChartPeriod period) {
    switch (period) {
    case ChartPeriod::yearToDate:
        return AssetTrendsRequest::Duration::yearToDate;
    case ChartPeriod::oneMonth:
        return AssetTrendsRequest::Duration::oneMonth;
    case ChartPeriod::threeMonths:
        return AssetTrendsRequest::Duration::threeMonths;
    case ChartPeriod::oneYear:
        return AssetTrendsRequest::Duration::oneYear;
    case ChartPeriod::maximum:
        return AssetTrendsRequest::Duration::max;
    }
    return AssetTrendsRequest::Duration::yearToDate;
}

} // namespace

CustodyAccountMultiChartViewModel::CustodyAccountMultiChartViewModel(std::string accountId)
    : CustodyAccountMultiChartViewModel(std::move(accountId), nullptr, MainQueue::scheduler()) {}

CustodyAccountMultiChartViewModel::CustodyAccountMultiChartViewModel(std::string accountId,
                                                                     std::shared_ptr<VeslApiAccountsProtocol> api,
                                                                     SchedulerPtr scheduler)
    : accountId(std::move(accountId))
    , api_(std::move(api))
    , scheduler_(std::move(scheduler)) {
    chart = makeChart(selectedPeriod.value());
}

std::vector<ChartPoint> CustodyAccountMultiChartViewModel::chartPoints(const AssetTrendsResponse& response) {
    std::vector<ChartPoint> points;
    points.reserve(response.timeSeries.size());
    for (const auto& entry : response.timeSeries)
        points.push_back({entry.date, entry.balance});
    return points;
}

std::shared_ptr<ChartViewModel> CustodyAccountMultiChartViewModel::makeChart(ChartPeriod period) const {
    ChartViewModel::PointsProvider::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = scheduler_;
    auto provider = std::make_shared<ChartViewModel::PointsProvider>(
        configuration, [api = api_, id = accountId, wanted = duration(period)](const Void&) {
            // Without a client of its own the chart asks the app's, when it loads; a process
            // without one shows the chart's error instead of stopping.
            auto client = api ? api : Container::shared().optional<VeslApiAccountsProtocol>();
            if (!client)
                return Fail<std::vector<ChartPoint>>(Error(APIError::timeout()));
            return client->getCustodyAccountAssetTrends(id, wanted).map(&CustodyAccountMultiChartViewModel::chartPoints);
        });
    auto chartModel =
        std::make_shared<ChartViewModel>(provider, false, period, Binding<std::optional<Decimal>>::constant(std::nullopt));
    // Each period's chart loads its trend at once; the chart view only retries.
    provider->loadIfNeeded();
    return chartModel;
}

void CustodyAccountMultiChartViewModel::select(ChartPeriod period) {
    if (period == selectedPeriod.value())
        return;
    selectedPeriod = period;
    chart = makeChart(period);
}

AnyView CustodyAccountMultiChartView::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject([this] {
        return makeViewModel ? makeViewModel() : std::make_shared<CustodyAccountMultiChartViewModel>(accountId);
    });
    std::weak_ptr<CustodyAccountMultiChartViewModel> weak = viewModel;
    Binding<ChartPeriod> period([weak] { auto model = weak.lock(); return model ? model->selectedPeriod.value() : ChartPeriod::yearToDate; },
                                [weak](ChartPeriod chosen) {
                                    if (auto model = weak.lock())
                                        model->select(chosen);
                                });
    std::vector<PickerItem<ChartPeriod>> periods;
    for (auto candidate : allChartPeriods)
        periods.push_back({candidate, std::string(json::RawValues<ChartPeriod>::cases[static_cast<std::size_t>(candidate)].second)});
    // A new chart for every period, so that the chart view takes the new model. The block takes
    // the row's width, so that the chart measures the room it has (its axis labels inside it)
    // instead of growing from what it drew before; the picker spreads its periods across it.
    const auto fullWidth = FrameSpec{.maxWidth = std::numeric_limits<double>::infinity()};
    return VStack({.spacing = 12},
                  {AnyView(ChartView(viewModel->chart.value(), period)).id(accountId + "|" + periods[static_cast<std::size_t>(viewModel->selectedPeriod.value())].label),
                   Picker("", period, periods)
                       .pickerStyle(PickerStyle::segmented)
                       .frame(fullWidth)
                       .accessibilityIdentifier("custody_chart_period")})
        .frame(fullWidth)
        .accessibilityIdentifier("custody_account_chart");
}

} // namespace hvk
