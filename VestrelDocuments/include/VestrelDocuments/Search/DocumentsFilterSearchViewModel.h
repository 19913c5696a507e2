#pragma once
// `DocumentsFilterSearchViewModel`: finds values of the document filter by typed text, among the
// document types, categories and accounts of the filter's last search answer, on every edit and
// without a request. Picking a value makes it the filter's value of its kind, or clears that
// value when it was already chosen.
#include "VestrelDocuments/Search/AccountFilter.h"
#include "VestrelDocuments/Search/DocumentsFilterViewModel.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class DocumentsFilterSearchViewModel : public ObservableObject {
public:
    using SearchAggregation = DocumentsSearchResponse::SearchAggregation;

    explicit DocumentsFilterSearchViewModel(
        std::shared_ptr<DocumentsFilterViewModel> documentsFilterViewModel);

    const std::shared_ptr<DocumentsFilterViewModel> documentsFilterViewModel;
    Published<std::string> searchText{this, ""};
    /// The matches of the last search; none before the first one and for a blank text. Setting
    /// it ends `isSearching` and updates `showEmptyResultsInfo`.
    Published<std::optional<std::vector<SearchAggregation>>> searchResults{this, std::nullopt};
    Published<bool> isSearching{this, false};
    Published<bool> showEmptyResultsInfo{this, false};

    void updateShowEmptyResultsInfo();
    /// Searches the trimmed text; a blank one clears the results.
    void search(const std::string& text);
    /// The account rows of the account results whose account is among `accounts`; none before
    /// a search.
    std::optional<std::vector<AccountFilter>> accountFilters(const AccountFilterAccounts& accounts) const;
    /// The chosen account of an account row; none when no account result has its number.
    std::optional<AccountSearchAggregation> accountSearchAggregation(const AccountFilter& row) const;
    void selectDocumentType(const SearchAggregation& aggregation);
    void selectCategory(const SearchAggregation& aggregation);
    void selectAccount(const std::optional<AccountSearchAggregation>& account);
    /// Whether the value is the filter's value of its kind.
    bool isSelected(const std::optional<SearchAggregation>& aggregation) const;

private:
    std::vector<SearchAggregation> accountResults() const;
};

} // namespace hvk
