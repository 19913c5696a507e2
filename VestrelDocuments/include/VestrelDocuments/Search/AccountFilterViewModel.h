#pragma once
// `AccountFilterViewModel`: the account list of the document filter. It shows the user's accounts
// for which the search counts documents, grouped by owner, in the order of the search's values.
// When the filter already has an account chosen, showing the list asks the back-end again
// without that account, so that every account is offered. The choice made in the list stays in
// `currentlySelectedOption` until the list's back button writes it into `selectedOption`.
#include "VestrelDocuments/Search/AccountFilter.h"
#include "VestrelDocuments/Search/DocumentSimpleFilterServices.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/Binding.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class AccountFilterViewModel : public ObservableObject {
public:
    using SearchAggregation = DocumentsSearchResponse::SearchAggregation;

    AccountFilterViewModel(std::optional<std::vector<SearchAggregation>> allOptions,
                           Binding<std::optional<AccountSearchAggregation>> selectedOption,
                           DocumentsSearchRequestBody currentlySetSearchParameters,
                           std::optional<AccountFilterAccounts> accounts,
                           DocumentSimpleFilterServices services = {});
    ~AccountFilterViewModel() override;

    const std::shared_ptr<DocumentFilterOptionsProvider> searchDocumentsProvider;
    /// One list per owner.
    Published<std::vector<std::vector<AccountFilter>>> allAccountOptionsGrouped{this, {}};
    /// The account values of the search; none until an answer holds them.
    std::optional<std::vector<SearchAggregation>> allOptions;
    /// The user's accounts; none while they are not loaded.
    std::optional<AccountFilterAccounts> accounts;
    /// The filter's chosen account.
    Binding<std::optional<AccountSearchAggregation>> selectedOption;
    /// The account chosen in the list, not yet handed to the filter.
    Published<std::optional<AccountSearchAggregation>> currentlySelectedOption{this, std::nullopt};
    Published<bool> isLoading{this, false};
    /// The filter's request when the list was made.
    const DocumentsSearchRequestBody currentlySetSearchParameters;
    const std::string allOptionsText;

    /// Called once by the constructor: answers rebuild the rows, the loading flag follows.
    virtual void observeSearchResults();
    /// Each time the list shows, before `buildAccountOptions`: with an account chosen, searches
    /// again without it.
    virtual void loadAccountOptions();
    /// The rows of `allOptions` whose account the user has; nothing while either is unknown.
    virtual void buildAccountOptions();
    virtual bool isSelected(const AccountFilter& row) const;
    /// A row's tap (none: the all-accounts row).
    void updateSelectedOption(const std::optional<AccountFilter>& row);
    void handleSearchResponse(const std::optional<DocumentsSearchResponse>& response);

private:
    std::vector<AnyCancellable> cancellables_;
};

} // namespace hvk
