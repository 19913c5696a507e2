#pragma once
// `SingleCreditOverviewViewModel`: one credit position; for a mortgage it loads, once, the
// mortgage's positions with their tranches. A failed load raises `showMortgagePositionsError`.
#include "VestrelAccounts/Credits/CreditModels.h"
#include "VestrelAccounts/Credits/CreditsLoading.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelCore/Loading/Provider.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class SingleCreditOverviewViewModel : public ObservableObject {
public:
    using MortgagePositionsWithTranchesProvider =
        Provider<MortgagePositionsWithTranchesParameters, MortgagePositionsWithTranchesResponse>;

    /// For a mortgage the load has started when this returns.
    SingleCreditOverviewViewModel(BaseCredit baseCreditInfo, std::string accountOwnerId,
                                  std::optional<std::vector<Account>> accounts,
                                  CreditsLoading loading = CreditsLoading::live());
    ~SingleCreditOverviewViewModel() override;

    Published<BaseCredit> baseCreditInfo;
    Published<std::string> accountOwnerId;
    Published<std::optional<std::vector<Account>>> accounts;
    Published<bool> isLoading{this, false};
    Published<bool> showMortgagePositionsError{this, false};
    /// The loaded positions, in answer order.
    Published<std::vector<MortgagePositionWithTranches>> mortgagePositionsWithTranches{this, {}};
    CancellableSet cancellables;
    std::shared_ptr<MortgagePositionsWithTranchesProvider> mortgagePositionsWithTranchesProvider;
    /// What the details opened from the rows load with.
    const CreditsLoading loading;

    MortgagePositionsWithTranchesParameters mortgagePositionsWithTranchesParameters() const;
    bool isMortgage() const;

private:
    void loadMortgagePositionsWithTranches();
    void observeMortgagePositionsWithTranches();
    void observeMortgagePositionsError();

    std::shared_ptr<SingleCreditOverviewViewModel*> lifetime_;
};

} // namespace hvk
