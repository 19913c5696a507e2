#pragma once
// `AccountSliderEditorViewModel`: the slider editor's two lists, the chosen elements in slider
// order and the others, built from the accounts, the left-to-spend card and the stored slider
// selection. The edits change only the lists; `persistSelection` stores them.
#include "VestrelAccounts/Models/AccountsResponse.h"
#include "VestrelAccounts/Slider/AccountSliderElement.h"
#include "VestrelAccounts/Slider/AccountSliderServices.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/ListEditing.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class AccountSliderEditorViewModel : public ObservableObject {
public:
    using AccountsProvider = Provider<Void, AccountsResponse>;
    using LeftToSpendProvider = AccountSliderServices::LeftToSpendProvider;

    explicit AccountSliderEditorViewModel(std::string contractId, AccountSliderServices services = {});
    ~AccountSliderEditorViewModel() override;

    UnsecureLocalStore<std::vector<std::string>> persistedSelectedSliderElements;
    const std::shared_ptr<AccountsProvider> accountsProvider;
    const std::shared_ptr<LeftToSpendProvider> leftToSpendProvider;
    Published<std::vector<AccountSliderElement>> selectedElements{this, {}};
    Published<std::vector<AccountSliderElement>> unselectedElements{this, {}};
    Published<bool> isLoading{this, false};
    CancellableSet cancellables;

    /// The selected element at `index` goes to the end of the unselected ones.
    void unselect(std::size_t index);
    /// Every selected element at `offsets` goes to the unselected ones, in index order.
    void removeSelected(const IndexSet& offsets);
    void moveSelected(const IndexSet& offsets, std::size_t destination);
    /// Appends an element with an id to the selected ones and takes it out of the others.
    void select(const AccountSliderElement& element);
    /// Stores the ids of the selected elements, in order; an empty choice as an empty list.
    void persistSelection();
    void loadData();

private:
    void subscribeToElements();
    void subscribeToLoading();
    void updateElements(const std::optional<AccountsResponse>& accounts, const std::optional<LeftToSpend>& leftToSpend,
                        const std::optional<Error>& leftToSpendError);
    void buildLists(const std::vector<AccountSliderElement>& candidates);

    AccountSliderServices services_;
    std::shared_ptr<AccountSliderEditorViewModel*> lifetime_;
};

} // namespace hvk
