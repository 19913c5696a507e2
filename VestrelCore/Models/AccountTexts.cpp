// The localized texts of the account-side models, from the generated text accessors (each is
// looked up once per process).
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/AccountType.h"
#include "VestrelCore/Models/BankChargesOption.h"
#include "VestrelCore/Models/RetirementLimitsResponse.h"

namespace hvk {

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// `AccountType` grows. Without its own case, a new kind would be spoken as a plain account.
const std::string& voiceOverLabel(AccountType type) {
    switch (type) {
    case AccountType::account:
        return L10n::accounts_financial_overview_account_type_account_voice();
    case AccountType::custodyAccount:
        return L10n::accounts_financial_overview_account_type_custody_account_voice();
    case AccountType::mortgage:
        return L10n::accounts_financial_overview_account_type_mortgage_voice();
    case AccountType::mortgageSummary:
        return L10n::accounts_financial_overview_account_type_mortgage_summary_voice();
    case AccountType::timeDeposit:
        return L10n::accounts_financial_overview_account_type_timedeposit_voice();
    case AccountType::timeDepositSummary:
        return L10n::accounts_financial_overview_account_type_timedeposit_summary_voice();
    case AccountType::pensionPlanSummary:
        return L10n::accounts_financial_overview_account_type_pension_plan_summary_voice();
    case AccountType::planSummary:
        return L10n::accounts_financial_overview_account_type_plan_summary_voice();
    case AccountType::retirementCustodyAccount:
        return L10n::accounts_financial_overview_account_type_retirement_custody_account_voice();
    }
    // Only reachable through a cast of an out-of-range number; answer the plain account's text.
    return L10n::accounts_financial_overview_account_type_account_voice();
}

// The option names and the text keys don't match word for word: `take` gets the accept text and
// `beneficiary` the leave text. Go by this mapping when changing a text.
const std::string& localizedTitle(BankChargesOption option) {
    switch (option) {
    case BankChargesOption::split:
        return L10n::payment_bank_charges_split_option();
    case BankChargesOption::take:
        return L10n::payment_bank_charges_accept_option();
    case BankChargesOption::beneficiary:
        return L10n::payment_bank_charges_leave_option();
    }
    // Reached when `option` equals none of the cases, such as a number cast to the enum. Answering
    // the split text gives every path a valid reference to return.
    return L10n::payment_bank_charges_split_option();
}

// Evaluates `isOverpaid()` on each call and keeps nothing, so the label follows the response's
// present state.
const std::string& RetirementLimitsResponse::overviewRemainingLabel() const {
    return isOverpaid() ? L10n::accounts_financial_overview_pillar3a_overpaid_label()
                        : L10n::accounts_financial_overview_pillar3a_remaining_label();
}

// Shares the `isOverpaid()` test with `overviewRemainingLabel`, so both labels agree on overpaid
// or remaining; a changed condition belongs in both.
const std::string& RetirementLimitsResponse::detailsRemainingLabel() const {
    return isOverpaid() ? L10n::pillar3a_details_view_overpaid_label_text()
                        : L10n::pillar3a_details_view_remaining_label_text();
}

} // namespace hvk
