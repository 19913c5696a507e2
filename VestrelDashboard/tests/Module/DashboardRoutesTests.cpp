// The dashboard's route table: which hosts it serves, what each answers, what it reads of the
// path and the data, and the presentation flag of the modal screens.
#include "DashboardModuleTestSupport.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelDashboard/Contact/ContactSheet.h"
#include "VestrelDashboard/Contact/ContactViews.h"
#include "VestrelDashboard/Home/HomeView.h"
#include "VestrelDashboard/Menu/GlobalMenuView.h"
#include "VestrelDashboard/Module/ContractErrorView.h"
#include "VestrelDashboard/Module/DashboardRouteData.h"
#include "VestrelDashboard/Module/SystemSettingsAction.h"
#include "VestrelDashboard/Search/SearchView.h"
#include "VestrelDashboard/Shortcuts/ShortcutsEditorView.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace hvk::dashboardtest {
namespace {

// Parses routes from text, asks the dashboard for them and judges the answer by the dynamic type
// of its view. The answer() helper goes through the shared AppCore and so needs the registration
// made by the fixture, while direct calls on DashboardModule use its static functions. Tables of
// cases fix how the host is matched, which path component picks a contact screen and which data
// type opens the shortcuts editor. The last test places modal screens in a navigation model and
// closes them, to see that the binding passed as data reaches them.
URL route(const char* text) {
    auto url = URL::parse(text);
    if (!url)
        throw std::invalid_argument(std::string("no URL: ") + text);
    return *url;
}

// The shared AppCore may take the answer from any registered module, so an empty result means that
// none of them answered. Without a second argument the route carries an empty std::any.
std::optional<ModularResponse> answer(const char* text, const std::any& data = {}) {
    return AppCore::shared().response(route(text), data);
}

// A std::any remembers the exact type it was built from, here EditShortcutsData. The same value is
// the matching data for the editor and foreign data for the other hosts.
const std::any editorTriple = EditShortcutsData{Binding<bool>::variable(false), std::nullopt, "contract-1"};

/// Which screen a route answers, by the screen's type.
using ScreenTest = std::function<bool(const std::optional<ModularResponse>&)>;

class DashboardRoutesTest : public ::testing::Test {
protected:
    DashboardRoutesScope routes;
    OpenedURLs opened;
};

// Each of the 11 routes is asked with 4 kinds of data (none, an int, a flag binding, the editor's
// triple), 44 combinations in all. Both canHandle and the answer through the core are checked,
// since either could reject a route the other takes.
TEST_F(DashboardRoutesTest, EachHostAnswersItsScreenWhateverThePathQueryAndData) {
    struct Case {
        const char* route;
        ScreenTest screen;
    };
    const std::vector<Case> cases{
        {"//home", isViewAnswer<HomeView>},
        {"//home/any/path?x=1", isViewAnswer<HomeView>},
        {"//search", isViewAnswer<SearchView>},
        {"//search/x?q=1", isViewAnswer<SearchView>},
        {"//contact-menu", isViewAnswer<GlobalMenuView>},
        {"//profile", isViewAnswer<GlobalMenuView>},
        {"//profile/x?y=z", isViewAnswer<GlobalMenuView>},
        {"//contact-sheet", isViewAnswer<ContactSheet>},
        {"//cancel-contract", isViewAnswer<CancelContractView>},
        {"//contract-error", isViewAnswer<ContractErrorView>},
        {"//contract-error/x/y?z=1", isViewAnswer<ContractErrorView>},
    };
    for (const auto& c : cases) {
        // The elements are all of type std::any because a braced list in a range-for needs one
        // common type to be deduced.
        for (const auto& data : {std::any{}, std::any(3), std::any(Binding<bool>::variable(true)), editorTriple}) {
            SCOPED_TRACE(std::string(c.route) + " with " + data.type().name());
            EXPECT_TRUE(DashboardModule::canHandle(route(c.route), data));
            EXPECT_TRUE(c.screen(answer(c.route, data)));
        }
    }
    EXPECT_TRUE(opened.list().empty()) << "no route but the settings opens anything";
}

// The component is compared whole and with regard to case, and the query plays no part. So
// //contact/opening-hours/contract-number gives the contract number, the reverse order gives the
// opening hours, and //contact/opening-hours/more falls back to ContactView, as do an empty, an
// unknown or a differently cased last component.
TEST_F(DashboardRoutesTest, ContactLooksAtTheLastPathComponentOnly) {
    struct Case {
        const char* route;
        ScreenTest screen;
    };
    const std::vector<Case> cases{
        {"//contact", isViewAnswer<ContactView>},
        {"//contact/", isViewAnswer<ContactView>},
        {"//contact/opening-hours", isViewAnswer<OpeningHoursView>},
        {"//contact/some/longer/opening-hours", isViewAnswer<OpeningHoursView>},
        {"//contact/opening-hours?x=contract-number", isViewAnswer<OpeningHoursView>},
        {"//contact/contract-number", isViewAnswer<ContractNumberView>},
        {"//contact/opening-hours/contract-number", isViewAnswer<ContractNumberView>},
        {"//contact/contract-number/opening-hours", isViewAnswer<OpeningHoursView>},
        {"//contact/Opening-Hours", isViewAnswer<ContactView>},
        {"//contact/CONTRACT-NUMBER", isViewAnswer<ContactView>},
        {"//contact/opening-hours/more", isViewAnswer<ContactView>},
        {"//contact/opening-hours-x", isViewAnswer<ContactView>},
        {"//contact/call", isViewAnswer<ContactView>},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.screen(answer(c.route))) << c.route;
}

// Hosts match exactly: "//homes" and "//edit-shortcut" miss by one letter, "//Home" by case.
// "home" and "/home" hold only a path and thus no host. As route() throws on text that does not
// parse, each entry must still be a valid URL for the check to reach the module.
TEST_F(DashboardRoutesTest, HostsOutsideTheTableOrWithoutAHostAreNotAnswered) {
    for (const char* text : {"//Home", "//HOME", "//Contact-menu", "//Systemsettings?exit=true", "//Contact/opening-hours",
                             "//homes", "//accounts", "home", "/home", "//", "//home%20", "//edit-shortcut"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DashboardModule::canHandle(route(text), {}));
        EXPECT_FALSE(DashboardModule::response(route(text), {}));
        // A flag in the data, which the modal screens accept, must not make an unknown host
        // answerable.
        EXPECT_FALSE(DashboardModule::response(route(text), Binding<bool>::variable(true)));
    }
    EXPECT_TRUE(opened.list().empty()) << "an upper-case settings host opens nothing";
}

// The content of a std::any can be taken out only under the exact type it was stored with, so
// close relatives of the triple are refused: WithoutOptional lacks just the optional around the
// configuration, Reordered swaps the last two members, Pair drops one and PlainFlag has a bool in
// place of the binding.
TEST_F(DashboardRoutesTest, TheEditorOpensOnlyForTheExactTriple) {
    EXPECT_TRUE(isViewAnswer<ShortcutsEditorView>(answer("//edit-shortcuts", editorTriple)));
    EXPECT_TRUE(isViewAnswer<ShortcutsEditorView>(answer("//edit-shortcuts/x?y=1", editorTriple)));
    // A configuration that is present and an empty last string still open the editor: the type of
    // the data decides, not these values.
    const std::any withConfiguration =
        EditShortcutsData{Binding<bool>::variable(false), ContovistaConfigurationResponse{}, ""};
    EXPECT_TRUE(isViewAnswer<ShortcutsEditorView>(answer("//edit-shortcuts", withConfiguration)));

    using WithoutOptional = std::tuple<Binding<bool>, ContovistaConfigurationResponse, std::string>;
    using Reordered = std::tuple<Binding<bool>, std::string, std::optional<ContovistaConfigurationResponse>>;
    using Pair = std::pair<Binding<bool>, std::string>;
    using PlainFlag = std::tuple<bool, std::optional<ContovistaConfigurationResponse>, std::string>;
    for (const auto& data : {std::any{}, std::any(Binding<bool>::variable(true)), std::any(std::string("contract-1")),
                             std::any(WithoutOptional{Binding<bool>::variable(false), {}, "contract-1"}),
                             std::any(Reordered{Binding<bool>::variable(false), "contract-1", std::nullopt}),
                             std::any(Pair{Binding<bool>::variable(false), "contract-1"}),
                             std::any(PlainFlag{true, std::nullopt, "contract-1"})}) {
        SCOPED_TRACE(data.type().name());
        // True from canHandle is no promise of a screen: the host is accepted with each of these
        // data, yet the response stays empty.
        EXPECT_TRUE(DashboardModule::canHandle(route("//edit-shortcuts"), data));
        EXPECT_FALSE(answer("//edit-shortcuts", data));
        // Nobody else answers it, so a presentation shows the general error page.
        EXPECT_FALSE(AppCore::shared().response(route("//edit-shortcuts"), data));
    }
}

TEST(DashboardRouteFlag, TheFlagIsTheRoutesBindingElseAConstantFalse) {
    bool shown = true;
    // Getter and setter work on the local variable, so set(false) on the returned flag must turn
    // shown from true to false. A flag holding a mere copy of the value would leave it true.
    Binding<bool> binding([&] { return shown; }, [&](bool value) { shown = value; });
    auto given = dashboard_module::presentationFlag(binding);
    EXPECT_TRUE(given.get());
    given.set(false);
    EXPECT_FALSE(shown) << "writes reach the route's binding";

    // The near misses are a plain bool, a binding to an int and the triple, which contains a
    // Binding<bool> but is not one itself. Each of them gets the constant flag.
    for (const auto& data : {std::any{}, std::any(true), std::any(42), std::any(std::string("true")),
                             std::any(Binding<int>::variable(1)), editorTriple}) {
        auto flag = dashboard_module::presentationFlag(data);
        EXPECT_FALSE(flag.get()) << data.type().name();
        flag.set(true);
        EXPECT_FALSE(flag.get()) << "a constant flag ignores writes: " << data.type().name();
    }
}

TEST_F(DashboardRoutesTest, TheModalScreensCloseThroughTheFlagGivenInTheData) {
    struct Case {
        const char* route;
        std::string closeButton;
    };
    const std::vector<Case> cases{{"//contact-sheet", L10n::menu_done_button_text()},
                                  {"//contact-menu", L10n::generic_cancel()},
                                  {"//profile", L10n::generic_cancel()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        auto scheduler = std::make_shared<TestScheduler>();
        auto root = std::make_shared<NavigationModel>(scheduler);
        auto presented = std::make_shared<NavigationModel>(root);
        // Root must be presenting something before the screen is closed, otherwise isPresenting
        // would prove nothing at the end. Its state therefore names the child model as the sheet
        // on show, under the same route that is answered below.
        root->state = NavigationModel::State{NavigationModel::NavigationType::sheet, route(c.route), {}, presented};

        // Starts as true, like a modal already on show, and is made anew for each case, so a false
        // at the end comes from this screen's button.
        auto flag = Binding<bool>::variable(true);
        auto screen = answer(c.route, flag);
        ASSERT_TRUE(screen && screen->is<ModularResponse::view>());
        // The environment carries the presented model and not root, because the screen plays the
        // content of the sheet. Root stays outside and is only looked at afterwards.
        TestHost host(NavigationStack(screen->as<ModularResponse::view>()->content)
                          .environmentObject(presented)
                          .environmentObject(AppCore::sharedPointer()));
        host.find(byText(c.closeButton)).interactiveAncestor().tap();
        // Runs what the tap may have left with the scheduler before the flag and isPresenting are
        // read.
        scheduler->advance();
        EXPECT_FALSE(flag.get()) << "the route's binding was handed to the screen";
        EXPECT_FALSE(root->isPresenting.value());
    }
}

} // namespace
} // namespace hvk::dashboardtest
