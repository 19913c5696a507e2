// The settings module and its menu: each route of the host reaches its screen and every other
// path ends at the menu; the two search entries are offered where the search asks for them; the
// menu shows another feature's entry only while a module takes that entry's route, the
// notifications entry while the contract offers it, and follows the contract when it changes.
#include "Testing/FakeAppSettingsProfileApi.h"
#include "VestrelAppSettings/AppSettingsMenu.h"
#include "VestrelAppSettings/AppSettingsModule.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/TechnicalStorageClient.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Profile/ProfileViewModel.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "di/Container.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace hvk {
namespace {

using SettingsContext = SearchModel::Result::Context;
using SettingsRoute = AppSettingsModule::Route;

// The shared profile of the module resolves these when the first menu is answered.
void registerSettingsProfileServicesOnce() {
    // The shared container outlives the single test and nothing here is undone. The flag makes the
    // registration run once however many tests call it and in whatever order they run.
    static std::once_flag once;
    std::call_once(once, [] {
        auto& container = Container::shared();
        // A service that is already registered is kept; the fake fills in only where there is
        // none. The same holds for the storage client below.
        if (!container.optional<VeslApiProfileProtocol>())
            container.register_<VeslApiProfileProtocol>(
                [] { return std::make_shared<appsettingstest::FakeAppSettingsProfileApi>(); });
        if (!container.optional<TechnicalStorageClient>())
            container.register_<TechnicalStorageClient>([] {
                // This storage reports each type as available and drops what it is given, so a
                // profile that stores something leaves nothing behind.
                TechnicalStorageClient storage;
                storage.isAvailable = [](TechnicalType) { return true; };
                storage.store = [](TechnicalType, const std::string&) {};
                return std::make_shared<TechnicalStorageClient>(storage);
            });
    });
}

// The component must match as a whole: `menus` is not `menu`. Components before the last are
// ignored, so `deep/menu` still reaches the menu, while `notifications-overview/more` ends in
// `more` and counts as `other`. The query takes no part, as the `?id=A-1` case shows.
TEST(AppSettingsModuleRoutes, OnlyTheLastPathComponentChoosesTheScreen) {
    struct Case {
        const char* route;
        SettingsRoute expected;
    };
    const Case cases[] = {
        {"//app-settings/menu", SettingsRoute::menu},
        {"//app-settings/deep/menu", SettingsRoute::menu},
        {"//app-settings/notifications-overview", SettingsRoute::notificationsOverview},
        {"//app-settings/a/notifications-overview", SettingsRoute::notificationsOverview},
        {"//app-settings/notifications-accounts?id=A-1", SettingsRoute::notificationsAccounts},
        {"//app-settings/notifications-active-devices", SettingsRoute::notificationsActiveDevices},
        {"//app-settings", SettingsRoute::other},
        {"//app-settings/", SettingsRoute::other},
        {"//app-settings/unknown", SettingsRoute::other},
        {"//app-settings/menus", SettingsRoute::other},
        {"//app-settings/notifications-overview/more", SettingsRoute::other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppSettingsModule::route(*URL::parse(c.route)), c.expected) << c.route;
}

// There are three outcomes: a view for a known screen, a redirect for the rest of this host, and
// no answer for another host. The last must stay empty, since a redirect there would claim routes
// that belong to other modules.
TEST(AppSettingsModuleRoutes, TheScreensAreViewsAndEveryOtherPathOfTheHostRedirectsToTheMenu) {
    // Answering the menu route creates the shared profile, which resolves its services from the
    // container. They have to be registered before the first `response` call.
    registerSettingsProfileServicesOnce();
    for (const char* route :
         {"//app-settings/menu", "//app-settings/notifications-overview",
          "//app-settings/notifications-accounts", "//app-settings/notifications-accounts?title=Savings",
          "//app-settings/notifications-active-devices"})
        EXPECT_TRUE(AppSettingsModule::response(*URL::parse(route), {})->is<ModularResponse::view>())
            << route;
    for (const char* route :
         {"//app-settings", "//app-settings/", "//app-settings/unknown", "//app-settings/menus"}) {
        const auto answer = AppSettingsModule::response(*URL::parse(route), {});
        // An empty answer and a view both stop the test here, because the next lines dereference
        // the redirect.
        ASSERT_TRUE(answer && answer->is<ModularResponse::redirect>()) << route;
        EXPECT_EQ(answer->as<ModularResponse::redirect>()->url.absoluteString(), "//app-settings/menu")
            << route;
        // The redirect carries no data of its own; the target URL is all that is passed on.
        EXPECT_FALSE(answer->as<ModularResponse::redirect>()->data.has_value());
    }
    // The host is compared exactly: another case or a longer name doesn't match. The plain `menu`
    // has no host, so a matching last component isn't enough.
    for (const char* route : {"//App-Settings/menu", "//app-settingsx/menu", "//ebill/menu", "menu"}) {
        EXPECT_FALSE(AppSettingsModule::response(*URL::parse(route), {})) << route;
        EXPECT_FALSE(AppSettingsModule::canHandle(*URL::parse(route), {})) << route;
    }
    // The bare host is accepted although it names no screen, because `response` answers it with
    // the redirect. The attached data has no influence on the decision.
    EXPECT_TRUE(AppSettingsModule::canHandle(*URL::parse("//app-settings"), std::string("any data")));
}

TEST(AppSettingsModuleRoutes, AnAccountsRouteWithAnIdOpensThatAccountsAlertsWithItsTitleAndKind) {
    // The data defaults to an empty `std::any`, which stands for a route opened without an account
    // kind.
    const auto target = [](const char* route, const std::any& data = {}) {
        return AppSettingsModule::accountAlertsTarget(*URL::parse(route), data);
    };
    // The id alone decides whether one account is opened. Without it there is no target, whatever
    // else the query holds, and the route leads to the list.
    EXPECT_FALSE(target("//app-settings/notifications-accounts"));
    EXPECT_FALSE(target("//app-settings/notifications-accounts?title=Savings")) << "a title alone: the list";
    EXPECT_FALSE(target("//app-settings/notifications-accounts?id")) << "an item without value is skipped";

    const auto onlyId = target("//app-settings/notifications-accounts?id=A-1");
    ASSERT_TRUE(onlyId);
    // Title and kind are optional in different ways: a missing title becomes an empty string, a
    // missing kind stays `nullopt`.
    EXPECT_EQ(onlyId->id, "A-1");
    EXPECT_EQ(onlyId->title, "");
    EXPECT_EQ(onlyId->type, std::nullopt);

    // The id `CH%2F12%3F` becomes `CH/12?`. Its escaped question mark and slash are part of the
    // value and don't split the URL. The account kind is not in the query; it comes through the
    // data argument.
    const auto full = target("//app-settings/notifications-accounts?id=CH%2F12%3F&title=Private%20account",
                             std::any(AccountType::custodyAccount));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->id, "CH/12?") << "values arrive percent-decoded";
    EXPECT_EQ(full->title, "Private account");
    EXPECT_EQ(full->type, AccountType::custodyAccount);

    // The data holds a string instead of an `AccountType`. The kind is then left out, but the id
    // still opens the account.
    const auto textData =
        target("//app-settings/notifications-accounts?id=A-1&title=x", std::any(std::string("x")));
    ASSERT_TRUE(textData);
    EXPECT_EQ(textData->type, std::nullopt) << "data of another type is ignored";
}

// The profile is taken once before and once after a menu is answered, so a menu that brought its
// own profile into the module would show as a difference.
TEST(AppSettingsModuleRoutes, MenusOpenedOneAfterTheOtherShareTheProfile) {
    registerSettingsProfileServicesOnce();
    const auto& first = AppSettingsModule::profileViewModel();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, AppSettingsModule::profileViewModel());
    EXPECT_TRUE(AppSettingsModule::response(*URL::parse("//app-settings/menu"), {}));
    EXPECT_EQ(first, AppSettingsModule::profileViewModel());
}

TEST(AppSettingsModuleSearch, TheTwoEntriesAreOfferedInTheirPlacesAndFoundByTheirKeywords) {
    // The helper returns the URLs in the order they were offered, so comparing with `both` checks
    // the order as well. It reads the result right after subscribing, which relies on `search`
    // delivering synchronously.
    const auto found = [](std::string_view text, std::optional<SettingsContext> context) {
        std::vector<std::string> urls;
        int batches = 0;
        auto subscription = AppSettingsModule::search(text, context).sink([&](const SearchResults& batch) {
            ++batches;
            for (const auto& entry : batch)
                urls.push_back(entry.url.absoluteString());
        });
        // Exactly one batch is expected even when nothing matches: no result is an empty batch,
        // not silence.
        EXPECT_EQ(batches, 1);
        return urls;
    };
    using Urls = std::vector<std::string>;
    const Urls both{"//app-settings", "//app-settings/notifications-overview"};
    // With an empty text the context decides. The shortcuts get the settings entry alone, the tab
    // and the drill-down menu get both entries, and the remaining contexts get none.
    EXPECT_EQ(found("", SettingsContext::shortcut()), Urls{"//app-settings"});
    EXPECT_EQ(found("", SettingsContext::tab()), both);
    EXPECT_EQ(found("", SettingsContext::globalMenu(SearchModel::Result::GlobalMenuContext::drillDown)),
              both);
    EXPECT_TRUE(found("", SettingsContext::globalMenu(SearchModel::Result::GlobalMenuContext::item)).empty());
    EXPECT_TRUE(found("", SettingsContext::todoItem()).empty());
    // Without a context there are no places to fill, so an empty text must not match all keywords
    // and return everything.
    EXPECT_TRUE(found("", std::nullopt).empty());
    EXPECT_TRUE(found("mortgage", std::nullopt).empty());

    // A text search matches each entry's own keywords, without case.
    const auto& entries = AppSettingsModule::searchEntries();
    // The size check is fatal because the lines after the loop index both entries. It also fixes
    // the order: settings first, notifications second.
    ASSERT_EQ(entries.size(), 2u);
    for (const auto& entry : entries) {
        ASSERT_FALSE(entry.keywords.empty());
        // `find_first_of` stops at the first comma or blank, whichever comes first: from `one,
        // two` it takes `one`. Without a separator the whole text is the word. Reading the word
        // from the entry keeps the test independent of the language in use.
        const auto word = entry.keywords.substr(0, entry.keywords.find_first_of(", "));
        auto shouted = word;
        // The cast to `unsigned char` is required: `std::toupper` is undefined for negative
        // values, which a plain `char` can hold for bytes outside ASCII.
        for (auto& ch : shouted)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const auto urls = found(shouted, std::nullopt);
        // The entry must be among the results but need not be the sole one, since both entries may
        // share a keyword.
        EXPECT_NE(std::find(urls.begin(), urls.end(), entry.url.absoluteString()), urls.end()) << shouted;
    }
    EXPECT_EQ(entries[0].title, L10n::profile_settings_title());
    EXPECT_EQ(entries[0].shortcutIcon, "Icons/Admin/Settings/Outlined-30");
    EXPECT_EQ(entries[1].title, L10n::appsettings_notifications_overview_title());
    EXPECT_EQ(entries[1].summary, L10n::appsettings_notifications_overview_title());
    EXPECT_EQ(entries[1].provider, L10n::profile_settings_title());
    // The notifications entry shows its ordinary icon as a shortcut too, unlike the settings
    // entry, whose shortcut icon is checked on its own above.
    EXPECT_EQ(entries[1].shortcutIcon, entries[1].icon);
    EXPECT_EQ(entries[1].selectedIcon, "Icons/MainNavigation/NotificationsOn/Inverted-24");
}

// A profile whose reactions to the session never run: its own scheduler is never advanced.
std::shared_ptr<ProfileViewModel> settingsMenuProfile() {
    // The storage is passed in directly, so this profile needs no registration in the shared
    // container and is separate from the module's shared one.
    TechnicalStorageClient storage;
    storage.isAvailable = [](TechnicalType) { return true; };
    storage.store = [](TechnicalType, const std::string&) {};
    // Each call builds a new profile, so a contract loaded in one menu test is not seen by
    // another.
    return std::make_shared<ProfileViewModel>(
        ProfileViewModel::Dependencies{std::make_shared<appsettingstest::FakeAppSettingsProfileApi>(),
                                       storage, std::make_shared<TestScheduler>()});
}

// The menu's two closures capture `this`, so a screen must stay where it was constructed and not
// be moved. `host` is declared last and so destroyed first, while the sets and the profile its
// views may use still exist.
struct SettingsMenuScreen {
    // These are the routes that count as taken by a module. The match is on the full URL text, so
    // `//ebill` doesn't cover `//ebill/settings-item`.
    std::set<std::string> handled;
    // Routes are recorded when their view is built, in order and with repeats. This shows whether
    // a view was built even if it isn't visible.
    std::vector<std::string> built;
    std::shared_ptr<ProfileViewModel> profile = settingsMenuProfile();
    std::unique_ptr<TestHost> host;

    // The set is copied into the member before the menu is created, because `canHandle` reads it
    // while the first rendering runs.
    explicit SettingsMenuScreen(std::set<std::string> routes, bool enableTerminateContract = false)
        : handled(std::move(routes)) {
        fixtures::useDesignFonts();
        AppSettingsMenu menu{
            .profileViewModel = profile,
            .enableTerminateContract = enableTerminateContract,
            .canHandle = [this](const URL& url) { return handled.contains(url.absoluteString()); },
            .routeView =
                [this](const URL& url) {
                    // The recorded route and the text view with the same URL replace the other
                    // features' screens, so a test can look for `view of
                    // //payments/default-debit-account` without that feature.
                    built.push_back(url.absoluteString());
                    return AnyView(Text("view of " + url.absoluteString()));
                },
        };
        // The navigation stack is what lets a tapped row push its screen. The two environment
        // objects are supplied here because the menu runs outside the app that would otherwise
        // provide them.
        host = std::make_unique<TestHost>(AnyView(NavigationStack(AnyView(menu)))
                                              .environmentObject(AppCore::sharedPointer())
                                              .environmentObject(std::make_shared<NavigationModel>()));
        // The screen is settled before the constructor returns, so a test can query it at once.
        host->runUntilIdle();
    }
    bool shows(const std::string& text) { return host->exists(byText(text)); }
    bool showsId(const char* id) { return host->exists(byIdentifier(id)); }
    bool wasBuilt(const std::string& route) const {
        return std::find(built.begin(), built.end(), route) != built.end();
    }
    // The availability is set before the flag that marks the contract as loaded, so the menu
    // doesn't meet a loaded contract with an old value. Later calls find the flag already true and
    // change the availability alone, which is how a test replaces the contract.
    void loadContract(bool unotMobile) {
        profile->notificationsOverviewAvailable = unotMobile;
        profile->contractParametersSet = true;
        host->runUntilIdle();
    }
};

TEST(AppSettingsMenuEntries, EachFeaturesEntryShowsOnlyWhileAModuleTakesItsRoute) {
    struct Case {
        std::set<std::string> handled;
        bool eBill, documents, debitAccount, biometrics, financeManager;
    };
    // The columns follow the routes that the menu asks about, not the views it builds: `//ebill`
    // switches both eBill views, and `//payments` the debit account. The single-route rows show
    // that an entry doesn't depend on its neighbours, and the empty set that a menu without other
    // features still works.
    const Case cases[] = {
        {{"//ebill", "//e-documents/documentDeliverySettings", "//payments", "//futurae-enroll-biometrics",
          "//settings"},
         true,
         true,
         true,
         true,
         true},
        {{"//e-documents/documentDeliverySettings"}, false, true, false, false, false},
        {{"//ebill", "//payments"}, true, false, true, false, false},
        {{"//futurae-enroll-biometrics"}, false, false, false, true, false},
        {{}, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // A new screen per case keeps `built` free of routes from the case before, which the
        // `wasBuilt` checks below rely on.
        SettingsMenuScreen menu(c.handled);
        SCOPED_TRACE(std::to_string(c.handled.size()) + " routes taken");
        // One taken route controls two separate views, the banner and the settings item, so both
        // are checked against the same column.
        EXPECT_EQ(menu.shows("view of //ebill/deregistration-success-banner"), c.eBill);
        EXPECT_EQ(menu.shows("view of //ebill/settings-item"), c.eBill);
        EXPECT_EQ(menu.showsId(AppSettingsMenu::documentDeliveryIdentifier), c.documents);
        EXPECT_EQ(menu.shows("view of //payments/default-debit-account"), c.debitAccount);
        EXPECT_EQ(menu.showsId(AppSettingsMenu::biometricsIdentifier), c.biometrics);
        EXPECT_EQ(menu.shows(L10n::authentication_biometry_settings_entry()), c.biometrics);
        // A basic financial overview: the finance manager takes no route, so no error page in the menu.
        EXPECT_EQ(menu.shows("view of //settings"), c.financeManager);
        // Not being visible isn't enough: building the view of a route that no module takes would
        // already ask for an answer nobody gives.
        EXPECT_EQ(menu.wasBuilt("//settings"), c.financeManager) << "a hidden entry's view is never built";
        EXPECT_EQ(menu.wasBuilt("//ebill/settings-item"), c.eBill);
        EXPECT_FALSE(menu.showsId(AppSettingsMenu::cancelContractIdentifier)) << "not in the configuration";
        EXPECT_FALSE(menu.showsId(AppSettingsMenu::notificationsIdentifier)) << "no contract loaded";
        // The title is checked in the last case too, where no route is taken, so the absent
        // entries can't be explained by a menu that failed to render.
        EXPECT_TRUE(menu.shows(L10n::profile_settings_title()));
    }
}

TEST(AppSettingsMenuEntries, TheCancellationFollowsTheConfigurationAndPushesItsScreen) {
    // No route is taken, and the entry is there all the same: it depends on the configuration
    // flag, not on `canHandle`.
    SettingsMenuScreen menu({}, true);
    ASSERT_TRUE(menu.showsId(AppSettingsMenu::cancelContractIdentifier));
    EXPECT_TRUE(menu.shows(L10n::menu_cancel_contract_button_text()));
    menu.host->find(byIdentifier(AppSettingsMenu::cancelContractIdentifier)).tap();
    // The push takes effect while the host runs, so the new screen can be looked for only after it
    // is idle again.
    menu.host->runUntilIdle();
    EXPECT_TRUE(menu.shows("view of //cancel-contract"));
}

TEST(AppSettingsMenuEntries, TheNotificationsEntryFollowsTheContractWithoutReopeningAndPushesTheOverview) {
    SettingsMenuScreen menu({"//e-documents/documentDeliverySettings"});
    EXPECT_FALSE(menu.showsId(AppSettingsMenu::notificationsIdentifier));

    // A loaded contract that doesn't offer the notifications must look the same as no contract.
    // This separates "loaded" from "offered".
    menu.loadContract(false);
    EXPECT_FALSE(menu.showsId(AppSettingsMenu::notificationsIdentifier));
    // The same screen is kept, so the entry has to appear because the menu observes the profile,
    // not because it was built anew.
    menu.loadContract(true);
    ASSERT_TRUE(menu.showsId(AppSettingsMenu::notificationsIdentifier));
    EXPECT_TRUE(menu.shows(L10n::profile_settings_announcements_label()));
    EXPECT_TRUE(menu.shows(L10n::profile_settings_announcements_additional_info()));

    menu.host->find(byIdentifier(AppSettingsMenu::notificationsIdentifier)).tap();
    menu.host->runUntilIdle();
    EXPECT_TRUE(menu.shows("view of //app-settings/notifications-overview"));
    // The menu must be in front again before the last step. Otherwise the entry could be absent
    // simply because the overview covers it.
    menu.host->goBack();
    menu.host->runUntilIdle();

    // The entry has to disappear as well as appear, so its visibility must not be remembered from
    // the earlier contract.
    menu.loadContract(false);
    EXPECT_FALSE(menu.showsId(AppSettingsMenu::notificationsIdentifier)) << "a later contract without it";
}

// The page names an entry by its element id: the notifications entry that comes with the contract
// must not give the entries after it other ids (a tap on its way would open another screen).
TEST(AppSettingsMenuEntries, AnEntryThatComesLaterLeavesTheOthersTheirIdentity) {
    // Two entries are present from the start, so a shift caused by the new entry would show in at
    // least one of their ids.
    SettingsMenuScreen menu({"//e-documents/documentDeliverySettings", "//futurae-enroll-biometrics"});
    // The ids are read before the contract is loaded and compared by value afterwards. The
    // elements are looked up again later, since a rendering may replace them.
    const auto delivery = menu.host->find(byIdentifier(AppSettingsMenu::documentDeliveryIdentifier)).id();
    const auto biometrics = menu.host->find(byIdentifier(AppSettingsMenu::biometricsIdentifier)).id();
    menu.loadContract(true);
    ASSERT_TRUE(menu.showsId(AppSettingsMenu::notificationsIdentifier));
    EXPECT_EQ(menu.host->find(byIdentifier(AppSettingsMenu::documentDeliveryIdentifier)).id(), delivery);
    EXPECT_EQ(menu.host->find(byIdentifier(AppSettingsMenu::biometricsIdentifier)).id(), biometrics);
    // The new entry needs an id of its own. Taking over that of the delivery row would send a tap
    // meant for one to the other.
    EXPECT_NE(menu.host->find(byIdentifier(AppSettingsMenu::notificationsIdentifier)).id(), delivery);
    // The cancellation is off by default in this fixture, so its screen must not be built, not
    // even when the menu is rendered again for the contract.
    EXPECT_FALSE(menu.wasBuilt("//cancel-contract")) << "a hidden entry's screen is never built";
}

// The pushed URL is the same one that `canHandle` was asked about, unlike eBill, where the menu
// asks for `//ebill` and shows routes below it.
TEST(AppSettingsMenuEntries, TheDocumentDeliveryRowPushesTheDeliverySettings) {
    SettingsMenuScreen menu({"//e-documents/documentDeliverySettings"});
    menu.host->find(byIdentifier(AppSettingsMenu::documentDeliveryIdentifier)).tap();
    menu.host->runUntilIdle();
    EXPECT_TRUE(menu.shows("view of //e-documents/documentDeliverySettings"));
}

} // namespace
} // namespace hvk
