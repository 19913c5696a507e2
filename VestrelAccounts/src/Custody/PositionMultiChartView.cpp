/*
 * Loads and shows the charts of one custody position in two dependent steps. The asset trends for
 * the chosen period come first; storing their response fills the chart data and starts the
 * performance request, which takes its start date from them. A new period or a retry begins again
 * with the trends. Subscriptions copy the providers' outputs and loading flags into the view
 * model, and the view builds its chart block from these fields and from the providers' error
 * state. The view itself starts the first load when it appears.
 */
#include "VestrelAccounts/Custody/PositionMultiChartView.h"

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

using PositionChartModel = PositionMultiChartViewModel;
using custodycharts::chartConfiguration;
using custodycharts::noClient;
using custodycharts::sharedClient;

// Passes a null api, which makes each request look up the shared client.
PositionChartModel::PositionMultiChartViewModel(std::string custodyAccountId, std::string positionId,
                                                std::optional<std::string> currency)
    : PositionMultiChartViewModel(std::move(custodyAccountId), std::move(positionId), std::move(currency),
                                  nullptr, MainQueue::scheduler()) {}

PositionChartModel::PositionMultiChartViewModel(std::string custodyAccountId, std::string positionId,
                                                std::optional<std::string> currency,
                                                std::shared_ptr<VeslApiAccountsProtocol> api,
                                                SchedulerPtr scheduler)
    : positionAssetTrendsProvider(this, std::make_shared<AssetTrendsProvider>(
                                            chartConfiguration<AssetTrendsProvider>(scheduler),
                                            [api](const PositionAssetTrendsRequestParameters& parameters) {
                                                // Resolved when a request runs, not at construction:
                                                // a given api wins, then the shared client. If there
                                                // is none either, the result of noClient stands in,
                                                // so a null client is never called.
                                                auto client = api ? api : sharedClient();
                                                return client ? client->getPositionAssetTrends(parameters)
                                                              : noClient<AssetTrendsResponse>();
                                            }))
    , positionPerformanceProvider(this, std::make_shared<PerformanceProvider>(
                                            chartConfiguration<PerformanceProvider>(scheduler),
                                            [api](const PositionPerformanceRequestParameters& parameters) {
                                                auto client = api ? api : sharedClient();
                                                return client ? client->getPositionPerformance(parameters)
                                                              : noClient<PerformanceResponse>();
                                            }))
    , custodyAccountId(std::move(custodyAccountId))
    , positionId(std::move(positionId))
    , currency(std::move(currency)) {
    // Attached before the bindings, so that even the first response they store goes through
    // applyAssetTrends.
    assetTrendsResponse.setDidSet([this](const std::optional<AssetTrendsResponse>&) { applyAssetTrends(); });
    bindAssetTrendsLoading();
    bindPerformanceLoading();
    bindAssetTrends();
    bindPerformance();
}

PositionChartModel::~PositionMultiChartViewModel() {
    // Ends the subscriptions while the fields their handlers write to still exist.
    cancellables.clear();
}

PositionAssetTrendsRequestParameters PositionChartModel::assetTrendsRequestParameters() const {
    return {custodyAccountId, positionId, custodycharts::duration(selectedChartPeriod.value())};
}

// The start date comes from the trends response, so the performance request starts where the
// trends do; without a response it stays empty. applyAssetTrends calls loadPerformance only once a
// response is stored.
PositionPerformanceRequestParameters PositionChartModel::performanceRequestParameters() const {
    std::optional<Date> startDate;
    if (const auto& response = assetTrendsResponse.value())
        startDate = response->startDate;
    return {custodyAccountId, positionId, custodycharts::duration(selectedChartPeriod.value()), startDate};
}

// A failure of the trends takes precedence: if both providers have failed, this is false and only
// the trends failure is reported.
bool PositionChartModel::showPerformanceError() const {
    return positionPerformanceProvider.value()->hasError.value() &&
           !positionAssetTrendsProvider.value()->hasError.value();
}

void PositionChartModel::reloadAssetTrends() {
    // Emptying the response runs applyAssetTrends through the didSet handler, so the old chart
    // data goes too. The old performance response stays until loadPerformance clears it.
    assetTrendsResponse = std::nullopt;
    assetTrendsIsLoading = true; // as with the performance: no empty page before the spinner
    positionAssetTrendsProvider.value()->input = std::optional(assetTrendsRequestParameters());
}

void PositionChartModel::loadPerformance() {
    performanceResponse = std::nullopt;
    // The provider takes the new input on a later turn of the queue: flagged now, the block keeps
    // its spinner from the trend's answer on instead of showing the chart for a moment between.
    performanceIsLoading = true;
    // The parameters are read from the fields at this moment, so the trends response has to be
    // stored already.
    positionPerformanceProvider.value()->input = std::optional(performanceRequestParameters());
}

void PositionChartModel::select(ChartPeriod period) {
    // Choosing the period already shown keeps the loaded chart. A retry has to load the same
    // period again and therefore calls reloadAssetTrends directly.
    if (period == selectedChartPeriod.value())
        return;
    // Set before the reload, because the request reads its period from this field.
    selectedChartPeriod = period;
    reloadAssetTrends();
}

// Runs after assetTrendsResponse is set. An empty response clears the chart and starts nothing, so
// the reset in reloadAssetTrends sends no performance request.
void PositionChartModel::applyAssetTrends() {
    const auto& response = assetTrendsResponse.value();
    chartData = response ? std::optional(custodycharts::chartPoints(*response)) : std::nullopt;
    if (response)
        loadPerformance();
}

void PositionChartModel::bindAssetTrendsLoading() {
    positionAssetTrendsProvider.value()
        ->isLoading.publisher()
        .sink([this, alive = lifetime()](bool loading) {
            // `alive` is tested before `this` is touched, so a value delivered after the model's
            // lifetime has ended is dropped. The other three bindings keep the same guard.
            if (!alive.expired())
                assetTrendsIsLoading = loading;
        })
        .store(cancellables);
}

void PositionChartModel::bindPerformanceLoading() {
    positionPerformanceProvider.value()
        ->isLoading.publisher()
        .sink([this, alive = lifetime()](bool loading) {
            if (!alive.expired())
                performanceIsLoading = loading;
        })
        .store(cancellables);
}

void PositionChartModel::bindAssetTrends() {
    positionAssetTrendsProvider.value()
        ->output.publisher()
        .sink([this, alive = lifetime()](const std::optional<AssetTrendsResponse>& response) {
            // This assignment links the two steps: it triggers applyAssetTrends, which requests
            // the performance if there is a response.
            if (!alive.expired())
                assetTrendsResponse = response;
        })
        .store(cancellables);
}

void PositionChartModel::bindPerformance() {
    positionPerformanceProvider.value()
        ->output.publisher()
        .sink([this, alive = lifetime()](const std::optional<PerformanceResponse>& response) {
            if (!alive.expired())
                performanceResponse = response;
        })
        .store(cancellables);
}

namespace {
// The balances are in the valuation's currency: the performance names it when the creator did not.
std::optional<std::string> shownCurrency(const PositionChartModel& model) {
    if (model.currency)
        return model.currency;
    if (const auto& response = model.performanceResponse.value())
        return response->valuation.currency;
    // With no currency from the creator, the result is empty until the performance arrives, and
    // again whenever loadPerformance clears it.
    return std::nullopt;
}
} // namespace

AnyView PositionMultiChartView::body(ViewContext& cx) const {
    auto model = cx.stateObject([this] {
        return makeViewModel ? makeViewModel()
                             : std::make_shared<PositionChartModel>(custodyAccountId, positionId, currency);
    });
    auto trends = model->positionAssetTrendsProvider.value();
    auto performance = model->positionPerformanceProvider.value();
    // Both providers are observed besides the model, because their hasError is read directly and
    // has no copy among the model's fields.
    cx.observedObject(trends);
    cx.observedObject(performance);
    // The closures below hold the model weakly, so they do not keep it alive. Once it is gone, the
    // period reads as yearToDate and choices or retries do nothing.
    std::weak_ptr<PositionChartModel> weak = model;
    Binding<ChartPeriod> period(
        [weak] {
            auto self = weak.lock();
            return self ? self->selectedChartPeriod.value() : ChartPeriod::yearToDate;
        },
        [weak](ChartPeriod chosen) {
            if (auto self = weak.lock())
                self->select(chosen);
        });
    // Loading covers both steps, so the spinner does not stop between trends and performance.
    // chartData is a pointer into the model, not a copy, and is good only while the model lives;
    // the local `model` holds it during this call.
    custodycharts::AssetMultiChartBlock block{
        .selectedChartPeriod = period,
        .isLoading = model->assetTrendsIsLoading.value() || model->performanceIsLoading.value(),
        .chartData = &model->chartData.value(),
        .assetTrendsFailed = trends->hasError.value(),
        .assetTrendsResponse = model->assetTrendsResponse.value(),
        .performanceResponse = model->performanceResponse.value(),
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
        auto loader = self->positionAssetTrendsProvider.value();
        // Appearing again must not repeat a finished load, and after a failure the next attempt is
        // left to the retry action. A load therefore starts only with neither output nor error.
        if (!loader->output.value() && !loader->hasError.value())
            self->reloadAssetTrends();
    });
}

} // namespace hvk
