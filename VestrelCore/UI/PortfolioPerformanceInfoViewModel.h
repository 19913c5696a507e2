#pragma once
// `PortfolioPerformanceInfoViewModel`: loads the logged-in contract's profile parameters and
// explains from two of them how the bank computes portfolio performance figures (gross or net,
// money- or time-weighted). `FinanceManagementTypeViewModel`: the contract's financial-overview
// type as a published value.
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Loading/Provider.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

enum class PerformanceFiguresBasis { brutto, netto, nettoBeforeTaxes };
enum class PerformanceCalculationMethod { mwr, twr };

/// The case whose raw string is exactly `raw` ("BRUT", "NET", "NETVS"; "MWR", "TWR").
std::optional<PerformanceFiguresBasis> performanceFiguresBasis(const std::optional<std::string>& raw);
std::optional<PerformanceCalculationMethod> performanceCalculationMethod(const std::optional<std::string>& raw);

class PortfolioPerformanceInfoViewModel : public ObservableObject {
public:
    using ProfileProvider = Provider<Void, ContractResponse::ProfileParameters>;

    /// Loads through the profile client of the shared container, on the main queue.
    PortfolioPerformanceInfoViewModel();
    /// Loads with `processor`, delivering on `scheduler` (tests).
    PortfolioPerformanceInfoViewModel(ProfileProvider::Processor processor, SchedulerPtr scheduler);
    ~PortfolioPerformanceInfoViewModel() override;

    Published<std::shared_ptr<ProfileProvider>> profileProvider;
    Published<std::optional<ContractResponse::ProfileParameters>> profileParameters{this, std::nullopt};
    Published<bool> isLoading{this, false};
    CancellableSet cancellables;

    std::optional<PerformanceFiguresBasis> figuresBasis() const;
    std::optional<PerformanceCalculationMethod> calculationMethod() const;
    const std::string& infoText() const;

    /// GET "contract" of the shared profile client, mapped to its profile parameters.
    static AnyPublisher<ContractResponse::ProfileParameters, Error> loadProfileParameters(const Void&);

private:
    std::shared_ptr<PortfolioPerformanceInfoViewModel*> lifetime_;
};

class FinanceManagementTypeViewModel : public ObservableObject {
public:
    explicit FinanceManagementTypeViewModel(ContractResponse::FinancialOverviewType type)
        : financeManagementType(this, type) {}
    Published<ContractResponse::FinancialOverviewType> financeManagementType;
};

} // namespace hvk
