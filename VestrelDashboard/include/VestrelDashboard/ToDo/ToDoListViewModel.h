#pragma once
// `ToDoListViewModel`: the to-dos of the home screen. It asks every module for its entries of the
// to-do context, merges them into one list without duplicates, sorts it by rank and keeps the app
// badge at the number of pending updates the modules report. Reloads are debounced by a second;
// login, the end of a presented screen, the section's appearance and a dismissal trigger them.
#include "VestrelCore/App/Searchable.h"
#include "VestrelCore/App/ToDoItem.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class ToDoListViewModel : public ObservableObject {
public:
    /// What the model reaches outside itself; every absent one takes the app's own.
    struct Services {
        /// Timers and delayed steps: the main queue when absent.
        SchedulerPtr scheduler;
        /// The federated search of the to-do context: `AppCore::search("", todoItem)` when absent.
        std::function<SearchPublisher()> search;
        /// `AppCore::isOfflineMode` when absent.
        std::function<bool()> isOfflineMode;
    };

    static constexpr std::chrono::milliseconds debounceInterval{1000};
    static constexpr std::chrono::milliseconds finishLoadingDelay{1200};
    static constexpr std::chrono::milliseconds clearAfterDismissalDelay{800};
    static constexpr std::chrono::milliseconds presentationEndedRepeat{500};
    /// The provider of the offline-mode to-do.
    static constexpr const char* dashboardProvider = "Dashboard";
    static constexpr const char* offlineModeRoute = "//systemsettings?exit=true";

    explicit ToDoListViewModel(Services services = {});
    ~ToDoListViewModel() override;
    ToDoListViewModel(const ToDoListViewModel&) = delete;
    ToDoListViewModel& operator=(const ToDoListViewModel&) = delete;

    Published<std::vector<ToDoItem>> items{this, {}};
    Published<bool> loadingFinished{this, false};
    int activeTodoItemsNumber = 0;
    std::vector<std::string> tempItems;
    /// The login and presentation triggers, kept for the model's lifetime.
    CancellableSet cancellables;
    /// The pending reload.
    ScheduledTask updateDebounceTimer;
    /// The collection of the last reload only: a new reload ends the one before, so a module
    /// whose feed never finishes cannot keep merging into the list of an older reload.
    AnyCancellable currentLoad;

    void restartDebounceTimer();
    void reload();
    void mergeResults(const SearchResults& batch);
    std::vector<ToDoItem> makeToDoItems(const SearchResults& batch);
    std::vector<ToDoItem> initialItems() const;
    bool showsList() const;
    void finishLoading();
    void clearItems();

    /// Tells the to-do's owner that it was swiped away, reloads after the debounce and empties
    /// the list shortly before; a to-do that is not dismissible changes nothing.
    void dismiss(const ToDoItem& item);

    /// The offline-mode to-do: the only one the list makes itself.
    static ToDoItem offlineModeItem();
    /// Rank first (highest first), then the action's text (greatest first); stable.
    static void sortItems(std::vector<ToDoItem>& items);

    const SchedulerPtr& scheduler() const noexcept { return scheduler_; }

private:
    void observeAuthenticationState();
    void observePresentation();
    /// Runs `step` on the model after `delay`, unless the model is gone by then.
    void after(std::chrono::milliseconds delay, std::function<void(ToDoListViewModel&)> step);

    Services services_;
    SchedulerPtr scheduler_;
    std::shared_ptr<ToDoListViewModel*> lifetime_;
};

} // namespace hvk
