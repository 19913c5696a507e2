#pragma once
// `AccountsResponse`: the accounts of the logged-in contract with its main owner, the pillar 3a
// totals and the server's partial-success notes. One account that fails to decode fails it all.
#include "VestrelAccounts/FinancialOverview/SuccessfulAdditionalInfo.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelCore/Models/AccountsResponseProtocol.h"
#include "foundation/Decimal.h"
#include "json/CodingKeys.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class AccountsResponse final : public AccountsResponseProtocol {
public:
    AccountsResponse() = default;
    AccountsResponse(std::string mainAccountOwner, std::string mainAccountOwnerId,
                     std::optional<Decimal> sumAllPillar3a, std::optional<Decimal> sumNonCustodyPillar3a,
                     std::optional<Decimal> sumCustodyPillar3a, std::vector<Account> accounts,
                     std::optional<std::vector<SuccessfulAdditionalInfo>> additionalInfo);

    std::string mainAccountOwner() const override { return mainAccountOwner_; }
    std::string mainAccountOwnerId() const override { return mainAccountOwnerId_; }
    /// Exact, as the JSON numbers gave them.
    const std::optional<Decimal>& sumAllPillar3a() const { return sumAllPillar3a_; }
    const std::optional<Decimal>& sumNonCustodyPillar3a() const { return sumNonCustodyPillar3a_; }
    const std::optional<Decimal>& sumCustodyPillar3a() const { return sumCustodyPillar3a_; }
    /// The accounts themselves, in the back-end's order.
    const std::vector<Account>& accountList() const { return accounts_; }
    const std::optional<std::vector<SuccessfulAdditionalInfo>>& additionalInfo() const {
        return additionalInfo_;
    }

    /// The same accounts, each as its own shared copy.
    std::vector<std::shared_ptr<const AccountProtocol>> accounts() const override;

private:
    std::string mainAccountOwner_;
    std::string mainAccountOwnerId_;
    std::optional<Decimal> sumAllPillar3a_;
    std::optional<Decimal> sumNonCustodyPillar3a_;
    std::optional<Decimal> sumCustodyPillar3a_;
    std::vector<Account> accounts_;
    std::optional<std::vector<SuccessfulAdditionalInfo>> additionalInfo_;

public:
    static constexpr auto codingKeys =
        json::keys(json::key("mainAccountOwner", &AccountsResponse::mainAccountOwner_),
                   json::key("mainAccountOwnerId", &AccountsResponse::mainAccountOwnerId_),
                   json::key("sumAllPillar3a", &AccountsResponse::sumAllPillar3a_),
                   json::key("sumNonCustodyPillar3a", &AccountsResponse::sumNonCustodyPillar3a_),
                   json::key("sumCustodyPillar3a", &AccountsResponse::sumCustodyPillar3a_),
                   json::key("accounts", &AccountsResponse::accounts_),
                   json::key("additionalInfo", &AccountsResponse::additionalInfo_));
};

} // namespace hvk
