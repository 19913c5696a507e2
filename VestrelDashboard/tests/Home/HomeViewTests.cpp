// The home screen in the test host over modules that stand in for the slider, the insights, the
// contract-management banner and the rating prompt: which sections show when, what each is
// given, maintenance notices with the bank's HTML, the banner's life and the toolbar.
#include "Support/DashboardTestSupport.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelDashboard/Home/HomeView.h"
#include "defaults/UserDefaults.h"
#include "foundation/TemporaryDirectory.h"
#include "ui/Accessibility.h"
#include "ui/ControlAppearance.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace std::chrono_literals;

/// Answers the routes the home screen asks other modules for, and records the requests.
struct HomeRoutesModule {
    struct Record {
        std::vector<std::string> routes;
        // One entry per slider request, so a redraw that asks again adds another.
        std::vector<std::string> sliderContracts;
        // Returned as it is for the contract-management host; when empty, the module gives no
        // response.
        std::optional<ModularResponse> bannerAnswer;
        // Switches the claim on the insights host off without removing the module.
        bool servesInsights = true;
        int sliderTaps = 0;
    };
    // The module's functions are static and have no object to write to, so the record is shared by
    // the whole process and must be reset before each test.
    static Record& record() {
        static Record r;
        return r;
    }
    static bool canHandle(const URL& url, const std::any&) {
        const auto host = url.host().value_or("");
        if (host == "insights")
            return record().servesInsights;
        return host == "accounts" || host == "contract-management" || host == "in-app-rating";
    }
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        // A route that is not handled leaves no trace in the record.
        if (!canHandle(url, data))
            return std::nullopt;
        // Recorded before the answer is chosen, so a request that gets no response is counted too.
        record().routes.push_back(url.absoluteString());
        const auto host = url.host().value_or("");
        if (host == "accounts") {
            // The pointer form of the cast yields null instead of throwing when the data is empty
            // or of another type. Only an exact std::string counts; a plain character pointer
            // would be recorded as having no contract.
            const auto* contract = std::any_cast<std::string>(&data);
            record().sliderContracts.push_back(contract ? *contract : "<no contract>");
            // A real button, so that a test can tap it and count what arrives.
            return ModularResponse::makeView(Button([] { ++record().sliderTaps; }, Text("slider stand-in"))
                                                 .accessibilityIdentifier("slider_stand_in"));
        }
        if (host == "insights")
            return ModularResponse::makeView(Text("insights stand-in").accessibilityIdentifier("insights_stand_in"));
        if (host == "contract-management")
            return record().bannerAnswer;
        // Only the in-app-rating host reaches this line; it gets a bare confirmation with nothing
        // to show.
        return ModularResponse(ModularResponse::confirm{});
    }
};

// Title and text are each optional, so a test can build a banner without a body or without either.
MaintenanceResponse notice(std::optional<std::string> title, std::optional<std::string> text) {
    MaintenanceResponse made;
    made.maintenanceActive = true;
    made.systemAvailable = true;
    made.maintenanceTitle = std::move(title);
    made.maintenanceText = std::move(text);
    return made;
}

// Searches the element itself, then its backgrounds, children and overlays. The part has to lie
// within a single element's text; a phrase split over two elements is not found.
bool anyTextContains(const Element& element, const std::string& part) {
    if (element.text.find(part) != std::string::npos)
        return true;
    for (const auto* list : {&element.backgrounds, &element.children, &element.overlays})
        for (const auto& child : *list)
            if (anyTextContains(child, part))
                return true;
    return false;
}

class HomeViewTest : public ::testing::Test {
protected:
    // Runs after the fixture's members are built and before the test body, so each test starts
    // with an empty record, insights served and no banner answer.
    void SetUp() override { HomeViewModelRecordReset(); }
    static void HomeViewModelRecordReset() { HomeRoutesModule::record() = {}; }

    // Builds the home screen with its models supplied by the fixture and puts it in a host. A test
    // may call it more than once; each call gives an independent screen over the same core,
    // profile and record.
    std::unique_ptr<TestHost> show(ModalContext context = ModalContext::root) {
        HomeView view(profile);
        // The factories capture the fixture, which outlives the hosts because those are locals of
        // the test bodies.
        view.makeToDoListViewModel = [this] {
            ToDoListViewModel::Services services;
            services.scheduler = scheduler;
            services.isOfflineMode = [] { return false; };
            // The feed answers with an empty batch, so the to-do list has no items and stays
            // hidden in these tests.
            services.search = [] { return SearchPublisher(Just(SearchResults{})); };
            return std::make_shared<ToDoListViewModel>(services);
        };
        // Notes every contract for which a model is built. A test can thus tell one lasting model
        // from one that is rebuilt on each redraw.
        view.makeShortcutsViewModel = [this](const std::string& contractId) {
            shortcutContracts.push_back(contractId);
            ShortcutsServices services;
            services.scheduler = scheduler;
            services.defaultsStore = defaults;
            services.search = [](std::string_view, const std::optional<SearchModel::Result::Context>&) {
                return SearchPublisher(Just(SearchResults{}));
            };
            services.isContovistaConfigurationAvailable = [] { return false; };
            return std::make_shared<ShortcutsViewModel>(contractId, services);
        };
        // Supplies the modal context, the core and the navigation model from outside the view, in
        // the same way for every test.
        auto root = NavigationStack(AnyView(view))
                        .environment<ModalContextKey>(context)
                        .environmentObject(AppCore::sharedPointer())
                        .environmentObject(navigation);
        return std::make_unique<TestHost>(root);
    }
    // Keeps the order of the requests. The match is on the beginning of the text: "//accounts"
    // also finds "//accounts/overview".
    std::vector<std::string> routesOf(const std::string& prefix) const {
        std::vector<std::string> found;
        // Starting the backward search at 0 allows a match only at the very beginning, so the rest
        // of the route is not scanned.
        for (const auto& route : HomeRoutesModule::record().routes)
            if (route.rfind(prefix, 0) == 0)
                found.push_back(route);
        return found;
    }

    // Members are destroyed in reverse order, so this one goes last, after the module, the models
    // and the stores.
    dashboardtest::CoreStateScope core;
    dashboardtest::ScopedModule<HomeRoutesModule> routes;
    // Must stand before the navigation model, whose initialiser uses it.
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(scheduler);
    std::shared_ptr<ProfileViewModel> profile = dashboardtest::quietProfile("Anna Muster", "5120-0042.871", true);
    // Declared before the store that works in it, so the store is destroyed first and the folder
    // afterwards.
    ScopedTemporaryDirectory folder{"home-defaults"};
    std::shared_ptr<DefaultsStore> defaults = std::make_shared<DefaultsStore>(folder.path());
    std::vector<std::string> shortcutContracts;
};

// The contract number has to reach two places: the slider module as the request's data, and the
// factory of the shortcuts model.
TEST_F(HomeViewTest, TheGreetingNamesTheCustomerAndTheSlidersGetTheContract) {
    auto host = show();
    auto greeting = host->find(byIdentifier("home_greeting"));
    EXPECT_TRUE(host->exists(byText("Anna Muster")));
    EXPECT_TRUE(anyTextContains(greeting.element(), HomeViewModel().welcomeMessage()));
    EXPECT_TRUE(accessibilityTraits(greeting.element()).contains(AccessibilityTraits::isHeader))
        << "the greeting is one element, read as the screen's heading";
    EXPECT_TRUE(host->exists(byIdentifier("slider_stand_in")));
    // Only the latest request is compared, since a redraw may ask for the slider again. The
    // shortcuts model below must have been built exactly once.
    EXPECT_EQ(HomeRoutesModule::record().sliderContracts.back(), "5120-0042.871");
    EXPECT_TRUE(host->exists(byIdentifier("shortcuts_strip")));
    EXPECT_EQ(shortcutContracts, std::vector<std::string>{"5120-0042.871"}) << "one strip model for the contract";
    EXPECT_FALSE(host->exists(byIdentifier("home_maintenance_banner")));
    EXPECT_FALSE(host->exists(byIdentifier("insights_stand_in"))) << "no overview type yet";
}

// A single profile flag holds back both sections, and the greeting does not depend on it.
TEST_F(HomeViewTest, WithoutContractParametersNeitherSliderNorShortcutsShow) {
    profile->contractParametersSet = false;
    auto host = show();
    EXPECT_FALSE(host->exists(byIdentifier("slider_stand_in")));
    EXPECT_FALSE(host->exists(byIdentifier("shortcuts_strip")));
    // Together with the empty route list below, this shows that the sections are not merely
    // hidden: no model is built and no slider is requested.
    EXPECT_TRUE(shortcutContracts.empty());
    EXPECT_TRUE(host->exists(byIdentifier("home_greeting")));
    EXPECT_TRUE(routesOf("//accounts").empty());
    // The flag changes under a living screen. The host has to run until idle before the redrawn
    // sections can be looked up.
    profile->contractParametersSet = true;
    host->runUntilIdle();
    EXPECT_TRUE(host->exists(byIdentifier("slider_stand_in")));
    EXPECT_TRUE(host->exists(byIdentifier("shortcuts_strip")));
}

// A banner identified by its position could pass its closed state on to the notice that takes its
// place; closing both in turn rules that out.
TEST_F(HomeViewTest, ClosingTheFirstOfTwoNoticesMovesTheSecondUpAndItStillCloses) {
    AppCore::shared().maintenanceResponses =
        std::vector<MaintenanceResponse>{notice("Night work", "Tonight"), notice("Cards", "Tomorrow")};
    auto host = show();
    auto banners = host->findAll(byIdentifier("status_banner_close"));
    ASSERT_EQ(banners.size(), 2u);
    banners[0].tap();
    host->runUntilIdle();
    // Has to hold before the next line reads the first element.
    ASSERT_EQ(AppCore::shared().maintenanceResponses.value().size(), 1u);
    EXPECT_EQ(AppCore::shared().maintenanceResponses.value()[0].maintenanceTitle, "Cards");
    EXPECT_FALSE(host->exists(byText("Night work")));
    EXPECT_TRUE(host->exists(byText("Cards")));
    // The notice that moved into the first place is a banner of its own, with a working close.
    host->find(byIdentifier("status_banner_close")).tap();
    host->runUntilIdle();
    EXPECT_TRUE(AppCore::shared().maintenanceResponses.value().empty());
    EXPECT_FALSE(host->exists(byIdentifier("home_maintenance_banner")));
}

// The three notices are one with well-formed markup, one with neither title nor text, and one
// whose tags are never closed.
TEST_F(HomeViewTest, MaintenanceHtmlIsRenderedAsTextAndNeverAsMarkup) {
    AppCore::shared().maintenanceResponses = std::vector<MaintenanceResponse>{
        notice("Planned work", "From <b>22:00</b> on.<script>alert('x')</script>"),
        notice(std::nullopt, std::nullopt),
        notice("Broken", "<b><i>never closed & <img src=x onerror=alert(1)>"),
    };
    auto host = show();
    // The empty notice still gets a banner; only its body is left out.
    EXPECT_EQ(host->findAll(byIdentifier("home_maintenance_banner")).size(), 3u);
    auto bodies = host->findAll(byIdentifier("html_attributed_text"));
    ASSERT_EQ(bodies.size(), 2u) << "a notice without text has no body";
    // Well-formed markup becomes styled runs; a script's text is only text.
    EXPECT_EQ(bodies[0].text(), "From 22:00 on.alert('x')");
    // Markup the parser rejects comes back as its own plain text, never as markup.
    EXPECT_EQ(bodies[1].text(), "<b><i>never closed & <img src=x onerror=alert(1)>");
    std::vector<const Element*> carriers;
    // Held in a std::function so that it can call itself, and it walks backgrounds and overlays as
    // well as children so that no part of the tree is left out.
    const std::function<void(const Element&)> collect = [&](const Element& e) {
        if (e.text.find('<') != std::string::npos)
            carriers.push_back(&e);
        for (const auto* list : {&e.backgrounds, &e.children, &e.overlays})
            for (const auto& child : *list)
                collect(child);
    };
    collect(host->tree());
    // The one carrier is the body of the third notice. The first notice's tags are gone from its
    // text, so any further element here would mean that raw markup had leaked.
    ASSERT_EQ(carriers.size(), 1u);
    // The remaining angle brackets are shown by an ordinary text element and not by one that could
    // interpret them.
    EXPECT_EQ(carriers[0]->kind, ElementKind::text);
}

TEST_F(HomeViewTest, EveryRowHidesItsSeparatorsOnTheDefaultBackground) {
    AppCore::shared().maintenanceResponses = std::vector<MaintenanceResponse>{notice("Night work", "Tonight")};
    auto host = show();
    std::vector<const Element*> rows;
    // Only children are followed here, which is enough to reach the list rows.
    const std::function<void(const Element&)> collect = [&](const Element& e) {
        if (e.kind == ElementKind::listRow)
            rows.push_back(&e);
        for (const auto& child : e.children)
            collect(child);
    };
    collect(host->tree());
    // Without a lower bound the loop would pass on a screen with no rows at all.
    ASSERT_GE(rows.size(), 4u) << "notice, greeting, slider and shortcuts at least";
    for (const auto* row : rows) {
        const auto* separator = row->attribute("rowSeparator");
        const auto* background = row->attribute("rowBackground");
        // An absent attribute fails the check for that row instead of being dereferenced.
        EXPECT_TRUE(separator && *separator == "hidden") << row->id;
        EXPECT_TRUE(background && *background == "backgroundDefault") << row->id;
    }
}

// Follows one screen through a series of names: the first one, an empty one, a new one, a closed
// banner and another new one.
TEST_F(HomeViewTest, TheBannerComesWithANameChangeOnlyAndGoesWhenClosed) {
    // The answer is ready before the screen appears, so the absence of a banner at first is due to
    // the unchanged name and not to a missing answer.
    HomeRoutesModule::record().bannerAnswer = ModularResponse::makeData(
        BannerConfiguration{.title = "Switched to Muster AG", .description = "<b>Welcome</b>",
                            .type = status_banner::Information{.dismissible = true, .autoDismiss = false}});
    auto host = show();
    EXPECT_TRUE(routesOf("//contract-management").empty()) << "a name known at the start brings no banner";
    EXPECT_FALSE(host->exists(byIdentifier("home_contract_banner")));

    // Going to the empty name is a change too, but it must not cause a request.
    profile->name = "";
    host->runUntilIdle();
    EXPECT_TRUE(routesOf("//contract-management").empty()) << "an empty name is never asked for";

    profile->name = "Muster AG";
    host->runUntilIdle();
    // Comparing the whole list shows that a single request was sent, with the space in the name
    // encoded as %20.
    EXPECT_EQ(routesOf("//contract-management"),
              std::vector<std::string>{"//contract-management/banner?contractName=Muster%20AG"});
    ASSERT_TRUE(host->exists(byText("Switched to Muster AG")));
    // The tags of the description are gone, as they are in the bodies of maintenance notices.
    EXPECT_TRUE(host->exists(byText("Welcome")));

    host->find(byIdentifier("home_contract_banner")).element();
    auto closes = host->findAll(byIdentifier("status_banner_close"));
    // There are no maintenance notices in this test, so the only close button is the banner's.
    ASSERT_EQ(closes.size(), 1u);
    closes[0].tap();
    host->runUntilIdle();
    EXPECT_FALSE(host->exists(byIdentifier("home_contract_banner")));
    // Letting time pass shows that nothing scheduled brings the closed banner back.
    host->advance(10s);
    EXPECT_FALSE(host->exists(byIdentifier("home_contract_banner"))) << "closed until the name changes again";

    // The module's answer is the same as before; the new name alone makes the banner appear again.
    profile->name = "Beat Brunner";
    host->runUntilIdle();
    EXPECT_TRUE(host->exists(byIdentifier("home_contract_banner")));
}

// A row inserted or removed above the slider must not give the slider a new identity, or a tap
// already aimed at the old element would be lost.
TEST_F(HomeViewTest, TheSliderTappedAsANoticeOrTheBannerComesOrGoesAboveItStillTakesTheTap) {
    HomeRoutesModule::record().bannerAnswer = ModularResponse::makeData(
        BannerConfiguration{.title = "Switched to Muster AG",
                            .description = std::nullopt,
                            .type = status_banner::Information{.dismissible = true, .autoDismiss = false}});
    struct Case {
        const char* name;
        // Sets the scene before the screen is built, so that a notice to be closed is there from
        // the first drawing.
        std::function<void()> before;
        std::function<void(TestHost&)> change; // between the user's look and the tap
        const char* part;
        bool shown; // the part after the change
    };
    const std::vector<Case> cases{
        {"a maintenance notice comes", [] {},
         [](TestHost&) {
             AppCore::shared().maintenanceResponses =
                 std::vector<MaintenanceResponse>{notice("Night work", "Tonight")};
         },
         "home_maintenance_banner", true},
        {"the contract's banner comes with the name", [] {},
         [this](TestHost&) { profile->name = "Muster AG"; }, "home_contract_banner", true},
        {"a maintenance notice is closed",
         [] {
             AppCore::shared().maintenanceResponses =
                 std::vector<MaintenanceResponse>{notice("Night work", "Tonight")};
         },
         [](TestHost& host) { host.find(byIdentifier("status_banner_close")).tap(); },
         "home_maintenance_banner", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in one fixture, so notices, name and tap count are put back before each of
        // them.
        AppCore::shared().maintenanceResponses = std::vector<MaintenanceResponse>{};
        profile->name = "Anna Muster";
        HomeRoutesModule::record().sliderTaps = 0;
        c.before();
        auto host = show();
        host->runUntilIdle();
        const auto slider = host->find(byIdentifier("slider_stand_in")).interactiveAncestor();
        const auto before = slider.id();
        c.change(*host);
        host->runUntilIdle();
        // Confirms that the change really reached the screen; otherwise an unchanged identity
        // would mean nothing.
        ASSERT_EQ(host->exists(byIdentifier(c.part)), c.shown);
        EXPECT_EQ(host->find(byIdentifier("slider_stand_in")).interactiveAncestor().id(), before);
        // Uses the element found earlier and does not look it up again. A fresh lookup would
        // succeed even if the row had been replaced.
        slider.tap();
        host->runUntilIdle();
        EXPECT_EQ(HomeRoutesModule::record().sliderTaps, 1);
    }
}

// The four answers are none at all, data of the wrong type, a bare confirmation and a whole view.
// Each must leave the home screen without a banner.
TEST_F(HomeViewTest, AnswersThatAreNoBannerShowNone) {
    for (auto answer : std::vector<std::optional<ModularResponse>>{
             std::nullopt, ModularResponse::makeData(std::string("not a banner")),
             ModularResponse(ModularResponse::confirm{}), ModularResponse::makeView(Text("a screen"))}) {
        HomeRoutesModule::record().bannerAnswer = answer;
        auto host = show();
        // Each pass adds one more mark, giving "Anna Muster!" and then "Anna Muster!!". The name
        // thus changes after every new screen has appeared, which is what triggers the request.
        profile->name = profile->name.value() + "!";
        host->runUntilIdle();
        EXPECT_FALSE(host->exists(byIdentifier("home_contract_banner")));
        EXPECT_FALSE(host->exists(byText("a screen")));
    }
}

// Moves one screen through three states: the basic type with a module, the advanced type with a
// module, and the advanced type without one.
TEST_F(HomeViewTest, InsightsShowOnlyForTheAdvancedOverviewWithAModule) {
    AppCore::shared().financialOverviewType = ContractResponse::FinancialOverviewType::basic;
    auto host = show();
    EXPECT_FALSE(host->exists(byIdentifier("insights_stand_in")));
    AppCore::shared().financialOverviewType = ContractResponse::FinancialOverviewType::advanced;
    host->runUntilIdle();
    EXPECT_TRUE(host->exists(byIdentifier("insights_stand_in")));
    // A plain static flag that no view observes, so changing it redraws nothing by itself. The two
    // assignments to the core that follow give the screen a reason to ask again.
    HomeRoutesModule::record().servesInsights = false;
    AppCore::shared().financialOverviewType = ContractResponse::FinancialOverviewType::advanced;
    AppCore::shared().maintenanceResponses = std::vector<MaintenanceResponse>{notice("redraw", std::nullopt)};
    host->runUntilIdle();
    EXPECT_FALSE(host->exists(byIdentifier("insights_stand_in")));
    EXPECT_FALSE(host->exists(byText(L10n::general_error_title()))) << "no error screen inside the home screen";
}

// The same view is shown in two contexts, and each one must lack the other's buttons.
TEST_F(HomeViewTest, TheToolbarOffersSearchAndMenuAtTheRootAndCancelWhenModal) {
    auto root = show();
    EXPECT_TRUE(root->exists(byIdentifier("navigation_bar_items_group")));
    EXPECT_FALSE(root->exists(byIdentifier("home_cancel")));
    EXPECT_EQ(root->find(byIdentifier("home_logo")).accessibilityLabel(), L10n::generic_app_logo_voice());

    auto modal = show(ModalContext::modal);
    EXPECT_FALSE(modal->exists(byIdentifier("navigation_bar_items_group")));
    EXPECT_TRUE(modal->exists(byIdentifier("home_cancel")));
}

// Both effects belong to the appearance of the screen, so a second screen has to ask for the
// rating again.
TEST_F(HomeViewTest, EveryAppearanceAsksForTheRatingAndSetsThePageDots) {
    // The appearance is global and may hold values from an earlier test. Clearing it makes sure
    // that the colours checked below were set by this screen.
    ControlLooks::setAppearance({});
    auto first = show();
    EXPECT_EQ(routesOf("//in-app-rating/review").size(), 1u);
    EXPECT_EQ(ControlLooks::appearance().pageIndicatorCurrent, ColorAssets::standardMain500());
    EXPECT_EQ(ControlLooks::appearance().pageIndicator, ColorAssets::standardGrey500());
    // The first screen is gone before the second appears. The record is kept, so the count below
    // covers both.
    first.reset();
    auto second = show();
    EXPECT_EQ(routesOf("//in-app-rating/review").size(), 2u);
}

} // namespace
} // namespace hvk
