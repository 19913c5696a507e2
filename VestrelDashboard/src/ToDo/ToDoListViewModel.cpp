/*
 * Keeps a to-do list and the app's badge number in step with a search feed. Login, the end of a
 * presentation, a dismissal and outside callers go through one debounce timer, whose expiry starts
 * a reload. The reload resets list and count, then subscribes to a new search, and each batch is
 * merged, sorted and published as it arrives. The list becomes visible a delay after the first
 * batch. Subscriptions and delayed steps reach the model through a weakly held lifetime token, so
 * one that runs after the model's destruction does nothing.
 */
#include "VestrelDashboard/ToDo/ToDoListViewModel.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "dispatch/MainQueue.h"
#include "foundation/Date.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace hvk {

namespace {

// Ranks compare by their underlying number and sortItems puts the larger first, so reordering the
// enumerators reorders the list.
int todoRankOrder(ToDoItem::Rank rank) {
    return static_cast<int>(rank);
}

// Two items with the same provider and action count as versions of one to-do, whatever their other
// fields say; mergeResults replaces the older one.
std::string todoReplacementKey(const ToDoItem& item) {
    return item.provider + item.action.absoluteString();
}

/// A module's count is outside input: the sum stays within the badge's range.
int todoSaturatedSum(int total, std::int64_t updates) {
    constexpr std::int64_t low = std::numeric_limits<int>::min();
    constexpr std::int64_t high = std::numeric_limits<int>::max();
    // The count is clamped before the addition, so the 64-bit sum cannot overflow. A total of
    // 2147483647 plus 5 is clamped back to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(total) + std::clamp(updates, low, high);
    return static_cast<int>(std::clamp(sum, low, high));
}

} // namespace

// The scheduler is chosen from the services_ member because the parameter has been moved from, so
// services_ must be declared before scheduler_. The lifetime token must exist before the two
// observers in the body take weak references to it.
ToDoListViewModel::ToDoListViewModel(Services services)
    : services_(std::move(services))
    , scheduler_(services_.scheduler ? services_.scheduler : MainQueue::scheduler())
    , lifetime_(std::make_shared<ToDoListViewModel*>(this)) {
    observeAuthenticationState();
    observePresentation();
}

// Clears the token first, so that a callback which has already locked it still finds null. Steps
// queued by after() are not cancelled here and rely on this check alone.
ToDoListViewModel::~ToDoListViewModel() {
    *lifetime_ = nullptr;
    updateDebounceTimer.cancel();
    currentLoad.cancel();
}

void ToDoListViewModel::observeAuthenticationState() {
    std::weak_ptr<ToDoListViewModel*> weak = lifetime_;
    AppCore::shared()
        .authenticationState.publisher()
        .sink([weak](const AuthState& state) {
            auto alive = weak.lock();
            if (!alive || !*alive)
                return;
            // Other states are ignored, so the list stays as it is until the next reload.
            if (state == AuthState(AuthState::loggedIn{true}))
                (*alive)->restartDebounceTimer();
        })
        .store(cancellables);
}

void ToDoListViewModel::observePresentation() {
    std::weak_ptr<ToDoListViewModel*> weak = lifetime_;
    AppCore::shared()
        .navigationModel->isPresenting.publisher()
        .sink([weak](const bool& presenting) {
            auto alive = weak.lock();
            if (!alive || !*alive || presenting || !AppCore::shared().isLoggedIn())
                return;
            auto& model = **alive;
            // The timer is restarted now and once more after a delay. If the first wait is still
            // running by then, the second restart merely extends it; otherwise a second reload
            // follows.
            model.restartDebounceTimer();
            model.after(presentationEndedRepeat, [](ToDoListViewModel& m) { m.restartDebounceTimer(); });
        })
        .store(cancellables);
}

// Runs a step later if the model still exists. The step receives the model as its argument, so
// callers need not capture a pointer that could outlive it. Queued steps cannot be withdrawn, and
// several may be pending at once.
void ToDoListViewModel::after(std::chrono::milliseconds delay, std::function<void(ToDoListViewModel&)> step) {
    std::weak_ptr<ToDoListViewModel*> weak = lifetime_;
    scheduler_->schedule(delay, [weak, step = std::move(step)] {
        auto alive = weak.lock();
        if (alive && *alive)
            step(**alive);
    });
}

// Three calls within the interval lead to one reload, a full debounceInterval after the third.
void ToDoListViewModel::restartDebounceTimer() {
    updateDebounceTimer.cancel();
    std::weak_ptr<ToDoListViewModel*> weak = lifetime_;
    updateDebounceTimer = scheduler_->schedule(debounceInterval, [weak] {
        auto alive = weak.lock();
        if (alive && *alive)
            (*alive)->reload();
    });
}

void ToDoListViewModel::reload() {
    // The count and the identities already counted are reset together; clearing only the
    // identities would add the same entries to the old sum again. All of this precedes the
    // subscription, because a search that answers at once merges its batch during the sink call.
    activeTodoItemsNumber = 0;
    tempItems.clear();
    items = initialItems();
    // Ended before the new one starts: an older feed must not merge into this reload.
    currentLoad.cancel();
    auto search = services_.search
                      ? services_.search()
                      : AppCore::search("", SearchModel::Result::Context::todoItem());
    std::weak_ptr<ToDoListViewModel*> weak = lifetime_;
    currentLoad = search.sink([weak](const SearchResults& batch) {
        auto alive = weak.lock();
        if (alive && *alive)
            (*alive)->mergeResults(batch);
    });
}

// Converts a batch and, as a side effect, adds its update counts to the badge total, so a batch
// should pass through here once.
std::vector<ToDoItem> ToDoListViewModel::makeToDoItems(const SearchResults& batch) {
    std::vector<ToDoItem> made;
    for (const auto& entry : batch) {
        if (entry.numUpdates) {
            auto identity = entry.updateKey();
            // Each identity counts once per reload: counts of 2 for key A, 3 for key B and 2 for A
            // again make 5.
            if (std::find(tempItems.begin(), tempItems.end(), identity) == tempItems.end()) {
                tempItems.push_back(std::move(identity));
                activeTodoItemsNumber = todoSaturatedSum(activeTodoItemsNumber, *entry.numUpdates);
            }
        }
        // An entry that yields no item is left out of the list, but its updates stay in the count.
        if (auto item = ToDoItem::fromSearchResult(entry))
            made.push_back(std::move(*item));
    }
    return made;
}

void ToDoListViewModel::mergeResults(const SearchResults& batch) {
    // The changes are made on a copy and published in one assignment, so observers see neither
    // unsorted nor half-merged lists.
    auto next = items.value();
    for (auto& item : makeToDoItems(batch)) {
        // An equal item is left in place. A changed one with the same key replaces the old entry,
        // so a new title does not produce a second row.
        if (std::find(next.begin(), next.end(), item) != next.end())
            continue;
        const auto key = todoReplacementKey(item);
        std::erase_if(next, [&key](const ToDoItem& old) { return todoReplacementKey(old) == key; });
        next.push_back(std::move(item));
    }
    AppCore::shared().setApplicationBadge(activeTodoItemsNumber);
    sortItems(next);
    items = std::move(next);
    // Every batch queues this step, even an empty one; after the first it changes nothing.
    after(finishLoadingDelay, [](ToDoListViewModel& m) { m.finishLoading(); });
}

// Orders by rank, then by action text, both descending. Items with ranks 2, 1, 2 and actions b, z,
// c end up as c, b, z. Full ties keep their order of arrival.
void ToDoListViewModel::sortItems(std::vector<ToDoItem>& list) {
    std::stable_sort(list.begin(), list.end(), [](const ToDoItem& a, const ToDoItem& b) {
        if (a.rank != b.rank)
            return todoRankOrder(a.rank) > todoRankOrder(b.rank);
        return a.action.absoluteString() > b.action.absoluteString();
    });
}

// This item cannot be dismissed: the row gets no swipe, and dismiss() returns early for it.
ToDoItem ToDoListViewModel::offlineModeItem() {
    return ToDoItem{
        .icon = "Icons/Indicators/Warning/Filled-30",
        .title = L10n::offline_demo_mode(),
        .description = L10n::tap_here_to_change(),
        .rank = ToDoItem::Rank::veryHigh,
        .timestamp = Date::distantFuture().timeIntervalSince1970(),
        .action = urlFromStaticString(offlineModeRoute),
        .numUpdates = std::nullopt,
        .flagged = true,
        .provider = dashboardProvider,
        .dismissible = false,
    };
}

std::vector<ToDoItem> ToDoListViewModel::initialItems() const {
    const bool offline = services_.isOfflineMode ? services_.isOfflineMode() : AppCore::isOfflineMode();
    if (!offline)
        return {};
    return {offlineModeItem()};
}

// Both conditions are needed: the offline item is in the list from the start of a reload, yet
// stays hidden until the first batch's delay has passed.
bool ToDoListViewModel::showsList() const {
    return loadingFinished.value() && !items.value().empty();
}

void ToDoListViewModel::finishLoading() {
    loadingFinished = true;
}

// Removes the offline item as well; the next reload puts it back if the mode still applies.
void ToDoListViewModel::clearItems() {
    items = std::vector<ToDoItem>{};
}

// Reports the dismissal by requesting the item's own action with dismissed=true added to its
// query. The item is not removed singly: the whole list is emptied after a delay, and the
// restarted timer fetches it afresh.
void ToDoListViewModel::dismiss(const ToDoItem& item) {
    if (!item.dismissible)
        return;
    AppCore::sharedResponse(appendingQueryParameters(item.action, {{"dismissed", "true"}}));
    restartDebounceTimer();
    after(clearAfterDismissalDelay, [](ToDoListViewModel& m) { m.clearItems(); });
}

} // namespace hvk
