/*
 * Keeps the chosen and the unchosen slider elements for the editor. Results of the two loads meet
 * in updateElements, which makes candidates of them, and buildLists divides these by the stored
 * ids. Edits change only the two observable lists, and persistSelection writes the chosen ids.
 * Each new load result rebuilds both lists from the store, not from edits that are still unsaved.
 */
#include "VestrelAccounts/Slider/AccountSliderEditorViewModel.h"

#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelAccounts/Models/Account.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

namespace hvk {

// The earlier initialisers read services before it is moved into services_, so the members have to
// stay declared in this order. The subscriptions come last because they use the providers,
// services_ and lifetime_.
AccountSliderEditorViewModel::AccountSliderEditorViewModel(std::string contractId, AccountSliderServices services)
    : persistedSelectedSliderElements(services.selectionStore(contractId))
    , accountsProvider(std::make_shared<AccountsProvider>(
          AccountsProvider::Configuration{.delay = Scheduler::Duration(0),
                                          .debounce = Scheduler::Duration(0),
                                          .timeout = defaultTimeout(),
                                          .retries = 0,
                                          .scheduler = services.resolvedScheduler()},
          [api = services.resolvedAccountsApi()](const Void&) { return api->getAccounts(false); }))
    , leftToSpendProvider(services.leftToSpendProvider())
    , services_(std::move(services))
    , lifetime_(std::make_shared<AccountSliderEditorViewModel*>(this)) {
    subscribeToElements();
    subscribeToLoading();
}

// Drops the subscriptions while the lists they write to still exist.
AccountSliderEditorViewModel::~AccountSliderEditorViewModel() {
    cancellables.clear();
}

void AccountSliderEditorViewModel::subscribeToElements() {
    std::weak_ptr<AccountSliderEditorViewModel*> weak = lifetime_;
    // combineLatest delivers once its three sources have each given a value, and then again on a
    // change of any one, with the latest of the others. Delivery goes through the scheduler and
    // may come late, hence the weak pointer.
    accountsProvider->output.publisher()
        .combineLatest(leftToSpendProvider->output.publisher(), leftToSpendProvider->error.publisher())
        .receiveOn(services_.resolvedScheduler())
        .sink([weak](const std::tuple<std::optional<AccountsResponse>, std::optional<LeftToSpend>,
                                      std::optional<Error>>& latest) {
            if (auto self = weak.lock())
                (*self)->updateElements(std::get<0>(latest), std::get<1>(latest), std::get<2>(latest));
        })
        .store(cancellables);
}

void AccountSliderEditorViewModel::subscribeToLoading() {
    std::weak_ptr<AccountSliderEditorViewModel*> weak = lifetime_;
    accountsProvider->isLoading.publisher()
        .merge(leftToSpendProvider->isLoading.publisher())
        .sink([weak](bool loading) {
            if (auto self = weak.lock())
                (*self)->isLoading = loading;
        })
        .store(cancellables);
}

void AccountSliderEditorViewModel::updateElements(const std::optional<AccountsResponse>& accounts,
                                                  const std::optional<LeftToSpend>& leftToSpend,
                                                  const std::optional<Error>& leftToSpendError) {
    std::vector<AccountSliderElement> candidates;
    if (accounts)
        for (const auto& account : accounts->accountList())
            candidates.push_back(AccountSliderElement{std::make_shared<const Account>(account)});
    // The left-to-spend row is offered when there is an amount, and also when its load failed, so
    // an error does not take the choice away. A response without an amount and without an error
    // adds no row.
    if ((leftToSpend && leftToSpend->leftToSpend) || leftToSpendError)
        candidates.push_back(AccountSliderElement{std::make_shared<const EditLeftToSpend>()});
    buildLists(candidates);
}

// The chosen list follows the stored order, the unchosen one the order of the candidates. With A,
// B and C on offer and B, X, B stored, B is chosen once, X is skipped because nothing on offer has
// that id, and A and C remain unchosen.
void AccountSliderEditorViewModel::buildLists(const std::vector<AccountSliderElement>& candidates) {
    // Of two candidates with one id the first is offered.
    std::vector<std::pair<std::string, AccountSliderElement>> byId;
    // A candidate without an id is left out of both lists, since it could be neither stored nor
    // found again.
    for (const auto& candidate : candidates)
        if (auto id = candidate.sliderElementId())
            if (std::none_of(byId.begin(), byId.end(), [&](const auto& entry) { return entry.first == *id; }))
                byId.emplace_back(*id, candidate);

    const auto stored = persistedSelectedSliderElements.value().value_or(std::vector<std::string>{});
    std::vector<AccountSliderElement> selected;
    std::set<std::string> seen;
    for (const auto& id : stored) {
        if (!seen.insert(id).second)
            continue;
        const auto found = std::find_if(byId.begin(), byId.end(), [&](const auto& entry) { return entry.first == id; });
        if (found != byId.end())
            selected.push_back(found->second);
    }
    std::vector<AccountSliderElement> unselected;
    std::set<std::string> offered;
    for (const auto& candidate : candidates) {
        const auto id = candidate.sliderElementId();
        // Skips what has no id, what the stored list already names and what an earlier candidate
        // with the same id has already added.
        if (!id || seen.count(*id) || !offered.insert(*id).second)
            continue;
        unselected.push_back(candidate);
    }
    selectedElements = std::move(selected);
    unselectedElements = std::move(unselected);
}

void AccountSliderEditorViewModel::unselect(std::size_t index) {
    // The index comes from the editor; with three chosen elements only 0 to 2 are accepted, and an
    // empty list accepts none.
    if (index >= selectedElements->size())
        return;
    // The change is made on copies, so each of the two assignments publishes a finished list.
    auto selected = selectedElements.value();
    auto unselected = unselectedElements.value();
    unselected.push_back(selected[index]);
    selected.erase(selected.begin() + static_cast<std::ptrdiff_t>(index));
    selectedElements = std::move(selected);
    unselectedElements = std::move(unselected);
}

void AccountSliderEditorViewModel::removeSelected(const IndexSet& offsets) {
    // Every swiped row goes, not only the first of them.
    auto selected = selectedElements.value();
    auto unselected = unselectedElements.value();
    bool changed = false;
    // The elements are copied out first, while the offsets still match the old positions, and then
    // dropped in one step. Offsets 0 and 2 of A, B, C add A and C to the unchosen list and leave
    // B.
    for (const auto index : offsets)
        if (index < selected.size()) {
            unselected.push_back(selected[index]);
            changed = true;
        }
    // Without a valid offset neither list is assigned, so observers are not told of a change.
    if (!changed)
        return;
    remove(selected, offsets);
    selectedElements = std::move(selected);
    unselectedElements = std::move(unselected);
}

void AccountSliderEditorViewModel::moveSelected(const IndexSet& offsets, std::size_t destination) {
    auto selected = selectedElements.value();
    // Only the order changes, and with it the order in which persistSelection writes the ids.
    move(selected, offsets, destination);
    selectedElements = std::move(selected);
}

void AccountSliderEditorViewModel::select(const AccountSliderElement& element) {
    const auto id = element.sliderElementId();
    // An element without an id could not be stored, so it is not taken over.
    if (!id)
        return;
    auto unselected = unselectedElements.value();
    // Removal goes by id and not by position, so it does not depend on where the row stood when it
    // was tapped. The element then joins the end of the chosen list.
    unselected.erase(std::remove_if(unselected.begin(), unselected.end(),
                                    [&](const AccountSliderElement& other) { return other.sliderElementId() == id; }),
                     unselected.end());
    auto selected = selectedElements.value();
    selected.push_back(element);
    unselectedElements = std::move(unselected);
    selectedElements = std::move(selected);
}

void AccountSliderEditorViewModel::persistSelection() {
    // The ids replace the stored list as a whole, in the order shown, which is the order
    // buildLists restores.
    std::vector<std::string> ids;
    for (const auto& element : selectedElements.value())
        if (auto id = element.sliderElementId())
            ids.push_back(*id);
    persistedSelectedSliderElements.setValue(ids);
}

void AccountSliderEditorViewModel::loadData() {
    accountsProvider->reload(false);
    // Where left to spend is not available its load is not started from here.
    if (services_.leftToSpendAvailable())
        leftToSpendProvider->reload(false);
}

} // namespace hvk
