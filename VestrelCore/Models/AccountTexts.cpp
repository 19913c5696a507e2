// The localized texts of the account-side models; each is looked up once per process.
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/AccountType.h"
#include "VestrelCore/Models/BankChargesOption.h"
#include "VestrelCore/Models/RetirementLimitsResponse.h"

namespace hvk {

namespace {

template <std::size_t N> struct OnceTexts {
    explicit OnceTexts(const std::array<std::string_view, N>& keys) {
        for (std::size_t i = 0; i < N; ++i)
            texts[i] = L10n::lookup(keys[i]);
    }
    std::array<std::string, N> texts;
};

} // namespace

const std::string& voiceOverLabel(AccountType type) {
    static const OnceTexts<9> labels({
        "accounts_financial_overview_account_type_account_voice",
        "accounts_financial_overview_account_type_custody_account_voice",
        "accounts_financial_overview_account_type_mortgage_voice",
        "accounts_financial_overview_account_type_mortgage_summary_voice",
        "accounts_financial_overview_account_type_timedeposit_voice",
        "accounts_financial_overview_account_type_timedeposit_summary_voice",
        "accounts_financial_overview_account_type_pension_plan_summary_voice",
        "accounts_financial_overview_account_type_plan_summary_voice",
        "accounts_financial_overview_account_type_retirement_custody_account_voice",
    });
    return labels.texts.at(static_cast<std::size_t>(type));
}

const std::string& localizedTitle(BankChargesOption option) {
    static const OnceTexts<3> titles({
        "payment_bank_charges_split_option",
        "payment_bank_charges_accept_option",
        "payment_bank_charges_leave_option",
    });
    return titles.texts.at(static_cast<std::size_t>(option));
}

const std::string& RetirementLimitsResponse::overviewRemainingLabel() const {
    static const OnceTexts<2> labels({
        "accounts_financial_overview_pillar3a_overpaid_label",
        "accounts_financial_overview_pillar3a_remaining_label",
    });
    return labels.texts[isOverpaid() ? 0 : 1];
}

const std::string& RetirementLimitsResponse::detailsRemainingLabel() const {
    static const OnceTexts<2> labels({
        "pillar3a_details_view_overpaid_label_text",
        "pillar3a_details_view_remaining_label_text",
    });
    return labels.texts[isOverpaid() ? 0 : 1];
}

} // namespace hvk
