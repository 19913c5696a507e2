#pragma once
// `DocumentsFilterViewModel`: the choices of the document filter (document type, category,
// account) and the search they run. Every change of a choice runs the search at once when the
// request changed, and replaces the pill of its kind. A search that finds documents publishes
// their ids as `filterParameters`, the hand-over to the documents list; one that finds none
// publishes nothing. Made for one account, the first answer picks that account's entry and the
// search then narrows to it.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelDocuments/Models/DocumentFilterParameters.h"
#include "VestrelDocuments/Search/AccountSearchAggregation.h"
#include "VestrelDocuments/Search/DocumentFilterPill.h"
#include "VestrelDocuments/Search/DocumentsSearchFormats.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Completion.h"
#include "reactive/Published.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class DocumentsFilterViewModel : public ObservableObject {
public:
    using SearchAggregation = DocumentsSearchResponse::SearchAggregation;
    using SearchIndexStateProvider = Provider<Void, DocumentsSearchIndexStateResponse>;
    using SearchDocumentsProvider =
        Provider<std::optional<DocumentsSearchRequestBody>, DocumentsSearchResponse>;

    /// Where the loads go: the documents client of the module unless given (tests give fakes and
    /// the test scheduler).
    struct Services {
        std::function<AnyPublisher<DocumentsSearchIndexStateResponse, Error>()> searchIndexState;
        std::function<AnyPublisher<DocumentsSearchResponse, Error>(
            const std::optional<DocumentsSearchRequestBody>&)>
            searchDocuments;
        SchedulerPtr scheduler;
    };

    /// Loads nothing; the filter screen loads when it shows (`onAppear`).
    DocumentsFilterViewModel(bool shouldInitiallyFilterBySpecificAccount,
                             std::shared_ptr<const AccountProtocol> account, Services services = {});
    ~DocumentsFilterViewModel() override;

    const std::shared_ptr<SearchIndexStateProvider> searchIndexStateProvider;
    const std::shared_ptr<SearchDocumentsProvider> searchDocumentsProvider;

    Published<std::optional<SearchAggregation>> selectedDocumentType{this, std::nullopt};
    Published<std::optional<SearchAggregation>> selectedCategory{this, std::nullopt};
    Published<std::optional<AccountSearchAggregation>> selectedAccount{this, std::nullopt};
    /// A search was started and neither its answer nor its failure has arrived.
    Published<bool> isLoading{this, false};
    Published<std::int64_t> numberOfDocuments{this, 0};
    /// One pill per chosen value, in the order of the pill kinds.
    Published<std::vector<DocumentFilterPill>> selectedFilters{this, {}};
    Published<bool> shouldShowSearchIndexInactiveBanner{this, false};
    /// More documents than `maxNumberOfDocuments` matched.
    Published<bool> shouldShowTooManyResultsMessage{this, false};
    Published<bool> shouldDisableShowButton{this, true};
    /// Month groups of the documents the last search found; none when it found none.
    Published<std::optional<DocumentFilterParameters>> filterParameters{this, std::nullopt};
    /// Made for one account: that account's entry was looked for in the first answer.
    Published<bool> initialAccountSelectionSet{this, false};
    Published<bool> showNoResultsBanner{this, false};

    const bool shouldInitiallyFilterBySpecificAccount;
    const std::shared_ptr<const AccountProtocol> account;
    /// The request's limit and the threshold of the too-many message.
    std::int64_t maxNumberOfDocuments = 200;
    /// The last search answer.
    std::optional<DocumentsSearchResponse> searchResponse;

    /// The request the current choices make.
    DocumentsSearchRequestBody searchRequestBody() const;
    /// Starts the search unless its request equals the one running or answered.
    void runSearch();
    /// Run after `selectedDocumentType`, `selectedCategory` or `selectedAccount` was set.
    void documentTypeDidChange();
    void categoryDidChange();
    void accountDidChange();
    /// The pill row: clears the choice behind a pill (with its change).
    void removeFilter(DocumentFilterPill::PillType type);
    /// Clears every choice.
    void resetFilters();
    /// Each time the filter screen shows: reloads the index state (searching once it is active).
    void onAppear();
    /// Entries of every aggregation of the last answer whose phrase holds `text` (letter case
    /// ignored); none before the first answer.
    std::optional<std::vector<SearchAggregation>> searchAggregations(const std::string& text) const;

private:
    DocumentsFilterViewModel(bool shouldInitiallyFilterBySpecificAccount,
                             std::shared_ptr<const AccountProtocol> account, Services services, int);
    void receiveSearchIndexState(const DocumentsSearchIndexStateResponse& state);
    void receiveSearchResponse(const DocumentsSearchResponse& response);
    void applySearchResponse();
    void selectInitialAccount();
    void setPill(DocumentFilterPill::PillType type, std::string name);
    void removePill(DocumentFilterPill::PillType type);
    void setNumberOfDocuments(std::int64_t count);

    SchedulerPtr scheduler_;
    std::vector<AnyCancellable> cancellables_;
};

} // namespace hvk
