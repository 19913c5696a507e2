/*
 * Keeps the account options and the pending choice for the account filter. selectedOption is the
 * caller's binding and is only read here, while taps change currentlySelectedOption. A search
 * response replaces allOptions, and the grouped rows are then rebuilt from it.
 */
#include "VestrelDocuments/Search/AccountFilterViewModel.h"

#include "VestrelCore/L10n/L10n.h"

#include <utility>

namespace hvk {

AccountFilterViewModel::AccountFilterViewModel(
    std::optional<std::vector<SearchAggregation>> allOptions,
    Binding<std::optional<AccountSearchAggregation>> selectedOption,
    DocumentsSearchRequestBody currentlySetSearchParameters, std::optional<AccountFilterAccounts> accounts,
    DocumentSimpleFilterServices services)
    : searchDocumentsProvider(makeDocumentFilterOptionsProvider(std::move(services)))
    , allOptions(std::move(allOptions))
    , accounts(std::move(accounts))
    , selectedOption(std::move(selectedOption))
    , currentlySetSearchParameters(std::move(currentlySetSearchParameters))
    , allOptionsText(L10n::documents_filter_account_all()) {
    // `this->` matters here: the parameter of the same name has already been moved from.
    currentlySelectedOption = this->selectedOption.get();
    observeSearchResults();
}

AccountFilterViewModel::~AccountFilterViewModel() {
    // The subscriptions capture `this`, so they are dropped before any member is destroyed.
    cancellables_.clear();
}

void AccountFilterViewModel::observeSearchResults() {
    // The subscriptions live in `cancellables_`, cleared first by the destructor.
    searchDocumentsProvider->output.publisher()
        .sink([this](const std::optional<DocumentsSearchResponse>& response) {
            handleSearchResponse(response);
        })
        .store(cancellables_);
    searchDocumentsProvider->isLoading.publisher()
        .sink([this](bool loading) { isLoading = loading; })
        .store(cancellables_);
}

void AccountFilterViewModel::handleSearchResponse(const std::optional<DocumentsSearchResponse>& response) {
    // No response leaves the options and rows as they are.
    if (!response)
        return;
    if (response->aggregations.contains("accountDescription"))
        allOptions = response->entries("accountDescription");
    else
        allOptions = std::nullopt;
    buildAccountOptions();
}

// Searches only if the caller's binding already holds an account. The account is removed from a
// copy of the parameters, so the results aren't narrowed to it and currentlySetSearchParameters
// keeps its value.
void AccountFilterViewModel::loadAccountOptions() {
    if (!selectedOption.get())
        return;
    auto body = currentlySetSearchParameters;
    body.accountDescription = std::nullopt;
    searchDocumentsProvider->input =
        std::optional<std::optional<DocumentsSearchRequestBody>>(std::optional(std::move(body)));
}

// Does nothing until both accounts and options are there, so earlier rows stay. An options list
// that is present but empty does replace them, with no groups.
void AccountFilterViewModel::buildAccountOptions() {
    if (!accounts || !allOptions)
        return;
    allAccountOptionsGrouped = groupByOwner(accountFilters(*allOptions, *accounts));
}

// The choice is also cleared when no current option has the row's account number.
void AccountFilterViewModel::updateSelectedOption(const std::optional<AccountFilter>& row) {
    if (!row || !allOptions || allOptions->empty()) {
        currentlySelectedOption = std::nullopt;
        return;
    }
    currentlySelectedOption = accountSearchAggregation(*allOptions, *row);
}

// Compares account numbers rather than whole values, so the mark survives a new search that
// changes the document counts.
bool AccountFilterViewModel::isSelected(const AccountFilter& row) const {
    const auto& chosen = currentlySelectedOption.get();
    if (!chosen)
        return false;
    const auto number = accountNumber(chosen->account);
    return number && *number == row.accountNumber;
}

} // namespace hvk
