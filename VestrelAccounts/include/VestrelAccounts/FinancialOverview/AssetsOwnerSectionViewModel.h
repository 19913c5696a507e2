#pragma once
// `AssetsOwnerSectionViewModel`: what one owner section of the financial overview holds: the
// owner's accounts and time deposits, the customer's cards and the finance-manager links.
#include "VestrelAccounts/Models/Account.h"
#include "VestrelAccounts/Models/TimeDeposit.h"
#include "VestrelCore/Models/CardProtocol.h"
#include "VestrelCore/Models/ContovistaAccountsResponse.h"
#include "foundation/Error.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class AssetsOwnerSectionViewModel : public ObservableObject {
public:
    using Cards = std::vector<std::shared_ptr<const CardProtocol>>;

    std::vector<ContovistaAccount> contovistaAccounts;
    bool contovistaAccountsHasError = false;
    /// Active cards that are neither blocked nor credit cards.
    Cards activeNonBlockedNonCreditCards;
    /// Blocked cards that are not credit cards.
    Cards blockedNonCreditCards;
    bool cardsAreLoading = false;
    std::optional<Error> cardsError;
    std::function<void()> cardsRetryAction;
    std::function<void()> onCardUpdate;
    std::vector<Account> accounts;
    std::vector<TimeDeposit> timeDeposits;

    /// The account id of every card of `activeNonBlockedNonCreditCards`, then of every card of
    /// `blockedNonCreditCards`, one per card; computed on each read.
    std::vector<std::string> debitCardAccountIds() const;
};

} // namespace hvk
