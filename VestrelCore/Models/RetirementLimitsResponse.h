#pragma once
// The pillar-3a limits of a retirement account, and the accounts that may be used for a currency.
#include "VestrelCore/Models/Amount.h"
#include "json/Coding.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

struct RetirementLimitsResponse {
    std::optional<Amount> alreadyPaid;
    std::optional<bool> isAutomaticCalculationActive;
    std::optional<Amount> maximumAmount;
    std::optional<Amount> remainingAmount;

    /// More paid in than the maximum allows; the currencies are not compared.
    bool isOverpaid() const;
    /// The remaining amount, shown as a positive sum when overpaid.
    std::optional<Amount> displayedRemainingAmount() const;
    /// The name of the colour token of the remaining amount.
    std::string_view remainingColor() const;
    const std::string& overviewRemainingLabel() const;
    const std::string& detailsRemainingLabel() const;

    static constexpr auto codingKeys = json::keys(
        json::key("alreadyPaid", &RetirementLimitsResponse::alreadyPaid),
        json::key("isAutomaticCalculationActive", &RetirementLimitsResponse::isAutomaticCalculationActive),
        json::key("maximumAmount", &RetirementLimitsResponse::maximumAmount),
        json::key("remainingAmount", &RetirementLimitsResponse::remainingAmount));
};

struct CurrencyEligibleAccountsResponse {
    std::vector<std::string> accounts; // account identifiers, in the back-end's order

    static constexpr auto codingKeys =
        json::keys(json::key("accounts", &CurrencyEligibleAccountsResponse::accounts));
};

} // namespace hvk
