#pragma once
// `HomeView`: the content of the first tab, one plain list of sections: maintenance notices, the
// contract-management banner, the greeting, the account slider, the shortcut strip, the to-dos,
// the finance-manager insights and a hidden navigation row. Most sections are other modules'
// views reached through routes. Needs the `AppCore` and `NavigationModel` environment objects.
#include "VestrelCore/Models/StartupRecords.h"
#include "VestrelCore/Profile/ProfileViewModel.h"
#include "VestrelDashboard/Home/HomeViewModel.h"
#include "VestrelDashboard/Shortcuts/ShortcutsViewModel.h"
#include "VestrelDashboard/ToDo/ToDoListViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

struct HomeView {
    /// The top padding of the greeting at the default text size.
    static constexpr double sidingSpaceBase = 20;

    std::shared_ptr<ProfileViewModel> profileViewModel;
    /// Makes the to-do section's model once per screen; the app's own model by default.
    std::function<std::shared_ptr<ToDoListViewModel>()> makeToDoListViewModel;
    /// Makes the shortcut strip's model for a contract, once per strip; the app's own by default.
    std::function<std::shared_ptr<ShortcutsViewModel>(const std::string& contractId)> makeShortcutsViewModel;

    explicit HomeView(std::shared_ptr<ProfileViewModel> profileViewModel);

    AnyView body(ViewContext& cx) const;

    /// The banner the contract-management module recorded for the contract `name`; none for an
    /// empty name, no answer or an answer that is no banner configuration.
    static std::optional<BannerConfiguration> loadContractManagementBanner(const std::string& name);
    /// The rating prompt and the page-indicator colours of every appearance.
    static void onAppearance();
};

} // namespace hvk
