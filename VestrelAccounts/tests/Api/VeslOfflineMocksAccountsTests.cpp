// The offline accounts client. Eleven of its calls answer for what they are asked: the account,
// custody account or position of the id, the period of a chart, the accounts of a currency, the
// page and the hits of a search. A demo that gave every id and period one answer would show the
// wrong account's details and the same chart for every period, so no test here asserts that
// different arguments get the same answer.
#include "VestrelAccounts/Api/AccountsAnswers.h"
#include "VestrelAccounts/Api/VeslOfflineMocksAccounts.h"
#include "VestrelCore/Configuration/FatalError.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "foundation/TemporaryDirectory.h"
#include "json/DecodingError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace hvk {
namespace veslofflinemocksaccounts_tests {

namespace fs = std::filesystem;
using resttest::await;

/// A bundle folder of its own holding the given files ("<name>.json" = text).
struct TemporaryBundle {
    ScopedTemporaryDirectory folder{"accounts-bundle"};
    explicit TemporaryBundle(const std::map<std::string, std::string>& files = {}) {
        for (const auto& [name, text] : files)
            std::ofstream(folder.path() / (name + ".json")) << text;
    }
    Bundle bundle() const { return *Bundle::at(folder.path()); }
};

VeslOfflineMocksAccounts offline(const TemporaryBundle& files) {
    return VeslOfflineMocksAccounts(std::make_shared<LoopbackServerConfig>("https://127.0.0.1"),
                                    files.bundle());
}

/// How a call ended: a value, a decoding failure (its file was read) or the 404 of a missing file.
enum class Ending { value, undecodable, notFound, other };

template <class T> Ending ending(const AnyPublisher<T, Error>& publisher) {
    auto outcome = await(publisher);
    const std::optional<Error>& error = outcome.error;
    if (!error)
        return outcome.values.size() == 1 ? Ending::value : Ending::other;
    if (error->is<DecodingError>())
        return Ending::undecodable;
    if (const auto* api = error->as<APIError>(); api && *api == APIError::notFound())
        return Ending::notFound;
    return Ending::other;
}

using Duration = AssetTrendsRequest::Duration;

/// Every call that reads a file, by the name the answer table gives it.
const std::map<std::string, std::function<Ending(const VeslOfflineMocksAccounts&)>>& fileCalls() {
    static const std::map<std::string, std::function<Ending(const VeslOfflineMocksAccounts&)>> calls = {
        {"getAccounts", [](auto& api) { return ending(api.getAccounts(true)); }},
        {"getAccount", [](auto& api) { return ending(api.getAccount("A1")); }},
        {"getContovistaAccounts", [](auto& api) { return ending(api.getContovistaAccounts()); }},
        {"getCustodyAccountDetails",
         [](auto& api) { return ending(api.getCustodyAccountDetails("C1", Stock::all)); }},
        {"getCustodyAccountPositions",
         [](auto& api) { return ending(api.getCustodyAccountPositions("C1", Stock::included)); }},
        {"getPositionBookings", [](auto& api) { return ending(api.getPositionBookings("C1", "P1")); }},
        {"getCustodyAccountPerformance",
         [](auto& api) {
             return ending(api.getCustodyAccountPerformance({"C1", Duration::oneYear, std::nullopt}));
         }},
        {"getPositionPerformance",
         [](auto& api) {
             return ending(api.getPositionPerformance({"C1", "P1", Duration::max, std::nullopt}));
         }},
        {"getRetirementLimits", [](auto& api) { return ending(api.getRetirementLimits("A1")); }},
        {"getPositionsCount", [](auto& api) { return ending(api.getPositionsCount("C1", "S1", "CHF")); }},
        {"getCustodyAccountAssetTrends",
         [](auto& api) { return ending(api.getCustodyAccountAssetTrends("C1", Duration::oneMonth)); }},
        {"getPositionAssetTrends",
         [](auto& api) {
             return ending(api.getPositionAssetTrends({"C1", "P1", Duration::threeMonths}));
         }},
        {"getTransactions",
         [](auto& api) {
             return ending(
                 api.getTransactions({"A1", TimePeriod::year, 1, 5, TransactionsStatus::PROCESSED}));
         }},
        {"getScheduledBookings", [](auto& api) { return ending(api.getScheduledBookings("A1")); }},
        {"getAccountCategories", [](auto& api) { return ending(api.getAccountCategories()); }},
        {"updateAccountCategory", [](auto& api) { return ending(api.updateAccountCategory("A1", "CAT2")); }},
        {"getAccountConditions", [](auto& api) { return ending(api.getAccountConditions("A1")); }},
        {"getCurrencyEligibleAccounts",
         [](auto& api) { return ending(api.getCurrencyEligibleAccounts("EUR")); }},
        {"searchTransactions",
         [](auto& api) { return ending(api.searchTransactions("A1", AccountTransactionsSearchRequest{})); }},
        {"getMultiBankingAccounts", [](auto& api) { return ending(api.getMultiBankingAccounts()); }},
        {"getSingleCredits", [](auto& api) { return ending(api.getSingleCredits("L1")); }},
        {"getCreditPositionDetail",
         [](auto& api) {
             return ending(api.getCreditPositionDetail({"L1", "K1", "P1", "A1"}));
         }},
        {"getCreditAmortisationConditions",
         [](auto& api) {
             return ending(api.getCreditAmortisationConditions({"L1", "K1", "P1"}));
         }},
        {"getCombinedAssets",
         [](auto& api) {
             return ending(api.getCombinedAssets({{"assetsReloads", "ACCOUNTS"}}, true));
         }},
        {"getMortgagePositionsWithTranches",
         [](auto& api) { return ending(api.getMortgagePositionsWithTranches("L1", "K1")); }},
    };
    return calls;
}

TEST(AccountsOfflineAnswers, TheAnswerTableNamesEveryFileCallOnceWithItsFileName) {
    std::set<std::string> named;
    for (const auto& entry : VeslOfflineMocksAccounts::answerFiles()) {
        EXPECT_TRUE(named.insert(std::string(entry.call)).second) << entry.call;
        EXPECT_TRUE(fileCalls().contains(std::string(entry.call))) << entry.call;
        EXPECT_FALSE(entry.file.ends_with(".json")) << entry.file;
    }
    EXPECT_EQ(named.size(), fileCalls().size());
    static_assert(VeslOfflineMocksAccounts::answerFile("getPositionsCount") == "positions_count");
    static_assert(VeslOfflineMocksAccounts::answerFile("updateAccountCategory") ==
                  VeslOfflineMocksAccounts::answerFile("getAccount"));
}

TEST(AccountsOfflineAnswers, EachCallReadsItsOwnFileAndNoOther) {
    for (const auto& entry : VeslOfflineMocksAccounts::answerFiles()) {
        SCOPED_TRACE(std::string(entry.file));
        // A file that is there but does not decode: only the calls of that file read it.
        TemporaryBundle files({{std::string(entry.file), "{\"not\": \"this answer\""}});
        const auto api = offline(files);
        for (const auto& [name, run] : fileCalls()) {
            SCOPED_TRACE(name);
            const std::string call = name;
            constexpr auto table = VeslOfflineMocksAccounts::answerFiles();
            const bool reads = std::ranges::any_of(
                table, [&](const auto& other) { return other.call == call && other.file == entry.file; });
            EXPECT_EQ(run(api), reads ? Ending::undecodable : Ending::notFound);
        }
    }
}

// The demo answers for the item asked for, as a real back-end does: one file for every id would
// show a cash account's details where a custody account was opened, and the same account under
// two ids. So two ids do not get the same account here, and an id the list lacks gets the 404 a
// real back-end would send.
TEST(AccountsOfflineAnswers, AnAccountIsTheListsAccountOfItsIdAndACategoryUpdateChangesNothing) {
    const auto account = [](const char* id, const char* type, const char* category) {
        return std::string(R"({"id":")") + id + R"(","accountNumber":"0815-1","iban":"CH9300762011623852957",
        "type":")" + type + R"(","group":{"id":1,"name":"Payment","sortOrder":1,"excludeFromTotal":false},
        "accountOwnerId":"O1","accountOwnerName":"Anna Muster",
        "permissions":{"paymentDebit":true,"accountTransferCredit":true,"accountTransferDebit":true,
          "viewAccountStatement":true,"useEBills":false,"viewSalaryBooking":false,"stockExchange":false,
          "categoryChangeable":true,"eligibleForPaymentApproval":false},
        "category":")" + category + R"(","isRetirementAccount":false,"isPillar3aAccount":false})";
    };
    const std::string list = R"({"mainAccountOwner":"Anna Muster","mainAccountOwnerId":"O1","accounts":[)" +
                             account("A1", "ACCOUNT", "Household") + "," +
                             account("C1", "CUSTODY_ACCOUNT", "Savings") + "]}";
    TemporaryBundle files({{"accounts_response", list},
                           {"positions_count", R"({"stock":3,"scheduledStock":1})"},
                           {"currency_eligible_accounts_response", R"({"accounts":["A9"]})"},
                           {"currency_eligible_accounts_USD_response", R"({"accounts":["U1","A9"]})"}});
    const auto api = offline(files);
    struct Row {
        const char* id;
        std::optional<AccountType> type; // none: the back-end's 404
    };
    const Row rows[] = {{"A1", AccountType::account}, {"C1", AccountType::custodyAccount},
                        {"C2", std::nullopt},         {"a1", std::nullopt},
                        {"", std::nullopt},           {"other/id", std::nullopt}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        if (!row.type) {
            EXPECT_EQ(ending(api.getAccount(row.id)), Ending::notFound);
            EXPECT_EQ(ending(api.updateAccountCategory(row.id, "Travel")), Ending::notFound);
            continue;
        }
        auto asked = await(api.getAccount(row.id));
        auto updated = await(api.updateAccountCategory(row.id, "Travel"));
        ASSERT_EQ(asked.values.size(), 1u) << (asked.error ? asked.error->description() : "");
        ASSERT_EQ(updated.values.size(), 1u);
        EXPECT_EQ(asked.values[0].id(), row.id);
        EXPECT_EQ(asked.values[0].type(), *row.type);
        EXPECT_EQ(updated.values[0].id(), row.id);
        EXPECT_EQ(updated.values[0].category(), asked.values[0].category()) << "the category is not applied";
    }

    auto count = await(api.getPositionsCount("C1", "S1", "CHF"));
    ASSERT_EQ(count.values.size(), 1u);
    EXPECT_EQ(count.values[0].stock, Decimal::parse("3"));
    // A currency with an answer of its own gets it, led by the accounts kept in it; the others (and
    // a text that is no file name) the shared one.
    const std::pair<const char*, std::vector<std::string>> eligibleByCurrency[] = {
        {"USD", {"U1", "A9"}}, {"EUR", {"A9"}}, {"", {"A9"}}, {"..", {"A9"}}, {"USD/../x", {"A9"}}};
    for (const auto& [currency, accounts] : eligibleByCurrency) {
        auto eligible = await(api.getCurrencyEligibleAccounts(currency));
        ASSERT_EQ(eligible.values.size(), 1u) << currency;
        EXPECT_EQ(eligible.values[0].accounts, accounts) << currency;
    }
}

// An index that is always ready would never show the transactions list's "index not ready"
// banner, its polling or a search held back until the index is ready: the demo would skip what a
// customer meets on the real back-end after every rebuild. So the state is not always active here;
// it is "not ready" for the one poll after a rebuild, then ready.
TEST(AccountsOfflineAnswers, TheSearchIndexIsNotReadyOnceAfterARebuildThenReady) {
    TemporaryBundle empty;
    const auto api = offline(empty);
    // Delivered while subscribing: no turn of the main queue and no clock is needed.
    const auto state = [&](const std::string& account) {
        std::vector<IndexStateResponseBody> states;
        auto sink = api.getTransactionsSearchIndexState(account).sink(
            [](const Completion<Error>&) {}, [&](const IndexStateResponseBody& value) { states.push_back(value); });
        EXPECT_EQ(states.size(), 1u);
        return !states.empty() && states[0].active;
    };
    const auto rebuild = [&](const std::string& account) {
        int rebuilt = 0;
        bool finished = false;
        auto sink = api.rebuildTransactionsSearchIndex(account).sink(
            [&](const Completion<Error>& completion) { finished = !completion.isFailure(); },
            [&](const Void&) { ++rebuilt; });
        EXPECT_EQ(rebuilt, 1);
        EXPECT_TRUE(finished);
    };
    EXPECT_TRUE(state("A1")) << "an index never rebuilt is ready";
    rebuild("A1");
    EXPECT_TRUE(state("B2")) << "another account's index stays ready";
    EXPECT_FALSE(state("A1")) << "the first state after the rebuild";
    EXPECT_TRUE(state("A1")) << "the poll that follows";
    EXPECT_TRUE(state("A1"));
    rebuild("A1");
    rebuild("A1");
    const auto copy = api;
    std::vector<bool> states;
    auto sink = copy.getTransactionsSearchIndexState("A1").sink(
        [](const Completion<Error>&) {}, [&](const IndexStateResponseBody& value) { states.push_back(value.active); });
    EXPECT_EQ(states, std::vector<bool>{false}) << "two rebuilds in a row, one wait; copies share the index";
    EXPECT_TRUE(state("A1"));
    rebuild("..");
    EXPECT_FALSE(state(".."));
    EXPECT_TRUE(state(".."));
}

/// Marks the process as a test-runner run while alive.
struct TestRunMarker {
    std::optional<std::string> previous;
    TestRunMarker() {
        if (const char* value = std::getenv("XCTestConfigurationFilePath"))
            previous = value;
        setenv("XCTestConfigurationFilePath", "", 1);
    }
    ~TestRunMarker() {
        if (previous)
            setenv("XCTestConfigurationFilePath", previous->c_str(), 1);
        else
            unsetenv("XCTestConfigurationFilePath");
    }
};

TEST(AccountsOfflineAnswers, AMissingFileFailsWithNotFoundEvenUnderATestRun) {
    TestRunMarker testRun;
    TemporaryBundle files(std::map<std::string, std::string>{
        {"accounts_response", R"({"mainAccountOwner":"A","mainAccountOwnerId":"1","accounts":[]})"}});
    const auto api = offline(files);
    EXPECT_EQ(ending(api.getAccounts()), Ending::value);
    auto combined = await(api.getCombinedAssets({}, false));
    ASSERT_TRUE(combined.error);
    ASSERT_TRUE(combined.error->is<APIError>());
    EXPECT_EQ(combined.error->as<APIError>()->status, 404);
}

TEST(AccountsOfflineAnswers, TheBundleIsTakenFromTheFirstFolderThatHoldsIt) {
    ScopedTemporaryDirectory without{"no-bundle"}, first{"first"}, second{"second"};
    fs::create_directories(first.path() / VeslOfflineMocksAccounts::bundleName);
    fs::create_directories(second.path() / VeslOfflineMocksAccounts::bundleName);
    const auto missing = without.path() / "gone";
    EXPECT_EQ(findAccountsBundle({missing, without.path(), second.path(), first.path()}).resourcePath(),
              second.path() / VeslOfflineMocksAccounts::bundleName);

    ScopedFatalErrorTrap trap;
    try {
        findAccountsBundle({missing, without.path()});
        ADD_FAILURE() << "found a bundle";
    } catch (const FatalErrorStop& stop) {
        EXPECT_EQ(stop.report().message, "unable to find bundle named VestrelSDK_VestrelAccounts");
    }
}

TEST(AccountsOfflineAnswers, TheAppLooksInItsResourcesFirstThenInTheModulesOwnFolder) {
    const auto candidates = accountsBundleCandidates();
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0], Bundle::main().resourcePath());
    EXPECT_EQ(candidates[1].filename(), "resources");
    EXPECT_EQ(candidates[1].parent_path().filename(), "VestrelAccounts");
}

} // namespace veslofflinemocksaccounts_tests
} // namespace hvk
