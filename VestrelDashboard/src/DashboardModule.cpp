#include "VestrelDashboard/DashboardModule.h"

#include "VestrelCore/Profile/ProfileViewModel.h"
#include "reactive/Sources.h"

#include <array>
#include <string_view>

namespace hvk {

namespace {

constexpr std::array<std::string_view, 10> dashboardHosts{"home",          "search",          "edit-shortcuts", "contact-menu",
                                                          "profile",       "contact-sheet",   "cancel-contract", "contact",
                                                          "systemsettings", "contract-error"};

} // namespace

const std::shared_ptr<ProfileViewModel>& DashboardModule::profileViewModel() {
    static const auto profile = std::make_shared<ProfileViewModel>();
    return profile;
}

bool DashboardModule::canHandle(const URL& url, const std::any&) {
    const auto host = url.host();
    if (!host)
        return false;
    for (const auto candidate : dashboardHosts)
        if (*host == candidate)
            return true;
    return false;
}

std::optional<ModularResponse> DashboardModule::response(const URL&, const std::any&) {
    return std::nullopt;
}

SearchPublisher DashboardModule::search(std::string_view, const std::optional<SearchModel::Result::Context>&) {
    return Just(SearchResults{});
}

} // namespace hvk
