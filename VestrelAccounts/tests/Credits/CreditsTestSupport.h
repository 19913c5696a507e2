/*
 * Builds credit models with fixed values, so that a test names only the fields it cares about, and
 * runs their loads under manual control. The fixture's loading() joins the fake API with a
 * scheduler that stands still until advanced. A screen's request therefore reaches the fake first,
 * and its answer shows up only after settle. Tests call settle once after creating a host and
 * again after each tap or change, before they read the screen.
 */
#pragma once
// What the credit screens' tests share: the accounts fake answering the credit calls, answers
// on a test scheduler, a logged-in English environment, and credits, tranches and answers made
// to measure.
#include "Details/FakeAccountsApi.h"
#include "Details/SubscreenTestSupport.h"
#include "VestrelAccounts/Credits/CreditModels.h"
#include "VestrelAccounts/Credits/CreditsLoading.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::credits_testing {

// Each flag has three states. A flag left out stays unset in the position and does not turn into
// false.
struct CreditFields {
    std::optional<bool> mortgage;
    std::optional<bool> currentAccount;
    std::optional<bool> privateCredit;
};

// The amounts agree with each other: a limit of 25000 less the 18400 drawn leaves 6600 available.
// Keep that relation when changing one of them.
inline BaseCreditPosition credit(const CreditFields& fields) {
    BaseCreditPosition made;
    made.id = "position 1";
    made.creditId = "credit/1";
    made.productId = "PRD";
    made.accountId = "account 1";
    made.accountNumber = "1234-5678.901";
    made.productDescription = "Privatkredit";
    made.category = "Kredite";
    made.balance = Amount(Decimal(-18400), "CHF");
    made.limit = Amount(Decimal(25000), "CHF");
    made.available = Amount(Decimal(6600), "CHF");
    made.termOfMaturity = "30.06.2029";
    made.mortgage = fields.mortgage;
    made.currentAccount = fields.currentAccount;
    made.privateCredit = fields.privateCredit;
    made.sanityValue = SanityValue::dataComplete;
    return made;
}

// The amount is dereferenced after parsing and must be a valid number, while the rate is handed on
// just as the parser returns it.
inline Tranche tranche(std::string description, const char* rate, const char* amount = "-250000") {
    Tranche made;
    made.description = std::move(description);
    made.amount = Amount(*Decimal::parse(amount), "CHF");
    Condition condition;
    condition.interestRate = Decimal::parse(rate);
    condition.termOfMaturity = "10 Jahre";
    made.condition = condition;
    return made;
}

// The account number is that of the mortgage account in CreditsTest::accounts(), so the two can be
// matched. Change them together.
inline MortgagePositionsWithTranchesData trancheData(const char* rate) {
    return {tranche("Tranche 1", rate), "100.471.801", subscreen_fixtures::at("2032-03-31T00:00:00Z"),
            "vierteljährlich"};
}

// Type, percentage and frequency can each be missing, to test rows with partial data.
inline InterestRate rate(std::optional<InterestType> type, std::optional<const char*> percentage,
                         std::optional<std::string> frequency) {
    InterestRate made;
    made.interestType = type;
    if (percentage)
        made.percentage = Decimal::parse(*percentage);
    made.frequency = std::move(frequency);
    return made;
}

// The sanity value is plain text in this answer, unlike the enum used in the positions.
inline CreditPositionDetailResponse detailAnswer(std::vector<InterestRate> rates) {
    CreditPositionDetailResponse answer;
    answer.frequency = "vierteljährlich";
    answer.maturity = subscreen_fixtures::at("2032-03-31T00:00:00Z");
    answer.interestRates = std::move(rates);
    answer.sanityValue = "DATA_COMPLETE";
    return answer;
}

// Both arguments are strings, so swapping them compiles: the redemption type comes first, then the
// debit account number.
inline CreditAmortisationCondition condition(std::string type, std::string debitAccountNumber) {
    CreditAmortisationCondition made;
    made.amount = Amount(Decimal(1500), "CHF");
    made.debitAccount = DebitAccount{std::move(debitAccountNumber), Amount(Decimal(4200), "CHF"), false,
                                     SanityValue::dataComplete};
    made.frequency = "halbjährlich";
    made.maturity = subscreen_fixtures::at("2027-06-30T00:00:00Z");
    made.redemptionType = std::move(type);
    return made;
}

// A missing list stays missing and is not turned into an empty one, so both answers can be tested.
inline CreditAmortisationConditionsResponse
amortisationAnswer(std::optional<std::vector<CreditAmortisationCondition>> conditions) {
    CreditAmortisationConditionsResponse answer;
    answer.creditAmortisationConditions = std::move(conditions);
    return answer;
}

// Shares its account number with the mortgage account of the fixture. Category and tranches may be
// left out.
inline MortgagePositionWithTranches mortgagePosition(std::string id, std::optional<std::string> category,
                                                     std::optional<std::vector<Tranche>> tranches) {
    MortgagePositionWithTranches made;
    made.id = std::move(id);
    made.accountNumber = "100.471.801";
    made.category = std::move(category);
    made.frequency = "vierteljährlich";
    made.maturity = subscreen_fixtures::at("2032-03-31T00:00:00Z");
    made.tranches = std::move(tranches);
    return made;
}

inline MortgagePositionsWithTranchesResponse
mortgageAnswer(std::optional<std::vector<MortgagePositionWithTranches>> positions) {
    MortgagePositionsWithTranchesResponse answer;
    answer.mortgagePositionsWithTranches = std::move(positions);
    return answer;
}

// The test framework creates a new fixture for each test, so recorded requests and waiting loads
// do not carry over.
class CreditsTest : public ::testing::Test {
protected:
    // The API is looked up through the fixture at each call, so a load uses whatever api points to
    // at that moment. The result must not be used after the fixture is gone.
    CreditsLoading loading() {
        return {[this]() -> std::shared_ptr<const VeslApiAccountsProtocol> { return api; }, loads};
    }
    // The second account carries the number 100.471.801 used by the mortgage builders above; the
    // first has the default values.
    std::optional<std::vector<Account>> accounts() const {
        return std::vector<Account>{
            subscreen_fixtures::testAccount({}),
            subscreen_fixtures::testAccount({.id = "mortgage",
                                             .accountNumber = "100.471.801",
                                             .iban = "CH93 0000 MORTGAGE",
                                             .type = AccountType::mortgage}),
        };
    }
    // For view models without a host. The scheduler goes first because the answers it releases may
    // leave work on the main queue.
    void settle() {
        loads->advance();
        MainQueue::shared().runUntilIdle();
    }
    // The first run lets the screen appear and start its loads, the advance releases their
    // answers, and the last run draws them. Without the first run there would be nothing to
    // release yet.
    void settle(TestHost& host) {
        host.runUntilIdle();
        loads->advance();
        host.runUntilIdle();
    }

    subscreen_fixtures::SubscreenEnvironment environment;
    // Shared with each CreditsLoading handed out, so advancing it here releases the loads of the
    // screens under test.
    std::shared_ptr<TestScheduler> loads = std::make_shared<TestScheduler>();
    // Kept as the concrete fake, so tests can read the requests it recorded, while screens see
    // only the protocol.
    std::shared_ptr<subscreen_fixtures::FakeAccountsApi> api =
        std::make_shared<subscreen_fixtures::FakeAccountsApi>();
};

} // namespace hvk::credits_testing
