// The securities search's logic: only a text that stays unchanged for 0.4 seconds is sent, a new
// search replaces the one on its way, a failure keeps the rows and raises the banner, emptying the
// field clears everything and stops the search on its way, and the contract decides whether a
// security may be requested.
#include "FakeTradingApi.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelTrading/SecuritiesSearch/SearchSecuritiesViewModel.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Sources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace std::chrono_literals;

SearchSecuritiesResponse::Result foundSecurity(std::string id, std::string description) {
    return {.id = std::move(id), .description = std::move(description), .isin = "CH0038863350"};
}

struct SearchBench {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<tradingtest::FakeTradingApi> api = std::make_shared<tradingtest::FakeTradingApi>();
    std::function<AnyPublisher<ContractResponse, Error>()> contract = [] {
        return Empty<ContractResponse, Error>();
    };
    std::shared_ptr<SearchSecuritiesViewModel> model;

    explicit SearchBench(std::function<AnyPublisher<ContractResponse, Error>()> contractCall = nullptr) {
        loadingtest::ensureServerConfig();
        // Loaders drop what they load while nobody is logged in.
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        if (contractCall)
            contract = std::move(contractCall);
        api->awaited.insert("searchSecurities");
        model = std::make_shared<SearchSecuritiesViewModel>(SearchSecuritiesViewModel::Services{
            .search = [api = api](const std::string& query) { return api->searchSecurities(query); },
            .contract = [this] { return contract(); },
            .scheduler = scheduler});
        scheduler->advance();
    }
    ~SearchBench() { AppCore::shared().authenticationState = AuthState::notAuthenticated{}; }
    /// What the field does on each edit.
    void type(const std::string& text) {
        model->searchText = text;
        model->search(text);
        scheduler->advance();
    }
    std::vector<std::string> queriesSent() const {
        std::vector<std::string> queries;
        for (const auto& call : api->calls)
            queries.push_back(call.arguments.at(0));
        return queries;
    }
    testing::PendingCalls<SearchSecuritiesResponse>& searches() {
        return api->pending<SearchSecuritiesResponse>("searchSecurities");
    }
    void answer(std::vector<SearchSecuritiesResponse::Result> results) {
        searches().answer(SearchSecuritiesResponse{.totalMatches = static_cast<std::int64_t>(results.size()),
                                                   .results = std::move(results)});
        scheduler->advance();
    }
};

TEST(SearchSecuritiesTyping, OnlyATextUnchangedForTheDelayIsSent) {
    struct Step {
        std::string text;
        std::chrono::milliseconds waitAfter;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> sent;
    };
    for (const auto& c : std::vector<Case>{
             {"one character, once the delay has passed", {{"n", 400ms}}, {"n"}},
             {"not before the delay", {{"n", 399ms}}, {}},
             {"spaces are sent as typed", {{"   ", 400ms}}, {"   "}},
             {"a quick second key sends only the longer text", {{"a", 200ms}, {"ab", 400ms}}, {"ab"}},
             {"back to an earlier text: both of its checks find it current",
              {{"ab", 100ms}, {"abc", 100ms}, {"ab", 400ms}},
              {"ab", "ab"}},
             {"a text typed after the delay is sent again",
              {{"nes", 400ms}, {"nestle", 400ms}},
              {"nes", "nestle"}},
         }) {
        SCOPED_TRACE(c.name);
        SearchBench bench;
        for (const auto& step : c.steps) {
            bench.type(step.text);
            EXPECT_TRUE(bench.model->searchActive.value());
            bench.scheduler->advance(step.waitAfter);
        }
        EXPECT_EQ(bench.queriesSent(), c.sent);
    }
}

TEST(SearchSecuritiesAnswers, RowsComeFromTheAnswerAndAFailureKeepsThemWithTheError) {
    SearchBench bench;
    bench.type("nes");
    bench.scheduler->advance(400ms);
    ASSERT_EQ(bench.searches().count(), 1u);
    EXPECT_TRUE(bench.model->searchActive.value()) << "active until the answer is in";
    bench.answer({foundSecurity("SEC-1", "Nestlé N"), foundSecurity("SEC-2", "Nestlé ADR")});
    ASSERT_TRUE(bench.model->results->has_value());
    EXPECT_EQ(bench.model->results.value()->size(), 2u);
    EXPECT_FALSE(bench.model->searchActive.value());
    EXPECT_FALSE(bench.model->searchSecuritiesError->has_value());

    bench.type("nestx");
    bench.scheduler->advance(400ms);
    bench.searches().fail(Error(APIError::general()));
    bench.scheduler->advance();
    EXPECT_TRUE(bench.model->searchSecuritiesError->has_value());
    EXPECT_FALSE(bench.model->searchActive.value());
    ASSERT_TRUE(bench.model->results->has_value());
    EXPECT_EQ(bench.model->results.value()->size(), 2u) << "the rows of the earlier answer stay";

    bench.type("nestl");
    bench.scheduler->advance(400ms);
    bench.answer({});
    EXPECT_FALSE(bench.model->searchSecuritiesError->has_value()) << "a later success hides the banner";
    ASSERT_TRUE(bench.model->results->has_value());
    EXPECT_TRUE(bench.model->results.value()->empty()) << "searched, nothing found";
}

TEST(SearchSecuritiesAnswers, ANewSearchReplacesTheOneOnItsWay) {
    SearchBench bench;
    bench.type("ab");
    bench.scheduler->advance(400ms);
    bench.type("abc");
    bench.scheduler->advance(400ms);
    ASSERT_EQ(bench.searches().count(), 2u);
    bench.searches().answer(
        SearchSecuritiesResponse{.totalMatches = 1, .results = {foundSecurity("OLD", "ab")}}, 0);
    bench.scheduler->advance();
    EXPECT_FALSE(bench.model->results->has_value()) << "the replaced search's answer goes nowhere";
    bench.answer({foundSecurity("NEW", "abc")});
    ASSERT_TRUE(bench.model->results->has_value());
    EXPECT_EQ(bench.model->results.value()->at(0).id, "NEW");
}

TEST(SearchSecuritiesEmptying, ClearsRowsAndBannerAndStopsTheSearchOnItsWay) {
    SearchBench bench;
    bench.type("nes");
    bench.scheduler->advance(400ms);
    bench.searches().fail(Error(APIError::general()));
    bench.scheduler->advance();
    ASSERT_TRUE(bench.model->searchSecuritiesError->has_value());

    bench.type("nestle");
    bench.scheduler->advance(400ms);
    ASSERT_EQ(bench.searches().count(), 2u);
    bench.type("");
    EXPECT_FALSE(bench.model->results->has_value());
    EXPECT_FALSE(bench.model->searchActive.value());
    EXPECT_FALSE(bench.model->searchSecuritiesError->has_value());
    EXPECT_FALSE(bench.model->searchSecuritiesProvider->isLoading.value()) << "the running search is stopped";

    // The stopped search answers while the user already types again: its rows do not show.
    bench.type("n");
    bench.searches().answer(
        SearchSecuritiesResponse{.totalMatches = 1, .results = {foundSecurity("SEC-1", "Nestlé")}}, 1);
    bench.scheduler->advance();
    EXPECT_FALSE(bench.model->results->has_value());
    EXPECT_EQ(bench.queriesSent(), (std::vector<std::string>{"nes", "nestle"})) << "emptying sends nothing";
    bench.scheduler->advance(400ms);
    EXPECT_EQ(bench.queriesSent().back(), "n");
}

TEST(SearchSecuritiesContract, TheCryptoSwitchFollowsTheContract) {
    struct Case {
        const char* name;
        std::optional<bool> cryptoTrading;
        bool fails;
        bool enabled;
    };
    for (const auto& c :
         {Case{"switch on", true, false, true}, Case{"switch off", false, false, false},
          Case{"switch missing", std::nullopt, false, false}, Case{"contract fails", true, true, false}}) {
        SCOPED_TRACE(c.name);
        SearchBench bench([c]() -> AnyPublisher<ContractResponse, Error> {
            if (c.fails)
                return Fail<ContractResponse>(Error(APIError::general()));
            ContractResponse contract;
            contract.profileParameters.cryptoTradingEnabled = c.cryptoTrading;
            return Just(contract).setFailureType<Error>();
        });
        bench.scheduler->advance();
        EXPECT_EQ(bench.model->cryptoTradingEnabled.value(), c.enabled);
    }
}

TEST(SearchSecuritiesLifetime, ACheckDueAfterTheScreenClosedDoesNothing) {
    SearchBench bench;
    bench.type("nes");
    bench.model.reset();
    bench.scheduler->advance(400ms);
    EXPECT_TRUE(bench.api->calls.empty());
}

} // namespace
} // namespace hvk
