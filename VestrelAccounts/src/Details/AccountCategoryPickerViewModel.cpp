/*
 * Offers the categories an account can be filed under, marks the current one and sends a new
 * choice to the accounts API. One loader fetches the category list; the other takes a
 * CategoryUpdate as input and yields the changed account. Subscriptions made in the constructor
 * carry their outputs, errors and loading flags into the model's fields, and a successful update
 * ends in the selectedCategory binding and a notification. Callbacks reach the model through a
 * weak reference to lifetime_, a shared pointer that holds this and expires with the model, so a
 * late one does nothing.
 */
#include "VestrelAccounts/Details/AccountCategoryPickerViewModel.h"

#include "VestrelAccounts/AccountsModule.h"
#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "dispatch/MainQueue.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace {

// Zero delay and debounce let a choice go out at once, and with no retries the first failure
// reaches the error stream, which is what puts the mark back.
template <class P> typename P::Configuration pickerLoaderConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = scheduler;
    return configuration;
}

} // namespace

AccountCategoryPickerViewModel::AccountCategoryPickerViewModel(
    std::string accountId, Binding<std::optional<std::string>> selectedCategory)
    : AccountCategoryPickerViewModel(std::move(accountId), std::move(selectedCategory),
                                     AccountsModule::apiClient(), MainQueue::scheduler()) {}

AccountCategoryPickerViewModel::AccountCategoryPickerViewModel(
    std::string accountId, Binding<std::optional<std::string>> selectedCategory,
    std::shared_ptr<const VeslApiAccountsProtocol> api, SchedulerPtr scheduler)
    : selectedCategory(std::move(selectedCategory))
    , accountId(std::move(accountId))
    , accountCategoryResetLabel(L10n::accounts_account_category_reset_label())
    , scheduler_(scheduler)
    , lifetime_(std::make_shared<AccountCategoryPickerViewModel*>(this)) {
    // The request closures capture the api pointer by value and not this, so a request that
    // outlives the model touches nothing of it.
    accountCategoriesProvider = std::make_shared<AccountCategoriesProvider>(
        pickerLoaderConfiguration<AccountCategoriesProvider>(scheduler),
        [api](const Void&) -> AnyPublisher<AccountCategoriesResponse, Error> {
            // Without a client the loader gets a failed publisher carrying a timeout error, so
            // this case travels the same path as a failed request.
            if (!api)
                return Fail<AccountCategoriesResponse>(Error(APIError::timeout()));
            return api->getAccountCategories();
        });
    updateAccountCategoryProvider = std::make_shared<UpdateAccountCategoryProvider>(
        pickerLoaderConfiguration<UpdateAccountCategoryProvider>(scheduler),
        [api](const CategoryUpdate& update) -> AnyPublisher<Account, Error> {
            if (!api)
                return Fail<Account>(Error(APIError::timeout()));
            return api->updateAccountCategory(update.accountId, update.categoryId);
        });
    // Between them the four subscriptions dereference both loaders, so they must come after both
    // have been created.
    subscribeToAccountCategories();
    subscribeToAccountCategoryUpdate();
    bindLoading();
    bindProviderErrors();
}

AccountCategoryPickerViewModel::~AccountCategoryPickerViewModel() {
    cancellables.clear();
}

// An empty list counts as the empty state once loading has ended without an error; otherwise it
// would show during a first load or hide a failure.
bool AccountCategoryPickerViewModel::showsEmptyState() const {
    return availableCategories->empty() && !isLoading.value() &&
           !accountCategoriesProvider.value()->error->has_value();
}

// The work runs through the scheduler with the category copied into the closure, and is dropped if
// the model has gone by then.
void AccountCategoryPickerViewModel::selectCategory(const AccountCategory& category) {
    std::weak_ptr<AccountCategoryPickerViewModel*> weak = lifetime_;
    scheduler_->schedule([weak, category] {
        auto self = weak.lock();
        if (!self)
            return;
        auto& model = **self;
        // The mark moves before the server has answered; if the update fails, the error
        // subscription works it out again from the unchanged binding.
        model.currentlySelectedAccountCategory = std::optional<AccountCategory>(category);
        model.updateAccountCategoryProvider.value()->input =
            std::optional<CategoryUpdate>(CategoryUpdate{model.accountId, category.id});
    });
}

// Text is compared as well as id because the reset entry has no id, and two entries without one
// would otherwise count as the same.
bool AccountCategoryPickerViewModel::isSelected(const AccountCategory& category) const {
    const auto& current = currentlySelectedAccountCategory.value();
    return current && current->id == category.id && current->text == category.text;
}

// Derives the mark from the binding's text. With the list {reset, Savings, Travel} and the binding
// at Travel the third entry is marked; with no text in the binding, or one the list lacks, the
// mark is cleared. An empty list returns early and keeps the mark, as there is nothing to match
// against.
void AccountCategoryPickerViewModel::updateCurrentlySelectedAccountCategory() {
    const auto& categories = availableCategories.value();
    if (categories.empty())
        return;
    const auto text = selectedCategory.get();
    std::optional<AccountCategory> match;
    if (text) {
        auto found = std::find_if(categories.begin(), categories.end(),
                                  [&](const AccountCategory& category) { return category.text == *text; });
        if (found != categories.end())
            match = *found;
    }
    currentlySelectedAccountCategory = match;
}

void AccountCategoryPickerViewModel::subscribeToAccountCategories() {
    std::weak_ptr<AccountCategoryPickerViewModel*> weak = lifetime_;
    accountCategoriesProvider.value()
        ->output.publisher()
        .sink([weak](const std::optional<AccountCategoriesResponse>& output) {
            auto self = weak.lock();
            if (!self || !output)
                return;
            auto& model = **self;
            // Starting afresh from the reset entry keeps a reload from adding the categories
            // twice: three categories in the response give four entries every time.
            model.availableCategories =
                std::vector<AccountCategory>{AccountCategory{std::nullopt, model.accountCategoryResetLabel}};
            model.updateCurrentlySelectedAccountCategory();
            auto categories = model.availableCategories.value();
            categories.insert(categories.end(), output->categories.begin(), output->categories.end());
            model.availableCategories = std::move(categories);
            // Matched again on the full list, since the first pass could see just the reset entry
            // and cleared the mark for any other category.
            model.updateCurrentlySelectedAccountCategory();
        })
        .store(cancellables);
}

void AccountCategoryPickerViewModel::subscribeToAccountCategoryUpdate() {
    std::weak_ptr<AccountCategoryPickerViewModel*> weak = lifetime_;
    auto& provider = *updateAccountCategoryProvider.value();
    provider.output.publisher()
        .receiveOn(scheduler_)
        .sink([weak](const std::optional<Account>& account) {
            auto self = weak.lock();
            if (!self || !account)
                return;
            auto& model = **self;
            // The category comes from the account in the answer, not from the tapped entry, and
            // the binding holds it before the notification goes out.
            model.selectedCategory.set(account->category());
            postAccountCategoryUpdated(model.accountId);
        })
        .store(cancellables);
    // A rejected change leaves the binding as it was; the mark goes back to its entry.
    provider.error.publisher()
        .sink([weak](const std::optional<Error>& failure) {
            auto self = weak.lock();
            if (self && failure)
                (*self)->updateCurrentlySelectedAccountCategory();
        })
        .store(cancellables);
}

void AccountCategoryPickerViewModel::bindLoading() {
    std::weak_ptr<AccountCategoryPickerViewModel*> weak = lifetime_;
    // One flag serves both loaders and takes the latest value either of them publishes.
    accountCategoriesProvider.value()
        ->isLoading.publisher()
        .merge(updateAccountCategoryProvider.value()->isLoading.publisher())
        .sink([weak](bool loading) {
            if (auto self = weak.lock())
                (*self)->isLoading = loading;
        })
        .store(cancellables);
}

void AccountCategoryPickerViewModel::bindProviderErrors() {
    std::weak_ptr<AccountCategoryPickerViewModel*> weak = lifetime_;
    // Empty values pass through too, so an error that a loader clears is cleared here as well.
    accountCategoriesProvider.value()
        ->error.publisher()
        .merge(updateAccountCategoryProvider.value()->error.publisher())
        .sink([weak](const std::optional<Error>& failure) {
            if (auto self = weak.lock())
                (*self)->providerErrors = failure;
        })
        .store(cancellables);
}

void AccountCategoryPickerViewModel::reload() {
    accountCategoriesProvider.value()->reload(true);
}

} // namespace hvk
