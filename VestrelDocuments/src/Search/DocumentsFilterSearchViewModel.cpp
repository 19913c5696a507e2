/*
 * Searches the filter values through DocumentsFilterViewModel and turns a picked result into a
 * change of that model. An assignment to searchResults runs the handler set in the constructor,
 * which ends isSearching and updates showEmptyResultsInfo, so search leaves both to it. The select
 * methods toggle: they set a value, or clear it when it was already chosen, and then call the
 * filter's matching did-change method. The filter model may be null; a search then gives nullopt
 * and selections are ignored.
 */
#include "VestrelDocuments/Search/DocumentsFilterSearchViewModel.h"

#include "VestrelCore/Extensions/SearchFilter.h"

#include <utility>

namespace hvk {

DocumentsFilterSearchViewModel::DocumentsFilterSearchViewModel(
    std::shared_ptr<DocumentsFilterViewModel> documentsFilterViewModel)
    : documentsFilterViewModel(std::move(documentsFilterViewModel)) {
    searchResults.setDidSet([this](const std::optional<std::vector<SearchAggregation>>&) {
        isSearching = false;
        updateShowEmptyResultsInfo();
    });
}

void DocumentsFilterSearchViewModel::updateShowEmptyResultsInfo() {
    const auto& results = searchResults.get();
    // No results and an empty vector count the same, so clearing the search text raises the info
    // too: "  " is trimmed to nothing, searchResults becomes nullopt and the handler ends up here.
    showEmptyResultsInfo = !results || results->empty();
}

void DocumentsFilterSearchViewModel::search(const std::string& text) {
    // Unicode's white space, a pasted no-break space as much as a blank.
    const auto trimmed = trimmingWhitespaceAndNewlines(text);
    if (trimmed.empty()) {
        searchResults = std::nullopt;
        return;
    }
    // Has to come before the assignment below, whose handler sets it back to false; in the other
    // order it would stay true.
    isSearching = true;
    searchResults =
        documentsFilterViewModel ? documentsFilterViewModel->searchAggregations(trimmed) : std::nullopt;
}

std::vector<DocumentsFilterSearchViewModel::SearchAggregation>
DocumentsFilterSearchViewModel::accountResults() const {
    std::vector<SearchAggregation> found;
    if (const auto& results = searchResults.get())
        for (const auto& result : *results)
            if (result.aggregationName == DocumentSearchAggregationName::accountDescription)
                found.push_back(result);
    return found;
}

std::optional<std::vector<AccountFilter>>
DocumentsFilterSearchViewModel::accountFilters(const AccountFilterAccounts& accounts) const {
    // Here nullopt stands for no results at all; results that hold no account go on as an empty
    // list.
    if (!searchResults.get())
        return std::nullopt;
    return hvk::accountFilters(accountResults(), accounts);
}

std::optional<AccountSearchAggregation>
DocumentsFilterSearchViewModel::accountSearchAggregation(const AccountFilter& row) const {
    if (!searchResults.get())
        return std::nullopt;
    return hvk::accountSearchAggregation(accountResults(), row);
}

void DocumentsFilterSearchViewModel::selectDocumentType(const SearchAggregation& aggregation) {
    if (aggregation.aggregationName != DocumentSearchAggregationName::name || !documentsFilterViewModel)
        return;
    auto& filter = *documentsFilterViewModel;
    const auto& current = filter.selectedDocumentType.get();
    // With "Invoice" chosen, a tap on "Invoice" clears the type and a tap on another phrase
    // replaces it. The change method follows in both cases, once the new value is in place.
    if (current && current->phrase == aggregation.phrase)
        filter.selectedDocumentType = std::nullopt;
    else
        filter.selectedDocumentType = std::optional(aggregation);
    filter.documentTypeDidChange();
}

void DocumentsFilterSearchViewModel::selectCategory(const SearchAggregation& aggregation) {
    if (aggregation.aggregationName != DocumentSearchAggregationName::categories || !documentsFilterViewModel)
        return;
    auto& filter = *documentsFilterViewModel;
    const auto& current = filter.selectedCategory.get();
    // The phrase decides, so the same category with another document count is still taken as the
    // chosen one.
    if (current && current->phrase == aggregation.phrase)
        filter.selectedCategory = std::nullopt;
    else
        filter.selectedCategory = std::optional(aggregation);
    filter.categoryDidChange();
}

void DocumentsFilterSearchViewModel::selectAccount(const std::optional<AccountSearchAggregation>& account) {
    if (!account || account->account.aggregationName != DocumentSearchAggregationName::accountDescription ||
        !documentsFilterViewModel)
        return;
    auto& filter = *documentsFilterViewModel;
    // Whole account values are compared here, not just phrases as for types and categories.
    if (filter.selectedAccount.get() == account)
        filter.selectedAccount = std::nullopt;
    else
        filter.selectedAccount = account;
    filter.accountDidChange();
}

bool DocumentsFilterSearchViewModel::isSelected(const std::optional<SearchAggregation>& aggregation) const {
    if (!aggregation || !documentsFilterViewModel)
        return false;
    const auto& filter = *documentsFilterViewModel;
    // The kind decides which of the filter's selections is looked at, so a category with the same
    // phrase as the chosen document type gets no mark.
    switch (aggregation->aggregationName) {
    case DocumentSearchAggregationName::name: {
        const auto& chosen = filter.selectedDocumentType.get();
        return chosen && chosen->phrase == aggregation->phrase;
    }
    case DocumentSearchAggregationName::categories: {
        const auto& chosen = filter.selectedCategory.get();
        return chosen && chosen->phrase == aggregation->phrase;
    }
    case DocumentSearchAggregationName::accountDescription: {
        const auto& chosen = filter.selectedAccount.get();
        return chosen && chosen->account.phrase == aggregation->phrase;
    }
    }
    // Reached when aggregationName holds a value other than the three above, as each of those
    // cases returns.
    return false;
}

} // namespace hvk
