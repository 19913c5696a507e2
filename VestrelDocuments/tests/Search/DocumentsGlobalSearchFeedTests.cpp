// The documents' values in the app-wide search: one index load at a time, the values matched
// without a request (letter case folded, accents kept), each entry's route and what it reads
// back, and the values kept when their own load fails.
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelDocuments/Search/DocumentsGlobalSearchManager.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Subjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

using FeedAggregation = DocumentsSearchResponse::SearchAggregation;

// Holds the manager with its two loads answered by hand. The callbacks capture this and fill its
// subjects, so the harness can't be copied, and the manager is let go before the logout.
struct FeedHarness {
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    PassthroughSubject<DocumentsSearchIndexStateResponse, Error> index;
    PassthroughSubject<DocumentsSearchResponse, Error> search;
    int indexLoads = 0;
    int facetLoads = 0;
    std::unique_ptr<DocumentsGlobalSearchManager> manager;

    FeedHarness() {
        loadingtest::ensureServerConfig();
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        manager = std::make_unique<DocumentsGlobalSearchManager>(DocumentsGlobalSearchManager::Services{
            .searchIndexState =
                [this] {
                    // The count rises when the load is really started, so calls that the manager
                    // swallows leave it unchanged.
                    ++indexLoads;
                    index = {};
                    return AnyPublisher<DocumentsSearchIndexStateResponse, Error>(index);
                },
            .searchDocuments =
                [this](const std::optional<DocumentsSearchRequestBody>&) {
                    // The request body is ignored here. These tests ask only how often the values
                    // are loaded.
                    ++facetLoads;
                    search = {};
                    return AnyPublisher<DocumentsSearchResponse, Error>(search);
                },
            .scheduler = scheduler,
        });
    }
    ~FeedHarness() {
        manager.reset();
        AppCore::shared().authenticationState = AuthState::notAuthenticated{};
    }
    FeedHarness(const FeedHarness&) = delete;
    FeedHarness& operator=(const FeedHarness&) = delete;

    void settle() {
        // An answer can start the next load through the scheduler, so one round might not be
        // enough.
        for (int i = 0; i < 4; ++i)
            scheduler->advance();
    }
    template <class T> void answer(PassthroughSubject<T, Error>& subject, const T& value) {
        subject.send(value);
        subject.send(Completion<Error>::finished());
        settle();
    }
    // Subscribes and collects what arrives during the call. The sinks write to locals by
    // reference, so this works only because the search delivers and finishes before it returns,
    // which the check on finished makes sure of.
    std::vector<SearchModel::Result> results(std::string_view text) const {
        std::vector<SearchModel::Result> found;
        bool finished = false;
        auto subscription =
            manager->search(text).sink([&](const Completion<Never>&) { finished = true; },
                                       [&](const std::vector<SearchModel::Result>& list) { found = list; });
        EXPECT_TRUE(finished) << "the entries come at once";
        return found;
    }
    // The order is fixed: preparing starts the index load, the active index starts the values
    // load, and only then does search hold the subject that waits for the facets. An answer out of
    // turn would be lost.
    void loadFacets(const DocumentsSearchResponse& facets) {
        manager->prepareForSearch();
        settle();
        answer(index, DocumentsSearchIndexStateResponse{true});
        answer(search, facets);
    }
};

// The null between two categories must be passed over without hiding the one after it. "Tax" and
// "Täx" differ only by the accent, which tells case folding from accent folding.
DocumentsSearchResponse feedFacets() {
    DocumentsSearchResponse answer;
    answer.aggregations["categories"] = {
        FeedAggregation{DocumentSearchAggregationName::categories, 4, "Tax statement"}, std::nullopt,
        FeedAggregation{DocumentSearchAggregationName::categories, 2, "Täx advice"}};
    answer.aggregations["name"] = {
        FeedAggregation{DocumentSearchAggregationName::name, 12, "Account statement"}};
    return answer;
}

TEST(DocumentsGlobalSearchFeed, OneIndexLoadRunsAtATimeAndAnInactiveIndexAsksForNoValues) {
    FeedHarness h;
    h.manager->prepareForSearch();
    h.settle();
    // The first index load is still unanswered here, so this call must not start another beside
    // it.
    h.manager->prepareForSearch();
    h.settle();
    EXPECT_EQ(h.indexLoads, 1) << "a second preparation while the state loads starts none";
    // Inactive ends the chain: the values aren't requested, and the next preparation asks for the
    // state again.
    h.answer(h.index, DocumentsSearchIndexStateResponse{false});
    EXPECT_EQ(h.facetLoads, 0);
    h.manager->prepareForSearch();
    h.settle();
    EXPECT_EQ(h.indexLoads, 2) << "an inactive index is asked again";
}

TEST(DocumentsGlobalSearchFeed, EntriesMatchByLowerCaseOnlyAndCarryTheirCountAndRoute) {
    FeedHarness h;
    h.loadFacets(feedFacets());
    EXPECT_EQ(h.facetLoads, 1);

    // The capitals match the lower-case "statement" in two phrases, one a category and one a name.
    // "Täx advice" has no such part.
    const auto statements = h.results("STATEMENT");
    ASSERT_EQ(statements.size(), 2u);
    std::vector<std::string> counts;
    // The count travels in resultValue with its brackets, so 4 becomes "(4)" and the title stays
    // the plain phrase.
    for (const auto& entry : statements)
        counts.push_back(entry.title + " " + entry.resultValue.value_or(""));
    EXPECT_EQ(counts, (std::vector<std::string>{"Tax statement (4)", "Account statement (12)"}));
    const auto& entry = statements[0];
    EXPECT_EQ(entry.summary, "");
    EXPECT_EQ(entry.keywords, "Tax statement");
    EXPECT_EQ(entry.provider, L10n::appsettings_notifications_overview_documents_label());
    EXPECT_EQ(entry.type, SearchModel::Result::ResultType::documents);
    EXPECT_EQ(entry.dismissible, std::optional<bool>(false));
    EXPECT_TRUE(entry.contexts.empty());
    // The route holds name, count and phrase as query items. Reading it back must give the same
    // value, or the documents list would open with another filter than the entry shown.
    EXPECT_EQ(searchAggregation(entry.url),
              (FeedAggregation{DocumentSearchAggregationName::categories, 4, "Tax statement"}))
        << "the phrase with its blank comes back whole: " << entry.url.absoluteString();
    EXPECT_EQ(entry.url.path(), "/eDocumentsForSearch");

    // Matching "tax" finds "Tax statement" alone, and "TÄX" finds "Täx advice" alone, so each
    // search gives one entry.
    EXPECT_EQ(h.results("tax").size(), 1u) << "Täx is no tax";
    EXPECT_EQ(h.results("TÄX").size(), 1u) << "but Ä folds to ä";
    EXPECT_TRUE(h.results("xyz").empty());
}

TEST(DocumentsGlobalSearchFeed, AFailedValuesLoadKeepsTheValuesHeldAndAnEndedSessionDropsThem) {
    FeedHarness h;
    h.loadFacets(feedFacets());
    ASSERT_EQ(h.results("statement").size(), 2u);
    // A new active state asks for the values again; that load fails.
    h.manager->searchIndexStateProvider->reload(true);
    h.settle();
    h.answer(h.index, DocumentsSearchIndexStateResponse{true});
    ASSERT_EQ(h.facetLoads, 2);
    // This fails the second values load. The two entries from the first must still be found.
    h.search.send(Completion<Error>::failure(Error(APIError::general())));
    h.settle();
    EXPECT_EQ(h.results("statement").size(), 2u);

    // The end of the session alone clears the values, with no further call to the manager.
    AppCore::shared().authenticationState = AuthState::notAuthenticated{};
    h.settle();
    EXPECT_TRUE(h.results("statement").empty()) << "the next customer never sees them";
    AppCore::shared().authenticationState = AuthState::loggedIn{true};
    h.settle();
    h.manager->prepareForSearch();
    h.settle();
    // The three loads are the first preparation, the forced reload and the one after the new
    // login. The active state known before the logout must not suppress the last.
    EXPECT_EQ(h.indexLoads, 3) << "the state is loaded again after a new login";
}

} // namespace
} // namespace hvk
