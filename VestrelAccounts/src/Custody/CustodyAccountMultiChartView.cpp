#include "VestrelAccounts/Custody/CustodyAccountMultiChartView.h"

#include "AssetMultiChartBlock.h"
#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Networking/APIError.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

using CustodyChartModel = CustodyAccountMultiChartViewModel;
using custodycharts::chartConfiguration;
using custodycharts::noClient;
using custodycharts::sharedClient;

CustodyChartModel::CustodyAccountMultiChartViewModel(std::string custodyAccountId,
                                                     std::optional<std::string> currency)
    : CustodyAccountMultiChartViewModel(std::move(custodyAccountId), std::move(currency), nullptr,
                                        MainQueue::scheduler()) {}

CustodyChartModel::CustodyAccountMultiChartViewModel(std::string custodyAccountId,
                                                     std::optional<std::string> currency,
                                                     std::shared_ptr<VeslApiAccountsProtocol> api,
                                                     SchedulerPtr scheduler)
    : custodyAccountAssetTrendsProvider(
          this, std::make_shared<AssetTrendsProvider>(
                    chartConfiguration<AssetTrendsProvider>(scheduler),
                    [api](const CustodyAccountAssetTrendsRequestParameters& parameters) {
                        auto client = api ? api : sharedClient();
                        return client ? client->getCustodyAccountAssetTrends(parameters.accountId,
                                                                             parameters.duration)
                                      : noClient<AssetTrendsResponse>();
                    }))
    , custodyAccountPerformanceProvider(
          this, std::make_shared<PerformanceProvider>(
                    chartConfiguration<PerformanceProvider>(scheduler),
                    [api](const AccountPerformanceRequestParameters& parameters) {
                        auto client = api ? api : sharedClient();
                        return client ? client->getCustodyAccountPerformance(parameters)
                                      : noClient<CustodyAccountPerformanceResponse>();
                    }))
    , custodyAccountId(std::move(custodyAccountId))
    , currency(std::move(currency)) {
    assetTrendsResponse.setDidSet([this](const std::optional<AssetTrendsResponse>&) { applyAssetTrends(); });
    bindAssetTrendsLoading();
    bindPerformanceLoading();
    bindAssetTrends();
    bindPerformance();
}

CustodyChartModel::~CustodyAccountMultiChartViewModel() {
    cancellables.clear();
}

CustodyAccountAssetTrendsRequestParameters CustodyChartModel::assetTrendsRequestParameters() const {
    return {custodyAccountId, custodycharts::duration(selectedChartPeriod.value())};
}

bool CustodyChartModel::showPerformanceError() const {
    return custodyAccountPerformanceProvider.value()->hasError.value() &&
           !custodyAccountAssetTrendsProvider.value()->hasError.value();
}

void CustodyChartModel::reloadAssetTrends() {
    assetTrendsResponse = std::nullopt;
    assetTrendsIsLoading = true; // as with the performance: no empty page before the spinner
    custodyAccountAssetTrendsProvider.value()->input = std::optional(assetTrendsRequestParameters());
}

void CustodyChartModel::loadPerformance() {
    performanceResponse = std::nullopt;
    // The provider takes the new input on a later turn of the queue: flagged now, the block keeps
    // its spinner from the trend's answer on instead of showing the chart for a moment between.
    performanceIsLoading = true;
    std::optional<Date> startDate;
    if (const auto& response = assetTrendsResponse.value())
        startDate = response->startDate;
    custodyAccountPerformanceProvider.value()->input = std::optional(AccountPerformanceRequestParameters{
        custodyAccountId, custodycharts::duration(selectedChartPeriod.value()), startDate});
}

void CustodyChartModel::select(ChartPeriod period) {
    if (period == selectedChartPeriod.value())
        return;
    selectedChartPeriod = period;
    reloadAssetTrends();
}

void CustodyChartModel::applyAssetTrends() {
    const auto& response = assetTrendsResponse.value();
    chartData = response ? std::optional(custodycharts::chartPoints(*response)) : std::nullopt;
    if (response)
        loadPerformance();
}

void CustodyChartModel::bindAssetTrendsLoading() {
    custodyAccountAssetTrendsProvider.value()
        ->isLoading.publisher()
        .sink([this, alive = lifetime()](bool loading) {
            if (!alive.expired())
                assetTrendsIsLoading = loading;
        })
        .store(cancellables);
}

void CustodyChartModel::bindPerformanceLoading() {
    custodyAccountPerformanceProvider.value()
        ->isLoading.publisher()
        .sink([this, alive = lifetime()](bool loading) {
            if (!alive.expired())
                performanceIsLoading = loading;
        })
        .store(cancellables);
}

void CustodyChartModel::bindAssetTrends() {
    custodyAccountAssetTrendsProvider.value()
        ->output.publisher()
        .sink([this, alive = lifetime()](const std::optional<AssetTrendsResponse>& response) {
            if (!alive.expired())
                assetTrendsResponse = response;
        })
        .store(cancellables);
}

void CustodyChartModel::bindPerformance() {
    custodyAccountPerformanceProvider.value()
        ->output.publisher()
        .sink([this, alive = lifetime()](const std::optional<CustodyAccountPerformanceResponse>& response) {
            if (!alive.expired())
                performanceResponse = response;
        })
        .store(cancellables);
}

namespace {
// The balances are in the valuation's currency: the performance names it when the creator did not.
std::optional<std::string> shownCurrency(const CustodyChartModel& model) {
    if (model.currency)
        return model.currency;
    if (const auto& response = model.performanceResponse.value())
        return response->newPerformance.valuation.currency;
    return std::nullopt;
}
} // namespace

AnyView CustodyAccountMultiChartView::body(ViewContext& cx) const {
    auto model = cx.stateObject([this] {
        return makeViewModel ? makeViewModel() : std::make_shared<CustodyChartModel>(accountId, currency);
    });
    auto trends = model->custodyAccountAssetTrendsProvider.value();
    auto performance = model->custodyAccountPerformanceProvider.value();
    cx.observedObject(trends);
    cx.observedObject(performance);
    std::weak_ptr<CustodyChartModel> weak = model;
    Binding<ChartPeriod> period(
        [weak] {
            auto self = weak.lock();
            return self ? self->selectedChartPeriod.value() : ChartPeriod::yearToDate;
        },
        [weak](ChartPeriod chosen) {
            if (auto self = weak.lock())
                self->select(chosen);
        });
    std::optional<PerformanceResponse> figures;
    if (const auto& response = model->performanceResponse.value())
        figures = response->newPerformance;
    custodycharts::AssetMultiChartBlock block{
        .selectedChartPeriod = period,
        .isLoading = model->assetTrendsIsLoading.value() || model->performanceIsLoading.value(),
        .chartData = &model->chartData.value(),
        .assetTrendsFailed = trends->hasError.value(),
        .assetTrendsResponse = model->assetTrendsResponse.value(),
        .performanceResponse = figures,
        .showPerformanceError = model->showPerformanceError(),
        .retry =
            [weak] {
                if (auto self = weak.lock())
                    self->reloadAssetTrends();
            },
        .currency = shownCurrency(*model),
        .scheduler = nullptr,
        .identifier = identifier,
    };
    return custodycharts::assetMultiChartBlock(block).onAppear([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        auto loader = self->custodyAccountAssetTrendsProvider.value();
        if (!loader->output.value() && !loader->hasError.value())
            self->reloadAssetTrends();
    });
}

} // namespace hvk
