#pragma once
// `DocumentsGlobalSearchManager`: the document search's part of the app's free-text search. It
// keeps whether the back-end's search index is ready and the values the search offers (document
// types, categories, accounts); the app's search finds among those values, each result opening
// the documents that value narrows to.
#include "VestrelCore/App/SearchModel.h"
#include "VestrelDocuments/Search/DocumentsSearchFormats.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace hvk {

class DocumentsGlobalSearchManager {
public:
    /// Where the loads go: the documents client of the module unless given.
    struct Services {
        std::function<AnyPublisher<DocumentsSearchIndexStateResponse, Error>()> searchIndexState;
        std::function<AnyPublisher<DocumentsSearchResponse, Error>(
            const std::optional<DocumentsSearchRequestBody>&)>
            searchDocuments;
    };

    explicit DocumentsGlobalSearchManager(Services services = {});

    /// The module's one manager, made on first use.
    static DocumentsGlobalSearchManager& shared();

    /// Reloads the index state unless the last one said the index is active; an active index
    /// loads the search's values.
    void prepare();
    /// The results for `text` among the loaded values (none for an empty text); each opens
    /// "//e-documents/eDocumentsForSearch" with the value in its query.
    AnyPublisher<std::vector<SearchModel::Result>, Never> search(std::string_view text) const;

    std::optional<DocumentsSearchIndexStateResponse> searchIndexState() const;
    std::optional<DocumentsSearchResponse> searchFilters() const;

private:
    void loadSearchFilters();

    Services services_;
    mutable std::mutex mutex_;
    std::optional<DocumentsSearchIndexStateResponse> searchIndexState_;
    std::optional<DocumentsSearchResponse> searchFilters_;
    std::vector<AnyCancellable> loads_;
};

} // namespace hvk
