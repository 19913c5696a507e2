#pragma once
// `AdditionalAccountDetailsViewModel`: the account shown on the additional details screen and its
// conditions as the back-end reports them: interest rates (credit, then debit, then credit
// commissions) and withdrawal limits. The load starts with the view model.
#include "VestrelAccounts/Models/Account.h"
#include "VestrelAccounts/Models/AccountConditions.h"
#include "VestrelAccounts/Models/InterestRate.h"
#include "VestrelCore/Loading/Provider.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct VeslApiAccountsProtocol;

class AdditionalAccountDetailsViewModel : public ObservableObject {
public:
    using AccountConditionsProvider = Provider<std::string, AccountConditionsResponse>;

    /// Loads through the accounts client of the shared container, on the main queue.
    AdditionalAccountDetailsViewModel(Account account, bool ibanDepotCellPresent,
                                      bool isCustodyRetirementAccount);
    /// Loads through `api`, on `scheduler` (tests, galleries).
    AdditionalAccountDetailsViewModel(Account account, bool ibanDepotCellPresent,
                                      bool isCustodyRetirementAccount,
                                      std::shared_ptr<const VeslApiAccountsProtocol> api,
                                      SchedulerPtr scheduler);
    ~AdditionalAccountDetailsViewModel() override;

    std::shared_ptr<AccountConditionsProvider> accountConditionsProvider;
    Published<std::optional<std::vector<Limit>>> limits{this, std::nullopt};
    Published<std::optional<std::vector<InterestRate>>> interestRates{this, std::nullopt};
    Published<bool> isLoading{this, false};
    const Account account;
    /// Whether the IBAN or account number row is shown.
    const bool ibanDepotCellPresent;
    /// Custody and retirement custody accounts.
    const bool isCustodyRetirementAccount;
    const std::vector<InterestType> interestTypesOrder{InterestType::credit, InterestType::debit,
                                                       InterestType::creditCommission};
    CancellableSet cancellables;

    void observeConditions();
    /// Credit rates, then debit rates, then credit commissions, each in the given order; rates
    /// without a type are left out.
    std::vector<InterestRate> orderInterestRates(const std::vector<InterestRate>& rates) const;
    /// Loads the conditions of the account again (the error section's retry).
    void retry();
    /// The client and scheduler this view model loads with; the category picker it opens uses them too.
    const std::shared_ptr<const VeslApiAccountsProtocol>& accountsApi() const noexcept { return api_; }
    const SchedulerPtr& scheduler() const noexcept { return scheduler_; }

private:
    std::shared_ptr<const VeslApiAccountsProtocol> api_;
    SchedulerPtr scheduler_;
    std::shared_ptr<AdditionalAccountDetailsViewModel*> lifetime_;
};

/// The still-available value of a limit: empty without an available amount; the amount; or the
/// amount and "until <date>".
std::string availableText(const Limit& limit);
/// The withdrawal-limit value: the amount text, a space and the frequency; empty when either is absent.
std::string withdrawalLimitText(const Limit& limit);

} // namespace hvk
