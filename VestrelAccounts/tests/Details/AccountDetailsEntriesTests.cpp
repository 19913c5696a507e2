// Which entries the account details show for which account, overview type and served routes.
#include "VestrelAccounts/Details/AccountDetailsEntries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A namespace of its own: the unity build puts several test files into one unit.
namespace hvk::detailstest::entries {

using enum AccountDetailsEntry;
using OverviewType = ContractResponse::FinancialOverviewType;

// Checks by table which entries come out for an account type, an overview type and four flags, and
// which account types have the IBAN or depot cell. names() turns the entries into words with
// blanks between them, so a single comparison covers both the choice and the order. It picks each
// word by the entry's numeric value, so its table must follow the order of the enum.
std::string names(const std::vector<AccountDetailsEntry>& entries) {
    static const char* const text[] = {"button",    "transactions", "pending",  "scheduled",
                                       "documents", "details",      "pillar3a", "switch"};
    std::string joined;
    // The blank goes in front of each word but the first: pending and details give "pending
    // details", and an empty list gives an empty string.
    for (auto entry : entries)
        joined += std::string(joined.empty() ? "" : " ") + text[static_cast<int>(entry)];
    return joined;
}

// For a payment account the advanced type drops the scheduled entry, and a route puts the button
// where the transactions were. Failed links take the transactions away even without a route.
// Mortgages and time deposits keep their transactions under either type.
TEST(AccountDetailsEntries, FollowTheKindOfAccountTheOverviewTypeAndTheServedRoutes) {
    struct Case {
        const char* what;
        AccountDetailsEntriesInput input;
        std::string expected;
    };
    // The case names call this type AFO and the basic one BFO.
    const auto advanced = std::optional<OverviewType>(OverviewType::advanced);
    const auto basic = std::optional<OverviewType>(OverviewType::basic);
    // The flags stand for a finance-manager route, failed links, served documents and zarn, in
    // that order. The custody case sets the route and still expects no button, while the last case
    // gets the button with no account at all.
    const std::vector<Case> cases{
        {"payment, AFO, documents",
         {AccountType::account, advanced, false, false, true, false},
         "transactions pending documents details"},
        {"payment, BFO",
         {AccountType::account, basic, false, false, true, false},
         "transactions pending scheduled documents details"},
        {"payment, no type",
         {AccountType::account, std::nullopt, false, false, false, false},
         "transactions pending scheduled details"},
        {"payment with a finance-manager route",
         {AccountType::account, advanced, true, false, false, false},
         "button pending details"},
        {"payment, links failed",
         {AccountType::account, advanced, false, true, false, false},
         "pending details"},
        {"payment, links failed but a route",
         {AccountType::account, advanced, true, true, false, false},
         "button pending details"},
        {"custody",
         {AccountType::custodyAccount, advanced, true, false, true, true},
         "documents details switch"},
        {"retirement custody, zarn",
         {AccountType::retirementCustodyAccount, basic, false, false, false, true},
         "details pillar3a switch"},
        {"retirement custody, no zarn",
         {AccountType::retirementCustodyAccount, basic, false, false, false, false},
         "details switch"},
        {"mortgage",
         {AccountType::mortgage, basic, false, false, true, false},
         "transactions documents details"},
        {"time deposit",
         {AccountType::timeDeposit, advanced, false, false, false, false},
         "transactions details"},
        {"mortgage summary",
         {AccountType::mortgageSummary, basic, false, false, false, false},
         "transactions details"},
        {"no account", {std::nullopt, basic, false, false, true, true}, ""},
        {"no account, a route", {std::nullopt, advanced, true, false, true, true}, "button"},
    };
    // The name of the case goes into the message, since several cases expect the same text.
    for (const auto& c : cases)
        EXPECT_EQ(names(accountDetailsEntries(c.input)), c.expected) << c.what;
}

TEST(AccountDetailsEntries, OnlyTheFourSummariesGoWithoutIbanOrDepotCell) {
    // The types are printed as numbers because a scoped enum has no stream output of its own.
    for (auto type : {AccountType::account, AccountType::custodyAccount, AccountType::mortgage,
                      AccountType::timeDeposit, AccountType::retirementCustodyAccount})
        EXPECT_TRUE(ibanDepotCellPresent(type)) << static_cast<int>(type);
    for (auto type : {AccountType::mortgageSummary, AccountType::timeDepositSummary,
                      AccountType::pensionPlanSummary, AccountType::planSummary})
        EXPECT_FALSE(ibanDepotCellPresent(type)) << static_cast<int>(type);
}

} // namespace hvk::detailstest::entries
