/*
 * Builds the slider's pages from the loaded accounts, the left-to-spend state and the stored ids,
 * and tracks the current page. Accounts and left-to-spend results are written to observable fields
 * whose hooks rebuild the pages. When accounts arrive and no choice is stored, an empty one is
 * saved and the default account is requested and added. The store is not observed here, so a
 * change made by the editor shows at the next rebuild.
 */
#include "VestrelAccounts/Slider/AccountSliderViewModel.h"

#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

namespace hvk {

namespace {

// Common settings for both account loaders: no delay, no debounce and no retries, so a failed
// request is reported without another attempt.
template <class Input, class Output>
typename Provider<Input, Output>::Configuration sliderLoaderConfiguration(SchedulerPtr scheduler) {
    typename Provider<Input, Output>::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = std::move(scheduler);
    return configuration;
}

} // namespace

// contractId and services are read by the earlier initialisers before they are moved, so the
// member order matters. The accounts api is resolved now; the profile api only when the default
// accounts are requested, through a copy of services held by the loader.
AccountSliderViewModel::AccountSliderViewModel(std::string contractId, AccountSliderServices services)
    : persistedSelectedSliderElements(services.selectionStore(contractId))
    , accountsProvider(std::make_shared<AccountsProvider>(
          sliderLoaderConfiguration<bool, AccountsResponse>(services.resolvedScheduler()),
          [api = services.resolvedAccountsApi()](const bool& reload) { return api->getAccounts(reload); }))
    , defaultDebitAccountsProvider(std::make_shared<DefaultAccountsProvider>(
          sliderLoaderConfiguration<Void, DefaultAccountsResponse>(services.resolvedScheduler()),
          [services](const Void&) { return services.resolvedProfileApi()->getDefaultAccounts(); }))
    , leftToSpendProvider(services.leftToSpendProvider())
    , contractId(std::move(contractId))
    , services_(std::move(services))
    , lifetime_(std::make_shared<AccountSliderViewModel*>(this)) {
    // The hooks are set before the subscriptions start, so a value delivered while subscribing
    // already rebuilds the pages.
    allAccounts.setDidSet([this](const std::vector<Account>&) { allAccountsDidSet(); });
    leftToSpendData.setDidSet([this](const LeftToSpendData&) { updateSliderItems(); });
    subscribeToAccounts();
    subscribeToDefaultAccounts();
    subscribeToCategoryUpdates();
    subscribeToLeftToSpend();
}

// Drops the subscriptions first, while the fields they write to still exist.
AccountSliderViewModel::~AccountSliderViewModel() {
    cancellables.clear();
}

// Empty means settled without an amount. While loading or after an error it is not empty, so the
// page stays and its view can show that state.
bool AccountSliderViewModel::isLeftToSpendEmpty() const {
    const auto& data = leftToSpendData.value();
    return !data.isLoading && !data.hasError && (!data.leftToSpend || !data.leftToSpend->leftToSpend);
}

bool AccountSliderViewModel::isLeftToSpendAvailable() const {
    return services_.leftToSpendAvailable();
}

void AccountSliderViewModel::subscribeToAccounts() {
    std::weak_ptr<AccountSliderViewModel*> weak = lifetime_;
    accountsProvider->output.publisher()
        .map([](const std::optional<AccountsResponse>& output) {
            // No output becomes an empty list, which allAccountsDidSet does not take for a first
            // load.
            return output ? output->accountList() : std::vector<Account>{};
        })
        .receiveOn(services_.resolvedScheduler())
        .sink([weak](const std::vector<Account>& accounts) {
            if (auto self = weak.lock())
                (*self)->allAccounts = accounts;
        })
        .store(cancellables);
}

void AccountSliderViewModel::allAccountsDidSet() {
    // No stored value means that nothing was ever chosen; an empty list is a choice of its own.
    // Saving the empty list keeps this branch from running at the next load and gives the
    // default-account handler a list to add to.
    if (!allAccounts->empty() && !persistedSelectedSliderElements.value()) {
        persistedSelectedSliderElements.setValue(std::vector<std::string>{});
        defaultDebitAccountsProvider->reload(false);
    }
    updateSliderItems();
}

void AccountSliderViewModel::subscribeToDefaultAccounts() {
    std::weak_ptr<AccountSliderViewModel*> weak = lifetime_;
    defaultDebitAccountsProvider->output.publisher()
        .sink([weak](const std::optional<DefaultAccountsResponse>& output) {
            auto self = weak.lock();
            if (!self || !output)
                return;
            auto& model = **self;
            if (output->defaultDomesticAccount) {
                const auto& accounts = model.allAccounts.value();
                // The response names an account by its id, but the store holds slider element ids,
                // so the loaded account is needed to get from one to the other. If it is not among
                // the loaded accounts, nothing is stored.
                const auto found = std::find_if(accounts.begin(), accounts.end(), [&](const Account& account) {
                    return account.id() == *output->defaultDomesticAccount;
                });
                auto stored = model.persistedSelectedSliderElements.value();
                if (found != accounts.end() && stored) {
                    // A default that is already chosen is not stored a second time.
                    if (auto id = found->sliderElementId();
                        id && std::find(stored->begin(), stored->end(), *id) == stored->end()) {
                        stored->push_back(*id);
                        model.persistedSelectedSliderElements.setValue(stored);
                    }
                }
            }
            // Saving to the store runs no hook, so the rebuild is called directly.
            model.updateSliderItems();
        })
        .store(cancellables);
}

void AccountSliderViewModel::subscribeToCategoryUpdates() {
    std::weak_ptr<AccountSliderViewModel*> weak = lifetime_;
    accountCategoryUpdatedPublisher()
        .sink([weak](const Notification& notification) {
            auto self = weak.lock();
            if (!self)
                return;
            const auto accountId = updatedAccountId(notification);
            if (!accountId)
                return;
            auto& model = **self;
            // Only accounts that have a page count; a new category on a hidden one starts no load.
            // The true sent here is passed on to getAccounts, where the view's own requests pass
            // false.
            const auto& shown = model.presentedAccounts;
            if (std::any_of(shown.begin(), shown.end(),
                            [&](const Account& account) { return account.id() == *accountId; }))
                model.accountsProvider->input = std::optional<bool>(true);
        })
        .store(cancellables);
}

void AccountSliderViewModel::subscribeToLeftToSpend() {
    std::weak_ptr<AccountSliderViewModel*> weak = lifetime_;
    // Value, loading flag and error flag are written as one struct, so each delivery causes one
    // rebuild and the three are read together.
    leftToSpendProvider->output.publisher()
        .combineLatest(leftToSpendProvider->isLoading.publisher(), leftToSpendProvider->hasError.publisher())
        .receiveOn(services_.resolvedScheduler())
        .sink([weak](const std::tuple<std::optional<LeftToSpend>, bool, bool>& latest) {
            if (auto self = weak.lock())
                (*self)->leftToSpendData =
                    LeftToSpendData{std::get<0>(latest), std::get<1>(latest), std::get<2>(latest)};
        })
        .store(cancellables);
}

// Compares the owners of all loaded accounts, not just those shown. Three accounts under two
// different names give true; two under the same name give false.
bool AccountSliderViewModel::hasMultipleOwners() const {
    std::set<std::string> owners;
    for (const auto& account : allAccounts.value())
        owners.insert(account.accountOwnerName());
    return owners.size() > 1;
}

std::optional<AccountSliderItem>
AccountSliderViewModel::sliderItem(const std::string& id,
                                   const std::vector<std::pair<std::string, Account>>& accounts) const {
    // Checked before the accounts' loading flag, because this page depends on a provider of its
    // own and can be shown while accounts are still loading.
    if (id == leftToSpendSliderElementId) {
        if (isLeftToSpendEmpty())
            return std::nullopt;
        return AccountSliderItem(AccountSliderItem::leftToSpend{LeftToSpendView{leftToSpendProvider}});
    }
    // A rebuild during a load gives each account id a placeholder without looking it up. An id
    // that matches no account drops out at a rebuild after the load.
    if (accountsProvider->isLoading.value())
        return AccountSliderItem(AccountSliderItem::placeholder{id});
    const auto found = std::find_if(accounts.begin(), accounts.end(), [&](const auto& entry) { return entry.first == id; });
    if (found == accounts.end())
        return std::nullopt;
    return AccountSliderItem(AccountSliderItem::account{found->second, hasMultipleOwners()});
}

// Pages follow the stored order. With B, X, B stored, accounts A and B loaded and nothing loading,
// the result is one page for B: the second B is a repeat, X has no account and A was not chosen.
void AccountSliderViewModel::updateSliderItems() {
    // Element id to account; of two accounts with one id the first wins.
    std::vector<std::pair<std::string, Account>> accounts;
    for (const auto& account : allAccounts.value())
        if (auto id = account.sliderElementId())
            accounts.emplace_back(*id, account);

    std::vector<AccountSliderItem> items;
    // Rebuilt together with the pages, since keepPage and the category updates rely on it matching
    // what is shown.
    presentedAccounts.clear();
    if (const auto stored = persistedSelectedSliderElements.value()) {
        std::set<std::string> seen;
        for (const auto& id : *stored) {
            // Two pages with one id could not be told apart: a repeated id counts once.
            if (!seen.insert(id).second)
                continue;
            auto item = sliderItem(id, accounts);
            if (!item)
                continue;
            if (const auto* account = item->as<AccountSliderItem::account>())
                presentedAccounts.push_back(account->account);
            items.push_back(std::move(*item));
        }
    }

    // The current page has to be looked up in the old items, before the assignment below replaces
    // them.
    const auto& old = selectedSliderItems.value();
    const auto current = std::find_if(old.begin(), old.end(), [this](const AccountSliderItem& item) {
        return sliderPageHash(item.id()) == pageIndexHashValue.value();
    });
    // A copy, because old refers to the list that is about to be overwritten.
    std::optional<AccountSliderItem> currentItem;
    if (current != old.end())
        currentItem = *current;

    selectedSliderItems = std::move(items);
    // At the first fill no old item matches the page value, so the first page is selected. Later
    // rebuilds try to stay on the page the user was on.
    if (!currentItem)
        selectFirstPage();
    else
        keepPage(*currentItem);
}

void AccountSliderViewModel::selectFirstPage() {
    const auto& items = selectedSliderItems.value();
    // Without items the value is 0, so front() is not called on an empty list.
    pageIndexHashValue = items.empty() ? std::size_t(0) : sliderPageHash(items.front().id());
}

// An account's page id contains its category, so a change from "7 Savings" to "7 Travel" changes
// the hash and the old value would name no page. The account is found again by its plain id and
// the value derived anew. Other kinds of page do not have this dependency and keep their value.
void AccountSliderViewModel::keepPage(const AccountSliderItem& item) {
    const auto* shown = item.as<AccountSliderItem::account>();
    if (!shown)
        return;
    const auto found = std::find_if(presentedAccounts.begin(), presentedAccounts.end(),
                                    [&](const Account& account) { return account.id() == shown->account.id(); });
    if (found == presentedAccounts.end())
        return;
    // Goes through a temporary item so that the id is put together by the same code that tags the
    // pages.
    pageIndexHashValue = sliderPageHash(AccountSliderItem(AccountSliderItem::account{*found, hasMultipleOwners()}).id());
}

} // namespace hvk
