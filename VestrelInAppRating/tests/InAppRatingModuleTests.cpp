// The routes of the host "in-app-rating" against a loopback back-end: each action only when the
// contract's flag is true (read with the rating's own GET "contract", once while the URL cache
// holds the answer), the points of the query, the host check, and the reset of the score when
// the module is registered with a new app version.
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/Extensions/PublisherBridge.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "VestrelInAppRating/InAppRatingModule.h"
#include "VestrelInAppRating/InAppRatingStorage.h"
#include "VestrelInAppRating/VeslInAppRatingProtocol.h"
#include "defaults/UserDefaults.h"
#include "di/Container.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <memory>
#include <string>

namespace hvk {
namespace {

// The tests work on the standard user defaults, which outlast a test, so all three keys go; one
// left behind would carry a score or version into the next test.
void clearRatingState() {
    auto defaults = UserDefaults::standard();
    for (auto key : {InAppRatingStorage::ratingScoreKey, InAppRatingStorage::reviewDatesKey,
                     InAppRatingStorage::appVersionKey})
        defaults.removeObject(std::string(key));
}

// flags must be the text of a whole JSON object: it becomes the value of featureFlags, and the
// final brace closes the contract that the literal leaves open.
std::string contractWithFlags(const std::string& flags) {
    return R"({"actualLogin": "2026-03-02T08:14:37Z", "contractCurrency": "CHF", "contractCurrencyId": 756,
        "contractFlags": {}, "contractIdentification": "5120-0042.871", "contractOwner": "Brunner-Zwahlen Regula",
        "contractOwnerId": "CUST-100231", "hasPaynetAccountId": true, "contractSettings": [], "profileParameters": {}, "featureFlags": )" +
           flags + "}";
}

// Runs the real routes against a back-end that a test sets with contractAnswers. SetUp registers
// the module's own client first, so the test's replacement must come afterwards.
class InAppRatingRoutes : public ::testing::Test {
protected:
    void SetUp() override {
        clearRatingState();
        InAppRatingModule::registerDependencies();
        // An answer cached by an earlier test could otherwise serve this one without a request,
        // and the request counts would be wrong.
        URLCache::shared()->removeAllCachedResponses();
    }
    void TearDown() override { clearRatingState(); }

    /// The contract back-end of the rating's calls from now on.
    void contractAnswers(TestResponse answer) {
        backend = std::make_unique<resttest::Backend>();
        backend->server.route("GET", "/api/v1/contract", std::move(answer));
        auto api = backend->api();
        Container::shared().register_<VeslInAppRatingProtocol>(
            [api] { return std::make_shared<VeslApiInAppRating>(api); });
    }
    static TestResponse json(std::string body, int status = 200) {
        return TestResponse{status, {{"Content-Type", "application/json"}}, std::move(body)};
    }
    /// Resolves the route and waits until its work has ended.
    static void run(const char* route) {
        // Shared with the callback, which may still run after a wait that timed out has left this
        // function.
        auto done = std::make_shared<std::atomic<bool>>(false);
        InAppRatingModule::handle(*URL::parse(route), [done] { done->store(true); });
        ASSERT_TRUE(resttest::pumpUntil([&] { return done->load(); })) << route;
    }
    static std::int64_t score() { return InAppRatingStorage().ratingScore(); }

    std::unique_ptr<resttest::Backend> backend;
};

TEST_F(InAppRatingRoutes, ARewardCountsOnlyWhenTheContractsFlagIsTrue) {
    struct Case {
        const char* what;
        TestResponse answer;
        std::int64_t score;
    };
    // The JSON key is inAppRating, though the field read by the provider is inAppRatingEnabled.
    // The text "true" is no boolean and counts as no permission.
    const Case cases[] = {
        {"flag true", json(contractWithFlags(R"({"financialOverviewType": "AFO", "inAppRating": true})")), 1},
        {"flag false", json(contractWithFlags(R"({"financialOverviewType": "AFO", "inAppRating": false})")),
         0},
        {"flag absent", json(contractWithFlags(R"({"financialOverviewType": "AFO"})")), 0},
        {"flag of another type",
         json(contractWithFlags(R"({"financialOverviewType": "AFO", "inAppRating": "true"})")), 0},
        {"server error", json(R"({"status": 500, "title": "down"})", 500), 0},
        {"expired session", json(R"({"status": 401, "title": "expired"})", 401), 0},
        {"no JSON", json("<html>maintenance</html>"), 0},
    };
    for (const auto& c : cases) {
        // SetUp runs once per test, not per case, so each case clears the score itself.
        clearRatingState();
        contractAnswers(c.answer);
        run("//in-app-rating/reward");
        EXPECT_EQ(score(), c.score) << c.what;
        EXPECT_EQ(backend->server.requests().size(), 1u) << c.what;
    }
}

TEST_F(InAppRatingRoutes, EachActionTakesItsPointsAndOneCachedContractAnswersThemAll) {
    contractAnswers(json(contractWithFlags(R"({"financialOverviewType": "AFO", "inAppRating": true})")));
    struct Step {
        const char* route;
        std::int64_t score;
    };
    // The score carries over from step to step: 5, 5 - 3 = 2, 2 - 3 = -1, -1 - 3 = -4, then -5 by
    // the default of 1. Adding 15 gives 10, enough for the review, which leaves the score as it
    // is. The last path component decides, so more/reward adds 2.
    const Step steps[] = {
        {"//in-app-rating/reward?points=5", 5},
        {"//in-app-rating/reward?points=-3", 2},
        {"//in-app-rating/penalize?points=3", -1},
        {"//in-app-rating/penalize?points=-3", -4},
        {"//in-app-rating/penalize", -5},
        {"//in-app-rating/reward?points=15", 10},
        {"//in-app-rating/review?points=50", 10},
        {"//in-app-rating/unknown?points=50", 10},
        {"//in-app-rating/more/reward?points=2", 12},
    };
    for (const auto& step : steps) {
        run(step.route);
        EXPECT_EQ(score(), step.score) << step.route;
    }
    EXPECT_EQ(InAppRatingStorage().reviewDates().size(), 1u) << "the review was recorded";
    const auto requests = backend->server.requests();
    ASSERT_EQ(requests.size(), 1u) << "the cached contract answers every later route";
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/api/v1/contract");
}

TEST(InAppRatingModule, PointsAreAWholeDecimalNumberOrOne) {
    struct Case {
        const char* query;
        std::int64_t points;
    };
    // The large numbers stand on both ends of the 64-bit range and one step beyond each: the ends
    // are kept, the steps beyond become 1.
    const Case cases[] = {
        {"", 1},
        {"?points=5", 5},
        {"?points=+5", 5},
        {"?points=-3", -3},
        {"?points=0", 0},
        {"?points=007", 7},
        {"?points=", 1},
        {"?points=five", 1},
        {"?points=1.5", 1},
        {"?points=5x", 1},
        {"?points=+-5", 1},
        {"?points=--5", 1},
        {"?points=-", 1},
        {"?points=+", 1},
        {"?points=%205", 1},
        {"?points=9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"?points=9223372036854775808", 1},
        {"?points=-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"?points=-9223372036854775809", 1},
        {"?other=5", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InAppRatingModule::points(*URL::parse(std::string("//in-app-rating/reward") + c.query)),
                  c.points)
            << c.query;
}

/// A contract call that fails at once.
struct UnreachableContract final : VeslInAppRatingProtocol {
    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    AnyPublisher<ContractResponse, Error> getContract() const override {
        ++calls;
        // The failure arrives while the provider is still subscribing, so a route's second step is
        // queued before its first one returns; ratingQueueDrained depends on this.
        return Fail<ContractResponse>(Error(PublisherFinishedWithoutValue{}));
    }
    // Counted on the rating's queue and read by the test's thread, hence atomic; mutable because
    // getContract is const.
    mutable std::atomic<int> calls{0};
};

/// Waits until the rating's queue has run what was queued so far and what that queued in turn.
void ratingQueueDrained() {
    auto drained = std::make_shared<std::atomic<bool>>(false);
    // Two hops, like a route's: the outer action runs after the route's first step has queued its
    // second, so the inner one lands behind that. It would not wait for an answer still on its
    // way.
    InAppRatingModule::actionQueue()->schedule(
        [drained] { InAppRatingModule::actionQueue()->schedule([drained] { drained->store(true); }); });
    ASSERT_TRUE(resttest::pumpUntil([&] { return drained->load(); }));
}

TEST_F(InAppRatingRoutes, HandlesItsOwnHostAloneAndAnswersNothing) {
    auto contract = std::make_shared<UnreachableContract>();
    Container::shared().register_<VeslInAppRatingProtocol>([contract] { return contract; });
    struct Case {
        const char* route;
        bool handled;
    };
    int expectedCalls = 0;
    // A host without a path still reads the contract. The host must match to the letter: capitals
    // differ, a text without the two leading slashes has no host, and in-app-rating.example is
    // another one.
    for (const auto& c :
         {Case{"//in-app-rating/reward", true}, Case{"//in-app-rating", true},
          Case{"//In-App-Rating/reward", false}, Case{"//payments/reward", false},
          Case{"in-app-rating/reward", false}, Case{"https://in-app-rating.example/reward", false}}) {
        const auto url = *URL::parse(c.route);
        EXPECT_EQ(InAppRatingModule::canHandle(url, {}), c.handled) << c.route;
        EXPECT_FALSE(InAppRatingModule::response(url, {})) << c.route;
        ratingQueueDrained();
        // The counter is not reset between cases, so the expected number adds up: 1, 2, then 2 to
        // the end.
        expectedCalls += c.handled ? 1 : 0;
        EXPECT_EQ(contract->calls.load(), expectedCalls)
            << c.route << ": the contract is read for its own host only";
    }
    EXPECT_EQ(score(), 0) << "a failing contract call allows nothing";
}

TEST_F(InAppRatingRoutes, ANewAppVersionResetsTheScoreAtRegistrationWhenConfigured) {
    const auto shipped = DefaultConfig::shared().inAppRatingConfig();
    const auto version = shortVersion();
    // Asserted before the shared configuration is changed, so that leaving here has nothing to
    // restore.
    ASSERT_TRUE(version);
    // Set after SetUp's registration, so the next one finds a score of 7 and a version meant to
    // differ from the app's.
    UserDefaults::standard().set(PropertyValue(7), std::string(InAppRatingStorage::ratingScoreKey));
    UserDefaults::standard().set(PropertyValue("0.9"), std::string(InAppRatingStorage::appVersionKey));
    InAppRatingModule::registerDependencies();
    EXPECT_EQ(score(), 7) << "the shipped configuration keeps the score";

    DefaultConfig::shared().setInAppRatingConfig(InAppRatingConfigModel{10, 14, 3, true});
    InAppRatingModule::registerDependencies();
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(UserDefaults::standard().string(std::string(InAppRatingStorage::appVersionKey)), version);
    // The first login's reward of this version counts from zero; a later start keeps it.
    contractAnswers(json(contractWithFlags(R"({"financialOverviewType": "AFO", "inAppRating": true})")));
    run("//in-app-rating/reward");
    // The stored version now equals the app's, so this registration leaves the 1 in place.
    InAppRatingModule::registerDependencies();
    EXPECT_EQ(score(), 1);
    // The configuration is shared by the process, so later tests would otherwise run with the
    // reset on.
    DefaultConfig::shared().setInAppRatingConfig(shipped);
}

} // namespace
} // namespace hvk
