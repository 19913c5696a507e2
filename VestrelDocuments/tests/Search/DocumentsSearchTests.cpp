// The document search as the documents list relies on it: the formats and their exact keys, the
// value read from a route's query, the filter's request, pills and hand-over of the ids found, the
// account of a one-account list picked from the first answer, a failed search that ends its
// loading state, and the app-wide search over the values, which the end of a session clears.
#include "DocumentsTestSupport.h"
#include "Search/DocumentsFilterTestSupport.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "VestrelDocuments/Search/DocumentsFilterViewModel.h"
#include "VestrelDocuments/Search/DocumentsGlobalSearchManager.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Subjects.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace hvk {
namespace {

using documentstest::decoded;
using documentstest::decodes;
using documentstest::encoded;
using documentstest::jsonTree;
using Aggregation = DocumentsSearchResponse::SearchAggregation;
using Pill = DocumentFilterPill::PillType;
using documentsfiltertest::FilterHarness;
using documentsfiltertest::searchAnswer;

// Unset fields are left out of the JSON and not written as null. The trees are compared rather
// than the texts, so the order of the keys doesn't matter.
TEST(DocumentsSearchFormats, BodiesWriteOnlyWhatIsSetAndAnswersNeedBothKeys) {
    DocumentsSearchRequestBody body;
    body.limit = 1;
    body.sortField = DocumentsSearchRequestBody::SortField::documentName;
    EXPECT_EQ(jsonTree(encoded(body)), jsonTree(R"({"limit":1,"sortField":"DOCUMENT_NAME"})"));
    body.amountRange = DocumentsSearchRequestBody::AmountRange{.greaterThan = 100};
    // A range that is set but has no bounds is still written, as an empty object. Only a range
    // that isn't set is left out.
    body.timeRange = DocumentsSearchRequestBody::TimeRange{};
    EXPECT_EQ(
        jsonTree(encoded(body)),
        jsonTree(
            R"({"limit":1,"sortField":"DOCUMENT_NAME","amountRange":{"greaterThan":100},"timeRange":{}})"));

    EXPECT_TRUE(decodes<DocumentsSearchResponse>(R"({"aggregations":{},"documentIds":[]})"));
    EXPECT_FALSE(decodes<DocumentsSearchResponse>(R"({"aggregations":{}})"));
    // The null keeps its place in the raw list, which has two elements, while entries passes over
    // it and returns one.
    const auto withNull = decoded<DocumentsSearchResponse>(
        R"({"aggregations":{"name":[null,{"aggregationName":"name","docCount":2,"phrase":"Kontoauszug"}]},"documentIds":[]})");
    ASSERT_EQ(withNull.aggregations.at("name").size(), 2u);
    EXPECT_FALSE(withNull.aggregations.at("name")[0]);
    EXPECT_EQ(withNull.entries("name").size(), 1u);
    // An unknown aggregation name makes the whole answer unreadable, unlike a null entry, which is
    // allowed.
    EXPECT_FALSE(decodes<DocumentsSearchResponse>(
        R"({"aggregations":{"name":[{"aggregationName":"other","docCount":2,"phrase":"x"}]},"documentIds":[]})"));
    EXPECT_FALSE(decodes<DocumentsSearchIndexStateResponse>("{}"));
}

// The range's end has a fraction of a second that must be dropped, not rounded.
TEST(DocumentsSearchFormats, DatesGoAsWholeSecondsInUtcAndEqualBodiesHashAlike) {
    // Local midnight of 28 December in Zurich is 23:00 the day before in UTC.
    DocumentsSearchRequestBody body;
    // The end is 23:59:59.75 on 28 December in UTC. Rounded up it would be written as midnight of
    // the 29th and take in another day.
    body.timeRange = DocumentsSearchRequestBody::TimeRange{documentstest::at("2026-12-27T23:00:00Z"),
                                                           Date::fromTimeIntervalSince1970(1798502399.75)};
    EXPECT_EQ(jsonTree(encoded(body)),
              jsonTree(R"({"timeRange":{"from":"2026-12-27T23:00:00Z","to":"2026-12-28T23:59:59Z"}})"));
    // A missing bound reads back as an empty one, so a range open at the start survives decoding.
    EXPECT_EQ(
        decoded<DocumentsSearchRequestBody>(R"({"timeRange":{"to":"2026-12-28T23:59:59Z"}})").timeRange,
        (DocumentsSearchRequestBody::TimeRange{std::nullopt, documentstest::at("2026-12-28T23:59:59Z")}));
    EXPECT_FALSE(decodes<DocumentsSearchRequestBody>(R"({"sortField":"NAME"})"));

    using Range = DocumentsSearchRequestBody::AmountRange;
    // The same number 1 in the first and in the second place must hash differently, or ranges with
    // swapped bounds would collide regularly.
    const std::hash<Range> hashRange;
    EXPECT_EQ(hashRange(Range{1, std::nullopt, 2}), hashRange(Range{1, std::nullopt, 2}));
    EXPECT_NE(hashRange(Range{1, std::nullopt, std::nullopt}),
              hashRange(Range{std::nullopt, 1, std::nullopt}))
        << "a bound hashes with its place";
    // The keys are compared exactly, so a difference in letter case alone gives no value.
    EXPECT_EQ(documentsSearchSortField("ACCOUNT_INFO"), DocumentsSearchRequestBody::SortField::accountInfo);
    EXPECT_EQ(documentsSearchSortField("account_info"), std::nullopt);
    EXPECT_EQ(documentSearchAggregationName("accountDescription"),
              DocumentSearchAggregationName::accountDescription);
    EXPECT_EQ(documentSearchAggregationName("Name"), std::nullopt);
}

TEST(DocumentsSearchFormats, ARouteValueNeedsAKnownNameAnIntegerCountAndAPhrase) {
    // The query items of a route with what they should read as; an empty expectation means the
    // route is refused.
    struct Case {
        std::map<std::string, std::string> items;
        std::optional<Aggregation> expected;
    };
    const auto categories = DocumentSearchAggregationName::categories;
    // A count may carry one sign: "+3" reads as 3 and "-3" as -3, but "+-1" is refused. So is a
    // fraction, and so are twenty nines, which exceed a 64-bit integer. The last case lacks the
    // phrase key altogether.
    const std::vector<Case> cases{
        {{{"aggregationName", "categories"}, {"docCount", "12"}, {"phrase", "Steuern"}},
         Aggregation{categories, 12, "Steuern"}},
        {{{"aggregationName", "categories"}, {"docCount", "+3"}, {"phrase", ""}},
         Aggregation{categories, 3, ""}},
        {{{"aggregationName", "categories"}, {"docCount", "-3"}, {"phrase", "x"}},
         Aggregation{categories, -3, "x"}},
        {{{"aggregationName", "Categories"}, {"docCount", "1"}, {"phrase", "x"}}, std::nullopt},
        {{{"aggregationName", "name"}, {"docCount", "1.5"}, {"phrase", "x"}}, std::nullopt},
        {{{"aggregationName", "name"}, {"docCount", "+-1"}, {"phrase", "x"}}, std::nullopt},
        {{{"aggregationName", "name"}, {"docCount", ""}, {"phrase", "x"}}, std::nullopt},
        {{{"aggregationName", "name"}, {"docCount", "99999999999999999999"}, {"phrase", "x"}}, std::nullopt},
        {{{"aggregationName", "name"}, {"docCount", "1"}}, std::nullopt},
    };
    // The map is sorted by key, so the message on a failure gives the aggregation name of the
    // case.
    for (const auto& c : cases)
        EXPECT_EQ(Aggregation::fromQueryItems(c.items), c.expected) << c.items.begin()->second;

    // The phrase has blanks, brackets and a hyphen, all of which must come through the query
    // unchanged.
    const Aggregation account{DocumentSearchAggregationName::accountDescription, 4,
                              "100.471.001 Haushalt (Regula Brunner-Zwahlen)"};
    const auto url = appendingSearchAggregation(*URL::parse("//e-documents/eDocumentsForSearch"), account);
    EXPECT_EQ(searchAggregation(url), account);
    // The number is the part of the phrase before the first blank. It is read from account
    // descriptions only: "a b" under another name gives nothing, and neither does a phrase made of
    // blanks.
    EXPECT_EQ(accountNumber(account), "100.471.001");
    EXPECT_EQ(accountNumber(Aggregation{DocumentSearchAggregationName::name, 1, "a b"}), std::nullopt);
    EXPECT_EQ(accountNumber(Aggregation{DocumentSearchAggregationName::accountDescription, 1, "   "}),
              std::nullopt);
    // With an IBAN the pill takes its last five digits without the blanks: "7100 1" ends in 71001.
    // "Haushalt" is used ahead of "Zahlen".
    EXPECT_EQ(
        (AccountSearchAggregation{account, "Haushalt", "Zahlen", "CH27 0835 2000 1004 7100 1", "100.471.001"}
             .pillName()),
        "71001 Haushalt");
    // Without an IBAN the end of the account number serves, its dot kept: 100.471.001 gives
    // 71.001. The label falls back to "Zahlen".
    EXPECT_EQ(
        (AccountSearchAggregation{account, std::nullopt, "Zahlen", std::nullopt, "100.471.001"}.pillName()),
        "71.001 Zahlen");
    // A number this short is used whole. With no label the separating blank remains, so the
    // expected text ends in one.
    EXPECT_EQ(
        (AccountSearchAggregation{account, std::nullopt, std::nullopt, std::nullopt, "1234"}.pillName()),
        "1234 ");
}

TEST(DocumentsFilterModel, AnActiveIndexSearchesAndTheIdsFoundAreHandedOverByMonth) {
    FilterHarness h;
    // Before the first answer there is nothing to hand over, so the button starts disabled.
    EXPECT_TRUE(h.model->shouldDisableShowButton.value());
    EXPECT_FALSE(h.model->filterParameters.value());
    h.model->onAppear();
    h.settle();
    // The active index starts the first search by itself; no call to runSearch is needed.
    h.answer(h.index, DocumentsSearchIndexStateResponse{true});
    ASSERT_EQ(h.searches.size(), 1u);
    ASSERT_TRUE(h.searches[0]);
    EXPECT_EQ(h.searches[0]->limit, 200);
    EXPECT_EQ(h.searches[0]->sortField, DocumentsSearchRequestBody::SortField::documentName);
    EXPECT_TRUE(h.model->isLoading.value());

    h.answer(h.search, searchAnswer({"D-1", "D-2"}));
    EXPECT_FALSE(h.model->isLoading.value());
    EXPECT_EQ(h.model->numberOfDocuments.value(), 2);
    // The ids found are passed on together with the month as the period to group by.
    EXPECT_EQ(h.model->filterParameters.value(),
              (DocumentFilterParameters{TimePeriod::month, {"D-1", "D-2"}}));
    EXPECT_FALSE(h.model->shouldDisableShowButton.value());

    // Setting a selection and calling its DidChange method belong together: the call is what takes
    // the new value into the request. The category is set first although its pill comes second,
    // which shows that the pills don't follow the order of choice.
    h.model->selectedCategory = Aggregation{DocumentSearchAggregationName::categories, 1, "Steuern"};
    h.model->categoryDidChange();
    h.model->selectedDocumentType = Aggregation{DocumentSearchAggregationName::name, 3, "Kontoauszug"};
    h.model->documentTypeDidChange();
    h.settle();
    const std::vector<DocumentFilterPill> pills{{Pill::name, "Kontoauszug"}, {Pill::categories, "Steuern"}};
    EXPECT_EQ(h.model->selectedFilters.value(), pills) << "pills in the order of their kinds";
    EXPECT_EQ(h.searches.back()->name, std::vector<std::string>{"Kontoauszug"});
    EXPECT_EQ(h.searches.back()->categories, std::vector<std::string>{"Steuern"});
    // The request is compared with the last one sent. Nothing has changed since, so the repeated
    // call must add no search.
    const auto sent = h.searches.size();
    h.model->documentTypeDidChange();
    h.settle();
    EXPECT_EQ(h.searches.size(), sent) << "the same request is not sent again";

    // An answer without ids shows the banner, and it withdraws the earlier parameters, so D-1 and
    // D-2 can't be handed over for the new filter.
    h.answer(h.search, searchAnswer({}));
    EXPECT_TRUE(h.model->showNoResultsBanner.value());
    EXPECT_FALSE(h.model->filterParameters.value());
    EXPECT_TRUE(h.model->shouldDisableShowButton.value());

    // Removing a pill does more than hide it: it clears the selection behind it and searches again
    // without the category, while the document type stays.
    h.model->removeFilter(Pill::categories);
    h.settle();
    EXPECT_EQ(h.model->selectedFilters.value(),
              (std::vector<DocumentFilterPill>{{Pill::name, "Kontoauszug"}}));
    EXPECT_FALSE(h.model->selectedCategory.value());
    EXPECT_FALSE(h.searches.back()->categories);
}

TEST(DocumentsFilterModel, TooManyResultsShowOnlyAboveTheLimitAndAFailedSearchEndsItsLoading) {
    FilterHarness h;
    // The limit is lowered to 2 so that a few ids are enough: two of them are still within it,
    // three are above.
    h.model->maxNumberOfDocuments = 2;
    // Starts the search directly, so the index needs no answer in this test.
    h.model->runSearch();
    h.settle();
    h.answer(h.search, searchAnswer({"a", "b"}));
    EXPECT_FALSE(h.model->shouldShowTooManyResultsMessage.value());
    // The selection has to change, since an unchanged request isn't sent again and there would be
    // no load for the next answer.
    h.model->selectedDocumentType = Aggregation{DocumentSearchAggregationName::name, 3, "Kontoauszug"};
    h.model->documentTypeDidChange();
    h.settle();
    h.answer(h.search, searchAnswer({"a", "b", "c"}));
    EXPECT_TRUE(h.model->shouldShowTooManyResultsMessage.value());

    // Clearing the type changes the request once more, which starts the search that is about to
    // fail.
    h.model->selectedDocumentType = std::nullopt;
    h.model->documentTypeDidChange();
    h.settle();
    EXPECT_TRUE(h.model->isLoading.value());
    h.search.send(Completion<Error>::failure(Error(APIError::general())));
    h.settle();
    EXPECT_FALSE(h.model->isLoading.value()) << "a failed search must not spin for ever";
    EXPECT_TRUE(h.model->searchDocumentsProvider->error.value());
}

TEST(DocumentsFilterModel, AOneAccountFilterPicksItsAccountFromTheFirstAnswer) {
    // The parts make the phrase "123.4 Zahlen (Anna Muster)": the number, then the account's
    // category, then the holder in brackets.
    const auto account = fixtures::FakeAccount::make("A-1", "Anna Muster", "Zahlen", std::nullopt,
                                                     Amount(Decimal(0), "CHF"), "123.4");
    // The filter recognises its account in the answer by this phrase, so the entry added below has
    // to be written the same way.
    ASSERT_EQ(accountDescriptionPhrase(*account), "123.4 Zahlen (Anna Muster)");
    FilterHarness h(account);
    h.model->runSearch();
    h.settle();
    auto first = searchAnswer({"x"});
    // searchAnswer already holds "123.4 Haushalt (Anna Muster)" with the same number. The request
    // checked below carries the "Zahlen" phrase, so the account is picked by its whole phrase and
    // not by 123.4 alone.
    first.aggregations["accountDescription"].push_back(
        Aggregation{DocumentSearchAggregationName::accountDescription, 5, "123.4 Zahlen (Anna Muster)"});
    h.answer(h.search, first);
    EXPECT_TRUE(h.model->initialAccountSelectionSet.value());
    // The first answer covers more than the one account, so its single id isn't counted. Picking
    // the account starts a second search, which is the one that counts.
    EXPECT_EQ(h.model->numberOfDocuments.value(), 0) << "the first answer only picks the account";
    ASSERT_TRUE(h.model->selectedAccount.value());
    EXPECT_EQ(h.model->selectedAccount.value()->accountNumber, "123.4");
    EXPECT_EQ(h.searches.back()->accountDescription, std::vector<std::string>{"123.4 Zahlen (Anna Muster)"});
    ASSERT_EQ(h.model->selectedFilters.value().size(), 1u);
    EXPECT_EQ(h.model->selectedFilters.value()[0].id, Pill::accountDescription);
    // The second search is narrowed to the account, and its two ids are taken as the result.
    h.answer(h.search, searchAnswer({"x", "y"}));
    EXPECT_EQ(h.model->numberOfDocuments.value(), 2);
}

// Joins title, count and route of each entry into one text, so a single comparison covers all
// three. It relies on the entries arriving during the subscription, before the list is returned.
std::vector<std::string> documentsSearchTitles(const DocumentsGlobalSearchManager& manager,
                                               std::string_view text) {
    std::vector<std::string> titles;
    auto subscription = manager.search(text).sink([&](const std::vector<SearchModel::Result>& results) {
        for (const auto& result : results)
            titles.push_back(result.title + " " + result.resultValue.value_or("") + " " +
                             result.url.absoluteString());
    });
    return titles;
}

// The loads answer at once through Just, so this follows the whole chain without answering by
// hand. The manager lives in a block of its own, so it is gone before the final logout.
TEST(DocumentsGlobalSearch, ValuesLoadOnceTheIndexIsActiveAndGoWithTheSession) {
    loadingtest::ensureServerConfig();
    AppCore::shared().authenticationState = AuthState::loggedIn{true};
    auto scheduler = std::make_shared<TestScheduler>();
    int indexLoads = 0;
    std::vector<std::optional<DocumentsSearchRequestBody>> requests;
    // Read anew at each index load, so changing it decides what the next preparation finds.
    bool active = false;
    {
        DocumentsGlobalSearchManager manager({
            .searchIndexState =
                [&] {
                    ++indexLoads;
                    return Just(DocumentsSearchIndexStateResponse{active}).setFailureType<Error>();
                },
            .searchDocuments =
                [&](const std::optional<DocumentsSearchRequestBody>& body) {
                    requests.push_back(body);
                    // The ids in this answer don't matter; the entries are built from the
                    // aggregations.
                    return Just(searchAnswer({"ignored"})).setFailureType<Error>();
                },
            .scheduler = scheduler,
        });
        const auto settle = [&] {
            for (int i = 0; i < 4; ++i)
                scheduler->advance();
        };
        // The first preparation finds the index inactive and stops there. The state isn't kept as
        // final, so the next one may ask again.
        manager.prepareForSearch();
        settle();
        EXPECT_EQ(indexLoads, 1);
        EXPECT_TRUE(requests.empty()) << "an inactive index asks for no values";
        active = true;
        // Now active, the same call loads the state a second time and goes on to the values, which
        // makes the first request.
        manager.prepareForSearch();
        settle();
        EXPECT_EQ(indexLoads, 2);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0], DocumentsGlobalSearchManager::facetRequest());
        manager.prepareForSearch();
        settle();
        EXPECT_EQ(indexLoads, 2) << "an active index is not asked again";

        // Only "Kontoauszug" contains "konto". The null entry beside the account is passed over,
        // and the route carries the name, the count 3 and the phrase as its query.
        EXPECT_EQ(
            documentsSearchTitles(manager, "KONTO"),
            std::vector<std::string>{
                "Kontoauszug (3) "
                "//e-documents/eDocumentsForSearch?aggregationName=name&docCount=3&phrase=Kontoauszug"});
        // Account descriptions are searched too: this finds "123.4 Haushalt (Anna Muster)" by its
        // middle part.
        EXPECT_EQ(documentsSearchTitles(manager, "haushalt").size(), 1u);

        // The logout clears what was loaded, although the manager itself lives on.
        AppCore::shared().authenticationState = AuthState::notAuthenticated{};
        settle();
        EXPECT_TRUE(documentsSearchTitles(manager, "konto").empty())
            << "the next customer never sees these values";
    }
    // Set again after the block as the state in which other tests find the shared core.
    AppCore::shared().authenticationState = AuthState::notAuthenticated{};
}

} // namespace
} // namespace hvk
