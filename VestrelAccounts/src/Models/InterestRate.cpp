/*
 * Builds the title and value texts of an interest rate row from optional fields, choosing the
 * localized label by interest type and by the bounds of the scale.
 */
#include "VestrelAccounts/Models/InterestRate.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/Percent.h"

namespace hvk {

const std::string& label(InterestType type) {
    switch (type) {
    case InterestType::debit:
        return L10n::accounts_account_data_account_debit_interest_rate_label();
    case InterestType::credit:
        return L10n::accounts_account_data_account_credit_interest_rate_label();
    case InterestType::creditCommission:
        break;
    }
    // Stands after the switch so that every path returns a string; creditCommission reaches it
    // through its break.
    return L10n::accounts_account_data_account_credit_commission_label();
}

// Gives an empty text when there is no scale or no lower bound, even if an upper bound is set.
std::string InterestRate::scaleLabel() const {
    if (!interestScale || !interestScale->from)
        return {};
    // With both bounds only the upper one is named.
    if (interestScale->to)
        return L10n::accounts_account_data_account_rate_until_label(interestScale->to->description());
    return L10n::accounts_account_data_account_rate_from_label(interestScale->from->description());
}

// Type and percentage are required for a row; the scale and the frequency may be missing.
std::optional<std::pair<std::string, std::string>> InterestRate::detailsRow() const {
    if (!interestType || !percentage)
        return std::nullopt;
    std::string title = label(*interestType) + " " + scaleLabel();
    std::string value = Percent(*percentage, 1).description() + " " + frequency.value_or("");
    return std::pair{std::move(title), std::move(value)};
}

} // namespace hvk
