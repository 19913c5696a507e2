#pragma once
// The accounts that the customer keeps at other banks and has connected through the finance
// manager, as the back-end aggregates them: `MultiBankingAccountsResponse`, `MultiBankingAccount`
// and its `Product`. Read-only wire models.
#include "VestrelAccounts/FinancialOverview/SuccessfulAdditionalInfo.h"
#include "VestrelCore/Models/Amount.h"
#include "foundation/URL.h"
#include "json/CodingKeys.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

struct Product {
    std::string name;
    /// A URL reference resolved against the finance manager's base URL.
    std::string icon;

    static constexpr auto codingKeys =
        json::keys(json::key("name", &Product::name), json::key("icon", &Product::icon));
};

struct MultiBankingAccount {
    std::string id; // identity in lists
    std::optional<std::string> fullName;
    Amount balance;
    Amount balanceInContractCurrency;
    std::string iban; // with or without blanks
    Product product;
    std::optional<bool> duplicate;
    std::optional<bool> brokenConnection;
    /// An internal route whose view the account details show for this account.
    std::string action;

    static constexpr auto codingKeys = json::keys(
        json::key("id", &MultiBankingAccount::id), json::key("fullName", &MultiBankingAccount::fullName),
        json::key("balance", &MultiBankingAccount::balance),
        json::key("balanceInContractCurrency", &MultiBankingAccount::balanceInContractCurrency),
        json::key("iban", &MultiBankingAccount::iban), json::key("product", &MultiBankingAccount::product),
        json::key("duplicate", &MultiBankingAccount::duplicate),
        json::key("brokenConnection", &MultiBankingAccount::brokenConnection),
        json::key("action", &MultiBankingAccount::action));
};

struct MultiBankingAccountsResponse {
    std::optional<std::vector<SuccessfulAdditionalInfo>> additionalInfo;
    /// Absent is not the same as empty.
    std::optional<std::vector<MultiBankingAccount>> accounts;

    static constexpr auto codingKeys =
        json::keys(json::key("additionalInfo", &MultiBankingAccountsResponse::additionalInfo),
                   json::key("accounts", &MultiBankingAccountsResponse::accounts));
};

/// The product's icon resolved against the finance manager's base URL: only an https address on
/// the finance manager's own host, since the reference comes from the server; none otherwise.
std::optional<URL> productIconUrl(const Product& product, const URL& contovistaBaseUrl);

/// `text` as a URL when it is an internal route ("//" + host + "/" + path) that a module of the
/// app answers; none for any other text, so a web address sent by a server is never opened.
std::optional<URL> answeredInternalRoute(std::string_view text);

/// The account's `action` when it is an internal route that a module answers.
std::optional<URL> actionRoute(const MultiBankingAccount& account);

} // namespace hvk
