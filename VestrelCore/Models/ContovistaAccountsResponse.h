#pragma once
// The finance manager's links to the bank's accounts and cards, each with its action.
#include "json/CodingKeys.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct ContovistaAccount {
    std::optional<std::string> finnovaAccountId;
    std::optional<std::string> cardId;
    std::string action;

    static constexpr auto codingKeys = json::keys(
        json::key("finnovaAccountId", &ContovistaAccount::finnovaAccountId),
        json::key("cardId", &ContovistaAccount::cardId), json::key("action", &ContovistaAccount::action));
};

struct ContovistaAccountsResponse {
    std::vector<ContovistaAccount> accounts;

    static constexpr auto codingKeys =
        json::keys(json::key("accounts", &ContovistaAccountsResponse::accounts));
};

} // namespace hvk
