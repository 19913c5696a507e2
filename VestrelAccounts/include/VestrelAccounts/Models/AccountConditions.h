/*
 * Holds an account's conditions as plain values that are coded through the codingKeys tables. The
 * answer nests two lists, interest rates and limits, and a limit in turn carries its sums as
 * Amount values. The table at the end ties the limit type to its JSON text.
 */
#pragma once
// The conditions answer of an account: its interest rates and its withdrawal limits, both in
// the back-end's order.
#include "VestrelAccounts/Models/InterestRate.h"
#include "VestrelCore/Models/Amount.h"
#include "foundation/Date.h"
#include "foundation/Decimal.h"
#include "json/CodingKeys.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

enum class LimitType { withdrawalLimit };

/// One withdrawal limit; `frequency` identifies it in the conditions list.
struct Limit {
    std::optional<Amount> amount;
    std::optional<Amount> availableAmount;
    std::optional<Date> availableDate;
    std::optional<std::string> frequency;
    std::optional<LimitType> limitType;
    // A percentage, not a factor: on an amount of 2000 a value of 1.5 comes to 30, so divide by
    // 100 when multiplying.
    std::optional<Decimal> terminationCommission; // 1.5 means 1.5 %

    friend bool operator==(const Limit&, const Limit&) = default;

    // Must stay below the fields, because a static member's initializer sees only members declared
    // before it.
    static constexpr auto codingKeys =
        json::keys(json::key("amount", &Limit::amount), json::key("availableAmount", &Limit::availableAmount),
                   json::key("availableDate", &Limit::availableDate),
                   json::key("frequency", &Limit::frequency), json::key("limitType", &Limit::limitType),
                   json::key("terminationCommission", &Limit::terminationCommission));
};

struct AccountConditionsResponse {
    std::string sanityValue; // kept, not interpreted
    std::optional<std::vector<InterestRate>> interestRates;
    std::optional<std::vector<Limit>> limits;

    // Lists compare element by element in order, and an absent list differs from an empty one. The
    // random ids of the rates take no part, so two decodings of the same rates still compare
    // equal.
    friend bool operator==(const AccountConditionsResponse&, const AccountConditionsResponse&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("sanityValue", &AccountConditionsResponse::sanityValue),
                   json::key("interestRates", &AccountConditionsResponse::interestRates),
                   json::key("limits", &AccountConditionsResponse::limits));
};

} // namespace hvk

// A new enumerator needs its own pair here.
template <> struct hvk::json::RawValues<hvk::LimitType> {
    static constexpr std::array cases{
        std::pair{hvk::LimitType::withdrawalLimit, std::string_view("WITHDRAWAL_LIMIT")}};
};
