#pragma once
// `AccountType`: the kinds of account that the back-end distinguishes, with the flags features
// filter by and the spoken (VoiceOver) text of each kind.
#include "json/CodingKeys.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace hvk {

enum class AccountType {
    account,
    custodyAccount,
    mortgage,
    mortgageSummary,
    timeDeposit,
    timeDepositSummary,
    pensionPlanSummary,
    planSummary,
    retirementCustodyAccount,
};

/// Custody and retirement custody accounts.
constexpr bool isCustody(AccountType type) {
    return type == AccountType::custodyAccount || type == AccountType::retirementCustodyAccount;
}
constexpr bool isCustodyAccount(AccountType type) {
    return type == AccountType::custodyAccount;
}
constexpr bool isRetirementCustody(AccountType type) {
    return type == AccountType::retirementCustodyAccount;
}
/// A time deposit itself, not the summary of several.
constexpr bool isTimeDeposit(AccountType type) {
    return type == AccountType::timeDeposit;
}

/// The localized spoken name of the kind, looked up once per process.
const std::string& voiceOverLabel(AccountType type);

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::AccountType> {
    using enum hvk::AccountType;
    static constexpr std::array cases{
        std::pair{account, std::string_view("ACCOUNT")},
        std::pair{custodyAccount, std::string_view("CUSTODY_ACCOUNT")},
        std::pair{mortgage, std::string_view("MORTGAGE")},
        std::pair{mortgageSummary, std::string_view("MORTGAGE_SUMMARY")},
        std::pair{timeDeposit, std::string_view("TIMEDEPOSIT")},
        std::pair{timeDepositSummary, std::string_view("TIMEDEPOSIT_SUMMARY")},
        std::pair{pensionPlanSummary, std::string_view("PENSION_PLAN_SUMMARY")},
        std::pair{planSummary, std::string_view("PLAN_SUMMARY")},
        std::pair{retirementCustodyAccount, std::string_view("RETIREMENT_CUSTODY_ACCOUNT")},
    };
};
