/*
 * Three independent account ids for JSON, in which an empty optional means that no default is set
 * for that kind of payment.
 */
#pragma once
// The ids of the contract's default debit accounts per payment kind.
#include "json/Coding.h"

#include <optional>
#include <string>

namespace hvk {

struct DefaultAccountsResponse {
    std::optional<std::string> defaultAccountTransfer;
    std::optional<std::string> defaultDomesticAccount;
    std::optional<std::string> defaultInternationalAccount;

    using D = DefaultAccountsResponse;
    // The JSON names equal the member names, but they are separate strings, so renaming a member
    // leaves the data format unchanged.
    static constexpr auto codingKeys =
        json::keys(json::key("defaultAccountTransfer", &D::defaultAccountTransfer),
                   json::key("defaultDomesticAccount", &D::defaultDomesticAccount),
                   json::key("defaultInternationalAccount", &D::defaultInternationalAccount));
    friend bool operator==(const DefaultAccountsResponse&, const DefaultAccountsResponse&) = default;
};

} // namespace hvk
