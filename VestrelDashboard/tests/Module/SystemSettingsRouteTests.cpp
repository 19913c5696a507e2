// The route "//systemsettings": the settings page opens on every resolution, an exit request
// never ends the app, and a presentation of the route closes itself instead of showing an error.
#include "DashboardModuleTestSupport.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/UI/GeneralErrorView.h"
#include "VestrelDashboard/Module/SystemSettingsAction.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk::dashboardtest {
namespace {

using dashboard_module::SystemSettingsOpenedView;

// Checks the settings route at three levels: the exit flag read from a URL, the answer given by
// the shared app core, and the hosted view under a navigation model on virtual time. Resolving the
// route opens "app-settings:" and answers with a SystemSettingsOpenedView, which closes the
// presentation it starts. A test that reads the opened list needs an OpenedURLs alive before the
// route is resolved, because its constructor installs the recording opener.
TEST(SystemSettingsRoute, OnlyExitEqualToTrueIsAnExitRequest) {
    struct Case {
        const char* route;
        bool exit;
    };
    // With a repeated key the last value decides: "exit=false&exit=true" is an exit request and
    // "exit=true&exit=no" is not. Key and value are compared exactly, so other letter case, "1",
    // an empty value or a trailing "%20" all give false.
    for (const auto& c : std::initializer_list<Case>{{"//systemsettings?exit=true", true},
                                                     {"//systemsettings?other=1&exit=true", true},
                                                     {"//systemsettings?exit=false&exit=true", true},
                                                     {"//systemsettings", false},
                                                     {"//systemsettings?exit=TRUE", false},
                                                     {"//systemsettings?exit=1", false},
                                                     {"//systemsettings?exit", false},
                                                     {"//systemsettings?exit=", false},
                                                     {"//systemsettings?exit=true%20", false},
                                                     {"//systemsettings?Exit=true", false},
                                                     {"//systemsettings?exit=true&exit=no", false}}) {
        EXPECT_EQ(dashboard_module::settingsExitRequested(*URL::parse(c.route)), c.exit) << c.route;
    }
}

TEST(SystemSettingsRoute, EveryFormOpensTheSettingsOnceAndTheAppKeepsRunning) {
    DashboardRoutesScope routes;
    for (const char* route : {"//systemsettings?exit=true", "//systemsettings", "//systemsettings?exit=TRUE",
                              "//systemsettings?exit", "//systemsettings/any/path?exit=1"}) {
        // A new recorder for each route starts with an empty list, so the single entry expected
        // below shows that this route alone opened the settings, and once.
        OpenedURLs opened;
        EXPECT_TRUE(AppCore::canHandle(*URL::parse(route))) << route;
        auto answer = AppCore::shared().response(*URL::parse(route));
        EXPECT_TRUE(isViewAnswer<SystemSettingsOpenedView>(answer)) << route;
        EXPECT_EQ(opened.list(), std::vector<std::string>{"app-settings:"}) << route;
    }
}

TEST(SystemSettingsRoute, WithoutAnOpenerNothingOpensAndNothingFails) {
    DashboardRoutesScope routes;
    // Clears the opener, so the view answer below cannot depend on the settings having opened.
    SystemURLOpener::set(nullptr);
    auto answer = AppCore::shared().response(*URL::parse("//systemsettings?exit=true"));
    EXPECT_TRUE(isViewAnswer<SystemSettingsOpenedView>(answer));
}

class SystemSettingsPresentationTest : public ::testing::Test {
protected:

    /// The route presented full screen from the root level, as the offline to-do does.
    std::shared_ptr<NavigationModel> presentRoute(const char* route) {
        auto presented = std::make_shared<NavigationModel>(root);
        // The state holds the same model that is returned, so a test can put it in the environment
        // of its view and watch the root level for the closing.
        root->state = NavigationModel::State{NavigationModel::NavigationType::fullScreen, *URL::parse(route), {},
                                             presented};
        return presented;
    }

    DashboardRoutesScope routes;
    // Declared before root, whose initializer copies this pointer; members are initialized in
    // declaration order.
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<NavigationModel> root = std::make_shared<NavigationModel>(scheduler);
    OpenedURLs opened;
};

TEST_F(SystemSettingsPresentationTest, APresentationOfTheRouteClosesItselfWithoutAnErrorPage) {
    auto presented = presentRoute("//systemsettings?exit=true");
    // The one entry expected in the opened list at the end comes from this view() call; storing
    // the URL in the root state adds none.
    TestHost host(NavigationStack(AppCore::shared().view(*URL::parse("//systemsettings?exit=true")))
                      .environmentObject(presented));
    EXPECT_FALSE(host.exists(byIdentifier("general_error_view")));
    EXPECT_TRUE(host.findAll(byKind(ElementKind::text)).empty());
    scheduler->advance();
    EXPECT_FALSE(root->isPresenting.value());
    EXPECT_EQ(opened.list(), std::vector<std::string>{"app-settings:"});
}

TEST_F(SystemSettingsPresentationTest, OutsideTheStartOfAPresentationItClosesNothing) {
    struct Case {
        const char* name;
        ModalContext modal;
        DrillDownContext drillDown;
    };
    // Each case breaks one condition and keeps the other: the first is at the start but not modal,
    // the second is modal but already drilled down. Both conditions must therefore hold before the
    // view closes anything.
    for (const auto& c : {Case{"tab root", ModalContext::root, DrillDownContext::start},
                          Case{"pushed in a presentation", ModalContext::modal, DrillDownContext::details}}) {
        auto presented = presentRoute("//somewhere");
        TestHost host(drillDownContext(modalContext(AnyView(SystemSettingsOpenedView{}), c.modal), c.drillDown)
                          .environmentObject(presented));
        // Gives a scheduled closing the chance to run; without this the check below could pass too
        // early.
        scheduler->advance();
        EXPECT_TRUE(root->isPresenting.value()) << c.name;
    }
}

} // namespace
} // namespace hvk::dashboardtest
