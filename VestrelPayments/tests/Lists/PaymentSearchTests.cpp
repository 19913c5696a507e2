// The payment search: only a pause in typing of three or more characters searches, once per
// new text, with the screen's kind; the hits of the last answer are shown.
#include "Api/ListsPayments.h"
#include "PickerTestEnvironment.h"
#include "VestrelPayments/Lists/PaymentsSearchViewModel.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace paymentstest;
using namespace std::chrono_literals;

// Runs the payments search model against a recording API fake and a scheduler whose time moves
// only when a test advances it. A test writes text to the model's query, or an input straight to
// its search provider, advances the clock past the typing pause and reads the requests the fake
// received. Where the answer matters, the test sends it through the fake and advances the clock
// again, because a result reaches the model's hits and searching flag only through that scheduler.
// Reading before that second advance would see the old state.
struct PaymentSearch : ::testing::Test {
    PickerTestEnvironment environment;
    std::shared_ptr<TestScheduler> clock = std::make_shared<TestScheduler>();
    std::shared_ptr<ListsPayments> api = std::make_shared<ListsPayments>();

    std::shared_ptr<PaymentsSearchViewModel> make(PaymentStateType kind = PaymentStateType::pending) {
        return std::make_shared<PaymentsSearchViewModel>(kind, PaymentsLoaders{api, clock});
    }
    std::vector<std::string> queries() const {
        std::vector<std::string> sent;
        for (const auto& r : api->searchRequests)
            sent.push_back(r.query.value_or("<none>"));
        return sent;
    }
    static PaymentSearchEntry hit(std::string id) {
        PaymentSearchEntry entry;
        entry.paymentId = std::move(id);
        return entry;
    }
};

TEST_F(PaymentSearch, OnlyAPausedQueryOfThreeCharactersSearchesOncePerNewText) {
    struct Step {
        std::string text;
        std::chrono::milliseconds pause;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> sent;
    };
    // In the third case "abcd" arrives at 200ms and restarts the pause, so "abc" is never sent. In
    // the fifth, "ab" is too short to search and "abc" is still the last searched text, so one
    // request remains. Length counts visible characters: the two accented letters are six bytes
    // and four code points but only two characters, while three flags count as three. The accented
    // literal is split because a hex escape would otherwise swallow the following "e".
    const std::vector<Case> cases{
        {"two characters", {{"ab", 400ms}}, {}},
        {"three characters", {{"abc", 300ms}}, {"abc"}},
        {"a fourth within the pause", {{"abc", 200ms}, {"abcd", 300ms}}, {"abcd"}},
        {"not yet paused long enough", {{"abc", 299ms}}, {}},
        {"back to the same text", {{"abc", 300ms}, {"ab", 300ms}, {"abc", 300ms}}, {"abc"}},
        {"three letters the user sees",
         {{"e\xCC\x81"
           "e\xCC\x81",
           300ms},
          {"🇨🇭🇨🇭🇨🇭", 300ms}},
         {"🇨🇭🇨🇭🇨🇭"}},
        {"the initial empty query", {{"", 400ms}}, {}},
    };
    for (const auto& c : cases) {
        // The fake is shared by the cases, so the earlier case's requests must go before the new
        // model is built.
        api->searchRequests.clear();
        auto model = make();
        // Lets the model's initial query outlast its pause, so the steps start from a quiet model.
        clock->advance(1s);
        for (const auto& step : c.steps) {
            model->searchQuery = step.text;
            clock->advance(step.pause);
        }
        EXPECT_EQ(queries(), c.sent) << c.what;
        // No search is answered here, so the flag stays up after a request went out and shows
        // whether one did.
        EXPECT_EQ(model->isSearching.value(), !c.sent.empty()) << c.what;
    }
}

// Both models search the same text through one API, so the once-per-text rule holds within a
// model, not across them.
TEST_F(PaymentSearch, TheCancelledScreenSearchesCancelledPayments) {
    auto cancelled = make(PaymentStateType::cancelled);
    cancelled->searchQuery = "Miete";
    clock->advance(300ms);
    auto pending = make(PaymentStateType::pending);
    pending->searchQuery = "Miete";
    clock->advance(300ms);
    ASSERT_EQ(api->searchRequests.size(), 2u);
    EXPECT_EQ(api->searchRequests[0].state, PaymentStateType::cancelled);
    EXPECT_EQ(api->searchRequests[1].state, PaymentStateType::pending);
}

TEST_F(PaymentSearch, HitsReplaceTheLastOnesAndAnEmptyAnswerIsNotNone) {
    auto model = make();
    // The hits are optional: no value means no answer yet, while an empty list is an answer
    // without hits.
    EXPECT_FALSE(model->payments.value());
    model->searchQuery = "Miete";
    clock->advance(300ms);
    api->searches.answer(PaymentSearchResponse{{hit("1"), hit("2")}});
    clock->advance();
    ASSERT_TRUE(model->payments.value());
    EXPECT_EQ(model->payments.value()->size(), 2u);
    EXPECT_FALSE(model->isSearching.value());

    model->searchQuery = "Zahnarzt";
    clock->advance(300ms);
    api->searches.answer(PaymentSearchResponse{});
    clock->advance();
    ASSERT_TRUE(model->payments.value());
    EXPECT_TRUE(model->payments.value()->empty());
}

TEST_F(PaymentSearch, AFailedSearchKeepsTheHitsAndStopsSearching) {
    auto model = make();
    model->searchQuery = "Miete";
    clock->advance(300ms);
    api->searches.answer(PaymentSearchResponse{{hit("1")}});
    clock->advance();
    // The text has to differ from the last one, or no second search would start and there would be
    // nothing to fail.
    model->searchQuery = "Mieter";
    clock->advance(300ms);
    ASSERT_TRUE(model->isSearching.value());
    api->searches.fail(apiError(500, "down"));
    clock->advance();
    EXPECT_FALSE(model->isSearching.value()) << "the spinner stops";
    EXPECT_TRUE(model->searchProvider.value()->error.value()) << "the error stays for the screen";
    ASSERT_TRUE(model->payments.value());
    EXPECT_EQ(model->payments.value()->size(), 1u);
}

TEST_F(PaymentSearch, ASubmittedQuerySearchesAtOnceWithoutTheRules) {
    auto model = make();
    // Writing the provider's input skips the pause and the length rule: two characters go out with
    // no time passing.
    model->searchProvider.value()->input =
        PaymentsSearchViewModel::SearchInput("ab", PaymentStateType::pending);
    clock->advance();
    EXPECT_EQ(queries(), std::vector<std::string>{"ab"});
    // The request is still unanswered, yet the flag stays down, unlike after a typed query.
    EXPECT_FALSE(model->isSearching.value());
}

} // namespace
} // namespace hvk
