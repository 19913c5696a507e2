// The global menu on screen: what shows logged in and logged out, how each kind of entry
// appears and opens, logout, and closing in the places that present the menu.
#include "Menu/MenuTestSupport.h"
#include "VestrelCore/App/NavigationModifier.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelDashboard/Contact/ContactSheet.h"
#include "VestrelDashboard/Contact/ContactViews.h"
#include "VestrelDashboard/Menu/GlobalMenuView.h"
#include "VestrelDashboard/Menu/GlobalMenuViewModel.h"
#include "dispatch/ImmediateScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using Result = SearchModel::Result;
using Context = Result::Context;
using Place = Result::GlobalMenuContext;
using Auth = GlobalMenuConfigModel::AuthenticationState;
using MenuRoutes = app_test::ScriptedModule<613>;

// A missing attribute reads as an empty string, so a comparison fails with a readable value
// instead of dereferencing null. Absent and empty cannot be told apart through this helper.
std::string attributeOf(const Element& e, std::string_view key) {
    auto* value = e.attribute(key);
    return value ? *value : "";
}

// Each result carries exactly one context, so `place` alone decides which kind of entry it
// becomes. The route must parse, as the result is dereferenced unchecked.
Result offered(const char* route, const char* title, Place place) {
    return Result::make({.title = title,
                         .icon = "Icons/Settings/Outlined-24",
                         .url = *URL::parse(route),
                         .contexts = {Context::globalMenu(place)}});
}

/// The menu's configuration and entries of these tests, and the logout requests it makes.
struct MenuFixture {
    std::shared_ptr<GlobalMenuConfigModel> configuration = std::make_shared<GlobalMenuConfigModel>();
    SearchResults drillDowns, rows;
    // Shared, because the closures made by `factory()` keep their own pointer to it: a logout in
    // the view appends to the same list the test reads.
    std::shared_ptr<std::vector<std::string>> requests = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<ProfileViewModel> profile;

    // The search results are copied when this is called, so changes to `drillDowns` and `rows`
    // must come before it. The configuration is shared by pointer instead: editing its sections
    // later shows up the next time a model loads.
    std::function<std::shared_ptr<GlobalMenuViewModel>()> factory() const {
        auto dependencies = GlobalMenuViewModel::Dependencies{
            .search =
                [drill = drillDowns, row = rows](std::string_view, const std::optional<Context>& context) {
                    // `Just` delivers its value and completes at once. Together with the immediate
                    // scheduler this means the menu has its entries without a test advancing
                    // anything.
                    return Just(context == Context::globalMenu(Place::drillDown) ? drill : row);
                },
            .configuration = [configuration = configuration] { return configuration; },
            .request = [requests = requests](const URL& url) { requests->push_back(url.absoluteString()); },
            .scheduler = ImmediateScheduler::shared(),
        };
        // Each call builds a new model, but all of them share the profile, the configuration and
        // the request list.
        return [dependencies, profile = profile] { return GlobalMenuViewModel::make(profile, dependencies); };
    }
};

class GlobalMenuViewTest : public ::testing::Test {
protected:
    // Sets up one entry of each kind: "//settings" is pushed, "//contact" is drawn by its route's
    // own view, and "//analytics" opens as a sheet. Each has a different login state, so the tests
    // can tell which kinds obey the login rule.
    void SetUp() override {
        app_test::ensureFontProvider();
        MenuRoutes::ensureRegistered();
        auto screen = [](const char* text) {
            return [text](const URL&, const std::any&) {
                return std::optional<ModularResponse>(app_test::textScreen(text));
            };
        };
        // Answers are keyed by the host of the route, so "//settings" is looked up as "settings".
        MenuRoutes::answers()["settings"] = screen("settings screen");
        MenuRoutes::answers()["contact"] = screen("call row");
        MenuRoutes::answers()["analytics"] = screen("analytics page");
        MenuRoutes::answers()["banner-header"] = screen("header view");
        fixture.profile = menu_test::silentProfile(scheduler);
        fixture.profile->name = "Martina Keller";
        GlobalMenuConfigModel::Section section;
        section.header = GlobalMenuConfigModel::Item{"//banner-header", Auth::loggedIn};
        section.items = {
            {"//settings", Auth::loggedIn}, {"//contact", Auth::loggedOut}, {"//analytics", Auth::always}};
        fixture.configuration->globalMenuSections = {section};
        fixture.drillDowns = {offered("//settings", "Settings", Place::drillDown)};
        fixture.rows = {offered("//contact", "Call", Place::item),
                        offered("//analytics", "Analytics", Place::item)};
    }
    // The answers belong to the module type, not to this fixture, so without clearing they would
    // carry over into the next test.
    void TearDown() override { MenuRoutes::answers().clear(); }

    // Takes the fixture as it is now, so login state, results and answers have to be in place
    // before the call. The navigation stack supplies the bar that the title tests read and the
    // place to push to. The constant flag cannot be changed by the menu.
    TestHost menuHost() {
        return TestHost(
            NavigationStack(AnyView(GlobalMenuView(fixture.factory(), Binding<bool>::constant(false)))));
    }

    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    MenuFixture fixture;
};

TEST_F(GlobalMenuViewTest, LoggedInTheProfileTitlesTheMenuAndLogoutWithTheVersionClosesIt) {
    menu_test::LoginScope login(true);
    auto host = menuHost();
    const auto& bar = host.find(byKind(ElementKind::navigationBar)).element();
    EXPECT_EQ(bar.text, "Martina Keller");
    EXPECT_EQ(attributeOf(bar, "titleDisplayMode"), "large");
    EXPECT_TRUE(host.exists(byText(L10n::menu_logout_button_text())));
    EXPECT_TRUE(host.exists(byIdentifier("app_info_view")));
    EXPECT_TRUE(host.exists(byText("header view")));

    fixture.profile->name = "Martina Keller-Brunner";
    // The bar is looked up again instead of read through `bar`, which was taken before the name
    // changed.
    EXPECT_EQ(host.find(byKind(ElementKind::navigationBar)).element().text, "Martina Keller-Brunner")
        << "the title follows the profile";

    // Checked before the tap, so that the blur found afterwards is known to come from the logout.
    EXPECT_FALSE(host.exists(byIdentifier("loading_view_blur")));
    host.find(byIdentifier("global_menu_logout")).tap();
    EXPECT_TRUE(host.exists(byIdentifier("loading_view_blur")));
    EXPECT_EQ(*fixture.requests, std::vector<std::string>{"//authentication/logout?startAction=true"});
}

// The entries come after the menu opened: the logout keeps its identity, so a tap on its way
// still logs out.
TEST_F(GlobalMenuViewTest, ALogoutTappedAsTheEntriesComeStillLogsOut) {
    menu_test::LoginScope login(true);
    // A copy of the sections, since the line below empties the shared configuration that the
    // factory hands to the model.
    const auto configured = fixture.configuration->globalMenuSections;
    fixture.configuration->globalMenuSections.clear();
    std::shared_ptr<GlobalMenuViewModel> model;
    auto make = fixture.factory();
    TestHost host(NavigationStack(
        AnyView(GlobalMenuView([&] { return model = make(); }, Binding<bool>::constant(false)))));
    ASSERT_FALSE(host.exists(byText("Analytics")));
    // The handle is taken while the menu has no entries and tapped after they came, like a finger
    // already on its way. Comparing the ids shows that the control was kept and not replaced by an
    // equal one.
    const auto logout = host.find(byIdentifier("global_menu_logout")).interactiveAncestor();
    const auto before = logout.id();

    fixture.configuration->globalMenuSections = configured;
    // Loading again repeats the searches and reads the refilled configuration; the host then has
    // to run until idle for the view to show the entries.
    model->load();
    host.runUntilIdle();
    ASSERT_TRUE(host.exists(byText("Analytics")));
    EXPECT_EQ(host.find(byIdentifier("global_menu_logout")).interactiveAncestor().id(), before);
    logout.tap();
    EXPECT_EQ(*fixture.requests, std::vector<std::string>{"//authentication/logout?startAction=true"});
}

TEST_F(GlobalMenuViewTest, LoggedOutThereIsNoLogoutNoVersionAndNoTitle) {
    menu_test::LoginScope login(false);
    auto host = menuHost();
    const auto& bar = host.find(byKind(ElementKind::navigationBar)).element();
    // The profile still has its name from the setup, so the empty title comes from the login state
    // and not from a missing name.
    EXPECT_EQ(bar.text, "");
    EXPECT_EQ(attributeOf(bar, "titleDisplayMode"), "inline");
    EXPECT_FALSE(host.exists(byText(L10n::menu_logout_button_text())));
    EXPECT_FALSE(host.exists(byIdentifier("app_info_view")));
    EXPECT_FALSE(host.exists(byText("header view"))) << "the header is for logged-in users";
}

TEST_F(GlobalMenuViewTest, TheLoginRuleHidesPushedAndSheetEntriesButNotTheDestinationsOwnRows) {
    struct Case {
        bool loggedIn;
        bool settingsShown;
    };
    // "//settings" is for logged-in users and comes and goes with the login. "//contact" is
    // configured for logged-out users, yet its row is expected in both cases, because the route's
    // own view draws it.
    for (const auto& c : {Case{true, true}, Case{false, false}}) {
        menu_test::LoginScope login(c.loggedIn);
        auto host = menuHost();
        EXPECT_EQ(host.exists(byText("Settings")), c.settingsShown) << c.loggedIn;
        EXPECT_TRUE(host.exists(byText("call row")))
            << "a row of the destination's own view ignores its login state";
        EXPECT_TRUE(host.exists(byText("Analytics"))) << c.loggedIn;
    }
    // A sheet entry for logged-out users only is not drawn for a logged-in one.
    fixture.configuration->globalMenuSections[0].items[2].authState = Auth::loggedOut;
    menu_test::LoginScope login(true);
    auto host = menuHost();
    EXPECT_FALSE(host.exists(byText("Analytics")));
}

TEST_F(GlobalMenuViewTest, RowsHeadersAndFootersWithoutAViewOfTheirRouteAreLeftOut) {
    menu_test::LoginScope login(true);
    // The route is answered, but with data instead of a view. The user is logged in, so the
    // header's login state cannot be what hides it.
    MenuRoutes::answers()["banner-header"] = [](const URL&, const std::any&) {
        return std::optional<ModularResponse>(ModularResponse::makeData(std::string("a banner, no view")));
    };
    // No answer is registered for this route, and `always` rules out the login state as the reason
    // for its absence.
    fixture.configuration->globalMenuSections[0].footer =
        GlobalMenuConfigModel::Item{"//nobody-serves-this", Auth::always};
    // The row is configured here and offered by the search below, so the model does make an entry
    // for it. Only the missing view of its route keeps it off the screen.
    fixture.configuration->globalMenuSections[0].items.push_back({"//unserved-row", Auth::always});
    fixture.rows.push_back(offered("//unserved-row", "Unserved", Place::item));
    auto host = menuHost();
    // An unserved route must not leave an error view in the menu either, and the entries around it
    // have to stay.
    EXPECT_FALSE(host.exists(byText(L10n::general_error_title())));
    EXPECT_FALSE(host.exists(byText("Unserved")));
    EXPECT_TRUE(host.exists(byText("call row")));
    EXPECT_TRUE(host.exists(byText("Settings")));
}

TEST_F(GlobalMenuViewTest, ADrillDownEntryPushesAndASheetEntryPresentsItsDestination) {
    menu_test::LoginScope login(true);
    auto host = menuHost();
    host.find(byText("Settings")).tap();
    EXPECT_TRUE(host.exists(byText("settings screen")));
    // Back to the menu first, as the sheet entry is looked up there.
    host.goBack();

    // The sheet entry's chevron only hints: the system's tertiary colour, as in every appearance.
    const ElementQuery chevron{"chevron", [](const Element& e) {
                                   return e.image && e.image->kind == ImageSource::Kind::system &&
                                          e.image->name == "chevron.right";
                               }};
    EXPECT_EQ(host.find(chevron).foregroundColor(), Color::tertiary);
    // The identifier contains the entry's full destination. The configured "//analytics" has
    // become "//analytics?opensInModal=true", so the plain route would find nothing.
    host.find(byIdentifier("global_menu_item_//analytics?opensInModal=true")).tap();
    ASSERT_EQ(host.presented().size(), 1u);
    EXPECT_TRUE(host.exists(byText("analytics page")));
    host.dismissTop();
    EXPECT_TRUE(host.presented().empty());
    host.find(byIdentifier("global_menu_item_//analytics?opensInModal=true")).tap();
    EXPECT_EQ(host.presented().size(), 1u) << "the sheet's own dismissal reset the entry";
}

// A sheet entry reads like the pushed entries beside it: its chevron in the tertiary label colour,
// not the darker secondary one.
TEST_F(GlobalMenuViewTest, ASheetEntrysChevronIsDrawnInTheTertiaryLabelColour) {
    menu_test::LoginScope login(true);
    auto host = menuHost();
    const auto chevrons =
        host.findAll(ElementQuery{"the chevron of a row", [](const Element& element) {
                                      return element.image &&
                                             element.image->kind == ImageSource::Kind::system &&
                                             element.image->name == "chevron.right";
                                  }});
    // The loop below would pass with no chevron at all, hence the check that at least one is
    // drawn.
    ASSERT_FALSE(chevrons.empty());
    for (const auto& chevron : chevrons)
        EXPECT_EQ(chevron.foregroundColor(), Color::tertiary);
}

// The call row is its route's own view, a label that takes its look from the menu.
TEST_F(GlobalMenuViewTest, ALabelInARouteRowIsLaidOutAsTheMenuLaysOutItsLabels) {
    menu_test::LoginScope login(false);
    // Replaces the plain text answer of the setup with the real contact view, whose label is what
    // the menu styles.
    MenuRoutes::answers()["contact"] = [](const URL&, const std::any&) {
        return std::optional(ModularResponse::makeView([] { return AnyView(ContactView{}); }));
    };
    auto host = menuHost();
    const auto& row = host.find(byIdentifier("contact_call_button")).element();
    // The search stays within the row, so a matching text elsewhere in the menu cannot satisfy it.
    // It gives null when nothing matches, which is why each result is asserted before it is read.
    const auto* title = firstElement(row, [](const Element& e) {
        return e.kind == ElementKind::text && e.text == L10n::menu_call_button_text();
    });
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font, Typography::bodyMediumM());
    EXPECT_EQ(title->foreground, ColorAssets::typographyText());
    const auto* icon = firstElement(row, [](const Element& e) { return e.kind == ElementKind::image; });
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->foreground, ColorAssets::graphicsIconStandard());
    // The icon's frame is found by its width of 20, then its height is compared, so the pair
    // checks a square of 20 by 20.
    const auto* framed = firstElement(row, [](const Element& e) { return e.frame && e.frame->width == 20; });
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->frame->height, 20);
    const auto* stack = firstElement(row, [](const Element& e) { return e.kind == ElementKind::hstack; });
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->spacing, 8);
}

using menu_test::FlagPresenter;

// One screen that can be presented modally, with what the closing tests need to open it and to
// find its close button. `route` matters only where the screen is presented on a navigation level;
// the other tests use `make` directly.
struct ModalCase {
    const char* name;
    const char* route;
    const char* closeButton;
    // Builds the screen around the presenter's flag, the one that closing is expected to set to
    // false.
    std::function<AnyView(Binding<bool>)> make;
};

class DashboardModalClosingTest : public GlobalMenuViewTest {
protected:
    // The menu's case holds its own copy of the factory and so uses the results the fixture has at
    // this call. The contact sheet takes nothing from the fixture.
    std::vector<ModalCase> cases() {
        auto factory = fixture.factory();
        return {
            {"menu", "//contact-menu", "global_menu_cancel",
             [factory](Binding<bool> flag) { return AnyView(GlobalMenuView(factory, flag)); }},
            {"contact sheet", "//contact-sheet", "contact_sheet_done",
             [](Binding<bool> flag) { return AnyView(ContactSheet(flag)); }},
        };
    }
    /// The app's root screen below `root`.
    static AnyView rootScreen(const std::shared_ptr<NavigationModel>& root) {
        return navigationModifier(Text("root screen"), root).environmentObject(AppCore::sharedPointer());
    }
};

TEST_F(DashboardModalClosingTest, PresentedOnALevelCloseDismissesTheLevelAndClearsTheFlag) {
    menu_test::LoginScope login(false);
    for (const auto& c : cases()) {
        // Shared, because the binding is copied into the presented data and into the view; every
        // copy has to write the value the test reads. It starts as true, as it would be while the
        // screen is shown.
        auto flagValue = std::make_shared<bool>(true);
        Binding<bool> flag([flagValue] { return *flagValue; }, [flagValue](bool v) { *flagValue = v; });
        // Scripted answers are keyed by host: "//contact-sheet" gives "contact-sheet".
        const auto host = URL::parse(c.route)->host().value();
        MenuRoutes::answers()[host] = [make = c.make](const URL&, const std::any& data) {
            // The flag travels as the data of the presentation. The cast throws unless that data
            // holds exactly a `Binding<bool>`, so it has to match what is passed to `present`
            // below.
            return std::optional<ModularResponse>(ModularResponse::makeView(
                [make, flag = std::any_cast<Binding<bool>>(data)] { return make(flag); }));
        };
        auto root = std::make_shared<NavigationModel>(scheduler);
        TestHost screen(rootScreen(root));
        root->present(*URL::parse(c.route), std::any(flag), NavigationModel::NavigationType::sheet);
        // The level appears only once the scheduler has run.
        scheduler->advance();
        ASSERT_EQ(screen.presented().size(), 1u) << c.name;
        screen.find(byIdentifier(c.closeButton)).tap();
        // The flag is already false right after the tap, while the level's dismissal is checked
        // only after the scheduler has advanced.
        EXPECT_FALSE(*flagValue) << c.name;
        scheduler->advance();
        EXPECT_FALSE(root->isPresenting.value()) << c.name;
        EXPECT_TRUE(screen.presented().empty()) << c.name;
        MenuRoutes::answers().erase(host);
    }
}

TEST_F(DashboardModalClosingTest, ShownThroughAPresentersFlagCloseLeavesThePresentersLevelAlone) {
    menu_test::LoginScope login(false);
    for (const auto& c : cases()) {
        // Both cases share this route, so the answer is set anew in each round with that case's
        // `make`.
        MenuRoutes::answers()["flag-presenter"] = [make = c.make](const URL&, const std::any&) {
            return std::optional<ModularResponse>(
                ModularResponse::makeView([make] { return AnyView(FlagPresenter{make}); }));
        };
        auto root = std::make_shared<NavigationModel>(scheduler);
        TestHost screen(rootScreen(root));
        // The presenter itself is a presented screen, as a gallery page or a login over the app is.
        root->present(*URL::parse("//flag-presenter"), {}, NavigationModel::NavigationType::fullScreen);
        scheduler->advance();
        screen.find(byText("open modal")).tap();
        // Two levels now: the presenter's screen from `root`, and the modal that the presenter
        // opens through its own flag. No scheduler step is needed for the second.
        ASSERT_EQ(screen.presented().size(), 2u) << c.name;
        screen.find(byIdentifier(c.closeButton)).tap();
        // Dismissing a level takes effect through the scheduler, so it has to run before the
        // checks; otherwise a presenter closed by mistake would still look open.
        scheduler->advance();
        EXPECT_TRUE(root->isPresenting.value()) << c.name << ": the presenter's screen stays";
        EXPECT_EQ(screen.presented().size(), 1u) << c.name;
        EXPECT_TRUE(screen.exists(byText("open modal"))) << c.name;
        screen.find(byText("open modal")).tap();
        EXPECT_EQ(screen.presented().size(), 2u) << c.name << ": the flag was cleared, so it opens again";
        MenuRoutes::answers().erase("flag-presenter");
    }
}

TEST_F(DashboardModalClosingTest, WithoutAFlagOrALevelCloseChangesNothing) {
    for (const auto& c : cases()) {
        // The constant flag ignores writes and no level was presented, so the close button has
        // nothing to act on. The tap must leave the screen as it is, which the button still being
        // there shows.
        TestHost host(NavigationStack(c.make(Binding<bool>::constant(false))));
        host.find(byIdentifier(c.closeButton)).tap();
        EXPECT_TRUE(host.exists(byIdentifier(c.closeButton))) << c.name;
    }
}

} // namespace
} // namespace hvk
