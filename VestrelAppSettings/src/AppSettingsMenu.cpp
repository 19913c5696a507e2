#include "VestrelAppSettings/AppSettingsMenu.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/Profile/ProfileViewModel.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/ListRows.h"
#include "ui/Views.h"

#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

URL settingsMenuRoute(const char* text) {
    return urlFromStaticString(text);
}

constexpr const char* eBillRoute = "//ebill";
constexpr const char* eBillBannerRoute = "//ebill/deregistration-success-banner";
constexpr const char* eBillItemRoute = "//ebill/settings-item";
constexpr const char* notificationsRoute = "//app-settings/notifications-overview";
constexpr const char* documentDeliveryRoute = "//e-documents/documentDeliverySettings";
constexpr const char* paymentsRoute = "//payments";
constexpr const char* defaultDebitAccountRoute = "//payments/default-debit-account";
constexpr const char* cancelContractRoute = "//cancel-contract";
constexpr const char* biometricsRoute = "//futurae-enroll-biometrics";
constexpr const char* financeManagerRoute = "//settings";

} // namespace

AppSettingsMenu AppSettingsMenu::live(std::shared_ptr<ProfileViewModel> profileViewModel,
                                      bool enableTerminateContract) {
    return AppSettingsMenu{
        .profileViewModel = std::move(profileViewModel),
        .enableTerminateContract = enableTerminateContract,
        .canHandle = [](const URL& url) { return AppCore::canHandle(url); },
        .routeView = [](const URL& url) { return AppCore::sharedView(url); },
    };
}

AnyView AppSettingsMenu::body(ViewContext& cx) const {
    cx.environmentObjectToActOn<NavigationModel>();
    // The entries follow the switches that decide whether their modules take the routes.
    auto& appCore = cx.observedObject(AppCore::sharedPointer());
    (void)appCore.eBillModuleEnabled.value();
    (void)appCore.eDocumentsSettingsEnabled.value();
    (void)appCore.eDocumentsFunctionalityEnabled.value();
    (void)appCore.financialOverviewType.value();
    bool notificationsShown = false;
    if (profileViewModel) {
        // Set together with the contract's parameters, so a new contract redraws the menu.
        (void)cx.observedObject(profileViewModel).contractParametersSet.value();
        notificationsShown = profileViewModel->notificationsOverviewAvailable;
    }

    const auto handled = [this](const char* route) {
        return canHandle && canHandle(settingsMenuRoute(route));
    };
    const auto routeViewOf = routeView;
    // Another feature's view, built only when its entry first shows.
    const auto embedded = [routeViewOf](const char* route) {
        return AnyView(LazyView([routeViewOf, url = settingsMenuRoute(route)] { return routeViewOf(url); }));
    };
    const auto row = [this](const char* icon, std::string text, const char* route, const char* id) {
        return AnyView(NavigationRow(assetImage(icon).frame(30, 30), Text(std::move(text)), 0,
                                     routeView(settingsMenuRoute(route)), std::nullopt))
            .listRowBackground(ColorAssets::backgroundSurface())
            .accessibilityIdentifier(id);
    };
    const auto surface = [](AnyView view) {
        return view.listRowBackground(ColorAssets::backgroundSurface());
    };

    const bool eBillShown = handled(eBillRoute);
    // Every entry keeps its place whether it shows or not: an entry that comes later (the
    // notifications, with the contract) must not move the others' identities, or a tap already on
    // its way lands on the entry that took the place, and the embedded views start over. A hidden
    // entry's view is not built.
    std::vector<AnyView> elements{
        // 1. The notice after an e-bill deregistration, outside any section.
        If(eBillShown, [&] { return embedded(eBillBannerRoute).listRowBackground(ColorAssets::backgroundDefault()); }),
        // 2. The contract's notifications.
        If(notificationsShown,
             [&] {
                 return Section({row("Icons/Admin/NotificationsOn/Outlined-20",
                                     L10n::profile_settings_announcements_label(), notificationsRoute,
                                     notificationsIdentifier)},
                                AnyView(),
                                Text(L10n::profile_settings_announcements_additional_info())
                                    .foregroundColor(ColorAssets::typographyTextSecondary()));
             }),
        // 3. Documents, e-bills and the default debit account.
        Section({
            If(handled(documentDeliveryRoute),
                 [&] {
                     return row("Icons/Docs/Document/Outlined-30",
                                L10n::appsettings_notifications_overview_documents_label(), documentDeliveryRoute,
                                documentDeliveryIdentifier);
                 }),
            If(eBillShown, [&] { return surface(embedded(eBillItemRoute)); }),
            If(handled(paymentsRoute), [&] { return surface(embedded(defaultDebitAccountRoute)); }),
        }),
        // 4. The cancellation of the contract.
        Section({If(enableTerminateContract,
                      [&] {
                          return row("Icons/Actions/Remove/Inverted-20", L10n::menu_cancel_contract_button_text(),
                                     cancelContractRoute, cancelContractIdentifier);
                      })}),
        // 5. Login with biometrics, where the authentication variant offers it.
        Section({If(handled(biometricsRoute),
                      [&] {
                          return row("Icons/Admin/LoginwithBiometrics/Outlined-20",
                                     L10n::authentication_biometry_settings_entry(), biometricsRoute,
                                     biometricsIdentifier);
                      })}),
        // 6. The finance manager's settings. Asked like the others: for a basic financial overview
        // the finance manager takes no route, and the menu must not show an error page in its place.
        Section({If(handled(financeManagerRoute),
                      [&] {
                          return surface(embedded(financeManagerRoute))
                              .accessibilityIdentifier(financeManagerIdentifier);
                      })}),
    };

    auto list = List(std::move(elements)).accessibilityIdentifier(std::string(identifier));
    auto screen =
        backport(list.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
    screen = screen.navigationTitle(L10n::profile_settings_title());
    screen = dynamicToolbar(screen);
    return themedListStyle(screen);
}

} // namespace hvk
