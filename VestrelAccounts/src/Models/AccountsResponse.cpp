/*
 * Holds the decoded accounts answer by value and hands its accounts out through the shared
 * protocol type.
 */
#include "VestrelAccounts/Models/AccountsResponse.h"

#include <utility>

namespace hvk {

AccountsResponse::AccountsResponse(std::string mainAccountOwner, std::string mainAccountOwnerId,
                                   std::optional<Decimal> sumAllPillar3a,
                                   std::optional<Decimal> sumNonCustodyPillar3a,
                                   std::optional<Decimal> sumCustodyPillar3a, std::vector<Account> accounts,
                                   std::optional<std::vector<SuccessfulAdditionalInfo>> additionalInfo)
    : mainAccountOwner_(std::move(mainAccountOwner))
    , mainAccountOwnerId_(std::move(mainAccountOwnerId))
    , sumAllPillar3a_(std::move(sumAllPillar3a))
    , sumNonCustodyPillar3a_(std::move(sumNonCustodyPillar3a))
    , sumCustodyPillar3a_(std::move(sumCustodyPillar3a))
    , accounts_(std::move(accounts))
    , additionalInfo_(std::move(additionalInfo)) {}

// Each call copies every account into a new shared object, in the stored order. The pointers
// therefore outlive this response, but two calls give different pointers for the same account, so
// callers should compare ids rather than addresses.
std::vector<std::shared_ptr<const AccountProtocol>> AccountsResponse::accounts() const {
    std::vector<std::shared_ptr<const AccountProtocol>> result;
    result.reserve(accounts_.size());
    for (const auto& account : accounts_)
        result.push_back(std::make_shared<const Account>(account));
    return result;
}

} // namespace hvk
