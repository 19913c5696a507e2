#pragma once
// The accounts a card can be linked with. Each entry gets a new random identity whenever it is
// made, also on decoding: the back-end gives the entries none of their own. The short account
// record lives in `cards::` because the accounts module has an `Account` of its own.
#include "VestrelCore/Models/Amount.h"
#include "foundation/UUID.h"
#include "json/CodingKeys.h"

#include <string>
#include <vector>

namespace hvk {

namespace cards {

struct Account {
    std::string id;
    std::string accountNumber;
    std::string accountOwner;
    Balance balance;
    /// The account category as the back-end names it.
    std::string category;

    static constexpr auto codingKeys =
        json::keys(json::key("id", &Account::id), json::key("accountNumber", &Account::accountNumber),
                   json::key("accountOwner", &Account::accountOwner), json::key("balance", &Account::balance),
                   json::key("category", &Account::category));
};

} // namespace cards

struct MultiAccount {
    /// Never read from or written to JSON.
    UUID id = UUID::random();
    bool associatedWithCard = false;
    bool mainAccount = false;
    cards::Account account;

    static constexpr auto codingKeys = json::keys(
        json::key("associatedWithCard", &MultiAccount::associatedWithCard),
        json::key("mainAccount", &MultiAccount::mainAccount), json::key("account", &MultiAccount::account));
};

struct MultiAccountResponse {
    std::vector<MultiAccount> data;

    static constexpr auto codingKeys = json::keys(json::key("data", &MultiAccountResponse::data));
};

} // namespace hvk
