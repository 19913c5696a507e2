#pragma once
// `DocumentsGlobalSearchManager`: the document search's part of the app's free-text search. It
// keeps whether the back-end's search index is ready and the values the search offers (document
// types, categories, accounts, with their document counts); the app's search finds among those
// values without a request, each result opening the documents that value narrows to. The values
// are dropped when the session ends: they name accounts and their owners.
#include "VestrelCore/App/SearchModel.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelDocuments/Search/DocumentsSearchFormats.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "foundation/URL.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Completion.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

class DocumentsGlobalSearchManager {
public:
    using SearchAggregation = DocumentsSearchResponse::SearchAggregation;
    using SearchIndexStateProvider = Provider<Void, DocumentsSearchIndexStateResponse>;
    using SearchDocumentsProvider =
        Provider<std::optional<DocumentsSearchRequestBody>, DocumentsSearchResponse>;

    /// Where the loads go: the documents client of the module unless given.
    struct Services {
        std::function<AnyPublisher<DocumentsSearchIndexStateResponse, Error>()> searchIndexState;
        std::function<AnyPublisher<DocumentsSearchResponse, Error>(
            const std::optional<DocumentsSearchRequestBody>&)>
            searchDocuments;
        SchedulerPtr scheduler;
    };

    explicit DocumentsGlobalSearchManager(Services services = {});
    ~DocumentsGlobalSearchManager();
    DocumentsGlobalSearchManager(const DocumentsGlobalSearchManager&) = delete;
    DocumentsGlobalSearchManager& operator=(const DocumentsGlobalSearchManager&) = delete;

    const std::shared_ptr<SearchIndexStateProvider> searchIndexStateProvider;
    const std::shared_ptr<SearchDocumentsProvider> searchDocumentsProvider;
    using SearchFilters = std::map<std::string, std::vector<std::optional<SearchAggregation>>>;
    /// The aggregations of the last answer, by aggregation name (a copy: the app searches off
    /// the main queue).
    SearchFilters availableSearchFilters() const;

    /// The request of the values: one id, by document name.
    static DocumentsSearchRequestBody facetRequest();
    /// Reloads the index state unless the last one said the index is active; an active index
    /// loads the values.
    void prepareForSearch();
    /// The results for `text` among the loaded values (phrases holding the text, letter case
    /// ignored), emitted once.
    AnyPublisher<std::vector<SearchModel::Result>, Never> search(std::string_view text) const;
    /// The entry of one value.
    static SearchModel::Result searchResult(const SearchAggregation& aggregation);

private:
    mutable std::mutex mutex_;
    SearchFilters availableSearchFilters_;
    std::vector<AnyCancellable> cancellables_;
};

/// `url` with the value in its query ("aggregationName", "docCount", "phrase").
URL appendingSearchAggregation(const URL& url, const DocumentsSearchResponse::SearchAggregation& aggregation);
/// The value in the query of `url`; none when a part is missing or malformed.
std::optional<DocumentsSearchResponse::SearchAggregation> searchAggregation(const URL& url);

} // namespace hvk
