// The settings module and its menu: every route of the host ends at the menu, the settings entry
// is offered where the search asks for it, and the menu shows another feature's entry only while
// a module takes that entry's route.
#include "VestrelAppSettings/AppSettingsMenu.h"
#include "VestrelAppSettings/AppSettingsModule.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hvk {
namespace {

using Context = SearchModel::Result::Context;

TEST(AppSettingsModuleRoutes, TheMenuAnswersAndEveryOtherPathOfTheHostRedirectsToIt) {
    for (const char* route : {"//app-settings/menu", "//app-settings/deep/menu"})
        EXPECT_TRUE(AppSettingsModule::response(*URL::parse(route), {})->is<ModularResponse::view>())
            << route;
    for (const char* route :
         {"//app-settings", "//app-settings/", "//app-settings/unknown", "//app-settings/menus"}) {
        const auto answer = AppSettingsModule::response(*URL::parse(route), {});
        ASSERT_TRUE(answer && answer->is<ModularResponse::redirect>()) << route;
        EXPECT_EQ(answer->as<ModularResponse::redirect>()->url.absoluteString(), "//app-settings/menu")
            << route;
        EXPECT_FALSE(answer->as<ModularResponse::redirect>()->data.has_value());
    }
    for (const char* route : {"//App-Settings/menu", "//ebill/menu", "menu"}) {
        EXPECT_FALSE(AppSettingsModule::response(*URL::parse(route), {})) << route;
        EXPECT_FALSE(AppSettingsModule::canHandle(*URL::parse(route), {})) << route;
    }
    EXPECT_TRUE(AppSettingsModule::canHandle(*URL::parse("//app-settings"), std::string("any data")));
}

TEST(AppSettingsModuleSearch, TheSettingsEntryIsOfferedInItsPlacesAndFoundByItsKeywords) {
    const auto found = [](std::string_view text, std::optional<Context> context) {
        std::vector<SearchResults> values;
        auto subscription = AppSettingsModule::search(text, context).sink([&](const SearchResults& batch) {
            values.push_back(batch);
        });
        EXPECT_EQ(values.size(), 1u);
        return values.empty() ? std::size_t(0) : values.front().size();
    };
    EXPECT_EQ(found("", Context::tab()), 1u);
    EXPECT_EQ(found("", Context::shortcut()), 1u);
    EXPECT_EQ(found("", Context::globalMenu(SearchModel::Result::GlobalMenuContext::drillDown)), 1u);
    EXPECT_EQ(found("", Context::globalMenu(SearchModel::Result::GlobalMenuContext::item)), 0u);
    EXPECT_EQ(found("", Context::todoItem()), 0u);
    EXPECT_EQ(found("SETTINGS", std::nullopt), 1u) << "keywords are matched without case";
    EXPECT_EQ(found("", std::nullopt), 0u);
    EXPECT_EQ(found("mortgage", std::nullopt), 0u);
    const auto& entry = AppSettingsModule::searchEntries().front();
    EXPECT_EQ(entry.url.absoluteString(), "//app-settings");
    EXPECT_EQ(entry.title, L10n::profile_settings_title());
}

struct ShownMenu {
    std::set<std::string> handled;
    std::vector<std::string> built;
    std::unique_ptr<TestHost> host;

    explicit ShownMenu(std::set<std::string> routes)
        : handled(std::move(routes)) {
        fixtures::useDesignFonts();
        AppSettingsMenu menu{
            .canHandle = [this](const URL& url) { return handled.contains(url.absoluteString()); },
            .routeView =
                [this](const URL& url) {
                    built.push_back(url.absoluteString());
                    return AnyView(Text("view of " + url.absoluteString()));
                },
        };
        host = std::make_unique<TestHost>(AnyView(NavigationStack(AnyView(menu)))
                                              .environmentObject(AppCore::sharedPointer())
                                              .environmentObject(std::make_shared<NavigationModel>()));
        host->runUntilIdle();
    }
    bool shows(const std::string& text) { return host->exists(byText(text)); }
};

TEST(AppSettingsMenuEntries, EachEntryShowsOnlyWhileAModuleTakesItsRoute) {
    {
        ShownMenu all({"//ebill", "//e-documents/documentDeliverySettings"});
        EXPECT_TRUE(all.shows("view of //ebill/deregistration-success-banner"));
        EXPECT_TRUE(all.shows("view of //ebill/settings-item"));
        EXPECT_TRUE(all.shows(L10n::appsettings_notifications_overview_documents_label()));
        EXPECT_TRUE(all.host->exists(byText(L10n::profile_settings_title())));
    }
    {
        ShownMenu documentsOnly({"//e-documents/documentDeliverySettings"});
        EXPECT_FALSE(documentsOnly.shows("view of //ebill/deregistration-success-banner"));
        EXPECT_FALSE(documentsOnly.shows("view of //ebill/settings-item"));
        EXPECT_TRUE(documentsOnly.shows(L10n::appsettings_notifications_overview_documents_label()));
        for (const auto& route : documentsOnly.built)
            EXPECT_EQ(route.find("//ebill"), std::string::npos) << "a hidden entry's view is never built";
    }
    {
        ShownMenu eBillOnly({"//ebill"});
        EXPECT_TRUE(eBillOnly.shows("view of //ebill/settings-item"));
        EXPECT_FALSE(eBillOnly.shows(L10n::appsettings_notifications_overview_documents_label()));
    }
}

TEST(AppSettingsMenuEntries, TheFinanceManagerRowIsTheFinanceManagersViewAndOnlyWhileItTakesItsRoute) {
    {
        ShownMenu withFinanceManager({"//settings", "//e-documents/documentDeliverySettings"});
        EXPECT_TRUE(withFinanceManager.shows("view of //settings"));
        EXPECT_TRUE(withFinanceManager.host->exists(byIdentifier("app_settings_finance_manager")));
        EXPECT_TRUE(withFinanceManager.shows(L10n::appsettings_notifications_overview_documents_label()));
    }
    {
        // A basic overview: the finance manager takes no route, so no error page in the menu.
        ShownMenu without({"//e-documents/documentDeliverySettings"});
        EXPECT_FALSE(without.shows("view of //settings"));
        for (const auto& route : without.built)
            EXPECT_NE(route, "//settings") << "a hidden entry's view is never built";
    }
}

TEST(AppSettingsMenuEntries, TheDocumentDeliveryRowPushesTheDeliverySettings) {
    ShownMenu menu({"//e-documents/documentDeliverySettings"});
    menu.host->find(byIdentifier("app_settings_document_delivery")).tap();
    menu.host->runUntilIdle();
    EXPECT_TRUE(menu.shows("view of //e-documents/documentDeliverySettings"));
}

} // namespace
} // namespace hvk
