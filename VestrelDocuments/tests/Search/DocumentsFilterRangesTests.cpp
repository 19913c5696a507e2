// The document filter's ranges and what depends on them: the default time range from the
// profile, the request each choice makes, the pills and their removal, the inverted amount range
// that keeps the show button off, a failed search with its retry, and the reset.
#include "DocumentsTestSupport.h"
#include "Search/DocumentsFilterTestSupport.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/tests/FakeAccount.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using documentsfiltertest::FilterAggregation;
using documentsfiltertest::FilterHarness;
using documentsfiltertest::searchAnswer;
using RangePill = DocumentFilterPill::PillType;

// Reduces the pills to their ids in the order the model lists them, so comparing the result with a
// vector checks which pills exist and also their order. The label texts are left out and are
// compared separately where they matter.
std::vector<RangePill> filterPillKinds(const DocumentsFilterViewModel& model) {
    std::vector<RangePill> kinds;
    for (const auto& pill : model.selectedFilters.value())
        kinds.push_back(pill.id);
    return kinds;
}

// Both settings are text or absent, so a test can feed the model unreadable values as well as
// numbers. Leaving out resultMax gives a profile without a limit, which keeps the days-back cases
// free of any change to the limit.
ContractResponse::ProfileParameters filterProfile(std::optional<std::string> daysBack,
                                                  std::optional<std::string> resultMax = std::nullopt) {
    ContractResponse::ProfileParameters parameters;
    parameters.edocDaysBack = std::move(daysBack);
    parameters.edocResultMax = std::move(resultMax);
    return parameters;
}

TEST(DocumentsFilterRanges, TheProfileSwitchesTheTimeRangeOnWithItsDaysBackWhenItReadsAsANumber) {
    struct Case {
        std::optional<std::string> daysBack;
        std::optional<int> expectedDays; // none: no default dates
    };
    // The cases sit at the edges of reading an int. "+7" is accepted with its sign, "0" is a real
    // value that gives today, and "9O" ends in a letter, so a number at the front is not enough.
    // "-2147483648" fits a 32-bit int, but going back that many days needs its negation,
    // 2147483648, which is one more than the int can hold. "99999999999" does not fit at all.
    const std::vector<Case> cases{
        {"90", 90},
        {"+7", 7},
        {"0", 0},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"9O", std::nullopt},
        {std::nullopt, std::nullopt},
        {"-2147483648", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.daysBack.value_or("(absent)"));
        // A new harness for each case, because the dates and searches left by one case would
        // otherwise show up in the next.
        FilterHarness h;
        h.model->onAppear();
        h.settle();
        EXPECT_EQ(h.profileLoads, 1);
        h.answer(h.profile, filterProfile(c.daysBack));
        EXPECT_TRUE(h.model->isTimeRangeEnabled.value());
        ASSERT_FALSE(h.searches.empty()) << "the switch runs the search at once";
        // The optional is dereferenced unchecked: even without days back the request must carry a
        // time range, since the profile's answer has switched it on.
        const auto range = *h.lastRequest().timeRange;
        EXPECT_EQ(range.to, endOfDay(h.now)) << "the range ends with today";
        // Without a readable number the switch is still on, but neither date is set. The request
        // then has no lower bound, and its upper bound falls back to the end of today. That
        // fallback gives no pill, because pills come from dates that are set.
        if (!c.expectedDays) {
            EXPECT_FALSE(h.model->timeRangeStartDate.value());
            EXPECT_FALSE(range.from);
            EXPECT_TRUE(h.model->selectedFilters.value().empty());
            continue;
        }
        // Counted back in calendar days, not in blocks of 86400 seconds. For "90" the model keeps
        // the moment 90 days before now with its time of day, and the request alone widens it to
        // the start of that day.
        const auto start =
            *adding(h.now, CalendarComponent::day, -*c.expectedDays, sharedGregorianCalendar());
        EXPECT_EQ(h.model->timeRangeStartDate.value(), start);
        EXPECT_EQ(h.model->timeRangeEndDate.value(), h.now);
        EXPECT_EQ(range.from, startOfDay(start));
        EXPECT_EQ(h.model->selectedFilters.value(),
                  (std::vector<DocumentFilterPill>{
                      {RangePill::rangeFrom, L10n::generic_from() + " " + shortDateText(start)},
                      {RangePill::rangeTo, L10n::generic_until() + " " + shortDateText(h.now)}}));
    }
}

TEST(DocumentsFilterRanges, TheProfileLimitEntersTheNextRequestAndTheTooManyThreshold) {
    FilterHarness h;
    h.model->onAppear();
    h.settle();
    // The absent days back still switch the time range on and so start a search, while "2" arrives
    // as the new limit. The first request after the profile therefore shows which limit was in
    // force when the search started.
    h.answer(h.profile, filterProfile(std::nullopt, "2"));
    EXPECT_EQ(h.model->maxNumberOfDocuments, 2);
    EXPECT_EQ(h.lastRequest().limit, 200) << "the search started by the profile keeps the old limit";
    h.model->selectedDocumentType = FilterAggregation{DocumentSearchAggregationName::name, 3, "Kontoauszug"};
    h.settle();
    EXPECT_EQ(h.lastRequest().limit, 2);
    // Three documents against a limit of 2 raise the message. The two documents answered further
    // down do not, so the comparison is strictly greater than the limit.
    h.answer(h.search, searchAnswer({"a", "b", "c"}));
    EXPECT_TRUE(h.model->shouldShowTooManyResultsMessage.value());
    h.model->selectedDocumentType = std::nullopt;
    h.settle();
    h.answer(h.search, searchAnswer({"a", "b"}));
    EXPECT_FALSE(h.model->shouldShowTooManyResultsMessage.value()) << "exactly the limit is not too many";

    // An unreadable limit leaves the default of 200 in place, although the days back beside it are
    // readable. This needs its own harness, as the first one already holds the limit 2.
    FilterHarness unreadable;
    unreadable.model->onAppear();
    unreadable.settle();
    unreadable.answer(unreadable.profile, filterProfile("30", "many"));
    EXPECT_EQ(unreadable.model->maxNumberOfDocuments, 200);
}

TEST(DocumentsFilterRanges, TheRequestCarriesOnlyTheRangesThatAreSet) {
    FilterHarness h;
    // The search is started without onAppear, so no profile has been asked for and the time range
    // is still off.
    h.model->runSearch();
    // The two ranges differ when nothing is set: timeRange is still written, as an empty object,
    // while amountRange is left out altogether.
    EXPECT_EQ(documentstest::jsonTree(documentstest::encoded(h.lastRequest())),
              documentstest::jsonTree(R"({"limit":200,"sortField":"DOCUMENT_NAME","timeRange":{}})"))
        << "time range off and no dates: an empty time range";

    h.model->isAmountRangeEnabled = true;
    EXPECT_FALSE(h.lastRequest().amountRange) << "no bound, no amount range";
    // With one bound set, the range appears with the other bound left empty rather than filled
    // with 0 or some maximum. The pill follows the same rule, so the maximum alone gives one pill.
    h.model->amountRangeMaximum = 500;
    ASSERT_TRUE(h.lastRequest().amountRange);
    EXPECT_EQ(*h.lastRequest().amountRange,
              (DocumentsSearchRequestBody::AmountRange{std::nullopt, 500, std::nullopt}));
    EXPECT_EQ(filterPillKinds(*h.model), std::vector<RangePill>{RangePill::amountMax});
    EXPECT_EQ(h.model->selectedFilters.value()[0].name, L10n::documents_filter_amount_max() + " 500");

    // Settling comes before the count is taken, so that a search still pending from the edits
    // above cannot be mistaken for one started by setting 500 again.
    h.settle();
    const auto sent = h.searches.size();
    h.model->amountRangeMaximum = 500;
    h.settle();
    EXPECT_EQ(h.searches.size(), sent) << "the same value again starts no second search";

    const auto start = h.now.addingTimeInterval(-86400.0 * 3);
    h.model->isTimeRangeEnabled = true;
    h.model->timeRangeStartDate = start;
    // The start date alone is enough. The lower bound is the start of the day three days ago, and
    // the missing end date is replaced by the end of today.
    EXPECT_EQ(h.lastRequest().timeRange->from, startOfDay(start));
    EXPECT_EQ(h.lastRequest().timeRange->to, endOfDay(h.now));
    const auto json = documentstest::encoded(h.lastRequest());
    // The dates depend on the harness's clock, so the text is checked for its shape: "to" holds a
    // string, and an object closes right after a date ending in Z, the ISO 8601 mark for UTC.
    EXPECT_NE(json.find(R"("to":")"), std::string::npos);
    EXPECT_NE(json.find(R"(Z"})"), std::string::npos) << json;
}

TEST(DocumentsFilterRanges, AnInvertedAmountRangeKeepsTheShowButtonOffUntilItIsMended) {
    FilterHarness h;
    h.model->isAmountRangeEnabled = true;
    h.model->amountRangeMinimum = 100;
    h.model->amountRangeMaximum = 50;
    // The minimum 100 lies above the maximum 50. The message and the disabled button are both
    // there before any answer arrives, so they come from the bounds and not from a search result.
    EXPECT_TRUE(h.model->shouldShowAmountRangeMismatchMessage.value());
    EXPECT_TRUE(h.model->shouldDisableShowButton.value());
    EXPECT_EQ(*h.lastRequest().amountRange, (DocumentsSearchRequestBody::AmountRange{100, 50, std::nullopt}))
        << "the search still runs with the inverted range";
    h.settle();
    // The answer brings one document, which rules out an empty result as the reason for the
    // disabled button. The mismatch by itself has to keep it off.
    h.answer(h.search, searchAnswer({"a"}));
    EXPECT_EQ(h.model->numberOfDocuments.value(), 1);
    EXPECT_TRUE(h.model->shouldDisableShowButton.value())
        << "documents found for a range that makes no sense";

    h.model->amountRangeMaximum = 100;
    EXPECT_FALSE(h.model->shouldShowAmountRangeMismatchMessage.value()) << "equal bounds are accepted";
    h.settle();
    // Mending the range to 100 to 100 starts a new search, and the button is checked once that
    // search has its answer. The message, in contrast, goes away with the edit itself.
    h.answer(h.search, searchAnswer({"a"}));
    EXPECT_FALSE(h.model->shouldDisableShowButton.value());

    h.model->amountRangeMaximum = 10;
    EXPECT_TRUE(h.model->shouldShowAmountRangeMismatchMessage.value());
    // Switching off while the range is inverted again, 100 to 10, shows that the switch clears the
    // bounds themselves. If they were merely hidden, the mismatch and the pill for the maximum
    // could come back when the range is switched on again.
    h.model->isAmountRangeEnabled = false;
    EXPECT_FALSE(h.model->shouldShowAmountRangeMismatchMessage.value());
    EXPECT_FALSE(h.model->amountRangeMinimum.value());
    EXPECT_FALSE(h.model->amountRangeMaximum.value());
    EXPECT_TRUE(h.model->selectedFilters.value().empty());
    EXPECT_FALSE(h.lastRequest().amountRange);
}

TEST(DocumentsFilterRanges, PillsKeepTheirKindOrderAndRemovingThemSwitchesAnEmptyRangeOff) {
    FilterHarness h;
    // The choices are made in the order category, amount, time, which is not the order expected of
    // the pills. A list that simply appended each new choice would fail here.
    h.model->selectedCategory = FilterAggregation{DocumentSearchAggregationName::categories, 1, "Steuern"};
    h.model->isAmountRangeEnabled = true;
    h.model->amountRangeMaximum = 900;
    h.model->isTimeRangeEnabled = true;
    const auto first = h.now.addingTimeInterval(-86400.0 * 10);
    h.model->timeRangeStartDate = first;
    EXPECT_EQ(filterPillKinds(*h.model),
              (std::vector<RangePill>{RangePill::rangeFrom, RangePill::amountMax, RangePill::categories}));
    const auto second = h.now.addingTimeInterval(-86400.0 * 20);
    // Setting the start date a second time must change the text of the existing rangeFrom pill.
    // Two pills with the same id would leave removeFilter without a clear target.
    h.model->timeRangeStartDate = second;
    ASSERT_EQ(h.model->selectedFilters.value().size(), 3u) << "a new start date replaces its pill";
    EXPECT_EQ(h.model->selectedFilters.value()[0].name, L10n::generic_from() + " " + shortDateText(second));

    // Both dates are set before one is removed. Taking the start away leaves the end date, so the
    // range stays on; taking the end away as well empties it, and the switch goes off with the
    // last date.
    h.model->timeRangeEndDate = h.now;
    h.model->removeFilter(RangePill::rangeFrom);
    EXPECT_TRUE(h.model->isTimeRangeEnabled.value()) << "the end date still holds the range";
    EXPECT_FALSE(h.model->timeRangeStartDate.value());
    EXPECT_EQ(filterPillKinds(*h.model),
              (std::vector<RangePill>{RangePill::rangeTo, RangePill::amountMax, RangePill::categories}));
    h.model->removeFilter(RangePill::rangeTo);
    EXPECT_FALSE(h.model->isTimeRangeEnabled.value());
    EXPECT_EQ(h.lastRequest().timeRange, DocumentsSearchRequestBody::TimeRange{});

    // The same rule for amounts: with 100 to 900 set, removing the minimum leaves 900 and the
    // switch on, and removing 900 turns it off. The category pill is not touched by either step.
    h.model->amountRangeMinimum = 100;
    h.model->removeFilter(RangePill::amountMin);
    EXPECT_TRUE(h.model->isAmountRangeEnabled.value()) << "the maximum still holds the range";
    h.model->removeFilter(RangePill::amountMax);
    EXPECT_FALSE(h.model->isAmountRangeEnabled.value());
    EXPECT_EQ(filterPillKinds(*h.model), std::vector<RangePill>{RangePill::categories});
    EXPECT_FALSE(h.lastRequest().amountRange);
}

TEST(DocumentsFilterRanges, AFailedSearchShowsItsBannerAndTheRetryRunsTheSameRequestAgain) {
    FilterHarness h;
    // A first search succeeds so that there is a count of 2 which the later failure could wrongly
    // wipe out.
    h.model->runSearch();
    h.settle();
    h.answer(h.search, searchAnswer({"a", "b"}));
    h.model->selectedDocumentType = FilterAggregation{DocumentSearchAggregationName::name, 3, "Kontoauszug"};
    h.settle();
    // The failure is sent as a completion without any value, so nothing in it could update the
    // count. The model has to stop loading and show the banner from the completion alone.
    h.search.send(Completion<Error>::failure(Error(APIError::general())));
    h.settle();
    EXPECT_FALSE(h.model->isLoading.value());
    EXPECT_TRUE(h.model->shouldShowSearchErrorBanner.value());
    EXPECT_EQ(h.model->numberOfDocuments.value(), 2) << "the last count stays";
    EXPECT_TRUE(h.model->shouldDisableShowButton.value()) << "the documents found are for other choices";

    // The failed request is copied and the searches are counted before the retry, because
    // afterwards lastRequest gives the repeated one and there would be nothing to compare it with.
    const auto failed = h.lastRequest();
    const auto sent = h.searches.size();
    h.model->retrySearch();
    h.settle();
    ASSERT_EQ(h.searches.size(), sent + 1);
    EXPECT_EQ(h.lastRequest(), failed);
    // The banner goes away when the retry starts, not when it succeeds. Until the answer comes the
    // model is loading, and the button is checked again after that.
    EXPECT_TRUE(h.model->isLoading.value());
    EXPECT_FALSE(h.model->shouldShowSearchErrorBanner.value());
    h.answer(h.search, searchAnswer({"a"}));
    EXPECT_EQ(h.model->numberOfDocuments.value(), 1);
    EXPECT_FALSE(h.model->isLoading.value());
    EXPECT_FALSE(h.model->shouldDisableShowButton.value());
}

TEST(DocumentsFilterRanges, ResetClearsEveryChoiceAndSearchesWithTheEmptiedRequest) {
    FilterHarness h;
    h.model->isTimeRangeEnabled = true;
    h.model->timeRangeStartDate = h.now;
    h.model->isAmountRangeEnabled = true;
    h.model->amountRangeMinimum = 7;
    h.model->selectedDocumentType = FilterAggregation{DocumentSearchAggregationName::name, 3, "Kontoauszug"};
    h.model->selectedAccount =
        AccountSearchAggregation{FilterAggregation{DocumentSearchAggregationName::accountDescription, 2,
                                                   "123.4 Haushalt (Anna Muster)"},
                                 "Haushalt", std::nullopt, std::nullopt, "123.4"};
    // One pill each for the start date, the minimum amount, the document type and the account.
    // This makes sure that the choices were really taken before the reset has to clear them.
    ASSERT_EQ(h.model->selectedFilters.value().size(), 4u);
    // An error is planted in the index state, as the reset has to clear that too and not just the
    // choices.
    h.model->searchIndexStateProvider->error = Error(APIError::general());

    h.model->resetFilters();
    EXPECT_TRUE(h.model->selectedFilters.value().empty());
    EXPECT_FALSE(h.model->isTimeRangeEnabled.value());
    EXPECT_FALSE(h.model->isAmountRangeEnabled.value());
    EXPECT_FALSE(h.model->selectedDocumentType.value());
    EXPECT_FALSE(h.model->selectedAccount.value());
    EXPECT_FALSE(h.model->searchIndexStateProvider->error.value());
    // The same body that a new model sends when nothing has been chosen, so no emptied choice
    // leaves a trace in the request.
    EXPECT_EQ(documentstest::jsonTree(documentstest::encoded(h.lastRequest())),
              documentstest::jsonTree(R"({"limit":200,"sortField":"DOCUMENT_NAME","timeRange":{}})"));
}

TEST(DocumentsFilterRanges, TheAccountsAndProfileLoadOnceAndTheFreeTextMatchFoldsCaseOnly) {
    FilterHarness h;
    h.model->onAppear();
    h.settle();
    // The accounts are answered and the profile is left open on purpose. The second onAppear then
    // meets both reasons not to load: a value that is already known and a load that is still
    // running.
    h.answer(h.accounts,
             DocumentsFilterViewModel::AccountList{fixtures::FakeAccount::make("A-1", "Anna Muster")});
    ASSERT_TRUE(h.model->accounts.value());
    EXPECT_EQ(h.model->accounts.value()->size(), 1u);
    h.model->onAppear();
    h.settle();
    EXPECT_EQ(h.accountLoads, 1) << "known accounts are not loaded again";
    EXPECT_EQ(h.profileLoads, 1) << "a profile load still running is not started again";

    EXPECT_FALSE(h.model->searchAggregations("konto")) << "nothing before the first answer";
    EXPECT_FALSE(h.model->nameAggregations());
    h.model->runSearch();
    h.settle();
    auto answer = searchAnswer({});
    // Replaces the categories of the prepared answer, with umlauts in both phrases to tell case
    // folding from accent folding. The name and account values of that answer stay and are used by
    // the checks at the end.
    answer.aggregations["categories"] = {
        FilterAggregation{DocumentSearchAggregationName::categories, 1, "Kontoänderung"},
        FilterAggregation{DocumentSearchAggregationName::categories, 1, "Täx"}};
    h.answer(h.search, answer);
    // Turns "no answer yet" and "no match" into the same empty list, so this helper suits the
    // checks after the answer; the check for a missing result is made directly on the model above.
    const auto phrases = [&](const std::string& text) {
        std::vector<std::string> found;
        for (const auto& entry : h.model->searchAggregations(text).value_or(std::vector<FilterAggregation>{}))
            found.push_back(entry.phrase);
        return found;
    };
    EXPECT_EQ(phrases("KONTOÄ"), std::vector<std::string>{"Kontoänderung"})
        << "letters beyond ASCII fold too";
    EXPECT_TRUE(phrases("tax").empty()) << "no accent folding";
    EXPECT_EQ(phrases("haushalt"), std::vector<std::string>{"123.4 Haushalt (Anna Muster)"});
    EXPECT_EQ(h.model->nameAggregations()->size(), 1u);
    EXPECT_EQ(h.model->accountDescriptionAggregations()->size(), 1u) << "empty places dropped";
}

TEST(DocumentsFilterRanges, AOneAccountFilterWhoseAccountIsNotAmongTheValuesSelectsNothing) {
    // The harness is opened for account 999.1, a number that the account values of the answer do
    // not contain.
    const auto account = fixtures::FakeAccount::make("A-9", "Bea Beispiel", "Sparen", std::nullopt,
                                                     Amount(Decimal(0), "CHF"), "999.1");
    FilterHarness h(account);
    h.model->runSearch();
    h.settle();
    h.answer(h.search, searchAnswer({"x"}));
    // The initial selection counts as done although no account was found, and no second search
    // follows. The document in the answer is not counted either, so the button stays off instead
    // of offering a document that does not belong to the account.
    EXPECT_TRUE(h.model->initialAccountSelectionSet.value());
    EXPECT_FALSE(h.model->selectedAccount.value());
    EXPECT_EQ(h.model->numberOfDocuments.value(), 0);
    EXPECT_TRUE(h.model->shouldDisableShowButton.value());
    EXPECT_EQ(h.searches.size(), 1u);
}

} // namespace
} // namespace hvk
