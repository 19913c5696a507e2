#include "VestrelDocuments/Search/DocumentsFilterViewModel.h"

#include "VestrelDocuments/Api/VeslApiDocumentsProtocol.h"
#include "VestrelDocuments/DocumentsModule.h"
#include "dispatch/MainQueue.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace hvk {

namespace {

using FilterModel = DocumentsFilterViewModel;

FilterModel::Services completedFilterServices(FilterModel::Services services) {
    if (!services.searchIndexState)
        services.searchIndexState = [] { return DocumentsModule::api()->getSearchIndexState(); };
    if (!services.searchDocuments)
        services.searchDocuments = [](const std::optional<DocumentsSearchRequestBody>& body) {
            return DocumentsModule::api()->searchDocuments(body);
        };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    return services;
}

template <class P> typename P::Configuration filterProviderConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return configuration;
}

std::string filterLowercased(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

} // namespace

DocumentsFilterViewModel::DocumentsFilterViewModel(bool shouldInitiallyFilterBySpecificAccount,
                                                   std::shared_ptr<const AccountProtocol> account,
                                                   Services services)
    : DocumentsFilterViewModel(shouldInitiallyFilterBySpecificAccount, std::move(account),
                               completedFilterServices(std::move(services)), 0) {}

DocumentsFilterViewModel::DocumentsFilterViewModel(bool shouldInitiallyFilterBySpecificAccount,
                                                   std::shared_ptr<const AccountProtocol> account,
                                                   Services services, int)
    : searchIndexStateProvider(std::make_shared<SearchIndexStateProvider>(
          filterProviderConfiguration<SearchIndexStateProvider>(services.scheduler),
          [load = services.searchIndexState](const Void&) { return load(); }))
    , searchDocumentsProvider(std::make_shared<SearchDocumentsProvider>(
          filterProviderConfiguration<SearchDocumentsProvider>(services.scheduler), services.searchDocuments))
    , shouldInitiallyFilterBySpecificAccount(shouldInitiallyFilterBySpecificAccount)
    , account(std::move(account))
    , scheduler_(services.scheduler) {
    // Every subscription lives in `cancellables_`, cleared first by the destructor, so `this`
    // outlives each of them.
    searchIndexStateProvider->output.publisher()
        .sink([this](const std::optional<DocumentsSearchIndexStateResponse>& state) {
            if (state)
                receiveSearchIndexState(*state);
        })
        .store(cancellables_);
    searchDocumentsProvider->output.publisher()
        .sink([this](const std::optional<DocumentsSearchResponse>& response) {
            if (response)
                receiveSearchResponse(*response);
        })
        .store(cancellables_);
    // A failed search ends the loading state; its error stays on the provider for the screen.
    searchDocumentsProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) {
            if (error)
                isLoading = false;
        })
        .store(cancellables_);
}

DocumentsFilterViewModel::~DocumentsFilterViewModel() {
    cancellables_.clear();
}

DocumentsSearchRequestBody DocumentsFilterViewModel::searchRequestBody() const {
    DocumentsSearchRequestBody body;
    body.limit = maxNumberOfDocuments;
    body.sortField = DocumentsSearchRequestBody::SortField::documentName;
    if (selectedDocumentType.value())
        body.name = std::vector<std::string>{selectedDocumentType.value()->phrase};
    if (selectedCategory.value())
        body.categories = std::vector<std::string>{selectedCategory.value()->phrase};
    if (selectedAccount.value())
        body.accountDescription = std::vector<std::string>{selectedAccount.value()->account.phrase};
    body.timeRange = DocumentsSearchRequestBody::TimeRange{};
    return body;
}

void DocumentsFilterViewModel::runSearch() {
    auto body = searchRequestBody();
    const auto& current = searchDocumentsProvider->input.value();
    if (current && *current == std::optional<DocumentsSearchRequestBody>(body))
        return;
    searchDocumentsProvider->input =
        std::optional<std::optional<DocumentsSearchRequestBody>>(std::move(body));
    isLoading = true;
}

void DocumentsFilterViewModel::receiveSearchIndexState(const DocumentsSearchIndexStateResponse& state) {
    shouldShowSearchIndexInactiveBanner = !state.active;
    if (state.active)
        runSearch();
}

void DocumentsFilterViewModel::receiveSearchResponse(const DocumentsSearchResponse& response) {
    searchResponse = response;
    applySearchResponse();
    isLoading = false;
}

void DocumentsFilterViewModel::setNumberOfDocuments(std::int64_t count) {
    numberOfDocuments = count;
    shouldShowTooManyResultsMessage = count > maxNumberOfDocuments;
}

void DocumentsFilterViewModel::applySearchResponse() {
    if (shouldInitiallyFilterBySpecificAccount && !initialAccountSelectionSet.value()) {
        selectInitialAccount();
        return;
    }
    if (!searchResponse)
        return;
    const auto& ids = searchResponse->documentIds;
    if (!ids.empty()) {
        showNoResultsBanner = false;
        setNumberOfDocuments(static_cast<std::int64_t>(ids.size()));
        shouldDisableShowButton = false;
        filterParameters =
            std::optional<DocumentFilterParameters>(DocumentFilterParameters{TimePeriod::month, ids});
    } else {
        showNoResultsBanner = true;
        setNumberOfDocuments(0);
        shouldDisableShowButton = true;
        filterParameters = std::nullopt;
    }
}

void DocumentsFilterViewModel::selectInitialAccount() {
    if (!account || !searchResponse)
        return;
    initialAccountSelectionSet = true;
    const auto phrase = accountDescriptionPhrase(*account);
    for (const auto& entry : searchResponse->entries("accountDescription")) {
        if (entry.phrase != phrase)
            continue;
        selectedAccount = std::optional<AccountSearchAggregation>(AccountSearchAggregation{
            entry, account->category(), account->groupName(), account->iban(), account->accountNumber()});
        accountDidChange();
        return;
    }
}

void DocumentsFilterViewModel::setPill(DocumentFilterPill::PillType type, std::string name) {
    auto pills = selectedFilters.value();
    std::erase_if(pills, [type](const DocumentFilterPill& pill) { return pill.id == type; });
    pills.push_back(DocumentFilterPill{type, std::move(name)});
    std::stable_sort(pills.begin(), pills.end(),
                     [](const DocumentFilterPill& a, const DocumentFilterPill& b) { return a.id < b.id; });
    selectedFilters = std::move(pills);
}

void DocumentsFilterViewModel::removePill(DocumentFilterPill::PillType type) {
    auto pills = selectedFilters.value();
    if (std::erase_if(pills, [type](const DocumentFilterPill& pill) { return pill.id == type; }) > 0)
        selectedFilters = std::move(pills);
}

void DocumentsFilterViewModel::documentTypeDidChange() {
    runSearch();
    if (selectedDocumentType.value())
        setPill(DocumentFilterPill::PillType::name, selectedDocumentType.value()->phrase);
    else
        removePill(DocumentFilterPill::PillType::name);
}

void DocumentsFilterViewModel::categoryDidChange() {
    runSearch();
    if (selectedCategory.value())
        setPill(DocumentFilterPill::PillType::categories, selectedCategory.value()->phrase);
    else
        removePill(DocumentFilterPill::PillType::categories);
}

void DocumentsFilterViewModel::accountDidChange() {
    runSearch();
    if (selectedAccount.value())
        setPill(DocumentFilterPill::PillType::accountDescription, selectedAccount.value()->pillName());
    else
        removePill(DocumentFilterPill::PillType::accountDescription);
}

void DocumentsFilterViewModel::removeFilter(DocumentFilterPill::PillType type) {
    removePill(type);
    switch (type) {
    case DocumentFilterPill::PillType::name:
        selectedDocumentType = std::nullopt;
        documentTypeDidChange();
        break;
    case DocumentFilterPill::PillType::categories:
        selectedCategory = std::nullopt;
        categoryDidChange();
        break;
    case DocumentFilterPill::PillType::accountDescription:
        selectedAccount = std::nullopt;
        accountDidChange();
        break;
    default:
        // The ranges come with the full filter; their pills are never made here.
        break;
    }
}

void DocumentsFilterViewModel::resetFilters() {
    selectedDocumentType = std::nullopt;
    documentTypeDidChange();
    selectedCategory = std::nullopt;
    categoryDidChange();
    selectedAccount = std::nullopt;
    accountDidChange();
    shouldShowTooManyResultsMessage = false;
    searchIndexStateProvider->error = std::nullopt;
}

void DocumentsFilterViewModel::onAppear() {
    searchIndexStateProvider->reload();
}

std::optional<std::vector<DocumentsFilterViewModel::SearchAggregation>>
DocumentsFilterViewModel::searchAggregations(const std::string& text) const {
    if (!searchResponse)
        return std::nullopt;
    const auto needle = filterLowercased(text);
    std::vector<SearchAggregation> found;
    for (const auto& [name, entries] : searchResponse->aggregations)
        for (const auto& entry : entries)
            if (entry && filterLowercased(entry->phrase).find(needle) != std::string::npos)
                found.push_back(*entry);
    return found;
}

} // namespace hvk
