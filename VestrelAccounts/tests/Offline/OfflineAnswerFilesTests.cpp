// The demo bank of offline mode: every call of the offline client answers from its file in the
// accounts bundle, decoded like a live answer, and the files tell one consistent story (the ids,
// owners, amounts and dates of one file agree with those of the others).
#include "AccountsTestCoding.h"
#include "VestrelAccounts/Api/VeslOfflineMocksAccounts.h"
#include "foundation/Locale.h"
#include "VestrelAccounts/Credits/CreditModels.h"
#include "VestrelAccounts/Custody/CustodyModels.h"
#include "VestrelAccounts/Custody/Position.h"
#include "VestrelAccounts/FinancialOverview/MultiBankingAccounts.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelAccounts/Models/AccountCategory.h"
#include "VestrelAccounts/Models/AccountConditions.h"
#include "VestrelAccounts/Models/AccountsResponse.h"
#include "VestrelAccounts/Models/CombinedAssets.h"
#include "VestrelAccounts/Models/CustodyPerformance.h"
#include "VestrelAccounts/Models/PositionBooking.h"
#include "VestrelAccounts/Models/ScheduledBooking.h"
#include "VestrelAccounts/Models/TimeDeposit.h"
#include "VestrelAccounts/Transactions/TransactionGroups.h"
#include "VestrelAccounts/Transactions/TransactionSearch.h"
#include "VestrelCore/Extensions/IbanChecks.h"
#include "VestrelCore/Models/BankChargesOption.h"
#include "VestrelCore/Models/ContovistaAccountsResponse.h"
#include "VestrelCore/Models/PaymentType.h"
#include "VestrelCore/Models/Portfolio.h"
#include "VestrelCore/Models/RetirementLimitsResponse.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "foundation/Calendar.h"
#include "json/JSONValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace hvk {
namespace {

using resttest::await;

// Used for the calls that take a single payment account. It is also the first entry of
// transactionAccountIds, so the scheduled-bookings test can combine the account answer, the month
// answer and the bookings, and the pending test can use front() for the same account.
const std::string mainAccountId = "VST-0835-000100471001";
// Has to be in the accounts list and be a custody account there. The positions, details,
// performance and trends calls in askEveryCall use this id, so their answers can be compared with
// one another.
const std::string custodyAccountId = "VST-0835-000100471501";
/// The payment accounts with a year of transactions, and one (savings) without any.
const std::vector<std::string> transactionAccountIds{"VST-0835-000100471001", "VST-0835-000100471002",
                                                     "VST-0835-000100471020", "VST-0835-000100471021",
                                                     "VST-0835-000100472201", "VST-0835-000100472221"};
// Asked like the accounts above, and its booked, pending and search answers must come back empty.
// An account without transactions is thus a normal answer with no groups, not an error.
const std::string accountWithoutTransactions = "VST-0835-000100471010";
/// Large enough for every transaction of an account in one answer.
constexpr std::int64_t everything = 100000;

/// Every answer of the offline client, each asked for once.
struct Answers {
    // Each optional stays empty when its call fails. The tests dereference these fields without
    // checking them, which holds because SetUp stops a test before its body once any call has
    // failed.
    std::optional<AccountsResponse> accounts;
    std::optional<Account> account;
    std::optional<ContovistaAccountsResponse> contovista;
    std::optional<CustodyAccountDetailsResponse> custodyDetails;
    std::optional<AccountPositionsResponse> positions;
    std::optional<PositionBookingsResponse> positionBookings;
    std::optional<CustodyAccountPerformanceResponse> custodyPerformance;
    std::optional<PerformanceResponse> positionPerformance;
    std::optional<RetirementLimitsResponse> retirementLimits;
    std::optional<PositionsCount> positionsCount;
    std::optional<AssetTrendsResponse> custodyTrends;
    std::optional<AssetTrendsResponse> positionTrends;
    // The main account's answers with at most 20 transactions, one for each period asked. They are
    // kept apart from booked below, which holds the complete lists.
    std::map<TimePeriod, TransactionGroupsResponse> transactions;
    std::optional<ScheduledBookingsResponse> scheduledBookings;
    std::optional<AccountCategoriesResponse> categories;
    std::optional<Account> updatedAccount;
    std::optional<AccountConditionsResponse> conditions;
    std::optional<CurrencyEligibleAccountsResponse> currencyEligible;
    std::optional<AccountTransactionsSearchResponse> search;
    /// By account: every booked and every pending transaction, and every search hit.
    std::map<std::string, TransactionGroupsResponse> booked;
    // An account whose answer has no groups still gets an entry here, so at() with its id finds an
    // empty answer instead of throwing.
    std::map<std::string, TransactionGroupsResponse> pending;
    std::map<std::string, AccountTransactionsSearchResponse> hits;
    std::optional<IndexStateResponseBody> indexState;
    // The rebuild call answers with Void, which holds nothing worth keeping, so a flag records
    // that the value arrived.
    bool indexRebuilt = false;
    std::optional<MultiBankingAccountsResponse> multiBanking;
    std::optional<SingleCreditsResponse> singleCredits;
    std::optional<CreditPositionDetailResponse> creditPositionDetail;
    std::optional<CreditAmortisationConditionsResponse> amortisation;
    std::optional<CombinedAssetsResponse> combinedAssets;
    std::optional<MortgagePositionsWithTranchesResponse> mortgageTranches;

    /// The calls that answered, and the error of each that failed.
    std::set<std::string> answered;
    // Keyed by the name of the call, so calls asked several times, such as getTransactions, share
    // one entry and the last failure is the one kept. A name may stand in answered as well when
    // another of its calls succeeded; SetUp looks at the failures, so the failing one still
    // counts.
    std::map<std::string, std::string> failures;
};

// Waits for the publisher and files the outcome under the name of the call. Success means no error
// and exactly one value. keep runs before ask returns, so the lambdas may capture loop variables
// by reference. Callers name T explicitly because it can't be deduced from a lambda passed as a
// std::function.
template <class T>
void ask(Answers& answers, const std::string& call, const AnyPublisher<T, Error>& publisher,
         const std::function<void(const T&)>& keep) {
    auto outcome = await(publisher);
    if (outcome.error) {
        // An error is checked first, so a publisher that sends a value and then fails counts as
        // failed and its value is dropped.
        answers.failures[call] = outcome.error->description();
    } else if (outcome.values.size() != 1) {
        // A publisher that completes without a value is recorded as "0 values", and one that sends
        // two as "2 values". Either would break the promise of a single answer to a call.
        answers.failures[call] = std::to_string(outcome.values.size()) + " values";
    } else {
        // A set, so the name counts once however often the call is asked.
        answers.answered.insert(call);
        keep(outcome.values.front());
    }
}

// Fills one Answers by asking the client call after call. The names passed to ask are compared
// with those in VeslOfflineMocksAccounts::answerFiles(), so they have to be spelled exactly as
// there, and a call added to the client also needs a line here.
Answers askEveryCall() {
    const VeslOfflineMocksAccounts client(std::make_shared<resttest::TestServerConfig>("https://offline.example"));
    Answers a;
    // The lambda receives a const reference into the outcome held by ask, which is gone once ask
    // returns. Assigning it to the optional makes the copy that the tests read later.
    ask<AccountsResponse>(a, "getAccounts", client.getAccounts(true), [&](auto& v) { a.accounts = v; });
    ask<Account>(a, "getAccount", client.getAccount(mainAccountId), [&](auto& v) { a.account = v; });
    ask<ContovistaAccountsResponse>(a, "getContovistaAccounts", client.getContovistaAccounts(),
                                    [&](auto& v) { a.contovista = v; });
    ask<CustodyAccountDetailsResponse>(a, "getCustodyAccountDetails",
                                       client.getCustodyAccountDetails(custodyAccountId, Stock::all),
                                       [&](auto& v) { a.custodyDetails = v; });
    ask<AccountPositionsResponse>(a, "getCustodyAccountPositions",
                                  client.getCustodyAccountPositions(custodyAccountId, Stock::included),
                                  [&](auto& v) { a.positions = v; });
    // This id belongs to the position the performance call below is asked for too. The positions
    // test compares that performance with the first position of the list.
    ask<PositionBookingsResponse>(a, "getPositionBookings",
                                  client.getPositionBookings(custodyAccountId, "POS-100471501-01"),
                                  [&](auto& v) { a.positionBookings = v; });
    ask<CustodyAccountPerformanceResponse>(
        a, "getCustodyAccountPerformance",
        client.getCustodyAccountPerformance({custodyAccountId, AssetTrendsRequest::Duration::oneYear, std::nullopt}),
        [&](auto& v) { a.custodyPerformance = v; });
    ask<PerformanceResponse>(a, "getPositionPerformance",
                             client.getPositionPerformance({custodyAccountId, "POS-100471501-01",
                                                            AssetTrendsRequest::Duration::max, std::nullopt}),
                             [&](auto& v) { a.positionPerformance = v; });
    ask<RetirementLimitsResponse>(a, "getRetirementLimits", client.getRetirementLimits("VST-0835-000100471030"),
                                  [&](auto& v) { a.retirementLimits = v; });
    ask<PositionsCount>(a, "getPositionsCount", client.getPositionsCount(custodyAccountId, "SEC-1201", "CHF"),
                        [&](auto& v) { a.positionsCount = v; });
    ask<AssetTrendsResponse>(a, "getCustodyAccountAssetTrends",
                             client.getCustodyAccountAssetTrends(custodyAccountId, AssetTrendsRequest::Duration::max),
                             [&](auto& v) { a.custodyTrends = v; });
    ask<AssetTrendsResponse>(a, "getPositionAssetTrends",
                             client.getPositionAssetTrends({custodyAccountId, "POS-100471501-01",
                                                            AssetTrendsRequest::Duration::oneYear}),
                             [&](auto& v) { a.positionTrends = v; });
    // Only the period changes between these three calls. The month answer is later expected to
    // hold exactly 20 transactions, with those of its second group left out.
    for (auto period : {TimePeriod::day, TimePeriod::month, TimePeriod::year}) {
        const TransactionsParameters parameters{mainAccountId, period, 1, 20, TransactionsStatus::PROCESSED};
        ask<TransactionGroupsResponse>(a, "getTransactions", client.getTransactions(parameters),
                                       [&](auto& v) { a.transactions.emplace(period, v); });
    }
    ask<ScheduledBookingsResponse>(a, "getScheduledBookings", client.getScheduledBookings(mainAccountId),
                                   [&](auto& v) { a.scheduledBookings = v; });
    ask<AccountCategoriesResponse>(a, "getAccountCategories", client.getAccountCategories(),
                                   [&](auto& v) { a.categories = v; });
    ask<Account>(a, "updateAccountCategory", client.updateAccountCategory(mainAccountId, "CAT-02"),
                 [&](auto& v) { a.updatedAccount = v; });
    ask<AccountConditionsResponse>(a, "getAccountConditions", client.getAccountConditions(mainAccountId),
                                   [&](auto& v) { a.conditions = v; });
    ask<CurrencyEligibleAccountsResponse>(a, "getCurrencyEligibleAccounts", client.getCurrencyEligibleAccounts("EUR"),
                                          [&](auto& v) { a.currencyEligible = v; });
    // The term is German and is looked for in the German descriptions. The limit of 20 caps the
    // number of hits, while totalMatches may be higher.
    AccountTransactionsSearchRequest request;
    request.searchTerm = "Lohn";
    request.limit = 20;
    ask<AccountTransactionsSearchResponse>(a, "searchTransactions", client.searchTransactions(mainAccountId, request),
                                           [&](auto& v) { a.search = v; });
    // A copy with the empty account added, so the maps below have an entry for that account too
    // and the tests can look it up with at().
    std::vector<std::string> withAndWithout = transactionAccountIds;
    withAndWithout.push_back(accountWithoutTransactions);
    for (const auto& id : withAndWithout) {
        for (auto status : {TransactionsStatus::PROCESSED, TransactionsStatus::PENDING}) {
            // The large number stands in both the group and the transaction limit, so each group
            // arrives with its transactions and none reports that it has more. The balance walk
            // depends on this, as a gap would break the chain of balances.
            const TransactionsParameters all{id, TimePeriod::month, everything, everything, status};
            // The status picks the map. Each account is asked once per status, so emplace never
            // meets an id that is already there.
            ask<TransactionGroupsResponse>(a, "getTransactions", client.getTransactions(all), [&](auto& v) {
                (status == TransactionsStatus::PENDING ? a.pending : a.booked).emplace(id, v);
            });
        }
        // No search term is set, and the index test expects such a request to return the account's
        // booked transactions in full.
        AccountTransactionsSearchRequest allHits;
        allHits.limit = everything;
        ask<AccountTransactionsSearchResponse>(a, "searchTransactions", client.searchTransactions(id, allHits),
                                               [&](auto& v) { a.hits.emplace(id, v); });
    }
    ask<IndexStateResponseBody>(a, "getTransactionsSearchIndexState",
                                client.getTransactionsSearchIndexState(mainAccountId),
                                [&](auto& v) { a.indexState = v; });
    ask<Void>(a, "rebuildTransactionsSearchIndex", client.rebuildTransactionsSearchIndex(mainAccountId),
              [&](auto&) { a.indexRebuilt = true; });
    ask<MultiBankingAccountsResponse>(a, "getMultiBankingAccounts", client.getMultiBankingAccounts(),
                                      [&](auto& v) { a.multiBanking = v; });
    ask<SingleCreditsResponse>(a, "getSingleCredits", client.getSingleCredits("10047100"),
                               [&](auto& v) { a.singleCredits = v; });
    // The ids name the customer, the credit, the position and the account. The amortisation call
    // below uses the same first three, so both answers are about one credit position.
    ask<CreditPositionDetailResponse>(
        a, "getCreditPositionDetail",
        client.getCreditPositionDetail({"10047100", "CR-4471-HYP", "CP-100471801", "VST-0835-000100471801"}),
        [&](auto& v) { a.creditPositionDetail = v; });
    ask<CreditAmortisationConditionsResponse>(
        a, "getCreditAmortisationConditions",
        client.getCreditAmortisationConditions({"10047100", "CR-4471-HYP", "CP-100471801"}),
        [&](auto& v) { a.amortisation = v; });
    // The pairs ask for the accounts and the time deposits parts. The tests also read the single
    // credits, credit lines and multi-banking parts from this one answer and compare them with the
    // answers of the separate calls.
    ask<CombinedAssetsResponse>(a, "getCombinedAssets",
                                client.getCombinedAssets({{"assetsReloads", "ACCOUNTS"}, {"assetsReloads", "TIME_DEPOSITS"}},
                                                         true),
                                [&](auto& v) { a.combinedAssets = v; });
    ask<MortgagePositionsWithTranchesResponse>(a, "getMortgagePositionsWithTranches",
                                               client.getMortgagePositionsWithTranches("10047100", "CR-4471-HYP"),
                                               [&](auto& v) { a.mortgageTranches = v; });
    return a;
}

/// The demo bank's files are written in German (the other languages read copies of them).
struct InGerman {
    // Changes the current locale for the whole process, not just for the object that holds this
    // guard.
    InGerman() { Locale::setCurrent(Locale("de_CH")); }
    // Sets the current locale to none instead of putting back an earlier one, so two of these
    // guards must not be nested: the inner one would end German for the outer one as well.
    ~InGerman() { Locale::setCurrent(std::nullopt); }
    // A copy would reset the locale in its destructor while the first guard is still meant to keep
    // it German.
    InGerman(const InGerman&) = delete;
    InGerman& operator=(const InGerman&) = delete;
};

// GoogleTest creates a new fixture for each test, so the locale is set and cleared around each of
// them, while the answers are static and shared. Tests must treat the answers as read-only and ask
// a client of their own when they need another locale, account or position.
struct OfflineAnswerFiles : ::testing::Test {
    // Members are constructed before SetUp runs, so German is already in force when the first test
    // triggers answers(). The cached answers therefore stay German for the tests that follow, even
    // those that change the locale later.
    InGerman german;
    // The static local is filled on first use and kept until the process ends. Pointers and
    // references into it stay valid throughout a test, and a call that fails is reported by each
    // test of the fixture.
    static const Answers& answers() {
        static const Answers asked = askEveryCall();
        return asked;
    }
    // Needs the accounts answer to be present, which SetUp asserts. Callers take begin() and end()
    // from separate calls and keep pointers to elements, so this must go on returning the same
    // list each time.
    static const std::vector<Account>& accounts() { return answers().accounts->accountList(); }
    // Returns the first account with this id, or null when the list has none. Tests assert the
    // pointer before they use it. That ids are unique is checked by a test of its own.
    static const Account* accountWithId(const std::string& id) {
        for (const auto& account : accounts())
            if (account.id() == id)
                return &account;
        return nullptr;
    }
    // The set reduces the owners of the accounts to distinct ids, which the credit test uses to
    // decide whether a customer belongs to the demo bank.
    static std::set<std::string> ownerIds() {
        std::set<std::string> ids;
        for (const auto& account : accounts())
            ids.insert(account.accountOwnerId());
        return ids;
    }
    // Collects the failures into one message, so a single run shows which calls broke. A fatal
    // assertion in SetUp makes GoogleTest skip the test body, and the bodies rely on that when
    // they dereference the answers.
    void SetUp() override {
        std::string failed;
        for (const auto& [call, error] : answers().failures)
            failed += "\n" + call + ": " + error;
        ASSERT_TRUE(failed.empty()) << "calls that failed:" << failed;
        ASSERT_TRUE(answers().accounts.has_value());
    }
};

/// Twelve characters whose last is the Luhn check digit of the others, letters counted as 10-35.
bool isValidIsin(const std::string& isin) {
    // The length is tested first, so back() is not reached for an empty string. The casts are
    // needed because isdigit is undefined for negative char values, which the bytes of non-ASCII
    // text can have.
    if (isin.size() != 12 || !std::isdigit(static_cast<unsigned char>(isin.back())))
        return false;
    // Longer than the twelve characters, since a letter becomes two digits: "CH" turns into
    // "1217". Lower-case letters and other characters make the code invalid.
    std::string digits;
    for (char c : isin) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
        else if (c >= 'A' && c <= 'Z')
            digits += std::to_string(c - 'A' + 10);
        else
            return false;
    }
    int sum = 0;
    // Walks from the right because the doubling pattern is anchored at the check digit, whatever
    // length the expanded letters give the string.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        int digit = digits[digits.size() - 1 - i] - '0';
        // Doubles each second digit, starting with the one left of the check digit, and takes the
        // digit sum of the result: 7 becomes 14 and then 5, while 4 becomes 8 and stays.
        if (i % 2 == 1 && (digit *= 2) > 9)
            digit -= 9;
        sum += digit;
    }
    // The check digit is part of the sum, so a valid code gives a multiple of ten. For
    // "CH0000000007" the digits are 12170000000007 and the sum is 7 + 7 + 2 + 2 + 2 = 20.
    return sum % 10 == 0;
}

// ---------------------------------------------------------------------------------------------

/// The held positions of every custody account of the demo bank.
std::vector<Position> heldPositions(const std::vector<Account>& accounts) {
    // Asks the client again instead of using answers(), which holds the positions of one custody
    // account only.
    const VeslOfflineMocksAccounts client(
        std::make_shared<resttest::TestServerConfig>("https://offline.example"));
    std::vector<Position> held;
    for (const auto& account : accounts) {
        if (!account.isCustodyAccount())
            continue;
        // Stock::included leaves out positions that are sold out; those appear only with
        // Stock::all.
        const auto answer = await(client.getCustodyAccountPositions(account.id(), Stock::included));
        // An answer that isn't a single value adds nothing. The fatal ASSERT macros can't be used
        // here because they need a function returning void, so callers judge the result by the
        // positions they get.
        if (answer.values.size() == 1)
            for (const auto& position : answer.values[0].accountPositions)
                held.push_back(position);
    }
    return held;
}

TEST_F(OfflineAnswerFiles, EveryCallAnswersAndEveryFileOfTheBundleBelongsToACall) {
    // These two calls have no entry in answerFiles(), so their names are added by hand before the
    // sets are compared.
    std::set<std::string> calls{"getTransactionsSearchIndexState", "rebuildTransactionsSearchIndex"};
    std::set<std::string> files;
    // Both are sets, so calls that share a file, or a call that has several files, do not upset
    // the comparison.
    for (const auto& entry : VeslOfflineMocksAccounts::answerFiles()) {
        calls.emplace(entry.call);
        files.emplace(entry.file);
    }
    // The fixed number makes a change to the client's calls show up here, even when the table and
    // askEveryCall were changed together.
    EXPECT_EQ(calls.size(), 27u);
    EXPECT_EQ(answers().answered, calls) << "every call of the offline client is asked here and answers";

    // Held positions have a course of their own besides the shared one, and every currency of a
    // payment account but the franc its own accounts that pay in it.
    for (const auto& position : heldPositions(accounts()))
        files.insert("position_asset_trends_" + position.id + "_response");
    // Asked per currency because answers() holds the eligible accounts for EUR only.
    const VeslOfflineMocksAccounts client(std::make_shared<resttest::TestServerConfig>("https://offline.example"));
    // A local copy, so that the iterator from find_if and the end() it is compared with belong to
    // the same vector.
    const auto all = accounts();
    for (const auto& account : all)
        if (account.type() == AccountType::account && account.balance() && account.balance()->currency != "CHF") {
            const std::string currency = account.balance()->currency;
            // Added to the expected files as soon as an account needs it: an account with a
            // balance in USD requires currency_eligible_accounts_USD_response in the bundle.
            files.insert("currency_eligible_accounts_" + currency + "_response");
            // The account the wizard proposes for a payment in that currency is kept in it.
            const auto eligible = await(client.getCurrencyEligibleAccounts(currency));
            ASSERT_EQ(eligible.values.size(), 1u) << currency;
            ASSERT_FALSE(eligible.values[0].accounts.empty()) << currency;
            const auto first = std::find_if(all.begin(), all.end(), [&](const Account& a) {
                return a.id() == eligible.values[0].accounts.front();
            });
            ASSERT_NE(first, all.end()) << currency;
            EXPECT_EQ(first->balance()->currency, currency) << "the first account that pays in " << currency;
        }
    // Holds the names without ".json", the form answerFiles() uses. Comparing whole sets catches
    // both directions, a file nobody reads and an entry whose file is absent. Files with another
    // extension are ignored.
    std::set<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(accountsResourcesBundle().resourcePath()))
        if (entry.path().extension() == ".json")
            shipped.insert(entry.path().stem().string());
    EXPECT_EQ(shipped, files) << "a file no call reads, or a call without its file";

    EXPECT_TRUE(answers().indexState->active);
    EXPECT_TRUE(answers().indexRebuilt);
}

// One pass gathers the types, the currencies and whether some balance is negative, and the
// expectations follow after the loop. Removing an account from the file can therefore fail here
// although the remaining accounts are fine.
TEST_F(OfflineAnswerFiles, TheDemoBankHasEveryKindOfAccountInSeveralCurrencies) {
    std::set<AccountType> types;
    std::set<std::string> currencies;
    bool negative = false;
    for (const auto& account : accounts()) {
        types.insert(account.type());
        if (auto balance = account.balance()) {
            currencies.insert(balance->currency);
            negative = negative || balance->value < Decimal(0);
            // Rounding to no decimals must leave the amount as it is: 1250 passes, while 1250.50
            // would become 1251 and fail.
            if (balance->currency == "JPY") {
                EXPECT_EQ(balance->value, balance->value.rounded(0, RoundingMode::plain)) << "yen have no decimals";
            }
            // An account in another currency also needs its balance in francs. The first check is
            // fatal because the next line dereferences the value.
            if (balance->currency != "CHF") {
                ASSERT_TRUE(account.balanceInContractCurrency()) << account.id();
                EXPECT_EQ(account.balanceInContractCurrency()->currency, "CHF");
            }
        }
    }
    // Runs over the cases of the enum itself, so a new AccountType fails here until the demo bank
    // has an account of that type.
    for (const auto& [type, raw] : json::RawValues<AccountType>::cases)
        EXPECT_TRUE(types.count(type)) << raw;
    for (const char* currency : {"CHF", "EUR", "USD", "GBP", "JPY"})
        EXPECT_TRUE(currencies.count(currency)) << currency;
    EXPECT_TRUE(negative);

    // Counts payment accounts only. Pillar 3a money can also lie in retirement custody accounts,
    // which the totals test adds up separately.
    const auto pillar3a = std::count_if(accounts().begin(), accounts().end(), [](const Account& account) {
        return account.type() == AccountType::account && account.isPillar3aAccount();
    });
    EXPECT_GE(pillar3a, 2);
}

TEST_F(OfflineAnswerFiles, AccountsHaveTwoOwnersUniqueIdsAndValidIbans) {
    const auto& response = *answers().accounts;
    EXPECT_EQ(ownerIds().size(), 2u);
    EXPECT_TRUE(ownerIds().count(response.mainAccountOwnerId()));
    std::set<std::string> ids;
    for (const auto& account : accounts()) {
        const std::string id = account.id();
        // insert reports false in its second member when the id is already there, so the check and
        // the recording happen in one step.
        EXPECT_TRUE(ids.insert(id).second) << "twice: " << id;
        // As long as the back-end's ids, and nothing in them that a path would have to escape.
        EXPECT_GE(id.size(), 21u) << id;
        EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
        })) << id;
        // The response names the main owner once at the top and again on that owner's accounts;
        // both must read the same.
        if (account.accountOwnerId() == response.mainAccountOwnerId()) {
            EXPECT_EQ(account.accountOwnerName(), response.mainAccountOwner());
        }
        // The plain IBAN must not be a QR-IBAN. The QR-IBAN is a separate field, and the check
        // below demands the opposite of it, so swapping the two in the file fails both.
        if (auto iban = account.iban()) {
            EXPECT_TRUE(isValidIban(*iban)) << *iban;
            EXPECT_FALSE(isQrIban(*iban)) << *iban;
        }
        if (const auto& qrIban = account.qrIban()) {
            EXPECT_TRUE(isValidIban(*qrIban) && isQrIban(*qrIban)) << *qrIban;
        }
        // A link is optional, but a link that is set must lead to an account of this same list.
        if (auto linked = account.linkedAccountId()) {
            EXPECT_NE(accountWithId(*linked), nullptr) << *linked;
        }
        // The custody account carries its value twice, as the balance and as the valuation of its
        // portfolio. The owner is repeated in the same way, and both pairs must match.
        if (account.isCustody()) {
            ASSERT_TRUE(account.portfolio()) << account.id();
            EXPECT_EQ(account.portfolio()->valuation, account.balance());
            EXPECT_EQ(account.portfolio()->ownerId, account.accountOwnerId());
        }
    }
    // value() throws when the answer has no accounts, and GoogleTest reports that as a failure of
    // this test.
    for (const auto& other : answers().multiBanking->accounts.value()) {
        EXPECT_TRUE(isValidIban(other.iban)) << other.iban;
    }
}

TEST_F(OfflineAnswerFiles, GroupsAreTheConfiguredOnesAndAgreeAcrossAccounts) {
    std::map<std::int64_t, Account::Group> groups;
    std::set<Account::Group::Kind::Case> kinds;
    for (const auto& account : accounts()) {
        const auto& group = account.group();
        const auto kind = group.kind();
        // kind() is empty for a group id that the configuration does not know. The check is fatal
        // because the kind is dereferenced right after it.
        ASSERT_TRUE(kind) << "group " << group.id << " is not in account_config.json";
        kinds.insert(kind->value());
        // emplace keeps the group that came first for an id and returns it, so later accounts are
        // compared with that one. The first account of a group is compared with its own copy and
        // passes.
        auto [known, added] = groups.emplace(group.id, group);
        EXPECT_EQ(known->second, group) << "group " << group.id << " differs between accounts";
    }
    // Equal counts suffice, since kinds can only hold values of that enum: equality means none is
    // missing.
    EXPECT_EQ(kinds.size(), Account::Group::Kind::allCases().size()) << "every kind of group has accounts";
}

TEST_F(OfflineAnswerFiles, PillarThreeATotalsAreTheSumsOfTheirAccounts) {
    // The sums are built from the balances as they stand, without any conversion, so the pillar 3a
    // accounts have to share one currency for the totals to mean anything.
    Decimal inAccounts(0), inCustody(0);
    for (const auto& account : accounts()) {
        if (!account.isPillar3aAccount() || !account.balance())
            continue;
        if (account.type() == AccountType::account)
            inAccounts += account.balance()->value;
        else if (account.type() == AccountType::retirementCustodyAccount)
            inCustody += account.balance()->value;
    }
    const auto& response = *answers().accounts;
    EXPECT_EQ(response.sumNonCustodyPillar3a(), inAccounts);
    EXPECT_EQ(response.sumCustodyPillar3a(), inCustody);
    EXPECT_EQ(response.sumAllPillar3a(), inAccounts + inCustody);

    // The three amounts must fit together exactly: with a maximum of 7000 and 3000 already paid,
    // the remaining amount has to be 4000.
    const auto& limits = *answers().retirementLimits;
    EXPECT_EQ(limits.maximumAmount->value - limits.alreadyPaid->value, limits.remainingAmount->value);
}

TEST_F(OfflineAnswerFiles, CategoriesOfAccountsAreOnesTheBankOffers) {
    // Accounts refer to a category by its text and not by its id, so the texts are collected. A
    // difference in spelling between the two files is enough to fail.
    std::set<std::string> offered;
    for (const auto& category : answers().categories->categories) {
        EXPECT_TRUE(category.id.has_value()) << category.text;
        offered.insert(category.text);
    }
    bool longText = false;
    for (const auto& account : accounts()) {
        // An empty category would leave the account without a name on every screen that lists it.
        EXPECT_FALSE(account.displayCategory().empty()) << account.id() << " has a name";
        // An account may have no category. It still needs a display name, which is why that check
        // comes before this one.
        const auto category = account.category();
        if (!category)
            continue;
        // size() counts bytes, so in UTF-8 an umlaut counts as two towards the 60.
        longText = longText || category->size() > 60;
        EXPECT_TRUE(offered.count(*category)) << *category;
    }
    EXPECT_TRUE(longText) << "one category is too long for a row";
}

TEST_F(OfflineAnswerFiles, SingleAccountAnswersAreAccountsOfTheList) {
    ASSERT_NE(accountWithId(answers().account->id()), nullptr);
    // The update was asked to set "CAT-02" on the main account. The answer must be the same
    // account as the one getAccount gives, with its category unchanged.
    EXPECT_EQ(answers().updatedAccount->id(), answers().account->id());
    EXPECT_EQ(answers().updatedAccount->category(), answers().account->category())
        << "the offline update leaves the category as it was";
    // An account offered for paying in a currency must exist in the list and also allow debits,
    // otherwise the proposal couldn't be used.
    for (const auto& id : answers().currencyEligible->accounts) {
        const auto* account = accountWithId(id);
        ASSERT_NE(account, nullptr) << id;
        EXPECT_TRUE(account->permissions().paymentDebit) << id;
    }
    const auto& combined = *answers().combinedAssets;
    ASSERT_TRUE(combined.accountsResponse);
    // The ids are kept in vectors and not in sets, so the comparison covers the order of the
    // accounts and repeated entries as well as which accounts there are.
    std::vector<std::string> listed, combinedIds;
    for (const auto& account : accounts())
        if (account.type() != AccountType::timeDepositSummary)
            listed.push_back(account.id());
    for (const auto& account : combined.accountsResponse->accountList())
        combinedIds.push_back(account.id());
    // The time-deposit rows come from the time-deposits part, so the accounts part has no summaries.
    EXPECT_EQ(combinedIds, listed) << "the overview shows the accounts of the accounts list";
}

TEST_F(OfflineAnswerFiles, FinanceManagerLinksPointAtOneAccountEach) {
    int linked = 0;
    for (const auto& link : answers().contovista->accounts) {
        // rfind with position 0 can only match at the start, so this checks that the action begins
        // with "//".
        EXPECT_EQ(link.action.rfind("//", 0), 0u) << link.action;
        // A link without an account id points at something else and isn't counted, which is why
        // the test demands at least two linked ones at the end.
        if (!link.finnovaAccountId)
            continue;
        ASSERT_FALSE(link.finnovaAccountId->empty()) << "an empty id would match every account";
        const auto matches = std::count_if(accounts().begin(), accounts().end(), [&](const Account& account) {
            const auto& id = account.id();
            const auto& suffix = *link.finnovaAccountId;
            // Tests whether the account id ends with the link's id: "000100471001" matches
            // "VST-0835-000100471001". The sizes are compared first because the unsigned
            // subtraction would wrap around for a suffix longer than the id.
            return id.size() >= suffix.size() && id.compare(id.size() - suffix.size(), suffix.size(), suffix) == 0;
        });
        // None would be a link that leads nowhere, and two would leave it open which account is
        // meant.
        EXPECT_EQ(matches, 1) << *link.finnovaAccountId;
        ++linked;
    }
    EXPECT_GE(linked, 2);
}

TEST_F(OfflineAnswerFiles, PositionsBelongToTheCustodyAccountAndAddUpToItsPerformance) {
    const auto* custody = accountWithId(custodyAccountId);
    ASSERT_NE(custody, nullptr);
    ASSERT_TRUE(custody->isCustodyAccount());
    const auto& positions = answers().positions->accountPositions;
    ASSERT_GE(positions.size(), 5u);
    // The details were asked with Stock::all and the positions with Stock::included, so the
    // details must contain all the listed positions and at least one more.
    std::set<std::string> detailIds;
    for (const auto& position : answers().custodyDetails->positions) {
        detailIds.insert(position.id);
        EXPECT_EQ(position.custodyId, custodyAccountId);
    }
    std::set<std::string> currencies, calculations;
    for (const auto& position : positions) {
        EXPECT_EQ(position.custodyId, custodyAccountId) << position.id;
        EXPECT_TRUE(detailIds.count(position.id)) << "the details list every held position: " << position.id;
        EXPECT_GT(position.stock, Decimal(0)) << position.id;
        EXPECT_TRUE(isValidIsin(position.security.isin)) << position.security.isin;
        // A missing trading currency goes in as an empty text. The comparison with the currency of
        // the position's value further down does not accept it.
        currencies.insert(position.tradingPlace.tradingCurrency.value_or(""));
        // Fatal, because the rest of the loop, the sum of the gains and the check of the first
        // position dereference these values without testing them again.
        ASSERT_TRUE(position.performance && position.positionValue && position.positionValue->value) << position.id;
        EXPECT_EQ(position.positionValue->value->currency, position.tradingPlace.tradingCurrency);
    }
    EXPECT_GT(detailIds.size(), positions.size()) << "the details also list a position sold out";
    EXPECT_GE(currencies.size(), 4u);

    // The same performance comes with the performance call and with the details, and its valuation
    // is the balance in the accounts list. A changed amount has to be changed in all these files.
    const auto& performance = answers().custodyPerformance->newPerformance;
    EXPECT_EQ(answers().custodyDetails->newPerformance, performance);
    EXPECT_EQ(custody->balance(), performance.valuation);
    // The gain is the valuation less the cost value: 120000 less 100000 must be stated as 20000.
    EXPECT_EQ(performance.valuation.value - performance.costValue.value, performance.unrealizedGain.value);
    // The gains are added without conversion although the positions trade in at least four
    // currencies, so performanceAmount has to be stated in the currency of the portfolio's total.
    Decimal gains(0);
    for (const auto& position : positions)
        gains += position.performance->performanceAmount.value;
    EXPECT_EQ(gains, performance.unrealizedGain.value);

    // The single position performance was asked for POS-100471501-01, so the list is expected to
    // begin with that position.
    const auto& first = positions.front();
    EXPECT_EQ(answers().positionPerformance->valuation, first.positionValue->value);
    EXPECT_EQ(answers().positionPerformance->unrealizedGain, first.performance->performanceAmount);
}

// A position's list row shows its value with the interest, in its currency: one without it reads
// a bare "0.00". Every position has it, the sold-out one too, in German and in English.
TEST_F(OfflineAnswerFiles, EveryPositionCarriesTheValueItsRowShowsInItsCurrency) {
    for (const char* locale : {"de_CH", "en_CH"}) {
        SCOPED_TRACE(locale);
        // Replaces the German set by the fixture. The answers must be asked again under each
        // locale, because the shared ones were read once in German.
        Locale::setCurrent(Locale(locale));
        const VeslOfflineMocksAccounts client(
            std::make_shared<resttest::TestServerConfig>("https://offline.example"));
        // Stock::all brings in the sold-out position, which has to be in the combined list below.
        const auto listed = await(client.getCustodyAccountPositions(custodyAccountId, Stock::all));
        const auto details = await(client.getCustodyAccountDetails(custodyAccountId, Stock::all));
        ASSERT_EQ(listed.values.size(), 1u);
        ASSERT_EQ(details.values.size(), 1u);
        // The list and the details are joined, as both carry the positions and either could lack
        // the value.
        std::vector<Position> positions = listed.values[0].accountPositions;
        positions.insert(positions.end(), details.values[0].positions.begin(), details.values[0].positions.end());
        bool soldOut = false;
        for (const auto& position : positions) {
            soldOut = soldOut || position.stock.isZero();
            ASSERT_TRUE(position.positionValue && position.positionValue->value) << position.id;
            // The value with accrued interest is a field of its own next to the plain value. Both
            // must be present and in the same currency.
            const auto& shown = position.positionValue->valueIncludingAccruedInterest;
            ASSERT_TRUE(shown) << position.id;
            EXPECT_EQ(shown->currency, position.positionValue->value->currency) << position.id;
        }
        EXPECT_TRUE(soldOut) << "the sold-out position is among them";
    }
    // Clears the locale at the end of the test. When an assertion leaves the test early, the
    // fixture's own guard does it.
    Locale::setCurrent(std::nullopt);
}

TEST_F(OfflineAnswerFiles, BookingsAndTrendsHaveEveryPriceKindAndAYearOfPoints) {
    // Each position answers its own bookings; together they have every kind of price.
    const VeslOfflineMocksAccounts client(
        std::make_shared<resttest::TestServerConfig>("https://offline.example"));
    std::set<CalculationType> kinds;
    std::set<std::string> years;
    ASSERT_FALSE(answers().positionBookings->bookings.empty());
    // Uses the positions of the details, so the sold-out one must answer with its bookings too.
    for (const auto& position : answers().custodyDetails->positions) {
        const auto bookings = await(client.getPositionBookings(custodyAccountId, position.id));
        ASSERT_EQ(bookings.values.size(), 1u) << position.id;
        EXPECT_FALSE(bookings.values[0].bookings.empty())
            << "every position has its bookings: " << position.id;
        for (const auto& booking : bookings.values[0].bookings) {
            // The trailing "-" belongs to the prefix: without it the bookings of a position ending
            // in "-010" would also pass for the one ending in "-01".
            EXPECT_TRUE(booking.id.starts_with(position.id + "-")) << booking.id;
            kinds.insert(booking.calculationType);
            ASSERT_NE(booking.price, nullptr) << booking.id;
            // The price has a currency exactly when it isn't a percentage. The check works both
            // ways, so a percentage with a currency fails just as an amount without one does.
            EXPECT_EQ(booking.price->currency().has_value(),
                      booking.calculationType != CalculationType::PERCENT);
            if (booking.bookingDate)
                years.insert(std::to_string(
                    Calendar::current().component(CalendarComponent::year, *booking.bookingDate)));
        }
    }
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_GE(years.size(), 2u) << "bookings over two years";
    // Pointers to the shared answers, so the loop does not copy the two series.
    for (const auto* trends : {&*answers().custodyTrends, &*answers().positionTrends}) {
        ASSERT_GE(trends->timeSeries.size(), 50u);
        EXPECT_EQ(trends->timeSeries.front().date, trends->startDate);
        // The series has to start exactly on the start date but may end before the end date.
        EXPECT_LE(trends->timeSeries.back().date, trends->endDate);
        // Sorted means that no point is older than the one before it; two points with the same
        // date pass.
        EXPECT_TRUE(std::is_sorted(trends->timeSeries.begin(), trends->timeSeries.end(),
                                   [](const auto& a, const auto& b) { return a.date < b.date; }));
    }
}

TEST_F(OfflineAnswerFiles, EveryHeldPositionHasACourseOfItsOwnEndingAtItsValue) {
    const VeslOfflineMocksAccounts client(
        std::make_shared<resttest::TestServerConfig>("https://offline.example"));
    // Each position adds a sample of its balances as a vector. Two positions with the same sample
    // would merge into one entry, which the size comparison after the loop reveals.
    std::set<std::vector<std::string>> courses;
    const auto held = heldPositions(accounts());
    for (const auto& position : held) {
        const auto answer = await(client.getPositionAssetTrends(
            {position.custodyId, position.id, AssetTrendsRequest::Duration::oneYear}));
        ASSERT_EQ(answer.values.size(), 1u) << position.id;
        const auto& series = answer.values[0].timeSeries;
        ASSERT_GE(series.size(), 200u) << position.id;
        ASSERT_TRUE(position.positionValue && position.positionValue->value);
        // The newest point must equal the value in the positions list, so changing a position's
        // value also means changing the end of its course.
        EXPECT_EQ(series.back().balance, position.positionValue->value->value) << position.id;
        std::vector<std::string> balances;
        // Every twentieth balance is taken. With the minimum of 200 points that gives ten samples,
        // from index 0 to 180, enough to tell courses apart without comparing them in full.
        for (std::size_t k = 0; k < series.size(); k += 20)
            balances.push_back(series[k].balance.description());
        courses.insert(balances);
    }
    EXPECT_GE(held.size(), 10u);
    EXPECT_EQ(courses.size(), held.size()) << "no two positions share a course";
    // An id of no position, or one that is no plain file name, gets the shared course.
    for (const std::string id : {"POS-UNKNOWN", "../custody_account_asset_trends", ""}) {
        const auto answer = await(
            client.getPositionAssetTrends({custodyAccountId, id, AssetTrendsRequest::Duration::oneYear}));
        ASSERT_EQ(answer.values.size(), 1u) << id;
        // The reference was asked for POS-100471501-01, so the shared course has to end at the
        // same balance as the course of that position.
        EXPECT_EQ(answer.values[0].timeSeries.back().balance,
                  answers().positionTrends->timeSeries.back().balance);
    }
}

/// The transactions of an answer in its order.
std::vector<const Transaction*> transactionsOf(const TransactionGroupsResponse& answer) {
    // The pointers lead into the answer that was passed in, so it must outlive the result and must
    // not be a temporary. The shared answers meet this. Groups that came without their
    // transactions are skipped.
    std::vector<const Transaction*> all;
    for (const auto& group : answer.transactionGroups)
        if (group.transactions)
            for (const auto& transaction : *group.transactions)
                all.push_back(&transaction);
    return all;
}

TEST_F(OfflineAnswerFiles, TransactionsOfMonthsEndAtTheBalanceOfEachAccount) {
    // Declared outside the loop, so a transaction id must be unique across the accounts and not
    // just within one.
    std::set<std::string> ids;
    std::size_t count = 0;
    for (const auto& accountId : transactionAccountIds) {
        SCOPED_TRACE(accountId);
        const auto* account = accountWithId(accountId);
        ASSERT_TRUE(account && account->balance());
        const auto& groups = answers().booked.at(accountId).transactionGroups;
        ASSERT_GE(groups.size(), 12u) << "a year of months";
        // Starts empty for each account and carries on from group to group, so the order is
        // checked across the change of month as well.
        std::optional<Date> newer;
        for (const auto& group : groups) {
            ASSERT_EQ(group.timeGroupId.size(), 7u) << group.timeGroupId;
            ASSERT_TRUE(group.year && group.month) << group.timeGroupId;
            // Seven characters and the terminating zero. Year 2026 and month 3 give "2026-03"; the
            // zero in front of the month is part of the id.
            char expected[8];
            std::snprintf(expected, sizeof expected, "%04d-%02d", static_cast<int>(*group.year),
                          static_cast<int>(*group.month));
            EXPECT_EQ(group.timeGroupId, expected);
            ASSERT_TRUE(group.transactions) << "everything was asked for";
            EXPECT_FALSE(group.hasMore);
            for (const auto& transaction : *group.transactions) {
                ++count;
                ASSERT_TRUE(transaction.id && transaction.transactionBooking) << group.timeGroupId;
                EXPECT_TRUE(ids.insert(*transaction.id).second) << "transaction ids are unique: " << *transaction.id;
                const auto& booking = *transaction.transactionBooking;
                ASSERT_TRUE(booking.bookingDate && booking.balance && booking.bookingAmount && booking.type)
                    << *transaction.id;
                // The first seven characters of the ISO date are its year and month, the same form
                // as the id of the group.
                EXPECT_EQ(ISO8601DateFormatter().string(*booking.bookingDate).substr(0, 7), group.timeGroupId)
                    << "in the group of its month: " << *transaction.id;
                EXPECT_EQ(booking.bookingAmount->currency, account->balance()->currency) << *transaction.id;
                EXPECT_EQ(booking.balance->currency, account->balance()->currency) << *transaction.id;
                if (newer) {
                    EXPECT_LE(*booking.bookingDate, *newer) << "newest first: " << *transaction.id;
                }
                // Because the order runs from newest to oldest, this holds the account's oldest
                // booking after the loops, and the two checks below use it as the start of the
                // history.
                newer = booking.bookingDate;
            }
        }
        EXPECT_GE(*newer, accounts_testing::at("2025-12-01T00:00:00Z")) << "from December 2025 on";
        EXPECT_LT(*newer, accounts_testing::at("2026-01-01T00:00:00Z")) << "from December 2025 on";

        // Walking back from the newest booking, each balance is the next one less its booking.
        const auto all = transactionsOf(answers().booked.at(accountId));
        ASSERT_FALSE(all.empty());
        // The newest booking must leave exactly the balance shown for the account, so a balance
        // changed in the accounts file breaks the chain here.
        EXPECT_EQ(all.front()->transactionBooking->balance, account->balance());
        // Writing the bound as i + 1 < size() stops before the last element, since each step reads
        // the next older transaction.
        for (std::size_t i = 0; i + 1 < all.size(); ++i) {
            const auto& booking = *all[i]->transactionBooking;
            // Amounts carry no sign for their direction, so the type decides. With a balance of
            // 1000 after a credit of 200 the older balance must be 800; after a debit of 200 it
            // must be 1200.
            const Decimal change = *booking.type == BookingType::credit ? booking.bookingAmount->value
                                                                       : -booking.bookingAmount->value;
            EXPECT_EQ(all[i + 1]->transactionBooking->balance->value, booking.balance->value - change) << i;
        }
    }
    EXPECT_GE(count, 500u) << "enough to page through";
    EXPECT_TRUE(answers().booked.at(accountWithoutTransactions).transactionGroups.empty());
    EXPECT_TRUE(answers().pending.at(accountWithoutTransactions).transactionGroups.empty());
    EXPECT_TRUE(answers().hits.at(accountWithoutTransactions).transactions.empty());

    // The first page of the main account: one month with 20 transactions at most, newest first.
    const auto& firstPage = answers().transactions.at(TimePeriod::month).transactionGroups;
    ASSERT_GE(firstPage.size(), 12u);
    ASSERT_TRUE(firstPage.front().transactions);
    EXPECT_EQ(firstPage.front().timeGroupId, "2026-12");
    // Exactly 20 over the whole answer, the limit that was asked for, and together with the checks
    // around it they all lie in the first group.
    EXPECT_EQ(transactionsOf(answers().transactions.at(TimePeriod::month)).size(), 20u);
    EXPECT_TRUE(firstPage.front().hasMore) << "December has more than 20 bookings";
    // The older months are listed without their transactions, unlike in the answers asked with the
    // large limit.
    EXPECT_FALSE(firstPage[1].transactions);
}

TEST_F(OfflineAnswerFiles, PendingTransactionsAreRecentWithoutBalanceAndNotBooked) {
    std::size_t count = 0;
    for (const auto& accountId : transactionAccountIds) {
        for (const auto* transaction : transactionsOf(answers().pending.at(accountId))) {
            ++count;
            ASSERT_TRUE(transaction->id && transaction->transactionBooking);
            // Pending ids start with "PT-" and booked ones with "TX-", so an id can't occur in
            // both lists.
            EXPECT_TRUE(transaction->id->starts_with("PT-")) << *transaction->id;
            const auto& booking = *transaction->transactionBooking;
            EXPECT_FALSE(booking.balance) << "no balance before it is booked: " << *transaction->id;
            ASSERT_TRUE(booking.bookingDate && booking.valueDate && booking.bookingAmount);
            // The demo day is fixed in the files, so the window is too: from 15 December up to and
            // including 17 December 2026.
            EXPECT_GE(*booking.bookingDate, accounts_testing::at("2026-12-15T00:00:00Z")) << *transaction->id;
            EXPECT_LT(*booking.bookingDate, accounts_testing::at("2026-12-18T00:00:00Z")) << "by the demo day";
            // Strictly later: a pending transaction takes effect on a day after it was entered.
            EXPECT_GT(*booking.valueDate, *booking.bookingDate) << *transaction->id;
        }
        for (const auto* transaction : transactionsOf(answers().booked.at(accountId))) {
            EXPECT_TRUE(transaction->id->starts_with("TX-")) << *transaction->id;
            // Bookings end on 16 December at the latest, which leaves the demo day itself to
            // pending transactions.
            EXPECT_LT(*transaction->transactionBooking->bookingDate, accounts_testing::at("2026-12-17T00:00:00Z"))
                << "booked before the demo day: " << *transaction->id;
        }
    }
    EXPECT_GE(count, 4u);
    EXPECT_FALSE(answers().pending.at(transactionAccountIds.front()).transactionGroups.empty());
}

TEST_F(OfflineAnswerFiles, TransactionsHaveEveryKindTheRecordsKnowAndHardTexts) {
    // These sets gather what occurs across the accounts. After the loop they are compared with the
    // cases of each enum, so it doesn't matter which account supplies a kind.
    std::set<BookingType> types;
    std::set<TransactionArea> areas;
    std::set<PaymentType> paymentTypes;
    std::set<BankChargesOption> charges;
    std::set<std::string> currencies;
    int cards = 0, wages = 0, chargeLines = 0, foreignCards = 0, trades = 0, notes = 0, debtors = 0, senders = 0,
        withoutDescription = 0, withoutBookingId = 0;
    std::size_t longest = 0;
    std::string texts;
    for (const auto& accountId : transactionAccountIds) {
        for (const auto* t : transactionsOf(answers().booked.at(accountId))) {
            const auto& booking = *t->transactionBooking;
            types.insert(*booking.type);
            currencies.insert(booking.bookingAmount->currency);
            // A missing booking id is allowed, and at least two such transactions have to exist.
            withoutBookingId += booking.bookingId ? 0 : 1;
            if (const auto& payment = t->transactionPayment) {
                if (payment->transactionArea)
                    areas.insert(*payment->transactionArea);
                if (payment->paymentType)
                    paymentTypes.insert(*payment->paymentType);
                if (payment->charges)
                    charges.insert(*payment->charges);
                wages += payment->isWagePayment.value_or(false) ? 1 : 0;
                chargeLines += payment->paymentCharges && !payment->paymentCharges->empty() ? 1 : 0;
            }
            // A transaction without a description leaves the loop here, so the checks of amount,
            // card and trade below do not apply to it.
            if (!t->description) {
                ++withoutDescription;
                continue;
            }
            texts += *t->description + "\n";
            longest = std::max(longest, t->description->size());
            // Cards are recognised by the German word at the start of the description, so this
            // count depends on the answers having been read in German.
            const bool card = t->description->starts_with("Debitkarte");
            cards += card ? 1 : 0;
            // The amount is the one booked, in the account's currency: the list and the details
            // show it. A purchase in another currency names its own amount in the description.
            ASSERT_TRUE(t->amount) << *t->id;
            EXPECT_EQ(*t->amount, *booking.bookingAmount) << "the amount as booked: " << *t->id;
            // Finds a currency, an amount with two decimals and a comma, as in "EUR 45.00,". It is
            // static because compiling a regex for each transaction would be slow.
            static const std::regex foreign(R"((EUR|USD|GBP|JPY|CHF) (\d+\.\d{2}),)");
            // The match refers to the text it was found in, so the search runs on the description
            // inside the transaction, which outlives it, and not on a copy. A card purchase
            // without a price or without such an amount is passed over.
            if (std::smatch found; card && t->price && std::regex_search(*t->description, found, foreign)) {
                ++foreignCards;
                EXPECT_NE(found[1].str(), t->amount->currency) << *t->id;
                // The amount from the description times the rate, rounded to two decimals, must
                // give the booked amount: EUR 45.00 at 0.94 is 42.30.
                EXPECT_EQ((Decimal::parse(found[2].str()).value() * *t->price).rounded(2, RoundingMode::plain),
                          t->amount->value)
                    << "the booked amount is the card amount at its rate: " << *t->id;
            }
            // A stock exchange transaction needs both its trade id and its price.
            if (t->transactionPayment && t->transactionPayment->transactionArea == TransactionArea::stockExchange) {
                EXPECT_TRUE(t->tradeId && t->price) << *t->id;
                trades += t->tradeId ? 1 : 0;
            }
            notes += t->notification && !t->notification->empty() ? 1 : 0;
            debtors += t->ultimateDebtor && !t->ultimateDebtor->empty() ? 1 : 0;
            senders += t->senderAddress && !t->senderAddress->empty() ? 1 : 0;
        }
    }
    // The loops over the enum cases name the missing one in the message. A case added to one of
    // these enums needs a transaction in the files before this test passes again.
    for (const auto& [type, raw] : json::RawValues<BookingType>::cases)
        EXPECT_TRUE(types.count(type)) << raw;
    for (const auto& [area, raw] : json::RawValues<TransactionArea>::cases)
        EXPECT_TRUE(areas.count(area)) << raw;
    for (const auto& [type, raw] : json::RawValues<PaymentType>::cases)
        EXPECT_TRUE(paymentTypes.count(type)) << raw;
    for (const auto& [option, raw] : json::RawValues<BankChargesOption>::cases)
        EXPECT_TRUE(charges.count(option)) << raw;
    // An exact comparison and not a minimum: a further currency among the payment accounts fails
    // here too.
    EXPECT_EQ(currencies, (std::set<std::string>{"CHF", "EUR", "USD"}));
    EXPECT_GE(cards, 100);
    EXPECT_GE(wages, 20);
    EXPECT_GE(chargeLines, 3);
    EXPECT_GE(foreignCards, 10);
    EXPECT_GE(trades, 3);
    EXPECT_GE(notes, 50);
    EXPECT_GE(debtors, 3);
    EXPECT_GE(senders, 10);
    EXPECT_GE(withoutDescription, 1);
    EXPECT_GE(withoutBookingId, 2);
    EXPECT_GE(longest, 400u) << "a very long description";
    // Umlauts, accents, quotes, markup characters and emoji must come through decoding unchanged.
    // The search compares bytes, so a character written in another Unicode form would not be
    // found.
    for (const char* hard : {"ä", "ö", "ü", "Ü", "é", "è", "ñ", "\"", "'", "&", "<", "„", "🎉", "🎂"})
        EXPECT_NE(texts.find(hard), std::string::npos) << hard;
}

TEST_F(OfflineAnswerFiles, TheSearchIndexHoldsEveryBookedTransactionOnce) {
    for (const auto& accountId : transactionAccountIds) {
        SCOPED_TRACE(accountId);
        const auto booked = transactionsOf(answers().booked.at(accountId));
        const auto& hits = answers().hits.at(accountId);
        EXPECT_EQ(hits.totalMatches, static_cast<std::int64_t>(booked.size()));
        // Fatal, because the loop uses one index for both lists. Since the pairs are compared by
        // position, the order of the index has to be that of the bookings.
        ASSERT_EQ(hits.transactions.size(), booked.size());
        for (std::size_t i = 0; i < booked.size(); ++i) {
            const auto& t = *booked[i];
            const auto& hit = hits.transactions[i];
            EXPECT_EQ(hit.id, t.id) << "same order, newest first";
            EXPECT_EQ(hit.amount, t.amount) << *t.id;
            EXPECT_EQ(hit.description, t.description) << *t.id;
            EXPECT_EQ(hit.documentId, t.documentId) << *t.id;
            EXPECT_EQ(hit.originId, t.originId) << *t.id;
            EXPECT_EQ(hit.paymentId, t.transactionPayment->paymentId) << *t.id;
            EXPECT_EQ(hit.area, t.transactionPayment->transactionArea) << *t.id;
            EXPECT_EQ(hit.bookingId, t.transactionBooking->bookingId) << *t.id;
            EXPECT_EQ(hit.bookingDate, t.transactionBooking->bookingDate) << *t.id;
            EXPECT_EQ(hit.valueDate, t.transactionBooking->valueDate) << *t.id;
            EXPECT_EQ(hit.bookingType, t.transactionBooking->type) << *t.id;
        }
    }
    // The search asked for "Lohn" in the main account: the salaries, newest first.
    const auto& lohn = *answers().search;
    EXPECT_GE(lohn.totalMatches, 13);
    // The number of hits is the smaller of the limit and the matches: 13 matches give 13 hits,
    // while 26 would give 20.
    EXPECT_EQ(lohn.transactions.size(), std::min<std::size_t>(20, static_cast<std::size_t>(lohn.totalMatches)));
    for (const auto& hit : lohn.transactions) {
        ASSERT_TRUE(hit.description);
        // The comparison respects case, so a hit that has the term only in small letters within a
        // longer word would fail.
        EXPECT_NE(hit.description->find("Lohn"), std::string::npos) << *hit.description;
    }
}

TEST_F(OfflineAnswerFiles, ScheduledBookingsFollowTheLastTransactionOverSeveralMonths) {
    const auto& bookings = answers().scheduledBookings->scheduledBookings;
    ASSERT_GE(bookings.size(), 10u);
    const auto& newest = answers().transactions.at(TimePeriod::month).transactionGroups.front().transactions->front();
    // Starts at the current balance of the main account, the account whose scheduled bookings were
    // asked for, and is carried forward booking by booking.
    Decimal balance = answers().account->balance()->value;
    std::set<std::string> months;
    int withoutId = 0;
    std::optional<Date> previous;
    for (const auto& booking : bookings) {
        ASSERT_TRUE(booking.valueDate && booking.bookingAmount && booking.balance && booking.type);
        // Strictly after the newest booked transaction, so the forecast doesn't overlap with the
        // history.
        EXPECT_GT(*booking.valueDate, *newest.transactionBooking->bookingDate);
        if (previous) {
            EXPECT_GE(*booking.valueDate, *previous);
        }
        previous = booking.valueDate;
        // The type is plain text here and not the enum of the booked transactions; anything but
        // "CREDIT" is subtracted. From 1000, a credit of 200 gives 1200 and a following debit of
        // 50 gives 1150.
        balance += *booking.type == "CREDIT" ? booking.bookingAmount->value : -booking.bookingAmount->value;
        EXPECT_EQ(booking.balance->value, balance) << booking.description.value_or("");
        withoutId += booking.bookingId ? 0 : 1;
    }
    EXPECT_GE(withoutId, 2);
    // previous holds the last booking after the loop. The dates are compared in seconds, and 60
    // days are 5184000 of them.
    EXPECT_GE(previous->timeIntervalSinceReferenceDate() - bookings.front().valueDate->timeIntervalSinceReferenceDate(),
              60.0 * 24 * 3600)
        << "over more than two months";
}

TEST_F(OfflineAnswerFiles, ConditionsHaveScaledCreditRatesADebitRateAndLimits) {
    const auto& conditions = *answers().conditions;
    ASSERT_TRUE(conditions.interestRates && conditions.limits);
    std::set<InterestType> types;
    bool scaled = false;
    for (const auto& rate : *conditions.interestRates) {
        ASSERT_TRUE(rate.interestType && rate.percentage);
        types.insert(*rate.interestType);
        // One rate with both a lower and an upper bound is enough; the others may come without a
        // scale.
        scaled = scaled || (rate.interestScale && rate.interestScale->from && rate.interestScale->to);
    }
    EXPECT_EQ(types.size(), 3u);
    EXPECT_TRUE(scaled);
    for (const auto& limit : *conditions.limits) {
        ASSERT_TRUE(limit.amount && limit.availableAmount);
        // What is still available can't exceed the limit itself, though the two may be equal when
        // nothing has been used.
        EXPECT_LE(limit.availableAmount->value, limit.amount->value);
    }
}

TEST_F(OfflineAnswerFiles, TimeDepositsAreTheTimeDepositAccounts) {
    const auto& combined = *answers().combinedAssets;
    ASSERT_TRUE(combined.timeDepositsResponse && combined.timeDepositsResponse->timeDeposits);
    std::set<std::string> deposits;
    std::set<TiemDepositType> kinds;
    bool withoutEnd = false;
    for (const auto& deposit : *combined.timeDepositsResponse->timeDeposits) {
        deposits.insert(deposit.id);
        kinds.insert(deposit.type);
        // A deposit has the same id as its account in the list, which is how the overview's row
        // and the account's details find each other. Owner and amount are repeated in both files
        // and must agree.
        const auto* account = accountWithId(deposit.id);
        ASSERT_NE(account, nullptr) << deposit.id;
        EXPECT_TRUE(account->type() == AccountType::timeDeposit || account->type() == AccountType::timeDepositSummary);
        EXPECT_EQ(deposit.accountOwnerId, account->accountOwnerId());
        EXPECT_EQ(deposit.accountOwnerName, account->accountOwnerName());
        EXPECT_EQ(deposit.amount, account->balance());
        // The overview names a time deposit by its kind of deposit; without one its row has no name.
        EXPECT_FALSE(deposit.transactionType.value_or(TransactionType{}).description.value_or("").empty())
            << deposit.id;
        // Either the deposit ends after it starts, or it has no end and then needs a period of
        // notice.
        if (deposit.endDate) {
            EXPECT_LT(deposit.startDate, *deposit.endDate);
        } else {
            withoutEnd = true;
            EXPECT_TRUE(deposit.periodOfNotice) << "a deposit without end has a notice period";
        }
    }
    // The other direction of the check above: a summary account without a deposit of the same id
    // would have no details to open. Accounts of the plain timeDeposit type are not required to
    // appear here.
    for (const auto& account : accounts()) {
        if (account.type() == AccountType::timeDepositSummary) {
            EXPECT_TRUE(deposits.count(account.id())) << "the overview opens its details: " << account.id();
        }
    }
    EXPECT_EQ(kinds.size(), 2u);
    EXPECT_TRUE(withoutEnd);
}

TEST_F(OfflineAnswerFiles, CreditsBelongToTheOwnersAndMortgagesAddUpToTheirAccounts) {
    const auto owners = ownerIds();
    const auto& combined = *answers().combinedAssets;
    ASSERT_TRUE(combined.singleCreditsResponse && combined.creditLinesResponse);
    // Compares the encoded form of both answers, which covers the fields that are encoded without
    // naming them one by one.
    EXPECT_EQ(accounts_testing::encoded(*combined.singleCreditsResponse),
              accounts_testing::encoded(*answers().singleCredits));
    ASSERT_FALSE(combined.singleCreditsResponse->singleCredits.empty());
    for (const auto& wrapper : combined.singleCreditsResponse->singleCredits)
        EXPECT_TRUE(owners.count(wrapper.customerId)) << wrapper.customerId;
    ASSERT_FALSE(combined.creditLinesResponse->creditLines.empty());
    for (const auto& wrapper : combined.creditLinesResponse->creditLines)
        EXPECT_TRUE(owners.count(wrapper.customerId)) << wrapper.customerId;

    // Mortgage positions name their mortgage account of the list; loan accounts are not listed.
    // Every position the details load for has the ids its calls need.
    std::size_t withAmortisation = 0;
    // value_or returns a temporary here, which the range-for keeps alive for the loop only.
    // Nothing may keep a pointer to these positions beyond it; what is needed later is counted
    // instead.
    for (const auto& wrapper : combined.singleCreditsResponse->singleCredits)
        for (const auto& group : wrapper.groupedPositions.value_or(std::vector<GroupedPosition>{}))
            for (const auto& position : group.positions.value_or(std::vector<BaseCreditPosition>{})) {
                // A flag that is not set counts as false, so only positions marked as mortgages
                // must lead to a listed account.
                if (position.mortgage.value_or(false)) {
                    ASSERT_TRUE(position.accountId);
                    EXPECT_NE(accountWithId(*position.accountId), nullptr) << *position.accountId;
                }
                EXPECT_TRUE(position.id && position.creditId);
                // Counts the private and current-account credits, and the minimum after the loop
                // makes sure that this branch was really reached.
                if (position.privateCredit.value_or(false) || position.currentAccount.value_or(false)) {
                    EXPECT_TRUE(position.accountId) << "the position detail's path needs it";
                    ++withAmortisation;
                }
            }
    EXPECT_GE(withAmortisation, 2u) << "a private and a current-account credit";

    // A group of single credits is one credit's positions, totalled under the Lombard credit's
    // label when it has several: no other credit may stand in it, and its total is their sum.
    std::size_t lombardGroups = 0;
    for (const auto& wrapper : combined.singleCreditsResponse->singleCredits)
        for (const auto& group : wrapper.groupedPositions.value_or(std::vector<GroupedPosition>{})) {
            // Kept in a local variable because the positions are read again after the loop, when
            // the group's total is checked.
            const auto positions = group.positions.value_or(std::vector<BaseCreditPosition>{});
            ASSERT_FALSE(positions.empty());
            Decimal balance(0);
            for (const auto& position : positions) {
                // Compared with the first position, so the group must hold one credit throughout.
                EXPECT_EQ(position.creditId, positions.front().creditId) << *position.id;
                // A position without a balance counts as zero, so tranches of 30000 and 20000 with
                // one lacking its balance need a total of 50000.
                balance += position.balance ? position.balance->value : Decimal(0);
            }
            ASSERT_TRUE(group.total && group.total->balance);
            EXPECT_EQ(group.total->balance->value, balance) << *positions.front().id;
            // Only a group with several positions has to be a Lombard credit. A group of one
            // passes with any category.
            if (positions.size() > 1) {
                ++lombardGroups;
                EXPECT_EQ(positions.front().category, std::optional<std::string>("Lombardkredite"));
            }
        }
    EXPECT_GE(lombardGroups, 1u) << "a Lombard credit in tranches shows the group's total";

    // A credit line with positions of both limit kinds and a mortgage with tranches among them.
    bool floatLimit = false, fixLimit = false, mortgage = false;
    for (const auto& wrapper : combined.creditLinesResponse->creditLines)
        for (const auto& line : wrapper.creditLines)
            for (const auto& group : line.groupedPositions.value_or(std::vector<CreditLineGroupedPosition>{}))
                for (const auto& position :
                     group.positions.value_or(std::vector<CreditLinesCreditPosition>{})) {
                    // The flags gather over all credit lines, so the two limit kinds and the
                    // mortgage may be found in different lines.
                    floatLimit |= position.limitType == CreditLimitType::float_;
                    fixLimit |= position.limitType == CreditLimitType::fix;
                    mortgage |= position.mortgage.value_or(false);
                }
    EXPECT_TRUE(floatLimit && fixLimit && mortgage);

    // The tranches of a mortgage position add up to the balance of its mortgage account.
    ASSERT_TRUE(answers().mortgageTranches->mortgagePositionsWithTranches);
    for (const auto& position : *answers().mortgageTranches->mortgagePositionsWithTranches) {
        ASSERT_TRUE(position.accountNumber);
        const auto& number = *position.accountNumber;
        // These answers name the account by its number and not by its id, so the list is searched
        // by number.
        const auto mortgageAccount =
            std::find_if(accounts().begin(), accounts().end(),
                         [&](const Account& account) { return account.accountNumber() == number; });
        ASSERT_NE(mortgageAccount, accounts().end()) << number;
        EXPECT_EQ(mortgageAccount->type(), AccountType::mortgage);
        // Starts at zero for each position, so a position without tranches only fits a mortgage
        // account whose balance is zero.
        Decimal sum(0);
        for (const auto& tranche : position.tranches.value_or(std::vector<Tranche>{}))
            sum += tranche.amount ? tranche.amount->value : Decimal(0);
        EXPECT_EQ(sum, mortgageAccount->balance()->value) << number;
    }

    // The amortisation conditions are paid from accounts of the list, so the details show their IBANs.
    ASSERT_TRUE(answers().amortisation->creditAmortisationConditions);
    for (const auto& condition : *answers().amortisation->creditAmortisationConditions) {
        ASSERT_TRUE(condition.debitAccount && condition.debitAccount->accountNumber);
        const auto& number = *condition.debitAccount->accountNumber;
        // Number and IBAN must be found on the same account; a match on the number alone would
        // leave the details without an IBAN to show.
        EXPECT_TRUE(std::any_of(accounts().begin(), accounts().end(), [&](const Account& account) {
            return account.accountNumber() == number && account.iban();
        })) << number;
    }
}

TEST_F(OfflineAnswerFiles, MultiBankingNotesNameTheirAccounts) {
    const auto& multiBanking = *answers().multiBanking;
    ASSERT_TRUE(multiBanking.accounts && multiBanking.additionalInfo);
    // The pointers lead into the shared answer, which stays alive for the whole run, so the
    // accounts need not be copied.
    std::map<std::string, const MultiBankingAccount*> byId;
    for (const auto& account : *multiBanking.accounts)
        byId[account.id] = &account;
    EXPECT_TRUE(containsMessage(multiBanking.additionalInfo, SuccessfulAdditionalInfoMessageType::multiBankingDuplicate));
    EXPECT_TRUE(
        containsMessage(multiBanking.additionalInfo, SuccessfulAdditionalInfoMessageType::multiBankingBrokenConnection));
    for (const auto& note : *multiBanking.additionalInfo) {
        ASSERT_TRUE(note.message && note.message->id);
        // Checked before the lookup below, because operator[] would insert a null pointer for an
        // unknown id.
        ASSERT_TRUE(byId.count(*note.message->id)) << *note.message->id;
        const auto& account = *byId[*note.message->id];
        // A note that isn't a duplicate is taken to be about a broken connection, so a third type
        // of note in the file would need a branch of its own. The flag on the account must agree
        // with the note.
        if (note.message->type == SuccessfulAdditionalInfoMessageType::multiBankingDuplicate) {
            EXPECT_EQ(account.duplicate, true);
        } else {
            EXPECT_EQ(account.brokenConnection, true);
        }
    }
    const auto& combined = *answers().combinedAssets;
    ASSERT_TRUE(combined.multiBankingAccountsResponse && combined.multiBankingAccountsResponse->accounts);
    // Only the number of accounts is compared between the two answers, not their contents.
    EXPECT_EQ(combined.multiBankingAccountsResponse->accounts->size(), multiBanking.accounts->size());
}

} // namespace
} // namespace hvk
