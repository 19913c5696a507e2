#pragma once
// The combined-assets exchange: the asset groups a caller asks the server to load again
// (`FinancialAssetsReloads`, sent as "assetsReloads" query items), their JSON form
// `CombinedAssetsRequestBody`, and the answer `CombinedAssetsResponse`, which carries the group
// answers as they come. A group that is present but malformed fails the whole answer.
#include "VestrelAccounts/Credits/CreditModels.h"
#include "VestrelAccounts/FinancialOverview/MultiBankingAccounts.h"
#include "VestrelAccounts/FinancialOverview/SuccessfulAdditionalInfo.h"
#include "VestrelAccounts/Models/AccountsResponse.h"
#include "VestrelAccounts/Models/TimeDeposit.h"
#include "foundation/URL.h"
#include "json/CodingKeys.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

enum class FinancialAssetsReloads {
    timeDeposits,
    accounts,
    singleCredits,
    creditLines,
    multiBankingAccounts
};

/// The JSON form of a list of reloads; no call sends it (the list travels in the query).
struct CombinedAssetsRequestBody {
    std::vector<FinancialAssetsReloads> reloads;

    friend bool operator==(const CombinedAssetsRequestBody&, const CombinedAssetsRequestBody&) = default;

    static constexpr auto codingKeys = json::keys(json::key("reloads", &CombinedAssetsRequestBody::reloads));
};

/// One query item "assetsReloads" per entry, in the list's order.
std::vector<URLQueryItem> assetsReloadsQueryItems(const std::vector<FinancialAssetsReloads>& reloads);

struct CombinedAssetsResponse {
    std::optional<std::vector<SuccessfulAdditionalInfo>> additionalInfo;
    std::optional<AccountsResponse> accountsResponse;
    std::optional<TimeDepositsResponse> timeDepositsResponse;
    std::optional<SingleCreditsResponse> singleCreditsResponse;
    std::optional<CreditLinesResponse> creditLinesResponse;
    std::optional<MultiBankingAccountsResponse> multiBankingAccountsResponse;

    static constexpr auto codingKeys = json::keys(
        json::key("additionalInfo", &CombinedAssetsResponse::additionalInfo),
        json::key("accountsResponse", &CombinedAssetsResponse::accountsResponse),
        json::key("timeDepositsResponse", &CombinedAssetsResponse::timeDepositsResponse),
        json::key("singleCreditsResponse", &CombinedAssetsResponse::singleCreditsResponse),
        json::key("creditLinesResponse", &CombinedAssetsResponse::creditLinesResponse),
        json::key("multiBankingAccountsResponse", &CombinedAssetsResponse::multiBankingAccountsResponse));
};

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::FinancialAssetsReloads> {
    using enum hvk::FinancialAssetsReloads;
    static constexpr std::array cases{
        std::pair{timeDeposits, std::string_view("TIME_DEPOSITS")},
        std::pair{accounts, std::string_view("ACCOUNTS")},
        std::pair{singleCredits, std::string_view("SINGLE_CREDITS")},
        std::pair{creditLines, std::string_view("CREDIT_LINES")},
        std::pair{multiBankingAccounts, std::string_view("MULTI_BANKING_ACCOUNTS")},
    };
};

template <> struct std::hash<hvk::FinancialAssetsReloads> {
    std::size_t operator()(hvk::FinancialAssetsReloads reloads) const noexcept {
        return std::hash<int>{}(static_cast<int>(reloads));
    }
};
