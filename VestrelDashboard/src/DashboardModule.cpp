#include "VestrelDashboard/DashboardModule.h"

#include "Module/DashboardSearchEntries.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/Profile/ProfileViewModel.h"
#include "VestrelDashboard/Module/ContractErrorView.h"
#include "VestrelDashboard/Module/DashboardRouteData.h"
#include "VestrelDashboard/Module/SystemSettingsAction.h"

#include <array>
#include <string_view>

namespace hvk {

namespace {

constexpr std::array<std::string_view, 10> dashboardHosts{"home",          "search",          "edit-shortcuts", "contact-menu",
                                                          "profile",       "contact-sheet",   "cancel-contract", "contact",
                                                          "systemsettings", "contract-error"};

bool isDashboardHost(std::string_view host) {
    for (const auto candidate : dashboardHosts)
        if (host == candidate)
            return true;
    return false;
}

} // namespace

const std::shared_ptr<ProfileViewModel>& DashboardModule::profileViewModel() {
    static const auto profile = std::make_shared<ProfileViewModel>();
    return profile;
}

bool DashboardModule::canHandle(const URL& url, const std::any&) {
    const auto host = url.host();
    return host && isDashboardHost(*host);
}

std::optional<ModularResponse> DashboardModule::response(const URL& url, const std::any& data) {
    (void)data;
    const auto host = url.host();
    if (!host || !isDashboardHost(*host))
        return std::nullopt;
    if (*host == "systemsettings") {
        dashboard_module::openSystemSettings(url);
        // Not the absent answer of the phone: presented (the offline to-do opens it full screen),
        // that showed the general error page while the settings opened.
        return ModularResponse::makeView(dashboard_module::SystemSettingsOpenedView{});
    }
    if (*host == "contract-error")
        return ModularResponse::makeView(ContractErrorView{});
    return std::nullopt;
}

SearchPublisher DashboardModule::search(std::string_view text, const std::optional<SearchModel::Result::Context>& context) {
    return filterResults(text, context, dashboard_module::searchEntries());
}

} // namespace hvk
