/*
 * Loads the contract's profile parameters through a `Provider` and picks an explanatory text from
 * two raw strings in them. The constructor wires the provider's output and loading state into
 * published fields. The getters cache nothing: each call reads the strings from
 * `profileParameters` again, and `infoText` needs both to be recognised, else it gives the general
 * text.
 */
#include "VestrelCore/UI/PortfolioPerformanceInfoViewModel.h"

#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "dispatch/MainQueue.h"

namespace hvk {

// The comparison is case-sensitive: "NET" gives `netto`, while "net" or an unknown string gives
// none, just like an absent one.
std::optional<PerformanceFiguresBasis> performanceFiguresBasis(const std::optional<std::string>& raw) {
    if (!raw)
        return std::nullopt;
    if (*raw == "BRUT")
        return PerformanceFiguresBasis::brutto;
    if (*raw == "NET")
        return PerformanceFiguresBasis::netto;
    if (*raw == "NETVS")
        return PerformanceFiguresBasis::nettoBeforeTaxes;
    return std::nullopt;
}

std::optional<PerformanceCalculationMethod> performanceCalculationMethod(const std::optional<std::string>& raw) {
    if (!raw)
        return std::nullopt;
    if (*raw == "MWR")
        return PerformanceCalculationMethod::mwr;
    if (*raw == "TWR")
        return PerformanceCalculationMethod::twr;
    return std::nullopt;
}

// The unused `Void` parameter makes the signature fit the provider's `Processor`.
AnyPublisher<ContractResponse::ProfileParameters, Error>
PortfolioPerformanceInfoViewModel::loadProfileParameters(const Void&) {
    auto api = profileApi(); // resolved once for all instances
    // Without a profile client the load still ends, with a timeout error, so subscribers get an
    // ordinary failure.
    if (!api)
        return Fail<ContractResponse::ProfileParameters>(Error(APIError::timeout()));
    return api->getContract().map([](const ContractResponse& contract) { return contract.profileParameters; });
}

PortfolioPerformanceInfoViewModel::PortfolioPerformanceInfoViewModel()
    : PortfolioPerformanceInfoViewModel(&PortfolioPerformanceInfoViewModel::loadProfileParameters,
                                        MainQueue::scheduler()) {}

// `profileProvider` starts as null and is set in the body, before anything subscribes to it.
// `lifetime_` holds a pointer to this object and is owned by it alone, so it expires with the
// object.
PortfolioPerformanceInfoViewModel::PortfolioPerformanceInfoViewModel(ProfileProvider::Processor processor,
                                                                     SchedulerPtr scheduler)
    : profileProvider(this, nullptr)
    , lifetime_(std::make_shared<PortfolioPerformanceInfoViewModel*>(this)) {
    ProfileProvider::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    // With no delay, debounce or retry, the first failure is final for that load.
    configuration.retries = 0;
    configuration.scheduler = scheduler;
    profileProvider = std::make_shared<ProfileProvider>(configuration, std::move(processor));

    // The callbacks hold only this weak token, not `this`: once the object is destroyed, `lock`
    // returns null and a late value is ignored.
    std::weak_ptr<PortfolioPerformanceInfoViewModel*> weak = lifetime_;
    const auto& provider = *profileProvider.value();
    provider.output.publisher()
        .sink([weak](const std::optional<ContractResponse::ProfileParameters>& output) {
            auto self = weak.lock();
            if (self && output) // an absent output keeps what was loaded
                (*self)->profileParameters = output;
        })
        .store(cancellables);
    provider.isLoading.publisher()
        .receiveOn(scheduler)
        .sink([weak](bool loading) {
            if (auto self = weak.lock())
                (*self)->isLoading = loading;
        })
        .store(cancellables);
}

PortfolioPerformanceInfoViewModel::~PortfolioPerformanceInfoViewModel() {
    // Drops the subscriptions while all members still exist, so no callback meets a partly
    // destroyed object.
    cancellables.clear();
}

std::optional<PerformanceFiguresBasis> PortfolioPerformanceInfoViewModel::figuresBasis() const {
    const auto& parameters = profileParameters.value();
    return parameters ? performanceFiguresBasis(parameters->perfNetbrut) : std::nullopt;
}

std::optional<PerformanceCalculationMethod> PortfolioPerformanceInfoViewModel::calculationMethod() const {
    const auto& parameters = profileParameters.value();
    return parameters ? performanceCalculationMethod(parameters->perfMwrtwr) : std::nullopt;
}

// "NET" with "TWR" gives the netto text for time-weighted figures; "NET" with a missing or unknown
// method gives the general text, as does the time before parameters have loaded.
const std::string& PortfolioPerformanceInfoViewModel::infoText() const {
    auto basis = figuresBasis();
    auto method = calculationMethod();
    if (!basis || !method)
        return L10n::trading_info_portfolio_performance();
    const bool mwr = *method == PerformanceCalculationMethod::mwr;
    switch (*basis) {
    case PerformanceFiguresBasis::brutto:
        return mwr ? L10n::trading_info_all_performance_key_figures_are_brutto_mwr()
                   : L10n::trading_info_all_performance_key_figures_are_brutto_twr();
    case PerformanceFiguresBasis::netto:
        return mwr ? L10n::trading_info_all_performance_key_figures_are_netto_mwr()
                   : L10n::trading_info_all_performance_key_figures_are_netto_twr();
    case PerformanceFiguresBasis::nettoBeforeTaxes:
        return mwr ? L10n::trading_info_all_performance_key_figures_are_net_before_taxes_mwr()
                   : L10n::trading_info_all_performance_key_figures_are_netto_before_taxes_twr();
    }
    // The switch returns for each enumerator; this covers a value outside the enum and gives every
    // path a return.
    return L10n::trading_info_portfolio_performance();
}

} // namespace hvk
