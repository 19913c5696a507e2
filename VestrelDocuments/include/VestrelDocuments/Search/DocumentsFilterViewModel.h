#pragma once
// `DocumentsFilterViewModel`: the choices of the document filter (time range, amount range,
// document type, category, account) and the search they run. Every assignment of a choice runs
// its change handler, which runs the search at once when the request changed and replaces the
// pill of its kind. A search that finds documents publishes their ids as `filterParameters`, the
// hand-over to the documents list; one that finds none publishes nothing. Made for one account,
// the first answer picks that account's entry and the search then narrows to it.
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelDocuments/Models/DocumentFilterParameters.h"
#include "VestrelDocuments/Search/AccountSearchAggregation.h"
#include "VestrelDocuments/Search/DocumentFilterPill.h"
#include "VestrelDocuments/Search/DocumentsSearchFormats.h"
#include "dispatch/Scheduler.h"
#include "foundation/Date.h"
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
    using AccountList = std::vector<std::shared_ptr<const AccountProtocol>>;
    using SearchIndexStateProvider = Provider<Void, DocumentsSearchIndexStateResponse>;
    using SearchDocumentsProvider =
        Provider<std::optional<DocumentsSearchRequestBody>, DocumentsSearchResponse>;
    using AccountsProvider = Provider<Void, AccountList>;
    using ProfileProvider = Provider<Void, ContractResponse::ProfileParameters>;

    /// Where the loads go and what time it is: the documents client of the module, the route
    /// "//accounts/data", the contract of the profile client, the clock and the main queue
    /// unless given (tests give fakes, a fixed clock and the test scheduler).
    struct Services {
        std::function<AnyPublisher<DocumentsSearchIndexStateResponse, Error>()> searchIndexState;
        std::function<AnyPublisher<DocumentsSearchResponse, Error>(
            const std::optional<DocumentsSearchRequestBody>&)>
            searchDocuments;
        std::function<AnyPublisher<AccountList, Error>()> accounts;
        std::function<AnyPublisher<ContractResponse::ProfileParameters, Error>()> profileParameters;
        std::function<Date()> now;
        SchedulerPtr scheduler;
    };

    /// Loads nothing; the filter screen loads when it shows (`onAppear`).
    DocumentsFilterViewModel(bool shouldInitiallyFilterBySpecificAccount,
                             std::shared_ptr<const AccountProtocol> account, Services services = {});
    ~DocumentsFilterViewModel() override;

    const std::shared_ptr<SearchIndexStateProvider> searchIndexStateProvider;
    const std::shared_ptr<SearchDocumentsProvider> searchDocumentsProvider;
    const std::shared_ptr<AccountsProvider> accountsProvider;
    const std::shared_ptr<ProfileProvider> profileProvider;

    // The choices. Each assignment (by this model, a screen's binding or another model) runs
    // the change handler named beside it; calling the handler again changes nothing more.
    Published<bool> isTimeRangeEnabled{this, false};                       // timeRangeEnabledDidChange
    Published<std::optional<Date>> timeRangeStartDate{this, std::nullopt}; // startDateDidChange
    Published<std::optional<Date>> timeRangeEndDate{this, std::nullopt};   // endDateDidChange
    Published<bool> isAmountRangeEnabled{this, false};                     // amountRangeEnabledDidChange
    Published<std::optional<std::int64_t>> amountRangeMinimum{this, std::nullopt}; // amountMinimumDidChange
    Published<std::optional<std::int64_t>> amountRangeMaximum{this, std::nullopt}; // amountMaximumDidChange
    /// The lower or upper amount's text reads as no amount: the documents are not shown.
    Published<bool> amountRangeMinimumUnreadable{this, false};
    Published<bool> amountRangeMaximumUnreadable{this, false};
    Published<std::optional<SearchAggregation>> selectedDocumentType{this,
                                                                     std::nullopt};   // documentTypeDidChange
    Published<std::optional<SearchAggregation>> selectedCategory{this, std::nullopt}; // categoryDidChange
    Published<std::optional<AccountSearchAggregation>> selectedAccount{this,
                                                                       std::nullopt}; // accountDidChange

    /// A search was started and neither its answer nor its failure has arrived.
    Published<bool> isLoading{this, false};
    /// The last search answer.
    std::optional<DocumentsSearchResponse> searchResponse;
    /// Ids in the last answer.
    Published<std::int64_t> numberOfDocuments{this, 0};
    /// One pill per chosen value, in the order of the pill kinds.
    Published<std::vector<DocumentFilterPill>> selectedFilters{this, {}};
    Published<bool> shouldShowSearchIndexInactiveBanner{this, false};
    /// More documents than `maxNumberOfDocuments` matched.
    Published<bool> shouldShowTooManyResultsMessage{this, false};
    /// The maximum amount is below the minimum.
    Published<bool> shouldShowAmountRangeMismatchMessage{this, false};
    /// The last search failed (its error is on `searchDocumentsProvider`); `retrySearch` tries
    /// again. The count and the pills stay as they were; the show button is off until an answer.
    Published<bool> shouldShowSearchErrorBanner{this, false};
    /// Also while the amount range is inverted, whatever the answers.
    Published<bool> shouldDisableShowButton{this, true};
    /// The documents the last search found, grouped by month; none when it found none.
    Published<std::optional<DocumentFilterParameters>> filterParameters{this, std::nullopt};
    /// The last output of `accountsProvider`.
    Published<std::optional<AccountList>> accounts{this, std::nullopt};
    /// Made for one account: the first answer was used to pick that account.
    Published<bool> initialAccountSelectionSet{this, false};
    Published<bool> showNoResultsBanner{this, false};

    const bool shouldInitiallyFilterBySpecificAccount;
    const std::shared_ptr<const AccountProtocol> account;
    /// Days back of the default time range, from the profile ("edocDaysBack").
    std::optional<std::int64_t> eDocDaysBackValue;
    /// The request's limit and the threshold of the too-many message ("edocResultMax").
    std::int64_t maxNumberOfDocuments = 200;
    /// The profile parameters as last received.
    std::optional<ContractResponse::ProfileParameters> profileParameterEDocDaysBack;

    /// The entries of the last answer's aggregation "name", "categories" or "accountDescription",
    /// empty places dropped; none without an answer or without that aggregation.
    std::optional<std::vector<SearchAggregation>> nameAggregations() const;
    std::optional<std::vector<SearchAggregation>> categoryAggregations() const;
    std::optional<std::vector<SearchAggregation>> accountDescriptionAggregations() const;
    /// The phrase of the chosen value as a one-element list; none without a choice.
    std::optional<std::vector<std::string>> selectedDocumentTypes() const;
    std::optional<std::vector<std::string>> selectedCategories() const;
    std::optional<std::vector<std::string>> selectedAccountDescriptions() const;
    /// The request the current choices make.
    DocumentsSearchRequestBody searchRequestBody() const;

    /// Starts the search unless its request equals the current input of the search.
    void runSearch();
    /// The error banner's retry: runs the current request again.
    void retrySearch();

    void startDateDidChange();
    void endDateDidChange();
    void timeRangeEnabledDidChange();
    void amountMinimumDidChange();
    void amountMaximumDidChange();
    void amountRangeEnabledDidChange();
    void documentTypeDidChange();
    void categoryDidChange();
    void accountDidChange();

    /// The pill row: drops the pill and clears the choice behind it; a range whose both bounds
    /// are then empty is switched off.
    void removeFilter(DocumentFilterPill::PillType type);
    /// Clears every choice.
    void resetFilters();
    /// Each time the filter screen shows: reloads the index state (searching once it is active)
    /// and loads the accounts and the profile unless they are known.
    void onAppear();
    /// Entries of every aggregation of the last answer whose phrase holds `text` (Unicode lower
    /// case on both sides, no accent folding); none before the first answer.
    std::optional<std::vector<SearchAggregation>> searchAggregations(const std::string& text) const;

private:
    DocumentsFilterViewModel(bool shouldInitiallyFilterBySpecificAccount,
                             std::shared_ptr<const AccountProtocol> account, Services services, int);
    void observeChoices();
    void observeProviders();
    void receiveSearchIndexState(const DocumentsSearchIndexStateResponse& state);
    void receiveSearchResponse(const DocumentsSearchResponse& response);
    void receiveSearchFailure();
    void receiveAccounts(const AccountList& accounts);
    void receiveProfileParameters(const ContractResponse::ProfileParameters& parameters);
    void applySearchResponse();
    void applyProfileParameters();
    void selectInitialAccount();
    void validateAmountRange();
    void setDefaultTimeRange();
    void clearTimeRange();
    void disableTimeRangeIfEmpty();
    void disableAmountRangeIfEmpty();
    void setPill(DocumentFilterPill::PillType type, std::string name);
    void removePill(DocumentFilterPill::PillType type);
    void setNumberOfDocuments(std::int64_t count);
    void updateShowButton(bool foundDocuments);

    std::function<Date()> now_;
    std::vector<AnyCancellable> cancellables_;
};

} // namespace hvk
