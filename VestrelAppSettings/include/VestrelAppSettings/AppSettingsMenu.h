#pragma once
// `AppSettingsMenu`: the customer's settings. Most entries lead into other features through their
// routes and show only while some module takes that route (`AppCore::canHandle`, asked each time
// the menu is built): the e-bill deregistration notice above the list; the notifications overview
// while the contract offers it; document delivery, the e-bill settings and the default debit
// account; the cancellation of the contract when the configuration allows it; login with
// biometrics; the finance manager's settings.
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string_view>

namespace hvk {

class ProfileViewModel;
class URL;

struct AppSettingsMenu {
    /// The contract's profile; the menu follows it when it is loaded again.
    std::shared_ptr<ProfileViewModel> profileViewModel;
    /// Shows the entry that cancels the contract.
    bool enableTerminateContract = false;
    /// Whether a module takes a route; the app asks `AppCore`, tests their own answer.
    std::function<bool(const URL&)> canHandle;
    /// The view another feature answers for a route; the app asks `AppCore`.
    std::function<AnyView(const URL&)> routeView;

    static constexpr std::string_view identifier = "app_settings_menu";
    static constexpr const char* notificationsIdentifier = "app_settings_notifications";
    static constexpr const char* documentDeliveryIdentifier = "app_settings_document_delivery";
    static constexpr const char* cancelContractIdentifier = "app_settings_cancel_contract";
    static constexpr const char* biometricsIdentifier = "app_settings_biometrics";
    static constexpr const char* financeManagerIdentifier = "app_settings_finance_manager";

    /// The menu as the app shows it, on `AppCore`'s modules.
    static AppSettingsMenu live(std::shared_ptr<ProfileViewModel> profileViewModel,
                                bool enableTerminateContract);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
