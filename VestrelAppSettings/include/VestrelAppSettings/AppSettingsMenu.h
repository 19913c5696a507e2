#pragma once
// `AppSettingsMenu`: the customer's settings. Each entry belongs to another feature and is shown
// only while a module takes its route (`AppCore::canHandle`, asked each time the menu is built):
// the e-bill deregistration notice above the list, then one section with the document delivery
// row, the e-bill settings row and the finance manager's settings row.
#include "ui/View.h"

#include <functional>
#include <string_view>

namespace hvk {

class URL;

struct AppSettingsMenu {
    /// Whether a module takes a route; the app asks `AppCore`, tests their own answer.
    std::function<bool(const URL&)> canHandle;
    /// The view another feature answers for a route; the app asks `AppCore`.
    std::function<AnyView(const URL&)> routeView;

    static constexpr std::string_view identifier = "app_settings_menu";

    /// The menu as the app shows it, on `AppCore`'s modules.
    static AppSettingsMenu live();

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
