// The fake the screens' tests run on: preparations answered in turn with the last one repeated, a
// held call answered only on release with what is set at that moment, failures by call name, and
// every call recorded with its arguments.
#include "FakeTradingApi.h"
#include "TradingTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

// Subscribes and returns only the values delivered while sink runs, so a call that is still held
// gives an empty vector. The completion is ignored, which makes a failed call look empty too;
// tests that care about the error subscribe themselves.
template <class T> std::vector<T> fakeTradingValues(const AnyPublisher<T, Error>& publisher) {
    std::vector<T> values;
    auto subscription =
        publisher.sink([](const Completion<Error>&) {}, [&](const T& value) { values.push_back(value); });
    return values;
}

TEST(FakeTradingApiTest, PreparationsComeInTurnAndHeldCallsAnswerOnRelease) {
    tradingtest::FakeTradingApi api;
    api.preparations = {DocumentDownloadResponse{.progress = 20, .downloadId = "D"},
                        DocumentDownloadResponse{.progress = 100, .downloadId = "D"}};
    std::vector<std::int64_t> progress;
    // Three calls meet two prepared answers: 20, then 100, then 100 again because the last one
    // repeats.
    for (int i = 0; i < 3; ++i)
        for (const auto& answer : fakeTradingValues(api.prepareSecurityDocumentForDownload("SEC-1")))
            progress.push_back(answer.progress);
    EXPECT_EQ(progress, (std::vector<std::int64_t>{20, 100, 100}));

    api.held.insert("searchSecurities");
    api.search.totalMatches = 7;
    std::vector<SearchSecuritiesResponse> found;
    std::optional<Error> heldFailure;
    // Both subscriptions stay in named locals so that they outlive the releases below.
    auto subscription = api.searchSecurities("alpen").sink(
        [](const Completion<Error>&) {}, [&](const SearchSecuritiesResponse& r) { found.push_back(r); });
    auto second = api.searchSecurities("alpen n").sink(
        [&](const Completion<Error>& completion) {
            if (completion.isFailure())
                heldFailure = completion.error();
        },
        [](const SearchSecuritiesResponse&) {});
    EXPECT_TRUE(found.empty()) << "a held call waits";
    ASSERT_TRUE(api.release("searchSecurities"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].totalMatches, 7);
    // Set after the first release and before the second, so only the call still waiting can see
    // it.
    api.failures.emplace("searchSecurities", Error(APIError::general()));
    ASSERT_TRUE(api.release("searchSecurities"));
    EXPECT_TRUE(heldFailure) << "a failure set while the call was held fails it";
    // Each release above answered one waiting call, oldest first; with none left, release reports
    // false.
    EXPECT_FALSE(api.release("searchSecurities"));

    api.failures.emplace("portfolios", Error(APIError::general()));
    std::optional<Error> failure;
    auto failed = api.portfolios().sink(
        [&](const Completion<Error>& completion) {
            if (completion.isFailure())
                failure = completion.error();
        },
        [](const PortfoliosResponse&) {});
    // This call is not held, so its failure has already arrived when sink returns.
    EXPECT_TRUE(failure && failure->is<APIError>());
    (void)fakeTradingValues(api.tradingPlaces("SEC-1", std::nullopt));
    // A missing currency is recorded as the text "none", which keeps the argument list at two
    // entries.
    EXPECT_EQ(api.calls.back(), (tradingtest::FakeTradingApi::Call{"tradingPlaces", {"SEC-1", "none"}}));
    EXPECT_EQ(api.callCount("prepareSecurityDocumentForDownload"), 3u);
}

} // namespace
} // namespace hvk
