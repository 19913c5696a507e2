#pragma once
// `AccountCategoryPickerViewModel`: the categories the back-end offers, led by a reset entry, the
// entry marked as chosen, and the change of an account's category. Only an accepted change is
// written into the opener's category binding and announced with "accountCategoryUpdated"; a
// rejected one moves the mark back to the entry of the unchanged binding.
#include "VestrelAccounts/Models/Account.h"
#include "VestrelAccounts/Models/AccountCategory.h"
#include "VestrelCore/Loading/Provider.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/Binding.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct VeslApiAccountsProtocol;

class AccountCategoryPickerViewModel : public ObservableObject {
public:
    /// The account and the chosen category's id (none resets the category).
    struct CategoryUpdate {
        std::string accountId;
        std::optional<std::string> categoryId;
        friend bool operator==(const CategoryUpdate&, const CategoryUpdate&) = default;
    };
    using AccountCategoriesProvider = Provider<Void, AccountCategoriesResponse>;
    using UpdateAccountCategoryProvider = Provider<CategoryUpdate, Account>;

    /// Loads through the accounts client of the shared container, on the main queue.
    AccountCategoryPickerViewModel(std::string accountId,
                                   Binding<std::optional<std::string>> selectedCategory);
    /// Loads through `api`, on `scheduler` (tests, galleries).
    AccountCategoryPickerViewModel(std::string accountId,
                                   Binding<std::optional<std::string>> selectedCategory,
                                   std::shared_ptr<const VeslApiAccountsProtocol> api,
                                   SchedulerPtr scheduler);
    ~AccountCategoryPickerViewModel() override;

    Published<std::shared_ptr<AccountCategoriesProvider>> accountCategoriesProvider{this, nullptr};
    Published<std::shared_ptr<UpdateAccountCategoryProvider>> updateAccountCategoryProvider{this, nullptr};
    Published<std::optional<AccountCategory>> currentlySelectedAccountCategory{this, std::nullopt};
    Published<std::vector<AccountCategory>> availableCategories{this, {}};
    Published<bool> isLoading{this, false};
    Published<std::optional<Error>> providerErrors{this, std::nullopt};
    Binding<std::optional<std::string>> selectedCategory;
    const std::string accountId;
    const std::string accountCategoryResetLabel;
    CancellableSet cancellables;

    /// No categories, no load running and no error of the categories call.
    bool showsEmptyState() const;
    /// On a later turn of the scheduler: marks `category` and sends it to the back-end.
    void selectCategory(const AccountCategory& category);
    /// The marked entry has the same id and text as `category`.
    bool isSelected(const AccountCategory& category) const;
    /// Marks the first entry whose text is the binding's text; none when nothing matches.
    void updateCurrentlySelectedAccountCategory();
    void subscribeToAccountCategories();
    void subscribeToAccountCategoryUpdate();
    void bindLoading();
    void bindProviderErrors();
    /// Loads the categories again, also while a load runs (the retry of the error handling).
    void reload();

private:
    SchedulerPtr scheduler_;
    std::shared_ptr<AccountCategoryPickerViewModel*> lifetime_;
};

} // namespace hvk
