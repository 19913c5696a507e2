/*
 * Checks the account, card, bank-charge and retirement-limit models, mostly by running tables of
 * cases through decoding, encoding and the derived properties. JSON goes through the shared
 * fixtures, and expected texts are looked up by key, so a reworded translation does not break a
 * test. Card rules are tested on a fake card that records which flags were asked for.
 */
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/AccountType.h"
#include "VestrelCore/Models/BankChargesOption.h"
#include "VestrelCore/Models/CardProtocol.h"
#include "VestrelCore/Models/RetirementLimitsResponse.h"

#include "ModelsTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace hvk {
namespace {

using fixtures::CurrencyTableScope;
using fixtures::decoded;
using fixtures::encoded;

// One row per account kind: its JSON name, the expected answer of each predicate and the key of
// its spoken text.
struct KindCase {
    AccountType type;
    const char* raw;
    bool custody, custodyAccount, retirementCustody, timeDeposit;
    const char* voiceKey;
};

// `custody` covers both custody kinds, whereas the next two flags tell them apart. The summary
// kinds answer false throughout, so `TIMEDEPOSIT_SUMMARY` does not count as a time deposit. A new
// kind is tested here only once it has a row.
const KindCase kinds[] = {
    {AccountType::account, "ACCOUNT", false, false, false, false,
     "accounts_financial_overview_account_type_account_voice"},
    {AccountType::custodyAccount, "CUSTODY_ACCOUNT", true, true, false, false,
     "accounts_financial_overview_account_type_custody_account_voice"},
    {AccountType::mortgage, "MORTGAGE", false, false, false, false,
     "accounts_financial_overview_account_type_mortgage_voice"},
    {AccountType::mortgageSummary, "MORTGAGE_SUMMARY", false, false, false, false,
     "accounts_financial_overview_account_type_mortgage_summary_voice"},
    {AccountType::timeDeposit, "TIMEDEPOSIT", false, false, false, true,
     "accounts_financial_overview_account_type_timedeposit_voice"},
    {AccountType::timeDepositSummary, "TIMEDEPOSIT_SUMMARY", false, false, false, false,
     "accounts_financial_overview_account_type_timedeposit_summary_voice"},
    {AccountType::pensionPlanSummary, "PENSION_PLAN_SUMMARY", false, false, false, false,
     "accounts_financial_overview_account_type_pension_plan_summary_voice"},
    {AccountType::planSummary, "PLAN_SUMMARY", false, false, false, false,
     "accounts_financial_overview_account_type_plan_summary_voice"},
    {AccountType::retirementCustodyAccount, "RETIREMENT_CUSTODY_ACCOUNT", true, false, true, false,
     "accounts_financial_overview_account_type_retirement_custody_account_voice"},
};

TEST(AccountType, RawValuesFlagsAndSpokenTexts) {
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.raw);
        const std::string json = std::string("\"") + k.raw + "\"";
        EXPECT_EQ(decoded<AccountType>(json), k.type);
        EXPECT_EQ(encoded(k.type), json);
        EXPECT_EQ(isCustody(k.type), k.custody);
        EXPECT_EQ(isCustodyAccount(k.type), k.custodyAccount);
        EXPECT_EQ(isRetirementCustody(k.type), k.retirementCustody);
        EXPECT_EQ(isTimeDeposit(k.type), k.timeDeposit);
        EXPECT_EQ(voiceOverLabel(k.type), L10n::lookup(k.voiceKey));
        // Equal addresses show that the function returns a reference to a kept text and not to a
        // fresh one per call.
        EXPECT_EQ(&voiceOverLabel(k.type), &voiceOverLabel(k.type)); // looked up once, kept
    }
    // Names match exactly, including case; an unknown or empty name is an error and does not fall
    // back to some default kind.
    for (const char* text : {"\"TimeDeposit\"", "\"timedeposit\"", "\"SAVINGS\"", "\"\""})
        EXPECT_THROW(decoded<AccountType>(text), DecodingError) << text;
}

// Covers when a pillar 3a payment counts as overpaid and how that changes the remaining amount,
// its colour and its labels.
TEST(RetirementLimits, OverpaidRules) {
    CurrencyTableScope table({{"CHF", 2}});
    // `displayedRemaining` is the expected number as text; none means that no remaining amount is
    // shown.
    struct Case {
        const char* json;
        bool overpaid;
        std::optional<const char*> displayedRemaining;
    };
    // Overpaid means paid more than the maximum: 700 against 600 is, 600 against 600 is not. When
    // overpaid, the remaining -100 is shown as 100, since the label already says so. Without a
    // maximum nothing is overpaid, and -100 keeps its sign. The last row expects overpaid although
    // the currencies differ, so only the numbers decide.
    const Case cases[] = {
        {"{}", false, std::nullopt},
        {R"({"alreadyPaid": {"value": 700, "currency": "CHF"}, "maximumAmount": {"value": 600, "currency": "CHF"},
             "remainingAmount": {"value": -100, "currency": "CHF"}})",
         true, "100"},
        {R"({"alreadyPaid": {"value": 600, "currency": "CHF"}, "maximumAmount": {"value": 600.00, "currency": "CHF"},
             "remainingAmount": {"value": 0, "currency": "CHF"}})",
         false, "0"},
        {R"({"alreadyPaid": {"value": 700, "currency": "CHF"}, "remainingAmount": {"value": -100, "currency": "CHF"}})",
         false, "-100"},
        {R"({"alreadyPaid": {"value": 700, "currency": "CHF"}, "maximumAmount": {"value": 600, "currency": "EUR"}})",
         true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto limits = decoded<RetirementLimitsResponse>(c.json);
        EXPECT_EQ(limits.isOverpaid(), c.overpaid);
        const auto shown = limits.displayedRemainingAmount();
        // Stops the test on a mismatch, because the expected text is dereferenced below whenever
        // an amount is shown.
        ASSERT_EQ(shown.has_value(), c.displayedRemaining.has_value());
        if (shown) {
            EXPECT_EQ(shown->value.description(), *c.displayedRemaining);
            EXPECT_EQ(shown->currency, "CHF");
        }
        // Colour and both labels depend on the overpaid flag alone, so even the empty response
        // gets the normal colour and the "remaining" labels.
        EXPECT_EQ(limits.remainingColor(), c.overpaid ? "semanticNegative500" : "typographyText");
        EXPECT_EQ(limits.overviewRemainingLabel(),
                  L10n::lookup(c.overpaid ? "accounts_financial_overview_pillar3a_overpaid_label"
                                          : "accounts_financial_overview_pillar3a_remaining_label"));
        EXPECT_EQ(limits.detailsRemainingLabel(),
                  L10n::lookup(c.overpaid ? "pillar3a_details_view_overpaid_label_text"
                                          : "pillar3a_details_view_remaining_label_text"));
    }
    // Every key may be absent, as the empty object above shows, but a present one must be well
    // formed: 1 is not taken for true, and an amount without a currency fails the whole response.
    EXPECT_THROW(decoded<RetirementLimitsResponse>(R"({"isAutomaticCalculationActive": 1})"), DecodingError);
    EXPECT_THROW(decoded<RetirementLimitsResponse>(R"({"alreadyPaid": {"value": 1}})"), DecodingError);
}

// An empty list is a valid answer, while a missing or null list is an error. Duplicates stay, so
// "b", "a", "b" comes back unchanged.
TEST(CurrencyEligibleAccounts, KeepsOrderAndNeedsTheList) {
    EXPECT_TRUE(decoded<CurrencyEligibleAccountsResponse>(R"({"accounts": []})").accounts.empty());
    EXPECT_EQ(decoded<CurrencyEligibleAccountsResponse>(R"({"accounts": ["b", "a", "b"]})").accounts,
              (std::vector<std::string>{"b", "a", "b"}));
    EXPECT_THROW(decoded<CurrencyEligibleAccountsResponse>("{}"), DecodingError);
    EXPECT_THROW(decoded<CurrencyEligibleAccountsResponse>(R"({"accounts": null})"), DecodingError);
    EXPECT_THROW(decoded<CurrencyEligibleAccountsResponse>(R"({"accounts": [1]})"), DecodingError);
}

// The index ties three lists together: the app's option order, the raw values and the title keys.
// The keys use other words than the cases: `take` has the "accept" text and `beneficiary` the
// "leave" text.
TEST(BankChargesOption, CasesRawValuesAndTitles) {
    const std::pair<BankChargesOption, const char*> cases[] = {
        {BankChargesOption::split, "SPLIT"},
        {BankChargesOption::take, "TAKE"},
        {BankChargesOption::beneficiary, "BENEFICIARY"}};
    const char* keys[] = {"payment_bank_charges_split_option", "payment_bank_charges_accept_option",
                          "payment_bank_charges_leave_option"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(allBankChargesOptions[i], cases[i].first);
        EXPECT_EQ(encoded(cases[i].first), std::string("\"") + cases[i].second + "\"");
        EXPECT_EQ(decoded<BankChargesOption>(std::string("\"") + cases[i].second + "\""), cases[i].first);
        EXPECT_EQ(localizedTitle(cases[i].first), L10n::lookup(keys[i]));
    }
    // The lower-case text is the case name, not the raw value, and must not decode.
    EXPECT_THROW(decoded<BankChargesOption>("\"take\""), DecodingError);
    EXPECT_THROW(decoded<BankChargesOption>("\"OUR\""), DecodingError);
}

// A card with settable flags and state; the other members return fixed values just to satisfy the
// interface. `asked` is mutable because the const getters log their calls in it.
struct FakeCard final : CardProtocol {
    bool unblock = false, replace = false, pin = false;
    std::optional<CardsState> cardState;
    mutable std::vector<std::string> asked;
    // The comma operator logs the call first and then yields the flag, so the log holds the calls
    // in order.
    bool canUnblock() const override { return asked.push_back("unblock"), unblock; }
    bool canReplace() const override { return asked.push_back("replace"), replace; }
    bool canOrderPin() const override { return asked.push_back("pin"), pin; }
    std::optional<CardsState> state() const override { return cardState; }
    std::string id() const override { return "card"; }
    std::string productName() const override { return ""; }
    std::string number() const override { return ""; }
    std::string ownerName() const override { return ""; }
    std::string accountId() const override { return ""; }
    bool isCreditCard() const override { return false; }
    bool blocked() const override { return false; }
    std::string cardVisualImageName() const override { return "PaymentCards/CardVisuals/fallback"; }
    std::optional<std::string> schemeLogoImageName() const override { return std::nullopt; }
};

// The flags are asked in the order unblock, replace, pin, and the first true one ends the search.
// In the third row replace is true, so pin is never asked although it is true as well.
TEST(CardProtocol, ServiceActionStopsAtTheFirstTrueFlag) {
    struct Case {
        bool unblock, replace, pin, expected;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {false, false, false, false, {"unblock", "replace", "pin"}},
        {true, false, false, true, {"unblock"}},
        {false, true, true, true, {"unblock", "replace"}},
        {false, false, true, true, {"unblock", "replace", "pin"}},
    };
    for (const auto& c : cases) {
        // A new card per row starts with an empty log; a shared one would carry over earlier
        // calls.
        FakeCard card;
        card.unblock = c.unblock;
        card.replace = c.replace;
        card.pin = c.pin;
        EXPECT_EQ(card.hasCardServiceAction(), c.expected);
        EXPECT_EQ(card.asked, c.asked);
    }
}

// Only `active` makes a card active; `all` is a valid state but does not count.
TEST(CardsState, RawValuesAndActiveState) {
    const std::pair<CardsState, const char*> cases[] = {
        {CardsState::active, "ACTIVE"}, {CardsState::inactive, "INACTIVE"}, {CardsState::all, "ALL"}};
    for (const auto& [state, raw] : cases) {
        EXPECT_EQ(rawValue(state), raw);
        EXPECT_EQ(cardsStateFromRawValue(raw), state);
        FakeCard card;
        card.cardState = state;
        EXPECT_EQ(card.isActive(), state == CardsState::active);
    }
    // This lookup reports an unknown text as no value and does not throw, unlike the JSON decoding
    // of the enums above.
    EXPECT_EQ(cardsStateFromRawValue("all"), std::nullopt);
    EXPECT_EQ(cardsStateFromRawValue(""), std::nullopt);
    // A card without a state is not active.
    EXPECT_FALSE(FakeCard().isActive());
}

} // namespace
} // namespace hvk
