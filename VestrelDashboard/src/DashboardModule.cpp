/*
 * Maps the dashboard's routes to views. canHandle() and response() both test the URL's host
 * against one list, after which response() picks the view, passing on the presentation flag or
 * editor data that came with the request. The home, menu and contract number views share the one
 * profile view model kept here. search() filters the dashboard's own entries and does not touch
 * the routes.
 */
#include "VestrelDashboard/DashboardModule.h"

#include "Module/DashboardSearchEntries.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/Profile/ProfileViewModel.h"
#include "VestrelDashboard/Contact/ContactSheet.h"
#include "VestrelDashboard/Contact/ContactViews.h"
#include "VestrelDashboard/Home/HomeView.h"
#include "VestrelDashboard/Menu/GlobalMenuView.h"
#include "VestrelDashboard/Module/ContractErrorView.h"
#include "VestrelDashboard/Module/DashboardRouteData.h"
#include "VestrelDashboard/Module/SystemSettingsAction.h"
#include "VestrelDashboard/Search/SearchView.h"
#include "VestrelDashboard/Shortcuts/ShortcutsEditorView.h"
#include "VestrelDashboard/Shortcuts/ShortcutsEditorViewModel.h"

#include <array>
#include <string_view>

namespace hvk {

namespace {

// Keep this list and the branches in response() in step. A host with a branch but no entry here is
// turned away at the start; one with an entry but no branch is accepted by canHandle() and then
// answered with nothing.
constexpr std::array<std::string_view, 10> dashboardHosts{"home",          "search",          "edit-shortcuts", "contact-menu",
                                                          "profile",       "contact-sheet",   "cancel-contract", "contact",
                                                          "systemsettings", "contract-error"};

bool isDashboardHost(std::string_view host) {
    for (const auto candidate : dashboardHosts)
        if (host == candidate)
            return true;
    return false;
}

// Without data of the expected shape there is no answer, although canHandle() has accepted the
// host, since it ignores the data.
std::optional<ModularResponse> shortcutsEditor(const std::any& data) {
    const auto* triple = dashboard_module::shortcutsEditorData(data);
    if (!triple)
        return std::nullopt;
    // The factory holds its own copies of the configurations and contract id, because the
    // request's data may be gone by the time the view asks for its model.
    return ModularResponse::makeView(ShortcutsEditorView(
        [configurations = std::get<1>(*triple), contractId = std::get<2>(*triple)] {
            return std::make_shared<ShortcutsEditorViewModel>(configurations, contractId);
        },
        std::get<0>(*triple)));
}

/// Only the last path component counts, so "//contact/x/opening-hours" shows the hours too.
ModularResponse contact(const URL& url) {
    const auto last = url.lastPathComponent();
    if (last == "opening-hours")
        return ModularResponse::makeView(OpeningHoursView{});
    if (last == "contract-number")
        return ModularResponse::makeView(ContractNumberView(DashboardModule::profileViewModel()));
    // Other endings fall through to the call button, so a plain "//contact" and an unknown
    // "//contact/abc" give the same view.
    return ModularResponse::makeView(ContactView{});
}

} // namespace

const std::shared_ptr<ProfileViewModel>& DashboardModule::profileViewModel() {
    // Created at the first call and kept until the program ends. Callers get the same object, so a
    // profile loaded for one screen is there for the next.
    static const auto profile = std::make_shared<ProfileViewModel>();
    return profile;
}

bool DashboardModule::canHandle(const URL& url, const std::any&) {
    const auto host = url.host();
    return host && isDashboardHost(*host);
}

std::optional<ModularResponse> DashboardModule::response(const URL& url, const std::any& data) {
    const auto host = url.host();
    if (!host || !isDashboardHost(*host))
        return std::nullopt;
    if (*host == "home")
        return ModularResponse::makeView(HomeView(profileViewModel()));
    if (*host == "search")
        return ModularResponse::makeView(SearchView{});
    if (*host == "edit-shortcuts")
        return shortcutsEditor(data);
    // Two hosts lead to the same menu; GlobalMenuView::close() therefore names both.
    if (*host == "contact-menu" || *host == "profile")
        return ModularResponse::makeView(GlobalMenuView(profileViewModel(), dashboard_module::presentationFlag(data)));
    if (*host == "contact-sheet")
        return ModularResponse::makeView(ContactSheet(dashboard_module::presentationFlag(data)));
    if (*host == "cancel-contract")
        return ModularResponse::makeView(CancelContractView(dashboard_module::presentationFlag(data)));
    if (*host == "contact")
        return contact(url);
    if (*host == "systemsettings") {
        // The settings are opened while the route is being resolved, so asking for this response
        // has an effect beyond returning a view. canHandle() can be asked without it.
        dashboard_module::openSystemSettings(url);
        // Not the phone's absent answer: presented (the offline to-do opens it full screen), that
        // showed the general error page while the settings opened.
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
