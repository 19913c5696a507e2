#include "VestrelAppSettings/AppSettingsMenu.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/ListRows.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

namespace {

const URL& settingsMenuEBillRoute() {
    static const URL url = urlFromStaticString("//ebill");
    return url;
}
const URL& settingsMenuEBillBannerRoute() {
    static const URL url = urlFromStaticString("//ebill/deregistration-success-banner");
    return url;
}
const URL& settingsMenuEBillItemRoute() {
    static const URL url = urlFromStaticString("//ebill/settings-item");
    return url;
}
const URL& settingsMenuFinanceManagerRoute() {
    static const URL url = urlFromStaticString("//settings");
    return url;
}
const URL& settingsMenuDocumentDeliveryRoute() {
    static const URL url = urlFromStaticString("//e-documents/documentDeliverySettings");
    return url;
}

// Another feature's view, built only when its entry first shows.
AnyView settingsMenuEmbedded(const std::function<AnyView(const URL&)>& routeView, const URL& route) {
    return AnyView(LazyView([routeView, route] { return routeView(route); }));
}

} // namespace

AppSettingsMenu AppSettingsMenu::live() {
    return AppSettingsMenu{
        .canHandle = [](const URL& url) { return AppCore::canHandle(url); },
        .routeView = [](const URL& url) { return AppCore::sharedView(url); },
    };
}

AnyView AppSettingsMenu::body(ViewContext& cx) const {
    // The entries follow the switches that decide whether their modules take the routes.
    auto& appCore = cx.observedObject(AppCore::sharedPointer());
    (void)appCore.eBillModuleEnabled.value();
    (void)appCore.eDocumentsSettingsEnabled.value();

    const bool eBillShown = canHandle && canHandle(settingsMenuEBillRoute());
    std::vector<AnyView> elements;
    if (eBillShown)
        elements.push_back(settingsMenuEmbedded(routeView, settingsMenuEBillBannerRoute())
                               .listRowBackground(ColorAssets::backgroundDefault()));

    std::vector<AnyView> rows;
    if (canHandle && canHandle(settingsMenuDocumentDeliveryRoute()))
        rows.push_back(AnyView(NavigationRow(assetImage("Icons/Docs/Document/Outlined-30").frame(30, 30),
                                             Text(L10n::appsettings_notifications_overview_documents_label()),
                                             0, routeView(settingsMenuDocumentDeliveryRoute()), std::nullopt))
                           .listRowBackground(ColorAssets::backgroundSurface())
                           .accessibilityIdentifier("app_settings_document_delivery"));
    if (eBillShown)
        rows.push_back(settingsMenuEmbedded(routeView, settingsMenuEBillItemRoute())
                           .listRowBackground(ColorAssets::backgroundSurface()));
    // Asked each time: a basic financial overview switches the finance manager's route off.
    if (canHandle && canHandle(settingsMenuFinanceManagerRoute()))
        rows.push_back(settingsMenuEmbedded(routeView, settingsMenuFinanceManagerRoute())
                           .listRowBackground(ColorAssets::backgroundSurface())
                           .accessibilityIdentifier("app_settings_finance_manager"));
    elements.push_back(Section(std::move(rows)));

    auto list = List(std::move(elements)).accessibilityIdentifier(std::string(identifier));
    auto screen =
        backport(list.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
    screen = screen.navigationTitle(L10n::profile_settings_title());
    screen = dynamicToolbar(screen);
    return themedListStyle(screen);
}

} // namespace hvk
