#pragma once
// `AssetsViewModel`: the state of the financial overview: the accounts answer and the time
// deposits from one combined-assets load, grouped into owner sections; follows category changes.
#include "VestrelAccounts/Models/Account.h"
#include "VestrelAccounts/Models/CombinedAssets.h"
#include "VestrelAccounts/Models/TimeDeposit.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/CardProtocol.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct VeslApiAccountsProtocol;

class AssetsViewModel : public ObservableObject {
public:
    /// Input: reload (true bypasses cached answers).
    using AssetsProvider = Provider<bool, CombinedAssetsResponse>;
    using Cards = std::vector<std::shared_ptr<const CardProtocol>>;
    /// The customer's cards from the cards module's data route; input: reload.
    using CardsProvider = Provider<bool, Cards>;

    /// With the accounts client of the container and the main queue.
    AssetsViewModel();
    AssetsViewModel(std::shared_ptr<VeslApiAccountsProtocol> api, SchedulerPtr scheduler);

    /// What the overview asks the combined-assets call to reload: time deposits, accounts and
    /// the accounts at other banks.
    static const std::vector<FinancialAssetsReloads>& assetsReloads();

    const std::shared_ptr<AssetsProvider> combinedAssetsProvider;
    Published<std::vector<Account>> accounts{this, {}};
    Published<std::vector<TimeDeposit>> timeDeposits{this, {}};
    Published<bool> assetsAreLoading{this, false};
    Published<std::optional<Error>> combinedAssetsError{this, std::nullopt};
    /// Loaded only with the advanced overview, whose account details show the cards.
    const std::shared_ptr<CardsProvider> cardsProvider;
    Published<Cards> cards{this, {}};
    Published<bool> cardsAreLoading{this, false};
    Published<std::optional<Error>> cardsError{this, std::nullopt};

    /// One owner's accounts, in the order of the answer.
    struct OwnerGroup {
        std::string accountOwnerId;
        std::string accountOwnerName;
        std::vector<Account> accounts;
    };
    /// The accounts grouped by owner, owners in the order of their first account.
    std::vector<OwnerGroup> ownerGroups() const;
    /// The owner's active cards that are neither blocked nor credit cards, and the blocked ones
    /// that are not credit cards, in the order of the cards answer.
    std::pair<Cards, Cards> ownerCards(const OwnerGroup& group) const;
    /// The time deposit an account row of a time deposit summary opens; none: the account details.
    std::optional<TimeDeposit> timeDeposit(const Account& account) const;

    /// On appear: loads unless there is an answer or an error already.
    void loadData();
    /// Pull to refresh, retry and a category change: loads again, bypassing cached answers.
    void reloadData();

    CancellableSet cancellables;

    ~AssetsViewModel() override;

private:
    std::shared_ptr<AssetsViewModel*> lifetime_;
};

} // namespace hvk
