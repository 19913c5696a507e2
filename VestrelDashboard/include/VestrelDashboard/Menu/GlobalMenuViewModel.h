#pragma once
// `GlobalMenuViewModel`: gathers the modules' global-menu entries (both sub-contexts), builds
// the configured sections from them once both searches have finished, and starts the logout.
#include "VestrelCore/App/Searchable.h"
#include "VestrelCore/Configuration/ScreenConfigModels.h"
#include "VestrelDashboard/Menu/GlobalMenuItem.h"
#include "dispatch/Scheduler.h"
#include "foundation/URL.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace hvk {

class ProfileViewModel;

class GlobalMenuViewModel : public ObservableObject, public std::enable_shared_from_this<GlobalMenuViewModel> {
public:
    using Context = SearchModel::Result::Context;

    /// Where the entries, the configuration and the logout come from; `live()` uses `AppCore`.
    struct Dependencies {
        std::function<SearchPublisher(std::string_view, const std::optional<Context>&)> search;
        std::function<std::shared_ptr<const GlobalMenuConfigModel>()> configuration;
        /// Asks for a route's answer and drops it (the logout route).
        std::function<void(const URL&)> request;
        /// Where the sections are set: the main queue in the app.
        SchedulerPtr scheduler;

        static Dependencies live();
    };

    /// Stores the profile and starts loading at once.
    static std::shared_ptr<GlobalMenuViewModel> make(std::shared_ptr<ProfileViewModel> profileViewModel,
                                                     Dependencies dependencies = Dependencies::live());

    Published<std::shared_ptr<ProfileViewModel>> profileViewModel{this, nullptr};
    /// Empty until both searches have finished, then set once.
    Published<std::vector<GlobalMenuSection>> sections{this, {}};
    /// True from the logout on.
    Published<bool> loading{this, false};
    const URL analyticsUrl;
    const URL transactionsUrl;
    CancellableSet cancellables;

    /// Both global-menu searches, merged; their arrays in arrival order go to `applySearchResults`.
    void load();
    /// The sections of the configuration from the entries; nothing without a configuration.
    void applySearchResults(const std::vector<SearchResults>& results);
    /// Each configured section with the first entry of each configured destination.
    std::vector<GlobalMenuSection> buildSections(const GlobalMenuConfigModel& configuration,
                                                 const SearchResults& entries) const;
    /// Shows the loading overlay for good and asks for the logout route.
    void logout();

    explicit GlobalMenuViewModel(Dependencies dependencies);

private:
    Dependencies dependencies_;
};

} // namespace hvk
